#include "basic/MJImage2.h"

#include <gtest/gtest.h>

#include <cstring>
#include <type_traits>
#include <vector>

namespace
{

constexpr std::uint32_t ms_white = 0xFFFFFF;
constexpr std::uint32_t ms_red = 0x0000FF;
constexpr std::uint32_t ms_green = 0x00FF00;
constexpr std::uint32_t ms_blue = 0xFF0000;
constexpr std::uint32_t ms_magenta = 0xFF00FF;

// Pixels read and written straight from memory, so that the tests do not
// lean on the code they test: blue, green, red (and alpha) per pixel.
std::uint32_t Rgb(const MJImage2& image, int x, int y)
{
    const std::uint8_t* p = image.GetPtrToPoint(x, y);
    return p[2] | (p[1] << 8) | (static_cast<std::uint32_t>(p[0]) << 16);
}

int Alpha(const MJImage2& image, int x, int y)
{
    return image.GetPtrToPoint(x, y)[3];
}

int Index(const MJImage2& image, int x, int y)
{
    return *image.GetPtrToPoint(x, y);
}

void SetRgb(MJImage2& image, int x, int y, std::uint32_t colour, int alpha = 0)
{
    std::uint8_t* p = image.GetPtrToPoint(x, y);
    p[0] = static_cast<std::uint8_t>(colour >> 16);
    p[1] = static_cast<std::uint8_t>(colour >> 8);
    p[2] = static_cast<std::uint8_t>(colour);
    if (image.GetDepth() == 32)
        p[3] = static_cast<std::uint8_t>(alpha);
}

// A 3 x 2 picture: red, white, green / blue, white, black.
MJImage2 Sample(int depth, std::uint32_t transparent = MJImage2::NoColour)
{
    MJImage2 image;
    EXPECT_TRUE(image.Create(3, 2, depth, nullptr));
    const std::uint32_t colours[2][3] = {{ms_red, ms_white, ms_green}, {ms_blue, ms_white, 0}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            SetRgb(image, x, y, colours[y][x], 200);
    image.SetTransparentColour(transparent);
    return image;
}

MJPalette DefaultPalette()
{
    MJPalette palette;
    palette.SetDefaultPalette();
    return palette;
}

int DefaultIndexOf(std::uint32_t colour)
{
    MJPalette palette = DefaultPalette();
    const MJRGBQuad* table = palette;
    for (int i = 0; i < palette.GetEntries(); ++i)
        if ((table[i].red | (table[i].green << 8) |
             (static_cast<std::uint32_t>(table[i].blue) << 16)) == colour)
            return i;
    return -1;
}

} // namespace

TEST(MJImage2Test, EmptyImageAnswersMinusOneAndNothingElse)
{
    MJImage2 image;
    EXPECT_EQ(-1, image.GetWidth());
    EXPECT_EQ(-1, image.GetHeight());
    EXPECT_EQ(-1, image.GetDepth());
    EXPECT_FALSE(image.HasTransparentColour());
    EXPECT_EQ(MJImage2::NoColour, image.GetTransparentColour());
    EXPECT_FALSE(image.GetRGBAFormat());
    EXPECT_EQ(nullptr, image.GetDIBSectionHDC());
    EXPECT_EQ(nullptr, image.GetDIBSectionHBITMAP());
    EXPECT_EQ(nullptr, image.GetPtrToPoint(0, 0));
    EXPECT_FALSE(image.ConvertBitDepth(24, nullptr, nullptr));
    EXPECT_FALSE(image.ContainsColour(0));
    image.FillSolid(ms_red); // nothing to fill, nothing to crash
    image.InvertImage();
}

TEST(MJImage2Test, CreateStoresTopDownAndReportsThePositiveHeight)
{
    MJImage2 image;
    ASSERT_TRUE(image.Create(5, 3, 24, nullptr));
    EXPECT_EQ(-3, image.GetBitmapInfo()->header.height);
    EXPECT_EQ(5, image.GetWidth());
    EXPECT_EQ(3, image.GetHeight());
    EXPECT_EQ(24, image.GetDepth());
    EXPECT_TRUE(image.IsPacked());
    EXPECT_TRUE(image.GetOwnBits());
    // Row 0 is the first row in memory.
    EXPECT_EQ(image.GetPtrToBits(), image.GetPtrToPoint(0, 0));
    EXPECT_EQ(image.GetPtrToBits() + image.GetByteWidth(), image.GetPtrToPoint(MJPoint(0, 1)));
    EXPECT_EQ(nullptr, image.GetPtrToPoint(5, 0));
    EXPECT_EQ(nullptr, image.GetPtrToPoint(0, -1));

    // A negative height gives bottom-up storage, which GetHeight reports
    // as negative: Create(w, GetHeight()) reproduces an image's storage.
    MJImage2 bottomUp;
    ASSERT_TRUE(bottomUp.Create(5, -3, 24, nullptr));
    EXPECT_EQ(3, bottomUp.GetBitmapInfo()->header.height);
    EXPECT_EQ(-3, bottomUp.GetHeight());

    MJImage2 bad;
    EXPECT_FALSE(bad.Create(0, 3, 24, nullptr));
    EXPECT_FALSE(bad.Create(3, 3, 7, nullptr));
}

TEST(MJImage2Test, ImagesMoveButNeverShareTheirPixels)
{
    static_assert(!std::is_copy_constructible_v<MJImage2>);
    static_assert(!std::is_copy_assignable_v<MJImage2>);
    static_assert(std::is_nothrow_move_constructible_v<MJImage2>);
    static_assert(std::is_nothrow_move_assignable_v<MJImage2>);

    MJImage2 section;
    ASSERT_TRUE(section.CreateDIBSection(4, 4, 32, nullptr, true));
    section.SetTransparentColour(ms_white);
    section.SetRGBAFormat(true);
    MJDC* dc = section.GetDIBSectionHDC();
    std::uint8_t* bits = section.GetPtrToBits();

    MJImage2 moved(std::move(section));
    EXPECT_EQ(-1, section.GetWidth());
    EXPECT_EQ(nullptr, section.GetDIBSectionHDC());
    EXPECT_FALSE(section.HasTransparentColour());
    EXPECT_EQ(bits, moved.GetPtrToBits());
    EXPECT_EQ(dc, moved.GetDIBSectionHDC());
    EXPECT_EQ(ms_white, moved.GetTransparentColour());
    EXPECT_TRUE(moved.GetRGBAFormat());

    // The context still draws into the moved image's pixels.
    dc->FillSolidRect(MJDrawRect(0, 0, 1, 1), MJRGB(10, 20, 30));
    EXPECT_EQ(MJRGB(10, 20, 30), Rgb(moved, 0, 0));

    // Assigning over an image frees what it held (the sanitizer checks).
    MJImage2 target = Sample(24);
    target = std::move(moved);
    EXPECT_EQ(bits, target.GetPtrToBits());
    EXPECT_EQ(32, target.GetDepth());
}

TEST(MJImage2Test, DIBSectionIsAZeroedSurfaceSharedWithItsContext)
{
    MJImage2 image;
    ASSERT_TRUE(image.CreateDIBSection(6, 4, 32, nullptr, true));
    EXPECT_EQ(6, image.GetWidth());
    EXPECT_EQ(4, image.GetHeight());
    EXPECT_EQ(-4, image.GetBitmapInfo()->header.height);
    EXPECT_TRUE(image.GetOwnBits());
    EXPECT_FALSE(image.IsPacked());
    ASSERT_NE(nullptr, image.GetDIBSectionHBITMAP());
    ASSERT_NE(nullptr, image.GetDIBSectionHDC());
    EXPECT_EQ(image.GetDIBSectionHBITMAP(), image.GetDIBSectionHDC()->GetBitmap());
    EXPECT_EQ(image.GetDIBSectionHBITMAP()->GetBits(), image.GetPtrToBits());
    for (int i = 0; i < image.GetBitmapSize(); ++i)
        ASSERT_EQ(0, image.GetPtrToBits()[i]) << i;

    // What the context draws the image reads, and the other way round.
    image.GetDIBSectionHDC()->FillSolidRect(MJDrawRect(1, 1, 3, 2), MJRGB(1, 2, 3));
    EXPECT_EQ(MJRGB(1, 2, 3), Rgb(image, 1, 1));
    EXPECT_EQ(MJRGB(1, 2, 3), Rgb(image, 2, 1));
    EXPECT_EQ(0u, Rgb(image, 3, 1));
    image.FillSolidRect(MJRect(4, 3, 6, 4), ms_blue);
    EXPECT_EQ(ms_blue, image.GetDIBSectionHDC()->GetPixel(5, 3));

    // Pixels the program wrote with alpha 0 still copy and stretch through
    // the context as their colours.
    SetRgb(image, 0, 0, ms_green, 0);
    MJBitmap copy(12, 8);
    MJDC copyDC(copy);
    ASSERT_TRUE(copyDC.BitBlt(0, 0, 6, 4, image.GetDIBSectionHDC(), 0, 0, MJBltRop::SrcCopy));
    EXPECT_EQ(ms_green, copy.GetPixel(0, 0));
    EXPECT_EQ(MJRGB(1, 2, 3), copy.GetPixel(2, 1));
    ASSERT_TRUE(
        copyDC.StretchBlt(0, 0, 12, 8, image.GetDIBSectionHDC(), 0, 0, 6, 4, MJBltRop::SrcCopy));
    EXPECT_EQ(ms_green, copy.GetPixel(1, 1));
    EXPECT_EQ(0u, copy.GetPixel(1, 2));

    MJImage2 noDC;
    ASSERT_TRUE(noDC.CreateDIBSection(2, 2, 32, nullptr, false));
    EXPECT_NE(nullptr, noDC.GetDIBSectionHBITMAP());
    EXPECT_EQ(nullptr, noDC.GetDIBSectionHDC());

    // Surfaces are 32 bits deep: other depths are refused, leaving nothing.
    for (int depth : {1, 8, 16, 24})
    {
        MJImage2 other;
        EXPECT_FALSE(other.CreateDIBSection(4, 4, depth, nullptr, true)) << depth;
        EXPECT_EQ(-1, other.GetWidth());
        EXPECT_EQ(nullptr, other.GetDIBSectionHDC());
    }
    EXPECT_FALSE(MJImage2().CreateDIBSection(0, 4, 32, nullptr, true));

    image.DestroyImage();
    EXPECT_EQ(-1, image.GetWidth());
    EXPECT_EQ(nullptr, image.GetDIBSectionHDC());
    EXPECT_EQ(nullptr, image.GetDIBSectionHBITMAP());
}

TEST(MJImage2Test, ReleaseDIBHandsOverAPackedPicture)
{
    MJImage2 image = Sample(24);
    std::uint8_t* bits = image.GetPtrToBits();
    std::unique_ptr<std::uint8_t[]> block = image.ReleaseDIB();
    ASSERT_NE(nullptr, block);
    EXPECT_EQ(-1, image.GetWidth());
    EXPECT_FALSE(image.GetOwnBits());
    EXPECT_FALSE(image.IsPacked());
    // The rows follow the header in the same block.
    auto* info = reinterpret_cast<MJBitmapInfo*>(block.get());
    EXPECT_EQ(3, info->header.width);
    EXPECT_EQ(bits, block.get() + MJDIBBuffer::HeaderSize(info->header));

    // Heap memory taken back in.
    int size = MJDIBBuffer::HeaderSize(info->header) + MJDIBBuffer::ByteWidth(3, 24) * 2;
    ASSERT_TRUE(image.AttachToDIBOwnHeap(std::move(block), size));
    EXPECT_TRUE(image.IsHeapMemory());
    EXPECT_EQ(ms_green, Rgb(image, 2, 0));

    // A surface's pixels stay with the surface: the caller gets a copy.
    MJImage2 section;
    ASSERT_TRUE(section.CreateDIBSection(2, 2, 32, nullptr, true));
    SetRgb(section, 1, 1, ms_red, 77);
    block = section.ReleaseDIB();
    ASSERT_NE(nullptr, block);
    EXPECT_EQ(nullptr, section.GetDIBSectionHDC());
    MJDIBBuffer copy;
    ASSERT_TRUE(copy.AttachToDIB(block.get(), 40 + 2 * 2 * 4));
    EXPECT_EQ(-2, copy.Height());
    const std::uint8_t* p = copy.GetPtrToBits() + copy.GetByteWidth() + 4;
    EXPECT_EQ(0xFF, p[2]);
    EXPECT_EQ(77, p[3]);
}

TEST(MJImage2Test, ReadLineReadsEveryDepthThroughTheColourTable)
{
    // 1 bit: the first pixel in the highest bit; entry 0 black, 1 white.
    MJImage2 mono;
    ASSERT_TRUE(mono.Create(10, 1, 1, nullptr));
    mono.GetPtrToBits()[0] = 0xA0; // 1010 0000
    mono.GetPtrToBits()[1] = 0x40; // pixel 9 set
    std::vector<std::uint32_t> line(10, 0x12345678);
    MJImage2::ReadLine(mono, 0, line.data(), -1, false);
    EXPECT_EQ((std::vector<std::uint32_t>{ms_white, 0, ms_white, 0, 0, 0, 0, 0, 0, ms_white}),
              line);

    // 4 bits: the first pixel in the high nibble.
    MJImage2 nibbles;
    ASSERT_TRUE(nibbles.Create(3, 1, 4, nullptr));
    MJRGBQuad* table = nibbles.GetBitmapInfo()->colours;
    table[2] = {3, 2, 1, 0};
    table[5] = {6, 5, 4, 0};
    nibbles.GetPtrToBits()[0] = 0x25;
    nibbles.GetPtrToBits()[1] = 0x50;
    std::vector<std::uint32_t> four(3);
    MJImage2::ReadLine(nibbles, 0, four.data(), -1, false);
    EXPECT_EQ((std::vector<std::uint32_t>{0x030201, 0x060504, 0x060504}), four);

    // 32 bits: alpha in the top byte only when asked; count limits the read.
    MJImage2 rgba = Sample(32);
    std::vector<std::uint32_t> wide(3, 0xABABABAB);
    MJImage2::ReadLine(rgba, 1, wide.data(), 2, true);
    EXPECT_EQ((std::vector<std::uint32_t>{0xC8000000 | ms_blue, 0xC8000000 | ms_white, 0xABABABAB}),
              wide);
    MJImage2::ReadLine(rgba, 1, wide.data(), -1, false);
    EXPECT_EQ((std::vector<std::uint32_t>{ms_blue, ms_white, 0}), wide);

    // 16-bit rows are not read.
    MJImage2 sixteen;
    ASSERT_TRUE(sixteen.Create(2, 1, 16, nullptr));
    std::vector<std::uint32_t> untouched(2, 7);
    MJImage2::ReadLine(sixteen, 0, untouched.data(), -1, false);
    EXPECT_EQ((std::vector<std::uint32_t>{7, 7}), untouched);
}

// A source whose transparent colour is white, converted to every depth the
// pipeline writes: its white pixels come out as magenta (the index of
// magenta at 8 bits) and the result's transparent colour is magenta.
TEST(MJImage2Test, ConvertingKeepsTransparentPixelsTransparentAtEveryDepth)
{
    const int magentaIndex = DefaultIndexOf(ms_magenta);
    ASSERT_GE(magentaIndex, 0);
    for (int sourceDepth : {24, 32})
        for (int depth : {8, 24, 32})
        {
            SCOPED_TRACE(testing::Message() << sourceDepth << " to " << depth);
            MJImage2 image = Sample(sourceDepth, ms_white);
            ASSERT_TRUE(image.ConvertBitDepth(depth, nullptr, nullptr));
            EXPECT_EQ(depth, image.GetDepth());
            EXPECT_EQ(3, image.GetWidth());
            EXPECT_EQ(2, image.GetHeight());
            EXPECT_EQ(ms_magenta, image.GetTransparentColour());
            for (int y = 0; y < 2; ++y)
            {
                if (depth == 8)
                {
                    EXPECT_EQ(magentaIndex, Index(image, 1, y));
                    EXPECT_EQ(DefaultIndexOf(ms_red), Index(image, 0, 0));
                }
                else
                {
                    EXPECT_EQ(ms_magenta, Rgb(image, 1, y));
                    EXPECT_EQ(ms_red, Rgb(image, 0, 0));
                    EXPECT_EQ(ms_blue, Rgb(image, 0, 1));
                }
            }
            EXPECT_TRUE(image.ContainsTransparentColour());
            EXPECT_FALSE(image.ContainsColour(ms_white));
        }

    // Without a transparent colour nothing is mapped and none is set.
    MJImage2 plain = Sample(24);
    ASSERT_TRUE(plain.ConvertBitDepth(32, nullptr, nullptr));
    EXPECT_FALSE(plain.HasTransparentColour());
    EXPECT_EQ(ms_white, Rgb(plain, 1, 0));
}

TEST(MJImage2Test, ConversionFromAnotherImageTakesItsPictureAndProperties)
{
    MJImage2 source = Sample(24, ms_white);
    MJImage2 target;
    ASSERT_TRUE(target.CreateDIBSection(8, 8, 32, nullptr, true));
    ASSERT_TRUE(target.ConvertBitDepth(24, &source, nullptr));
    // The surface is released; the source is untouched.
    EXPECT_EQ(nullptr, target.GetDIBSectionHDC());
    EXPECT_EQ(3, target.GetWidth());
    EXPECT_EQ(ms_magenta, target.GetTransparentColour());
    EXPECT_EQ(ms_white, Rgb(source, 1, 0));
    EXPECT_EQ(ms_white, source.GetTransparentColour());

    MJImage2 opaque = Sample(24);
    target.SetTransparentColour(ms_green);
    ASSERT_TRUE(target.ConvertBitDepth(24, &opaque, nullptr));
    EXPECT_FALSE(target.HasTransparentColour());

    // The orientation of the source is kept.
    MJImage2 bottomUp;
    ASSERT_TRUE(bottomUp.Create(2, -2, 24, nullptr));
    SetRgb(bottomUp, 0, 0, ms_red);
    ASSERT_TRUE(target.ConvertBitDepth(32, &bottomUp, nullptr));
    EXPECT_EQ(-2, target.GetHeight());
    EXPECT_EQ(ms_red, Rgb(target, 0, 0));
}

TEST(MJImage2Test, RGBAFlagAndAlphaFollowTheConversion)
{
    // RGBA to 32 bits keeps the alpha and the flag.
    MJImage2 image = Sample(32);
    image.SetRGBAFormat(true);
    ASSERT_TRUE(image.ConvertBitDepth(32, nullptr, nullptr));
    EXPECT_TRUE(image.GetRGBAFormat());
    EXPECT_EQ(200, Alpha(image, 2, 1));

    // A 24-bit result carries no alpha; back at 32 bits the alpha is 0.
    ASSERT_TRUE(image.ConvertBitDepth(24, nullptr, nullptr));
    EXPECT_FALSE(image.GetRGBAFormat());
    ASSERT_TRUE(image.ConvertBitDepth(32, nullptr, nullptr));
    EXPECT_FALSE(image.GetRGBAFormat());
    EXPECT_EQ(0, Alpha(image, 2, 1));
    EXPECT_EQ(ms_green, Rgb(image, 2, 0));

    // Without RGBA the fourth byte is not alpha and is written as 0.
    MJImage2 plain = Sample(32);
    ASSERT_TRUE(plain.ConvertBitDepth(32, nullptr, nullptr));
    EXPECT_EQ(0, Alpha(plain, 0, 0));

    // The image resource's normalisation: 24 bits with a transparent colour
    // to 32-bit RGBA, alpha 0 exactly where the picture was transparent.
    MJImage2 loaded = Sample(24, ms_white);
    ASSERT_TRUE(loaded.ConvertBitDepth(32, nullptr, nullptr));
    loaded.SetRGBAFormat(true);
    loaded.SetRGBAAlphaFromTransparentColour(loaded.GetTransparentColour());
    EXPECT_EQ(0, Alpha(loaded, 1, 0));
    EXPECT_EQ(0, Alpha(loaded, 1, 1));
    EXPECT_EQ(255, Alpha(loaded, 0, 0));
    EXPECT_EQ(255, Alpha(loaded, 2, 1));
}

// Error diffusion along the row with a given black-and-white palette: 128
// goes to white (error -127), 1 to black (error 1), 129 to white, 2 to black.
TEST(MJImage2Test, EightBitConversionDiffusesTheErrorAlongTheRow)
{
    MJPaletteEntry entries[2] = {{0, 0, 0, 0}, {255, 255, 255, 0}};
    MJPalette palette(entries, 2);
    MJImage2 grey;
    ASSERT_TRUE(grey.Create(4, 2, 24, nullptr));
    grey.FillSolid(0x808080);
    SetRgb(grey, 0, 1, 0x0A0A0A);
    ASSERT_TRUE(grey.ConvertBitDepth(8, nullptr, &palette));
    EXPECT_EQ(1, Index(grey, 0, 0));
    EXPECT_EQ(0, Index(grey, 1, 0));
    EXPECT_EQ(1, Index(grey, 2, 0));
    EXPECT_EQ(0, Index(grey, 3, 0));
    // Each row starts without error.
    EXPECT_EQ(0, Index(grey, 0, 1));
    EXPECT_EQ(1, Index(grey, 1, 1));
    EXPECT_EQ(0xFFFFFFu, grey.GetPaletteColour(1));

    // The shared palette never dithers an ordinary colour to magenta, and a
    // transparent pixel resets the error.
    MJImage2 nearMagenta;
    ASSERT_TRUE(nearMagenta.Create(4, 1, 24, nullptr));
    nearMagenta.FillSolid(0xFE01FE);
    ASSERT_TRUE(nearMagenta.ConvertBitDepth(8, nullptr, nullptr));
    const int magentaIndex = DefaultIndexOf(ms_magenta);
    for (int x = 0; x < 4; ++x)
        EXPECT_NE(magentaIndex, Index(nearMagenta, x, 0)) << x;
    EXPECT_EQ(magentaIndex, nearMagenta.FindPaletteColour(ms_magenta));
}

TEST(MJImage2Test, ResizeSamplesTheNearestPixelAndKeepsThePictureUpright)
{
    MJImage2 image = Sample(24, ms_white);
    ASSERT_TRUE(image.Resize(6, 4, 24, nullptr, nullptr));
    EXPECT_EQ(6, image.GetWidth());
    // The height is stored as given: a positive one is bottom-up.
    EXPECT_EQ(-4, image.GetHeight());
    const std::uint32_t expected[4][6] = {
        {ms_red, ms_red, ms_magenta, ms_magenta, ms_green, ms_green},
        {ms_red, ms_red, ms_magenta, ms_magenta, ms_green, ms_green},
        {ms_blue, ms_blue, ms_magenta, ms_magenta, 0, 0},
        {ms_blue, ms_blue, ms_magenta, ms_magenta, 0, 0},
    };
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(expected[y][x], Rgb(image, x, y)) << x << "," << y;
    EXPECT_EQ(ms_magenta, image.GetTransparentColour());

    // Shrinking drops pixels; a palette image keeps its own colour table.
    MJImage2 indexed = Sample(24);
    ASSERT_TRUE(indexed.ConvertBitDepth(8, nullptr, nullptr));
    ASSERT_TRUE(indexed.Resize(1, -1, 8, nullptr, nullptr));
    EXPECT_EQ(DefaultIndexOf(ms_red), Index(indexed, 0, 0));
    EXPECT_EQ(ms_red, indexed.GetPaletteColour(Index(indexed, 0, 0)));
}

TEST(MJImage2Test, PadImagePutsTheSourceTopLeftInThePadColour)
{
    MJImage2 image = Sample(32);
    image.SetRGBAFormat(true);
    ASSERT_TRUE(image.PadImage(4, -3, 32, 0x80000000u | ms_blue, nullptr, nullptr));
    EXPECT_EQ(4, image.GetWidth());
    EXPECT_EQ(3, image.GetHeight());
    EXPECT_TRUE(image.GetRGBAFormat());
    EXPECT_EQ(ms_red, Rgb(image, 0, 0));
    EXPECT_EQ(200, Alpha(image, 0, 0));
    EXPECT_EQ(0u, Rgb(image, 2, 1));
    for (int x = 0; x < 4; ++x)
    {
        EXPECT_EQ(ms_blue, Rgb(image, x, 2)) << x;
        EXPECT_EQ(0x80, Alpha(image, x, 2)) << x;
    }
    EXPECT_EQ(ms_blue, Rgb(image, 3, 0));

    // Smaller than the source: the top-left part.
    MJImage2 cut = Sample(24);
    ASSERT_TRUE(cut.PadImage(1, -1, 24, 0, nullptr, nullptr));
    EXPECT_EQ(ms_red, Rgb(cut, 0, 0));
}

TEST(MJImage2Test, InvertImageSwapsStorageAndKeepsThePicture)
{
    MJImage2 image = Sample(24);
    std::vector<std::uint8_t> before(image.GetPtrToBits(),
                                     image.GetPtrToBits() + image.GetBitmapSize());
    image.InvertImage();
    EXPECT_EQ(-2, image.GetHeight());
    EXPECT_EQ(ms_red, Rgb(image, 0, 0));
    EXPECT_EQ(ms_blue, Rgb(image, 0, 1));
    image.InvertImage();
    EXPECT_EQ(2, image.GetHeight());
    EXPECT_EQ(before, std::vector<std::uint8_t>(image.GetPtrToBits(),
                                                image.GetPtrToBits() + image.GetBitmapSize()));
}

TEST(MJImage2Test, AlphaOperationsWorkOnThirtyTwoBitRGBAImagesOnly)
{
    MJImage2 rgba = Sample(32);
    rgba.SetRGBAFormat(true);
    rgba.SetRGBAAlpha(90);
    EXPECT_EQ(90, Alpha(rgba, 2, 1));
    rgba.ScaleRGBAAlpha(128); // 90 * 128 / 255 = 45.2
    EXPECT_EQ(45, Alpha(rgba, 0, 0));
    rgba.ScaleRGBAAlpha(2000);
    EXPECT_EQ(255, Alpha(rgba, 0, 0));
    rgba.ScaleRGBAAlpha(-5);
    EXPECT_EQ(0, Alpha(rgba, 0, 0));
    rgba.SetRGBAAlphaFromTransparentColour(ms_green);
    EXPECT_EQ(0, Alpha(rgba, 2, 0));
    EXPECT_EQ(255, Alpha(rgba, 1, 0));
    EXPECT_EQ(ms_green, Rgb(rgba, 2, 0)); // colours stay

    // Not RGBA, or not 32 bits: nothing changes.
    MJImage2 plain = Sample(32);
    plain.SetRGBAAlpha(1);
    plain.SetRGBAAlphaFromTransparentColour(ms_green);
    plain.ScaleRGBAAlpha(0);
    EXPECT_EQ(200, Alpha(plain, 2, 0));

    MJImage2 deep = Sample(24);
    deep.SetRGBAFormat(true);
    std::vector<std::uint8_t> before(deep.GetPtrToBits(),
                                     deep.GetPtrToBits() + deep.GetBitmapSize());
    deep.SetRGBAAlphaFromTransparentColour(ms_green);
    deep.SetRGBAAlpha(3);
    EXPECT_EQ(before, std::vector<std::uint8_t>(deep.GetPtrToBits(),
                                                deep.GetPtrToBits() + deep.GetBitmapSize()));
}

TEST(MJImage2Test, ConvertAlphaLaysTheImageOverACheckerboard)
{
    // Fully transparent 8 x 8, squares of 4: A B over B A.
    MJImage2 clear;
    ASSERT_TRUE(clear.Create(8, 8, 32, nullptr));
    clear.SetRGBAFormat(true);
    clear.SetTransparentColour(ms_magenta);
    ASSERT_TRUE(clear.ConvertAlpha(24, 4, ms_red, ms_blue, nullptr, nullptr));
    EXPECT_EQ(24, clear.GetDepth());
    EXPECT_FALSE(clear.GetRGBAFormat());
    EXPECT_FALSE(clear.HasTransparentColour());
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(((x / 4) + (y / 4)) % 2 == 0 ? ms_red : ms_blue, Rgb(clear, x, y))
                << x << "," << y;

    // Alpha 128 of (200, 100, 0) over black: (100, 50, 0); 255 keeps the
    // pixel; the last run may be shorter.
    MJImage2 mixed;
    ASSERT_TRUE(mixed.Create(3, 1, 32, nullptr));
    SetRgb(mixed, 0, 0, 0x000064C8, 128);
    SetRgb(mixed, 1, 0, ms_green, 255);
    SetRgb(mixed, 2, 0, ms_green, 0);
    ASSERT_TRUE(mixed.ConvertAlpha(32, 2, 0, ms_white, nullptr, nullptr));
    EXPECT_EQ(0x003264u, Rgb(mixed, 0, 0));
    EXPECT_EQ(ms_green, Rgb(mixed, 1, 0));
    EXPECT_EQ(ms_white, Rgb(mixed, 2, 0));
    EXPECT_EQ(0, Alpha(mixed, 0, 0));

    // A picture without alpha shows whole; an 8-bit result takes the
    // default palette; a square size below 1 is refused.
    MJImage2 opaque = Sample(24);
    ASSERT_TRUE(opaque.ConvertAlpha(8, 1, ms_white, ms_white, nullptr, nullptr));
    EXPECT_EQ(DefaultIndexOf(ms_red), Index(opaque, 0, 0));
    EXPECT_EQ(DefaultIndexOf(ms_blue), Index(opaque, 0, 1));
    EXPECT_FALSE(opaque.ConvertAlpha(24, 0, 0, 0, nullptr, nullptr));
    EXPECT_EQ(8, opaque.GetDepth());
}

TEST(MJImage2Test, FillSolidRectWritesOnlyInsideThePicture)
{
    struct Case
    {
        MJRect rect;
        int filled; // pixels of the 4 x 3 picture that take the colour
    };
    const Case cases[] = {
        {MJRect(1, 1, 3, 2), 2},            // right and bottom edges excluded
        {MJRect(-5, -5, 2, 2), 4},          // hangs over the top-left corner
        {MJRect(2, 1, 100, 100), 4},        // over the bottom-right corner
        {MJRect(-100, -100, 100, 100), 12}, // around the whole picture
        {MJRect(10, 10, 20, 20), 0},        // outside
        {MJRect(-20, 0, -10, 3), 0},        // outside on the left
        {MJRect(3, 2, 1, 1), 0},            // reversed
    };
    for (int depth : {24, 32})
        for (const Case& c : cases)
        {
            MJImage2 image;
            ASSERT_TRUE(image.Create(4, 3, depth, nullptr));
            image.FillSolidRect(c.rect, ms_red);
            int count = 0;
            for (int y = 0; y < 3; ++y)
                for (int x = 0; x < 4; ++x)
                    count += Rgb(image, x, y) == ms_red;
            EXPECT_EQ(c.filled, count) << depth << ": " << c.rect.left << "," << c.rect.top << ","
                                       << c.rect.right << "," << c.rect.bottom;
        }

    // With RGBA the top byte is the alpha, else alpha 0.
    MJImage2 rgba;
    ASSERT_TRUE(rgba.Create(2, 2, 32, nullptr));
    rgba.SetRGBAFormat(true);
    rgba.FillSolid(0x7F000000u | ms_green);
    EXPECT_EQ(ms_green, Rgb(rgba, 1, 1));
    EXPECT_EQ(0x7F, Alpha(rgba, 1, 1));
    rgba.SetRGBAFormat(false);
    rgba.FillSolid(0x7F000000u | ms_green);
    EXPECT_EQ(0, Alpha(rgba, 1, 1));

    // Other depths are left unchanged.
    MJImage2 indexed;
    ASSERT_TRUE(indexed.Create(2, 2, 8, nullptr));
    indexed.FillSolid(0x05);
    EXPECT_EQ(0, Index(indexed, 1, 1));
}

TEST(MJImage2Test, ColourLookups)
{
    MJPalette palette = DefaultPalette();
    MJImage2 indexed;
    ASSERT_TRUE(indexed.Create(2, 1, 8, &palette));
    EXPECT_EQ(MJImage2::NoColour, indexed.GetPaletteColour(256));
    EXPECT_EQ(MJImage2::NoColour, indexed.GetPaletteColour(-1));
    EXPECT_EQ(0u, indexed.GetPaletteColour(0));
    const int red = DefaultIndexOf(ms_red);
    EXPECT_EQ(red, indexed.FindPaletteColour(ms_red));
    EXPECT_EQ(-1, indexed.FindPaletteColour(0x123457));
    *indexed.GetPtrToPoint(1, 0) = static_cast<std::uint8_t>(red);
    EXPECT_TRUE(indexed.ContainsColour(ms_red));
    EXPECT_TRUE(indexed.ContainsColour(0x01000000u | red)); // a table reference
    EXPECT_FALSE(indexed.ContainsColour(ms_green));         // in the table, not in the picture
    EXPECT_FALSE(indexed.ContainsColour(0x123457));         // not in the table
    EXPECT_FALSE(indexed.ContainsTransparentColour());
    indexed.SetTransparentColour(ms_red);
    EXPECT_TRUE(indexed.ContainsTransparentColour());

    MJImage2 deep = Sample(24);
    EXPECT_EQ(MJImage2::NoColour, deep.GetPaletteColour(0));
    EXPECT_EQ(-1, deep.FindPaletteColour(0));
    EXPECT_TRUE(deep.ContainsColour(ms_blue));
    EXPECT_FALSE(deep.ContainsColour(ms_magenta));
    EXPECT_FALSE(deep.ContainsColour(MJImage2::NoColour));
}

TEST(MJImage2Test, ScrollingMovesRowsAndPixelsAndLeavesTheRestBehind)
{
    MJImage2 image;
    ASSERT_TRUE(image.Create(3, 3, 24, nullptr));
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            SetRgb(image, x, y, static_cast<std::uint32_t>(10 * y + x));
    image.ScrollVertical(1);
    EXPECT_EQ(0u, Rgb(image, 0, 0)); // left behind
    EXPECT_EQ(0u, Rgb(image, 0, 1));
    EXPECT_EQ(11u, Rgb(image, 1, 2));
    image.ScrollVertical(-2);
    EXPECT_EQ(11u, Rgb(image, 1, 0));
    EXPECT_EQ(11u, Rgb(image, 1, 2)); // left behind
    image.ScrollHorizontal(2);
    EXPECT_EQ(10u, Rgb(image, 2, 0));
    EXPECT_EQ(10u, Rgb(image, 0, 0)); // left behind
    image.ScrollHorizontal(-1);
    EXPECT_EQ(11u, Rgb(image, 0, 0));

    // Distances of the whole height or width do nothing.
    std::vector<std::uint8_t> before(image.GetPtrToBits(),
                                     image.GetPtrToBits() + image.GetBitmapSize());
    image.ScrollVertical(3);
    image.ScrollVertical(-3);
    image.ScrollHorizontal(3);
    image.ScrollHorizontal(-7);
    EXPECT_EQ(before, std::vector<std::uint8_t>(image.GetPtrToBits(),
                                                image.GetPtrToBits() + image.GetBitmapSize()));
}

namespace
{

struct DrawTarget
{
    MJBitmap surface{8, 8};
    MJDC dc{surface};
    DrawTarget() { surface.Fill(MJRGB(9, 9, 9)); }
};

} // namespace

TEST(MJImage2Test, DrawImageWithoutKeyingCopiesThePicture)
{
    // Transparent colour equal to the key colour, or none: unchanged.
    for (std::uint32_t colours : {MJImage2::NoColour, ms_white})
    {
        DrawTarget target;
        MJImage2 image = Sample(24);
        image.DrawImage(&target.dc, MJRect(1, 2, 4, 4), MJRect(0, 0, 3, 2), colours, colours, 0);
        EXPECT_EQ(ms_red, target.surface.GetPixel(1, 2));
        EXPECT_EQ(ms_white, target.surface.GetPixel(2, 2));
        EXPECT_EQ(ms_blue, target.surface.GetPixel(1, 3));
        EXPECT_EQ(0u, target.surface.GetPixel(3, 3));
        EXPECT_EQ(MJRGB(9, 9, 9), target.surface.GetPixel(0, 2));
        EXPECT_EQ(MJRGB(9, 9, 9), target.surface.GetPixel(4, 2));
    }

    // Stretched twice over (pixels repeated); a bottom-up image draws
    // upright; the RGBA alpha plays no part.
    DrawTarget target;
    MJImage2 image = Sample(32);
    image.SetRGBAFormat(true);
    image.InvertImage();
    image.DrawImage(&target.dc, MJRect(0, 0, 6, 4), MJRect(0, 0, 3, 2), MJImage2::NoColour,
                    MJImage2::NoColour, 0);
    EXPECT_EQ(ms_red, target.surface.GetPixel(1, 1));
    EXPECT_EQ(ms_white, target.surface.GetPixel(2, 0));
    EXPECT_EQ(ms_green, target.surface.GetPixel(5, 1));
    EXPECT_EQ(ms_blue, target.surface.GetPixel(0, 2));
    EXPECT_EQ(0u, target.surface.GetPixel(5, 3));

    // A part of the source: the right column only.
    DrawTarget part;
    Sample(24).DrawImage(&part.dc, MJRect(0, 0, 1, 2), MJRect(2, 0, 3, 2), MJImage2::NoColour,
                         MJImage2::NoColour, 0);
    EXPECT_EQ(ms_green, part.surface.GetPixel(0, 0));
    EXPECT_EQ(0u, part.surface.GetPixel(0, 1));
}

TEST(MJImage2Test, DrawImageKeysTransparentPixels)
{
    MJImage2 image = Sample(24);
    SetRgb(image, 2, 1, ms_green); // already the key colour
    SetRgb(image, 0, 1, 0xFAFAFA); // near white
    DrawTarget target;
    image.DrawImage(&target.dc, MJRect(0, 0, 3, 2), MJRect(0, 0, 3, 2), ms_white, ms_green, 5);
    EXPECT_EQ(ms_green, target.surface.GetPixel(1, 0));
    EXPECT_EQ(ms_green, target.surface.GetPixel(1, 1));
    EXPECT_EQ(ms_green, target.surface.GetPixel(0, 1)); // within the tolerance
    EXPECT_EQ(ms_red, target.surface.GetPixel(0, 0));
    // Pixels that had the key colour move off it by one step of blue (up,
    // since its blue is 0), so that only transparent pixels show the key.
    EXPECT_EQ(0x01FF00u, target.surface.GetPixel(2, 0));
    EXPECT_EQ(0x01FF00u, target.surface.GetPixel(2, 1));
}

TEST(MJImage2Test, DrawImageTakesATableReferenceAndClipsTheSource)
{
    MJImage2 image = Sample(24);
    ASSERT_TRUE(image.ConvertBitDepth(8, nullptr, nullptr));
    const int white = DefaultIndexOf(ms_white);
    DrawTarget target;
    image.DrawImage(&target.dc, MJRect(0, 0, 3, 2), MJRect(0, 0, 3, 2),
                    0x01000000u | static_cast<std::uint32_t>(white), ms_blue, 0);
    EXPECT_EQ(ms_blue, target.surface.GetPixel(1, 0));
    EXPECT_EQ(0xFE0000u, target.surface.GetPixel(0, 1)); // blue moved off the key
    EXPECT_EQ(ms_red, target.surface.GetPixel(0, 0));

    // Source pixels outside the picture are not drawn.
    DrawTarget clipped;
    Sample(24).DrawImage(&clipped.dc, MJRect(0, 0, 5, 4), MJRect(-1, -1, 4, 3), MJImage2::NoColour,
                         MJImage2::NoColour, 0);
    EXPECT_EQ(MJRGB(9, 9, 9), clipped.surface.GetPixel(0, 0));
    EXPECT_EQ(MJRGB(9, 9, 9), clipped.surface.GetPixel(4, 1));
    EXPECT_EQ(MJRGB(9, 9, 9), clipped.surface.GetPixel(1, 3));
    EXPECT_EQ(ms_red, clipped.surface.GetPixel(1, 1));
    EXPECT_EQ(0u, clipped.surface.GetPixel(3, 2));

    // Empty or reversed rectangles draw nothing.
    DrawTarget none;
    Sample(24).DrawImage(&none.dc, MJRect(3, 3, 1, 1), MJRect(0, 0, 3, 2), MJImage2::NoColour,
                         MJImage2::NoColour, 0);
    Sample(24).DrawImage(&none.dc, MJRect(0, 0, 3, 2), MJRect(0, 0, 0, 2), MJImage2::NoColour,
                         MJImage2::NoColour, 0);
    Sample(24).DrawImage(nullptr, MJRect(0, 0, 3, 2), MJRect(0, 0, 3, 2), 0, 0, 0);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            ASSERT_EQ(MJRGB(9, 9, 9), none.surface.GetPixel(x, y));
}
