/*
 * Derives the linear map from destination pixels to texture coordinates out of three pairs of
 * corners, and caches it. GetAffine compares the cached corners with the current ones and calls
 * DstChanged only when they differ or no map is known yet. The surface pointers are merely held
 * here.
 */
#include "gfx/MJTexMapData.h"

#include <cstdint>
#include <cstdlib>

MJTexMapData::MJTexMapData(MJGfxSurfaceDib* source, MJGfxSurfaceDib* destination)
    : m_source(source), m_destination(destination)
{
}

void MJTexMapData::DstChanged()
{
    // Set with the corners before any early return, so GetAffine does not retry a rejected
    // triangle until a corner changes.
    m_mapKnown = true;
    m_mapValid = false;
    for (int i = 0; i < 3; ++i)
    {
        m_mappedSource[i] = m_sourcePoints[i];
        m_mappedDest[i] = m_destPoints[i];
    }
    for (int i = 0; i < 3; ++i)
    {
        if (std::abs(static_cast<int64_t>(m_destPoints[i].x)) > kMaxCoordinate ||
            std::abs(static_cast<int64_t>(m_destPoints[i].y)) > kMaxCoordinate ||
            std::abs(static_cast<int64_t>(m_sourcePoints[i].x)) > kMaxCoordinate ||
            std::abs(static_cast<int64_t>(m_sourcePoints[i].y)) > kMaxCoordinate)
            return;
    }
    const MJPoint& d0 = m_destPoints[0];
    const int64_t e1x = int64_t(m_destPoints[1].x) - d0.x, e1y = int64_t(m_destPoints[1].y) - d0.y;
    const int64_t e2x = int64_t(m_destPoints[2].x) - d0.x, e2y = int64_t(m_destPoints[2].y) - d0.y;
    // Corners within 2^24 keep edges within 2^25 and this within 2^51, exact in int64_t and
    // double.
    const int64_t det = e1x * e2y - e1y * e2x;
    if (det == 0)
        return;
    const double inv = 1.0 / static_cast<double>(det);
    // Barycentric weights of corners 1 and 2 as linear functions of (x, y).
    const double ax = e2y * inv, ay = -e2x * inv;
    const double bx = -e1y * inv, by = e1x * inv;
    const double f1x = double(m_sourcePoints[1].x) - m_sourcePoints[0].x;
    const double f1y = double(m_sourcePoints[1].y) - m_sourcePoints[0].y;
    const double f2x = double(m_sourcePoints[2].x) - m_sourcePoints[0].x;
    const double f2y = double(m_sourcePoints[2].y) - m_sourcePoints[0].y;
    // Destination (0,0), (4,0), (0,2) gives det 8, ax 0.25, by 0.5; source (0,0), (8,0), (0,8)
    // then gives ux 2, vy 4.
    m_affine.ux = f1x * ax + f2x * bx;
    m_affine.uy = f1x * ay + f2x * by;
    m_affine.vx = f1y * ax + f2y * bx;
    m_affine.vy = f1y * ay + f2y * by;
    // These offsets make destination corner 0 land on source corner 0.
    m_affine.u0 = m_sourcePoints[0].x - m_affine.ux * d0.x - m_affine.uy * d0.y;
    m_affine.v0 = m_sourcePoints[0].y - m_affine.vx * d0.x - m_affine.vy * d0.y;
    m_mapValid = true;
}

bool MJTexMapData::GetAffine(Affine& affine)
{
    bool stale = !m_mapKnown;
    for (int i = 0; i < 3 && !stale; ++i)
        stale = m_mappedSource[i] != m_sourcePoints[i] || m_mappedDest[i] != m_destPoints[i];
    if (stale)
        DstChanged();
    // On false this is an earlier map or zeros, so test the result first.
    affine = m_affine;
    return m_mapValid;
}
