#pragma once
// Small services of the desktop: mail through the user's mail program, help
// topics in the desktop's browser, and a description of the machine. (The
// settings store, the documents folder and opening files and addresses are
// the operating-system layer's: MJOSSettings, MJOSUserFolders, MJOSDesktop.)
//
// Programs are started with an argument vector, never through a shell.
// Tests put a runner of their own in place of starting programs.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct MJMailMessage
{
    std::vector<std::string> to;
    std::string subject;
    std::string body;
    std::vector<std::string> attachments; // file paths
};

// What sending mail answers.
enum class MJMailResult
{
    Sent = 0,        // handed to the user's mail program, which shows it for sending
    UserAbort = 1,   // the user cancelled
    Unavailable = 2, // no mail program could be started, or the message was refused
};

struct MJMachineDescription
{
    std::string system;  // the distribution's name ("Debian GNU/Linux 12 (bookworm)")
    std::string kernel;  // "Linux 6.1.0"
    std::string machine; // the processor architecture ("x86_64")
    int processors = 0;
    std::uint64_t memoryBytes = 0;
};

class MJSystemServices
{
public:
    // Runs a program (argument 0 names it, looked up in PATH) and answers its
    // exit status, or -1 when it could not be started.
    using ProgramRunner = std::function<int(const std::vector<std::string>& arguments)>;

    // Opens the user's mail program with the message (xdg-email). An address
    // that could be read as an option ("-…") or holds a line break is refused.
    // Unavailable when the mail program could not be started or said it
    // failed, with the reason in MJOSError::GetLastErrorText.
    static MJMailResult SendMail(const MJMailMessage& message);
    // Opens the HTML topic (a file, with an optional anchor) in the desktop's
    // browser. False, with the reason in MJOSError::GetLastErrorText, when the
    // file is missing or nothing can open it.
    static bool ShowHelpTopic(const std::string& htmlFile, const std::string& anchor = "");
    static MJMachineDescription DescribeMachine();
    // The PRETTY_NAME of an os-release text; NAME when it has none.
    static std::string ParseOSRelease(const std::string& text);

    // Tests: runs programs through this function from now on; empty: really.
    static void SetProgramRunner(ProgramRunner runner);
};
