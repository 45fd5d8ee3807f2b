#pragma once
// Plays one MIDI source on the MIDI stream: the converter writes the music
// into four buffers and the player's worker thread refills each as the stream
// hands it back, until the music, or the asked-for range of it, has played as
// many times as asked. The sound manager is told through its hooks when the
// player starts and stops. Failures answer false; nothing is thrown.

#include "MJSndLib2/MJMidiSource.h"
#include "MJSndLib2/MJMidiStreamConverter.h"
#include "MJUTIL/MJReferenceClass.h"
#include "platform/audio/MJAudioMidiStream.h"
#include "platform/os/MJOSLock.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

class MJSoundWorker;

class MJMidiPlayer : public MJReferenceClass
{
public:
    using StreamBuffer = MJMidiStreamBuffer;
    static constexpr int BufferCount = 4;
    static constexpr uint32_t EndOfMusic = 0xFFFFFFFF;

    MJMidiPlayer();
    ~MJMidiPlayer() override;

    int DevicePresent() const { return m_deviceCount; }
    bool IsOpen() const { return m_open.load(); }
    int IsPlaying() const { return m_playing.load() ? 1 : 0; }

    // Opens the source, reads the music and starts the worker. False without
    // a MIDI device or for a source that is not a standard MIDI file.
    bool Open(MJMidiSource* source);
    // Plays [startMs, endMs) and loops more times (−1: until stopped).
    bool Play(int loops, uint32_t startMs, uint32_t endMs);
    void Stop();
    // Stops, tells the worker to end, closes the source.
    void Close();
    // Waits until the workers of closed openings have ended (their last touch
    // of the application included); the owner calls it before the
    // application may go away.
    void JoinWorkers();
    // Milliseconds of one pass through the whole music.
    uint32_t GetPlayLength() const { return m_playLength; }
    // The start of the play plus the stream's time since it began; 0 without a stream.
    uint32_t GetPosition();

protected:
    bool FillBuffers(bool first);
    void Finished();
    // Told before each play and after each stop (ended: the play came to its
    // end by itself); the sound manager's hooks unless a derived player says
    // otherwise. Called under the player's lock.
    virtual void NotifyPrePlay();
    virtual void NotifyStopped(bool ended);

private:
    struct Session;
    void ThreadLoop(const std::shared_ptr<Session>& session);
    void FreeBuffers();

    int m_deviceCount = 0;
    std::atomic<bool> m_playing{false};
    std::atomic<bool> m_open{false};
    std::unique_ptr<MJMidiStreamConverter> m_converter;
    MJMidiSource* m_source = nullptr; // the sound manager holds the reference
    std::unique_ptr<MJAudioMidiStream> m_stream;
    int m_loops = 0;
    std::atomic<uint32_t> m_playLength{0};
    StreamBuffer m_buffers[BufferCount];
    MJOSLock m_lock;
    std::shared_ptr<Session> m_session;
    std::vector<std::shared_ptr<Session>> m_sessions; // joined at destruction
    uint32_t m_startMs = 0;
    uint32_t m_endMs = EndOfMusic;
    bool m_ending = false; // the stop under way is the end of the music
};
