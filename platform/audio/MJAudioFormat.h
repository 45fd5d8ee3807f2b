#pragma once
// The sample format of a wave-output device: linear PCM (8-bit unsigned,
// 16-, 24- or 32-bit signed, little-endian) or 32-bit IEEE float, interleaved.

#include <cstdint>

struct MJAudioFormat
{
    static constexpr uint16_t TagPCM = 1;
    static constexpr uint16_t TagFloat = 3;

    uint16_t m_formatTag = TagPCM;
    uint16_t m_channels = 0;
    uint32_t m_samplesPerSec = 0;
    uint32_t m_avgBytesPerSec = 0;
    uint16_t m_blockAlign = 0;
    uint16_t m_bitsPerSample = 0;

    // A format with the derived fields filled in.
    static MJAudioFormat MakePCM(uint32_t rate, uint16_t channels, uint16_t bits);
    static MJAudioFormat MakeFloat(uint32_t rate, uint16_t channels);

    // True when a device can play it: a known sample type, 1 to 8 channels, a
    // rate of 1000 to 384000 Hz and block align and byte rate that agree.
    bool IsPlayable() const;
};

bool operator==(const MJAudioFormat& a, const MJAudioFormat& b);
