#pragma once
// Files and folders. Every operation answers false on failure, leaves errno as
// the system set it, and records a readable message for the calling thread
// (MJOSError::GetLastErrorText), so that callers can report what went wrong.

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

struct MJOSFileInfo
{
    bool m_isFolder = false;
    bool m_isFile = false; // a regular file
    bool m_isLink = false; // the path itself is a symbolic link (the rest describes its target)
    uint64_t m_size = 0;
    int64_t m_modifiedSeconds = 0; // since 1970-01-01 UTC
    uint32_t m_modifiedNanoseconds = 0;
};

struct MJOSFolderEntry
{
    std::string m_name;
    bool m_isFolder = false; // symbolic links count as what they point to
};

class MJOSFile
{
public:
    static bool Exists(const std::string& path);
    static bool IsFolder(const std::string& path);
    static bool IsFile(const std::string& path);
    static bool GetInfo(const std::string& path, MJOSFileInfo& info);
    static bool GetSize(const std::string& path, uint64_t& size);
    static bool GetModificationTime(const std::string& path, int64_t& seconds);

    // Opens a file for reading. Only a regular file (or a link to one) is
    // opened: a folder, a device, a pipe or a socket is refused with a message,
    // without waiting on it (an ordinary open of a pipe waits for a writer for
    // ever, and a device such as the zero device never ends). Answers the open
    // descriptor, to be closed with CloseDescriptor, and the file's size when
    // opened; -1 on failure. Every reader of the user's files opens through here.
    static int OpenForReading(const std::string& path, uint64_t& size);
    static void CloseDescriptor(int descriptor);
    // The same, as a C stream for binary reading, to be closed with fclose.
    static std::FILE* OpenStreamForReading(const std::string& path, uint64_t& size);

    // The whole regular file as bytes (opened as above), never more than its
    // size when opened. A file larger than maxSize is refused unread.
    static bool ReadWholeFile(const std::string& path, std::string& contents,
                              uint64_t maxSize = UINT64_MAX);
    static bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& contents,
                              uint64_t maxSize = UINT64_MAX);
    // Writes a temporary file in the target's folder, flushes it to the disk and
    // renames it over the target, so that readers see the old file or the new
    // one, never a part (MJOSSaveFile: links are followed, leftovers of killed
    // saves removed). On failure the old file is untouched. A private file is
    // readable by its owner only; otherwise a new file gets the usual
    // permissions and a replaced one keeps its own.
    static bool WriteFileAtomically(const std::string& path, const std::string& contents,
                                    bool privateFile = false);

    static bool DeleteFile(const std::string& path);
    // Replaces an existing target (within one file system).
    static bool Rename(const std::string& from, const std::string& to);
    // One folder; false when its parent is missing or the name exists.
    static bool CreateFolder(const std::string& path);
    // Every missing level; true when the whole path is a folder afterwards.
    static bool CreateFolders(const std::string& path);
    // An empty folder.
    static bool DeleteFolder(const std::string& path);
    // The folder and everything in it. Symbolic links are removed, never followed,
    // and the process's current folder is left alone.
    static bool RemoveFolderRecursively(const std::string& path);

    // The entries of a folder whose names match the pattern, sorted by name;
    // "." and ".." are never listed.
    static bool ListFolder(const std::string& folder, const std::string& pattern,
                           std::vector<MJOSFolderEntry>& entries);
    // "*" matches any run of characters, "?" one; letters match without regard
    // to ASCII case; "*.*" matches every name, dotted or not.
    static bool MatchPattern(const std::string& name, const std::string& pattern);

    // Tests only: called by every atomic save (MJOSSaveFile) after the temporary
    // file is complete and named, before it is renamed over the target; null
    // removes it.
    using RenameHook = void (*)(const std::string& temporaryPath);
    static void SetTestHookBeforeRename(RenameHook hook);
};
