#include "platform/os/MJOSDesktop.h"

#include "MJOSTestFolder.h"
#include "platform/os/MJOSError.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <utility>
#include <vector>

namespace
{
// Puts a fake opener first in PATH: it writes each argument, ended by a zero
// byte, into the FIFO the test reads, so the test waits without sleeping.
class MJOSDesktopTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const char* path = getenv("PATH");
        m_savedPath = path ? path : "";
        m_bin = m_root.Join("bin");
        ASSERT_TRUE(MJOSFile::CreateFolder(m_bin));
        m_fifo = m_root.Join("arguments");
        ASSERT_EQ(mkfifo(m_fifo.c_str(), 0600), 0);
        std::string script = "#!/bin/sh\n"
                             "for argument in \"$@\"; do printf '%s\\0' \"$argument\"; done > '" +
                             m_fifo + "'\n";
        std::string opener = MJOSPath::Join(m_bin, "xdg-open");
        ASSERT_TRUE(MJOSFile::WriteFileAtomically(opener, script));
        ASSERT_EQ(chmod(opener.c_str(), 0700), 0);
        setenv("PATH", (m_bin + ":/usr/bin:/bin").c_str(), 1);
    }
    void TearDown() override { setenv("PATH", m_savedPath.c_str(), 1); }

    std::vector<std::string> ReadArguments()
    {
        int fd = open(m_fifo.c_str(), O_RDONLY); // waits for the opener
        std::string all;
        char buffer[4096];
        ssize_t n;
        while ((n = read(fd, buffer, sizeof(buffer))) > 0)
            all.append(buffer, static_cast<size_t>(n));
        close(fd);
        std::vector<std::string> arguments;
        size_t start = 0, end;
        while ((end = all.find('\0', start)) != std::string::npos)
        {
            arguments.push_back(all.substr(start, end - start));
            start = end + 1;
        }
        return arguments;
    }

    // A fake xdg-mime: every file is of the type given; a type of the table
    // opens with its program, any other with none (it says nothing, as the
    // real one does).
    void WriteMimeTool(const std::string& fileType,
                       const std::vector<std::pair<std::string, std::string>>& defaults)
    {
        std::string script = "#!/bin/sh\n"
                             "[ \"$1 $2\" = 'query filetype' ] && { echo '" +
                             fileType + "; charset=us-ascii'; exit 0; }\n";
        for (const auto& [type, program] : defaults)
            script += "[ \"$1 $2 $3\" = 'query default " + type + "' ] && { echo '" + program +
                      "'; exit 0; }\n";
        script += "exit 0\n";
        const std::string tool = MJOSPath::Join(m_bin, "xdg-mime");
        ASSERT_TRUE(MJOSFile::WriteFileAtomically(tool, script));
        ASSERT_EQ(chmod(tool.c_str(), 0700), 0);
    }

    MJOSTestFolder m_root;
    std::string m_savedPath, m_bin, m_fifo;
};
} // namespace

TEST_F(MJOSDesktopTest, TheTargetArrivesAsOneVerbatimArgument)
{
    const std::string targets[] = {
        "/home/user/My Movie's \"final\"; rm -rf ~ $(touch pwned) `id`.swf",
        "https://example.org/a?b=1&c=2#frag",
    };
    for (const std::string& target : targets)
    {
        ASSERT_TRUE(MJOSDesktop::Open(target)) << MJOSError::GetLastErrorText();
        EXPECT_EQ(ReadArguments(), std::vector<std::string>{target});
    }
    EXPECT_FALSE(MJOSFile::Exists("pwned"));
}

TEST_F(MJOSDesktopTest, ALeadingDashIsNotReadAsAnOption)
{
    ASSERT_TRUE(MJOSDesktop::Open("--help"));
    EXPECT_EQ(ReadArguments(), std::vector<std::string>{"./--help"});
}

TEST_F(MJOSDesktopTest, AMissingOpenerIsAClearError)
{
    setenv("PATH", m_root.Join("empty").c_str(), 1);
    EXPECT_FALSE(MJOSDesktop::Open("/tmp/x.swf"));
    EXPECT_NE(MJOSError::GetLastErrorText().find("xdg-open"), std::string::npos);
    EXPECT_FALSE(MJOSDesktop::Open(""));
}

// An opener that says at once that it could not open the target (the codes
// the desktop's openers document) is a failure with the reason in words; one
// that ends well, or is still busy handing the target on, is not.
TEST_F(MJOSDesktopTest, AnOpenerThatFailsAtOnceGivesItsReason)
{
    // The desktop opens HTML pages with "viewer.desktop".
    WriteMimeTool("text/html", {{"text/html", "viewer.desktop"}});
    struct Case
    {
        int code;
        bool opened;
        const char* reason;
    };
    for (const Case& c :
         {Case{0, true, ""}, Case{2, false, "The file is not there."},
          Case{3, false, "This desktop has no program set up for it (\"xdg-open\" found none)."},
          Case{4, false,
               "\"xdg-open\" started \"viewer.desktop\", the program this desktop opens it "
               "with, and that program failed."},
          Case{9, false, "\"xdg-open\" ended with code 9."}})
    {
        SCOPED_TRACE(c.code);
        const std::string opener = MJOSPath::Join(m_bin, "xdg-open");
        ASSERT_TRUE(MJOSFile::WriteFileAtomically(opener, "#!/bin/sh\nexit " +
                                                              std::to_string(c.code) + "\n"));
        ASSERT_EQ(chmod(opener.c_str(), 0700), 0);
        EXPECT_EQ(MJOSDesktop::Open("/tmp/banner.html"), c.opened);
        if (!c.opened)
        {
            EXPECT_EQ(MJOSError::GetLastErrorText(), c.reason);
        }
    }
}

// The program a failed opener handed the target to is found the way the
// opener finds it: by the file's type, or by the address's scheme.
TEST_F(MJOSDesktopTest, TheOpeningProgramIsFoundByTypeOrScheme)
{
    WriteMimeTool("text/html",
                  {{"text/html", "viewer.desktop"}, {"x-scheme-handler/https", "browser.desktop"}});
    struct Case
    {
        const char* target;
        const char* program;
    };
    for (const Case& c :
         {Case{"/opt/Editor.help/contents.htm", "viewer.desktop"},
          Case{"file:///opt/My%20Editor.help/contents.htm#7", "viewer.desktop"},
          Case{"https://example.org/", "browser.desktop"}, Case{"mailto:someone@example.org", ""}})
        EXPECT_EQ(MJOSDesktop::FindOpeningProgram(c.target), c.program) << c.target;
    // A desktop without the tool says nothing either.
    setenv("PATH", m_root.Join("empty").c_str(), 1);
    EXPECT_EQ(MJOSDesktop::FindOpeningProgram("/opt/Editor.help/contents.htm"), "");
}
