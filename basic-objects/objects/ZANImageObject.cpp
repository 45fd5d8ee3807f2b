/*
 * Places a picture in a box and keeps that result the same on screen and in the published movie.
 * All settings live in the properties object; edits build a changed copy and hand it to
 * SetProperties, while loading a file writes them directly. DrawTransformedInstance and
 * CreateImageShape both get their layout from CalculatePosition, their repeat rule from IsTiled
 * and their transparent colour from GetTransparentColour, so a change to one of these shows in
 * both outputs. Layout is in twips, 20 to a pixel, with the origin at the top left of the box. A
 * picture that cannot be loaded gives an outline with a message on screen and a shape without a
 * fill, plus a warning, when published.
 */
#include "basic-objects/objects/ZANImageObject.h"
#include "editor-core/model/ZANDrawRounding.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "MJUTIL/MJRect.h"
#include "basic-objects/objects/ZANBasicObjectsModule.h"
#include "basic-objects/objects/ZANImageEditControl.h"
#include "basic-objects/objects/ZANObjectPolygon.h"
#include "basic/MJEditActionTemplates.h"
#include "basic/MJReport.h"
#include "controls/MJRatioGraduatedFill.h"
#include "editor-core/base/IZANEditorHost.h"
#include "editor-core/base/MJReferenceImage.h"
#include "editor-core/base/ZANObjectInfo.h"
#include "editor-core/base/ZANResourceManager.h"
#include "editor-core/model/MJSWFEditorMovie.h"
#include "editor-core/model/ZANDrawInfo.h"
#include "editor-core/model/ZANObjectUpdateHint.h"
#include "editor-core/model/ZANPointerMap.h"
#include "editor-core/model/ZANPublishContext.h"
#include "editor-core/model/ZANResourceIterator.h"
#include "editor-core/model/ZANStructuredFile.h"
#include "editor-core/vector/MJVEBlitter.h"
#include "editor-core/vector/MJVEDrawBuffer.h"
#include "flash/MJSWFImage.h"
#include "flash/MJSWFResourceManager.h"
#include "flash/MJSWFShape.h"
#include "geometry/MJTransformation2D.h"
#include "platform/draw/MJDC.h"
#include "platform/draw/MJFont.h"

namespace
{
using Properties = ZANImageObjectProperties;

// The picture of the identifier from the editor's cache; empty when it
// cannot be had.
MJAutoInterface2<MJReferenceImage> LoadImage(const MJResourceIdentifier& id,
                                             const MJGeometry::MJColourTransformation* colour)
{
    IZANEditorHost* host = ZANGetEditorHost();
    if (host == nullptr || id.GetFilename().GetLength() == 0)
        return {};
    MJAutoInterface2<MJFlashImageResource> resource =
        host->GetResourceManager().GetFlashImageResource(id);
    if (!resource)
        return {};
    // Callers without a colour transformation get the picture as it is cached; only drawing passes
    // one.
    return colour ? resource->GetTransformedMJImage(*colour) : resource->GetMJImage();
}

// Halves go up, also below zero: 2.5 gives 3 and -2.5 gives -2. The floor leaves a whole number,
// so the truncation after it cannot shift negative values towards zero.
int Round(double v)
{
    return ZANTransitionTrunc(std::floor(v + 0.5));
}
} // namespace

const ZANObjectInfo& ZANImageObject::GetObjectFactory() const
{
    static const ZANObjectInfo info(
        MJOSGUID{0x90D2C9E7u, 0x5E4D, 0x4F2D, {0x9C, 0x1A, 0xD8, 0xE4, 0x6A, 0xBB, 0x06, 0xD5}},
        &Create, "Image", ZANBasicObjectsBitmapIcons, ZANBasicObjectsBitmapLargeIcons, 1,
        &ZANGetBasicObjectsModule());
    return info;
}

ZANImageObject::ZANImageObject() = default;

ZANImageObject::ZANImageObject(const ZANImageObject& source, ZANPointerMap& map)
    : ZANPropertiesObject(source, map)
{
}

ZANImageObject::~ZANImageObject() = default;

// The original-size flag outranks the sizing bits, which may still say tile while the flag is set;
// testing the bits alone would repeat a picture shown at its own size.
bool ZANImageObject::IsTiled() const
{
    const unsigned mode = m_properties->GetImageMode();
    return !(mode & Properties::ModeOriginalSize) &&
           (mode & Properties::ModeSizingMask) == Properties::ModeTile;
}

// Takes the picture's size in pixels and returns both results in twips. The sizing bits settle how
// large the picture is, then the alignment bits settle where it sits. The rectangle may reach
// outside the box, so callers have to crop it themselves.
void ZANImageObject::CalculatePosition(const MJDrawSize& imagePixels, MJDrawSize& box,
                                       MJDrawRect& imageRect) const
{
    const unsigned mode = m_properties->GetImageMode();
    box = m_properties->GetImageSize();
    // A picture of 100 by 50 pixels starts out as 2000 by 1000 twips. Original size makes the box
    // equal to this, which leaves every alignment offset at zero.
    MJDrawSize image(imagePixels.cx * 20, imagePixels.cy * 20);
    if (mode & Properties::ModeOriginalSize)
        box = image;
    else
        switch (mode & Properties::ModeSizingMask)
        {
        case Properties::ModeStretch:
            image = box;
            break;
        case Properties::ModeFit:
        {
            MJRect fitted(0, 0, box.cx, box.cy);
            // A picture without width or height has no aspect ratio, so the box is then left as it
            // is. Only the size of the fitted rectangle is used; its position comes from the
            // alignment below.
            if (imagePixels.cx > 0 && imagePixels.cy > 0)
                fitted.AspectTo(imagePixels.cx, imagePixels.cy, 0);
            image = MJDrawSize(fitted.Width(), fitted.Height());
            break;
        }
        // Tiling and any other sizing value keep the picture at its natural size.
        default:
            break;
        }
    // The offset goes negative when the picture is larger than the box: 3000 twips in a box of
    // 2000 gives -500 when centred and -1000 when aligned right. Left is the case with no offset.
    int left = 0;
    if ((mode & Properties::ModeHorizontalMask) == Properties::ModeCentre)
        left = (box.cx - image.cx) / 2;
    else if ((mode & Properties::ModeHorizontalMask) == Properties::ModeRight)
        left = box.cx - image.cx;
    int top = 0;
    if ((mode & Properties::ModeVerticalMask) == Properties::ModeMiddle)
        top = (box.cy - image.cy) / 2;
    else if ((mode & Properties::ModeVerticalMask) == Properties::ModeBottom)
        top = box.cy - image.cy;
    imageRect = MJDrawRect(left, top, left + image.cx, top + image.cy);
}

// With original size set the stored size is ignored and the picture itself is asked, so the bounds
// follow the file. If it cannot be loaded, 2000 by 2000 twips keeps the object visible and
// selectable. The height is made positive because bottom-up pictures report it as negative.
MJDrawRect ZANImageObject::GetBoundingRectTwips()
{
    if (!(m_properties->GetImageMode() & Properties::ModeOriginalSize))
        return MJDrawRect(0, 0, m_properties->GetImageSize().cx, m_properties->GetImageSize().cy);
    MJAutoInterface2<MJReferenceImage> image = LoadImage(m_properties->GetImageResource(), nullptr);
    if (!image)
        return MJDrawRect(0, 0, 2000, 2000);
    return MJDrawRect(0, 0, image->GetWidth() * 20, std::abs(image->GetHeight()) * 20);
}

unsigned ZANImageObject::GetObjectTransformModes() const
{
    // The 0x3000 bits are offered only while the picture has its original size; ResizeObject tests
    // the same bits to decide whether that mode is kept.
    return (m_properties->GetImageMode() & Properties::ModeOriginalSize) ? 0x300Fu : 0x000Fu;
}

// Resizing normally ends original size, unless the mode carries a 0x3000 bit. Bit 1 takes the new
// width and bit 4 the new height; the other axis keeps its present extent. A 100 by 50 pixel
// picture in original size, resized with mode 1 to a width of 3000, becomes 3000 by 1000 twips.
void ZANImageObject::ResizeObject(unsigned mode, const MJDrawSize& size,
                                  MJEditor::MJCommand* command)
{
    // Has to be read before the mode changes: in original size the extent comes from the picture,
    // and the stored size may be something quite different.
    const MJDrawRect bounds = GetBoundingRectTwips();
    MJAutoPtr2<Properties> copy(new Properties(*m_properties));
    unsigned imageMode = copy->GetImageMode() & ~unsigned(Properties::ModeOriginalSize);
    if (mode & 0x3000)
        imageMode |= Properties::ModeOriginalSize;
    copy->SetImageMode(imageMode);
    copy->SetImageSize(
        MJDrawSize((mode & 1) ? size.cx : bounds.Width(), (mode & 4) ? size.cy : bounds.Height()));
    SetProperties(copy, command);
}

// The visitor works on a local identifier that it may rewrite. Only when it returns true is the
// result stored, through the iterator's command, so a visit that merely looks leaves the
// properties alone.
void ZANImageObject::IterateResources(ZANResourceIterator* iterator)
{
    MJResourceIdentifier identifier = m_properties->GetImageResource();
    MJAutoInterface2<ZANObject> self;
    self.Assign(this);
    if (!iterator->VisitObjectResource(identifier, self))
        return;
    MJAutoPtr2<Properties> copy(new Properties(*m_properties));
    copy->GetImageResource() = identifier;
    SetProperties(copy, iterator->GetCommand());
}

// The base class's data and this object's own folder sit side by side inside the outer folder. The
// values carry no names here, so their order and types must match ReadObject exactly.
void ZANImageObject::WriteObject(ZANStructuredFile* file)
{
    ZANStructuredFolder outer(*file, 0);
    ZANObjectBase::WriteObject(file);
    ZANStructuredFolder folder(*file, 0);
    const Properties& p = *m_properties;
    file->WriteResourceIdentifier(p.GetImageResource());
    file->WriteInt(static_cast<int>(p.GetImageMode()));
    file->WriteInt(p.GetImageSize().cx);
    file->WriteInt(p.GetImageSize().cy);
    file->WriteInt(static_cast<int>(p.GetTransparentColour()));
    file->WriteInt(p.GetTransparentTolerance());
}

void ZANImageObject::ReadObject(ZANStructuredFile* file)
{
    ZANStructuredFolder outer(*file, 0);
    ZANObjectBase::ReadObject(file);
    // Everything is collected here first and assigned in one go at the end, without a command,
    // since loading is not an edit.
    Properties read;
    try
    {
        ZANStructuredFolder folder(*file, 0);
        int mode = 0;
        int width = 0;
        int height = 0;
        int colour = 0;
        int tolerance = 0;
        // The second argument is the value used as default: mode 1, a box of 2000 by 2000 twips,
        // colour 0 and no tolerance.
        file->ReadResourceIdentifier(read.GetImageResource(), MJResourceIdentifier());
        file->ReadInt(mode, 1);
        file->ReadInt(width, 2000);
        file->ReadInt(height, 2000);
        file->ReadInt(colour, 0);
        file->ReadInt(tolerance, 0);
        read.SetImageMode(static_cast<unsigned>(mode));
        read.SetImageSize(MJDrawSize(width, height));
        read.SetTransparentColour(static_cast<std::uint32_t>(colour));
        read.SetTransparentTolerance(tolerance);
    }
    catch (const ZANStructuredFile::ReadFailedException&)
    {
        // The identifier is read straight into this object and may already be filled when a later
        // value fails, so all of it goes back to the defaults rather than mixing read and default
        // values. Only the object's own folder is covered; a failure in the base part goes on to
        // the caller.
        read = Properties();
    }
    *m_properties = read;
}

// Gives ms_no_colour when transparency is off, and also when the automatic colour is wanted but
// the picture has no pixel to take it from. The automatic colour is that of the pixel at 0, 0.
std::uint32_t ZANImageObject::GetTransparentColour() const
{
    const unsigned mode = m_properties->GetImageMode();
    if (!(mode & Properties::ModeTransparent))
        return ms_no_colour;
    if (!(mode & Properties::ModeAutoTransparent))
        return m_properties->GetTransparentColour();
    MJAutoInterface2<MJReferenceImage> image = LoadImage(m_properties->GetImageResource(), nullptr);
    const std::uint8_t* corner = image ? image->GetPtrToPoint(0, 0) : nullptr;
    if (corner == nullptr)
        return ms_no_colour;
    // The cache keeps every picture as 32-bit pixels, whatever the file held.
    const std::uint32_t pixel = *reinterpret_cast<const std::uint32_t*>(corner);
    return MJRatioGraduatedFill::ColourToPixel(pixel) & 0xFFFFFFu;
}

// Spreads each of the three 8-bit channels by the tolerance on its own. Colour 0x10F080 with
// tolerance 32 gives low 0x00D060 and high 0x30FFA0. Without the limits at 0 and 255 a channel
// would spill into its neighbour's bits.
void ZANImageObject::GetToleranceRange(std::uint32_t colour, int tolerance, std::uint32_t& low,
                                       std::uint32_t& high)
{
    low = high = 0;
    for (int shift = 0; shift < 24; shift += 8)
    {
        const int channel = static_cast<int>((colour >> shift) & 0xFF);
        low |= static_cast<std::uint32_t>(std::max(channel - tolerance, 0)) << shift;
        high |= static_cast<std::uint32_t>(std::min(channel + tolerance, 255)) << shift;
    }
}

// Makes the shape with its fill but without an outline, which the caller adds inside the returned
// rectangle. The shape is never empty as a pointer: when there is no usable picture it comes back
// without a fill, and the rectangle is the object's full bounds.
MJAutoInterface2<MJFlash::MJSWFShape> ZANImageObject::CreateImageShape(ZANPublishContext& context,
                                                                       MJDrawRect& rect)
{
    MJAutoInterface2<MJFlash::MJSWFShape> shape(new MJFlash::MJSWFShape);
    rect = GetBoundingRectTwips();
    const MJString& name = m_properties->GetImageResource().GetFilename();
    MJAutoInterface2<MJFlash::MJSWFImage> image;
    // Groups as (!length) == 0, so it is true when there is a file name.
    if (!name.GetLength() == 0)
        if (MJFlash::MJSWFResourceManager* resources = context.GetMovie().GetResourceManager())
            image = resources->GetImage(name, GetTransparentColour(),
                                        m_properties->GetTransparentTolerance(), 0, 75);
    if (!image)
    {
        // Published without a fill the object would vanish from the movie
        // without a word.
        if (MJReport* report = context.GetReport())
            report->ReportWarning("The image \"%s\" of \"%s\" could not be read; it is published "
                                  "without its picture.",
                                  static_cast<const char*>(name),
                                  static_cast<const char*>(GetObjectName()));
        return shape;
    }
    MJDrawSize pixels;
    image->GetSize(pixels.cx, pixels.cy);
    // The scales below divide by these sizes.
    if (pixels.cx <= 0 || pixels.cy <= 0)
        return shape;
    MJDrawSize box;
    MJDrawRect imageRect;
    CalculatePosition(pixels, box, imageRect);
    // Twips per pixel: 100 pixels across 2000 twips gives 20, and stretched to 4000 twips gives
    // 40.
    const double xScale = double(imageRect.Width()) / pixels.cx;
    const double yScale = double(imageRect.Height()) / pixels.cy;
    if (IsTiled())
    {
        shape->SetTiledBitmapFill(image.Get(), imageRect.left - 1, imageRect.top - 1, xScale,
                                  yScale);
        // Tiles fill the whole box, whereas a single picture covers only its own rectangle and
        // leaves the rest of the box empty.
        rect = MJDrawRect(0, 0, box.cx, box.cy);
    }
    else
    {
        shape->SetClippedBitmapFill(image.Get(), imageRect.left - 1, imageRect.top - 1, xScale,
                                    yScale);
        rect = imageRect;
    }
    // Crops a picture that hangs over its box. One that spans -500 to 2500 in a box of 2000 is
    // outlined from 0 to 2000, while the fill keeps its origin near -500, so the middle of the
    // picture shows.
    rect = rect.Intersect(GetBoundingRectTwips());
    return shape;
}

MJAutoInterface2<MJFlash::MJSWFObject> ZANImageObject::GetFlashObject(ZANPublishContext& context)
{
    MJDrawRect rect;
    MJAutoInterface2<MJFlash::MJSWFShape> shape = CreateImageShape(context, rect);
    shape->Rectangle(MJRect(rect.left, rect.top, rect.right, rect.bottom));
    return MJAutoInterface2<MJFlash::MJSWFObject>(shape);
}

// The polygon is cut to the same rectangle GetFlashObject would outline, so the parts of it beyond
// the picture get no fill.
MJAutoInterface2<MJFlash::MJSWFObject>
ZANImageObject::GetFlashPolygon(ZANPublishContext& context, const MJDrawPoint* points, int count)
{
    MJDrawRect rect;
    MJAutoInterface2<MJFlash::MJSWFShape> shape = CreateImageShape(context, rect);
    ZANAddPolygonCutToRect(*shape, points, count, rect);
    return MJAutoInterface2<MJFlash::MJSWFObject>(shape);
}

void ZANImageObject::DrawEmptyImageMessage(MJDC& dc,
                                           const MJGeometry::MJTransformation2D& view) const
{
    // The cast is needed because GetBoundingRectTwips is not const, although it changes nothing
    // here.
    const MJDrawRect box = const_cast<ZANImageObject*>(this)->GetBoundingRectTwips();
    const MJGeometry::MJPoint2D corners[4] = {
        MJGeometry::MJPoint2D(box.left, box.top), MJGeometry::MJPoint2D(box.right, box.top),
        MJGeometry::MJPoint2D(box.right, box.bottom), MJGeometry::MJPoint2D(box.left, box.bottom)};
    MJDrawPoint points[4];
    MJDrawRect bounds(0, 0, 0, 0);
    // All four corners are transformed because the view may rotate or skew the box. The outline
    // follows the corners, while the text is centred in the upright rectangle around them.
    for (int i = 0; i < 4; ++i)
    {
        const MJGeometry::MJPoint2D p = view.Transform(corners[i]);
        points[i] = MJDrawPoint(Round(p.x), Round(p.y));
        // The first corner starts the bounds; growing them from the zero rectangle would always
        // pull in the point 0, 0.
        if (i == 0)
            bounds = MJDrawRect(points[i].x, points[i].y, points[i].x, points[i].y);
        bounds =
            MJDrawRect(std::min(bounds.left, points[i].x), std::min(bounds.top, points[i].y),
                       std::max(bounds.right, points[i].x), std::max(bounds.bottom, points[i].y));
    }
    const MJPen pen = dc.SelectPen(MJPen::Solid(MJRGB(0, 0, 0)));
    const MJBrush brush = dc.SelectBrush(MJBrush::Null());
    dc.Polygon(points, 4);
    dc.SelectPen(pen);
    dc.SelectBrush(brush);

    const char* text = m_properties->GetImageResource().GetFilename().GetLength() == 0
                           ? "Double-click to edit this Image"
                           : "Image Load Error";
    // A box too small for a margin of 5 on each side gets the outline only.
    const MJDrawRect inset = bounds.Deflate(5, 5);
    if (inset.IsEmpty())
        return;
    const MJFont font = dc.SelectFont(MJFont::DefaultGui());
    MJDrawRect measured = inset;
    // This call only measures. The text is then centred by hand in both directions: 150 wide in an
    // inset of 200 starts 25 from its left edge.
    dc.DrawText(text, measured, MJTextFormat::Center | MJTextFormat::CalcRect);
    const int dx = (inset.Width() - measured.Width()) / 2;
    const int dy = (inset.Height() - measured.Height()) / 2;
    MJDrawRect placed(inset.left + dx, inset.top + dy, inset.left + dx + measured.Width(),
                      inset.top + dy + measured.Height());
    const MJColour textColour = dc.SetTextColour(MJRGB(128, 128, 128));
    const MJColour background = dc.SetBkColour(MJRGB(255, 255, 255));
    const MJBkMode mode = dc.SetBkMode(MJBkMode::Opaque);
    dc.DrawText(text, placed, MJTextFormat::Center);
    // The device context belongs to the caller, so each setting changed here is put back.
    dc.SetBkMode(mode);
    dc.SetBkColour(background);
    dc.SetTextColour(textColour);
    dc.SelectFont(font);
}

// Works out one mapping from picture pixels to view pixels and gives its inverse to a blitter. The
// picture goes into the draw buffer, but the message for a missing one goes to the device context,
// so each needs its own target to be present.
void ZANImageObject::DrawTransformedInstance(MJAutoInterface2<const ZANObjectInstance>,
                                             const ZANDrawInfo& info) const
{
    MJAutoInterface2<MJReferenceImage> image =
        LoadImage(m_properties->GetImageResource(), info.m_colourTransformation);
    MJGeometry::MJTransformation2D view;
    if (info.m_transformation != nullptr)
        view = *info.m_transformation;
    // A zoom of 10000 is a scale of 1. The origin is added after scaling, so it counts in view
    // pixels and does not grow with the zoom.
    const double zoom = info.m_zoom * 0.0001;
    view.AppendScale(zoom, zoom);
    view.AppendTranslate(info.m_originX, info.m_originY);
    const int width = image ? image->GetWidth() : 0;
    const int height = image ? std::abs(image->GetHeight()) : 0;
    if (width <= 0 || height <= 0)
    {
        if (info.m_dc != nullptr)
            DrawEmptyImageMessage(*info.m_dc, view);
        return;
    }
    MJVEDrawBuffer* target = info.m_drawBuffer;
    if (target == nullptr || target->GetBufferPtr() == nullptr)
        return;
    MJDrawSize box;
    MJDrawRect imageRect;
    CalculatePosition(MJDrawSize(width, height), box, imageRect);
    // Maps picture pixels to twips in the box. For 100 pixels shown 4000 twips wide from 400 on,
    // pixel 50 lands at 50 * 40 + 400 = 2400.
    MJGeometry::MJTransformation2D toTwips;
    toTwips.AppendScale(double(imageRect.Width()) / width, double(imageRect.Height()) / height);
    toTwips.AppendTranslate(imageRect.left, imageRect.top);
    bool ok = false;
    const MJGeometry::MJTransformation2D fromTwips = toTwips.Invert(ok);
    // A picture rectangle without width or height cannot be inverted, and there is nothing to draw
    // then.
    if (!ok)
        return;
    const MJGeometry::MJPoint2D a = fromTwips.Transform(MJGeometry::MJPoint2D(0, 0));
    const MJGeometry::MJPoint2D b = fromTwips.Transform(MJGeometry::MJPoint2D(box.cx, box.cy));
    // The box expressed in picture pixels. In the example above a box 4800 twips wide runs from
    // pixel -10 to pixel 110, past the picture on both sides.
    const MJDrawRect boxPixels(std::min(Round(a.x), Round(b.x)), std::min(Round(a.y), Round(b.y)),
                               std::max(Round(a.x), Round(b.x)), std::max(Round(a.y), Round(b.y)));
    MJGeometry::MJTransformation2D toView(toTwips);
    toView.AppendTransformation(view);
    const MJGeometry::MJTransformation2D inverse = toView.Invert(ok);
    if (!ok)
        return;
    // The part of the picture that lies inside the box. Without tiling this is all that is drawn;
    // with tiling the source is the whole box and this part is the cell that repeats. A 100 pixel
    // picture at the left of a 5000 twip box has a source of 0 to 250 and a cell of 0 to 100.
    const MJDrawRect own = MJDrawRect(0, 0, width, height).Intersect(boxPixels);
    const MJDrawRect source = IsTiled() ? boxPixels : own;
    const MJDrawRect* tile = IsTiled() ? &own : nullptr;
    // The blitters read rows top first; the cache may keep a picture
    // bottom-up, so such a picture is read through a copy turned over.
    std::vector<std::uint32_t> upright;
    const auto* pixels = reinterpret_cast<const std::uint32_t*>(image->GetPtrToPoint(0, 0));
    if (image->GetHeight() < 0)
    {
        // The copy is declared outside this block because the pixel pointer refers to it until the
        // blit is done.
        upright.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
        for (int y = 0; y < height; ++y)
        {
            const auto* row = reinterpret_cast<const std::uint32_t*>(image->GetPtrToPoint(0, y));
            std::copy(row, row + width, upright.begin() + static_cast<std::ptrdiff_t>(y) * width);
        }
        pixels = upright.data();
    }
    const MJDrawRect destination(0, 0, target->Width(), target->Height());
    const std::uint32_t transparent = GetTransparentColour();
    const int tolerance = m_properties->GetTransparentTolerance();
    // No colour draws every pixel, a colour without tolerance is matched as one value with its top
    // byte set to 0xFF, and a tolerance is matched as a range for each channel.
    if (transparent == ms_no_colour)
        MJVEBlitter::TransBlit32(target->GetBufferPtr(), target->Width(), destination, pixels,
                                 width, source, inverse, tile);
    else if (tolerance <= 0)
        MJVEBlitter::TransBlit32Transparent(target->GetBufferPtr(), target->Width(), destination,
                                            pixels, width, source, inverse,
                                            (transparent & 0xFFFFFFu) | 0xFF000000u, tile);
    else
    {
        std::uint32_t low = 0;
        std::uint32_t high = 0;
        GetToleranceRange(transparent, tolerance, low, high);
        MJVEBlitter::TransBlit32Transparent2(target->GetBufferPtr(), target->Width(), destination,
                                             pixels, width, source, inverse, low, high, tile);
    }
}

// A page of the right type already in the control is kept and just pointed at this object;
// anything else is replaced by a new page, which the control then owns.
bool ZANImageObject::CreateEditControl(MJAutoPtr2<ZANObjectEditControl>& control)
{
    auto* page = dynamic_cast<ZANImageEditControl*>(control.Get());
    if (page == nullptr)
    {
        page = new ZANImageEditControl;
        control.Reset(page);
    }
    page->SetObject(this);
    return true;
}
