#include "flash/MJSWFCompressor.h"

#include "flash/MJSWFOutputFile.h"

#include <libdeflate.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace MJFlash
{

namespace
{
static_assert(MJSWFCompressor::kLevel >= 1 && MJSWFCompressor::kLevel <= 12);

// The body deflated as one zlib stream (header, blocks, Adler-32 trailer),
// appended to out; false when the compressor could not be made or failed.
bool DeflateBody(const uint8_t* body, size_t size, std::vector<uint8_t>& out)
{
    libdeflate_compressor* compressor = libdeflate_alloc_compressor(MJSWFCompressor::kLevel);
    if (compressor == nullptr)
        return false;
    const size_t start = out.size();
    out.resize(start + libdeflate_zlib_compress_bound(compressor, size));
    const size_t written =
        libdeflate_zlib_compress(compressor, body, size, out.data() + start, out.size() - start);
    libdeflate_free_compressor(compressor);
    out.resize(start + written);
    return written != 0;
}

void SetSystemError(MJString& error, const char* what, const char* path)
{
    const int code = errno;
    error = what;
    error += " ";
    error += path;
    error += ": ";
    error += std::strerror(code);
}

// Reads exactly count bytes unless the file ends; answers how many or -1.
ssize_t ReadFully(int fd, uint8_t* buffer, size_t count)
{
    size_t done = 0;
    while (done < count)
    {
        const ssize_t n = read(fd, buffer + done, count - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return -1;
        if (n == 0)
            break;
        done += static_cast<size_t>(n);
    }
    return static_cast<ssize_t>(done);
}

class FileCloser
{
public:
    explicit FileCloser(int fd) : m_fd(fd) {}
    ~FileCloser()
    {
        if (m_fd >= 0)
            close(m_fd);
    }

private:
    int m_fd;
};

} // namespace

bool MJSWFCompressor::Fail(const char* message)
{
    m_error = message;
    return false;
}

bool MJSWFCompressor::CheckHeader(const uint8_t* header, uint64_t size)
{
    if (size < 8 || header[0] != 'F' || header[1] != 'W' || header[2] != 'S')
        return Fail("The file to compress is not an uncompressed movie.");
    if (header[3] < 6)
        return Fail("Movies before version 6 cannot be compressed.");
    const uint32_t length =
        header[4] | header[5] << 8 | header[6] << 16 | static_cast<uint32_t>(header[7]) << 24;
    if (length != size)
        return Fail("The movie's length field does not match its size.");
    return true;
}

bool MJSWFCompressor::Compress(const std::vector<uint8_t>& movie, std::vector<uint8_t>& compressed)
{
    m_error.Empty();
    if (movie.size() < 8)
        return Fail("The file to compress is not an uncompressed movie.");
    if (!CheckHeader(movie.data(), movie.size()))
        return false;
    if (m_progress != nullptr)
        m_progress->SetProgress(0);

    std::vector<uint8_t> result;
    result.insert(result.end(), {'C', 'W', 'S'});
    result.insert(result.end(), movie.begin() + 3, movie.begin() + 8);
    if (!DeflateBody(movie.data() + 8, movie.size() - 8, result))
        return Fail("The compressor failed.");
    compressed = std::move(result);
    if (m_progress != nullptr)
        m_progress->SetProgress(100);
    return true;
}

bool MJSWFCompressor::Compress(const char* source, const char* target)
{
    // The movie goes through a few blocks at a time, so that neither it nor
    // its compressed form is ever held whole.
    m_error.Empty();
    const char* path = source != nullptr ? source : "";
    const int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
    {
        SetSystemError(m_error, "Cannot open", path);
        return false;
    }
    FileCloser closer(fd);
    struct stat info;
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
    {
        m_error = "Not a regular file: ";
        m_error += path;
        return false;
    }
    uint8_t header[8];
    const ssize_t got = ReadFully(fd, header, sizeof header);
    if (got < 0)
    {
        SetSystemError(m_error, "Cannot read", path);
        return false;
    }
    if (got < 8)
        return Fail("The file to compress is not an uncompressed movie.");
    if (!CheckHeader(header, static_cast<uint64_t>(info.st_size)))
        return false;
    if (m_progress != nullptr)
        m_progress->SetProgress(0);

    // The deflater takes the body whole; read, not mapped, so that a file cut
    // short while it is read is a failure and not a fault.
    const size_t size = static_cast<size_t>(info.st_size);
    std::vector<uint8_t> body(size - 8);
    const ssize_t read_bytes = ReadFully(fd, body.data(), body.size());
    if (read_bytes < 0)
    {
        SetSystemError(m_error, "Cannot read", path);
        return false;
    }
    // Nothing may follow the length the header gives, and nothing may lack.
    uint8_t extra;
    if (static_cast<size_t>(read_bytes) != body.size() || ReadFully(fd, &extra, 1) != 0)
        return Fail("The movie's length field does not match its size.");
    std::vector<uint8_t> compressed;
    compressed.insert(compressed.end(), {'C', 'W', 'S'});
    compressed.insert(compressed.end(), header + 3, header + 8);
    if (!DeflateBody(body.data(), body.size(), compressed))
        return Fail("The compressor failed.");
    std::vector<uint8_t>().swap(body);
    MJSWFFileWriter out;
    MJString error;
    if (!out.Open(target, error) || !out.Write(compressed.data(), compressed.size(), error) ||
        !out.Commit(error))
    {
        m_error = error;
        return false;
    }
    if (m_progress != nullptr)
        m_progress->SetProgress(100);
    return true;
}

} // namespace MJFlash
