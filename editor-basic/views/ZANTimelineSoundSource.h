#pragma once
// What the sound-track row reads of a timeline's sound and how it previews
// it: the samples, and a player opened on a range of the sound that plays on
// the sound library's own thread and is only polled. The program's source
// goes through the application's resource manager and the sound resource's
// preview player; tests put a recording one in its place.

#include <cstdint>

#include "MJUTIL/MJAutoInterface2.h"

class MJFlashSoundResource;
class MJWavePlayer;
class ZANTimeline;

class ZANTimelineSoundSource
{
public:
    struct Samples
    {
        int sampleRate = 0;
        int bitSize = 0;
        int channels = 0;
        int totalSamples = 0;
        const std::uint8_t* data = nullptr;
        std::uint32_t dataSize = 0;
    };

    virtual ~ZANTimelineSoundSource() = default;

    // The timeline's sound; false when it has none or it cannot be read.
    virtual bool GetSamples(ZANTimeline& timeline, Samples& samples) = 0;
    // Opens the preview player over [start, end) milliseconds (end
    // 0xFFFFFFFF: to the end); false when it cannot be opened.
    virtual bool OpenPreview(ZANTimeline& timeline, std::uint32_t start, std::uint32_t end) = 0;
    // Plays the opened range once.
    virtual void Play() = 0;
    virtual bool IsPlaying() = 0;
    // The player stopped itself after its last buffer.
    virtual bool HasFinished() = 0;
    // Milliseconds played since the start of the opened range.
    virtual std::uint32_t GetPosition() = 0;
    virtual void Stop() = 0;
    virtual void ClosePreview() = 0;

    // The program's source; a test's source in its place while set (null
    // gives the program's back).
    static ZANTimelineSoundSource& Get();
    static void SetTestSource(ZANTimelineSoundSource* source);
};
