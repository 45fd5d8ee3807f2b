#pragma once
// Cuts a shape along an infinite straight line and keeps the part on one
// side, closing every cut contour along the line. Slicing once per edge clips
// an outline to a convex region. The removed side is the one the vector
// (d.y, -d.x) points to, d being the line's direction; points on the line are
// kept.
//
// The shape is sliced in place. A slice that cannot be completed directly is
// tried again with the cubics made quadratics, then with every curve made
// straight; when that fails too, or when anything else interrupts it, the
// shape is put back as it was.

#include "geometry/MJLine2D.h"
#include "geometry/MJMultiPolyShape.h"
#include "geometry/MJPoint2D.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace MJGeometry
{

class MJShapeSlicer
{
public:
    enum PointClasification
    {
        Inside = 1,  // on the kept side, or on the line
        Outside = 2, // on the removed side
        OnLine = 3,  // a boundary point; for a contour: it crosses the line
    };
    // Thrown inside an attempt that cannot be completed.
    class SliceError
    {
    };

    explicit MJShapeSlicer(MJMultiPolyShape& shape);
    MJShapeSlicer(const MJShapeSlicer&) = delete;
    MJShapeSlicer& operator=(const MJShapeSlicer&) = delete;

    // True when the shape changed or a point of it lay on the line; false when
    // nothing was cut or removed, or when every attempt failed (the shape is
    // then as it was).
    bool Slice(const MJPoint2D& p1, const MJPoint2D& p2);
    static bool Slice(MJMultiPolyShape& shape, const MJPoint2D& p1, const MJPoint2D& p2);
    // One attempt without fallbacks; may throw SliceError, leaving the shape
    // half-sliced.
    bool SliceDirect(const MJPoint2D& p1, const MJPoint2D& p2);

protected:
    using PointPosition = MJMultiPolyShape::PointPosition;
    using Position = MJMultiPolyShape::Position;

    void SplitAlongLine();
    bool NoIntersectionSlice();
    PointClasification ClassifyBoundaryPoints(int contour, PointPosition& entry);
    void SeparateContour(int contour, const PointPosition& entry);
    void SortPointsAlongLine();
    void JoinContours();

    // Each splits the segment from start to the point at end (the next point,
    // or the contour's first point after the last) where it crosses the line.
    void SplitLinearSegment(int contour, Position start, Position next, Position end);
    void SplitQuadraticSegment(int contour, Position start, Position control, Position end);
    void SplitCubicSegment(int contour, Position start, Position control1, Position control2,
                           Position end);
    PointClasification ClassifyPoint(const MJMultiPolyShape::Point& point) const;
    // Orders two piece ends along the line: true when a lies before b.
    bool ComparePointsAlongLine(const PointPosition& a, const PointPosition& b) const;
    PointPosition GetNextBoundaryPoint(const PointPosition& end) const;

    // Debugging hooks: the trace switch is always off.
    void Trace(const std::string& label) const;
    void TracePositionVector(const std::vector<PointPosition>& positions) const;
    void CheckBoundaryBeforeJoin(const std::vector<PointPosition>& positions) const;

private:
    void RecordBoundaryPoint(int contour, Position position);
    // Records the segment's end points that lie on the line within rounding,
    // and answers the distance below which a crossing counts as at an end.
    double RecordEndsOnLine(int contour, Position start, Position end,
                            std::initializer_list<MJPoint2D> controls);

    MJMultiPolyShape& m_shape;
    bool m_trace = false;
    MJLine2D m_line;
    std::vector<PointPosition> m_boundaryPoints;
    std::vector<PointPosition> m_pieceEnds;
};

} // namespace MJGeometry
