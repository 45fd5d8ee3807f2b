#include "platform/os/MJOSDesktop.h"

#include "platform/os/MJOSError.h"

#include <cerrno>
#include <spawn.h>
#include <sys/wait.h>
#include <system_error>
#include <thread>
#include <vector>

extern char** environ;

namespace
{
// Starts the program (looked up in PATH) with the arguments and reaps it on a
// thread of its own, so that the caller does not wait and no zombie is left.
bool StartProgram(const std::string& program, const std::vector<std::string>& arguments)
{
    std::vector<std::string> texts;
    texts.push_back(program);
    texts.insert(texts.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& text : texts)
        argv.push_back(text.data());
    argv.push_back(nullptr);

    pid_t pid = 0;
    int error = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
    if (error != 0)
    {
        if (error == ENOENT)
            return MJOSError::Record("Could not start \"" + program +
                                         "\": it is not installed (install xdg-utils)",
                                     error);
        return MJOSError::RecordFailure("start", program, error);
    }
    try
    {
        std::thread(
            [pid]()
            {
                int status = 0;
                while (waitpid(pid, &status, 0) < 0 && errno == EINTR)
                {
                }
            })
            .detach();
    }
    catch (const std::system_error&)
    {
        // Without a thread the child stays a zombie until we exit; it was started.
    }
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
    return StartProgram("xdg-open", {argument});
}
