#include "platform/audio/MJAudioMediaFile.h"

#include "platform/os/MJOSError.h"

#include <sndfile.h>

#include <cerrno>

struct MJAudioMediaFile::Impl
{
    SNDFILE* m_file = nullptr;
    SF_INFO m_info{};
};

MJAudioMediaFile::MJAudioMediaFile() : m_impl(std::make_unique<Impl>()) {}

MJAudioMediaFile::~MJAudioMediaFile()
{
    Close();
}

bool MJAudioMediaFile::Open(const std::string& path)
{
    Close();
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (!file)
        return MJOSError::Record(
            "Could not read the sound file \"" + path + "\": " + sf_strerror(nullptr), EINVAL);
    if (info.channels < 1 || info.channels > 8 || info.samplerate < 1000 ||
        info.samplerate > 384000 || info.frames < 0)
    {
        sf_close(file);
        return MJOSError::Record("The sound file \"" + path + "\" has an unusable format", EINVAL);
    }
    m_impl->m_file = file;
    m_impl->m_info = info;
    return true;
}

void MJAudioMediaFile::Close()
{
    if (m_impl->m_file)
        sf_close(m_impl->m_file);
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
