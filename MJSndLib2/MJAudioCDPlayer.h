#pragma once
// Plays a range of audio-CD tracks on the CD device and repeats it as often
// as asked. Positions are packed TMSF (track in bits 0-7, minutes 8-15,
// seconds 16-23, frames 24-31) and MSF (minutes 0-7, seconds 8-15, frames
// 16-23); a second has 75 frames. The device's completion notices come back
// to the thread that made the player (see MJSoundNotices). The sound manager
// makes one on the first CD play and is told when it starts and stops.

#include "platform/audio/MJAudioCDDevice.h"

#include <cstdint>
#include <memory>

class MJAudioCDPlayer
{
public:
    static constexpr uint32_t NoEnd = 0xFFFFFFFF;

    MJAudioCDPlayer();
    MJAudioCDPlayer(const MJAudioCDPlayer&) = delete;
    MJAudioCDPlayer& operator=(const MJAudioCDPlayer&) = delete;
    ~MJAudioCDPlayer();

    // 0 when the play has started, else the device's error (never 0 for a failure).
    int Play(int loops, unsigned long from, unsigned long to);
    void Stop();
    // Milliseconds of the whole play, all passes; 0xFFFFFFFF for ever.
    unsigned long GetPlayLength() const { return m_playLength; }
    bool HasDevice() const { return m_device != nullptr; }
    // Handles this player's waiting completion notices (on the owning thread).
    void DrainNotices();

protected:
    bool CalculatePlayLength(unsigned long from, unsigned long to);
    void DoneMessage(int notice);

private:
    // The frame on the disc of a TMSF position; false when the device refuses.
    bool FrameOf(unsigned long tmsf, uint32_t& frame);
    int StartPlay();

    std::unique_ptr<MJAudioCDDevice> m_device;
    uint32_t m_owner;
    unsigned long m_from = 0;
    unsigned long m_to = NoEnd;
    int m_loops = 0;
    unsigned long m_playLength = 0;
};
