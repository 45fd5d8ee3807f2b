/*
 * Cuts shapes along a line and checks what remains on the kept side, where DistancePointFromLine
 * is 0 or less. Small polygons are compared point by point with worked results; circles and random
 * outlines are compared by area with a formula or with a clip computed here, independently of the
 * slicer. The replaced operator new and delete serve one test, which arms a countdown so that a
 * chosen allocation fails and then checks that the shape is restored. The random tests start from
 * fixed seeds, so a failing round can be repeated.
 */
#include "geometry/MJShapeSlicer.h"

#include "geometry/MJIntersections.h"
#include "geometry/MJShapeHitTest.h"
#include "geometry/MJTransformation2D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <new>
#include <numbers>
#include <vector>

using namespace MJGeometry;
using Shape = MJMultiPolyShape;

// Allocation failure on demand: when the countdown reaches zero the next
// allocation throws std::bad_alloc. Off (negative) for every other test. The
// whole family of plain and array forms is replaced, over malloc and free, so
// that every allocation and release in the program pairs up.
namespace
{
// Thread-local, so arming it does not disturb allocations on other threads. The value is the
// number of allocations that still succeed: armed with 2, the first two pass and the third fails.
thread_local long g_allocationsBeforeFailure = -1;

void* Allocate(std::size_t size)
{
    if (g_allocationsBeforeFailure == 0)
    {
        // Disarmed as it fires, so that a single allocation fails and the handling of the
        // exception can allocate again.
        g_allocationsBeforeFailure = -1;
        return nullptr;
    }
    if (g_allocationsBeforeFailure > 0)
        --g_allocationsBeforeFailure;
    // malloc may return null for a size of zero, which would look like a failure, while operator
    // new has to give a real pointer; hence the one byte.
    return std::malloc(size == 0 ? 1 : size);
}

// Turns the null from Allocate into the exception that the throwing forms of new must raise, for a
// staged failure and a real one from malloc alike.
void* AllocateOrThrow(std::size_t size)
{
    if (void* p = Allocate(size))
        return p;
    throw std::bad_alloc();
}
} // namespace

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size)
{
    return AllocateOrThrow(size);
}
void* operator new[](std::size_t size)
{
    return AllocateOrThrow(size);
}
// The nothrow forms are noexcept, so a failure has to come back as null. They draw on the same
// countdown as the throwing forms.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    return Allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    return Allocate(size);
}
// free suits the plain and the array forms alike, since both get their memory from malloc.
void operator delete(void* p) noexcept
{
    std::free(p);
}
void operator delete[](void* p) noexcept
{
    std::free(p);
}
// The size goes unused: free needs the address alone.
void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept
{
    std::free(p);
}
// The language calls the nothrow forms of delete when a constructor throws inside a nothrow new
// expression.
void operator delete(void* p, const std::nothrow_t&) noexcept
{
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept
{
    std::free(p);
}
#pragma GCC diagnostic pop

namespace
{
// The type is kept raw, with the bits above the low byte, so that comparisons and ExpectClean see
// leftover flags.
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

// The last point starts a line back to the first, so callers do not repeat the first point at the
// end.
int AddPolygon(Shape& shape, const std::vector<MJPoint2D>& points)
{
    const int c = shape.AddContour();
    for (const MJPoint2D& p : points)
        shape.AddPoint(c, Shape::PointLine, p);
    return c;
}

std::vector<TypedPoint> Points(const Shape& shape, int c)
{
    std::vector<TypedPoint> out;
    for (auto p = shape.GetContourBegin(c); p != shape.GetContourEnd(c); ++p)
        out.push_back({p->m_type, p->m_position.x, p->m_position.y});
    return out;
}

bool Same(const TypedPoint& a, const TypedPoint& b, double tolerance)
{
    return a.type == b.type && std::abs(a.x - b.x) <= tolerance && std::abs(a.y - b.y) <= tolerance;
}

// The contour equals the expected points read from some starting point.
::testing::AssertionResult CyclicallyEqual(const Shape& shape, int c,
                                           const std::vector<TypedPoint>& expected,
                                           double tolerance = 1e-9)
{
    const std::vector<TypedPoint> actual = Points(shape, c);
    if (actual.size() == expected.size())
    {
        const size_t n = actual.size();
        // The rotations are tried in turn; with four points and start 2 the actual points are read
        // in the order 2, 3, 0, 1. Reversals are not tried, so the direction has to match. With no
        // points the max still gives one pass, in which nothing can differ, so two empty lists are
        // equal.
        for (size_t start = 0; start < std::max<size_t>(n, 1); ++start)
        {
            bool all = true;
            for (size_t i = 0; i < n && all; ++i)
                all = Same(actual[(start + i) % n], expected[i], tolerance);
            if (all)
                return ::testing::AssertionSuccess();
        }
    }
    ::testing::AssertionResult failure = ::testing::AssertionFailure();
    // The points found go into the message, since a bare false would not show which one is off.
    failure << "contour " << c << " is";
    for (const TypedPoint& p : actual)
        failure << " [" << p.type << " " << p.x << "," << p.y << "]";
    return failure;
}

// Stricter than CyclicallyEqual: contours must come in the same order, start at the same point and
// agree exactly, as an untouched shape does.
bool SameShape(const Shape& a, const Shape& b)
{
    if (a.GetTotalContours() != b.GetTotalContours())
        return false;
    for (int c = 0; c < a.GetTotalContours(); ++c)
    {
        const std::vector<TypedPoint> pa = Points(a, c);
        const std::vector<TypedPoint> pb = Points(b, c);
        if (pa.size() != pb.size())
            return false;
        for (size_t i = 0; i < pa.size(); ++i)
        {
            if (!Same(pa[i], pb[i], 0.0))
                return false;
        }
    }
    return true;
}

// Signed area of a contour, its curves sampled finely.
double Area(const Shape& shape, int c)
{
    std::vector<MJPoint2D> polygon;
    Shape::ConstPosition p = shape.GetContourBegin(c);
    while (p != shape.GetContourEnd(c))
    {
        Shape::Segment segment;
        shape.GetNextSegment(c, p, segment);
        // A curve adds 1000 points from t = 0 to 0.999; its end is left out because the next
        // segment begins there.
        for (int i = 0; i < 1000; ++i)
        {
            const double t = i / 1000.0;
            if (segment.m_type == Shape::PointLine || segment.m_type == Shape::PointOpenEnd)
            {
                // A line needs its start alone, hence the break. An open end is treated alike, so
                // an open contour is measured as if it were closed.
                polygon.push_back(segment.m_line.GetPt1());
                break;
            }
            if (segment.m_type == Shape::PointQuadratic)
                polygon.push_back(segment.m_quadratic.Evaluate(t));
            else if (segment.m_type == Shape::PointCubic)
                polygon.push_back(segment.m_cubic.Evaluate(t));
        }
    }
    // The shoelace sum. For Square() the four terms are 0, 100, 100 and 0, so the area is 200 / 2
    // = 100; the same points in reverse give -100.
    double twice = 0.0;
    for (size_t i = 0; i < polygon.size(); ++i)
    {
        const MJPoint2D& a = polygon[i];
        const MJPoint2D& b = polygon[(i + 1) % polygon.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return twice / 2;
}

// Signs are kept, so a hole running against its outer contour is subtracted.
double TotalArea(const Shape& shape)
{
    double area = 0.0;
    for (int c = 0; c < shape.GetTotalContours(); ++c)
        area += Area(shape, c);
    return area;
}

// The state a completed slice has to leave: no empty contour, no bits above the low byte of a
// type, and a structure that CheckShape accepts. A shape without contours passes the loop.
void ExpectClean(const Shape& shape)
{
    for (int c = 0; c < shape.GetTotalContours(); ++c)
    {
        EXPECT_NE(shape.GetContourBegin(c), shape.GetContourEnd(c)) << c;
        for (const TypedPoint& p : Points(shape, c))
            EXPECT_EQ(p.type & ~0xFF, 0) << p.x << "," << p.y;
    }
    EXPECT_TRUE(shape.CheckShape());
}

Shape Square(double x0 = 0, double y0 = 0, double size = 10)
{
    Shape shape;
    AddPolygon(shape, {{x0, y0}, {x0 + size, y0}, {x0 + size, y0 + size}, {x0, y0 + size}});
    return shape;
}

// A circle of four cubics.
Shape Circle(double r)
{
    Shape shape;
    const int c = shape.AddContour();
    // Three points per quarter: the end of an arc is not stored, because the start of the next one
    // stands for it and the last arc closes onto the first.
    for (int quarter = 0; quarter < 4; ++quarter)
    {
        MJCubicBezier2D arc;
        const double a0 = quarter * std::numbers::pi / 2;
        arc.SetArc(0, 0, r, r, a0, a0 + std::numbers::pi / 2);
        shape.AddPoint(c, Shape::PointCubic, arc.GetPt1());
        shape.AddPoint(c, Shape::PointCubicControl1, arc.GetPt2());
        shape.AddPoint(c, Shape::PointCubicControl2, arc.GetPt3());
    }
    return shape;
}
} // namespace

TEST(MJShapeSlicer, SquareHalves)
{
    // The direction of the line picks the side: running towards larger y it keeps x < 5, and with
    // its two points swapped it keeps x > 5. The points (5,0) and (5,10) are new, and the edge
    // between them runs along the cut.
    Shape left = Square();
    EXPECT_TRUE(MJShapeSlicer::Slice(left, MJPoint2D(5, -1), MJPoint2D(5, 11)));
    ASSERT_EQ(left.GetTotalContours(), 1);
    EXPECT_TRUE(CyclicallyEqual(left, 0, {{0, 5, 10}, {0, 0, 10}, {0, 0, 0}, {0, 5, 0}}));

    Shape right = Square();
    EXPECT_TRUE(MJShapeSlicer::Slice(right, MJPoint2D(5, 11), MJPoint2D(5, -1)));
    ASSERT_EQ(right.GetTotalContours(), 1);
    EXPECT_TRUE(CyclicallyEqual(right, 0, {{0, 5, 0}, {0, 10, 0}, {0, 10, 10}, {0, 5, 10}}));
    ExpectClean(right);
}

TEST(MJShapeSlicer, WholeContoursKeptOrRemoved)
{
    Shape shape = Square();
    AddPolygon(shape, {{20, 0}, {30, 0}, {30, 10}, {20, 10}});
    shape.AddContour();
    // The second square lies on the removed side (x > 15); no point is on the line.
    EXPECT_TRUE(MJShapeSlicer::Slice(shape, MJPoint2D(15, -1), MJPoint2D(15, 11)));
    ASSERT_EQ(shape.GetTotalContours(), 2);
    EXPECT_TRUE(CyclicallyEqual(shape, 0, Points(Square(), 0)));
    // Empty contours stay when nothing meets the line.
    EXPECT_EQ(shape.GetContourBegin(1), shape.GetContourEnd(1));

    // The far square is already gone, so this time nothing is removed and nothing meets the line,
    // and the slice returns false.
    const Shape before(shape);
    EXPECT_FALSE(MJShapeSlicer::Slice(shape, MJPoint2D(15, -1), MJPoint2D(15, 11)));
    EXPECT_TRUE(SameShape(shape, before));

    // A vertex on the line, the rest kept: kept whole, and the slice counts.
    Shape corner = Square();
    // True does not imply a change: touching the line is enough.
    EXPECT_TRUE(MJShapeSlicer::Slice(corner, MJPoint2D(10, 0), MJPoint2D(11, 1)));
    EXPECT_TRUE(SameShape(corner, Square()));

    // Sliced along its own right edge: both corners on the line, no entry
    // and no exit.
    Shape edge = Square();
    EXPECT_TRUE(MJShapeSlicer::Slice(edge, MJPoint2D(10, -1), MJPoint2D(10, 11)));
    EXPECT_TRUE(SameShape(edge, Square()));

    // p1 equal to p2 cuts nothing.
    Shape point = Square();
    EXPECT_FALSE(MJShapeSlicer::Slice(point, MJPoint2D(5, 5), MJPoint2D(5, 5)));
    EXPECT_TRUE(SameShape(point, Square()));
}

TEST(MJShapeSlicer, RunAlongTheLineExitsAtItsFirstPoint)
{
    Shape shape;
    // The edge (10,0)-(10,5) lies on the line and leads on to the removed side. The outline leaves
    // at (10,0), the first point of that run, so (10,5) is dropped; it comes back at (10,10),
    // where the edge at y = 10 crosses.
    AddPolygon(shape, {{0, 0}, {10, 0}, {10, 5}, {20, 5}, {20, 10}, {0, 10}});
    EXPECT_TRUE(MJShapeSlicer::Slice(shape, MJPoint2D(10, -10), MJPoint2D(10, 20)));
    ASSERT_EQ(shape.GetTotalContours(), 1);
    EXPECT_TRUE(CyclicallyEqual(shape, 0, {{0, 10, 10}, {0, 0, 10}, {0, 0, 0}, {0, 10, 0}}));
}

TEST(MJShapeSlicer, RingCutThroughItsMiddleBecomesOneContour)
{
    // The hole is given in both directions, since the result must not depend on how it runs.
    for (bool holeReversed : {true, false})
    {
        Shape ring;
        AddPolygon(ring, {{0, 0}, {30, 0}, {30, 30}, {0, 30}});
        if (holeReversed)
            AddPolygon(ring, {{10, 10}, {10, 20}, {20, 20}, {20, 10}});
        else
            AddPolygon(ring, {{10, 10}, {20, 10}, {20, 20}, {10, 20}});
        // The line meets the ring at y = 0, 10, 20 and 30. The cut ends are joined in pairs along
        // it, 0 with 10 and 20 with 30, which links the outer outline and the hole into one
        // contour.
        EXPECT_TRUE(MJShapeSlicer::Slice(ring, MJPoint2D(15, -1), MJPoint2D(15, 31)));
        ASSERT_EQ(ring.GetTotalContours(), 1) << holeReversed;
        // Two corners of the outer square, two of the hole and the four cut points.
        EXPECT_EQ(Points(ring, 0).size(), 8u);
        // Half the outer square, 15 * 30 = 450, less half the hole, 5 * 10 = 50.
        EXPECT_DOUBLE_EQ(std::abs(Area(ring, 0)), 400.0) << holeReversed;
        ExpectClean(ring);
        EXPECT_TRUE(MJShapeHitTest::HitTestAlternate(ring, MJPoint2D(5, 15)));
        // (12, 15) was in the hole and must stay outside; (20, 5) was filled and has been cut
        // away.
        EXPECT_FALSE(MJShapeHitTest::HitTestAlternate(ring, MJPoint2D(12, 15)));
        EXPECT_FALSE(MJShapeHitTest::HitTestAlternate(ring, MJPoint2D(20, 5)));
    }
}

// Ends of the cut are ordered by their parameter along the line: on a nearly
// vertical line their x coordinates differ only by rounding.
TEST(MJShapeSlicer, NearlyVerticalLinePairsTheEndsAlongTheLine)
{
    const std::vector<MJPoint2D> u = {{0, 0},   {30, 0},  {30, 10}, {10, 10},
                                      {10, 20}, {30, 20}, {30, 30}, {0, 30}};
    // The doubles next to 20 on either side, which give the smallest lean these coordinates can
    // express.
    const double up = std::nextafter(20.0, 30.0);
    const double down = std::nextafter(20.0, 10.0);
    const MJPoint2D lines[][2] = {
        {{20, -1}, {20, 31}},   {{20, -1}, {up, 31}},   {{20, -1}, {down, 31}},
        {{up, -1}, {20, 31}},   {{down, -1}, {20, 31}}, {{20, -1}, {20 + 1e-13, 31}},
        {{down, -7}, {up, 43}}, {{up, -7}, {down, 43}},
    };
    for (const auto& line : lines)
    {
        const double lean = line[1].x - line[0].x;
        Shape shape;
        AddPolygon(shape, u);
        EXPECT_TRUE(MJShapeSlicer::Slice(shape, line[0], line[1]));
        // The ends at y = 0, 10, 20 and 30 belong together as 0-10 and 20-30. Pairing 10 with 20
        // and 0 with 30 would give two contours instead of one.
        ASSERT_EQ(shape.GetTotalContours(), 1) << lean;
        EXPECT_TRUE(CyclicallyEqual(shape, 0,
                                    {{0, 20, 10},
                                     {0, 10, 10},
                                     {0, 10, 20},
                                     {0, 20, 20},
                                     {0, 20, 30},
                                     {0, 0, 30},
                                     {0, 0, 0},
                                     {0, 20, 0}},
                                    1e-9))
            << lean;
        // The strip of 20 * 30 less the notch of 10 * 10.
        EXPECT_NEAR(Area(shape, 0), 500.0, 1e-9) << lean;
    }
}

TEST(MJShapeSlicer, CurvesKeepTheirKindAtTheCut)
{
    // An arc of height 50 closed by its chord, cut at y = 25; the part
    // below the line (y > 25) is kept.
    Shape lens;
    AddContour(lens, {{1, 0, 0}, {2, 50, 100}, {0, 100, 0}});
    EXPECT_TRUE(MJShapeSlicer::Slice(lens, MJPoint2D(-10, 25), MJPoint2D(110, 25)));
    ASSERT_EQ(lens.GetTotalContours(), 1);
    const std::vector<TypedPoint> points = Points(lens, 0);
    // Start and control of the kept arc, then its end, from which the closing line runs back along
    // the cut.
    ASSERT_EQ(points.size(), 3u);
    EXPECT_EQ(points[0].type, Shape::PointQuadratic);
    EXPECT_EQ(points[1].type, Shape::PointQuadraticControl);
    EXPECT_EQ(points[2].type, Shape::PointLine);
    EXPECT_NEAR(points[0].y, 25.0, 1e-9);
    EXPECT_NEAR(points[2].y, 25.0, 1e-9);
    // On the arc y = 200 * t * (1 - t), so y = 25 gives t = (1 - sqrt(0.5)) / 2, about 0.146, and
    // its mirror 0.854. The control point sits halfway in x, so x is simply 100 * t.
    EXPECT_NEAR(points[0].x, 100.0 * 0.1464466094067262, 1e-9);
    EXPECT_NEAR(points[2].x, 100.0 * 0.8535533905932737, 1e-9);
    // The kept arc is the original curve between the cuts.
    const MJQuadraticBezier2D original(0, 0, 50, 100, 100, 0);
    Shape::ConstPosition p = lens.GetContourBegin(0);
    Shape::Segment arc;
    lens.GetNextSegment(0, p, arc);
    // The cuts lie evenly about t = 0.5, so the middle of the kept arc is the middle of the
    // original, at y = 50.
    EXPECT_NEAR(arc.m_quadratic.Evaluate(0.5).y, original.Evaluate(0.5).y, 1e-9);

    // A quadratic touching the line (a double root) is kept or removed whole.
    Shape touchKept;
    AddContour(touchKept, {{1, 0, 0}, {2, 5, 10}, {0, 10, 0}});
    EXPECT_TRUE(MJShapeSlicer::Slice(touchKept, MJPoint2D(20, 5), MJPoint2D(-10, 5)));
    ASSERT_EQ(touchKept.GetTotalContours(), 1);
    // The arc is split where it touches the line, at (5,5): two quadratics of two stored points
    // apiece, and the start of the chord.
    EXPECT_EQ(Points(touchKept, 0).size(), 5u);
    ExpectClean(touchKept);
    // A parabolic segment: two thirds of its chord times its height.
    EXPECT_NEAR(std::abs(Area(touchKept, 0)), 2.0 / 3.0 * 10.0 * 5.0, 1e-4);
    Shape touchRemoved;
    AddContour(touchRemoved, {{1, 0, 0}, {2, 5, 10}, {0, 10, 0}});
    EXPECT_TRUE(MJShapeSlicer::Slice(touchRemoved, MJPoint2D(-10, 5), MJPoint2D(20, 5)));
    // With the line reversed just the touching point is on the kept side, which makes no contour.
    EXPECT_EQ(touchRemoved.GetTotalContours(), 0);
}

TEST(MJShapeSlicer, CubicShapesAreCutOnTheirCurves)
{
    Shape circle = Circle(100);
    // Measured with the same sampling as the sliced shape, so the small errors of the arcs and of
    // the sampling largely cancel in the ratio.
    const double whole = std::abs(TotalArea(circle));
    EXPECT_TRUE(MJShapeSlicer::Slice(circle, MJPoint2D(30, -200), MJPoint2D(30, 200)));
    ASSERT_EQ(circle.GetTotalContours(), 1);
    ExpectClean(circle);
    // Cut directly: the cubics stay cubics.
    int cubics = 0;
    for (const TypedPoint& p : Points(circle, 0))
    {
        cubics += p.type == Shape::PointCubic ? 1 : 0;
        // Control points are left out, as they may lie beyond the curve and so beyond the line.
        if (p.type == Shape::PointLine || p.type == Shape::PointCubic)
        {
            EXPECT_LE(p.x, 30.0 + 1e-9);
        }
    }
    EXPECT_GE(cubics, 3);
    // The segment of a circle of radius r cut at distance d from the centre.
    const double r = 100.0;
    const double d = 30.0;
    const double removed = r * r * std::acos(d / r) - d * std::sqrt(r * r - d * d);
    const double exactWhole = std::numbers::pi * r * r;
    // With r = 100 and d = 30 about 9799 of 31416 is removed, which leaves a ratio near 0.688.
    EXPECT_NEAR(std::abs(TotalArea(circle)) / whole, (exactWhole - removed) / exactWhole, 1e-4);

    // Stage-sized coordinates (twips), far from the origin, cut through the
    // centre at a slant and through a tangent point of two arcs.
    for (const double angle : {0.3, 1.0, std::numbers::pi / 2})
    {
        Shape stage = Circle(20000);
        MJTransformation2D move;
        move.SetTranslate(35000, 41000);
        stage.Transform(move);
        const double stageWhole = std::abs(TotalArea(stage));
        const MJPoint2D centre(35000, 41000);
        const MJPoint2D d(std::cos(angle), std::sin(angle));
        // 30000 to either side of the centre reaches past the radius of 20000. A line through the
        // centre halves the circle at whatever angle, hence the 0.5 below.
        EXPECT_TRUE(MJShapeSlicer::Slice(stage, centre - d * 30000, centre + d * 30000));
        ASSERT_EQ(stage.GetTotalContours(), 1);
        ExpectClean(stage);
        int stageCubics = 0;
        for (const TypedPoint& p : Points(stage, 0))
            stageCubics += p.type == Shape::PointCubic ? 1 : 0;
        EXPECT_GE(stageCubics, 2) << angle;
        EXPECT_NEAR(std::abs(TotalArea(stage)) / stageWhole, 0.5, 1e-4) << angle;
    }

    // A cubic lying along the line cannot be cut directly; the slice is done
    // on the quadratic form instead.
    Shape flatTop;
    AddContour(flatTop, {{3, 0, 0}, {4, 3, 0}, {5, 7, 0}, {0, 10, 0}, {0, 10, 10}, {0, 0, 10}});
    EXPECT_TRUE(MJShapeSlicer::Slice(flatTop, MJPoint2D(-1, 0), MJPoint2D(11, 0)));
    ASSERT_EQ(flatTop.GetTotalContours(), 1);
    ExpectClean(flatTop);
    bool quadratic = false;
    for (const TypedPoint& p : Points(flatTop, 0))
    {
        // The conversion covers the whole shape, so no cubic may be left.
        EXPECT_NE(p.type, Shape::PointCubic);
        quadratic = quadratic || p.type == Shape::PointQuadratic;
    }
    EXPECT_TRUE(quadratic);
    // The flat cubic is one side of a plain 10 by 10 square, which lies wholly on the kept side.
    EXPECT_NEAR(std::abs(TotalArea(flatTop)), 100.0, 1e-9);
}

TEST(MJShapeSlicer, FailedSlicesLeaveTheShapeAsItWas)
{
    // The closing segment of an open contour crosses the line: entries and
    // exits cannot be balanced in any attempt.
    Shape open;
    AddContour(open, {{0, 0, 0}, {0, 10, 0}, {6, 10, 10}});
    // This contour makes the comparison below sharper: a cubic turned into quadratics during an
    // attempt and not put back would show up there.
    AddContour(open, {{3, 0, 20}, {4, 3, 25}, {5, 7, 25}, {0, 10, 20}});
    const Shape before(open);
    EXPECT_FALSE(MJShapeSlicer::Slice(open, MJPoint2D(5, -1), MJPoint2D(5, 30)));
    EXPECT_TRUE(SameShape(open, before));

    // SliceDirect reports the failure by an exception, where the static Slice returns false for
    // the same cut.
    MJShapeSlicer slicer(open);
    EXPECT_THROW(slicer.SliceDirect(MJPoint2D(5, -1), MJPoint2D(5, 30)), MJShapeSlicer::SliceError);
}

// Memory running out part-way through a slice: the exception passes, and the
// shape is back as it was, whichever allocation failed.
TEST(MJShapeSlicer, AnInterruptedSliceRestoresTheShape)
{
    Shape ring;
    AddPolygon(ring, {{0, 0}, {30, 0}, {30, 30}, {0, 30}});
    AddPolygon(ring, {{10, 10}, {10, 20}, {20, 20}, {20, 10}});
    const Shape original(ring);
    int failures = 0;
    // Each pass lets one more allocation succeed, so the failure moves through the slice step by
    // step until a pass gets by without one. The 10000 is a stop in case that does not happen.
    for (long n = 0; n < 10000; ++n)
    {
        // Copied before the countdown is armed, so that the failure hits the slice and not this
        // copy.
        Shape shape(original);
        bool threw = false;
        g_allocationsBeforeFailure = n;
        try
        {
            MJShapeSlicer::Slice(shape, MJPoint2D(15, -1), MJPoint2D(15, 31));
        }
        catch (const std::bad_alloc&)
        {
            threw = true;
        }
        // Disarmed before the checks, which may allocate themselves; after a pass without a
        // failure the countdown is still running or stands at zero.
        g_allocationsBeforeFailure = -1;
        if (!threw)
        {
            EXPECT_EQ(shape.GetTotalContours(), 1);
            break;
        }
        ++failures;
        ASSERT_TRUE(SameShape(shape, original)) << "allocation " << n;
    }
    // Guards the test itself: if the countdown had no effect, the first pass would succeed and the
    // loop would end with nothing tested.
    EXPECT_GT(failures, 10);
}

// Convex polygons against lines, checked against a plain polygon clip.
TEST(MJShapeSlicer, ConvexPolygonsMatchAPolygonClip)
{
    std::uint32_t state = 12345;
    const auto random = [&state]()
    {
        // The product wraps modulo 2 to the 32, as unsigned arithmetic is defined to. The top 24
        // bits divided by 2 to the 24 give a value from 0 up to but not including 1, so random() *
        // 8 cast to int is at most 7.
        state = state * 1664525u + 1013904223u;
        return static_cast<double>(state >> 8) / static_cast<double>(1u << 24);
    };
    for (int round = 0; round < 200; ++round)
    {
        const int n = 3 + static_cast<int>(random() * 8);
        std::vector<double> angles;
        for (int i = 0; i < n; ++i)
            angles.push_back(random() * 2 * std::numbers::pi);
        // Points on a circle taken in order of angle make a convex polygon, which runs in the
        // direction of positive area.
        std::sort(angles.begin(), angles.end());
        std::vector<MJPoint2D> polygon;
        const MJPoint2D centre(random() * 1000, random() * 1000);
        const double radius = 10 + random() * 500;
        for (double a : angles)
            polygon.push_back(centre + MJPoint2D(std::cos(a), std::sin(a)) * radius);
        const double direction = random() * 2 * std::numbers::pi;
        const MJPoint2D through = centre + MJPoint2D(random() - 0.5, random() - 0.5) * radius;
        // Every third line runs through a vertex, every third through two.
        MJPoint2D p1 = through;
        MJPoint2D p2 = through + MJPoint2D(std::cos(direction), std::sin(direction)) * 50;
        if (round % 3 == 1)
        {
            p1 = polygon[0];
            p2 = p1 + MJPoint2D(std::cos(direction), std::sin(direction)) * 50;
        }
        else if (round % 3 == 2)
        {
            p1 = polygon[0];
            // The index runs from 1 to n - 1, so it does not pick the vertex used for p1: round 5
            // with n = 4 gives 1 + 5 % 3 = 3.
            p2 = polygon[1 + round % (n - 1)];
        }

        // Keep the points at a signed distance of 0 or less.
        std::vector<MJPoint2D> clipped;
        for (size_t i = 0; i < polygon.size(); ++i)
        {
            const MJPoint2D& a = polygon[i];
            const MJPoint2D& b = polygon[(i + 1) % polygon.size()];
            const double da = DistancePointFromLine(a, p1, p2);
            const double db = DistancePointFromLine(b, p1, p2);
            if (da <= 0)
                clipped.push_back(a);
            // The signs must differ strictly, since a vertex on the line is already added as a
            // point of its own and would otherwise come twice. With da = -3 and db = 1 the
            // crossing is at -3 / -4 = 0.75 of the edge.
            if ((da < 0 && db > 0) || (da > 0 && db < 0))
                clipped.push_back(a + (b - a) * (da / (da - db)));
        }
        double expected = 0.0;
        for (size_t i = 0; i < clipped.size(); ++i)
        {
            const MJPoint2D& p = clipped[i];
            const MJPoint2D& q = clipped[(i + 1) % clipped.size()];
            expected += (p.x * q.y - q.x * p.y) / 2;
        }

        Shape shape;
        AddPolygon(shape, polygon);
        // The return value is left unread, as it depends on whether the line meets the polygon;
        // the comparisons below hold either way.
        MJShapeSlicer::Slice(shape, p1, p2);
        ExpectClean(shape);
        // The tolerance grows with the square of the radius, as the area does.
        EXPECT_NEAR(TotalArea(shape), expected, 1e-9 * radius * radius) << round;
        for (int c = 0; c < shape.GetTotalContours(); ++c)
        {
            for (const TypedPoint& p : Points(shape, c))
                EXPECT_LE(DistancePointFromLine(MJPoint2D(p.x, p.y), p1, p2), 1e-9 * radius);
        }
    }
}

// Random outlines with curves and holes against random lines: a slice either
// completes, leaving clean contours on the kept side, or leaves the shape as
// it was.
TEST(MJShapeSlicer, RandomOutlinesAreSlicedOrLeftAlone)
{
    std::uint32_t state = 987654321;
    const auto random = [&state]()
    {
        state = state * 1664525u + 1013904223u;
        return static_cast<double>(state >> 8) / static_cast<double>(1u << 24);
    };
    int completed = 0;
    for (int round = 0; round < 300; ++round)
    {
        Shape shape;
        // One to three contours of 3 to 8 corners, placed around the same origin, so they can nest
        // or cross one another.
        const int contours = 1 + static_cast<int>(random() * 3);
        for (int k = 0; k < contours; ++k)
        {
            const int c = shape.AddContour();
            const int points = 3 + static_cast<int>(random() * 6);
            const double radius = 100 + 400 * random();
            for (int i = 0; i < points; ++i)
            {
                const double a = 2 * std::numbers::pi * i / points;
                // Between 0.5 and 1.5 times the radius, which gives the outline dents and spikes.
                const double r = radius * (0.5 + random());
                const MJPoint2D p(r * std::cos(a), r * std::sin(a));
                // On average half the corners start lines, a quarter quadratics and a quarter
                // cubics.
                const double kind = random();
                if (kind < 0.5)
                    shape.AddPoint(c, Shape::PointLine, p);
                else if (kind < 0.75)
                {
                    shape.AddPoint(c, Shape::PointQuadratic, p);
                    shape.AddPoint(c, Shape::PointQuadraticControl,
                                   p * 1.2 + MJPoint2D(random() - 0.5, random() - 0.5) * radius);
                }
                else
                {
                    shape.AddPoint(c, Shape::PointCubic, p);
                    shape.AddPoint(c, Shape::PointCubicControl1,
                                   p + MJPoint2D(random() - 0.5, random() - 0.5) * radius);
                    shape.AddPoint(c, Shape::PointCubicControl2,
                                   p + MJPoint2D(random() - 0.5, random() - 0.5) * radius);
                }
            }
        }
        const MJPoint2D p1(random() * 600 - 300, random() * 600 - 300);
        const double direction = random() * 2 * std::numbers::pi;
        const MJPoint2D p2 = p1 + MJPoint2D(std::cos(direction), std::sin(direction)) * 100;

        const Shape before(shape);
        // False covers a line that removes nothing as well as a slice that gave up; in both cases
        // the shape must be unchanged.
        if (!MJShapeSlicer::Slice(shape, p1, p2))
        {
            EXPECT_TRUE(SameShape(shape, before)) << round;
            continue;
        }
        ++completed;
        ExpectClean(shape);
        // Every on-curve point lies on the kept side (curves may bulge past
        // their points, their control points stray further).
        for (int c = 0; c < shape.GetTotalContours(); ++c)
        {
            for (const TypedPoint& p : Points(shape, c))
            {
                if (p.type == Shape::PointLine || p.type == Shape::PointQuadratic ||
                    p.type == Shape::PointCubic)
                {
                    EXPECT_LE(DistancePointFromLine(MJPoint2D(p.x, p.y), p1, p2), 1e-6) << round;
                }
            }
        }
    }
    // More than half of the rounds must complete, or a slicer that refused them all would pass.
    EXPECT_GT(completed, 150);
}

// Round outlines of cubic arcs against lines, some through the joints of the
// arcs, checked against a clip of the finely sampled outline.
TEST(MJShapeSlicer, RoundOutlinesMatchAClipOfTheirSampledOutline)
{
    std::uint32_t state = 24680;
    const auto random = [&state]()
    {
        state = state * 1664525u + 1013904223u;
        return static_cast<double>(state >> 8) / static_cast<double>(1u << 24);
    };
    for (int round = 0; round < 120; ++round)
    {
        const int arcs = 3 + static_cast<int>(random() * 6);
        const MJPoint2D centre(random() * 40000, random() * 40000);
        const double radius = 50 + random() * 20000;
        Shape shape;
        const int c = shape.AddContour();
        std::vector<MJPoint2D> joints;
        for (int i = 0; i < arcs; ++i)
        {
            MJCubicBezier2D arc;
            const double a0 = 2 * std::numbers::pi * i / arcs;
            // With three arcs one spans 120 degrees. Neighbours share a joint, so the end point is
            // left to the start of the next arc.
            arc.SetArc(centre.x, centre.y, radius, radius, a0, a0 + 2 * std::numbers::pi / arcs);
            shape.AddPoint(c, Shape::PointCubic, arc.GetPt1());
            shape.AddPoint(c, Shape::PointCubicControl1, arc.GetPt2());
            shape.AddPoint(c, Shape::PointCubicControl2, arc.GetPt3());
            joints.push_back(arc.GetPt1());
        }
        const double direction = random() * 2 * std::numbers::pi;
        const MJPoint2D d(std::cos(direction), std::sin(direction));
        // Up to 0.8 radii from the centre on either axis, so some lines may pass outside the
        // circle.
        MJPoint2D p1 = centre + MJPoint2D(random() - 0.5, random() - 0.5) * (1.6 * radius);
        MJPoint2D p2 = p1 + d * radius;
        if (round % 3 == 1)
        {
            p1 = joints[0];
            // The index starts at 1, so the second joint differs from the first.
            p2 = joints[1 + round % (arcs - 1)];
        }

        // The reference: the outline sampled densely, clipped as a polygon.
        std::vector<MJPoint2D> sampled;
        Shape::ConstPosition p = shape.GetContourBegin(c);
        while (p != shape.GetContourEnd(c))
        {
            Shape::Segment segment;
            // The outline consists of cubics throughout, so m_cubic is read without a look at the
            // type.
            shape.GetNextSegment(c, p, segment);
            for (int i = 0; i < 1000; ++i)
                sampled.push_back(segment.m_cubic.Evaluate(i / 1000.0));
        }
        double expected = 0.0;
        for (size_t i = 0; i < sampled.size(); ++i)
        {
            const MJPoint2D& a = sampled[i];
            const MJPoint2D& b = sampled[(i + 1) % sampled.size()];
            const double da = DistancePointFromLine(a, p1, p2);
            const double db = DistancePointFromLine(b, p1, p2);
            MJPoint2D from = a;
            MJPoint2D to = b;
            // An edge wholly on the removed side adds nothing. Past this point at most one end
            // lies there, and it is moved to the crossing: da = 3 and db = -1 put it at 3 / 4 of
            // the edge.
            if (da > 0 && db > 0)
                continue;
            if (da > 0)
                from = a + (b - a) * (da / (da - db));
            if (db > 0)
                to = a + (b - a) * (da / (da - db));
            // Each kept piece of an edge adds its triangle with a point on
            // the line; the chords along the cut would add nothing.
            const MJPoint2D& o = p1;
            expected += ((from.x - o.x) * (to.y - o.y) - (to.x - o.x) * (from.y - o.y)) / 2;
        }

        const Shape before(shape);
        const bool changed = MJShapeSlicer::Slice(shape, p1, p2);
        ExpectClean(shape);
        if (!changed)
        {
            EXPECT_TRUE(SameShape(shape, before)) << round;
        }
        // Tested even when nothing changed, so a slice that gave up on a line that does cut the
        // outline fails here. The tolerance is wider than for the polygons, as the reference is
        // itself sampled.
        EXPECT_NEAR(TotalArea(shape), expected, 1e-6 * radius * radius) << round;
    }
}
