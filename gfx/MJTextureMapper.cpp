#include "gfx/MJTextureMapper.h"

#include "gfx/MJGfxSurfaceDib.h"
#include "gfx/MJTexMapData.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace
{
int64_t CeilDiv(int64_t numerator, int64_t denominator) // denominator > 0
{
    int64_t quotient = numerator / denominator;
    if (numerator % denominator != 0 && numerator > 0)
        ++quotient;
    return quotient;
}

bool InRange(const MJPoint* points, int count)
{
    for (int i = 0; i < count; ++i)
    {
        if (std::abs(static_cast<int64_t>(points[i].x)) > MJTexMapData::kMaxCoordinate ||
            std::abs(static_cast<int64_t>(points[i].y)) > MJTexMapData::kMaxCoordinate)
            return false;
    }
    return true;
}

// Calls span(y, xFirst, xLast) for every run of pixels of a row inside clip
// whose centres lie inside the polygon. Coordinates are doubled so that pixel
// centres (x + 0.5) are integers and every comparison is exact: a centre is
// inside when it lies at or right of a left crossing and left of a right one,
// and rows count an edge from its upper end up to, not including, its lower.
template <typename SpanFunction>
void Rasterise(const MJPoint* points, int count, const MJRect& clip, SpanFunction&& span)
{
    int64_t minY = std::numeric_limits<int64_t>::max();
    int64_t maxY = std::numeric_limits<int64_t>::min();
    for (int i = 0; i < count; ++i)
    {
        minY = std::min<int64_t>(minY, points[i].y);
        maxY = std::max<int64_t>(maxY, points[i].y);
    }
    const int64_t yFirst = std::max<int64_t>(minY, clip.top);
    const int64_t yLast = std::min<int64_t>(maxY - 1, int64_t(clip.bottom) - 1);
    for (int64_t y = yFirst; y <= yLast; ++y)
    {
        const int64_t cy = 2 * y + 1;
        int64_t crossings[4];
        int found = 0;
        for (int i = 0; i < count; ++i)
        {
            const MJPoint& p = points[i];
            const MJPoint& q = points[(i + 1) % count];
            int64_t ax = 2 * int64_t(p.x), ay = 2 * int64_t(p.y);
            int64_t bx = 2 * int64_t(q.x), by = 2 * int64_t(q.y);
            if (ay == by)
                continue;
            if (ay > by)
            {
                std::swap(ax, bx);
                std::swap(ay, by);
            }
            if (cy < ay || cy >= by)
                continue;
            const int64_t dy = by - ay;
            // The first pixel whose centre is at or right of the crossing.
            crossings[found++] = CeilDiv((cy - ay) * (bx - ax) + (ax - 1) * dy, 2 * dy);
        }
        std::sort(crossings, crossings + found);
        for (int i = 0; i + 1 < found; i += 2)
        {
            const int64_t xFirst = std::max<int64_t>(crossings[i], clip.left);
            const int64_t xLast = std::min<int64_t>(crossings[i + 1] - 1, int64_t(clip.right) - 1);
            if (xFirst <= xLast)
                span(static_cast<int>(y), static_cast<int>(xFirst), static_cast<int>(xLast));
        }
    }
}

// A texture coordinate in 16.16, kept inside [low, high]; a value that is
// not a number goes to the low end.
int32_t ToFixed(double texels, int64_t low, int64_t high)
{
    const double value = std::floor(texels * 65536.0);
    if (!(value >= static_cast<double>(low)))
        return static_cast<int32_t>(low);
    if (value > static_cast<double>(high))
        return static_cast<int32_t>(high);
    return static_cast<int32_t>(value);
}
} // namespace

bool MJTextureMapper::Map(MJTexMapData& data, MJTexMapSpanFunction span, std::intptr_t parameter,
                          bool)
{
    const MJGfxSurfaceDib* source = data.GetSource();
    const MJGfxSurfaceDib* destination = data.GetDestination();
    if (span == nullptr || source == nullptr || destination == nullptr || !source->IsValid() ||
        !destination->IsValid())
        return false;
    MJTexMapData::Affine map;
    if (!data.GetAffine(map))
        return false;
    const MJRect& texture = source->GetRect();
    const int64_t uLow = int64_t(texture.left) << 16, uHigh = (int64_t(texture.right) << 16) - 1;
    const int64_t vLow = int64_t(texture.top) << 16, vHigh = (int64_t(texture.bottom) << 16) - 1;
    const std::uint8_t* bits = source->GetTopRow();
    const std::ptrdiff_t rowBytes = source->GetRowBytes();
    Rasterise(data.GetDestPoints(), 3, destination->GetRect(),
              [&](int y, int xFirst, int xLast)
              {
                  // Both ends are clamped into the texture; the coordinates between
                  // them are linear, so every step stays between the two.
                  const double cy = y + 0.5;
                  const double x0 = xFirst + 0.5, x1 = xLast + 0.5;
                  const int32_t u0 = ToFixed(map.ux * x0 + map.uy * cy + map.u0, uLow, uHigh);
                  const int32_t v0 = ToFixed(map.vx * x0 + map.vy * cy + map.v0, vLow, vHigh);
                  int32_t du = 0, dv = 0;
                  if (xLast > xFirst)
                  {
                      const int32_t u1 = ToFixed(map.ux * x1 + map.uy * cy + map.u0, uLow, uHigh);
                      const int32_t v1 = ToFixed(map.vx * x1 + map.vy * cy + map.v0, vLow, vHigh);
                      du = static_cast<int32_t>((int64_t(u1) - u0) / (xLast - xFirst));
                      dv = static_cast<int32_t>((int64_t(v1) - v0) / (xLast - xFirst));
                  }
                  span(bits, rowBytes, destination->GetPixel(xFirst, y), xFirst, xLast, u0, v0, du,
                       dv, parameter);
              });
    return true;
}

bool MJTextureMapper::Fill(MJTexMapData& data, MJTexMapPixelFunction pixel, std::intptr_t parameter,
                           bool)
{
    const MJGfxSurfaceDib* destination = data.GetDestination();
    const int count = data.GetVertexCount();
    if (pixel == nullptr || destination == nullptr || !destination->IsValid() ||
        (count != 3 && count != 4) || !InRange(data.GetDestPoints(), count))
        return false;
    Rasterise(data.GetDestPoints(), count, destination->GetRect(),
              [&](int y, int xFirst, int xLast)
              {
                  std::uint32_t* at = destination->GetPixel(xFirst, y);
                  for (int x = xFirst; x <= xLast; ++x)
                      pixel(at++, parameter);
              });
    return true;
}
