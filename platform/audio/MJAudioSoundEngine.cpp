/*
 * Mixes sound buffers into 16-bit PCM, either on a thread that keeps a few blocks queued on a
 * wave-output device or, on a manual engine, when Render is called. Both ways go through the
 * engine's MixLocked, where each registered buffer resamples and adds its frames and sets its
 * event as the cursor passes a notification position. The engine's lock covers the buffer list and
 * the buffers' playing state. On a manual engine a shared Stepper counts rendered frames and
 * tracks which workers are waiting, so rendering and workers take turns. A buffer holds a plain
 * pointer to its engine and must be destroyed before it.
 */
#include "platform/audio/MJAudioSoundEngine.h"

#include "platform/audio/MJAudioWaveOut.h"
#include "platform/os/MJOSEvent.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <thread>

namespace
{
std::atomic<bool> g_manual{false};

constexpr int BlockCount = 4;
constexpr uint32_t BlockMs = 20;

// Clips a sum that no longer fits 16 bits: 40000 becomes 32767, where a bare cast would wrap round
// to -25536.
int16_t Saturate(int32_t value)
{
    return static_cast<int16_t>(std::clamp(value, -32768, 32767));
}
} // namespace

// The workers attached to a manual engine and the time it has rendered. Its
// lock is taken before the engine's and an event's own, never after them.
struct MJAudioSoundEngine::Stepper
{
    std::mutex m_lock;
    std::condition_variable m_changed; // a worker began or ended a wait, or left
    std::condition_variable m_wake;    // workers: look at the event and the time again
    uint64_t m_frames = 0;             // rendered so far
    uint32_t m_rate = 0;
    bool m_ended = false; // the engine has gone: waits are the events' own
    std::vector<MJAudioSoundWaiter::State*> m_workers;
};

struct MJAudioSoundWaiter::State
{
    // Borrowed from the waiter's creator, so the event has to outlive the waiter.
    MJOSEvent* m_event = nullptr;
    std::shared_ptr<MJAudioSoundEngine::Stepper> m_stepper; // null: not stepped
    bool m_waiting = false;
    bool m_timed = false;
    uint64_t m_deadline = 0; // in frames rendered
};

// What an engine with a device owns; a manual engine leaves its m_impl null.
struct MJAudioSoundEngine::Impl
{
    std::unique_ptr<MJAudioWaveOut> m_device;
    MJOSEvent m_event;
    // Set by the engine's destructor, and by the mixing thread itself when the device refuses a
    // block.
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
    std::vector<std::vector<int16_t>> m_blocks;
    // Entry i describes m_blocks[i], so a block must stay in place while its header is queued.
    MJAudioBuffer m_headers[BlockCount];
};

// Starts as silence: unsigned 8-bit samples rest at 0x80, 16-bit ones at 0.
MJAudioSoundBuffer::MJAudioSoundBuffer(MJAudioSoundEngine* engine, const MJAudioFormat& format,
                                       uint32_t size)
    : m_engine(engine), m_format(format), m_data(size, format.m_bitsPerSample == 8 ? 0x80 : 0)
{
}

// Taking the lock waits out a mix in progress; once the pointer is erased, no later mix can reach
// this buffer.
MJAudioSoundBuffer::~MJAudioSoundBuffer()
{
    std::lock_guard<std::recursive_mutex> guard(m_engine->m_lock);
    std::erase(m_engine->m_buffers, this);
}

bool MJAudioSoundBuffer::Write(uint32_t offset, const void* data, uint32_t size)
{
    std::lock_guard<std::recursive_mutex> guard(m_engine->m_lock);
    if (offset >= m_data.size())
        return false;
    // The check above keeps this subtraction from wrapping. With 100 bytes held, a write of 20 at
    // offset 90 is cut to 10.
    size = std::min<uint32_t>(size, GetSize() - offset);
    std::memcpy(m_data.data() + offset, data, size);
    return true;
}

bool MJAudioSoundBuffer::Silence(uint32_t offset, uint32_t size)
{
    std::lock_guard<std::recursive_mutex> guard(m_engine->m_lock);
    if (offset >= m_data.size())
        return false;
    size = std::min<uint32_t>(size, GetSize() - offset);
    std::memset(m_data.data() + offset, m_format.m_bitsPerSample == 8 ? 0x80 : 0, size);
    return true;
}

bool MJAudioSoundBuffer::Play(bool loop)
{
    std::lock_guard<std::recursive_mutex> guard(m_engine->m_lock);
    // A call on a buffer that is already playing restarts it, without a stop notification.
    m_cursor = 0;
    m_loop = loop;
    m_playing = true;
    return true;
}

bool MJAudioSoundBuffer::Stop()
{
    std::lock_guard<std::recursive_mutex> guard(m_engine->m_lock);
    // Only the change from playing to stopped is told; stopping a stopped buffer sets no event.
    // The cursor stays where it was.
    if (m_playing)
    {
        // Must be cleared before the call below, since NotifyLocked matches StopPosition only
        // while m_playing is false.
        m_playing = false;
        NotifyLocked(0, 0, false);
    }
    return true;
}

void MJAudioSoundBuffer::SetVolume(int hundredthsOfDecibel)
{
    std::lock_guard<std::recursive_mutex> guard(m_engine->m_lock);
    m_volume = std::clamp(hundredthsOfDecibel, Silent, 0);
}

int MJAudioSoundBuffer::GetVolume() const
{
    std::lock_guard<std::recursive_mutex> guard(m_engine->m_lock);
    return m_volume;
}

uint32_t MJAudioSoundBuffer::GetCurrentPosition() const
{
    std::lock_guard<std::recursive_mutex> guard(m_engine->m_lock);
    // The fraction is dropped before scaling, so the answer falls on a frame boundary: cursor 10.5
    // with 4-byte frames gives 40.
    return static_cast<uint32_t>(m_cursor) * m_format.m_blockAlign;
}

bool MJAudioSoundBuffer::IsPlaying() const
{
    std::lock_guard<std::recursive_mutex> guard(m_engine->m_lock);
    return m_playing;
}

bool MJAudioSoundBuffer::SetNotifications(const std::vector<uint32_t>& positions, MJOSEvent* event)
{
    std::lock_guard<std::recursive_mutex> guard(m_engine->m_lock);
    // Replaces the earlier positions as a whole. The event is borrowed and must stay alive while
    // it is set here; null turns notifications off.
    m_notifications = positions;
    m_event = event;
    return true;
}

// The stop position is told when the buffer stops; a byte position when the
// cursor moves from before it to at or past it.
void MJAudioSoundBuffer::NotifyLocked(uint32_t from, uint32_t to, bool moved)
{
    if (!m_event)
        return;
    for (uint32_t position : m_notifications)
    {
        // Byte positions match in the half-open range from..to, so one equal to to is left for the
        // next mix and is not told twice. When to is below from the cursor has wrapped: from 900
        // to 100 matches 950 and 50 but not 500.
        bool crossed = position == StopPosition
                           ? !m_playing
                           : moved && (from <= to ? (position >= from && position < to)
                                                  : (position >= from || position < to));
        if (crossed)
        {
            // One signal is enough for a call, however many positions were crossed, because the
            // event carries no position.
            m_event->Set();
            return;
        }
    }
}

void MJAudioSoundBuffer::MixLocked(int16_t* out, uint32_t frames, const MJAudioFormat& output)
{
    // Counts whole frames only: 10 bytes of 4-byte frames play as 2, and the last 2 bytes are not
    // heard.
    const uint32_t total = GetSize() / m_format.m_blockAlign;
    if (!m_playing || total == 0)
        return;
    // The program's wave level is applied by the wave-output device the mix goes to.
    double gain = m_volume <= Silent ? 0.0 : std::pow(10.0, m_volume / 2000.0);
    // The volume is in hundredths of a decibel, hence the division by 2000: -600 gives 10^-0.3,
    // about 0.5. Silent is forced to exactly 0, which the power would only come near.
    double gains[2] = {gain, gain};
    // Source frames to advance for each output frame. 22050 Hz into 44100 Hz gives 0.5, so each
    // source frame is used twice; there is no interpolation.
    const double step = static_cast<double>(m_format.m_samplesPerSec) / output.m_samplesPerSec;
    const int inChannels = m_format.m_channels;
    const int outChannels = output.m_channels;
    // Kept from before the loop so that the crossing test covers the whole stretch mixed by this
    // call.
    uint32_t startByte = static_cast<uint32_t>(m_cursor) * m_format.m_blockAlign;
    for (uint32_t f = 0; f < frames; ++f)
    {
        const uint8_t* frame =
            m_data.data() + static_cast<size_t>(m_cursor) * m_format.m_blockAlign;
        int32_t samples[2];
        for (int c = 0; c < 2; ++c)
        {
            // A mono source feeds its single channel to both sides.
            int source = c < inChannels ? c : inChannels - 1;
            // Both widths are brought to the 16-bit range: an 8-bit 0x80 becomes 0, 0xFF becomes
            // 32512 and 0 becomes -32768. The 16-bit bytes are joined low byte first, and the cast
            // restores the sign.
            samples[c] =
                m_format.m_bitsPerSample == 8
                    ? (static_cast<int32_t>(frame[source]) - 128) << 8
                    : static_cast<int16_t>(frame[2 * source] | (frame[2 * source + 1] << 8));
        }
        if (outChannels == 1)
        {
            int32_t mono = inChannels == 1 ? samples[0] : (samples[0] + samples[1]) / 2;
            // Adds to what earlier buffers left in out and clips at once, so out must start zeroed
            // for the first buffer.
            out[f] = Saturate(out[f] + static_cast<int32_t>(std::lround(mono * gains[0])));
        }
        else
        {
            for (int c = 0; c < 2; ++c)
                out[2 * f + c] = Saturate(out[2 * f + c] +
                                          static_cast<int32_t>(std::lround(samples[c] * gains[c])));
        }
        m_cursor += step;
        if (m_cursor >= total)
        {
            if (!m_loop)
            {
                // The state is settled before the two calls below: the first tells positions up to
                // the end of the data, the second the stop. Output frames after this point keep
                // what other buffers put there.
                m_cursor = 0;
                m_playing = false;
                NotifyLocked(startByte, GetSize(), true);
                NotifyLocked(0, 0, false);
                return;
            }
            // Subtracting rather than zeroing keeps the fraction, so a loop does not drift: with
            // 100 frames, a cursor of 100.5 goes on from 0.5.
            m_cursor -= total;
        }
    }
    NotifyLocked(startByte, static_cast<uint32_t>(m_cursor) * m_format.m_blockAlign, true);
}

MJAudioSoundEngine::MJAudioSoundEngine() = default;

// Workers are released first: m_ended sends their waits to the event itself, as no more frames
// will be rendered. The mixing thread is then stopped and joined before the device closes, because
// it uses the device and the blocks until it returns.
MJAudioSoundEngine::~MJAudioSoundEngine()
{
    if (m_stepper)
    {
        {
            std::lock_guard<std::mutex> guard(m_stepper->m_lock);
            m_stepper->m_ended = true;
        }
        m_stepper->m_wake.notify_all();
        m_stepper->m_changed.notify_all();
    }
    if (m_impl)
    {
        m_impl->m_stop = true;
        // The mixing thread may be asleep on this event and would not see m_stop without it.
        m_impl->m_event.Set();
        if (m_impl->m_thread.joinable())
            m_impl->m_thread.join();
        if (m_impl->m_device)
            m_impl->m_device->Close();
    }
}

void MJAudioSoundEngine::SetManual(bool manual)
{
    g_manual = manual;
}

bool MJAudioSoundEngine::IsManual()
{
    return g_manual;
}

std::unique_ptr<MJAudioSoundEngine> MJAudioSoundEngine::Create(const MJAudioFormat& format)
{
    // Sample rate is kept, width becomes 16 bits, and any channel count other than 1 becomes
    // stereo.
    MJAudioFormat output =
        MJAudioFormat::MakePCM(format.m_samplesPerSec, format.m_channels == 1 ? 1 : 2, 16);
    if (!output.IsPlayable())
        return nullptr;
    std::unique_ptr<MJAudioSoundEngine> engine(new MJAudioSoundEngine);
    engine->m_format = output;
    // Leaves before any device or thread is made; the mode is read here once, so later SetManual
    // calls do not change this engine.
    if (g_manual)
    {
        engine->m_stepper = std::make_shared<Stepper>();
        engine->m_stepper->m_rate = output.m_samplesPerSec;
        return engine;
    }
    auto impl = std::make_unique<Impl>();
    impl->m_device = MJAudioWaveOut::Create();
    if (!impl->m_device || !impl->m_device->Open(output, &impl->m_event))
        return nullptr;
    // At 44100 Hz this is 882 frames a block, so the four blocks hold about 80 ms of sound.
    uint32_t frames = std::max<uint32_t>(1, output.m_samplesPerSec * BlockMs / 1000);
    for (int i = 0; i < BlockCount; ++i)
    {
        impl->m_blocks.emplace_back(static_cast<size_t>(frames) * output.m_channels);
        // Marks the blocks as free so that the thread's first pass fills and queues them all.
        impl->m_headers[i].m_flags.store(MJAudioBuffer::Done);
    }
    MJAudioSoundEngine* self = engine.get();
    // Has to precede the thread's start, since the thread reads m_impl through self.
    engine->m_impl = std::move(impl);
    engine->m_impl->m_thread = std::thread(
        [self]()
        {
            Impl& impl = *self->m_impl;
            while (!impl.m_stop)
            {
                for (int i = 0; i < BlockCount && !impl.m_stop; ++i)
                {
                    MJAudioBuffer& header = impl.m_headers[i];
                    // Still with the device; its samples must not be overwritten yet.
                    if (!header.IsDone())
                        continue;
                    std::vector<int16_t>& block = impl.m_blocks[static_cast<size_t>(i)];
                    std::fill(block.begin(), block.end(), 0);
                    {
                        // Held for the mixing only, so callers of the buffers' methods do not wait
                        // for the device calls below.
                        std::lock_guard<std::recursive_mutex> guard(self->m_lock);
                        self->MixLocked(block.data(), static_cast<uint32_t>(block.size()) /
                                                          self->m_format.m_channels);
                    }
                    header.m_data = block.data();
                    header.m_length = static_cast<uint32_t>(block.size() * 2);
                    if (!impl.m_device->Prepare(header) || !impl.m_device->Write(header))
                        impl.m_stop = true;
                }
                // The device was opened with this event; the destructor sets the same one to end
                // the sleep.
                impl.m_event.Wait();
            }
            impl.m_device->Reset();
        });
    return engine;
}

std::unique_ptr<MJAudioSoundBuffer> MJAudioSoundEngine::CreateBuffer(const MJAudioFormat& format,
                                                                     uint32_t size)
{
    // The minimum size guarantees at least one whole frame to play.
    if (format.m_formatTag != MJAudioFormat::TagPCM || !format.IsPlayable() ||
        (format.m_bitsPerSample != 8 && format.m_bitsPerSample != 16) || format.m_channels > 2 ||
        size < format.m_blockAlign)
        return nullptr;
    std::unique_ptr<MJAudioSoundBuffer> buffer(new MJAudioSoundBuffer(this, format, size));
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    // The list does not own the buffer: the caller does, and the buffer's destructor takes the
    // pointer out again.
    m_buffers.push_back(buffer.get());
    return buffer;
}

void MJAudioSoundEngine::MixLocked(int16_t* out, uint32_t frames)
{
    for (MJAudioSoundBuffer* buffer : m_buffers)
        buffer->MixLocked(out, frames, m_format);
}

std::string MJAudioSoundEngine::Render(uint32_t frames)
{
    // Long enough for any worker that is not stuck; a stuck one shows as a
    // wrong rendering rather than a hang.
    constexpr uint32_t WorkerTimeoutMs = 10000;
    WaitForWorkers(WorkerTimeoutMs);
    std::vector<int16_t> out(static_cast<size_t>(frames) * m_format.m_channels, 0);
    {
        // No worker takes its event while the frames are mixed and counted:
        // one woken by a notification sees them all rendered.
        std::unique_lock<std::mutex> steps;
        // Stepper lock first, then the engine's, in the order the Stepper requires.
        if (m_stepper)
            steps = std::unique_lock<std::mutex>(m_stepper->m_lock);
        std::lock_guard<std::recursive_mutex> guard(m_lock);
        MixLocked(out.data(), frames);
        if (m_stepper)
            m_stepper->m_frames += frames;
    }
    WaitForWorkers(WorkerTimeoutMs);
    // The samples' bytes as they lie in memory: 882 stereo frames answer 3528 bytes.
    return std::string(reinterpret_cast<const char*>(out.data()), out.size() * 2);
}

bool MJAudioSoundEngine::WaitForWorkers(uint32_t timeoutMs)
{
    if (!m_stepper)
        return true;
    Stepper& stepper = *m_stepper;
    // One fixed end for the whole call, so repeated wake-ups do not lengthen the wait.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    std::unique_lock<std::mutex> guard(stepper.m_lock);
    for (;;)
    {
        bool idle = true;
        for (MJAudioSoundWaiter::State* worker : stepper.m_workers)
        {
            // Busy means not in a wait, or in one whose time-out the rendered frames have already
            // reached but which has not returned yet.
            if (!worker->m_waiting || (worker->m_timed && stepper.m_frames >= worker->m_deadline))
                idle = false;
            else if (worker->m_event->Wait(0))
            {
                // Only looked at: the worker takes it (under this lock) when woken.
                worker->m_event->Set();
                idle = false;
            }
        }
        if (idle)
            return true;
        // The workers get to run only when the wait below lets go of the lock; each change they
        // report brings another look at all of them.
        stepper.m_wake.notify_all();
        if (stepper.m_changed.wait_until(guard, deadline) == std::cv_status::timeout)
            return false;
    }
}

MJAudioSoundWaiter::MJAudioSoundWaiter(MJOSEvent& event, MJAudioSoundEngine* engine)
    : m_state(std::make_unique<State>())
{
    m_state->m_event = &event;
    if (!engine || !engine->m_stepper)
        return;
    // Shared ownership keeps the lock and the conditions alive for a worker that outlasts the
    // engine.
    m_state->m_stepper = engine->m_stepper;
    std::lock_guard<std::mutex> guard(engine->m_stepper->m_lock);
    engine->m_stepper->m_workers.push_back(m_state.get());
}

MJAudioSoundWaiter::~MJAudioSoundWaiter()
{
    Detach();
}

void MJAudioSoundWaiter::Detach()
{
    // Moving the pointer out makes a second call do nothing and turns later waits into plain event
    // waits.
    std::shared_ptr<MJAudioSoundEngine::Stepper> stepper = std::move(m_state->m_stepper);
    if (!stepper)
        return;
    {
        std::lock_guard<std::mutex> guard(stepper->m_lock);
        std::erase(stepper->m_workers, m_state.get());
    }
    // A WaitForWorkers call may be held up by this worker alone and has to look again.
    stepper->m_changed.notify_all();
}

bool MJAudioSoundWaiter::Wait(uint32_t timeoutMs)
{
    State& state = *m_state;
    MJAudioSoundEngine::Stepper* stepper = state.m_stepper.get();
    if (!stepper)
        return state.m_event->Wait(timeoutMs);
    std::unique_lock<std::mutex> guard(stepper->m_lock);
    state.m_timed = timeoutMs != MJOSEvent::Infinite;
    // Rounds up to whole frames: 10 ms at 22050 Hz is 220.5 and becomes 221. For an infinite wait
    // the result is unused, as m_timed is false.
    uint64_t frames = (static_cast<uint64_t>(timeoutMs) * stepper->m_rate + 999) / 1000;
    state.m_deadline = stepper->m_frames + std::max<uint64_t>(frames, 1);
    state.m_waiting = true;
    stepper->m_changed.notify_all();
    bool set = false;
    for (;;)
    {
        // The event is taken only under the stepper's lock, so that the engine
        // never sees it clear while the worker is about to get busy.
        if (state.m_event->Wait(0))
        {
            set = true;
            break;
        }
        // Tested after the event, so a wait that finds both the event set and its time over
        // answers true.
        if (state.m_timed && stepper->m_frames >= state.m_deadline)
            break;
        if (stepper->m_ended)
        {
            // From here real time counts: the event is waited for with the full time-out again,
            // and without the lock, which would block other workers.
            state.m_waiting = false;
            guard.unlock();
            return state.m_event->Wait(timeoutMs);
        }
        // The engine wakes its workers when it looks; a thread it does not know
        // of may set the event too, which is seen within a millisecond.
        stepper->m_wake.wait_for(guard, std::chrono::milliseconds(1));
    }
    state.m_waiting = false;
    stepper->m_changed.notify_all();
    return set;
}
