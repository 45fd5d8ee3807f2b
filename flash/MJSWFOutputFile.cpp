#include "flash/MJSWFOutputFile.h"

#include "platform/os/MJOSError.h"
#include "platform/os/MJOSFile.h"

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

bool MJSWFWriteWholeFile(const char* path, const std::vector<uint8_t>& bytes, MJString& error)
{
    if (path == nullptr || *path == 0)
    {
        error = "No file name was given for the movie.";
        return false;
    }
    std::string pattern(path);
    pattern += ".XXXXXX";
    const int fd = mkstemp(pattern.data());
    if (fd < 0)
    {
        SetError(error, "Cannot create a file beside", path);
        return false;
    }
    // A replaced file keeps its permissions; a new one is readable by all, as
    // a published movie is meant to be.
    struct stat existing;
    const mode_t mode = stat(path, &existing) == 0 ? (existing.st_mode & 07777) : 0644;
    bool ok = fchmod(fd, mode) == 0;
    size_t done = 0;
    while (ok && done < bytes.size())
    {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            ok = false;
        else
            done += static_cast<size_t>(n);
    }
    if (!ok)
        SetError(error, "Cannot write", pattern.c_str());
    if (close(fd) != 0 && ok)
    {
        SetError(error, "Cannot write", pattern.c_str());
        ok = false;
    }
    if (ok && rename(pattern.c_str(), path) != 0)
    {
        SetError(error, "Cannot replace", path);
        ok = false;
    }
    if (!ok)
        unlink(pattern.c_str());
    return ok;
}

bool MJSWFReadWholeFile(const char* path, std::vector<uint8_t>& bytes, MJString& error)
{
    // Only a regular file is read, and no more than its size: a pipe or a
    // device named as a sound or an image is refused without waiting on it.
    if (!MJOSFile::ReadWholeFile(path != nullptr ? path : "", bytes))
    {
        error = MJOSError::GetLastErrorText().c_str();
        return false;
    }
    return true;
}

} // namespace MJFlash
