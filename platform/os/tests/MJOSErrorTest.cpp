#include "platform/os/MJOSError.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <thread>

TEST(MJOSErrorTest, RecordsAMessagePerThreadAndSetsErrno)
{
    EXPECT_FALSE(MJOSError::RecordFailure("open", "/x/y", ENOENT));
    EXPECT_EQ(errno, ENOENT);
    EXPECT_EQ(MJOSError::GetLastErrorText(), "Could not open \"/x/y\": No such file or directory");
    std::string other = "unset";
    std::thread t([&other]() { other = MJOSError::GetLastErrorText(); });
    t.join();
    EXPECT_EQ(other, "");
    EXPECT_EQ(MJOSError::GetSystemErrorText(EACCES), "Permission denied");
}
