#pragma once
// A wave source over a RIFF "WAVE" image in the caller's memory. The image is
// never copied or freed here and must outlive the source's open state; locked
// blocks point straight into it.

#include "MJSndLib2/MJWaveSource.h"

class MJWaveDataSource : public MJWaveSource
{
public:
    MJWaveDataSource();
    MJWaveDataSource(const void* buffer, uint32_t size);
    ~MJWaveDataSource() override;

    int Open() override;
    void Close() override;
    void GetBlockInfo(int& count, uint32_t& size) override;
    tWAVEFORMATEX* GetWaveFormat() override { return m_format; }
    uint32_t GetDataSize() override { return m_dataSize; }
    uint32_t LockBlock(uint32_t offset, void*& data, uint32_t& size) override;
    void UnlockBlock(uint32_t block) override;
    MJWaveSource* CreateCopy() override;

private:
    const void* m_buffer;
    uint32_t m_bufferSize;
    tWAVEFORMATEX* m_format = nullptr;
    uint32_t m_dataSize = 0;
    uint32_t m_dataOffset = 0;
    bool m_open = false;
};
