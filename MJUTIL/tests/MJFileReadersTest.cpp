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
    struct Reader
    {
        const char* m_name;
        const char* m_fileName;
        std::function<bool(const std::string& path)> m_read; // true when it read the file
    };
    const Reader readers[] = {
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
    MJOSTestFolder folder;
    for (const Reader& reader : readers)
    {
        for (const MJOSSpecialFile& special : MakeSpecialFiles(folder, reader.m_fileName))
        {
            SCOPED_TRACE(std::string(reader.m_name) + ", " + special.m_kind);
            EXPECT_FALSE(reader.m_read(special.m_path));
        }
    }
}
