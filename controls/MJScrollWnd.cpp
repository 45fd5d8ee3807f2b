/*
 * Joins a child window to the scroll manager it inherits: bar requests, wheel turns and size
 * changes go to the manager, which holds the position. When that position changes, the whole
 * client is marked for redrawing, and Draw passes the current position to DrawScrolled.
 */
#include "controls/MJScrollWnd.h"

#include "platform/draw/MJDC.h"
#include "platform/draw/MJSystemTables.h"
#include "platform/gui/MJMouseWheel.h"

bool MJScrollWnd::Create(std::uint32_t style, const MJDrawRect& rect, MJWnd* parent, unsigned id)
{
    if (!CreateControl(style | MJWS::Child | MJWS::HScroll | MJWS::VScroll, rect, parent, id))
        return false;
    SetScrollbarInformation();
    return true;
}

void MJScrollWnd::DrawScrolled(MJDC& dc, MJDrawPoint)
{
    dc.FillSolidRect(GetClientRect(), MJGetSysColour(MJSysColour::Window));
}

void MJScrollWnd::ScrollPositionChanged(MJDrawPoint)
{
    Invalidate(false);
}

void MJScrollWnd::Draw(MJDC& dc)
{
    DrawScrolled(dc, GetScrollPosition());
}

bool MJScrollWnd::MouseWheel(int delta, MJDrawPoint, unsigned)
{
    // One notch away from the user gives 3 lines, so with the default line of 16 pixels the view
    // moves by -48, towards the top.
    const int lines = 3 * delta / MJWheel::Delta;
    if (lines == 0)
        return false;
    Scroll(0, -lines * GetScrollLine(), true);
    return true;
}

void MJScrollWnd::OnHScroll(unsigned request, int, MJWindowHandle)
{
    HandleHScroll(request);
}

void MJScrollWnd::OnVScroll(unsigned request, int, MJWindowHandle)
{
    HandleVScroll(request);
}

void MJScrollWnd::OnSize(MJSizeKind kind, MJDrawSize size)
{
    MJControlBase::OnSize(kind, size);
    SetScrollbarInformation();
}
