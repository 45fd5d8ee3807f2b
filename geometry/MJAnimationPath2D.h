#pragma once
// A motion path: a chain of nodes joined by straight, quadratic or cubic
// segments, with key frames that pin times to nodes. Between two key frames
// the moving object covers the path at constant speed along the measured
// segment lengths (inside a curve the curve parameter, not the arc length,
// follows the distance).

#include "geometry/MJIntegerLayout.h"
#include "geometry/MJPoint2D.h"
#include "geometry/MJRect2D.h"

#include <cstdint>
#include <vector>

namespace MJGeometry
{

// Where DrawPath draws: the caller hands over its device context behind this
// interface, so that the geometry library needs no drawing layer.
class MJPathDrawTarget
{
public:
    struct Point
    {
        int x = 0;
        int y = 0;
    };

    virtual ~MJPathDrawTarget() = default;
    virtual void MoveTo(int x, int y) = 0;
    virtual void LineTo(int x, int y) = 0;
    // Cubic Bezier segments: a start point, then two control points and an
    // end point for each segment.
    virtual void PolyBezier(const Point* points, int count) = 0;
    // Fills the ellipse inside left..right, top..bottom (right and bottom
    // outside) with the colour (0x00BBGGRR), leaving the target's own fill as
    // it was.
    virtual void FillEllipse(int left, int top, int right, int bottom, std::uint32_t colour) = 0;
};

class MJAnimationPath2D
{
public:
    enum NodeType : int
    {
        // A straight segment runs from this node to the next.
        NodeLine = 0,
        // A quadratic segment starts here: the next node is its control
        // point, the one after its end.
        NodeQuadratic = 1,
        NodeQuadraticControl = 2,
        // A cubic segment starts here: two control nodes follow, then its end.
        NodeCubic = 3,
        NodeCubicControl1 = 4,
        NodeCubicControl2 = 5,
        // No segment leaves this node.
        NodeBreak = 6,
    };

    struct Node
    {
        NodeType type = NodeLine;
        MJPoint2D point;
        // Length of the segment that starts here (a cache).
        double length = 0.0;
    };

    struct KeyFrame
    {
        int node = 0;
        double time = 0.0;
        // Path length from this key frame's node to the next one's (a cache).
        double length = 0.0;
    };

    MJAnimationPath2D() = default;

    // Same nodes (type and exact point) and key frames (node and exact time);
    // the cached lengths do not count.
    bool operator==(const MJAnimationPath2D& other) const;
    bool operator!=(const MJAnimationPath2D& other) const { return !(*this == other); }

    int GetTotalNodes() const { return static_cast<int>(m_nodes.size()); }
    const Node& GetNode(int index) const { return m_nodes[index]; }
    int GetTotalKeyFrames() const { return static_cast<int>(m_keyFrames.size()); }
    const KeyFrame& GetKeyFrame(int index) const { return m_keyFrames[index]; }

    // Inserts before the node at index (index = count appends); key frames
    // keep pointing at their nodes.
    void InsertNode(int index, NodeType type, const MJPoint2D& point);
    // Key frames on the removed node move to the node that takes its place.
    void RemoveNode(int index);
    // Key frames are kept in increasing time and node order by the caller.
    void InsertKeyFrame(int index, int node, double time);
    void RemoveKeyFrame(int index);

    // Appends a cubic arc from from to to about centre, clockwise on the stage
    // (y down) when clockwise is set; an exact quarter circle when the ends
    // are a quarter turn apart. A key frame at the end of the path stays at
    // its end.
    void AddArc(const MJPoint2D& from, const MJPoint2D& to, const MJPoint2D& centre,
                bool clockwise);

    // The point of the path at the time. A time after the last key frame's
    // counts as that time; a time before the first is extrapolated backwards
    // along the first segment.
    MJPoint2D GetPosition(double time) const;

    // Draws the path with the target's current pen, the area of path
    // coordinates mapped onto the device rectangle, with an arrow on every
    // segment showing the direction of travel.
    template <MJIntegerRectLayout R>
    void DrawPath(MJPathDrawTarget& target, const R& rect, const MJRect2D& area) const
    {
        DrawPathInto(target, MJRect2D(rect), area);
    }

private:
    void CalculationSegmentLengths() const;
    void MoveKeyFramesForNodeChange(int index, int delta);
    // How many nodes on the segment that starts at index reaches (0 for none,
    // also for a curve whose nodes run past the end of the path).
    int SegmentSpan(int index) const;
    void DrawPathInto(MJPathDrawTarget& target, const MJRect2D& rect, const MJRect2D& area) const;
    static MJPathDrawTarget::Point ScalePoint(const MJPoint2D& p, const MJRect2D& rect,
                                              const MJRect2D& area);
    static void DrawArrow(MJPathDrawTarget& target, MJPathDrawTarget::Point tip,
                          MJPathDrawTarget::Point direction, int size);

public:
    // A dot of the colour round the centre: a filled circle of the radius.
    // The path itself draws none.
    static void DrawDot(MJPathDrawTarget& target, MJPathDrawTarget::Point centre, int radius,
                        std::uint32_t colour);

private:
    // The lengths in nodes and key frames are filled by the const GetPosition.
    mutable std::vector<Node> m_nodes;
    mutable std::vector<KeyFrame> m_keyFrames;
    mutable bool m_lengthsValid = false;
};

} // namespace MJGeometry
