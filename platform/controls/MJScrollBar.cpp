#include "platform/controls/MJScrollBar.h"

#include <algorithm>
#include <cstdint>

#include "platform/controls/MJClassicDraw.h"
#include "platform/controls/MJControlClasses.h"
#include "platform/draw/MJDC.h"
#include "platform/draw/MJSystemTables.h"
#include "platform/gui/MJMessageQueue.h"
#include "platform/gui/MJPaintDC.h"
#include "platform/gui/MJVirtualKeys.h"
#include "platform/gui/MJWindowManager.h"

namespace
{
constexpr unsigned RepeatTimer = 1;
// How far across the bar a dragged thumb may go before it snaps back.
constexpr int SnapDistance = 40;
} // namespace

MJScrollBar::MJScrollBar()
{
    MJRegisterControlClasses();
}

bool MJScrollBar::Create(std::uint32_t style, const MJDrawRect& rect, MJWnd* parent, unsigned id)
{
    return CreateEx(0, "ScrollBar", "", style | MJWS::Child, rect, parent, id);
}

int MJScrollBar::MaxPos() const
{
    return static_cast<int>(
        std::max<std::int64_t>(m_min, m_max - std::max<std::int64_t>(m_page - 1, 0)));
}

bool MJScrollBar::Usable() const
{
    return m_max > m_min && m_page <= std::int64_t{m_max} - m_min;
}

unsigned MJScrollBar::DisabledArrows() const
{
    return m_noScroll ? MJESB::DisableBoth : m_arrows;
}

bool MJScrollBar::TakesInput() const
{
    return IsWindowEnabled() && DisabledArrows() != MJESB::DisableBoth;
}

std::intptr_t MJScrollBar::WindowProc(MJMessage& msg)
{
    switch (msg.message)
    {
    case MJSBM::SetPos:
    {
        int previous = m_pos;
        MJScrollInfo info;
        info.fMask = MJSIF::Pos;
        info.nPos = static_cast<int>(msg.param);
        SetInfo(info, msg.data != 0);
        return previous;
    }
    case MJSBM::GetPos:
        return m_pos;
    case MJSBM::SetRange:
    case MJSBM::SetRangeRedraw:
    {
        int previous = m_pos;
        MJScrollInfo info;
        info.fMask = MJSIF::Range;
        info.nMin = static_cast<int>(msg.param);
        info.nMax = static_cast<int>(msg.data);
        SetInfo(info, msg.message == MJSBM::SetRangeRedraw);
        return previous;
    }
    case MJSBM::GetRange:
        if (auto* min = reinterpret_cast<int*>(msg.param))
            *min = m_min;
        if (auto* max = reinterpret_cast<int*>(msg.data))
            *max = m_max;
        return 0;
    case MJSBM::EnableArrows:
    {
        unsigned arrows = static_cast<unsigned>(msg.param) & MJESB::DisableBoth;
        if (arrows == m_arrows)
            return 0;
        m_arrows = arrows;
        Redraw();
        return 1;
    }
    case MJSBM::SetScrollInfo:
    {
        auto* info = reinterpret_cast<const MJScrollInfo*>(msg.data);
        return info ? SetInfo(*info, msg.param != 0) : m_pos;
    }
    case MJSBM::GetScrollInfo:
    {
        auto* info = reinterpret_cast<MJScrollInfo*>(msg.data);
        if (!info || !(info->fMask & MJSIF::All))
            return 0;
        if (info->fMask & MJSIF::Range)
        {
            info->nMin = m_min;
            info->nMax = m_max;
        }
        if (info->fMask & MJSIF::Page)
            info->nPage = static_cast<std::uint32_t>(std::min<std::int64_t>(m_page, UINT32_MAX));
        if (info->fMask & MJSIF::Pos)
            info->nPos = m_pos;
        if (info->fMask & MJSIF::TrackPos)
            info->nTrackPos = m_pressed == Part::Thumb ? m_trackPos : m_pos;
        return 1;
    }
    default:
        break;
    }
    return MJTypedWnd::WindowProc(msg);
}

int MJScrollBar::SetInfo(const MJScrollInfo& info, bool redraw)
{
    if (info.fMask & MJSIF::Range)
    {
        m_min = info.nMin;
        // A reversed range is taken as empty rather than turned around.
        m_max = std::max(info.nMin, info.nMax);
    }
    if (info.fMask & MJSIF::Page)
        m_page = std::min<std::int64_t>(info.nPage, std::int64_t{m_max} - m_min + 1);
    else
        m_page = std::min<std::int64_t>(m_page, std::int64_t{m_max} - m_min + 1);
    if (info.fMask & MJSIF::Pos)
        m_pos = info.nPos;
    m_pos = std::clamp(m_pos, m_min, MaxPos());
    if (info.fMask & (MJSIF::Range | MJSIF::Page))
    {
        if (!Usable() && (info.fMask & MJSIF::DisableNoScroll))
            m_noScroll = true;
        else if (Usable())
            m_noScroll = false;
    }
    if (redraw)
        Redraw();
    return m_pos;
}

void MJScrollBar::Redraw()
{
    Invalidate(false);
    UpdateWindow();
}

MJScrollBar::Layout MJScrollBar::LayoutFor(int trackPos) const
{
    MJDrawRect client = GetClientRect();
    int length = IsVertical() ? client.bottom - client.top : client.right - client.left;
    int thickness = IsVertical() ? client.right - client.left : client.bottom - client.top;
    Layout layout;
    layout.length = length;
    layout.arrow = std::min(thickness, length / 2);
    int track = length - 2 * layout.arrow;
    if (!IsWindowEnabled() || m_noScroll || m_max <= m_min)
        return layout;
    std::int64_t range = std::int64_t{m_max} - m_min + 1;
    int thumb = m_page > 0 ? static_cast<int>(track * m_page / range) : thickness;
    thumb = std::max(thumb, MinThumb);
    if (thumb >= track)
        return layout;
    std::int64_t span = std::int64_t{MaxPos()} - m_min;
    int offset =
        span > 0 ? static_cast<int>((track - thumb) * (std::int64_t{trackPos} - m_min) / span) : 0;
    layout.thumbStart = layout.arrow + offset;
    layout.thumbLength = thumb;
    return layout;
}

MJScrollBar::Layout MJScrollBar::GetLayout() const
{
    return LayoutFor(m_pressed == Part::Thumb ? m_trackPos : m_pos);
}

MJScrollBar::Part MJScrollBar::HitTest(int along) const
{
    Layout layout = GetLayout();
    if (along < 0 || along >= layout.length)
        return Part::None;
    if (along < layout.arrow)
        return Part::UpArrow;
    if (along >= layout.length - layout.arrow)
        return Part::DownArrow;
    if (layout.thumbLength == 0)
        return Part::None;
    if (along < layout.thumbStart)
        return Part::PageUp;
    if (along >= layout.thumbStart + layout.thumbLength)
        return Part::PageDown;
    return Part::Thumb;
}

MJDrawRect MJScrollBar::PartRect(int start, int end) const
{
    MJDrawRect client = GetClientRect();
    if (IsVertical())
        return MJDrawRect(client.left, start, client.right, end);
    return MJDrawRect(start, client.top, end, client.bottom);
}

void MJScrollBar::Request(unsigned code, int pos)
{
    if (MJWnd* parent = GetParentWindow())
        parent->SendMessage(IsVertical() ? MJMsg::VScroll : MJMsg::HScroll,
                            (static_cast<std::uintptr_t>(pos & 0xFFFF) << 16) | code, GetHandle());
}

void MJScrollBar::OnLButtonDown(unsigned, MJDrawPoint point)
{
    if (!TakesInput() || m_pressed != Part::None)
        return;
    Part part = HitTest(Along(point));
    unsigned disabled = DisabledArrows();
    if (part == Part::None || (part == Part::UpArrow && (disabled & MJESB::DisableUp)) ||
        (part == Part::DownArrow && (disabled & MJESB::DisableDown)))
        return;
    m_pressed = part;
    m_over = true;
    m_pointer = Along(point);
    SetCapture();
    if (part == Part::Thumb)
    {
        m_trackPos = m_dragStartPos = m_pos;
        m_dragOffset = m_pointer - GetLayout().thumbStart;
        return;
    }
    Redraw();
    m_firstRepeat = true;
    MJMessageQueue::SetTimer(this, RepeatTimer, FirstRepeatMs);
    Repeat();
}

void MJScrollBar::OnLButtonDblClk(unsigned keys, MJDrawPoint point)
{
    OnLButtonDown(keys, point);
}

void MJScrollBar::Repeat()
{
    if (!m_over)
        return;
    switch (m_pressed)
    {
    case Part::UpArrow:
        Request(MJSB::LineUp);
        break;
    case Part::DownArrow:
        Request(MJSB::LineDown);
        break;
    case Part::PageUp:
    case Part::PageDown:
        // Pages go on until the thumb reaches the pointer.
        if (HitTest(m_pointer) == m_pressed)
            Request(m_pressed == Part::PageUp ? MJSB::PageUp : MJSB::PageDown);
        break;
    default:
        break;
    }
}

void MJScrollBar::OnTimer(unsigned id)
{
    if (id != RepeatTimer || m_pressed == Part::None)
        return;
    if (m_firstRepeat)
    {
        m_firstRepeat = false;
        MJMessageQueue::SetTimer(this, RepeatTimer, RepeatMs);
    }
    Repeat();
}

void MJScrollBar::OnMouseMove(unsigned, MJDrawPoint point)
{
    if (m_pressed == Part::None)
        return;
    m_pointer = Along(point);
    if (m_pressed != Part::Thumb)
    {
        // An arrow acts only while the pointer is on it; a track press while it is on the bar.
        bool over = PartRect(0, GetLayout().length).Contains(point);
        if (m_pressed == Part::UpArrow || m_pressed == Part::DownArrow)
            over = over && HitTest(m_pointer) == m_pressed;
        if (over != m_over)
        {
            m_over = over;
            Redraw();
        }
        return;
    }
    // The owner may move the bar while it hears the drag: the thumb's size
    // does not depend on the position, and a snap goes back to the start.
    Layout start = LayoutFor(m_pos);
    int track = start.length - 2 * start.arrow - start.thumbLength;
    int thickness = IsVertical() ? GetClientRect().Width() : GetClientRect().Height();
    int newPos = m_dragStartPos;
    // Dragged too far off the bar, the thumb goes back to where it started.
    if (Across(point) >= -SnapDistance && Across(point) < thickness + SnapDistance && track > 0)
    {
        int offset = std::clamp(m_pointer - m_dragOffset - start.arrow, 0, track);
        std::int64_t span = std::int64_t{MaxPos()} - m_min;
        newPos = static_cast<int>(m_min + (offset * span + track / 2) / track);
    }
    if (newPos == m_trackPos)
        return;
    m_trackPos = newPos;
    Redraw();
    Request(MJSB::ThumbTrack, m_trackPos);
}

void MJScrollBar::OnLButtonUp(unsigned, MJDrawPoint)
{
    if (m_pressed != Part::None)
        EndTracking(true);
}

void MJScrollBar::EndTracking(bool released)
{
    Part pressed = m_pressed;
    int trackPos = m_trackPos;
    m_pressed = Part::None;
    MJMessageQueue::KillTimer(this, RepeatTimer);
    MJWndAlive alive(*this);
    if (MJWindowManager::GetCapture() == this)
        MJWindowManager::ReleaseCapture();
    if (!alive)
        return;
    Redraw();
    if (pressed == Part::Thumb && released)
        Request(MJSB::ThumbPosition, trackPos);
    if (alive)
        Request(MJSB::EndScroll);
}

void MJScrollBar::OnCaptureChanged(MJWindowHandle newCapture)
{
    if (m_pressed != Part::None && newCapture != GetHandle())
        EndTracking(false);
}

void MJScrollBar::OnCancelMode()
{
    if (m_pressed != Part::None)
        EndTracking(false);
}

void MJScrollBar::OnKeyDown(unsigned key, std::uint32_t)
{
    if (!TakesInput())
        return;
    switch (key)
    {
    case MJVK::Up:
    case MJVK::Left:
        Request(MJSB::LineUp);
        break;
    case MJVK::Down:
    case MJVK::Right:
        Request(MJSB::LineDown);
        break;
    case MJVK::Prior:
        Request(MJSB::PageUp);
        break;
    case MJVK::Next:
        Request(MJSB::PageDown);
        break;
    case MJVK::Home:
        Request(MJSB::Top);
        break;
    case MJVK::End:
        Request(MJSB::Bottom);
        break;
    default:
        break;
    }
}

void MJScrollBar::OnKeyUp(unsigned key, std::uint32_t)
{
    if (!TakesInput())
        return;
    switch (key)
    {
    case MJVK::Up:
    case MJVK::Left:
    case MJVK::Down:
    case MJVK::Right:
    case MJVK::Prior:
    case MJVK::Next:
    case MJVK::Home:
    case MJVK::End:
        Request(MJSB::EndScroll);
        break;
    default:
        break;
    }
}

void MJScrollBar::OnEnable(bool enabled)
{
    if (!enabled && m_pressed != Part::None)
        EndTracking(false);
    Redraw();
}

bool MJScrollBar::OnEraseBkgnd(MJDC&)
{
    return true;
}

void MJScrollBar::OnPaint()
{
    MJPaintDC dc(*this);
    Layout layout = GetLayout();
    bool vertical = IsVertical();
    unsigned disabled = IsWindowEnabled() ? DisabledArrows() : MJESB::DisableBoth;
    using MJClassicDraw::ArrowDirection;
    MJClassicDraw::DrawScrollArrow(
        dc, PartRect(0, layout.arrow), vertical ? ArrowDirection::Up : ArrowDirection::Left,
        m_pressed == Part::UpArrow && m_over, (disabled & MJESB::DisableUp) != 0);
    MJClassicDraw::DrawScrollArrow(dc, PartRect(layout.length - layout.arrow, layout.length),
                                   vertical ? ArrowDirection::Down : ArrowDirection::Right,
                                   m_pressed == Part::DownArrow && m_over,
                                   (disabled & MJESB::DisableDown) != 0);
    MJClassicDraw::DrawScrollTrack(dc, PartRect(layout.arrow, layout.length - layout.arrow));
    if (layout.thumbLength > 0)
        MJClassicDraw::DrawButtonFace(
            dc, PartRect(layout.thumbStart, layout.thumbStart + layout.thumbLength), 0);
}
