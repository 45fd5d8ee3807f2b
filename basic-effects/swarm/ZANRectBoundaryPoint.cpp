/*
 * Follows a ray to the rectangle's edge by trigonometry. The bearing is folded into 0 to 359, the
 * two level bearings are answered directly, and the others try the top or bottom edge before
 * falling back to a side.
 */
#include "basic-effects/swarm/ZANRectBoundaryPoint.h"

#include <climits>
#include <cmath>
#include <numbers>

int ZANSwarmTruncate(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (value <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(value);
}

MJDrawPoint GetRectBoundaryPoint(const MJDrawRect& rect, const MJDrawPoint& point, int bearing)
{
    long long b = bearing;
    // Negating in long long keeps INT_MIN in range; -450 gives 360 - 90 = 270.
    b = b < 0 ? (360 - (-b) % 360) % 360 : b % 360;
    if (b == 90)
        return MJDrawPoint(rect.right, point.y);
    if (b == 270)
        return MJDrawPoint(rect.left, point.y);
    const double pi = std::numbers::pi;
    const double a = static_cast<double>(b) * pi / 180;
    const double edge = b < 90 || b > 270 ? rect.top : rect.bottom;
    const int x = ZANSwarmTruncate(point.x - std::tan(a) * (edge - point.y));
    // Past a corner the tangent overshoots, so the side decides.
    if (rect.left <= x && x < rect.right)
        return MJDrawPoint(x, static_cast<int>(edge));
    const double slope = std::tan(static_cast<double>(b - 90) * pi / 180);
    const int side = b >= 180 ? rect.left : rect.right;
    return MJDrawPoint(side,
                       ZANSwarmTruncate(point.y + slope * (static_cast<double>(side) - point.x)));
}
