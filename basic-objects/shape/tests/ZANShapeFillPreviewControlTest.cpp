#include "basic-objects/shape/ZANShapeFillPreviewControl.h"

#include "platform/draw/MJBitmap.h"
#include "platform/draw/MJDC.h"

#include <gtest/gtest.h>

namespace
{

ZANShapeFillStyle Solid(std::uint32_t colour)
{
    ZANShapeFillStyle fill(false);
    fill.Set(ZANShapeFillStyle::KindSolid, &colour, nullptr, nullptr, nullptr, nullptr);
    return fill;
}

std::uint32_t Rgb(const MJBitmap& bitmap, int x, int y)
{
    const auto* row = reinterpret_cast<const std::uint32_t*>(
        bitmap.GetBits() + static_cast<std::ptrdiff_t>(y) * bitmap.GetStride());
    return row[x] & 0xFFFFFFu;
}

} // namespace

// An opaque fill covers the whole client area; a half-transparent one lets
// the 10-pixel white and light-grey checkerboard through, white first.
TEST(ZANShapeFillPreviewControlTest, PaintsTheFillOverTheCheckerboard)
{
    ZANShapeFillPreviewControl preview;
    MJBitmap target(40, 30);
    {
        preview.SetFillStyle(Solid(0xFFFF0000u)); // opaque blue (red in the low byte)
        MJDC dc(target);
        preview.DrawPreview(dc, MJDrawRect(0, 0, 40, 30));
    }
    for (const auto& [x, y] : {std::pair{0, 0}, {39, 29}, {15, 5}, {25, 15}})
        EXPECT_EQ(Rgb(target, x, y), 0x0000FFu) << x << "," << y;

    {
        preview.SetFillStyle(Solid(0x00000000u)); // fully transparent
        MJDC dc(target);
        preview.DrawPreview(dc, MJDrawRect(0, 0, 40, 30));
    }
    EXPECT_EQ(Rgb(target, 0, 0), 0xFFFFFFu);
    EXPECT_EQ(Rgb(target, 9, 9), 0xFFFFFFu);
    EXPECT_EQ(Rgb(target, 10, 0), 0xC0C0C0u);
    EXPECT_EQ(Rgb(target, 0, 10), 0xC0C0C0u);
    EXPECT_EQ(Rgb(target, 10, 10), 0xFFFFFFu);
}

// The picture is kept while neither the fill nor the size changes; an equal
// fill keeps it, a different one or a new size makes it again.
TEST(ZANShapeFillPreviewControlTest, KeepsItsPictureUntilTheFillOrSizeChanges)
{
    ZANShapeFillPreviewControl preview;
    EXPECT_EQ(preview.GetFillStyle(), ZANShapeFillStyle(false));
    EXPECT_FALSE(preview.HasCachedPicture());

    MJBitmap target(20, 20);
    MJDC dc(target);
    preview.SetFillStyle(Solid(0xFF00FF00u));
    preview.DrawPreview(dc, MJDrawRect(0, 0, 20, 20));
    EXPECT_TRUE(preview.HasCachedPicture());

    preview.SetFillStyle(Solid(0xFF00FF00u));
    EXPECT_TRUE(preview.HasCachedPicture());

    preview.SetFillStyle(Solid(0xFF0000FFu));
    EXPECT_FALSE(preview.HasCachedPicture());
    preview.DrawPreview(dc, MJDrawRect(0, 0, 20, 20));
    EXPECT_EQ(Rgb(target, 10, 10), 0xFF0000u);

    MJBitmap smaller(8, 6);
    MJDC small(smaller);
    preview.DrawPreview(small, MJDrawRect(0, 0, 8, 6));
    EXPECT_EQ(Rgb(smaller, 7, 5), 0xFF0000u);

    // Nothing to paint into, nothing made.
    preview.SetFillStyle(Solid(0xFFFFFFFFu));
    preview.DrawPreview(dc, MJDrawRect(0, 0, 0, 0));
    EXPECT_FALSE(preview.HasCachedPicture());
}
