#include "flash/MJSWFOutputFile.h"

#include "platform/os/MJOSError.h"
#include "platform/os/MJOSFile.h"

#include <string>

namespace MJFlash
{

bool MJSWFFileWriter::Failed(MJString& error)
{
    error = MJOSError::GetLastErrorText().c_str();
    m_save.Abandon();
    return false;
}

bool MJSWFFileWriter::Open(const char* path, MJString& error)
{
    m_save.Abandon();
    if (path == nullptr || *path == 0)
    {
        error = "No file name was given for the movie.";
        return false;
    }
    // Atomically, through links, with the replaced file's permissions; a new
    // movie gets the usual ones, readable by all as a published movie is meant to be.
    return m_save.Begin(path) || Failed(error);
}

bool MJSWFFileWriter::Write(const void* data, size_t count, MJString& error)
{
    if (!m_save.IsActive())
    {
        error = "The movie file is not open.";
        return false;
    }
    return m_save.Write(data, count) || Failed(error);
}

bool MJSWFFileWriter::WriteAt(uint64_t offset, const void* data, size_t count, MJString& error)
{
    if (!m_save.IsActive())
    {
        error = "The movie file is not open.";
        return false;
    }
    return m_save.WriteAt(offset, data, count) || Failed(error);
}

bool MJSWFFileWriter::Commit(MJString& error)
{
    if (!m_save.IsActive())
    {
        error = "The movie file is not open.";
        return false;
    }
    return m_save.Commit() || Failed(error);
}

bool MJSWFWriteWholeFile(const char* path, const std::vector<uint8_t>& bytes, MJString& error)
{
    MJSWFFileWriter writer;
    return writer.Open(path, error) && writer.Write(bytes.data(), bytes.size(), error) &&
           writer.Commit(error);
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
