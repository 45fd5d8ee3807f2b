#pragma once
// A quadratic Bezier segment: start point, control point, end point. The
// parameter t runs from 0 at the start to 1 at the end; it is not
// proportional to arc length.

#include "geometry/MJPoint2D.h"

namespace MJGeometry
{

class MJQuadraticBezier2D
{
public:
    MJQuadraticBezier2D() = default;
    MJQuadraticBezier2D(const MJPoint2D& pt1, const MJPoint2D& pt2, const MJPoint2D& pt3)
        : m_pt1(pt1), m_pt2(pt2), m_pt3(pt3)
    {
    }
    MJQuadraticBezier2D(double x1, double y1, double x2, double y2, double x3, double y3)
        : m_pt1(x1, y1), m_pt2(x2, y2), m_pt3(x3, y3)
    {
    }

    bool operator==(const MJQuadraticBezier2D& b) const
    {
        return m_pt1 == b.m_pt1 && m_pt2 == b.m_pt2 && m_pt3 == b.m_pt3;
    }
    bool operator!=(const MJQuadraticBezier2D& b) const { return !(*this == b); }

    const MJPoint2D& GetPt1() const { return m_pt1; }
    const MJPoint2D& GetPt2() const { return m_pt2; }
    const MJPoint2D& GetPt3() const { return m_pt3; }
    MJPoint2D& GetPt1() { return m_pt1; }
    MJPoint2D& GetPt2() { return m_pt2; }
    MJPoint2D& GetPt3() { return m_pt3; }
    void SetPt1(const MJPoint2D& p) { m_pt1 = p; }
    void SetPt2(const MJPoint2D& p) { m_pt2 = p; }
    void SetPt3(const MJPoint2D& p) { m_pt3 = p; }

    MJPoint2D Evaluate(double t) const;
    // first covers [0, t], second [t, 1].
    void Split(double t, MJQuadraticBezier2D& first, MJQuadraticBezier2D& second) const;
    // first covers [0, t1], second [t1, t2], third [t2, 1].
    void Split(double t1, double t2, MJQuadraticBezier2D& first, MJQuadraticBezier2D& second,
               MJQuadraticBezier2D& third) const;
    // Arc length by halving until each piece's control polygon is within
    // tolerance of its chord; never less than the true length. A tolerance of
    // -1 means 1 % of this curve's control polygon.
    double Length(double tolerance) const;
    // The quadratic through the ends of the elliptic arc from angle a0 to a1
    // (radians) whose control point is where the end tangents meet.
    void SetArc(double cx, double cy, double rx, double ry, double a0, double a1);

private:
    double ControlPolygonLength() const;
    double LengthWithin(double tolerance, int depth) const;

    MJPoint2D m_pt1;
    MJPoint2D m_pt2;
    MJPoint2D m_pt3;
};

} // namespace MJGeometry
