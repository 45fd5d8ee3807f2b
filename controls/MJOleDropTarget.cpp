#include "controls/MJOleDropTarget.h"

#include "platform/gui/MJMouseWheel.h"
#include "platform/gui/MJScrollInfo.h"
#include "platform/gui/MJWnd.h"
#include "platform/os/MJOSClock.h"

namespace
{
// -1, 0 or 1: which way a bar can scroll for a point in its edge band.
int ScrollDirection(const MJWnd& window, int bar, int position, int extent)
{
    MJScrollInfo info;
    info.fMask = MJSIF::Range | MJSIF::Page | MJSIF::Pos;
    if (!window.GetScrollInfo(bar, info))
        return 0;
    const int page = info.nPage > 0 ? static_cast<int>(info.nPage) : 1;
    if (position < MJOleDropTarget::ScrollInset && info.nPos > info.nMin)
        return -1;
    if (position >= extent - MJOleDropTarget::ScrollInset && info.nPos + page - 1 < info.nMax)
        return 1;
    return 0;
}
} // namespace

bool MJOleDropTarget::OleRegister(MJWnd* window)
{
    return Register(window);
}

unsigned MJOleDropTarget::DropEffectFromKeys(unsigned keyState)
{
    return (keyState & MJDropKeys::Control) ? MJDropEffect::Copy : MJDropEffect::Move;
}

bool MJOleDropTarget::CanAcceptDrop(MJWnd&, MJDataObject&, MJDrawPoint)
{
    return false;
}

unsigned MJOleDropTarget::OnDragOver(MJWnd& window, MJDataObject& data, unsigned keyState,
                                     MJDrawPoint point)
{
    return CanAcceptDrop(window, data, point) ? DropEffectFromKeys(keyState) : MJDropEffect::None;
}

unsigned MJOleDropTarget::OnDragScroll(MJWnd& window, unsigned keyState, MJDrawPoint point)
{
    const MJDrawRect client = window.GetClientRect();
    const bool inside = client.Contains(point);
    const int vertical =
        inside ? ScrollDirection(window, MJSBBar::Vert, point.y, client.Height()) : 0;
    const int horizontal =
        inside ? ScrollDirection(window, MJSBBar::Horz, point.x, client.Width()) : 0;
    if (vertical == 0 && horizontal == 0)
    {
        m_inBand = false;
        return MJDropEffect::None;
    }
    const std::uint32_t now = MJOSClock::GetMilliseconds();
    if (!m_inBand)
    {
        m_inBand = true;
        m_scrolled = false;
        m_bandSince = now;
    }
    const std::uint32_t wait = m_scrolled ? now - m_lastScroll : now - m_bandSince;
    // While it waits, the drag goes on over the window as anywhere else.
    if (wait < (m_scrolled ? ScrollIntervalMs : ScrollDelayMs))
        return MJDropEffect::None;
    m_scrolled = true;
    m_lastScroll = now;
    MJWndAlive alive(window);
    if (vertical != 0)
        MJScrollLines(window, MJSBBar::Vert, vertical);
    if (alive && horizontal != 0)
        MJScrollLines(window, MJSBBar::Horz, horizontal);
    return MJDropEffect::Scroll | DropEffectFromKeys(keyState);
}

void MJOleDropTarget::OnDragLeave(MJWnd&)
{
    m_inBand = false;
}
