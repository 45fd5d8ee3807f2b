#pragma once
// Records of values over a compiled-file container: each record is an
// unnamed folder of the container's current folder, opened for writing or
// reading and closed again, so records come back in the order written.
// Inside a record, values follow one another: 32-bit little-endian integers
// and strings (a 32-bit byte count, then the bytes). Failures throw
// MJFileNonFatalException.

#include "MJUTIL/MJString.h"

#include <cstdint>

class MJCompiledFile;

class MJFolderFile
{
public:
    // The container stays the caller's and must be open.
    explicit MJFolderFile(MJCompiledFile* container);
    MJFolderFile(const MJFolderFile&) = delete;
    MJFolderFile& operator=(const MJFolderFile&) = delete;

    bool IsWriting() const;

    // A new record when writing, the next one when reading.
    void OpenRecord();
    // Unread values of the record are skipped.
    void CloseRecord();

    void ReadInt(int32_t& value);
    void WriteInt(int32_t value);
    // A count that the record's remaining bytes cannot hold fails before any
    // room is taken; the string keeps its old text.
    void ReadString(MJString& value);
    void WriteString(const MJString& value);

private:
    MJCompiledFile* m_container;
};
