/*
 * Puts m_bar, which holds the scroll state, into a child window. Mouse, timer and capture events
 * are handed to m_bar along with this window, whose SendScrollRequest, RedrawBar, capture and
 * timer methods serve it in return. Scrolling is only requested from the parent, by message;
 * positions and ranges are set from outside through WindowProc. As a size grip the window takes no
 * scroll input and lets the user size the top-level window instead.
 */
#include "platform/controls/MJScrollBar.h"

#include <cstdint>

#include "platform/controls/MJClassicDraw.h"
#include "platform/controls/MJControlClasses.h"
#include "platform/draw/MJDC.h"
#include "platform/gui/MJMessageQueue.h"
#include "platform/gui/MJPaintDC.h"
#include "platform/gui/MJVirtualKeys.h"
#include "platform/gui/MJWindowManager.h"

namespace
{
constexpr unsigned RepeatTimer = 1;
} // namespace

MJScrollBar::MJScrollBar()
{
    MJRegisterControlClasses();
}

bool MJScrollBar::Create(std::uint32_t style, const MJDrawRect& rect, MJWnd* parent, unsigned id)
{
    return CreateEx(0, "ScrollBar", "", style | MJWS::Child, rect, parent, id);
}

MJWnd* MJScrollBar::SizedWindow() const
{
    // Null when there is nothing to size: no sizing frame, or a window that is maximized or
    // minimized. The grip then hit-tests like any other client area.
    MJWnd* top = GetTopLevelWindow();
    if (!top || top == this || !(top->GetStyle() & MJWS::ThickFrame) || top->IsZoomed() ||
        top->IsIconic())
        return nullptr;
    return top;
}

std::intptr_t MJScrollBar::WindowProc(MJMessage& msg)
{
    switch (msg.message)
    {
    case MJSBM::SetPos:
    {
        int previous = m_bar.GetPos();
        MJScrollInfo info;
        info.fMask = MJSIF::Pos;
        info.nPos = static_cast<int>(msg.param);
        m_bar.SetInfo(info);
        if (msg.data != 0)
            Redraw();
        return previous;
    }
    case MJSBM::GetPos:
        return m_bar.GetPos();
    case MJSBM::SetRange:
    case MJSBM::SetRangeRedraw:
    {
        // A range change answers the old position, not the old range.
        int previous = m_bar.GetPos();
        MJScrollInfo info;
        info.fMask = MJSIF::Range;
        info.nMin = static_cast<int>(msg.param);
        info.nMax = static_cast<int>(msg.data);
        m_bar.SetInfo(info);
        if (msg.message == MJSBM::SetRangeRedraw)
            Redraw();
        return previous;
    }
    case MJSBM::GetRange:
        if (auto* min = reinterpret_cast<int*>(msg.param))
            *min = m_bar.GetMin();
        if (auto* max = reinterpret_cast<int*>(msg.data))
            *max = m_bar.GetMax();
        return 0;
    case MJSBM::EnableArrows:
        if (!m_bar.EnableArrows(static_cast<unsigned>(msg.param)))
            return 0;
        Redraw();
        return 1;
    case MJSBM::SetScrollInfo:
    {
        auto* info = reinterpret_cast<const MJScrollInfo*>(msg.data);
        if (!info)
            return m_bar.GetPos();
        int pos = m_bar.SetInfo(*info);
        if (msg.param != 0)
            Redraw();
        return pos;
    }
    case MJSBM::GetScrollInfo:
    {
        auto* info = reinterpret_cast<MJScrollInfo*>(msg.data);
        return info && m_bar.GetInfo(*info) ? 1 : 0;
    }
    case MJMsg::NcHitTest:
        // A grip is the sizable window's bottom-right corner.
        if (IsSizeGrip() && SizedWindow())
        {
            // The base class decides first, and only a hit on the client area becomes the corner.
            // The press then comes back as NcLButtonDown with that code.
            std::intptr_t hit = MJTypedWnd::WindowProc(msg);
            return hit == MJHitClient ? std::intptr_t{MJHitBottomRight} : hit;
        }
        break;
    case MJMsg::NcLButtonDown:
    case MJMsg::NcLButtonDblClk:
        // Passes the press to the top-level window as a size command for its bottom-right corner.
        // It is used up even if that window can no longer be sized.
        if (IsSizeGrip() && static_cast<int>(msg.param) == MJHitBottomRight)
        {
            if (MJWnd* top = SizedWindow())
                top->SendMessage(MJMsg::SysCommand,
                                 static_cast<unsigned>(MJSysCommandSize) | MJSizingBottomRight,
                                 MJMakePointData(msg.point));
            return 0;
        }
        break;
    default:
        break;
    }
    return MJTypedWnd::WindowProc(msg);
}

void MJScrollBar::Redraw()
{
    Invalidate(false);
    UpdateWindow();
}

MJScrollBarCore::Place MJScrollBar::GetBarPlace() const
{
    return {GetClientRect(), IsVertical(), IsWindowEnabled()};
}

bool MJScrollBar::SendScrollRequest(unsigned code, int pos)
{
    // The parent may destroy this window while it handles the request. The guard is a local, so
    // the answer can still be given: false means the window is gone and must not be touched.
    MJWndAlive alive(*this);
    Request(code, pos);
    return static_cast<bool>(alive);
}

bool MJScrollBar::RedrawBar()
{
    MJWndAlive alive(*this);
    Redraw();
    return static_cast<bool>(alive);
}

void MJScrollBar::CaptureMouse()
{
    SetCapture();
}

bool MJScrollBar::ReleaseMouse()
{
    MJWndAlive alive(*this);
    // Another window may hold the capture by now, and it must not lose it here.
    if (MJWindowManager::GetCapture() == this)
        MJWindowManager::ReleaseCapture();
    return static_cast<bool>(alive);
}

void MJScrollBar::SetRepeatTimer(std::uint32_t intervalMs)
{
    MJMessageQueue::SetTimer(this, RepeatTimer, intervalMs);
}

void MJScrollBar::KillRepeatTimer()
{
    MJMessageQueue::KillTimer(this, RepeatTimer);
}

void MJScrollBar::Request(unsigned code, int pos)
{
    // The position travels in 16 bits above the code: 300 goes as 0x012C0000 plus the code, while
    // 70000 arrives as 4464. Without a parent nothing is sent.
    if (MJWnd* parent = GetParentWindow())
        parent->SendMessage(IsVertical() ? MJMsg::VScroll : MJMsg::HScroll,
                            (static_cast<std::uintptr_t>(pos & 0xFFFF) << 16) | code, GetHandle());
}

void MJScrollBar::OnLButtonDown(unsigned, MJDrawPoint point)
{
    if (!IsSizeGrip())
        m_bar.Press(*this, point);
}

void MJScrollBar::OnLButtonDblClk(unsigned keys, MJDrawPoint point)
{
    // The second press of a quick pair arrives as a double click; without this, fast clicking on
    // an arrow would lose every other step.
    OnLButtonDown(keys, point);
}

void MJScrollBar::OnTimer(unsigned id)
{
    if (id == RepeatTimer)
        m_bar.Timer(*this);
}

void MJScrollBar::OnMouseMove(unsigned, MJDrawPoint point)
{
    m_bar.Move(*this, point);
}

void MJScrollBar::OnLButtonUp(unsigned, MJDrawPoint)
{
    m_bar.Release(*this);
}

void MJScrollBar::OnCaptureChanged(MJWindowHandle newCapture)
{
    // Capture passing to this window itself must not cancel the press that asked for it.
    if (newCapture != GetHandle())
        m_bar.Cancel(*this);
}

void MJScrollBar::OnCancelMode()
{
    m_bar.Cancel(*this);
}

void MJScrollBar::OnKeyDown(unsigned key, std::uint32_t)
{
    // Keys just send requests and leave the position alone. Both pairs of arrow keys work
    // whichever way the bar lies.
    if (IsSizeGrip() || !m_bar.TakesInput(IsWindowEnabled()))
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
    if (IsSizeGrip() || !m_bar.TakesInput(IsWindowEnabled()))
        return;
    switch (key)
    {
    // Keep these keys the same as in OnKeyDown, so that each key that starts a scroll also reports
    // its end.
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
    // Taken before the cancel, which may call back into this window and so reach the parent; the
    // redraw must not run on a destroyed window.
    MJWndAlive alive(*this);
    if (!enabled)
        m_bar.Cancel(*this);
    if (alive)
        Redraw();
}

bool MJScrollBar::OnEraseBkgnd(MJDC&)
{
    return true;
}

void MJScrollBar::OnPaint()
{
    MJPaintDC dc(*this);
    // The grip style is tested first and wins if both are set; the box style alone paints a blank
    // face.
    if (GetStyle() & MJSBS::SizeGrip)
    {
        MJClassicDraw::DrawSizeGrip(dc, GetClientRect());
        return;
    }
    if (GetStyle() & MJSBS::SizeBox)
    {
        dc.FillSolidRect(GetClientRect(), MJGetSysColour(MJSysColour::BtnFace));
        return;
    }
    m_bar.Draw(dc, GetBarPlace());
}
