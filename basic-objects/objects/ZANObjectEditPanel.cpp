/*
 * Registers a window class under the panel's own name when none exists yet, then makes the panel
 * as a child window of that class.
 */
#include "basic-objects/objects/ZANObjectEditPanel.h"

#include "platform/gui/MJWindowManager.h"

// The pointer is kept, not the text, so the name must outlive the panel.
ZANObjectEditPanel::ZANObjectEditPanel(const char* className) : m_className(className) {}

ZANObjectEditPanel::~ZANObjectEditPanel() = default;

bool ZANObjectEditPanel::Create(MJWnd* parent, const MJDrawRect& rect)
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

void ZANObjectEditPanel::Move(const MJDrawRect& rect)
{
    MoveWindow(rect, true);
}
