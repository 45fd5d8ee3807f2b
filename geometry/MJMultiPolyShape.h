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

#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <type_traits>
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

    // The points of a contour: a doubly linked list whose nodes lie together in
    // one array, linked by index, so that a contour costs a few allocations
    // rather than one for each point and is walked in memory order as it was
    // built. Like any linked list it keeps a position valid while other points
    // are inserted or removed, and relinks on reverse and splice; positions
    // belong to the contour object itself, so contours are held by pointer.
    class Contour
    {
        struct Node
        {
            Point m_point;
            int m_previous;
            int m_next;
        };
        class RunNodes;
        template <bool IsConst> class Iterator
        {
            using List = std::conditional_t<IsConst, const Contour, Contour>;

        public:
            using iterator_category = std::bidirectional_iterator_tag;
            using value_type = Point;
            using difference_type = std::ptrdiff_t;
            using pointer = std::conditional_t<IsConst, const Point*, Point*>;
            using reference = std::conditional_t<IsConst, const Point&, Point&>;

            Iterator() = default;
            Iterator(List* list, int index) : m_list(list), m_index(index) {}
            // A position reads as a constant one.
            template <bool Other, typename = std::enable_if_t<IsConst && !Other>>
            Iterator(const Iterator<Other>& other) : m_list(other.m_list), m_index(other.m_index)
            {
            }

            reference operator*() const { return m_list->m_nodes[m_index].m_point; }
            pointer operator->() const { return &m_list->m_nodes[m_index].m_point; }
            Iterator& operator++()
            {
                m_index = m_list->m_nodes[m_index].m_next;
                return *this;
            }
            Iterator operator++(int)
            {
                Iterator before = *this;
                ++*this;
                return before;
            }
            Iterator& operator--()
            {
                m_index = m_list->m_nodes[m_index].m_previous;
                return *this;
            }
            Iterator operator--(int)
            {
                Iterator before = *this;
                --*this;
                return before;
            }
            friend bool operator==(const Iterator& a, const Iterator& b)
            {
                return a.m_index == b.m_index && a.m_list == b.m_list;
            }

        private:
            friend class Contour;
            template <bool> friend class Iterator;
            List* m_list = nullptr;
            int m_index = 0;
        };

    public:
        using value_type = Point;
        using size_type = std::size_t;
        using reference = Point&;
        using const_reference = const Point&;
        using iterator = Iterator<false>;
        using const_iterator = Iterator<true>;
        using reverse_iterator = std::reverse_iterator<iterator>;
        using const_reverse_iterator = std::reverse_iterator<const_iterator>;

        Contour() { Reset(); }
        // An empty contour with room for that many points.
        explicit Contour(size_type room)
        {
            m_nodes.reserve(room + 1);
            Reset();
        }
        Contour(std::initializer_list<Point> points);
        // The points of the run in order, in one allocation.
        Contour(const Point* first, const Point* last);
        Contour(const Contour& other) = default;
        // The source is left empty.
        Contour(Contour&& other);
        Contour& operator=(const Contour& other) = default;
        Contour& operator=(Contour&& other);

        iterator begin() { return {this, m_nodes[0].m_next}; }
        const_iterator begin() const { return {this, m_nodes[0].m_next}; }
        const_iterator cbegin() const { return begin(); }
        iterator end() { return {this, 0}; }
        const_iterator end() const { return {this, 0}; }
        const_iterator cend() const { return end(); }
        reverse_iterator rbegin() { return reverse_iterator(end()); }
        const_reverse_iterator rbegin() const { return const_reverse_iterator(end()); }
        reverse_iterator rend() { return reverse_iterator(begin()); }
        const_reverse_iterator rend() const { return const_reverse_iterator(begin()); }

        size_type size() const { return m_size; }
        bool empty() const { return m_size == 0; }
        Point& front() { return m_nodes[m_nodes[0].m_next].m_point; }
        const Point& front() const { return m_nodes[m_nodes[0].m_next].m_point; }
        Point& back() { return m_nodes[m_nodes[0].m_previous].m_point; }
        const Point& back() const { return m_nodes[m_nodes[0].m_previous].m_point; }

        iterator insert(const_iterator before, const Point& point);
        iterator erase(const_iterator position);
        iterator erase(const_iterator first, const_iterator last);
        void push_back(const Point& point)
        {
            // Points added at the end of a contour with room left, as
            // outlines are built, take the short way.
            if (m_free < 0 && m_nodes.size() < m_nodes.capacity())
            {
                const int index = static_cast<int>(m_nodes.size());
                const int last = m_nodes[0].m_previous;
                m_nodes.push_back({point, last, 0});
                m_nodes[last].m_next = index;
                m_nodes[0].m_previous = index;
                ++m_size;
            }
            else
                insert(end(), point);
        }
        void push_front(const Point& point) { insert(begin(), point); }
        void pop_back() { erase(std::prev(end())); }
        void pop_front() { erase(begin()); }
        void clear();
        // Room for points without allocating again.
        void reserve(size_type points) { m_nodes.reserve(points + 1); }
        void reverse();
        // Moves the point at the position to stand before another position of
        // the same contour.
        void splice(const_iterator before, Contour& same, const_iterator position);

    private:
        void Reset();
        void Link(int index, int before);
        void Unlink(int index);

        // Node 0 stands for the end: it links the last point to the first.
        std::vector<Node> m_nodes;
        int m_free = -1; // removed nodes, linked through m_next
        size_type m_size = 0;
    };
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
