#include "platform/audio/MJAudioSoundEngine.h"

#include "platform/audio/MJAudioWaveOut.h"
#include "platform/os/MJOSEvent.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <thread>

namespace
{
std::atomic<bool> g_manual{false};

constexpr int BlockCount = 4;
constexpr uint32_t BlockMs = 20;

int16_t Saturate(int32_t value)
{
    return static_cast<int16_t>(std::clamp(value, -32768, 32767));
}
} // namespace

struct MJAudioSoundEngine::Impl
{
    std::unique_ptr<MJAudioWaveOut> m_device;
    MJOSEvent m_event;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
    std::vector<std::vector<int16_t>> m_blocks;
    MJAudioBuffer m_headers[BlockCount];
};

MJAudioSoundBuffer::MJAudioSoundBuffer(MJAudioSoundEngine* engine, const MJAudioFormat& format,
                                       uint32_t size)
    : m_engine(engine), m_format(format), m_data(size, format.m_bitsPerSample == 8 ? 0x80 : 0)
{
}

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
    m_cursor = 0;
    m_loop = loop;
    m_playing = true;
    return true;
}

bool MJAudioSoundBuffer::Stop()
{
    std::lock_guard<std::recursive_mutex> guard(m_engine->m_lock);
    if (m_playing)
    {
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
        bool crossed = position == StopPosition
                           ? !m_playing
                           : moved && (from <= to ? (position >= from && position < to)
                                                  : (position >= from || position < to));
        if (crossed)
        {
            m_event->Set();
            return;
        }
    }
}

void MJAudioSoundBuffer::MixLocked(int16_t* out, uint32_t frames, const MJAudioFormat& output)
{
    const uint32_t total = GetSize() / m_format.m_blockAlign;
    if (!m_playing || total == 0)
        return;
    // The program's wave level is applied by the wave-output device the mix goes to.
    double gain = m_volume <= Silent ? 0.0 : std::pow(10.0, m_volume / 2000.0);
    double gains[2] = {gain, gain};
    const double step = static_cast<double>(m_format.m_samplesPerSec) / output.m_samplesPerSec;
    const int inChannels = m_format.m_channels;
    const int outChannels = output.m_channels;
    uint32_t startByte = static_cast<uint32_t>(m_cursor) * m_format.m_blockAlign;
    for (uint32_t f = 0; f < frames; ++f)
    {
        const uint8_t* frame =
            m_data.data() + static_cast<size_t>(m_cursor) * m_format.m_blockAlign;
        int32_t samples[2];
        for (int c = 0; c < 2; ++c)
        {
            int source = c < inChannels ? c : inChannels - 1;
            samples[c] =
                m_format.m_bitsPerSample == 8
                    ? (static_cast<int32_t>(frame[source]) - 128) << 8
                    : static_cast<int16_t>(frame[2 * source] | (frame[2 * source + 1] << 8));
        }
        if (outChannels == 1)
        {
            int32_t mono = inChannels == 1 ? samples[0] : (samples[0] + samples[1]) / 2;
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
                m_cursor = 0;
                m_playing = false;
                NotifyLocked(startByte, GetSize(), true);
                NotifyLocked(0, 0, false);
                return;
            }
            m_cursor -= total;
        }
    }
    NotifyLocked(startByte, static_cast<uint32_t>(m_cursor) * m_format.m_blockAlign, true);
}

MJAudioSoundEngine::MJAudioSoundEngine() = default;

MJAudioSoundEngine::~MJAudioSoundEngine()
{
    if (m_impl)
    {
        m_impl->m_stop = true;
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
    MJAudioFormat output =
        MJAudioFormat::MakePCM(format.m_samplesPerSec, format.m_channels == 1 ? 1 : 2, 16);
    if (!output.IsPlayable())
        return nullptr;
    std::unique_ptr<MJAudioSoundEngine> engine(new MJAudioSoundEngine);
    engine->m_format = output;
    if (g_manual)
        return engine;
    auto impl = std::make_unique<Impl>();
    impl->m_device = MJAudioWaveOut::Create();
    if (!impl->m_device || !impl->m_device->Open(output, &impl->m_event))
        return nullptr;
    uint32_t frames = std::max<uint32_t>(1, output.m_samplesPerSec * BlockMs / 1000);
    for (int i = 0; i < BlockCount; ++i)
    {
        impl->m_blocks.emplace_back(static_cast<size_t>(frames) * output.m_channels);
        impl->m_headers[i].m_flags.store(MJAudioBuffer::Done);
    }
    MJAudioSoundEngine* self = engine.get();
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
                    if (!header.IsDone())
                        continue;
                    std::vector<int16_t>& block = impl.m_blocks[static_cast<size_t>(i)];
                    std::fill(block.begin(), block.end(), 0);
                    {
                        std::lock_guard<std::recursive_mutex> guard(self->m_lock);
                        self->MixLocked(block.data(), static_cast<uint32_t>(block.size()) /
                                                          self->m_format.m_channels);
                    }
                    header.m_data = block.data();
                    header.m_length = static_cast<uint32_t>(block.size() * 2);
                    if (!impl.m_device->Prepare(header) || !impl.m_device->Write(header))
                        impl.m_stop = true;
                }
                impl.m_event.Wait();
            }
            impl.m_device->Reset();
        });
    return engine;
}

std::unique_ptr<MJAudioSoundBuffer> MJAudioSoundEngine::CreateBuffer(const MJAudioFormat& format,
                                                                     uint32_t size)
{
    if (format.m_formatTag != MJAudioFormat::TagPCM || !format.IsPlayable() ||
        (format.m_bitsPerSample != 8 && format.m_bitsPerSample != 16) || format.m_channels > 2 ||
        size < format.m_blockAlign)
        return nullptr;
    std::unique_ptr<MJAudioSoundBuffer> buffer(new MJAudioSoundBuffer(this, format, size));
    std::lock_guard<std::recursive_mutex> guard(m_lock);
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
    std::vector<int16_t> out(static_cast<size_t>(frames) * m_format.m_channels, 0);
    {
        std::lock_guard<std::recursive_mutex> guard(m_lock);
        MixLocked(out.data(), frames);
    }
    return std::string(reinterpret_cast<const char*>(out.data()), out.size() * 2);
}
