#pragma once
// The base of the wave channels that the sound manager plays when wave output
// is mixed: a channel has a slot in the manager's table and its manager, and
// calls the manager's WavePrePlay when it is about to play and WaveStopped
// when it has stopped (by Stop or because its sound ended on a worker).

#include "MJUTIL/MJReferenceClass.h"

#include <cstdint>

class MJSoundManager;

class MJWaveChannel : public MJReferenceClass
{
public:
    MJWaveChannel() = default;

    virtual bool Open() = 0;
    virtual void Close() = 0;
    // loops −1 repeats until stopped; volumes are percentages.
    virtual bool Play(int loops, uint32_t startMs, uint32_t endMs, int leftVolume,
                      int rightVolume) = 0;
    virtual void Stop() = 0;
    virtual void SetVolume(int left, int right) = 0;
    virtual void GetVolume(int& left, int& right) = 0;
    // Milliseconds.
    virtual uint32_t GetPlayLength() = 0;
    virtual bool IsPlaying() = 0;
    // Milliseconds.
    virtual uint32_t GetCurrentPosition() = 0;

    // Set by the manager before it opens the channel.
    int GetSlot() const { return m_slot; }
    void SetSlot(int slot) { m_slot = slot; }
    MJSoundManager* GetManager() const { return m_manager; }
    void SetManager(MJSoundManager* manager) { m_manager = manager; }

protected:
    int m_slot = -1;
    MJSoundManager* m_manager = nullptr;
};
