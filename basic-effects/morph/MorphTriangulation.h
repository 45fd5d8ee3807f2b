#pragma once
// How a morph cuts its object: triangles over the unit square (u and v from
// 0 to 1, v growing downwards), always clockwise on a y-down page, which the
// morph lays over the object's bounding rectangle. An editable kind also has
// points that the mesh editor moves, lines that it draws, and several layers
// of point positions over one topology.

#include "geometry/MJPoint2D.h"

class ZANStructuredFile;

class MorphTriangulation
{
public:
    virtual ~MorphTriangulation() = default;

    // A new triangulation of the same kind and content, the caller's.
    virtual MorphTriangulation* Clone() const = 0;
    virtual int GetNumberOfLayers() const = 0;
    // Editable points of one layer.
    virtual int GetNumberOfPoints() const = 0;
    virtual const MJGeometry::MJPoint2D& GetPoint(int index, int layer) const = 0;
    virtual void SetPoint(int index, int layer, const MJGeometry::MJPoint2D& point) = 0;
    // Moves the point within the rules of the kind; point receives where it
    // went when a rule changed it. True when an interior move was accepted.
    virtual bool MovePoint(int index, int layer, MJGeometry::MJPoint2D& point) = 0;
    virtual int GetNumberOfLines() const = 0;
    virtual void GetLine(int index, int layer, MJGeometry::MJPoint2D& start,
                         MJGeometry::MJPoint2D& end) const = 0;
    virtual int GetNumberOfTriangles() const = 0;
    // Index from 0 to GetNumberOfTriangles() - 1.
    virtual void GetTriangle(int index, int layer, MJGeometry::MJPoint2D& p0,
                             MJGeometry::MJPoint2D& p1, MJGeometry::MJPoint2D& p2) const = 0;
    virtual void Read(ZANStructuredFile* file) = 0;
    virtual void Write(ZANStructuredFile* file) const = 0;
};

// What the fixed grids share: one layer, nothing to edit and nothing stored.
class MorphFixedTriangulation : public MorphTriangulation
{
public:
    int GetNumberOfLayers() const override { return 1; }
    int GetNumberOfPoints() const override { return 0; }
    const MJGeometry::MJPoint2D& GetPoint(int index, int layer) const override;
    void SetPoint(int, int, const MJGeometry::MJPoint2D&) override {}
    bool MovePoint(int, int, MJGeometry::MJPoint2D&) override { return false; }
    int GetNumberOfLines() const override { return 0; }
    void GetLine(int, int, MJGeometry::MJPoint2D&, MJGeometry::MJPoint2D&) const override {}
    void Read(ZANStructuredFile*) override {}
    void Write(ZANStructuredFile*) const override {}
};

// A grid of across by down cells, two triangles each, every diagonal running
// north-west to south-east (0) or north-east to south-west (1).
class MorphGridTriangulation : public MorphFixedTriangulation
{
public:
    MorphGridTriangulation() = default;
    MorphGridTriangulation(int diagonal, int across, int down)
        : m_diagonal(diagonal), m_across(across), m_down(down)
    {
    }

    MorphTriangulation* Clone() const override { return new MorphGridTriangulation(*this); }
    int GetNumberOfTriangles() const override { return m_across * m_down * 2; }
    void GetTriangle(int index, int layer, MJGeometry::MJPoint2D& p0, MJGeometry::MJPoint2D& p1,
                     MJGeometry::MJPoint2D& p2) const override;

    int GetDiagonal() const { return m_diagonal; }
    int GetAcross() const { return m_across; }
    int GetDown() const { return m_down; }
    void Set(int diagonal, int across, int down)
    {
        m_diagonal = diagonal;
        m_across = across;
        m_down = down;
    }

private:
    int m_diagonal = 0;
    int m_across = 5;
    int m_down = 5;
};

// Rows of triangles pointing down and up in turn; the first and last of a
// row are halves, cut at the square's edges.
class MorphHexTriangulation : public MorphFixedTriangulation
{
public:
    MorphHexTriangulation() = default;
    MorphHexTriangulation(int across, int down) : m_across(across), m_down(down) {}

    MorphTriangulation* Clone() const override { return new MorphHexTriangulation(*this); }
    int GetNumberOfTriangles() const override { return m_across * m_down; }
    void GetTriangle(int index, int layer, MJGeometry::MJPoint2D& p0, MJGeometry::MJPoint2D& p1,
                     MJGeometry::MJPoint2D& p2) const override;

    int GetAcross() const { return m_across; }
    int GetDown() const { return m_down; }
    void Set(int across, int down)
    {
        m_across = across;
        m_down = down;
    }

private:
    int m_across = 5;
    int m_down = 5;
};
