#pragma once
// The editable grid: a tree of grid nodes whose cells can be split into
// grids of their own, with several layers of point positions over one
// topology. Points are numbered the root's first, row by row, then each
// child's (without its corners) in cell order; lines the node's interior
// verticals, horizontals and diagonals (or a child's lines), then the
// root's four borders (top, bottom, left, right); triangles cell by cell.
// The only triangulation the project file keeps.

#include "basic-effects/morph/MorphEditGrid.h"
#include "basic-effects/morph/MorphTriangulation.h"

#include <memory>

class MorphEditGridTriangulation : public MorphTriangulation
{
public:
    // An even 4 by 4 grid in every layer.
    explicit MorphEditGridTriangulation(int layers);
    MorphEditGridTriangulation(const MorphEditGridTriangulation& other);
    MorphEditGridTriangulation& operator=(const MorphEditGridTriangulation&) = delete;
    ~MorphEditGridTriangulation() override;

    MorphTriangulation* Clone() const override;
    int GetNumberOfLayers() const override { return m_layers; }
    int GetNumberOfPoints() const override { return m_root->CountPoints(); }
    const MJGeometry::MJPoint2D& GetPoint(int index, int layer) const override;
    // Without the rules; the children around the point take their cells'
    // corners.
    void SetPoint(int index, int layer, const MJGeometry::MJPoint2D& point) override;
    bool MovePoint(int index, int layer, MJGeometry::MJPoint2D& point) override;
    int GetNumberOfLines() const override { return m_root->CountLines() + 4; }
    void GetLine(int index, int layer, MJGeometry::MJPoint2D& start,
                 MJGeometry::MJPoint2D& end) const override;
    int GetNumberOfTriangles() const override { return m_root->CountTriangles(); }
    void GetTriangle(int index, int layer, MJGeometry::MJPoint2D& p0, MJGeometry::MJPoint2D& p1,
                     MJGeometry::MJPoint2D& p2) const override;
    // A folder that cannot be read gives 2 layers of an even 4 by 4 grid.
    void Read(ZANStructuredFile* file) override;
    // The same for a grid that must have the given number of layers (0: any
    // number): a folder that cannot be read, or holds another number of
    // layers, gives that many layers of an even 4 by 4 grid, and false.
    bool ReadGrid(ZANStructuredFile* file, int layers);
    void Write(ZANStructuredFile* file) const override;

    MorphEditGrid* GetRoot() const { return m_root.get(); }
    bool FindCell(const MJGeometry::MJPoint2D& point, int layer, MorphEditGrid*& node, int& column,
                  int& row) const;
    // Moves the point, then every other point of its row (column) of its node
    // by as much; true when any interior move was accepted.
    bool MoveRow(int index, int layer, const MJGeometry::MJPoint2D& point);
    bool MoveColumn(int index, int layer, const MJGeometry::MJPoint2D& point);
    // Every point of every layer on an even grid; splits and diagonals stay.
    void ResetUniform();

private:
    bool MoveLine(int index, int layer, const MJGeometry::MJPoint2D& point, bool row);
    void MakeDefault(int layers);

    int m_layers = 1;
    std::unique_ptr<MorphEditGrid> m_root;
};
