#include "geometry/MJCubicBezier2D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using MJGeometry::MJCubicBezier2D;
using MJGeometry::MJPoint2D;

namespace
{
constexpr double kTolerance = 1e-12;
constexpr double kKappa = 0.5522847498;

void ExpectNear(const MJPoint2D& actual, const MJPoint2D& expected, double tolerance = kTolerance)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

const MJCubicBezier2D kCurve(0.3, 1.7, 5.1, -2.2, 7.7, 8.8, 9.9, 4.4);

MJCubicBezier2D QuarterCircle()
{
    MJCubicBezier2D arc;
    arc.SetArc(0.0, 0.0, 1.0, 1.0, 0.0, std::numbers::pi / 2);
    return arc;
}
} // namespace

TEST(MJCubicBezier2D, EvaluateHitsTheEndsExactly)
{
    EXPECT_EQ(kCurve.Evaluate(0.0), kCurve.GetPt1());
    EXPECT_EQ(kCurve.Evaluate(1.0), kCurve.GetPt4());
    EXPECT_EQ(MJCubicBezier2D(0, 0, 0, 8, 8, 8, 8, 0).Evaluate(0.5), MJPoint2D(4, 6));
}

// One third of the true derivative: q1 - q0 of de Casteljau's construction.
TEST(MJCubicBezier2D, DerivativeIsAThirdOfTheTangent)
{
    const MJCubicBezier2D straight(0, 0, 1, 0, 2, 0, 3, 0);
    for (double t : {0.0, 0.1, 0.5, 0.77, 1.0})
        ExpectNear(straight.Derivative(t), MJPoint2D(1.0, 0.0));

    // Compare with a central difference of Evaluate.
    const double t = 0.4;
    const double h = 1e-6;
    const MJPoint2D numeric = (kCurve.Evaluate(t + h) - kCurve.Evaluate(t - h)) * (1.0 / (2.0 * h));
    ExpectNear(kCurve.Derivative(t) * 3.0, numeric, 1e-6);
}

TEST(MJCubicBezier2D, SplitPiecesFollowTheCurve)
{
    MJCubicBezier2D first, second;
    kCurve.Split(0.35, first, second);
    EXPECT_EQ(first.GetPt1(), kCurve.GetPt1());
    EXPECT_EQ(second.GetPt4(), kCurve.GetPt4());
    EXPECT_EQ(first.GetPt4(), second.GetPt1());
    for (double s : {0.0, 0.3, 0.5, 1.0})
    {
        ExpectNear(first.Evaluate(s), kCurve.Evaluate(0.35 * s));
        ExpectNear(second.Evaluate(s), kCurve.Evaluate(0.35 + 0.65 * s));
    }

    // At 0 the first piece is the start point four times.
    kCurve.Split(0.0, first, second);
    const MJPoint2D start = kCurve.GetPt1();
    EXPECT_EQ(first, MJCubicBezier2D(start, start, start, start));
    EXPECT_EQ(second, kCurve);
}

TEST(MJCubicBezier2D, LengthOfAStraightPolygonIsExact)
{
    EXPECT_EQ(MJCubicBezier2D(0, 0, 0, 0, 0, 0, 10, 0).Length(-1.0), 10.0);
    EXPECT_EQ(MJCubicBezier2D(0, 0, 1, 0, 2, 0, 3, 0).Length(0.0), 3.0);
}

TEST(MJCubicBezier2D, QuarterCircleArc)
{
    const MJCubicBezier2D arc = QuarterCircle();
    EXPECT_EQ(arc.GetPt1(), MJPoint2D(1.0, 0.0));
    ExpectNear(arc.GetPt2(), MJPoint2D(1.0, kKappa), 1e-10);
    ExpectNear(arc.GetPt3(), MJPoint2D(kKappa, 1.0), 1e-10);
    ExpectNear(arc.GetPt4(), MJPoint2D(0.0, 1.0));

    // With 1 % of the control polygon the measure lies above pi / 2, near
    // 1.58116.
    const double rough = arc.Length(-1.0);
    EXPECT_GT(rough, std::numbers::pi / 2);
    EXPECT_NEAR(rough, 1.58116, 1e-5);
}

// Ellipse radii scale the handles per axis; a quarter of a wide ellipse.
TEST(MJCubicBezier2D, SetArcOnAnEllipse)
{
    MJCubicBezier2D arc;
    arc.SetArc(10.0, 20.0, 4.0, 2.0, std::numbers::pi / 2, std::numbers::pi);
    ExpectNear(arc.GetPt1(), MJPoint2D(10.0, 22.0));
    ExpectNear(arc.GetPt2(), MJPoint2D(10.0 - 4.0 * kKappa, 22.0), 1e-9);
    ExpectNear(arc.GetPt3(), MJPoint2D(6.0, 20.0 + 2.0 * kKappa), 1e-9);
    ExpectNear(arc.GetPt4(), MJPoint2D(6.0, 20.0));
}

// A tolerance of zero or below can never be met by a curved piece: the
// measurement still ends, close to the true length. The same holds when the
// tolerance is positive but too small for the halving to reach.
TEST(MJCubicBezier2D, LengthEndsForAnyTolerance)
{
    const MJCubicBezier2D arc = QuarterCircle();
    // The cubic is not exactly a circle: measure it finely as the reference.
    double reference = 0.0;
    MJPoint2D previous = arc.Evaluate(0.0);
    for (int i = 1; i <= 100000; ++i)
    {
        const MJPoint2D next = arc.Evaluate(i / 100000.0);
        reference += (next - previous).Length();
        previous = next;
    }
    for (double tolerance : {0.0, -0.5, -2.0, -1e300, std::nan(""), 1e-300})
    {
        const double length = arc.Length(tolerance);
        EXPECT_TRUE(std::isfinite(length)) << tolerance;
        EXPECT_NEAR(length, reference, 1e-6) << tolerance;
    }
}
