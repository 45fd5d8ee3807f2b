#include "basic-objects/shape/ZANShapeFillDraw.h"

#include "basic/MJImage2.h"
#include "controls/MJRatioGraduatedFill.h"
#include "platform/draw/MJSystemTables.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{

// Differs from the pixels expected of the fills, in its alpha too, so an untouched pixel can be
// told from one that was painted fully transparent.
constexpr std::uint32_t Background = 0x12345678u;

MJImage2 Picture(int width, int height)
{
    MJImage2 image;
    // A non-fatal check, because gtest's ASSERT macros need a function that returns void and this
    // one returns the image.
    EXPECT_TRUE(image.Create(width, height, 32, nullptr));
    // Each row's address is asked for separately, so the fill doesn't assume how rows are ordered
    // or padded in memory.
    for (int y = 0; y < height; ++y)
        std::fill_n(reinterpret_cast<std::uint32_t*>(image.GetPtrToPoint(0, y)), width, Background);
    return image;
}

std::uint32_t Pixel(const MJImage2& image, int x, int y)
{
    return *reinterpret_cast<const std::uint32_t*>(image.GetPtrToPoint(x, y));
}

// Each channel within tolerance.
bool Near(std::uint32_t a, std::uint32_t b, int tolerance = 3)
{
    // Compares the four bytes one by one, alpha included. They are widened to int before
    // subtracting, as unsigned values would wrap: 0x7E against 0x80 differs by 2 and passes, where
    // wrapping would give a huge number.
    for (int shift = 0; shift < 32; shift += 8)
        if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > tolerance)
            return false;
    return true;
}

// Makes a gradient fill from pairs of colour and ratio. Ratios run from 0 to 255 and are cut to
// one byte, so 256 would become 0. Stops are passed on in the order given.
ZANShapeFillStyle Gradient(std::initializer_list<std::pair<std::uint32_t, int>> stops, int angle,
                           bool radial = false)
{
    std::vector<std::uint32_t> colours;
    std::vector<std::uint8_t> ratios;
    for (const auto& [colour, ratio] : stops)
    {
        colours.push_back(colour);
        ratios.push_back(static_cast<std::uint8_t>(ratio));
    }
    MJColourGradient gradient;
    gradient.Set(static_cast<int>(colours.size()), colours.data(), ratios.data());
    ZANTransformation identity;
    identity.SetIdentity();
    ZANShapeFillStyle fill(false);
    // The angle is handed over as the fill's parameter, by address like the other parts. The
    // radial test passes 0.
    fill.Set(ZANShapeFillStyle::KindGradient | (radial ? ZANShapeFillStyle::GradientRadial : 0),
             nullptr, &gradient, nullptr, &identity, &angle);
    return fill;
}

// Red and blue in fill colours (0xAABBGGRR) and in pixels (0xAARRGGBB).
constexpr std::uint32_t Red = 0xFF0000FFu;
// The same red as above with its channels in pixel order. Red as a pixel has the same bits as Blue
// as a fill colour, so the names matter more than the numbers.
constexpr std::uint32_t RedPixel = 0xFFFF0000u;
constexpr std::uint32_t Blue = 0xFFFF0000u;
constexpr std::uint32_t BluePixel = 0xFF0000FFu;

TEST(ZANShapeFillDrawTest, SolidNoneAndOneColourFillUniformlyInsideTheRectangleOnly)
{
    // Green sits in the middle byte in both channel orders, so fill and pixel are equal here. Half
    // alpha shows that the value is stored as it is and not blended with the background.
    const std::uint32_t green = 0x8000FF00u;
    ZANShapeFillStyle solid(false);
    solid.Set(ZANShapeFillStyle::KindSolid, &green, nullptr, nullptr, nullptr, nullptr);
    ZANShapeFillStyle none(false);
    none.Set(ZANShapeFillStyle::KindNone, nullptr, nullptr, nullptr, nullptr, nullptr);
    struct Case
    {
        const char* name;
        ZANShapeFillStyle fill;
        std::uint32_t pixel;
    };
    const Case cases[] = {
        {"solid keeps its alpha", solid, 0x8000FF00u},
        {"none is transparent", none, 0u},
        {"one-colour gradient", Gradient({{Red, 100}}, 30), RedPixel},
        {"one-colour radial", Gradient({{Blue, 0}}, 0, true), BluePixel},
    };
    // A fill of kind none writes zero over the background instead of leaving it. A gradient with
    // one stop gives its colour everywhere, whatever its ratio or angle, even at ratio 100.
    for (const Case& c : cases)
    {
        MJImage2 image = Picture(40, 30);
        DrawFillStyle(image, MJDrawRect(5, 4, 35, 24), c.fill);
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x)
            {
                // The right and bottom edges are exclusive: the rectangle covers x 5 to 34 and y 4
                // to 23, which is 30 x 20 pixels. The others must keep the background.
                const bool inside = x >= 5 && x < 35 && y >= 4 && y < 24;
                // A fatal check ends the test at the first wrong pixel, where a non-fatal one
                // could report 1200 of them for a single image.
                ASSERT_EQ(Pixel(image, x, y), inside ? c.pixel : Background)
                    << c.name << " at " << x << "," << y;
            }
    }
}

TEST(ZANShapeFillDrawTest, GradientsSpanTheRectangle)
{
    const std::uint32_t black = 0xFF000000u;
    const std::uint32_t white = 0xFFFFFFFFu;
    const int size = 200;
    {
        // Angle 0: left edge ratio 0, right edge ratio 255.
        MJImage2 image = Picture(size, size / 2);
        DrawFillStyle(image, MJDrawRect(0, 0, size, size / 2),
                      Gradient({{Red, 0}, {Blue, 255}}, 0));
        // The first column is exactly the first stop. The last column lies just short of the far
        // end, so it gets a tolerance. The third check shows that the colour doesn't change down a
        // column when the angle is 0.
        EXPECT_EQ(Pixel(image, 0, 10), RedPixel);
        EXPECT_TRUE(Near(Pixel(image, size - 1, 60), BluePixel, 4));
        EXPECT_EQ(Pixel(image, 0, 10), Pixel(image, 0, 90));
    }
    {
        // 45 degrees: one pair of opposite corners holds the two ends, the
        // other pair lies halfway.
        MJImage2 image = Picture(size, size);
        DrawFillStyle(image, MJDrawRect(0, 0, size, size),
                      Gradient({{black, 0}, {white, 255}}, 45));
        const std::uint32_t tl = Pixel(image, 0, 0), br = Pixel(image, size - 1, size - 1);
        const std::uint32_t tr = Pixel(image, size - 1, 0), bl = Pixel(image, 0, size - 1);
        // Which diagonal the gradient follows is left open, so the test finds out from the pixels:
        // if the top left or bottom right corner is black, it is the main one. If no corner is
        // black, the checks on the dark corner below fail.
        const bool main_diagonal = (tl & 0xFFFFFF) == 0 || (br & 0xFFFFFF) == 0;
        const std::uint32_t dark =
            main_diagonal ? ((tl & 0xFFFFFF) == 0 ? tl : br) : ((tr & 0xFFFFFF) == 0 ? tr : bl);
        const std::uint32_t light =
            main_diagonal ? ((tl & 0xFFFFFF) == 0 ? br : tl) : ((tr & 0xFFFFFF) == 0 ? bl : tr);
        EXPECT_EQ(dark, 0xFF000000u);
        EXPECT_TRUE(Near(light, 0xFFFFFFFFu, 4)) << std::hex << light;
        // A corner of the other diagonal is equally far from both ends, so it must be mid-grey,
        // 0x80.
        const std::uint32_t middle = main_diagonal ? tr : tl;
        EXPECT_TRUE(Near(middle, 0xFF808080u, 4)) << std::hex << middle;
    }
    {
        // Radial: ratio 0 at the centre, 255 at the corners.
        MJImage2 image = Picture(size, size);
        DrawFillStyle(image, MJDrawRect(0, 0, size, size),
                      Gradient({{black, 0}, {white, 255}}, 0, true));
        // On an even-sized image the centre falls between pixels, so this one is slightly off it
        // and need not be exactly black.
        EXPECT_TRUE(Near(Pixel(image, size / 2, size / 2), 0xFF000000u, 3));
        for (auto [x, y] : {std::pair{0, 0}, {size - 1, 0}, {0, size - 1}, {size - 1, size - 1}})
            EXPECT_TRUE(Near(Pixel(image, x, y), 0xFFFFFFFFu, 4)) << x << "," << y;
        // The middle of an edge is 724 of 1023 along.
        EXPECT_TRUE(Near(Pixel(image, size / 2, 0), 0xFFB4B4B4u, 4))
            << std::hex << Pixel(image, size / 2, 0);
    }
}

TEST(ZANShapeFillDrawTest, UndefinedPartsShowDiagonalLines)
{
    // System colours come without alpha and in fill order, so they are made opaque and converted
    // to pixel order before comparing.
    const std::uint32_t shadow =
        MJRatioGraduatedFill::ColourToPixel(MJGetSysColour(MJSysColour::BtnShadow) | 0xFF000000u);
    const std::uint32_t face =
        MJRatioGraduatedFill::ColourToPixel(MJGetSysColour(MJSysColour::BtnFace) | 0xFF000000u);
    // Three ways to be undefined: no part set at all, a style without its colour, and a gradient
    // fill whose gradient part is masked out again. They must look the same.
    ZANShapeFillStyle no_style(false);
    ZANShapeFillStyle no_colour(false);
    no_colour.m_mask = ZANShapeFillStyle::PartStyle;
    ZANShapeFillStyle no_gradient = Gradient({{Red, 0}}, 0);
    no_gradient.m_mask &= ~unsigned(ZANShapeFillStyle::PartGradient);
    for (const ZANShapeFillStyle& fill : {no_style, no_colour, no_gradient})
    {
        MJImage2 image = Picture(20, 16);
        DrawFillStyle(image, MJDrawRect(0, 0, 20, 16), fill);
        for (int x = 0; x < 20; ++x)
        {
            // A one-pixel frame in the shadow colour runs around the rectangle; the loops for the
            // top and bottom rows also cover the corners.
            EXPECT_EQ(Pixel(image, x, 0), shadow);
            EXPECT_EQ(Pixel(image, x, 15), shadow);
        }
        for (int y = 1; y < 15; ++y)
        {
            EXPECT_EQ(Pixel(image, 0, y), shadow);
            EXPECT_EQ(Pixel(image, 19, y), shadow);
            for (int x = 1; x < 19; ++x)
            {
                // Coordinates inside the frame, counted from 0. A pixel is on a line when j + t
                // leaves remainder 2 when divided by 7, so in the first inner row x = 3, 10 and 17
                // are shadow, and each row below shifts them one to the left.
                const int j = x - 1, t = y - 1;
                EXPECT_EQ(Pixel(image, x, y), (j + t) % 7 == 16 % 7 ? shadow : face)
                    << x << "," << y;
            }
        }
    }
}

TEST(ZANShapeFillDrawTest, AMissingBitmapShowsQuestionMarks)
{
    MJResourceIdentifier missing;
    missing.SetExternal("/no/such/picture.png");
    ZANShapeFillStyle fill(false);
    // Set also gets no transformation here, so the replacement drawing must work without one.
    fill.Set(ZANShapeFillStyle::KindBitmap, nullptr, nullptr, &missing, nullptr, nullptr);
    MJImage2 image = Picture(60, 40);
    DrawFillStyle(image, MJDrawRect(0, 0, 60, 40), fill);
    int dark = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 60; ++x)
        {
            const std::uint32_t p = Pixel(image, x, y);
            // The text is drawn onto an opaque ground, so no pixel may lose its alpha, smoothed
            // edges of the glyphs included.
            EXPECT_EQ(p >> 24, 0xFFu);
            // With black on white one channel is enough to judge darkness, so the low byte is
            // tested alone.
            if ((p & 0xFF) < 128)
                ++dark;
        }
    // Three question marks, centred, in black on white.
    EXPECT_GT(dark, 30);
    EXPECT_EQ(Pixel(image, 0, 0), 0xFFFFFFFFu);
    EXPECT_EQ(Pixel(image, 59, 39), 0xFFFFFFFFu);
}

} // namespace
