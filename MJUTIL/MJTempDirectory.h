#pragma once
// Files, folders and paths: temporary files and folders, creating folder
// paths, splitting paths and addresses, the user's folders, loading a text
// file whole and the table of media file types. Including this header gives
// all of them.

#include "MJUTIL/MJCreateDirectory.h"
#include "MJUTIL/MJMediaType.h"
#include "MJUTIL/MJSplitURL.h"
#include "MJUTIL/MJString.h"
#include "MJUTIL/MJSystemInfo.h"
#include "MJUTIL/MJTempFile.h"
#include "MJUTIL/MJTextFileLoader.h"

// A temporary folder of its own: created private (0700) in the temporary
// folder under a unique name that starts with the prefix, and removed with
// everything in it when the object goes.
class MJTempDirectory
{
public:
    // A null or empty prefix means "MJT".
    explicit MJTempDirectory(const char* prefix = nullptr);
    MJTempDirectory(const MJTempDirectory&) = delete;
    MJTempDirectory& operator=(const MJTempDirectory&) = delete;
    // Removes the folder and everything below it. Symbolic links inside are
    // removed, never followed, and the current folder of the process is left
    // alone.
    ~MJTempDirectory();

    // False when the folder could not be created; the path is then empty (the
    // reason went to the trace output), so nothing is ever written into a
    // folder someone else may own.
    bool IsCreated() const { return m_path.GetLength() > 0; }

    operator const char*() const { return m_path; }
    const MJString& GetPath() const { return m_path; }

private:
    MJString m_path;
};
