#include "basic-effects/morph/Morph2DEffect.h"

#include "geometry/MJTransformation2D.h"

void Morph2DEffect::PrepareFrame(int, int, const MJDrawRect&) {}

void Morph2DEffect::MovePoints(int frame, int length, const MJDrawRect& bounds,
                               const MJGeometry::MJTransformation2D& transformation)
{
    PrepareFrame(frame, length, bounds);
    const int n = GetNumberOfTriangles();
    // A mesh's corners meet several at a point: each point once.
    size_t points = 0;
    const std::vector<int>* cornerPoint =
        PointsDependOnTriangle() ? nullptr : &NumberCornerPoints(n, points);
    m_moved.assign(points, std::nullopt);
    for (int i = 0; i < n; ++i)
    {
        MorphFlashTriangle& triangle = *GetTriangle(i);
        for (int k = 0; k < 3; ++k)
        {
            std::optional<MJDrawPoint>* moved =
                cornerPoint != nullptr ? &m_moved[static_cast<size_t>((*cornerPoint)[3 * i + k])]
                                       : nullptr;
            if (moved != nullptr && *moved)
            {
                triangle.m_destination[k] = **moved;
                continue;
            }
            MJGeometry::MJPoint2D p;
            MapPoint(p, triangle.m_source[k], frame, length, bounds, i);
            transformation.TransformPoint(p);
            triangle.m_destination[k] = MorphRoundPoint(p);
            if (moved != nullptr)
                *moved = triangle.m_destination[k];
        }
        triangle.UpdateMatrix();
    }
}
