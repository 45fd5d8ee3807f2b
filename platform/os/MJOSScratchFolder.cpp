#include "platform/os/MJOSScratchFolder.h"

#include "platform/os/MJOSError.h"
#include "platform/os/MJOSPath.h"
#include "platform/os/MJOSTemp.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace
{
// Each scratch folder holds this file; a program holds the folder by a lock
// on it, which the system ends when the program ends, killed or not.
const char* const HoldName = ".hold";

// Creating a folder and taking its hold, and looking for folders to remove,
// happen under a lock on this file of the root, so that a cleaner never sees
// a folder between its making and its hold.
const char* const RootLockName = ".lock";

class RootLock
{
public:
    explicit RootLock(const std::string& root)
    {
        m_fd = open(MJOSPath::Join(root, RootLockName).c_str(),
                    O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (m_fd >= 0)
            while (flock(m_fd, LOCK_EX) != 0 && errno == EINTR)
                ;
    }
    RootLock(const RootLock&) = delete;
    RootLock& operator=(const RootLock&) = delete;
    ~RootLock()
    {
        if (m_fd >= 0)
            close(m_fd);
    }
    bool IsHeld() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};

void RemoveTree(const std::string& path)
{
    std::error_code error;
    std::filesystem::remove_all(path, error);
}
} // namespace

std::string MJOSScratchFolder::GetRoot()
{
    const std::string root =
        MJOSPath::Join(MJOSTemp::GetTemporaryFolder(), "ondrel-" + std::to_string(getuid()));
    if (mkdir(root.c_str(), 0700) != 0 && errno != EEXIST)
    {
        MJOSError::RecordFailure("create the scratch folder", root, errno);
        return std::string();
    }
    // In a shared temporary folder someone else may have made the name
    // first: only a folder of the user's own, open to no one else, will do.
    struct stat info = {};
    if (lstat(root.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != getuid() ||
        (info.st_mode & 077) != 0)
    {
        MJOSError::RecordFailure("use the scratch folder", root, EACCES);
        return std::string();
    }
    return root;
}

MJOSScratchFolder::MJOSScratchFolder(const std::string& prefix)
{
    const std::string root = GetRoot();
    if (root.empty())
        return;
    RootLock lock(root);
    if (!lock.IsHeld())
    {
        MJOSError::RecordFailure("lock the scratch folder", root, errno);
        return;
    }
    std::string path;
    if (!MJOSTemp::CreateFolder(path, prefix, root))
        return;
    m_hold = open(MJOSPath::Join(path, HoldName).c_str(),
                  O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (m_hold < 0 || flock(m_hold, LOCK_EX | LOCK_NB) != 0)
    {
        MJOSError::RecordFailure("hold the scratch folder", path, errno);
        if (m_hold >= 0)
            close(m_hold);
        m_hold = -1;
        RemoveTree(path);
        return;
    }
    m_path = path;
}

MJOSScratchFolder::~MJOSScratchFolder()
{
    if (!IsCreated())
        return;
    // Removed while still held, so that no cleaner takes it half gone.
    RemoveTree(m_path);
    close(m_hold);
}

bool MJOSScratchFolder::CreateFile(std::string& path, const std::string& prefix) const
{
    if (!IsCreated())
    {
        MJOSError::RecordFailure("create a file in the scratch folder", "(none)", ENOENT);
        return false;
    }
    return MJOSTemp::CreateFile(path, prefix, m_path);
}

int MJOSScratchFolder::RemoveAbandoned()
{
    const std::string root = GetRoot();
    if (root.empty())
        return 0;
    RootLock lock(root);
    if (!lock.IsHeld())
        return 0;
    std::vector<std::string> folders;
    if (DIR* dir = opendir(root.c_str()))
    {
        while (const dirent* entry = readdir(dir))
        {
            const std::string name = entry->d_name;
            if (name == "." || name == ".." || name == RootLockName)
                continue;
            folders.push_back(MJOSPath::Join(root, name));
        }
        closedir(dir);
    }
    int removed = 0;
    for (const std::string& folder : folders)
    {
        struct stat info = {};
        if (lstat(folder.c_str(), &info) != 0)
            continue;
        if (S_ISDIR(info.st_mode))
        {
            // A folder whose hold nobody keeps is a killed run's.
            const int hold =
                open(MJOSPath::Join(folder, HoldName).c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
            if (hold >= 0 && flock(hold, LOCK_EX | LOCK_NB) != 0)
            {
                close(hold);
                continue;
            }
            if (hold >= 0)
                close(hold);
        }
        RemoveTree(folder);
        ++removed;
    }
    return removed;
}
