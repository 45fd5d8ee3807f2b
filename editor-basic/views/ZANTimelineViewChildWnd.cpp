#include "editor-basic/views/ZANTimelineViewChildWnd.h"

#include "editor-basic/views/ZANTimelineView.h"

bool ZANTimelineViewChildWnd::Create(const MJDrawRect& rect, unsigned id)
{
    if (!CreateControl(MJWS::Child | MJWS::Visible, rect, m_owner, id))
        return false;
    SetWindowText(m_name);
    return true;
}

void ZANTimelineViewChildWnd::Refresh()
{
    if (!IsWindow())
        return;
    Invalidate(false);
    UpdateWindow();
}

void ZANTimelineViewChildWnd::TimelineChanged()
{
    if (IsWindow())
        Invalidate(false);
}
