#include "file/MJWin32File.h"

#include "platform/os/MJOSError.h"
#include "platform/os/MJOSFile.h"
#include "platform/os/MJOSPath.h"
#include "platform/os/MJOSSaveFile.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
std::atomic<int64_t> s_writeLimit{-1};

MJString Describe(const char* what, const MJString& path, int error)
{
    std::string text = std::string("Could not ") + what + " \"" + static_cast<const char*>(path) +
                       "\": " + MJOSError::GetSystemErrorText(error);
    return MJString(text.c_str());
}

// The saves begun by CreateTemporaryBeside, by the path of their temporary
// file, until ReplaceFile or DiscardTemporary ends them.
std::mutex& SavesLock()
{
    static auto* lock = new std::mutex;
    return *lock;
}

std::map<std::string, std::unique_ptr<MJOSSaveFile>>& Saves()
{
    static auto* saves = new std::map<std::string, std::unique_ptr<MJOSSaveFile>>;
    return *saves;
}

std::unique_ptr<MJOSSaveFile> TakeSave(const MJString& temporary)
{
    std::lock_guard<std::mutex> guard(SavesLock());
    auto found = Saves().find(static_cast<const char*>(temporary));
    if (found == Saves().end())
        return nullptr;
    std::unique_ptr<MJOSSaveFile> save = std::move(found->second);
    Saves().erase(found);
    return save;
}

// Whether path is the temporary file of a save that is still running.
bool IsSaveInProgress(const MJString& path)
{
    std::lock_guard<std::mutex> guard(SavesLock());
    return Saves().count(static_cast<const char*>(path)) != 0;
}

// Takes count bytes from the test limit; false when the limit is spent.
bool ChargeTestLimit(std::size_t count)
{
    int64_t limit = s_writeLimit.load();
    while (limit >= 0)
    {
        int64_t left = limit - static_cast<int64_t>(count);
        if (left < 0)
        {
            s_writeLimit.store(0);
            return false;
        }
        if (s_writeLimit.compare_exchange_weak(limit, left))
            return true;
    }
    return true;
}
} // namespace

MJWin32File::MJWin32File(const MJString& path) : m_path(path) {}

bool MJWin32File::Fail(const char* what, int error)
{
    m_error = Describe(what, m_path, error);
    m_failure = MJOSError::GetFileFailure(error, static_cast<const char*>(m_path));
    return false;
}

MJWin32File::~MJWin32File()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool MJWin32File::Open(bool write)
{
    if (m_fd >= 0)
        Close();
    m_writing = write;
    if (!write)
    {
        // Only a regular file is read: a pipe or a device is refused unopened.
        uint64_t size = 0;
        m_fd = MJOSFile::OpenForReading(static_cast<const char*>(m_path), size);
        if (m_fd < 0)
        {
            m_error = MJOSError::GetLastErrorText().c_str();
            m_failure = MJOSError::GetFileFailure(MJOSError::GetLastErrorNumber(),
                                                  static_cast<const char*>(m_path));
            return false;
        }
        m_failure = MJOSFileFailure::None;
        return true;
    }
    // Writing never follows a symbolic link: the files written are temporary
    // ones just made, and a link put in their place must not redirect the data.
    int flags =
        write ? (O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC) : (O_RDONLY | O_CLOEXEC);
    m_fd = ::open(m_path, flags, 0666);
    if (m_fd < 0)
        return Fail(write ? "create" : "open", errno);
    struct stat info;
    if (fstat(m_fd, &info) != 0 || !S_ISREG(info.st_mode))
    {
        ::close(m_fd);
        m_fd = -1;
        return Fail("open", EISDIR);
    }
    m_failure = MJOSFileFailure::None;
    return true;
}

bool MJWin32File::Close()
{
    if (m_fd < 0)
        return true;
    bool ok = true;
    // The temporary file of a save is flushed by the save itself before it
    // takes the target's place, and a failure is reported then: flushing it
    // here as well would wait on the disk twice for the same bytes.
    if (m_writing && !IsSaveInProgress(m_path) && fsync(m_fd) != 0)
        ok = Fail("write", errno);
    if (::close(m_fd) != 0 && ok)
        ok = Fail("write", errno);
    m_fd = -1;
    return ok;
}

bool MJWin32File::Read(void* buffer, std::size_t count)
{
    if (m_fd < 0)
        return false;
    auto* bytes = static_cast<char*>(buffer);
    while (count > 0)
    {
        ssize_t got = ::read(m_fd, bytes, count);
        if (got < 0 && errno == EINTR)
            continue;
        if (got == 0)
        {
            // Shorter than it was when opened: cut while it was read.
            m_error = "The file ends early";
            m_failure = MJOSFileFailure::Damaged;
            return false;
        }
        if (got < 0)
            return Fail("read", errno);
        bytes += got;
        count -= static_cast<std::size_t>(got);
    }
    return true;
}

bool MJWin32File::Write(const void* buffer, std::size_t count)
{
    if (m_fd < 0 || !m_writing)
        return false;
    MJOSSaveFile::TestStep();
    if (!ChargeTestLimit(count))
        return Fail("write", ENOSPC);
    const auto* bytes = static_cast<const char*>(buffer);
    while (count > 0)
    {
        ssize_t put = ::write(m_fd, bytes, count);
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return Fail("write", put == 0 ? ENOSPC : errno);
        bytes += put;
        count -= static_cast<std::size_t>(put);
    }
    return true;
}

bool MJWin32File::GetLength(uint64_t& length)
{
    struct stat info;
    if (m_fd < 0)
        return false;
    if (fstat(m_fd, &info) != 0)
        return Fail("examine", errno);
    length = static_cast<uint64_t>(info.st_size);
    return true;
}

bool MJWin32File::GetFileSizeAndTime(const MJString& path, unsigned long& size, unsigned long& time)
{
    struct stat info;
    if (stat(path, &info) != 0)
        return false;
    size = static_cast<unsigned long>(static_cast<uint64_t>(info.st_size) & 0xFFFFFFFFu);
    // Seconds and nanoseconds folded together: a rewrite within the same
    // second still changes the stamp.
    uint64_t stamp = static_cast<uint64_t>(info.st_mtim.tv_sec) * 1000003u +
                     static_cast<uint64_t>(info.st_mtim.tv_nsec);
    time = static_cast<unsigned long>((stamp ^ (stamp >> 32)) & 0xFFFFFFFFu);
    return true;
}

bool MJWin32File::CreateTemporaryBeside(const MJString& target, MJString& temporary,
                                        MJString& error, MJOSFileFailure* failure)
{
    auto save = std::make_unique<MJOSSaveFile>();
    if (!save->Begin(static_cast<const char*>(target), false, true))
    {
        error = MJOSError::GetLastErrorText().c_str();
        if (failure != nullptr)
            *failure = MJOSError::GetFileFailure(MJOSError::GetLastErrorNumber(),
                                                 static_cast<const char*>(target));
        return false;
    }
    temporary = save->GetTemporaryPath().c_str();
    std::lock_guard<std::mutex> guard(SavesLock());
    Saves()[save->GetTemporaryPath()] = std::move(save);
    return true;
}

bool MJWin32File::ReplaceFile(const MJString& temporary, const MJString& target, MJString& error,
                              MJOSFileFailure* failure)
{
    MJOSFileFailure ignored = MJOSFileFailure::None;
    MJOSFileFailure& reason = failure != nullptr ? *failure : ignored;
    std::unique_ptr<MJOSSaveFile> save = TakeSave(temporary);
    if (!save)
    {
        error = Describe("replace", target, ENOENT);
        reason = MJOSFileFailure::Other;
        return false;
    }
    std::string resolved;
    if (!MJOSSaveFile::ResolveLinks(static_cast<const char*>(target), resolved) ||
        resolved != save->GetTarget())
    {
        // Made for another file: it goes, and the target stays as it was.
        save->Abandon();
        error = Describe("replace", target, EINVAL);
        reason = MJOSFileFailure::Other;
        return false;
    }
    if (!save->Commit())
    {
        error = MJOSError::GetLastErrorText().c_str();
        reason = MJOSError::GetFileFailure(MJOSError::GetLastErrorNumber(),
                                           static_cast<const char*>(target));
        return false;
    }
    return true;
}

void MJWin32File::DiscardTemporary(const MJString& temporary)
{
    std::unique_ptr<MJOSSaveFile> save = TakeSave(temporary);
    if (save)
        save->Abandon();
}

void MJWin32File::SetTestWriteLimit(int64_t bytes)
{
    s_writeLimit.store(bytes < 0 ? -1 : bytes);
}
