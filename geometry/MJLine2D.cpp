/*
 * Computes the point at parameter t by blending the two ends.
 */
#include "geometry/MJLine2D.h"

namespace MJGeometry
{

MJPoint2D MJLine2D::Evaluate(double t) const
{
    const double u = 1.0 - t;
    return MJPoint2D(u * m_pt1.x + t * m_pt2.x, u * m_pt1.y + t * m_pt2.y);
}

} // namespace MJGeometry
