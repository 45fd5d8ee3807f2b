#pragma once
// A sound from a sound file, kept as the movie writes it: uncompressed
// little-endian samples, mono or stereo, at one of the four rates the format
// knows (others are resampled to the nearest of them). A WAVE file of 8- or
// 16-bit PCM keeps its samples; every other file the audio layer decodes
// (compressed and 24-bit WAVE, AIFF, FLAC, Ogg, MP3, ...) is taken as its
// 16-bit decoding, more than two channels folded into two. It is written as
// an event sound (DefineSound) when a frame exports or otherwise uses it, and
// cut into stream blocks, one per frame, when a timeline streams it.

#include "flash/MJSWFObject.h"

#include "MJUTIL/MJAutoInterface2.h"
#include "MJUTIL/MJReferenceClass.h"
#include "MJUTIL/MJString.h"

#include <cstdint>
#include <vector>

namespace MJFlash
{

class MJSWFSound : public MJSWFEntity
{
public:
    // Reads the file; false with GetErrorText when it is not a sound this
    // class reads.
    bool LoadFile(const char* file_name);
    // The same from the file's bytes (name only for the messages).
    bool LoadWave(const std::vector<uint8_t>& bytes, const char* name = "");

    // Sample rates a sound file may declare.
    static constexpr int ms_lowest_rate = 1000;
    static constexpr int ms_highest_rate = 384000;
    const MJString& GetErrorText() const { return m_error; }
    // What a sound that loaded lacks (samples a file cut short declares but
    // does not hold), handed out once, so that a movie that uses the sound
    // many times warns of it once; empty when nothing is amiss.
    MJString TakeWarningText()
    {
        MJString warning = m_warning;
        m_warning.Empty();
        return warning;
    }

    int GetSampleRate() const { return m_rate; }
    int GetChannels() const { return m_channels; }
    int GetBitsPerSample() const { return m_bits; }
    // Samples per channel.
    uint32_t GetSampleCount() const { return m_count; }
    // The frames the sound lasts at the frame rate; 0 for a rate of 0 or less.
    int GetNumberStreamingFrames(int frame_rate) const;
    // The samples of stream block index at the frame rate (per channel, from
    // the first to one past the last).
    void GetBlockRange(int index, int frame_rate, uint32_t& first, uint32_t& end) const;
    // The sound's bytes for those samples.
    std::vector<uint8_t> GetSampleBytes(uint32_t first, uint32_t end) const;
    // The format's rate code (0 for 5512.5 Hz to 3 for 44100 Hz).
    int GetRateCode() const;

    bool Write(MJSWFFile& file) override;

private:
    bool Fail(const char* message);
    bool Fail(const MJString& message);
    // Decodes a file that is not 8- or 16-bit PCM WAVE through the audio layer.
    bool LoadDecoded(const std::vector<uint8_t>& bytes, const char* name);
    // Keeps frames of the given format as the movie writes them.
    bool Keep(const uint8_t* data, size_t frames, int rate, int channels, int bits);

    int m_rate = 0;
    int m_channels = 0;
    int m_bits = 0;
    uint32_t m_count = 0;
    std::vector<uint8_t> m_data;
    MJString m_error;
    MJString m_warning;
};

// One frame's share of a streamed sound.
class MJSWFSoundStreamBlock : public MJReferenceClass
{
public:
    explicit MJSWFSoundStreamBlock(MJSWFSound* sound);
    MJSWFSound* GetSound() const { return m_sound.Get(); }

private:
    MJAutoInterface2<MJSWFSound> m_sound;
};

} // namespace MJFlash
