#pragma once
// Hands a file or an address to the desktop, which opens it with the user's
// chosen program (xdg-open). The program is started with an argument vector,
// never through a shell, and is not waited for.

#include <functional>
#include <string>

class MJOSDesktop
{
public:
    // Starts the opener for the file path or address. False, with a message in
    // MJOSError::GetLastErrorText, when the opener is missing or cannot be started;
    // whether the opener then finds a program is its own business.
    static bool Open(const std::string& target);

    // Tests: Open hands the target to this function instead of starting the
    // opener, and answers what it answers; empty: really.
    using Opener = std::function<bool(const std::string& target)>;
    static void SetOpener(Opener opener);
};
