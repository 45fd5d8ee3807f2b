// The plug-in's entry: the host calls ZANRegister once the library is loaded,
// and the plug-in registers its seven components with the host's component
// manager, in a fixed order; ZANUnregister at shut-down.

#include "editor-basic/shell/ZANActionView.h"
#include "editor-basic/shell/ZANBasicMainFrame.h"
#include "editor-basic/shell/ZANBasicOptions.h"
#include "editor-basic/views/ZANEffectPresetStore.h"
#include "editor-basic/views/ZANFrameView.h"
#include "editor-basic/shell/ZANObjectView.h"
#include "editor-basic/views/ZANTimelineFrameView.h"
#include "editor-basic/views/ZANTimelineView.h"
#include "editor-core/host/ZANComponentManager.h"
#include "editor-core/host/ZANEditorApp.h"

extern "C" void ZANRegister()
{
    ZANEditorApp* app = ZANGetEditorApp();
    if (app == nullptr)
        return;
    MJAutoInterface2<ZANComponentManager> manager = app->GetComponentManager();
    ZANActionView::RegisterObjectType(manager);
    ZANFrameView::RegisterObjectType(manager);
    ZANBasicMainFrame::RegisterObjectType(manager);
    ZANBasicOptions::RegisterObjectType(manager);
    ZANObjectView::RegisterObjectType(manager);
    ZANTimelineView::RegisterObjectType(manager);
    ZANTimelineFrameView::RegisterObjectType(manager);
}

// The plug-in builds nothing on demand that outlives the main frame yet, so
// there is nothing to free; the host may call this at any time, any number
// of times.
// Frees the effect presets store; a later use builds a new one.
extern "C" void ZANUnregister()
{
    ZANEffectPresetStore::DestroyStore();
}
