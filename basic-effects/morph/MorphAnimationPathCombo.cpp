/*
 * Shows animation paths as a grid of small drawings, four wells across, and reports which one is
 * chosen. AddPath takes over a path and gives its new well the path's index in m_paths as data.
 * Selecting and drawing go from a well back to its path through that index, checking its range
 * first, so paths must keep the order in which they were added.
 */
#include "basic-effects/morph/MorphAnimationPathCombo.h"

#include "MJUTIL/MJRect.h"
#include "platform/draw/MJDC.h"
#include "platform/draw/MJPen.h"
#include "platform/draw/MJSystemTables.h"

namespace
{
constexpr int ms_well_side = 40;
constexpr MJColour ms_path_colour = 170;

// The path drawn through the well's device context.
class DCTarget : public MJGeometry::MJPathDrawTarget
{
public:
    explicit DCTarget(MJDC& dc) : m_dc(dc) {}
    void MoveTo(int x, int y) override { m_dc.MoveTo(x, y); }
    void LineTo(int x, int y) override { m_dc.LineTo(x, y); }
    void PolyBezier(const Point* points, int count) override
    {
        // The points are copied because the device context takes MJDrawPoint, not the path's own
        // Point type.
        std::vector<MJDrawPoint> drawn;
        drawn.reserve(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i)
            drawn.emplace_back(points[i].x, points[i].y);
        m_dc.PolyBezier(drawn.data(), count);
    }
    void FillEllipse(int left, int top, int right, int bottom, std::uint32_t colour) override
    {
        // The earlier brush is put back afterwards, so a filled ellipse does not affect what is
        // drawn next.
        const MJBrush previous = m_dc.SelectBrush(MJBrush::Solid(colour));
        m_dc.Ellipse(MJDrawRect(left, top, right, bottom));
        m_dc.SelectBrush(previous);
    }

private:
    MJDC& m_dc;
};
} // namespace

MorphAnimationPathCombo::MorphAnimationPathCombo()
{
    SetWellsAcross(4);
    SetWellSize({ms_well_side, ms_well_side});
}

MorphAnimationPathCombo::~MorphAnimationPathCombo()
{
    while (!m_paths.empty())
        m_paths.pop_back();
}

void MorphAnimationPathCombo::AddPath(MJAutoPtr2<MJGeometry::MJAnimationPath2D>& path)
{
    if (!path)
        return;
    m_paths.emplace_back(path.Detach());
    AddWell(MJString(""), static_cast<std::intptr_t>(m_paths.size() - 1));
}

// Compares paths by value, so an equal path held elsewhere finds its well. The first match wins;
// with none, the selection is set to -1.
void MorphAnimationPathCombo::SelectPath(const MJGeometry::MJAnimationPath2D& path)
{
    for (int well = 0; well < GetWellCount(); ++well)
    {
        const std::intptr_t index = GetEntry(well)->data;
        if (index >= 0 && index < static_cast<std::intptr_t>(m_paths.size()) &&
            *m_paths[static_cast<size_t>(index)] == path)
        {
            SetSelection(well);
            return;
        }
    }
    SetSelection(-1);
}

// The path returned still belongs to the combo. Null when the selected data is not an index into
// m_paths.
const MJGeometry::MJAnimationPath2D* MorphAnimationPathCombo::GetSelectedPath() const
{
    const std::intptr_t index = GetSelectedEntry(-1);
    if (index < 0 || index >= static_cast<std::intptr_t>(m_paths.size()))
        return nullptr;
    return m_paths[static_cast<size_t>(index)].get();
}

void MorphAnimationPathCombo::DrawWell(MJDC& dc, const MJDrawRect& rect, int index, bool)
{
    dc.FillRect(rect, MJBrush::Solid(MJGetSysColour(MJSysColour::Window)));
    const MJGridCombo::Entry* entry = GetEntry(index);
    if (entry == nullptr || entry->data < 0 ||
        entry->data >= static_cast<std::intptr_t>(m_paths.size()))
        return;
    // Leaves a margin of 3 on each side: a well from 0 to 40 draws between 3 and 37.
    MJRect square(rect.left + 3, rect.top + 3, rect.right - 3, rect.bottom - 3);
    // A well too small to hold a square draws no path.
    if (square.right <= square.left || square.bottom <= square.top)
        return;
    square.AspectTo(1, 1, 1);
    const MJPen pen = dc.SelectPen(MJPen::Solid(ms_path_colour));
    DCTarget target(dc);
    // The path's unit square, 0 to 1 both ways, is laid over the well's square.
    m_paths[static_cast<size_t>(entry->data)]->DrawPath(
        target, MJDrawRect(square.left, square.top, square.right, square.bottom),
        MJGeometry::MJRect2D(0, 0, 1, 1));
    dc.SelectPen(pen);
}

// DrawWell ignores its last argument, so a selected well is drawn like the others.
void MorphAnimationPathCombo::DrawSelectedWell(MJDC& dc, const MJDrawRect& rect, int index)
{
    DrawWell(dc, rect, index, true);
}
