#include "flash/MJSWFOutputFile.h"

#include "platform/os/MJOSError.h"
#include "platform/os/MJOSSaveFile.h"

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
    // Atomically, through links, with the replaced file's permissions; a new
    // movie gets the usual ones, readable by all as a published movie is meant to be.
    MJOSSaveFile save;
    if (!save.Begin(path) || !save.Write(bytes.data(), bytes.size()) || !save.Commit())
    {
        error = MJOSError::GetLastErrorText().c_str();
        return false;
    }
    return true;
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
