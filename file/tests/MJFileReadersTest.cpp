// Every reader of the user's files in this library, given a pipe nobody
// writes, the endless zero device and a folder: each answers at once with a
// failure and a reason.

#include "file/MJCompiledFile.h"
#include "file/MJImageLoad.h"
#include "file/MJWin32File.h"
#include "platform/os/tests/MJOSSpecialFiles.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

TEST(MJFileReadersTest, ReadersRefuseWhatIsNotARegularFile)
{
    struct Reader
    {
        const char* m_name;
        const char* m_fileName;
        // True when it read the file; otherwise the reason it gave.
        std::function<bool(const std::string& path, std::string& reason)> m_read;
    };
    const Reader readers[] = {
        {"image", "picture.png",
         [](const std::string& path, std::string& reason)
         {
             MJImageLoad image;
             bool read = image.LoadImage(path.c_str());
             reason = static_cast<const char*>(image.GetErrorText());
             return read;
         }},
        {"plain file", "data.bin",
         [](const std::string& path, std::string& reason)
         {
             MJWin32File file(path.c_str());
             bool read = file.Open(false);
             reason = static_cast<const char*>(file.GetErrorText());
             return read;
         }},
        {"container", "project.zan",
         [](const std::string& path, std::string& reason)
         {
             MJCompiledFile container(new MJWin32File(path.c_str()), 0, true,
                                      MJCompiledFile::MakeTag('Z', 'A', 'N', '1'));
             bool read = container.Open(false, false);
             reason = static_cast<const char*>(container.GetErrorText());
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
