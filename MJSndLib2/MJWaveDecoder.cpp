/*
 * Turns G.711 mu-law and A-law, IMA ADPCM and Microsoft ADPCM into interleaved 16-bit PCM. Create
 * checks the format and builds the matching decoder, and the base class keeps the block size and
 * the frames per block. Decode walks the input block by block and hands each one to the virtual
 * DecodeBlock with its own output position; CountFrames tells how many frames that writes for the
 * same size. Each block carries its own starting state, so nothing passes from one block to the
 * next.
 */
#include "MJSndLib2/MJWaveDecoder.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace
{
int16_t ReadS16(const uint8_t* p)
{
    // Built from single bytes, low byte first, so neither alignment nor the machine's byte order
    // matters; the bytes FF FF give −1.
    return static_cast<int16_t>(static_cast<uint16_t>(p[0] | (p[1] << 8)));
}

uint16_t ReadU16(const uint8_t* p)
{
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

void PutS16(uint8_t* p, int32_t value)
{
    // Only the low 16 bits are kept, so the value must already be within the 16-bit range.
    const uint16_t bits = static_cast<uint16_t>(static_cast<int16_t>(value));
    p[0] = static_cast<uint8_t>(bits);
    p[1] = static_cast<uint8_t>(bits >> 8);
}

int32_t Clamp16(int64_t value)
{
    return static_cast<int32_t>(std::clamp<int64_t>(value, -32768, 32767));
}

const uint8_t* ExtraBytes(const tWAVEFORMATEX* format)
{
    // The extra bytes follow the structure directly. Create compares cbSize with the length it
    // needs before it reads them.
    return reinterpret_cast<const uint8_t*>(format) + sizeof(tWAVEFORMATEX);
}

// ---- G.711 ----

int32_t DecodeMuLaw(uint8_t code)
{
    // Stored inverted; a biased 4-bit mantissa shifted by the 3-bit segment.
    const uint8_t u = static_cast<uint8_t>(~code);
    // Code 0x00 inverts to 0xFF: (120 + 132) << 7 is 32256, and taking off the bias of 132 gives
    // −32124. Code 0xFF inverts to 0 and gives exactly 0.
    int32_t magnitude = (((u & 0x0F) << 3) + 0x84) << ((u & 0x70) >> 4);
    return (u & 0x80) ? 0x84 - magnitude : magnitude - 0x84;
}

int32_t DecodeALaw(uint8_t code)
{
    // Every other bit is stored inverted; segment 0 has no implicit leading bit.
    const uint8_t a = static_cast<uint8_t>(code ^ 0x55);
    // Code 0xD5 becomes 0x80, which is segment 0 with mantissa 0, and gives 8. Code 0x2A becomes
    // 0x7F, and (240 + 264) << 6 gives −32256.
    int32_t magnitude = (a & 0x0F) << 4;
    const int segment = (a & 0x70) >> 4;
    if (segment == 0)
        magnitude += 8;
    else
        magnitude = (magnitude + 0x108) << (segment - 1);
    // A set sign bit means positive here, the reverse of the mu-law case above.
    return (a & 0x80) ? magnitude : -magnitude;
}

class MJG711Decoder : public MJWaveDecoder
{
public:
    // A block is one frame of one byte per channel; Create has checked that nBlockAlign equals the
    // channel count passed here.
    MJG711Decoder(const tWAVEFORMATEX* format, bool muLaw)
        : MJWaveDecoder(format, format->nChannels, 1), m_muLaw(muLaw)
    {
    }

protected:
    // A remainder shorter than a block lacks a byte for some channel, so it gives no frame.
    uint32_t CountPartialFrames(uint32_t) const override { return 0; }
    bool DecodeBlock(const uint8_t* in, uint32_t, uint32_t, uint8_t* out) const override
    {
        for (uint16_t c = 0; c < m_channels; ++c)
            PutS16(out + 2 * c, m_muLaw ? DecodeMuLaw(in[c]) : DecodeALaw(in[c]));
        return true;
    }

private:
    const bool m_muLaw;
};

// ---- IMA ADPCM ----
// A block: per channel a header of the first sample (16 bits), the step
// index and a reserved byte; then groups of 4 bytes per channel in turn,
// each holding 8 samples of its channel, low nibble first.

constexpr std::array<int32_t, 89> ms_imaSteps = {
    7,     8,     9,     10,    11,    12,    13,    14,    16,    17,    19,   21,    23,
    25,    28,    31,    34,    37,    41,    45,    50,    55,    60,    66,   73,    80,
    88,    97,    107,   118,   130,   143,   157,   173,   190,   209,   230,  253,   279,
    307,   337,   371,   408,   449,   494,   544,   598,   658,   724,   796,  876,   963,
    1060,  1166,  1282,  1411,  1552,  1707,  1878,  2066,  2272,  2499,  2749, 3024,  3327,
    3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845,  8630,  9493, 10442, 11487,
    12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};
// Indexed by the low three bits of a code: small differences lower the step index by one, large
// ones raise it faster.
constexpr int32_t ms_imaIndexSteps[8] = {-1, -1, -1, -1, 2, 4, 6, 8};

class MJImaAdpcmDecoder : public MJWaveDecoder
{
public:
    MJImaAdpcmDecoder(const tWAVEFORMATEX* format, uint32_t samplesPerBlock)
        : MJWaveDecoder(format, format->nBlockAlign, samplesPerBlock)
    {
    }

    // Frames a block of size bytes can hold: the header's, then 8 per whole group.
    static uint32_t Capacity(uint32_t size, uint16_t channels)
    {
        // The header and one group for all channels have the same size, so header also serves as
        // the divisor. A mono block of 256 bytes holds 1 + 252 / 4 * 8 = 505 frames.
        const uint32_t header = 4u * channels;
        return size < header ? 0 : 1 + (size - header) / header * 8;
    }

protected:
    uint32_t CountPartialFrames(uint32_t size) const override
    {
        // The declared samples per block may be fewer than the bytes could hold, so the smaller
        // number counts.
        return std::min(m_samplesPerBlock, Capacity(size, m_channels));
    }

    bool DecodeBlock(const uint8_t* in, uint32_t size, uint32_t frames, uint8_t* out) const override
    {
        const uint32_t header = 4u * m_channels;
        // Each channel is decoded to the end before the next, as its sample and index depend only
        // on its own codes.
        for (uint16_t c = 0; c < m_channels; ++c)
        {
            int32_t sample = ReadS16(in + 4 * c);
            // The index comes from the data, and a value above 88 would read past the step table,
            // so the block is refused.
            int32_t index = in[4 * c + 2];
            if (index >= static_cast<int32_t>(ms_imaSteps.size()))
                return false;
            PutS16(out + 2 * c, sample);
            for (uint32_t f = 1; f < frames; ++f)
            {
                const uint32_t k = f - 1;
                // For stereo, frame 10 of channel 1 has k = 9: 8 for the header, 8 for the first
                // group, 4 for the channel and 0 within its bytes give byte 20, and the odd k
                // picks the high nibble.
                const uint32_t at = header + k / 8 * header + 4 * c + k % 8 / 2;
                if (at >= size)
                    return false;
                const uint8_t nibble = (k % 2) ? in[at] >> 4 : in[at] & 0x0F;
                const int32_t step = ms_imaSteps[static_cast<size_t>(index)];
                // With step 16 and code 5 the difference is 2 + 16 + 4 = 22, and code 13 subtracts
                // the same 22. Each shift truncates by itself, so one multiplication would not
                // give the same result for every step.
                int32_t difference = step >> 3;
                if (nibble & 4)
                    difference += step;
                if (nibble & 2)
                    difference += step >> 1;
                if (nibble & 1)
                    difference += step >> 2;
                // The clamped sample is the base for the next difference, so clamping only on
                // output would change the samples that follow.
                sample = Clamp16((nibble & 8) ? sample - difference : sample + difference);
                index = std::clamp(index + ms_imaIndexSteps[nibble & 7], 0,
                                   static_cast<int32_t>(ms_imaSteps.size()) - 1);
                PutS16(out + 2 * (static_cast<size_t>(f) * m_channels + c), sample);
            }
        }
        return true;
    }
};

// ---- Microsoft ADPCM ----
// A block: per channel the predictor index (a byte each), then the initial
// step, the first and the second sample (16 bits each, per channel in turn);
// the header's second sample is the older and is played first. Then 4-bit
// codes, high nibble first, for the channels in turn.

constexpr int32_t ms_adaptation[16] = {230, 230, 230, 230, 307, 409, 512, 614,
                                       768, 614, 512, 409, 307, 230, 230, 230};
// A damaged block could make the step grow without bound; far below where the
// arithmetic would overflow, every code already saturates the sample.
constexpr int64_t ms_maxAdpcmStep = 1 << 24;

class MJMsAdpcmDecoder : public MJWaveDecoder
{
public:
    MJMsAdpcmDecoder(const tWAVEFORMATEX* format, uint32_t samplesPerBlock,
                     std::vector<std::pair<int32_t, int32_t>> coefficients)
        : MJWaveDecoder(format, format->nBlockAlign, samplesPerBlock),
          m_coefficients(std::move(coefficients))
    {
    }

    static uint32_t Capacity(uint32_t size, uint16_t channels)
    {
        // Seven header bytes per channel already give two frames, and every further byte holds two
        // codes. A stereo block of 1024 bytes holds 2 + 1010 * 2 / 2 = 1012 frames.
        const uint32_t header = 7u * channels;
        return size < header ? 0 : 2 + (size - header) * 2 / channels;
    }

protected:
    uint32_t CountPartialFrames(uint32_t size) const override
    {
        return std::min(m_samplesPerBlock, Capacity(size, m_channels));
    }

    bool DecodeBlock(const uint8_t* in, uint32_t size, uint32_t frames, uint8_t* out) const override
    {
        const uint32_t channels = m_channels;
        const uint32_t header = 7u * channels;
        // The codes alternate between the channels, so the state of every channel has to be kept
        // side by side.
        std::vector<int32_t> coefficient1(channels), coefficient2(channels), older(channels),
            newer(channels);
        std::vector<int64_t> step(channels);
        for (uint32_t c = 0; c < channels; ++c)
        {
            const uint8_t predictor = in[c];
            // The predictor is an index into the format's coefficient pairs; one beyond them fails
            // the block.
            if (predictor >= m_coefficients.size())
                return false;
            coefficient1[c] = m_coefficients[predictor].first;
            coefficient2[c] = m_coefficients[predictor].second;
            // The fields are grouped by kind, not by channel. In stereo the predictors are at
            // bytes 0 and 1, the steps at 2 and 4, the newer samples at 6 and 8 and the older ones
            // at 10 and 12.
            step[c] = ReadS16(in + channels + 2 * c);
            newer[c] = ReadS16(in + 3 * channels + 2 * c);
            older[c] = ReadS16(in + 5 * channels + 2 * c);
            PutS16(out + 2 * c, older[c]);
            // A format may declare one sample per block, and then the output has no room for a
            // second frame.
            if (frames > 1)
                PutS16(out + 2 * (channels + c), newer[c]);
        }
        // Leaving here also keeps the unsigned frames - 2 below from wrapping round.
        if (frames <= 2)
            return true;
        const uint64_t codes = static_cast<uint64_t>(frames - 2) * channels;
        for (uint64_t n = 0; n < codes; ++n)
        {
            // In stereo, code 3 is the low nibble of byte 14 + 1 = 15; it belongs to channel 1 and
            // is written to frame 2 + 3 / 2 = 3.
            const uint64_t at = header + n / 2;
            if (at >= size)
                return false;
            const uint8_t nibble = (n % 2) ? in[at] & 0x0F : in[at] >> 4;
            // The code is a 4-bit two's complement number, so 15 stands for −1.
            const int32_t signedCode = nibble >= 8 ? nibble - 16 : nibble;
            const uint32_t c = static_cast<uint32_t>(n % channels);
            // The division truncates towards zero, as the coding defines it.
            const int64_t prediction = (static_cast<int64_t>(newer[c]) * coefficient1[c] +
                                        static_cast<int64_t>(older[c]) * coefficient2[c]) /
                                       256;
            // With samples 100 (newer) and 90 (older) and coefficients 512 and −256 the prediction
            // is 110; code −2 at step 16 makes it 78. The sum is formed in 64 bits because two
            // products of 16-bit values can exceed 32 bits.
            const int32_t sample = Clamp16(prediction + signedCode * step[c]);
            // The older sample must take over the newer one before that is overwritten.
            older[c] = newer[c];
            newer[c] = sample;
            // The step changes only after it has been used, and the table is indexed by the raw
            // nibble, not the signed code. Code 7 turns a step of 100 into 239; code 0 turns 16
            // into 14, which is raised to the minimum of 16 so that the step cannot shrink to 0.
            step[c] =
                std::clamp<int64_t>(ms_adaptation[nibble] * step[c] / 256, 16, ms_maxAdpcmStep);
            PutS16(out + 2 * ((2 + n / channels) * channels + c), sample);
        }
        return true;
    }

private:
    const std::vector<std::pair<int32_t, int32_t>> m_coefficients;
};
} // namespace

// The output keeps the source's rate and channel count. Both blockAlign and samplesPerBlock must
// be above 0, because CountFrames and CountBytes divide by them; Create refuses formats where they
// are not.
MJWaveDecoder::MJWaveDecoder(const tWAVEFORMATEX* format, uint16_t blockAlign,
                             uint32_t samplesPerBlock)
    : m_output(MJAudioFormat::MakePCM(format->nSamplesPerSec, format->nChannels, 16)),
      m_channels(format->nChannels), m_blockAlign(blockAlign), m_samplesPerBlock(samplesPerBlock)
{
}

MJWaveDecoder::~MJWaveDecoder() = default;

bool MJWaveDecoder::IsDecodedTag(uint16_t tag)
{
    return tag == WAVE_FORMAT_MULAW || tag == WAVE_FORMAT_ALAW || tag == WAVE_FORMAT_IMA_ADPCM ||
           tag == WAVE_FORMAT_ADPCM;
}

std::unique_ptr<MJWaveDecoder> MJWaveDecoder::Create(const tWAVEFORMATEX* format)
{
    if (!format || !IsDecodedTag(format->wFormatTag) || format->nBlockAlign == 0 ||
        !MJAudioFormat::MakePCM(format->nSamplesPerSec, format->nChannels, 16).IsPlayable())
        return nullptr;
    const uint16_t channels = format->nChannels;
    const uint8_t* extra = ExtraBytes(format);
    switch (format->wFormatTag)
    {
    case WAVE_FORMAT_MULAW:
    case WAVE_FORMAT_ALAW:
        if (format->wBitsPerSample != 8 || format->nBlockAlign != channels)
            return nullptr;
        return std::make_unique<MJG711Decoder>(format, format->wFormatTag == WAVE_FORMAT_MULAW);
    case WAVE_FORMAT_IMA_ADPCM:
    {
        // The extra bytes hold the samples per block.
        if (format->wBitsPerSample != 4 || format->cbSize < 2)
            return nullptr;
        const uint32_t perBlock = ReadU16(extra);
        // This limit guarantees that a full block contains all the frames it declares, so
        // DecodeBlock does not run out of bytes on one.
        if (perBlock == 0 || perBlock > MJImaAdpcmDecoder::Capacity(format->nBlockAlign, channels))
            return nullptr;
        return std::make_unique<MJImaAdpcmDecoder>(format, perBlock);
    }
    // Only Microsoft ADPCM gets here, as IsDecodedTag has let through just the four tags.
    default:
    {
        // The extra bytes hold the samples per block, the number of
        // coefficient pairs and the pairs.
        if (format->wBitsPerSample != 4 || format->cbSize < 4)
            return nullptr;
        const uint32_t perBlock = ReadU16(extra);
        const uint32_t count = ReadU16(extra + 2);
        // Four bytes come before the pairs and each pair takes four more, so 7 pairs need a cbSize
        // of at least 32.
        if (count == 0 || format->cbSize < 4 + 4 * count || perBlock == 0 ||
            perBlock > MJMsAdpcmDecoder::Capacity(format->nBlockAlign, channels))
            return nullptr;
        std::vector<std::pair<int32_t, int32_t>> coefficients(count);
        for (uint32_t i = 0; i < count; ++i)
            coefficients[i] = {ReadS16(extra + 4 + 4 * i), ReadS16(extra + 6 + 4 * i)};
        return std::make_unique<MJMsAdpcmDecoder>(format, perBlock, std::move(coefficients));
    }
    }
}

uint64_t MJWaveDecoder::CountFrames(uint64_t size) const
{
    // For mono IMA blocks of 256 bytes with 505 frames, 600 bytes are two blocks and 88 bytes left
    // over: 1010 + 169 = 1179 frames.
    return size / m_blockAlign * m_samplesPerBlock +
           CountPartialFrames(static_cast<uint32_t>(size % m_blockAlign));
}

uint64_t MJWaveDecoder::CountBytes(uint64_t frames) const
{
    // Rounds down to the start of a block, since decoding can only begin there: with the same
    // blocks, 1200 frames give 512 bytes.
    return frames / m_samplesPerBlock * m_blockAlign;
}

// The output needs room for CountFrames(size) frames of two bytes per channel. Decoding ends at
// the first block that fails, and what was written before it stays in the output; empty input
// succeeds and writes nothing.
bool MJWaveDecoder::Decode(const uint8_t* in, uint64_t size, uint8_t* out) const
{
    const uint64_t blocks = size / m_blockAlign;
    const uint64_t blockBytesOut = static_cast<uint64_t>(m_samplesPerBlock) * m_channels * 2;
    for (uint64_t b = 0; b < blocks; ++b)
        if (!DecodeBlock(in + b * m_blockAlign, m_blockAlign, m_samplesPerBlock,
                         out + b * blockBytesOut))
            return false;
    const uint32_t rest = static_cast<uint32_t>(size % m_blockAlign);
    const uint32_t frames = CountPartialFrames(rest);
    // The short last block is given its real size, so the bounds checks in DecodeBlock apply to
    // the bytes that are there.
    if (frames > 0)
        return DecodeBlock(in + blocks * m_blockAlign, rest, frames, out + blocks * blockBytesOut);
    return true;
}
