#pragma once
// Compressed wave formats and small blocks of each coding, with the samples
// they decode to worked out by hand, shared by the decoder, conversion and
// mixer tests.

#include "MJSndLib2/MJWaveFormat.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace MJSoundTest
{
// A format record with its extra bytes, owned as plain bytes.
class CodingFormat
{
public:
    explicit CodingFormat(const std::vector<uint8_t>& extra = {})
        : m_bytes(sizeof(tWAVEFORMATEX) + extra.size(), 0)
    {
        std::copy(extra.begin(), extra.end(), m_bytes.begin() + sizeof(tWAVEFORMATEX));
        Get()->cbSize = static_cast<uint16_t>(extra.size());
    }
    tWAVEFORMATEX* Get() { return reinterpret_cast<tWAVEFORMATEX*>(m_bytes.data()); }
    const tWAVEFORMATEX* Get() const
    {
        return reinterpret_cast<const tWAVEFORMATEX*>(m_bytes.data());
    }
    // The record as a "fmt " chunk's body.
    std::string Body() const { return std::string(m_bytes.begin(), m_bytes.end()); }

private:
    std::vector<uint8_t> m_bytes;
};

inline void Fill(CodingFormat& format, uint16_t tag, uint32_t rate, uint16_t channels,
                 uint16_t blockAlign, uint16_t bits, uint32_t byteRate)
{
    tWAVEFORMATEX* f = format.Get();
    f->wFormatTag = tag;
    f->nChannels = channels;
    f->nSamplesPerSec = rate;
    f->nAvgBytesPerSec = byteRate;
    f->nBlockAlign = blockAlign;
    f->wBitsPerSample = bits;
}

inline CodingFormat G711Format(uint16_t tag, uint32_t rate, uint16_t channels)
{
    CodingFormat format;
    Fill(format, tag, rate, channels, channels, 8, rate * channels);
    return format;
}

inline CodingFormat ImaFormat(uint32_t rate, uint16_t channels, uint16_t blockAlign,
                              uint16_t samplesPerBlock, uint16_t extraBytes = 2)
{
    std::vector<uint8_t> extra{static_cast<uint8_t>(samplesPerBlock),
                               static_cast<uint8_t>(samplesPerBlock >> 8)};
    extra.resize(extraBytes, 0);
    CodingFormat format(extra);
    uint32_t byteRate = samplesPerBlock ? rate * blockAlign / samplesPerBlock : rate;
    Fill(format, WAVE_FORMAT_IMA_ADPCM, rate, channels, blockAlign, 4, byteRate ? byteRate : 1);
    return format;
}

// The standard seven coefficient pairs; count is what the record claims.
inline CodingFormat MsAdpcmFormat(uint32_t rate, uint16_t channels, uint16_t blockAlign,
                                  uint16_t samplesPerBlock, uint16_t count = 7,
                                  uint16_t extraBytes = 32)
{
    const int16_t pairs[7][2] = {{256, 0}, {512, -256}, {0, 0},     {192, 64},
                                 {240, 0}, {460, -208}, {392, -232}};
    std::vector<uint8_t> extra;
    auto put = [&extra](int value)
    {
        extra.push_back(static_cast<uint8_t>(value & 0xFF));
        extra.push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
    };
    put(samplesPerBlock);
    put(count);
    for (const auto& pair : pairs)
    {
        put(pair[0]);
        put(pair[1]);
    }
    extra.resize(extraBytes, 0);
    CodingFormat format(extra);
    uint32_t byteRate = samplesPerBlock ? rate * blockAlign / samplesPerBlock : rate;
    Fill(format, WAVE_FORMAT_ADPCM, rate, channels, blockAlign, 4, byteRate ? byteRate : 1);
    return format;
}

// One mono IMA block of 8 bytes (9 samples): first sample 0 at step index 0.
inline std::vector<uint8_t> ImaMonoBlock()
{
    return {0, 0, 0, 0, 0x77, 0x00, 0x08, 0x40};
}

inline const std::vector<int16_t>& ImaMonoSamples()
{
    static const std::vector<int16_t> samples{0, 11, 41, 45, 48, 45, 48, 50, 73};
    return samples;
}

// One stereo IMA block of 16 bytes: the mono block on the left; on the right
// 32000 at the top step index, then the codes 7 and −7 and six zeros.
inline std::vector<uint8_t> ImaStereoBlock()
{
    return {0, 0, 0, 0, 0x00, 0x7D, 88, 0, 0x77, 0x00, 0x08, 0x40, 0xF7, 0x00, 0x00, 0x00};
}

// One mono Microsoft ADPCM block of 9 bytes (6 samples): predictor 1, step
// 16, samples 100 (newer) and 50 (older), then the codes 1, 2, −1 and 7.
inline std::vector<uint8_t> MsAdpcmMonoBlock()
{
    return {1, 16, 0, 100, 0, 50, 0, 0x12, 0xF7};
}

inline std::vector<int16_t> Samples(const std::vector<uint8_t>& bytes)
{
    std::vector<int16_t> out(bytes.size() / 2);
    std::memcpy(out.data(), bytes.data(), out.size() * 2);
    return out;
}
} // namespace MJSoundTest
