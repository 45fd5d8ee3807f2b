#include "controls/MJRatioGraduatedFill.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace
{
std::uint32_t Lerp(std::uint32_t a, std::uint32_t b, double t)
{
    std::uint32_t result = 0;
    for (int shift = 0; shift < 32; shift += 8)
    {
        const double from = (a >> shift) & 0xFF;
        const double to = (b >> shift) & 0xFF;
        const long byte = std::lround(from + (to - from) * t);
        result |= static_cast<std::uint32_t>(std::clamp(byte, 0L, 255L)) << shift;
    }
    return result;
}

// The stops in position order, the given order kept among equal positions.
std::vector<int> StopOrder(const int* ratios, int count)
{
    std::vector<int> order(static_cast<std::size_t>(std::max(count, 0)));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [ratios](int a, int b) { return ratios[a] < ratios[b]; });
    return order;
}

// order(i) is the index of the stop i-th in position order.
template <typename Order>
std::uint32_t ColourInOrder(const std::uint32_t* colours, const int* ratios, std::size_t count,
                            Order order, double position)
{
    if (count == 0)
        return 0;
    if (position <= ratios[order(0)])
        return colours[order(0)];
    for (std::size_t i = 1; i < count; ++i)
    {
        const int below = order(i - 1);
        const int above = order(i);
        if (position > ratios[above])
            continue;
        const double span = ratios[above] - ratios[below];
        return span <= 0 ? colours[above]
                         : Lerp(colours[below], colours[above], (position - ratios[below]) / span);
    }
    return colours[order(count - 1)];
}

std::uint32_t ColourInOrder(const std::uint32_t* colours, const int* ratios,
                            const std::vector<int>& order, double position)
{
    return ColourInOrder(
        colours, ratios, order.size(), [&order](std::size_t i) { return order[i]; }, position);
}
} // namespace

std::uint32_t MJRatioGraduatedFill::GetColourAt(const std::uint32_t* colours, const int* ratios,
                                                int count, double position)
{
    if (colours == nullptr || ratios == nullptr || count <= 0)
        return 0;
    // Stops kept in position order need no sorting: effects ask this for
    // every block in every frame.
    if (std::is_sorted(ratios, ratios + count))
        return ColourInOrder(
            colours, ratios, static_cast<std::size_t>(count),
            [](std::size_t i) { return static_cast<int>(i); }, position);
    return ColourInOrder(colours, ratios, StopOrder(ratios, count), position);
}

std::uint32_t MJRatioGraduatedFill::ColourToPixel(std::uint32_t colour)
{
    return (colour & 0xFF00FF00u) | ((colour & 0xFFu) << 16) | ((colour >> 16) & 0xFFu);
}

std::vector<std::uint32_t> MJRatioGraduatedFill::Make32BitColourTable(const std::uint32_t* colours,
                                                                      int count, const int* ratios,
                                                                      int size)
{
    if (size < 1)
        return {};
    std::vector<std::uint32_t> table(static_cast<std::size_t>(size), 0);
    if (colours == nullptr || ratios == nullptr || count <= 0)
        return table;
    const std::vector<int> order = StopOrder(ratios, count);
    for (int i = 0; i < size; ++i)
    {
        const double position = size == 1 ? 0.0 : 255.0 * i / (size - 1);
        table[static_cast<std::size_t>(i)] =
            ColourToPixel(ColourInOrder(colours, ratios, order, position));
    }
    return table;
}

void MJRatioGraduatedFill::RepairRatios(int* ratios, int count, bool ascending)
{
    if (ratios == nullptr)
        return;
    for (int i = 0; i < count; ++i)
    {
        ratios[i] = std::clamp(ratios[i], 0, 255);
        if (ascending && i > 0 && ratios[i] < ratios[i - 1])
            ratios[i] = ratios[i - 1];
    }
}

void MJRatioGraduatedFill::GetGradientStartEndPoints(MJPoint& start, MJPoint& end,
                                                     const MJRect& rect, double angle)
{
    const double dx = std::cos(angle);
    const double dy = std::sin(angle);
    const double cx = (static_cast<double>(rect.left) + rect.right) / 2.0;
    const double cy = (static_cast<double>(rect.top) + rect.bottom) / 2.0;
    const double halfW = std::fabs(static_cast<double>(rect.right) - rect.left) / 2.0;
    const double halfH = std::fabs(static_cast<double>(rect.bottom) - rect.top) / 2.0;
    // Half the rectangle's extent along the direction.
    const double reach = halfW * std::fabs(dx) + halfH * std::fabs(dy);
    start = MJPoint(static_cast<std::int32_t>(std::lround(cx - reach * dx)),
                    static_cast<std::int32_t>(std::lround(cy - reach * dy)));
    end = MJPoint(static_cast<std::int32_t>(std::lround(cx + reach * dx)),
                  static_cast<std::int32_t>(std::lround(cy + reach * dy)));
}

bool MJRatioGraduatedFill::DrawRatioFill(std::uint8_t* bits, int width, int height, int stride,
                                         const MJDrawRect& rect, int kind,
                                         const std::uint32_t* colours, const int* ratios, int count,
                                         double angle)
{
    if (kind != KindLinear && kind != KindRadial)
        return false;
    if (bits == nullptr || width <= 0 || height <= 0 || stride < width * 4 || count <= 0 ||
        colours == nullptr || ratios == nullptr)
        return false;
    const int w = rect.right - rect.left;
    const int h = rect.bottom - rect.top;
    if (w <= 0 || h <= 0)
        return false;
    const int left = std::max(rect.left, 0);
    const int top = std::max(rect.top, 0);
    const int right = std::min(rect.right, width);
    const int bottom = std::min(rect.bottom, height);
    if (left >= right || top >= bottom)
        return false;

    constexpr int TableSize = 1024;
    const std::vector<std::uint32_t> table =
        Make32BitColourTable(colours, count, ratios, TableSize);
    // Positions run over pixel centres, so that the first and last pixels
    // take the end colours exactly.
    const double lastX = w - 1;
    const double lastY = h - 1;
    const double dx = std::cos(angle);
    const double dy = std::sin(angle);
    const double reach = lastX / 2.0 * std::fabs(dx) + lastY / 2.0 * std::fabs(dy);
    const double radius = std::sqrt(lastX * lastX + lastY * lastY) / 2.0;
    for (int y = top; y < bottom; ++y)
    {
        auto* row =
            reinterpret_cast<std::uint32_t*>(bits + static_cast<std::ptrdiff_t>(y) * stride);
        const double oy = (y - rect.top) - lastY / 2.0;
        for (int x = left; x < right; ++x)
        {
            const double ox = (x - rect.left) - lastX / 2.0;
            double t = 0.0; // 0..1 from position 0 to 255
            if (kind == KindLinear)
                t = reach <= 0.0 ? 0.0 : (ox * dx + oy * dy + reach) / (2.0 * reach);
            else
                t = radius <= 0.0 ? 1.0 : 1.0 - std::sqrt(ox * ox + oy * oy) / radius;
            const long index = std::lround(std::clamp(t, 0.0, 1.0) * (TableSize - 1));
            row[x] = table[static_cast<std::size_t>(index)];
        }
    }
    return true;
}
