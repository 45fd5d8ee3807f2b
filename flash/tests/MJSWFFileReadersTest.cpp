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
    // Both image readers below get this value as their transparent colour, so no colour matching
    // is asked for and the file alone decides the result.
    constexpr unsigned long none = MJSWFImage::kNoTransparentColour;
    const std::vector<MJOSSpecialFileReader> readers = {
        {"sound", "sound.wav",
         [](const std::string& path, std::string& reason)
         {
             MJSWFSound sound;
             bool read = sound.LoadFile(path.c_str());
             // The text is copied into the caller's string before the sound goes out of scope at
             // the end of the lambda.
             reason = static_cast<const char*>(sound.GetErrorText());
             return read;
         }},
        {"sound resource", "resource.wav",
         [](const std::string& path, std::string& reason)
         {
             MJSWFResourceManager manager(nullptr);
             // The pointer is compared with null and not kept, since the manager that gave it dies
             // when the lambda returns.
             bool read = manager.GetSound(path.c_str(), 0) != nullptr;
             reason = static_cast<const char*>(manager.GetErrorText());
             return read;
         }},
        {"JPEG image", "photo.jpg",
         [none](const std::string& path, std::string& reason)
         {
             MJSWFResourceManager manager(nullptr);
             // This request differs from the next entry's in its fourth argument, 1 here and 0
             // there, so both ways of loading an image meet the same special files.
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
    MJOSExpectReadersRefuseSpecialFiles(readers);
}
