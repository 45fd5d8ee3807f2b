// libFuzzer target of the sound library's readers: a WAVE file through the
// file wave source and the conversion of its blocks to 16-bit stereo PCM at
// 22050 Hz (decoding a compressed coding on the way), and a MIDI file
// through the MIDI source and the stream converter. The first byte chooses
// the reader.

#include "MJSndLib2/MJFileWaveSource.h"
#include "MJSndLib2/MJMidiSource.h"
#include "MJSndLib2/MJMidiStreamConverter.h"
#include "MJSndLib2/MJSoundConversionStream.h"
#include "platform/os/fuzz/MJOSFuzzFolder.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const MJOSFuzzFolder& folder = MJOSFuzzFolder::Get();
    if (size == 0)
        return 0;
    folder.Put("input", data + 1, size - 1);
    std::string path = folder.Join("input");
    if (data[0] & 1)
    {
        MJFileWaveSource source(path.c_str());
        if (source.Open() == 1)
        {
            source.GetPlayLength();
            MJWaveFormatPtr target(MJWaveFormatFromAudio(MJAudioFormat::MakePCM(22050, 2, 16)));
            MJSoundConversionStream conversion(source.GetWaveFormat(), target.get());
            const bool converting = conversion.StreamOpen() != 0;
            std::vector<uint8_t> converted;
            uint32_t total = source.GetDataSize(), offset = 0;
            for (int block = 0; block < 64 && offset < total; ++block)
            {
                void* bytes = nullptr;
                uint32_t got = 4096;
                uint32_t id = source.LockBlock(offset, bytes, got);
                if (id == MJWaveSource::NoBlock || got == 0)
                    break;
                volatile uint8_t sum = 0;
                for (uint32_t i = 0; i < got; ++i)
                    sum = sum + static_cast<const uint8_t*>(bytes)[i];
                if (converting)
                {
                    // The source's blocks as they come, cut anywhere.
                    converted.assign(conversion.GetOutputSize(got), 0);
                    conversion.GetSourceSize(static_cast<uint32_t>(converted.size()));
                    conversion.Convert(bytes, got, converted.data(),
                                       static_cast<uint32_t>(converted.size()), nullptr,
                                       offset + got >= total);
                }
                source.UnlockBlock(id);
                offset += got;
            }
            source.Close();
        }
        return 0;
    }
    MJFileMidiSource source(path.c_str());
    if (!source.Open())
        return 0;
    unsigned long length = 0;
    unsigned char* bytes = source.GetData(length);
    MJMidiStreamConverter converter;
    if (bytes != nullptr && converter.Init(bytes, static_cast<uint32_t>(length)))
    {
        converter.ComputePlayLength();
        converter.Rewind(0);
        MJMidiStreamBuffer buffer;
        buffer.m_data.assign(MJMidiStreamBuffer::Size, 0);
        for (int fill = 0; fill < 64; ++fill)
            if (converter.FillStreamBuffer(fill == 0, buffer) != MJMidiStreamConverter::eResultOK)
                break;
    }
    source.Close();
    return 0;
}
