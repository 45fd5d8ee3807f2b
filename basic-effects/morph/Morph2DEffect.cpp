/*
 * Moves the triangles of an in-plane morph to one frame, reworking only what differs from the
 * frame before. MovePoints calls PrepareFrame, then takes one of two ways. Points that depend on
 * their triangle are mapped corner by corner. Otherwise each numbered point is mapped once,
 * compared with what m_movedPoints holds from the last call, and its result is handed to the
 * triangles that share it.
 */
#include "basic-effects/morph/Morph2DEffect.h"

#include "geometry/MJTransformation2D.h"

#include <bit>
#include <cstdint>

void Morph2DEffect::PrepareFrame(int, int, const MJDrawRect&) {}

namespace
{
// Compares bit patterns, so a NaN matches an identical NaN and 0.0 differs from -0.0, unlike ==.
bool SameBits(double a, double b)
{
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}
} // namespace

void Morph2DEffect::MovePoints(int frame, int length, const MJDrawRect& bounds,
                               const MJGeometry::MJTransformation2D& transformation)
{
    PrepareFrame(frame, length, bounds);
    const int n = GetNumberOfTriangles();
    const auto destination = [&](MJGeometry::MJPoint2D p)
    {
        transformation.TransformPoint(p);
        return MorphRoundPoint(p);
    };
    if (PointsDependOnTriangle())
    {
        for (int i = 0; i < n; ++i)
        {
            MorphFlashTriangle& triangle = *GetTriangle(i);
            for (int k = 0; k < 3; ++k)
            {
                MJGeometry::MJPoint2D p;
                MapPoint(p, triangle.m_source[k], frame, length, bounds, i);
                triangle.m_destination[k] = destination(p);
            }
            triangle.UpdateMatrix();
        }
        return;
    }
    // A mesh's corners meet several at a point: each point once.
    size_t points = 0;
    const std::vector<int>& cornerPoint = NumberCornerPoints(n, points);
    std::vector<MovedPoint>& movedPoints = m_movedPoints.For(GetNumberingSerial(), points);
    bool sameTransformation = true;
    // All nine entries are stored even after a difference is found, so that the next frame
    // compares against the whole of this transformation.
    for (int e = 0; e < 9; ++e)
    {
        const double entry = transformation.Get(e / 3, e % 3);
        if (!SameBits(entry, m_movedBy[e]))
            sameTransformation = false;
        m_movedBy[e] = entry;
    }
    const bool kept = m_movedPoints.m_kept && sameTransformation;
    m_movedPoints.m_kept = true;
    const std::vector<MJDrawPoint>& sources = GetNumberedSources();
    const std::vector<int>& triangles = GetNumberedTriangles();
    for (size_t p = 0; p < points; ++p)
    {
        MovedPoint& moved = movedPoints[p];
        MJGeometry::MJPoint2D mapped;
        MapPoint(mapped, sources[p], frame, length, bounds, triangles[p]);
        if (kept && SameBits(mapped.x, moved.m_mapped.x) && SameBits(mapped.y, moved.m_mapped.y))
        {
            moved.m_changed = false;
            continue;
        }
        const MJDrawPoint was = moved.m_destination;
        moved.m_mapped = mapped;
        moved.m_destination = destination(mapped);
        // A point that mapped elsewhere but rounds to the same twips counts as unchanged, so its
        // triangles can still be skipped. Without a kept frame there is nothing to compare with,
        // and the point counts as changed.
        moved.m_changed = !kept || !(moved.m_destination == was);
    }
    for (int i = 0; i < n; ++i)
    {
        const auto corner = m_movedPoints.Corners(cornerPoint, i);
        if (kept && !corner[0]->m_changed && !corner[1]->m_changed && !corner[2]->m_changed)
            continue;
        MorphFlashTriangle& triangle = *GetTriangle(i);
        for (int k = 0; k < 3; ++k)
            triangle.m_destination[k] = corner[k]->m_destination;
        triangle.UpdateMatrix();
    }
}
