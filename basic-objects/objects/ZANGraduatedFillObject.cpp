/*
 * Keeps a gradient-filled box as one properties value and renders it in two ways: as a vector
 * shape for the movie and as a small bitmap stretched over the box on the stage. Both routes read
 * m_properties, so a new setting has to be honoured in each of them and in the paired WriteObject
 * and ReadObject. Resizing edits a copy and hands it to SetProperties with the command, while
 * reading assigns the value directly. The stops are expected in ascending ratio order, which is
 * why reading ends with a sort.
 */
#include "basic-objects/objects/ZANGraduatedFillObject.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "basic-objects/objects/ZANBasicObjectsModule.h"
#include "basic-objects/objects/ZANGraduatedFillEditControl.h"
#include "basic-objects/objects/ZANObjectPolygon.h"
#include "basic/MJEditActionTemplates.h"
#include "controls/MJRatioGraduatedFill.h"
#include "editor-core/base/ZANObjectInfo.h"
#include "editor-core/model/ZANDrawInfo.h"
#include "editor-core/model/ZANObjectUpdateHint.h"
#include "editor-core/model/ZANPointerMap.h"
#include "editor-core/model/ZANStructuredFile.h"
#include "editor-core/vector/MJVEBlitter.h"
#include "editor-core/vector/MJVEDrawBuffer.h"
#include "flash/MJSWFColour.h"
#include "flash/MJSWFShape.h"
#include "geometry/MJTransformation2D.h"

namespace
{
// The stage picture's width in pixels, whatever the box's size.
constexpr int ms_stage_image_width = 200;

// The top byte goes in as a separate alpha argument: 0x800000FF gives red with alpha 128.
MJFlash::MJSWFColour StopColour(std::uint32_t colour)
{
    return MJFlash::MJSWFColour(colour, static_cast<std::uint8_t>(colour >> 24));
}
} // namespace

ZANGraduatedFillObjectProperties::ZANGraduatedFillObjectProperties()
    : m_stops{{0xFF0000FFu, 0}, {0xFF00FF00u, 255}}
{
}

void ZANGraduatedFillObjectProperties::SortStops()
{
    // Two stops at one ratio make a hard colour edge, and their order decides which colour lies on
    // which side. An unstable sort could swap the sides.
    std::stable_sort(m_stops.begin(), m_stops.end(),
                     [](const Stop& a, const Stop& b) { return a.ratio < b.ratio; });
}

const ZANObjectInfo& ZANGraduatedFillObject::GetObjectFactory() const
{
    // Built on the first call and shared by all objects of the type, so the returned reference
    // stays valid after the call.
    static const ZANObjectInfo info(
        MJOSGUID{0x20625528u, 0x1EEB, 0x48BC, {0xBE, 0x90, 0x8C, 0xC0, 0xE0, 0x80, 0x44, 0x3A}},
        &Create, "Graduated Fill", ZANBasicObjectsBitmapIcons, ZANBasicObjectsBitmapLargeIcons, 2,
        &ZANGetBasicObjectsModule());
    return info;
}

ZANGraduatedFillObject::ZANGraduatedFillObject() = default;

// The stage picture is not taken over from the source: m_image starts empty and the copy makes its
// own on its first draw.
ZANGraduatedFillObject::ZANGraduatedFillObject(const ZANGraduatedFillObject& source,
                                               ZANPointerMap& map)
    : ZANPropertiesObject(source, map)
{
}

ZANGraduatedFillObject::~ZANGraduatedFillObject() = default;

MJDrawRect ZANGraduatedFillObject::GetBoundingRectTwips()
{
    return MJDrawRect(0, 0, m_properties->m_width, m_properties->m_height);
}

unsigned ZANGraduatedFillObject::GetObjectTransformModes() const
{
    // 5 is 1 | 4, the two flags that ResizeObject tests for width and height. The two methods have
    // to agree on these bits.
    return 5;
}

void ZANGraduatedFillObject::ResizeObject(unsigned mode, const MJDrawSize& size,
                                          MJEditor::MJCommand* command)
{
    // The change is made on a copy so that SetProperties receives a complete new value. A side
    // whose flag is missing keeps its old length: mode 1 with a size of 3000 by 500 turns a 2000
    // by 2000 box into 3000 by 2000.
    MJAutoPtr2<ZANGraduatedFillObjectProperties> copy(
        new ZANGraduatedFillObjectProperties(*m_properties));
    if (mode & 1)
        copy->m_width = size.cx;
    if (mode & 4)
        copy->m_height = size.cy;
    SetProperties(copy, command);
}

void ZANGraduatedFillObject::WriteObject(ZANStructuredFile* file)
{
    // The outer folder holds the base class's data followed by an inner folder with the fill's own
    // values. ReadObject opens the same folders and reads the same order, so a change here needs
    // its match there.
    ZANStructuredFolder outer(*file, 0);
    ZANObjectBase::WriteObject(file);
    ZANStructuredFolder folder(*file, 0);
    const ZANGraduatedFillObjectProperties& p = *m_properties;
    file->WriteInt(p.m_width);
    file->WriteInt(p.m_height);
    file->WriteInt(p.m_type);
    file->WriteInt(p.m_angle);
    // The count goes before the stops because the reader uses it to know how many colour and ratio
    // pairs follow.
    file->WriteInt(static_cast<int>(p.m_stops.size()));
    for (const ZANGraduatedFillObjectProperties::Stop& stop : p.m_stops)
    {
        // An opaque colour has its top bit set and is written as a negative number: 0xFF0000FF
        // becomes -16776961. ReadObject casts it back to the same 32 bits.
        file->WriteInt(static_cast<int>(stop.colour));
        file->WriteInt(stop.ratio);
    }
}

void ZANGraduatedFillObject::ReadObject(ZANStructuredFile* file)
{
    ZANStructuredFolder outer(*file, 0);
    ZANObjectBase::ReadObject(file);
    // Values are collected in a local object, so a read that fails halfway leaves no mixture of
    // old and new in m_properties. The base class is read outside the try block, so a failure
    // there goes on to the caller.
    ZANGraduatedFillObjectProperties read;
    try
    {
        // Declared inside the try block, so the folder object is destroyed before the handler
        // below runs.
        ZANStructuredFolder folder(*file, 0);
        file->ReadInt(read.m_width, 2000);
        file->ReadInt(read.m_height, 2000);
        file->ReadInt(read.m_type, 0);
        file->ReadInt(read.m_angle, 0);
        int count = 0;
        file->ReadInt(count);
        // A negative count takes the same way out as a failed read and ends in the defaults. Zero
        // is accepted and gives a fill without stops.
        if (count < 0)
            throw ZANStructuredFile::ReadFailedException();
        // The constructor has already put in the default red and green stops; without this the
        // stops from the file would be added after them.
        read.m_stops.clear();
        // The values must be there: a count alone makes nothing.
        for (int i = 0; i < count; ++i)
        {
            int colour = 0;
            ZANGraduatedFillObjectProperties::Stop stop;
            file->ReadInt(colour);
            file->ReadInt(stop.ratio);
            stop.colour = static_cast<std::uint32_t>(colour);
            read.m_stops.push_back(stop);
        }
        // The file's order is not relied on; the mirrored radial ratios in CreateGradientShape
        // ascend only if the stops do.
        read.SortStops();
    }
    catch (const ZANStructuredFile::ReadFailedException&)
    {
        // Everything is replaced, including values that were read successfully: a 3000 by 1000
        // fill with a broken stop comes back as 2000 by 2000, red to green.
        read = ZANGraduatedFillObjectProperties();
    }
    *m_properties = read;
}

MJAutoInterface2<MJFlash::MJSWFShape> ZANGraduatedFillObject::CreateGradientShape()
{
    // The number of stops decides the fill: none leaves the shape without one, a single stop gives
    // a solid colour, and two or more give a gradient of the stored type.
    MJAutoInterface2<MJFlash::MJSWFShape> shape(new MJFlash::MJSWFShape);
    const ZANGraduatedFillObjectProperties& p = *m_properties;
    if (p.m_stops.size() == 1)
    {
        shape->SetSolidFill(StopColour(p.m_stops[0].colour));
        return shape;
    }
    // A gradient needs stops: a fill without any is drawn as nothing.
    if (p.m_stops.empty())
        return shape;
    const MJDrawRect b = GetBoundingRectTwips();
    std::vector<MJFlash::MJSWFColour> colours;
    std::vector<int> ratios;
    if (p.m_type == ZANGraduatedFillObjectProperties::Radial)
    {
        // The stops are walked backwards and their ratios mirrored, which turns the gradient round
        // while the ratios still ascend: stops at 0, 100 and 255 are passed on as 0, 155 and 255,
        // with the last colour first.
        for (auto stop = p.m_stops.rbegin(); stop != p.m_stops.rend(); ++stop)
        {
            colours.push_back(StopColour(stop->colour));
            ratios.push_back(255 - stop->ratio);
        }
        // Half the box's diagonal, so a circle about the centre just reaches the corners: a 3000
        // by 4000 box gives 2500.
        const double radius =
            std::sqrt(double(b.Width()) * b.Width() + double(b.Height()) * b.Height()) * 0.5;
        shape->SetRadialGradientFill(colours, MJPoint(b.left, b.top), MJPoint(b.right, b.bottom),
                                     radius, &ratios);
        return shape;
    }
    for (const ZANGraduatedFillObjectProperties::Stop& stop : p.m_stops)
    {
        colours.push_back(StopColour(stop.colour));
        ratios.push_back(stop.ratio);
    }
    MJPoint start;
    MJPoint end;
    // The stored angle is in whole degrees and is converted to radians here, as in the stage
    // drawing.
    MJRatioGraduatedFill::GetGradientStartEndPoints(
        start, end, MJRect(b.left, b.top, b.right, b.bottom), p.m_angle * std::numbers::pi / 180.0);
    shape->SetLinearGradientFill(colours, start, end, 2.0 * (b.Width() + b.Height()), &ratios);
    return shape;
}

MJAutoInterface2<MJFlash::MJSWFObject> ZANGraduatedFillObject::GetFlashObject(ZANPublishContext&)
{
    MJAutoInterface2<MJFlash::MJSWFShape> shape = CreateGradientShape();
    const MJDrawRect b = GetBoundingRectTwips();
    shape->Rectangle(MJRect(b.left, b.top, b.right, b.bottom));
    return MJAutoInterface2<MJFlash::MJSWFObject>(shape);
}

MJAutoInterface2<MJFlash::MJSWFObject>
ZANGraduatedFillObject::GetFlashPolygon(ZANPublishContext&, const MJDrawPoint* points, int count)
{
    // The gradient is laid out over the whole box, not over the polygon, so a cut-out piece shows
    // the colours that lie at its place in the full fill.
    MJAutoInterface2<MJFlash::MJSWFShape> shape = CreateGradientShape();
    ZANAddPolygonCutToRect(*shape, points, count, GetBoundingRectTwips());
    return MJAutoInterface2<MJFlash::MJSWFObject>(shape);
}

MJDrawSize ZANGraduatedFillObject::GetStageImageSize(int width, int height)
{
    if (width <= 0 || height <= 0)
        return MJDrawSize(0, 0);
    // The product is formed in 64 bits because 200 times a large height can exceed an int. A 3000
    // by 1500 box gives 200 by 100; a 3000 by 5 box would round down to 0 and is raised to 1 by
    // the clamp.
    const long long h = static_cast<long long>(ms_stage_image_width) * height / width;
    // A box much higher than wide still makes a picture of some size.
    return MJDrawSize(ms_stage_image_width, static_cast<int>(std::clamp(h, 1LL, 20000LL)));
}

void ZANGraduatedFillObject::DrawTransformedInstance(MJAutoInterface2<const ZANObjectInstance>,
                                                     const ZANDrawInfo& info) const
{
    // The gradient is painted into m_image at its own small size, then the blitter maps that
    // picture through the instance's transformation, the zoom and the origin. The method is const,
    // so the picture it reuses is a mutable member.
    MJVEDrawBuffer* target = info.m_drawBuffer;
    if (target == nullptr || target->GetBufferPtr() == nullptr)
        return;
    const ZANGraduatedFillObjectProperties& p = *m_properties;
    // A box of no width or height has no picture to stretch over it.
    const MJDrawSize size = GetStageImageSize(p.m_width, p.m_height);
    if (size.cx == 0 || size.cy == 0)
        return;
    // The bitmap is made again only when its size no longer fits; its pixels are repainted at each
    // draw, so changed colours need no other signal. The height is compared without its sign.
    if (!m_image || m_image->GetWidth() != size.cx || std::abs(m_image->GetHeight()) != size.cy)
    {
        m_image = std::make_unique<MJImage2>();
        if (!m_image->Create(size.cx, size.cy, 32, nullptr))
        {
            // An image without pixels must not be kept, or a later draw could take it for a usable
            // one. With the pointer empty, the next draw tries again.
            m_image.reset();
            return;
        }
        m_image->SetRGBAFormat(true);
    }
    // DrawRatioFill takes colours and ratios as two parallel arrays, so the stops are split up in
    // the same order.
    std::vector<std::uint32_t> colours;
    std::vector<int> ratios;
    for (const ZANGraduatedFillObjectProperties::Stop& stop : p.m_stops)
    {
        colours.push_back(stop.colour);
        ratios.push_back(stop.ratio);
    }
    std::uint8_t* bits = m_image->GetPtrToPoint(0, 0);
    const int kind = p.m_type == ZANGraduatedFillObjectProperties::Radial
                         ? MJRatioGraduatedFill::KindRadial
                         : MJRatioGraduatedFill::KindLinear;
    if (!MJRatioGraduatedFill::DrawRatioFill(
            bits, size.cx, size.cy, size.cx * 4, MJDrawRect(0, 0, size.cx, size.cy), kind,
            colours.data(), ratios.data(), static_cast<int>(colours.size()),
            p.m_angle * std::numbers::pi / 180.0))
        return;

    MJGeometry::MJTransformation2D view;
    if (info.m_transformation != nullptr)
        view = *info.m_transformation;
    // The zoom is counted in ten-thousandths: 500 gives a scale of 0.05, which draws 20 twips as
    // one pixel.
    const double zoom = info.m_zoom * 0.0001;
    view.AppendScale(zoom, zoom);
    view.AppendTranslate(info.m_originX, info.m_originY);
    MJGeometry::MJTransformation2D picture(view);
    // Prepended so that it acts first and turns picture pixels into twips before the view applies.
    // For a box 4000 wide, one of the 200 picture pixels covers 20 twips.
    picture.PrependScale(double(p.m_width) / size.cx, double(p.m_height) / size.cy);
    bool ok = false;
    // The blitter is given the way back from target pixels to picture pixels. A transformation
    // that flattens the box has no inverse, and nothing is drawn.
    const MJGeometry::MJTransformation2D inverse = picture.Invert(ok);
    if (!ok)
        return;
    const auto* source = reinterpret_cast<const std::uint32_t*>(bits);
    MJVEBlitter::TransBlit32(target->GetBufferPtr(), target->Width(),
                             MJDrawRect(0, 0, target->Width(), target->Height()), source, size.cx,
                             MJDrawRect(0, 0, size.cx, size.cy), inverse, nullptr);
}

bool ZANGraduatedFillObject::CreateEditControl(MJAutoPtr2<ZANObjectEditControl>& control)
{
    // The cast gives null both for an empty pointer and for a page of another type, so both cases
    // lead to a new page. SetObject runs either way, which moves a reused page to this object.
    auto* page = dynamic_cast<ZANGraduatedFillEditControl*>(control.Get());
    if (page == nullptr)
    {
        page = new ZANGraduatedFillEditControl;
        control.Reset(page);
    }
    page->SetObject(this);
    return true;
}
