#pragma once
// Starts other programs: always with an argument vector (the program, looked
// up in PATH, then its arguments), never through a shell, so that no argument
// can change what runs.

#include <cstddef>
#include <string>
#include <vector>

class MJOSProcess
{
public:
    // Runs the program and waits for it. Answers 0 when it ran, with its exit
    // status in exitCode (-1 when a signal ended it), else the error number of
    // the start (ENOENT: the program is not installed; EINVAL: no program, or
    // an argument holding a NUL, which no program could be given whole).
    static int Run(const std::vector<std::string>& arguments, int& exitCode);
    // Starts the program and does not wait: it is reaped on a thread of its
    // own, so that no zombie is left. Answers 0 or the error number of the start.
    static int Start(const std::vector<std::string>& arguments);
    // Starts the program and waits for it at most waitMs milliseconds: a
    // program that ended by then gives its exit status in exitCode (-1 when
    // a signal ended it); one still running gives StillRunning and is reaped
    // on a thread of its own. Answers 0 or the error number of the start.
    static constexpr int StillRunning = -2;
    static int StartAndWatch(const std::vector<std::string>& arguments, int waitMs, int& exitCode);
    // Runs the program and waits for it, as Run, keeping what it writes to
    // its standard output in output: at most maxBytes, the rest is read and
    // dropped so that the program never blocks on a full pipe.
    static int RunAndRead(const std::vector<std::string>& arguments, std::string& output,
                          int& exitCode, std::size_t maxBytes = 65536);
};
