// libFuzzer target of the settings store's reader and writer, and of the
// user-folder file. The first byte chooses: the settings file, whose store is
// then walked, changed and saved, and must read back as it was saved; or the
// user-dirs file, whose folders are then asked for.

#include "MJOSFuzzFolder.h"
#include "platform/os/MJOSSettings.h"
#include "platform/os/MJOSUserFolders.h"

#include <cstdlib>

namespace
{
const char* const AppKey = "Software\\Fuzz\\Reader";

// Every key and value below key, as text, to compare two loads.
void Describe(const MJOSSettingsKey& key, std::string& out, int depthLeft)
{
    std::string name;
    MJOSSettingsValue value;
    for (size_t i = 0; key.EnumValue(i, name, &value); ++i)
        out += name + "=" + std::to_string(static_cast<int>(value.m_type)) + ":" + value.m_data +
               ":" + std::to_string(value.m_integer) + "\n";
    for (size_t i = 0; depthLeft > 0 && key.EnumSubKey(i, name); ++i)
    {
        MJOSSettingsKey sub;
        if (!sub.Open(key, name))
            continue;
        out += "[" + name + "\n";
        Describe(sub, out, depthLeft - 1);
        out += "]\n";
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const MJOSFuzzFolder& folder = MJOSFuzzFolder::Get();
    if (size == 0)
        return 0;
    if (data[0] & 1)
    {
        folder.Put("config/user-dirs.dirs", data + 1, size - 1);
        MJOSUserFolders::GetDocuments();
        MJOSUserFolders::GetDesktop();
        MJOSUserFolders::GetUserDirectory("XDG_MUSIC_DIR");
        return 0;
    }
    std::string file = folder.Join("config/Fuzz/Reader/settings.txt");
    MJOSFile::DeleteFile(folder.Join("config/Fuzz/Reader/settings.damaged"));
    folder.Put("config/Fuzz/Reader/settings.txt", data + 1, size - 1);
    std::string before;
    {
        MJOSSettingsKey key;
        if (!key.Create(AppKey))
            return 0;
        Describe(key, before, 200);
        if (key.GetLoadState() == MJOSSettingsLoad::Unreadable)
            return 0;
        key.SetString("Added", "value");
        if (!key.Close())
            return 0;
    }
    MJOSSettingsKey again;
    if (!again.Open(AppKey))
        abort();
    if (again.GetLoadState() != MJOSSettingsLoad::Whole)
        abort(); // what the store saves, it must read back whole
    std::string after;
    again.DeleteValue("Added");
    Describe(again, after, 200);
    if (after != before && before.find("Added=") == std::string::npos)
        abort();
    return 0;
}
