/*
 * Checks a rectangle of four double edges: building, measuring, converting, hit testing, combining
 * and fitting to a proportion. The edges are kept as given, so several tests use reversed or
 * disjoint rectangles and pin down the negative sizes that follow. Some operations return a new
 * rectangle and others change the one they are called on; the tests separate the two by using
 * const objects or by reading the object afterwards. No state passes from one test to another.
 */
#include "geometry/MJRect2D.h"

#include <gtest/gtest.h>

using MJGeometry::MJPoint2D;
using MJGeometry::MJRect2D;

namespace
{
struct IntRect
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};
} // namespace

TEST(MJRect2D, ConstructionAndSizes)
{
    const MJRect2D r(MJPoint2D(10.0, 20.0), MJPoint2D(4.0, 30.0));
    EXPECT_EQ(r, MJRect2D(10.0, 20.0, 4.0, 30.0));
    EXPECT_EQ(r.Width(), -6.0); // nothing orders the edges
    EXPECT_EQ(r.Height(), 10.0);
    EXPECT_EQ(r.Size(), MJPoint2D(-6.0, 10.0));
    EXPECT_EQ(r.TopLeft(), MJPoint2D(10.0, 20.0));
    EXPECT_EQ(r.BottomRight(), MJPoint2D(4.0, 30.0));
    EXPECT_EQ(MJRect2D(MJPoint2D(3.0, 4.0)), MJRect2D(3.0, 4.0, 3.0, 4.0));
    EXPECT_EQ(MJRect2D(), MJRect2D(0.0, 0.0, 0.0, 0.0));

    MJRect2D s;
    s.SetRect(MJPoint2D(1.0, 2.0), MJPoint2D(3.0, 4.0));
    EXPECT_EQ(s, MJRect2D(1.0, 2.0, 3.0, 4.0));
    s.SetRect(MJPoint2D(5.0, 6.0));
    EXPECT_EQ(s, MJRect2D(5.0, 6.0, 5.0, 6.0));
    s.SetRect(-1.0, -2.0, -3.0, -4.0);
    EXPECT_NE(s, MJRect2D(-1.0, -2.0, -3.0, -4.5));

    // Both axes are reversed here, left -1 against right -3 and top -2 against bottom -4, so both
    // pairs have to be swapped.
    s.Normalise();
    EXPECT_EQ(s, MJRect2D(-3.0, -4.0, -1.0, -2.0));
}

// A rectangle truncates each edge toward zero, unlike a point, which rounds.
TEST(MJRect2D, ConvertsToIntegerRectanglesByTruncation)
{
    const IntRect ir = MJRect2D(-0.7, 1.9, 10.99, 20.5);
    EXPECT_EQ(ir.left, 0);
    EXPECT_EQ(ir.top, 1);
    EXPECT_EQ(ir.right, 10);
    EXPECT_EQ(ir.bottom, 20);
    // Negative edges tell truncation apart: -5.9 becomes -5, where rounding or flooring would give
    // -6.
    const IntRect negative = MJRect2D(-5.9, -0.1, -1.5, 3.0);
    EXPECT_EQ(negative.left, -5);
    EXPECT_EQ(negative.top, 0);
    EXPECT_EQ(negative.right, -1);
    const MJRect2D back = IntRect{1, 2, 3, 4};
    EXPECT_EQ(back, MJRect2D(1.0, 2.0, 3.0, 4.0));
}

TEST(MJRect2D, PointInRectCountsEveryEdge)
{
    const MJRect2D r(0.0, 0.0, 10.0, 5.0);
    for (const MJPoint2D& p : {MJPoint2D(0.0, 0.0), MJPoint2D(10.0, 5.0), MJPoint2D(10.0, 2.0),
                               MJPoint2D(4.0, 0.0), MJPoint2D(0.0, 5.0)})
        EXPECT_TRUE(r.PointInRect(p)) << p.x << "," << p.y;
    EXPECT_FALSE(r.PointInRect(MJPoint2D(10.000001, 2.0)));
    EXPECT_FALSE(r.PointInRect(MJPoint2D(5.0, -0.000001)));
}

TEST(MJRect2D, OverlapNeedsMoreThanATouch)
{
    const MJRect2D r(0.0, 0.0, 10.0, 10.0);
    // Both rectangles hold the points with x = 10, yet this test is strict, unlike PointInRect,
    // which counts the edges as inside.
    EXPECT_FALSE(r.OverlapsRect(MJRect2D(10.0, 0.0, 20.0, 10.0)));  // shared edge
    EXPECT_FALSE(r.OverlapsRect(MJRect2D(10.0, 10.0, 20.0, 20.0))); // shared corner
    EXPECT_TRUE(r.OverlapsRect(MJRect2D(9.5, 9.5, 20.0, 20.0)));
    EXPECT_TRUE(r.OverlapsRect(MJRect2D(2.0, 2.0, 3.0, 3.0)));
}

TEST(MJRect2D, UnionAndIntersect)
{
    const MJRect2D a(0.0, 0.0, 10.0, 10.0);
    const MJRect2D b(20.0, -5.0, 30.0, 5.0);
    EXPECT_EQ(a.Union(b), MJRect2D(0.0, -5.0, 30.0, 10.0));
    // Disjoint rectangles intersect to a rectangle with right < left; nothing
    // reports the emptiness.
    EXPECT_EQ(a.Intersect(b), MJRect2D(20.0, 0.0, 10.0, 5.0));

    MJRect2D c = a;
    c.UnionWith(b);
    EXPECT_EQ(c, a.Union(b));
    c = a;
    c.IntersectWith(MJRect2D(5.0, 5.0, 15.0, 15.0));
    EXPECT_EQ(c, MJRect2D(5.0, 5.0, 10.0, 10.0));

    MJRect2D grown = a;
    // Given a point, Union grows the rectangle in place; given a rectangle, as above, it leaves
    // its object alone and returns the result.
    grown.Union(MJPoint2D(-3.0, 12.0));
    EXPECT_EQ(grown, MJRect2D(-3.0, 0.0, 10.0, 12.0));
    // Without normalising, each edge is compared on its own: on the reversed
    // rectangle (10, 0, 0, 10) the point (5, 5) moves left and right.
    MJRect2D reversed(10.0, 0.0, 0.0, 10.0);
    reversed.Union(MJPoint2D(5.0, 5.0));
    EXPECT_EQ(reversed, MJRect2D(5.0, 0.0, 5.0, 10.0));
}

TEST(MJRect2D, AspectToShrinksToTheProportions)
{
    struct Case
    {
        MJRect2D start;
        double w, h;
        bool centre;
        MJRect2D expected;
    };
    // The side that is too long is cut. For 200 by 100 at 1:1 the width drops to 100, and centring
    // takes 50 off each side; for 100 by 100 at 4:3 the height drops to 100 * 3 / 4 = 75, so 12.5
    // goes from the top and from the bottom.
    const Case cases[] = {
        {{0, 0, 200, 100}, 1, 1, true, {50, 0, 150, 100}},
        {{0, 0, 200, 100}, 1, 1, false, {0, 0, 100, 100}},
        {{0, 0, 100, 100}, 4, 3, true, {0, 12.5, 100, 87.5}},
        {{0, 0, 100, 100}, 4, 3, false, {0, 0, 100, 75}},
        {{10, 10, 50, 30}, 2, 1, true, {10, 10, 50, 30}}, // already in proportion
        // A zero width or height collapses to a point: the centre, or the top-left.
        {{0, 0, 100, 100}, 0, 5, true, {50, 50, 50, 50}},
        {{0, 0, 100, 100}, 5, 0, false, {0, 0, 0, 0}},
    };
    for (const Case& c : cases)
    {
        MJRect2D r = c.start;
        r.AspectTo(c.w, c.h, c.centre);
        EXPECT_EQ(r, c.expected) << c.w << ":" << c.h << " centre " << c.centre;
    }

    MJRect2D bySize(0, 0, 200, 100);
    bySize.AspectTo(MJPoint2D(1.0, 1.0), true);
    EXPECT_EQ(bySize, MJRect2D(50, 0, 150, 100));
    MJRect2D byRect(0, 0, 200, 100);
    // Just the size of the argument counts, here 10 by 10 and so 1:1; its offset of (5, 5) does
    // not move the result.
    byRect.AspectTo(MJRect2D(5, 5, 15, 15), false);
    EXPECT_EQ(byRect, MJRect2D(0, 0, 100, 100));
}
