#include "basic-effects/morph/Morph2DEffect.h"

#include "geometry/MJTransformation2D.h"

void Morph2DEffect::PrepareFrame(int, int, const MJDrawRect&) {}

void Morph2DEffect::MovePoints(int frame, int length, const MJDrawRect& bounds,
                               const MJGeometry::MJTransformation2D& transformation)
{
    PrepareFrame(frame, length, bounds);
    for (int i = 0; i < GetNumberOfTriangles(); ++i)
    {
        MorphFlashTriangle& triangle = *GetTriangle(i);
        for (int k = 0; k < 3; ++k)
        {
            MJGeometry::MJPoint2D p;
            MapPoint(p, triangle.m_source[k], frame, length, bounds, i);
            transformation.TransformPoint(p);
            triangle.m_destination[k] = MorphRoundPoint(p);
        }
        triangle.UpdateMatrix();
    }
}
