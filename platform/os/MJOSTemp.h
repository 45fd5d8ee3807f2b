#pragma once
// Temporary files and folders. Both are created on the spot with a unique name
// and kept: a name is never handed out without the file or folder behind it,
// so that no one else can slip their own in between.

#include <string>

class MJOSTemp
{
public:
    // $TMPDIR when set and not empty, else "/tmp".
    static std::string GetTemporaryFolder();
    // The variable "TEMP" as callers that read it expect it; when it is unset or
    // empty, the temporary folder above.
    static std::string GetTEMPFolder();

    // Creates "<folder>/<prefix>XXXXXX" (readable by the owner only) and keeps
    // it. An empty folder means the temporary folder; an empty prefix means
    // "MJT". A prefix holding "/" is refused. False, with path untouched and
    // MJOSError::GetLastErrorText set, when nothing could be created.
    static bool CreateFile(std::string& path, const std::string& prefix = std::string(),
                           const std::string& folder = std::string());
    // The same for a folder (open to the owner only).
    static bool CreateFolder(std::string& path, const std::string& prefix = std::string(),
                             const std::string& folder = std::string());
};
