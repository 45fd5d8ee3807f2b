#pragma once
// What one mapping needs: the source (texture) and destination surfaces and
// the corners of the triangle in each, or the four corners of a destination
// quadrilateral for a fill. The surfaces stay their owner's.

#include "MJUTIL/MJRect.h"

class MJGfxSurfaceDib;

class MJTexMapData
{
public:
    MJTexMapData() = default;
    MJTexMapData(MJGfxSurfaceDib* source, MJGfxSurfaceDib* destination);

    void SetSource(MJGfxSurfaceDib* source) { m_source = source; }
    void SetDestination(MJGfxSurfaceDib* destination) { m_destination = destination; }
    MJGfxSurfaceDib* GetSource() const { return m_source; }
    MJGfxSurfaceDib* GetDestination() const { return m_destination; }

    // 3 for a triangle, 4 for a quadrilateral (fills only).
    void SetVertexCount(int count) { m_vertexCount = count; }
    int GetVertexCount() const { return m_vertexCount; }

    // Corners in pixels, the texture's counted from its top-left pixel's
    // top-left corner: source point i lands on destination point i.
    MJPoint* GetSourcePoints() { return m_sourcePoints; }
    MJPoint* GetDestPoints() { return m_destPoints; }
    const MJPoint* GetSourcePoints() const { return m_sourcePoints; }
    const MJPoint* GetDestPoints() const { return m_destPoints; }

    // Which way round the destination triangle runs, as its owner works it
    // out; the mapper fills either winding.
    void SetOrientation(bool orientation) { m_orientation = orientation; }
    bool GetOrientation() const { return m_orientation; }

    // Works out again the map from destination pixels to texture
    // coordinates after points changed. The mapper also notices points that
    // changed without this call.
    void DstChanged();

    // The texture coordinate (in texture pixels) of destination point
    // (x, y): u = ux * x + uy * y + u0, likewise v. False when the
    // destination triangle has no area or its coordinates are out of range.
    struct Affine
    {
        double ux = 0, uy = 0, u0 = 0;
        double vx = 0, vy = 0, v0 = 0;
    };
    bool GetAffine(Affine& affine);

    // Coordinates further from the origin than this map nothing: the edge
    // arithmetic stays exact in 64 bits.
    static constexpr int kMaxCoordinate = 1 << 24;

private:
    MJGfxSurfaceDib* m_source = nullptr;
    MJGfxSurfaceDib* m_destination = nullptr;
    int m_vertexCount = 3;
    MJPoint m_sourcePoints[4];
    MJPoint m_destPoints[4];
    bool m_orientation = false;

    // The points the map was worked out from, and the map.
    MJPoint m_mappedSource[3];
    MJPoint m_mappedDest[3];
    bool m_mapKnown = false;
    bool m_mapValid = false;
    Affine m_affine;
};
