/*
 * Builds, checks and compares wave formats. MakePCM and MakeFloat derive the block align and byte
 * rate, and IsPlayable works them out again, so a format filled in by hand with values that
 * disagree is refused.
 */
#include "platform/audio/MJAudioFormat.h"

MJAudioFormat MJAudioFormat::MakePCM(uint32_t rate, uint16_t channels, uint16_t bits)
{
    MJAudioFormat format;
    format.m_formatTag = TagPCM;
    format.m_channels = channels;
    format.m_samplesPerSec = rate;
    format.m_bitsPerSample = bits;
    // 16-bit stereo at 44100 Hz gives 2 * (16 / 8) = 4 bytes a frame and 176400 a second. No
    // argument is checked here.
    format.m_blockAlign = static_cast<uint16_t>(channels * (bits / 8));
    format.m_avgBytesPerSec = rate * format.m_blockAlign;
    return format;
}

MJAudioFormat MJAudioFormat::MakeFloat(uint32_t rate, uint16_t channels)
{
    MJAudioFormat format = MakePCM(rate, channels, 32);
    // Float samples are as wide as 32-bit PCM, so the tag alone differs.
    format.m_formatTag = TagFloat;
    return format;
}

bool MJAudioFormat::IsPlayable() const
{
    bool pcm = m_formatTag == TagPCM && (m_bitsPerSample == 8 || m_bitsPerSample == 16 ||
                                         m_bitsPerSample == 24 || m_bitsPerSample == 32);
    bool flt = m_formatTag == TagFloat && m_bitsPerSample == 32;
    if (!pcm && !flt)
        return false;
    if (m_channels < 1 || m_channels > 8 || m_samplesPerSec < 1000 || m_samplesPerSec > 384000)
        return false;
    return m_blockAlign == m_channels * (m_bitsPerSample / 8) &&
           m_avgBytesPerSec == m_samplesPerSec * m_blockAlign;
}

bool operator==(const MJAudioFormat& a, const MJAudioFormat& b)
{
    return a.m_formatTag == b.m_formatTag && a.m_channels == b.m_channels &&
           a.m_samplesPerSec == b.m_samplesPerSec && a.m_avgBytesPerSec == b.m_avgBytesPerSec &&
           a.m_blockAlign == b.m_blockAlign && a.m_bitsPerSample == b.m_bitsPerSample;
}
