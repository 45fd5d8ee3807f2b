#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "basic/MJImage2.h"
#include "platform/draw/MJDC.h"
#include "platform/gui/testing/MJGuiTestTools.h"
#include "text/MJATextGDIDrawBuffer.h"

namespace
{

// A font some other draw info made.
class ForeignFont : public MJATextFontIdentifier
{
};

const std::uint32_t ms_clear = 0x00000000u; // transparent black, as images start

// A 32-bit top-down RGBA image of one colour (0xAARRGGBB in memory order B, G, R, A).
MJImage2 RGBAImage(int width, int height, std::uint32_t bgra = ms_clear)
{
    MJImage2 image;
    EXPECT_TRUE(image.Create(width, height, 32, nullptr));
    image.SetRGBAFormat(true);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            std::memcpy(image.GetPtrToPoint(x, y), &bgra, 4);
    return image;
}

std::uint32_t Pixel(const MJImage2& image, int x, int y)
{
    std::uint32_t value = 0;
    std::memcpy(&value, image.GetPtrToPoint(x, y), 4);
    return value;
}

void SetPixel(MJImage2& image, int x, int y, std::uint32_t bgra)
{
    std::memcpy(image.GetPtrToPoint(x, y), &bgra, 4);
}

// How the layer covers each pixel with the text drawn white on black in the
// rectangle on a picture of the given size: the blue byte of each pixel. Text
// is drawn inside its rectangle only.
MJBitmap Coverage(const MJFont& font, int width, int height, const MJDrawRect& rect,
                  const char* text)
{
    MJBitmap picture(width, height);
    picture.Fill(MJRGB(0, 0, 0));
    MJDC dc(picture);
    dc.SelectFont(font);
    dc.SetTextColour(MJRGB(255, 255, 255));
    dc.SetBkMode(MJBkMode::Transparent);
    dc.TextOut(rect.left, rect.top, text);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (!rect.Contains(MJDrawPoint(x, y)))
                picture.SetPixel(x, y, 0);
    return picture;
}

int CoverageAt(const MJBitmap& coverage, int x, int y)
{
    return static_cast<int>((coverage.GetPixel(x, y) >> 16) & 0xFF);
}

// What alpha text of colour (0xAABBGGRR) over image 'before' must leave, given
// the coverage picture: untouched where nothing is covered, else the colour
// with its opacity scaled by the coverage.
void ExpectAlphaText(const MJImage2& before, const MJImage2& after, const MJBitmap& coverage,
                     std::uint32_t colour, int* partial = nullptr)
{
    const std::uint32_t a = colour >> 24;
    const std::uint32_t rgb = ((colour & 0xFF) << 16) | (colour & 0xFF00) | ((colour >> 16) & 0xFF);
    for (int y = 0; y < after.GetHeight(); ++y)
        for (int x = 0; x < after.GetWidth(); ++x)
        {
            std::uint32_t m = static_cast<std::uint32_t>(CoverageAt(coverage, x, y));
            std::uint32_t expected = m == 0 ? Pixel(before, x, y) : ((m * a / 255) << 24) | rgb;
            ASSERT_EQ(Pixel(after, x, y), expected) << "at " << x << ", " << y << " coverage " << m;
            if (partial && m > 0 && m < 255)
                ++*partial;
        }
}

struct BufferWithFont
{
    MJATextGDIDrawBuffer buffer;
    MJATextFont font;

    explicit BufferWithFont(int size = 120, const char* face = "Arial")
    {
        font = buffer.GetFont(face, size, false, false, false);
    }
    const MJFont& LayerFont() const
    {
        return dynamic_cast<const MJATextGDIDrawBuffer::GDIFont*>(font.Get())->GetGDIFont();
    }
};

} // namespace

TEST(MJATextGDIDrawBufferTest, FontsAreCachedByExactNameSizeAndFlags)
{
    MJATextGDIDrawBuffer buffer;
    MJATextFont arial = buffer.GetFont("Arial", 100, false, false, false);
    ASSERT_TRUE(arial);
    EXPECT_EQ(buffer.GetFont("Arial", 100, false, false, false).Get(), arial.Get());
    // Letter case, size and each flag make a font of their own.
    const MJATextFont others[] = {
        buffer.GetFont("arial", 100, false, false, false),
        buffer.GetFont("Arial", 120, false, false, false),
        buffer.GetFont("Arial", 100, true, false, false),
        buffer.GetFont("Arial", 100, false, true, false),
        buffer.GetFont("Arial", 100, false, false, true),
    };
    for (const MJATextFont& other : others)
    {
        ASSERT_TRUE(other);
        EXPECT_NE(other.Get(), arial.Get());
    }
    // The cache is shared by every buffer.
    MJATextGDIDrawBuffer second;
    EXPECT_EQ(second.GetFont("arial", 100, false, false, false).Get(), others[0].Get());

    // Sizes are tenths of a point: 10 points at 96 dots per inch have the
    // layer's 13-pixel em, and the metrics are the layer's.
    const MJTextMetrics* metrics = buffer.GetFontMetrics(arial.Get());
    ASSERT_NE(metrics, nullptr);
    EXPECT_EQ(metrics->ascent, MJFont::FromPointSize(100, "Arial").GetMetrics().ascent);
    EXPECT_EQ(metrics->descent, MJFont::FromPointSize(100, "Arial").GetMetrics().descent);
    EXPECT_GT(buffer.GetFontMetrics(others[2].Get())->weight, metrics->weight);

    // No font has a size of 0 or below; a huge size is drawn at the layer's largest.
    EXPECT_FALSE(buffer.GetFont("Arial", 0, false, false, false));
    EXPECT_FALSE(buffer.GetFont("Arial", -100, false, false, false));
    EXPECT_TRUE(buffer.GetFont("Arial", 2000000000, false, false, false));
    EXPECT_TRUE(buffer.GetFont(nullptr, 100, false, false, false));
}

TEST(MJATextGDIDrawBufferTest, CleaningKeepsOnlyTheFontsHeldOutsideTheCache)
{
    MJATextFont held;
    MJATextGDIDrawBuffer::GDIFont* dropped = nullptr;
    // The cache is shared by the whole program: start from what others hold,
    // at sizes nothing else asks for.
    MJATextGDIDrawBuffer::CleanFontCache();
    const int before = MJATextGDIDrawBuffer::GetFontCacheSize();
    {
        MJATextGDIDrawBuffer buffer;
        held = buffer.GetFont("Courier New", 137, false, false, false);
        dropped = dynamic_cast<MJATextGDIDrawBuffer::GDIFont*>(
            buffer.GetFont("Courier New", 138, false, false, false).Get());
        ASSERT_NE(dropped, nullptr);
        EXPECT_EQ(MJATextGDIDrawBuffer::GetFontCacheSize(), before + 2);
        // Only the cache holds the 13.8-point font now.
        EXPECT_EQ(dropped->MJReferenceClassCount(), 1);
    }
    // The buffer's destructor cleaned the cache.
    EXPECT_EQ(MJATextGDIDrawBuffer::GetFontCacheSize(), before + 1);
    MJATextGDIDrawBuffer buffer;
    EXPECT_EQ(buffer.GetFont("Courier New", 137, false, false, false).Get(), held.Get());

    // The buffer's current font counts as held.
    MJImage2 image = RGBAImage(10, 10);
    buffer.SetDrawImage(&image, nullptr);
    buffer.SetFont(buffer.GetFont("Courier New", 139, false, false, false).Get());
    MJATextGDIDrawBuffer::CleanFontCache();
    EXPECT_EQ(MJATextGDIDrawBuffer::GetFontCacheSize(), before + 2);
    held = nullptr;
    MJATextGDIDrawBuffer::CleanFontCache();
    EXPECT_EQ(MJATextGDIDrawBuffer::GetFontCacheSize(), before + 1);
}

TEST(MJATextGDIDrawBufferTest, MeasuringGivesAnExtentForEveryByte)
{
    BufferWithFont s;
    // "é" is two bytes: its first byte keeps the extent before it, so every
    // character boundary has its extent and no index falls inside a character.
    const MJString text("a\xC3\xA9 b");
    int fitted = -1;
    MJAutoArrayPtr2<int> extents;
    MJDrawSize size;
    MJDrawRect bounding(1, 2, 3, 4);
    s.buffer.FitCharacters(s.font.Get(), text, 1000, fitted, extents, size, bounding);
    EXPECT_EQ(fitted, 5);
    const MJFont& f = s.LayerFont();
    const int a = f.GetTextExtent("a").cx;
    const int ae = f.GetTextExtent("a\xC3\xA9").cx;
    const int aeSpace = f.GetTextExtent("a\xC3\xA9 ").cx;
    const int expected[] = {a, a, ae, aeSpace, size.cx};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(extents[i], expected[i]) << i;
    EXPECT_EQ(size, s.buffer.GetTextExtent(s.font.Get(), text));
    EXPECT_EQ(size.cy, f.GetMetrics().height);
    EXPECT_EQ(bounding, MJDrawRect(0, 0, size.cx, size.cy));

    // Fitting stops before a character that does not end within the width.
    s.buffer.FitCharacters(s.font.Get(), text, ae - 1, fitted, extents, size);
    EXPECT_EQ(fitted, 1);
    s.buffer.FitCharacters(s.font.Get(), text, 0, fitted, extents, size);
    EXPECT_EQ(fitted, 0);

    // Justification space widens measured spaces until it is reset.
    s.buffer.SetExtentJustificationSpace(6, 1);
    EXPECT_EQ(s.buffer.GetTextExtent(s.font.Get(), text).cx, size.cx + 6);
    s.buffer.ResetExtentJustificationSpace();
    EXPECT_EQ(s.buffer.GetTextExtent(s.font.Get(), text).cx, size.cx);

    // A font another draw info made is ignored.
    ForeignFont foreign;
    EXPECT_EQ(s.buffer.GetFontMetrics(&foreign), nullptr);
    EXPECT_EQ(s.buffer.GetTextExtent(&foreign, text, bounding), MJDrawSize(0, 0));
    fitted = 77;
    int* kept = extents.Get();
    s.buffer.FitCharacters(&foreign, text, 1000, fitted, extents, size, bounding);
    EXPECT_EQ(fitted, 77);
    EXPECT_EQ(extents.Get(), kept);
    s.buffer.SetFont(&foreign);
    EXPECT_FALSE(s.buffer.GetFont());
}

TEST(MJATextGDIDrawBufferTest, AlphaTextTakesItsOpacityFromTheCoverage)
{
    BufferWithFont s(140);
    const MJBitmap coverage = Coverage(s.LayerFont(), 80, 24, MJDrawRect(3, 2, 60, 20), "Wag");
    struct Case
    {
        std::uint32_t colour;
        MJGeometry::MJColourTransformation transformation;
        std::uint32_t drawn; // the colour after the transformation
    };
    MJGeometry::MJColourTransformation halfAlpha;
    halfAlpha.SetScale(1.0, 1.0, 1.0, 0.5);
    MJGeometry::MJColourTransformation greenOffset;
    greenOffset.SetOffset(0, 100, 0, 0);
    const Case cases[] = {
        {0xFF2040C0u, {}, 0xFF2040C0u}, // opaque: full coverage writes opacity 255
        {0x80FFFFFFu, {}, 0x80FFFFFFu}, // opacity 128: coverage 128 gives alpha 64
        {0xFF000000u, halfAlpha, 0x7F000000u},
        {0xFF000010u, greenOffset, 0xFF006410u},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.colour);
        // Pixels the text leaves alone keep their colour and alpha.
        MJImage2 before = RGBAImage(80, 24, 0x40102030u);
        MJImage2 image = RGBAImage(80, 24, 0x40102030u);
        s.buffer.SetDrawImage(&image, nullptr);
        s.buffer.SetFont(s.font.Get());
        s.buffer.SetColourTransformation(c.transformation);
        s.buffer.SetTextColour(c.colour);
        // Image mode keeps the colours as given.
        EXPECT_EQ(s.buffer.GetTextColour(), c.colour);
        s.buffer.SetTextBackgroundColour(0x12345678u);
        EXPECT_EQ(s.buffer.GetTextBackgroundColour(), 0x12345678u);
        s.buffer.DrawTextA("Wag", MJDrawRect(3, 2, 60, 20));
        int partial = 0;
        ExpectAlphaText(before, image, coverage, c.drawn, &partial);
        EXPECT_GT(partial, 0) << "antialiased edges give partial coverage";
    }
    // 128 of 255 coverage at opacity 128: (128 * 128) / 255.
    EXPECT_EQ(128u * 128u / 255u, 64u);
}

TEST(MJATextGDIDrawBufferTest, AlphaTextIsClippedAtTheImageEdges)
{
    BufferWithFont s(140);
    const int width = 40, height = 16;
    struct Case
    {
        MJDrawRect rect;
        const char* what;
    };
    const Case cases[] = {
        {{-9, 3, 60, 20}, "left of the image: its right part shows at the left edge"},
        {{2, -7, 60, 20}, "above the image: its lower part shows at the top"},
        {{30, 6, 90, 26}, "past the right and the bottom"},
        {{-60, 0, 100, 16}, "wider than the image on both sides"},
        {{-200, 0, -100, 16}, "wholly left: nothing changes"},
        {{0, 40, 50, 60}, "wholly below: nothing changes"},
    };
    const char* text = "Wide Wag Wig Wog";
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        MJImage2 before = RGBAImage(width, height);
        MJImage2 image = RGBAImage(width, height);
        s.buffer.SetDrawImage(&image, nullptr);
        s.buffer.SetFont(s.font.Get());
        s.buffer.SetTextColour(0xFF0000FFu);
        s.buffer.DrawTextA(text, c.rect);
        // The layer's own drawing of the text at that place, cut by the image.
        MJBitmap coverage = Coverage(s.LayerFont(), width, height, c.rect, text);
        ExpectAlphaText(before, image, coverage, 0xFF0000FFu);
    }
}

TEST(MJATextGDIDrawBufferTest, InvertingAnImageMakesEveryPixelOpaque)
{
    MJATextGDIDrawBuffer buffer;
    MJImage2 image = RGBAImage(4, 2);
    const std::uint32_t before[] = {0x00000000u, 0x00FFFFFFu, 0xFFFFFFFFu, 0xFF000000u,
                                    0x80102030u, 0x01FF00FFu, 0xFF123456u, 0x7FFFFFFFu};
    const std::uint32_t after[] = {
        0xFF000000u, // transparent black: opaque black
        0xFF000000u, // transparent white: opaque black too
        0xFF000000u, // opaque white: opaque black
        0xFFFFFFFFu, // opaque black: opaque white
        0xFFEFDFCFu, 0xFF00FF00u, 0xFFEDCBA9u, 0xFF000000u,
    };
    for (int i = 0; i < 8; ++i)
        SetPixel(image, i % 4, i / 4, before[i]);
    buffer.SetDrawImage(&image, nullptr);
    // Partly outside the image: only the part inside is inverted.
    buffer.DrawInvertedRect(MJDrawRect(-5, -5, 50, 50));
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(Pixel(image, i % 4, i / 4), after[i]) << i;
    // An empty rectangle or one outside changes nothing.
    buffer.DrawInvertedRect(MJDrawRect(2, 0, 2, 2));
    buffer.DrawInvertedRect(MJDrawRect(4, 0, 9, 2));
    buffer.DrawInvertedRect(MJDrawRect(-9, 0, 0, 2));
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(Pixel(image, i % 4, i / 4), after[i]) << i;
}

TEST(MJATextGDIDrawBufferTest, TheDrawOffsetMovesTextAndInversionInBothModes)
{
    BufferWithFont s(120);
    const MJDrawRect layout(14, 23, 40, 40);
    const MJDrawRect landed = layout.Offset(-10, -20);

    // Image mode.
    MJImage2 image = RGBAImage(40, 30);
    s.buffer.SetDrawImage(&image, nullptr);
    s.buffer.SetDrawOffset(MJDrawPoint(-10, -20));
    EXPECT_EQ(s.buffer.GetDrawOffset(), MJDrawPoint(-10, -20));
    s.buffer.SetFont(s.font.Get());
    s.buffer.SetTextColour(0xFF000000u);
    s.buffer.DrawTextA("Hi", layout);
    MJImage2 before = RGBAImage(40, 30);
    ExpectAlphaText(before, image, Coverage(s.LayerFont(), 40, 30, landed, "Hi"), 0xFF000000u);
    MJImage2 inverted = RGBAImage(40, 30);
    s.buffer.SetDrawImage(&inverted, nullptr);
    s.buffer.DrawInvertedRect(MJDrawRect(12, 22, 15, 24));
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            EXPECT_EQ(Pixel(inverted, x, y),
                      MJDrawRect(2, 2, 5, 4).Contains(MJDrawPoint(x, y)) ? 0xFF000000u : 0u);

    // Device-context mode.
    MJBitmap picture(40, 30);
    picture.Fill(MJRGB(255, 255, 255));
    MJDC dc(picture);
    s.buffer.SetDrawDC(&dc, MJDrawRect());
    s.buffer.SetFont(s.font.Get());
    s.buffer.SetTextColour(0xFF000000u);
    s.buffer.SetTextBackgroundColour(0);
    s.buffer.DrawTextA("Hi", layout);
    MJBitmap expected(40, 30);
    expected.Fill(MJRGB(255, 255, 255));
    {
        MJDC edc(expected);
        edc.SelectFont(s.LayerFont());
        edc.SetBkMode(MJBkMode::Transparent);
        edc.TextOut(landed.left, landed.top, "Hi");
    }
    s.buffer.DrawInvertedRect(MJDrawRect(40, 40, 42, 41));
    for (int x = 30; x < 32; ++x)
        expected.SetPixel(x, 20, ~expected.GetPixel(x, 20) & 0xFFFFFFu);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            ASSERT_EQ(picture.GetPixel(x, y), expected.GetPixel(x, y)) << x << ", " << y;
}

TEST(MJATextGDIDrawBufferTest, DeviceContextModeColoursAndModeSwitches)
{
    BufferWithFont s;
    MJBitmap picture(20, 20);
    MJDC dc(picture);
    s.buffer.SetDrawDC(&dc, MJDrawRect(0, 0, 20, 20));

    // The colour goes through the colour transformation; the context has no
    // opacity.
    MJGeometry::MJColourTransformation redder;
    redder.SetOffset(50, 0, 0, 0);
    s.buffer.SetColourTransformation(redder);
    EXPECT_EQ(s.buffer.GetColourTransformation(), redder);
    s.buffer.SetTextColour(0x80030201u);
    EXPECT_EQ(dc.GetTextColour(), 0x00030233u);
    EXPECT_EQ(s.buffer.GetTextColour(), 0x00030233u);

    // The background is the context's while it is opaque; text is drawn
    // transparently once a background is set.
    dc.SetBkColour(MJRGB(1, 2, 3));
    dc.SetBkMode(MJBkMode::Opaque);
    EXPECT_EQ(s.buffer.GetTextBackgroundColour(), MJRGB(1, 2, 3));
    s.buffer.SetTextBackgroundColour(0xFFFFFFFFu);
    EXPECT_EQ(dc.GetBkMode(), MJBkMode::Transparent);
    EXPECT_EQ(s.buffer.GetTextBackgroundColour(), 0u);

    int position = 7, thickness = 3;
    s.buffer.SetUnderlinePosition(2, 2);
    s.buffer.GetUnderlinePosition(position, thickness);
    EXPECT_EQ(position, 7);
    EXPECT_EQ(thickness, -1);

    MJGeometry::MJTransformation2D moved;
    moved.SetTranslate(5, 5);
    s.buffer.SetDrawTransformation(moved);
    EXPECT_TRUE(s.buffer.GetDrawTransformation() == MJGeometry::MJTransformation2D());

    // Each mode switch releases the current font.
    s.buffer.SetFont(s.font.Get());
    EXPECT_EQ(s.buffer.GetFont().Get(), s.font.Get());
    MJImage2 image = RGBAImage(4, 4);
    s.buffer.SetDrawImage(&image, nullptr);
    EXPECT_FALSE(s.buffer.GetFont());
    s.buffer.SetFont(s.font.Get());
    s.buffer.SetDrawDC(&dc, MJDrawRect());
    EXPECT_FALSE(s.buffer.GetFont());
}

TEST(MJATextGDIDrawBufferTest, NothingIsDrawnWithoutAnOutputOrOnAnImageOfAnotherDepth)
{
    BufferWithFont s;
    s.buffer.SetFont(s.font.Get());
    s.buffer.DrawTextA("x", MJDrawRect(0, 0, 10, 10));
    s.buffer.DrawInvertedRect(MJDrawRect(0, 0, 10, 10));
    s.buffer.SetDrawJustificationSpace(3, 1);

    MJImage2 image;
    ASSERT_TRUE(image.Create(8, 8, 24, nullptr));
    std::memset(image.GetPtrToBits(), 0x55, image.GetBitmapSize());
    s.buffer.SetDrawImage(&image, nullptr);
    s.buffer.SetFont(s.font.Get());
    s.buffer.DrawTextA("x", MJDrawRect(0, 0, 10, 10));
    s.buffer.DrawInvertedRect(MJDrawRect(0, 0, 10, 10));
    for (int i = 0; i < image.GetBitmapSize(); ++i)
        ASSERT_EQ(image.GetPtrToBits()[i], 0x55) << i;
}

// A picture for a person: alpha text in several colours and opacities, a
// justified line and a selection inverted over it, laid over a checkerboard
// (left) with the alpha channel as grey (right).
TEST(MJATextGDIDrawBufferTest, PictureOfAlphaTextAndSelection)
{
    MJATextGDIDrawBuffer buffer;
    MJImage2 image = RGBAImage(160, 72);
    buffer.SetDrawImage(&image, nullptr);
    struct Line
    {
        const char* face;
        int size;
        bool bold, italic, underline;
        std::uint32_t colour;
        const char* text;
    };
    const Line lines[] = {
        {"Arial", 120, false, false, false, 0xFF000000u, "Opaque black"},
        {"Times New Roman", 140, true, false, false, 0x800000FFu, "Half red, bold"},
        {"Courier New", 100, false, true, true, 0xFFFF8000u, "Italic, lined"},
    };
    int top = 2;
    for (const Line& line : lines)
    {
        MJATextFont font =
            buffer.GetFont(line.face, line.size, line.bold, line.italic, line.underline);
        buffer.SetFont(font.Get());
        buffer.SetTextColour(line.colour);
        buffer.DrawTextA(line.text, MJDrawRect(4, top, 156, top + 20));
        top += buffer.GetFontMetrics(font.Get())->height + 1;
    }
    MJATextFont font = buffer.GetFont("Arial", 100, false, false, false);
    buffer.SetFont(font.Get());
    buffer.SetTextColour(0xFF008000u);
    buffer.SetDrawJustificationSpace(12, 2);
    buffer.DrawTextA("a justified line", MJDrawRect(4, top, 156, top + 14));
    buffer.ResetDrawJustificationSpace();
    buffer.DrawInvertedRect(MJDrawRect(30, 18, 80, 34));

    MJBitmap picture(320, 72);
    for (int y = 0; y < 72; ++y)
        for (int x = 0; x < 160; ++x)
        {
            std::uint32_t p = Pixel(image, x, y);
            int a = static_cast<int>(p >> 24);
            int square = ((x / 8) + (y / 8)) % 2 ? 255 : 204;
            auto mix = [&](int c) { return (c * a + square * (255 - a)) / 255; };
            picture.SetPixel(x, y,
                             MJRGB(mix((p >> 16) & 0xFF), mix((p >> 8) & 0xFF), mix(p & 0xFF)));
            picture.SetPixel(160 + x, y, MJRGB(a, a, a));
        }
    std::string why;
    EXPECT_TRUE(MJMatchesReference(
        picture, std::string(ONDREL_TEXT_REFERENCES) + "/MJATextGDIDrawBuffer.alpha-text.png",
        &why))
        << why;
}
