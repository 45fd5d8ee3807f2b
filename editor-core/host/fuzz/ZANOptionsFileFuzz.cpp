// libFuzzer target of an options file loaded through the editor's options:
// every set of options reads what it can of any bytes and keeps its defaults
// for the rest. What was loaded saves to a file that loads again, and saved
// once more gives the same file.

#include "editor-core/host/ZANEditorApp.h"
#include "editor-core/host/ZANOptionsManager.h"
#include "platform/os/MJOSFile.h"
#include "platform/os/fuzz/MJOSFuzzFolder.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace
{
ZANEditorApp& App()
{
    static ZANEditorApp* app = []
    {
        auto* made = new ZANEditorApp;
        made->InitialiseHostServices();
        // The sets every editor has, from the (empty) settings store.
        MJOSFuzzFolder::Get();
        made->GetOptionsManager().Initialise();
        return made;
    }();
    return *app;
}

std::vector<std::uint8_t> Bytes(const std::string& path)
{
    std::vector<std::uint8_t> bytes;
    MJOSFile::ReadWholeFile(path, bytes);
    return bytes;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const MJOSFuzzFolder& folder = MJOSFuzzFolder::Get();
    ZANOptionsManager& options = App().GetOptionsManager();
    folder.Put("options.xml", data, size);
    const std::string path = folder.Join("options.xml");
    const std::string saved = folder.Join("saved.xml");
    const std::string again = folder.Join("again.xml");
    MJOSFile::DeleteFile(saved);
    MJOSFile::DeleteFile(again);
    if (!options.LoadOptions(path.c_str()))
        return 0;
    if (!options.SaveOptions(saved.c_str()) || !options.LoadOptions(saved.c_str()) ||
        !options.SaveOptions(again.c_str()))
        std::abort();
    if (Bytes(saved) != Bytes(again))
        std::abort();
    return 0;
}
