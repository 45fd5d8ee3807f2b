/*
 * Provides a MIDI file image from disk or from a copy of caller memory, with a 20-byte RMID head
 * taken off. The file source reads and checks everything in Open and drops it in Close, while the
 * memory source keeps its bytes and only moves an offset. Pointers from GetData lead into the
 * source's own storage, so they end with it.
 */
#include "MJSndLib2/MJMidiSource.h"

#include "platform/os/MJOSFile.h"

#include <cstring>
#include <string>

namespace
{
constexpr size_t RMIDHeadSize = 20;
} // namespace

bool MJMidiIsRMID(const unsigned char* data, size_t size)
{
    // The size is tested first, so the comparisons at offsets 0 and 8 stay inside the data.
    return size >= RMIDHeadSize && std::memcmp(data, "RIFF", 4) == 0 &&
           std::memcmp(data + 8, "RMID", 4) == 0;
}

MJFileMidiSource::MJFileMidiSource() = default;

MJFileMidiSource::MJFileMidiSource(const char* name) : m_fileName(name ? name : "") {}

MJFileMidiSource::~MJFileMidiSource()
{
    if (m_open)
        Close();
}

bool MJFileMidiSource::Open()
{
    Close();
    std::string name = static_cast<const char*>(m_fileName);
    std::string contents;
    if (name.empty() || !MJOSFile::IsFile(name) || !MJOSFile::ReadWholeFile(name, contents))
        return false;
    const auto* bytes = reinterpret_cast<const unsigned char*>(contents.data());
    if (contents.size() < RMIDHeadSize)
        return false; // the head read of 20 bytes comes up short
    if (MJMidiIsRMID(bytes, contents.size()))
    {
        // Bytes 16 to 19 hold the image size, lowest byte first: 2C 01 00 00 is 300, so the file
        // needs at least 320 bytes. Whatever follows the image is left out.
        uint32_t size = static_cast<uint32_t>(bytes[16]) | (static_cast<uint32_t>(bytes[17]) << 8) |
                        (static_cast<uint32_t>(bytes[18]) << 16) |
                        (static_cast<uint32_t>(bytes[19]) << 24);
        if (size > contents.size() - RMIDHeadSize)
            return false;
        m_data.assign(bytes + RMIDHeadSize, bytes + RMIDHeadSize + size);
    }
    else
        m_data.assign(bytes, bytes + contents.size());
    m_open = true;
    return true;
}

void MJFileMidiSource::Close()
{
    m_data.clear();
    m_data.shrink_to_fit();
    m_open = false;
}

unsigned char* MJFileMidiSource::GetData(unsigned long& size)
{
    size = static_cast<unsigned long>(m_data.size());
    return m_open ? m_data.data() : nullptr;
}

MJMidiSource* MJFileMidiSource::CreateCopy()
{
    auto* copy = new MJFileMidiSource(m_fileName);
    copy->m_open = m_open;
    copy->m_data = m_data;
    return copy;
}

// Null data gives an empty buffer whatever the size says.
MJMidiDataSource::MJMidiDataSource(const void* data, unsigned long size)
    : m_buffer(static_cast<const unsigned char*>(data),
               static_cast<const unsigned char*>(data) + (data ? size : 0))
{
}

MJMidiDataSource::~MJMidiDataSource()
{
    if (m_open)
        Close();
}

bool MJMidiDataSource::Open()
{
    m_offset = 0;
    // At least one byte must follow the head, so a bare head of exactly 20 bytes is not skipped.
    if (m_buffer.size() > RMIDHeadSize && MJMidiIsRMID(m_buffer.data(), m_buffer.size()))
        m_offset = RMIDHeadSize;
    m_open = true;
    return true;
}

void MJMidiDataSource::Close()
{
    m_open = false;
    m_offset = 0;
}

unsigned char* MJMidiDataSource::GetData(unsigned long& size)
{
    size = static_cast<unsigned long>(m_buffer.size() - m_offset);
    return m_buffer.empty() ? nullptr : m_buffer.data() + m_offset;
}
