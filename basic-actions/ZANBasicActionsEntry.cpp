// The plug-in's entry: the host calls ZANRegister once the library is loaded,
// and the plug-in appends its action types to the host's action registry.
// The order of the calls is the order in which the editor lists the types.
// Last comes the option set of the scripts' include paths.

#include "basic-actions/ZANGotoFrameAction.h"
#include "basic-actions/ZANGotoURLAction.h"
#include "basic-actions/ZANPlayAction.h"
#include "basic-actions/ZANPlaySoundAction.h"
#include "basic-actions/ZANScriptAction.h"
#include "basic-actions/ZANScriptOptions.h"
#include "basic-actions/ZANStopAction.h"
#include "editor-core/host/ZANEditorApp.h"

extern "C" void ZANRegister()
{
    ZANEditorApp* app = ZANGetEditorApp();
    if (app == nullptr)
        return;
    MJRegisteredObjectManager<ZANAction, ZANActionInfo>& actions = app->GetActionManager();
    ZANGotoFrameAction::RegisterActionType(actions);
    ZANGotoURLAction::RegisterActionType(actions);
    ZANPlayAction::RegisterActionType(actions);
    ZANPlaySoundAction::RegisterActionType(actions);
    ZANScriptAction::RegisterActionType(actions);
    ZANStopAction::RegisterActionType(actions);
    ZANScriptOptions::RegisterObjectType(app->GetComponentManager());
}
