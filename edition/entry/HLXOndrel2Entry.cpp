// The plug-in's entry: the host calls ZANRegister once the library is loaded,
// and the edition registers its components with the host's component
// manager. It exports no ZANUnregister: its components release what they hold.

#include "edition/HLXRegister.h"
#include "editor-core/host/ZANComponentManager.h"
#include "editor-core/host/ZANEditorApp.h"

extern "C" void ZANRegister()
{
    ZANEditorApp* app = ZANGetEditorApp();
    if (app == nullptr)
        return;
    HLXRegisterComponents(app->GetComponentManager());
}
