#include "ui/MJUIFloatingFrameWnd.h"

#include "platform/gui/MJWindowManager.h"
#include "ui/MJUIDockingWnd.h"
#include "ui/MJUIFrameWnd.h"

namespace
{
constexpr const char* FloatingFrameClassName = "MJUIFloatingFrameWnd";
} // namespace

bool MJUIFloatingFrameWnd::Create()
{
    if (MJWindowManager::FindClass(FloatingFrameClassName) == nullptr)
    {
        MJWindowClass windowClass;
        windowClass.name = FloatingFrameClassName;
        MJWindowManager::RegisterClass(windowClass);
    }
    return CreateEx(MJWSEx::ToolWindow, FloatingFrameClassName, "MJUIFloatingFrameWnd",
                    MJWS::ClipChildren | MJWS::Caption | MJWS::SysMenu | MJWS::ThickFrame,
                    MJDrawRect(0, 0, 50, 50), m_frame);
}

void MJUIFloatingFrameWnd::SetDockingWindow(MJUIDockingWnd* window)
{
    m_window = window;
    if (window == nullptr)
        return;
    const MJDrawRect client = GetClientRect();
    window->SetFloatingSize(client.Size(), this);
    window->SetParent(this);
    window->MoveWindow(client);
    SetWindowText(static_cast<const char*>(window->GetElementName()));
}

std::intptr_t MJUIFloatingFrameWnd::WindowProc(MJMessage& msg)
{
    switch (msg.message)
    {
    case MJMsg::Sizing:
        if (msg.data != 0)
        {
            MJTypedWnd::WindowProc(msg);
            OnSizing(static_cast<unsigned>(msg.param), *reinterpret_cast<MJDrawRect*>(msg.data));
            return 1;
        }
        break;
    case MJMsg::NcLButtonDown:
        // The caption drags the docking window, not this frame.
        if (msg.param == MJHitCaption && m_window != nullptr && m_frame != nullptr)
        {
            m_frame->BeginWindowDrag(m_window, ScreenToClient(msg.point));
            return 0;
        }
        break;
    case MJMsg::Close:
        // The close box hides the frame with its window, which lives on: the
        // application can dock it again.
        ShowWindow(MJShow::Hide);
        if (m_window != nullptr)
            m_window->SetHiddenState();
        return 0;
    default:
        break;
    }
    return MJTypedWnd::WindowProc(msg);
}

bool MJUIFloatingFrameWnd::PreTranslateMessage(MJMessage& msg)
{
    if (m_frame != nullptr && m_frame->CancelDragOnEscape(msg))
        return true;
    return MJTypedWnd::PreTranslateMessage(msg);
}

void MJUIFloatingFrameWnd::OnSize(MJSizeKind kind, MJDrawSize size)
{
    MJTypedWnd::OnSize(kind, size);
    if (m_window != nullptr && m_window->IsWindow() && m_window->GetParentWindow() == this)
        m_window->MoveWindow(MJDrawRect(0, 0, size.cx, size.cy));
}

void MJUIFloatingFrameWnd::OnSizing(unsigned edge, MJDrawRect& rect)
{
    if (m_window == nullptr)
        return;
    const bool horizontalPart = edge == MJSizingLeft || edge == MJSizingRight ||
                                edge == MJSizingTopLeft || edge == MJSizingTopRight ||
                                edge == MJSizingBottomLeft || edge == MJSizingBottomRight;
    if (!horizontalPart)
        return;
    const MJDrawSize window = GetWindowRect().Size();
    const MJDrawSize client = GetClientRect().Size();
    const MJDrawSize frame(window.cx - client.cx, window.cy - client.cy);
    const MJDrawSize floating =
        m_window->CalculateFloatingSize(MJDrawSize(rect.Width() - frame.cx, -1));
    rect.bottom = rect.top + frame.cy + floating.cy;
    if (edge == MJSizingLeft)
        rect.left = rect.right - floating.cx - frame.cx;
    else
        rect.right = rect.left + floating.cx + frame.cx;
}
