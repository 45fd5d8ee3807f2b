// libFuzzer target of the SWF library's readers of outside files: the WAVE
// reader of sounds and the JPEG reader of images. The first byte chooses.

#include "flash/MJSWFImage.h"
#include "flash/MJSWFSound.h"
#include "platform/os/fuzz/MJOSFuzzFolder.h"

#include <vector>

using namespace MJFlash;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const MJOSFuzzFolder& folder = MJOSFuzzFolder::Get();
    if (size == 0)
        return 0;
    folder.Put("input", data + 1, size - 1);
    std::string path = folder.Join("input");
    if (data[0] & 1)
    {
        MJAutoInterface2<MJSWFImage> image(new MJSWFImage);
        image->SetFileImage(MJSWFImage::kJPEGFromFile, path.c_str(),
                            MJSWFImage::kNoTransparentColour, 0, 80);
        if (image->LoadImageDetails())
            image->GetJPEGImageTag();
        return 0;
    }
    MJAutoInterface2<MJSWFSound> sound(new MJSWFSound);
    if (sound->LoadFile(path.c_str()))
    {
        for (int index = 0; index < 4; ++index)
        {
            uint32_t first = 0, end = 0;
            sound->GetBlockRange(index, 12, first, end);
        }
        sound->GetNumberStreamingFrames(12);
    }
    return 0;
}
