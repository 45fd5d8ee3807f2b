#include "geometry/MJIntersections.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace MJGeometry;

namespace
{
struct IntPoint
{
    int x = 0;
    int y = 0;
};
} // namespace

TEST(MJIntersections, LineIntersectResultCodes)
{
    double t1 = 0.0;
    double t2 = 0.0;
    EXPECT_EQ(LineIntersect(MJLine2D(0, 0, 10, 0), MJLine2D(5, -5, 5, 5), t1, t2), 0);
    EXPECT_EQ(t1, 0.5);
    EXPECT_EQ(t2, 0.5);
    EXPECT_EQ(LineIntersect(MJLine2D(0, 0, 10, 0), MJLine2D(0, 1, 10, 1), t1, t2), -1);
    EXPECT_EQ(LineIntersect(MJLine2D(0, 0, 10, 0), MJLine2D(0, 0, 10, 0), t1, t2), 1);
    EXPECT_EQ(LineIntersect(MJLine2D(0, 0, 10, 0), MJLine2D(20, 0, 30, 0), t1, t2), 1);
    // A zero-length first line answers -1 even when the second passes through it.
    EXPECT_EQ(LineIntersect(MJLine2D(5, 0, 5, 0), MJLine2D(0, 0, 10, 0), t1, t2), -1);

    MJPoint2D point(99, 99);
    EXPECT_EQ(LineIntersect(MJPoint2D(0, 0), MJPoint2D(10, 10), MJPoint2D(0, 10), MJPoint2D(10, 0),
                            point),
              0);
    EXPECT_EQ(point, MJPoint2D(5, 5));
    point = MJPoint2D(99, 99);
    EXPECT_EQ(LineIntersect(MJLine2D(0, 0, 1, 0), MJLine2D(0, 1, 1, 1), point), -1);
    EXPECT_EQ(point, MJPoint2D(99, 99));
}

TEST(MJIntersections, LineAgainstSegment)
{
    const MJLine2D line(0, 0, 10, 0);
    MJPoint2D point;
    EXPECT_EQ(LineIntersect(line, MJLineSegment2D(3, 1, 3, 0.0001), point), -1);
    EXPECT_EQ(LineIntersect(line, MJLineSegment2D(3, 1, 3, 0), point), 0);
    EXPECT_EQ(point, MJPoint2D(3, 0));
    EXPECT_EQ(LineIntersect(line, MJLineSegment2D(4, 0, 4, -1), point), 0);
    EXPECT_EQ(point, MJPoint2D(4, 0));
    EXPECT_EQ(LineIntersect(line, MJLineSegment2D(1, 0, 2, 0), point), 1);
    // A zero-length segment on the line lies on it; off the line it misses.
    EXPECT_EQ(LineIntersect(line, MJLineSegment2D(7, 0, 7, 0), point), 1);
    EXPECT_EQ(LineIntersect(line, MJLineSegment2D(7, 1, 7, 1), point), -1);
    // The line is infinite: the crossing may lie beyond its points.
    EXPECT_EQ(LineIntersect(line, MJLineSegment2D(50, 1, 50, -1), point), 0);
    EXPECT_EQ(point, MJPoint2D(50, 0));

    MJPoint2D unused1(1, 1);
    MJPoint2D unused2(2, 2);
    EXPECT_EQ(LineIntersect(MJLineSegment2D(0, 0, 10, 0), MJLineSegment2D(50, 1, 50, -1), point,
                            unused1, unused2),
              -1);
    EXPECT_EQ(LineIntersect(MJLineSegment2D(0, 0, 10, 0), MJLineSegment2D(5, 1, 5, -1), point,
                            unused1, unused2),
              0);
    EXPECT_EQ(point, MJPoint2D(5, 0));
    EXPECT_EQ(LineIntersect(MJLineSegment2D(0, 0, 10, 0), MJLineSegment2D(20, 0, 30, 0), point,
                            unused1, unused2),
              1);
    EXPECT_EQ(unused1, MJPoint2D(1, 1));
    EXPECT_EQ(unused2, MJPoint2D(2, 2));
}

TEST(MJIntersections, QuadraticAgainstLine)
{
    const MJQuadraticBezier2D curve(0, 0, 5, 10, 10, 0);
    double t[2] = {0, 0};
    double s[2] = {0, 0};
    ASSERT_EQ(QuadraticIntersect(curve, MJLine2D(0, 2.5, 10, 2.5), t, s), 2);
    EXPECT_NEAR(t[0], 0.1464466094, 1e-9);
    EXPECT_NEAR(t[1], 0.8535533906, 1e-9);
    EXPECT_NEAR(s[0], t[0], 1e-15);
    EXPECT_NEAR(s[1], t[1], 1e-15);

    // The apex touches y = 5 once; y = 6 is never reached; y = -1 only
    // beyond the curve's ends.
    EXPECT_EQ(QuadraticIntersect(curve, MJLine2D(0, 5, 10, 5), t, s), 1);
    EXPECT_EQ(t[0], 0.5);
    EXPECT_EQ(QuadraticIntersect(curve, MJLine2D(0, 6, 10, 6), t, s), 0);
    EXPECT_EQ(QuadraticIntersect(curve, MJLine2D(0, -1, 10, -1), t, s), 0);

    double t0 = 0, t1 = 0, s0 = 0, s1 = 0;
    ASSERT_EQ(QuadraticIntersect(curve, MJLine2D(10, 2.5, 0, 2.5), t0, t1, s0, s1), 2);
    EXPECT_LT(t0, t1);
    EXPECT_NEAR(s0, 1.0 - t0, 1e-12);

    // A straight curve along the line: every parameter solves it.
    EXPECT_EQ(
        QuadraticIntersect(MJQuadraticBezier2D(0, 0, 5, 0, 10, 0), MJLine2D(0, 0, 1, 0), t, s), -1);
}

TEST(MJIntersections, CubicAgainstLine)
{
    double t[3] = {0, 0, 0};
    double s[3] = {0, 0, 0};
    // An S curve crossed three times by y = 0.
    const MJCubicBezier2D curve(0, -10, 3, 20, 7, -20, 10, 10);
    const int count = CubicIntersect(curve, MJLine2D(0, 0, 10, 0), t, s);
    ASSERT_EQ(count, 3);
    for (int i = 0; i < count; ++i)
    {
        EXPECT_NEAR(curve.Evaluate(t[i]).y, 0.0, 1e-9);
        EXPECT_NEAR(curve.Evaluate(t[i]).x, s[i] * 10.0, 1e-9);
        if (i > 0)
        {
            EXPECT_LT(t[i - 1], t[i]);
        }
    }

    // Stage-sized coordinates (twips), with a line far from the origin.
    const MJCubicBezier2D big(0, 10500, 6000, 1000, 12000, 19000, 18000, 9500);
    ASSERT_EQ(CubicIntersect(big, MJLine2D(-100, 10000, 20000, 10000), t, s), 3);
    for (int i = 0; i < 3; ++i)
    {
        const MJPoint2D p = big.Evaluate(t[i]);
        EXPECT_NEAR(p.y, 10000.0, 1e-6);
        EXPECT_NEAR(p.x, -100.0 + 20100.0 * s[i], 1e-6);
    }
    EXPECT_NEAR(t[1], 0.5, 1e-12);

    // A nearly horizontal line: the line parameters are measured along the
    // line, not from a coordinate divided by almost nothing.
    const MJLine2D slant(MJPoint2D(-100, 10000), MJPoint2D(20000, std::nextafter(10000.0, 1e9)));
    ASSERT_EQ(CubicIntersect(big, slant, t, s), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR((big.Evaluate(t[i]) - slant.Evaluate(s[i])).Length(), 0.0, 1e-6);
    const MJQuadraticBezier2D arch(0, 0, 9000, 40000, 18000, 0);
    ASSERT_EQ(QuadraticIntersect(arch, slant, t, s), 2);
    for (int i = 0; i < 2; ++i)
        EXPECT_NEAR((arch.Evaluate(t[i]) - slant.Evaluate(s[i])).Length(), 0.0, 1e-6);

    // A crossing at the origin itself is confirmed, not refused for lying
    // at distance 0 from the origin.
    const MJCubicBezier2D throughOrigin(-10, -10, -3, -3, 3, 3, 10, 10);
    ASSERT_EQ(CubicIntersect(throughOrigin, MJLine2D(-10, 10, 10, -10), t, s), 1);
    EXPECT_NEAR(t[0], 0.5, 1e-12);

    // A cubic touching its line in a triple root (an inflection on the line).
    const MJCubicBezier2D inflection(-3, -27, -1, 27, 1, -27, 3, 27);
    ASSERT_GE(CubicIntersect(inflection, MJLine2D(-5, 0, 5, 0), t, s), 1);
    EXPECT_NEAR(t[0], 0.5, 1e-4);
}

// A curve that starts on the line crosses it at t = 0 exactly; the S curve
// below crosses y = 0 at its start, its middle and its end, here and shifted
// across the stage.
TEST(MJIntersections, CubicAgainstLineFindsACrossingAtItsStart)
{
    const MJPoint2D shifts[] = {{0, 0}, {5000, 3000}, {-7000.5, 12345.25}};
    for (const MJPoint2D& o : shifts)
    {
        const MJCubicBezier2D curve(o.x, o.y, o.x + 10, o.y + 10, o.x + 20, o.y - 10, o.x + 30,
                                    o.y);
        double t[3] = {0, 0, 0};
        double s[3] = {0, 0, 0};
        ASSERT_EQ(CubicIntersect(curve, MJLine2D(o.x - 10, o.y, o.x + 40, o.y), t, s), 3)
            << o.x << " " << o.y;
        EXPECT_EQ(t[0], 0.0);
        EXPECT_NEAR(t[1], 0.5, 1e-12);
        EXPECT_EQ(t[2], 1.0);
        EXPECT_NEAR(s[0], 0.2, 1e-12);
        EXPECT_NEAR(s[2], 0.8, 1e-12);

        // A line through the start at a slant, from the start point.
        ASSERT_GE(CubicIntersect(curve, MJLine2D(o.x, o.y, o.x + 30, o.y + 30), t, s), 1);
        EXPECT_EQ(t[0], 0.0);
    }
}

TEST(MJIntersections, DistanceProjectionAndOrientation)
{
    EXPECT_EQ(DistancePointFromLine(MJPoint2D(0, 1), MJPoint2D(0, 0), MJPoint2D(1, 0)), -1.0);
    EXPECT_EQ(DistancePointFromLine(MJPoint2D(0, -1), MJPoint2D(0, 0), MJPoint2D(1, 0)), 1.0);
    EXPECT_EQ(DistancePointFromLine(MJPoint2D(3, 4), MJLine2D(1, 1, 1, 1)), 0.0);
    EXPECT_EQ(DistancePointFromLine(MJPoint2D(3, 4), MJLine2D(0, 0, 0, 10)), 3.0);

    double t = -1.0;
    EXPECT_EQ(ProjectPointOnToLine(MJPoint2D(5, 7), MJLine2D(0, 0, 10, 0), t), MJPoint2D(5, 0));
    EXPECT_EQ(t, 0.5);
    EXPECT_EQ(ProjectPointOnToLine(MJPoint2D(-5, 7), MJLine2D(0, 0, 10, 0), t), MJPoint2D(-5, 0));
    EXPECT_EQ(t, -0.5);
    EXPECT_EQ(ProjectPointOnToLine(MJPoint2D(5, 7), MJLine2D(2, 2, 2, 2), t), MJPoint2D(2, 2));

    EXPECT_TRUE(IsClockwiseTriangle(MJPoint2D(0, 0), MJPoint2D(1, 0), MJPoint2D(1, 1)));
    EXPECT_FALSE(IsClockwiseTriangle(MJPoint2D(1, 1), MJPoint2D(1, 0), MJPoint2D(0, 0)));
    EXPECT_FALSE(IsClockwiseTriangle(MJPoint2D(0, 0), MJPoint2D(1, 1), MJPoint2D(2, 2)));
}

TEST(MJIntersections, PolygonTestIsEvenOddAndHalfOpenInY)
{
    const MJPoint2D square[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    const IntPoint intSquare[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    struct Case
    {
        double x, y;
        bool inside;
    };
    const Case cases[] = {{5, 5, true},  {10, 5, true},  {0, 5, false},  {5, 10, true},
                          {5, 0, false}, {11, 5, false}, {-1, 5, false}, {5, 11, false}};
    for (const Case& c : cases)
    {
        EXPECT_EQ(PolygonTest(square, 4, MJPoint2D(c.x, c.y)), c.inside) << c.x << "," << c.y;
        const IntPoint p{static_cast<int>(c.x), static_cast<int>(c.y)};
        EXPECT_EQ(PolygonTest(intSquare, 4, p), c.inside) << c.x << "," << c.y;
    }
    EXPECT_FALSE(PolygonTest(square, 0, MJPoint2D(5, 5)));

    // A bow tie: the crossing count decides, not the winding.
    const MJPoint2D bowTie[] = {{0, 0}, {10, 10}, {10, 0}, {0, 10}};
    EXPECT_TRUE(PolygonTest(bowTie, 4, MJPoint2D(8, 5)));
    EXPECT_FALSE(PolygonTest(bowTie, 4, MJPoint2D(5, 8)));

    // Integer coordinates far apart: the product does not overflow.
    const IntPoint wide[] = {{-2000000000, -2000000000},
                             {2000000000, -2000000000},
                             {2000000000, 2000000000},
                             {-2000000000, 2000000000}};
    EXPECT_TRUE(PolygonTest(wide, 4, IntPoint{1999999999, 1999999999}));
    EXPECT_FALSE(PolygonTest(wide, 4, IntPoint{-2000000000, 0}));
}
