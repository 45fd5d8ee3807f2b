#pragma once
// Integer points and rectangles of the window and bitmap code. A rectangle
// covers left <= x < right and top <= y < bottom; the empty rectangle is
// exactly (0, 0, -1, -1). Arithmetic is 32-bit and wraps like the machine's;
// integer divisions truncate toward zero.

#include <cstdint>

// The plain point and rectangle that the drawing and window layers hand over.
struct MJPlainPoint
{
    int32_t x;
    int32_t y;
};

struct MJPlainRect
{
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;
};

class MJPoint
{
public:
    MJPoint() : x(0), y(0) {}
    MJPoint(int32_t x_value, int32_t y_value) : x(x_value), y(y_value) {}
    MJPoint(const MJPlainPoint& point) : x(point.x), y(point.y) {}

    void SetPoint(int32_t x_value, int32_t y_value)
    {
        x = x_value;
        y = y_value;
    }
    operator MJPlainPoint() const { return MJPlainPoint{x, y}; }

    MJPoint& operator+=(const MJPoint& other);
    MJPoint& operator-=(const MJPoint& other);
    MJPoint& operator*=(const MJPoint& other);
    MJPoint& operator/=(const MJPoint& other);
    MJPoint operator+(const MJPoint& other) const;
    MJPoint operator-(const MJPoint& other) const;
    MJPoint operator-() const;
    MJPoint operator*(int factor) const;
    MJPoint operator/(int divisor) const;
    bool operator==(const MJPoint& other) const { return x == other.x && y == other.y; }
    bool operator!=(const MJPoint& other) const { return !(*this == other); }

    int32_t x;
    int32_t y;
};

class MJRect
{
public:
    MJRect() : left(0), top(0), right(-1), bottom(-1) {}
    MJRect(int32_t l, int32_t t, int32_t r, int32_t b) : left(l), top(t), right(r), bottom(b) {}
    MJRect(const MJPoint& top_left, const MJPoint& bottom_right)
        : left(top_left.x), top(top_left.y), right(bottom_right.x), bottom(bottom_right.y)
    {
    }
    MJRect(const MJPlainRect& rect)
        : left(rect.left), top(rect.top), right(rect.right), bottom(rect.bottom)
    {
    }

    void SetRect(int32_t l, int32_t t, int32_t r, int32_t b);
    // Moves the top-left corner, keeping width and height.
    void SetRectPos(const MJPoint& point);
    void SetRectPos(int32_t x, int32_t y);
    // Keeps the top-left corner.
    void SetRectSize(const MJPoint& size);
    void SetRectSize(int32_t width, int32_t height);

    bool PtInRect(const MJPoint& point) const;
    // Clamps the point onto the rectangle's pixels; true when it moved.
    bool Clip(MJPoint& point) const;
    // Cuts this rectangle back to the other's edges where it stands outside.
    bool ClipTo(const MJRect& other);
    // The overlap; (0, 0, 0, 0) and false when there is none.
    bool IntersectRect(const MJRect& a, const MJRect& b);
    bool IntersectRect(const MJRect& other);
    bool ContainsRect(const MJRect& other) const;
    // The bounding rectangle of both (an empty one counts as its four numbers).
    void UnionRect(const MJRect& a, const MJRect& b);
    void UnionRect(const MJRect& other);
    void InflateRect(int32_t dx, int32_t dy);
    void DeflateRect(int32_t dx, int32_t dy);
    void OffsetRect(int32_t dx, int32_t dy);
    MJRect& operator+=(const MJPoint& offset);
    MJRect& operator-=(const MJPoint& offset);
    MJRect operator+(const MJPoint& offset) const;
    MJRect operator-(const MJPoint& offset) const;
    MJRect operator+(const MJRect& other) const;
    MJRect operator-(const MJRect& other) const;

    int32_t Width() const;
    int32_t Height() const;
    MJPoint Size() const { return MJPoint(Width(), Height()); }
    int32_t Area() const;
    void GetMidPoint(MJPoint& point) const;
    MJPoint CentrePoint() const;
    // Corner pixels, inside the rectangle.
    MJPoint TopLeft() const;
    MJPoint TopRight() const;
    MJPoint BottomRight() const;
    MJPoint BottomLeft() const;
    void GetTLPoint(MJPoint& point) const { point.SetPoint(left, top); }
    // (right, bottom), just outside the rectangle.
    void GetBRPoint(MJPoint& point) const { point.SetPoint(right, bottom); }

    void Empty() { SetRect(0, 0, -1, -1); }
    bool IsEmpty() const { return left == 0 && top == 0 && right == -1 && bottom == -1; }
    // A zero width or height becomes 1; true when anything changed.
    bool MakeNonZero();
    void Normalize();
    // Shrinks one side so that the rectangle takes the aspect width : height;
    // with centre non-zero the shrunk side stays centred.
    void AspectTo(int width, int height, int centre);
    void AspectTo(const MJRect& aspect, int centre);
    void AspectTo(const MJPoint& aspect, int centre);
    // Moves the rectangle inside the bounds, keeping its size; with clip
    // non-zero, cuts what still stands outside.
    void PushOnto(const MJRect& bounds, int clip);

    bool operator==(const MJRect& other) const;
    bool operator!=(const MJRect& other) const { return !(*this == other); }
    MJRect& operator=(const MJPlainRect& rect);
    operator MJPlainRect() const { return MJPlainRect{left, top, right, bottom}; }

    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;
};
