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
    const std::vector<MJOSSpecialFileReader> readers = {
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
    MJOSExpectReadersRefuseSpecialFiles(readers);
}
