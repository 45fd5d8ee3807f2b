/*
 * Turns a shape fill style into pixels of a 32-bit image and puts such pictures on a device
 * context. DrawFillStyle clips the rectangle, then picks a painter from the fill's mask and kind.
 * Most painters get two rectangles: the clipped one bounds what they write, the whole one fixes
 * where frames, gradients and stretched pictures lie. Bitmap fills get their pixels from
 * ZANShapeFillBitmapImage, which gives a 32-bit, top-first picture or null. ZANShapeFillPicture
 * runs DrawFillStyle on a scratch image and flattens it into an opaque bitmap, which
 * ZANShapeBlitPicture copies to the screen or another bitmap.
 */
#include "basic-objects/shape/ZANShapeFillDraw.h"

#include "basic/MJImage2.h"
#include "controls/MJRatioGraduatedFill.h"
#include "editor-core/base/IZANEditorHost.h"
#include "editor-core/base/MJFlashImageResource.h"
#include "editor-core/base/MJReferenceImage.h"
#include "editor-core/base/ZANResourceManager.h"
#include "editor-core/vector/MJVEBlitter.h"
#include "geometry/MJTransformation2D.h"
#include "platform/draw/MJBitmap.h"
#include "platform/draw/MJDC.h"
#include "platform/draw/MJFont.h"
#include "platform/draw/MJSystemTables.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

using MJGeometry::MJPoint2D;
using MJGeometry::MJTransformation2D;

namespace
{

std::uint32_t* Row(MJImage2& image, int x, int y)
{
    return reinterpret_cast<std::uint32_t*>(image.GetPtrToPoint(x, y));
}

void FillRect(MJImage2& image, const MJDrawRect& r, std::uint32_t pixel)
{
    for (int y = r.top; y < r.bottom; ++y)
        std::fill_n(Row(image, r.left, y), r.Width(), pixel);
}

// Alpha is set before the conversion because in these images a pixel with zero alpha counts as
// transparent.
std::uint32_t SystemPixel(MJSysColour index)
{
    return MJRatioGraduatedFill::ColourToPixel(MJGetSysColour(index) | 0xFF000000u);
}

// Diagonal lines every 7 pixels inside a shadow-coloured frame: the fill of a
// selection whose items differ, or a fill that is not fully defined.
void DrawUndefined(MJImage2& image, const MJDrawRect& r, const MJDrawRect& whole)
{
    const std::uint32_t shadow = SystemPixel(MJSysColour::BtnShadow);
    const std::uint32_t face = SystemPixel(MJSysColour::BtnFace);
    // The phase shifts the lines with the height. For a height of 22 it is 1, so the first inner
    // row marks inner columns 1, 8, 15 and the next row 0, 7, 14.
    const int phase = whole.Height() % 7;
    for (int y = r.top; y < r.bottom; ++y)
    {
        std::uint32_t* p = Row(image, r.left, y);
        const int t = y - whole.top - 1;
        for (int x = r.left; x < r.right; ++x, ++p)
        {
            const bool edge =
                y == whole.top || y == whole.bottom - 1 || x == whole.left || x == whole.right - 1;
            // On the left and top edges j or t is -1, but the edge test has already settled those
            // pixels, so the remainder is taken of non-negative sums.
            const int j = x - whole.left - 1;
            *p = edge || (j + t) % 7 == phase ? shadow : face;
        }
    }
}

// Builds a 1024-entry colour table, then maps each pixel to a position in it. The map is affine,
// so it is evaluated at the first pixel and afterwards advanced by constant steps along rows and
// columns.
void DrawGradient(MJImage2& image, const MJDrawRect& r, const MJDrawRect& whole,
                  const ZANShapeFillStyle& fill)
{
    const int count = fill.m_gradient.GetCount();
    std::vector<std::uint32_t> colours(count);
    std::vector<int> ratios(count);
    for (int i = 0; i < count; ++i)
    {
        colours[i] = fill.m_gradient.GetColour(i);
        ratios[i] = fill.m_gradient.GetRatio(i);
    }
    // Works on the local copy of the ratios; the fill itself stays as it was.
    MJRatioGraduatedFill::RepairRatios(ratios.data(), count, true);
    const std::vector<std::uint32_t> table =
        MJRatioGraduatedFill::Make32BitColourTable(colours.data(), count, ratios.data(), 1024);
    if (table.size() != 1024)
        return;

    const bool radial = (fill.m_style & ZANShapeFillStyle::GradientRadial) != 0;
    // Radial positions are distances from the centre, so both axes run from -724 to 724. The
    // middle of a side lies at 724 and a corner at 724 * 1.4142, about 1023.9, which is the
    // table's last entry.
    const double index_left = radial ? -724.0 : 0.0;
    const double index_size = radial ? 1448.0 : 1024.0;
    MJTransformation2D map;
    if (!radial)
    {
        // k shrinks the unit square so that the gradient spans exactly the
        // rectangle's extent along its direction.
        const double a = fill.m_parameter * 0.017453292519943295;
        // The angle is reduced to its quadrant and measured from 45 degrees. At 0 degrees the
        // cosine is 0.7071 and k is 1; at 45 degrees it is 1 and k is 0.7071, since the turned
        // square is 1.4142 wide. The cosine never drops below 0.7071, so the division is sound.
        const double k =
            1.0 / (1.4142135623730951 *
                   std::cos(std::fabs(a - std::floor(a * 0.6366197723675814) * 1.5707963267948966 -
                                      0.7853981633974483)));
        map.SetTranslate(-0.5, -0.5);
        map.AppendRotate(a);
        map.AppendScale(k, k);
        map.AppendTranslate(0.5, 0.5);
    }
    // Prepended, so it acts first although it is set last: pixels become unit-square coordinates
    // before the rotation. Rotating in pixels would tie the angle to the rectangle's proportions.
    map.PrependScale(1.0 / whole.Width(), 1.0 / whole.Height());
    bool invertible = true;
    const MJTransformation2D inverse =
        fill.m_transformation.GetTransformation2D().Invert(invertible);
    // A transformation that cannot be inverted is left out, and the gradient is drawn as if it had
    // none.
    if (invertible)
        map.AppendTransformation(inverse);
    map.AppendScale(index_size, index_size);
    map.AppendTranslate(index_left, index_left);

    const MJPoint2D origin = map.Transform(MJPoint2D(r.left - whole.left, r.top - whole.top));
    // Subtracting the mapped origin cancels the translation and leaves the pure change for one
    // pixel.
    const MJPoint2D step_x = map.Transform(MJPoint2D(1.0, 0.0)) - map.Transform(MJPoint2D());
    const MJPoint2D step_y = map.Transform(MJPoint2D(0.0, 1.0)) - map.Transform(MJPoint2D());
    auto entry = [&](double value)
    {
        // Positions outside the table take its first or last colour. NaN has no valid integer
        // index, so it takes entry 0.
        const double index = std::clamp(std::trunc(value), 0.0, 1023.0);
        return table[static_cast<std::size_t>(std::isnan(index) ? 0.0 : index)];
    };
    MJPoint2D start = origin;
    // With the truncation in entry this rounds to the nearest index: 255.6 becomes 256.1 and picks
    // entry 256.
    if (!radial)
        start.x += 0.5;
    for (int y = r.top; y < r.bottom; ++y, start += step_y)
    {
        std::uint32_t* p = Row(image, r.left, y);
        MJPoint2D at = start;
        for (int x = r.left; x < r.right; ++x, ++p, at += step_x)
            *p = entry(radial ? std::sqrt(at.x * at.x + at.y * at.y) : at.x);
    }
}

// A white box with "???": a bitmap fill whose picture cannot be shown.
void DrawPlaceholder(MJImage2& image, const MJDrawRect& r, const MJDrawRect& whole)
{
    // The text is laid out in a box of the whole size and the clipped part copied out, so clipping
    // does not move or shrink it.
    MJImage2 box;
    if (!box.CreateDIBSection(whole.Width(), whole.Height(), 32, nullptr, true) ||
        box.GetDIBSectionHDC() == nullptr)
    {
        FillRect(image, r, 0xFFFFFFFFu);
        return;
    }
    MJDC& dc = *box.GetDIBSectionHDC();
    MJDrawRect inside(0, 0, whole.Width(), whole.Height());
    dc.FillSolidRect(inside, MJRGB(255, 255, 255));
    MJFontDesc desc;
    desc.face = "Arial";
    desc.height = -(whole.Height() / 2);
    const MJFont font = dc.SelectFont(MJFont(desc));
    const MJColour text = dc.SetTextColour(MJRGB(0, 0, 0));
    const MJBkMode mode = dc.SetBkMode(MJBkMode::Transparent);
    dc.DrawText("???", inside,
                MJTextFormat::Center | MJTextFormat::VCenter | MJTextFormat::SingleLine);
    dc.SetBkMode(mode);
    dc.SetTextColour(text);
    dc.SelectFont(font);
    for (int y = r.top; y < r.bottom; ++y)
    {
        const std::uint32_t* from = reinterpret_cast<const std::uint32_t*>(
            box.GetPtrToPoint(r.left - whole.left, y - whole.top));
        std::uint32_t* to = Row(image, r.left, y);
        // The alpha is forced on because the text drawing is not relied on to write it.
        for (int x = 0; x < r.Width(); ++x)
            to[x] = from[x] | 0xFF000000u;
    }
}

void DrawBitmap(MJImage2& image, const MJDrawRect& r, const MJDrawRect& whole,
                const ZANShapeFillStyle& fill)
{
    MJAutoInterface2<MJReferenceImage> picture = ZANShapeFillBitmapImage(fill.m_bitmap);
    if (!picture)
    {
        DrawPlaceholder(image, r, whole);
        return;
    }
    const int width = picture->GetWidth();
    const int height = picture->GetHeight();
    auto* destination = reinterpret_cast<std::uint32_t*>(image.GetPtrToPoint(0, 0));
    const auto* source = reinterpret_cast<const std::uint32_t*>(picture->GetPtrToPoint(0, 0));
    if (fill.m_style & ZANShapeFillStyle::BitmapTiled)
    {
        // The area is far larger than the picture so that it does not cut off the repetition. With
        // the identity transformation the tiles are counted from the image's origin, not from the
        // whole rectangle's corner.
        const MJDrawRect area(-100000, -100000, 100000, 100000);
        const MJDrawRect tile(0, 0, width, height);
        MJVEBlitter::TransBlit32(destination, image.GetWidth(), r, source, width, area,
                                 MJTransformation2D(), &tile);
        return;
    }
    // The blit maps the rectangle back onto the picture, which is stretched
    // over it.
    MJTransformation2D back;
    // Uses the whole rectangle, so clipping keeps the scale: with a 400-pixel picture over a width
    // of 100, column 50 reads picture column 200.
    back.SetRectRectTransformation(
        MJGeometry::MJRect2D(whole.left, whole.top, whole.right, whole.bottom),
        MJGeometry::MJRect2D(0, 0, width, height));
    MJVEBlitter::TransBlit32(destination, image.GetWidth(), r, source, width,
                             MJDrawRect(0, 0, width, height), back, nullptr);
}

} // namespace

void DrawFillStyle(MJImage2& image, const MJDrawRect& rect, const ZANShapeFillStyle& fill)
{
    // The painters write pixels as 32-bit words, so any other depth is turned away, as is an image
    // without pixels.
    if (image.GetDepth() != 32 || image.GetPtrToPoint(0, 0) == nullptr || rect.Width() <= 0 ||
        rect.Height() <= 0)
        return;
    // The height may be negative, hence std::abs. A rectangle from -10 to 90 in an image 50 wide
    // is painted from 0 to 50, yet its gradient still spans 100 pixels and starts a tenth of the
    // way in.
    const MJDrawRect r(std::max(rect.left, 0), std::max(rect.top, 0),
                       std::min(rect.right, image.GetWidth()),
                       std::min(rect.bottom, std::abs(image.GetHeight())));
    if (r.Width() <= 0 || r.Height() <= 0)
        return;
    const unsigned mask = fill.m_mask;
    if (!(mask & ZANShapeFillStyle::PartStyle))
    {
        DrawUndefined(image, r, rect);
        return;
    }
    switch (fill.GetKind())
    {
    case ZANShapeFillStyle::KindNone:
        // Pixel 0 has zero alpha, so the old content is replaced by transparency, not kept.
        FillRect(image, r, 0);
        break;
    case ZANShapeFillStyle::KindSolid:
        if (mask & ZANShapeFillStyle::PartSolid)
            FillRect(image, r, MJRatioGraduatedFill::ColourToPixel(fill.m_solid));
        else
            DrawUndefined(image, r, rect);
        break;
    case ZANShapeFillStyle::KindGradient:
        if (mask & ZANShapeFillStyle::PartGradient)
            DrawGradient(image, r, rect, fill);
        else
            DrawUndefined(image, r, rect);
        break;
    default:
        if (mask & ZANShapeFillStyle::PartBitmap)
            DrawBitmap(image, r, rect, fill);
        else
            DrawUndefined(image, r, rect);
        break;
    }
}

// Callers can rely on three things when the result is not null: 32 bits per pixel, a positive
// width and a positive height. A picture that already has a positive height is handed back without
// copying, so treat the result as read-only.
MJAutoInterface2<MJReferenceImage>
ZANShapeFillBitmapImage(const MJResourceIdentifier& id,
                        const MJGeometry::MJColourTransformation& ct)
{
    IZANEditorHost* host = ZANGetEditorHost();
    if (host == nullptr || id.GetFilename().GetLength() == 0)
        return {};
    MJAutoInterface2<MJFlashImageResource> resource =
        host->GetResourceManager().GetFlashImageResource(id);
    if (!resource)
        return {};
    MJAutoInterface2<MJReferenceImage> image = resource->GetTransformedMJImage(ct);
    if (!image || image->GetDepth() != 32 || image->GetWidth() <= 0 || image->GetHeight() == 0)
        return {};
    if (image->GetHeight() > 0)
        return image;
    // A negative height marks the other row layout; the rows are copied by their y coordinate into
    // a new picture of positive height.
    const int width = image->GetWidth();
    const int height = -image->GetHeight();
    MJAutoInterface2<MJReferenceImage> upright(new MJReferenceImage);
    if (!upright->Create(width, height, 32, nullptr) || upright->GetHeight() != height)
        return {};
    upright->SetRGBAFormat(image->GetRGBAFormat());
    for (int y = 0; y < height; ++y)
        std::copy_n(image->GetPtrToPoint(0, y), static_cast<std::size_t>(width) * 4,
                    upright->GetPtrToPoint(0, y));
    return upright;
}

// The fill over a checkerboard, as a bitmap of that size.
MJBitmap ZANShapeFillPicture(int width, int height, const ZANShapeFillStyle& fill, int square)
{
    MJBitmap picture(width, height);
    MJImage2 image;
    // On failure the caller gets the bitmap as it stands, empty or unpainted.
    if (picture.IsEmpty() || !image.Create(width, height, 32, nullptr))
        return picture;
    DrawFillStyle(image, MJDrawRect(0, 0, width, height), fill);
    // Blends the transparent parts over the squares; without it the forced alpha below would show
    // their bare colour values.
    image.ConvertAlpha(32, square, 0xFFFFFFu, 0xC0C0C0u, nullptr, nullptr);
    for (int y = 0; y < height; ++y)
    {
        const auto* from = reinterpret_cast<const std::uint32_t*>(image.GetPtrToPoint(0, y));
        auto* to = reinterpret_cast<std::uint32_t*>(
            picture.GetBits() + static_cast<std::ptrdiff_t>(y) * picture.GetStride());
        for (int x = 0; from && x < width; ++x)
            to[x] = from[x] | 0xFF000000u;
    }
    return picture;
}

void ZANShapeBlitPicture(MJDC& dc, const MJDrawRect& rect, const MJBitmap& picture)
{
    if (picture.IsEmpty())
        return;
    // The cast serves the constructor's signature; the picture is just the source of the copy. It
    // is not scaled, so it should be as large as the rectangle.
    MJDC source(const_cast<MJBitmap&>(picture));
    dc.BitBlt(rect.left, rect.top, rect.Width(), rect.Height(), &source, 0, 0, MJBltRop::SrcCopy);
}
