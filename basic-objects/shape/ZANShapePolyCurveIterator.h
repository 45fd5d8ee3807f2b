#pragma once
// Walks the segments of a poly-curve, contour by contour, and hands each to
// an operation of a derived class: a point of kind 0 starts a line, 1 a
// quadratic, 3 a cubic and 6 the closing segment of an open contour; a
// segment that needs points past the contour's last ends on its first
// points. A point of any other kind where a segment should start breaks the
// contour's structure: the whole walk stops there.

#include "geometry/MJCubicBezier2D.h"
#include "geometry/MJPoint2D.h"
#include "geometry/MJQuadraticBezier2D.h"

class ZANShapeItemPolyCurve;

class ZANShapePolyCurveIterator
{
public:
    explicit ZANShapePolyCurveIterator(ZANShapeItemPolyCurve* item);
    ZANShapePolyCurveIterator(const ZANShapePolyCurveIterator&) = delete;
    ZANShapePolyCurveIterator& operator=(const ZANShapePolyCurveIterator&) = delete;
    virtual ~ZANShapePolyCurveIterator();

    // False when a point that starts no segment stopped the walk; the
    // contour it was in gets no EndContour.
    bool Iterate();

    ZANShapeItemPolyCurve* GetItem() const { return m_item; }

protected:
    virtual void BeginContour();
    virtual void EndContour();
    virtual void LineSegment(const MJGeometry::MJPoint2D points[2]);
    virtual void ClosingSegment(const MJGeometry::MJPoint2D points[2]);
    virtual void QuadraticSegment(const MJGeometry::MJQuadraticBezier2D& curve);
    virtual void CubicSegment(const MJGeometry::MJCubicBezier2D& curve);

    void SetItem(ZANShapeItemPolyCurve* item) { m_item = item; }
    int GetContourIndex() const { return m_contour; }
    // The point that starts the segment being handed over.
    int GetPointIndex() const { return m_point; }

private:
    ZANShapeItemPolyCurve* m_item;
    int m_contour = 0;
    int m_point = 0;
};
