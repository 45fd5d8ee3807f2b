/*
 * Lays numbered wells out row by row and lets the user select one with the mouse or the keys.
 * GetWellRect gives the layout to both HitTest and Draw, so what is hit is what is drawn. Mouse
 * input and the arrow keys go through Pick, which updates the selection first and then tells the
 * parent, with NotifyChanging while the choice is still moving and NotifyChosen once it is made.
 * The selection is -1 or the index of an existing well.
 */
#include "controls/MJWellGridControl.h"

#include <algorithm>

#include "controls/MJControlDraw.h"
#include "platform/draw/MJDC.h"
#include "platform/draw/MJSystemTables.h"
#include "platform/gui/MJVirtualKeys.h"
#include "platform/gui/MJWindowManager.h"

namespace
{
// A well's frame: one pixel round the inside, and one more for the selection.
constexpr int WellFrame = 2;
} // namespace

MJWellGridControl::MJWellGridControl()
{
    // Dialog navigation would otherwise take the arrow keys, and OnKeyDown would not get them.
    SetDlgCode(MJDlgCode::WantArrows);
}

bool MJWellGridControl::Create(const MJDrawRect& rect, MJWnd* parent, unsigned id)
{
    return CreateControl(MJWS::Child | MJWS::Visible | MJWS::TabStop, rect, parent, id);
}

void MJWellGridControl::SetWellsAcross(int across)
{
    // At least 1, since GetWellRect and GetIdealSize divide by it.
    m_across = std::max(across, 1);
    if (IsWindow())
        Invalidate(false);
}

void MJWellGridControl::SetWellSize(MJDrawSize size)
{
    m_wellSize = MJDrawSize(std::max(size.cx, 1), std::max(size.cy, 1));
    if (IsWindow())
        Invalidate(false);
}

void MJWellGridControl::SetWellCount(int count)
{
    m_count = std::max(count, 0);
    // A selection whose well is gone is dropped without telling the parent: with well 7 selected,
    // a count of 4 leaves -1.
    if (m_selection >= m_count)
        m_selection = -1;
    if (IsWindow())
        Invalidate(false);
}

void MJWellGridControl::SetSelection(int index)
{
    const int selection = index >= 0 && index < m_count ? index : -1;
    if (selection == m_selection)
        return;
    m_selection = selection;
    if (IsWindow())
        Invalidate(false);
}

MJDrawRect MJWellGridControl::GetWellRect(int index) const
{
    if (index < 0 || index >= m_count)
        return MJDrawRect();
    const int w = m_wellSize.cx + 2 * WellFrame;
    const int h = m_wellSize.cy + 2 * WellFrame;
    const int x = Margin + (index % m_across) * (w + Gap);
    const int y = Margin + (index / m_across) * (h + Gap);
    return MJDrawRect(x, y, x + w, y + h);
}

int MJWellGridControl::HitTest(MJDrawPoint point) const
{
    // Wells are few (a palette at most): a walk is plain and exact.
    for (int i = 0; i < m_count; ++i)
        if (GetWellRect(i).Contains(point))
            return i;
    return -1;
}

MJDrawSize MJWellGridControl::GetIdealSize() const
{
    const int columns = std::min(std::max(m_count, 1), m_across);
    // Rounds up so that a part-filled last row counts: 10 wells, 4 across, give (10 + 3) / 4 = 3
    // rows.
    const int rows = std::max((m_count + m_across - 1) / m_across, 1);
    return MJDrawSize(2 * Margin + columns * (m_wellSize.cx + 2 * WellFrame) + (columns - 1) * Gap,
                      2 * Margin + rows * (m_wellSize.cy + 2 * WellFrame) + (rows - 1) * Gap);
}

// An index below 0 (a point outside the wells) keeps the selection and tells nobody. A repeat of
// the selected well is dropped for NotifyChanging, so dragging about inside it stays silent, but
// NotifyChosen is sent even then. False means the control went during the notification, so the
// caller must not touch it again.
bool MJWellGridControl::Pick(int index, int code)
{
    if (index < 0)
        return true;
    if (index == m_selection && code == NotifyChanging)
        return true;
    SetSelection(index);
    MJWndAlive alive(*this);
    NotifyParent(code);
    return static_cast<bool>(alive);
}

void MJWellGridControl::LeftMouseDown(MJDrawPoint point, unsigned)
{
    if (MJWindowManager::GetFocus() != this)
        SetFocus();
}

void MJWellGridControl::LeftMouseClick(MJDrawPoint point, unsigned)
{
    Pick(HitTest(point), NotifyChosen);
}

void MJWellGridControl::UpdateLeftDrag(MJDrawPoint point, unsigned)
{
    Pick(HitTest(point), NotifyChanging);
}

void MJWellGridControl::EndLeftDrag(MJDrawPoint point, unsigned)
{
    Pick(HitTest(point), NotifyChosen);
}

void MJWellGridControl::OnKeyDown(unsigned key, std::uint32_t keyData)
{
    if (m_count == 0 || IsButtonDown())
    {
        MJControlBase::OnKeyDown(key, keyData);
        return;
    }
    const int current = m_selection;
    int next = current;
    switch (key)
    {
    case MJVK::Left:
        next = current < 0 ? 0 : std::max(current - 1, 0);
        break;
    case MJVK::Right:
        next = current < 0 ? 0 : std::min(current + 1, m_count - 1);
        break;
    case MJVK::Up:
        next = current < 0 ? 0 : (current >= m_across ? current - m_across : current);
        break;
    case MJVK::Down:
        // Down stays put when no well lies directly below: of 10 wells, 4 across, 7 + 4 is 11, so
        // 7 stays selected.
        next = current < 0 ? 0 : (current + m_across < m_count ? current + m_across : current);
        break;
    case MJVK::Return:
    case MJVK::Space:
        if (current >= 0)
            NotifyParent(NotifyChosen);
        return;
    default:
        MJControlBase::OnKeyDown(key, keyData);
        return;
    }
    // At an edge next equals the selection, and Pick drops the step.
    Pick(next, NotifyChanging);
}

void MJWellGridControl::OnSetFocus(MJWindowHandle previous)
{
    MJControlBase::OnSetFocus(previous);
    // The selection ring's colour depends on the focus, so gaining or losing it needs a redraw.
    Invalidate(false);
}

void MJWellGridControl::OnKillFocus(MJWindowHandle next)
{
    MJControlBase::OnKillFocus(next);
    Invalidate(false);
}

void MJWellGridControl::DrawWell(MJDC&, const MJDrawRect&, int) {}

void MJWellGridControl::Draw(MJDC& dc)
{
    dc.FillSolidRect(GetClientRect(), MJGetSysColour(MJSysColour::BtnFace));
    const MJColour shadow = MJGetSysColour(MJSysColour::BtnShadow);
    const MJColour selected = MJGetSysColour(
        MJWindowManager::GetFocus() == this ? MJSysColour::Highlight : MJSysColour::WindowText);
    for (int i = 0; i < m_count; ++i)
    {
        const MJDrawRect well = GetWellRect(i);
        // An unselected well's ring runs from frame to inside, 1 pixel thick; the selected one
        // starts at well and is 2 thick, so selecting never shifts the contents.
        const MJDrawRect frame(well.left + 1, well.top + 1, well.right - 1, well.bottom - 1);
        const MJDrawRect inside(well.left + WellFrame, well.top + WellFrame, well.right - WellFrame,
                                well.bottom - WellFrame);
        if (i == m_selection)
            MJControlDraw::DrawSolidRing(dc, well, inside, selected);
        else
            MJControlDraw::DrawSolidRing(dc, frame, inside, shadow);
        // Saved for each well, so that neither the clip nor a state DrawWell changes carries over
        // to the next one.
        dc.SaveDC();
        dc.IntersectClipRect(inside);
        DrawWell(dc, inside, i);
        dc.RestoreDC(-1);
    }
}
