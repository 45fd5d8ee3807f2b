/*
 * Turns grid settings into a triangulation that the holder owns. Settings that are not intelligent
 * go straight to the grid type with their own across and down. Otherwise a default grid is put in
 * the holder and then resized by a fit, which weighs the triangle budget against the shape of the
 * bounds. The fits only set counts and the diagonal, so they can also be used on a grid that
 * already exists.
 */
#include "basic-effects/morph/MorphTriangulationFactory.h"

#include "basic-effects/morph/MorphGridSettings.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace
{
constexpr double ms_radians_per_degree = 0.017453292519943295;
constexpr int ms_most_cells = MorphGridSettings::ms_most_cells;

// An object without width or height still gets a grid: its sides count as
// at least one twip.
void Sides(const MJDrawRect& bounds, std::int64_t& w, std::int64_t& h)
{
    // Widened before the subtraction, so that edges far apart cannot overflow; reversed edges
    // count as 1 too.
    w = std::max<std::int64_t>(1, static_cast<std::int64_t>(bounds.right) - bounds.left);
    h = std::max<std::int64_t>(1, static_cast<std::int64_t>(bounds.bottom) - bounds.top);
}

int Budget(const MorphGridSettings& settings, int divisor)
{
    // A divisor of 0 gives the floor of 8, and so does a small share: 10 triangles / 2 is 5,
    // raised to 8.
    const int n = divisor != 0 ? settings.m_maximumTriangles / divisor : 0;
    return std::max(n, 8);
}
} // namespace

void CreateTriangulationFromType(MorphGridSettings& settings,
                                 MJAutoPtr2<MorphTriangulation>& holder)
{
    settings.m_across = std::clamp(settings.m_across, 1, ms_most_cells);
    settings.m_down = std::clamp(settings.m_down, 1, ms_most_cells);
    switch (settings.m_gridType)
    {
    case MorphGridSettings::ms_rectangular_nwse:
        holder.Reset(new MorphGridTriangulation(0, settings.m_across, settings.m_down));
        break;
    case MorphGridSettings::ms_rectangular_nesw:
        holder.Reset(new MorphGridTriangulation(1, settings.m_across, settings.m_down));
        break;
    case MorphGridSettings::ms_triangular:
        // The minimum of 2 goes to the grid only; the record keeps an across of 1.
        holder.Reset(new MorphHexTriangulation(std::max(settings.m_across, 2), settings.m_down));
        break;
    default:
        break;
    }
}

void CreateIntelligentRectangular(const MorphGridSettings& settings, const MJDrawRect& bounds,
                                  MJAutoPtr2<MorphTriangulation>& holder, int angle, int divisor)
{
    if (!settings.m_intelligent)
    {
        // CreateTriangulationFromType writes the limited counts back, and these settings are the
        // caller's.
        MorphGridSettings copy = settings;
        CreateTriangulationFromType(copy, holder);
        return;
    }
    auto* grid = new MorphGridTriangulation;
    // The holder owns the grid from here on; the plain pointer only serves the fit.
    holder.Reset(grid);
    FitRectangularGrid(*grid, Budget(settings, divisor), angle, bounds);
}

void CreateIntelligentTriangular(const MorphGridSettings& settings, const MJDrawRect& bounds,
                                 MJAutoPtr2<MorphTriangulation>& holder, int divisor)
{
    if (!settings.m_intelligent)
    {
        MorphGridSettings copy = settings;
        CreateTriangulationFromType(copy, holder);
        return;
    }
    auto* grid = new MorphHexTriangulation;
    holder.Reset(grid);
    FitTriangularGrid(*grid, Budget(settings, divisor), bounds);
}

void FitRectangularGrid(MorphGridTriangulation& grid, int n, int angle, const MJDrawRect& bounds)
{
    std::int64_t w = 0;
    std::int64_t h = 0;
    Sides(bounds, w, h);
    const int a = angle % 180;
    int diagonal = 0;
    double ratio = 0;
    // The ratio is a cell's width over its height. At 0 and 90 degrees the tangent is 0 or
    // unbounded, so the limits are given directly: 0.25 for tall cells, 4 for wide ones. 45 gives
    // square cells with diagonal 1, 135 square cells with diagonal 0.
    if (a == 0)
        ratio = 0.25;
    else if (a == 90)
        ratio = 4.0;
    else
    {
        const double t = std::tan(a * ms_radians_per_degree);
        if (a >= 90)
            ratio = -t;
        else
        {
            diagonal = 1;
            ratio = t;
        }
        ratio = std::clamp(ratio, 0.25, 4.0);
    }
    const double wd = static_cast<double>(w);
    const double hd = static_cast<double>(h);
    // Huge proportions cannot ask for more cells than triangles.
    const double most = std::max(1, n);
    // Across times down comes to about n / 2, as each cell has two triangles: 200 over a square at
    // ratio 1 gives 10 by 10. The limit is applied before the cast, since a double too large for
    // an int has no defined result.
    int across = static_cast<int>(std::min(std::sqrt(0.5 * n * wd / (hd * ratio)) + 0.5, most));
    int down = static_cast<int>(std::min(std::sqrt(0.5 * n * hd * ratio / wd) + 0.5, most));
    across = std::max(across, 1);
    down = std::max(down, 1);
    const auto count = [&](int x, int y) { return 2LL * x * y; };
    // Rounding may leave room for one more column or row. For n = 12 over a square at ratio 1, 2
    // by 2 grows to 3 by 2, exactly 12; the row is tested with the new across.
    if (count(across, down) <= n)
    {
        if (count(across + 1, down) <= n)
            ++across;
        if (count(across, down + 1) <= n)
            ++down;
    }
    else
    {
        // One step back, the column first: for n = 30, 4 by 4 makes 32, and 3 by 4 fits with 24.
        if (across > 1)
            --across;
        if (count(across, down) > n && down > 1)
            --down;
    }
    // Still over budget when a thin object has its short side held at 1. For n = 8 and bounds 100
    // times as wide as high, 8 by 1 steps back to 7 by 1 and is then cut to 4 by 1.
    if (count(across, down) > n)
    {
        if (across <= down)
            down = n / (2 * across);
        else
            across = n / (2 * down);
        // A budget below two triangles divides to 0; one cell is the least a grid can have.
        if (across == 0 || down == 0)
            across = down = 1;
    }
    grid.Set(diagonal, across, down);
}

void FitTriangularGrid(MorphHexTriangulation& grid, int n, const MJDrawRect& bounds)
{
    std::int64_t w = 0;
    std::int64_t h = 0;
    Sides(bounds, w, h);
    // Across times down comes to about n, with a step across of about 0.433 of a row's height. For
    // n = 100 over a square this gives 15 by 7, so rounding can end slightly above n.
    const double k = 0.8660254037844386 * 0.5;
    const double hn = static_cast<double>(h * n);
    const double wn = static_cast<double>(w * n);
    int down = static_cast<int>(std::min(std::sqrt(hn * k / static_cast<double>(w)) + 0.5,
                                         static_cast<double>(ms_most_cells * 100)));
    int across = static_cast<int>(std::min(std::sqrt(wn / (static_cast<double>(h) * k)) + 0.5,
                                           static_cast<double>(ms_most_cells * 100)));
    // One triangle across has no width to divide; no row leaves nothing to
    // publish in the instance's place.
    grid.Set(std::max(across, 2), std::max(down, 1));
}
