/*
 * Compares distances through their squares and scales vectors to unit length, leaving out zero,
 * whose reciprocal would be infinite.
 */
#include "geometry/MJPoint3D.h"

namespace MJGeometry
{

bool MJPoint3D::CompareDelta(const MJPoint3D& p, double delta) const
{
    const double dx = p.x - x;
    const double dy = p.y - y;
    const double dz = p.z - z;
    return dx * dx + dy * dy + dz * dz < delta * delta;
}

void MJPoint3D::Normalise()
{
    const double length = Length();
    if (length != 0.0)
        *this *= 1.0 / length;
}

} // namespace MJGeometry
