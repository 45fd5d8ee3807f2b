// Every reader of the user's files in this library, given a pipe nobody
// writes, the endless zero device and a folder: each answers at once with a
// failure.

#include "MJSndLib2/MJFileWaveSource.h"
#include "MJSndLib2/MJMidiSource.h"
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
        {"wave file", "sound.wav",
         [](const std::string& path)
         {
             MJFileWaveSource source(path.c_str());
             return source.Open() != 0;
         }},
        {"MIDI file", "music.mid",
         [](const std::string& path)
         {
             MJFileMidiSource source(path.c_str());
             return source.Open();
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
