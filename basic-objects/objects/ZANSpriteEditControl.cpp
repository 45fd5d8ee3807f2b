#include "basic-objects/objects/ZANSpriteEditControl.h"

#include "basic-objects/objects/ZANSpriteObject.h"
#include "editor-core/host/ZANComponentManager.h"
#include "editor-core/host/ZANEditorApp.h"
#include "editor-core/vector/IZANViews.h"
#include "platform/gui/MJWindowManager.h"

ZANSpriteEditControl::ZANSpriteEditControl()
{
    if (ZANEditorApp* app = ZANGetEditorApp())
        m_view = app->GetComponentManager()->CreateTimelineFrameView();
}

ZANSpriteEditControl::~ZANSpriteEditControl()
{
    if (m_sprite != nullptr)
        DetachSprite();
    if (IsWindow())
        DestroyWindow();
    if (m_view)
    {
        m_view->SetParentTarget(nullptr);
        if (m_lockCount > 0)
            m_view->UnlockUpdate();
    }
}

bool ZANSpriteEditControl::Create(MJWnd* parent, const MJDrawRect& rect)
{
    constexpr const char* className = "ZANSpriteEditControl";
    if (MJWindowManager::FindClass(className) == nullptr)
    {
        MJWindowClass windowClass;
        windowClass.name = className;
        MJWindowManager::RegisterClass(windowClass);
    }
    if (CreateEx(0, className, "ZANSpriteEditControl", MJWS::Child | MJWS::Visible, rect, parent,
                 0))
        return true;
    if (IsWindow())
        DestroyWindow();
    return false;
}

void ZANSpriteEditControl::Move(const MJDrawRect& rect)
{
    MoveWindow(rect, true);
}

int ZANSpriteEditControl::OnCreate(MJCreateParams& params)
{
    if (MJTypedWnd::OnCreate(params) == -1)
        return -1;
    // Without its view the panel would be an empty frame.
    if (!m_view || !m_view->CreateComponentWindow(GetClientRect(), this, ms_view_id))
        return -1;
    m_view->SetParentTarget(this);
    SetChildTargetState(m_view.Get(), TargetActive);
    return 0;
}

void ZANSpriteEditControl::OnSize(MJSizeKind kind, MJDrawSize size)
{
    MJTypedWnd::OnSize(kind, size);
    if (m_view && m_view->GetWindow() != nullptr && m_view->GetWindow()->IsWindow())
    {
        m_view->GetWindow()->MoveWindow(GetClientRect(), true);
        m_view->GetWindow()->UpdateWindow();
    }
}

void ZANSpriteEditControl::OnSetFocus(MJWindowHandle previous)
{
    MJTypedWnd::OnSetFocus(previous);
    if (m_view && m_view->GetWindow() != nullptr && m_view->GetWindow()->IsWindow())
        m_view->GetWindow()->SetFocus();
}

void ZANSpriteEditControl::AttachSprite(ZANSpriteObject* sprite)
{
    if (m_sprite != nullptr)
        DetachSprite();
    m_sprite = sprite;
    if (m_sprite == nullptr || !m_view)
        return;
    if (ZANFile* file = m_sprite->GetFilePointer())
        m_view->AttachObserved(file);
    m_view->Attach(m_sprite->GetObjectTimeline());
}

void ZANSpriteEditControl::DetachSprite()
{
    if (m_view)
    {
        m_view->Detach();
        m_view->DetachObserved();
    }
    m_sprite = nullptr;
}

int ZANSpriteEditControl::LockUpdate()
{
    if (m_lockCount++ == 0 && m_view)
        m_view->LockUpdate();
    return m_lockCount;
}

void ZANSpriteEditControl::UnlockUpdate()
{
    if (m_lockCount == 0)
        return;
    if (--m_lockCount == 0 && m_view)
        m_view->UnlockUpdate();
}

bool ZANSpriteEditControl::ProcessUINotification(MJUIEventNotification* notification)
{
    return m_view && m_view->ProcessUINotification(notification);
}
