/*
 * Checks a colour transformation that maps each 8-bit channel of a packed colour to value * scale
 * + offset, truncated and then clamped to 0..255. The tests set scales and offsets for all
 * channels at once, per channel or from a black and white pair, then read them back or transform
 * sample colours. Appending is checked both through the resulting colours and through the combined
 * coefficients. Each test builds its own objects, so no state passes between tests.
 */
#include "geometry/MJColourTransformation.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

using MJGeometry::MJColourTransformation;

namespace
{
// 0xAABBGGRR
constexpr std::uint32_t Colour(int r, int g, int b, int a)
{
    // The casts come before the shifts because an alpha of 255 shifted by 24 does not fit a signed
    // int. Arguments must lie in 0..255, or their bits spill into the neighbouring channels.
    return static_cast<std::uint32_t>(r) | static_cast<std::uint32_t>(g) << 8 |
           static_cast<std::uint32_t>(b) << 16 | static_cast<std::uint32_t>(a) << 24;
}
} // namespace

TEST(MJColourTransformation, IdentityReturnsEveryColourUnchanged)
{
    const MJColourTransformation identity;
    EXPECT_TRUE(identity.IsIdentity());
    for (std::uint32_t colour : {0x00000000u, 0xFFFFFFFFu, 0x80FF0001u, 0x12345678u})
        EXPECT_EQ(identity.Transform(colour), colour);
}

TEST(MJColourTransformation, ChannelsTruncateThenClamp)
{
    struct Case
    {
        double scale, offset;
        int in, out;
    };
    const Case cases[] = {
        {0.5, 0, 255, 127}, // truncation, not rounding
        {0.5, 0, 1, 0},
        {1, -10, 5, 0},
        {2, 0, 200, 255},
        {1, 0.999, 10, 10},
        {1, -0.5, 1, 0},
        {-1, 0, 100, 0},
        {1e300, 0, 1, 255}, // far beyond the range still clamps
        {std::numeric_limits<double>::infinity(), 0, 1, 255},
        {std::numeric_limits<double>::quiet_NaN(), 0, 1, 0},
    };
    for (const Case& c : cases)
    {
        MJColourTransformation t;
        t.SetScale(c.scale);
        t.SetOffset(c.offset);
        // All four channels carry the same value, so one comparison covers each of them.
        EXPECT_EQ(t.Transform(Colour(c.in, c.in, c.in, c.in)), Colour(c.out, c.out, c.out, c.out))
            << c.scale << " " << c.offset << " " << c.in;
    }
}

TEST(MJColourTransformation, EachChannelHasItsOwnValues)
{
    MJColourTransformation t;
    t.SetScale(0.5, 1.0, 2.0, 0.0);
    t.SetOffset(1, 2, 3, 200);
    EXPECT_EQ(t.GetRedScale(), 0.5);
    EXPECT_EQ(t.GetGreenScale(), 1.0);
    EXPECT_EQ(t.GetBlueScale(), 2.0);
    EXPECT_EQ(t.GetAlphaScale(), 0.0);
    EXPECT_EQ(t.GetRedOffset(), 1);
    EXPECT_EQ(t.GetGreenOffset(), 2);
    EXPECT_EQ(t.GetBlueOffset(), 3);
    EXPECT_EQ(t.GetAlphaOffset(), 200);
    // By channel: 100 * 0.5 + 1 = 51, 100 * 1 + 2 = 102, 100 * 2 + 3 = 203, and alpha 100 * 0 +
    // 200 = 200.
    EXPECT_EQ(t.Transform(Colour(100, 100, 100, 100)), Colour(51, 102, 203, 200));
    t.SetIdentity();
    EXPECT_EQ(t, MJColourTransformation());
}

TEST(MJColourTransformation, ScaleAndOffsetFlags)
{
    MJColourTransformation t;
    // The next double above 1: the flag compares exactly, without a tolerance.
    t.SetScale(1.0000000000000002);
    EXPECT_TRUE(t.HasScale());
    EXPECT_FALSE(t.HasOffset());
    EXPECT_FALSE(t.IsIdentity());
    // Although it changes no colour.
    for (int c : {0, 1, 128, 255})
        EXPECT_EQ(t.Transform(Colour(c, c, c, c)), Colour(c, c, c, c));

    t.SetIdentity();
    // Negative zero equals zero, so the flag must go by value and not by bit pattern.
    t.SetOffset(-0.0);
    EXPECT_FALSE(t.HasOffset());
    EXPECT_TRUE(t.IsIdentity());
    t.SetOffset(0, 0, 0, 1e-300);
    EXPECT_TRUE(t.HasOffset());

    MJColourTransformation other;
    EXPECT_EQ(other, MJColourTransformation());
    other.SetScale(1, 1, 1, 0.5);
    EXPECT_NE(other, MJColourTransformation());
}

TEST(MJColourTransformation, BlackWhiteMap)
{
    MJColourTransformation t;
    // Alpha is 255 at both ends, which gives scale 0 and offset 255: the result is opaque whatever
    // alpha comes in.
    t.SetBlackWhiteMap(Colour(0, 0, 0, 255), Colour(255, 255, 255, 255));
    EXPECT_EQ(t.GetRedOffset(), 0.0);
    EXPECT_EQ(t.GetRedScale(), 1.0);
    EXPECT_EQ(t.GetAlphaOffset(), 255.0);
    EXPECT_EQ(t.GetAlphaScale(), 0.0);
    for (std::uint32_t colour : {Colour(12, 34, 56, 0), Colour(255, 0, 128, 77)})
        EXPECT_EQ(t.Transform(colour), colour | 0xFF000000u);

    // Black to red, white to blue: 0 maps to black's channels, 255 to white's.
    t.SetBlackWhiteMap(Colour(255, 0, 0, 0), Colour(0, 0, 255, 255));
    EXPECT_EQ(t.GetRedScale(), -255 * 0.00392156862745098);
    EXPECT_EQ(t.Transform(Colour(0, 0, 0, 0)), Colour(255, 0, 0, 0));
    EXPECT_EQ(t.Transform(Colour(255, 255, 255, 255)), Colour(0, 0, 255, 255));
}

TEST(MJColourTransformation, AppendAppliesTheOtherAfterThis)
{
    MJColourTransformation t;
    t.SetScale(0.5);
    MJColourTransformation offset;
    offset.SetOffset(10);
    t.AppendTransformation(offset);
    // 100 * 0.5 + 10 = 60; the opposite order would give (100 + 10) * 0.5 = 55.
    EXPECT_EQ(t.Transform(Colour(100, 100, 100, 100)), Colour(60, 60, 60, 60));

    MJColourTransformation a;
    a.SetScale(2, 1, 0.5, 1);
    a.SetOffset(3, -4, 5, 0);
    MJColourTransformation b;
    b.SetScale(0.25, 3, 1, 2);
    b.SetOffset(1, 2, -3, 4);
    // Scales multiply, and the first offset passes through the second scale: red becomes 2 * 0.25
    // = 0.5 with offset 3 * 0.25 + 1 = 1.75.
    a.AppendTransformation(b);
    EXPECT_EQ(a.GetRedScale(), 0.5);
    EXPECT_EQ(a.GetRedOffset(), 3 * 0.25 + 1);
    EXPECT_EQ(a.GetGreenOffset(), -4 * 3 + 2);
    EXPECT_EQ(a.GetBlueScale(), 0.5);
    EXPECT_EQ(a.GetAlphaOffset(), 4);

    // Appending to itself uses the old values.
    MJColourTransformation twice;
    twice.SetScale(2);
    twice.SetOffset(1);
    // The offset is 1 * 2 + 1 = 3; reading the scale after it had become 4 would give 5.
    twice.AppendTransformation(twice);
    EXPECT_EQ(twice.GetRedScale(), 4);
    EXPECT_EQ(twice.GetRedOffset(), 3);
}
