#include "MJSndLib2/MJSoundConversionStream.h"

#include "MJSndLib2/MJWaveDecoder.h"

#include <algorithm>
#include <cmath>
#include <cstring>

// One stage of a conversion. Sizes of input are in bytes, of output in frames.
class MJSoundConversionStream::Converter
{
public:
    Converter(const MJAudioFormat& in, const MJAudioFormat& out) : m_in(in), m_out(out) {}
    virtual ~Converter() = default;

    // Output frames that inBytes more bytes of input give now; at the end of
    // the stream also what the stage still holds back.
    virtual uint64_t CountOutput(uint64_t inBytes, bool end) const = 0;
    // Converts (the caller checked the room); false when the input cannot be
    // converted. frames receives the output frames written.
    virtual bool Run(const uint8_t* in, uint64_t inBytes, uint8_t* out, bool end,
                     uint64_t& frames) = 0;
    // Bytes of input whose output is about outFrames frames, never more.
    virtual uint64_t CountInput(uint64_t outFrames) const = 0;

    const MJAudioFormat m_in;
    const MJAudioFormat m_out;
};

namespace
{
// Frames from a byte count; 0 when the block align is 0.
uint64_t Frames(uint64_t bytes, uint16_t blockAlign)
{
    return blockAlign ? bytes / blockAlign : 0;
}

// A compressed coding into 16-bit PCM at its own rate and channels. Blocks
// decode on their own, so the stage holds nothing back.
class MJDecodingConverter : public MJSoundConversionStream::Converter
{
public:
    MJDecodingConverter(std::unique_ptr<MJWaveDecoder> decoder, const MJAudioFormat& in)
        : Converter(in, decoder->GetOutputFormat()), m_decoder(std::move(decoder))
    {
    }

    uint64_t CountOutput(uint64_t inBytes, bool) const override
    {
        return m_decoder->CountFrames(inBytes);
    }

    bool Run(const uint8_t* in, uint64_t inBytes, uint8_t* out, bool, uint64_t& frames) override
    {
        frames = 0;
        if (!m_decoder->Decode(in, inBytes, out))
            return false;
        frames = m_decoder->CountFrames(inBytes);
        return true;
    }

    uint64_t CountInput(uint64_t outFrames) const override
    {
        return m_decoder->CountBytes(outFrames);
    }

private:
    std::unique_ptr<MJWaveDecoder> m_decoder;
};

// PCM or float in, PCM or float out, at any rates and channel counts.
class MJResamplingConverter : public MJSoundConversionStream::Converter
{
public:
    MJResamplingConverter(const MJAudioFormat& in, const MJAudioFormat& out) : Converter(in, out) {}

    uint64_t CountOutput(uint64_t inBytes, bool end) const override
    {
        return CountFrames(Frames(inBytes, m_in.m_blockAlign), end);
    }

    bool Run(const uint8_t* in, uint64_t inBytes, uint8_t* out, bool end, uint64_t& frames) override
    {
        frames = RunFrames(in, Frames(inBytes, m_in.m_blockAlign), out, end);
        return true;
    }

    uint64_t CountInput(uint64_t outFrames) const override
    {
        return outFrames * m_in.m_samplesPerSec / m_out.m_samplesPerSec * m_in.m_blockAlign;
    }

    // Output frames that inFrames more input frames would complete now; at
    // the end of the stream also those that lie after the last input frame's
    // position but before the stream's end, which hold the last frame.
    uint64_t CountFrames(uint64_t inFrames, bool end) const
    {
        uint64_t avail = m_pending.size() / m_out.m_channels + inFrames;
        if (avail == 0)
            return 0;
        // Output k lies at input position (m_outIndex + k) × in / out − m_base;
        // it needs frame floor(position) and, unless that is exact, the next.
        // Positions are counted in units of 1 / out-rate input frames.
        const uint64_t inRate = m_in.m_samplesPerSec, outRate = m_out.m_samplesPerSec;
        const uint64_t first = m_outIndex * inRate;
        if (end)
        {
            // Every position before the end of the last frame.
            uint64_t limit = (m_base + avail) * outRate;
            return first >= limit ? 0 : (limit - first + inRate - 1) / inRate;
        }
        uint64_t limit = (m_base + avail - 1) * outRate; // furthest exact position
        if (first > limit)
            return 0;
        return (limit - first) / inRate + 1;
    }

    // Converts; answers the output frames written (the caller checked the room).
    // At the end of the stream what the phase held back is written too, and
    // the next input starts a new stream.
    uint64_t RunFrames(const uint8_t* in, uint64_t inFrames, uint8_t* out, bool end)
    {
        const uint16_t outChannels = m_out.m_channels;
        // Decode and map the channels of the new input behind what was kept.
        size_t keep = m_pending.size();
        m_pending.resize(keep + inFrames * outChannels);
        std::vector<double> frame(m_in.m_channels);
        for (uint64_t f = 0; f < inFrames; ++f)
        {
            const uint8_t* p = in + f * m_in.m_blockAlign;
            for (uint16_t c = 0; c < m_in.m_channels; ++c)
                frame[c] = Decode(p + c * (m_in.m_bitsPerSample / 8));
            double* target = &m_pending[keep + f * outChannels];
            if (outChannels == 1 && m_in.m_channels > 1)
            {
                double sum = 0;
                for (double v : frame)
                    sum += v;
                target[0] = sum / m_in.m_channels;
            }
            else
            {
                for (uint16_t c = 0; c < outChannels; ++c)
                    target[c] = frame[c % m_in.m_channels];
            }
        }

        uint64_t count = CountFrames(0, end);
        const uint64_t inRate = m_in.m_samplesPerSec, outRate = m_out.m_samplesPerSec;
        const uint64_t kept = m_pending.size() / outChannels;
        for (uint64_t k = 0; k < count; ++k)
        {
            uint64_t position = (m_outIndex + k) * inRate; // in 1 / out-rate frames
            uint64_t index = position / outRate - m_base;
            uint64_t fraction = position % outRate;
            uint8_t* p = out + k * m_out.m_blockAlign;
            for (uint16_t c = 0; c < outChannels; ++c)
            {
                double a = m_pending[index * outChannels + c];
                double v = a;
                if (fraction != 0 && index + 1 < kept)
                {
                    double b = m_pending[(index + 1) * outChannels + c];
                    v = a + (b - a) * static_cast<double>(fraction) / static_cast<double>(outRate);
                }
                Encode(v, p + c * (m_out.m_bitsPerSample / 8));
            }
        }
        m_outIndex += count;
        if (end)
        {
            m_pending.clear();
            m_base = m_outIndex = 0;
            return count;
        }
        // Keep the input from the frame the next output starts at.
        uint64_t next = m_outIndex * inRate / outRate;
        uint64_t drop = std::min<uint64_t>(next - m_base, m_pending.size() / outChannels);
        m_pending.erase(m_pending.begin(),
                        m_pending.begin() + static_cast<std::ptrdiff_t>(drop * outChannels));
        m_base += drop;
        // Rebase the counters now and then so that they never overflow.
        if (m_outIndex >= outRate && m_base >= inRate)
        {
            uint64_t periods = std::min(m_outIndex / outRate, m_base / inRate);
            m_outIndex -= periods * outRate;
            m_base -= periods * inRate;
        }
        return count;
    }

    double Decode(const uint8_t* p) const
    {
        switch (m_in.m_bitsPerSample)
        {
        case 8:
            return (static_cast<int>(p[0]) - 128) / 128.0;
        case 16:
            return static_cast<int16_t>(p[0] | (p[1] << 8)) / 32768.0;
        case 24:
        {
            int32_t v = static_cast<int32_t>((static_cast<uint32_t>(p[0]) << 8) |
                                             (static_cast<uint32_t>(p[1]) << 16) |
                                             (static_cast<uint32_t>(p[2]) << 24)) >>
                        8;
            return v / 8388608.0;
        }
        default:
        {
            uint32_t bits = static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
                            (static_cast<uint32_t>(p[2]) << 16) |
                            (static_cast<uint32_t>(p[3]) << 24);
            if (m_in.m_formatTag == MJAudioFormat::TagFloat)
            {
                float f;
                std::memcpy(&f, &bits, 4);
                return std::isfinite(f) ? f : 0.0;
            }
            return static_cast<int32_t>(bits) / 2147483648.0;
        }
        }
    }

    void Encode(double v, uint8_t* p) const
    {
        if (m_out.m_formatTag == MJAudioFormat::TagFloat)
        {
            float f = static_cast<float>(v);
            std::memcpy(p, &f, 4);
            return;
        }
        auto scaled = [v](double full) -> int64_t
        {
            double s = std::nearbyint(v * full);
            return static_cast<int64_t>(std::clamp(s, -full, full - 1));
        };
        switch (m_out.m_bitsPerSample)
        {
        case 8:
            p[0] = static_cast<uint8_t>(scaled(128.0) + 128);
            break;
        case 16:
        {
            int64_t s = scaled(32768.0);
            p[0] = static_cast<uint8_t>(s);
            p[1] = static_cast<uint8_t>(s >> 8);
            break;
        }
        case 24:
        {
            int64_t s = scaled(8388608.0);
            p[0] = static_cast<uint8_t>(s);
            p[1] = static_cast<uint8_t>(s >> 8);
            p[2] = static_cast<uint8_t>(s >> 16);
            break;
        }
        default:
        {
            int64_t s = scaled(2147483648.0);
            for (int i = 0; i < 4; ++i)
                p[i] = static_cast<uint8_t>(s >> (8 * i));
            break;
        }
        }
    }

private:
    std::vector<double> m_pending; // input frames kept, already in the output's channels
    uint64_t m_base = 0;           // index of the first kept frame
    uint64_t m_outIndex = 0;       // index of the next output frame
};

void FillSilence(const tWAVEFORMATEX* format, uint8_t* from, uint32_t count)
{
    bool unsigned8 = format->wFormatTag == WAVE_FORMAT_PCM && format->wBitsPerSample == 8;
    std::memset(from, unsigned8 ? 0x80 : 0, count);
}

// The stage that goes straight from one format to the other, or null: PCM
// and float among themselves, a compressed coding only into the 16-bit PCM
// at its own rate and channels that its decoder gives.
std::unique_ptr<MJSoundConversionStream::Converter> MakeConverter(const tWAVEFORMATEX* source,
                                                                  const tWAVEFORMATEX* destination)
{
    if (!MJWaveFormatIsPCM(destination) || !MJWaveFormatIsUsable(destination))
        return nullptr;
    if (MJWaveFormatIsPCM(source))
    {
        if (!MJWaveFormatIsUsable(source))
            return nullptr;
        return std::make_unique<MJResamplingConverter>(MJWaveFormatToAudio(source),
                                                       MJWaveFormatToAudio(destination));
    }
    std::unique_ptr<MJWaveDecoder> decoder = MJWaveDecoder::Create(source);
    if (!decoder || !(decoder->GetOutputFormat() == MJWaveFormatToAudio(destination)))
        return nullptr;
    return std::make_unique<MJDecodingConverter>(std::move(decoder), MJWaveFormatToAudio(source));
}

uint32_t ToSize(uint64_t bytes)
{
    return bytes > 0xFFFFFFFFu ? 0 : static_cast<uint32_t>(bytes);
}
} // namespace

MJSoundConversionStream::MJSoundConversionStream(const tWAVEFORMATEX* source,
                                                 const tWAVEFORMATEX* destination)
{
    Create(source, destination);
}

MJSoundConversionStream::~MJSoundConversionStream()
{
    if (m_openCount != 0)
        StreamClose();
}

bool MJSoundConversionStream::CanConvert(const tWAVEFORMATEX* source,
                                         const tWAVEFORMATEX* destination)
{
    return MakeConverter(source, destination) != nullptr;
}

void MJSoundConversionStream::Create(const tWAVEFORMATEX* source, const tWAVEFORMATEX* destination)
{
    m_first.reset();
    m_second.reset();
    m_intermediate.reset();
    m_openCount = 0;
    m_source.reset(MJWaveFormatCopy(source));
    m_destination.reset(MJWaveFormatCopy(destination));
    if (CanConvert(m_source.get(), m_destination.get()))
        return;
    if (!m_source)
        return;
    MJAudioFormat between =
        MJAudioFormat::MakePCM(m_source->nSamplesPerSec, m_source->nChannels, 16);
    m_intermediate.reset(MJWaveFormatFromAudio(between));
}

int MJSoundConversionStream::StreamOpen()
{
    const tWAVEFORMATEX* firstTarget = m_intermediate ? m_intermediate.get() : m_destination.get();
    std::unique_ptr<Converter> first = MakeConverter(m_source.get(), firstTarget);
    if (!first)
        return m_openCount;
    std::unique_ptr<Converter> second;
    if (m_intermediate)
    {
        second = MakeConverter(m_intermediate.get(), m_destination.get());
        if (!second)
            return m_openCount;
    }
    m_first = std::move(first);
    m_second = std::move(second);
    return ++m_openCount;
}

int MJSoundConversionStream::StreamClose()
{
    if (m_openCount > 0)
        --m_openCount;
    m_first.reset();
    m_second.reset();
    m_intermediateBuffer.clear();
    m_intermediateBuffer.shrink_to_fit();
    return 1;
}

int MJSoundConversionStream::GetOpenStreamCount() const
{
    return (m_first ? 1 : 0) + (m_second ? 1 : 0);
}

int MJSoundConversionStream::Convert(const void* source, uint32_t sourceSize, void* destination,
                                     uint32_t destinationSize, uint32_t* produced, bool end)
{
    if (produced)
        *produced = 0;
    if (!m_first || (!source && sourceSize > 0) || (!destination && destinationSize > 0))
        return 0;
    const uint8_t* in = static_cast<const uint8_t*>(source);
    uint8_t* out = static_cast<uint8_t*>(destination);
    uint64_t written = 0;
    bool ok = true;
    if (!m_second)
    {
        uint64_t count = m_first->CountOutput(sourceSize, end);
        if (count * m_first->m_out.m_blockAlign > destinationSize)
            return 0;
        ok = m_first->Run(in, sourceSize, out, end, written);
        written *= m_first->m_out.m_blockAlign;
    }
    else
    {
        uint64_t between = m_first->CountOutput(sourceSize, end);
        uint64_t bytes = between * m_first->m_out.m_blockAlign;
        uint64_t finalCount = m_second->CountOutput(bytes, end);
        if (finalCount * m_second->m_out.m_blockAlign > destinationSize)
            return 0;
        if (bytes > m_intermediateBuffer.size())
            m_intermediateBuffer.resize(bytes);
        uint64_t got = 0;
        // A block that cannot be decoded stops here, before the second stage
        // takes in anything of it.
        ok = m_first->Run(in, sourceSize, m_intermediateBuffer.data(), end, got);
        if (ok)
        {
            ok = m_second->Run(m_intermediateBuffer.data(), got * m_first->m_out.m_blockAlign, out,
                               end, written);
            written *= m_second->m_out.m_blockAlign;
        }
    }
    if (!ok)
        written = 0;
    if (written < destinationSize)
        FillSilence(m_destination.get(), out + written,
                    destinationSize - static_cast<uint32_t>(written));
    if (!ok)
        return 0;
    if (produced)
        *produced = static_cast<uint32_t>(written);
    return 1;
}

uint32_t MJSoundConversionStream::GetOutputSize(uint32_t sourceSize)
{
    // What sourceSize more bytes give when they end the stream: the most they
    // can give, as the end adds what the phase holds back. From a fresh
    // stream that is every output frame of the block, no more.
    if (!m_first)
        return 0;
    uint64_t frames = m_first->CountOutput(sourceSize, true);
    const Converter* last = m_first.get();
    if (m_second)
    {
        frames = m_second->CountOutput(frames * m_first->m_out.m_blockAlign, true);
        last = m_second.get();
    }
    return ToSize(frames * last->m_out.m_blockAlign);
}

uint32_t MJSoundConversionStream::GetSourceSize(uint32_t destinationSize)
{
    // From the last stage back: a stage answers bytes of its input, whole
    // frames (or for a compressed coding whole blocks).
    if (!m_first)
        return 0;
    const Converter* last = m_second ? m_second.get() : m_first.get();
    uint64_t bytes = last->CountInput(Frames(destinationSize, last->m_out.m_blockAlign));
    if (m_second)
        bytes = m_first->CountInput(Frames(bytes, m_first->m_out.m_blockAlign));
    return ToSize(bytes);
}
