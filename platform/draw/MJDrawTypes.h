#pragma once
// Value types of the drawing layer: points, sizes, rectangles and colours.
// Rectangles are half-open: right and bottom are one past the last pixel, so
// a rectangle (0, 0, 4, 3) covers 4 x 3 pixels. Colours are 0x00BBGGRR values
// (red in the low byte), the form that colour tables, settings and project
// files store.

#include <algorithm>
#include <cstdint>

using MJColour = std::uint32_t;

constexpr MJColour MJRGB(int red, int green, int blue)
{
    return static_cast<MJColour>((red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16));
}
constexpr int MJGetRValue(MJColour colour)
{
    return static_cast<int>(colour & 0xFF);
}
constexpr int MJGetGValue(MJColour colour)
{
    return static_cast<int>((colour >> 8) & 0xFF);
}
constexpr int MJGetBValue(MJColour colour)
{
    return static_cast<int>((colour >> 16) & 0xFF);
}

struct MJPoint
{
    int x = 0;
    int y = 0;

    constexpr MJPoint() = default;
    constexpr MJPoint(int px, int py) : x(px), y(py) {}
    bool operator==(const MJPoint&) const = default;
};

struct MJSize
{
    int cx = 0;
    int cy = 0;

    constexpr MJSize() = default;
    constexpr MJSize(int w, int h) : cx(w), cy(h) {}
    bool operator==(const MJSize&) const = default;
};

struct MJRect
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    constexpr MJRect() = default;
    constexpr MJRect(int l, int t, int r, int b) : left(l), top(t), right(r), bottom(b) {}
    constexpr MJRect(MJPoint topLeft, MJSize size)
        : left(topLeft.x), top(topLeft.y), right(topLeft.x + size.cx), bottom(topLeft.y + size.cy)
    {
    }
    bool operator==(const MJRect&) const = default;

    constexpr int Width() const { return right - left; }
    constexpr int Height() const { return bottom - top; }
    constexpr MJSize Size() const { return {Width(), Height()}; }
    constexpr MJPoint TopLeft() const { return {left, top}; }
    constexpr MJPoint BottomRight() const { return {right, bottom}; }
    constexpr bool IsEmpty() const { return right <= left || bottom <= top; }
    constexpr bool Contains(MJPoint p) const
    {
        return p.x >= left && p.x < right && p.y >= top && p.y < bottom;
    }
    constexpr MJRect Offset(int dx, int dy) const
    {
        return {left + dx, top + dy, right + dx, bottom + dy};
    }
    constexpr MJRect Deflate(int dx, int dy) const
    {
        return {left + dx, top + dy, right - dx, bottom - dy};
    }
    constexpr MJRect Inflate(int dx, int dy) const { return Deflate(-dx, -dy); }
    // Empty (all zero) when the two do not overlap.
    constexpr MJRect Intersect(const MJRect& other) const
    {
        MJRect r{std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
                 std::min(bottom, other.bottom)};
        return r.IsEmpty() ? MJRect{} : r;
    }
    constexpr MJRect Union(const MJRect& other) const
    {
        if (IsEmpty())
            return other;
        if (other.IsEmpty())
            return *this;
        return {std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
                std::max(bottom, other.bottom)};
    }
};
