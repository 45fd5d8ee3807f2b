/*
 * Replaces a file by writing a temporary one in the same folder and renaming it over the target.
 * Begin resolves the links, clears leftovers of earlier saves and opens the temporary file; Write
 * and WriteAt fill it; Commit gives it a name if it has none, renames it and closes it. The open
 * descriptor m_fd marks an active save, and m_temporary is empty while there is no named file to
 * remove. A failed write or a failed step of Commit goes through Fail, which abandons the save, so
 * later writes answer EBADF until the next Begin.
 */
#include "platform/os/MJOSSaveFile.h"

#include "platform/os/MJOSError.h"
#include "platform/os/MJOSPath.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
std::atomic<MJOSSaveFile::StepHook> s_stepHook{nullptr};
std::atomic<MJOSSaveFile::RenameHook> s_renameHook{nullptr};
// A plain tally that orders no other data, so relaxed access is enough.
std::atomic<unsigned long> s_flushes{0};

const char RandomLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr size_t RandomLength = 12;
const char TemporaryEnd[] = ".tmp";
// Long names are cut so that the temporary name stays within the system's limit.
constexpr size_t MaxNameInTemporary = 200;
// ResolveLinks looks at up to 41 paths, so a chain of 40 links still resolves and one of 41 fails
// with ELOOP.
constexpr int MaxLinks = 40;
// Written in blocks so that a test can stop a save between them.
constexpr size_t WriteBlock = 1 << 16;

// For "a.txt" this gives ".a.txt.". With a name cut to 200 bytes the whole temporary name is at
// most 1 + 200 + 1 + 12 + 4 = 218 bytes.
std::string TemporaryPrefix(const std::string& name)
{
    return "." + name.substr(0, MaxNameInTemporary) + ".";
}

bool IsRandomLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// Whether entry is named as a temporary file of a save of the target called name.
bool IsTemporaryName(const std::string& entry, const std::string& prefix)
{
    size_t endLength = sizeof(TemporaryEnd) - 1;
    // The exact length keeps targets apart: for "a.txt" it is 7 + 12 + 4 = 23 bytes, so the prefix
    // ".a." of a target "a", which also begins that name, does not match because it wants 19.
    if (entry.size() != prefix.size() + RandomLength + endLength ||
        entry.compare(0, prefix.size(), prefix) != 0 ||
        entry.compare(entry.size() - endLength, endLength, TemporaryEnd) != 0)
        return false;
    for (size_t i = prefix.size(); i < prefix.size() + RandomLength; ++i)
        if (!IsRandomLetter(entry[i]))
            return false;
    return true;
}

// Each byte picks one of the 62 letters by remainder: 255 % 62 is 7, which gives "H". The result
// has to stay within IsRandomLetter's set, or RemoveLeftovers would not recognise the file.
std::string RandomPart()
{
    unsigned char bytes[RandomLength];
    size_t got = 0;
    while (got < sizeof(bytes))
    {
        ssize_t n = getrandom(bytes + got, sizeof(bytes) - got, 0);
        if (n < 0)
        {
            if (errno == EINTR)
                continue;
            break;
        }
        got += static_cast<size_t>(n);
    }
    std::string part;
    for (unsigned char byte : bytes)
        part += RandomLetters[byte % (sizeof(RandomLetters) - 1)];
    return part;
}

// Removes the temporary files that earlier saves of the target left behind: a
// save killed after naming its file, or one from a file system without unnamed
// files. A file still locked belongs to a save that is running, and anything
// that is not a plain file of this user is someone else's: both stay.
void RemoveLeftovers(const std::string& folder, const std::string& name)
{
    int folderFd = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd < 0)
        return;
    // From here the stream owns folderFd: closedir closes it, and only a failed fdopendir leaves
    // that to this function.
    DIR* dir = fdopendir(folderFd);
    if (dir == nullptr)
    {
        close(folderFd);
        return;
    }
    std::string prefix = TemporaryPrefix(name);
    while (dirent* entry = readdir(dir))
    {
        std::string entryName = entry->d_name;
        if (!IsTemporaryName(entryName, prefix))
            continue;
        // O_NONBLOCK keeps the open from waiting on a FIFO that has such a name, and O_NOFOLLOW
        // refuses a symbolic link.
        int fd = openat(folderFd, entryName.c_str(),
                        O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
        if (fd < 0)
            continue;
        struct stat opened, named;
        // The order matters: the name is looked up again only after the lock is taken, since a
        // save may have finished and renamed its file between the open and the lock. Device and
        // inode must still match, so that the unlink hits the file that was locked.
        if (fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && opened.st_uid == geteuid() &&
            opened.st_nlink == 1 && flock(fd, LOCK_EX | LOCK_NB) == 0 &&
            fstatat(folderFd, entryName.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
            named.st_dev == opened.st_dev && named.st_ino == opened.st_ino)
            unlinkat(folderFd, entryName.c_str(), 0);
        close(fd);
    }
    closedir(dir);
}

bool WriteAll(int fd, const char* data, size_t left)
{
    // 150000 bytes go out as blocks of 65536, 65536 and 18928, with a test step before each. A
    // short write only moves data forward, and a size of zero succeeds at once.
    while (left > 0)
    {
        MJOSSaveFile::TestStep();
        ssize_t n = write(fd, data, left < WriteBlock ? left : WriteBlock);
        if (n < 0)
        {
            if (errno == EINTR)
                continue;
            return false;
        }
        // A write that takes nothing sets no errno, so one is given here; retrying instead could
        // loop for ever.
        if (n == 0)
        {
            errno = ENOSPC;
            return false;
        }
        data += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}
} // namespace

MJOSSaveFile::~MJOSSaveFile()
{
    Abandon();
}

bool MJOSSaveFile::ResolveLinks(const std::string& path, std::string& resolved)
{
    std::string current = path;
    for (int links = 0; links <= MaxLinks; ++links)
    {
        struct stat status;
        if (lstat(current.c_str(), &status) != 0 || !S_ISLNK(status.st_mode))
        {
            resolved = current;
            return true;
        }
        std::string target(PATH_MAX, '\0');
        ssize_t length = readlink(current.c_str(), target.data(), target.size());
        if (length < 0)
            return MJOSError::RecordFailure("follow the link", current, errno);
        // readlink cuts a long target silently, so a completely filled buffer counts as too long.
        if (static_cast<size_t>(length) >= target.size())
            return MJOSError::RecordFailure("follow the link", current, ENAMETOOLONG);
        target.resize(static_cast<size_t>(length));
        if (target.empty())
            return MJOSError::RecordFailure("follow the link", current, ENOENT);
        // A relative target is taken from the link's own folder: "/a/link" pointing to "b/c"
        // continues with "/a/b/c".
        current = MJOSPath::IsAbsolute(target)
                      ? target
                      : MJOSPath::Join(MJOSPath::GetFolder(current), target);
    }
    return MJOSError::RecordFailure("follow the links of", path, ELOOP);
}

// The error comes in by value, so the clean-up cannot change it, and Abandon keeps m_target for
// the message.
bool MJOSSaveFile::Fail(const char* what, int error)
{
    Abandon();
    return MJOSError::RecordFailure(what, m_target, error);
}

bool MJOSSaveFile::CreateNamed(const std::string& folder, const std::string& name, unsigned mode)
{
    std::string prefix = TemporaryPrefix(name);
    for (int attempt = 0; attempt < 100; ++attempt)
    {
        std::string path = MJOSPath::Join(folder, prefix + RandomPart() + TemporaryEnd);
        int fd = open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd < 0)
        {
            if (errno == EEXIST)
                continue;
            return MJOSError::RecordFailure("create a temporary file for", m_target, errno);
        }
        // Locked at once, so that another save's clean-up leaves it alone; should
        // one have taken it in between, this name is given up.
        struct stat opened, named;
        // The inode comparison shows whether the path still names the file just locked; a cleaner
        // could have removed it before the lock was taken.
        if (flock(fd, LOCK_EX | LOCK_NB) != 0 || fstat(fd, &opened) != 0 ||
            lstat(path.c_str(), &named) != 0 || opened.st_ino != named.st_ino ||
            opened.st_dev != named.st_dev)
        {
            close(fd);
            continue;
        }
        m_fd = fd;
        m_temporary = path;
        return true;
    }
    return MJOSError::RecordFailure("create a temporary file for", m_target, EEXIST);
}

bool MJOSSaveFile::Begin(const std::string& path, bool privateFile, bool named)
{
    // A save still open on this object is dropped first, so one object can serve several saves in
    // turn.
    Abandon();
    m_target.clear();
    if (!ResolveLinks(path, m_target))
        return false;
    std::string name = MJOSPath::GetFileName(m_target);
    if (name.empty())
        return MJOSError::RecordFailure("write", m_target, EISDIR);
    struct stat old;
    m_replacing = stat(m_target.c_str(), &old) == 0;
    if (m_replacing && S_ISDIR(old.st_mode))
        return MJOSError::RecordFailure("write", m_target, EISDIR);
    // Only the permission bits are kept, with set-user-ID, set-group-ID and sticky: a regular
    // file's 0100644 becomes 0644.
    m_oldMode = m_replacing ? (old.st_mode & 07777) : 0;
    m_private = privateFile;
    m_folder = MJOSPath::GetFolder(m_target);

    RemoveLeftovers(m_folder, name);
    unsigned mode = privateFile ? 0600 : 0666;
    if (!named)
    {
        // Unnamed until complete; the name comes from /proc at the end, so
        // without it the file could never be put in place.
        if (access("/proc/self/fd", X_OK) == 0)
            m_fd = open(m_folder.empty() ? "." : m_folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC,
                        mode);
        // The lock is taken while the file has no name, so it is already held when Commit makes
        // the file visible to other saves' clean-up.
        if (m_fd >= 0 && flock(m_fd, LOCK_EX | LOCK_NB) != 0)
        {
            close(m_fd);
            m_fd = -1;
        }
    }
    // Reached when a named file was asked for, when /proc cannot be used, or when the unnamed file
    // could not be opened or locked.
    if (m_fd < 0 && !CreateNamed(m_folder, name, mode))
        return false;
    // The umask trims the mode given to open, so a replaced file's permissions are set explicitly.
    if (m_replacing && !privateFile && fchmod(m_fd, m_oldMode) != 0)
        return Fail("keep the permissions of", errno);
    TestStep();
    return true;
}

bool MJOSSaveFile::Write(const void* data, size_t size)
{
    if (m_fd < 0)
        return MJOSError::RecordFailure("write", m_target, EBADF);
    if (!WriteAll(m_fd, static_cast<const char*>(data), size))
        return Fail("write", errno);
    return true;
}

bool MJOSSaveFile::WriteAt(uint64_t offset, const void* data, size_t size)
{
    if (m_fd < 0)
        return MJOSError::RecordFailure("write", m_target, EBADF);
    const char* bytes = static_cast<const char*>(data);
    while (size > 0)
    {
        // pwrite leaves the file position alone, so a later Write goes on where the last one
        // ended.
        ssize_t n = pwrite(m_fd, bytes, size, static_cast<off_t>(offset));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return Fail("write", n < 0 ? errno : ENOSPC);
        bytes += n;
        offset += static_cast<uint64_t>(n);
        size -= static_cast<size_t>(n);
    }
    return true;
}

bool MJOSSaveFile::Commit()
{
    if (m_fd < 0)
        return MJOSError::RecordFailure("write", m_target, EBADF);
    // A writer of a named file may have made it anew: the permissions again.
    if (m_replacing && !m_private && fchmod(m_fd, m_oldMode) != 0)
        return Fail("keep the permissions of", errno);
    if (m_durable)
    {
        // Flushed before the rename, so that after a machine crash the target's name does not lead
        // to contents that never reached the disk.
        if (fsync(m_fd) != 0)
            return Fail("write", errno);
        s_flushes.fetch_add(1, std::memory_order_relaxed);
    }
    TestStep();
    if (m_temporary.empty())
    {
        std::string self = "/proc/self/fd/" + std::to_string(m_fd);
        std::string prefix = TemporaryPrefix(MJOSPath::GetFileName(m_target));
        for (int attempt = 0; attempt < 100 && m_temporary.empty(); ++attempt)
        {
            std::string path = MJOSPath::Join(m_folder, prefix + RandomPart() + TemporaryEnd);
            // linkat cannot replace an existing name, hence a temporary name first and a rename
            // after. AT_SYMLINK_FOLLOW makes it link the open file behind the /proc entry rather
            // than the entry itself.
            if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0)
                m_temporary = path;
            else if (errno != EEXIST)
                return Fail("name the temporary file of", errno);
        }
        if (m_temporary.empty())
            return Fail("name the temporary file of", EEXIST);
    }
    TestStep();
    if (RenameHook hook = s_renameHook.load())
        hook(m_temporary);
    if (rename(m_temporary.c_str(), m_target.c_str()) != 0)
        return Fail("replace", errno);
    // The name is gone after the rename; cleared, it cannot be unlinked by a later Abandon.
    m_temporary.clear();
    TestStep();
    // Make the rename itself durable; a failure here loses nothing already renamed.
    if (m_durable)
    {
        int folderFd =
            open(m_folder.empty() ? "." : m_folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (folderFd >= 0)
        {
            fsync(folderFd);
            s_flushes.fetch_add(1, std::memory_order_relaxed);
            close(folderFd);
        }
    }
    // Closing also ends the lock, and -1 makes the destructor's Abandon do nothing.
    close(m_fd);
    m_fd = -1;
    return true;
}

void MJOSSaveFile::Abandon()
{
    if (m_fd < 0)
        return;
    // unlink and close may change errno, so the caller gets back the value it had before.
    int error = errno;
    if (!m_temporary.empty())
        unlink(m_temporary.c_str());
    m_temporary.clear();
    close(m_fd);
    m_fd = -1;
    errno = error;
}

void MJOSSaveFile::SetTestStepHook(StepHook hook)
{
    s_stepHook.store(hook);
}

void MJOSSaveFile::TestStep()
{
    // The hook is loaded once, so clearing it from another thread between the test and the call
    // cannot lead to a null call.
    if (StepHook hook = s_stepHook.load())
        hook();
}

void MJOSSaveFile::SetTestHookBeforeRename(RenameHook hook)
{
    s_renameHook.store(hook);
}

unsigned long MJOSSaveFile::GetTestFlushCount()
{
    return s_flushes.load(std::memory_order_relaxed);
}
