#pragma once
// A region: a set of pixels made of rectangles, polygons and their
// combinations, used to clip drawing and to fill shapes. Regions are values:
// copies are independent.

#include <memory>
#include <vector>

#include "platform/draw/MJDrawTypes.h"

enum class MJPolyFillMode
{
    Alternate, // a point is inside when a ray from it crosses the outline an odd number of times
    Winding,   // a point is inside when the outline winds around it
};

enum class MJRegionCombine
{
    And,  // the pixels in both
    Or,   // the pixels in either
    Xor,  // the pixels in one but not both
    Diff, // the pixels of the first that are not in the second
    Copy, // the first
};

class MJRegion
{
public:
    MJRegion();
    explicit MJRegion(const MJDrawRect& rect);
    MJRegion(const MJRegion& other);
    MJRegion& operator=(const MJRegion& other);
    MJRegion(MJRegion&& other) noexcept;
    MJRegion& operator=(MJRegion&& other) noexcept;
    ~MJRegion();

    static MJRegion FromRect(const MJDrawRect& rect) { return MJRegion(rect); }
    // The pixels whose centres lie inside the polygon (a polygon (0,0),
    // (4,0), (4,4), (0,4) holds 4 x 4 pixels).
    static MJRegion FromPolygon(const MJDrawPoint* points, int count, MJPolyFillMode mode);
    // One region of several polygons, counts[i] points each.
    static MJRegion FromPolyPolygon(const MJDrawPoint* points, const int* counts, int polygons,
                                    MJPolyFillMode mode);
    static MJRegion FromEllipse(const MJDrawRect& bounds);

    static MJRegion Combine(const MJRegion& a, const MJRegion& b, MJRegionCombine mode);

    bool IsEmpty() const;
    bool Contains(MJDrawPoint point) const;
    bool Intersects(const MJDrawRect& rect) const;
    // The smallest rectangle around the region; empty for an empty region.
    MJDrawRect GetBox() const;
    std::vector<MJDrawRect> GetRects() const;
    void Offset(int dx, int dy);
    bool operator==(const MJRegion& other) const;

    struct Impl;
    Impl* GetImpl() const { return m_impl.get(); }

private:
    std::unique_ptr<Impl> m_impl;
};
