/*
 * Hosts a timeline view inside an editing panel and ties its lifetime, focus and update lock to
 * that panel. The view is requested on construction, but gets its window and its link back to the
 * panel only in CreateView. It may be missing altogether, so each use tests for it.
 */
#include "basic-objects/objects/ZANNestedTimelineEditControl.h"

#include "editor-core/host/ZANComponentManager.h"
#include "editor-core/host/ZANEditorApp.h"
#include "editor-core/vector/IZANViews.h"

ZANNestedTimelineEditControl::ZANNestedTimelineEditControl(const char* className)
    : ZANObjectEditPanel(className)
{
    if (ZANEditorApp* app = ZANGetEditorApp())
        m_view = app->GetComponentManager()->CreateTimelineFrameView();
}

ZANNestedTimelineEditControl::~ZANNestedTimelineEditControl()
{
    if (IsWindow())
        DestroyWindow();
    if (m_view)
    {
        // The view is reference counted and may outlive the panel, so its pointer back is cleared
        // here.
        m_view->SetParentTarget(nullptr);
        // However deep the nesting, the view itself was locked once, so one unlock releases it.
        if (m_lockCount > 0)
            m_view->UnlockUpdate();
    }
}

bool ZANNestedTimelineEditControl::CreateView(const MJDrawRect& rect, unsigned id)
{
    if (!m_view || !m_view->CreateComponentWindow(rect, this, id))
        return false;
    // Set only after the window exists, so a failed creation leaves no link to this panel.
    m_view->SetParentTarget(this);
    return true;
}

MJWnd* ZANNestedTimelineEditControl::GetViewWindow() const
{
    if (m_view && m_view->GetWindow() != nullptr && m_view->GetWindow()->IsWindow())
        return m_view->GetWindow();
    return nullptr;
}

void ZANNestedTimelineEditControl::OnSetFocus(MJWindowHandle previous)
{
    MJTypedWnd::OnSetFocus(previous);
    if (MJWnd* window = GetViewWindow())
        window->SetFocus();
}

int ZANNestedTimelineEditControl::LockUpdate()
{
    // The count rises even without a view, so that calls still pair up.
    if (m_lockCount++ == 0 && m_view)
        m_view->LockUpdate();
    return m_lockCount;
}

void ZANNestedTimelineEditControl::UnlockUpdate()
{
    // A surplus unlock is ignored; the count never goes below zero.
    if (m_lockCount == 0)
        return;
    if (--m_lockCount == 0 && m_view)
        m_view->UnlockUpdate();
}
