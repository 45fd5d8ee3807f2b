/*
 * Plays buffers of timed MIDI events. Out queues a prepared buffer, PumpLocked works out when each
 * event is due and sends it to the sink, and a finished buffer goes back to its owner through its
 * flags and the stream's event. A stream with a real sink has a thread that pumps and sleeps until
 * the next event; a null stream has none and moves on when MJAudioNullMidi::Advance pumps it. No
 * event is played before Restart, and Stop and Close give back what is queued. A queued buffer
 * must stay in place until it is returned.
 */
#include "platform/audio/MJAudioMidiStream.h"

#include "platform/audio/MJAudioMixer.h"
#include "platform/os/MJOSClock.h"
#include "platform/os/MJOSError.h"
#include "platform/os/MJOSEvent.h"

#include <cerrno>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace
{
struct Choice
{
    std::mutex m_lock;
    MJAudioMidiStream::Kind m_kind = MJAudioMidiStream::Kind::Default;
};

Choice& GetChoice()
{
    // Never freed, so it is still there for code that runs while statics are destroyed.
    static Choice* choice = new Choice;
    return *choice;
}

uint32_t ReadU32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

// Bytes of a short message with this status.
uint32_t ShortLength(uint8_t status)
{
    // A data byte where a status belongs gives 0, and SendShort drops the message: running status
    // is not taken up.
    if (status < 0x80)
        return 0;
    if (status < 0xC0 || (status >= 0xE0 && status < 0xF0) || status == 0xF2)
        return 3;
    if (status < 0xE0 || status == 0xF1 || status == 0xF3)
        return 2;
    return 1;
}
} // namespace

struct MJAudioMidiStream::Impl
{
    std::unique_ptr<MJAudioMidiSink> m_sink;
    bool m_null = false;
    std::mutex m_lock;
    std::condition_variable m_changed;
    std::thread m_thread;
    MJOSEvent* m_event = nullptr;
    bool m_open = false;
    // Set by Restart and cleared by Stop; PumpLocked sends nothing without it.
    bool m_running = false;
    // Tells Restart that the clock is running, so calling it again does not move m_startTime.
    bool m_started = false;
    bool m_quit = false;
    uint32_t m_division = 96;
    uint32_t m_tempo = DefaultTempo;
    std::deque<MJAudioMidiBuffer*> m_queue;
    uint32_t m_offset = 0; // bytes of the head buffer already sent
    uint32_t m_startTime = 0;
    double m_lastEventMs = 0; // time of the last event sent, from the restart
    uint8_t m_volumes[16];    // controller 7 as the music last set it
    uint32_t m_appliedGain = MJAudioMixer::FullLevel;
    int m_opening = -1;
    // Buffers given back and not yet queued again or unprepared by the caller.
    std::vector<MJAudioMidiBuffer*> m_returned;

    Impl() { ResetVolumes(); }

    void ResetVolumes()
    {
        for (uint8_t& volume : m_volumes)
            volume = 100; // the General MIDI default
    }

    static uint32_t CurrentGain()
    {
        uint32_t left, right;
        MJAudioMixer::GetGain(MJAudioMixer::ComponentSynthesizer, left, right);
        // Controller 7 has one value a channel, so the two sides are averaged.
        return (left + right) / 2;
    }

    void SendVolume(uint32_t now, int channel)
    {
        // The music's volume is scaled by the level: 100 at half of FullLevel goes out as 50.
        uint8_t bytes[3] = {
            static_cast<uint8_t>(0xB0 | channel), 7,
            static_cast<uint8_t>(m_volumes[channel] * m_appliedGain / MJAudioMixer::FullLevel)};
        m_sink->Send(now, bytes, 3);
    }

    // A changed synthesizer level is heard at once on every channel.
    void ApplyGainLocked(uint32_t now)
    {
        uint32_t gain = CurrentGain();
        if (gain == m_appliedGain)
            return;
        m_appliedGain = gain;
        for (int channel = 0; channel < 16; ++channel)
            SendVolume(now, channel);
    }

    void SendShort(uint32_t now, uint32_t word)
    {
        uint8_t bytes[3] = {static_cast<uint8_t>(word), static_cast<uint8_t>(word >> 8),
                            static_cast<uint8_t>(word >> 16)};
        uint32_t length = ShortLength(bytes[0]);
        if (length == 0)
            return;
        // Volume changes are caught here: the music's own value is stored, then sent scaled.
        // Scaling starts from that stored value, so repeated level changes do not add up. The word
        // 0x005007B3 sets channel 3 to 80.
        if ((bytes[0] & 0xF0) == 0xB0 && bytes[1] == 7)
        {
            m_volumes[bytes[0] & 0x0F] = bytes[2] & 0x7F;
            SendVolume(now, bytes[0] & 0x0F);
            return;
        }
        m_sink->Send(now, bytes, length);
    }

    void SignalLocked()
    {
        if (m_event)
            m_event->Set();
    }

    // The flags change before the event is set, so a woken owner finds Done. m_offset starts again
    // for the next head, and m_returned keeps the buffer until its owner queues or unprepares it.
    void ReturnHeadLocked()
    {
        MJAudioMidiBuffer* head = m_queue.front();
        uint32_t flags = head->m_flags.load(std::memory_order_acquire);
        head->m_flags.store((flags | MJAudioMidiBuffer::Done) & ~MJAudioMidiBuffer::InQueue,
                            std::memory_order_release);
        m_queue.pop_front();
        m_offset = 0;
        m_returned.push_back(head);
        SignalLocked();
    }

    // Sends what is due at now; answers the milliseconds until the next event
    // is due, or −1 when nothing waits.
    int64_t PumpLocked(uint32_t now)
    {
        if (!m_open || !m_running)
            return -1;
        ApplyGainLocked(now);
        while (!m_queue.empty())
        {
            MJAudioMidiBuffer* head = m_queue.front();
            // An event takes at least 12 bytes: the delta, four bytes passed over here, and the
            // event word. A shorter tail is dropped, and a buffer with no data goes back as soon
            // as it is the head.
            if (!head->m_data || m_offset + 12 > head->m_length)
            {
                ReturnHeadLocked(); // its last event has gone
                continue;
            }
            const uint8_t* event = head->m_data + m_offset;
            uint32_t delta = ReadU32(event);
            uint32_t word = ReadU32(event + 8);
            // Tempo is in microseconds for m_division ticks, so with a division of 96 and a tempo
            // of 500000, a delta of 96 gives 96 * 500000 / (96 * 1000) = 500 ms. It is added to
            // the time the last event was due, not sent, so lateness does not pile up.
            double due = m_lastEventMs + static_cast<double>(delta) * m_tempo /
                                             (static_cast<double>(m_division) * 1000.0);
            // The unsigned difference holds across a wrap of the 32-bit clock: from 0xFFFFFFF0 to
            // 0x10 is 32 ms.
            double elapsed = static_cast<double>(static_cast<uint32_t>(now - m_startTime));
            // Rounded up, so the thread does not time out before the event is due: 0.3 ms left
            // becomes 1. The event stays at the head, untouched.
            if (due > elapsed)
                return static_cast<int64_t>(std::ceil(due - elapsed));
            m_lastEventMs = due;
            uint32_t size = 12;
            if (word & EventLong)
            {
                uint32_t length = word & 0xFFFFFF;
                // Long data is padded to four bytes: a length of 5 takes 8, so the event fills 20
                // bytes, while the sink gets the 5.
                uint32_t padded = (length + 3) & ~3u;
                if (padded < length || m_offset + 12 + padded > head->m_length)
                    size = head->m_length - m_offset; // runs past the buffer: the rest is dropped
                else
                {
                    if (length > 0)
                        m_sink->Send(now, event + 12, length);
                    size += padded;
                }
            }
            else
            {
                // Other types send nothing, but their delta has counted. A tempo of 0 is passed
                // over, since it would make the events after it due at once.
                uint32_t type = (word >> 24) & 0x3F;
                if (type == TypeShort)
                    SendShort(now, word);
                else if (type == TypeTempo && (word & 0xFFFFFF) != 0)
                    m_tempo = word & 0xFFFFFF;
            }
            m_offset += size;
            if (word & EventCallback)
                SignalLocked();
        }
        // The queue ran dry, yet m_lastEventMs stays: events of a buffer that comes late count
        // from there and are sent at once if overdue.
        return -1;
    }

    // Returns every buffer and silences the synthesizer; the caller holds the lock.
    void StopLocked(uint32_t now)
    {
        bool any = !m_queue.empty();
        while (!m_queue.empty())
            ReturnHeadLocked();
        // The returns above have filled this list; it is emptied so that WaitForRefill does not
        // wait for buffers that a stop gave back.
        m_returned.clear();
        if (any)
            SignalLocked();
        if (m_open)
        {
            // Controller 120 cuts what sounds and 123 releases held notes, on each channel.
            for (uint8_t channel = 0; channel < 16; ++channel)
            {
                uint8_t soundOff[3] = {static_cast<uint8_t>(0xB0 | channel), 120, 0};
                uint8_t notesOff[3] = {static_cast<uint8_t>(0xB0 | channel), 123, 0};
                m_sink->Send(now, soundOff, 3);
                m_sink->Send(now, notesOff, 3);
            }
        }
        m_running = false;
        m_started = false;
        m_lastEventMs = 0;
        m_tempo = DefaultTempo;
    }

    void ThreadLoop()
    {
        std::unique_lock<std::mutex> guard(m_lock);
        while (!m_quit)
        {
            // The lock is held while pumping and given up in the waits, which is when Out, Stop
            // and the others get in. An early wake does no harm, as the pump works out the wait
            // afresh.
            int64_t wait = PumpLocked(MJOSClock::GetMilliseconds());
            if (m_quit)
                break;
            if (wait < 0)
                m_changed.wait(guard);
            else
                m_changed.wait_for(guard, std::chrono::milliseconds(wait));
        }
    }
};

namespace
{
// The null streams and their log. The registry lock is taken before a
// stream's own; the log has a lock of its own, taken last.
struct NullRegistry
{
    std::mutex m_lock;
    std::condition_variable m_handled;
    std::vector<MJAudioMidiStream::Impl*> m_open;
    // Counts openings and never goes down; the value before each one becomes that stream's
    // m_opening.
    int m_openings = 0;
    std::mutex m_logLock;
    std::vector<MJAudioNullMidi::Message> m_log;
};

NullRegistry& GetNull()
{
    static NullRegistry* registry = new NullRegistry;
    return *registry;
}

// Wakes MJAudioNullMidi::WaitForRefill after a stream's caller has dealt with
// a returned buffer.
void NotifyHandled(bool null)
{
    if (!null)
        return;
    NullRegistry& registry = GetNull();
    {
        // Taken and let go with nothing inside: a waiter that has just tested its condition still
        // holds this lock until it sleeps, so the notice cannot fall in between. The stream's lock
        // must not be held here, as the registry's comes first.
        std::lock_guard<std::mutex> guard(registry.m_lock);
    }
    registry.m_handled.notify_all();
}

class NullSink final : public MJAudioMidiSink
{
public:
    // A pointer, not a number: the sink is made before the stream has been opened, and each Open
    // assigns a new one.
    explicit NullSink(const int* opening) : m_opening(opening) {}
    bool Open() override { return true; }
    void Send(uint32_t clockMs, const uint8_t* bytes, uint32_t length) override
    {
        NullRegistry& registry = GetNull();
        std::lock_guard<std::mutex> guard(registry.m_logLock);
        MJAudioNullMidi::Message message;
        message.m_time = clockMs;
        message.m_bytes.assign(reinterpret_cast<const char*>(bytes), length);
        message.m_opening = *m_opening;
        registry.m_log.push_back(std::move(message));
    }
    void Close() override {}

private:
    const int* m_opening;
};
} // namespace

MJAudioMidiSink::~MJAudioMidiSink() = default;

MJAudioMidiStream::MJAudioMidiStream(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}

MJAudioMidiStream::~MJAudioMidiStream()
{
    if (IsOpen())
        Close();
}

void MJAudioMidiStream::SetKind(Kind kind)
{
    Choice& choice = GetChoice();
    std::lock_guard<std::mutex> guard(choice.m_lock);
    choice.m_kind = kind;
}

MJAudioMidiStream::Kind MJAudioMidiStream::GetKind()
{
    Choice& choice = GetChoice();
    std::lock_guard<std::mutex> guard(choice.m_lock);
    return choice.m_kind;
}

int MJAudioMidiStream::GetDeviceCount()
{
    if (GetKind() == Kind::Null)
        return 1;
    return MJAudioAlsaMidiPortCount();
}

std::unique_ptr<MJAudioMidiStream> MJAudioMidiStream::Create()
{
    if (GetKind() == Kind::Null)
    {
        auto impl = std::make_unique<Impl>();
        impl->m_null = true;
        impl->m_sink = std::make_unique<NullSink>(&impl->m_opening);
        return std::unique_ptr<MJAudioMidiStream>(new MJAudioMidiStream(std::move(impl)));
    }
    std::unique_ptr<MJAudioMidiSink> sink = MJAudioCreateAlsaMidiSink();
    if (!sink)
        return nullptr;
    return Create(std::move(sink));
}

// Takes over the sink and makes a stream with a thread, whatever GetKind says.
std::unique_ptr<MJAudioMidiStream> MJAudioMidiStream::Create(std::unique_ptr<MJAudioMidiSink> sink)
{
    if (!sink)
        return nullptr;
    auto impl = std::make_unique<Impl>();
    impl->m_sink = std::move(sink);
    return std::unique_ptr<MJAudioMidiStream>(new MJAudioMidiStream(std::move(impl)));
}

bool MJAudioMidiStream::Open(MJOSEvent* event)
{
    Impl& impl = *m_impl;
    {
        std::unique_lock<std::mutex> registryGuard;
        if (impl.m_null)
            registryGuard = std::unique_lock<std::mutex>(GetNull().m_lock);
        std::lock_guard<std::mutex> guard(impl.m_lock);
        if (impl.m_open)
            return MJOSError::Record("The MIDI stream is already open", EBUSY);
        if (!impl.m_sink->Open())
            return false;
        impl.m_open = true;
        impl.m_running = impl.m_started = false;
        impl.m_event = event;
        impl.m_tempo = DefaultTempo;
        impl.m_lastEventMs = 0;
        impl.m_appliedGain = Impl::CurrentGain();
        impl.ResetVolumes();
        if (impl.m_null)
        {
            impl.m_opening = GetNull().m_openings++;
            GetNull().m_open.push_back(&impl);
        }
        else
        {
            // Close leaves this set, so a reopened stream would end its thread at once. The new
            // thread waits for m_lock until this block is left.
            impl.m_quit = false;
            impl.m_thread = std::thread([&impl]() { impl.ThreadLoop(); });
        }
    }
    if (event)
        event->Set();
    return true;
}

bool MJAudioMidiStream::SetTimeDivision(uint32_t division)
{
    if (division == 0)
        return MJOSError::Record("A time division of 0 cannot be played", EINVAL);
    std::lock_guard<std::mutex> guard(m_impl->m_lock);
    if (!m_impl->m_open)
        return MJOSError::Record("The MIDI stream is not open", EBADF);
    m_impl->m_division = division;
    return true;
}

uint32_t MJAudioMidiStream::GetTimeDivision() const
{
    std::lock_guard<std::mutex> guard(m_impl->m_lock);
    return m_impl->m_division;
}

bool MJAudioMidiStream::Prepare(MJAudioMidiBuffer& buffer)
{
    uint32_t flags = buffer.m_flags.load(std::memory_order_acquire);
    if (flags & MJAudioMidiBuffer::InQueue)
        return MJOSError::Record("The buffer is still queued", EBUSY);
    buffer.m_flags.store((flags | MJAudioMidiBuffer::Prepared) & ~MJAudioMidiBuffer::Done,
                         std::memory_order_release);
    return true;
}

bool MJAudioMidiStream::Unprepare(MJAudioMidiBuffer& buffer)
{
    {
        std::lock_guard<std::mutex> guard(m_impl->m_lock);
        uint32_t flags = buffer.m_flags.load(std::memory_order_acquire);
        if (flags & MJAudioMidiBuffer::InQueue)
            return MJOSError::Record("The buffer is still queued", EBUSY);
        buffer.m_flags.store(flags & ~MJAudioMidiBuffer::Prepared, std::memory_order_release);
        // This tells WaitForRefill that the owner has dealt with the buffer; Out does the same by
        // queuing it again.
        std::erase(m_impl->m_returned, &buffer);
    }
    NotifyHandled(m_impl->m_null);
    return true;
}

bool MJAudioMidiStream::Out(MJAudioMidiBuffer& buffer)
{
    Impl& impl = *m_impl;
    {
        std::lock_guard<std::mutex> guard(impl.m_lock);
        if (!impl.m_open)
            return MJOSError::Record("The MIDI stream is not open", EBADF);
        uint32_t flags = buffer.m_flags.load(std::memory_order_acquire);
        if (!(flags & MJAudioMidiBuffer::Prepared) || (flags & MJAudioMidiBuffer::InQueue))
            return MJOSError::Record("The buffer is not prepared", EINVAL);
        buffer.m_flags.store((flags | MJAudioMidiBuffer::InQueue) & ~MJAudioMidiBuffer::Done,
                             std::memory_order_release);
        impl.m_queue.push_back(&buffer);
        std::erase(impl.m_returned, &buffer);
    }
    impl.m_changed.notify_all();
    NotifyHandled(impl.m_null);
    return true;
}

bool MJAudioMidiStream::Restart()
{
    Impl& impl = *m_impl;
    {
        std::lock_guard<std::mutex> guard(impl.m_lock);
        if (!impl.m_open)
            return MJOSError::Record("The MIDI stream is not open", EBADF);
        // Only the first Restart after Open or Stop sets the clock; a second one leaves the timing
        // alone.
        if (!impl.m_started)
        {
            impl.m_startTime = MJOSClock::GetMilliseconds();
            impl.m_lastEventMs = 0;
            impl.m_started = true;
        }
        impl.m_running = true;
    }
    impl.m_changed.notify_all();
    return true;
}

bool MJAudioMidiStream::Stop()
{
    Impl& impl = *m_impl;
    {
        std::lock_guard<std::mutex> guard(impl.m_lock);
        if (!impl.m_open)
            return MJOSError::Record("The MIDI stream is not open", EBADF);
        impl.StopLocked(MJOSClock::GetMilliseconds());
    }
    impl.m_changed.notify_all();
    NotifyHandled(impl.m_null);
    return true;
}

bool MJAudioMidiStream::Close()
{
    Impl& impl = *m_impl;
    MJOSEvent* event = nullptr;
    {
        std::unique_lock<std::mutex> registryGuard;
        if (impl.m_null)
            registryGuard = std::unique_lock<std::mutex>(GetNull().m_lock);
        std::lock_guard<std::mutex> guard(impl.m_lock);
        if (!impl.m_open)
            return MJOSError::Record("The MIDI stream is not open", EBADF);
        // StopLocked still sends messages, so it needs m_open set and the sink open; both end
        // after it.
        impl.StopLocked(MJOSClock::GetMilliseconds());
        impl.m_sink->Close();
        impl.m_open = false;
        impl.m_quit = true;
        event = impl.m_event;
        impl.m_event = nullptr;
        if (impl.m_null)
            std::erase(GetNull().m_open, &impl);
    }
    impl.m_changed.notify_all();
    NotifyHandled(impl.m_null);
    // Joined with the lock released, as the thread needs it to see m_quit. A null stream has no
    // thread. The event is set after that, when no pump can set it any more.
    if (impl.m_thread.joinable())
        impl.m_thread.join();
    if (event)
        event->Set();
    return true;
}

bool MJAudioMidiStream::GetPosition(uint32_t& milliseconds)
{
    std::lock_guard<std::mutex> guard(m_impl->m_lock);
    if (!m_impl->m_open)
        return MJOSError::Record("The MIDI stream is not open", EBADF);
    // Clock time since Restart, not the place in the music: it runs on while the queue is empty,
    // and wraps with the 32-bit clock.
    milliseconds = m_impl->m_started ? MJOSClock::GetMilliseconds() - m_impl->m_startTime : 0;
    return true;
}

bool MJAudioMidiStream::IsOpen() const
{
    std::lock_guard<std::mutex> guard(m_impl->m_lock);
    return m_impl->m_open;
}

int MJAudioNullMidi::Advance()
{
    NullRegistry& registry = GetNull();
    std::lock_guard<std::mutex> guard(registry.m_lock);
    // One reading serves all the open streams, so they are pumped to the same moment.
    uint32_t now = MJOSClock::GetMilliseconds();
    int returned = 0;
    for (MJAudioMidiStream::Impl* impl : registry.m_open)
    {
        std::lock_guard<std::mutex> streamGuard(impl->m_lock);
        // Pumping only adds to m_returned and the stream is locked, so the growth is the number of
        // buffers given back.
        size_t before = impl->m_returned.size();
        impl->PumpLocked(now);
        returned += static_cast<int>(impl->m_returned.size() - before);
    }
    return returned;
}

bool MJAudioNullMidi::WaitForRefill(uint32_t timeoutMs)
{
    NullRegistry& registry = GetNull();
    std::unique_lock<std::mutex> guard(registry.m_lock);
    // Runs with the registry lock held and takes each stream's lock inside it. With no stream open
    // it is true at once; on a timeout the wait answers what it finds then.
    auto handled = [&registry]()
    {
        for (MJAudioMidiStream::Impl* impl : registry.m_open)
        {
            std::lock_guard<std::mutex> streamGuard(impl->m_lock);
            if (!impl->m_returned.empty())
                return false;
        }
        return true;
    };
    return registry.m_handled.wait_for(guard, std::chrono::milliseconds(timeoutMs), handled);
}

std::vector<MJAudioNullMidi::Message> MJAudioNullMidi::GetLog()
{
    NullRegistry& registry = GetNull();
    std::lock_guard<std::mutex> guard(registry.m_logLock);
    // Copied under the lock, so the caller's list does not change as more is logged.
    return registry.m_log;
}

void MJAudioNullMidi::ClearLog()
{
    NullRegistry& registry = GetNull();
    std::lock_guard<std::mutex> guard(registry.m_logLock);
    registry.m_log.clear();
}

int MJAudioNullMidi::GetOpenCount()
{
    NullRegistry& registry = GetNull();
    std::lock_guard<std::mutex> guard(registry.m_lock);
    // Counts openings since the start, closed streams included; GetLiveCount has those open now.
    return registry.m_openings;
}

int MJAudioNullMidi::GetLiveCount()
{
    NullRegistry& registry = GetNull();
    std::lock_guard<std::mutex> guard(registry.m_lock);
    return static_cast<int>(registry.m_open.size());
}

int MJAudioNullMidi::GetQueuedCount()
{
    NullRegistry& registry = GetNull();
    std::lock_guard<std::mutex> guard(registry.m_lock);
    int queued = 0;
    for (MJAudioMidiStream::Impl* impl : registry.m_open)
    {
        std::lock_guard<std::mutex> streamGuard(impl->m_lock);
        queued += static_cast<int>(impl->m_queue.size());
    }
    return queued;
}
