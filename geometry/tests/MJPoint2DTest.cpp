/*
 * Checks the arithmetic, lengths, comparison, angles and integer conversions of a two-dimensional
 * point of doubles. Nearly every expectation uses exact equality, so reordering the floating-point
 * steps of the tested class can fail them even where the mathematics stays the same. Each test
 * builds its own points, so the tests share no state and can run in any order. The plain structs
 * in the unnamed namespace are the sources and targets of the conversions.
 */
#include "geometry/MJPoint2D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using MJGeometry::MJPoint2D;

namespace
{
// Integer points of the layers, known here only by their layout.
struct IntPoint
{
    int x = 0;
    int y = 0;
};
struct LongPoint
{
    long x = 0;
    long y = 0;
};
// The members are named cx and cy, so the conversion has to pair x with cx and y with cy instead
// of relying on one fixed pair of names.
struct IntSize
{
    int cx = 0;
    int cy = 0;
};
} // namespace

TEST(MJPoint2D, ArithmeticIsComponentwise)
{
    // The coordinates are sums of a few powers of two, so the results are exact and can be
    // compared without a tolerance.
    const MJPoint2D a(1.5, -2.0);
    const MJPoint2D b(0.25, 4.0);
    EXPECT_EQ(a + b, MJPoint2D(1.75, 2.0));
    EXPECT_EQ(a - b, MJPoint2D(1.25, -6.0));
    EXPECT_EQ(-a, MJPoint2D(-1.5, 2.0));
    EXPECT_EQ(a * 2.0, MJPoint2D(3.0, -4.0));
    EXPECT_EQ(a.Dot(b), 1.5 * 0.25 + -2.0 * 4.0);
    EXPECT_EQ(a.ScalarMultiply(b), MJPoint2D(0.375, -8.0));
    EXPECT_EQ(a.ScalarDivide(b), MJPoint2D(6.0, -0.5));

    MJPoint2D c = a;
    EXPECT_EQ(&(c += b), &c);
    EXPECT_EQ(c, MJPoint2D(1.75, 2.0));
    c -= b;
    EXPECT_EQ(c, a);
    c *= 4.0;
    EXPECT_EQ(c, MJPoint2D(6.0, -8.0));
    c.SetPoint(7.0, 8.0);
    EXPECT_EQ(c, MJPoint2D(7.0, 8.0));
    EXPECT_NE(c, MJPoint2D(7.0, 8.5));
}

// 3 / 5 is 0.6 but 3 * (1 / 5) is 0.6000000000000001: division multiplies by
// the reciprocal, and callers see those exact bits.
TEST(MJPoint2D, DivisionMultipliesByTheReciprocal)
{
    const double reciprocalResult = 3.0 * (1.0 / 5.0);
    // Guards the test itself: were both quotients the same bits, the checks below could not tell
    // the reciprocal from a plain division.
    ASSERT_NE(reciprocalResult, 3.0 / 5.0);
    EXPECT_EQ((MJPoint2D(3.0, 3.0) / 5.0).x, reciprocalResult);
    MJPoint2D p(3.0, 6.0);
    p /= 5.0;
    EXPECT_EQ(p.x, reciprocalResult);
    EXPECT_EQ(p.y, 6.0 * (1.0 / 5.0));
}

TEST(MJPoint2D, LengthNormaliseAndUnitVector)
{
    MJPoint2D p(3.0, 4.0);
    EXPECT_EQ(p.Length(), 5.0);
    EXPECT_EQ(p.SquaredLength(), 25.0);
    EXPECT_EQ(p.Normalise(), 5.0);
    EXPECT_EQ(p, MJPoint2D(3.0 * (1.0 / 5.0), 4.0 * (1.0 / 5.0)));
    EXPECT_EQ(MJPoint2D(0.0, -2.0).UnitVector(), MJPoint2D(0.0, -1.0));

    // The zero vector: Normalise answers 0 and leaves it, UnitVector gives (1, 0).
    MJPoint2D zero;
    EXPECT_EQ(zero.Normalise(), 0.0);
    EXPECT_EQ(zero, MJPoint2D(0.0, 0.0));
    EXPECT_EQ(zero.UnitVector(), MJPoint2D(1.0, 0.0));
    EXPECT_TRUE(zero.IsZero());
    EXPECT_TRUE(MJPoint2D(-0.0, 0.0).IsZero());
    // The square of 1e-300 underflows to 0, so a test on the squared length would take this point
    // for zero.
    EXPECT_FALSE(MJPoint2D(0.0, 1e-300).IsZero());
}

TEST(MJPoint2D, CompareDeltaIsStrict)
{
    const MJPoint2D p(1.0, 1.0);
    EXPECT_FALSE(p.CompareDelta(p, 0.0)); // even identical points
    EXPECT_TRUE(p.CompareDelta(MJPoint2D(1.0, 1.5), 0.6));
    EXPECT_FALSE(p.CompareDelta(MJPoint2D(4.0, 5.0), 5.0)); // exactly delta away
    EXPECT_TRUE(p.CompareDelta(MJPoint2D(4.0, 5.0), 5.000001));
}

TEST(MJPoint2D, AnglesInRadiansAndDegrees)
{
    EXPECT_EQ(MJPoint2D(0.0, 1.0).Angle(), std::numbers::pi / 2);
    EXPECT_EQ(MJPoint2D(-1.0, 0.0).Angle(), std::numbers::pi);
    EXPECT_EQ(MJPoint2D(1.0, 1.0).AngleDegress(), std::atan2(1.0, 1.0) * 57.29577951308232);
    EXPECT_DOUBLE_EQ(MJPoint2D(0.0, -1.0).AngleDegress(), -90.0);
}

// A point rounds to the nearest whole number, halves upwards.
TEST(MJPoint2D, ConvertsToIntegerPointsByRounding)
{
    struct Case
    {
        double x, y;
        int ix, iy;
    };
    // Halves go up, not away from zero: -2.5 becomes -2 and -0.5 becomes 0, where std::round would
    // give -3 and -1.
    const Case cases[] = {
        {2.5, -2.5, 3, -2}, {0.49, -0.5, 0, 0}, {-0.51, 1.5, -1, 2}, {7.0, -7.0, 7, -7}};
    for (const Case& c : cases)
    {
        const IntPoint ip = MJPoint2D(c.x, c.y);
        EXPECT_EQ(ip.x, c.ix) << c.x;
        EXPECT_EQ(ip.y, c.iy) << c.y;
        const LongPoint lp = MJPoint2D(c.x, c.y);
        EXPECT_EQ(lp.x, c.ix);
        EXPECT_EQ(lp.y, c.iy);
        const IntSize size = MJPoint2D(c.x, c.y);
        EXPECT_EQ(size.cx, c.ix);
        EXPECT_EQ(size.cy, c.iy);
    }
    const MJPoint2D back = IntPoint{-4, 9};
    EXPECT_EQ(back, MJPoint2D(-4.0, 9.0));
    const MJPoint2D fromSize = IntSize{12, -3};
    EXPECT_EQ(fromSize, MJPoint2D(12.0, -3.0));
}
