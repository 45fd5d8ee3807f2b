/*
 * Mixes the queued sample buffers of several channels into a ring of output buffers on one
 * wave-out device. An owner opens the mixer and a channel, then prepares and cues buffers and
 * starts the channel; the worker thread wakes on the shared event, drains the channel queues into
 * the output buffers the device has returned and queues those again. Callers and the thread both
 * work on the channel queues, so these change under m_lock. A used-up source buffer is marked done
 * and signalled through the channel's event, and remains the owner's to reuse or destroy.
 */
#include "MJSndLib2/MJWaveMixer.h"

#include "MJUTIL/MJApp.h"
#include "platform/audio/MJAudioMulDiv.h"

#include <algorithm>
#include <cstring>

namespace
{
// 0xFFFF until the first mixer has asked the application.
std::atomic<uint32_t> g_mmxWord{0xFFFF};

// Holds a mixed sum at the 16-bit limits: 30000 + 10000 gives 32767, where a plain cast would wrap
// to a negative sample.
int16_t Saturate(int32_t value)
{
    return static_cast<int16_t>(std::clamp(value, -32768, 32767));
}
} // namespace

MJWaveMixer::~MJWaveMixer() = default;

MJWaveMixer::Buffer* MJWaveMixer::CreateBuffer()
{
    return new Buffer;
}

void MJWaveMixer::DestroyBuffer(Buffer* buffer)
{
    if (!buffer)
        return;
    // Only converted data belongs to the buffer; without a conversion m_outputData points at the
    // caller's own samples.
    if (buffer->m_ownsOutput)
        delete[] buffer->m_outputData;
    delete buffer;
}

void MJWaveMixer::DataAvailable(int) {}

MJStdWaveMixer::MJStdWaveMixer()
{
    uint32_t unknown = 0xFFFF;
    MJApp* app = GetMJApp();
    // Succeeds only while the word is still 0xFFFF, so the first mixer settles the choice for the
    // process. Without an application object at that moment it settles on 0.
    g_mmxWord.compare_exchange_strong(unknown, app && app->IsMMXAvailable() ? 1u : 0u);
}

MJStdWaveMixer::~MJStdWaveMixer()
{
    Close();
}

uint32_t MJStdWaveMixer::GetMMXWord()
{
    return g_mmxWord.load();
}

// At 22050 Hz, 16-bit mono, 25 ms come to 1102 bytes, which are whole frames already and go up to
// 1104. At 44100 Hz stereo, 4410 is cut to 4408, a multiple of 8 as it stands.
uint32_t MJStdWaveMixer::ComputeBufferBytes(const tWAVEFORMATEX* format)
{
    uint32_t bytes =
        (format->wBitsPerSample / 8u) * format->nChannels * format->nSamplesPerSec * 25u / 1000u;
    if (format->nBlockAlign)
        bytes -= bytes % format->nBlockAlign;
    if (bytes % 8)
        bytes += 8 - bytes % 8;
    return bytes;
}

bool MJStdWaveMixer::Open(int samplesPerSec, bool stereo, int channels)
{
    tWAVEFORMATEX format;
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = stereo ? 2 : 1;
    format.nSamplesPerSec = static_cast<uint32_t>(samplesPerSec);
    format.nBlockAlign = stereo ? 4 : 2;
    format.nAvgBytesPerSec = format.nBlockAlign * format.nSamplesPerSec;
    format.wBitsPerSample = 16;
    format.cbSize = 18;
    return Open(&format, channels);
}

bool MJStdWaveMixer::Open(const tWAVEFORMATEX* format, int channels)
{
    // An open mixer is closed first, even when the new arguments are then refused.
    if (m_open)
        Close();
    if (!format || channels < 0)
        return false;
    m_oldestQueued = -1;
    m_newChannel = -1;
    m_stop = false;
    // The 18 bytes of the format, whatever its cbSize says.
    tWAVEFORMATEX* copy = MJWaveFormatFromAudio(MJAudioFormat::MakePCM(1000, 1, 16));
    std::memcpy(copy, format, sizeof(tWAVEFORMATEX));
    m_format.reset(copy);
    m_event = std::make_unique<MJOSEvent>();
    m_device = MJAudioWaveOut::Create();
    if (!m_device->Open(MJWaveFormatToAudio(m_format.get()), m_event.get()))
    {
        // m_open is still false, so Close would pass over this device; it has to be dropped here.
        m_device.reset();
        return false;
    }
    m_open = true;
    m_bufferBytes = ComputeBufferBytes(m_format.get());
    m_buffers.assign(BufferCount, std::vector<uint8_t>(m_bufferBytes, 0));
    for (int i = 0; i < BufferCount; ++i)
    {
        m_headers[i].m_data = m_buffers[static_cast<size_t>(i)].data();
        m_headers[i].m_length = m_bufferBytes;
        // Marked as returned from the start, so that the thread's first round finds the whole ring
        // free to fill.
        m_headers[i].m_flags.store(MJAudioBuffer::Done);
    }
    m_nextToQueue = 0;
    {
        MJOSLockGuard guard(m_lock);
        m_channels.clear();
        m_channels.resize(static_cast<size_t>(channels));
    }
    // Started after the buffers, headers and channel table are in place, because the thread uses
    // them from its first round. The Set that follows gives it that round without waiting for the
    // device.
    m_thread = std::thread([this]() { ThreadLoop(); });
    m_event->Set();
    return true;
}

void MJStdWaveMixer::Close()
{
    if (!m_open)
        return;
    // The thread is waited for to its end: the buffers and channels it mixes
    // are freed only after it can no longer touch them.
    m_stop = true;
    // Gets the thread out of its wait, so that it sees m_stop and returns.
    m_event->Set();
    if (m_thread.joinable())
        m_thread.join();
    // The device goes before m_buffers is cleared, since the headers queued on it point into that
    // memory.
    m_device->Reset();
    m_device->Close();
    m_device.reset();
    m_open = false;
    for (size_t channel = 0; channel < m_channels.size(); ++channel)
        CloseChannel(static_cast<int>(channel));
    {
        MJOSLockGuard guard(m_lock);
        m_channels.clear();
    }
    m_buffers.clear();
    m_format.reset();
    m_event.reset();
}

// Null stands for an index out of range as well as for a slot that is not open, so callers need
// one test. It takes no lock itself: call it with m_lock held.
MJStdWaveMixer::ChannelState* MJStdWaveMixer::Channel(int channel)
{
    if (channel < 0 || static_cast<size_t>(channel) >= m_channels.size())
        return nullptr;
    return m_channels[static_cast<size_t>(channel)].get();
}

bool MJStdWaveMixer::OpenChannel(int channel, const tWAVEFORMATEX* format, unsigned long,
                                 MJOSEvent* event, bool& flag)
{
    if (channel < 0 || static_cast<size_t>(channel) >= m_channels.size() || !format)
        return false;
    // Raised as soon as the index and format are accepted, so it says nothing about the conversion
    // below. If that fails, the method returns false and the slot stays empty, because the old
    // channel is already closed.
    flag = true;
    CloseChannel(channel);
    MJOSLockGuard guard(m_lock);
    auto state = std::make_unique<ChannelState>();
    state->m_event = event;
    // All 18 bytes count, cbSize included: a difference in any field puts a conversion stream
    // between the channel and the mix.
    if (std::memcmp(format, m_format.get(), sizeof(tWAVEFORMATEX)) != 0)
    {
        state->m_conversion = std::make_unique<MJSoundConversionStream>(format, m_format.get());
        if (state->m_conversion->StreamOpen() == 0)
            return false;
    }
    m_channels[static_cast<size_t>(channel)] = std::move(state);
    return true;
}

void MJStdWaveMixer::PlayChannel(int channel, int)
{
    MJOSLockGuard guard(m_lock);
    ChannelState* state = Channel(channel);
    if (!state)
        return;
    state->m_playing = true;
    state->m_playbackFinished = false;
    // Holds a single channel. A second start before the thread has caught up replaces the first,
    // which is then heard from the next refilled buffer on instead of from those already queued.
    m_newChannel = channel;
    if (m_event)
        m_event->Set();
}

void MJStdWaveMixer::CloseChannel(int channel)
{
    MJOSLockGuard guard(m_lock);
    ChannelState* state = Channel(channel);
    if (!state)
        return;
    if (state->m_conversion)
        state->m_conversion->StreamClose();
    m_channels[static_cast<size_t>(channel)].reset();
}

void MJStdWaveMixer::SetChannelVolume(int channel, int left, int right)
{
    MJOSLockGuard guard(m_lock);
    ChannelState* state = Channel(channel);
    if (!state || !m_format)
        return;
    // MixSamples alternates the two halves of the volume word by sample index. Successive mono
    // samples belong to one speaker, so both halves get the average: 100 and 0 give 16383 in each.
    if (m_format->nChannels == 1)
    {
        uint32_t v =
            std::min<uint32_t>(static_cast<uint32_t>(((left + right) / 2) * 32767 / 100), 32767);
        state->m_volume = v | (v << 16);
        return;
    }
    // Percent becomes a 15-bit factor, left in the low half and right in the high half. 100 on
    // both sides gives 0x7FFF7FFF, the FullVolume that MixSamples treats as unscaled.
    uint32_t l = std::min<uint32_t>(static_cast<uint32_t>(left * 32767 / 100), 32767);
    uint32_t r = std::min<uint32_t>(static_cast<uint32_t>(right * 32767 / 100), 32767);
    state->m_volume = l + r * 65536;
}

void MJStdWaveMixer::GetChannelVolume(int channel, int& left, int& right)
{
    MJOSLockGuard guard(m_lock);
    ChannelState* state = Channel(channel);
    if (!state)
    {
        left = right = 0;
        return;
    }
    uint32_t volume = state->m_volume;
    // Both conversions truncate, so a level can read back one lower: 50 is stored as 16383 and
    // returns as 49.
    left = static_cast<int>((volume & 0xFFFF) * 100 / 32767);
    right = static_cast<int>((volume >> 16) * 100 / 32767);
}

unsigned long MJStdWaveMixer::GetChannelPosition(int channel)
{
    MJOSLockGuard guard(m_lock);
    ChannelState* state = Channel(channel);
    if (!state || !m_format)
        return 0;
    // Finished buffers plus the used part of the one at the head, in bytes of the mixer's format,
    // after any conversion. At 176400 bytes per second, 88200 bytes give 500 ms. This is what has
    // been mixed, which runs ahead of what the device has played by the buffers still queued
    // there.
    uint32_t bytes = state->m_playedBytes + (state->m_queue ? state->m_queue->m_consumed : 0);
    int32_t ms =
        MulDiv(static_cast<int32_t>(bytes), 1000, static_cast<int32_t>(m_format->nAvgBytesPerSec));
    return ms < 0 ? 0 : static_cast<unsigned long>(ms);
}

bool MJStdWaveMixer::PrepareBuffer(int channel, Buffer* buffer)
{
    MJOSLockGuard guard(m_lock);
    ChannelState* state = Channel(channel);
    if (!buffer || !state)
        return false;
    if (state->m_conversion)
    {
        uint32_t needed = state->m_conversion->GetOutputSize(buffer->m_sourceSize);
        // Storage from an earlier conversion is reused when it is large enough. Memory the buffer
        // does not own is the caller's source data and must not be converted into. After a
        // conversion m_outputSize holds the bytes produced, not the bytes allocated, so a later
        // call compares with that smaller figure.
        if (needed > buffer->m_outputSize || !buffer->m_outputData || !buffer->m_ownsOutput)
        {
            if (buffer->m_ownsOutput)
                delete[] buffer->m_outputData;
            buffer->m_outputData = new uint8_t[needed ? needed : 1];
            buffer->m_outputSize = needed;
        }
        buffer->m_ownsOutput = true;
        uint32_t produced = 0;
        if (!state->m_conversion->Convert(buffer->m_sourceData, buffer->m_sourceSize,
                                          buffer->m_outputData, buffer->m_outputSize, &produced))
            return false;
        buffer->m_outputSize = produced;
    }
    else
    {
        if (buffer->m_ownsOutput)
            delete[] buffer->m_outputData;
        // The samples are mixed straight from the caller's memory, which must therefore stay valid
        // until the buffer is done. Mixing only reads through this pointer.
        buffer->m_outputData =
            const_cast<uint8_t*>(static_cast<const uint8_t*>(buffer->m_sourceData));
        buffer->m_outputSize = buffer->m_sourceSize;
        buffer->m_ownsOutput = false;
    }
    // Clearing the marks of the last use lets a finished buffer be prepared and queued again.
    buffer->m_prepared = true;
    buffer->m_next = nullptr;
    buffer->m_consumed = 0;
    buffer->m_done = false;
    buffer->m_cued = false;
    return true;
}

bool MJStdWaveMixer::CueBuffer(int channel, Buffer* buffer)
{
    MJOSLockGuard guard(m_lock);
    ChannelState* state = Channel(channel);
    if (!buffer || buffer->m_held || !state)
        return false;
    // The buffer must not be in a queue already: clearing its link would cut off the buffers
    // behind it. Walking by the address of each link lets an empty queue take the same path as a
    // filled one.
    buffer->m_next = nullptr;
    Buffer** end = &state->m_queue;
    while (*end)
        end = &(*end)->m_next;
    *end = buffer;
    buffer->m_cued = true;
    return true;
}

bool MJStdWaveMixer::PlayBuffer(int channel, Buffer* buffer)
{
    // A cued buffer is in the queue already and must not be linked twice. Queuing does not start
    // the channel; that takes PlayChannel.
    if (buffer && !buffer->m_cued)
        CueBuffer(channel, buffer);
    return true;
}

void MJStdWaveMixer::ResetChannel(int channel)
{
    Buffer* queue = nullptr;
    ChannelState* state = nullptr;
    {
        MJOSLockGuard guard(m_lock);
        state = Channel(channel);
        if (!state)
            return;
        // The whole queue is detached under the lock, so the thread finds the channel empty at its
        // next turn. The dropped buffers still pass through BufferFinished, which adds their full
        // size to the channel's position.
        queue = state->m_queue;
        state->m_queue = nullptr;
    }
    while (queue)
    {
        // Read first, because BufferFinished clears the link, and once m_done is set the owner may
        // reuse or destroy the buffer.
        Buffer* next = queue->m_next;
        BufferFinished(*state, queue);
        queue = next;
    }
}

void MJStdWaveMixer::ChannelFinished(int channel)
{
    MJOSLockGuard guard(m_lock);
    // Announces that no more buffers will come. The end itself is reported later by TakeChannel,
    // once the queue has nothing left to give.
    if (ChannelState* state = Channel(channel))
        state->m_finished = true;
}

bool MJStdWaveMixer::IsPlaybackFinished(int channel)
{
    MJOSLockGuard guard(m_lock);
    ChannelState* state = Channel(channel);
    return !state || state->m_playbackFinished;
}

void MJStdWaveMixer::BufferFinished(ChannelState& state, Buffer* buffer)
{
    if (!buffer)
        return;
    buffer->m_prepared = false;
    buffer->m_next = nullptr;
    // The size is taken before m_done is set, since the owner may destroy the buffer as soon as it
    // sees that mark. The event comes last, so that a woken owner finds the mark in place.
    state.m_playedBytes += buffer->m_outputSize;
    buffer->m_done = true;
    if (state.m_event)
        state.m_event->Set();
}

void MJStdWaveMixer::MixSamples(int16_t* out, const int16_t* in, uint32_t count, uint32_t volume,
                                bool copy, bool mmx)
{
    // A silent channel that is copied must still overwrite the old contents of the output; one
    // that is added changes nothing.
    if (volume == 0)
    {
        if (copy)
            std::fill(out, out + count, 0);
        return;
    }
    // Samples pass unscaled here, because the general path would lose a little even at full
    // volume: 32767 * 32767 >> 15 is 32766.
    if (volume == FullVolume)
    {
        for (uint32_t i = 0; i < count; ++i)
            out[i] = copy ? in[i] : Saturate(out[i] + in[i]);
        return;
    }
    const int32_t halves[2] = {static_cast<int32_t>(volume & 0xFFFF),
                               static_cast<int32_t>(volume >> 16)};
    // The grouped path covers whole groups of four, and the last one to three samples take the
    // plain formula. The two differ by at most 1: a sample of 1000 at 16383 gives 499 on the plain
    // path and 498 on the grouped one.
    const uint32_t mmxCount = mmx ? count - count % 4 : 0;
    for (uint32_t i = 0; i < count; ++i)
    {
        int32_t product = static_cast<int32_t>(in[i]) * halves[i % 2];
        // The grouped path keeps the high half of the product and doubles it.
        int32_t scaled = i < mmxCount ? (product >> 16) * 2 : product >> 15;
        out[i] = copy ? Saturate(scaled) : Saturate(out[i] + scaled);
    }
}

void MJStdWaveMixer::TakeChannel(int channel, uint8_t* out, uint32_t bytes, bool copy)
{
    ChannelState* state = Channel(channel);
    if (!state)
        return;
    const bool mmx = g_mmxWord.load() == 1;
    bool taken = false;
    uint32_t wanted = bytes;
    uint32_t position = 0;
    while (wanted > 0 && state->m_queue)
    {
        Buffer* head = state->m_queue;
        // One output buffer may draw on several queued ones, each giving what it has left until
        // the output is full or the queue is empty.
        uint32_t chunk = std::min(wanted, head->m_outputSize - head->m_consumed);
        if (chunk > 0)
        {
            // A trailing odd byte is consumed without moving the output.
            MixSamples(reinterpret_cast<int16_t*>(out + position),
                       reinterpret_cast<const int16_t*>(head->m_outputData + head->m_consumed),
                       chunk / 2, state->m_volume, copy, mmx);
            position += chunk - chunk % 2;
            wanted -= chunk;
            head->m_consumed += chunk;
            taken = true;
        }
        if (head->m_consumed >= head->m_outputSize)
        {
            // The queue moves on before BufferFinished clears the link. A buffer with no output at
            // all is removed here too, so it cannot hold up the loop.
            state->m_queue = head->m_next;
            BufferFinished(*state, head);
        }
    }
    // Reported only in a round that found no data, so the buffer holding the last samples does not
    // count as the end yet. It is signalled again in later rounds while the channel stays open.
    if (!taken && state->m_finished)
    {
        state->m_playbackFinished = true;
        if (state->m_event)
            state->m_event->Set();
    }
    // When copying, the rest still holds the sound of the buffer's previous use and must be
    // silenced. When adding, it holds the other channels and stays.
    if (copy && position < bytes)
        std::memset(out + position, 0, bytes - position);
}

void MJStdWaveMixer::CopyChannel(int channel, uint8_t* out, uint32_t bytes)
{
    TakeChannel(channel, out, bytes, true);
}

void MJStdWaveMixer::MixChannel(int channel, uint8_t* out, uint32_t bytes)
{
    TakeChannel(channel, out, bytes, false);
}

void MJStdWaveMixer::ThreadLoop()
{
    for (;;)
    {
        m_event->Wait();
        if (m_stop)
            return;
        int newChannel = m_newChannel.load();
        // Before the first buffers are queued the refill below takes the
        // channel in: mixing it in again later would play it twice.
        if (newChannel != -1 && m_oldestQueued == -1)
        {
            int expected = newChannel;
            m_newChannel.compare_exchange_strong(expected, -1);
        }
        if (newChannel != -1 && m_oldestQueued != -1)
        {
            // Passes over buffers that have come back, to find the oldest one the device still
            // holds.
            for (int i = 0; i < BufferCount && m_headers[m_oldestQueued].IsDone(); ++i)
                m_oldestQueued = (m_oldestQueued + 1) % BufferCount;
            // Leaves out the two buffers nearest to being played. With all ten queued and number 3
            // the oldest, the new channel is added to 5 through 9 and then 0 through 2.
            int q = (m_oldestQueued + 2) % BufferCount;
            while (q != m_nextToQueue && !m_headers[q].IsDone())
            {
                MJOSLockGuard guard(m_lock);
                MixChannel(newChannel, m_buffers[static_cast<size_t>(q)].data(), m_bufferBytes);
                q = (q + 1) % BufferCount;
            }
            // A channel started meanwhile keeps its own catch-up.
            int expected = newChannel;
            m_newChannel.compare_exchange_strong(expected, -1);
        }
        // Goes round the ring at most once per wake-up and stops at the first buffer still out,
        // which keeps the buffers in playing order.
        for (int i = 0; i < BufferCount; ++i)
        {
            if (m_oldestQueued != -1 && m_headers[m_oldestQueued].IsDone())
                m_oldestQueued = (m_oldestQueued + 1) % BufferCount;
            MJAudioBuffer& header = m_headers[m_nextToQueue];
            if (!header.IsDone())
                break;
            m_device->Unprepare(header);
            uint8_t* data = m_buffers[static_cast<size_t>(m_nextToQueue)].data();
            {
                MJOSLockGuard guard(m_lock);
                bool first = true;
                for (size_t channel = 0; channel < m_channels.size(); ++channel)
                {
                    ChannelState* state = m_channels[channel].get();
                    if (!state || !state->m_playing)
                        continue;
                    // The first playing channel overwrites the buffer, so it needs no clearing
                    // beforehand; the further ones add to it.
                    if (first)
                        CopyChannel(static_cast<int>(channel), data, m_bufferBytes);
                    else
                        MixChannel(static_cast<int>(channel), data, m_bufferBytes);
                    first = false;
                }
                // With no channel playing, silence is queued, so the device keeps running and
                // returning buffers.
                if (first)
                    std::memset(data, 0, m_bufferBytes);
            }
            m_device->Prepare(header);
            m_device->Write(header);
            // From the first queued buffer on, a starting channel is caught up in the queued
            // buffers instead of waiting for the refill.
            if (m_oldestQueued == -1)
                m_oldestQueued = m_nextToQueue;
            m_nextToQueue = (m_nextToQueue + 1) % BufferCount;
        }
    }
}
