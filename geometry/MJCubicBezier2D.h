#pragma once
// A cubic Bezier segment: start point, two control points, end point. The
// parameter t runs from 0 at the start to 1 at the end; it is not
// proportional to arc length.

#include "geometry/MJPoint2D.h"

namespace MJGeometry
{

class MJCubicBezier2D
{
public:
    MJCubicBezier2D() = default;
    MJCubicBezier2D(const MJPoint2D& pt1, const MJPoint2D& pt2, const MJPoint2D& pt3,
                    const MJPoint2D& pt4)
        : m_pt1(pt1), m_pt2(pt2), m_pt3(pt3), m_pt4(pt4)
    {
    }
    MJCubicBezier2D(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                    double y4)
        : m_pt1(x1, y1), m_pt2(x2, y2), m_pt3(x3, y3), m_pt4(x4, y4)
    {
    }

    bool operator==(const MJCubicBezier2D& b) const
    {
        return m_pt1 == b.m_pt1 && m_pt2 == b.m_pt2 && m_pt3 == b.m_pt3 && m_pt4 == b.m_pt4;
    }
    bool operator!=(const MJCubicBezier2D& b) const { return !(*this == b); }

    const MJPoint2D& GetPt1() const { return m_pt1; }
    const MJPoint2D& GetPt2() const { return m_pt2; }
    const MJPoint2D& GetPt3() const { return m_pt3; }
    const MJPoint2D& GetPt4() const { return m_pt4; }
    MJPoint2D& GetPt1() { return m_pt1; }
    MJPoint2D& GetPt2() { return m_pt2; }
    MJPoint2D& GetPt3() { return m_pt3; }
    MJPoint2D& GetPt4() { return m_pt4; }
    void SetPt1(const MJPoint2D& p) { m_pt1 = p; }
    void SetPt2(const MJPoint2D& p) { m_pt2 = p; }
    void SetPt3(const MJPoint2D& p) { m_pt3 = p; }
    void SetPt4(const MJPoint2D& p) { m_pt4 = p; }

    MJPoint2D Evaluate(double t) const;
    // q1 - q0 of de Casteljau's construction at t: one third of the
    // derivative of Evaluate.
    MJPoint2D Derivative(double t) const;
    // first covers [0, t], second [t, 1].
    void Split(double t, MJCubicBezier2D& first, MJCubicBezier2D& second) const;
    // Arc length by halving until each piece's control polygon is within
    // tolerance of its chord; never less than the true length. A tolerance of
    // -1 means 1 % of this curve's control polygon.
    double Length(double tolerance) const;
    // The cubic that approximates the elliptic arc from angle a0 to a1
    // (radians, a1 > a0): handles along the end tangents, toward growing
    // angles, of length (4 - 4 cos h) / (3 sin h) of the radii, h = |a1 - a0| / 2.
    void SetArc(double cx, double cy, double rx, double ry, double a0, double a1);

private:
    double ControlPolygonLength() const;
    double LengthWithin(double tolerance, int depth) const;

    MJPoint2D m_pt1;
    MJPoint2D m_pt2;
    MJPoint2D m_pt3;
    MJPoint2D m_pt4;
};

} // namespace MJGeometry
