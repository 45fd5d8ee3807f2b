/*
 * Checks a gradient fill that writes straight into a 32-bit pixel buffer, together with the
 * helpers beside it that convert colours, find the gradient's end points, repair stop ratios and
 * build colour tables. The drawing tests go through Image, which fills its buffer with a sentinel
 * first, so a pixel that was not written can be told from one that was. Stops have ratios from 0
 * to 255, and the tests look mainly at where those two ends land. Results are compared as pixels,
 * whose byte order differs from that of the colour words passed in.
 */
#include "controls/MJRatioGraduatedFill.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace
{
constexpr std::uint32_t Red = 0xFF0000FFu; // colour words: 0xAABBGGRR
constexpr std::uint32_t Green = 0xFF00FF00u;
constexpr std::uint32_t Blue = 0xFFFF0000u;
// Red and Blue are both opaque, so a pixel between them has FF in its top byte; 12 there marks one
// that was never drawn.
constexpr std::uint32_t Sentinel = 0x12345678u;

// A 32-bit image in memory, pre-filled so that untouched pixels show.
struct Image
{
    Image(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w * h), Sentinel) {}
    std::uint8_t* Bits() { return reinterpret_cast<std::uint8_t*>(pixels.data()); }
    std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
    // Rows follow one another without padding, so the stride is width * 4. The arrays hold two
    // stops, so count may be 0 to 2. Angles are given in degrees here and passed on in radians.
    bool Draw(const MJDrawRect& rect, int kind, double degrees, int count = 2)
    {
        const std::uint32_t colours[] = {Red, Blue};
        const int ratios[] = {0, 255};
        return MJRatioGraduatedFill::DrawRatioFill(Bits(), width, height, width * 4, rect, kind,
                                                   colours, ratios, count, degrees * M_PI / 180);
    }
    int width;
    int height;
    std::vector<std::uint32_t> pixels;
};

// Both come from the function under test, so the test below pins the conversion itself against a
// literal.
const std::uint32_t RedPixel = MJRatioGraduatedFill::ColourToPixel(Red);
const std::uint32_t BluePixel = MJRatioGraduatedFill::ColourToPixel(Blue);
} // namespace

TEST(MJRatioGraduatedFillTest, PixelsAreBlueGreenRedAlphaBytes)
{
    // Red and blue change places while alpha and green stay: the word has alpha 80, blue 33, green
    // 22 and red 11, and the pixel reads 80, 11, 22, 33 from the top byte down.
    EXPECT_EQ(MJRatioGraduatedFill::ColourToPixel(0x80332211u), 0x80112233u);
}

// Linear fills hit position 0 at one corner and 255 at the opposite one.
TEST(MJRatioGraduatedFillTest, LinearEndsAtOppositeCorners)
{
    struct Case
    {
        double degrees;
        MJDrawPoint zero;
        MJDrawPoint full;
    };
    // Because y runs downwards, 45 degrees points to the lower right and -45 to the upper right,
    // so the latter starts at the bottom left pixel 0,19. At 0 and 90 degrees a whole edge shares
    // the end colour, and its corner stands for it.
    const Case cases[] = {
        {0, {0, 0}, {39, 19}},  // left edge to right edge
        {45, {0, 0}, {39, 19}}, // top left to bottom right
        {90, {0, 0}, {39, 19}}, // top to bottom
        {180, {39, 19}, {0, 0}}, {-45, {0, 19}, {39, 0}},
    };
    for (const Case& c : cases)
    {
        Image image(40, 20);
        ASSERT_TRUE(
            image.Draw(MJDrawRect(0, 0, 40, 20), MJRatioGraduatedFill::KindLinear, c.degrees));
        EXPECT_EQ(image.At(c.zero.x, c.zero.y), RedPixel) << c.degrees;
        EXPECT_EQ(image.At(c.full.x, c.full.y), BluePixel) << c.degrees;
    }
    // At 0 degrees a column is one colour; at 90 a row is.
    Image across(40, 20);
    across.Draw(MJDrawRect(0, 0, 40, 20), MJRatioGraduatedFill::KindLinear, 0);
    EXPECT_EQ(across.At(17, 0), across.At(17, 19));
    // Over 40 columns the position rises by about 6.5 of 255 per column, enough for neighbours to
    // differ.
    EXPECT_NE(across.At(17, 0), across.At(18, 0));
    Image down(40, 20);
    down.Draw(MJDrawRect(0, 0, 40, 20), MJRatioGraduatedFill::KindLinear, 90);
    EXPECT_EQ(down.At(0, 7), down.At(39, 7));
}

TEST(MJRatioGraduatedFillTest, RadialPutsPositionZeroAtTheCorners)
{
    // Odd sizes give the image one middle pixel, 20,10, which takes position 255 exactly.
    Image image(41, 21);
    ASSERT_TRUE(image.Draw(MJDrawRect(0, 0, 41, 21), MJRatioGraduatedFill::KindRadial, 0));
    for (MJDrawPoint corner :
         {MJDrawPoint(0, 0), MJDrawPoint(40, 0), MJDrawPoint(0, 20), MJDrawPoint(40, 20)})
        EXPECT_EQ(image.At(corner.x, corner.y), RedPixel);
    EXPECT_EQ(image.At(20, 10), BluePixel);
    // The middle of an edge lies between the two.
    EXPECT_NE(image.At(20, 0), RedPixel);
    EXPECT_NE(image.At(20, 0), BluePixel);
}

TEST(MJRatioGraduatedFillTest, DrawsOnlyInsideTheRectangleAndTheImage)
{
    Image image(10, 10);
    // The rectangle reaches 10 pixels past the image on two sides. The buffer holds just 100
    // pixels, so the fill has to clip or it would write beyond the end.
    ASSERT_TRUE(image.Draw(MJDrawRect(5, 5, 20, 20), MJRatioGraduatedFill::KindLinear, 0));
    EXPECT_EQ(image.At(4, 4), Sentinel);
    EXPECT_EQ(image.At(5, 5), RedPixel);
    EXPECT_NE(image.At(9, 9), Sentinel);
}

// Nothing to draw into or with: no pixel changes and nothing divides by zero.
TEST(MJRatioGraduatedFillTest, EmptyRectangleKindOrStopsDrawNothing)
{
    struct Case
    {
        MJDrawRect rect;
        int kind;
        int count;
    };
    // In order: no width, no height, right and bottom before left and top, a rectangle wholly
    // outside the image, a kind that is neither linear nor radial, and no stops. Each gives false.
    const Case cases[] = {
        {MJDrawRect(0, 0, 0, 10), MJRatioGraduatedFill::KindLinear, 2},
        {MJDrawRect(0, 0, 10, 0), MJRatioGraduatedFill::KindRadial, 2},
        {MJDrawRect(5, 5, 2, 2), MJRatioGraduatedFill::KindLinear, 2},
        {MJDrawRect(20, 20, 30, 30), MJRatioGraduatedFill::KindLinear, 2},
        {MJDrawRect(0, 0, 10, 10), 3, 2},
        {MJDrawRect(0, 0, 10, 10), MJRatioGraduatedFill::KindLinear, 0},
    };
    for (const Case& c : cases)
    {
        Image image(10, 10);
        EXPECT_FALSE(image.Draw(c.rect, c.kind, 30, c.count));
        EXPECT_EQ(image.pixels, std::vector<std::uint32_t>(100, Sentinel));
    }
    // One pixel is a rectangle: it takes a colour of the gradient.
    Image one(1, 1);
    // The only pixel is corner and centre at once; the centre wins, so it takes position 255 and
    // not 0.
    EXPECT_TRUE(one.Draw(MJDrawRect(0, 0, 1, 1), MJRatioGraduatedFill::KindRadial, 0));
    EXPECT_EQ(one.At(0, 0), BluePixel);
    // Null pointers are turned down even though size, rectangle, kind and count would all allow
    // drawing.
    EXPECT_FALSE(MJRatioGraduatedFill::DrawRatioFill(nullptr, 10, 10, 40, MJDrawRect(0, 0, 10, 10),
                                                     MJRatioGraduatedFill::KindLinear, nullptr,
                                                     nullptr, 2, 0));
}

TEST(MJRatioGraduatedFillTest, StartAndEndAreTheExtremeProjections)
{
    // The points lie on a line through the centre and may fall outside the rectangle. At 45
    // degrees the projection 150/sqrt2 times the direction's 1/sqrt2 gives 75 on each axis: 100,50
    // minus 75 is 25,-25, and plus 75 is 175,125.
    struct Case
    {
        double degrees;
        MJPoint start;
        MJPoint end;
    };
    // Rectangle 0,0 - 200,100, centre 100,50.
    const Case cases[] = {
        {0, {0, 50}, {200, 50}},
        {90, {100, 0}, {100, 100}},
        {180, {200, 50}, {0, 50}},
        // Along (1,1)/sqrt2 the far corners project 150/sqrt2 from the centre.
        {45, {25, -25}, {175, 125}},
    };
    for (const Case& c : cases)
    {
        MJPoint start;
        MJPoint end;
        MJRatioGraduatedFill::GetGradientStartEndPoints(start, end, MJRect(0, 0, 200, 100),
                                                        c.degrees * M_PI / 180);
        EXPECT_EQ(start.x, c.start.x) << c.degrees;
        EXPECT_EQ(start.y, c.start.y) << c.degrees;
        EXPECT_EQ(end.x, c.end.x) << c.degrees;
        EXPECT_EQ(end.y, c.end.y) << c.degrees;
    }
}

TEST(MJRatioGraduatedFillTest, RepairRatiosClampsAndOrders)
{
    struct Case
    {
        std::vector<int> in;
        bool ascending;
        std::vector<int> out;
    };
    // Clamping to 0..255 comes first; when ascending, a ratio below its predecessor is then raised
    // to it. So {-5, 300, 100} becomes {0, 255, 100}, and ascending turns the 100 into 255.
    const Case cases[] = {
        {{-5, 300, 100}, false, {0, 255, 100}},
        {{-5, 300, 100}, true, {0, 255, 255}},
        {{10, 5, 20, 15}, true, {10, 10, 20, 20}},
        {{0, 128, 255}, true, {0, 128, 255}},
        {{}, true, {}},
    };
    // Taken by value because RepairRatios changes the ratios in place and the table is const.
    for (Case c : cases)
    {
        MJRatioGraduatedFill::RepairRatios(c.in.data(), static_cast<int>(c.in.size()), c.ascending);
        EXPECT_EQ(c.in, c.out);
    }
}

TEST(MJRatioGraduatedFillTest, ColourTableEndsAndMiddle)
{
    const std::uint32_t colours[] = {Red, Green, Blue};
    const int ratios[] = {0, 128, 255};
    // Index i stands for position i * 255 / 1023, so the first entry falls exactly on 0 and the
    // last on 255.
    const std::vector<std::uint32_t> table =
        MJRatioGraduatedFill::Make32BitColourTable(colours, 3, ratios, 1024);
    ASSERT_EQ(table.size(), 1024u);
    EXPECT_EQ(table[0], RedPixel);
    EXPECT_EQ(table[1023], BluePixel);
    // Index 514 is position 128.1: green, a touch towards blue.
    EXPECT_EQ(table[514] & 0xFF00FF00u, 0xFF00FF00u);
    // Stops inside the ends: the end colours hold beyond them.
    const int inner[] = {64, 192};
    const std::vector<std::uint32_t> held =
        MJRatioGraduatedFill::Make32BitColourTable(colours, 2, inner, 1024);
    EXPECT_EQ(held[0], RedPixel);
    // Index 200 is position 49.9, still below the first stop at 64.
    EXPECT_EQ(held[200], RedPixel);
    EXPECT_EQ(held[1023], MJRatioGraduatedFill::ColourToPixel(Green));
    // No stop: transparent; no size: nothing.
    EXPECT_EQ(MJRatioGraduatedFill::Make32BitColourTable(colours, 0, ratios, 4),
              std::vector<std::uint32_t>(4, 0));
    EXPECT_TRUE(MJRatioGraduatedFill::Make32BitColourTable(colours, 3, ratios, 0).empty());
}
