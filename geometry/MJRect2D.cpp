/*
 * Fits, orders and combines rectangles edge by edge. The min and max formulas of union,
 * intersection and overlap expect ordered edges, which Normalise provides by swapping.
 */
#include "geometry/MJRect2D.h"

#include <algorithm>
#include <utility>

namespace MJGeometry
{

void MJRect2D::AspectTo(double width, double height, bool centre)
{
    // Both fitted sizes are taken from the old size before an edge moves. A 200 by 100 rectangle
    // at 1 : 1 gets fittedWidth 100 and fittedHeight 200, so only the width shrinks, by 50 a side
    // when centred. A zero width or height makes both fitted sizes 0, and an ordered rectangle
    // collapses to a point.
    const double w = right - left;
    const double h = bottom - top;
    const double fittedWidth = height == 0.0 ? 0.0 : h * width / height;
    const double fittedHeight = width == 0.0 ? 0.0 : w * height / width;
    if (fittedWidth < w)
    {
        if (centre)
            left += (w - fittedWidth) * 0.5;
        right = left + fittedWidth;
    }
    if (fittedHeight < h)
    {
        if (centre)
            top += (h - fittedHeight) * 0.5;
        bottom = top + fittedHeight;
    }
}

void MJRect2D::Normalise()
{
    if (right < left)
        std::swap(left, right);
    if (bottom < top)
        std::swap(top, bottom);
}

void MJRect2D::Union(const MJPoint2D& p)
{
    if (left > p.x)
        left = p.x;
    if (top > p.y)
        top = p.y;
    if (right < p.x)
        right = p.x;
    if (bottom < p.y)
        bottom = p.y;
}

MJRect2D MJRect2D::Union(const MJRect2D& r) const
{
    return MJRect2D(std::min(left, r.left), std::min(top, r.top), std::max(right, r.right),
                    std::max(bottom, r.bottom));
}

MJRect2D MJRect2D::Intersect(const MJRect2D& r) const
{
    return MJRect2D(std::max(left, r.left), std::max(top, r.top), std::min(right, r.right),
                    std::min(bottom, r.bottom));
}

bool MJRect2D::OverlapsRect(const MJRect2D& r) const
{
    return std::max(left, r.left) < std::min(right, r.right) &&
           std::max(top, r.top) < std::min(bottom, r.bottom);
}

} // namespace MJGeometry
