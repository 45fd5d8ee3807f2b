/*
 * Checks two questions about a shape: whether a point lies in its filled area, and how far a point
 * is from its outline. Filling flattens the curves to polygons and counts every contour as closed,
 * whereas the distance is measured to the curves themselves and leaves out the closing segment of
 * an open contour. The two can therefore disagree near a gentle curve or an open end, and the
 * tests pin down both sides. The helpers build contours from corner points or from quarter arcs.
 */
#include "geometry/MJShapeHitTest.h"

#include "geometry/MJIntersections.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <numbers>

using namespace MJGeometry;
using Shape = MJMultiPolyShape;

namespace
{
// Adds one contour and returns its index. Just the last point receives lastType, because --left
// reaches 0 there; passing PointOpenEnd so leaves the contour open, while the default joins the
// last point to the first.
int AddPolygon(Shape& shape, std::initializer_list<MJPoint2D> points, int lastType = 0)
{
    const int c = shape.AddContour();
    int left = static_cast<int>(points.size());
    for (const MJPoint2D& p : points)
        shape.AddPoint(c, Shape::Point(--left == 0 ? lastType : 0, p));
    return c;
}

// A circle of four cubics, clockwise on the y-down stage.
int AddCircle(Shape& shape, double cx, double cy, double r)
{
    const int c = shape.AddContour();
    for (int quarter = 0; quarter < 4; ++quarter)
    {
        MJCubicBezier2D arc;
        const double a0 = quarter * std::numbers::pi / 2;
        arc.SetArc(cx, cy, r, r, a0, a0 + std::numbers::pi / 2);
        // The end of the arc is not stored: the start of the next quarter serves as the end, and
        // the fourth quarter closes on the first point. Storing it too would add a doubled point
        // at every join.
        shape.AddPoint(c, Shape::PointCubic, arc.GetPt1());
        shape.AddPoint(c, Shape::PointCubicControl1, arc.GetPt2());
        shape.AddPoint(c, Shape::PointCubicControl2, arc.GetPt3());
    }
    return c;
}
} // namespace

TEST(MJShapeHitTest, HolesAndOverlapsFollowTheAlternateRule)
{
    // The alternate rule counts crossings and ignores direction. A winding rule would fill the
    // hole that runs the same way as the outer square, so both directions are tried.
    for (bool reversedHole : {false, true})
    {
        Shape ring;
        AddPolygon(ring, {{0, 0}, {100, 0}, {100, 100}, {0, 100}});
        if (reversedHole)
            AddPolygon(ring, {{25, 25}, {25, 75}, {75, 75}, {75, 25}});
        else
            AddPolygon(ring, {{25, 25}, {75, 25}, {75, 75}, {25, 75}});
        EXPECT_FALSE(MJShapeHitTest::HitTestAlternate(ring, MJPoint2D(50, 50)));
        EXPECT_TRUE(MJShapeHitTest::HitTestAlternate(ring, MJPoint2D(10, 50)));
        EXPECT_FALSE(MJShapeHitTest::HitTestAlternate(ring, MJPoint2D(150, 50)));
    }

    Shape overlap;
    AddPolygon(overlap, {{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    AddPolygon(overlap, {{5, 5}, {15, 5}, {15, 15}, {5, 15}});
    // (7, 7) lies in both squares, and an even count means outside.
    EXPECT_FALSE(MJShapeHitTest::HitTestAlternate(overlap, MJPoint2D(7, 7)));
    EXPECT_TRUE(MJShapeHitTest::HitTestAlternate(overlap, MJPoint2D(2, 2)));
    EXPECT_TRUE(MJShapeHitTest::HitTestAlternate(overlap, MJPoint2D(12, 12)));

    EXPECT_FALSE(MJShapeHitTest::HitTestAlternate(Shape(), MJPoint2D(0, 0)));
}

TEST(MJShapeHitTest, CurvesAreFlattenedAtTheDefaultTolerance)
{
    // An arc of height 5 closed by its chord: its mean squared error against
    // the chord is about 12, so it flattens to the chord and has no area.
    Shape flat;
    const int c = flat.AddContour();
    flat.AddPoint(c, Shape::PointQuadratic, MJPoint2D(0, 0));
    flat.AddPoint(c, Shape::PointQuadraticControl, MJPoint2D(5, 10));
    flat.AddPoint(c, Shape::PointLine, MJPoint2D(10, 0));
    EXPECT_FALSE(MJShapeHitTest::HitTestAlternate(flat, MJPoint2D(5, 2)));
    std::vector<MJPoint2D> polygon;
    MJShapeHitTest::ShapeContourToPolygon(flat, c, polygon, -1.0);
    // The start of the arc and the start of the closing line remain; the end of the arc is not
    // repeated.
    ASSERT_EQ(polygon.size(), 2u);
    // A fine tolerance keeps the arc.
    polygon.clear();
    MJShapeHitTest::ShapeContourToPolygon(flat, c, polygon, 0.01);
    EXPECT_GT(polygon.size(), 3u);
    EXPECT_TRUE(PolygonTest(polygon.data(), static_cast<int>(polygon.size()), MJPoint2D(5, 2)));

    // A large circle with a circular hole, all cubics.
    Shape ring;
    AddCircle(ring, 0, 0, 1000);
    AddCircle(ring, 0, 0, 400);
    // The distances from the centre are about 919, 1018, 141 and 700, to be compared with the
    // radii 400 and 1000.
    EXPECT_TRUE(MJShapeHitTest::HitTestAlternate(ring, MJPoint2D(650, 650)));
    EXPECT_FALSE(MJShapeHitTest::HitTestAlternate(ring, MJPoint2D(720, 720)));
    EXPECT_FALSE(MJShapeHitTest::HitTestAlternate(ring, MJPoint2D(100, -100)));
    EXPECT_TRUE(MJShapeHitTest::HitTestAlternate(ring, MJPoint2D(0, -700)));
}

TEST(MJShapeHitTest, MinDistanceToLines)
{
    Shape square;
    AddPolygon(square, {{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    Shape::PointPosition position;
    double t = -1.0;
    EXPECT_EQ(MJShapeHitTest::MinDistance(square, MJPoint2D(5, 3), position, t), 3.0);
    EXPECT_EQ(position, Shape::PointPosition(0, square.GetContourBegin(0)));
    EXPECT_EQ(t, 0.5);
    // The corner (0, 0) belongs to the first segment at t = 0 and to the last at t = 1, both 5
    // away. The earlier segment has to win the tie.
    EXPECT_EQ(MJShapeHitTest::MinDistance(square, MJPoint2D(-3, -4), position, t), 5.0);
    EXPECT_EQ(position.m_position->m_position, MJPoint2D(0, 0));
    EXPECT_EQ(t, 0.0);
    EXPECT_EQ(MJShapeHitTest::MinDistance(square, MJPoint2D(12, 9)), 2.0);
    EXPECT_EQ(MJShapeHitTest::MinDistance(square, MJPoint2D(12, 9), position, t), 2.0);
    EXPECT_EQ(position.m_position->m_position, MJPoint2D(10, 0));

    double lineT = 0.0;
    // The projection falls at t = 1.4, past the end, so t is held at 1 and the distance runs to
    // (10, 0): 4 across and 3 up give 5.
    EXPECT_EQ(MJShapeHitTest::Distance(MJLine2D(0, 0, 10, 0), MJPoint2D(14, 3), lineT), 5.0);
    EXPECT_EQ(lineT, 1.0);
    EXPECT_EQ(MJShapeHitTest::Distance(MJLine2D(2, 2, 2, 2), MJPoint2D(5, 6), lineT), 5.0);
}

TEST(MJShapeHitTest, OpenContoursAndEmptyShapes)
{
    Shape open;
    AddPolygon(open, {{0, 0}, {10, 0}, {10, 10}}, Shape::PointOpenEnd);
    // The closing segment fills...
    EXPECT_TRUE(MJShapeHitTest::HitTestAlternate(open, MJPoint2D(8, 5)));
    // ...but is not part of the outline.
    EXPECT_EQ(MJShapeHitTest::MinDistance(open, MJPoint2D(2, 8)), 8.0);

    Shape empty;
    empty.AddContour();
    // The values 7 and 42 are markers: with no segment to measure, the call leaves both outputs as
    // they were and returns 1e100, so a caller has to check the distance before using them.
    Shape::PointPosition position(7, Shape::Position());
    double t = 42.0;
    EXPECT_EQ(MJShapeHitTest::MinDistance(empty, MJPoint2D(1, 1), position, t), 1e100);
    EXPECT_EQ(position.m_contour, 7);
    EXPECT_EQ(t, 42.0);
    EXPECT_EQ(MJShapeHitTest::MinDistance(Shape(), MJPoint2D(1, 1)), 1e100);
    EXPECT_FALSE(MJShapeHitTest::HitTestAlternate(empty, MJPoint2D(0, 0)));
}

// Curves are measured to the curve itself: a fixed answer would make a click
// anywhere on the stage hit (or miss) a curved line.
TEST(MJShapeHitTest, MinDistanceToCurves)
{
    Shape arc;
    const int c = arc.AddContour();
    arc.AddPoint(c, Shape::PointQuadratic, MJPoint2D(0, 0));
    arc.AddPoint(c, Shape::PointQuadraticControl, MJPoint2D(5, 10));
    arc.AddPoint(c, Shape::PointLine, MJPoint2D(10, 0));
    Shape::PointPosition position;
    double t = 0.0;
    // The apex is (5, 5).
    EXPECT_NEAR(MJShapeHitTest::MinDistance(arc, MJPoint2D(5, 8), position, t), 3.0, 1e-9);
    EXPECT_EQ(position, Shape::PointPosition(c, arc.GetContourBegin(c)));
    EXPECT_NEAR(t, 0.5, 1e-6);
    // From below, the nearest part is the straight closing line on y = 0, not the arc.
    EXPECT_NEAR(MJShapeHitTest::MinDistance(arc, MJPoint2D(5, -2)), 2.0, 1e-12);

    Shape circle;
    AddCircle(circle, 0, 0, 100);
    // Four cubics stand for the circle within 0.03 %.
    EXPECT_NEAR(MJShapeHitTest::MinDistance(circle, MJPoint2D(0, 0)), 100.0, 0.03);
    // The nearest points here are joins of two cubics, which lie on the circle itself, so the
    // tolerance can be much tighter than for points facing the middle of an arc.
    EXPECT_NEAR(MJShapeHitTest::MinDistance(circle, MJPoint2D(500, 0)), 400.0, 1e-9);
    EXPECT_NEAR(MJShapeHitTest::MinDistance(circle, MJPoint2D(0, 103)), 3.0, 1e-9);
    // Puts the point 300 from the centre at 45 degrees, opposite the middle of the first quarter;
    // hence the start (100, 0) and t = 0.5 below.
    const double diagonal = 300.0 / std::sqrt(2.0);
    EXPECT_NEAR(MJShapeHitTest::MinDistance(circle, MJPoint2D(diagonal, diagonal)), 200.0, 0.03);
    EXPECT_NEAR(MJShapeHitTest::MinDistance(circle, MJPoint2D(diagonal, diagonal), position, t),
                200.0, 0.03);
    EXPECT_EQ(position.m_position->m_position, MJPoint2D(100, 0));
    EXPECT_NEAR(t, 0.5, 1e-3);

    double curveT = 0.0;
    // The x coordinates are evenly spaced, so x = 30 t and no place on the curve is passed twice:
    // the t that is found can be compared with the one put in.
    const MJCubicBezier2D s(0, 0, 10, 30, 20, -30, 30, 0);
    EXPECT_NEAR(MJShapeHitTest::Distance(s, s.Evaluate(0.3), curveT), 0.0, 1e-9);
    EXPECT_NEAR(curveT, 0.3, 1e-6);
}
