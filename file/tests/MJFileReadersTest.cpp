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
    const std::vector<MJOSSpecialFileReader> readers = {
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
    MJOSExpectReadersRefuseSpecialFiles(readers);
}
