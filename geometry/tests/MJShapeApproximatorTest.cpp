/*
 * Checks how cubics and quadratics are replaced by chains of simpler pieces, and how whole shapes
 * are converted in place. A curve is measured against its simple replacement at a number of sample
 * points, and is halved while the mean squared error is too large and the depth limit is not
 * reached. The pieces collect in the approximator, where the tests count and read them; the static
 * conversions write them back into the contour instead. The geometric helpers measure distances
 * independently of the approximator's own error measure.
 */
#include "geometry/MJShapeApproximator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

using namespace MJGeometry;
using Shape = MJMultiPolyShape;

namespace
{
// Opens the protected recursive forms and error measures to the tests.
class TestApproximator : public MJShapeVectorApproximator
{
public:
    using MJShapeApproximator::CubicAsLinearError;
    using MJShapeApproximator::CubicAsQuadraticError;
    using MJShapeApproximator::QuadraticAsLinearError;
};

// One cubic for a half turn, from (radius, 0) over to the negative x side. Its shape is the same
// for every radius, while the squared error grows with the square of the radius, so the radius
// alone decides whether a tolerance is met.
MJCubicBezier2D Semicircle(double radius)
{
    MJCubicBezier2D arc;
    arc.SetArc(0.0, 0.0, radius, radius, 0.0, std::numbers::pi);
    return arc;
}

double DistanceToSegment(const MJPoint2D& p, const MJLineSegment2D& s)
{
    const MJPoint2D d = s.GetPt2() - s.GetPt1();
    // The projection onto the segment divides by this. A segment of no length would give 0 / 0, so
    // t is set to 0 and the distance to its single point comes out.
    const double squared = d.SquaredLength();
    double t = squared == 0.0 ? 0.0 : (p - s.GetPt1()).Dot(d) / squared;
    // Beyond either end the nearest point is the end itself, not a point on the extended line.
    t = std::clamp(t, 0.0, 1.0);
    return (p - s.Evaluate(t)).Length();
}

// Nearest distance from p to a quadratic, by dense sampling.
double DistanceToQuadratic(const MJPoint2D& p, const MJQuadraticBezier2D& q)
{
    // The 401 samples include both ends. Sampling can overstate the distance but not understate it
    // beyond rounding, so a check against an upper bound stays on the strict side.
    double best = 1e300;
    for (int i = 0; i <= 400; ++i)
        best = std::min(best, (q.Evaluate(i / 400.0) - p).Length());
    return best;
}

struct TypedPoint
{
    int type;
    double x, y;
};

// Copies a contour in order into a vector, so that the tests can reach points by index; the
// contour itself is walked through its positions.
std::vector<TypedPoint> Points(const Shape& shape, int c)
{
    std::vector<TypedPoint> out;
    for (auto p = shape.GetContourBegin(c); p != shape.GetContourEnd(c); ++p)
        out.push_back({p->m_type, p->m_position.x, p->m_position.y});
    return out;
}
} // namespace

TEST(MJShapeApproximator, DefaultsAndSettingsCopy)
{
    TestApproximator a;
    EXPECT_EQ(a.GetMaxDepth(), 3);
    EXPECT_EQ(a.GetTotalErrorPoints(), 10);
    EXPECT_EQ(a.GetQuadraticErrorTolerance(), 1000.0);
    EXPECT_EQ(a.GetLinearErrorTolerance(), 1000.0);
    a.SetMaxDepth(5);
    a.SetTotalErrorPoints(20);
    a.SetQuadraticErrorTolerance(2.0);
    a.SetLinearErrorTolerance(3.0);
    // Runs before the copy so that there are pieces to count: the copy has to report the same
    // number of them, not start from zero.
    a.CubicAsLinear(Semicircle(10));
    const TestApproximator b(a);
    EXPECT_EQ(b.GetMaxDepth(), 5);
    EXPECT_EQ(b.GetTotalErrorPoints(), 20);
    EXPECT_EQ(b.GetQuadraticErrorTolerance(), 2.0);
    EXPECT_EQ(b.GetLinearErrorTolerance(), 3.0);
    EXPECT_EQ(b.GetTotalLinearSegments(), a.GetTotalLinearSegments());
}

TEST(MJShapeApproximator, CubicAsQuadraticWorkedExamples)
{
    // Straight and evenly spaced: coinciding tangents, the fallback control
    // point on the line, and no error.
    TestApproximator straight;
    // The control point is the middle of the line, and agrees with (3 (c1 + c2) - p1 - p4) / 4: (3
    // * 3 - 3) / 4 = 1.5.
    straight.CubicAsQuadratic(MJCubicBezier2D(0, 0, 1, 0, 2, 0, 3, 0));
    ASSERT_EQ(straight.GetTotalQuadraticSegments(), 1);
    EXPECT_EQ(straight.GetQuadraticSegment(0), MJQuadraticBezier2D(0, 0, 1.5, 0, 3, 0));

    // Parallel end tangents: the control point falls back to (5, 15).
    const MJCubicBezier2D arch(0, 0, 0, 10, 10, 10, 10, 0);
    // The same formula gives the fallback here: x = (3 * 10 - 10) / 4 = 5 and y = 3 * 20 / 4 = 15.
    TestApproximator parallel;
    EXPECT_LT(parallel.CubicAsQuadraticError(arch, MJPoint2D(5, 15)), 1.0);
    parallel.CubicAsQuadratic(arch);
    ASSERT_EQ(parallel.GetTotalQuadraticSegments(), 1);
    EXPECT_EQ(parallel.GetQuadraticSegment(0), MJQuadraticBezier2D(0, 0, 5, 15, 10, 0));

    // Tangents that meet at (0, 20); at depth 0 that quadratic comes out
    // whatever its error.
    TestApproximator meet;
    meet.SetMaxDepth(0);
    meet.CubicAsQuadratic(MJCubicBezier2D(0, 0, 0, 10, 10, 20, 20, 20));
    ASSERT_EQ(meet.GetTotalQuadraticSegments(), 1);
    EXPECT_EQ(meet.GetQuadraticSegment(0), MJQuadraticBezier2D(0, 0, 0, 20, 20, 20));
}

TEST(MJShapeApproximator, PieceCountsFollowTheSizeAndTheSettings)
{
    // The arc stays within about 10 of its chord, so the mean squared error is at most about 100,
    // below the default tolerance of 1000, and one line is enough.
    TestApproximator small;
    small.CubicAsLinear(Semicircle(10));
    EXPECT_EQ(small.GetTotalLinearSegments(), 1);

    // A hundred times the radius makes the squared error ten thousand times larger, so the curve
    // is split. The default depth of 3 caps the result at 2^3 = 8 lines.
    TestApproximator large;
    large.CubicAsLinear(Semicircle(1000));
    EXPECT_GT(large.GetTotalLinearSegments(), 1);
    EXPECT_LE(large.GetTotalLinearSegments(), 8);

    TestApproximator depth0;
    depth0.SetMaxDepth(0);
    // At depth 0 each curve gives one line whatever its error. The count is 2 because the second
    // call adds to the list of the first instead of replacing it.
    depth0.CubicAsLinear(Semicircle(1000));
    depth0.QuadraticAsLinear(MJQuadraticBezier2D(0, 0, 500, 1000, 1000, 0));
    EXPECT_EQ(depth0.GetTotalLinearSegments(), 2);

    // One error point: the error is not a number, so every curve is halved
    // down to the depth limit, 2^3 pieces.
    TestApproximator one;
    one.SetTotalErrorPoints(1);
    EXPECT_TRUE(std::isnan(one.CubicAsLinearError(Semicircle(10))));
    // This cubic is straight and evenly spaced, so a usable error would leave it whole. A NaN does
    // not compare as below the tolerance, which is why the depth limit is what ends the halving.
    one.CubicAsLinear(MJCubicBezier2D(0, 0, 1, 0, 2, 0, 3, 0));
    EXPECT_EQ(one.GetTotalLinearSegments(), 8);
    // Lines and quadratics are counted separately: the 8 lines collected just before do not add to
    // this total.
    one.CubicAsQuadratic(MJCubicBezier2D(0, 0, 1, 0, 2, 0, 3, 0));
    EXPECT_EQ(one.GetTotalQuadraticSegments(), 8);

    // The measure of the quadratic's chord: the point at t samples halfway up.
    TestApproximator measure;
    measure.SetTotalErrorPoints(3);
    // The samples sit at t = 0, 0.5 and 1. The ends lie on the chord, and the middle (5, 5) is 5
    // above it, so the mean is (0 + 25 + 0) / 3.
    EXPECT_DOUBLE_EQ(measure.QuadraticAsLinearError(MJQuadraticBezier2D(0, 0, 5, 10, 10, 0)),
                     25.0 / 3.0);
}

// Chains come out in order, joined end to end, and stay within the tolerance
// when the curve is sampled densely.
TEST(MJShapeApproximator, ApproximationsStayWithinTheTolerance)
{
    const MJCubicBezier2D cubics[] = {
        Semicircle(1000),
        MJCubicBezier2D(0, 0, 3000, -2000, -1000, 4000, 5000, 3000),
        MJCubicBezier2D(100, 100, 400, 900, 900, -500, 1200, 300),
    };
    // A mean of squared distances, not a distance: 4 stands for a root mean square of 2 units.
    const double tolerance = 4.0;
    for (const MJCubicBezier2D& cubic : cubics)
    {
        TestApproximator linear;
        // Far above the default of 3, to leave room for the tolerance to end the splitting;
        // otherwise large curves could stop too coarse for the bound checked below.
        linear.SetMaxDepth(12);
        linear.SetLinearErrorTolerance(tolerance);
        linear.CubicAsLinear(cubic);
        TestApproximator quadratic;
        quadratic.SetMaxDepth(12);
        quadratic.SetQuadraticErrorTolerance(tolerance);
        quadratic.CubicAsQuadratic(cubic);

        const int lines = linear.GetTotalLinearSegments();
        const int quadratics = quadratic.GetTotalQuadraticSegments();
        ASSERT_GT(lines, 1);
        ASSERT_GT(quadratics, 1);
        // Exact equality holds because the end points have to be handed on unchanged through every
        // split. The joins below are exact for the same reason, so a chain leaves no gaps.
        EXPECT_EQ(linear.GetLinearSegment(0).GetPt1(), cubic.GetPt1());
        EXPECT_EQ(linear.GetLinearSegment(lines - 1).GetPt2(), cubic.GetPt4());
        for (int i = 1; i < lines; ++i)
            EXPECT_EQ(linear.GetLinearSegment(i - 1).GetPt2(), linear.GetLinearSegment(i).GetPt1());
        EXPECT_EQ(quadratic.GetQuadraticSegment(0).GetPt1(), cubic.GetPt1());
        EXPECT_EQ(quadratic.GetQuadraticSegment(quadratics - 1).GetPt3(), cubic.GetPt4());
        for (int i = 1; i < quadratics; ++i)
            EXPECT_EQ(quadratic.GetQuadraticSegment(i - 1).GetPt3(),
                      quadratic.GetQuadraticSegment(i).GetPt1());

        // A mean of 10 squared samples below the tolerance bounds each sample
        // by sqrt(10 tolerance); between samples a little more is allowed.
        const double bound = 1.5 * std::sqrt(10.0 * tolerance);
        // With the tolerance of 4 the bound is 1.5 * sqrt(40), about 9.5. Each point is compared
        // with the whole chain and the nearest piece counts, since a piece is not tied to a known
        // range of t.
        for (int i = 0; i <= 500; ++i)
        {
            const MJPoint2D p = cubic.Evaluate(i / 500.0);
            double nearLine = 1e300;
            for (int k = 0; k < lines; ++k)
                nearLine = std::min(nearLine, DistanceToSegment(p, linear.GetLinearSegment(k)));
            EXPECT_LT(nearLine, bound) << i;
            double nearQuadratic = 1e300;
            for (int k = 0; k < quadratics; ++k)
                nearQuadratic = std::min(nearQuadratic,
                                         DistanceToQuadratic(p, quadratic.GetQuadraticSegment(k)));
            EXPECT_LT(nearQuadratic, bound) << i;
        }
    }
}

TEST(MJShapeVectorApproximator, ConvertCubicToQuadraticInPlace)
{
    Shape shape;
    const int c = shape.AddContour();
    shape.AddPoint(c, Shape::PointLine, MJPoint2D(0, 10));
    // The position is held across the conversion and read again afterwards: points that are not
    // part of a cubic have to stay in place, so that positions to them remain usable.
    const Shape::Position kept = shape.AddPoint(c, Shape::Point(Shape::PointLine, MJPoint2D(0, 0)));
    shape.AddPoint(c, Shape::PointCubic, MJPoint2D(10, 0));
    shape.AddPoint(c, Shape::PointCubicControl1, MJPoint2D(10, 10));
    shape.AddPoint(c, Shape::PointCubicControl2, MJPoint2D(20, 10));
    shape.AddPoint(c, Shape::PointQuadratic, MJPoint2D(20, 0));
    shape.AddPoint(c, Shape::PointQuadraticControl, MJPoint2D(25, 5));
    // The closing cubic ends on the first point: its pieces go at the end.
    shape.AddPoint(c, Shape::PointCubic, MJPoint2D(30, 0));
    shape.AddPoint(c, Shape::PointCubicControl1, MJPoint2D(30, 20));
    shape.AddPoint(c, Shape::PointCubicControl2, MJPoint2D(0, 20));

    MJShapeVectorApproximator::ConvertCubicToQuadratic(shape);
    EXPECT_TRUE(shape.CheckShape());
    const std::vector<TypedPoint> points = Points(shape, c);
    // The least possible is two lines plus a start and a control for each of three quadratics, 2 +
    // 3 * 2 = 8. Stopping here also protects the indexing below.
    ASSERT_GE(points.size(), 8u);
    EXPECT_EQ(kept->m_position, MJPoint2D(0, 0));
    // After the conversion just lines (0), quadratic starts (1) and quadratic controls (2) may
    // remain; a larger type would be a leftover of a cubic.
    for (const TypedPoint& p : points)
        EXPECT_TRUE(p.type == 0 || p.type == 1 || p.type == 2) << p.type;
    // The first cubic (parallel end tangents) becomes the one quadratic
    // through (15, 15); the quadratic after it is untouched.
    EXPECT_EQ(points[2].type, 1);
    EXPECT_EQ(points[2].x, 10.0);
    EXPECT_EQ(points[3].type, 2);
    EXPECT_EQ(points[3].x, 15.0);
    EXPECT_EQ(points[3].y, 15.0);
    EXPECT_EQ(points[4].type, 1);
    EXPECT_EQ(points[4].x, 20.0);
    EXPECT_EQ(points[5].x, 25.0);
    EXPECT_EQ(points[6].type, 1);
    EXPECT_EQ(points[6].x, 30.0);
    // The closing piece ends on the first point of the contour, which is not stored a second time,
    // so the contour ends on a control.
    EXPECT_EQ(points.back().type, 2);

    // A contour that is one closed cubic.
    Shape loop;
    const int l = loop.AddContour();
    loop.AddPoint(l, Shape::PointCubic, MJPoint2D(0, 0));
    loop.AddPoint(l, Shape::PointCubicControl1, MJPoint2D(100, 0));
    loop.AddPoint(l, Shape::PointCubicControl2, MJPoint2D(100, 100));
    MJShapeVectorApproximator::ConvertCubicToQuadratic(loop);
    EXPECT_TRUE(loop.CheckShape());
    // The first point is both the start and the end of the cubic. It has to survive with its
    // position, and just its type changes, or the loop would lose the point it closes on.
    EXPECT_EQ(loop.GetContourBegin(l)->m_position, MJPoint2D(0, 0));
    EXPECT_EQ(loop.GetContourBegin(l)->m_type, Shape::PointQuadratic);
}

TEST(MJShapeVectorApproximator, ConvertCurvesToLinearInPlace)
{
    Shape shape;
    const int lines = shape.AddContour();
    for (const MJPoint2D& p : {MJPoint2D(0, 0), MJPoint2D(10, 0), MJPoint2D(10, 10)})
        shape.AddPoint(lines, Shape::PointLine, p);
    // A quadratic from (0, 0) to (2000, 0), followed by a cubic that closes back on the first
    // point.
    const int curves = shape.AddContour();
    shape.AddPoint(curves, Shape::PointQuadratic, MJPoint2D(0, 0));
    shape.AddPoint(curves, Shape::PointQuadraticControl, MJPoint2D(1000, 2000));
    shape.AddPoint(curves, Shape::PointCubic, MJPoint2D(2000, 0));
    shape.AddPoint(curves, Shape::PointCubicControl1, MJPoint2D(2000, -1000));
    shape.AddPoint(curves, Shape::PointCubicControl2, MJPoint2D(0, -1000));

    const Shape before(shape);
    MJShapeVectorApproximator::ConvertCurvesToLinear(shape);
    // A contour of lines alone keeps its three points, even though its neighbour in the same shape
    // is rewritten.
    const std::vector<TypedPoint> unchanged = Points(shape, lines);
    ASSERT_EQ(unchanged.size(), 3u);
    EXPECT_EQ(unchanged[2].x, 10.0);
    const std::vector<TypedPoint> flat = Points(shape, curves);
    ASSERT_GT(flat.size(), 2u);
    for (const TypedPoint& p : flat)
        EXPECT_EQ(p.type, 0);
    EXPECT_EQ(flat[0].x, 0.0);
    EXPECT_EQ(flat[0].y, 0.0);
    // The join of the two curves has to remain as an exact vertex; its index depends on how many
    // lines the quadratic became, so it is searched for.
    bool hasEnd = false;
    for (const TypedPoint& p : flat)
        hasEnd = hasEnd || (p.x == 2000.0 && p.y == 0.0);
    EXPECT_TRUE(hasEnd);
    EXPECT_EQ(before.GetTotalContours(), 2);
}
