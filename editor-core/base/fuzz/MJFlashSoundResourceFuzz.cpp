// libFuzzer target of the editor's sound cache: the input, named as one of
// the kinds of sound file the sound dialog offers (the first byte says which),
// is read into the cache as a sound track or a Play Sound action would read
// it. Whatever it holds, the cache keeps samples that agree with its format
// or none with a reason, within the memory the samples warrant (run with
// -malloc_limit_mb).

#include "editor-core/base/MJFlashSoundResource.h"
#include "platform/os/fuzz/MJOSFuzzFolder.h"

#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const char* const names[] = {"sound.wav",  "sound.aif", "sound.aiff",
                                        "sound.flac", "sound.ogg", "sound.mp3"};
    if (size == 0)
        return 0;
    const char* name = names[data[0] % (sizeof(names) / sizeof(names[0]))];
    const MJOSFuzzFolder& folder = MJOSFuzzFolder::Get();
    folder.Put(name, data + 1, size - 1);
    MJAutoInterface2<MJFlashSoundResource> sound(
        new MJFlashSoundResource(MJResourceIdentifier(folder.Join(name).c_str())));
    const uint8_t* pcm = sound->GetPCMData();
    const uint32_t bytes = sound->GetPCMDataSize();
    if (pcm == nullptr)
    {
        // Refused: no samples, and a reason.
        if (bytes != 0 || sound->GetTotalSamples() != 0 || sound->GetErrorText().GetLength() == 0)
            std::abort();
        return 0;
    }
    const int frame = sound->GetBitSize() / 8 * sound->GetChannels();
    if (frame <= 0 ||
        static_cast<uint64_t>(sound->GetTotalSamples()) * static_cast<uint64_t>(frame) > bytes)
        std::abort();
    // Every byte kept is read, so that a sanitizer sees any that is not there.
    volatile uint8_t sum = 0;
    for (uint32_t i = 0; i < bytes; ++i)
        sum = static_cast<uint8_t>(sum + pcm[i]);
    return 0;
}
