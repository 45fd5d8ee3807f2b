/*
 * Helpers that recolour pictures, build their disabled look, take images out of lists, shorten
 * text and fill simple shapes. All of them are static and keep nothing between calls. System
 * colours are read afresh on each call, so a picture made before a colour change keeps its old
 * colours until the caller makes it again. The recolouring helpers draw into the caller's bitmap
 * and replace it only when its size does not fit, while the copying ones hand over a new bitmap
 * each time.
 */
#include "controls/MJControlDraw.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "platform/draw/MJDC.h"
#include "platform/draw/MJDrawResources.h"
#include "platform/draw/MJSystemTables.h"

namespace
{
// The colours pictures are drawn in for the neutral parts of a button, and
// the system colours that stand in for them on the screen.
struct ButtonColour
{
    MJColour fixed;
    MJSysColour system;
};
constexpr ButtonColour ms_buttonColours[] = {
    {MJRGB(0, 0, 0), MJSysColour::BtnText},
    {MJRGB(128, 128, 128), MJSysColour::BtnShadow},
    {MJRGB(192, 192, 192), MJSysColour::BtnFace},
    {MJRGB(255, 255, 255), MJSysColour::BtnHighlight},
};
} // namespace

void MJControlDraw::RemapSystemColours(const MJBitmap& source, MJBitmap& destination)
{
    // Read once before the loops and in the table's order, so that current[i] is the replacement
    // for ms_buttonColours[i].fixed.
    MJColour current[std::size(ms_buttonColours)];
    for (std::size_t i = 0; i < std::size(ms_buttonColours); ++i)
        current[i] = MJGetSysColour(ms_buttonColours[i].system);
    // A bitmap may be recoloured onto itself: it is then not made again, and each pixel is read
    // before it is written and not looked at later.
    if (&source != &destination && destination.GetSize() != source.GetSize())
        destination = MJBitmap(source.GetWidth(), source.GetHeight());
    for (int y = 0; y < source.GetHeight(); ++y)
        for (int x = 0; x < source.GetWidth(); ++x)
        {
            MJColour colour = source.GetPixel(x, y);
            for (std::size_t i = 0; i < std::size(ms_buttonColours); ++i)
                if (colour == ms_buttonColours[i].fixed)
                {
                    colour = current[i];
                    // The first match must end the search, or a replaced colour could be matched
                    // again: with a button text of RGB(128, 128, 128), black would turn into that
                    // grey and then, one entry on, into the shadow colour.
                    break;
                }
            destination.SetPixel(x, y, colour);
        }
}

void MJControlDraw::DrawSolidRing(MJDC& dc, const MJDrawRect& outer, const MJDrawRect& inner,
                                  MJColour colour)
{
    if (outer.IsEmpty())
        return;
    // The caller's background colour is noted before the fills and put back after them.
    MJColour background = dc.GetBkColour();
    // An inner rectangle that reaches outside is cut to the outer one; one
    // that leaves nothing inside makes the ring the whole rectangle.
    MJDrawRect hole = inner.Intersect(outer);
    if (hole.IsEmpty())
        dc.FillSolidRect(outer, colour);
    else
    {
        // Four strips that do not overlap: top and bottom take the full width, left and right only
        // the height of the hole. An outer (0, 0, 10, 10) with a hole (2, 2, 8, 8) gives (0, 0,
        // 10, 2), (0, 8, 10, 10), (0, 2, 2, 8) and (8, 2, 10, 8). Where the hole touches an outer
        // side, that strip is empty.
        dc.FillSolidRect({outer.left, outer.top, outer.right, hole.top}, colour);
        dc.FillSolidRect({outer.left, hole.bottom, outer.right, outer.bottom}, colour);
        dc.FillSolidRect({outer.left, hole.top, hole.left, hole.bottom}, colour);
        dc.FillSolidRect({hole.right, hole.top, outer.right, hole.bottom}, colour);
    }
    dc.SetBkColour(background);
}

void MJControlDraw::DrawButtonEdge(MJDC& dc, const MJDrawRect& rect, bool pressed)
{
    MJDrawRect edge = rect;
    dc.DrawEdge(edge, pressed ? MJEdge::Sunken : MJEdge::Raised, MJBorder::Rect);
}

void MJControlDraw::DrawDisableImage(const MJBitmap& source, MJBitmap& destination)
{
    const MJColour face = MJGetSysColour(MJSysColour::BtnFace);
    const MJColour highlight = MJGetSysColour(MJSysColour::BtnHighlight);
    const MJColour shadow = MJGetSysColour(MJSysColour::BtnShadow);
    const int width = source.GetWidth();
    const int height = source.GetHeight();
    // The shape is read before the destination is touched, so that a
    // destination that is the source itself comes out right too.
    std::vector<bool> shape(static_cast<std::size_t>(width) * std::max(height, 0), false);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            MJColour colour = source.GetPixel(x, y);
            // Stored row by row: in a picture 5 wide, pixel (2, 1) is entry 1 * 5 + 2 = 7. Both
            // drawing passes below use the same index.
            shape[static_cast<std::size_t>(y) * width + x] =
                colour != MJMaskColour && colour != face && colour != highlight;
        }
    // Without this, a 0 by 0 source would give a 1 by 1 bitmap in the face colour instead of an
    // empty one.
    if (source.IsEmpty())
    {
        destination = MJBitmap();
        return;
    }
    if (destination.GetSize() != MJDrawSize(width + 1, height + 1))
        destination = MJBitmap(width + 1, height + 1);
    destination.Fill(face);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (shape[static_cast<std::size_t>(y) * width + x])
                destination.SetPixel(x + 1, y + 1, highlight);
    // The shadow pass comes last and covers the highlight where both fall, which leaves the
    // highlight as a rim at the lower right. A single dot at (3, 3) ends as shadow at (3, 3) and
    // highlight at (4, 4).
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (shape[static_cast<std::size_t>(y) * width + x])
                destination.SetPixel(x, y, shadow);
}

bool MJControlDraw2::CreateCopyBitmap(const MJBitmap& source, MJBitmap& target)
{
    // Cloned before it is assigned, so that a bitmap copied onto itself stays whole.
    MJBitmap copy = source.Clone();
    target = std::move(copy);
    return !target.IsEmpty();
}

bool MJControlDraw2::CreateImageList(MJImageList& images, const MJOSModule& module,
                                     unsigned resourceId, int width, MJColour transparent)
{
    MJBitmap strip = MJLoadBitmapResource(module, resourceId);
    return images.Create(strip, width, transparent);
}

bool MJControlDraw2::ExtractBitmap(const MJImageList& images, int index, const MJDrawSize& size,
                                   MJAutoPtr2<MJBitmap>& bitmap)
{
    // Tested before bitmap is touched, so after a false answer it still holds what it held.
    if (index < 0 || index >= images.GetImageCount() || size.cx < 1 || size.cy < 1)
        return false;
    MJBitmap image = images.ExtractBitmap(index);
    if (image.GetSize() != size)
    {
        // Another size: the image at the top left, the rest transparent.
        MJBitmap sized(size.cx, size.cy);
        // The fill comes first because the copy reaches only the part both sizes share. Nothing is
        // scaled: a 16 by 16 image asked for at 20 by 12 loses its last 4 rows and gets 4
        // transparent columns on the right.
        sized.Fill(MJMaskColour);
        for (int y = 0; y < std::min(size.cy, image.GetHeight()); ++y)
            for (int x = 0; x < std::min(size.cx, image.GetWidth()); ++x)
                sized.SetPixel(x, y, image.GetPixel(x, y));
        image = std::move(sized);
    }
    bitmap.Reset(new MJBitmap(std::move(image)));
    return true;
}

MJString MJControlDraw2::AbbreviateText(const MJString& text, MJDC& dc, int width)
{
    std::string shown = dc.AbbreviateText(std::string_view(text, text.GetLength()), width);
    return MJString(shown.c_str(), static_cast<int>(shown.size()));
}
