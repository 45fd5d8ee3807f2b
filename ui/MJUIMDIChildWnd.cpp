#include "ui/MJUIMDIChildWnd.h"

#include "platform/gui/MJMessageQueue.h"
#include "platform/gui/MJPaintDC.h"
#include "platform/gui/MJWindowManager.h"
#include "ui/MJUIMDIClientWnd.h"

namespace
{

void RegisterChildClass()
{
    if (MJWindowManager::FindClass(MJUIMDIChildWnd::ClassName))
        return;
    MJWindowClass windowClass;
    windowClass.name = MJUIMDIChildWnd::ClassName;
    windowClass.style = MJCS::DblClks;
    // No cursor and no background: the views inside set the cursor and
    // paint every pixel.
    MJWindowManager::RegisterClass(windowClass);
}

} // namespace

MJUIMDIChildWnd::~MJUIMDIChildWnd() = default;

bool MJUIMDIChildWnd::Create(MJUIMDIClientWnd* client, const MJDrawRect& rect)
{
    m_client = client;
    if (client == nullptr)
        return false;
    RegisterChildClass();
    return CreateEx(MJWSEx::MdiChild, ClassName, "", MJWS::Visible | MJWS::OverlappedWindow, rect,
                    client);
}

std::intptr_t MJUIMDIChildWnd::WindowProc(MJMessage& msg)
{
    switch (msg.message)
    {
    case MJMsg::Create:
    {
        const std::intptr_t result = MJMDIChildWnd::WindowProc(msg);
        auto* params = reinterpret_cast<MJCreateParams*>(msg.data);
        if (result == -1 || params == nullptr)
            return result;
        return OnCreate(*params);
    }
    case MJMsg::Paint:
        OnPaint();
        return 0;
    case MJMsg::EraseBkgnd:
    {
        auto* dc = reinterpret_cast<MJDC*>(msg.data);
        return dc == nullptr || OnEraseBkgnd(*dc) ? 1 : 0;
    }
    case MJMsg::Size:
    {
        // The default may hand the activation on, and a handler of that may
        // end this window.
        MJWndAlive alive(*this);
        const std::intptr_t result = MJMDIChildWnd::WindowProc(msg);
        if (alive)
        {
            const auto* size = reinterpret_cast<const MJDrawSize*>(msg.data);
            OnSize(static_cast<MJSizeKind>(msg.param), size ? *size : MJDrawSize{});
        }
        return result;
    }
    case MJMsg::MDIActivate:
    {
        MJWndAlive alive(*this);
        const std::intptr_t result = MJMDIChildWnd::WindowProc(msg);
        if (alive)
        {
            const auto losing = static_cast<MJWindowHandle>(msg.param);
            const auto gaining = static_cast<MJWindowHandle>(msg.data);
            OnMDIActivate(gaining == GetHandle(), MJWnd::FromHandle(gaining),
                          MJWnd::FromHandle(losing));
        }
        return result;
    }
    default:
        return MJMDIChildWnd::WindowProc(msg);
    }
}

int MJUIMDIChildWnd::OnCreate(MJCreateParams&)
{
    MJWnd* mainWindow = MJMessageQueue::GetMainWindow();
    if (mainWindow == nullptr || mainWindow == this || !mainWindow->IsWindow())
        return 0;
    for (MJIconKind kind : {MJIconSmall, MJIconBig})
        SendMessage(MJMsg::SetIcon, kind, mainWindow->SendMessage(MJMsg::GetIcon, kind));
    return 0;
}

void MJUIMDIChildWnd::OnSize(MJSizeKind kind, MJDrawSize)
{
    if (kind == MJSizeMaximized && m_client != nullptr)
        m_client->UpdateMDIChildButtons();
}

void MJUIMDIChildWnd::OnMDIActivate(bool activate, MJWnd* activated, MJWnd* deactivated)
{
    if (m_client != nullptr)
        m_client->OnMDIChildActivation(activate, activated, deactivated);
}

void MJUIMDIChildWnd::OnPaint()
{
    // Opening the paint validates the area (and lets the frame draw).
    MJPaintDC dc(*this);
}

bool MJUIMDIChildWnd::OnEraseBkgnd(MJDC&)
{
    return true;
}
