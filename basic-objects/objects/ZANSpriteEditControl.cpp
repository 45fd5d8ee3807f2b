/*
 * Shows a sprite's timeline in a nested view that fills the panel. OnCreate makes the view,
 * AttachSprite points it at a sprite, OnSize fits it to the client area, and commands are passed
 * on to it.
 */
#include "basic-objects/objects/ZANSpriteEditControl.h"

#include "basic-objects/objects/ZANSpriteObject.h"
#include "editor-core/vector/IZANViews.h"

ZANSpriteEditControl::ZANSpriteEditControl() : ZANNestedTimelineEditControl("ZANSpriteEditControl")
{
}

ZANSpriteEditControl::~ZANSpriteEditControl()
{
    // The view lets go of the sprite's timeline before the window goes.
    if (m_sprite != nullptr)
        DetachSprite();
    if (IsWindow())
        DestroyWindow();
}

int ZANSpriteEditControl::OnCreate(MJCreateParams& params)
{
    if (MJTypedWnd::OnCreate(params) == -1)
        return -1;
    // Without its view the panel would be an empty frame.
    if (!CreateView(GetClientRect(), ms_view_id))
        return -1;
    SetChildTargetState(m_view.Get(), TargetActive);
    return 0;
}

void ZANSpriteEditControl::OnSize(MJSizeKind kind, MJDrawSize size)
{
    MJTypedWnd::OnSize(kind, size);
    if (MJWnd* window = GetViewWindow())
    {
        window->MoveWindow(GetClientRect(), true);
        window->UpdateWindow();
    }
}

void ZANSpriteEditControl::AttachSprite(ZANSpriteObject* sprite)
{
    if (m_sprite != nullptr)
        DetachSprite();
    m_sprite = sprite;
    if (m_sprite == nullptr || !m_view)
        return;
    // The view observes the file before it takes the timeline; a sprite in no file still has its
    // timeline attached, just without an observed file.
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

bool ZANSpriteEditControl::ProcessUINotification(MJUIEventNotification* notification)
{
    return m_view && m_view->ProcessUINotification(notification);
}
