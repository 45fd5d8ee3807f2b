// libFuzzer target of the media-file decoder: any file must open or fail with
// a message, and decode to its end (bounded here) without crashing.

#include "platform/audio/MJAudioMediaFile.h"
#include "platform/os/fuzz/MJOSFuzzFolder.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const MJOSFuzzFolder& folder = MJOSFuzzFolder::Get();
    folder.Put("sound", data, size);
    MJAudioMediaFile file;
    if (!file.Open(folder.Join("sound")))
        return 0;
    file.GetFrames();
    MJAudioFormat format = file.GetFormat();
    std::vector<int16_t> samples(
        1024 * (format.m_channels > 0 && format.m_channels < 64 ? format.m_channels : 64));
    for (int block = 0; block < 256; ++block)
        if (file.Read(samples.data(), 1024) == 0)
            break;
    file.Seek(0);
    return 0;
}
