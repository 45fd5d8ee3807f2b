#pragma once
// The "Image" object type: a picture file shown in a rectangular box. Inside
// the box the picture is drawn at its own size, stretched, fitted keeping its
// proportions or tiled, placed by a horizontal and a vertical alignment; one
// colour of it may be made transparent, exactly or within a tolerance. On
// the stage it is blitted into the view's 32-bit picture; in the movie it is
// one rectangle with a clipped or tiled bitmap fill. The settings are one
// properties value, replaced whole, so every change is one undoable swap.
// The pixels are never kept: each draw and publish asks the resource caches.

#include <cstdint>

#include "MJUTIL/MJAutoPtr.h"
#include "basic-objects/objects/ZANPropertiesObject.h"
#include "basic/MJResourceIdentifier.h"
#include "editor-core/base/MJRegisteredObjectManager.h"
#include "editor-core/base/ZANObjectInfo.h"
#include "editor-core/model/ZANObject.h"
#include "geometry/MJTransformation2D.h"

class MJDC;

namespace MJFlash
{
class MJSWFShape;
}

class ZANImageObjectProperties
{
public:
    // The mode's bits.
    enum : unsigned
    {
        ModeOriginalSize = 0x1,
        ModeSizingMask = 0x6,
        ModeSizeNatural = 0x0,
        ModeStretch = 0x2,
        ModeFit = 0x4,
        ModeTile = 0x6,
        ModeHorizontalMask = 0x30,
        ModeCentre = 0x10,
        ModeRight = 0x20,
        ModeVerticalMask = 0xC0,
        ModeMiddle = 0x40,
        ModeBottom = 0x80,
        ModeTransparent = 0x100,
        ModeAutoTransparent = 0x200
    };

    MJResourceIdentifier& GetImageResource() { return m_image; }
    const MJResourceIdentifier& GetImageResource() const { return m_image; }
    unsigned GetImageMode() const { return m_mode; }
    void SetImageMode(unsigned mode) { m_mode = mode; }
    MJDrawSize GetImageSize() const { return m_size; }
    void SetImageSize(const MJDrawSize& size) { m_size = size; }
    // Red in the low byte.
    std::uint32_t GetTransparentColour() const { return m_transparentColour; }
    void SetTransparentColour(std::uint32_t colour) { m_transparentColour = colour; }
    int GetTransparentTolerance() const { return m_tolerance; }
    void SetTransparentTolerance(int tolerance) { m_tolerance = tolerance; }

    bool operator==(const ZANImageObjectProperties&) const = default;

private:
    MJResourceIdentifier m_image;
    unsigned m_mode = ModeOriginalSize;
    MJDrawSize m_size{2000, 2000};
    std::uint32_t m_transparentColour = 0;
    int m_tolerance = 0;
};

class ZANImageObject : public ZANPropertiesObject<ZANImageObject, ZANImageObjectProperties>
{
public:
    // No transparent colour.
    static constexpr std::uint32_t ms_no_colour = 0xFFFFFFFF;
    // The open dialog's filter of the file kinds the picture cache reads.
    static constexpr const char* ms_file_filter =
        "Image Files|*.png;*.jpg;*.jpeg;*.bmp|All Files|*.*||";

    ZANImageObject();
    ~ZANImageObject() override;

    const ZANObjectInfo& GetObjectFactory() const override;
    // The page shown for the object: the one given when it is a page of
    // this type (it then edits this object instead), a new one otherwise.
    bool CreateEditControl(MJAutoPtr2<ZANObjectEditControl>& control) override;
    MJAutoInterface2<MJFlash::MJSWFObject> GetFlashObject(ZANPublishContext& context) override;
    MJAutoInterface2<MJFlash::MJSWFObject>
    GetFlashPolygon(ZANPublishContext& context, const MJDrawPoint* points, int count) override;
    // From (0, 0): the stored size, or with original size the picture's
    // pixels times 20 (2000 by 2000 while it cannot be read).
    MJDrawRect GetBoundingRectTwips() override;
    unsigned GetObjectTransformModes() const override;
    // Flags 0x1000 or 0x2000 turn original size on, anything else off; flag 1
    // sets the width and 4 the height, each else kept as it stands.
    void ResizeObject(unsigned mode, const MJDrawSize& size, MJEditor::MJCommand* command) override;
    void IterateResources(ZANResourceIterator* iterator) override;
    void ReadObject(ZANStructuredFile* file) override;
    void WriteObject(ZANStructuredFile* file) override;

    // The box and where the picture lies in it, in twips, for a picture of
    // that many pixels.
    void CalculatePosition(const MJDrawSize& imagePixels, MJDrawSize& box,
                           MJDrawRect& imageRect) const;
    bool IsTiled() const;
    // ms_no_colour when none is used; the picture's top-left pixel when it
    // is picked automatically.
    std::uint32_t GetTransparentColour() const;
    // The range a tolerance makes of a colour: each of red, green and blue
    // widened by it within 0 to 255 (colour words, no alpha).
    static void GetToleranceRange(std::uint32_t colour, int tolerance, std::uint32_t& low,
                                  std::uint32_t& high);

protected:
    void DrawTransformedInstance(MJAutoInterface2<const ZANObjectInstance> instance,
                                 const ZANDrawInfo& info) const override;

private:
    friend class ZANPropertiesObject<ZANImageObject, ZANImageObjectProperties>;
    ZANImageObject(const ZANImageObject& source, ZANPointerMap& map);
    // The shape with the picture's fill, and the rectangle the fill covers
    // within the box. No fill (and a warning in the publish report) when the
    // picture cannot be had.
    MJAutoInterface2<MJFlash::MJSWFShape> CreateImageShape(ZANPublishContext& context,
                                                           MJDrawRect& rect);
    void DrawEmptyImageMessage(MJDC& dc, const MJGeometry::MJTransformation2D& view) const;
};
