#include "controls/MJScrollManager.h"

#include <algorithm>

#include "platform/controls/MJScrollSteps.h"
#include "platform/gui/MJScrollInfo.h"
#include "platform/gui/MJWnd.h"

void MJScrollManager::SetScrollLine(int pixels)
{
    m_line = std::max(1, pixels);
}

MJDrawPoint MJScrollManager::GetLastPosition()
{
    MJWnd* window = GetWindow();
    if (window == nullptr || !window->IsWindow())
        return MJDrawPoint();
    const MJDrawSize contents = GetScrollContentsSize();
    const MJDrawRect client = window->GetClientRect();
    return MJDrawPoint(std::max(0, contents.cx - client.Width()),
                       std::max(0, contents.cy - client.Height()));
}

void MJScrollManager::Scroll(int dx, int dy, bool redraw)
{
    MJWnd* window = GetWindow();
    if (window == nullptr || !window->IsWindow())
        return;
    const MJDrawPoint last = GetLastPosition();
    const MJDrawPoint to(std::clamp(m_scroll.x + dx, 0, last.x),
                         std::clamp(m_scroll.y + dy, 0, last.y));
    if (to == m_scroll)
        return;
    const MJDrawPoint moved(to.x - m_scroll.x, to.y - m_scroll.y);
    m_scroll = to;
    SetScrollbarInformation();
    ScrollPositionChanged(moved);
    if (redraw && window->IsWindow())
        window->Invalidate(false);
}

void MJScrollManager::SetScrollbarInformation()
{
    MJWnd* window = GetWindow();
    if (window == nullptr || !window->IsWindow())
        return;
    const MJDrawSize contents = GetScrollContentsSize();
    const MJDrawRect client = window->GetClientRect();
    const MJDrawPoint last = GetLastPosition();
    const MJDrawPoint kept(std::clamp(m_scroll.x, 0, last.x), std::clamp(m_scroll.y, 0, last.y));
    if (kept != m_scroll)
    {
        const MJDrawPoint moved(kept.x - m_scroll.x, kept.y - m_scroll.y);
        m_scroll = kept;
        window->Invalidate(false);
        ScrollPositionChanged(moved);
        if (!window->IsWindow())
            return;
    }
    MJScrollInfo info;
    info.fMask = MJSIF::Range | MJSIF::Page | MJSIF::Pos | MJSIF::DisableNoScroll;
    info.nMax = contents.cx - 1;
    info.nPage = static_cast<std::uint32_t>(std::max(0, client.Width()));
    info.nPos = m_scroll.x;
    window->SetScrollInfo(MJSBBar::Horz, info);
    info.nMax = contents.cy - 1;
    info.nPage = static_cast<std::uint32_t>(std::max(0, client.Height()));
    info.nPos = m_scroll.y;
    window->SetScrollInfo(MJSBBar::Vert, info);
}

void MJScrollManager::HandleHScroll(unsigned request)
{
    HandleScroll(false, request);
}

void MJScrollManager::HandleVScroll(unsigned request)
{
    HandleScroll(true, request);
}

void MJScrollManager::HandleMouseWheel(int delta)
{
    MJWnd* window = GetWindow();
    if (window == nullptr || !window->IsWindow())
        return;
    MJScrollSteps steps;
    steps.line = m_line;
    steps.page = std::max(m_line, window->GetClientRect().Height());
    steps.max = GetLastPosition().y;
    const int to = MJScrollWheelTarget(m_wheel, delta, m_scroll.y, steps);
    if (to != m_scroll.y)
        Scroll(0, to - m_scroll.y, true);
}

void MJScrollManager::HandleScroll(bool vertical, unsigned request)
{
    MJWnd* window = GetWindow();
    if (window == nullptr || !window->IsWindow())
        return;
    const MJDrawRect client = window->GetClientRect();
    const int bar = vertical ? MJSBBar::Vert : MJSBBar::Horz;
    const int position = vertical ? m_scroll.y : m_scroll.x;
    const MJDrawPoint last = GetLastPosition();
    MJScrollSteps steps;
    steps.line = m_line;
    steps.page = std::max(m_line, vertical ? client.Height() : client.Width());
    steps.max = vertical ? last.y : last.x;
    const std::optional<int> to = MJScrollRequestTarget(
        request, position, MJScrollTrackPosition(*window, bar, position), steps);
    if (!to)
        return;
    if (vertical)
        Scroll(0, *to - position, true);
    else
        Scroll(*to - position, 0, true);
}

void MJScrollManager::ScrollPositionChanged(MJDrawPoint) {}
