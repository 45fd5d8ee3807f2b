#pragma once
// A wave source over a RIFF "WAVE" file, read block by block as it is locked,
// so that a long file is never loaded whole.

#include "MJSndLib2/MJWaveSource.h"
#include "MJUTIL/MJString.h"

#include <cstdio>
#include <list>
#include <memory>

class MJFileWaveSource : public MJWaveSource
{
public:
    // One block handed out by LockBlock and not yet unlocked.
    struct WaveBlock
    {
        uint32_t m_id = 0;
        uint32_t m_offset = 0;
        uint32_t m_size = 0;
        std::unique_ptr<uint8_t[]> m_data;
    };

    MJFileWaveSource();
    explicit MJFileWaveSource(const char* fileName);
    ~MJFileWaveSource() override;

    int Open() override;
    void Close() override;
    void GetBlockInfo(int& count, uint32_t& size) override;
    tWAVEFORMATEX* GetWaveFormat() override { return m_format; }
    uint32_t GetDataSize() override { return m_dataSize; }
    uint32_t LockBlock(uint32_t offset, void*& data, uint32_t& size) override;
    void UnlockBlock(uint32_t block) override;
    // A source of its own for the same file: its own file handle and format
    // copy, and a copy of every block still handed out.
    MJWaveSource* CreateCopy() override;

    // Blocks still handed out (for tests).
    int GetOutstandingBlockCount() const { return static_cast<int>(m_blocks.size()); }

private:
    std::list<WaveBlock> m_blocks;
    uint32_t m_nextBlockId = 1;
    MJString m_fileName;
    std::FILE* m_file = nullptr;
    tWAVEFORMATEX* m_format = nullptr;
    uint32_t m_dataSize = 0;
    uint32_t m_dataOffset = 0;
    bool m_open = false;
};
