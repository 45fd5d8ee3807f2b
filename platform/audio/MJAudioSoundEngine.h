#pragma once
// Secondary sound buffers mixed in the program: each buffer holds sound in its
// own PCM format (8 or 16 bits, mono or stereo, any rate), plays once or
// looping from its own cursor at a volume in hundredths of a decibel (0 full,
// −10000 silent) and signals an event when its cursor crosses a notification
// position or when it stops. One mixing thread adds every playing buffer,
// converted to the engine's format (16-bit PCM), into the blocks it queues on
// the wave-output device.
//
// Tests make a manual engine (no device, no thread) and call Render, which
// mixes the next frames at once and answers them. The workers that wait for
// a manual engine's notifications are stepped with it (see
// MJAudioSoundWaiter), so that a test renders in lock-step with them.

#include "platform/audio/MJAudioFormat.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class MJOSEvent;
class MJAudioSoundEngine;

class MJAudioSoundBuffer
{
public:
    static constexpr uint32_t StopPosition = 0xFFFFFFFF;
    static constexpr int Silent = -10000;

    ~MJAudioSoundBuffer();
    uint32_t GetSize() const { return static_cast<uint32_t>(m_data.size()); }
    const MJAudioFormat& GetFormat() const { return m_format; }
    // Writes at offset; what runs past the end is cut. False past the end.
    bool Write(uint32_t offset, const void* data, uint32_t size);
    // Fills with silence (0x80 for 8-bit sound).
    bool Silence(uint32_t offset, uint32_t size);
    // Plays from position 0, once or looping.
    bool Play(bool loop);
    bool Stop();
    void SetVolume(int hundredthsOfDecibel);
    int GetVolume() const;
    // The play cursor in bytes.
    uint32_t GetCurrentPosition() const;
    bool IsPlaying() const;
    // Byte positions (StopPosition: at the stop) at which the event is signalled.
    bool SetNotifications(const std::vector<uint32_t>& positions, MJOSEvent* event);

private:
    friend class MJAudioSoundEngine;
    MJAudioSoundBuffer(MJAudioSoundEngine* engine, const MJAudioFormat& format, uint32_t size);
    // Adds this buffer's next frames into out (engine format); the engine's lock is held.
    void MixLocked(int16_t* out, uint32_t frames, const MJAudioFormat& output);
    void NotifyLocked(uint32_t from, uint32_t to, bool moved);

    MJAudioSoundEngine* m_engine;
    MJAudioFormat m_format;
    std::vector<uint8_t> m_data;
    bool m_playing = false;
    bool m_loop = false;
    double m_cursor = 0; // in frames of the buffer's format
    int m_volume = 0;
    std::vector<uint32_t> m_notifications;
    MJOSEvent* m_event = nullptr;
};

class MJAudioSoundEngine
{
public:
    ~MJAudioSoundEngine();
    MJAudioSoundEngine(const MJAudioSoundEngine&) = delete;
    MJAudioSoundEngine& operator=(const MJAudioSoundEngine&) = delete;

    // An engine on the wave-output device (16-bit PCM of the format's rate and
    // channels); null when the device cannot be opened.
    static std::unique_ptr<MJAudioSoundEngine> Create(const MJAudioFormat& format);
    // Tests: engines made from now on are manual.
    static void SetManual(bool manual);
    static bool IsManual();

    // A silent, stopped buffer; null for a format the engine cannot mix.
    std::unique_ptr<MJAudioSoundBuffer> CreateBuffer(const MJAudioFormat& format, uint32_t size);
    const MJAudioFormat& GetFormat() const { return m_format; }
    // Manual engines: mixes the next frames and answers them (16-bit samples).
    // Each attached worker has dealt with what it was woken for before the
    // mixing and again before the answer.
    std::string Render(uint32_t frames);
    // Manual engines: waits (at most timeoutMs of real time) until every
    // attached worker waits again with its event clear and its time-out still
    // ahead; false on time-out. Other engines answer true at once.
    bool WaitForWorkers(uint32_t timeoutMs);

    struct Impl;
    struct Stepper;

private:
    friend class MJAudioSoundBuffer;
    friend class MJAudioSoundWaiter;
    MJAudioSoundEngine();
    void MixLocked(int16_t* out, uint32_t frames);

    MJAudioFormat m_format;
    std::recursive_mutex m_lock;
    std::vector<MJAudioSoundBuffer*> m_buffers;
    std::unique_ptr<Impl> m_impl;
    std::shared_ptr<Stepper> m_stepper; // manual engines only
};

// How a worker waits for the event that its buffers' notifications signal
// (and that the program sets besides). On a manual engine the worker is
// stepped with the rendering: a time-out runs on the frames rendered, not on
// real time, and the engine knows when the worker is busy, so that Render
// mixes only once the worker has dealt with what woke it. Elsewhere a wait is
// the event's own.
class MJAudioSoundWaiter
{
public:
    // Made before the worker starts (engine null: plain waits): until its
    // first wait the worker counts as busy.
    MJAudioSoundWaiter(MJOSEvent& event, MJAudioSoundEngine* engine);
    ~MJAudioSoundWaiter();
    MJAudioSoundWaiter(const MJAudioSoundWaiter&) = delete;
    MJAudioSoundWaiter& operator=(const MJAudioSoundWaiter&) = delete;

    // As MJOSEvent::Wait: true when the event was set, false on time-out. On
    // a manual engine a time-out ends once that much more has been rendered
    // (a time-out of 0 at the next rendering), since its time moves only then.
    bool Wait(uint32_t timeoutMs);
    // The worker has ended or never started: the engine no longer waits for it.
    void Detach();

    // Detaches the waiter however the worker's loop is left.
    class Leave
    {
    public:
        explicit Leave(MJAudioSoundWaiter& waiter) : m_waiter(waiter) {}
        ~Leave() { m_waiter.Detach(); }
        Leave(const Leave&) = delete;
        Leave& operator=(const Leave&) = delete;

    private:
        MJAudioSoundWaiter& m_waiter;
    };

    struct State;

private:
    std::unique_ptr<State> m_state;
};
