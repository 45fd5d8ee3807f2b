#pragma once
// The wave format record as RIFF files store it ("fmt " chunk), with the
// codec's extra bytes following it (cbSize of them). Format records are
// allocated as byte blocks; they are handed around by pointer and freed with
// MJWaveFormatFree.

#include "platform/audio/MJAudioFormat.h"

#include <cstdint>
#include <memory>

#pragma pack(push, 1)
struct tWAVEFORMATEX
{
    uint16_t wFormatTag;
    uint16_t nChannels;
    uint32_t nSamplesPerSec;
    uint32_t nAvgBytesPerSec;
    uint16_t nBlockAlign;
    uint16_t wBitsPerSample;
    uint16_t cbSize;
};
#pragma pack(pop)
static_assert(sizeof(tWAVEFORMATEX) == 18);

constexpr uint16_t WAVE_FORMAT_PCM = 1;
constexpr uint16_t WAVE_FORMAT_IEEE_FLOAT = 3;
// Compressed codings that MJWaveDecoder reads.
constexpr uint16_t WAVE_FORMAT_ADPCM = 2; // Microsoft ADPCM
constexpr uint16_t WAVE_FORMAT_ALAW = 6;
constexpr uint16_t WAVE_FORMAT_MULAW = 7;
constexpr uint16_t WAVE_FORMAT_IMA_ADPCM = 0x11;

// A format record made from a "fmt " chunk of size bytes: at least 18 bytes,
// zero-filled beyond what the chunk holds, with cbSize cut to the extra bytes
// the chunk really has (0 for PCM), so that no later copy reads past it.
tWAVEFORMATEX* MJWaveFormatFromChunk(const void* chunk, uint32_t size);
// A copy: a PCM format as 18 bytes with cbSize 0, any other with its extra bytes.
tWAVEFORMATEX* MJWaveFormatCopy(const tWAVEFORMATEX* format);
// A new 18-byte format record for a PCM or float layer format.
tWAVEFORMATEX* MJWaveFormatFromAudio(const MJAudioFormat& format);
void MJWaveFormatFree(tWAVEFORMATEX* format);
// Bytes the record occupies (18 + cbSize; 18 for PCM).
uint32_t MJWaveFormatSize(const tWAVEFORMATEX* format);

// True when positions and lengths can be computed in the format: channels,
// rate, block align and byte rate are not 0, and for PCM and float they agree
// with the sample size.
bool MJWaveFormatIsUsable(const tWAVEFORMATEX* format);
bool MJWaveFormatIsPCM(const tWAVEFORMATEX* format);
MJAudioFormat MJWaveFormatToAudio(const tWAVEFORMATEX* format);

struct MJWaveFormatDeleter
{
    void operator()(tWAVEFORMATEX* format) const { MJWaveFormatFree(format); }
};
using MJWaveFormatPtr = std::unique_ptr<tWAVEFORMATEX, MJWaveFormatDeleter>;
