// Prints the actions of a saved project's first frame, one line each: the
// action's description, for a Go to Frame action whether it plays or stops,
// and for a Script action its text (line ends as \r and \n). The actions check reads what the program saved with it.
//
// Usage: ZANActionsCheckProject <project path>

#include <cstdio>

#include "basic-actions/ZANGotoFrameAction.h"
#include "basic-actions/ZANScriptAction.h"
#include "basic/MJReport.h"
#include "editor-core/host/ZANEditorApp.h"
#include "editor-core/model/ZANFile.h"
#include "editor-core/model/ZANFrame.h"
#include "editor-core/model/ZANScene.h"
#include "editor-core/model/ZANTimeline.h"

extern "C" void ZANRegister();

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: ZANActionsCheckProject <project path>\n");
        return 2;
    }
    ZANEditorApp app;
    app.InitialiseHostServices();
    ZANRegister();
    ZANFile file;
    MJReportList report;
    if (!file.Load(argv[1], &report))
    {
        std::fprintf(stderr, "ZANActionsCheckProject: %s could not be read\n", argv[1]);
        return 1;
    }
    ZANActionList& list = file.GetScene(0)->GetTimeline()->GetFrame(0)->GetActionList();
    for (int i = 0; i < list.GetTotalActions(); ++i)
    {
        MJAutoInterface2<ZANAction> action = list.GetAction(i);
        std::printf("%s", static_cast<const char*>(action->GetDescription()));
        if (auto* jump = dynamic_cast<ZANGotoFrameAction*>(action.Get()))
            std::printf(" (%s)", jump->GetProperties().m_play ? "play" : "stop");
        if (auto* script = dynamic_cast<ZANScriptAction*>(action.Get()))
        {
            std::printf(": ");
            for (const char* c = script->GetScriptText(); *c != 0; ++c)
            {
                if (*c == '\r')
                    std::printf("\\r");
                else if (*c == '\n')
                    std::printf("\\n");
                else
                    std::putchar(*c);
            }
        }
        std::printf("\n");
    }
    return 0;
}
