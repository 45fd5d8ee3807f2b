#pragma once
// Hands a file or an address to the desktop, which opens it with the user's
// chosen program (xdg-open). The program is started with an argument vector,
// never through a shell, and is not waited for.

#include <string>

class MJOSDesktop
{
public:
    // Starts the opener for the file path or address. False, with a message in
    // MJOSError::GetLastErrorText, when the opener is missing or cannot be started;
    // whether the opener then finds a program is its own business.
    static bool Open(const std::string& target);
};
