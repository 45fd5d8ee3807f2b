#include "geometry/MJQuadraticBezier2D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using MJGeometry::MJPoint2D;
using MJGeometry::MJQuadraticBezier2D;

namespace
{
constexpr double kTolerance = 1e-12;

void ExpectNear(const MJPoint2D& actual, const MJPoint2D& expected, double tolerance = kTolerance)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

const MJQuadraticBezier2D kCurve(MJPoint2D(0.3, 1.7), MJPoint2D(5.1, -2.2), MJPoint2D(9.9, 4.4));
} // namespace

TEST(MJQuadraticBezier2D, EvaluateHitsTheEndsExactly)
{
    EXPECT_EQ(kCurve.Evaluate(0.0), kCurve.GetPt1());
    EXPECT_EQ(kCurve.Evaluate(1.0), kCurve.GetPt3());
    // (1 - t)^2 p1 + 2 (1 - t) t p2 + t^2 p3 at t = 0.5
    EXPECT_EQ(MJQuadraticBezier2D(0, 0, 2, 4, 4, 0).Evaluate(0.5), MJPoint2D(2, 2));
}

TEST(MJQuadraticBezier2D, SplitPiecesFollowTheCurve)
{
    MJQuadraticBezier2D first, second;
    kCurve.Split(0.3, first, second);
    EXPECT_EQ(first.GetPt1(), kCurve.GetPt1());
    EXPECT_EQ(second.GetPt3(), kCurve.GetPt3());
    EXPECT_EQ(first.GetPt3(), second.GetPt1());
    for (double s : {0.0, 0.25, 0.5, 1.0})
    {
        ExpectNear(first.Evaluate(s), kCurve.Evaluate(0.3 * s));
        ExpectNear(second.Evaluate(s), kCurve.Evaluate(0.3 + 0.7 * s));
    }

    // Splitting into the same object is safe.
    MJQuadraticBezier2D self = kCurve;
    self.Split(0.3, self, second);
    EXPECT_EQ(self, first);
}

TEST(MJQuadraticBezier2D, ThreeWaySplitCoversTheThreeRanges)
{
    MJQuadraticBezier2D first, second, third;
    kCurve.Split(0.2, 0.6, first, second, third);
    for (double s : {0.0, 0.5, 1.0})
    {
        ExpectNear(first.Evaluate(s), kCurve.Evaluate(0.2 * s));
        ExpectNear(second.Evaluate(s), kCurve.Evaluate(0.2 + 0.4 * s));
        ExpectNear(third.Evaluate(s), kCurve.Evaluate(0.6 + 0.4 * s));
    }
}

// Splitting first at 1 leaves only the end point for the other two pieces;
// they are that point, not the NaNs a division by 1 - t1 = 0 would give.
TEST(MJQuadraticBezier2D, ThreeWaySplitAtTheEndGivesEndPointPieces)
{
    MJQuadraticBezier2D first, second, third;
    kCurve.Split(1.0, 1.0, first, second, third);
    EXPECT_EQ(first, kCurve);
    const MJQuadraticBezier2D endPoint(kCurve.GetPt3(), kCurve.GetPt3(), kCurve.GetPt3());
    EXPECT_EQ(second, endPoint);
    EXPECT_EQ(third, endPoint);
}

TEST(MJQuadraticBezier2D, LengthOfAStraightPolygonIsExact)
{
    EXPECT_EQ(MJQuadraticBezier2D(0, 0, 3, 4, 6, 8).Length(-1.0), 10.0);
    EXPECT_EQ(MJQuadraticBezier2D(1, 1, 1, 1, 1, 1).Length(-1.0), 0.0);
}

TEST(MJQuadraticBezier2D, LengthOfAParabola)
{
    // y = x^2 from 0 to 1: arc length (2 sqrt 5 + asinh 2) / 4.
    const MJQuadraticBezier2D parabola(0, 0, 0.5, 0, 1, 1);
    const double exact = (2.0 * std::sqrt(5.0) + std::asinh(2.0)) / 4.0;
    // The tolerance holds per piece, so the whole may be off by a little more.
    const double rough = parabola.Length(-1.0);
    EXPECT_GE(rough, exact);
    EXPECT_LT(rough - exact, 0.02 * exact);
    const double fine = parabola.Length(1e-9);
    EXPECT_GE(fine, exact);
    EXPECT_NEAR(fine, exact, 1e-6);
}

// A tolerance of zero or below can never be met by a curved piece: the
// measurement still ends, with the length to a tiny tolerance.
TEST(MJQuadraticBezier2D, LengthEndsForToleranceZeroOrBelow)
{
    const MJQuadraticBezier2D parabola(0, 0, 0.5, 0, 1, 1);
    const double exact = (2.0 * std::sqrt(5.0) + std::asinh(2.0)) / 4.0;
    for (double tolerance : {0.0, -0.5, -1e300, std::nan("")})
    {
        const double length = parabola.Length(tolerance);
        EXPECT_GE(length, exact) << tolerance;
        EXPECT_NEAR(length, exact, 1e-6) << tolerance;
    }
    EXPECT_EQ(MJQuadraticBezier2D(0, 0, 5, 0, 10, 0).Length(0.0), 10.0);
}

// The control point sits where the end tangents meet.
TEST(MJQuadraticBezier2D, SetArcMeetsTheTangents)
{
    MJQuadraticBezier2D arc;
    arc.SetArc(0.0, 0.0, 1.0, 1.0, 0.0, std::numbers::pi / 2);
    EXPECT_EQ(arc.GetPt1(), MJPoint2D(1.0, 0.0));
    ExpectNear(arc.GetPt2(), MJPoint2D(1.0, 1.0));
    ExpectNear(arc.GetPt3(), MJPoint2D(0.0, 1.0));

    arc.SetArc(10.0, 20.0, 4.0, 2.0, std::numbers::pi / 2, std::numbers::pi);
    ExpectNear(arc.GetPt1(), MJPoint2D(10.0, 22.0));
    ExpectNear(arc.GetPt2(), MJPoint2D(6.0, 22.0));
    ExpectNear(arc.GetPt3(), MJPoint2D(6.0, 20.0));
}
