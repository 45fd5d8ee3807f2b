#include "platform/os/MJOSPath.h"

#include <gtest/gtest.h>

#include <unistd.h>

TEST(MJOSPathTest, JoinPutsExactlyOneSeparatorBetween)
{
    struct Case
    {
        const char* folder;
        const char* name;
        const char* joined;
    } cases[] = {
        {"/a", "b", "/a/b"}, {"/a/", "b", "/a/b"}, {"/a//", "/b", "/a/b"},        {"/", "b", "/b"},
        {"", "b", "b"},      {"a", "", "a"},       {"a", "b/c.txt", "a/b/c.txt"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MJOSPath::Join(c.folder, c.name), c.joined) << c.folder << " + " << c.name;
}

TEST(MJOSPathTest, SplitGivesFolderNameAndExtension)
{
    struct Case
    {
        const char* path;
        const char* folder;
        const char* name;
        const char* extension;
    } cases[] = {
        {"/a/b/c.txt", "/a/b", "c", ".txt"}, {"/c.txt", "/", "c", ".txt"},
        {"c.tar.gz", "", "c.tar", ".gz"},    {"/home/u/.profile", "/home/u", ".profile", ""},
        {"/a/b/", "/a/b", "", ""},           {"/a.d/file", "/a.d", "file", ""},
        {"name.", "", "name", "."},          {"", "", "", ""},
    };
    for (const Case& c : cases)
    {
        std::string folder, name, extension;
        MJOSPath::Split(c.path, folder, name, extension);
        EXPECT_EQ(folder, c.folder) << c.path;
        EXPECT_EQ(name, c.name) << c.path;
        EXPECT_EQ(extension, c.extension) << c.path;
    }
    EXPECT_EQ(MJOSPath::GetFileName("/a/b/c.txt"), "c.txt");
    EXPECT_EQ(MJOSPath::GetExtension("/a/b/c.TXT"), ".TXT");
    EXPECT_EQ(MJOSPath::GetFolder("/a/b/c.txt"), "/a/b");
}

TEST(MJOSPathTest, NormaliseAndMakeAbsolute)
{
    EXPECT_EQ(MJOSPath::Normalise("/a/./b//c/../d/"), "/a/b/d");
    EXPECT_EQ(MJOSPath::Normalise("/../x"), "/x");
    EXPECT_EQ(MJOSPath::Normalise("../a/../../b"), "../../b");
    EXPECT_EQ(MJOSPath::Normalise("a/.."), ".");
    EXPECT_EQ(MJOSPath::Normalise("/"), "/");

    char current[4096];
    ASSERT_NE(getcwd(current, sizeof(current)), nullptr);
    EXPECT_EQ(MJOSPath::MakeAbsolute("x/./y"), MJOSPath::Normalise(std::string(current) + "/x/y"));
    EXPECT_EQ(MJOSPath::MakeAbsolute("/p/../q"), "/q");
}

TEST(MJOSPathTest, ApplicationFolderHoldsTheRunningProgram)
{
    std::string exe = MJOSPath::GetApplicationPath();
    ASSERT_TRUE(MJOSPath::IsAbsolute(exe));
    EXPECT_EQ(MJOSPath::GetFileName(exe), "MJAPlatformOSTests");
    EXPECT_EQ(MJOSPath::Join(MJOSPath::GetApplicationFolder(), "MJAPlatformOSTests"), exe);
}
