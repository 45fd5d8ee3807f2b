#include "platform/os/MJOSError.h"

#include <cerrno>
#include <cstring>

namespace
{
thread_local std::string t_lastError;
}

std::string MJOSError::GetLastErrorText()
{
    return t_lastError;
}

std::string MJOSError::GetSystemErrorText(int error)
{
    char buffer[256];
    // The GNU form answers a pointer that may or may not be the buffer.
    const char* text = strerror_r(error, buffer, sizeof(buffer));
    return text != nullptr ? text : "Unknown error";
}

bool MJOSError::Record(const std::string& message, int error)
{
    t_lastError = message;
    errno = error;
    return false;
}

bool MJOSError::RecordFailure(const std::string& what, const std::string& subject, int error)
{
    return Record("Could not " + what + " \"" + subject + "\": " + GetSystemErrorText(error),
                  error);
}
