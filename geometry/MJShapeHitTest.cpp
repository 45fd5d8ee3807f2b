/*
 * Answers whether a point is inside a shape and how near it is to the outline, walking the
 * contours segment by segment with GetNextSegment. The inside test flattens a contour to a polygon
 * and toggles its answer for each polygon that holds the point. The distance test works on the
 * curves themselves: a cheap bounding box check first, then sampling and a numeric search. The
 * best distance so far is passed down the walk so that curves too far away are skipped.
 */
#include "geometry/MJShapeHitTest.h"

#include "geometry/MJIntersections.h"
#include "geometry/MJRect2D.h"
#include "geometry/MJShapeApproximator.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <iterator>

namespace MJGeometry
{

namespace
{
using Shape = MJMultiPolyShape;

// The linear tolerance that means "the approximator's default".
constexpr double kDefaultTolerance = -1.0;

// The nearest place on a curve: the best of evenly spaced samples, refined by
// a golden-section search between its neighbours. Deterministic, and exact to
// far below a stage unit for any curve the editor draws.
constexpr int kCurveSamples = 32;
// Each step keeps about 0.618 of the interval, so 64 steps shrink the starting width of at most
// 2/32 to around 3e-15, near the limit of a double.
constexpr int kRefineSteps = 64;
constexpr double kGolden = 0.6180339887498949;

// Works on squared distances and takes a single root at the end. One call evaluates the curve 101
// times: 33 samples, 2 to start the search, 64 steps and 2 final checks.
template <class Curve> double CurveDistance(const Curve& curve, const MJPoint2D& point, double& t)
{
    const auto squared = [&](double u) { return (curve.Evaluate(u) - point).SquaredLength(); };
    int best = 0;
    double bestSquared = squared(0.0);
    for (int i = 1; i <= kCurveSamples; ++i)
    {
        const double d = squared(static_cast<double>(i) / kCurveSamples);
        if (d < bestSquared)
        {
            bestSquared = d;
            best = i;
        }
    }
    // The interval reaches one sample to either side of the best and is cut off at the curve's
    // ends: best = 10 searches 9/32 to 11/32, best = 0 only 0 to 1/32.
    double lo = static_cast<double>(best > 0 ? best - 1 : 0) / kCurveSamples;
    double hi =
        static_cast<double>(best < kCurveSamples ? best + 1 : kCurveSamples) / kCurveSamples;
    double bestT = static_cast<double>(best) / kCurveSamples;
    double a = hi - kGolden * (hi - lo);
    double b = lo + kGolden * (hi - lo);
    double fa = squared(a);
    double fb = squared(b);
    for (int step = 0; step < kRefineSteps; ++step)
    {
        // The minimum is taken to lie on the side of the smaller value. Because kGolden squared
        // equals 1 - kGolden, the surviving inner point falls exactly where the shorter interval
        // needs one, so only one new evaluation is made: in 0 to 1 with a = 0.382 and b = 0.618,
        // dropping the part above b makes the old a the new b.
        if (fa < fb)
        {
            hi = b;
            b = a;
            fb = fa;
            a = hi - kGolden * (hi - lo);
            fa = squared(a);
        }
        else
        {
            lo = a;
            a = b;
            fa = fb;
            b = lo + kGolden * (hi - lo);
            fb = squared(b);
        }
    }
    // The best sample stands unless the search strictly beats it. This keeps t at exactly 0 or 1
    // when an end of the curve is nearest, as the inner points only approach the ends.
    for (const double u : {a, b})
    {
        const double d = squared(u);
        if (d < bestSquared)
        {
            bestSquared = d;
            bestT = u;
        }
    }
    t = bestT;
    return std::sqrt(bestSquared);
}

// The distance from the point to the box of a curve's control points: the
// curve lies inside it, so it never comes nearer than this.
double BoxDistance(const MJPoint2D& point, std::initializer_list<MJPoint2D> points)
{
    // Starts from the first point, because a default rectangle would pull the origin into the box.
    // The list must therefore not be empty.
    MJRect2D box(*points.begin());
    for (const MJPoint2D& p : points)
        box.Union(p);
    // Inside the box's range both differences are negative or 0, so the 0 wins; for a box from 10
    // to 20, x = 25 gives 5.
    const double dx = std::max({box.left - point.x, 0.0, point.x - box.right});
    const double dy = std::max({box.top - point.y, 0.0, point.y - box.bottom});
    return std::sqrt(dx * dx + dy * dy);
}

// The distance to one segment of the outline when it may be less than best;
// NoSegmentDistance for what is not part of the outline or cannot come nearer.
double SegmentDistance(const Shape::Segment& segment, const MJPoint2D& point, double best,
                       double& t)
{
    switch (segment.m_type)
    {
    case Shape::PointLine:
        return MJShapeHitTest::Distance(segment.m_line, point, t);
    case Shape::PointQuadratic:
    {
        const MJQuadraticBezier2D& q = segment.m_quadratic;
        // A box exactly at best is skipped too, since callers accept only a smaller distance.
        if (BoxDistance(point, {q.GetPt1(), q.GetPt2(), q.GetPt3()}) >= best)
            return MJShapeHitTest::NoSegmentDistance;
        return MJShapeHitTest::Distance(q, point, t);
    }
    case Shape::PointCubic:
    {
        const MJCubicBezier2D& c = segment.m_cubic;
        if (BoxDistance(point, {c.GetPt1(), c.GetPt2(), c.GetPt3(), c.GetPt4()}) >= best)
            return MJShapeHitTest::NoSegmentDistance;
        return MJShapeHitTest::Distance(c, point, t);
    }
    default:
        return MJShapeHitTest::NoSegmentDistance;
    }
}
} // namespace

bool MJShapeHitTest::HitTestAlternate(const MJMultiPolyShape& shape, const MJPoint2D& point)
{
    bool inside = false;
    for (int c = 0; c < shape.GetTotalContours(); ++c)
    {
        // Declared inside the loop because ShapeContourToPolygon appends; a shared array would run
        // the contours together.
        std::vector<MJPoint2D> polygon;
        ShapeContourToPolygon(shape, c, polygon, kDefaultTolerance);
        if (PolygonTest(polygon.data(), static_cast<int>(polygon.size()), point))
            inside = !inside;
    }
    return inside;
}

// Only the first point of a segment is added, as its end is the first point of the next. The
// closing segment of an open contour has to be included, or the contour's last point would be
// lost.
void MJShapeHitTest::ShapeContourToPolygon(const MJMultiPolyShape& shape, int contour,
                                           std::vector<MJPoint2D>& polygon, double tolerance)
{
    Shape::ConstPosition p = shape.GetContourBegin(contour);
    while (p != shape.GetContourEnd(contour))
    {
        Shape::Segment segment;
        shape.GetNextSegment(contour, p, segment);
        switch (segment.m_type)
        {
        case Shape::PointLine:
        case Shape::PointOpenEnd:
            polygon.push_back(segment.m_line.GetPt1());
            break;
        case Shape::PointQuadratic:
        case Shape::PointCubic:
        {
            MJShapeVectorApproximator approximator;
            if (tolerance != kDefaultTolerance)
                approximator.SetLinearErrorTolerance(tolerance);
            if (segment.m_type == Shape::PointQuadratic)
                approximator.QuadraticAsLinear(segment.m_quadratic);
            else
                approximator.CubicAsLinear(segment.m_cubic);
            for (int i = 0; i < approximator.GetTotalLinearSegments(); ++i)
                polygon.push_back(approximator.GetLinearSegment(i).GetPt1());
            break;
        }
        default:
            break;
        }
    }
}

double MJShapeHitTest::MinDistance(const MJMultiPolyShape& shape, const MJPoint2D& point)
{
    double best = NoSegmentDistance;
    for (int c = 0; c < shape.GetTotalContours(); ++c)
    {
        Shape::ConstPosition p = shape.GetContourBegin(c);
        while (p != shape.GetContourEnd(c))
        {
            Shape::Segment segment;
            shape.GetNextSegment(c, p, segment);
            double t = 0.0;
            const double d = SegmentDistance(segment, point, best, t);
            // The strict comparison lets the first of several equally near segments win.
            if (d < best)
                best = d;
        }
    }
    return best;
}

double MJShapeHitTest::MinDistance(MJMultiPolyShape& shape, const MJPoint2D& point,
                                   MJMultiPolyShape::PointPosition& position, double& t)
{
    double best = NoSegmentDistance;
    // The const reference selects the read-only overloads, whose positions GetNextSegment
    // advances, while start follows as the changeable position the caller receives.
    const MJMultiPolyShape& reader = shape;
    for (int c = 0; c < shape.GetTotalContours(); ++c)
    {
        Shape::Position start = shape.GetContourBegin(c);
        Shape::ConstPosition p = start;
        while (p != reader.GetContourEnd(c))
        {
            Shape::Segment segment;
            reader.GetNextSegment(c, p, segment);
            // A separate variable, because measuring a segment can write its parameter even when
            // the segment turns out not to be nearer.
            double segmentT = 0.0;
            const double d = SegmentDistance(segment, point, best, segmentT);
            if (d < best)
            {
                best = d;
                position = Shape::PointPosition(c, start);
                t = segmentT;
            }
            // Keep the changeable position in step with the reading one.
            while (Shape::ConstPosition(start) != p)
                ++start;
        }
    }
    return best;
}

double MJShapeHitTest::Distance(const MJLine2D& line, const MJPoint2D& point, double& t)
{
    // The projection sets t for the endless line, so a foot beyond either end is replaced by that
    // end. For the line (0,0) to (10,0) and the point (13,4), t is 1.3, becomes 1, and the
    // distance is 5.
    const MJPoint2D foot = ProjectPointOnToLine(point, line, t);
    if (t < 0.0)
    {
        t = 0.0;
        return (point - line.GetPt1()).Length();
    }
    if (t > 1.0)
    {
        t = 1.0;
        return (point - line.GetPt2()).Length();
    }
    return (point - foot).Length();
}

double MJShapeHitTest::Distance(const MJQuadraticBezier2D& curve, const MJPoint2D& point, double& t)
{
    return CurveDistance(curve, point, t);
}

double MJShapeHitTest::Distance(const MJCubicBezier2D& curve, const MJPoint2D& point, double& t)
{
    return CurveDistance(curve, point, t);
}

} // namespace MJGeometry
