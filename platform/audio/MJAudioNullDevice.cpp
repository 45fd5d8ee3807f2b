// The null back-end: a virtual card that plays by the injectable clock.

#include "platform/audio/MJAudioBackends.h"

#include "platform/os/MJOSClock.h"
#include "platform/os/MJOSError.h"
#include "platform/os/MJOSEvent.h"

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <vector>

namespace
{
struct NullDevice;

// The card: its devices and recordings, all under one lock.
struct Card
{
    std::mutex m_lock;
    // Notified after Open, Write and Close, the calls that can change what WaitForQueuedOrClosed
    // tests.
    std::condition_variable m_changed;
    // Not owned: a device enters the list in Open and takes itself out in Close.
    std::vector<NullDevice*> m_open;
    std::vector<MJAudioNullCard::Recording> m_recordings;
    int m_recordingBase = 0; // openings forgotten by ClearRecordings
    int m_openings = 0;
};

Card& GetCard()
{
    static Card* card = new Card;
    return *card;
}

// Write only queues a buffer; sound moves when MJAudioNullCard::Advance calls AdvanceLocked, which
// turns elapsed milliseconds into frames, copies them to the recording and flags finished buffers
// Done. The fields are guarded by the card's lock, not by one of the device's own.
struct NullDevice final : MJAudioWaveOut
{
    MJAudioFormat m_format;
    MJOSEvent* m_event = nullptr;
    bool m_open = false;
    std::deque<MJAudioBuffer*> m_queue;
    uint32_t m_headOffset = 0; // bytes of the first queued buffer already played
    uint64_t m_framesPlayed = 0;
    uint32_t m_lastTime = 0;
    uint64_t m_carry = 0;          // frame fraction left over, in frame-milliseconds
    int m_opening = -1;            // this opening's index among all openings
    std::vector<uint8_t> m_scaled; // what was played, at the program's wave level

    // Closing takes the pointer off the card's list, which Advance would otherwise follow into a
    // destroyed device.
    ~NullDevice() override { Close(); }

    bool Open(const MJAudioFormat& format, MJOSEvent* event) override
    {
        if (!format.IsPlayable())
            return MJOSError::Record("The sound format cannot be played", EINVAL);
        Card& card = GetCard();
        {
            std::lock_guard<std::mutex> guard(card.m_lock);
            if (m_open)
                return MJOSError::Record("The device is already open", EBUSY);
            m_format = format;
            m_event = event;
            m_open = true;
            m_framesPlayed = 0;
            m_carry = 0;
            m_headOffset = 0;
            m_lastTime = MJOSClock::GetMilliseconds();
            // The index is taken and the recording appended under the same lock, one for one, so
            // m_openings stays equal to m_recordingBase plus the number of recordings.
            // RecordingLocked relies on this.
            m_opening = card.m_openings++;
            MJAudioNullCard::Recording recording;
            recording.m_format = format;
            card.m_recordings.push_back(recording);
            card.m_open.push_back(this);
        }
        card.m_changed.notify_all();
        if (m_event)
            m_event->Set();
        return true;
    }

    // Null once ClearRecordings has dropped this opening. With two recordings cleared the base is
    // 2, so opening 2 is found at entry 0 and opening 1 gives −1. The pointer holds only while the
    // lock is held, since another Open may move the vector's contents.
    MJAudioNullCard::Recording* RecordingLocked(Card& card)
    {
        int index = m_opening - card.m_recordingBase;
        if (index < 0 || index >= static_cast<int>(card.m_recordings.size()))
            return nullptr;
        return &card.m_recordings[static_cast<size_t>(index)];
    }

    bool Write(MJAudioBuffer& buffer) override
    {
        Card& card = GetCard();
        {
            std::lock_guard<std::mutex> guard(card.m_lock);
            if (!m_open)
                return MJOSError::Record("The device is not open", EBADF);
            uint32_t flags = buffer.m_flags.load(std::memory_order_acquire);
            // Refusing a buffer that is already InQueue keeps the same buffer from standing in the
            // queue twice.
            if (!(flags & MJAudioBuffer::Prepared) || (flags & MJAudioBuffer::InQueue))
                return MJOSError::Record("The buffer is not prepared", EINVAL);
            // AdvanceLocked counts in whole frames and depends on this. With 10 bytes and 4-byte
            // frames, 2 bytes would remain after two frames; left and take would be 0, the offset
            // would never reach the length and its loop would not end.
            if (buffer.m_length % m_format.m_blockAlign != 0)
                return MJOSError::Record("The buffer does not hold whole frames", EINVAL);
            buffer.m_flags.store((flags | MJAudioBuffer::InQueue) & ~MJAudioBuffer::Done,
                                 std::memory_order_release);
            // A device with nothing queued lets no time pass.
            if (m_queue.empty())
                m_lastTime = MJOSClock::GetMilliseconds();
            // Only the pointer is kept, so the buffer and its data must stay alive until it is
            // flagged Done.
            m_queue.push_back(&buffer);
        }
        card.m_changed.notify_all();
        return true;
    }

    // Gives every queued buffer back; the caller holds the card's lock.
    bool ReturnAllLocked()
    {
        bool any = !m_queue.empty();
        for (MJAudioBuffer* buffer : m_queue)
        {
            uint32_t flags = buffer->m_flags.load(std::memory_order_acquire);
            // The release store pairs with acquire loads of the flags, so a thread that sees Done
            // also sees what was written before it.
            buffer->m_flags.store((flags | MJAudioBuffer::Done) & ~MJAudioBuffer::InQueue,
                                  std::memory_order_release);
        }
        m_queue.clear();
        m_headOffset = 0;
        return any;
    }

    bool Reset() override
    {
        Card& card = GetCard();
        bool any;
        {
            std::lock_guard<std::mutex> guard(card.m_lock);
            if (!m_open)
                return MJOSError::Record("The device is not open", EBADF);
            any = ReturnAllLocked();
            // The position starts again from 0, while the recording goes on in the same entry.
            // m_lastTime needs no reset, because the queue is now empty and the next Write sets
            // it.
            m_framesPlayed = 0;
            m_carry = 0;
        }
        // Signals only when a buffer came back, whereas Close signals even with an empty queue.
        if (any && m_event)
            m_event->Set();
        return true;
    }

    bool Close() override
    {
        Card& card = GetCard();
        MJOSEvent* event;
        {
            std::lock_guard<std::mutex> guard(card.m_lock);
            if (!m_open)
                return MJOSError::Record("The device is not open", EBADF);
            ReturnAllLocked();
            m_open = false;
            if (MJAudioNullCard::Recording* recording = RecordingLocked(card))
                recording->m_closed = true;
            std::erase(card.m_open, this);
            // Copied before the member is cleared, because the signal goes out after the lock is
            // released.
            event = m_event;
            m_event = nullptr;
        }
        card.m_changed.notify_all();
        if (event)
            event->Set();
        return true;
    }

    bool GetPosition(MJAudioPosition& position) override
    {
        std::lock_guard<std::mutex> guard(GetCard().m_lock);
        if (!m_open)
            return MJOSError::Record("The device is not open", EBADF);
        position.m_unit = MJAudioPosition::Samples;
        // Counts frames, not single channel samples, and keeps the low 32 bits, so the value wraps
        // to 0 after 4294967295.
        position.m_value = static_cast<uint32_t>(m_framesPlayed);
        return true;
    }

    bool IsOpen() const override
    {
        std::lock_guard<std::mutex> guard(GetCard().m_lock);
        return m_open;
    }

    // Plays what the time since the last reading allows; answers whether a
    // buffer came back. The caller holds the card's lock.
    bool AdvanceLocked(Card& card, uint32_t now)
    {
        // Unsigned subtraction stays right when the clock wraps: from 4294967290 to 10 is 16 ms.
        uint32_t elapsed = now - m_lastTime;
        m_lastTime = now;
        if (m_queue.empty())
            return false;
        // The carry keeps short steps from losing sound. At 44100 frames a second, 15 ms gives
        // 661500, so 661 frames with 500 carried; the next 15 ms gives 662000, so 662 frames and
        // no carry.
        uint64_t total = static_cast<uint64_t>(elapsed) * m_format.m_samplesPerSec + m_carry;
        uint64_t frames = total / 1000;
        m_carry = total % 1000;
        bool returned = false;
        MJAudioNullCard::Recording* recording = RecordingLocked(card);
        // One call may finish several buffers, yet the caller learns only that some came back. An
        // empty buffer takes no frames and is returned as soon as the loop reaches it.
        while (frames > 0 && !m_queue.empty())
        {
            MJAudioBuffer* head = m_queue.front();
            uint32_t left = (head->m_length - m_headOffset) / m_format.m_blockAlign;
            uint32_t take = static_cast<uint32_t>(frames < left ? frames : left);
            uint32_t bytes = take * m_format.m_blockAlign;
            // With the recording cleared the device plays on and returns buffers as before, and
            // only the copy is left out.
            if (recording && bytes > 0)
                recording->m_bytes.append(
                    static_cast<const char*>(MJAudioApplyWaveLevel(
                        m_format, static_cast<const char*>(head->m_data) + m_headOffset, bytes,
                        m_scaled)),
                    bytes);
            m_headOffset += bytes;
            m_framesPlayed += take;
            frames -= take;
            if (m_headOffset >= head->m_length)
            {
                uint32_t flags = head->m_flags.load(std::memory_order_acquire);
                head->m_flags.store((flags | MJAudioBuffer::Done) & ~MJAudioBuffer::InQueue,
                                    std::memory_order_release);
                m_queue.pop_front();
                m_headOffset = 0;
                returned = true;
            }
        }
        if (m_queue.empty())
            m_carry = 0; // the device ran dry: time without sound is not owed later
        return returned;
    }
};
} // namespace

std::unique_ptr<MJAudioWaveOut> MJAudioCreateNullDevice()
{
    return std::make_unique<NullDevice>();
}

void MJAudioNullCard::Advance()
{
    Card& card = GetCard();
    std::vector<MJOSEvent*> signal;
    {
        std::lock_guard<std::mutex> guard(card.m_lock);
        // One reading serves every open device, so they all advance to the same moment.
        uint32_t now = MJOSClock::GetMilliseconds();
        for (NullDevice* device : card.m_open)
        {
            if (device->AdvanceLocked(card, now) && device->m_event)
                signal.push_back(device->m_event);
        }
        // Events are set while the card is locked, so that a device cannot be
        // closed (and its owner's event freed) in between.
        for (MJOSEvent* event : signal)
            event->Set();
    }
}

bool MJAudioNullCard::WaitForQueuedOrClosed(uint32_t timeoutMs)
{
    Card& card = GetCard();
    std::unique_lock<std::mutex> guard(card.m_lock);
    // Looks at the newest opening only; older devices that are still open do not matter. The wait
    // runs it with the card locked.
    auto ready = [&card]()
    {
        // Before the first opening there is nothing to be ready, so the wait lasts until a device
        // opens and is written to or closed, or the time runs out.
        if (card.m_openings == 0)
            return false;
        int newest = card.m_openings - 1;
        for (NullDevice* device : card.m_open)
        {
            if (device->m_opening == newest)
                return !device->m_queue.empty();
        }
        return true; // the newest device has closed
    };
    return card.m_changed.wait_for(guard, std::chrono::milliseconds(timeoutMs), ready);
}

int MJAudioNullCard::GetOpenCount()
{
    Card& card = GetCard();
    std::lock_guard<std::mutex> guard(card.m_lock);
    return card.m_openings;
}

// Answers a copy made under the lock, so it does not grow as playing goes on. A cleared or unknown
// index gives an empty recording.
MJAudioNullCard::Recording MJAudioNullCard::GetRecording(int index)
{
    Card& card = GetCard();
    std::lock_guard<std::mutex> guard(card.m_lock);
    int at = index - card.m_recordingBase;
    if (at < 0 || at >= static_cast<int>(card.m_recordings.size()))
        return Recording();
    return card.m_recordings[static_cast<size_t>(at)];
}

void MJAudioNullCard::ClearRecordings()
{
    Card& card = GetCard();
    std::lock_guard<std::mutex> guard(card.m_lock);
    // Raising the base keeps opening numbers stable: after three recordings are cleared, the next
    // opening is still number 3. m_openings is left alone, so GetOpenCount does not fall.
    card.m_recordingBase += static_cast<int>(card.m_recordings.size());
    card.m_recordings.clear();
}
