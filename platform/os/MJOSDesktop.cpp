#include "platform/os/MJOSDesktop.h"

#include "platform/os/MJOSError.h"

#include "platform/os/MJOSProcess.h"

#include <cerrno>
#include <mutex>
#include <utility>
#include <vector>

namespace
{
std::mutex g_opener_lock;
MJOSDesktop::Opener g_opener;

// Starts the program and does not wait for it.
bool StartProgram(const std::string& program, const std::vector<std::string>& arguments)
{
    std::vector<std::string> texts;
    texts.push_back(program);
    texts.insert(texts.end(), arguments.begin(), arguments.end());
    int error = MJOSProcess::Start(texts);
    if (error == ENOENT)
        return MJOSError::Record(
            "Could not start \"" + program + "\": it is not installed (install xdg-utils)", error);
    if (error != 0)
        return MJOSError::RecordFailure("start", program, error);
    return true;
}
} // namespace

bool MJOSDesktop::Open(const std::string& target)
{
    if (target.empty())
        return MJOSError::Record("Nothing to open: the name is empty", EINVAL);
    if (target.find('\0') != std::string::npos)
        return MJOSError::Record("Could not open a name holding a zero character", EINVAL);
    // The opener would read a leading "-" as an option of its own; as a path
    // relative to the current folder it means the same file.
    std::string argument = target[0] == '-' ? "./" + target : target;
    Opener opener;
    {
        std::lock_guard<std::mutex> guard(g_opener_lock);
        opener = g_opener;
    }
    if (opener)
        return opener(argument);
    return StartProgram("xdg-open", {argument});
}

void MJOSDesktop::SetOpener(Opener opener)
{
    std::lock_guard<std::mutex> guard(g_opener_lock);
    g_opener = std::move(opener);
}
