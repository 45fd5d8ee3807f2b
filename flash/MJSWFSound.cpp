/*
 * Turns a sound file into uncompressed samples at one of four rates and gives them out whole, as a
 * definition tag, or in slices, one per movie frame. LoadFile reads the bytes for LoadWave, which
 * walks the RIFF chunks itself and passes other codings on to LoadDecoded; both ways end in Keep,
 * which alone sets the sample fields. A failed load just sets the error text, so samples from an
 * earlier load stay. GetBlockRange and GetSampleBytes work as a pair: the first gives the range
 * that the second cuts out.
 */
#include "flash/MJSWFSound.h"

#include "flash/MJFTag.h"
#include "flash/MJSWFBitWriter.h"
#include "flash/MJSWFFile.h"
#include "flash/MJSWFOutputFile.h"

#include "platform/audio/MJAudioMediaFile.h"
#include "platform/os/MJOSError.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace MJFlash
{

namespace
{
const int ms_rates[4] = {5512, 11025, 22050, 44100};

uint32_t Read32(const std::vector<uint8_t>& b, size_t at)
{
    // The top byte is cast first because shifting a value of 128 or more by 24 would not fit a
    // signed int. The caller makes sure that four bytes are there.
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}

uint32_t Read16(const std::vector<uint8_t>& b, size_t at)
{
    return b[at] | b[at + 1] << 8;
}
} // namespace

MJSWFSoundStreamBlock::MJSWFSoundStreamBlock(MJSWFSound* sound)
{
    m_sound.Assign(sound);
}

bool MJSWFSound::Fail(const char* message)
{
    m_error = message;
    return false;
}

bool MJSWFSound::Fail(const MJString& message)
{
    m_error = message;
    return false;
}

bool MJSWFSound::LoadFile(const char* file_name)
{
    std::vector<uint8_t> bytes;
    MJString error;
    if (!MJSWFReadWholeFile(file_name, bytes, error))
    {
        m_error = error;
        return false;
    }
    return LoadWave(bytes, file_name);
}

bool MJSWFSound::LoadWave(const std::vector<uint8_t>& bytes, const char* name)
{
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return LoadDecoded(bytes, name);
    int format = 0, channels = 0, bits = 0;
    uint32_t rate = 0;
    const uint8_t* data = nullptr;
    size_t data_size = 0;
    // What a samples chunk cut short by the end of the file declares.
    uint32_t declared = 0;
    size_t at = 12;
    while (at + 8 <= bytes.size())
    {
        const uint32_t size = Read32(bytes, at + 4);
        const size_t body = at + 8;
        // The subtraction cannot wrap, as the loop has made sure that the eight header bytes are
        // there; adding size to body instead could wrap where size_t has 32 bits.
        if (size > bytes.size() - body)
        {
            // The samples that are there are taken, as the editor plays
            // them; anything else cut short leaves no sound to speak of.
            if (std::memcmp(bytes.data() + at, "data", 4) != 0 || data != nullptr)
                return Fail("The sound file is cut short.");
            data = bytes.data() + body;
            data_size = bytes.size() - body;
            declared = size;
            break;
        }
        if (std::memcmp(bytes.data() + at, "fmt ", 4) == 0 && size >= 16)
        {
            format = static_cast<int>(Read16(bytes, body));
            channels = static_cast<int>(Read16(bytes, body + 2));
            rate = Read32(bytes, body + 4);
            bits = static_cast<int>(Read16(bytes, body + 14));
        }
        else if (std::memcmp(bytes.data() + at, "data", 4) == 0)
        {
            data = bytes.data() + body;
            data_size = size;
        }
        // Chunks start at even offsets, so a body of 5 bytes takes up 6. When the padding byte of
        // the last chunk is absent, at ends one past the size and the loop stops.
        at = body + size + (size & 1);
    }
    // Other codings, sizes and channel counts are the audio layer's to decode.
    if (format != 1 || (channels != 1 && channels != 2) || (bits != 8 && bits != 16) ||
        data == nullptr)
        return LoadDecoded(bytes, name);
    if (rate < ms_lowest_rate || rate > ms_highest_rate)
    {
        MJString message;
        message.Format("The sound file declares a sample rate of %u Hz; sounds have rates from "
                       "%d to %d Hz.",
                       rate, ms_lowest_rate, ms_highest_rate);
        return Fail(message);
    }
    // The division by this size drops an incomplete last frame: 10 bytes of 16-bit stereo, at 4
    // bytes a frame, give 2 frames.
    const size_t frame_bytes = static_cast<size_t>(channels) * (bits / 8);
    if (data_size / frame_bytes == 0)
        return Fail("The sound file holds no sound.");
    if (!Keep(data, data_size / frame_bytes, static_cast<int>(rate), channels, bits))
        return false;
    // Keep empties the warning, so it has to be set afterwards. With 1000 bytes declared and 403
    // present in 16-bit stereo, it reports 400 used.
    if (declared != 0)
        m_warning.Format("The sound file is cut short: it holds %zu of the %u bytes of samples it "
                         "declares, and only those are used.",
                         data_size - data_size % frame_bytes, declared);
    return true;
}

bool MJSWFSound::LoadDecoded(const std::vector<uint8_t>& bytes, const char* name)
{
    MJAudioMediaFile media;
    if (!media.OpenBytes(bytes.data(), bytes.size(), name != nullptr ? name : ""))
        return Fail(MJString(MJOSError::GetLastErrorText().c_str()));
    const MJAudioFormat format = media.GetFormat();
    const int rate = static_cast<int>(format.m_samplesPerSec);
    const size_t in_channels = format.m_channels;
    const size_t channels = std::min<size_t>(in_channels, 2);
    // The decoding, folded to two channels: a further channel joins the left
    // or the right one by its place (even or odd), as a mean.
    std::vector<int16_t> block(4096 * in_channels);
    std::vector<uint8_t> kept;
    size_t frames = 0;
    for (;;)
    {
        const uint64_t got = media.Read(block.data(), 4096);
        if (got == 0)
            break;
        if ((frames + got) * channels * 2 > 0xFFFFFFFFu)
            return Fail("The sound is too long.");
        kept.resize((frames + got) * channels * 2);
        for (uint64_t f = 0; f < got; ++f)
        {
            for (size_t c = 0; c < channels; ++c)
            {
                int32_t sum = 0;
                int32_t count = 0;
                // Six channels give a left mean of channels 0, 2 and 4 and a right one of 1, 3 and
                // 5; mono and stereo pass unchanged.
                for (size_t k = c; k < in_channels; k += channels)
                {
                    sum += block[f * in_channels + k];
                    ++count;
                }
                const auto value = static_cast<uint16_t>(static_cast<int16_t>(sum / count));
                uint8_t* out = kept.data() + ((frames + f) * channels + c) * 2;
                out[0] = static_cast<uint8_t>(value);
                out[1] = static_cast<uint8_t>(value >> 8);
            }
        }
        frames += got;
    }
    if (frames == 0)
        return Fail("The sound file holds no sound.");
    return Keep(kept.data(), frames, rate, static_cast<int>(channels), 16);
}

bool MJSWFSound::Keep(const uint8_t* data, size_t frames, int rate, int channels, int bits)
{
    const size_t frame_bytes = static_cast<size_t>(channels) * (bits / 8);
    // The format's rate nearest to the file's. The rate was checked, so the
    // output is at most 44.1 times the input.
    int target = ms_rates[0];
    // Only a strictly nearer rate replaces the target, so a tie keeps the lower one: 33075 Hz
    // becomes 22050 Hz, while 48000 Hz becomes 44100 Hz.
    for (int r : ms_rates)
        if (std::abs(r - rate) < std::abs(target - rate))
            target = r;
    const size_t out_frames =
        target == rate
            ? frames
            : static_cast<size_t>(std::llround(static_cast<double>(frames) * target / rate));
    // Dividing the limit avoids an overflow in the product, and passing the test means the count
    // also fits the 32-bit m_count.
    if (out_frames > 0xFFFFFFFFu / frame_bytes)
        return Fail("The sound is too long.");
    std::vector<uint8_t> out(out_frames * frame_bytes);
    for (size_t i = 0; i < out_frames; ++i)
    {
        // The nearest source sample; the same one when the rate is kept.
        size_t source =
            target == rate ? i : static_cast<size_t>(static_cast<double>(i) * rate / target);
        // The cast above drops the fraction: going from 48000 to 44100 Hz, output sample 100 falls
        // at 108.8 and takes source sample 108. This limit keeps the copy inside the input
        // whatever the floating-point division gives.
        if (source >= frames)
            source = frames - 1;
        std::memcpy(out.data() + i * frame_bytes, data + source * frame_bytes, frame_bytes);
    }
    m_rate = target;
    m_channels = channels;
    m_bits = bits;
    m_count = static_cast<uint32_t>(out_frames);
    m_data = std::move(out);
    m_error.Empty();
    m_warning.Empty();
    return true;
}

int MJSWFSound::GetRateCode() const
{
    for (int i = 0; i < 4; ++i)
        if (ms_rates[i] == m_rate)
            return i;
    return 0;
}

int MJSWFSound::GetNumberStreamingFrames(int frame_rate) const
{
    if (frame_rate <= 0 || m_rate <= 0)
        return 0;
    // A last part of a frame counts as a whole one: at 44100 Hz and 12 frames a second, 44100
    // samples last 12 frames and 44101 last 13.
    const double frames = std::ceil(static_cast<double>(m_count) * frame_rate / m_rate);
    return frames > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int>(frames);
}

void MJSWFSound::GetBlockRange(int index, int frame_rate, uint32_t& first, uint32_t& end) const
{
    first = end = 0;
    if (frame_rate <= 0 || index < 0)
        return;
    // Both ends come from the block's index, so fractions do not add up and each block starts
    // where the one before ends: at 44100 Hz and 24 frames a second, block 0 runs from sample 0 up
    // to 1837 and block 1 from 1837 up to 3675. Past the end of the sound both are m_count, an
    // empty block.
    auto at = [&](int64_t i)
    {
        const int64_t sample = i * m_rate / frame_rate;
        return static_cast<uint32_t>(std::min<int64_t>(sample, m_count));
    };
    first = at(index);
    end = at(static_cast<int64_t>(index) + 1);
}

std::vector<uint8_t> MJSWFSound::GetSampleBytes(uint32_t first, uint32_t end) const
{
    const size_t frame_bytes = static_cast<size_t>(m_channels) * (m_bits / 8);
    if (end <= first || end > m_count)
        return {};
    return std::vector<uint8_t>(m_data.begin() + first * frame_bytes,
                                m_data.begin() + end * frame_bytes);
}

bool MJSWFSound::Write(MJSWFFile& file)
{
    // The rate is 0 only until a load succeeds, as Keep sets it to one of the four.
    if (m_rate == 0)
        return file.Fail(m_error.GetLength() != 0 ? m_error : MJString("A sound has no samples."));
    if (file.GetVersion() < 4)
        return file.Fail("Uncompressed sounds need a movie of version 4 or later.");
    MJSWFBitWriter body;
    body.WriteUI16(file.GetCharacterId(this));
    body.WriteUB(3, 4); // uncompressed, little-endian
    body.WriteUB(static_cast<uint32_t>(GetRateCode()), 2);
    body.WriteUB(m_bits == 16 ? 1 : 0, 1);
    body.WriteUB(m_channels == 2 ? 1 : 0, 1);
    body.WriteUI32(m_count);
    body.WriteBytes(m_data);
    file.AddDefinitionTag(MJFTag(MJFTag::kDefineSound, std::move(body.GetBytes()), true));
    return true;
}

} // namespace MJFlash
