#pragma once
// A push-stream wave source that decodes a media stream into 16-bit PCM
// blocks held in a ring of ten entries of 65536 bytes. Decoding runs on the
// consumer's thread, ahead of what it has locked, as far as the ring has room.
// The player serialises every call (it holds its lock around them).

#include "MJSndLib2/MJWaveSource.h"
#include "platform/audio/MJAudioMediaFile.h"

#include <memory>
#include <vector>

class MJDSWaveSource : public MJWaveSource
{
public:
    static constexpr int RingSize = 10;
    static constexpr uint32_t EntryCapacity = 65536;

    MJDSWaveSource();
    ~MJDSWaveSource() override;

    int Open() override;
    void Close() override;
    void GetBlockInfo(int& count, uint32_t& size) override;
    tWAVEFORMATEX* GetWaveFormat() override;
    // From the frames the decoder announces.
    uint32_t GetDataSize() override;
    uint32_t GetPlayLength() override;
    uint32_t LockBlock(uint32_t offset, void*& data, uint32_t& size) override;
    void UnlockBlock(uint32_t block) override;
    eWaveSourceType GetWaveSourceType() override { return eWaveSourcePushStream; }
    bool BeginPushStream() override;
    bool EndPushStream() override;
    bool SeekPushStream(uint32_t milliseconds) override;
    void SetPushTarget(MJAudioPushTarget* target) override { m_pushTarget = target; }
    bool StreamEnded() override { return m_ended; }

    // Entries holding decoded data (for tests).
    int GetFilledEntryCount() const;
    // Byte offset of the next block the decoder produces (for tests).
    uint32_t GetStreamPosition() const { return m_streamPosition; }

protected:
    // Opens the media stream in m_media.
    virtual bool InitStream() = 0;
    void CleanUp();

    MJAudioMediaFile m_media;

private:
    struct RingEntry
    {
        std::unique_ptr<uint8_t[]> m_data;
        uint32_t m_filled = 0; // 0: free
        uint32_t m_position = 0;
        int m_lockCount = 0;
    };

    void FillData();
    int FindEntry(uint32_t offset) const;
    // Frees every entry nobody has locked and moves the decoder to offset.
    void Reposition(uint32_t offset);

    std::vector<RingEntry> m_ring;
    int m_writeIndex = 0;
    tWAVEFORMATEX m_format{};
    uint32_t m_streamPosition = 0;
    MJAudioPushTarget* m_pushTarget = nullptr;
    bool m_ended = false;
    bool m_initialised = false;
    int m_openCount = 0;
};

// The media-file source of the editor: any sound file the decoder reads.
class MJFileDSWaveSource : public MJDSWaveSource
{
public:
    explicit MJFileDSWaveSource(const char* fileName);
    // A new, closed source for the same file.
    MJWaveSource* CreateCopy() override;

protected:
    bool InitStream() override;

private:
    std::string m_fileName;
};
