/*
 * Holds a fill as a style word plus separate values for colour, gradient, bitmap, transformation
 * and angle, with m_mask telling which of them count. Comparing, merging and intersecting go part
 * by part through that mask, while saving and publishing go by the kind in the low bits of
 * m_style. There are two stored forms, a positional record in the project file and named values in
 * a tree storage, and each Write must match its Read. SetFlashFill turns the fill into an SWF
 * shape fill, working from the item's box and the matrix that places it.
 */
#include "basic-objects/shape/ZANShapeFillStyle.h"

#include "basic/MJNamedTreeStorage.h"
#include "controls/MJRatioGraduatedFill.h"
#include "editor-core/base/MJTransformedRect.h"
#include "editor-core/model/MJSWFEditorMovie.h"
#include "editor-core/model/MJSWFEditorResourceManager.h"
#include "editor-core/model/ZANPublishContext.h"
#include "editor-core/model/ZANStructuredFile.h"
#include "flash/MJSWFFillStyle.h"
#include "flash/MJSWFImage.h"
#include "flash/MJSWFTransformation.h"

#include <cmath>
#include <cstdio>
#include <vector>

namespace
{

const MJNamedTreeStorage::EnumMapEntry ms_kindNames[] = {
    {ZANShapeFillStyle::KindNone, "None"},
    {ZANShapeFillStyle::KindSolid, "Solid"},
    {ZANShapeFillStyle::KindGradient, "ColourGradient"},
    {ZANShapeFillStyle::KindBitmap, "Bitmap"},
};
const MJNamedTreeStorage::EnumMap ms_kindMap = {ms_kindNames, 4};

// The values are the flag bits of the style word, not a running index, so what is read can be ORed
// straight into m_style: "Radial" gives 16, and gradient kind 2 becomes 18.
const MJNamedTreeStorage::EnumMapEntry ms_gradientNames[] = {
    {0, "Linear"},
    {ZANShapeFillStyle::GradientRadial, "Radial"},
};
const MJNamedTreeStorage::EnumMap ms_gradientMap = {ms_gradientNames, 2};

const MJNamedTreeStorage::EnumMapEntry ms_bitmapNames[] = {
    {0, "Clipped"},
    {ZANShapeFillStyle::BitmapTiled, "Tiled"},
};
const MJNamedTreeStorage::EnumMap ms_bitmapMap = {ms_bitmapNames, 2};

// Builds the key of one gradient stop, such as Colour0 or Ratio3. Reading and writing both use it,
// so the numbering from 0 stays the same on both sides.
MJString Numbered(const char* key, int i)
{
    char text[32];
    std::snprintf(text, sizeof text, "%s%d", key, i);
    return MJString(text);
}

// The SWF colour of a stored colour word.
MJFlash::MJSWFColour SWFColour(std::uint32_t colour)
{
    // The low three bytes are the colour and the top byte the alpha: 0x800000FF gives colour
    // 0x0000FF with alpha 0x80.
    return MJFlash::MJSWFColour(colour & 0xFFFFFFu, static_cast<std::uint8_t>(colour >> 24));
}

} // namespace

ZANShapeFillStyle::ZANShapeFillStyle(bool defined) : m_mask(defined ? PartStyle | PartSolid : 0)
{
    // The gradient starts with one stop even when its part is not marked, so the default value
    // already holds a usable gradient.
    const std::uint32_t colour = 0;
    const std::uint8_t ratio = 0;
    m_gradient.Set(1, &colour, &ratio);
}

void ZANShapeFillStyle::Set(int style, const std::uint32_t* colour,
                            const MJColourGradient* gradient, const MJResourceIdentifier* bitmap,
                            const ZANTransformation* transformation, const int* parameter)
{
    // The mask is assigned, not added to: a part marked by an earlier call loses its mark unless
    // it is given again, though its old value stays in the member.
    m_mask = PartStyle;
    m_style = style;
    if (colour)
    {
        m_solid = *colour;
        m_mask |= PartSolid;
    }
    if (gradient)
    {
        m_gradient = *gradient;
        m_mask |= PartGradient;
    }
    if (bitmap)
    {
        m_bitmap = *bitmap;
        m_mask |= PartBitmap;
    }
    if (transformation)
    {
        m_transformation = *transformation;
        m_mask |= PartTransformation;
    }
    if (parameter)
    {
        m_parameter = *parameter;
        m_mask |= PartParameter;
    }
}

// Values of unmarked parts are ignored, so two fills that hold different leftover colours are
// still equal when neither marks the colour.
bool ZANShapeFillStyle::operator==(const ZANShapeFillStyle& other) const
{
    if (m_mask != other.m_mask)
        return false;
    return (!(m_mask & PartStyle) || m_style == other.m_style) &&
           (!(m_mask & PartSolid) || m_solid == other.m_solid) &&
           (!(m_mask & PartGradient) || m_gradient == other.m_gradient) &&
           (!(m_mask & PartBitmap) || m_bitmap == other.m_bitmap) &&
           (!(m_mask & PartTransformation) || m_transformation == other.m_transformation) &&
           (!(m_mask & PartParameter) || m_parameter == other.m_parameter);
}

// Parts the other value does not mark keep both their value and their mark here. Merging a fill
// that marks only its style and colour therefore leaves an earlier gradient in place.
void ZANShapeFillStyle::SetParts(const ZANShapeFillStyle& other)
{
    if (other.m_mask & PartStyle)
        m_style = other.m_style;
    if (other.m_mask & PartSolid)
        m_solid = other.m_solid;
    if (other.m_mask & PartGradient)
        m_gradient = other.m_gradient;
    if (other.m_mask & PartBitmap)
        m_bitmap = other.m_bitmap;
    if (other.m_mask & PartTransformation)
        m_transformation = other.m_transformation;
    if (other.m_mask & PartParameter)
        m_parameter = other.m_parameter;
    // Masking with PartAll keeps stray bits out, which would otherwise make operator== fail on the
    // mask comparison.
    m_mask |= other.m_mask & PartAll;
}

void ZANShapeFillStyle::IntersectParts(const ZANShapeFillStyle& other)
{
    // A mark survives only when both sides have it and the values agree; none is ever added.
    // Starting from one item's fill and intersecting with the others thus leaves what all share:
    // two solid fills of different colours, both with mask 3, end with mask 1, the style alone.
    auto keep = [&](unsigned part, bool same)
    {
        if ((m_mask & part) && (!(other.m_mask & part) || !same))
            m_mask &= ~part;
    };
    keep(PartStyle, m_style == other.m_style);
    keep(PartSolid, m_solid == other.m_solid);
    keep(PartGradient, m_gradient == other.m_gradient);
    keep(PartBitmap, m_bitmap == other.m_bitmap);
    keep(PartTransformation, m_transformation == other.m_transformation);
    keep(PartParameter, m_parameter == other.m_parameter);
}

// Reads the fields in the order Write puts them out, with the kind bits of the style word deciding
// which fields follow. The mask is rebuilt from the kind, so marks from before the call do not
// survive.
void ZANShapeFillStyle::Read(ZANStructuredFile* file)
{
    try
    {
        ZANStructuredFolder folder(*file, 0);
        file->ReadInt(m_style);
        m_mask = PartStyle;
        switch (GetKind())
        {
        case KindSolid:
        {
            unsigned colour = 0;
            file->ReadUInt(colour);
            m_solid = colour;
            m_mask |= PartSolid;
            break;
        }
        case KindGradient:
        {
            unsigned char count = 0;
            file->ReadByte(count);
            // A gradient holds so many stops: a record claiming more is
            // damaged, and is refused before anything is copied.
            if (count > MJColourGradient::MaxStops)
                throw ZANStructuredFile::ReadFailedException();
            // Both arrays have room for the largest count the check above lets through, so the
            // loop cannot run past them.
            std::uint32_t colours[MJColourGradient::MaxStops] = {};
            std::uint8_t ratios[MJColourGradient::MaxStops] = {};
            for (int i = 0; i < count; ++i)
            {
                unsigned colour = 0;
                file->ReadUInt(colour);
                file->ReadByte(ratios[i]);
                colours[i] = colour;
            }
            // The gradient is replaced only after every stop has been read; a failure inside the
            // loop leaves the old one untouched.
            m_gradient.Set(count, colours, ratios);
            m_transformation.Read(file);
            file->ReadInt(m_parameter);
            m_mask |= PartGradient | PartTransformation | PartParameter;
            break;
        }
        case KindBitmap:
            file->ReadResourceIdentifier(m_bitmap, MJResourceIdentifier());
            m_transformation.Read(file);
            m_mask |= PartBitmap | PartTransformation;
            break;
        default:
            break;
        }
    }
    catch (const ZANStructuredFile::ReadFailedException&)
    {
        // Members read before the failure may keep their new values, but only the style and colour
        // are marked, so the rest takes no part in comparing or merging.
        m_mask = PartStyle | PartSolid;
        m_style = KindSolid;
        m_solid = DefaultColour;
    }
}

// What is written depends on the kind, not on the mask: an unmarked part the kind needs goes out
// with the value it happens to hold. Any change of order or width here must be made in Read too.
void ZANShapeFillStyle::Write(ZANStructuredFile* file) const
{
    ZANStructuredFolder folder(*file, 0);
    file->WriteInt(m_style);
    switch (GetKind())
    {
    case KindSolid:
        file->WriteUInt(m_solid);
        break;
    case KindGradient:
        file->WriteByte(static_cast<unsigned char>(m_gradient.GetCount()));
        for (int i = 0; i < m_gradient.GetCount(); ++i)
        {
            file->WriteUInt(m_gradient.GetColour(i));
            file->WriteByte(static_cast<unsigned char>(m_gradient.GetRatio(i)));
        }
        m_transformation.Write(file);
        file->WriteInt(m_parameter);
        break;
    case KindBitmap:
        file->WriteResourceIdentifier(m_bitmap);
        m_transformation.Write(file);
        break;
    default:
        break;
    }
}

// Failures pass through to the caller and can leave this fill half read; the overload that takes a
// node name catches them and puts a whole default in place.
void ZANShapeFillStyle::Read(MJNamedTreeStorage& storage)
{
    int kind = KindNone;
    storage.ReadEnum("Style", kind, ms_kindMap);
    m_style = kind;
    m_mask = PartStyle;
    switch (kind)
    {
    case KindSolid:
        storage.ReadColour("Solid", m_solid, true);
        m_mask |= PartSolid;
        break;
    case KindGradient:
    {
        int radial = 0;
        storage.ReadEnum("GradientStyle", radial, ms_gradientMap);
        m_style |= radial;
        int count = 0;
        storage.ReadInt("GradientTotal", count);
        // A stop count out of range is treated as one stop, so Colour0 and Ratio0 are still read
        // and the fixed arrays are never overrun.
        if (count < 0 || count > MJColourGradient::MaxStops)
            count = 1;
        std::uint32_t colours[MJColourGradient::MaxStops] = {};
        std::uint8_t ratios[MJColourGradient::MaxStops] = {};
        for (int i = 0; i < count; ++i)
        {
            int ratio = 0;
            storage.ReadColour(Numbered("Colour", i), colours[i], true);
            storage.ReadInt(Numbered("Ratio", i), ratio);
            ratios[i] = static_cast<std::uint8_t>(ratio & 0xFF);
        }
        m_gradient.Set(count, colours, ratios);
        // The transformation has no named value, so it is reset here; otherwise the one held
        // before the read would stay and be marked as defined.
        m_transformation.SetIdentity();
        storage.ReadInt("Parameter1", m_parameter);
        m_mask |= PartGradient | PartTransformation | PartParameter;
        break;
    }
    case KindBitmap:
    {
        int tiled = 0;
        storage.ReadEnum("BitmapStyle", tiled, ms_bitmapMap);
        m_style |= tiled;
        MJString name;
        storage.ReadString("BitmapFilename", name, MJString());
        m_bitmap.SetExternal(name);
        m_mask |= PartBitmap | PartTransformation;
        break;
    }
    default:
        break;
    }
}

void ZANShapeFillStyle::Write(MJNamedTreeStorage& storage) const
{
    storage.WriteEnum("Style", GetKind(), ms_kindMap);
    switch (GetKind())
    {
    case KindSolid:
        storage.WriteColour("Solid", m_solid, true);
        break;
    case KindGradient:
        // Only the flag bit is passed, giving 0 or 16, the two values the map knows. The whole
        // style word, 18 for a radial gradient, has no entry there.
        storage.WriteEnum("GradientStyle", m_style & GradientRadial, ms_gradientMap);
        storage.WriteInt("GradientTotal", m_gradient.GetCount());
        for (int i = 0; i < m_gradient.GetCount(); ++i)
        {
            storage.WriteColour(Numbered("Colour", i), m_gradient.GetColour(i), true);
            storage.WriteInt(Numbered("Ratio", i), m_gradient.GetRatio(i));
        }
        storage.WriteInt("Parameter1", m_parameter);
        break;
    case KindBitmap:
        storage.WriteEnum("BitmapStyle", m_style & BitmapTiled, ms_bitmapMap);
        storage.WriteString("BitmapFilename", m_bitmap.GetFilename());
        break;
    default:
        break;
    }
}

void ZANShapeFillStyle::Read(MJNamedTreeStorage& storage, const MJString& name,
                             const ZANShapeFillStyle& defaultStyle)
{
    try
    {
        // Opening the node is inside the try as well, so a failure thrown there also ends in the
        // default.
        MJNamedTreeStorage::Node node(storage, name);
        Read(storage);
    }
    catch (const MJNamedTreeStorage::ReadFailedException&)
    {
        *this = defaultStyle;
    }
}

void ZANShapeFillStyle::Write(MJNamedTreeStorage& storage, const MJString& name) const
{
    MJNamedTreeStorage::Node node(storage, name);
    // Clearing comes first because each kind writes its own set of names: without it, a gradient
    // going from five stops to two could leave Colour2 to Colour4 behind.
    storage.ClearNode();
    Write(storage);
}

// None, solid and gradient fills finish inside the switch; a bitmap fill leaves it and is built
// below. A null shape is ignored.
void ZANShapeFillStyle::SetFlashFill(const MJAutoInterface2<MJFlash::MJSWFShape>& shape,
                                     const MJGeometry::MJTransformation2D& matrix,
                                     const MJRect& rect, ZANPublishContext& context) const
{
    if (!shape)
        return;
    switch (GetKind())
    {
    case KindNone:
        shape->SetNoFill();
        return;
    case KindSolid:
        shape->SetSolidFill(m_solid & 0xFFFFFFu, static_cast<std::uint8_t>(m_solid >> 24));
        return;
    case KindGradient:
    {
        // One stop has nothing to blend with, so it is published as a plain colour with that
        // stop's alpha.
        if (m_gradient.GetCount() == 1)
        {
            const std::uint32_t colour = m_gradient.GetColour(0);
            shape->SetSolidFill(colour & 0xFFFFFFu, static_cast<std::uint8_t>(colour >> 24));
            return;
        }
        std::vector<MJFlash::MJSWFColour> colours;
        std::vector<int> ratios;
        for (int i = 0; i < m_gradient.GetCount(); ++i)
        {
            colours.push_back(SWFColour(m_gradient.GetColour(i)));
            ratios.push_back(m_gradient.GetRatio(i));
        }
        // The gradient is laid out on the upright box around the placed item, so turning the item
        // changes that box but does not turn the gradient's angle with it.
        MJTransformedRect placed;
        placed.SetTransformed(MJDrawRect(rect.left, rect.top, rect.right, rect.bottom), matrix);
        MJDrawRect b;
        placed.GetBoundingRect(b);
        if (m_style & GradientRadial)
        {
            // The radius is half the box's diagonal, the distance from centre to corner: a box of
            // 300 by 400 gives 250.
            const double dx = double(b.left) - b.right, dy = double(b.top) - b.bottom;
            shape->SetRadialGradientFill(colours, MJPoint(b.left, b.top),
                                         MJPoint(b.right, b.bottom),
                                         0.5 * std::sqrt(dx * dx + dy * dy), &ratios);
        }
        else
        {
            MJPoint start, end;
            // The angle is kept in whole degrees and passed in radians: 90 becomes about 1.5708.
            MJRatioGraduatedFill::GetGradientStartEndPoints(
                start, end, MJRect(b.left, b.top, b.right, b.bottom),
                m_parameter * 0.017453292519943295);
            shape->SetLinearGradientFill(
                colours, start, end,
                2.0 * ((double(b.right) - b.left) + (double(b.bottom) - b.top)), &ratios);
        }
        return;
    }
    default:
        break;
    }
    // A bitmap.
    MJSWFEditorResourceManager* resources = context.GetMovie().GetResourceManager();
    MJAutoInterface2<MJFlash::MJSWFImage> image;
    if (resources)
        image = resources->GetImage(m_bitmap.GetFilename(), 0xFFFFFFFF, 0, 0, 75);
    int width = 0, height = 0;
    if (image)
        image->GetSize(width, height);
    // This check also protects the divisions by width and height below, and it catches a missing
    // resource manager, which leaves the image null.
    if (!image || width <= 0 || height <= 0)
    {
        shape->SetNoFill();
        return;
    }
    const bool tiled = (m_style & BitmapTiled) != 0;
    MJGeometry::MJTransformation2D m;
    // A tiled bitmap takes a fixed scale of 20 units per image pixel and ignores the fill's own
    // transformation and the size of the item.
    if (tiled)
        m.SetScale(20.0, 20.0);
    else
    {
        // The fill's own transformation acts in a unit square stretched over
        // the item.
        m.SetScale(1.0 / width, 1.0 / height);
        // The order matters: the image is first shrunk to a unit square, then transformed, then
        // stretched to the item. With an identity transformation, x = 100 in an image 200 wide
        // becomes 0.5, and 1500 in a box 3000 wide.
        m.AppendTransformation(m_transformation.GetTransformation2D());
        m.AppendScale(rect.Width(), rect.Height());
    }
    // Both modes are then moved to the box's corner and placed by the item's matrix, which must
    // come last because the box is in the item's own coordinates.
    m.AppendTranslate(rect.left, rect.top);
    m.AppendTransformation(matrix);
    MJFlash::MJSWFTransformation swf;
    swf.SetMatrix(m.Get(0, 0), m.Get(0, 1), m.Get(1, 0), m.Get(1, 1), m.Get(0, 2), m.Get(1, 2));
    MJFlash::MJSWFFillStyle fill(0, 0, 255);
    fill.SetBitmapFill(tiled ? MJFlash::MJSWFFillStyle::kTiledBitmap
                             : MJFlash::MJSWFFillStyle::kClippedBitmap,
                       image.Get(), swf);
    shape->SetFillStyle(fill);
}
