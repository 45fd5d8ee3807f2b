#include "platform/audio/MJAudioMediaFile.h"

#include "platform/os/MJOSError.h"
#include "platform/os/MJOSFile.h"

#include <sndfile.h>

#include <cerrno>

struct MJAudioMediaFile::Impl
{
    SNDFILE* m_file = nullptr;
    SF_INFO m_info{};
    int m_descriptor = -1;
};

MJAudioMediaFile::MJAudioMediaFile() : m_impl(std::make_unique<Impl>()) {}

MJAudioMediaFile::~MJAudioMediaFile()
{
    Close();
}

bool MJAudioMediaFile::Open(const std::string& path)
{
    Close();
    // Only a regular file is decoded: a pipe or a device is refused without
    // waiting on it. The descriptor stays ours, closed after the decoder.
    uint64_t size = 0;
    int descriptor = MJOSFile::OpenForReading(path, size);
    if (descriptor < 0)
        return false;
    SF_INFO info{};
    SNDFILE* file = sf_open_fd(descriptor, SFM_READ, &info, SF_FALSE);
    if (!file)
    {
        std::string reason = sf_strerror(nullptr);
        MJOSFile::CloseDescriptor(descriptor);
        return MJOSError::Record("Could not read the sound file \"" + path + "\": " + reason,
                                 EINVAL);
    }
    if (info.channels < 1 || info.channels > 8 || info.samplerate < 1000 ||
        info.samplerate > 384000 || info.frames < 0)
    {
        sf_close(file);
        MJOSFile::CloseDescriptor(descriptor);
        return MJOSError::Record("The sound file \"" + path + "\" has an unusable format", EINVAL);
    }
    m_impl->m_descriptor = descriptor;
    m_impl->m_file = file;
    m_impl->m_info = info;
    return true;
}

void MJAudioMediaFile::Close()
{
    if (m_impl->m_file)
        sf_close(m_impl->m_file);
    MJOSFile::CloseDescriptor(m_impl->m_descriptor);
    m_impl->m_descriptor = -1;
    m_impl->m_file = nullptr;
    m_impl->m_info = SF_INFO{};
}

bool MJAudioMediaFile::IsOpen() const
{
    return m_impl->m_file != nullptr;
}

MJAudioFormat MJAudioMediaFile::GetFormat() const
{
    if (!m_impl->m_file)
        return MJAudioFormat();
    return MJAudioFormat::MakePCM(static_cast<uint32_t>(m_impl->m_info.samplerate),
                                  static_cast<uint16_t>(m_impl->m_info.channels), 16);
}

uint64_t MJAudioMediaFile::GetFrames() const
{
    return m_impl->m_file ? static_cast<uint64_t>(m_impl->m_info.frames) : 0;
}

uint64_t MJAudioMediaFile::Read(int16_t* samples, uint64_t frames)
{
    if (!m_impl->m_file || frames == 0)
        return 0;
    sf_count_t got = sf_readf_short(m_impl->m_file, samples, static_cast<sf_count_t>(frames));
    return got > 0 ? static_cast<uint64_t>(got) : 0;
}

bool MJAudioMediaFile::Seek(uint64_t frame)
{
    if (!m_impl->m_file)
        return false;
    return sf_seek(m_impl->m_file, static_cast<sf_count_t>(frame), SEEK_SET) >= 0;
}
