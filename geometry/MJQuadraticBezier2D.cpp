/*
 * Evaluates, cuts, measures and builds quadratic curves. Cutting by repeated interpolation is the
 * base: the three-way cut applies it twice, and the length halves the curve until each piece is
 * flat enough or the depth runs out.
 */
#include "geometry/MJQuadraticBezier2D.h"

#include "geometry/MJBezierLength.h"

#include <cmath>

namespace MJGeometry
{

namespace
{
MJPoint2D Lerp(const MJPoint2D& p, const MJPoint2D& q, double u, double t)
{
    return MJPoint2D(u * p.x + t * q.x, u * p.y + t * q.y);
}
} // namespace

MJPoint2D MJQuadraticBezier2D::Evaluate(double t) const
{
    const double u = 1.0 - t;
    const double a = u * u;
    const double b = 2.0 * u * t;
    const double c = t * t;
    return MJPoint2D(a * m_pt1.x + b * m_pt2.x + c * m_pt3.x,
                     a * m_pt1.y + b * m_pt2.y + c * m_pt3.y);
}

void MJQuadraticBezier2D::Split(double t, MJQuadraticBezier2D& first,
                                MJQuadraticBezier2D& second) const
{
    const double u = 1.0 - t;
    const MJPoint2D m1 = Lerp(m_pt1, m_pt2, u, t);
    const MJPoint2D m2 = Lerp(m_pt2, m_pt3, u, t);
    const MJPoint2D b = Lerp(m1, m2, u, t);
    // Copied before first is written, so either result may be the curve being split.
    const MJPoint2D end = m_pt3;
    first = MJQuadraticBezier2D(m_pt1, m1, b);
    second = MJQuadraticBezier2D(b, m2, end);
}

void MJQuadraticBezier2D::Split(double t1, double t2, MJQuadraticBezier2D& first,
                                MJQuadraticBezier2D& second, MJQuadraticBezier2D& third) const
{
    MJQuadraticBezier2D rest;
    Split(t1, first, rest);
    // Split at 1 leaves a rest that is the end point three times; any parameter
    // gives that point, and 0 does so without dividing by zero.
    const double t = t1 == 1.0 ? 0.0 : (t2 - t1) / (1.0 - t1);
    // The second cut is rescaled to the rest: t1 = 0.25 and t2 = 0.5 give 0.25 / 0.75, a third of
    // the way along it.
    rest.Split(t, second, third);
}

double MJQuadraticBezier2D::ControlPolygonLength() const
{
    return (m_pt2 - m_pt1).Length() + (m_pt3 - m_pt2).Length();
}

double MJQuadraticBezier2D::Length(double tolerance) const
{
    return LengthWithin(MJResolveBezierLengthTolerance(tolerance, ControlPolygonLength()),
                        kBezierLengthMaxDepth);
}

double MJQuadraticBezier2D::LengthWithin(double tolerance, int depth) const
{
    const double polygon = ControlPolygonLength();
    // The curve is no shorter than its chord and no longer than its polygon, so their difference
    // bounds the error. Both halves get the full tolerance, which therefore holds per piece, not
    // for the sum.
    if (polygon - (m_pt3 - m_pt1).Length() <= tolerance || depth <= 0)
        return polygon;
    MJQuadraticBezier2D first, second;
    Split(0.5, first, second);
    return first.LengthWithin(tolerance, depth - 1) + second.LengthWithin(tolerance, depth - 1);
}

void MJQuadraticBezier2D::SetArc(double cx, double cy, double rx, double ry, double a0, double a1)
{
    const double s0 = std::sin(a0);
    const double c0 = std::cos(a0);
    const double s1 = std::sin(a1);
    const double c1 = std::cos(a1);
    const double d = 1.0 / (s1 * c0 - c1 * s0);
    m_pt1 = MJPoint2D(cx + rx * c0, cy + ry * s0);
    // The control point is where the end tangents cross; d is 1 / sin(a1 - a0), so the sweep must
    // not be zero or a half turn. From 0 to a quarter turn d is 1, giving (cx + rx, cy + ry).
    m_pt2 = MJPoint2D(cx - (s0 - s1) * d * rx, cy + (c0 - c1) * d * ry);
    m_pt3 = MJPoint2D(cx + rx * c1, cy + ry * s1);
}

} // namespace MJGeometry
