#pragma once
// A double-precision axis-aligned rectangle. Nothing keeps it ordered: right
// may lie left of left until Normalise, so width and height may be negative.

#include "geometry/MJIntegerLayout.h"
#include "geometry/MJPoint2D.h"

namespace MJGeometry
{

class MJRect2D
{
public:
    double left = 0.0;
    double top = 0.0;
    double right = 0.0;
    double bottom = 0.0;

    MJRect2D() = default;
    MJRect2D(double l, double t, double r, double b) : left(l), top(t), right(r), bottom(b) {}
    // topLeft and bottomRight as given, in that order.
    MJRect2D(const MJPoint2D& topLeft, const MJPoint2D& bottomRight)
        : left(topLeft.x), top(topLeft.y), right(bottomRight.x), bottom(bottomRight.y)
    {
    }
    // The empty rectangle whose four edges pass through the point.
    explicit MJRect2D(const MJPoint2D& p) : left(p.x), top(p.y), right(p.x), bottom(p.y) {}
    // From an integer rectangle of the drawing or utility layer.
    template <MJIntegerRectLayout R>
    MJRect2D(const R& r)
        : left(static_cast<double>(r.left)), top(static_cast<double>(r.top)),
          right(static_cast<double>(r.right)), bottom(static_cast<double>(r.bottom))
    {
    }

    void SetRect(double l, double t, double r, double b)
    {
        left = l;
        top = t;
        right = r;
        bottom = b;
    }
    void SetRect(const MJPoint2D& topLeft, const MJPoint2D& bottomRight)
    {
        SetRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
    }
    void SetRect(const MJPoint2D& p) { SetRect(p.x, p.y, p.x, p.y); }

    bool operator==(const MJRect2D& r) const
    {
        return left == r.left && top == r.top && right == r.right && bottom == r.bottom;
    }
    bool operator!=(const MJRect2D& r) const { return !(*this == r); }

    double Width() const { return right - left; }
    double Height() const { return bottom - top; }
    MJPoint2D Size() const { return MJPoint2D(Width(), Height()); }
    // The corners as points (copies; change them through SetRect).
    MJPoint2D TopLeft() const { return MJPoint2D(left, top); }
    MJPoint2D BottomRight() const { return MJPoint2D(right, bottom); }

    // Shrinks the rectangle to the proportions width : height, as large as
    // fits; centred when centre is set, else keeping the left and top edges.
    void AspectTo(double width, double height, bool centre);
    void AspectTo(const MJPoint2D& size, bool centre) { AspectTo(size.x, size.y, centre); }
    void AspectTo(const MJRect2D& r, bool centre) { AspectTo(r.Width(), r.Height(), centre); }

    void Normalise();
    // Grows this rectangle to take in the point, edge by edge.
    void Union(const MJPoint2D& p);
    MJRect2D Union(const MJRect2D& r) const;
    void UnionWith(const MJRect2D& r) { *this = Union(r); }
    // The overlap; disjoint rectangles give right < left or bottom < top.
    MJRect2D Intersect(const MJRect2D& r) const;
    void IntersectWith(const MJRect2D& r) { *this = Intersect(r); }
    // All four edges count as inside.
    bool PointInRect(const MJPoint2D& p) const
    {
        return left <= p.x && p.x <= right && top <= p.y && p.y <= bottom;
    }
    // Rectangles that only touch do not overlap.
    bool OverlapsRect(const MJRect2D& r) const;

    // To an integer rectangle: each edge truncated toward zero.
    template <MJIntegerRectLayout R> operator R() const
    {
        R r{};
        r.left = static_cast<decltype(r.left)>(static_cast<int>(left));
        r.top = static_cast<decltype(r.top)>(static_cast<int>(top));
        r.right = static_cast<decltype(r.right)>(static_cast<int>(right));
        r.bottom = static_cast<decltype(r.bottom)>(static_cast<int>(bottom));
        return r;
    }
};

} // namespace MJGeometry
