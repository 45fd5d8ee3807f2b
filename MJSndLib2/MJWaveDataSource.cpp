/*
 * Serves the sound data of a RIFF image in memory by handing out pointers into it. Open parses the
 * image for the format, data size and data offset, which LockBlock then uses; after Close,
 * LockBlock answers NoBlock until the image is opened again.
 */
#include "MJSndLib2/MJWaveDataSource.h"

MJWaveDataSource::MJWaveDataSource() : m_buffer(nullptr), m_bufferSize(0) {}

MJWaveDataSource::MJWaveDataSource(const void* buffer, uint32_t size)
    : m_buffer(buffer), m_bufferSize(size)
{
}

MJWaveDataSource::~MJWaveDataSource()
{
    if (m_open)
        Close();
}

int MJWaveDataSource::Open()
{
    if (m_open)
        Close();
    int size = m_bufferSize > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int>(m_bufferSize);
    int result = OpenRIFFFromBuffer(m_buffer, size, size, m_format, m_dataSize, m_dataOffset);
    m_open = true;
    if (!result)
    {
        Close();
        return 0;
    }
    // The data chunk may claim more than the image holds: play only what is there.
    uint32_t available = m_bufferSize - m_dataOffset;
    if (m_dataSize > available)
        m_dataSize = available - available % m_format->nBlockAlign;
    return 1;
}

void MJWaveDataSource::Close()
{
    MJWaveFormatFree(m_format);
    m_format = nullptr;
    m_dataSize = 0;
    m_dataOffset = 0;
    m_open = false;
}

void MJWaveDataSource::GetBlockInfo(int& count, uint32_t& size)
{
    count = 8;
    // The block size is one second of sound, so the eight blocks span eight seconds.
    size = m_format ? m_format->nAvgBytesPerSec : 0;
}

uint32_t MJWaveDataSource::LockBlock(uint32_t offset, void*& data, uint32_t& size)
{
    // An offset equal to the data size is accepted and gives a block of size 0.
    if (!m_format || offset > m_dataSize)
        return NoBlock;
    data = const_cast<uint8_t*>(static_cast<const uint8_t*>(m_buffer) + m_dataOffset + offset);
    if (size > m_dataSize - offset)
        size = m_dataSize - offset;
    return 1;
}

// Locking reserves nothing, so there is nothing to give back.
void MJWaveDataSource::UnlockBlock(uint32_t) {}

MJWaveSource* MJWaveDataSource::CreateCopy()
{
    return nullptr;
}
