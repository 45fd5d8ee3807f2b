#pragma once
// Two points read as the infinite line through them (MJLine2D) or as the
// bounded segment between them (MJLineSegment2D). The type tells the
// intersection and offsetting routines which of the two counts.

#include "geometry/MJPoint2D.h"

namespace MJGeometry
{

class MJLine2D
{
public:
    MJLine2D() = default;
    MJLine2D(double x1, double y1, double x2, double y2) : m_pt1(x1, y1), m_pt2(x2, y2) {}
    MJLine2D(const MJPoint2D& pt1, const MJPoint2D& pt2) : m_pt1(pt1), m_pt2(pt2) {}

    const MJPoint2D& GetPt1() const { return m_pt1; }
    const MJPoint2D& GetPt2() const { return m_pt2; }
    MJPoint2D& GetPt1() { return m_pt1; }
    MJPoint2D& GetPt2() { return m_pt2; }
    void SetPt1(const MJPoint2D& p) { m_pt1 = p; }
    void SetPt2(const MJPoint2D& p) { m_pt2 = p; }

    bool operator==(const MJLine2D& l) const { return m_pt1 == l.m_pt1 && m_pt2 == l.m_pt2; }
    bool operator!=(const MJLine2D& l) const { return !(*this == l); }

    double Length() const { return (m_pt2 - m_pt1).Length(); }
    double SquaredLength() const { return (m_pt2 - m_pt1).SquaredLength(); }
    // (1 - t) pt1 + t pt2: pt1 at 0, pt2 at 1, extrapolated elsewhere.
    MJPoint2D Evaluate(double t) const;

private:
    MJPoint2D m_pt1;
    MJPoint2D m_pt2;
};

class MJLineSegment2D : public MJLine2D
{
public:
    using MJLine2D::MJLine2D;
    MJLineSegment2D() = default;
    // Explicit: reading a line as a segment changes what the routines count.
    explicit MJLineSegment2D(const MJLine2D& line) : MJLine2D(line) {}
};

} // namespace MJGeometry
