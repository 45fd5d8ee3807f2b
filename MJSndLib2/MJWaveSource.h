#pragma once
// A wave source: sound data that can be opened, tells its format and length,
// and hands out its samples in locked blocks that the consumer gives back once
// it has played them. The players and channels read every sound through it.

#include "MJSndLib2/MJWaveFormat.h"
#include "MJUTIL/MJReferenceClass.h"

#include <cstdint>

// Told by a push-stream source that new data has arrived or that its stream has ended.
class MJAudioPushTarget
{
public:
    virtual ~MJAudioPushTarget() = default;
    virtual void DataAvailable() = 0;
};

class MJWaveSource : public MJReferenceClass
{
public:
    enum eWaveSourceType
    {
        // All data is there once the source is open.
        eWaveSourcePlain = 0,
        // Data arrives while it plays; started, stopped and positioned by the
        // push-stream operations.
        eWaveSourcePushStream = 1
    };

    // LockBlock's answer when no block was handed out.
    static constexpr uint32_t NoBlock = 0xFFFFFFFF;

    MJWaveSource() = default;

    // 1 when open, 0 on failure.
    virtual int Open() = 0;
    virtual void Close() = 0;
    // Blocks a consumer should keep in its ring, and the bytes of each.
    virtual void GetBlockInfo(int& count, uint32_t& size) = 0;
    // Null while closed.
    virtual tWAVEFORMATEX* GetWaveFormat() = 0;
    virtual uint32_t GetDataSize() = 0;
    // Milliseconds of the whole sound; 0 without a format.
    virtual uint32_t GetPlayLength();
    // Hands out up to size bytes from offset in the data: the block's identifier,
    // with data and size set, or NoBlock.
    virtual uint32_t LockBlock(uint32_t offset, void*& data, uint32_t& size) = 0;
    virtual void UnlockBlock(uint32_t block) = 0;
    virtual MJWaveSource* CreateCopy() = 0;
    virtual eWaveSourceType GetWaveSourceType();
    virtual bool BeginPushStream();
    virtual bool EndPushStream();
    virtual bool SeekPushStream(uint32_t milliseconds);
    virtual void SetPushTarget(MJAudioPushTarget* target);
    virtual bool StreamEnded();

    // Bytes at the start of a file within which the "fmt " chunk and the
    // "data" chunk's header must lie.
    static int GetHeadBufferSize();
    // Parses a RIFF "WAVE" image: 1 with the format (the caller frees it, also
    // after a failure that handed one out), the data size and the offset of the
    // first sample byte; 0 when the image is not a usable wave.
    static int OpenRIFFFromBuffer(const void* buffer, int bufferSize, int totalSize,
                                  tWAVEFORMATEX*& format, uint32_t& dataSize, uint32_t& dataOffset);
    static int GetRiffChunk(const void* buffer, uint32_t& position, uint32_t bufferSize,
                            uint32_t& id, uint32_t& size);
    static int GetRiffChunkAndType(const void* buffer, uint32_t& position, uint32_t bufferSize,
                                   uint32_t& id, uint32_t& size, uint32_t& type);
    static int SkipRiffChunk(uint32_t& position, uint32_t bufferSize, uint32_t size);
};

// A four-character code as RIFF stores it.
constexpr uint32_t MJFourCC(char a, char b, char c, char d)
{
    return static_cast<uint32_t>(static_cast<uint8_t>(a)) |
           (static_cast<uint32_t>(static_cast<uint8_t>(b)) << 8) |
           (static_cast<uint32_t>(static_cast<uint8_t>(c)) << 16) |
           (static_cast<uint32_t>(static_cast<uint8_t>(d)) << 24);
}
