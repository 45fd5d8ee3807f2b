#include "platform/os/MJOSProcess.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

namespace
{
TEST(MJOSProcessTest, RunAnswersTheExitCodeOrWhyItCouldNotStart)
{
    struct Case
    {
        std::vector<std::string> arguments;
        int error;
        int exitCode;
    };
    const Case cases[] = {
        {{"true"}, 0, 0},
        {{"false"}, 0, 1},
        // Arguments reach the program as they are: no shell reads them.
        {{"test", "a; b $(x) `y` *", "=", "a; b $(x) `y` *"}, 0, 0},
        {{"test", "*", "=", "MJOSProcessTest.cpp"}, 0, 1},
        {{"ondrel-no-such-program"}, ENOENT, -1},
        {{}, EINVAL, -1},
        {{""}, EINVAL, -1},
        // An argument holding a NUL would reach the program cut short.
        {{"test", std::string("a\0b", 3), "=", "a"}, EINVAL, -1},
        {{std::string("true\0x", 6)}, EINVAL, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.arguments.empty() ? std::string("(none)") : c.arguments[0]);
        int exitCode = 99;
        EXPECT_EQ(MJOSProcess::Run(c.arguments, exitCode), c.error);
        EXPECT_EQ(exitCode, c.exitCode);
    }
}

TEST(MJOSProcessTest, StartDoesNotWaitAndReportsAMissingProgram)
{
    EXPECT_EQ(MJOSProcess::Start({"true"}), 0);
    EXPECT_EQ(MJOSProcess::Start({"ondrel-no-such-program"}), ENOENT);
    EXPECT_EQ(MJOSProcess::Start({"true", std::string("\0", 1)}), EINVAL);
}

// What the program writes is kept, up to the limit; a program writing more
// than the pipe holds still ends, and a failed start reads nothing.
TEST(MJOSProcessTest, RunAndReadKeepsTheOutputUpToTheLimit)
{
    std::string output = "old";
    int exitCode = 99;
    ASSERT_EQ(MJOSProcess::RunAndRead({"printf", "%s\\n", "a; $(b)", "c"}, output, exitCode), 0);
    EXPECT_EQ(output, "a; $(b)\nc\n");
    EXPECT_EQ(exitCode, 0);

    ASSERT_EQ(MJOSProcess::RunAndRead({"head", "-c", "200000", "/dev/zero"}, output, exitCode, 10),
              0);
    EXPECT_EQ(output, std::string(10, '\0'));
    EXPECT_EQ(exitCode, 0);

    // Its errors are not its output.
    ASSERT_EQ(MJOSProcess::RunAndRead({"ls", "/ondrel-no-such-folder"}, output, exitCode), 0);
    EXPECT_EQ(output, "");
    EXPECT_EQ(exitCode, 2);

    EXPECT_EQ(MJOSProcess::RunAndRead({"ondrel-no-such-program"}, output, exitCode), ENOENT);
    EXPECT_EQ(output, "");
    EXPECT_EQ(exitCode, -1);
}

} // namespace
