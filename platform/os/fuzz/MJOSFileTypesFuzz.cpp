// libFuzzer target of the file-type store's reader and of the desktop files
// written from it: any store file must load (in full or up to its damage),
// answer its keys, and give desktop entries without crashing.

#include "MJOSFuzzFolder.h"
#include "platform/os/MJOSFileTypes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const MJOSFuzzFolder& folder = MJOSFuzzFolder::Get();
    static bool once = []
    {
        MJOSFileTypes::SetToolRunner([](const std::vector<std::string>&) { return true; });
        return true;
    }();
    (void)once;
    MJOSFile::RemoveFolderRecursively(folder.Join("data"));
    folder.Put("data/ondrel/file-types.txt", data, size);
    std::string value;
    for (const char* key : {".zan", "ZAN.Document", "ZAN.Document\\DefaultIcon",
                            "ZAN.Document\\shell\\open\\command"})
        MJOSFileTypes::GetDefaultValue(key, value);
    MJOSFileTypes::NotifyChanged();
    return 0;
}
