#include "platform/os/MJOSDesktop.h"

#include "platform/os/MJOSError.h"

#include "platform/os/MJOSProcess.h"

#include <cctype>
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

// The first line the program writes, without its end; empty when it fails.
std::string FirstLineOf(const std::vector<std::string>& arguments)
{
    std::string output;
    int exitCode = -1;
    if (MJOSProcess::RunAndRead(arguments, output, exitCode, 4096) != 0 || exitCode != 0)
        return {};
    return output.substr(0, output.find_first_of(";\r\n"));
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The scheme of an address ("https" of "https://..."); empty for a path.
std::string SchemeOf(const std::string& target)
{
    const std::size_t colon = target.find(':');
    if (colon == 0 || colon == std::string::npos)
        return {};
    for (std::size_t i = 0; i < colon; ++i)
    {
        const char c = target[i];
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.')
            return {};
    }
    return target.substr(0, colon);
}

// The path of a file address, its fragment and query left out.
std::string PathOfFileAddress(const std::string& address)
{
    const std::size_t start = std::string("file://").size();
    const std::string encoded = address.substr(start, address.find_first_of("#?") - start);
    std::string path;
    for (std::size_t i = 0; i < encoded.size(); ++i)
    {
        if (encoded[i] == '%' && i + 2 < encoded.size() && HexDigit(encoded[i + 1]) >= 0 &&
            HexDigit(encoded[i + 2]) >= 0)
        {
            path += static_cast<char>(HexDigit(encoded[i + 1]) * 16 + HexDigit(encoded[i + 2]));
            i += 2;
        }
        else
            path += encoded[i];
    }
    return path;
}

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
    {
        // The program it handed the target to failed: name it, so that the
        // user knows what to mend or to use instead.
        const std::string handler = exitCode == 4 && !arguments.empty()
                                        ? MJOSDesktop::FindOpeningProgram(arguments.back())
                                        : std::string();
        return MJOSError::Record(MJOSDesktop::DescribeOpenerFailure(program, exitCode, handler),
                                 EIO);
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
    Opener opener;
    {
        std::lock_guard<std::mutex> guard(g_opener_lock);
        opener = g_opener;
    }
    if (opener)
        return opener(argument);
    return StartProgram("xdg-open", {argument});
}

std::string MJOSDesktop::FindOpeningProgram(const std::string& target)
{
    const std::string scheme = SchemeOf(target);
    std::string type;
    if (scheme.empty())
        type = FirstLineOf({"xdg-mime", "query", "filetype", target});
    else if (scheme == "file")
        type = FirstLineOf({"xdg-mime", "query", "filetype", PathOfFileAddress(target)});
    else
        type = "x-scheme-handler/" + scheme;
    if (type.empty())
        return {};
    return FirstLineOf({"xdg-mime", "query", "default", type});
}

std::string MJOSDesktop::DescribeOpenerFailure(const std::string& program, int exitCode,
                                               const std::string& handler)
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
        if (handler.empty())
            return "\"" + program +
                   "\" started the program this desktop opens it with, and that program failed.";
        return "\"" + program + "\" started \"" + handler +
               "\", the program this desktop opens it with, and that program failed.";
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
