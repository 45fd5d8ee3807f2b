#pragma once
// MIDI output as a stream of timed events. The caller queues buffers of
// 12-byte stream events (delta ticks, stream identifier, event word), as the
// standard MIDI stream layout has them; once restarted, the stream's scheduler
// turns the delta ticks into time with the current tempo and time division and
// sends each short message to a sink when it is due. A buffer comes back
// (marked Done, the caller's event signalled) when its last event has gone.
// The event is signalled too at the opening, at the close and when an event
// flagged EventCallback plays. Stop returns every queued buffer and silences
// all sixteen channels.
//
// Sinks: the ALSA sequencer (the first port that accepts output; with none
// the device count is 0) and null, which logs every message with the clock
// reading at which it left. A scheduler thread runs the ALSA stream; the null
// streams are run by MJAudioNullMidi::Advance on the injectable clock, so that
// tests never wait for real time.
//
// The synthesizer line of the program's mixer scales the channel volumes
// (controller 7) that the stream sends.

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class MJOSEvent;

struct MJAudioMidiBuffer
{
    static constexpr uint32_t Done = 0x01;
    static constexpr uint32_t Prepared = 0x02;
    static constexpr uint32_t InQueue = 0x04;

    const uint8_t* m_data = nullptr;
    uint32_t m_length = 0; // bytes of events recorded
    std::atomic<uint32_t> m_flags{0};

    bool IsDone() const { return (m_flags.load(std::memory_order_acquire) & Done) != 0; }
};

// Where a stream's messages go.
class MJAudioMidiSink
{
public:
    virtual ~MJAudioMidiSink();
    virtual bool Open() = 0;
    // One complete message (a short message or a system-exclusive block);
    // clockMs is the clock reading at which it leaves.
    virtual void Send(uint32_t clockMs, const uint8_t* bytes, uint32_t length) = 0;
    virtual void Close() = 0;
};

class MJAudioMidiStream
{
public:
    enum class Kind
    {
        Default, // the ALSA sequencer
        Null,
        Alsa
    };

    // Event word flags and types.
    static constexpr uint32_t EventCallback = 0x40000000;
    static constexpr uint32_t EventLong = 0x80000000;
    static constexpr uint32_t TypeShort = 0x00;
    static constexpr uint32_t TypeTempo = 0x01;
    static constexpr uint32_t TypeNop = 0x02;
    // Microseconds per quarter note until a tempo event says otherwise.
    static constexpr uint32_t DefaultTempo = 500000;

    ~MJAudioMidiStream();
    MJAudioMidiStream(const MJAudioMidiStream&) = delete;
    MJAudioMidiStream& operator=(const MJAudioMidiStream&) = delete;

    // Which kind Create makes from now on (process-wide).
    static void SetKind(Kind kind);
    static Kind GetKind();
    // Output devices the chosen kind offers: 0 when there is none.
    static int GetDeviceCount();
    // A closed stream of the chosen kind; null when it has no device.
    static std::unique_ptr<MJAudioMidiStream> Create();
    // A stream over a sink of the caller's, run by a scheduler thread.
    static std::unique_ptr<MJAudioMidiStream> Create(std::unique_ptr<MJAudioMidiSink> sink);

    // Opens the sink; the stream starts paused. The event is signalled at once.
    bool Open(MJOSEvent* event);
    // Ticks per quarter note; 0 is refused.
    bool SetTimeDivision(uint32_t division);
    uint32_t GetTimeDivision() const;
    bool Prepare(MJAudioMidiBuffer& buffer);
    // False while the buffer is queued.
    bool Unprepare(MJAudioMidiBuffer& buffer);
    // Queues a prepared buffer behind those already queued.
    bool Out(MJAudioMidiBuffer& buffer);
    // Starts (or goes on) playing; time counts from the first restart.
    bool Restart();
    // Returns every queued buffer, silences every channel and pauses; time
    // starts again at the next restart.
    bool Stop();
    // Stops, closes the sink and signals the event.
    bool Close();
    // Milliseconds since the restart; false when not open.
    bool GetPosition(uint32_t& milliseconds);
    bool IsOpen() const;

    struct Impl;

private:
    explicit MJAudioMidiStream(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> m_impl;
};

// The null streams' virtual synthesizer.
class MJAudioNullMidi
{
public:
    struct Message
    {
        uint32_t m_time = 0; // clock reading when it left
        std::string m_bytes;
        int m_opening = 0; // which opening of a null stream sent it
    };

    // Sends everything due at the clock's present reading on every open null
    // stream; answers how many buffers came back.
    static int Advance();
    // Waits (at most timeoutMs of real time) until the caller of every open
    // null stream has queued again or unprepared each buffer given back, so
    // that a test steps in lock-step with a player's worker; false on time-out.
    static bool WaitForRefill(uint32_t timeoutMs);
    static std::vector<Message> GetLog();
    static void ClearLog();
    // Number of null streams opened so far, and how many are open now.
    static int GetOpenCount();
    static int GetLiveCount();
    // Buffers queued on the open null streams: once a refill has been waited
    // for, none means that every player has come to the end of what it had
    // to play.
    static int GetQueuedCount();
};

// Makers behind Create (private to the layer).
std::unique_ptr<MJAudioMidiSink> MJAudioCreateAlsaMidiSink();
int MJAudioAlsaMidiPortCount();
