#pragma once
// Decoders of the standard compressed wave codings into 16-bit PCM at the
// coding's own rate and channel count: µ-law and A-law (G.711), IMA ADPCM and
// Microsoft ADPCM. Every coding is read in blocks of the format's block align
// (for G.711 one block is one frame); each block decodes on its own, so a
// decoder keeps no state between calls. The last block of the data may be
// cut short: it is decoded as far as its bytes go.

#include "MJSndLib2/MJWaveFormat.h"

#include <cstdint>
#include <memory>

class MJWaveDecoder
{
public:
    // A decoder for the format, or null when its coding is not one of these
    // or the format is malformed for it (block align, bits, extra bytes).
    static std::unique_ptr<MJWaveDecoder> Create(const tWAVEFORMATEX* format);
    // True for the format tags a decoder exists for.
    static bool IsDecodedTag(uint16_t tag);

    virtual ~MJWaveDecoder();

    // The output format: 16-bit PCM at the source's rate and channels.
    const MJAudioFormat& GetOutputFormat() const { return m_output; }
    uint16_t GetBlockAlign() const { return m_blockAlign; }
    uint32_t GetSamplesPerBlock() const { return m_samplesPerBlock; }

    // Frames that size bytes decode to: whole blocks, then what a cut last block holds.
    uint64_t CountFrames(uint64_t size) const;
    // Bytes of the whole blocks whose frames number at most frames.
    uint64_t CountBytes(uint64_t frames) const;
    // Decodes size bytes into out (CountFrames (size) frames of 16-bit
    // little-endian samples). False when a block's header is out of range
    // (a step or predictor index the coding does not have); what was decoded
    // before it is in out.
    bool Decode(const uint8_t* in, uint64_t size, uint8_t* out) const;

protected:
    MJWaveDecoder(const tWAVEFORMATEX* format, uint16_t blockAlign, uint32_t samplesPerBlock);
    // Frames a block cut to size bytes (less than the block align) holds.
    virtual uint32_t CountPartialFrames(uint32_t size) const = 0;
    // Decodes the first frames frames of a block of size bytes.
    virtual bool DecodeBlock(const uint8_t* in, uint32_t size, uint32_t frames,
                             uint8_t* out) const = 0;

    const MJAudioFormat m_output;
    const uint16_t m_channels;
    const uint16_t m_blockAlign;
    const uint32_t m_samplesPerBlock;
};
