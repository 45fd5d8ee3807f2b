#pragma once
// A wave channel that plays a media file by name on the mixed wave output:
// the file is decoded by a media-file source and streamed into a buffer of
// the secondary-buffer engine, one pass of the range at a time. The channel's
// worker starts each repetition when a pass has played to its end and tells
// the manager once when the last one has. Besides the wave channel's
// operations it can pause, resume and seek.

#include "MJSndLib2/MJWaveChannel.h"
#include "platform/os/MJOSEvent.h"
#include "platform/os/MJOSLock.h"

#include <atomic>
#include <memory>
#include <string>

class MJAudioSoundWaiter;
class MJDirectSound;
class MJFileDSWaveSource;
class MJSoundWorker;

class MJDSWaveChannel : public MJWaveChannel
{
public:
    // Keeps the device without a reference, as the other mixed channels do;
    // the channel uses the device from Open to Close.
    MJDSWaveChannel(const char* fileName, MJDirectSound* directSound);
    ~MJDSWaveChannel() override;

    // False for an empty name or a file that does not decode.
    bool Open() override;
    void Close() override;
    // endMs 0xFFFFFFFF: the end of the file; loops −1 repeats until stopped.
    bool Play(int loops, uint32_t startMs, uint32_t endMs, int leftVolume,
              int rightVolume) override;
    // Resumes where the sound was paused, stopped or sought to.
    bool Play();
    // Stops where it is (Play () goes on from there); the manager is told.
    bool Pause();
    void Stop() override;
    // Milliseconds in the file; a playing sound goes on from there.
    void SeekTo(uint32_t milliseconds);
    void SetVolume(int left, int right) override;
    void GetVolume(int& left, int& right) override;
    // What is left of this pass times the passes still to come; 0xFFFFFFFF
    // when closed or repeating until stopped.
    uint32_t GetPlayLength() override;
    bool IsPlaying() override { return m_playing.load(); }
    // Milliseconds in the file; 0xFFFFFFFF when closed.
    uint32_t GetCurrentPosition() override;

    // The mean of both percentages as hundredths of a decibel: 0 silent
    // (−10000), 100 full (0), 50 gives −1946.
    static int VolumeInHundredths(int left, int right);

private:
    class Pass;

    void Run(MJAudioSoundWaiter& waiter);
    // Plays the range from fromMs once; false when no pass could be made.
    bool StartPassLocked(uint32_t fromMs);
    // Stops and lets go of the pass playing now, keeping its position.
    void DropPassLocked();
    uint32_t PositionLocked();
    uint32_t EndLocked();
    void NotifyStopped();

    std::string m_fileName;
    MJDirectSound* m_directSound;
    MJFileDSWaveSource* m_source = nullptr;
    Pass* m_pass = nullptr;
    uint32_t m_passStart = 0; // where the pass playing now began, in the file
    uint32_t m_length = 0;    // of the file, in milliseconds
    std::atomic<bool> m_open{false};
    std::atomic<bool> m_playing{false};
    uint32_t m_start = 0;
    uint32_t m_end = 0xFFFFFFFF;
    uint32_t m_position = 0; // where a resumed play goes on
    int m_loops = 0;
    int m_left = 100;
    int m_right = 100;
    MJOSLock m_lock;
    MJOSEvent m_event; // auto-reset: wakes the worker
    std::unique_ptr<MJSoundWorker> m_worker;
};
