#include "editor-basic/shell/ZANBasicMDIChild.h"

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

std::intptr_t ZANBasicMDIChild::WindowProc(MJMessage& msg)
{
    switch (msg.message)
    {
    case MJMsg::Close:
        // Only a file the user may lose, or has saved, lets its window go.
        // The question is about the active file: a window closed from
        // behind the others comes to the front first, so that its own file
        // is the one asked about.
        if (m_frame != nullptr)
        {
            ZANBasicMDIClient* client = m_frame->GetMDIClientWnd();
            if (client != nullptr && client->GetActiveChild() != this)
                client->ActivateChild(this);
            if (!m_frame->CheckSaveChanges())
                return 0;
        }
        break;
    case MJMsg::SetFocus:
    {
        const std::intptr_t result = MJUIMDIChildWnd::WindowProc(msg);
        if (m_view && m_view->IsWindow())
            m_view->SetFocus();
        return result;
    }
    default:
        break;
    }
    return MJUIMDIChildWnd::WindowProc(msg);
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
    MJUIMDIChildWnd::OnSize(kind, size);
    if (m_view && m_view->IsWindow())
        m_view->MoveWindow(MJDrawRect(0, 0, size.cx, size.cy));
}

void ZANBasicMDIClient::OnMDIChildActivation(bool activate, MJWnd* activated, MJWnd* deactivated)
{
    auto* frame = dynamic_cast<ZANBasicMainFrame*>(GetParent());
    if (frame == nullptr)
        return;
    frame->OnMDIChildActivation(activate ? 1 : 0, dynamic_cast<ZANBasicMDIChild*>(activated),
                                dynamic_cast<ZANBasicMDIChild*>(deactivated));
}
