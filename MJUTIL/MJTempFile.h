#pragma once
// A temporary file of its own: created empty and private (0600) in the
// temporary folder under a unique name that starts with the prefix, and
// deleted with the object unless it was released. The file exists from the
// constructor on, so no one else can take the name in between; callers simply
// write over it.

#include "MJUTIL/MJString.h"

class MJTempFile
{
public:
    // A null or empty prefix means "MJT".
    explicit MJTempFile(const char* prefix = nullptr);
    MJTempFile(const MJTempFile&) = delete;
    MJTempFile& operator=(const MJTempFile&) = delete;
    // Deletes the file unless it was released.
    ~MJTempFile();

    // The file survives the object.
    void ReleaseFile() { m_delete = false; }
    // False when no file could be created; the name is then empty (the reason
    // went to the trace output).
    bool IsCreated() const { return m_fileName.GetLength() > 0; }

    operator const char*() const { return m_fileName; }
    const MJString& GetFileName() const { return m_fileName; }

private:
    MJString m_fileName;
    bool m_delete = true;
};
