#include "editor-basic/shell/ZANBasicMDIChild.h"

#include <algorithm>

#include "editor-basic/shell/ZANBasicMainFrame.h"
#include "editor-basic/shell/ZANBasicView.h"
#include "platform/gui/MJGuiMessages.h"

ZANBasicMDIChild::ZANBasicMDIChild(ZANBasicMainFrame* frame, MJAutoPtr2<ZANBasicView>& view)
    : m_view(view.Detach()), m_frame(frame)
{
}

ZANBasicMDIChild::~ZANBasicMDIChild()
{
    // The view's window is a child of this one: it goes first.
    if (IsWindow())
        DestroyWindow();
    m_view.reset();
}

int ZANBasicMDIChild::OnCreate(MJCreateParams& params)
{
    if (MJUIMDIChildWnd::OnCreate(params) == -1)
        return -1;
    if (!m_view || !m_view->CreateViewWindow(this))
        return -1;
    return 0;
}

void ZANBasicMDIChild::OnSize(MJSizeKind kind, MJDrawSize size)
{
    // The default may hand the activation on, and a handler of that may end
    // this window (and its object).
    MJWndAlive alive(*this);
    MJUIMDIChildWnd::OnSize(kind, size);
    if (alive && m_view && m_view->IsWindow())
        m_view->MoveWindow(MJDrawRect(0, 0, size.cx, size.cy));
}

void ZANBasicMDIChild::OnClose()
{
    // The question is about the active file: a window closed from behind the
    // others comes to the front first, so that its own file is the one asked
    // about.
    if (m_frame != nullptr)
    {
        ZANBasicMDIClient* client = m_frame->GetMDIClientWnd();
        if (client != nullptr && client->GetActiveChild() != this)
            client->ActivateChild(this);
        if (!m_frame->CheckSaveChanges())
            return;
    }
    MJUIMDIChildWnd::OnClose();
}

void ZANBasicMDIChild::OnSetFocus(MJWindowHandle previous)
{
    MJUIMDIChildWnd::OnSetFocus(previous);
    if (m_view && m_view->IsWindow())
        m_view->SetFocus();
}

std::intptr_t ZANBasicMDIChild::WindowProc(MJMessage& msg)
{
    if (msg.message == MJMsg::GetMinMaxInfo && msg.data != 0)
    {
        auto* info = reinterpret_cast<MJMinMaxInfo*>(msg.data);
        // The frame round the client area: the window's size less its client's.
        const MJDrawRect window = GetPlacement();
        const MJDrawRect client = GetClientArea();
        info->minTrackSize.cx = std::max(info->minTrackSize.cx,
                                         ms_least_client_size.cx + window.Width() - client.Width());
        info->minTrackSize.cy = std::max(
            info->minTrackSize.cy, ms_least_client_size.cy + window.Height() - client.Height());
        return 0;
    }
    return MJUIMDIChildWnd::WindowProc(msg);
}

void ZANBasicMDIClient::OnMDIChildActivation(bool activate, MJWnd* activated, MJWnd* deactivated)
{
    auto* frame = dynamic_cast<ZANBasicMainFrame*>(GetParent());
    if (frame == nullptr)
        return;
    if (activate)
        frame->UpdateFrameTitle();
    frame->OnMDIChildActivation(activate ? 1 : 0, dynamic_cast<ZANBasicMDIChild*>(activated),
                                dynamic_cast<ZANBasicMDIChild*>(deactivated));
}

std::intptr_t ZANBasicMDIClient::OnMDIDestroy(MJMessage& msg)
{
    MJWndAlive alive(*this);
    const std::intptr_t result = MJUIMDIClientWnd::OnMDIDestroy(msg);
    if (alive)
        if (auto* frame = dynamic_cast<ZANBasicMainFrame*>(GetParent()))
            frame->UpdateFrameTitle();
    return result;
}
