#include "flash/MJSWFOutputFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace MJFlash
{

namespace
{
void SetError(MJString& error, const char* what, const char* path)
{
    const int code = errno;
    error = what;
    error += " ";
    error += path;
    error += ": ";
    error += std::strerror(code);
}
} // namespace

MJSWFFileWriter::~MJSWFFileWriter()
{
    Abandon();
}

void MJSWFFileWriter::Abandon()
{
    if (m_fd >= 0)
    {
        close(m_fd);
        m_fd = -1;
        unlink(m_temporary.c_str());
    }
}

bool MJSWFFileWriter::Open(const char* path, MJString& error)
{
    Abandon();
    if (path == nullptr || *path == 0)
    {
        error = "No file name was given for the movie.";
        return false;
    }
    m_path = path;
    m_temporary = m_path + ".XXXXXX";
    m_fd = mkstemp(m_temporary.data());
    if (m_fd < 0)
    {
        SetError(error, "Cannot create a file beside", path);
        return false;
    }
    // A replaced file keeps its permissions; a new one is readable by all, as
    // a published movie is meant to be.
    struct stat existing;
    const mode_t mode = stat(path, &existing) == 0 ? (existing.st_mode & 07777) : 0644;
    if (fchmod(m_fd, mode) != 0)
    {
        SetError(error, "Cannot write", m_temporary.c_str());
        Abandon();
        return false;
    }
    return true;
}

bool MJSWFFileWriter::Write(const void* data, size_t count, MJString& error)
{
    const auto* bytes = static_cast<const uint8_t*>(data);
    size_t done = 0;
    while (m_fd >= 0 && done < count)
    {
        const ssize_t n = write(m_fd, bytes + done, count - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += static_cast<size_t>(n);
    }
    if (done == count && m_fd >= 0)
        return true;
    if (m_fd >= 0)
        SetError(error, "Cannot write", m_temporary.c_str());
    else
        error = "The movie file is not open.";
    Abandon();
    return false;
}

bool MJSWFFileWriter::WriteAt(uint64_t offset, const void* data, size_t count, MJString& error)
{
    const auto* bytes = static_cast<const uint8_t*>(data);
    size_t done = 0;
    while (m_fd >= 0 && done < count)
    {
        const ssize_t n =
            pwrite(m_fd, bytes + done, count - done, static_cast<off_t>(offset + done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += static_cast<size_t>(n);
    }
    if (done == count && m_fd >= 0)
        return true;
    if (m_fd >= 0)
        SetError(error, "Cannot write", m_temporary.c_str());
    else
        error = "The movie file is not open.";
    Abandon();
    return false;
}

bool MJSWFFileWriter::Commit(MJString& error)
{
    if (m_fd < 0)
    {
        error = "The movie file is not open.";
        return false;
    }
    const int fd = m_fd;
    m_fd = -1;
    bool ok = true;
    if (close(fd) != 0)
    {
        SetError(error, "Cannot write", m_temporary.c_str());
        ok = false;
    }
    if (ok && rename(m_temporary.c_str(), m_path.c_str()) != 0)
    {
        SetError(error, "Cannot replace", m_path.c_str());
        ok = false;
    }
    if (!ok)
        unlink(m_temporary.c_str());
    return ok;
}

bool MJSWFWriteWholeFile(const char* path, const std::vector<uint8_t>& bytes, MJString& error)
{
    MJSWFFileWriter writer;
    return writer.Open(path, error) && writer.Write(bytes.data(), bytes.size(), error) &&
           writer.Commit(error);
}

bool MJSWFReadWholeFile(const char* path, std::vector<uint8_t>& bytes, MJString& error)
{
    const int fd = open(path != nullptr ? path : "", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
    {
        SetError(error, "Cannot open", path != nullptr ? path : "");
        return false;
    }
    struct stat info;
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
    {
        error = "Not a regular file: ";
        error += path;
        close(fd);
        return false;
    }
    std::vector<uint8_t> result;
    uint8_t buffer[65536];
    for (;;)
    {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
        {
            SetError(error, "Cannot read", path);
            close(fd);
            return false;
        }
        if (n == 0)
            break;
        result.insert(result.end(), buffer, buffer + n);
    }
    close(fd);
    bytes = std::move(result);
    return true;
}

} // namespace MJFlash
