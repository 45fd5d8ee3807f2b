#include "platform/os/MJOSDesktop.h"

#include "platform/os/MJOSError.h"

#include "platform/os/MJOSProcess.h"

#include <cerrno>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace
{
std::mutex g_opener_lock;
MJOSDesktop::Opener g_opener;

// How long an opener is given to say it failed: one that finds no program
// for the file ends at once, one that hands the file on may stay with it.
constexpr int ms_opener_wait_ms = 1500;

// Starts the program and waits a moment for it to fail.
bool StartProgram(const std::string& program, const std::vector<std::string>& arguments)
{
    std::vector<std::string> texts;
    texts.push_back(program);
    texts.insert(texts.end(), arguments.begin(), arguments.end());
    int exitCode = MJOSProcess::StillRunning;
    int error = MJOSProcess::StartAndWatch(texts, ms_opener_wait_ms, exitCode);
    if (error == ENOENT)
        return MJOSError::Record(
            "Could not start \"" + program + "\": it is not installed (install xdg-utils)", error);
    if (error != 0)
        return MJOSError::RecordFailure("start", program, error);
    if (exitCode != 0 && exitCode != MJOSProcess::StillRunning)
        return MJOSError::Record(MJOSDesktop::DescribeOpenerFailure(program, exitCode), EIO);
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

std::string MJOSDesktop::DescribeOpenerFailure(const std::string& program, int exitCode)
{
    // The exit codes the desktop's openers document.
    switch (exitCode)
    {
    case 1:
        return "\"" + program + "\" did not understand what it was asked to open.";
    case 2:
        return "The file is not there.";
    case 3:
        return "This desktop has no program set up for it (\"" + program + "\" found none).";
    case 4:
        return "The program this desktop opens it with failed to start.";
    case -1:
        return "\"" + program + "\" was stopped before it could open it.";
    default:
        return "\"" + program + "\" ended with code " + std::to_string(exitCode) + ".";
    }
}

void MJOSDesktop::SetOpener(Opener opener)
{
    std::lock_guard<std::mutex> guard(g_opener_lock);
    g_opener = std::move(opener);
}
