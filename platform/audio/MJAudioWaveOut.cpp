/*
 * Chooses and creates the wave-output device, keeps the buffer flags in order around queueing, and
 * scales samples by the mixer's wave level. The choice is process-wide and guarded by its own
 * lock; Create copies it and then builds a file, ALSA or null device. Prepare and Unprepare refuse
 * a buffer that is still queued.
 */
#include "platform/audio/MJAudioWaveOut.h"

#include "platform/audio/MJAudioBackends.h"
#include "platform/audio/MJAudioMixer.h"
#include "platform/os/MJOSError.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <mutex>

namespace
{
struct Choice
{
    std::mutex m_lock;
    MJAudioWaveOut::Kind m_kind = MJAudioWaveOut::Kind::Default;
    std::string m_filePath;
};

Choice& GetChoice()
{
    // Never deleted, so the choice stays usable while other static objects are being destroyed at
    // exit.
    static Choice* choice = new Choice;
    return *choice;
}

// Default is settled at each call, not stored, so the answer follows the number of cards present
// at that moment.
MJAudioWaveOut::Kind Resolve(MJAudioWaveOut::Kind kind)
{
    if (kind == MJAudioWaveOut::Kind::Default)
        return MJAudioAlsaCardCount() > 0 ? MJAudioWaveOut::Kind::Alsa : MJAudioWaveOut::Kind::Null;
    return kind;
}
} // namespace

MJAudioWaveOut::~MJAudioWaveOut() = default;

void MJAudioWaveOut::SetKind(Kind kind, const std::string& target)
{
    Choice& choice = GetChoice();
    std::lock_guard<std::mutex> guard(choice.m_lock);
    choice.m_kind = kind;
    choice.m_filePath = target;
}

MJAudioWaveOut::Kind MJAudioWaveOut::GetKind()
{
    Choice& choice = GetChoice();
    std::lock_guard<std::mutex> guard(choice.m_lock);
    return choice.m_kind;
}

std::unique_ptr<MJAudioWaveOut> MJAudioWaveOut::Create()
{
    Kind kind;
    std::string path;
    {
        // Copied out under the lock, which is released before the device is created.
        Choice& choice = GetChoice();
        std::lock_guard<std::mutex> guard(choice.m_lock);
        kind = choice.m_kind;
        path = choice.m_filePath;
    }
    return Create(kind, path);
}

std::unique_ptr<MJAudioWaveOut> MJAudioWaveOut::Create(Kind kind, const std::string& target)
{
    switch (Resolve(kind))
    {
    case Kind::File:
        return MJAudioCreateFileDevice(target);
    case Kind::Alsa:
    {
        std::unique_ptr<MJAudioWaveOut> device =
            MJAudioCreateAlsaDevice(target.empty() ? "default" : target);
        if (device)
            return device;
        // When no ALSA device can be made, the caller still gets a null device instead of no
        // device.
        return MJAudioCreateNullDevice();
    }
    default:
        return MJAudioCreateNullDevice();
    }
}

int MJAudioWaveOut::GetDeviceCount()
{
    Kind kind = Resolve(GetKind());
    // Zero is possible only when ALSA was chosen explicitly and there is no card, since Default
    // would have resolved to Null.
    if (kind == Kind::Alsa)
        return MJAudioAlsaCardCount() > 0 ? 1 : 0;
    return 1;
}

bool MJAudioWaveOut::Prepare(MJAudioBuffer& buffer)
{
    uint32_t flags = buffer.m_flags.load(std::memory_order_acquire);
    if (flags & MJAudioBuffer::InQueue)
        return MJOSError::Record("The buffer is still playing", EBUSY);
    // Done is cleared so that a reused buffer does not look finished before it has been played
    // again.
    buffer.m_flags.store((flags | MJAudioBuffer::Prepared) & ~MJAudioBuffer::Done,
                         std::memory_order_release);
    return true;
}

bool MJAudioWaveOut::Unprepare(MJAudioBuffer& buffer)
{
    uint32_t flags = buffer.m_flags.load(std::memory_order_acquire);
    if (flags & MJAudioBuffer::InQueue)
        return MJOSError::Record("The buffer is still playing", EBUSY);
    buffer.m_flags.store(flags & ~MJAudioBuffer::Prepared, std::memory_order_release);
    return true;
}

// Answers data itself when nothing needs scaling, otherwise a pointer into scratch, which holds
// only until scratch is next changed. The caller's samples are never altered.
const void* MJAudioApplyWaveLevel(const MJAudioFormat& format, const void* data, uint32_t bytes,
                                  std::vector<uint8_t>& scratch)
{
    uint32_t left, right;
    MJAudioMixer::GetGain(MJAudioMixer::ComponentWaveOut, left, right);
    const uint32_t sampleBytes = format.m_bitsPerSample / 8u;
    if ((left == MJAudioMixer::FullLevel && right == MJAudioMixer::FullLevel) || bytes == 0 ||
        sampleBytes == 0 || format.m_channels == 0)
        return data;
    const double gains[2] = {static_cast<double>(left) / MJAudioMixer::FullLevel,
                             static_cast<double>(right) / MJAudioMixer::FullLevel};
    scratch.resize(bytes);
    std::memcpy(scratch.data(), data, bytes);
    uint8_t* out = scratch.data();
    const uint32_t samples = bytes / sampleBytes;
    const bool isFloat = format.m_formatTag == MJAudioFormat::TagFloat;
    for (uint32_t i = 0; i < samples; ++i)
    {
        // Mono plays at the left level; channels past the first two at the mean.
        uint32_t channel = i % format.m_channels;
        // Samples are interleaved, so the index modulo the channel count gives the channel: in
        // stereo, sample 5 is on the right.
        double gain = channel < 2 ? gains[channel] : (gains[0] + gains[1]) / 2;
        uint8_t* sample = out + static_cast<size_t>(i) * sampleBytes;
        if (isFloat)
        {
            float value;
            std::memcpy(&value, sample, sizeof value);
            value = static_cast<float>(value * gain);
            std::memcpy(sample, &value, sizeof value);
        }
        else if (sampleBytes == 1)
        {
            // Scales around the 0x80 midpoint: 228 at half level is 100 above it, becomes 50 and
            // is stored as 178.
            long value = std::lround((static_cast<int>(sample[0]) - 128) * gain);
            sample[0] = static_cast<uint8_t>(value + 128);
        }
        else
        {
            // Little-endian signed integers of 2, 3 or 4 bytes.
            int64_t value = 0;
            for (uint32_t b = 0; b < sampleBytes; ++b)
                value |= static_cast<int64_t>(sample[b]) << (8 * b);
            const int64_t sign = int64_t{1} << (8 * sampleBytes - 1);
            // Extends the sign from the sample's width to 64 bits: the 24-bit value 0xFFFFFE turns
            // into 0x7FFFFE, and taking away 0x800000 leaves -2.
            value = (value ^ sign) - sign;
            int64_t scaled = std::llround(static_cast<double>(value) * gain);
            // Writes the low bytes back in the same order; at half level that -2 becomes -1,
            // stored as three 0xFF bytes.
            for (uint32_t b = 0; b < sampleBytes; ++b)
                sample[b] = static_cast<uint8_t>(static_cast<uint64_t>(scaled) >> (8 * b));
        }
    }
    return out;
}
