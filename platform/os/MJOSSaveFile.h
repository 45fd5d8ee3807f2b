#pragma once
// One save that replaces a file atomically: readers see the old file or the
// new one, never a part, and a save cut short (a crash, a kill, a full disk)
// leaves the old file whole.
//
// - The file written is the one the path names after its symbolic links are
//   followed: saving through a link replaces the linked file and keeps the link.
// - The new contents go to a temporary file in the target's folder, flushed to
//   the disk and then renamed over the target. Where the file system allows it
//   the temporary file has no name until it is complete (O_TMPFILE), so that a
//   process killed while writing leaves nothing behind.
// - A named temporary file is ".<target name>.<random>.tmp", locked while its
//   save runs. Each save first removes what earlier saves of the same target
//   left (such names, regular files of this user that no running save holds),
//   so that no leftover outlives the next save of the same file.
//
// Every operation answers false on failure and records a readable message
// (MJOSError::GetLastErrorText).

#include <cstddef>
#include <cstdint>
#include <string>

class MJOSSaveFile
{
public:
    MJOSSaveFile() = default;
    MJOSSaveFile(const MJOSSaveFile&) = delete;
    MJOSSaveFile& operator=(const MJOSSaveFile&) = delete;
    // An unfinished save is abandoned.
    ~MJOSSaveFile();

    // Begins the save of path. A private file is readable by its owner only;
    // otherwise a new file gets the usual permissions and a replaced one keeps
    // its own. A save whose temporary file is written by someone else through
    // its path (GetTemporaryPath) asks for a named one.
    bool Begin(const std::string& path, bool privateFile = false, bool named = false);
    bool IsActive() const { return m_fd >= 0; }
    // A save that need not outlive a crash of the machine (a scratch file that
    // is made again when wanted) is put in place without waiting for the disk:
    // it is still atomic for readers, but skips the flushes of the file and its
    // folder. Saves are durable unless told otherwise.
    void SetDurable(bool durable) { m_durable = durable; }
    bool IsDurable() const { return m_durable; }
    // The file the save replaces: the path with its symbolic links followed.
    const std::string& GetTarget() const { return m_target; }
    // The temporary file's path; empty while it has no name.
    const std::string& GetTemporaryPath() const { return m_temporary; }

    bool Write(const void* data, size_t size);
    bool Write(const std::string& data) { return Write(data.data(), data.size()); }
    // Overwrites bytes written earlier (a length known only at the end).
    bool WriteAt(uint64_t offset, const void* data, size_t size);
    // Flushes the temporary file and puts it in the target's place. After a
    // failure the target is as it was and the temporary file is gone.
    bool Commit();
    // Removes the temporary file; the target is left as it was.
    void Abandon();

    // The path with its symbolic links followed (the last element only: the
    // folders are reached through their links anyway). A path that names
    // nothing is answered as it is; a loop of links fails.
    static bool ResolveLinks(const std::string& path, std::string& resolved);

    // Tests only: called at every step of a save (the temporary file made,
    // each block written, before it is named, before it is renamed, after) and
    // by writers that write a named temporary file themselves, so that a test
    // can stop a saving process at any of them. Null removes it.
    using StepHook = void (*)();
    static void SetTestStepHook(StepHook hook);
    static void TestStep();
    // Tests only: called with the temporary file's path once it is complete and
    // named, before it is renamed over the target. Null removes it.
    using RenameHook = void (*)(const std::string& temporaryPath);
    static void SetTestHookBeforeRename(RenameHook hook);
    // Tests only: how many times saves of this process have flushed a file or
    // a folder to the disk.
    static unsigned long GetTestFlushCount();

private:
    bool Fail(const char* what, int error);
    bool CreateNamed(const std::string& folder, const std::string& name, unsigned mode);

    std::string m_target;
    std::string m_temporary;
    std::string m_folder;
    int m_fd = -1;
    bool m_replacing = false;
    bool m_private = false;
    bool m_durable = true;
    unsigned m_oldMode = 0;
};
