// Every reader of the user's files in the SWF library, given a pipe nobody
// writes, the endless zero device and a folder: each answers at once with a
// failure and a reason.

#include "flash/MJSWFImage.h"
#include "flash/MJSWFResourceManager.h"
#include "flash/MJSWFSound.h"
#include "platform/os/tests/MJOSSpecialFiles.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace MJFlash;

TEST(MJSWFFileReadersTest, ReadersRefuseWhatIsNotARegularFile)
{
    struct Reader
    {
        const char* m_name;
        const char* m_fileName;
        // True when it read the file; otherwise the reason it gave.
        std::function<bool(const std::string& path, std::string& reason)> m_read;
    };
    constexpr unsigned long none = MJSWFImage::kNoTransparentColour;
    const Reader readers[] = {
        {"sound", "sound.wav",
         [](const std::string& path, std::string& reason)
         {
             MJSWFSound sound;
             bool read = sound.LoadFile(path.c_str());
             reason = static_cast<const char*>(sound.GetErrorText());
             return read;
         }},
        {"sound resource", "resource.wav",
         [](const std::string& path, std::string& reason)
         {
             MJSWFResourceManager manager(nullptr);
             bool read = manager.GetSound(path.c_str(), 0) != nullptr;
             reason = static_cast<const char*>(manager.GetErrorText());
             return read;
         }},
        {"JPEG image", "photo.jpg",
         [none](const std::string& path, std::string& reason)
         {
             MJSWFResourceManager manager(nullptr);
             bool read = manager.GetImage(path.c_str(), none, 0, 1, 75) != nullptr;
             reason = static_cast<const char*>(manager.GetErrorText());
             return read;
         }},
        {"image by its content", "picture.png",
         [none](const std::string& path, std::string& reason)
         {
             MJSWFResourceManager manager(nullptr);
             bool read = manager.GetImage(path.c_str(), none, 0, 0, 75) != nullptr;
             reason = static_cast<const char*>(manager.GetErrorText());
             return read;
         }},
    };
    MJOSTestFolder folder;
    for (const Reader& reader : readers)
    {
        for (const MJOSSpecialFile& special : MakeSpecialFiles(folder, reader.m_fileName))
        {
            SCOPED_TRACE(std::string(reader.m_name) + ", " + special.m_kind);
            std::string reason;
            EXPECT_FALSE(reader.m_read(special.m_path, reason));
            EXPECT_NE(reason.find("not a regular file"), std::string::npos) << reason;
        }
    }
}
