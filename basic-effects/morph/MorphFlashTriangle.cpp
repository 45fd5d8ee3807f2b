#include "basic-effects/morph/MorphFlashTriangle.h"

#include <algorithm>

MorphFlashTriangle::~MorphFlashTriangle() = default;

bool MorphTriangleMatrix(const MJDrawPoint s[3], const MJDrawPoint d[3], double m[6])
{
    const double ax = s[1].x - s[0].x;
    const double ay = s[1].y - s[0].y;
    const double bx = s[2].x - s[0].x;
    const double by = s[2].y - s[0].y;
    const double det = ax * by - bx * ay;
    if (det == 0)
        return false;
    const double Ax = d[1].x - d[0].x;
    const double Ay = d[1].y - d[0].y;
    const double Bx = d[2].x - d[0].x;
    const double By = d[2].y - d[0].y;
    const double xx = (Ax * by - Bx * ay) / det;
    const double xy = (Bx * ax - Ax * bx) / det;
    const double yx = (Ay * by - By * ay) / det;
    const double yy = (By * ax - Ay * bx) / det;
    m[0] = xx;
    m[1] = xy;
    m[2] = yx;
    m[3] = yy;
    m[4] = d[0].x - (xx * s[0].x + xy * s[0].y);
    m[5] = d[0].y - (yx * s[0].x + yy * s[0].y);
    return true;
}

void MorphFlashTriangle::UpdateMatrix()
{
    if (m_matrixKept && SameBits(m_destination, m_matrixDestination) &&
        (!m_matrixFound || SameBits(m_transformation, m_matrixResult)))
    {
        if (!m_matrixFound)
            m_show = false;
        return;
    }
    std::copy(m_destination, m_destination + 3, m_matrixDestination);
    m_matrixKept = true;
    double m[6];
    m_matrixFound = MorphTriangleMatrix(m_source, m_destination, m);
    if (!m_matrixFound)
    {
        // Dividing by its zero area would write an infinite matrix.
        m_show = false;
        return;
    }
    m_transformation.SetMatrix(m[0], m[1], m[2], m[3], m[4], m[5]);
    m_matrixResult = m_transformation;
}
