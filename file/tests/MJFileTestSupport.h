#pragma once
// Files kept in memory for the container's tests, and a walk that touches
// every value and folder a reader can reach.

#include "file/MJCompiledFile.h"
#include "file/MJFile.h"
#include "file/MJFileNonFatalException.h"

#include <cstring>
#include <string>

class MJMemoryFile : public MJFile
{
public:
    explicit MJMemoryFile(std::string bytes = std::string()) : m_bytes(std::move(bytes)) {}

    bool Open(bool write) override
    {
        m_open = true;
        m_writing = write;
        m_at = 0;
        if (write)
            m_bytes.clear();
        return true;
    }
    bool Close() override
    {
        m_open = false;
        return true;
    }
    bool IsOpen() const override { return m_open; }
    bool Read(void* buffer, std::size_t count) override
    {
        if (!m_open || count > m_bytes.size() - m_at)
            return false;
        std::memcpy(buffer, m_bytes.data() + m_at, count);
        m_at += count;
        return true;
    }
    bool Write(const void* buffer, std::size_t count) override
    {
        if (!m_open || !m_writing || m_bytes.size() + count > m_limit)
            return false;
        m_bytes.append(static_cast<const char*>(buffer), count);
        return true;
    }
    bool GetLength(uint64_t& length) override
    {
        length = m_bytes.size();
        return m_open;
    }
    const MJString& GetFilename() const override { return m_name; }
    MJString GetErrorText() const override { return MJString("memory file failed"); }

    const std::string& Bytes() const { return m_bytes; }
    void SetLimit(std::size_t limit) { m_limit = limit; }

private:
    std::string m_bytes;
    std::size_t m_at = 0;
    std::size_t m_limit = std::string::npos;
    bool m_open = false;
    bool m_writing = false;
    MJString m_name = "memory";
};

// Reads every value byte, then every numbered child with a key from 1 to 4
// and every unnamed child, depth first. Answers how many folders it opened;
// failures to open are expected on damaged files and end that branch.
inline int MJWalkCompiledFile(MJCompiledFile& file, int depthLeft = 64)
{
    int opened = 0;
    std::string values(file.GetBytesLeft(), '\0');
    if (!values.empty())
        file.Read(values.data(), static_cast<uint32_t>(values.size()));
    if (depthLeft == 0)
        return opened;
    for (uint32_t key = 0; key <= 4; ++key)
    {
        for (;;)
        {
            try
            {
                if (key == 0)
                    file.OpenFolder(nullptr, 0, false);
                else
                    file.OpenFolder(&key, 4, false);
            }
            catch (const MJFileNonFatalException&)
            {
                break;
            }
            ++opened;
            try
            {
                opened += MJWalkCompiledFile(file, depthLeft - 1);
            }
            catch (const MJFileNonFatalException&)
            {
            }
            file.CloseFolder();
            if (key != 0)
                break;
        }
    }
    return opened;
}
