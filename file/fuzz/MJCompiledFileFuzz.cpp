// libFuzzer target of the compiled-file reader: any bytes must either fail to
// open or be walked to the end, every folder opened and every value read,
// with failures only as the file library's exception and no allocation
// larger than the input warrants (run with -malloc_limit_mb).
//
// The first byte chooses the form: raw bytes as a whole file, or the rest
// wrapped in a valid header so that the fuzzer spends its time on folders.

#include "file/MJCompiledFile.h"
#include "file/MJFile.h"
#include "file/MJFileNonFatalException.h"
#include "file/MJFolderFile.h"

#include <cstdint>
#include <cstring>
#include <string>

namespace
{
constexpr unsigned long kTag = MJCompiledFile::MakeTag('Z', 'A', 'N', '1');

class BytesFile : public MJFile
{
public:
    explicit BytesFile(std::string bytes) : m_bytes(std::move(bytes)) {}
    bool Open(bool write) override { return !write && (m_open = true); }
    bool Close() override
    {
        m_open = false;
        return true;
    }
    bool IsOpen() const override { return m_open; }
    bool Read(void* buffer, std::size_t count) override
    {
        if (count > m_bytes.size() - m_at)
            return false;
        std::memcpy(buffer, m_bytes.data() + m_at, count);
        m_at += count;
        return true;
    }
    bool Write(const void*, std::size_t) override { return false; }
    bool GetLength(uint64_t& length) override
    {
        length = m_bytes.size();
        return true;
    }
    const MJString& GetFilename() const override { return m_name; }
    MJString GetErrorText() const override { return MJString("fuzz"); }

private:
    std::string m_bytes;
    std::size_t m_at = 0;
    bool m_open = false;
    MJString m_name = "fuzz";
};

void Walk(MJCompiledFile& file, MJFolderFile& records, int depthLeft)
{
    // Values as strings first (bounded lengths), then whatever is left raw.
    try
    {
        MJString text;
        records.ReadString(text);
    }
    catch (const MJFileNonFatalException&)
    {
    }
    std::string rest(file.GetBytesLeft(), '\0');
    if (!rest.empty())
        file.Read(rest.data(), static_cast<uint32_t>(rest.size()));
    if (depthLeft == 0)
        return;
    for (uint32_t key = 0; key <= 3; ++key)
    {
        for (int n = 0; n < 64; ++n)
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
            Walk(file, records, depthLeft - 1);
            file.CloseFolder();
            if (key != 0)
                break;
        }
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (data[0] & 1)
    {
        std::string header;
        uint32_t numbers[3] = {static_cast<uint32_t>(kTag), 0x01000000u,
                               static_cast<uint32_t>(bytes.size())};
        for (uint32_t number : numbers)
            for (int i = 0; i < 4; ++i)
                header += static_cast<char>(number >> (8 * i));
        bytes = header + bytes;
    }
    MJCompiledFile file(new BytesFile(bytes), 0, true, kTag);
    if (!file.Open(false, false))
        return 0;
    MJFolderFile records(&file);
    Walk(file, records, 16);
    file.Close();
    return 0;
}
