#include "geometry/MJRandomGenerator.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <random>
#include <sstream>

using MJGeometry::MJRandomGenerator;

namespace
{
constexpr double kUnitScale = 2.3283064370807974e-10;

// The standard library's MT19937 shares the recurrence and the tempering but
// seeds differently; given the state that the 1998 seeding builds, it must
// give the same numbers.
std::mt19937 ReferenceFor(std::uint32_t seed)
{
    std::uint32_t state = seed != 0 ? seed : 1u;
    std::ostringstream text;
    for (int i = 0; i < 624; ++i)
    {
        text << state << ' ';
        state = 69069u * state;
    }
    // libstdc++ reads the position after the words; 624 regenerates first.
    text << 624;
    std::istringstream in(text.str());
    std::mt19937 reference;
    in >> reference;
    EXPECT_FALSE(in.fail());
    return reference;
}
} // namespace

TEST(MJRandomGenerator, ReferenceSequenceOfThePublication)
{
    MJRandomGenerator generator(4357);
    EXPECT_EQ(generator.GetRandomInt(), 3510405877u);
    EXPECT_EQ(generator.GetRandomInt(), 4290933890u);
    EXPECT_EQ(generator.GetRandomInt(), 2191955339u);
}

TEST(MJRandomGenerator, MatchesTheStandardLibrarysMT19937)
{
    for (std::uint32_t seed : {1u, 4357u, 0xFFFFFFFFu, 123456789u, 0x80000000u})
    {
        MJRandomGenerator generator(seed);
        std::mt19937 reference = ReferenceFor(seed);
        // Several regenerations of the 624-word state.
        for (int i = 0; i < 5000; ++i)
            ASSERT_EQ(generator.GetRandomInt(), reference()) << "seed " << seed << " output " << i;
    }
}

TEST(MJRandomGenerator, OneSeedOneSequence)
{
    MJRandomGenerator zero(0);
    MJRandomGenerator one(1);
    MJRandomGenerator unseeded;
    for (int i = 0; i < 1000; ++i)
    {
        const std::uint32_t expected = one.GetRandomInt();
        EXPECT_EQ(zero.GetRandomInt(), expected);
        EXPECT_EQ(unseeded.GetRandomInt(), expected);
    }

    MJRandomGenerator generator(99);
    std::uint32_t first[700];
    for (std::uint32_t& value : first)
        value = generator.GetRandomInt();
    generator.Reseed(99);
    for (std::uint32_t value : first)
        EXPECT_EQ(generator.GetRandomInt(), value);

    // A copy carries on from the same place.
    generator.Reseed(7);
    for (int i = 0; i < 650; ++i)
        generator.GetRandomInt();
    MJRandomGenerator copy(1);
    copy = generator;
    for (int i = 0; i < 1000; ++i)
        EXPECT_EQ(copy.GetRandomInt(), generator.GetRandomInt());
}

TEST(MJRandomGenerator, RangesAndDoubles)
{
    MJRandomGenerator generator(4357);
    MJRandomGenerator twin(4357);
    // Each call consumes exactly one output.
    EXPECT_EQ(generator.GetRandomInt(5, 5), 5);
    twin.GetRandomInt();
    EXPECT_EQ(generator.GetRandomInt(-3, 10), -3 + static_cast<int>(twin.GetRandomInt() % 14u));
    EXPECT_EQ(generator.GetRandomInt(0, 99), static_cast<int>(twin.GetRandomInt() % 100u));
    EXPECT_EQ(
        generator.GetRandomInt(INT_MIN, 0),
        static_cast<int>(INT_MIN + static_cast<std::int64_t>(twin.GetRandomInt() % 0x80000001u)));
    EXPECT_EQ(generator.GetRandom(), twin.GetRandomInt() * kUnitScale);
    EXPECT_EQ(generator.GetRandom(-2.0, 3.0),
              twin.GetRandomInt() * (3.0 - -2.0) * kUnitScale + -2.0);
    EXPECT_EQ(generator.GetRandomInt(), twin.GetRandomInt());

    // Both ends of [0, 1] are reachable.
    EXPECT_EQ(0u * kUnitScale, 0.0);
    EXPECT_EQ(4294967295u * kUnitScale, 1.0);

    for (int i = 0; i < 10000; ++i)
    {
        const int value = generator.GetRandomInt(-5, 5);
        EXPECT_GE(value, -5);
        EXPECT_LE(value, 5);
        const double unit = generator.GetRandom();
        EXPECT_GE(unit, 0.0);
        EXPECT_LE(unit, 1.0);
    }
}

// A range that holds no whole number (hi < lo, such as 0 to -1 for an empty
// area) answers its lower bound instead of dividing by a range size of 0 or
// landing outside both bounds; it still consumes one output.
TEST(MJRandomGenerator, EmptyRangeAnswersTheLowerBound)
{
    MJRandomGenerator generator(4357);
    MJRandomGenerator twin(4357);
    EXPECT_EQ(generator.GetRandomInt(0, -1), 0);
    EXPECT_EQ(generator.GetRandomInt(10, 3), 10);
    EXPECT_EQ(generator.GetRandomInt(INT_MAX, INT_MIN), INT_MAX);
    twin.GetRandomInt();
    twin.GetRandomInt();
    twin.GetRandomInt();
    EXPECT_EQ(generator.GetRandomInt(), twin.GetRandomInt());

    // The whole int range has 2^32 values: every output is an answer.
    const std::uint32_t r = twin.GetRandomInt();
    EXPECT_EQ(generator.GetRandomInt(INT_MIN, INT_MAX), static_cast<int>(r ^ 0x80000000u));
}
