#pragma once
// The actions plug-in's own module: the strip of its types' small icons, the
// texts its property pages show and the pages' dialog templates. Every type
// record of the plug-in takes its icon from this module, not from the
// program's.

#include "MJUTIL/MJString.h"
#include "platform/os/MJOSModule.h"

// One strip of six 16 by 16 icons, one per action type.
constexpr unsigned ZANBasicActionsBitmapIcons = 144;
constexpr int ZANBasicActionsIconCount = 6;
// The icon of the options page "Script", 16 by 16.
constexpr unsigned ZANBasicActionsBitmapScriptPage = 1009;

// Texts of the script editor's status pane and the options page's title.
constexpr unsigned ZANBasicActionsStringScriptOK = 112;
constexpr unsigned ZANBasicActionsStringScriptErrors = 113;
constexpr unsigned ZANBasicActionsStringScriptPage = 114;

// The module, with its pictures, texts and page templates in place.
MJOSModule& ZANGetBasicActionsModule();
// A text of the module; empty when it has none of that id.
MJString ZANLoadBasicActionsString(unsigned id);
