// The file back-end: whatever is played is appended to a WAV file at once.

#include "platform/audio/MJAudioBackends.h"

#include "platform/os/MJOSError.h"
#include "platform/os/MJOSEvent.h"

#include <cerrno>
#include <cstdio>
#include <mutex>
#include <vector>

namespace
{
// Low byte first, as RIFF wants, whatever the byte order of the machine. The casts drop what lies
// above 16 bits: 44100 (0xAC44) goes out as 44 AC.
void PutU16(std::vector<uint8_t>& out, uint32_t value)
{
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

void PutU32(std::vector<uint8_t>& out, uint32_t value)
{
    PutU16(out, value & 0xFFFF);
    PutU16(out, value >> 16);
}

// Copies four characters and no terminator, so a shorter tag must be padded, as "fmt " is.
void PutTag(std::vector<uint8_t>& out, const char* tag)
{
    out.insert(out.end(), tag, tag + 4);
}

// Open writes a header that declares no data, Write appends samples behind it and counts them in
// m_bytes, and Close returns to the start to write the header again with the real count. A null
// m_file is what marks the device as closed.
struct FileDevice final : MJAudioWaveOut
{
    explicit FileDevice(std::string path) : m_path(std::move(path)) {}
    ~FileDevice() override
    {
        if (m_file)
            Close();
    }

    // The RIFF header for the format and a data chunk of dataBytes.
    std::vector<uint8_t> Header(uint32_t dataBytes) const
    {
        bool isFloat = m_format.m_formatTag == MJAudioFormat::TagFloat;
        std::vector<uint8_t> out;
        // The float form has a two-byte extension size in its fmt chunk and a fact chunk of 8 + 4
        // bytes, which makes its header 58 bytes long against 44 for PCM.
        uint32_t fmtSize = isFloat ? 18 : 16;
        uint32_t factSize = isFloat ? 12 : 0;
        PutTag(out, "RIFF");
        // The RIFF size leaves out its own tag and size field: PCM with 1000 data bytes declares 4
        // + 8 + 16 + 0 + 8 + 1000 = 1036 in a file of 1044.
        PutU32(out, 4 + 8 + fmtSize + factSize + 8 + dataBytes);
        PutTag(out, "WAVE");
        PutTag(out, "fmt ");
        PutU32(out, fmtSize);
        PutU16(out, m_format.m_formatTag);
        PutU16(out, m_format.m_channels);
        PutU32(out, m_format.m_samplesPerSec);
        PutU32(out, m_format.m_avgBytesPerSec);
        PutU16(out, m_format.m_blockAlign);
        PutU16(out, m_format.m_bitsPerSample);
        if (isFloat)
        {
            PutU16(out, 0);
            PutTag(out, "fact");
            PutU32(out, 4);
            // A fact chunk counts frames, not bytes: 8000 bytes of stereo float, 8 to a frame,
            // give 1000.
            PutU32(out, m_format.m_blockAlign ? dataBytes / m_format.m_blockAlign : 0);
        }
        PutTag(out, "data");
        PutU32(out, dataBytes);
        return out;
    }

    bool Open(const MJAudioFormat& format, MJOSEvent* event) override
    {
        // A format that passes has a block align of at least 1, which Write divides by.
        if (!format.IsPlayable())
            return MJOSError::Record("The sound format cannot be played", EINVAL);
        std::lock_guard<std::mutex> guard(m_lock);
        if (m_file)
            return MJOSError::Record("The device is already open", EBUSY);
        if (m_path.empty())
            return MJOSError::Record("No file was chosen for the sound output", EINVAL);
        m_file = std::fopen(m_path.c_str(), "wb");
        if (!m_file)
            return MJOSError::RecordFailure("create", m_path, errno);
        m_format = format;
        m_event = event;
        m_bytes = 0;
        m_position = 0;
        std::vector<uint8_t> header = Header(0);
        if (std::fwrite(header.data(), 1, header.size(), m_file) != header.size())
        {
            // fclose may change errno, so the reason is kept first.
            int error = errno;
            std::fclose(m_file);
            m_file = nullptr;
            return MJOSError::RecordFailure("write", m_path, error);
        }
        if (m_event)
            m_event->Set();
        return true;
    }

    bool Write(MJAudioBuffer& buffer) override
    {
        {
            std::lock_guard<std::mutex> guard(m_lock);
            if (!m_file)
                return MJOSError::Record("The device is not open", EBADF);
            uint32_t flags = buffer.m_flags.load(std::memory_order_acquire);
            if (!(flags & MJAudioBuffer::Prepared) || (flags & MJAudioBuffer::InQueue))
                return MJOSError::Record("The buffer is not prepared", EINVAL);
            // A part of a frame would shift the channels of what follows: with 16-bit stereo the
            // block align is 4, so 10 bytes are refused.
            if (buffer.m_length % m_format.m_blockAlign != 0)
                return MJOSError::Record("The buffer does not hold whole frames", EINVAL);
            // An empty buffer skips the write but is still marked Done. A failed write returns
            // before the counters and flags change.
            if (buffer.m_length > 0 && std::fwrite(MJAudioApplyWaveLevel(m_format, buffer.m_data,
                                                                         buffer.m_length, m_scaled),
                                                   1, buffer.m_length, m_file) != buffer.m_length)
                return MJOSError::RecordFailure("write", m_path, errno);
            m_bytes += buffer.m_length;
            m_position += buffer.m_length;
            buffer.m_flags.store((flags | MJAudioBuffer::Done) & ~MJAudioBuffer::InQueue,
                                 std::memory_order_release);
        }
        if (m_event)
            m_event->Set();
        return true;
    }

    // Only the reported position goes back to 0. m_bytes keeps its count, so the header from Close
    // still covers the samples written before.
    bool Reset() override
    {
        std::lock_guard<std::mutex> guard(m_lock);
        if (!m_file)
            return MJOSError::Record("The device is not open", EBADF);
        m_position = 0; // every buffer was written at once: none is queued
        return true;
    }

    bool Close() override
    {
        MJOSEvent* event;
        bool ok = true;
        {
            std::lock_guard<std::mutex> guard(m_lock);
            if (!m_file)
                return MJOSError::Record("The device is not open", EBADF);
            std::vector<uint8_t> header = Header(m_bytes);
            int error = 0;
            // The format has not changed since Open, so this header is as long as the first and
            // stops short of the samples. When the seek fails the header is not written, as it
            // would land behind the audio.
            if (std::fseek(m_file, 0, SEEK_SET) != 0 ||
                std::fwrite(header.data(), 1, header.size(), m_file) != header.size())
                error = errno;
            // fclose flushes what stdio still holds, so it can be the first step to fail on a full
            // disk; an earlier error is the one kept.
            if (std::fclose(m_file) != 0 && error == 0)
                error = errno;
            m_file = nullptr;
            if (error != 0)
                ok = MJOSError::RecordFailure("write", m_path, error);
            event = m_event;
            m_event = nullptr;
        }
        if (event)
            event->Set();
        return ok;
    }

    bool GetPosition(MJAudioPosition& position) override
    {
        std::lock_guard<std::mutex> guard(m_lock);
        if (!m_file)
            return MJOSError::Record("The device is not open", EBADF);
        position.m_unit = MJAudioPosition::Bytes;
        position.m_value = m_position;
        return true;
    }

    bool IsOpen() const override
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_file != nullptr;
    }

    std::string m_path;
    // Mutable so that IsOpen, which is const, can take it.
    mutable std::mutex m_lock;
    std::FILE* m_file = nullptr;
    MJAudioFormat m_format;
    MJOSEvent* m_event = nullptr;
    uint32_t m_bytes = 0;
    uint32_t m_position = 0;
    std::vector<uint8_t> m_scaled; // what is written, at the program's wave level
};
} // namespace

std::unique_ptr<MJAudioWaveOut> MJAudioCreateFileDevice(const std::string& path)
{
    return std::make_unique<FileDevice>(path);
}
