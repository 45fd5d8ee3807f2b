/*
 * Edits, measures, evaluates and draws a motion path held as a node list and a key frame list.
 * Edits to nodes and key frames clear m_lengthsValid, and the next GetPosition then runs
 * CalculationSegmentLengths, which fills the cached length of segments and key frames. GetPosition
 * turns a time into a distance past a key frame and walks the segments until that distance is used
 * up. Drawing needs no lengths: it scales the nodes to device integers and puts an arrow at the
 * middle of each segment it draws.
 */
#include "geometry/MJAnimationPath2D.h"

#include "geometry/MJCubicBezier2D.h"
#include "geometry/MJQuadraticBezier2D.h"

#include <climits>
#include <cmath>
#include <cstdint>

namespace MJGeometry
{

namespace
{

// Handle length of a quarter-circle cubic, in radii.
constexpr double kArcHandle = 0.5522847498;
// In device units: each of the two wings of an arrow comes out about this long.
constexpr int kArrowSize = 7;
// Curves are measured to 1 % of their control polygon.
constexpr double kCurveLengthTolerance = -1.0;

// Truncation toward zero, held to the int range: coordinates far outside any
// device (or NaN) must not overflow the conversion.
int ToDeviceInt(double v)
{
    // NaN fails both range comparisons below, so it has to be caught before the cast.
    if (std::isnan(v))
        return 0;
    if (v >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (v <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(v);
}

// Rounds to the nearest integer, halves upward: 2.5 gives 3 and -2.5 gives -2. ToDeviceInt alone
// would cut -0.7 to 0, where this gives -1.
int RoundToDeviceInt(double v)
{
    return ToDeviceInt(std::floor(v + 0.5));
}

} // namespace

bool MJAnimationPath2D::operator==(const MJAnimationPath2D& other) const
{
    // Equal sizes are what let the loops below index both paths with one counter.
    if (m_nodes.size() != other.m_nodes.size() || m_keyFrames.size() != other.m_keyFrames.size())
        return false;
    for (size_t i = 0; i < m_nodes.size(); ++i)
        if (m_nodes[i].type != other.m_nodes[i].type || m_nodes[i].point != other.m_nodes[i].point)
            return false;
    for (size_t i = 0; i < m_keyFrames.size(); ++i)
        if (m_keyFrames[i].node != other.m_keyFrames[i].node ||
            m_keyFrames[i].time != other.m_keyFrames[i].time)
            return false;
    return true;
}

void MJAnimationPath2D::InsertNode(int index, NodeType type, const MJPoint2D& point)
{
    Node node;
    node.type = type;
    node.point = point;
    m_nodes.insert(m_nodes.begin() + index, node);
    // Key frames refer to nodes by index, so those at or after the new node must move up by one to
    // keep their node.
    MoveKeyFramesForNodeChange(index, 1);
    m_lengthsValid = false;
}

void MJAnimationPath2D::RemoveNode(int index)
{
    m_nodes.erase(m_nodes.begin() + index);
    MoveKeyFramesForNodeChange(index, -1);
    m_lengthsValid = false;
}

void MJAnimationPath2D::InsertKeyFrame(int index, int node, double time)
{
    KeyFrame keyFrame;
    keyFrame.node = node;
    keyFrame.time = time;
    m_keyFrames.insert(m_keyFrames.begin() + index, keyFrame);
    // The new key frame splits an interval, so the lengths summed per key frame no longer hold.
    m_lengthsValid = false;
}

void MJAnimationPath2D::RemoveKeyFrame(int index)
{
    m_keyFrames.erase(m_keyFrames.begin() + index);
    m_lengthsValid = false;
}

// Adjusts key frame indices after one node was inserted (delta 1) or removed (delta -1) at index.
// Inserting at 2 turns key frame nodes 1, 2, 3 into 1, 3, 4; removing node 2 turns them into 1, 2,
// 2.
void MJAnimationPath2D::MoveKeyFramesForNodeChange(int index, int delta)
{
    for (KeyFrame& keyFrame : m_keyFrames)
    {
        if (keyFrame.node < index)
            continue;
        // Only a removal gets here, for a key frame on the removed node itself: it keeps the
        // index, which now names the following node.
        if (delta < 0 && keyFrame.node < index - delta)
            keyFrame.node = index;
        else
            keyFrame.node += delta;
    }
}

void MJAnimationPath2D::AddArc(const MJPoint2D& from, const MJPoint2D& to, const MJPoint2D& centre,
                               bool clockwise)
{
    // Taken before anything is appended, so that key frames at the old end can be found
    // afterwards; -1 for an empty path.
    const int oldLast = static_cast<int>(m_nodes.size()) - 1;
    int added = 3;
    // When the path already ends at from, that node becomes the start of the cubic, so only three
    // nodes are added. Otherwise a fourth is needed for the start, and the old last node keeps its
    // type: a NodeLine there joins the two with a straight segment.
    if (!m_nodes.empty() && m_nodes.back().point == from)
        m_nodes.back().type = NodeCubic;
    else
    {
        Node start;
        start.type = NodeCubic;
        start.point = from;
        m_nodes.push_back(start);
        added = 4;
    }

    // The handles are the radii turned by a right angle and scaled.
    const MJPoint2D r0 = from - centre;
    // For a clockwise quarter from (10, 0) to (0, 10) about (0, 0), the first control point is
    // (10, 5.52) and the second (5.52, 10).
    Node control1;
    control1.type = NodeCubicControl1;
    control1.point = clockwise ? MJPoint2D(from.x - kArcHandle * r0.y, from.y + kArcHandle * r0.x)
                               : MJPoint2D(from.x + kArcHandle * r0.y, from.y - kArcHandle * r0.x);
    m_nodes.push_back(control1);

    const MJPoint2D r1 = to - centre;
    Node control2;
    control2.type = NodeCubicControl2;
    control2.point = clockwise ? MJPoint2D(to.x + kArcHandle * r1.y, to.y - kArcHandle * r1.x)
                               : MJPoint2D(to.x - kArcHandle * r1.y, to.y + kArcHandle * r1.x);
    m_nodes.push_back(control2);

    Node end;
    // As the last node a NodeLine starts no segment yet; it becomes a straight segment once
    // another node follows, or a cubic if the next arc starts here.
    end.type = NodeLine;
    end.point = to;
    m_nodes.push_back(end);

    if (oldLast >= 0)
        for (KeyFrame& keyFrame : m_keyFrames)
            if (keyFrame.node == oldLast)
                keyFrame.node += added;
    m_lengthsValid = false;
}

// Measuring and GetPosition both rely on this to decide whether the nodes of a segment exist
// before they are read.
int MJAnimationPath2D::SegmentSpan(int index) const
{
    int span = 0;
    switch (m_nodes[index].type)
    {
    case NodeLine:
        span = 1;
        break;
    case NodeQuadratic:
        span = 2;
        break;
    case NodeCubic:
        span = 3;
        break;
    default:
        return 0;
    }
    // The end node must lie inside the list. With 5 nodes a cubic at index 1 ends at node 4 and
    // gives 3; at index 2 it would need node 5 and gives 0.
    return index + span < static_cast<int>(m_nodes.size()) ? span : 0;
}

// Measures the segments in one pass and sums them per key frame. It is const because GetPosition
// calls it on demand; the lists are mutable for this. The single pass depends on key frames being
// in node order.
void MJAnimationPath2D::CalculationSegmentLengths() const
{
    const int nodeCount = static_cast<int>(m_nodes.size());
    const int keyFrameCount = static_cast<int>(m_keyFrames.size());
    if (keyFrameCount > 0)
        m_keyFrames[0].length = 0.0;
    if (nodeCount < 2)
    {
        m_lengthsValid = true;
        return;
    }
    int k = 0;
    for (int i = 0; i < nodeCount - 1; ++i)
    {
        // k is the key frame whose length is being summed. On reaching the node of the next one,
        // the sum starts again from zero for that key frame.
        if (k + 1 < keyFrameCount && m_keyFrames[k + 1].node == i)
        {
            ++k;
            m_keyFrames[k].length = 0.0;
        }
        // Bound before the curve cases advance i, so the length added at the end of the loop is
        // still that of the segment's start node.
        Node& node = m_nodes[i];
        const bool fits = SegmentSpan(i) != 0;
        switch (node.type)
        {
        case NodeLine:
            node.length = (m_nodes[i + 1].point - node.point).Length();
            break;
        case NodeQuadratic:
            // A curve whose nodes run past the end of the path has no length.
            node.length =
                fits ? MJQuadraticBezier2D(node.point, m_nodes[i + 1].point, m_nodes[i + 2].point)
                           .Length(kCurveLengthTolerance)
                     : 0.0;
            // Together with the loop's own step this lands on the end node, which is the start of
            // the next segment; the control node is never measured by itself.
            i += 1;
            break;
        case NodeCubic:
            node.length = fits ? MJCubicBezier2D(node.point, m_nodes[i + 1].point,
                                                 m_nodes[i + 2].point, m_nodes[i + 3].point)
                                     .Length(kCurveLengthTolerance)
                               : 0.0;
            i += 2;
            break;
        case NodeBreak:
            node.length = 0.0;
            break;
        default:
            break;
        }
        if (keyFrameCount > 0)
            m_keyFrames[k].length += node.length;
    }
    m_lengthsValid = true;
}

// With straight nodes (0, 0), (10, 0), (10, 20) and key frames at node 0, time 0 and node 2, time
// 3, time 2 gives distance 20 of 30. The first segment uses up 10, and the remaining 10 of the
// second's 20 gives (10, 10).
MJPoint2D MJAnimationPath2D::GetPosition(double time) const
{
    if (!m_lengthsValid)
        CalculationSegmentLengths();
    const int nodeCount = static_cast<int>(m_nodes.size());
    const int keyFrameCount = static_cast<int>(m_keyFrames.size());
    if (keyFrameCount == 0)
        return MJPoint2D();
    if (keyFrameCount == 1)
    {
        // One key frame pins the object to its node at every time.
        const int node = m_keyFrames[0].node;
        return node >= 0 && node < nodeCount ? m_nodes[node].point : MJPoint2D();
    }

    // Past the last key frame the object stays at its node.
    if (time > m_keyFrames[keyFrameCount - 1].time)
        time = m_keyFrames[keyFrameCount - 1].time;
    int i = 0;
    // Stopping at i + 2 keeps i + 1 a valid key frame, so the last interval is used for all later
    // times.
    while (i + 2 < keyFrameCount && time > m_keyFrames[i + 1].time)
        ++i;
    const KeyFrame& from = m_keyFrames[i];
    const KeyFrame& to = m_keyFrames[i + 1];
    const double duration = to.time - from.time;
    // Two key frames at the same time would divide by zero; the fraction 0 puts the object at the
    // earlier one's node. A time before the first key frame makes the fraction, and so the
    // distance, negative.
    const double fraction = duration == 0.0 ? 0.0 : (time - from.time) / duration;
    double dist = fraction * from.length;
    const int start = from.node;
    const int end = to.node;
    // Key frames out of order, or on nodes the path does not have (from a
    // damaged file), give no position.
    if (start >= end || start < 0 || end >= nodeCount)
        return MJPoint2D();

    int n = start;
    while (n < end)
    {
        const int span = SegmentSpan(n);
        // No segment starts here, as at a break: the object jumps to the next node without using
        // up distance.
        if (span == 0)
        {
            ++n;
            continue;
        }
        const Node& node = m_nodes[n];
        const double length = node.length;
        const bool lastInInterval = n + span == end;
        // The last segment is taken whatever distance is left, so a rounding error in the summed
        // lengths cannot carry the walk past the end.
        if (lastInInterval || (length != 0.0 && dist < length))
        {
            // A segment of length 0 ends the interval: its start is its end.
            if (length == 0.0)
                return node.point;
            switch (node.type)
            {
            case NodeLine:
                // Weighted mean of the two ends; a negative dist extends the line backwards beyond
                // its start.
                return (m_nodes[n].point * (length - dist) + m_nodes[n + 1].point * dist) / length;
            case NodeQuadratic:
                return MJQuadraticBezier2D(node.point, m_nodes[n + 1].point, m_nodes[n + 2].point)
                    .Evaluate(dist / length);
            default:
                return MJCubicBezier2D(node.point, m_nodes[n + 1].point, m_nodes[n + 2].point,
                                       m_nodes[n + 3].point)
                    .Evaluate(dist / length);
            }
        }
        // Segments of length 0 inside the interval are stepped over.
        dist -= length;
        n += span;
    }
    return MJPoint2D();
}

// Maps area onto rect separately in x and y. An x of 50 in an area from 0 to 200, drawn into 10 to
// 110, becomes 100 * 50 / 200 + 10 = 35. It divides by the area's size, which DrawPathInto has
// checked to be nonzero.
MJPathDrawTarget::Point MJAnimationPath2D::ScalePoint(const MJPoint2D& p, const MJRect2D& rect,
                                                      const MJRect2D& area)
{
    MJPathDrawTarget::Point point;
    point.x = ToDeviceInt(rect.Width() * (p.x - area.left) / area.Width() + rect.left);
    point.y = ToDeviceInt(rect.Height() * (p.y - area.top) / area.Height() + rect.top);
    return point;
}

void MJAnimationPath2D::DrawArrow(MJPathDrawTarget& target, MJPathDrawTarget::Point tip,
                                  MJPathDrawTarget::Point direction, int size)
{
    const double dx = direction.x;
    const double dy = direction.y;
    // A zero direction has no wings to draw.
    if (dx == 0.0 && dy == 0.0)
        return;
    // Scales the direction so that each wing, turned 45 degrees from the backward direction, has
    // length size; 0.707 is about the cosine of 45 degrees. Tip (50, 50), direction (100, 0) and
    // size 7 give wing ends (45, 45) and (45, 54).
    const double k = size * 0.707 / std::sqrt(dx * dx + dy * dy);
    target.MoveTo(tip.x, tip.y);
    target.LineTo(ToDeviceInt(tip.x - k * dx + k * dy), ToDeviceInt(tip.y - k * dy - k * dx));
    target.MoveTo(tip.x, tip.y);
    target.LineTo(ToDeviceInt(tip.x - k * dx - k * dy), ToDeviceInt(tip.y - k * dy + k * dx));
}

void MJAnimationPath2D::DrawDot(MJPathDrawTarget& target, MJPathDrawTarget::Point centre,
                                int radius, std::uint32_t colour)
{
    // The extra 1 makes up for the excluded right and bottom edges: radius 2 about 10 passes 8 to
    // 13 and covers 8 to 12.
    target.FillEllipse(centre.x - radius, centre.y - radius, centre.x + radius + 1,
                       centre.y + radius + 1, colour);
}

void MJAnimationPath2D::DrawPathInto(MJPathDrawTarget& target, const MJRect2D& rect,
                                     const MJRect2D& area) const
{
    // An area without width or height maps nothing onto the device.
    if (area.Width() == 0.0 || area.Height() == 0.0)
        return;
    // Index of the last node. It starts no segment, so stopping before it keeps i + 1 valid for
    // straight segments.
    const int last = static_cast<int>(m_nodes.size()) - 1;
    for (int i = 0; i < last; ++i)
    {
        switch (m_nodes[i].type)
        {
        case NodeLine:
        {
            const MJPathDrawTarget::Point a = ScalePoint(m_nodes[i].point, rect, area);
            const MJPathDrawTarget::Point b = ScalePoint(m_nodes[i + 1].point, rect, area);
            target.MoveTo(a.x, a.y);
            target.LineTo(b.x, b.y);
            // Wide arithmetic: device coordinates may lie anywhere in the int range.
            MJPathDrawTarget::Point middle;
            middle.x = static_cast<int>((static_cast<std::int64_t>(a.x) + b.x) / 2);
            middle.y = static_cast<int>((static_cast<std::int64_t>(a.y) + b.y) / 2);
            MJPathDrawTarget::Point direction;
            // Subtracted as doubles, since the difference of two ints can exceed the int range.
            direction.x = ToDeviceInt(static_cast<double>(b.x) - a.x);
            direction.y = ToDeviceInt(static_cast<double>(b.y) - a.y);
            DrawArrow(target, middle, direction, kArrowSize);
            break;
        }
        case NodeQuadratic:
            // Not drawn: paths are built of straight and cubic segments.
            i += 1;
            break;
        case NodeCubic:
            if (i + 3 <= last)
            {
                MJPathDrawTarget::Point points[4];
                for (int j = 0; j < 4; ++j)
                    points[j] = ScalePoint(m_nodes[i + j].point, rect, area);
                target.PolyBezier(points, 4);
                // Rebuilt from the scaled points, so the arrow follows the curve as drawn even
                // when x and y are scaled differently.
                const MJCubicBezier2D drawn(points[0].x, points[0].y, points[1].x, points[1].y,
                                            points[2].x, points[2].y, points[3].x, points[3].y);
                const MJPoint2D middle = drawn.Evaluate(0.5);
                // Derivative gives a third of the true slope, which is enough here: DrawArrow uses
                // only the direction.
                const MJPoint2D slope = drawn.Derivative(0.5);
                MJPathDrawTarget::Point tip;
                tip.x = RoundToDeviceInt(middle.x);
                tip.y = RoundToDeviceInt(middle.y);
                MJPathDrawTarget::Point direction;
                direction.x = RoundToDeviceInt(slope.x);
                direction.y = RoundToDeviceInt(slope.y);
                DrawArrow(target, tip, direction, kArrowSize);
            }
            i += 2;
            break;
        default:
            break;
        }
    }
}

} // namespace MJGeometry
