// The ALSA back-end: one device thread per open device writes the queued
// buffers in order and gives each back once all of its frames are written (up
// to one device buffer before they are heard).

#include "platform/audio/MJAudioBackends.h"

#include "platform/os/MJOSError.h"
#include "platform/os/MJOSEvent.h"

#include <alsa/asoundlib.h>

#include <cerrno>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace
{
// Frames written per call, so that a reset or close is served within about 20 ms.
constexpr snd_pcm_uframes_t ChunkMs = 20;
// The device buffer ALSA is asked for.
constexpr unsigned LatencyUs = 200000;

// On false, out is left unset, so the caller must not use it. Of the widths accepted, only 8 bits
// maps to unsigned samples, and 24 bits means samples packed in three bytes, not padded to four.
bool AlsaFormat(const MJAudioFormat& format, snd_pcm_format_t& out)
{
    // The float tag is tested before the widths, since a 32-bit float format would otherwise be
    // taken for 32-bit integers.
    if (format.m_formatTag == MJAudioFormat::TagFloat)
        out = SND_PCM_FORMAT_FLOAT_LE;
    else if (format.m_bitsPerSample == 8)
        out = SND_PCM_FORMAT_U8;
    else if (format.m_bitsPerSample == 16)
        out = SND_PCM_FORMAT_S16_LE;
    else if (format.m_bitsPerSample == 24)
        out = SND_PCM_FORMAT_S24_3LE;
    else if (format.m_bitsPerSample == 32)
        out = SND_PCM_FORMAT_S32_LE;
    else
        return false;
    return true;
}

// Callers and the device thread meet in the fields under m_lock: Write and Reset leave work there
// and signal m_changed, and Run does it. The program's event is set on open, on close and when
// buffers come back, so a waiter must look at the buffers' flags instead of counting signals.
struct AlsaDevice final : MJAudioWaveOut
{
    explicit AlsaDevice(std::string name) : m_name(std::move(name)) {}
    ~AlsaDevice() override
    {
        // A std::thread that is destroyed while still joinable ends the program, so an open device
        // has to go through Close, which joins it.
        if (IsOpen())
            Close();
    }

    bool Open(const MJAudioFormat& format, MJOSEvent* event) override
    {
        snd_pcm_format_t alsaFormat;
        if (!format.IsPlayable() || !AlsaFormat(format, alsaFormat))
            return MJOSError::Record("The sound format cannot be played", EINVAL);
        std::unique_lock<std::mutex> guard(m_lock);
        if (m_pcm)
            return MJOSError::Record("The device is already open", EBUSY);
        snd_pcm_t* pcm = nullptr;
        MJAudioRouteAlsaMessages();
        int error = snd_pcm_open(&pcm, m_name.c_str(), SND_PCM_STREAM_PLAYBACK, 0);
        if (error < 0)
            return MJOSError::Record(
                "Could not open the sound device \"" + m_name + "\": " + snd_strerror(error), EIO);
        // The 1 lets ALSA resample when the hardware lacks the rate, and the last argument asks
        // for 200000 us, or 200 ms, of buffer.
        error = snd_pcm_set_params(pcm, alsaFormat, SND_PCM_ACCESS_RW_INTERLEAVED,
                                   format.m_channels, format.m_samplesPerSec, 1, LatencyUs);
        if (error < 0)
        {
            // m_pcm is not set yet, so Close would refuse this device and the handle has to be
            // released here.
            snd_pcm_close(pcm);
            return MJOSError::Record("Could not set the sound format on \"" + m_name +
                                         "\": " + snd_strerror(error),
                                     EIO);
        }
        m_pcm = pcm;
        m_format = format;
        m_event = event;
        m_stop = false;
        // Both counters start equal, which means that no reset is pending; otherwise the new
        // thread would begin by serving one.
        m_resetAsked = m_resetDone = 0;
        m_framesWritten = 0;
        m_position = 0;
        m_headOffset = 0;
        // The thread starts last because Run reads m_format before it takes the lock. It then
        // blocks on m_lock until this method lets go.
        m_thread = std::thread([this]() { Run(); });
        guard.unlock();
        if (m_event)
            m_event->Set();
        return true;
    }

    bool Write(MJAudioBuffer& buffer) override
    {
        {
            std::lock_guard<std::mutex> guard(m_lock);
            if (!m_pcm)
                return MJOSError::Record("The device is not open", EBADF);
            uint32_t flags = buffer.m_flags.load(std::memory_order_acquire);
            // A buffer that is still queued is refused too, as a second entry would let the first
            // completion mark it done while the other still pointed at it.
            if (!(flags & MJAudioBuffer::Prepared) || (flags & MJAudioBuffer::InQueue))
                return MJOSError::Record("The buffer is not prepared", EINVAL);
            // Run counts in whole frames. With 4-byte frames a length of 4410 leaves 2 bytes over
            // and is refused, while a length of 0 passes and comes back without sound.
            if (buffer.m_length % m_format.m_blockAlign != 0)
                return MJOSError::Record("The buffer does not hold whole frames", EINVAL);
            // Done is cleared before the buffer is queued, so a reused buffer does not look
            // finished from its last round.
            buffer.m_flags.store((flags | MJAudioBuffer::InQueue) & ~MJAudioBuffer::Done,
                                 std::memory_order_release);
            // Only the pointer is queued: the buffer and its samples must stay alive and unchanged
            // until Done is set.
            m_queue.push_back(&buffer);
        }
        m_changed.notify_all();
        return true;
    }

    // Asks the device thread to drop everything and waits until it has.
    bool Reset() override
    {
        std::unique_lock<std::mutex> guard(m_lock);
        if (!m_pcm)
            return MJOSError::Record("The device is not open", EBADF);
        // Each caller waits for its own number. If two resets take tickets 1 and 2 before the
        // thread wakes, it sets m_resetDone to 2 and one drop answers both.
        uint64_t ticket = ++m_resetAsked;
        m_changed.notify_all();
        m_changed.wait(guard, [&]() { return m_resetDone >= ticket; });
        return true;
    }

    bool Close() override
    {
        // The reset empties the queue and stops the sound first, so closing does not wait for
        // queued audio to play out. It also fails on a device that is not open, which makes a
        // second Close answer false.
        if (!Reset())
            return false;
        {
            std::lock_guard<std::mutex> guard(m_lock);
            m_stop = true;
        }
        m_changed.notify_all();
        // The lock must be free here, since Run needs it to wake, see m_stop and return.
        m_thread.join();
        MJOSEvent* event;
        {
            std::lock_guard<std::mutex> guard(m_lock);
            // With the thread joined, no write can still be using the handle.
            snd_pcm_close(m_pcm);
            m_pcm = nullptr;
            event = m_event;
            m_event = nullptr;
        }
        // The event is set after the lock is released, from a copy, because m_event has already
        // been cleared.
        if (event)
            event->Set();
        return true;
    }

    bool GetPosition(MJAudioPosition& position) override
    {
        std::lock_guard<std::mutex> guard(m_lock);
        if (!m_pcm)
            return MJOSError::Record("The device is not open", EBADF);
        position.m_unit = MJAudioPosition::Samples;
        // The count is cut to 32 bits, so at 44100 frames a second it wraps to 0 after about 27
        // hours.
        position.m_value = static_cast<uint32_t>(m_position);
        return true;
    }

    bool IsOpen() const override
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_pcm != nullptr;
    }

    // Gives every queued buffer back (the lock is held).
    void ReturnAllLocked()
    {
        for (MJAudioBuffer* buffer : m_queue)
        {
            uint32_t flags = buffer->m_flags.load(std::memory_order_acquire);
            // Done is set and InQueue cleared in one store, so a reader of the flags never sees
            // the buffer in both states or in neither.
            buffer->m_flags.store((flags | MJAudioBuffer::Done) & ~MJAudioBuffer::InQueue,
                                  std::memory_order_release);
        }
        m_queue.clear();
        m_headOffset = 0;
    }

    // The device thread: the only one that writes to the PCM while it is open.
    void Run()
    {
        // At 44100 Hz this is 44100 * 20 / 1000 = 882 frames. A rate below 50 would give 0 and the
        // loop would never advance, hence the minimum of 1.
        const snd_pcm_uframes_t chunk = m_format.m_samplesPerSec * ChunkMs / 1000 > 0
                                            ? m_format.m_samplesPerSec * ChunkMs / 1000
                                            : 1;
        std::unique_lock<std::mutex> guard(m_lock);
        for (;;)
        {
            m_changed.wait(guard, [&]()
                           { return m_stop || m_resetDone < m_resetAsked || !m_queue.empty(); });
            // A reset goes before both stop and playback, so a caller blocked in Reset is answered
            // even when buffers are waiting.
            if (m_resetDone < m_resetAsked)
            {
                // The drop discards what the device has not yet played and leaves the PCM stopped;
                // it must be prepared again before the next write.
                snd_pcm_drop(m_pcm);
                snd_pcm_prepare(m_pcm);
                bool any = !m_queue.empty();
                ReturnAllLocked();
                m_framesWritten = 0;
                m_position = 0;
                m_resetDone = m_resetAsked;
                // Callers in Reset and this thread wait on the same condition variable, so waking
                // just one waiter could pick the wrong one.
                m_changed.notify_all();
                if (any && m_event)
                    m_event->Set();
                continue;
            }
            if (m_stop)
                return;
            MJAudioBuffer* head = m_queue.front();
            const uint8_t* data = static_cast<const uint8_t*>(head->m_data) + m_headOffset;
            // m_headOffset counts bytes and ALSA counts frames, hence the division. Of 8000 bytes
            // in 4-byte frames with 3528 already written, 1118 frames are left.
            snd_pcm_uframes_t left = (head->m_length - m_headOffset) / m_format.m_blockAlign;
            snd_pcm_uframes_t frames = left < chunk ? left : chunk;
            // Scaled chunk by chunk, so that a level change is heard within one chunk.
            const void* scaled = MJAudioApplyWaveLevel(
                m_format, data, static_cast<uint32_t>(frames) * m_format.m_blockAlign, m_scaled);
            snd_pcm_t* pcm = m_pcm;
            // The buffer stays queued, so its memory stays valid while unlocked;
            // Reset waits for this write to end before it gives the buffer back.
            guard.unlock();
            // The PCM was opened in blocking mode, so this call waits for room and paces the loop.
            // An empty buffer skips the call and is completed below.
            snd_pcm_sframes_t written = frames > 0 ? snd_pcm_writei(pcm, scaled, frames) : 0;
            // Recovery handles an underrun or a suspend. When it succeeds, written becomes 0, the
            // offset stays put and the same chunk is tried again on the next round.
            if (written < 0)
                written = snd_pcm_recover(pcm, static_cast<int>(written), 1) < 0 ? -1 : 0;
            // The delay is the number of frames written but not yet heard. If it cannot be read,
            // everything written counts as played.
            snd_pcm_sframes_t delay = 0;
            if (snd_pcm_delay(pcm, &delay) < 0)
                delay = 0;
            guard.lock();
            if (written < 0)
            {
                // The device is gone: give everything back rather than spin.
                bool any = !m_queue.empty();
                ReturnAllLocked();
                if (any && m_event)
                    m_event->Set();
                continue;
            }
            m_framesWritten += static_cast<uint64_t>(written);
            // The comparison keeps the unsigned subtraction from wrapping. With 8820 frames
            // written and a delay of 3000 the position is 5820; with a delay above 8820 it is 0.
            uint64_t played = m_framesWritten > static_cast<uint64_t>(delay)
                                  ? m_framesWritten - static_cast<uint64_t>(delay)
                                  : 0;
            m_position = played;
            // A reset asked for during the write is served first; it returns this buffer and
            // clears the offset, so neither may be touched here.
            if (m_resetDone < m_resetAsked || m_queue.empty() || m_queue.front() != head)
                continue;
            // Only the frames really taken are counted, so a short write continues at the right
            // byte: 882 frames of 4 bytes move the offset by 3528.
            m_headOffset += static_cast<uint32_t>(written) * m_format.m_blockAlign;
            if (m_headOffset >= head->m_length)
            {
                uint32_t flags = head->m_flags.load(std::memory_order_acquire);
                head->m_flags.store((flags | MJAudioBuffer::Done) & ~MJAudioBuffer::InQueue,
                                    std::memory_order_release);
                m_queue.pop_front();
                m_headOffset = 0;
                if (m_event)
                    m_event->Set();
            }
        }
    }

    std::string m_name;
    mutable std::mutex m_lock;
    std::condition_variable m_changed;
    snd_pcm_t* m_pcm = nullptr;
    MJAudioFormat m_format;
    // Set but never deleted here; it must outlive the open device.
    MJOSEvent* m_event = nullptr;
    std::deque<MJAudioBuffer*> m_queue;
    // Bytes of the front buffer already written; it goes back to 0 whenever the front buffer
    // leaves the queue.
    uint32_t m_headOffset = 0;
    std::vector<uint8_t> m_scaled; // the device thread's chunk at the program's wave level
    bool m_stop = false;
    // A reset is pending while m_resetDone is below m_resetAsked.
    uint64_t m_resetAsked = 0;
    uint64_t m_resetDone = 0;
    // Frames handed to ALSA since the open or the last reset; m_position is this count less the
    // device's delay.
    uint64_t m_framesWritten = 0;
    uint64_t m_position = 0;
    std::thread m_thread;
};
} // namespace

std::unique_ptr<MJAudioWaveOut> MJAudioCreateAlsaDevice(const std::string& pcmName)
{
    return std::make_unique<AlsaDevice>(pcmName);
}

int MJAudioAlsaCardCount()
{
    MJAudioRouteAlsaMessages();
    int count = 0;
    // Starting from -1 asks ALSA for the first card, and it sets -1 again after the last. An error
    // also ends the count.
    int card = -1;
    while (snd_card_next(&card) == 0 && card >= 0)
        ++count;
    return count;
}
