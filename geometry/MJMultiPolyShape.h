#pragma once
// The vector outline of the system: an ordered set of contours, each an
// implicitly closed run of typed points that describes straight, quadratic
// and cubic segments. A plain value type: it owns its contours and points and
// copies deeply. Positions in a contour stay valid while other points of it
// are inserted or removed; the shape algorithms rely on that.

#include "geometry/MJCubicBezier2D.h"
#include "geometry/MJLine2D.h"
#include "geometry/MJPoint2D.h"
#include "geometry/MJQuadraticBezier2D.h"
#include "geometry/MJRect2D.h"
#include "geometry/MJTransformation2D.h"

#include <list>
#include <memory>
#include <vector>

namespace MJGeometry
{

class MJMultiPolyShape
{
public:
    // The low 8 bits of a point's type code. The values are stored in files.
    enum PointType
    {
        PointLine = 0,             // a straight segment runs to the next point
        PointQuadratic = 1,        // a quadratic runs through the next point to the one after
        PointQuadraticControl = 2, // the control point of the preceding quadratic
        PointCubic = 3,            // a cubic runs through the next two points to the one after
        PointCubicControl1 = 4,
        PointCubicControl2 = 5,
        PointOpenEnd = 6, // last point of an open contour: its closing segment only fills
    };
    // Marks the slicer keeps above the type while a slice runs.
    enum PointFlag
    {
        PointFlagBoundary = 0x200,
        PointFlagEntry = 0x400,
        PointFlagExit = 0x800,
    };
    static constexpr int PointTypeMask = 0xFF;

    struct Point
    {
        Point(int type, const MJPoint2D& position) : m_type(type), m_position(position) {}
        int GetType() const { return m_type & PointTypeMask; }

        int m_type;
        MJPoint2D m_position;
    };

    using Contour = std::list<Point>;
    using Position = Contour::iterator;
    using ConstPosition = Contour::const_iterator;

    // One segment read by GetNextSegment: only the member that matches the
    // type is written.
    struct Segment
    {
        int m_type = 0;
        MJLineSegment2D m_line;          // types 0 and 6
        MJQuadraticBezier2D m_quadratic; // type 1
        MJCubicBezier2D m_cubic;         // type 3
    };

    struct PointPosition
    {
        PointPosition() = default;
        PointPosition(int contour, Position position) : m_contour(contour), m_position(position) {}
        bool operator==(const PointPosition& p) const
        {
            return m_contour == p.m_contour && m_position == p.m_position;
        }
        bool operator!=(const PointPosition& p) const { return !(*this == p); }

        int m_contour = -1;
        Position m_position;
    };

    MJMultiPolyShape() = default;
    MJMultiPolyShape(const MJMultiPolyShape& other);
    MJMultiPolyShape(MJMultiPolyShape&& other) noexcept = default;
    // Safe when assigning a shape to itself.
    MJMultiPolyShape& operator=(const MJMultiPolyShape& other);
    MJMultiPolyShape& operator=(MJMultiPolyShape&& other) noexcept = default;
    ~MJMultiPolyShape() = default;

    // Contours, addressed by index; no operation checks its index.
    int AddContour();
    // Takes the contour over from the holder, which is empty afterwards.
    void InsertContour(std::unique_ptr<Contour>& contour, int index);
    void RemoveContour(int index);
    // Hands the contour at the index to the holder (whatever it held is
    // deleted) and closes the gap.
    void RemoveContour(std::unique_ptr<Contour>& contour, int index);
    void ClearShape();
    int GetTotalContours() const { return static_cast<int>(m_contours.size()); }

    // Points; positions must belong to the contour named with them.
    Position GetContourBegin(int contour) { return m_contours[contour]->begin(); }
    ConstPosition GetContourBegin(int contour) const { return m_contours[contour]->begin(); }
    Position GetContourEnd(int contour) { return m_contours[contour]->end(); }
    ConstPosition GetContourEnd(int contour) const { return m_contours[contour]->end(); }
    // The last point, or the end position when the contour is empty.
    Position GetContourLast(int contour);
    ConstPosition GetContourLast(int contour) const;
    Position AddPoint(int contour, const Point& point);
    void AddPoint(int contour, PointType type, const MJPoint2D& position);
    // The new point stands directly before the given position.
    Position InsertPoint(int contour, Position before, const Point& point);
    // Answers the position of the point that followed the removed one.
    Position RemovePoint(int contour, Position position);

    // Maps every point, control points included.
    void Transform(const MJTransformation2D& transformation);
    // The rectangle of the control polygon (which holds the curves); all zeros
    // for a shape without points.
    MJRect2D GetBoundingRect() const;
    // Reads the segment that starts at the position and moves the position
    // past the points it used. The segment that starts at the last on-curve
    // point ends on the first point of the contour.
    void GetNextSegment(int contour, ConstPosition& position, Segment& segment) const;

    // The three rules of a well-formed contour: a quadratic start is followed
    // by its control point, a cubic start by its two control points, and an
    // open end is last. The flags are debugging hooks without effect.
    bool CheckContour(int contour, bool report = false) const;
    bool CheckShape(bool report = false) const;
    // A debugging hook; it writes nothing.
    void Trace() const;

private:
    std::vector<std::unique_ptr<Contour>> m_contours;
};

} // namespace MJGeometry
