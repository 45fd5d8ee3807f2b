// libFuzzer target of project loading: the input is a project file, loaded
// into a document whose registries know the types the storage tests use.
// Whatever the file holds, loading answers (reporting what it could not
// read), leaves a document that saves, and never fails in any other way.

#include "basic/MJReport.h"
#include "editor-core/host/ZANEditorApp.h"
#include "editor-core/model/ZANFile.h"
#include "editor-core/model/tests/ZANStorageTestTypes.h"
#include "platform/os/fuzz/MJOSFuzzFolder.h"

#include <cstdlib>

namespace
{
ZANEditorApp& App()
{
    static ZANEditorApp* app = [] {
        auto* made = new ZANEditorApp;
        made->InitialiseHostServices();
        ZANRegisterStorageTestTypes(*made);
        return made;
    }();
    return *app;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    App();
    const MJOSFuzzFolder& folder = MJOSFuzzFolder::Get();
    folder.Put("project.zan", data, size);
    const std::string path = folder.Join("project.zan");
    const std::string saved = folder.Join("saved.zan");

    ZANFile file;
    MJReportList report;
    if (!file.Load(path.c_str(), &report))
        return 0;
    if (file.IsDirty() || file.GetUndoList().GetTotalCommands() != 0)
        abort();
    // What was loaded saves, and loads again without a report.
    if (!file.Save(saved.c_str(), nullptr))
        abort();
    ZANFile again;
    MJReportList second;
    if (!again.Load(saved.c_str(), &second) || second.GetTotalItems() != 0)
        abort();
    return 0;
}
