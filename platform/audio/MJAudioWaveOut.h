#pragma once
// Wave output: a device opened with one PCM format that plays a queue of
// buffers in order. The device signals the caller's event when it has opened,
// each time it has finished a buffer and when it closes; a finished buffer is
// marked Done and belongs to the caller again. The device reads a buffer's
// memory only while it plays it, so the caller keeps that memory alive until the
// buffer comes back (or until Reset or Close, which return every buffer).
//
// Three back-ends: ALSA (the default device, played by a device thread), null
// (a virtual card driven by the injectable clock that records what it played;
// used by tests and when the machine has no sound card) and file (everything
// played is written to a WAV file that a person can listen to).

#include "platform/audio/MJAudioFormat.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

class MJOSEvent;

// One buffer of sound handed to a device; the caller owns it and its memory.
struct MJAudioBuffer
{
    static constexpr uint32_t Done = 0x01;
    static constexpr uint32_t Prepared = 0x02;
    static constexpr uint32_t InQueue = 0x10;

    const void* m_data = nullptr;
    uint32_t m_length = 0; // bytes, a multiple of the format's block align
    // Changed by the device thread; read by the caller's threads.
    std::atomic<uint32_t> m_flags{0};

    bool IsDone() const { return (m_flags.load(std::memory_order_acquire) & Done) != 0; }
};

// A device's position: the unit in which it answers and the count in it.
struct MJAudioPosition
{
    enum Unit
    {
        Milliseconds,
        Samples,
        Bytes
    };
    Unit m_unit = Samples;
    uint32_t m_value = 0;
};

class MJAudioWaveOut
{
public:
    enum class Kind
    {
        Default, // ALSA when the machine has a sound card, else null
        Null,
        File,
        Alsa
    };

    virtual ~MJAudioWaveOut();

    // Which back-end Create makes from now on (process-wide). The target is
    // the file the file back-end writes (replaced at each opening) or the ALSA
    // device name (empty: "default").
    static void SetKind(Kind kind, const std::string& target = std::string());
    static Kind GetKind();
    // A closed device of the chosen kind. An ALSA device that cannot be made
    // falls back to the null device.
    static std::unique_ptr<MJAudioWaveOut> Create();
    static std::unique_ptr<MJAudioWaveOut> Create(Kind kind, const std::string& target);
    // Number of output devices the chosen kind offers (0 when it has none).
    static int GetDeviceCount();

    // Opens the device for the format; the event is signalled at once (the
    // opening), at each finished buffer and at the close. False with a readable
    // message (MJOSError) when the format cannot be played or the device fails.
    virtual bool Open(const MJAudioFormat& format, MJOSEvent* event) = 0;
    // Bookkeeping before a buffer is queued: marks it prepared and not done.
    bool Prepare(MJAudioBuffer& buffer);
    // Marks it unprepared; false while it is still queued.
    bool Unprepare(MJAudioBuffer& buffer);
    // Queues a prepared buffer behind those already queued.
    virtual bool Write(MJAudioBuffer& buffer) = 0;
    // Stops at once: every queued buffer comes back Done; the position goes back to 0.
    virtual bool Reset() = 0;
    // Resets, closes the device and signals the event.
    virtual bool Close() = 0;
    // Position since the opening (not moved back by passes of a loop); false when closed.
    virtual bool GetPosition(MJAudioPosition& position) = 0;
    virtual bool IsOpen() const = 0;

protected:
    MJAudioWaveOut() = default;
};

// The null back-end's virtual card. Every null device opened in the process
// plays on it; a test moves the injectable clock on (MJOSClock) and calls
// Advance, which plays as many frames of each open device as the time passed
// allows (no time passes for a device with nothing queued), returns the
// finished buffers and records what was played.
class MJAudioNullCard
{
public:
    struct Recording
    {
        MJAudioFormat m_format;
        std::string m_bytes; // everything played, in order
        bool m_closed = false;
    };

    // Plays up to the clock's present reading on every open null device.
    static void Advance();
    // Waits (at most timeoutMs of real time) until the newest device has a
    // buffer queued or is closed; false on time-out. Tests use it to step in
    // lock-step with the player's worker rather than sleeping.
    static bool WaitForQueuedOrClosed(uint32_t timeoutMs);
    // Number of openings so far, and a copy of one opening's recording.
    static int GetOpenCount();
    static Recording GetRecording(int index);
    // Forgets all recordings (devices still open keep playing).
    static void ClearRecordings();
};
