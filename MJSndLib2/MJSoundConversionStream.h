#pragma once
// Converts wave data from one format to another: linear PCM of 8, 16, 24 or
// 32 bits and 32-bit float, any channel counts (a mono destination takes the
// mean of the channels, a wider one repeats them) and any rates (linear
// interpolation whose phase carries over from one Convert to the next, so
// that a sound converted block by block has no step at the block boundaries).
// A compressed source (µ-law, A-law, IMA or Microsoft ADPCM) is decoded to
// 16-bit PCM at its own rate and channel count; any other destination is
// reached through that format, in two stages. Compressed data is converted
// in whole blocks of its block align; only the last block of the data may be
// cut short, and it is decoded as far as its bytes go. Opening a stream for
// a coding without a decoder, or a malformed format, fails. A plain object
// owned by its user.

#include "MJSndLib2/MJWaveFormat.h"

#include <cstdint>
#include <memory>
#include <vector>

class MJSoundConversionStream
{
public:
    MJSoundConversionStream(const tWAVEFORMATEX* source, const tWAVEFORMATEX* destination);
    MJSoundConversionStream(const MJSoundConversionStream&) = delete;
    MJSoundConversionStream& operator=(const MJSoundConversionStream&) = delete;
    ~MJSoundConversionStream();

    // Answers the open count: raised by each open that succeeded, so 0 when none ever did.
    int StreamOpen();
    // Lowers the open count and closes the conversion; answers 1.
    int StreamClose();
    // Converts sourceSize bytes (whole source frames) into destination: 1 on
    // success, 0 on failure (not open, the destination cannot hold the
    // result, or a compressed block's header is out of range; the
    // destination then holds silence). produced, when given, receives the bytes written; the rest
    // of the destination is filled with silence, so that a caller that sized its output with
    // GetOutputSize never plays stale memory. end says that the source ends with this block: the
    // frames that the kept phase still holds back are written as well (a rate raised from 22050 to
    // 44100 Hz gives twice the frames), and the next Convert starts a new stream.
    int Convert(const void* source, uint32_t sourceSize, void* destination,
                uint32_t destinationSize, uint32_t* produced = nullptr, bool end = false);
    // Bytes of destination that sourceSize more bytes of source can produce at
    // most, the end of the stream included; on a fresh stream exactly what the
    // whole block gives. 0 when that cannot be answered.
    uint32_t GetOutputSize(uint32_t sourceSize);
    // Bytes of source whose output fits in destinationSize bytes (whole
    // blocks of a compressed source); 0 when none.
    uint32_t GetSourceSize(uint32_t destinationSize);

    const tWAVEFORMATEX* GetIntermediateFormat() const { return m_intermediate.get(); }
    // Number of conversion stages open (1 straight through, 2 through the intermediate).
    int GetOpenStreamCount() const;

    // Whether this library converts straight from one format to the other.
    static bool CanConvert(const tWAVEFORMATEX* source, const tWAVEFORMATEX* destination);

    class Converter;

protected:
    void Create(const tWAVEFORMATEX* source, const tWAVEFORMATEX* destination);

private:
    MJWaveFormatPtr m_source;
    MJWaveFormatPtr m_intermediate;
    MJWaveFormatPtr m_destination;
    std::unique_ptr<Converter> m_first;
    std::unique_ptr<Converter> m_second;
    int m_openCount = 0;
    std::vector<uint8_t> m_intermediateBuffer;
};
