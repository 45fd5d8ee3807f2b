#include "basic-objects/objects/ZANNestedTimelineEditControl.h"

#include "editor-core/host/ZANComponentManager.h"
#include "editor-core/host/ZANEditorApp.h"
#include "editor-core/vector/IZANViews.h"
#include "platform/gui/MJWindowManager.h"

ZANNestedTimelineEditControl::ZANNestedTimelineEditControl(const char* className)
    : m_className(className)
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
        m_view->SetParentTarget(nullptr);
        if (m_lockCount > 0)
            m_view->UnlockUpdate();
    }
}

bool ZANNestedTimelineEditControl::Create(MJWnd* parent, const MJDrawRect& rect)
{
    if (MJWindowManager::FindClass(m_className) == nullptr)
    {
        MJWindowClass windowClass;
        windowClass.name = m_className;
        MJWindowManager::RegisterClass(windowClass);
    }
    if (CreateEx(0, m_className, m_className, MJWS::Child | MJWS::Visible, rect, parent, 0))
        return true;
    if (IsWindow())
        DestroyWindow();
    return false;
}

void ZANNestedTimelineEditControl::Move(const MJDrawRect& rect)
{
    MoveWindow(rect, true);
}

bool ZANNestedTimelineEditControl::CreateView(const MJDrawRect& rect, unsigned id)
{
    if (!m_view || !m_view->CreateComponentWindow(rect, this, id))
        return false;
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
    if (m_lockCount++ == 0 && m_view)
        m_view->LockUpdate();
    return m_lockCount;
}

void ZANNestedTimelineEditControl::UnlockUpdate()
{
    if (m_lockCount == 0)
        return;
    if (--m_lockCount == 0 && m_view)
        m_view->UnlockUpdate();
}
