/*
 * Checks how paths are joined, split, tidied and compared. Most cases are tables of plain text
 * that need no files. The same-file test builds real folders and links, because there the answer
 * depends on what the disk holds and not on the text alone.
 */
#include "platform/os/MJOSPath.h"

#include <gtest/gtest.h>

#include <cstdio>

#include <unistd.h>

#include "MJOSTestFolder.h"
#include "platform/os/MJOSFile.h"

TEST(MJOSPathTest, JoinPutsExactlyOneSeparatorBetween)
{
    // Separators at the seam collapse to one, as in "/a//" and "/b", and an empty side adds none,
    // so "a" and "" stay "a".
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
    // The extension runs from the last dot of the name and keeps that dot. A dot that starts the
    // name (.profile) or stands in a folder (/a.d/file) begins no extension.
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
    // Above the root there is nothing, so "/../x" is "/x". A relative path keeps the ".." it can't
    // cancel: in "../a/../../b" the second ".." removes a and the third stays, which gives
    // "../../b". A path that cancels out becomes "." and not an empty text.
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
    // The name is the test program's own file name, so renaming the program means changing it here
    // too.
    EXPECT_EQ(MJOSPath::GetFileName(exe), "MJAPlatformOSTests");
    EXPECT_EQ(MJOSPath::Join(MJOSPath::GetApplicationFolder(), "MJAPlatformOSTests"), exe);
}

// One file reached through a link, "." or ".." is one file; two files are
// two, and a link's ".." is the folder above its target.
TEST(MJOSPathTest, IsSameFileComparesCanonicalPaths)
{
    MJOSTestFolder folder;
    // The root is made canonical first, since the temporary folder may itself be reached through a
    // link; the last check compares whole paths as text.
    const std::string root = MJOSPath::Canonical(folder.Path());
    const std::string a = MJOSPath::Join(root, "a");
    const std::string b = MJOSPath::Join(root, "b");
    ASSERT_TRUE(MJOSFile::CreateFolder(a));
    ASSERT_TRUE(MJOSFile::CreateFolder(b));
    const std::string file = MJOSPath::Join(a, "Shapes.hlq");
    std::FILE* stream = std::fopen(file.c_str(), "wb");
    ASSERT_NE(stream, nullptr);
    std::fclose(stream);
    ASSERT_EQ(symlink(file.c_str(), MJOSPath::Join(root, "link.hlq").c_str()), 0);
    // Tidying a/tob/../a/Shapes.hlq as text would give a/a/Shapes.hlq, which does not exist.
    // Following the link first leads to b, whose parent is the root, and so to the real file.
    ASSERT_EQ(symlink(b.c_str(), MJOSPath::Join(a, "tob").c_str()), 0);

    struct Case
    {
        std::string first;
        std::string second;
        bool same;
    } cases[] = {
        {file, file, true},
        {file, root + "/a/./Shapes.hlq", true},
        {file, root + "/b/../a/Shapes.hlq", true},
        {file, root + "//a//Shapes.hlq", true},
        {file, root + "/link.hlq", true},
        // a/tob/.. is the root (b's parent), so this names the file again.
        {file, root + "/a/tob/../a/Shapes.hlq", true},
        {file, root + "/a/shapes.hlq", false},
        {file, root + "/b/Shapes.hlq", false},
        // Files not made yet compare by their tidied paths.
        {root + "/new/x.hlq", root + "/new/./y/../x.hlq", true},
        {"", "", false},
        {file, "", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MJOSPath::IsSameFile(c.first, c.second), c.same) << c.first << " | " << c.second;
    EXPECT_EQ(MJOSPath::Canonical(root + "/link.hlq"), file);
}
