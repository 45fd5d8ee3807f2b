/*
 * Keeps a mesh of points over the unit square as a tree: a cell is either cut into two triangles
 * by a diagonal or covered by a child grid whose outline follows the cell. All layers share the
 * same columns, rows, diagonals and children and differ only in where their points lie. Edits that
 * move or renumber points refit the children afterwards, so that parent and child still meet. The
 * counting methods and the lookups by index walk the tree in matching orders and must be changed
 * together, as must Write and Read.
 */
#include "basic-effects/morph/MorphEditGrid.h"

#include "editor-core/model/ZANStructuredFile.h"
#include "geometry/MJIntersections.h"
#include "geometry/MJLine2D.h"

#include <algorithm>

using MJGeometry::MJLine2D;
using MJGeometry::MJPoint2D;

namespace
{
// What a project file may ask for: larger grids and deeper nesting than the
// mesh editor makes are taken as damage.
constexpr int ms_most_cells = 256;
// Bounds the recursion of Read, which goes one call deeper for each level of children in the file.
constexpr int ms_deepest_nesting = 16;
// Every point of a grid lies in the unit square; a point read from a file
// may be beyond it by what rounding gives, not by more (nor be no number).
constexpr double ms_rounding = 1e-6;

bool InUnitSquare(const MJPoint2D& p)
{
    // Comparisons with a value that is not a number are false, so such a point fails here without
    // a test of its own.
    return p.x >= -ms_rounding && p.x <= 1 + ms_rounding && p.y >= -ms_rounding &&
           p.y <= 1 + ms_rounding;
}

MJPoint2D Between(const MJPoint2D& a, const MJPoint2D& b, double t)
{
    return a * (1 - t) + b * t;
}

// The point lies in the triangle, edges included.
bool InTriangle(const MJPoint2D& p, const MJPoint2D& a, const MJPoint2D& b, const MJPoint2D& c)
{
    // Not negative when p lies on the inner side of the edge from s to e, for corners in the order
    // CellTriangles gives. For (0,0), (1,0), (0,1) and p (0.2,0.2) the three values are 0.2, 0.6
    // and 0.2. With the corners in reverse order an inner point would fail.
    const auto side = [&](const MJPoint2D& s, const MJPoint2D& e)
    { return (p.y - e.y) * (e.x - s.x) - (p.x - e.x) * (e.y - s.y) >= 0; };
    return side(a, b) && side(b, c) && side(c, a);
}
} // namespace

// Starts as a single cell over the whole unit square in every layer, with at least one layer. A
// child made this way has yet to be fitted to its cell or filled by Read.
MorphEditGrid::MorphEditGrid(MorphEditGrid* parent, int layers)
    : m_parent(parent), m_layers(std::max(layers, 1))
{
    m_points.resize(static_cast<size_t>(4 * m_layers));
    for (int layer = 0; layer < m_layers; ++layer)
    {
        Point(0, 0, layer) = {0, 0};
        Point(1, 0, layer) = {1, 0};
        Point(0, 1, layer) = {0, 1};
        Point(1, 1, layer) = {1, 1};
    }
    m_cells.resize(1);
}

// Copies the whole tree under a new parent. The cells own their children, so each child is cloned,
// and it is given this grid as its parent rather than the one it was copied from.
MorphEditGrid::MorphEditGrid(const MorphEditGrid& other, MorphEditGrid* parent)
    : m_parent(parent), m_layers(other.m_layers), m_columns(other.m_columns), m_rows(other.m_rows),
      m_points(other.m_points), m_cells(other.m_cells.size())
{
    for (size_t i = 0; i < m_cells.size(); ++i)
    {
        m_cells[i].diagonal = other.m_cells[i].diagonal;
        if (other.m_cells[i].child)
            m_cells[i].child = std::make_unique<MorphEditGrid>(*other.m_cells[i].child, this);
    }
}

MorphEditGrid::~MorphEditGrid() = default;

MJPoint2D& MorphEditGrid::Point(int column, int row, int layer)
{
    // Points are stored layer by layer, then row by row, with one more point than cells in each
    // direction. With 2 columns and 1 row, point (2, 1) of layer 1 is at (2 * 1 + 1) * 3 + 2 = 11,
    // the last of 12.
    return m_points[static_cast<size_t>(((m_rows + 1) * layer + row) * (m_columns + 1) + column)];
}

const MJPoint2D& MorphEditGrid::Point(int column, int row, int layer) const
{
    return m_points[static_cast<size_t>(((m_rows + 1) * layer + row) * (m_columns + 1) + column)];
}

const MJPoint2D& MorphEditGrid::GetPoint(int column, int row, int layer) const
{
    return Point(column, row, layer);
}

MorphEditGrid* MorphEditGrid::GetChild(int column, int row) const
{
    // Cells outside the grid count as having no child. The walks round a point rely on this at the
    // border, where they ask for column or row -1.
    if (column < 0 || column >= m_columns || row < 0 || row >= m_rows)
        return nullptr;
    return CellAt(column, row).child.get();
}

bool MorphEditGrid::GetDiagonal(int column, int row) const
{
    return CellAt(column, row).diagonal;
}

void MorphEditGrid::SetDiagonal(int column, int row, bool flag)
{
    CellAt(column, row).diagonal = flag;
}

void MorphEditGrid::CellTriangles(int c, int r, int layer, MJPoint2D t[2][3]) const
{
    // Both cuts list their corners clockwise, with y growing downwards, which is what IsValid and
    // InTriangle expect. The flag set means a cut from top left to bottom right; clear, from top
    // right to bottom left.
    const MJPoint2D& tl = Point(c, r, layer);
    const MJPoint2D& tr = Point(c + 1, r, layer);
    const MJPoint2D& bl = Point(c, r + 1, layer);
    const MJPoint2D& br = Point(c + 1, r + 1, layer);
    if (CellAt(c, r).diagonal)
    {
        t[0][0] = tl, t[0][1] = br, t[0][2] = bl;
        t[1][0] = tl, t[1][1] = tr, t[1][2] = br;
    }
    else
    {
        t[0][0] = tl, t[0][1] = tr, t[0][2] = bl;
        t[1][0] = br, t[1][1] = bl, t[1][2] = tr;
    }
}

// Moves the outline of a child onto the cell it covers. The corners are taken over from the cell,
// and each border point keeps its share of the way along its side; the child's inner points stay
// where they are.
void MorphEditGrid::FitToParentCell(int c, int r)
{
    MorphEditGrid* child = CellAt(c, r).child.get();
    if (child == nullptr)
        return;
    const int cols = child->m_columns;
    const int rows = child->m_rows;
    for (int layer = 0; layer < m_layers; ++layer)
    {
        // Where each border point lies along its border now.
        struct Kept
        {
            int column, row, cornerA, cornerB;
            double t;
        };
        // Corners are numbered top left, top right, bottom left, bottom right. The shares must all
        // be measured against these old positions before the first corner moves.
        const MJPoint2D old[4] = {child->Point(0, 0, layer), child->Point(cols, 0, layer),
                                  child->Point(0, rows, layer), child->Point(cols, rows, layer)};
        std::vector<Kept> kept;
        const auto keep = [&](int column, int row, int a, int b)
        {
            double t = 0;
            MJGeometry::ProjectPointOnToLine(child->Point(column, row, layer),
                                             MJLine2D(old[a], old[b]), t);
            kept.push_back({column, row, a, b, t});
        };
        for (int row = 1; row < rows; ++row)
        {
            keep(0, row, 0, 2);
            keep(cols, row, 1, 3);
        }
        for (int column = 1; column < cols; ++column)
        {
            keep(column, 0, 0, 1);
            keep(column, rows, 2, 3);
        }
        const MJPoint2D corners[4] = {Point(c, r, layer), Point(c + 1, r, layer),
                                      Point(c, r + 1, layer), Point(c + 1, r + 1, layer)};
        child->RawMove(0, 0, layer, corners[0]);
        child->RawMove(cols, 0, layer, corners[1]);
        child->RawMove(0, rows, layer, corners[2]);
        child->RawMove(cols, rows, layer, corners[3]);
        // A point a quarter along the old top side, on a cell whose top now runs from (0,0) to
        // (0.5,0), lands at (0.125,0). RawMove also refits the grandchildren that touch it.
        for (const Kept& k : kept)
            child->RawMove(k.column, k.row, layer,
                           Between(corners[k.cornerA], corners[k.cornerB], k.t));
    }
}

void MorphEditGrid::FitChildrenAround(int column, int row)
{
    // A point is shared by up to four cells: the one it opens at its top left, and those to the
    // left, above left and above.
    const int around[4][2] = {
        {column, row}, {column - 1, row}, {column - 1, row - 1}, {column, row - 1}};
    for (const auto& cell : around)
        if (GetChild(cell[0], cell[1]) != nullptr)
            FitToParentCell(cell[0], cell[1]);
}

void MorphEditGrid::FitAllChildren()
{
    for (int row = 0; row < m_rows; ++row)
        for (int column = 0; column < m_columns; ++column)
            if (CellAt(column, row).child)
                FitToParentCell(column, row);
}

// Sets the point without holding it to the border or testing the mesh; MovePoint adds those rules.
// Children that touch the point are refitted in every layer.
void MorphEditGrid::RawMove(int column, int row, int layer, const MJPoint2D& point)
{
    Point(column, row, layer) = point;
    FitChildrenAround(column, row);
}

// Unlike RawMove, this carries over only the corners of the children, and of their children in
// turn. Points along a child's border keep their places instead of being spread anew.
void MorphEditGrid::SetPointAndChildCorners(int column, int row, int layer, const MJPoint2D& point)
{
    Point(column, row, layer) = point;
    const int around[4][2] = {
        {column, row}, {column - 1, row}, {column - 1, row - 1}, {column, row - 1}};
    for (const auto& cell : around)
    {
        MorphEditGrid* child = GetChild(cell[0], cell[1]);
        if (child == nullptr)
            continue;
        const int c = cell[0];
        const int r = cell[1];
        for (int l = 0; l < m_layers; ++l)
        {
            child->SetPointAndChildCorners(0, 0, l, Point(c, r, l));
            child->SetPointAndChildCorners(child->m_columns, 0, l, Point(c + 1, r, l));
            child->SetPointAndChildCorners(0, child->m_rows, l, Point(c, r + 1, l));
            child->SetPointAndChildCorners(child->m_columns, child->m_rows, l,
                                           Point(c + 1, r + 1, l));
        }
    }
}

// Corners do not move, border points slide along their side and inner points move freely as long
// as the mesh stays valid. The result is true only for an inner point that was accepted; a border
// point is moved too, and point then returns the place it was given.
bool MorphEditGrid::MovePoint(int column, int row, int layer, MJPoint2D& point)
{
    const bool left = column == 0;
    const bool right = column == m_columns;
    const bool top = row == 0;
    const bool bottom = row == m_rows;
    if ((left || right) && (top || bottom))
        return false;
    if (left || right || top || bottom)
    {
        MJPoint2D start;
        MJPoint2D end;
        if (left || right)
        {
            start = Point(column, 0, layer);
            end = Point(column, m_rows, layer);
        }
        else
        {
            start = Point(0, row, layer);
            end = Point(m_columns, row, layer);
        }
        double t = 0;
        // With a top side from (0,0) to (1,0), a wish for (0.3,0.4) gives (0.3,0), and one for
        // (1.5,0) is held at (1,0).
        MJGeometry::ProjectPointOnToLine(point, MJLine2D(start, end), t);
        point = Between(start, end, std::clamp(t, 0.0, 1.0));
        RawMove(column, row, layer, point);
        return false;
    }
    // The move is made first and tested afterwards, since refitting the children can spoil
    // triangles deeper in the tree. Moving the point back refits them again.
    const MJPoint2D old = Point(column, row, layer);
    RawMove(column, row, layer, point);
    if (IsValid())
        return true;
    RawMove(column, row, layer, old);
    return false;
}

// The mesh holds while every visible triangle still runs clockwise in each layer; one that is
// turned over means that the mesh folds onto itself. The triangles of a cell with a child are not
// used, so the child is tested in their place.
bool MorphEditGrid::IsValid() const
{
    for (int layer = 0; layer < m_layers; ++layer)
        for (int row = 0; row < m_rows; ++row)
            for (int column = 0; column < m_columns; ++column)
            {
                const Cell& cell = CellAt(column, row);
                if (cell.child)
                    continue;
                MJPoint2D t[2][3];
                CellTriangles(column, row, layer, t);
                for (const auto& triangle : t)
                    if (!MJGeometry::IsClockwiseTriangle(triangle[0], triangle[1], triangle[2]))
                        return false;
            }
    for (const Cell& cell : m_cells)
        if (cell.child && !cell.child->IsValid())
            return false;
    return true;
}

// Lays out a new even grid between the present corners and drops all children and diagonals.
// Counts below 1 are raised to 1.
void MorphEditGrid::Reset(int columns, int rows)
{
    columns = std::max(columns, 1);
    rows = std::max(rows, 1);
    std::vector<MJPoint2D> points(static_cast<size_t>((columns + 1) * (rows + 1) * m_layers));
    for (int layer = 0; layer < m_layers; ++layer)
    {
        // The corners are found with the old column and row counts, so the members may change only
        // after the new points are complete. For the same reason the new array is indexed by hand
        // and not through Point.
        const MJPoint2D tl = Point(0, 0, layer);
        const MJPoint2D tr = Point(m_columns, 0, layer);
        const MJPoint2D bl = Point(0, m_rows, layer);
        const MJPoint2D br = Point(m_columns, m_rows, layer);
        for (int r = 0; r <= rows; ++r)
        {
            const MJPoint2D left = (tl * (rows - r) + bl * r) / rows;
            const MJPoint2D right = (tr * (rows - r) + br * r) / rows;
            for (int c = 0; c <= columns; ++c)
                points[static_cast<size_t>(((rows + 1) * layer + r) * (columns + 1) + c)] =
                    (left * (columns - c) + right * c) / columns;
        }
    }
    m_columns = columns;
    m_rows = rows;
    m_points = std::move(points);
    // Resizing alone would keep the old cells with their children and diagonals.
    m_cells.clear();
    m_cells.resize(static_cast<size_t>(columns * rows));
}

// A cell that is already split gives back its present child unchanged. The cell's own diagonal is
// kept, unused, until Unsplit needs it.
MorphEditGrid* MorphEditGrid::Split(int column, int row)
{
    Cell& cell = CellAt(column, row);
    if (!cell.child)
    {
        cell.child = std::make_unique<MorphEditGrid>(this, m_layers);
        FitToParentCell(column, row);
    }
    return cell.child.get();
}

void MorphEditGrid::Unsplit(int column, int row)
{
    Cell& cell = CellAt(column, row);
    if (!cell.child)
        return;
    cell.child.reset();
    // The corners may have moved while the child covered the cell, so the kept diagonal may no
    // longer fit. With the bottom right corner pulled in to (0.2,0.2), the cut from top right to
    // bottom left turns a triangle over, while the other cut holds.
    if (!IsValid())
        cell.diagonal = !cell.diagonal;
}

void MorphEditGrid::InsertColumn(int column)
{
    if (column < 0 || column >= m_columns)
        return;
    const int columns = m_columns + 1;
    std::vector<MJPoint2D> points(static_cast<size_t>((columns + 1) * (m_rows + 1) * m_layers));
    for (int layer = 0; layer < m_layers; ++layer)
        for (int r = 0; r <= m_rows; ++r)
            for (int c = 0; c <= columns; ++c)
            {
                MJPoint2D p;
                if (c <= column)
                    p = Point(c, r, layer);
                else if (c == column + 1)
                    p = (Point(column, r, layer) + Point(column + 1, r, layer)) * 0.5;
                else
                    p = Point(c - 1, r, layer);
                points[static_cast<size_t>(((m_rows + 1) * layer + r) * (columns + 1) + c)] = p;
            }
    std::vector<Cell> cells(static_cast<size_t>(columns * m_rows));
    for (int r = 0; r < m_rows; ++r)
        for (int c = 0; c < m_columns; ++c)
        {
            // The halved cell's child and diagonal go to the right half, and the left half starts
            // as a plain cell. Moving a cell leaves its child at the same address, and the child's
            // parent is still this grid.
            const int to = c < column ? c : c + 1;
            cells[static_cast<size_t>(r * columns + to)] = std::move(CellAt(c, r));
        }
    m_columns = columns;
    m_points = std::move(points);
    m_cells = std::move(cells);
    // The child in the halved column now covers a narrower cell and has to be drawn in to it.
    FitAllChildren();
}

// Works as InsertColumn does, turned by a quarter: the new line runs midway through the row.
void MorphEditGrid::InsertRow(int row)
{
    if (row < 0 || row >= m_rows)
        return;
    const int rows = m_rows + 1;
    std::vector<MJPoint2D> points(static_cast<size_t>((m_columns + 1) * (rows + 1) * m_layers));
    for (int layer = 0; layer < m_layers; ++layer)
        for (int r = 0; r <= rows; ++r)
            for (int c = 0; c <= m_columns; ++c)
            {
                MJPoint2D p;
                if (r <= row)
                    p = Point(c, r, layer);
                else if (r == row + 1)
                    p = (Point(c, row, layer) + Point(c, row + 1, layer)) * 0.5;
                else
                    p = Point(c, r - 1, layer);
                points[static_cast<size_t>(((rows + 1) * layer + r) * (m_columns + 1) + c)] = p;
            }
    std::vector<Cell> cells(static_cast<size_t>(m_columns * rows));
    for (int r = 0; r < m_rows; ++r)
        for (int c = 0; c < m_columns; ++c)
        {
            // The lower half keeps the child and the diagonal.
            const int to = r < row ? r : r + 1;
            cells[static_cast<size_t>(to * m_columns + c)] = std::move(CellAt(c, r));
        }
    m_rows = rows;
    m_points = std::move(points);
    m_cells = std::move(cells);
    FitAllChildren();
}

// Removes a column of cells and one inner line; a neighbour widens to fill the gap, so the outline
// stays. The last remaining column cannot go.
bool MorphEditGrid::DeleteColumn(int column)
{
    if (m_columns <= 1 || column < 0 || column >= m_columns)
        return false;
    // The line that goes: right of the cell, or left of the last one.
    const int line = column < m_columns - 1 ? column + 1 : column;
    const int columns = m_columns - 1;
    std::vector<MJPoint2D> points(static_cast<size_t>((columns + 1) * (m_rows + 1) * m_layers));
    for (int layer = 0; layer < m_layers; ++layer)
        for (int r = 0; r <= m_rows; ++r)
            for (int c = 0; c <= columns; ++c)
                points[static_cast<size_t>(((m_rows + 1) * layer + r) * (columns + 1) + c)] =
                    Point(c < line ? c : c + 1, r, layer);
    std::vector<Cell> cells(static_cast<size_t>(columns * m_rows));
    // The deleted column's cells are not carried over, so their children go with the old array.
    for (int r = 0; r < m_rows; ++r)
        for (int c = 0; c < m_columns; ++c)
            if (c != column)
                cells[static_cast<size_t>(r * columns + (c < column ? c : c - 1))] =
                    std::move(CellAt(c, r));
    m_columns = columns;
    m_points = std::move(points);
    m_cells = std::move(cells);
    FitAllChildren();
    return true;
}

bool MorphEditGrid::DeleteRow(int row)
{
    if (m_rows <= 1 || row < 0 || row >= m_rows)
        return false;
    // The row below grows upwards over the gap, or, when the last row goes, the one above it grows
    // downwards.
    const int line = row < m_rows - 1 ? row + 1 : row;
    const int rows = m_rows - 1;
    std::vector<MJPoint2D> points(static_cast<size_t>((m_columns + 1) * (rows + 1) * m_layers));
    for (int layer = 0; layer < m_layers; ++layer)
        for (int r = 0; r <= rows; ++r)
            for (int c = 0; c <= m_columns; ++c)
                points[static_cast<size_t>(((rows + 1) * layer + r) * (m_columns + 1) + c)] =
                    Point(c, r < line ? r : r + 1, layer);
    std::vector<Cell> cells(static_cast<size_t>(m_columns * rows));
    for (int r = 0; r < m_rows; ++r)
        for (int c = 0; c < m_columns; ++c)
            if (r != row)
                cells[static_cast<size_t>((r < row ? r : r - 1) * m_columns + c)] =
                    std::move(CellAt(c, r));
    m_rows = rows;
    m_points = std::move(points);
    m_cells = std::move(cells);
    FitAllChildren();
    return true;
}

// Spaces all points evenly over the given rectangle but, unlike Reset, keeps the children and
// diagonals. Each child is spread over its own cell in turn: with 4 columns from 0 to 1, the child
// of column 1 runs from 0.25 to 0.5.
void MorphEditGrid::ResetUniform(double x0, double y0, double x1, double y1)
{
    const auto at = [&](int c, int r)
    {
        return MJPoint2D(((m_columns - c) * x0 + c * x1) / m_columns,
                         ((m_rows - r) * y0 + r * y1) / m_rows);
    };
    for (int layer = 0; layer < m_layers; ++layer)
        for (int r = 0; r <= m_rows; ++r)
            for (int c = 0; c <= m_columns; ++c)
                Point(c, r, layer) = at(c, r);
    for (int r = 0; r < m_rows; ++r)
        for (int c = 0; c < m_columns; ++c)
            if (MorphEditGrid* child = CellAt(c, r).child.get())
            {
                const MJPoint2D a = at(c, r);
                const MJPoint2D b = at(c + 1, r + 1);
                child->ResetUniform(a.x, a.y, b.x, b.y);
            }
}

int MorphEditGrid::CountPoints() const
{
    // Counts the points of one layer. A child's corners are points of its parent and are left out:
    // a single cell whose child has 2 by 2 cells counts 4 + 5 = 9.
    int count = (m_columns + 1) * (m_rows + 1) - (m_parent != nullptr ? 4 : 0);
    for (const Cell& cell : m_cells)
        if (cell.child)
            count += cell.child->CountPoints();
    return count;
}

int MorphEditGrid::CountLines() const
{
    // Inner horizontal lines, then for each row its inner vertical lines and diagonals; the
    // outline is not counted. A grid of 2 by 2 has 2 + 6 = 8. A split cell has no diagonal, hence
    // the 1 taken off for each child.
    int count = (m_rows - 1) * m_columns + m_rows * (2 * m_columns - 1);
    for (const Cell& cell : m_cells)
        if (cell.child)
            count += cell.child->CountLines() - 1;
    return count;
}

int MorphEditGrid::CountTriangles() const
{
    // A child's triangles replace the two of its cell: 2 by 2 cells, one of them split 2 by 2,
    // make 8 - 2 + 8 = 14.
    int count = 2 * m_columns * m_rows;
    for (const Cell& cell : m_cells)
        if (cell.child)
            count += cell.child->CountTriangles() - 2;
    return count;
}

// Turns a number below CountPoints into the grid that owns the point and its place there. A grid's
// own points come first, then those of its children in cell order.
bool MorphEditGrid::Locate(int index, MorphEditGrid*& node, int& column, int& row)
{
    if (index < 0)
        return false;
    const int stored = (m_columns + 1) * (m_rows + 1);
    const int own = stored - (m_parent != nullptr ? 4 : 0);
    if (index < own)
    {
        int s = index;
        // A child's numbering skips its four corners.
        if (m_parent != nullptr)
            s = index < m_columns - 1                ? index + 1
                : index < stored - 4 - m_columns + 1 ? index + 2
                                                     : index + 3;
        node = this;
        column = s % (m_columns + 1);
        row = s / (m_columns + 1);
        return true;
    }
    index -= own;
    for (Cell& cell : m_cells)
    {
        if (!cell.child)
            continue;
        const int count = cell.child->CountPoints();
        if (index < count)
            return cell.child->Locate(index, node, column, row);
        index -= count;
    }
    return false;
}

// Numbers the inner vertical lines first, then the inner horizontal ones, then cell by cell the
// diagonal or all the lines of the child.
bool MorphEditGrid::GetLine(int index, int layer, MJPoint2D& start, MJPoint2D& end) const
{
    if (index < 0)
        return false;
    const int vertical = (m_columns - 1) * m_rows;
    // With a single column there are no inner vertical lines, so the divisions by m_columns - 1
    // below are not reached.
    if (index < vertical)
    {
        const int c = index % (m_columns - 1) + 1;
        const int r = index / (m_columns - 1);
        start = Point(c, r, layer);
        end = Point(c, r + 1, layer);
        return true;
    }
    index -= vertical;
    const int horizontal = (m_rows - 1) * m_columns;
    if (index < horizontal)
    {
        const int r = index / m_columns + 1;
        const int c = index % m_columns;
        start = Point(c, r, layer);
        end = Point(c + 1, r, layer);
        return true;
    }
    index -= horizontal;
    for (int r = 0; r < m_rows; ++r)
        for (int c = 0; c < m_columns; ++c)
        {
            const Cell& cell = CellAt(c, r);
            if (cell.child)
            {
                const int count = cell.child->CountLines();
                if (index < count)
                    return cell.child->GetLine(index, layer, start, end);
                index -= count;
                continue;
            }
            if (index == 0)
            {
                // Must pick the same corners as CellTriangles, or the line would not be the edge
                // its two triangles share.
                start = cell.diagonal ? Point(c, r, layer) : Point(c, r + 1, layer);
                end = cell.diagonal ? Point(c + 1, r + 1, layer) : Point(c + 1, r, layer);
                return true;
            }
            --index;
        }
    return false;
}

// Walks the cells row by row, taking two numbers for a plain cell and the child's whole count for
// a split one. Without children, index 5 is the second triangle of the third cell.
bool MorphEditGrid::GetTriangle(int index, int layer, MJPoint2D& p0, MJPoint2D& p1,
                                MJPoint2D& p2) const
{
    if (index < 0)
        return false;
    for (int r = 0; r < m_rows; ++r)
        for (int c = 0; c < m_columns; ++c)
        {
            const Cell& cell = CellAt(c, r);
            if (cell.child)
            {
                const int count = cell.child->CountTriangles();
                if (index < count)
                    return cell.child->GetTriangle(index, layer, p0, p1, p2);
                index -= count;
                continue;
            }
            if (index < 2)
            {
                MJPoint2D t[2][3];
                CellTriangles(c, r, layer, t);
                p0 = t[index][0];
                p1 = t[index][1];
                p2 = t[index][2];
                return true;
            }
            index -= 2;
        }
    return false;
}

// Gives the innermost cell under the point. Edges belong to both sides, so a point on a shared
// edge goes to the cell met first. Without a hit, node, column and row stay as they were.
bool MorphEditGrid::FindCell(const MJPoint2D& point, int layer, MorphEditGrid*& node, int& column,
                             int& row)
{
    for (int r = 0; r < m_rows; ++r)
        for (int c = 0; c < m_columns; ++c)
        {
            Cell& cell = CellAt(c, r);
            if (cell.child)
            {
                if (cell.child->FindCell(point, layer, node, column, row))
                    return true;
                continue;
            }
            MJPoint2D t[2][3];
            CellTriangles(c, r, layer, t);
            for (const auto& triangle : t)
                if (InTriangle(point, triangle[0], triangle[1], triangle[2]))
                {
                    node = this;
                    column = c;
                    row = r;
                    return true;
                }
        }
    return false;
}

// The number of layers is not stored, so the grid that reads this must already have as many. A
// child follows directly after the flags of its cell, in a folder of its own.
void MorphEditGrid::Write(ZANStructuredFile* file) const
{
    ZANStructuredFolder folder(*file, 0);
    file->WriteInt(m_columns);
    file->WriteInt(m_rows);
    for (const MJPoint2D& p : m_points)
    {
        file->WriteDouble(p.x);
        file->WriteDouble(p.y);
    }
    for (const Cell& cell : m_cells)
    {
        file->WriteInt((cell.diagonal ? 1 : 0) | (cell.child ? 2 : 0));
        if (cell.child)
            cell.child->Write(file);
    }
}

void MorphEditGrid::Read(ZANStructuredFile* file, int depth)
{
    if (depth > ms_deepest_nesting)
        throw ZANStructuredFile::ReadFailedException();
    ZANStructuredFolder folder(*file, 0);
    int columns = 0;
    int rows = 0;
    file->ReadInt(columns);
    file->ReadInt(rows);
    // Tested before anything is allocated, so a damaged count can't ask for a huge array.
    if (columns < 1 || rows < 1 || columns > ms_most_cells || rows > ms_most_cells)
        throw ZANStructuredFile::ReadFailedException();
    std::vector<MJPoint2D> points(static_cast<size_t>((columns + 1) * (rows + 1) * m_layers));
    for (MJPoint2D& p : points)
    {
        file->ReadDouble(p.x);
        file->ReadDouble(p.y);
        if (!InUnitSquare(p))
            throw ZANStructuredFile::ReadFailedException();
    }
    // The grid changes only once all its points have been read and accepted.
    m_columns = columns;
    m_rows = rows;
    m_points = std::move(points);
    m_cells.clear();
    m_cells.resize(static_cast<size_t>(columns * rows));
    for (Cell& cell : m_cells)
    {
        int flags = 0;
        file->ReadInt(flags);
        cell.diagonal = (flags & 1) != 0;
        if ((flags & 2) != 0)
        {
            // The child is made with this grid's layer count, which its own Read needs to know how
            // many points to expect. Its points are stored in the coordinates of the whole square,
            // so no fitting follows.
            cell.child = std::make_unique<MorphEditGrid>(this, m_layers);
            cell.child->Read(file, depth + 1);
        }
    }
}
