/*
 * Evaluates, splits and measures a cubic curve and fits one to an elliptic arc. Split and
 * Derivative share de Casteljau's construction, repeated interpolation between neighbouring
 * points. Length fixes an absolute tolerance once for the whole curve, then LengthWithin splits at
 * the middle until the pieces are flat enough.
 */
#include "geometry/MJCubicBezier2D.h"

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

MJPoint2D MJCubicBezier2D::Evaluate(double t) const
{
    // Bernstein weights, which sum to 1; at t = 0.5 they are 1/8, 3/8, 3/8 and 1/8.
    const double u = 1.0 - t;
    const double a = u * u * u;
    const double b = 3.0 * u * u * t;
    const double c = 3.0 * u * t * t;
    const double d = t * t * t;
    return MJPoint2D(a * m_pt1.x + b * m_pt2.x + c * m_pt3.x + d * m_pt4.x,
                     a * m_pt1.y + b * m_pt2.y + c * m_pt3.y + d * m_pt4.y);
}

MJPoint2D MJCubicBezier2D::Derivative(double t) const
{
    const double u = 1.0 - t;
    const MJPoint2D l1 = Lerp(m_pt1, m_pt2, u, t);
    const MJPoint2D m = Lerp(m_pt2, m_pt3, u, t);
    const MJPoint2D r3 = Lerp(m_pt3, m_pt4, u, t);
    const MJPoint2D q0 = Lerp(l1, m, u, t);
    const MJPoint2D q1 = Lerp(m, r3, u, t);
    return q1 - q0;
}

void MJCubicBezier2D::Split(double t, MJCubicBezier2D& first, MJCubicBezier2D& second) const
{
    const double u = 1.0 - t;
    const MJPoint2D l1 = Lerp(m_pt1, m_pt2, u, t);
    const MJPoint2D m = Lerp(m_pt2, m_pt3, u, t);
    const MJPoint2D r3 = Lerp(m_pt3, m_pt4, u, t);
    const MJPoint2D q0 = Lerp(l1, m, u, t);
    const MJPoint2D q1 = Lerp(m, r3, u, t);
    const MJPoint2D b = Lerp(q0, q1, u, t);
    // The end points are copied first because first or second may be this very curve, and
    // assigning first would then overwrite m_pt4.
    const MJPoint2D start = m_pt1;
    const MJPoint2D end = m_pt4;
    first = MJCubicBezier2D(start, l1, q0, b);
    second = MJCubicBezier2D(b, q1, r3, end);
}

double MJCubicBezier2D::ControlPolygonLength() const
{
    return (m_pt2 - m_pt1).Length() + (m_pt3 - m_pt2).Length() + (m_pt4 - m_pt3).Length();
}

double MJCubicBezier2D::Length(double tolerance) const
{
    return LengthWithin(MJResolveBezierLengthTolerance(tolerance, ControlPolygonLength()),
                        kBezierLengthMaxDepth);
}

double MJCubicBezier2D::LengthWithin(double tolerance, int depth) const
{
    const double polygon = ControlPolygonLength();
    // The polygon is never shorter than the curve and the chord never longer, so their difference
    // bounds the error of this piece. The tolerance applies to each piece and is not divided among
    // the halves.
    if (polygon - (m_pt4 - m_pt1).Length() <= tolerance || depth <= 0)
        return polygon;
    MJCubicBezier2D first, second;
    Split(0.5, first, second);
    return first.LengthWithin(tolerance, depth - 1) + second.LengthWithin(tolerance, depth - 1);
}

void MJCubicBezier2D::SetArc(double cx, double cy, double rx, double ry, double a0, double a1)
{
    const double s0 = std::sin(a0);
    const double c0 = std::cos(a0);
    const double s1 = std::sin(a1);
    const double c1 = std::cos(a1);
    const double h = std::abs(a0 - a1) * 0.5;
    // Handle length as a part of the radii. For a quarter turn h is pi/4 and k is about 0.5523.
    // The angles must differ, as equal ones make this 0 / 0.
    const double k = (4.0 - 4.0 * std::cos(h)) / (3.0 * std::sin(h));
    m_pt1 = MJPoint2D(cx + rx * c0, cy + ry * s0);
    m_pt4 = MJPoint2D(cx + rx * c1, cy + ry * s1);
    m_pt2 = MJPoint2D(m_pt1.x + k * (-rx * s0), m_pt1.y + k * (ry * c0));
    // Subtracted, since this handle points back from the end into the arc.
    m_pt3 = MJPoint2D(m_pt4.x - k * (-rx * s1), m_pt4.y - k * (ry * c1));
}

} // namespace MJGeometry
