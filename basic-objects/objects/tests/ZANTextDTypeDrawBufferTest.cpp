/*
 * Checks the buffer that measures rich text and draws it into an image through the DType engine.
 * Fonts come from one cache that buffers and threads share: a font stays while somebody holds it,
 * and the end of a buffer or CleanFontCache drops those nobody holds. Measuring needs just a font,
 * while drawing also needs an image, an offset and, for text, a font and a colour set beforehand.
 * What is expected comes from the font file's own box, from other measurements, or from pixels
 * read back out of the image.
 */
#include "basic-objects/objects/ZANTextDTypeDrawBuffer.h"
#include "basic-objects/objects/MJDTypeEngine.h"
#include "basic-objects/objects/tests/MJDTypeTestPictures.h"
#include "basic/MJImage2.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace
{

// Gives null for an empty font and also for a font of another buffer class, so callers check it
// before use.
const ZANTextDTypeDrawBuffer::DTypeFont* Own(const MJATextFont& font)
{
    return dynamic_cast<const ZANTextDTypeDrawBuffer::DTypeFont*>(font.Get());
}

// Darkness of a pixel's green channel on white: 0 white, 255 black.
int Ink(const MJImage2& image, int x, int y)
{
    // Shifting by 8 brings green down to the low byte. A green of 92, for example, gives 255 - 92
    // = 163, a pixel about 0.64 covered in black.
    return 255 - static_cast<int>((MJDTypeTestPixel(image, x, y) >> 8) & 0xFF);
}

} // namespace

TEST(ZANTextDTypeDrawBufferTest, FontsAreSharedAndCleanedUp)
{
    // Cleaned first, so that the number below counts only fonts which somebody still holds.
    ZANTextDTypeDrawBuffer::CleanFontCache();
    const int before = ZANTextDTypeDrawBuffer::GetTotalCachedFonts();
    {
        ZANTextDTypeDrawBuffer buffer;
        MJATextFont first = buffer.GetFont("Arial", 280, false, false, false);
        ASSERT_NE(first.Get(), nullptr);
        EXPECT_EQ(buffer.GetFont("Arial", 280, false, false, false).Get(), first.Get());
        // The fonts asked for here and in the next check are not kept, yet they stay in the cache
        // until a clean-up. With the one in first that makes three.
        EXPECT_NE(buffer.GetFont("Arial", 240, false, false, false).Get(), first.Get());
        EXPECT_NE(buffer.GetFont("arial", 280, false, false, false).Get(), first.Get())
            << "names are compared exactly";
        EXPECT_EQ(ZANTextDTypeDrawBuffer::GetTotalCachedFonts(), before + 3);

        // A buffer's end keeps the fonts still held, in their order.
        {
            ZANTextDTypeDrawBuffer other;
            other.GetFont("Arial", 120, true, false, false);
        }
        // The inner buffer's end dropped its own bold font and also the two others that nobody
        // held; only first remains.
        EXPECT_EQ(ZANTextDTypeDrawBuffer::GetTotalCachedFonts(), before + 1);
        EXPECT_EQ(buffer.GetFont("Arial", 280, false, false, false).Get(), first.Get());
        // Being declared later, first goes before buffer does. The clean-up at the buffer's end
        // then has to release the font even though it was the buffer's current one.
        buffer.SetFont(first.Get());
    }
    // The last holder gone, the next clean-up releases it.
    EXPECT_EQ(ZANTextDTypeDrawBuffer::GetTotalCachedFonts(), before);
}

TEST(ZANTextDTypeDrawBufferTest, MetricsFollowTheFontBox)
{
    ZANTextDTypeDrawBuffer buffer;
    for (const int size : {80, 280, 723})
    {
        MJATextFont font = buffer.GetFont("Arial", size, false, false, false);
        const ZANTextDTypeDrawBuffer::DTypeFont* own = Own(font);
        ASSERT_NE(own, nullptr);
        const MJDTypeFontFilePtr& record = own->GetFontFile();
        ASSERT_NE(record, nullptr);
        EXPECT_STREQ(record->m_faceName, "Liberation Sans");
        // Wide enough that the products of size and box below cannot overflow.
        const long long u = record->m_unitsPerEmY;
        const MJTextMetrics* metrics = buffer.GetFontMetrics(font.Get());
        ASSERT_NE(metrics, nullptr);
        // Sizes are tenths of a point at 96 pixels to the inch, so the em is 4 * size / 30 pixels:
        // 37.33 for 280. Adding 15 * u before dividing by 30 * u adds half a pixel, so a box top
        // exactly one em up gives 37.
        EXPECT_EQ(metrics->ascent, (15 * u + 4LL * size * record->m_box[3]) / (30 * u)) << size;
        // The box bottom is negative, hence the sign. Here the half pixel is taken off: a quarter
        // em at 280 is 9.33, less 0.5 is 8.83, cut to 8.
        EXPECT_EQ(metrics->descent, (4LL * size * -record->m_box[1] - 15 * u) / (30 * u)) << size;
        EXPECT_EQ(metrics->height, metrics->ascent + metrics->descent);
        // About the em: 28 points are 37 pixels.
        if (size == 280)
        {
            EXPECT_NEAR(metrics->height, 37 * 1.15, 4);
        }
    }
    // A face nobody has still measures.
    MJATextFont unknown = buffer.GetFont("No Such Face", 280, false, false, false);
    ASSERT_NE(Own(unknown), nullptr);
    EXPECT_NE(Own(unknown)->GetFontFile(), nullptr);
    EXPECT_GT(buffer.GetTextExtent(unknown.Get(), "abc").cx, 0);
}

TEST(ZANTextDTypeDrawBufferTest, ExtentsAndInk)
{
    ZANTextDTypeDrawBuffer buffer;
    MJATextFont font = buffer.GetFont("Arial", 280, false, false, false);
    const MJTextMetrics& metrics = *buffer.GetFontMetrics(font.Get());

    MJDrawRect inkA, inkAB, inkSpaces;
    const MJDrawSize a = buffer.GetTextExtent(font.Get(), "a", inkA);
    const MJDrawSize space = buffer.GetTextExtent(font.Get(), " ");
    const MJDrawSize ab = buffer.GetTextExtent(font.Get(), "a b", inkAB);
    EXPECT_GT(space.cx, 0);
    // Whole pixels are compared, so adding up separately rounded widths may be one off.
    EXPECT_NEAR(ab.cx, 2 * a.cx + space.cx, 1) << "the space takes its room";
    EXPECT_EQ(ab.cy, metrics.height);
    // Ink from the a's left to the b's right, within the line.
    EXPECT_EQ(inkAB.left, inkA.left);
    EXPECT_GT(inkAB.right, a.cx + space.cx);
    EXPECT_LE(inkAB.right, ab.cx + 1);
    EXPECT_GE(inkAB.top, 0);
    EXPECT_LE(inkAB.bottom, metrics.height);
    EXPECT_LT(inkA.top, inkA.bottom);

    const MJDrawSize spaces = buffer.GetTextExtent(font.Get(), "   ", inkSpaces);
    // Blanks take up room but leave no ink, so their ink rectangle is empty while their width is
    // not.
    EXPECT_EQ(inkSpaces, MJDrawRect(0, 0, 0, 0));
    EXPECT_NEAR(spaces.cx, 3 * space.cx, 1);
    // Starts with other values, to show that measuring an empty text resets the rectangle.
    MJDrawRect empty(1, 2, 3, 4);
    EXPECT_EQ(buffer.GetTextExtent(font.Get(), "", empty).cx, 0);
    EXPECT_EQ(empty, MJDrawRect(0, 0, 0, 0));

    // Fitting: nothing when the first character is too wide, one exactly.
    int fitted = -1;
    MJAutoArrayPtr2<int> extents;
    MJDrawSize size;
    // One pixel short of the first letter: nothing fits, but the height is still that of a line.
    buffer.FitCharacters(font.Get(), "ab", a.cx - 1, fitted, extents, size);
    EXPECT_EQ(fitted, 0);
    EXPECT_EQ(size.cx, 0);
    EXPECT_EQ(size.cy, metrics.height);
    // The limit is inclusive, so a width exactly equal to the letter's holds it.
    buffer.FitCharacters(font.Get(), "ab", a.cx, fitted, extents, size);
    EXPECT_EQ(fitted, 1);
    EXPECT_EQ(size.cx, a.cx);
    EXPECT_EQ(extents.Get()[0], a.cx);
    // A two-byte character counts as two bytes, never cut.
    buffer.FitCharacters(font.Get(),
                         "\xC3\xA9"
                         "a",
                         10000, fitted, extents, size);
    // Two bytes for the first character and one for the "a". The lead byte has extent 0 and the
    // character's width appears at its second byte. The literal is written in two pieces because
    // the "a" would otherwise be read as another digit of the hex escape.
    EXPECT_EQ(fitted, 3);
    EXPECT_EQ(extents.Get()[0], 0);
    EXPECT_GT(extents.Get()[1], 0);

    // Fonts of another buffer class measure as nothing.
    class Foreign : public MJATextFontIdentifier
    {
    };
    Foreign* foreign = new Foreign;
    EXPECT_EQ(buffer.GetTextExtent(foreign, "abc").cx, 0);
    EXPECT_EQ(buffer.GetFontMetrics(foreign), nullptr);
    // Any recognisable number would do. It has to survive the call, because a foreign font leaves
    // the count untouched.
    fitted = 7;
    buffer.FitCharacters(foreign, "abc", 100, fitted, extents, size);
    EXPECT_EQ(fitted, 7);
    // Made with new and held by a raw pointer, so its reference is given back by hand.
    foreign->Release();
}

TEST(ZANTextDTypeDrawBufferTest, TheDrawOffsetIsATranslation)
{
    ZANTextDTypeDrawBuffer first, second;
    MJGeometry::MJTransformation2D turned;
    turned.SetRotate(0.5);
    turned.AppendScale(2, 3);
    first.SetDrawTransformation(turned);
    // Setting the offset replaces the rotation and scale given just before: the linear part is the
    // identity again, with 1 on the diagonal.
    first.SetDrawOffset(MJDrawPoint(5, 7));
    second.SetDrawOffset(MJDrawPoint(-1, 2));
    EXPECT_EQ(first.GetDrawOffset(), MJDrawPoint(5, 7)) << "each buffer keeps its own";
    EXPECT_EQ(first.GetDrawTransformation().Get(0, 0), 1.0);
    EXPECT_EQ(first.GetDrawTransformation().Get(1, 0), 0.0);
    EXPECT_EQ(first.GetDrawTransformation().Get(1, 1), 1.0);
}

TEST(ZANTextDTypeDrawBufferTest, TextIsDrawnInsideItsBoxInItsColour)
{
    ZANTextDTypeDrawBuffer buffer;
    MJImage2 image;
    MJDTypeTestMakeImage(image, 200, 60, 0xFFFFFFFFu);
    buffer.SetDrawImage(&image, nullptr);
    buffer.SetDrawOffset(MJDrawPoint(10, 5));
    MJATextFont font = buffer.GetFont("Arial", 280, false, false, false);
    buffer.SetFont(font.Get());
    // Red, as rich text holds it: red in the low byte.
    buffer.SetTextColour(0xFF0000FFu);
    MJDrawRect ink;
    // The ink rectangle is relative to the text's box, so the offset of (10, 5) has to be added
    // before it is compared with pixels of the image.
    const MJDrawSize size = buffer.GetTextExtent(font.Get(), "Hej", ink);
    buffer.DrawTextA("Hej", MJDrawRect(0, 0, size.cx, size.cy));
    MJDTypeTestSavePicture(image, "text-buffer-box");
    int inside = 0, outside = 0;
    bool red = false;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 200; ++x)
        {
            const std::uint32_t pixel = MJDTypeTestPixel(image, x, y);
            if (pixel == 0xFFFFFFFFu)
                continue;
            // Ink measured in layout pixels, moved by the offset (a pixel
            // of antialiasing either side).
            const bool within = x >= 10 + ink.left - 1 && x < 10 + ink.right + 1 &&
                                y >= 5 + ink.top - 1 && y < 5 + ink.bottom + 1;
            (within ? inside : outside)++;
            // Only a fully covered pixel has the pure colour; those on the edges are mixed with
            // white.
            red = red || pixel == 0xFFFF0000u;
        }
    // Without this lower limit an image left blank would pass the next check.
    EXPECT_GT(inside, 100);
    EXPECT_EQ(outside, 0);
    EXPECT_TRUE(red) << "the engine's ARGB has red on top of green";
}

TEST(ZANTextDTypeDrawBufferTest, UnderlinesBelowTheBaseline)
{
    for (const bool bold : {false, true})
    {
        ZANTextDTypeDrawBuffer buffer;
        MJImage2 image;
        MJDTypeTestMakeImage(image, 100, 60, 0xFFFFFFFFu);
        buffer.SetDrawImage(&image, nullptr);
        buffer.SetDrawOffset(MJDrawPoint(0, 0));
        MJATextFont font = buffer.GetFont("Arial", 280, bold, false, true);
        buffer.SetFont(font.Get());
        buffer.SetTextColour(0xFF000000u);
        // The rectangle's top is 0, so the ascent is also the row of the baseline.
        const int a = buffer.GetFontMetrics(font.Get())->ascent;
        // There are no letters, so the ink can only be the underline, which spans the rectangle
        // and not the text.
        buffer.DrawTextA("", MJDrawRect(10, 0, 90, 40));
        // 3.36 pixels below the baseline, 2.24 thick (3.36 bold).
        EXPECT_EQ(Ink(image, 50, a + 2), 0) << bold;
        // The line starts 0.36 into row a + 3 and covers 0.64 of it. At 2.24 thick it ends at
        // 5.60, leaving 0.6 for row a + 5; the bold one ends at 6.72, leaving 0.72 for row a + 6.
        EXPECT_NEAR(Ink(image, 50, a + 3), 255 * 0.64, 8) << bold;
        EXPECT_EQ(Ink(image, 50, a + 4), 255) << bold;
        if (bold)
        {
            EXPECT_NEAR(Ink(image, 50, a + 6), 255 * 0.72, 8);
        }
        else
        {
            EXPECT_NEAR(Ink(image, 50, a + 5), 255 * 0.6, 8);
            EXPECT_EQ(Ink(image, 50, a + 6), 0);
        }
        EXPECT_EQ(Ink(image, 5, a + 4), 0) << "from the rectangle's left";
        EXPECT_EQ(Ink(image, 95, a + 4), 0) << "to its right";
    }
}

TEST(ZANTextDTypeDrawBufferTest, TheSelectionIsInverted)
{
    ZANTextDTypeDrawBuffer buffer;
    MJImage2 image;
    MJDTypeTestMakeImage(image, 20, 20, 0xFF102030u);
    buffer.SetDrawImage(&image, nullptr);
    buffer.SetDrawOffset(MJDrawPoint(1, 1));
    // With the offset the rectangle becomes (3, 3, 9, 7), which holds (5, 5) but neither (1, 1)
    // nor (12, 5). Each colour channel turns to 255 less itself, 0x10 to 0xEF, while alpha stays
    // 0xFF.
    buffer.DrawInvertedRect(MJDrawRect(2, 2, 8, 6));
    EXPECT_EQ(MJDTypeTestPixel(image, 5, 5), 0xFFEFDFCFu);
    EXPECT_EQ(MJDTypeTestPixel(image, 1, 1), 0xFF102030u);
    EXPECT_EQ(MJDTypeTestPixel(image, 12, 5), 0xFF102030u);
}

TEST(ZANTextDTypeDrawBufferTest, BuffersOnTwoThreadsShareTheCache)
{
    // Text is also measured on the preview builder's worker: both threads
    // find and clean the one cache at once.
    int sizes[2][20] = {};
    int widths[2][20] = {};
    auto work = [&](int thread)
    {
        for (int round = 0; round < 3; ++round)
        {
            ZANTextDTypeDrawBuffer buffer;
            // Keeps the fonts of this round alive while the other thread's clean-ups run over the
            // same cache.
            std::vector<MJATextFont> held;
            for (int i = 0; i < 20; ++i)
            {
                held.push_back(buffer.GetFont("DejaVu Sans", 100 + i, false, false, false));
                sizes[thread][i] = Own(held.back()) ? Own(held.back())->GetSize() : 0;
                widths[thread][i] = buffer.GetTextExtent(held.back().Get(), "abc").cx;
            }
            // Called while this thread still holds its twenty fonts, so the clean-up meets fonts
            // in use as well as the other thread's lookups.
            ZANTextDTypeDrawBuffer::CleanFontCache();
        }
    };
    std::thread first(work, 0), second(work, 1);
    first.join();
    second.join();
    for (int i = 0; i < 20; ++i)
    {
        EXPECT_EQ(sizes[0][i], 100 + i);
        EXPECT_EQ(sizes[1][i], 100 + i);
        EXPECT_GT(widths[0][i], 0);
        // The same face and size must measure the same on both threads, whichever of them put the
        // font into the cache.
        EXPECT_EQ(widths[0][i], widths[1][i]);
    }
}
