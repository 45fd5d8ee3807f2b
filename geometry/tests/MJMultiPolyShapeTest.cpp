/*
 * Checks a shape built of contours, each an ordered run of typed points that closes on its own
 * first point. Helpers build contours from literal points and read them back as points or
 * segments, so whole lists can be compared. Contours are named by index and points by position,
 * and the two behave differently: an index shifts when an earlier contour is inserted or removed,
 * while a position keeps naming its point until that point is removed. Further tests cover the
 * cutting into segments, the rules for type sequences, bounds, transformation and copying.
 */
#include "geometry/MJMultiPolyShape.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

using namespace MJGeometry;
using Shape = MJMultiPolyShape;

namespace
{
struct TypedPoint
{
    // The low 8 bits give the kind: 0 starts a line, 1 a quadratic followed by its control 2, 3 a
    // cubic followed by its controls 4 and 5, and 6 is an open end. Higher bits are marks.
    int type;
    double x, y;
};

// Returns the index of the new contour, which holds only until a contour before it is inserted or
// removed.
int AddContour(Shape& shape, const std::vector<TypedPoint>& points)
{
    const int c = shape.AddContour();
    for (const TypedPoint& p : points)
        shape.AddPoint(c, Shape::Point(p.type, MJPoint2D(p.x, p.y)));
    return c;
}

// Copies the type whole, marks included, so a lost mark shows up in a comparison.
std::vector<TypedPoint> Points(const Shape& shape, int c)
{
    std::vector<TypedPoint> out;
    for (auto p = shape.GetContourBegin(c); p != shape.GetContourEnd(c); ++p)
        out.push_back({p->m_type, p->m_position.x, p->m_position.y});
    return out;
}

std::vector<Shape::Segment> Segments(const Shape& shape, int c)
{
    std::vector<Shape::Segment> out;
    Shape::ConstPosition p = shape.GetContourBegin(c);
    // The loop has no increment because GetNextSegment moves p past the points it used. It ends
    // only if p lands exactly on the end, also for a curve whose control points are cut off.
    while (p != shape.GetContourEnd(c))
    {
        Shape::Segment segment;
        shape.GetNextSegment(c, p, segment);
        out.push_back(segment);
    }
    return out;
}

// Coordinates are compared exactly, which suits the small whole numbers used here.
bool SamePoints(const std::vector<TypedPoint>& a, const std::vector<TypedPoint>& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
    {
        if (a[i].type != b[i].type || a[i].x != b[i].x || a[i].y != b[i].y)
            return false;
    }
    return true;
}
} // namespace

TEST(MJMultiPolyShape, ContoursAreAddressedByIndex)
{
    Shape shape;
    EXPECT_EQ(shape.AddContour(), 0);
    EXPECT_EQ(shape.AddContour(), 1);
    EXPECT_EQ(shape.AddContour(), 2);
    shape.AddPoint(1, Shape::PointLine, MJPoint2D(1, 1));
    shape.AddPoint(2, Shape::PointLine, MJPoint2D(2, 2));

    auto holder = std::make_unique<Shape::Contour>();
    holder->push_back(Shape::Point(Shape::PointLine, MJPoint2D(9, 9)));
    // The shape takes the contour over and leaves holder null; the contours from index 1 on move
    // up by one.
    shape.InsertContour(holder, 1);
    EXPECT_EQ(holder, nullptr);
    ASSERT_EQ(shape.GetTotalContours(), 4);
    EXPECT_EQ(shape.GetContourBegin(1)->m_position, MJPoint2D(9, 9));
    EXPECT_EQ(shape.GetContourBegin(2)->m_position, MJPoint2D(1, 1));

    // With a holder the removed contour is handed back to the caller instead of being dropped.
    shape.RemoveContour(holder, 2);
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->front().m_position, MJPoint2D(1, 1));
    EXPECT_EQ(shape.GetTotalContours(), 3);
    // The contours are now the empty one, (9, 9) and (2, 2), so dropping index 0 brings (2, 2) to
    // index 1.
    shape.RemoveContour(0);
    EXPECT_EQ(shape.GetContourBegin(1)->m_position, MJPoint2D(2, 2));
    shape.ClearShape();
    EXPECT_EQ(shape.GetTotalContours(), 0);
}

TEST(MJMultiPolyShape, PositionsSurviveOtherInsertionsAndRemovals)
{
    Shape shape;
    const int c = AddContour(shape, {{0, 0, 0}, {0, 10, 0}, {0, 10, 10}});
    Shape::Position first = shape.GetContourBegin(c);
    Shape::Position last = shape.GetContourLast(c);
    Shape::Position middle = std::next(first);

    // The new point goes in front of the given position, and the answer names the new point.
    Shape::Position inserted = shape.InsertPoint(c, middle, Shape::Point(0x201, MJPoint2D(5, 0)));
    EXPECT_EQ(std::next(inserted), middle);
    // The answer is the position after the removed point. From here on middle names nothing and
    // must not be used.
    EXPECT_EQ(shape.RemovePoint(c, middle), last);
    EXPECT_EQ(first->m_position, MJPoint2D(0, 0));
    EXPECT_EQ(last->m_position, MJPoint2D(10, 10));
    EXPECT_EQ(inserted->m_type, 0x201);
    const Shape::Position appended =
        shape.InsertPoint(c, shape.GetContourEnd(c), Shape::Point(0, MJPoint2D(0, 10)));
    EXPECT_EQ(appended, shape.GetContourLast(c));
    // Removing the last point answers the end position.
    EXPECT_EQ(shape.RemovePoint(c, shape.GetContourLast(c)), shape.GetContourEnd(c));

    const int empty = shape.AddContour();
    EXPECT_EQ(shape.GetContourLast(empty), shape.GetContourEnd(empty));
}

// The points of a contour lie together in one array that grows and reuses
// the places of removed points: positions held across growth, reuse,
// reversal, splicing and a contour's removal and reinsertion still name
// their points, and walks in both directions see the order of the links.
TEST(MJMultiPolyShape, PositionsSurviveGrowthReuseReversalAndSplicing)
{
    Shape shape;
    const int c = AddContour(shape, {{0, 0, 0}, {0, 1, 0}});
    const Shape::Position first = shape.GetContourBegin(c);
    const Shape::Position second = std::next(first);
    // Enough points to move the array several times.
    std::vector<Shape::Position> held;
    // held[i - 2] names the point with x = i, a relation the checks and removals below rely on.
    for (int i = 2; i < 200; ++i)
        held.push_back(shape.AddPoint(c, Shape::Point(0, MJPoint2D(i, 0))));
    EXPECT_EQ(first->m_position, MJPoint2D(0, 0));
    EXPECT_EQ(second->m_position, MJPoint2D(1, 0));
    for (int i = 2; i < 200; ++i)
        ASSERT_EQ(held[i - 2]->m_position, MJPoint2D(i, 0));

    // Every other point out, then new ones in the freed places, in the middle.
    for (int i = 2; i < 200; i += 2)
        shape.RemovePoint(c, held[i - 2]);
    // Each point goes directly before second, so the ten end up in the order of i between x = 0
    // and x = 1. The 99 removals above left more than enough free places for them.
    for (int i = 0; i < 10; ++i)
        shape.InsertPoint(c, second, Shape::Point(0x200 | i, MJPoint2D(-i, 0)));
    std::vector<TypedPoint> expected = {{0, 0, 0}};
    for (int i = 0; i < 10; ++i)
        expected.push_back({0x200 | i, double(-i), 0});
    expected.push_back({0, 1, 0});
    for (int i = 3; i < 200; i += 2)
        expected.push_back({0, double(i), 0});
    EXPECT_TRUE(SamePoints(Points(shape, c), expected));
    std::vector<TypedPoint> backwards;
    // The first point has to be visited before the walk stops, and stepping back from it is not
    // allowed, so the test stands inside the body.
    for (auto p = shape.GetContourLast(c);; --p)
    {
        backwards.push_back({p->m_type, p->m_position.x, p->m_position.y});
        if (p == shape.GetContourBegin(c))
            break;
    }
    std::reverse(backwards.begin(), backwards.end());
    EXPECT_TRUE(SamePoints(backwards, expected));

    // Out of the shape and back, reversed, and the first point moved last.
    std::unique_ptr<Shape::Contour> holder;
    shape.RemoveContour(holder, c);
    holder->reverse();
    EXPECT_EQ(holder->front().m_position, MJPoint2D(199, 0));
    // Moves the front point behind the last one within the same contour. The order is then 197,
    // 195 and so on down to 3, 1, the marked points from 0x209 to 0x200, 0, and finally 199.
    holder->splice(holder->end(), *holder, holder->begin());
    EXPECT_EQ(holder->back().m_position, MJPoint2D(199, 0));
    shape.InsertContour(holder, 0);
    EXPECT_EQ(second->m_position, MJPoint2D(1, 0));
    EXPECT_EQ(std::next(second)->m_type, 0x209);
    EXPECT_EQ(shape.GetContourLast(0)->m_position, MJPoint2D(199, 0));
    EXPECT_EQ(std::prev(shape.GetContourLast(0))->m_position, MJPoint2D(0, 0));
    EXPECT_EQ(shape.GetContourBegin(0)->m_position, MJPoint2D(197, 0));

    // A copy's positions are its own.
    const Shape copy(shape);
    // second belongs to the original, so the removal there must leave the copy one point longer.
    shape.RemovePoint(0, second);
    EXPECT_EQ(std::distance(copy.GetContourBegin(0), copy.GetContourEnd(0)),
              std::distance(shape.GetContourBegin(0), shape.GetContourEnd(0)) + 1);
}

TEST(MJMultiPolyShape, SegmentsCloseOnTheFirstPoint)
{
    Shape shape;
    const int lines = AddContour(shape, {{0, 0, 0}, {0, 10, 0}, {0, 10, 10}});
    std::vector<Shape::Segment> segments = Segments(shape, lines);
    ASSERT_EQ(segments.size(), 3u);
    EXPECT_EQ(segments[2].m_type, Shape::PointLine);
    // No point is stored for the closing edge: the third segment runs from the last point back to
    // the first.
    EXPECT_EQ(segments[2].m_line, MJLineSegment2D(10, 10, 0, 0));

    const int quadratic = AddContour(shape, {{1, 0, 0}, {2, 5, 5}});
    segments = Segments(shape, quadratic);
    ASSERT_EQ(segments.size(), 1u);
    EXPECT_EQ(segments[0].m_type, Shape::PointQuadratic);
    // The contour has a single curve start, so the curve ends where it began, and two points give
    // one segment.
    EXPECT_EQ(segments[0].m_quadratic, MJQuadraticBezier2D(0, 0, 5, 5, 0, 0));

    const int cubic = AddContour(shape, {{0, 0, 0}, {3, 10, 0}, {4, 12, 2}, {5, 12, 8}});
    segments = Segments(shape, cubic);
    ASSERT_EQ(segments.size(), 2u);
    EXPECT_EQ(segments[1].m_type, Shape::PointCubic);
    EXPECT_EQ(segments[1].m_cubic, MJCubicBezier2D(10, 0, 12, 2, 12, 8, 0, 0));

    // A curve start without its control points: an incomplete segment, and
    // the iteration ends.
    const int incomplete = AddContour(shape, {{0, 0, 0}, {1, 10, 0}});
    segments = Segments(shape, incomplete);
    ASSERT_EQ(segments.size(), 2u);
    EXPECT_EQ(segments[1].m_type, Shape::PointQuadratic);
    const int shortCubic = AddContour(shape, {{3, 0, 0}, {4, 10, 0}});
    // The lone control point is used up together with its curve start, so one segment comes out
    // instead of two.
    EXPECT_EQ(Segments(shape, shortCubic).size(), 1u);

    // Marks above the low 8 bits do not change the reading; stray control
    // points give typed segments with nothing in them.
    const int marked = AddContour(shape, {{0x201, 0, 0}, {2, 5, 5}, {0x206, 10, 0}, {2, 3, 3}});
    segments = Segments(shape, marked);
    ASSERT_EQ(segments.size(), 3u);
    EXPECT_EQ(segments[0].m_type, Shape::PointQuadratic);
    EXPECT_EQ(segments[0].m_quadratic, MJQuadraticBezier2D(0, 0, 5, 5, 10, 0));
    // 0x206 reads as kind 6. Its segment holds the line to the next point but uses up only its own
    // point, so the control point at (3, 3) is read again as the start of the last segment.
    EXPECT_EQ(segments[1].m_type, Shape::PointOpenEnd);
    EXPECT_EQ(segments[1].m_line, MJLineSegment2D(10, 0, 3, 3));
    EXPECT_EQ(segments[2].m_type, Shape::PointQuadraticControl);
}

TEST(MJMultiPolyShape, CheckContourRules)
{
    struct Case
    {
        std::vector<TypedPoint> points;
        bool ok;
    };
    // A curve start needs all its control points directly after it and in order, and an open end
    // may only come last. Stray control points, the unknown kind 9 and an empty contour pass.
    const Case cases[] = {
        {{}, true},
        {{{0, 0, 0}, {0, 1, 0}, {6, 1, 1}}, true},
        {{{0, 0, 0}, {6, 1, 0}, {0, 1, 1}}, false},
        {{{2, 0, 0}, {0, 1, 0}}, true},
        {{{9, 0, 0}}, true},
        {{{1, 0, 0}, {2, 1, 0}}, true},
        {{{1, 0, 0}, {0, 1, 0}}, false},
        {{{1, 0, 0}}, false},
        {{{0x201, 0, 0}, {2, 1, 0}}, true},
        {{{3, 0, 0}, {4, 1, 0}, {5, 2, 0}}, true},
        {{{3, 0, 0}, {5, 1, 0}, {4, 2, 0}}, false},
        {{{3, 0, 0}, {4, 1, 0}}, false},
    };
    Shape all;
    for (const Case& c : cases)
    {
        Shape shape;
        const int index = AddContour(shape, c.points);
        EXPECT_EQ(shape.CheckContour(index), c.ok) << index << " of " << c.points.size();
        EXPECT_EQ(shape.CheckShape(), c.ok);
        AddContour(all, c.points);
    }
    // Valid and invalid contours are mixed in this shape, and a single bad one is enough to fail
    // it; a shape without contours passes.
    EXPECT_FALSE(all.CheckShape());
    EXPECT_TRUE(Shape().CheckShape());
}

TEST(MJMultiPolyShape, BoundingRectHoldsTheControlPolygon)
{
    Shape shape;
    EXPECT_EQ(shape.GetBoundingRect(), MJRect2D(0, 0, 0, 0));
    shape.AddContour();
    shape.AddContour();
    EXPECT_EQ(shape.GetBoundingRect(), MJRect2D(0, 0, 0, 0));
    AddContour(shape, {{1, 2, 3}, {2, 7, 20}, {0, 12, 3}});
    AddContour(shape, {{0, -4, 5}});
    // The control point (7, 20) sets the bottom edge although the curve itself reaches only y =
    // 11.5, which is 0.25 * 3 + 0.5 * 20 + 0.25 * 3. The two empty contours add nothing, or the
    // top edge would be 0 instead of 3.
    EXPECT_EQ(shape.GetBoundingRect(), MJRect2D(-4, 3, 12, 20));
}

TEST(MJMultiPolyShape, TransformMapsEveryPoint)
{
    Shape shape;
    AddContour(shape, {{3, 0, 0}, {4, 1, 0}, {5, 1, 1}, {0, 0, 1}});
    MJTransformation2D m;
    m.SetScale(2, 3);
    // Appended, so it acts after the scale: (1, 1) becomes (2, 3) and then (12, 23). The other
    // order would scale the offset too.
    m.AppendTranslate(10, 20);
    shape.Transform(m);
    EXPECT_TRUE(SamePoints(Points(shape, 0), {{3, 10, 20}, {4, 12, 20}, {5, 12, 23}, {0, 10, 23}}));
}

TEST(MJMultiPolyShape, CopiesAreDeepAndSelfAssignmentKeepsTheContours)
{
    Shape shape;
    AddContour(shape, {{0, 0, 0}, {0, 10, 0}, {0, 10, 10}});
    AddContour(shape, {{1, 0, 0}, {2, 5, 5}});
    const std::vector<TypedPoint> first = Points(shape, 0);

    Shape copy(shape);
    copy.GetContourBegin(0)->m_position = MJPoint2D(-1, -1);
    EXPECT_TRUE(SamePoints(Points(shape, 0), first));

    // Source and target are the same object here, so an assignment that cleared the target before
    // copying would lose both contours.
    Shape& alias = shape;
    shape = alias;
    ASSERT_EQ(shape.GetTotalContours(), 2);
    EXPECT_TRUE(SamePoints(Points(shape, 0), first));
    EXPECT_TRUE(SamePoints(Points(shape, 1), {{1, 0, 0}, {2, 5, 5}}));

    // The first point of copy was changed to (-1, -1) above, so this shows that assignment
    // replaces the old contours.
    copy = shape;
    EXPECT_TRUE(SamePoints(Points(copy, 0), first));
    Shape moved(std::move(copy));
    EXPECT_EQ(moved.GetTotalContours(), 2);
}

// A contour made from a run of points holds them in order both ways and
// takes further points, removals and reversal like any other.
TEST(MJMultiPolyShape, AContourMadeFromARunLinksItsPointsInOrder)
{
    // The counts cover an empty run, a single point that is both first and last, and a run with
    // inner points.
    for (int count : {0, 1, 5})
    {
        std::vector<Shape::Point> run;
        for (int i = 0; i < count; ++i)
            run.emplace_back(i, MJPoint2D(i, -i));
        // For count 0 both pointers are equal and may be null, so the constructor has to accept
        // that as an empty run.
        Shape::Contour contour(run.data(), run.data() + run.size());
        ASSERT_EQ(contour.size(), static_cast<std::size_t>(count));
        std::vector<int> forward, backward;
        for (const Shape::Point& p : contour)
            forward.push_back(p.m_type);
        // Walking backwards checks the links to the previous points, which the forward walk does
        // not use.
        for (auto p = contour.rbegin(); p != contour.rend(); ++p)
            backward.push_back(p->m_type);
        std::vector<int> expected;
        for (int i = 0; i < count; ++i)
            expected.push_back(i);
        EXPECT_EQ(forward, expected) << count;
        std::reverse(expected.begin(), expected.end());
        EXPECT_EQ(backward, expected) << count;

        contour.push_back(Shape::Point(9, MJPoint2D()));
        contour.push_front(Shape::Point(8, MJPoint2D()));
        // Removes the first point of the run, now second behind the 8. With count 0 that place
        // holds the 9, which has to stay.
        if (count > 0)
            contour.erase(std::next(contour.begin()));
        contour.reverse();
        forward.clear();
        for (const Shape::Point& p : contour)
            forward.push_back(p.m_type);
        // For count 5 the contour was 8, 1, 2, 3, 4, 9 before the reversal and is 9, 4, 3, 2, 1, 8
        // after it; for counts 0 and 1 only 9, 8 remains.
        expected = {9};
        for (int i = count - 1; i >= 1; --i)
            expected.push_back(i);
        expected.push_back(8);
        EXPECT_EQ(forward, expected) << count;
    }
}
