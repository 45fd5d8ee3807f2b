// The plug-in's entry: the host calls ZANRegister once the library is loaded,
// and the plug-in registers its components with the host's component manager.

#include "editor-basic/shell/ZANBasicOptions.h"
#include "editor-core/host/ZANComponentManager.h"
#include "editor-core/host/ZANEditorApp.h"

extern "C" void ZANRegister()
{
    ZANEditorApp* app = ZANGetEditorApp();
    if (app == nullptr)
        return;
    MJAutoInterface2<ZANComponentManager> manager = app->GetComponentManager();
    ZANBasicOptions::RegisterObjectType(manager);
}
