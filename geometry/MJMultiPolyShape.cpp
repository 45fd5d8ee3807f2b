/*
 * Stores a shape as a list of separately owned contours, each a ring of points linked by index
 * inside one vector. Node 0 of that vector stands for the contour's end and closes the ring, so
 * linking needs no special case for the first or last point. Erased nodes go on a free list that
 * later inserts use first, and positions hold indices, so they survive growth of the vector. When
 * segments are read out, a point's type says how many of the following points belong to it.
 */
#include "geometry/MJMultiPolyShape.h"

#include <iterator>
#include <utility>

namespace MJGeometry
{

// MJMultiPolyShape::Contour

MJMultiPolyShape::Contour::Contour(std::initializer_list<Point> points)
{
    // Node 0 has to exist before the first point is added, since new points are linked in relative
    // to it. The extra place reserved below is for that node.
    Reset();
    m_nodes.reserve(points.size() + 1);
    for (const Point& point : points)
        push_back(point);
}

// The nodes of a run of points, each linked to its neighbours in the run.
class MJMultiPolyShape::Contour::RunNodes
{
public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = Node;
    using difference_type = std::ptrdiff_t;
    using pointer = const Node*;
    using reference = Node;

    RunNodes(const Point* first, int index) : m_first(first), m_index(index) {}
    // Node indices start at 1 because node 0 is the end, so index 2 yields first[1] with the links
    // 1 and 3.
    Node operator*() const { return {m_first[m_index - 1], m_index - 1, m_index + 1}; }
    RunNodes& operator++()
    {
        ++m_index;
        return *this;
    }
    RunNodes operator++(int)
    {
        RunNodes before = *this;
        ++m_index;
        return before;
    }
    friend bool operator==(const RunNodes& a, const RunNodes& b) { return a.m_index == b.m_index; }
    friend difference_type operator-(const RunNodes& a, const RunNodes& b)
    {
        return a.m_index - b.m_index;
    }

private:
    const Point* m_first;
    int m_index;
};

MJMultiPolyShape::Contour::Contour(const Point* first, const Point* last)
{
    const int count = static_cast<int>(last - first);
    m_nodes.reserve(static_cast<std::size_t>(count) + 1);
    // Node 0 links the last point to the first.
    m_nodes.push_back({Point(PointLine, MJPoint2D()), count, count > 0 ? 1 : 0});
    m_nodes.insert(m_nodes.end(), RunNodes(first, 1), RunNodes(first, count + 1));
    // The run gave its last node a link one past itself. For three points, node 3 pointed to 4 and
    // now closes the ring at 0. With no points the last node is node 0, whose link is already 0.
    m_nodes.back().m_next = 0;
    m_size = static_cast<size_type>(count);
}

MJMultiPolyShape::Contour::Contour(Contour&& other)
    : m_nodes(std::move(other.m_nodes)), m_free(other.m_free), m_size(other.m_size)
{
    // The move took node 0 along with the rest; Reset gives the source a new one, so that it stays
    // a usable empty contour.
    other.Reset();
}

MJMultiPolyShape::Contour& MJMultiPolyShape::Contour::operator=(Contour&& other)
{
    // Without this test, moving a contour onto itself would end in Reset and lose its points.
    if (this != &other)
    {
        m_nodes = std::move(other.m_nodes);
        m_free = other.m_free;
        m_size = other.m_size;
        other.Reset();
    }
    return *this;
}

// Builds the empty ring: node 0 linked to itself both ways, and -1 for an empty free list. Unlike
// clear, this also works on a vector that has lost node 0 to a move.
void MJMultiPolyShape::Contour::Reset()
{
    m_nodes.clear();
    m_nodes.push_back({Point(PointLine, MJPoint2D()), 0, 0});
    m_free = -1;
    m_size = 0;
}

// Puts a node, not currently in the ring, directly ahead of another. The old previous link of that
// neighbour must be read before the last line overwrites it. In the ring 0-1-2, linking 3 before 0
// gives node 3 the neighbours 2 and 0. In an empty ring both neighbours are node 0.
void MJMultiPolyShape::Contour::Link(int index, int before)
{
    Node& node = m_nodes[index];
    node.m_next = before;
    node.m_previous = m_nodes[before].m_previous;
    m_nodes[node.m_previous].m_next = index;
    m_nodes[before].m_previous = index;
}

// Joins the two neighbours and leaves the node's own links as they were; the caller must relink it
// or put it on the free list.
void MJMultiPolyShape::Contour::Unlink(int index)
{
    const Node& node = m_nodes[index];
    m_nodes[node.m_previous].m_next = node.m_next;
    m_nodes[node.m_next].m_previous = node.m_previous;
}

MJMultiPolyShape::Contour::iterator MJMultiPolyShape::Contour::insert(const_iterator before,
                                                                      const Point& given)
{
    // The point may be one of this contour's own, which growing would move.
    const Point point = given;
    int index;
    if (m_free >= 0)
    {
        // The node erased last is reused first. While a node is free, its next link holds the
        // following free index. A position kept from before the erase would now name the new
        // point.
        index = m_free;
        m_free = m_nodes[index].m_next;
        m_nodes[index].m_point = point;
    }
    else
    {
        // A contour's first points come in one allocation.
        if (m_nodes.capacity() == m_nodes.size() && m_nodes.size() < 16)
            m_nodes.reserve(16);
        index = static_cast<int>(m_nodes.size());
        // The zero links are placeholders until Link sets them.
        m_nodes.push_back({point, 0, 0});
    }
    Link(index, before.m_index);
    ++m_size;
    return {this, index};
}

MJMultiPolyShape::Contour::iterator MJMultiPolyShape::Contour::erase(const_iterator position)
{
    const int index = position.m_index;
    // Read now, because the node's next link is about to become its free-list link. Erasing nodes
    // 2 and then 3 leaves the free list 3, 2, -1. The position must be a point and not the end, as
    // node 0 has to stay in the ring.
    const int next = m_nodes[index].m_next;
    Unlink(index);
    m_nodes[index].m_next = m_free;
    m_free = index;
    --m_size;
    return {this, next};
}

MJMultiPolyShape::Contour::iterator MJMultiPolyShape::Contour::erase(const_iterator first,
                                                                     const_iterator last)
{
    // Continues from the position erase returns, since an erased node's next link no longer
    // follows the ring.
    while (first != last)
        first = erase(first);
    return {this, last.m_index};
}

void MJMultiPolyShape::Contour::clear()
{
    // Node 0 and the vector's capacity stay. The free list has to be emptied as well, because its
    // indices name nodes that are gone.
    m_nodes.erase(m_nodes.begin() + 1, m_nodes.end());
    m_nodes[0].m_next = m_nodes[0].m_previous = 0;
    m_free = -1;
    m_size = 0;
}

void MJMultiPolyShape::Contour::reverse()
{
    // Every node of the ring, the end's among them, swaps its links.
    int index = 0;
    // The loop starts and stops at node 0, so the test comes last; an empty ring takes one pass.
    // The order 0-1-2-3 becomes 0-3-2-1, while each point keeps its index.
    do
    {
        Node& node = m_nodes[index];
        std::swap(node.m_next, node.m_previous);
        index = node.m_previous; // the old next
    } while (index != 0);
}

void MJMultiPolyShape::Contour::splice(const_iterator before, Contour&, const_iterator position)
{
    const int index = position.m_index;
    // Nothing to do when the node is the target itself or already sits right ahead of it. Linking
    // a node ahead of itself would cut it off from the ring. The position must belong to this
    // contour, whose nodes the index is looked up in.
    if (index == before.m_index || m_nodes[index].m_next == before.m_index)
        return;
    Unlink(index);
    Link(index, before.m_index);
}

// MJMultiPolyShape

MJMultiPolyShape::MJMultiPolyShape(const MJMultiPolyShape& other)
{
    m_contours.reserve(other.m_contours.size());
    // The pointers own their contours, so each one is duplicated and the two shapes share no
    // points.
    for (const std::unique_ptr<Contour>& contour : other.m_contours)
        m_contours.push_back(std::make_unique<Contour>(*contour));
}

MJMultiPolyShape& MJMultiPolyShape::operator=(const MJMultiPolyShape& other)
{
    // The copy is built before anything of this shape is deleted, so that a
    // shape assigned to itself keeps its contours.
    if (this != &other)
    {
        MJMultiPolyShape copy(other);
        ClearShape();
        m_contours = std::move(copy.m_contours);
    }
    return *this;
}

int MJMultiPolyShape::AddContour()
{
    m_contours.push_back(std::make_unique<Contour>());
    return GetTotalContours() - 1;
}

// Takes ownership and leaves the caller's pointer null. The index runs from 0 to the number of
// contours, where the latter appends.
void MJMultiPolyShape::InsertContour(std::unique_ptr<Contour>& contour, int index)
{
    // Shapes are mostly built contour after contour, and most have few.
    if (index == GetTotalContours())
    {
        if (m_contours.capacity() == m_contours.size() && m_contours.size() < 4)
            m_contours.reserve(4);
        m_contours.push_back(std::move(contour));
    }
    else
        m_contours.insert(m_contours.begin() + index, std::move(contour));
    contour.reset();
}

void MJMultiPolyShape::RemoveContour(int index)
{
    m_contours.erase(m_contours.begin() + index);
}

void MJMultiPolyShape::RemoveContour(std::unique_ptr<Contour>& contour, int index)
{
    // Moved out before the slot is erased, which would otherwise delete the contour. Whatever the
    // caller's pointer owned before is deleted here.
    contour = std::move(m_contours[index]);
    m_contours.erase(m_contours.begin() + index);
}

void MJMultiPolyShape::ClearShape()
{
    while (!m_contours.empty())
        m_contours.pop_back();
}

MJMultiPolyShape::Position MJMultiPolyShape::GetContourLast(int contour)
{
    Contour& points = *m_contours[contour];
    // An empty contour answers its end, which is no point to read.
    return points.empty() ? points.end() : std::prev(points.end());
}

MJMultiPolyShape::ConstPosition MJMultiPolyShape::GetContourLast(int contour) const
{
    const Contour& points = *m_contours[contour];
    return points.empty() ? points.end() : std::prev(points.end());
}

MJMultiPolyShape::Position MJMultiPolyShape::AddPoint(int contour, const Point& point)
{
    Contour& points = *m_contours[contour];
    points.push_back(point);
    return std::prev(points.end());
}

void MJMultiPolyShape::AddPoint(int contour, PointType type, const MJPoint2D& position)
{
    AddPoint(contour, Point(type, position));
}

MJMultiPolyShape::Position MJMultiPolyShape::InsertPoint(int contour, Position before,
                                                         const Point& point)
{
    return m_contours[contour]->insert(before, point);
}

MJMultiPolyShape::Position MJMultiPolyShape::RemovePoint(int contour, Position position)
{
    return m_contours[contour]->erase(position);
}

void MJMultiPolyShape::Transform(const MJTransformation2D& transformation)
{
    for (std::unique_ptr<Contour>& contour : m_contours)
    {
        // Control points are transformed in the same way as the points on the outline.
        for (Point& point : *contour)
            point.m_position = transformation.Transform(point.m_position);
    }
}

// Control points count too, so the box can be larger than the drawn curve: a quadratic from (0,0)
// over (1,2) to (2,0) only reaches y = 1, but its box goes to 2. A shape without points gives a
// default rectangle.
MJRect2D MJMultiPolyShape::GetBoundingRect() const
{
    bool first = true;
    MJRect2D rect;
    for (const std::unique_ptr<Contour>& contour : m_contours)
    {
        for (const Point& point : *contour)
        {
            const MJPoint2D& p = point.m_position;
            if (first)
            {
                rect.SetRect(p);
                first = false;
                continue;
            }
            if (p.x < rect.left)
                rect.left = p.x;
            if (p.x > rect.right)
                rect.right = p.x;
            if (p.y < rect.top)
                rect.top = p.y;
            if (p.y > rect.bottom)
                rect.bottom = p.y;
        }
    }
    return rect;
}

// Reads the segment starting at position and moves position to the start of the next. For line A,
// quadratic B, its control C and line D, successive calls give A-B, the curve B-C-D and D-A, then
// position is the end. It must not be the end on entry. If control points are missing, position
// becomes the end and only the segment's type is set.
void MJMultiPolyShape::GetNextSegment(int contour, ConstPosition& position, Segment& segment) const
{
    const Contour& points = *m_contours[contour];
    // The next point, or the first one after the last: contours close.
    const auto successor = [&points](ConstPosition p) -> const MJPoint2D&
    {
        ++p;
        return (p == points.end() ? points.begin() : p)->m_position;
    };

    const ConstPosition start = position;
    segment.m_type = start->GetType();
    switch (segment.m_type)
    {
    case PointLine:
    case PointOpenEnd:
        // An open end also gets the line back to the first point; its type lets the caller tell it
        // from a drawn side.
        segment.m_line = MJLineSegment2D(start->m_position, successor(start));
        ++position;
        break;
    case PointQuadratic:
    {
        ConstPosition control = std::next(start);
        if (control == points.end())
        {
            position = control;
            break;
        }
        segment.m_quadratic =
            MJQuadraticBezier2D(start->m_position, control->m_position, successor(control));
        position = std::next(control);
        break;
    }
    case PointCubic:
    {
        ConstPosition control1 = std::next(start);
        if (control1 == points.end())
        {
            position = control1;
            break;
        }
        ConstPosition control2 = std::next(control1);
        if (control2 == points.end())
        {
            position = control2;
            break;
        }
        segment.m_cubic = MJCubicBezier2D(start->m_position, control1->m_position,
                                          control2->m_position, successor(control2));
        position = std::next(control2);
        break;
    }
    default:
        ++position;
        break;
    }
}

// Steps over each curve's control points inside the switch, so the loop's own step lands on the
// next segment's start. The end is tested before each type is read. Quadratic, its control, open
// end passes; a cubic followed by just its first control fails.
bool MJMultiPolyShape::CheckContour(int contour, bool) const
{
    const Contour& points = *m_contours[contour];
    for (ConstPosition p = points.begin(); p != points.end(); ++p)
    {
        switch (p->GetType())
        {
        case PointQuadratic:
            if (++p == points.end() || p->GetType() != PointQuadraticControl)
                return false;
            break;
        case PointCubic:
            if (++p == points.end() || p->GetType() != PointCubicControl1)
                return false;
            if (++p == points.end() || p->GetType() != PointCubicControl2)
                return false;
            break;
        case PointOpenEnd:
            // An open end is accepted only as the contour's last point.
            if (std::next(p) != points.end())
                return false;
            break;
        default:
            break;
        }
    }
    return true;
}

bool MJMultiPolyShape::CheckShape(bool report) const
{
    for (int c = 0; c < GetTotalContours(); ++c)
    {
        // The first contour that fails ends the check; a shape without contours passes.
        if (!CheckContour(c, report))
        {
            Trace();
            return false;
        }
    }
    return true;
}

void MJMultiPolyShape::Trace() const {}

} // namespace MJGeometry
