#pragma once
// How a shape item's area is filled: nothing, a solid colour, a linear or
// radial colour gradient, or a clipped or tiled bitmap. The mask says which
// parts the value defines, so that one value can stand for what several
// items share or for a change of some parts only. Colours hold red in the low
// byte and alpha in the top byte.
#include "MJUTIL/MJAutoInterface2.h"
#include "MJUTIL/MJRect.h"
#include "MJUTIL/MJString.h"
#include "basic/MJResourceIdentifier.h"
#include "controls/MJColourGradient.h"
#include "editor-core/model/ZANTransformation.h"
#include "flash/MJSWFShape.h"
#include "geometry/MJTransformation2D.h"
#include <cstdint>

class MJNamedTreeStorage;
class ZANPublishContext;
class ZANStructuredFile;

class ZANShapeFillStyle
{
public:
    enum Part : unsigned
    {
        PartStyle = 1,
        PartSolid = 2,
        PartGradient = 4,
        PartBitmap = 8,
        PartTransformation = 16,
        PartParameter = 32,
        PartAll = 63,
    };
    // The style word: the kind in bits 0-1, and two flags.
    enum Style : int
    {
        KindMask = 3,
        KindNone = 0,
        KindSolid = 1,
        KindGradient = 2,
        KindBitmap = 3,
        GradientRadial = 16,
        BitmapTiled = 4096,
    };
    static constexpr std::uint32_t DefaultColour = 0xFF0000FFu;

    // A solid opaque red, one black gradient stop, no bitmap, no
    // transformation, angle 0; with defined set the style and the solid
    // colour are marked defined, else nothing.
    explicit ZANShapeFillStyle(bool defined = true);

    int GetKind() const { return m_style & KindMask; }

    // Only the style and the parts given (not null) become defined; the
    // others keep their values.
    void Set(int style, const std::uint32_t* colour, const MJColourGradient* gradient,
             const MJResourceIdentifier* bitmap, const ZANTransformation* transformation,
             const int* parameter);

    // Equal masks, and equal values in every defined part.
    bool operator==(const ZANShapeFillStyle& other) const;
    bool operator!=(const ZANShapeFillStyle& other) const { return !(*this == other); }

    // Copies each part the other defines and marks it defined here.
    void SetParts(const ZANShapeFillStyle& other);
    // Unmarks each part the other lacks or holds differently.
    void IntersectParts(const ZANShapeFillStyle& other);

    // The project-file record, in an unnamed folder. Reading never fails
    // outward: a damaged record (a gradient of more stops than a gradient
    // holds among them) gives a solid red with the style and colour defined.
    void Read(ZANStructuredFile* file);
    void Write(ZANStructuredFile* file) const;

    // The named values of the storage's current node (the transformation is
    // not kept there). Missing or malformed values throw the storage's
    // ReadFailedException.
    void Read(MJNamedTreeStorage& storage);
    void Write(MJNamedTreeStorage& storage) const;
    // The same in a child node of that name; a read that fails leaves a copy
    // of the default.
    void Read(MJNamedTreeStorage& storage, const MJString& name,
              const ZANShapeFillStyle& defaultStyle);
    void Write(MJNamedTreeStorage& storage, const MJString& name) const;

    // Makes the fill the shape's current one: rect is the item's box in its
    // own coordinates and matrix places it; a bitmap comes from the published
    // movie's images (no fill when it cannot be read).
    void SetFlashFill(const MJAutoInterface2<MJFlash::MJSWFShape>& shape,
                      const MJGeometry::MJTransformation2D& matrix, const MJRect& rect,
                      ZANPublishContext& context) const;

    unsigned m_mask = 0;
    int m_style = KindSolid;
    std::uint32_t m_solid = DefaultColour;
    MJColourGradient m_gradient;
    MJResourceIdentifier m_bitmap;
    ZANTransformation m_transformation;
    // The angle of a linear gradient, in degrees.
    int m_parameter = 0;
};
