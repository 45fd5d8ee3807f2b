#pragma once
// The "Graduated Fill" object type: a rectangle filled with a colour
// gradient, linear at an angle or radial, through colour stops with opacity.
// On the stage it draws a gradient picture 200 pixels wide stretched over its
// box; in the movie it is one shape with a gradient fill (a solid fill for a
// single stop). Its settings are one properties value, replaced whole, so
// every change is one undoable swap.

#include <cstdint>
#include <memory>
#include <vector>

#include "MJUTIL/MJAutoPtr.h"
#include "basic-objects/objects/ZANPropertiesObject.h"
#include "basic/MJImage2.h"
#include "editor-core/base/MJRegisteredObjectManager.h"
#include "editor-core/base/ZANObjectInfo.h"
#include "editor-core/model/ZANObject.h"

namespace MJFlash
{
class MJSWFShape;
}

class ZANGraduatedFillObjectProperties
{
public:
    enum Type : int
    {
        Linear = 0,
        Radial = 1
    };
    struct Stop
    {
        // Red in the low byte, alpha in the top byte (255 opaque).
        std::uint32_t colour = 0;
        // 0 to 255 along the gradient.
        int ratio = 0;
        bool operator==(const Stop&) const = default;
    };

    // Opaque red to opaque green, linear at angle 0, 2000 by 2000 twips.
    ZANGraduatedFillObjectProperties();

    // In ascending ratio order.
    std::vector<Stop> m_stops;
    int m_width = 2000;
    int m_height = 2000;
    int m_type = Linear;
    // Degrees, for a linear gradient.
    int m_angle = 0;

    bool operator==(const ZANGraduatedFillObjectProperties&) const = default;
    // Sorted by ratio, stops of one ratio keeping their order.
    void SortStops();
};

class ZANGraduatedFillObject
    : public ZANPropertiesObject<ZANGraduatedFillObject, ZANGraduatedFillObjectProperties>
{
public:
    ZANGraduatedFillObject();
    ~ZANGraduatedFillObject() override;

    const ZANObjectInfo& GetObjectFactory() const override;
    // The page shown for the object: the one given when it is a page of
    // this type (it then edits this object instead), a new one otherwise.
    bool CreateEditControl(MJAutoPtr2<ZANObjectEditControl>& control) override;
    MJAutoInterface2<MJFlash::MJSWFObject> GetFlashObject(ZANPublishContext& context) override;
    MJAutoInterface2<MJFlash::MJSWFObject>
    GetFlashPolygon(ZANPublishContext& context, const MJDrawPoint* points, int count) override;
    // (0, 0, width, height).
    MJDrawRect GetBoundingRectTwips() override;
    // The width and the height can be dragged; no natural size.
    unsigned GetObjectTransformModes() const override;
    // Flag 1 sets the width, flag 4 the height.
    void ResizeObject(unsigned mode, const MJDrawSize& size, MJEditor::MJCommand* command) override;
    // Properties that cannot be read come back as the defaults.
    void ReadObject(ZANStructuredFile* file) override;
    void WriteObject(ZANStructuredFile* file) override;

    // The size of the stage picture for a box: 200 pixels wide, as high as
    // keeps the box's proportions; none (0 by 0) for a box without width.
    static MJDrawSize GetStageImageSize(int width, int height);

protected:
    void DrawTransformedInstance(MJAutoInterface2<const ZANObjectInstance> instance,
                                 const ZANDrawInfo& info) const override;

private:
    friend class ZANPropertiesObject<ZANGraduatedFillObject, ZANGraduatedFillObjectProperties>;
    ZANGraduatedFillObject(const ZANGraduatedFillObject& source, ZANPointerMap& map);
    // The shape with the gradient's fill and no outline yet.
    MJAutoInterface2<MJFlash::MJSWFShape> CreateGradientShape();

    // The stage picture, made on the first draw.
    mutable std::unique_ptr<MJImage2> m_image;
};
