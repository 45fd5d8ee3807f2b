/*
 * Checks the gradient as a plain value: colour lookup between stops, and adding, changing,
 * removing and refusing stops. Stops keep the order they were given in, so an index says nothing
 * about a ratio and lookup has to cope with stops out of order. Ratios outside 0 to 255 are
 * brought to the nearer end.
 */
#include "controls/MJColourGradient.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

TEST(MJColourGradientTest, ColourAtRatio)
{
    MJColourGradient gradient;
    const std::uint32_t colours[] = {0xFF000000u, 0x80FFFFFFu, 0xFF0000FFu};
    const std::uint8_t ratios[] = {100, 200, 50}; // given out of order
    ASSERT_TRUE(gradient.Set(3, colours, ratios));
    struct Case
    {
        int ratio;
        std::uint32_t colour;
    };
    // Ratio 75 is halfway from red at 50 to black at 100: 255 / 2 = 127.5, rounded up to 0x80. At
    // 150 alpha is halfway between 0xFF and 0x80, 191.5, which gives 0xC0. Outside 50 to 200 the
    // end colours hold.
    const Case cases[] = {
        {-10, 0xFF0000FFu}, {0, 0xFF0000FFu},   {50, 0xFF0000FFu},
        {75, 0xFF000080u},  {100, 0xFF000000u}, {150, 0xC0808080u},
        {200, 0x80FFFFFFu}, {255, 0x80FFFFFFu}, {999, 0x80FFFFFFu},
    };
    // The same stops given in order, which are looked up without sorting.
    MJColourGradient ordered;
    const std::uint32_t orderedColours[] = {0xFF0000FFu, 0xFF000000u, 0x80FFFFFFu};
    const std::uint8_t orderedRatios[] = {50, 100, 200};
    ASSERT_TRUE(ordered.Set(3, orderedColours, orderedRatios));
    for (const Case& c : cases)
    {
        EXPECT_EQ(gradient.GetColourAtRatio(c.ratio), c.colour) << c.ratio;
        EXPECT_EQ(ordered.GetColourAtRatio(c.ratio), c.colour) << c.ratio;
    }
}

TEST(MJColourGradientTest, NewGradientRunsRedToGreen)
{
    MJColourGradient gradient;
    EXPECT_EQ(gradient.GetCount(), 2);
    EXPECT_EQ(gradient.GetColourAtRatio(0), 0xFF0000FFu);
    EXPECT_EQ(gradient.GetColourAtRatio(255), 0xFF00FF00u);
}

// More stops than the gradient holds are refused before anything is copied.
TEST(MJColourGradientTest, RefusesMoreThanSixteenStops)
{
    MJColourGradient gradient;
    const MJColourGradient before = gradient;
    std::vector<std::uint32_t> colours(17, 0xFFFFFFFFu);
    std::vector<std::uint8_t> ratios(17, 7);
    EXPECT_FALSE(gradient.Set(17, colours.data(), ratios.data()));
    EXPECT_FALSE(gradient.Set(-1, colours.data(), ratios.data()));
    EXPECT_TRUE(gradient == before);
    // Sixteen is the limit, and stops may share a ratio: all of these sit at 7.
    EXPECT_TRUE(gradient.Set(16, colours.data(), ratios.data()));
    EXPECT_FALSE(gradient.AddStop(0, 0));
    EXPECT_EQ(gradient.GetCount(), 16);
    // No stops is a valid gradient, for which null arrays will do; lookup then gives 0.
    EXPECT_TRUE(gradient.Set(0, nullptr, nullptr));
    EXPECT_EQ(gradient.GetColourAtRatio(128), 0u);
}

TEST(MJColourGradientTest, RemoveAndSetStops)
{
    MJColourGradient gradient;
    ASSERT_TRUE(gradient.AddStop(0xFFFF0000u, 300));
    EXPECT_EQ(gradient.GetRatio(2), 255);
    // Later stops move down by one: green goes from index 1 to 0 and the added stop from 2 to 1,
    // so index 2 is past the end.
    EXPECT_TRUE(gradient.RemoveStop(0));
    EXPECT_EQ(gradient.GetCount(), 2);
    EXPECT_EQ(gradient.GetColour(0), 0xFF00FF00u);
    EXPECT_EQ(gradient.GetColour(1), 0xFFFF0000u);
    EXPECT_FALSE(gradient.RemoveStop(2));
    EXPECT_TRUE(gradient.SetStop(1, 0xFF123456u, -4));
    EXPECT_EQ(gradient.GetRatio(1), 0);
    EXPECT_FALSE(gradient.SetStop(5, 0, 0));
}
