#include "flash/MJSWFOutputFile.h"

#include "platform/os/MJOSError.h"
#include "platform/os/MJOSFile.h"
#include "platform/os/MJOSSaveFile.h"

#include <string>

namespace MJFlash
{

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
