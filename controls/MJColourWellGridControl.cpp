/*
 * Holds the list of colours behind a grid of wells and paints each well from it, and also paints a
 * box comparing two colours. The grid base is told only a count and works in indices, which these
 * methods turn back into colours.
 */
#include "controls/MJColourWellGridControl.h"

#include "platform/draw/MJDC.h"
#include "platform/draw/MJSystemTables.h"

void MJColourWellGridControl::SetColours(const std::vector<MJColour>& colours)
{
    // The list is stored before the count is set, so a well drawn because of the new count already
    // finds its colour.
    m_colours = colours;
    SetWellCount(static_cast<int>(m_colours.size()));
}

MJColour MJColourWellGridControl::GetColour(int index) const
{
    return index >= 0 && index < static_cast<int>(m_colours.size())
               ? m_colours[static_cast<std::size_t>(index)]
               : 0;
}

MJColour MJColourWellGridControl::GetSelectedColour(MJColour fallback) const
{
    return GetSelection() >= 0 ? GetColour(GetSelection()) : fallback;
}

void MJColourWellGridControl::DrawWell(MJDC& dc, const MJDrawRect& rect, int index)
{
    dc.FillSolidRect(rect, GetColour(index));
}

bool MJColourComparisonStatic::Create(const MJDrawRect& rect, MJWnd* parent, unsigned id)
{
    return CreateControl(MJWS::Child | MJWS::Visible, rect, parent, id);
}

void MJColourComparisonStatic::SetColours(MJColour original, MJColour current)
{
    m_original = original;
    m_current = current;
    if (IsWindow())
        Invalidate(false);
}

void MJColourComparisonStatic::SetCurrentColour(MJColour current)
{
    SetColours(m_original, current);
}

void MJColourComparisonStatic::Draw(MJDC& dc)
{
    MJDrawRect rect = GetClientRect();
    dc.DrawEdge(rect, MJEdge::Sunken, MJBorder::Rect | MJBorder::Adjust);
    if (rect.Width() <= 0 || rect.Height() <= 0)
        return;
    // With an odd width the right half gets the extra pixel: left 2 and width 9 give middle 6, so
    // 4 pixels against 5.
    const int middle = rect.left + rect.Width() / 2;
    dc.FillSolidRect(MJDrawRect(rect.left, rect.top, middle, rect.bottom), m_original);
    dc.FillSolidRect(MJDrawRect(middle, rect.top, rect.right, rect.bottom), m_current);
}
