// Writes the project the scene page check opens: two scenes, "Scene 1" of
// 30 frames with a label on frame 10, and "Scene 2". A new project cannot be
// given frames from the program's own windows yet.
//
// Usage: ZANScenePageProject <project path>

#include <cstdio>

#include "editor-core/host/ZANEditorApp.h"
#include "editor-core/model/ZANFile.h"
#include "editor-core/model/ZANFrame.h"
#include "editor-core/model/ZANScene.h"
#include "editor-core/model/ZANTimeline.h"

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: ZANScenePageProject <project path>\n");
        return 2;
    }
    ZANEditorApp app;
    app.InitialiseHostServices();
    ZANFile file;
    ZANTimeline* timeline = file.GetScene(0)->GetTimeline();
    timeline->InsertFrames(29, 1, nullptr);
    timeline->GetFrame(10)->SetLabel("Chorus", nullptr);
    MJAutoInterface2<ZANScene> second(new ZANScene(nullptr));
    second->SetSceneName("Scene 2", nullptr);
    file.InsertScene(second, 1, nullptr);
    if (!file.Save(argv[1], nullptr))
    {
        std::fprintf(stderr, "ZANScenePageProject: %s could not be written\n", argv[1]);
        return 1;
    }
    return 0;
}
