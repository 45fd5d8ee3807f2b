/*
 * Checks the life of scratch folders: they are made below one root for each user, removed with
 * their contents by the destructor, and cleared later by RemoveAbandoned when a run died without
 * doing so. What separates a live folder from an abandoned one is whether someone still holds it.
 * The MJOSTestFolder at the start of each test puts that root in a temporary place.
 */
#include "platform/os/MJOSScratchFolder.h"

#include "MJOSTestFolder.h"
#include "platform/os/MJOSError.h"
#include "platform/os/MJOSPath.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
// The .lock file is left out of the count, as it is no scratch folder.
int Entries(const std::string& folder)
{
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        count += entry.path().filename() != ".lock" ? 1 : 0;
    return count;
}
} // namespace

TEST(MJOSScratchFolderTest, AFolderOfTheProgramsOwnGoesWithEverythingInIt)
{
    MJOSTestFolder root;
    std::string path, file;
    {
        MJOSScratchFolder scratch("MJT");
        ASSERT_TRUE(scratch.IsCreated()) << MJOSError::GetLastErrorText();
        path = scratch.GetPath();
        EXPECT_EQ(MJOSPath::GetFolder(path), root.Join("tmp/ondrel-" + std::to_string(getuid())));
        EXPECT_EQ(MJOSPath::GetFileName(path).substr(0, 3), "MJT");
        ASSERT_TRUE(scratch.CreateFile(file, "MJT"));
        EXPECT_EQ(MJOSPath::GetFolder(file), path);
        std::ofstream(file) << "a whole movie";
        struct stat info = {};
        ASSERT_EQ(stat(MJOSPath::GetFolder(path).c_str(), &info), 0);
        // The root must be closed to other users, as the last test shows from the other side.
        EXPECT_EQ(info.st_mode & 0777, 0700u);
        // A folder someone holds is no one's to remove.
        EXPECT_EQ(MJOSScratchFolder::RemoveAbandoned(), 0);
        EXPECT_TRUE(std::filesystem::exists(file));
    }
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(Entries(MJOSScratchFolder::GetRoot()), 0);
}

TEST(MJOSScratchFolderTest, WhatAKilledRunLeftGoesAtTheNextStart)
{
    MJOSTestFolder root;
    // A run that dies while it publishes: its folder and file stay behind.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        MJOSScratchFolder scratch("MJT");
        std::string file;
        if (!scratch.CreateFile(file))
            _exit(1);
        std::ofstream(file) << "half a movie";
        // _exit skips the destructor of scratch, so the folder stays while its hold ends with the
        // process. The text is already written, because the unnamed stream closed at the end of
        // its statement.
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const std::string own = MJOSScratchFolder::GetRoot();
    ASSERT_EQ(Entries(own), 1);
    // So does a folder left before its hold was taken.
    std::filesystem::create_directory(MJOSPath::Join(own, "MJTabcdef"));

    MJOSScratchFolder running("MJT");
    ASSERT_TRUE(running.IsCreated());
    // The two are the child's folder and MJTabcdef. The folder of running is held by this process
    // and stays.
    EXPECT_EQ(MJOSScratchFolder::RemoveAbandoned(), 2);
    EXPECT_EQ(Entries(own), 1);
    EXPECT_TRUE(std::filesystem::exists(running.GetPath()));
}

TEST(MJOSScratchFolderTest, ARootThatIsNotTheUsersOwnIsRefused)
{
    MJOSTestFolder root;
    const std::string own = root.Join("tmp/ondrel-" + std::to_string(getuid()));
    // The folder has the right name and owner, but its mode lets others read it, so it is refused
    // as a root and not used or changed to fit.
    ASSERT_EQ(mkdir(own.c_str(), 0755), 0);
    MJOSScratchFolder scratch;
    EXPECT_FALSE(scratch.IsCreated());
    std::string file;
    EXPECT_FALSE(scratch.CreateFile(file));
    EXPECT_EQ(MJOSScratchFolder::RemoveAbandoned(), 0);
}
