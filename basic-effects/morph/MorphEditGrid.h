#pragma once
// One node of an editable morph grid: columns by rows cells over a grid of
// points, held once per layer, in which each cell is either cut by one
// diagonal into two triangles or split into a child grid of its own. A
// child's four corners are its cell's corners; its border points lie on the
// cell's straight edges, and move along with them when a corner moves.
//
// Diagonal flag true: the cell's diagonal runs from its top-left to its
// bottom-right corner; false: from its top-right to its bottom-left.

#include "geometry/MJPoint2D.h"

#include <memory>
#include <vector>

class ZANStructuredFile;

class MorphEditGrid
{
public:
    // A 1 by 1 node over the unit square in every layer, its cell unsplit.
    MorphEditGrid(MorphEditGrid* parent, int layers);
    // A deep copy, made a child of parent.
    MorphEditGrid(const MorphEditGrid& other, MorphEditGrid* parent);
    MorphEditGrid(const MorphEditGrid&) = delete;
    MorphEditGrid& operator=(const MorphEditGrid&) = delete;
    ~MorphEditGrid();

    MorphEditGrid* GetParent() const { return m_parent; }
    int GetLayers() const { return m_layers; }
    int GetColumns() const { return m_columns; }
    int GetRows() const { return m_rows; }
    // Null for an unsplit cell or one outside the node.
    MorphEditGrid* GetChild(int column, int row) const;
    bool GetDiagonal(int column, int row) const;
    void SetDiagonal(int column, int row, bool flag);

    // Point (c, r), c from 0 to columns and r from 0 to rows.
    const MJGeometry::MJPoint2D& GetPoint(int column, int row, int layer) const;
    // Sets the point and fits the children of the cells around it to their
    // changed cells.
    void RawMove(int column, int row, int layer, const MJGeometry::MJPoint2D& point);
    // Sets the point and gives the children around it their cells' corners,
    // leaving their border points where they are.
    void SetPointAndChildCorners(int column, int row, int layer,
                                 const MJGeometry::MJPoint2D& point);
    // Corners stay; a border point slides along its border, never past a
    // corner, and point receives where it went (false); an interior point
    // moves unless a triangle of the node would turn over (true when moved).
    bool MovePoint(int column, int row, int layer, MJGeometry::MJPoint2D& point);

    // Every triangle of every layer clockwise, children included.
    bool IsValid() const;
    // A new grid of the size over the node's outline (bilinear between its
    // corners), without children, every diagonal flag true.
    void Reset(int columns, int rows);
    // The cell's child, made and fitted to the cell when there is none.
    MorphEditGrid* Split(int column, int row);
    // Deletes the cell's child; when its diagonal turns a triangle over, the
    // diagonal goes the other way.
    void Unsplit(int column, int row);
    // A new line halfway between lines c and c + 1 (r and r + 1).
    void InsertColumn(int column);
    void InsertRow(int row);
    // Removes cell column c with the line to its right (the last one: to its
    // left), so that the outline stays; false with one column left.
    bool DeleteColumn(int column);
    bool DeleteRow(int row);
    // Every point of every layer on an even grid over the rectangle; each
    // child over its cell's.
    void ResetUniform(double x0, double y0, double x1, double y1);

    // Points counted as the triangulation numbers them (a child without its
    // corners), lines without the root's border, triangles.
    int CountPoints() const;
    int CountLines() const;
    int CountTriangles() const;
    // The node and point of a global point index; false when out of range.
    bool Locate(int index, MorphEditGrid*& node, int& column, int& row);
    // By index in the node's own numbering; false when out of range.
    bool GetLine(int index, int layer, MJGeometry::MJPoint2D& start,
                 MJGeometry::MJPoint2D& end) const;
    bool GetTriangle(int index, int layer, MJGeometry::MJPoint2D& p0, MJGeometry::MJPoint2D& p1,
                     MJGeometry::MJPoint2D& p2) const;
    // The first unsplit cell, depth first, one of whose triangles holds the
    // point.
    bool FindCell(const MJGeometry::MJPoint2D& point, int layer, MorphEditGrid*& node, int& column,
                  int& row);

    // The node's folder; Read throws ZANStructuredFile::ReadFailedException
    // for what cannot be read or is out of range (a point outside the unit
    // square or not a number among them).
    void Write(ZANStructuredFile* file) const;
    void Read(ZANStructuredFile* file, int depth);

private:
    struct Cell
    {
        std::unique_ptr<MorphEditGrid> child;
        bool diagonal = true;
    };

    MJGeometry::MJPoint2D& Point(int column, int row, int layer);
    const MJGeometry::MJPoint2D& Point(int column, int row, int layer) const;
    Cell& CellAt(int column, int row)
    {
        return m_cells[static_cast<size_t>(row * m_columns + column)];
    }
    const Cell& CellAt(int column, int row) const
    {
        return m_cells[static_cast<size_t>(row * m_columns + column)];
    }
    // The cell's two triangles in the layer, by its diagonal.
    void CellTriangles(int column, int row, int layer, MJGeometry::MJPoint2D t[2][3]) const;
    // Fits the child of cell (c, r) to the cell: corners to the cell's, border
    // points kept at their places along the borders.
    void FitToParentCell(int column, int row);
    void FitChildrenAround(int column, int row);
    void FitAllChildren();

    MorphEditGrid* m_parent;
    int m_layers;
    int m_columns = 1;
    int m_rows = 1;
    // ((rows + 1) * layer + r) * (columns + 1) + c.
    std::vector<MJGeometry::MJPoint2D> m_points;
    std::vector<Cell> m_cells;
};
