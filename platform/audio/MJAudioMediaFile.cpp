/*
 * Decodes a sound from a path or from bytes in memory with libsndfile. Open and OpenBytes first
 * drop the sound held before, then let Accept check the rate, channels and length; only an
 * accepted decoder reaches m_file, where Read and Seek use it. For bytes, libsndfile calls back
 * into the Impl, which tracks the place in them, so the Impl and the bytes must outlive the
 * decoder. Close ends the decoder before it lets go of either source.
 */
#include "platform/audio/MJAudioMediaFile.h"

#include "platform/os/MJOSError.h"
#include "platform/os/MJOSFile.h"

#include <sndfile.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

struct MJAudioMediaFile::Impl
{
    SNDFILE* m_file = nullptr;
    SF_INFO m_info{};
    // The bytes that OpenBytes reads from, and the place reached in them.
    const uint8_t* m_bytes = nullptr;
    sf_count_t m_size = 0;
    sf_count_t m_at = 0;

    bool Accept(SNDFILE* file, const SF_INFO& info, const std::string& name);

    // libsndfile's reads over the bytes.
    static Impl& Of(void* user) { return *static_cast<Impl*>(user); }
    static sf_count_t Length(void* user) { return Of(user).m_size; }
    static sf_count_t Seek(sf_count_t offset, int whence, void* user)
    {
        Impl& impl = Of(user);
        sf_count_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? impl.m_at : impl.m_size;
        // The limits are compared without adding, so a huge offset cannot overflow. With 100 bytes
        // and the place at 40, SEEK_CUR takes -40 to 60: 60 lands on the end, while -50 fails and
        // leaves the place alone.
        if (offset < -base || offset > impl.m_size - base)
            return -1;
        impl.m_at = base + offset;
        return impl.m_at;
    }
    static sf_count_t Read(void* buffer, sf_count_t count, void* user)
    {
        Impl& impl = Of(user);
        if (count <= 0)
            return 0;
        // Seek keeps m_at between 0 and m_size, so n is never negative and is 0 at the end.
        sf_count_t n = std::min(count, impl.m_size - impl.m_at);
        std::memcpy(buffer, impl.m_bytes + impl.m_at, static_cast<size_t>(n));
        impl.m_at += n;
        return n;
    }
    static sf_count_t Write(const void*, sf_count_t, void*) { return 0; }
    static sf_count_t Tell(void* user) { return Of(user).m_at; }
    int m_descriptor = -1;
};

// Takes over file: a refused decoder is closed here, so the caller must not close it again. The
// limits also make the later casts in GetFormat and GetFrames fit.
bool MJAudioMediaFile::Impl::Accept(SNDFILE* file, const SF_INFO& info, const std::string& name)
{
    if (info.samplerate < 1000 || info.samplerate > 384000)
    {
        sf_close(file);
        return MJOSError::Record("The sound file \"" + name + "\" declares a sample rate of " +
                                     std::to_string(info.samplerate) +
                                     " Hz; sounds have rates from 1000 to 384000 Hz.",
                                 EINVAL);
    }
    if (info.channels < 1 || info.channels > 8 || info.frames < 0)
    {
        sf_close(file);
        return MJOSError::Record("The sound file \"" + name + "\" has an unusable format", EINVAL);
    }
    m_file = file;
    m_info = info;
    return true;
}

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
        // There is no decoder to ask, so sf_strerror(nullptr) tells why the open failed; the text
        // is copied before anything else runs.
        std::string reason = sf_strerror(nullptr);
        MJOSFile::CloseDescriptor(descriptor);
        return MJOSError::Record("Could not read the sound file \"" + path + "\": " + reason,
                                 EINVAL);
    }
    // The descriptor is the decoder's while it lives; Close gives it back
    // also when the format is refused.
    m_impl->m_descriptor = descriptor;
    if (!m_impl->Accept(file, info, path))
    {
        Close();
        return false;
    }
    return true;
}

bool MJAudioMediaFile::OpenBytes(const void* data, size_t size, const std::string& name)
{
    Close();
    if (data == nullptr || size > static_cast<size_t>(INT64_MAX))
        return MJOSError::Record("Could not read the sound file \"" + name + "\"", EINVAL);
    // Set before the open, since sf_open_virtual already reads and seeks through the callbacks.
    m_impl->m_bytes = static_cast<const uint8_t*>(data);
    m_impl->m_size = static_cast<sf_count_t>(size);
    m_impl->m_at = 0;
    // libsndfile copies this table, so it may be a local; the Impl pointer is what it keeps.
    SF_VIRTUAL_IO io{&Impl::Length, &Impl::Seek, &Impl::Read, &Impl::Write, &Impl::Tell};
    SF_INFO info{};
    SNDFILE* file = sf_open_virtual(&io, SFM_READ, &info, m_impl.get());
    if (!file)
        return MJOSError::Record(
            "Could not read the sound file \"" + name + "\": " + sf_strerror(nullptr), EINVAL);
    return m_impl->Accept(file, info, name);
}

void MJAudioMediaFile::Close()
{
    if (m_impl->m_file)
        sf_close(m_impl->m_file);
    MJOSFile::CloseDescriptor(m_impl->m_descriptor);
    // The fields go back to their first values, so a second Close does not close the same
    // descriptor twice.
    m_impl->m_descriptor = -1;
    m_impl->m_file = nullptr;
    m_impl->m_info = SF_INFO{};
    m_impl->m_bytes = nullptr;
    m_impl->m_size = m_impl->m_at = 0;
}

bool MJAudioMediaFile::IsOpen() const
{
    return m_impl->m_file != nullptr;
}

MJAudioFormat MJAudioMediaFile::GetFormat() const
{
    if (!m_impl->m_file)
        return MJAudioFormat();
    // Read asks the decoder for shorts, so the format says 16 bits even for a 24-bit or float
    // file.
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
    // Counted in frames, not values: 1024 stereo frames fill 2048 entries of samples. A negative
    // count would turn huge when cast, so it is answered as 0.
    sf_count_t got = sf_readf_short(m_impl->m_file, samples, static_cast<sf_count_t>(frames));
    return got > 0 ? static_cast<uint64_t>(got) : 0;
}

bool MJAudioMediaFile::Seek(uint64_t frame)
{
    if (!m_impl->m_file)
        return false;
    return sf_seek(m_impl->m_file, static_cast<sf_count_t>(frame), SEEK_SET) >= 0;
}
