/*
 * Approximates Bezier curves by recursive halving and rewrites the curves of a shape in place with
 * the result. The recursive methods compare a sampled error with a tolerance and hand accepted
 * pieces to the virtual Add operations, which the vector class implements by appending to its
 * arrays. The two shape conversions walk a contour, cut a curve out with TakeCurve, run it through
 * a fresh approximator and insert the collected pieces where the curve was.
 */
#include "geometry/MJShapeApproximator.h"

#include "geometry/MJIntersections.h"

#include <iterator>

namespace MJGeometry
{

namespace
{
using Shape = MJMultiPolyShape;

// The tolerance the whole-shape conversions work to.
constexpr double kConversionTolerance = 1000.0;

// The control point of the quadratic that stands for a cubic: where the end
// tangents meet, or a blend of the four points when they do not meet in one
// point.
MJPoint2D QuadraticControl(const MJCubicBezier2D& c)
{
    MJPoint2D control;
    // The blend makes the quadratic pass through the cubic's point at t = 0.5, since both then
    // equal (P1 + 3 P2 + 3 P3 + P4) / 8 there. Its weights add up to 1, so it moves along with the
    // curve: coordinates 0, 10, 20, 30 give 0 + 7.5 + 15 - 7.5 = 15.
    if (LineIntersect(c.GetPt1(), c.GetPt2(), c.GetPt3(), c.GetPt4(), control) != 0)
        control = c.GetPt1() * -0.25 + c.GetPt2() * 0.75 + c.GetPt3() * 0.75 + c.GetPt4() * -0.25;
    return control;
}

double SampleParameter(int i, int total)
{
    return static_cast<double>(i) / static_cast<double>(total - 1);
}

// Takes the curve that starts at the position out of the contour: reads its
// points, removes the start and its control points and leaves the position on
// the point after them. The end point is that point, or the contour's first
// point when the curve closed the contour. False (and nothing changed) when
// the control points are missing.
bool TakeCurve(Shape& shape, int c, Shape::Position& position, int controls, MJPoint2D points[4])
{
    // The search for control points runs on a copy, so a failure leaves the caller's position
    // untouched.
    Shape::Position p = position;
    points[0] = p->m_position;
    for (int k = 1; k <= controls; ++k)
    {
        if (++p == shape.GetContourEnd(c))
            return false;
        points[k] = p->m_position;
    }
    // The end point is read before anything is removed but stays in the shape, because it is also
    // the start of the next segment.
    Shape::Position after = std::next(p);
    if (after != shape.GetContourEnd(c))
        points[controls + 1] = after->m_position;
    else if (shape.GetContourBegin(c) != position)
        points[controls + 1] = shape.GetContourBegin(c)->m_position;
    else
        points[controls + 1] = points[0]; // the curve is the whole contour
    for (int k = 0; k <= controls; ++k)
        position = shape.RemovePoint(c, position);
    return true;
}
} // namespace

// The first half is finished before the second, which is what delivers the pieces in order along
// the curve. The test is strict, so a tolerance of 0 halves even an exact fit down to the depth
// limit.
void MJShapeApproximator::CubicAsQuadratic(const MJCubicBezier2D& cubic, int depth)
{
    const MJPoint2D control = QuadraticControl(cubic);
    const MJQuadraticBezier2D quadratic(cubic.GetPt1(), control, cubic.GetPt4());
    // A NaN error fails the comparison and halves the curve.
    if (depth <= 0 || CubicAsQuadraticError(cubic, control) < m_quadraticErrorTolerance)
    {
        AddQuadratic(quadratic);
        return;
    }
    MJCubicBezier2D first, second;
    cubic.Split(0.5, first, second);
    CubicAsQuadratic(first, depth - 1);
    CubicAsQuadratic(second, depth - 1);
}

void MJShapeApproximator::CubicAsLinear(const MJCubicBezier2D& cubic, int depth)
{
    if (depth <= 0 || CubicAsLinearError(cubic) < m_linearErrorTolerance)
    {
        AddLinear(MJLineSegment2D(cubic.GetPt1(), cubic.GetPt4()));
        return;
    }
    MJCubicBezier2D first, second;
    cubic.Split(0.5, first, second);
    CubicAsLinear(first, depth - 1);
    CubicAsLinear(second, depth - 1);
}

void MJShapeApproximator::QuadraticAsLinear(const MJQuadraticBezier2D& quadratic, int depth)
{
    if (depth <= 0 || QuadraticAsLinearError(quadratic) < m_linearErrorTolerance)
    {
        AddLinear(MJLineSegment2D(quadratic.GetPt1(), quadratic.GetPt3()));
        return;
    }
    MJQuadraticBezier2D first, second;
    quadratic.Split(0.5, first, second);
    QuadraticAsLinear(first, depth - 1);
    QuadraticAsLinear(second, depth - 1);
}

double MJShapeApproximator::CubicAsQuadraticError(const MJCubicBezier2D& cubic,
                                                  const MJPoint2D& control) const
{
    const MJQuadraticBezier2D quadratic(cubic.GetPt1(), control, cubic.GetPt4());
    double sum = 0.0;
    for (int i = 0; i < m_totalErrorPoints; ++i)
    {
        const double t = SampleParameter(i, m_totalErrorPoints);
        sum += (cubic.Evaluate(t) - quadratic.Evaluate(t)).SquaredLength();
    }
    // This is a mean of squares: a tolerance of 1000 corresponds to a root mean square distance of
    // about 31.6 units.
    return sum / m_totalErrorPoints;
}

// Points are compared at equal t, not by nearest distance, so a cubic that lies exactly on its
// chord still has an error when its control points are unevenly spaced.
double MJShapeApproximator::CubicAsLinearError(const MJCubicBezier2D& cubic) const
{
    const MJLine2D chord(cubic.GetPt1(), cubic.GetPt4());
    double sum = 0.0;
    for (int i = 0; i < m_totalErrorPoints; ++i)
    {
        const double t = SampleParameter(i, m_totalErrorPoints);
        sum += (cubic.Evaluate(t) - chord.Evaluate(t)).SquaredLength();
    }
    return sum / m_totalErrorPoints;
}

double MJShapeApproximator::QuadraticAsLinearError(const MJQuadraticBezier2D& quadratic) const
{
    // With the default settings, the curve (0,0), (50,100), (100,0) has an error of about 1200 and
    // is halved. Each half strays a quarter as far from its chord, which gives about 75, so two
    // segments come out.
    const MJLine2D chord(quadratic.GetPt1(), quadratic.GetPt3());
    double sum = 0.0;
    for (int i = 0; i < m_totalErrorPoints; ++i)
    {
        const double t = SampleParameter(i, m_totalErrorPoints);
        sum += (quadratic.Evaluate(t) - chord.Evaluate(t)).SquaredLength();
    }
    return sum / m_totalErrorPoints;
}

void MJShapeVectorApproximator::AddQuadratic(const MJQuadraticBezier2D& quadratic)
{
    m_quadratic.push_back(quadratic);
}

void MJShapeVectorApproximator::AddLinear(const MJLineSegment2D& line)
{
    m_linear.push_back(line);
}

void MJShapeVectorApproximator::ConvertCubicToQuadratic(MJMultiPolyShape& shape)
{
    for (int c = 0; c < shape.GetTotalContours(); ++c)
    {
        Shape::Position p = shape.GetContourBegin(c);
        while (p != shape.GetContourEnd(c))
        {
            if (p->m_type == Shape::PointQuadratic)
            {
                // Steps over the start and its control point; the check keeps p from moving past
                // the end when the start is the contour's last point.
                if (++p != shape.GetContourEnd(c))
                    ++p;
                continue;
            }
            MJPoint2D points[4];
            // A cubic without its two control points stays as it is, and the walk goes on with the
            // next point.
            if (p->m_type != Shape::PointCubic || !TakeCurve(shape, c, p, 2, points))
            {
                ++p;
                continue;
            }
            // A new collector for each curve, since its arrays would still hold the pieces of the
            // curve before.
            MJShapeVectorApproximator approximator;
            approximator.SetQuadraticErrorTolerance(kConversionTolerance);
            approximator.CubicAsQuadratic(
                MJCubicBezier2D(points[0], points[1], points[2], points[3]));
            for (const MJQuadraticBezier2D& q : approximator.m_quadratic)
            {
                // Only the start and control point are stored: a piece ends at the start of the
                // next one, and the last piece at the point the curve ended on. The loop relies on
                // p staying on that point while pieces go in ahead of it.
                shape.InsertPoint(c, p, Shape::Point(Shape::PointQuadratic, q.GetPt1()));
                shape.InsertPoint(c, p, Shape::Point(Shape::PointQuadraticControl, q.GetPt2()));
            }
        }
    }
}

void MJShapeVectorApproximator::ConvertCurvesToLinear(MJMultiPolyShape& shape)
{
    for (int c = 0; c < shape.GetTotalContours(); ++c)
    {
        Shape::Position p = shape.GetContourBegin(c);
        while (p != shape.GetContourEnd(c))
        {
            // The type is copied first because TakeCurve removes the point p stands on, and it is
            // needed again below.
            const int type = p->m_type;
            MJPoint2D points[4];
            if ((type != Shape::PointQuadratic && type != Shape::PointCubic) ||
                !TakeCurve(shape, c, p, type == Shape::PointCubic ? 2 : 1, points))
            {
                ++p;
                continue;
            }
            MJShapeVectorApproximator approximator;
            approximator.SetLinearErrorTolerance(kConversionTolerance);
            if (type == Shape::PointCubic)
                approximator.CubicAsLinear(
                    MJCubicBezier2D(points[0], points[1], points[2], points[3]));
            else
                approximator.QuadraticAsLinear(
                    MJQuadraticBezier2D(points[0], points[1], points[2]));
            // The start of each segment is enough here too; the curve's control points are gone
            // from the contour.
            for (const MJLineSegment2D& line : approximator.m_linear)
                shape.InsertPoint(c, p, Shape::Point(Shape::PointLine, line.GetPt1()));
        }
    }
}

} // namespace MJGeometry
