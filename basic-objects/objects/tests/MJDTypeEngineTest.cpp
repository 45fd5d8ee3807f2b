#include "basic-objects/objects/MJDTypeEngine.h"
#include "basic-objects/objects/tests/MJDTypeTestPictures.h"

#include <gtest/gtest.h>

#include "tools/testing/OndrelTestFolder.h"

#include <algorithm>
#include <barrier>
#include <climits>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

using MJGeometry::MJPoint2D;

namespace
{

MJDTypePath Rectangle(double left, double top, double right, double bottom)
{
    MJDTypePath path;
    path.MoveTo(MJPoint2D(left, top));
    path.LineTo(MJPoint2D(right, top));
    path.LineTo(MJPoint2D(right, bottom));
    path.LineTo(MJPoint2D(left, bottom));
    path.Close();
    return path;
}

class MJDTypeEngineTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_engine.Initialise(200000)); }
    MJDTypeEngine m_engine;
};

} // namespace

TEST_F(MJDTypeEngineTest, OneColourStyleForEachColour)
{
    MJDTypeColourStyle* red = m_engine.GetColourStyle(0xFFFF0000u);
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(m_engine.GetColourStyle(0xFFFF0000u), red);
    EXPECT_EQ(m_engine.GetTotalColourStyles(), 1);

    MJDTypeColourStyle* halfRed = m_engine.GetColourStyle(0x80FF0000u);
    ASSERT_NE(halfRed, nullptr);
    EXPECT_NE(halfRed, red);
    EXPECT_EQ(m_engine.GetTotalColourStyles(), 2);
    EXPECT_EQ(red->m_transparency, 0);
    EXPECT_EQ(halfRed->m_transparency, 127);
}

TEST(MJDTypeEngineStartTest, AnEngineNotStartedDrawsNothingAndAnswersNone)
{
    MJDTypeEngine engine;
    EXPECT_EQ(engine.GetColourStyle(0xFF000000u), nullptr);
    EXPECT_EQ(engine.GetFont("DejaVu Sans", false, false, 0), nullptr);
    MJDTypeAlphaImage alpha;
    engine.RenderPathToAlpha(alpha, Rectangle(0, 0, 4, 4), 0, 0);
    EXPECT_EQ(alpha.GetBuffer(), nullptr);
}

TEST_F(MJDTypeEngineTest, AnUnknownFaceFallsBackToTimesNewRomanThenToNone)
{
    MJDTypeFontList list;
    list.AddFont({"DejaVu Sans", false, false, "/fonts/DejaVuSans.ttf", 0});
    m_engine.GetFontList() = list;
    EXPECT_EQ(m_engine.GetFont("No Such Face", true, false, 2), nullptr);

    list.AddFont({"Liberation Serif", false, false, "/fonts/LiberationSerif-Regular.ttf", 0});
    list.AddFont({"Liberation Serif", true, false, "/fonts/LiberationSerif-Bold.ttf", 0});
    m_engine.GetFontList() = list;
    MJDTypeFontFilePtr font = m_engine.GetFont("No Such Face", true, false, 2);
    ASSERT_NE(font, nullptr);
    EXPECT_STREQ(font->m_faceName, "Liberation Serif");
    EXPECT_TRUE(font->m_bold);
    font = m_engine.GetFont("dejavu sans", false, false, 2);
    ASSERT_NE(font, nullptr);
    EXPECT_STREQ(font->m_faceName, "DejaVu Sans");
}

TEST_F(MJDTypeEngineTest, TheInstalledFontsAreListed)
{
    MJDTypeFontFilePtr font = m_engine.GetFont("Arial", false, true, 2);
    ASSERT_NE(font, nullptr);
    EXPECT_STREQ(font->m_faceName, "Liberation Sans");
    EXPECT_TRUE(font->m_italic);
}

TEST_F(MJDTypeEngineTest, ASquareRenderedToAnAlphaImage)
{
    // Half a pixel off the grid: the edges cover half of their pixels.
    MJDTypeAlphaImage alpha;
    m_engine.RenderPathToAlpha(alpha, Rectangle(10.5, 20.5, 30.5, 40.5), 0, 0);
    ASSERT_NE(alpha.GetBuffer(), nullptr);
    EXPECT_EQ(alpha.GetX(), 10);
    EXPECT_EQ(alpha.GetY(), -20);
    EXPECT_EQ(alpha.GetRowLength(), 21);
    EXPECT_EQ(alpha.GetRowCount(), 21);
    EXPECT_EQ(alpha.GetTransparency(20, 30), 0);
    EXPECT_EQ(alpha.GetTransparency(11, 21), 0);
    EXPECT_EQ(alpha.GetTransparency(5, 30), 255);
    EXPECT_EQ(alpha.GetTransparency(20, 45), 255);
    EXPECT_NEAR(alpha.GetTransparency(10, 30), 128, 3);
    EXPECT_NEAR(alpha.GetTransparency(30, 30), 128, 3);
    EXPECT_NEAR(alpha.GetTransparency(20, 20), 128, 3);
    EXPECT_NEAR(alpha.GetTransparency(10, 20), 191, 3);

    // The offset moves the buffer.
    m_engine.RenderPathToAlpha(alpha, Rectangle(0, 0, 4, 4), 100, -50);
    EXPECT_EQ(alpha.GetX(), 100);
    EXPECT_EQ(alpha.GetY(), 50);
    EXPECT_EQ(alpha.GetTransparency(101, -49), 0);
}

TEST_F(MJDTypeEngineTest, TheAlphaBufferRunsBottomUp)
{
    // A triangle in the top-left half of its box.
    MJDTypePath path;
    path.MoveTo(MJPoint2D(0, 0));
    path.LineTo(MJPoint2D(10, 0));
    path.LineTo(MJPoint2D(0, 10));
    MJDTypeAlphaImage alpha;
    m_engine.RenderPathToAlpha(alpha, path, 0, 0);
    ASSERT_NE(alpha.GetBuffer(), nullptr);
    const std::uint8_t* firstRow = alpha.GetBuffer();
    const std::uint8_t* lastRow = alpha.GetBuffer() + 9 * alpha.GetRowLength();
    EXPECT_EQ(firstRow[9], 255); // bottom right: empty
    EXPECT_EQ(lastRow[1], 0);    // top left: covered
}

TEST_F(MJDTypeEngineTest, ContoursFillEvenOdd)
{
    // The inner square runs the same way as the outer one: a hole all the same.
    MJDTypePath path = Rectangle(0, 0, 30, 30);
    path.MoveTo(MJPoint2D(10, 10));
    path.LineTo(MJPoint2D(20, 10));
    path.LineTo(MJPoint2D(20, 20));
    path.LineTo(MJPoint2D(10, 20));
    MJDTypeAlphaImage alpha;
    m_engine.RenderPathToAlpha(alpha, path, 0, 0);
    EXPECT_EQ(alpha.GetTransparency(5, 5), 0);
    EXPECT_EQ(alpha.GetTransparency(15, 15), 255);
}

TEST_F(MJDTypeEngineTest, EmptyOrHugePathsGiveNoBuffer)
{
    MJDTypeAlphaImage alpha;
    m_engine.RenderPathToAlpha(alpha, MJDTypePath(), 0, 0);
    EXPECT_EQ(alpha.GetBuffer(), nullptr);
    m_engine.RenderPathToAlpha(alpha, Rectangle(0, 0, 100000, 100000), 0, 0);
    EXPECT_EQ(alpha.GetBuffer(), nullptr);
}

TEST_F(MJDTypeEngineTest, TheTargetFormatFollowsTheDepth)
{
    const struct
    {
        int depth;
        int format;
    } cases[] = {{8, 1}, {16, 4}, {24, 0}, {32, 3}, {1, -1}};
    for (const auto& c : cases)
    {
        MJImage2 image;
        ASSERT_TRUE(image.Create(4, 4, c.depth, nullptr)) << c.depth;
        m_engine.SetTargetImage(&image, nullptr, -1);
        EXPECT_EQ(m_engine.GetTargetFormat(), c.format) << c.depth;
        EXPECT_EQ(m_engine.GetTargetRect(), MJRect(0, 0, 4, 4));
    }
}

TEST_F(MJDTypeEngineTest, RenderingToAlphaLeavesTheTargetAsItWas)
{
    MJImage2 image;
    MJDTypeTestMakeImage(image, 40, 40, 0xFFFFFFFFu);
    const MJRect clip(0, 0, 20, 40);
    m_engine.SetTargetImage(&image, &clip, 3);
    MJDTypeAlphaImage alpha;
    m_engine.RenderPathToAlpha(alpha, Rectangle(0, 0, 40, 40), 0, 0);
    EXPECT_EQ(m_engine.GetTargetImage(), &image);
    EXPECT_EQ(m_engine.GetTargetRect(), clip);
    EXPECT_EQ(m_engine.GetTargetFormat(), 3);

    // And drawing still lands there, within the clip.
    m_engine.SelectColourStyle(m_engine.GetColourStyle(0xFF0000FFu));
    m_engine.DrawPath(Rectangle(0, 0, 40, 40), 0, 0);
    EXPECT_EQ(MJDTypeTestPixel(image, 10, 10), 0xFF0000FFu);
    EXPECT_EQ(MJDTypeTestPixel(image, 30, 10), 0xFFFFFFFFu);
}

TEST_F(MJDTypeEngineTest, AHalfTransparentFillBlendsOnARGB)
{
    MJImage2 image;
    MJDTypeTestMakeImage(image, 40, 40, 0xFFFFFFFFu);
    m_engine.SetTargetImage(&image, nullptr, -1);
    m_engine.SelectColourStyle(m_engine.GetColourStyle(0x80FF0000u));
    m_engine.DrawPath(Rectangle(10, 10, 30, 30), 0, 0);
    MJDTypeTestSavePicture(image, "half-transparent-fill");
    EXPECT_TRUE(MJDTypeTestNear(MJDTypeTestPixel(image, 20, 20), 0xFFFF7F7Fu, 1))
        << std::hex << MJDTypeTestPixel(image, 20, 20);
    EXPECT_EQ(MJDTypeTestPixel(image, 5, 5), 0xFFFFFFFFu);
    // Over a transparent background the colour keeps its own alpha.
    MJDTypeTestMakeImage(image, 40, 40, 0x00000000u);
    m_engine.DrawPath(Rectangle(10, 10, 30, 30), 0, 0);
    EXPECT_EQ(MJDTypeTestPixel(image, 20, 20) >> 24, 0x80u);
}

TEST_F(MJDTypeEngineTest, PathsFarOutsideTheTargetAreClipped)
{
    MJImage2 image;
    MJDTypeTestMakeImage(image, 20, 20, 0xFFFFFFFFu);
    m_engine.SetTargetImage(&image, nullptr, -1);
    m_engine.SelectColourStyle(m_engine.GetColourStyle(0xFF000000u));
    m_engine.DrawPath(Rectangle(-1e12, -1e12, 1e12, 10), 0, 0);
    EXPECT_EQ(MJDTypeTestPixel(image, 5, 5), 0xFF000000u);
    EXPECT_EQ(MJDTypeTestPixel(image, 5, 15), 0xFFFFFFFFu);
}

TEST(MJDTypeEngineRegistryTest, EachThreadHasItsOwnEngineUntilItEnds)
{
    MJDTypeEngine* mine = GetThreadEngine();
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(GetThreadEngine(), mine);
    const int before = MJDTypeEngineRegistry::Get().GetTotalEngines();

    // Both workers hold their engines at once, so that the addresses differ.
    MJDTypeEngine* engines[2] = {};
    MJDTypeFontFilePtr fonts[2];
    std::barrier meet(2);
    auto work = [&](int i)
    {
        engines[i] = GetThreadEngine();
        EXPECT_EQ(GetThreadEngine(), engines[i]);
        fonts[i] = engines[i]->GetFont("DejaVu Sans", false, false, 0);
        meet.arrive_and_wait();
        EXPECT_EQ(MJDTypeEngineRegistry::Get().GetTotalEngines(), before + 2);
        meet.arrive_and_wait();
    };
    std::thread first(work, 0), second(work, 1);
    first.join();
    second.join();
    EXPECT_NE(engines[0], engines[1]);
    EXPECT_NE(engines[0], mine);
    EXPECT_NE(engines[1], mine);
    // The ended threads' engines are gone; what they gave out is not.
    EXPECT_EQ(MJDTypeEngineRegistry::Get().GetTotalEngines(), before);
    ASSERT_NE(fonts[0], nullptr);
    EXPECT_STREQ(fonts[0]->m_faceName, "DejaVu Sans");
}

TEST_F(MJDTypeEngineTest, TypefacesAreKeptPerFontAndMatrix)
{
    MJDTypeFontFilePtr font = m_engine.GetFont("DejaVu Sans", false, false, 0);
    ASSERT_NE(font, nullptr);
    const MJGeometry::MJTransformation2D identity;
    MJDTypeTypeface* twelve = m_engine.GetTypefaceInstance(font, 12.0, identity);
    ASSERT_NE(twelve, nullptr);
    EXPECT_EQ(m_engine.GetTypefaceInstance(font, 12.0, identity), twelve);
    EXPECT_NE(m_engine.GetTypefaceInstance(font, 24.0, identity), twelve);
    // 12 points are 16 pixels, in the engine's rounding of 4/3; DejaVu has
    // 2048 units to the em.
    EXPECT_DOUBLE_EQ(twelve->m_matrix[0], 12.0 * 1.333333 / 2048);
    EXPECT_EQ(twelve->m_matrix[1], 0.0);

    MJDTypeFontFile missing = *font;
    missing.m_path = "/no/such/font.ttf";
    EXPECT_EQ(m_engine.GetTypefaceInstance(std::make_shared<const MJDTypeFontFile>(missing), 12.0,
                                           identity),
              nullptr);
}

TEST_F(MJDTypeEngineTest, TextIsDrawnUprightOnItsBaselineAndMeasured)
{
    MJDTypeFontFilePtr font = m_engine.GetFont("DejaVu Sans", false, false, 0);
    ASSERT_NE(font, nullptr);
    MJDTypeTypeface* big = m_engine.GetTypefaceInstance(font, 60.0, {});
    ASSERT_NE(big, nullptr);
    MJImage2 image;
    MJDTypeTestMakeImage(image, 240, 100, 0xFFFFFFFFu);
    m_engine.SetTargetImage(&image, nullptr, -1);
    m_engine.SelectColourStyle(m_engine.GetColourStyle(0xFF000000u));
    // An 'L' and an 'O' on a baseline at y = 90.
    const int advance = m_engine.DrawText(10, 90, big, "LO", 0);
    MJDTypeTestSavePicture(image, "text-upright");
    auto dark = [&](int x, int y) { return (MJDTypeTestPixel(image, x, y) & 0xFF) < 64; };
    auto light = [&](int x, int y) { return (MJDTypeTestPixel(image, x, y) & 0xFF) > 192; };
    // The L's stem on the left from the cap height down, its foot at the
    // baseline to the right, nothing above the foot on the right.
    EXPECT_TRUE(dark(22, 40));
    EXPECT_TRUE(dark(22, 85));
    EXPECT_TRUE(dark(50, 85));
    EXPECT_TRUE(light(50, 40));
    EXPECT_TRUE(light(22, 95)) << "nothing below the baseline";
    // The O's counter is a hole: its middle is empty, its sides are not.
    const int o = 10 + m_engine.DrawText(0, 0, big, "L", 0);
    EXPECT_TRUE(light(o + 32, 60));
    EXPECT_TRUE(dark(o + 9, 60));

    // Advances add up, and measuring draws nothing new.
    EXPECT_GT(advance, 60);
    EXPECT_NEAR(m_engine.DrawText(0, -500, big, "LOLO", 0), 2 * advance, 1);
    EXPECT_EQ(m_engine.DrawText(0, 0, big, "", 0), 0);
    // A character the font lacks takes a space's width, as the layout
    // gives it.
    const char16_t unknown[] = {0xE123, 0};
    EXPECT_EQ(m_engine.DrawTextW(0, -500, big, unknown, 0),
              m_engine.DrawText(0, -500, big, " ", 0));
}

// A text placed at a scale no outline can be drawn at (a damaged project's
// placement) leaves the picture as it was and measures as far as an int
// reaches, or nothing at all for a scale that is not a number.
TEST_F(MJDTypeEngineTest, AScaleNoGlyphCanBeDrawnAtDrawsNothingAndMeasuresWithinInt)
{
    MJDTypeFontFilePtr font = m_engine.GetFont("DejaVu Sans", false, false, 0);
    ASSERT_NE(font, nullptr);
    MJImage2 image;
    MJDTypeTestMakeImage(image, 240, 100, 0xFFFFFFFFu);
    m_engine.SetTargetImage(&image, nullptr, -1);
    m_engine.SelectColourStyle(m_engine.GetColourStyle(0xFF000000u));
    const struct
    {
        double m_scale;
        int m_advance;
    } cases[] = {{-5.4e230, INT_MIN}, {5.4e230, INT_MAX}, {1e12, INT_MAX}, {std::nan(""), 0}};
    for (const auto& c : cases)
    {
        MJGeometry::MJTransformation2D huge;
        huge.AppendScale(c.m_scale, 1);
        MJDTypeTypeface* face = m_engine.GetTypefaceInstance(font, 60.0, huge);
        if (std::isnan(c.m_scale) && face == nullptr)
            continue;
        ASSERT_NE(face, nullptr) << c.m_scale;
        EXPECT_EQ(m_engine.DrawText(10, 90, face, "LO", 0), c.m_advance) << c.m_scale;
        for (int y = 0; y < 100; y += 5)
            for (int x = 0; x < 240; x += 5)
                ASSERT_EQ(MJDTypeTestPixel(image, x, y), 0xFFFFFFFFu) << c.m_scale;
    }
}

// A character no font holds ("日" in a Latin face) is drawn as an open box
// where the layout leaves it room, so that the user sees something is
// there; the letters after it keep their places.
TEST_F(MJDTypeEngineTest, ACharacterTheFontLacksIsDrawnAsABox)
{
    MJDTypeFontFilePtr font = m_engine.GetFont("DejaVu Sans", false, false, 0);
    ASSERT_NE(font, nullptr);
    MJDTypeTypeface* big = m_engine.GetTypefaceInstance(font, 60.0, {});
    ASSERT_NE(big, nullptr);
    const char16_t sun[] = {u'L', 0x65E5, u'L', 0};
    const char16_t spaced[] = {u'L', u' ', u'L', 0};
    EXPECT_EQ(m_engine.DrawTextW(0, -500, big, sun, 0),
              m_engine.DrawTextW(0, -500, big, spaced, 0));
    MJImage2 image;
    MJDTypeTestMakeImage(image, 240, 100, 0xFFFFFFFFu);
    m_engine.SetTargetImage(&image, nullptr, -1);
    m_engine.SelectColourStyle(m_engine.GetColourStyle(0xFF000000u));
    m_engine.DrawTextW(10, 90, big, sun, 0);
    MJDTypeTestSavePicture(image, "text-missing-box");
    auto dark = [&](int x, int y) { return (MJDTypeTestPixel(image, x, y) & 0xFF) < 128; };
    const int l = m_engine.DrawText(0, -500, big, "L", 0);
    const int space = m_engine.DrawText(0, -500, big, " ", 0);
    const int left = 10 + l, right = left + space;
    // Each column of the box's room: ink at its sides, the middle empty at
    // half its height, a bottom and a top stroke.
    int inked = 0;
    for (int x = left; x < right; ++x)
        inked += dark(x, 88) ? 1 : 0;
    EXPECT_GT(inked, space / 2) << "the bottom stroke";
    EXPECT_FALSE(dark((left + right) / 2, 70)) << "the box is open";
    bool side = false;
    for (int x = left; x < left + space / 3; ++x)
        side = side || dark(x, 70);
    EXPECT_TRUE(side) << "the left side";
}

TEST(MJDTypeEngineGlyphCacheTest, CachedGlyphsDrawTheSamePixelsAsRasterisedOnes)
{
    // One engine rasterises every glyph, one keeps them all, one keeps so
    // little that its glyphs are dropped again and again.
    MJDTypeEngine direct, cached, small;
    ASSERT_TRUE(direct.Initialise(0));
    ASSERT_TRUE(cached.Initialise(8 << 20));
    ASSERT_TRUE(small.Initialise(3000));
    MJGeometry::MJTransformation2D turned;
    turned.AppendRotateDegrees(17);
    struct Case
    {
        const char* name;
        const MJGeometry::MJTransformation2D* t;
        const char* face;
        bool bold;
        double x, y;
        MJRect clip;
    };
    const MJGeometry::MJTransformation2D upright;
    // Fractional and whole pens, a clip through the glyphs, text running off
    // the picture's edges (curves crossing 0) and far beyond them, a turned
    // line (sub-pixel rows).
    const Case cases[] = {
        {"upright", &upright, "DejaVu Sans", false, 3.3, 40.7, {0, 0, 300, 120}},
        {"whole", &upright, "DejaVu Sans", false, 3, 40, {0, 0, 300, 120}},
        {"clipped", &upright, "DejaVu Sans", false, -5.45, 30.2, {17, 11, 201, 33}},
        {"edges", &upright, "DejaVu Sans", false, 250.9, 125.01, {0, 0, 300, 120}},
        {"far", &upright, "DejaVu Sans", false, -40000.5, 50.5, {0, 0, 300, 120}},
        {"turned", &turned, "DejaVu Sans", false, 20.61, 20.39, {0, 0, 300, 120}},
        {"bold", &upright, "DejaVu Sans", true, 7.77, 100.33, {0, 0, 300, 120}},
    };
    const char text[] = "Whose quick glyphs, twice: Whose quick glyphs!";
    for (const Case& c : cases)
    {
        std::vector<std::uint32_t> pictures[3];
        MJDTypeEngine* engines[3] = {&direct, &cached, &small};
        for (int e = 0; e < 3; ++e)
        {
            MJDTypeEngine& engine = *engines[e];
            MJDTypeFontFilePtr font = engine.GetFont(c.face, c.bold, false, 0);
            ASSERT_NE(font, nullptr);
            MJDTypeTypeface* typeface = engine.GetTypefaceInstance(font, 14.0, *c.t);
            ASSERT_NE(typeface, nullptr);
            MJImage2 image;
            MJDTypeTestMakeImage(image, 300, 120, 0xFFFFFFFFu);
            engine.SetTargetImage(&image, &c.clip, -1);
            engine.SelectColourStyle(engine.GetColourStyle(0xC0203040u));
            // Twice over the same place: the second time from the cache.
            for (int pass = 0; pass < 2; ++pass)
                engine.DrawText(c.x, c.y + pass * 0.25, typeface, text, 0);
            for (int y = 0; y < 120; ++y)
                for (int x = 0; x < 300; ++x)
                    pictures[e].push_back(MJDTypeTestPixel(image, x, y));
            engine.ClearTarget();
        }
        EXPECT_EQ(pictures[1], pictures[0]) << c.name;
        EXPECT_EQ(pictures[2], pictures[0]) << c.name;
        EXPECT_NE(std::count(pictures[0].begin(), pictures[0].end(), 0xFFFFFFFFu),
                  std::ptrdiff_t(pictures[0].size()) * (std::string(c.name) != "far"))
            << c.name << ": the text drew nothing to compare";
    }
}

namespace
{
// A copy of the font file whose every glyph but the missing-glyph box (glyph
// 0) claims more contours than its data holds: its names and character map
// read, its outlines do not.
std::string DamagedCopy(const std::string& from, const std::string& to)
{
    std::ifstream in(from, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto u16 = [&](std::size_t at)
    { return (unsigned(std::uint8_t(bytes[at])) << 8) | std::uint8_t(bytes[at + 1]); };
    const auto u32 = [&](std::size_t at) { return (u16(at) << 16) | u16(at + 2); };
    if (bytes.size() < 12)
        return std::string();
    std::size_t glyf = 0, loca = 0, head = 0, maxp = 0;
    for (unsigned i = 0; i < u16(4); ++i)
    {
        const std::size_t entry = 12 + 16 * i;
        const std::string tag = bytes.substr(entry, 4);
        const std::size_t offset = u32(entry + 8);
        if (tag == "glyf")
            glyf = offset;
        else if (tag == "loca")
            loca = offset;
        else if (tag == "head")
            head = offset;
        else if (tag == "maxp")
            maxp = offset;
    }
    if (glyf == 0 || loca == 0 || head == 0 || maxp == 0)
        return std::string();
    const bool longOffsets = u16(head + 50) != 0;
    const unsigned glyphs = u16(maxp + 4);
    for (unsigned g = 1; g < glyphs; ++g)
    {
        const std::size_t start = longOffsets ? u32(loca + 4 * g) : 2 * u16(loca + 2 * g);
        const std::size_t end = longOffsets ? u32(loca + 4 * g + 4) : 2 * u16(loca + 2 * g + 2);
        if (end > start)
        {
            bytes[glyf + start] = 0x7F;
            bytes[glyf + start + 1] = 0x00;
        }
    }
    std::ofstream(to, std::ios::binary) << bytes;
    return to;
}
} // namespace

// A glyph the font has but cannot read is drawn as the font's missing-glyph
// box, with that box's advance, and the font says it is damaged.
TEST_F(MJDTypeEngineTest, AGlyphThatCannotBeReadShowsAsTheMissingGlyphBox)
{
    OndrelTestFolder folder;
    const std::string path =
        DamagedCopy("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", folder.Join("Damaged.ttf"));
    if (path.empty())
        GTEST_SKIP() << "DejaVu Sans is not installed (tools/install-deps.sh)";
    MJDTypeFontList list;
    list.SetKit(&MJDTypeFontKit::GetFreeType());
    list.AddFont({"Damaged Sans", false, false, path.c_str(), 0});
    m_engine.GetFontList() = list;
    MJDTypeFontFilePtr font = m_engine.GetFont("Damaged Sans", false, false, 0);
    ASSERT_NE(font, nullptr);
    EXPECT_TRUE(font->IsGlyphDamaged('L'));
    EXPECT_FALSE(font->IsGlyphDamaged(0xE123)) << "a character the font lacks is no damage";
    MJDTypeTypeface* big = m_engine.GetTypefaceInstance(font, 60.0, {});
    ASSERT_NE(big, nullptr);
    MJImage2 image;
    MJDTypeTestMakeImage(image, 240, 100, 0xFFFFFFFFu);
    m_engine.SetTargetImage(&image, nullptr, -1);
    m_engine.SelectColourStyle(m_engine.GetColourStyle(0xFF000000u));
    const int advance = m_engine.DrawText(10, 90, big, "LL", 0);
    MJDTypeTestSavePicture(image, "text-damaged");
    EXPECT_GT(advance, 40);
    int ink = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 240; ++x)
            ink += (MJDTypeTestPixel(image, x, y) & 0xFF) < 64 ? 1 : 0;
    EXPECT_GT(ink, 100) << "the boxes are drawn";
}

// The FreeType kit walks a glyph's outline into the shape itself; whatever
// the glyph (contours starting off the curve, runs of off-curve points, a
// stand-in bold's grown outline, a slanted matrix), the shape is the one the
// outline's generic conversion makes, bit for bit.
TEST(MJDTypeFreeTypeKitTest, GlyphShapesAreTheOutlinesConversion)
{
    // The DejaVu faces have contours that start off the curve, with the
    // last point on it and off it.
    const char* const paths[] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                 "/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf",
                                 "/usr/share/fonts/truetype/liberation/LiberationSerif-Italic.ttf"};
    // Upright, and slanted with a stand-in bold.
    struct Style
    {
        double matrix[4];
        int emboldening;
    };
    const Style styles[] = {{{0.05, 0.0, 0.0, 0.05}, 0}, {{0.0213, -0.0044, 0.0, 0.0213}, 1}};
    MJDTypeFontKit& kit = MJDTypeFontKit::GetFreeType();
    int fonts = 0;
    int glyphs = 0;
    for (const char* path : paths)
    {
        if (!std::ifstream(path))
            continue;
        ++fonts;
        MJDTypeFontFile font{"Compared", false, false, path, 0};
        for (unsigned code = 0x21; code < 0x500; ++code)
            for (const Style& style : styles)
            {
                const double* matrix = style.matrix;
                const int emboldening = style.emboldening;
                MJGeometry::MJMultiPolyShape walked, converted;
                const bool found = kit.GetGlyphShape(font, code, matrix, emboldening, walked);
                ASSERT_EQ(found, kit.MJDTypeFontKit::GetGlyphShape(font, code, matrix, emboldening,
                                                                   converted))
                    << path << " " << code;
                glyphs += found ? 1 : 0;
                ASSERT_EQ(walked.GetTotalContours(), converted.GetTotalContours());
                for (int c = 0; c < walked.GetTotalContours(); ++c)
                {
                    std::vector<MJGeometry::MJMultiPolyShape::Point> a(walked.GetContourBegin(c),
                                                                       walked.GetContourEnd(c));
                    std::vector<MJGeometry::MJMultiPolyShape::Point> b(converted.GetContourBegin(c),
                                                                       converted.GetContourEnd(c));
                    ASSERT_EQ(a.size(), b.size()) << path << " " << code << " " << c;
                    for (std::size_t i = 0; i < a.size(); ++i)
                    {
                        ASSERT_EQ(a[i].m_type, b[i].m_type) << path << " " << code;
                        ASSERT_EQ(a[i].m_position, b[i].m_position) << path << " " << code;
                        ASSERT_EQ(std::signbit(a[i].m_position.x), std::signbit(b[i].m_position.x));
                        ASSERT_EQ(std::signbit(a[i].m_position.y), std::signbit(b[i].m_position.y));
                    }
                }
            }
    }
    if (fonts == 0)
        GTEST_SKIP() << "DejaVu and Liberation are not installed (tools/install-deps.sh)";
    EXPECT_GT(glyphs, 1000);
}
