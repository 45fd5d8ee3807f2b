#pragma once
// Single-precision twins of MJPoint and MJRect, with the same conventions:
// right and bottom lie outside, the empty rectangle is (0, 0, -1, -1), and
// conversions to integers truncate toward zero.

#include "MJUTIL/MJRect.h"

#include <cstdint>

class MJFloatPoint
{
public:
    MJFloatPoint() : x(0.0f), y(0.0f) {}
    MJFloatPoint(float x_value, float y_value) : x(x_value), y(y_value) {}
    MJFloatPoint(int32_t x_value, int32_t y_value)
        : x(static_cast<float>(x_value)), y(static_cast<float>(y_value))
    {
    }
    MJFloatPoint(const MJPlainPoint& point)
        : x(static_cast<float>(point.x)), y(static_cast<float>(point.y))
    {
    }

    void SetPoint(float x_value, float y_value);
    void SetPoint(int32_t x_value, int32_t y_value);
    operator MJPlainPoint() const;

    MJFloatPoint& operator+=(const MJFloatPoint& other);
    MJFloatPoint& operator-=(const MJFloatPoint& other);
    MJFloatPoint operator+(const MJFloatPoint& other) const;
    MJFloatPoint operator-(const MJFloatPoint& other) const;
    MJFloatPoint operator-() const { return MJFloatPoint(-x, -y); }
    bool operator==(const MJFloatPoint& other) const { return x == other.x && y == other.y; }
    bool operator!=(const MJFloatPoint& other) const { return !(*this == other); }

    float x;
    float y;
};

class MJFloatRect
{
public:
    MJFloatRect() : left(0.0f), top(0.0f), right(-1.0f), bottom(-1.0f) {}
    MJFloatRect(float l, float t, float r, float b) : left(l), top(t), right(r), bottom(b) {}
    MJFloatRect(int32_t l, int32_t t, int32_t r, int32_t b);
    // The first point holds left and right, the second top and bottom.
    MJFloatRect(const MJFloatPoint& horizontal, const MJFloatPoint& vertical)
        : left(horizontal.x), top(vertical.x), right(horizontal.y), bottom(vertical.y)
    {
    }
    MJFloatRect(const MJPlainRect& rect);
    MJFloatRect(const MJRect& rect);

    void SetRect(int32_t l, int32_t t, int32_t r, int32_t b);

    // The differences, truncated.
    int32_t Width() const;
    int32_t Height() const;
    MJFloatPoint Size() const { return MJFloatPoint(right - left, bottom - top); }
    void GetMidPoint(MJFloatPoint& point) const;
    MJFloatPoint TopLeft() const { return MJFloatPoint(left, top); }
    MJFloatPoint BottomRight() const { return MJFloatPoint(right - 1.0f, bottom - 1.0f); }

    // Clamps the point into left..right - 1 and top..bottom - 1.
    bool Clip(MJFloatPoint& point) const;
    // The overlap; (0, 0, 0, 0) and false when it is less than one unit wide or high.
    bool IntersectRect(const MJFloatRect& a, const MJFloatRect& b);
    void UnionRect(const MJFloatRect& a, const MJFloatRect& b);
    void InflateRect(int dx, int dy);
    // The moved rectangle, each edge truncated to a whole number.
    MJFloatRect operator+(const MJFloatPoint& offset) const;
    void Normalize();
    void AspectTo(const MJFloatRect& aspect, int centre);
    void PushOnto(const MJFloatRect& bounds, int clip);

    void Empty();
    bool IsEmpty() const;

    MJFloatRect& operator=(const MJPlainRect& rect);
    MJFloatRect& operator=(const MJRect& rect);
    operator MJPlainRect() const;

    float left;
    float top;
    float right;
    float bottom;
};
