/*
 * Offsets, strokes and reverses contours built from short literal point lists, and judges the
 * results in two ways. Where the output is fully determined, types and coordinates are compared
 * one by one; where curves are approximated, the outline is flattened to a polygon and tested for
 * containment and distance against the source curve. The tests share nothing but the helpers. A
 * positive offset moves a segment along the normal (-dy, dx) of its direction, which for the
 * squares used here means inwards.
 */
#include "geometry/MJShapeOffset.h"

#include "geometry/MJIntersections.h"
#include "geometry/MJShapeHitTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <vector>

using namespace MJGeometry;
using Shape = MJMultiPolyShape;

namespace
{
// The low byte of type gives the kind of point: 0 starts a line, 1 a quadratic followed by its
// control 2, 3 a cubic followed by its controls 4 and 5, and 6 ends an open contour. Higher bits
// are flags that belong to the point itself.
struct TypedPoint
{
    int type;
    double x, y;
};

int AddContour(Shape& shape, std::initializer_list<TypedPoint> points)
{
    const int c = shape.AddContour();
    for (const TypedPoint& p : points)
        shape.AddPoint(c, Shape::Point(p.type, MJPoint2D(p.x, p.y)));
    return c;
}

std::vector<TypedPoint> Points(const Shape& shape, int c)
{
    std::vector<TypedPoint> out;
    for (auto p = shape.GetContourBegin(c); p != shape.GetContourEnd(c); ++p)
        out.push_back({p->m_type, p->m_position.x, p->m_position.y});
    return out;
}

void ExpectPoints(const Shape& shape, int c, const std::vector<TypedPoint>& expected,
                  double tolerance = 0.0)
{
    const std::vector<TypedPoint> actual = Points(shape, c);
    // Asserted, not merely expected, because the loop indexes both lists by the same i. The
    // assertion leaves just this helper; the calling test goes on.
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i)
    {
        EXPECT_EQ(actual[i].type, expected[i].type) << i;
        EXPECT_NEAR(actual[i].x, expected[i].x, tolerance) << i;
        EXPECT_NEAR(actual[i].y, expected[i].y, tolerance) << i;
    }
}

Shape Square()
{
    Shape shape;
    AddContour(shape, {{0, 0, 0}, {0, 10, 0}, {0, 10, 10}, {0, 0, 10}});
    return shape;
}

// Every sampled point of the stroked segment lies inside its outline, and the
// outline keeps within the half width of the segment, give or take the
// deviation of the flattened curve it is built on.
template <class Curve>
void ExpectStroke(const Curve& curve, const Shape& outline, double width, double deviation = 0.0)
{
    ASSERT_EQ(outline.GetTotalContours(), 1);
    EXPECT_TRUE(outline.CheckShape());
    std::vector<MJPoint2D> polygon;
    MJShapeHitTest::ShapeContourToPolygon(outline, 0, polygon, 0.01);
    for (int i = 0; i <= 50; ++i)
    {
        const MJPoint2D p = curve.Evaluate(i / 50.0);
        EXPECT_TRUE(PolygonTest(polygon.data(), static_cast<int>(polygon.size()), p)) << i;
    }
    for (const MJPoint2D& p : polygon)
    {
        double t = 0.0;
        double nearest = 1e300;
        for (int i = 0; i < 200; ++i)
            nearest = std::min(
                nearest,
                MJShapeHitTest::Distance(
                    MJLine2D(curve.Evaluate(i / 200.0), curve.Evaluate((i + 1) / 200.0)), p, t));
        // For a width of 100 and a deviation of 40 the limit is 50 * 1.05 + 40 = 92.5. The extra 5
        // percent leaves room for round caps, whose cubics bulge a little past a true half circle.
        // This is an upper limit: an edge too close to the curve passes here.
        EXPECT_LT(nearest, width / 2 * 1.05 + deviation);
    }
}
} // namespace

TEST(MJShapeOffset, OffsetSquareInwardsAndOutwards)
{
    Shape out;
    // Each edge moves on its own and gives two points, so four edges give eight. The edge
    // (0,0)-(10,0) has the normal (0,1) and becomes (0,1)-(10,1); the next has (-1,0) and becomes
    // (9,0)-(9,10). The corners are not trimmed to where the moved edges meet.
    MJShapeOffset::OffsetContour(Square(), 0, 1.0, out);
    ExpectPoints(out, 0,
                 {{0, 0, 1},
                  {0, 10, 1},
                  {0, 9, 0},
                  {0, 9, 10},
                  {0, 10, 9},
                  {0, 0, 9},
                  {0, 1, 10},
                  {0, 1, 0}});

    Shape grown;
    // ExpandShape takes the opposite sign: 1.0 moves the first edge to y = -1.
    MJShapeOffset::ExpandShape(Square(), 1.0, grown);
    ExpectPoints(grown, 0,
                 {{0, 0, -1},
                  {0, 10, -1},
                  {0, 11, 0},
                  {0, 11, 10},
                  {0, 10, 11},
                  {0, 0, 11},
                  {0, -1, 10},
                  {0, -1, 0}});

    Shape inPlace = Square();
    MJShapeOffset::ExpandShape(inPlace, 1.0);
    ASSERT_EQ(inPlace.GetTotalContours(), 1);
    ExpectPoints(inPlace, 0, Points(grown, 0));

    // A zero-length segment gives two copies of its point; an empty contour
    // gives an empty one.
    Shape degenerate;
    AddContour(degenerate, {{0, 5, 5}, {0, 5, 5}});
    degenerate.AddContour();
    Shape result;
    MJShapeOffset::OffsetContour(degenerate, 0, 3.0, result);
    // Both calls append to result, so the offsets of contours 0 and 1 arrive under the same
    // indices.
    MJShapeOffset::OffsetContour(degenerate, 1, 3.0, result);
    ExpectPoints(result, 0, {{0, 5, 5}, {0, 5, 5}, {0, 5, 5}, {0, 5, 5}});
    EXPECT_EQ(result.GetContourBegin(1), result.GetContourEnd(1));

    // The closing segment of an open contour is not offset.
    Shape open;
    // Three points give two moved edges. The last output point has type 0, so the result no longer
    // carries the open-end mark.
    AddContour(open, {{0, 0, 0}, {0, 10, 0}, {6, 10, 10}});
    Shape openOut;
    MJShapeOffset::OffsetContour(open, 0, 1.0, openOut);
    ExpectPoints(openOut, 0, {{0, 0, 1}, {0, 10, 1}, {0, 9, 0}, {0, 9, 10}});
}

TEST(MJShapeOffset, OffsetQuadraticMovesTheControlWithTheFirstNormal)
{
    Shape out;
    const int c = out.AddContour();
    // The first leg runs along x, so start and control move by (0,2) to (0,2) and (10,2); the
    // second leg runs along y, so the end moves by (-2,0) to (8,10).
    MJShapeOffset::OffsetQuadraticSegment(MJQuadraticBezier2D(0, 0, 10, 0, 10, 10), 2.0, out, c);
    ExpectPoints(out, c, {{1, 0, 2}, {2, 10, 2}, {0, 8, 10}});
    // A control point on the start borrows the second normal.
    const int d = out.AddContour();
    MJShapeOffset::OffsetQuadraticSegment(MJQuadraticBezier2D(0, 0, 0, 0, 10, 0), 2.0, out, d);
    ExpectPoints(out, d, {{1, 0, 2}, {2, 0, 2}, {0, 10, 2}});
}

// Cubics are offset through their quadratic form instead of being dropped.
TEST(MJShapeOffset, OffsetContourKeepsCubicSegments)
{
    Shape shape;
    AddContour(shape,
               {{0, 0, 0}, {3, 100, 0}, {4, 130, 30}, {5, 130, 70}, {0, 100, 100}, {0, 0, 100}});
    Shape out;
    MJShapeOffset::OffsetContour(shape, 0, -5.0, out);
    EXPECT_TRUE(out.CheckShape());
    int quadratics = 0;
    for (const TypedPoint& p : Points(out, 0))
        quadratics += p.type == Shape::PointQuadratic ? 1 : 0;
    EXPECT_GE(quadratics, 1);

    // The offset cubic stays about 5 units outside the original curve (the
    // quadratic that stands for the cubic may stray a little from it).
    const MJCubicBezier2D cubic(100, 0, 130, 30, 130, 70, 100, 100);
    Shape::ConstPosition p = out.GetContourBegin(0);
    while (p != out.GetContourEnd(0))
    {
        Shape::Segment segment;
        out.GetNextSegment(0, p, segment);
        if (segment.m_type != Shape::PointQuadratic)
            continue;
        for (int i = 0; i <= 10; ++i)
        {
            double t = 0.0;
            const MJPoint2D q = segment.m_quadratic.Evaluate(i / 10.0);
            EXPECT_NEAR(MJShapeHitTest::Distance(cubic, q, t), 5.0, 1.5);
        }
    }
    // Outward: the grown shape holds a point just outside the original bulge.
    std::vector<MJPoint2D> grown;
    MJShapeHitTest::ShapeContourToPolygon(out, 0, grown, 0.01);
    std::vector<MJPoint2D> original;
    MJShapeHitTest::ShapeContourToPolygon(shape, 0, original, 0.01);
    // Halfway along, the cubic reaches x = (100 + 3 * 130 + 3 * 130 + 100) / 8 = 122.5, and the
    // offset carries it to about 127.5. The point at x = 124 lies between the two, so it tells an
    // outward move from an inward one.
    EXPECT_TRUE(PolygonTest(grown.data(), static_cast<int>(grown.size()), MJPoint2D(124, 50)));
    EXPECT_FALSE(
        PolygonTest(original.data(), static_cast<int>(original.size()), MJPoint2D(124, 50)));
}

TEST(MJShapeOffset, OutlineShapePairsEachContourWithItsReversedInnerOffset)
{
    Shape out;
    MJShapeOffset::OutlineShape(Square(), 2.0, out);
    ASSERT_EQ(out.GetTotalContours(), 2);
    ExpectPoints(out, 0,
                 {{0, 0, 1},
                  {0, 10, 1},
                  {0, 9, 0},
                  {0, 9, 10},
                  {0, 10, 9},
                  {0, 0, 9},
                  {0, 1, 10},
                  {0, 1, 0}});
    // The outward offset of the same square, read backwards, so the two contours run in opposite
    // directions.
    ExpectPoints(out, 1,
                 {{0, -1, 0},
                  {0, -1, 10},
                  {0, 0, 11},
                  {0, 10, 11},
                  {0, 11, 10},
                  {0, 11, 0},
                  {0, 10, -1},
                  {0, 0, -1}});
    // The band holds the square's edge but not its middle.
    EXPECT_TRUE(MJShapeHitTest::HitTestAlternate(out, MJPoint2D(5, 0.5)));
    // (5, 5) is inside both contours, an even number, which the alternate rule takes as outside;
    // (5, 0.5) is inside the outer one alone.
    EXPECT_FALSE(MJShapeHitTest::HitTestAlternate(out, MJPoint2D(5, 5)));

    Shape inPlace = Square();
    AddContour(inPlace, {{0, 20, 20}, {0, 30, 20}, {0, 30, 30}});
    Shape expected;
    // Computed first, since the in-place call overwrites its input. Two source contours give two
    // pairs, and the sources themselves are gone.
    MJShapeOffset::OutlineShape(inPlace, 2.0, expected);
    MJShapeOffset::OutlineShape(inPlace, 2.0);
    ASSERT_EQ(inPlace.GetTotalContours(), 4);
    for (int c = 0; c < 4; ++c)
        ExpectPoints(inPlace, c, Points(expected, c));
}

TEST(MJShapeOffset, OutlineLinearSegmentHasRoundCaps)
{
    Shape out;
    // A leftover contour that must vanish: the call replaces what out holds.
    AddContour(out, {{0, 1, 1}});
    MJShapeOffset::OutlineLinearSegment(MJLineSegment2D(0, 0, 10, 0), 2.0, out);
    ASSERT_EQ(out.GetTotalContours(), 1);
    // The cap controls stand 1.333 half widths past the ends. At the middle of a cubic its two
    // controls together weigh 3/4, so the cap reaches 10 + 0.75 * 1.333, just under 11, which is
    // one half width past the end.
    ExpectPoints(out, 0,
                 {{0, 0, -1},
                  {3, 10, -1},
                  {4, 11.333, -1},
                  {5, 11.333, 1},
                  {0, 10, 1},
                  {3, 0, 1},
                  {4, -1.333, 1},
                  {5, -1.333, -1}},
                 1e-12);
}

TEST(MJShapeOffset, OutlineCurvedSegments)
{
    const MJCubicBezier2D cubic(0, 0, 300, -400, 600, 400, 900, 0);
    Shape cubicOutline;
    MJShapeOffset::OutlineCubicSegment(cubic, 100.0, cubicOutline);
    ExpectStroke(cubic, cubicOutline, 100.0, 40.0);

    // A quadratic is stroked as a cubic is: through its flattened form.
    const MJQuadraticBezier2D quadratic(0, 0, 500, 800, 1000, 0);
    Shape quadraticOutline;
    MJShapeOffset::OutlineQuadraticSegment(quadratic, 100.0, quadraticOutline);
    ExpectStroke(quadratic, quadraticOutline, 100.0, 40.0);

    // One line and one quadratic: two outlines, neither empty.
    Shape shape;
    AddContour(shape, {{0, 0, 0}, {1, 1000, 0}, {2, 500, 800}});
    // One empty shape is there beforehand: the outlines are appended after it and leave it as it
    // was.
    std::vector<Shape> outlines(1);
    MJShapeOffset::OutlineShapeSegments(shape, 100.0, outlines);
    ASSERT_EQ(outlines.size(), 3u);
    EXPECT_EQ(outlines[0].GetTotalContours(), 0);
    ExpectStroke(MJLine2D(0, 0, 1000, 0), outlines[1], 100.0);
    ExpectStroke(MJQuadraticBezier2D(1000, 0, 500, 800, 0, 0), outlines[2], 100.0, 40.0);

    // The closing segment of an open contour is not stroked.
    Shape open;
    AddContour(open, {{0, 0, 0}, {0, 10, 0}, {6, 10, 10}});
    std::vector<Shape> openOutlines;
    MJShapeOffset::OutlineShapeSegments(open, 2.0, openOutlines);
    EXPECT_EQ(openOutlines.size(), 2u);
}

TEST(MJShapeOffset, AStrokedCurveKeepsItsEdgesAtTheHalfWidth)
{
    // Long gentle curves as the free-hand pen draws them (in twips, 20 to a
    // pixel), stroked three pixels wide: every point of the outline, along
    // its edges as well as at its corners, lies at the half width from the
    // curve within a quarter of a pixel. Chords too long fall inside the
    // band in their middles and show as straight segments.
    const struct
    {
        const char* name;
        MJCubicBezier2D cubic;
    } cases[] = {
        {"an arc of 200 pixels", MJCubicBezier2D(0, 0, 1300, -1800, 2700, -1800, 4000, 0)},
        {"an S of 300 pixels", MJCubicBezier2D(0, 0, 2000, -3000, 4000, 3000, 6000, 0)},
        {"a quarter turn", MJCubicBezier2D(0, 0, 0, -2200, 1800, -4000, 4000, -4000)},
    };
    const double width = 60.0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Shape outline;
        MJShapeOffset::OutlineCubicSegment(c.cubic, width, outline);
        ASSERT_EQ(outline.GetTotalContours(), 1);
        std::vector<MJPoint2D> polygon;
        MJShapeHitTest::ShapeContourToPolygon(outline, 0, polygon, 0.01);
        std::vector<MJPoint2D> curve;
        for (int i = 0; i <= 1000; ++i)
            curve.push_back(c.cubic.Evaluate(i / 1000.0));
        double worst = 0.0;
        for (size_t k = 0; k < polygon.size(); ++k)
        {
            const MJPoint2D& a = polygon[k];
            const MJPoint2D& b = polygon[(k + 1) % polygon.size()];
            // Quarter points 0 to 3 of the edge; the fourth would be the start of the next edge.
            for (int step = 0; step < 4; ++step)
            {
                const MJPoint2D p = a + (b - a) * (step / 4.0);
                double nearest = 1e300;
                double t = 0.0;
                for (size_t i = 0; i + 1 < curve.size(); ++i)
                    nearest = std::min(
                        nearest, MJShapeHitTest::Distance(MJLine2D(curve[i], curve[i + 1]), p, t));
                // The absolute difference catches points too near the curve as well as too far
                // from it.
                worst = std::max(worst, std::abs(nearest - width / 2));
            }
        }
        // Five twips are the quarter pixel: with a half width of 30, distances between 25 and 35
        // pass.
        EXPECT_LT(worst, 5.0);
    }
}

TEST(MJShapeOffset, ReverseContourShiftsTypes)
{
    Shape cubic;
    // A type belongs to the segment that starts at its point, so a reversal has to move it to the
    // segment's other end. The cubic from (0,0) to (3,0) now starts at (3,0), its controls swap
    // places, and the closing line starts at (0,0).
    AddContour(cubic, {{3, 0, 0}, {4, 1, 1}, {5, 2, 1}, {0, 3, 0}});
    MJShapeOffset::ReverseContour(cubic, 0);
    ExpectPoints(cubic, 0, {{3, 3, 0}, {4, 2, 1}, {5, 1, 1}, {0, 0, 0}});

    Shape open;
    AddContour(open, {{0, 0, 0}, {0, 5, 5}, {6, 10, 0}});
    MJShapeOffset::ReverseContour(open, 0);
    ExpectPoints(open, 0, {{0, 10, 0}, {0, 5, 5}, {6, 0, 0}});

    Shape mixed;
    // The low byte shifts while the flags stay with their point: (0,10) keeps 0x200 but turns from
    // 6 to 3, as the cubic now starts there, and (0,0) keeps 0x400 but turns from 1 to 6.
    AddContour(mixed, {{0x401, 0, 0},
                       {2, 5, 5},
                       {0, 10, 0},
                       {3, 10, 10},
                       {4, 8, 12},
                       {5, 2, 12},
                       {0x206, 0, 10}});
    Shape::Position first = mixed.GetContourBegin(0);
    Shape::Position last = mixed.GetContourLast(0);
    MJShapeOffset::ReverseContour(mixed, 0);
    ExpectPoints(mixed, 0,
                 {{0x203, 0, 10},
                  {4, 2, 12},
                  {5, 8, 12},
                  {0, 10, 10},
                  {1, 10, 0},
                  {2, 5, 5},
                  {0x406, 0, 0}});
    // Positions still name the same points.
    EXPECT_EQ(first->m_position, MJPoint2D(0, 0));
    EXPECT_EQ(last->m_position, MJPoint2D(0, 10));
    // The old last position is now the first, so the points change their order rather than swap
    // their coordinates.
    EXPECT_EQ(mixed.GetContourBegin(0), last);

    Shape empty;
    empty.AddContour();
    MJShapeOffset::ReverseContour(empty, 0);
    EXPECT_EQ(empty.GetTotalContours(), 1);
}
