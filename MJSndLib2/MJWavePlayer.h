#pragma once
// Plays one wave source on the default wave-output device, streaming it
// through a ring of buffers that a worker thread refills. The editor's
// previews and timeline sound tracks play through it; the sound manager is
// told through its hooks each time a player starts and stops.

#include "MJSndLib2/MJWaveSource.h"
#include "MJUTIL/MJReferenceClass.h"
#include "platform/audio/MJAudioWaveOut.h"
#include "platform/os/MJOSLock.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

class MJSoundWorker;

class MJWavePlayer : public MJAudioPushTarget, public MJReferenceClass
{
public:
    // The end time that means "to the end of the sound".
    static constexpr uint32_t EndOfSound = 0xFFFFFFFF;

    MJWavePlayer();
    ~MJWavePlayer() override;

    int DevicePresent() const { return m_deviceCount; }
    int IsOpen() const { return m_open.load() ? 1 : 0; }
    int IsPlaying() const { return m_playing.load() ? 1 : 0; }
    bool HasEnded() const { return m_ended.load(); }

    // Opens the source and the device for the range [startMs, endMs) with
    // loops repetitions (−1: until stopped) and starts the worker, which
    // prefills the ring. 1 on success, 0 on failure.
    int Open(MJWaveSource* source, int loops, uint32_t startMs, uint32_t endMs);
    // Starts output with loops repetitions; the range was fixed by Open.
    void Play(uint32_t, uint32_t, int loops);
    // Stops output and closes the device; the player must be opened again to play.
    void Stop();
    // Stops, gives the source back and tells the worker to end.
    void Close();
    // Milliseconds of the whole sound.
    uint32_t GetPlayLength();
    // Milliseconds played since the device was opened (through every pass); 0
    // when not open or not playing.
    uint32_t GetPosition();

    void DataAvailable() override;

private:
    struct Session;

    void Run(const std::shared_ptr<Session>& session);
    void InitializeStream();
    void FillBuffers();
    int FillBuffer(int index);
    void WriteHeader(int index);
    void FinishedWithBuffer(int index);
    void CheckForFinishedBuffers();
    void CheckIfFinished(const std::shared_ptr<Session>& session);
    // Stops under the lock; answers whether this call stopped the sound (the
    // caller then calls the manager's hook, outside the lock).
    bool StopLocked(bool ended);
    void NotifyStopped();
    bool HoldsData(int index) const;
    void Rewind();

    MJWaveSource* m_source = nullptr;
    int m_deviceCount = 0;
    std::unique_ptr<MJAudioWaveOut> m_device;
    std::atomic<bool> m_open{false};
    std::atomic<bool> m_playing{false};
    std::atomic<bool> m_ended{false};
    int m_loops = 0;
    int m_rewinds = 0; // passes begun since the opening
    std::unique_ptr<MJAudioBuffer[]> m_headers;
    std::vector<uint32_t> m_lockIds;
    int m_blockCount = 0;
    uint32_t m_blockSize = 0;
    int m_nextToFill = 0;
    int m_nextToFinish = 0;
    MJOSLock m_lock;
    // The worker of the present opening and those of earlier ones, joined at
    // destruction; each opening has its own event and stop flag, so that a
    // worker still finishing never serves a later opening.
    std::shared_ptr<Session> m_session;
    std::vector<std::shared_ptr<Session>> m_sessions;
    uint32_t m_loopStart = 0;
    uint32_t m_readPosition = 0;
    uint32_t m_endPosition = 0;
    uint32_t m_startTime = 0;
    uint32_t m_endTime = EndOfSound;
};
