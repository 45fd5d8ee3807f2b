/*
 * Measures, normalises and compares vectors; both unit-length operations test for zero length
 * before they divide.
 */
#include "geometry/MJPoint2D.h"

namespace MJGeometry
{

namespace
{
constexpr double kDegreesPerRadian = 57.29577951308232;
}

bool MJPoint2D::CompareDelta(const MJPoint2D& p, double delta) const
{
    const double dx = p.x - x;
    const double dy = p.y - y;
    // Comparing squares saves the root but drops delta's sign: -2 acts like 2, and 0 matches
    // nothing, not even an equal point.
    return dx * dx + dy * dy < delta * delta;
}

double MJPoint2D::Normalise()
{
    const double length = Length();
    if (length != 0.0)
    {
        const double r = 1.0 / length;
        x *= r;
        y *= r;
    }
    return length;
}

MJPoint2D MJPoint2D::UnitVector() const
{
    const double length = Length();
    if (length == 0.0)
        return MJPoint2D(1.0, 0.0);
    return *this / length;
}

double MJPoint2D::AngleDegress() const
{
    return Angle() * kDegreesPerRadian;
}

} // namespace MJGeometry
