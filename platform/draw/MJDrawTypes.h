#pragma once
// Value types of the drawing layer: points, sizes, rectangles and colours.
// Rectangles are half-open: right and bottom are one past the last pixel, so
// a rectangle (0, 0, 4, 3) covers 4 x 3 pixels. Colours are 0x00BBGGRR values
// (red in the low byte), the form that colour tables, settings and project
// files store.

#include <algorithm>
#include <climits>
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
// A colour written 0xRRGGBB, as people write colours in hexadecimal (and as
// Qt pixels hold them); anything above the low 24 bits is ignored.
constexpr MJColour MJRGBFromHex(std::uint32_t rgb)
{
    return MJRGB(static_cast<int>((rgb >> 16) & 0xFF), static_cast<int>((rgb >> 8) & 0xFF),
                 static_cast<int>(rgb & 0xFF));
}
// The red, green and blue of a stored colour value, without its top byte.
constexpr MJColour MJColourRGBPart(std::uint32_t value)
{
    return value & 0xFFFFFF;
}

struct MJDrawPoint
{
    int x = 0;
    int y = 0;

    constexpr MJDrawPoint() = default;
    constexpr MJDrawPoint(int px, int py) : x(px), y(py) {}
    bool operator==(const MJDrawPoint&) const = default;
};

struct MJDrawSize
{
    int cx = 0;
    int cy = 0;

    constexpr MJDrawSize() = default;
    constexpr MJDrawSize(int w, int h) : cx(w), cy(h) {}
    bool operator==(const MJDrawSize&) const = default;
};

// A sum of two coordinates, held at the ends of int instead of wrapping: a
// shape transformed far beyond the window still gives a rectangle, only one
// that lies wholly outside.
constexpr int MJDrawSaturate(long long value)
{
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

struct MJDrawRect
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    constexpr MJDrawRect() = default;
    constexpr MJDrawRect(int l, int t, int r, int b) : left(l), top(t), right(r), bottom(b) {}
    constexpr MJDrawRect(MJDrawPoint topLeft, MJDrawSize size)
        : left(topLeft.x), top(topLeft.y),
          right(MJDrawSaturate(static_cast<long long>(topLeft.x) + size.cx)),
          bottom(MJDrawSaturate(static_cast<long long>(topLeft.y) + size.cy))
    {
    }
    bool operator==(const MJDrawRect&) const = default;

    constexpr int Width() const { return MJDrawSaturate(static_cast<long long>(right) - left); }
    constexpr int Height() const { return MJDrawSaturate(static_cast<long long>(bottom) - top); }
    constexpr MJDrawSize Size() const { return {Width(), Height()}; }
    constexpr MJDrawPoint TopLeft() const { return {left, top}; }
    constexpr MJDrawPoint BottomRight() const { return {right, bottom}; }
    constexpr bool IsEmpty() const { return right <= left || bottom <= top; }
    constexpr bool Contains(MJDrawPoint p) const
    {
        return p.x >= left && p.x < right && p.y >= top && p.y < bottom;
    }
    // Offsetting, deflating and inflating hold each edge at the ends of int.
    constexpr MJDrawRect Offset(int dx, int dy) const { return Moved(dx, dy, dx, dy); }
    constexpr MJDrawRect Deflate(int dx, int dy) const
    {
        return Moved(dx, dy, -static_cast<long long>(dx), -static_cast<long long>(dy));
    }
    constexpr MJDrawRect Inflate(int dx, int dy) const
    {
        return Moved(-static_cast<long long>(dx), -static_cast<long long>(dy), dx, dy);
    }
    // Empty (all zero) when the two do not overlap.
    constexpr MJDrawRect Intersect(const MJDrawRect& other) const
    {
        MJDrawRect r{std::max(left, other.left), std::max(top, other.top),
                     std::min(right, other.right), std::min(bottom, other.bottom)};
        return r.IsEmpty() ? MJDrawRect{} : r;
    }
    constexpr MJDrawRect Union(const MJDrawRect& other) const
    {
        if (IsEmpty())
            return other;
        if (other.IsEmpty())
            return *this;
        return {std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
                std::max(bottom, other.bottom)};
    }

private:
    constexpr MJDrawRect Moved(long long dLeft, long long dTop, long long dRight,
                               long long dBottom) const
    {
        return {MJDrawSaturate(left + dLeft), MJDrawSaturate(top + dTop),
                MJDrawSaturate(right + dRight), MJDrawSaturate(bottom + dBottom)};
    }
};
