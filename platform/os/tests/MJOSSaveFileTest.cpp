/*
 * Checks that a save replaces its target as a whole or not at all, and what it leaves in the
 * folder. Most tests save through MJOSFile::WriteFileAtomically; two drive MJOSSaveFile directly
 * through Begin, Write and Commit, to look at a save that is still running or is given up. The
 * last one kills child processes in the middle of saving. Each test works in an MJOSTestFolder of
 * its own.
 */
#include "platform/os/MJOSSaveFile.h"

#include "MJOSSaveKiller.h"
#include "MJOSTestFolder.h"
#include "platform/os/MJOSError.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace
{
// An unreadable file gives a marker text, so that it can't be mistaken for an empty one in a
// comparison.
std::string Read(const std::string& path)
{
    std::string contents;
    if (!MJOSFile::ReadWholeFile(path, contents))
        return "<unreadable>";
    return contents;
}

bool IsLink(const std::string& path)
{
    // lstat looks at the link itself; stat would follow it and describe the target.
    struct stat status;
    return lstat(path.c_str(), &status) == 0 && S_ISLNK(status.st_mode);
}

// Gives the names in the order ListFolder reports them, and the callers compare against a list in
// that order.
std::vector<std::string> Names(const std::string& folder)
{
    std::vector<MJOSFolderEntry> entries;
    std::vector<std::string> names;
    MJOSFile::ListFolder(folder, "*", entries);
    for (const auto& entry : entries)
        names.push_back(entry.m_name);
    return names;
}
} // namespace

TEST(MJOSSaveFileTest, SavingThroughALinkReplacesTheLinkedFileAndKeepsTheLink)
{
    MJOSTestFolder root;
    ASSERT_TRUE(MJOSFile::CreateFolders(root.Join("real/sub")));
    std::string real = root.Join("real/sub/doc.txt");
    ASSERT_TRUE(MJOSFile::WriteFileAtomically(real, "old"));
    // The save puts a new file in place of the old one, so the mode has to be carried over. 0640
    // is set here to be recognised afterwards.
    ASSERT_EQ(chmod(real.c_str(), 0640), 0);
    // A chain: an absolute link to a relative one.
    ASSERT_EQ(symlink("sub/doc.txt", root.Join("real/hop").c_str()), 0);
    // The second hop, "sub/doc.txt", counts from the folder that holds the link (real), not from
    // the current folder or from the folder of link.txt.
    ASSERT_EQ(symlink(root.Join("real/hop").c_str(), root.Join("link.txt").c_str()), 0);

    ASSERT_TRUE(MJOSFile::WriteFileAtomically(root.Join("link.txt"), "new"))
        << MJOSError::GetLastErrorText();
    EXPECT_TRUE(IsLink(root.Join("link.txt")));
    EXPECT_TRUE(IsLink(root.Join("real/hop")));
    EXPECT_EQ(Read(real), "new");
    struct stat status;
    ASSERT_EQ(stat(real.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0640u);
    // Written beside the linked file, and nothing left anywhere.
    EXPECT_EQ(Names(root.Join("real/sub")), std::vector<std::string>{"doc.txt"});

    // A link to a file that does not exist yet makes that file.
    ASSERT_EQ(symlink("real/sub/later.txt", root.Join("later.txt").c_str()), 0);
    ASSERT_TRUE(MJOSFile::WriteFileAtomically(root.Join("later.txt"), "made"));
    EXPECT_TRUE(IsLink(root.Join("later.txt")));
    EXPECT_EQ(Read(root.Join("real/sub/later.txt")), "made");

    // A loop of links is refused and changes nothing.
    ASSERT_EQ(symlink("loop-b", root.Join("loop-a").c_str()), 0);
    ASSERT_EQ(symlink("loop-a", root.Join("loop-b").c_str()), 0);
    EXPECT_FALSE(MJOSFile::WriteFileAtomically(root.Join("loop-a"), "x"));
    EXPECT_TRUE(IsLink(root.Join("loop-a")));
    EXPECT_TRUE(IsLink(root.Join("loop-b")));
}

TEST(MJOSSaveFileTest, ASaveRemovesWhatKilledSavesOfTheSameFileLeftAndNothingElse)
{
    MJOSTestFolder root;
    std::string target = root.Join("doc.txt");
    ASSERT_TRUE(MJOSFile::WriteFileAtomically(target, "previous"));
    // As killed saves leave them: named, complete or not.
    const char* leftovers[] = {".doc.txt.AbCdEf012345.tmp", ".doc.txt.zzzzzzzzzzzz.tmp"};
    // A leftover is recognised by its name alone: a dot, the target's name, a dot, twelve letters
    // or digits, and ".tmp".
    for (const char* name : leftovers)
        ASSERT_TRUE(MJOSFile::WriteFileAtomically(root.Join(name), "half"));
    // Files of the user, and temporary files of other targets.
    const char* others[] = {".doc.txt.tmp",
                            ".doc.txt.AbCdEf01234.tmp",
                            "doc.txt.AbCdEf012345.tmp",
                            ".doc.txt.AbCdEf0123-5.tmp",
                            ".other.AbCdEf012345.tmp",
                            ".doc.txt.AbCdEf012345.tmp.x"};
    // Each of these misses that pattern in one point: no middle part, eleven characters, no
    // leading dot, a dash among the twelve, another target's name, or text after ".tmp".
    for (const char* name : others)
        ASSERT_TRUE(MJOSFile::WriteFileAtomically(root.Join(name), "mine"));
    // The name fits the pattern, "folder000000" being twelve characters, but it is a folder and
    // must stay.
    ASSERT_TRUE(MJOSFile::CreateFolder(root.Join(".doc.txt.folder000000.tmp")));

    // A save running now holds its temporary file: another save leaves it.
    MJOSSaveFile running;
    // The last argument asks for a temporary file that has a name in the folder from the start, so
    // that the other save can come across it.
    ASSERT_TRUE(running.Begin(target, false, true));
    std::string runningName = MJOSPath::GetFileName(running.GetTemporaryPath());

    ASSERT_TRUE(MJOSFile::WriteFileAtomically(target, "next"));
    EXPECT_EQ(Read(target), "next");
    for (const char* name : leftovers)
        EXPECT_FALSE(MJOSFile::Exists(root.Join(name))) << name;
    for (const char* name : others)
        EXPECT_EQ(Read(root.Join(name)), "mine") << name;
    EXPECT_TRUE(MJOSFile::IsFolder(root.Join(".doc.txt.folder000000.tmp")));
    EXPECT_TRUE(MJOSFile::Exists(root.Join(runningName)));

    ASSERT_TRUE(running.Write("from the running save"));
    // The save that commits last wins: its text replaces "next", though it began earlier.
    ASSERT_TRUE(running.Commit()) << MJOSError::GetLastErrorText();
    EXPECT_EQ(Read(target), "from the running save");
    EXPECT_FALSE(MJOSFile::Exists(root.Join(runningName)));
}

TEST(MJOSSaveFileTest, AnAbandonedSaveLeavesTheTargetAndNoTemporaryFile)
{
    MJOSTestFolder root;
    std::string target = root.Join("doc.txt");
    ASSERT_TRUE(MJOSFile::WriteFileAtomically(target, "previous"));
    // Both kinds of temporary file are tried, the one with a name on the disk and the one without.
    for (bool named : {false, true})
    {
        {
            MJOSSaveFile save;
            ASSERT_TRUE(save.Begin(target, false, named));
            EXPECT_EQ(save.GetTarget(), target);
            if (named)
            {
                EXPECT_TRUE(MJOSFile::IsFile(save.GetTemporaryPath()));
            }
            // The inner block ends without Commit, so the destructor has to give the save up.
            ASSERT_TRUE(save.Write("never lands"));
        }
        EXPECT_EQ(Read(target), "previous");
        // The five folders belong to the test folder itself. The exact list would show a temporary
        // file under whatever name.
        EXPECT_EQ(Names(root.Path()),
                  std::vector<std::string>({"config", "data", "doc.txt", "home", "state", "tmp"}));
    }
}

TEST(MJOSSaveFileTest, KilledSavesLeaveTheFileWholeAndNoTemporaryOutlivesTheNextSave)
{
    MJOSTestFolder root;
    std::string target = root.Join("doc.txt");
    // Several blocks, so that kills also fall between writes.
    auto contents = [](int version)
    { return "version " + std::to_string(version) + "\n" + std::string(200000, 'x') + "\nend\n"; };
    // Runs 30 kills with the fixed seed 18, so the same steps are chosen on each run as long as
    // the number of steps stays the same.
    int leftovers = MJOSKillSavesAndCheck(
        root.Path(), target,
        [&](int version) { return MJOSFile::WriteFileAtomically(target, contents(version)); },
        [&](const std::string& text)
        {
            // Takes the version from the first line and builds the whole text again to compare. In
            // "version 7\n" the blank is at 7 and the line end at 9, so one character, "7", is
            // read.
            size_t space = text.find(' '), end = text.find('\n');
            return space != std::string::npos && end != std::string::npos &&
                   text == contents(std::stoi(text.substr(space + 1, end - space - 1)));
        },
        30, 18);
    // Some kills came after the file was named: the next save removed those.
    EXPECT_GT(leftovers, 0);
}
