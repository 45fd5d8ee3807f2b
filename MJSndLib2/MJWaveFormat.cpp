/*
 * Makes, copies, measures and frees wave format records, and translates between them and the audio
 * layer's MJAudioFormat. New records come from one zero-filling allocator and belong to the caller
 * until MJWaveFormatFree. The usability check hands PCM and float formats to MJAudioFormat for
 * judgement; other codings pass on nonzero fields alone.
 */
#include "MJSndLib2/MJWaveFormat.h"

#include <algorithm>
#include <cstring>

namespace
{
tWAVEFORMATEX* Allocate(uint32_t size)
{
    // A 16-byte chunk still gets room for the full record, and the trailing () zeroes what the
    // chunk does not fill.
    uint8_t* bytes = new uint8_t[std::max<uint32_t>(size, sizeof(tWAVEFORMATEX))]();
    return reinterpret_cast<tWAVEFORMATEX*>(bytes);
}
} // namespace

tWAVEFORMATEX* MJWaveFormatFromChunk(const void* chunk, uint32_t size)
{
    tWAVEFORMATEX* format = Allocate(size);
    std::memcpy(format, chunk, size);
    // The count is capped by the bytes after the record: a 20-byte chunk claiming 32 extra bytes
    // ends with cbSize 2.
    if (format->wFormatTag == WAVE_FORMAT_PCM || size < sizeof(tWAVEFORMATEX))
        format->cbSize = 0;
    else
        format->cbSize =
            static_cast<uint16_t>(std::min<uint32_t>(format->cbSize, size - sizeof(tWAVEFORMATEX)));
    return format;
}

tWAVEFORMATEX* MJWaveFormatCopy(const tWAVEFORMATEX* format)
{
    if (!format)
        return nullptr;
    uint32_t size = MJWaveFormatSize(format);
    tWAVEFORMATEX* copy = Allocate(size);
    // For PCM, 16 bytes stop just before cbSize, which keeps its 0 from the allocation.
    std::memcpy(copy, format, format->wFormatTag == WAVE_FORMAT_PCM ? 16 : size);
    return copy;
}

tWAVEFORMATEX* MJWaveFormatFromAudio(const MJAudioFormat& audio)
{
    tWAVEFORMATEX* format = Allocate(sizeof(tWAVEFORMATEX));
    format->wFormatTag = audio.m_formatTag;
    format->nChannels = audio.m_channels;
    format->nSamplesPerSec = audio.m_samplesPerSec;
    format->nAvgBytesPerSec = audio.m_avgBytesPerSec;
    format->nBlockAlign = audio.m_blockAlign;
    format->wBitsPerSample = audio.m_bitsPerSample;
    return format;
}

void MJWaveFormatFree(tWAVEFORMATEX* format)
{
    // Matches the new uint8_t[] in Allocate; deleting through the record type would not.
    delete[] reinterpret_cast<uint8_t*>(format);
}

uint32_t MJWaveFormatSize(const tWAVEFORMATEX* format)
{
    if (!format || format->wFormatTag == WAVE_FORMAT_PCM)
        return sizeof(tWAVEFORMATEX);
    return sizeof(tWAVEFORMATEX) + format->cbSize;
}

bool MJWaveFormatIsPCM(const tWAVEFORMATEX* format)
{
    return format &&
           (format->wFormatTag == WAVE_FORMAT_PCM || format->wFormatTag == WAVE_FORMAT_IEEE_FLOAT);
}

bool MJWaveFormatIsUsable(const tWAVEFORMATEX* format)
{
    if (!format || format->nChannels == 0 || format->nSamplesPerSec == 0 ||
        format->nBlockAlign == 0 || format->nAvgBytesPerSec == 0)
        return false;
    if (MJWaveFormatIsPCM(format))
        return MJWaveFormatToAudio(format).IsPlayable();
    return true;
}

MJAudioFormat MJWaveFormatToAudio(const tWAVEFORMATEX* format)
{
    MJAudioFormat audio;
    if (!format)
        return audio;
    audio.m_formatTag = format->wFormatTag;
    audio.m_channels = format->nChannels;
    audio.m_samplesPerSec = format->nSamplesPerSec;
    audio.m_avgBytesPerSec = format->nAvgBytesPerSec;
    audio.m_blockAlign = format->nBlockAlign;
    audio.m_bitsPerSample = format->wBitsPerSample;
    return audio;
}
