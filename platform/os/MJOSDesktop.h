#pragma once
// Hands a file or an address to the desktop, which opens it with the user's
// chosen program (xdg-open). The program is started with an argument vector,
// never through a shell. It is waited for a moment only: an opener that
// fails at once (no program for the file, the file gone) is reported; one
// still busy then has handed the file on and is left to run.

#include <functional>
#include <string>

class MJOSDesktop
{
public:
    // Starts the opener for the file path or address. False, with a message in
    // MJOSError::GetLastErrorText saying why, when the opener is missing,
    // cannot be started, or says at once that it could not open the target.
    static bool Open(const std::string& target);
    // Why an opener (xdg-open, xdg-email) that ended with the exit code
    // failed, in words for the user; handler names the program the opener
    // handed the target to, when it is known.
    static std::string DescribeOpenerFailure(const std::string& program, int exitCode,
                                             const std::string& handler = {});
    // The desktop entry of the program this desktop opens the file path or
    // address with (xdg-mime's answer, as "viewer.desktop"); empty when the
    // desktop does not say.
    static std::string FindOpeningProgram(const std::string& target);

    // Tests: Open hands the target to this function instead of starting the
    // opener, and answers what it answers; empty: really.
    using Opener = std::function<bool(const std::string& target)>;
    static void SetOpener(Opener opener);
};
