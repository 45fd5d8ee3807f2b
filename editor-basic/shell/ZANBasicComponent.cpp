/*
 * Wraps a component's identity and create function in a factory for the manager, and runs the
 * plain one-colour child window from creation through painting to its destruction along with the
 * object.
 */
#include "editor-basic/shell/ZANBasicComponent.h"

#include "editor-core/host/ZANComponentManager.h"
#include "platform/gui/MJPaintDC.h"
#include "platform/gui/MJWindowManager.h"

namespace
{
constexpr const char* ms_empty_class = "ZANBasicEmptyWnd";
}

void ZANRegisterBasicComponent(MJAutoInterface2<ZANComponentManager> manager,
                               const MJOSGUID& classGUID, const MJOSGUID& categoryGUID,
                               const char* name, int priority,
                               ZANComponentFactory::CreateFunction create)
{
    if (!manager)
        return;
    MJAutoInterface2<IMJUIComponentFactory> factory(
        new ZANComponentFactory(classGUID, categoryGUID, name, priority, create));
    manager->RegisterComponent(factory);
}

ZANBasicEmptyWnd::~ZANBasicEmptyWnd()
{
    // Runs while this class's overrides are still in place; an object whose window was never
    // created, or is already gone, skips it.
    if (IsWindow())
        DestroyWindow();
}

bool ZANBasicEmptyWnd::CreateEmpty(const MJDrawRect& rect, MJWnd* parent, unsigned id)
{
    if (parent == nullptr)
        return false;
    // The first window created registers the class under the shared name; later ones find it and
    // go straight to CreateEx.
    if (MJWindowManager::FindClass(ms_empty_class) == nullptr)
    {
        MJWindowClass windowClass;
        windowClass.name = ms_empty_class;
        MJWindowManager::RegisterClass(windowClass);
    }
    return CreateEx(0, ms_empty_class, "", MJWS::Child | MJWS::Visible, rect, parent, id);
}

void ZANBasicEmptyWnd::OnPaint()
{
    MJPaintDC dc(*this);
    dc.FillSolidRect(GetClientRect(), ms_empty_colour);
}

bool ZANBasicEmptyWnd::OnEraseBkgnd(MJDC&)
{
    // OnPaint fills the whole client area.
    return true;
}
