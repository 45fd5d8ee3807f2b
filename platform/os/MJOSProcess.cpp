#include "platform/os/MJOSProcess.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <future>
#include <memory>
#include <spawn.h>
#include <sys/wait.h>
#include <system_error>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace
{
// Starts the program; with actions, its files are set up by them.
int Spawn(const std::vector<std::string>& arguments, pid_t& pid,
          const posix_spawn_file_actions_t* actions = nullptr)
{
    if (arguments.empty() || arguments[0].empty())
        return EINVAL;
    // The program would see an argument cut at its first NUL, which is not
    // what the caller asked to pass.
    for (const std::string& argument : arguments)
        if (argument.find('\0') != std::string::npos)
            return EINVAL;
    std::vector<std::string> texts = arguments;
    std::vector<char*> argv;
    for (std::string& text : texts)
        argv.push_back(text.data());
    argv.push_back(nullptr);
    return posix_spawnp(&pid, texts[0].c_str(), actions, nullptr, argv.data(), environ);
}

// The exit code of the child, or -1 when a signal ended it or it cannot be waited for.
int Reap(pid_t pid)
{
    int status = 0;
    while (waitpid(pid, &status, 0) < 0)
    {
        if (errno != EINTR)
            return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
} // namespace

int MJOSProcess::Run(const std::vector<std::string>& arguments, int& exitCode)
{
    exitCode = -1;
    pid_t pid = 0;
    int error = Spawn(arguments, pid);
    if (error != 0)
        return error;
    exitCode = Reap(pid);
    return 0;
}

int MJOSProcess::Start(const std::vector<std::string>& arguments)
{
    pid_t pid = 0;
    int error = Spawn(arguments, pid);
    if (error != 0)
        return error;
    try
    {
        std::thread([pid]() { Reap(pid); }).detach();
    }
    catch (const std::system_error&)
    {
        // Without a thread the child stays a zombie until we exit; it was started.
    }
    return 0;
}

int MJOSProcess::StartAndWatch(const std::vector<std::string>& arguments, int waitMs, int& exitCode)
{
    exitCode = StillRunning;
    pid_t pid = 0;
    int error = Spawn(arguments, pid);
    if (error != 0)
        return error;
    auto ended = std::make_shared<std::promise<int>>();
    std::future<int> code = ended->get_future();
    try
    {
        std::thread([pid, ended]() { ended->set_value(Reap(pid)); }).detach();
    }
    catch (const std::system_error&)
    {
        // Without a thread the child is waited for here.
        exitCode = Reap(pid);
        return 0;
    }
    if (code.wait_for(std::chrono::milliseconds(std::max(waitMs, 0))) == std::future_status::ready)
        exitCode = code.get();
    return 0;
}

int MJOSProcess::RunAndRead(const std::vector<std::string>& arguments, std::string& output,
                            int& exitCode, std::size_t maxBytes)
{
    output.clear();
    exitCode = -1;
    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC) != 0)
        return errno;
    posix_spawn_file_actions_t actions;
    int error = posix_spawn_file_actions_init(&actions);
    if (error == 0)
    {
        // The child's standard output is the pipe; dup2 clears close-on-exec
        // on the copy only.
        error = posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
        pid_t pid = 0;
        if (error == 0)
            error = Spawn(arguments, pid, &actions);
        posix_spawn_file_actions_destroy(&actions);
        close(pipeEnds[1]);
        if (error == 0)
        {
            char buffer[4096];
            for (;;)
            {
                const ssize_t got = read(pipeEnds[0], buffer, sizeof buffer);
                if (got < 0 && errno == EINTR)
                    continue;
                if (got <= 0)
                    break;
                const std::size_t room = maxBytes - std::min(maxBytes, output.size());
                output.append(buffer, std::min(room, static_cast<std::size_t>(got)));
            }
            exitCode = Reap(pid);
        }
    }
    else
        close(pipeEnds[1]);
    close(pipeEnds[0]);
    return error;
}
