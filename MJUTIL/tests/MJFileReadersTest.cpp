// Every reader of the user's files in this library, given a pipe nobody
// writes, the endless zero device and a folder: each answers at once with a
// failure, and reads nothing.

#include "MJUTIL/MJPalette.h"
#include "MJUTIL/MJTextFileLoader.h"
#include "MJUTIL/MJTranslationIni.h"
#include "platform/os/tests/MJOSSpecialFiles.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

TEST(MJFileReadersTest, ReadersRefuseWhatIsNotARegularFile)
{
    const std::vector<MJOSSpecialFileReader> readers = {
        {"palette", "colours.pal",
         [](const std::string& path)
         {
             MJPalette palette;
             return palette.Load(path.c_str()) || palette.GetEntries() != 0;
         }},
        {"text file", "notes.txt",
         [](const std::string& path)
         {
             MJTextFileLoader loader;
             return loader.Load(path.c_str()) || loader.GetText() != nullptr;
         }},
        {"translation file", "words.ini",
         [](const std::string& path)
         {
             MJTranslationIni translation;
             translation.SetTranslationFile(path.c_str());
             translation.SetTranslationLanguage(MJTranslationIni::eGerman);
             MJString text = "Fade";
             translation.TranslateTransitions(text);
             return text != "Fade";
         }},
    };
    MJOSExpectReadersRefuseSpecialFiles(readers);
}
