/*
 * Serves the flat point, line and triangle numbers of a MorphTriangulation from a tree of
 * MorphEditGrid nodes. A call that takes a point number first asks the root's Locate for the node,
 * column and row, and then passes the work to that node. Lines and triangles are looked up through
 * the root, apart from its four outer borders, which GetLine adds itself. MakeDefault and ReadGrid
 * replace the whole tree, and the lookups rely on m_root being set.
 */
#include "basic-effects/morph/MorphEditGridTriangulation.h"

#include "editor-core/model/ZANStructuredFile.h"

using MJGeometry::MJPoint2D;

namespace
{
constexpr int ms_most_layers = 16;
} // namespace

MorphEditGridTriangulation::MorphEditGridTriangulation(int layers)
{
    MakeDefault(layers);
}

MorphEditGridTriangulation::MorphEditGridTriangulation(const MorphEditGridTriangulation& other)
    : MorphTriangulation(other), m_layers(other.m_layers),
      m_root(std::make_unique<MorphEditGrid>(*other.m_root, nullptr))
{
}

MorphEditGridTriangulation::~MorphEditGridTriangulation() = default;

// A count below 1 becomes 1. The old tree is destroyed here, so node pointers taken earlier from
// GetRoot or FindCell no longer hold.
void MorphEditGridTriangulation::MakeDefault(int layers)
{
    m_layers = std::max(layers, 1);
    m_root = std::make_unique<MorphEditGrid>(nullptr, m_layers);
    m_root->Reset(4, 4);
}

// The caller owns the copy.
MorphTriangulation* MorphEditGridTriangulation::Clone() const
{
    return new MorphEditGridTriangulation(*this);
}

const MJPoint2D& MorphEditGridTriangulation::GetPoint(int index, int layer) const
{
    MorphEditGrid* node = nullptr;
    int column = 0;
    int row = 0;
    if (!m_root->Locate(index, node, column, row))
    {
        // The method returns a reference, so a number out of range needs an object that outlives
        // the call.
        static const MJPoint2D none;
        return none;
    }
    return node->GetPoint(column, row, layer);
}

void MorphEditGridTriangulation::SetPoint(int index, int layer, const MJPoint2D& point)
{
    MorphEditGrid* node = nullptr;
    int column = 0;
    int row = 0;
    if (m_root->Locate(index, node, column, row))
        node->SetPointAndChildCorners(column, row, layer, point);
}

bool MorphEditGridTriangulation::MovePoint(int index, int layer, MJPoint2D& point)
{
    MorphEditGrid* node = nullptr;
    int column = 0;
    int row = 0;
    if (!m_root->Locate(index, node, column, row))
        return false;
    return node->MovePoint(column, row, layer, point);
}

// Moves the chosen point first and then gives the rest of its line the distance it really went,
// not the distance asked for. If a border stops it after 0.1 of a wanted 0.3, the others are asked
// to move by 0.1.
bool MorphEditGridTriangulation::MoveLine(int index, int layer, const MJPoint2D& point,
                                          bool row_wise)
{
    MorphEditGrid* node = nullptr;
    int column = 0;
    int row = 0;
    if (!m_root->Locate(index, node, column, row))
        return false;
    // Taken by value, because GetPoint returns a reference to the position that MovePoint is about
    // to change.
    const MJPoint2D old = node->GetPoint(column, row, layer);
    MJPoint2D moved = point;
    bool accepted = node->MovePoint(column, row, layer, moved);
    const MJPoint2D by = node->GetPoint(column, row, layer) - old;
    const int last = row_wise ? node->GetColumns() : node->GetRows();
    for (int i = 0; i <= last; ++i)
    {
        const int c = row_wise ? i : column;
        const int r = row_wise ? row : i;
        if (c == column && r == row)
            continue;
        MJPoint2D p = node->GetPoint(c, r, layer) + by;
        // MovePoint stands on the left of the || so that it runs even after an earlier point was
        // accepted.
        accepted = node->MovePoint(c, r, layer, p) || accepted;
    }
    return accepted;
}

bool MorphEditGridTriangulation::MoveRow(int index, int layer, const MJPoint2D& point)
{
    return MoveLine(index, layer, point, true);
}

bool MorphEditGridTriangulation::MoveColumn(int index, int layer, const MJPoint2D& point)
{
    return MoveLine(index, layer, point, false);
}

void MorphEditGridTriangulation::GetLine(int index, int layer, MJPoint2D& start,
                                         MJPoint2D& end) const
{
    // Numbers from inner upwards are the root's borders: with 40 inner lines, 42 is the left one.
    // A number past the last border leaves start and end untouched.
    const int inner = m_root->CountLines();
    if (index < inner)
    {
        m_root->GetLine(index, layer, start, end);
        return;
    }
    const int columns = m_root->GetColumns();
    const int rows = m_root->GetRows();
    switch (index - inner)
    {
    case 0:
        start = m_root->GetPoint(0, 0, layer);
        end = m_root->GetPoint(columns, 0, layer);
        break;
    case 1:
        start = m_root->GetPoint(0, rows, layer);
        end = m_root->GetPoint(columns, rows, layer);
        break;
    case 2:
        start = m_root->GetPoint(0, 0, layer);
        end = m_root->GetPoint(0, rows, layer);
        break;
    case 3:
        start = m_root->GetPoint(columns, 0, layer);
        end = m_root->GetPoint(columns, rows, layer);
        break;
    default:
        break;
    }
}

void MorphEditGridTriangulation::GetTriangle(int index, int layer, MJPoint2D& p0, MJPoint2D& p1,
                                             MJPoint2D& p2) const
{
    m_root->GetTriangle(index, layer, p0, p1, p2);
}

bool MorphEditGridTriangulation::FindCell(const MJPoint2D& point, int layer, MorphEditGrid*& node,
                                          int& column, int& row) const
{
    return m_root->FindCell(point, layer, node, column, row);
}

void MorphEditGridTriangulation::ResetUniform()
{
    m_root->ResetUniform(0, 0, 1, 1);
}

void MorphEditGridTriangulation::Read(ZANStructuredFile* file)
{
    ReadGrid(file, 0);
}

// The new tree is read into a local root and replaces m_root only once it is complete. A
// ReadFailedException at any step ends in MakeDefault, so the object is usable either way.
bool MorphEditGridTriangulation::ReadGrid(ZANStructuredFile* file, int layers)
{
    try
    {
        ZANStructuredFolder folder(*file, 0);
        int stored = 0;
        file->ReadInt(stored);
        // The count is checked before a grid of that many layers is built. With layers 2, a stored
        // 3 is refused and the result is an even grid of 2 layers.
        if (stored < 1 || stored > ms_most_layers || (layers != 0 && stored != layers))
            throw ZANStructuredFile::ReadFailedException();
        auto root = std::make_unique<MorphEditGrid>(nullptr, stored);
        root->Read(file, 0);
        m_layers = stored;
        m_root = std::move(root);
        return true;
    }
    catch (const ZANStructuredFile::ReadFailedException&)
    {
        MakeDefault(layers != 0 ? layers : 2);
        return false;
    }
}

// The order must match ReadGrid: the folder, the layer count, then the root node.
void MorphEditGridTriangulation::Write(ZANStructuredFile* file) const
{
    ZANStructuredFolder folder(*file, 0);
    file->WriteInt(m_layers);
    m_root->Write(file);
}
