/*
 * Checks the settings store, a tree of keys and typed values reached through MJOSSettingsKey and
 * kept in one text file for each application. Open keys of one application work on shared contents
 * in memory; these reach the disk when the last key closes or on a flush. Loading reports how much
 * of the file could be used, and that state also decides what a later save may do to the file.
 * Each test declares its MJOSTestFolder before its keys, so that the keys, destroyed first, still
 * find the folder when they save.
 */
#include "platform/os/MJOSSettings.h"

#include "MJOSSaveKiller.h"
#include "MJOSTestFolder.h"
#include "platform/os/MJOSError.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
// The first three levels name the application and choose the file; levels after them are keys
// inside it. Both paths here therefore share one file.
const char* const AppKey = "Software\\Brannock Fields\\Ondrel 2";
const char* const OptionsKey = "Software\\Brannock Fields\\Ondrel 2\\Options\\Basic Options";

std::string StoreFile(const MJOSTestFolder& root)
{
    // The company and application levels of the path become folders below config.
    return root.Join("config/Brannock Fields/Ondrel 2/settings.txt");
}

std::string Read(const std::string& path)
{
    // A failed read is not reported, so tests that depend on the file check that it exists or has
    // contents.
    std::string contents;
    MJOSFile::ReadWholeFile(path, contents);
    return contents;
}
} // namespace

TEST(MJOSSettingsTest, ValuesSurviveASaveAndReload)
{
    MJOSTestFolder root;
    // Holds the characters the file format uses itself (line ends, percent, equals, brackets,
    // backslash) besides control characters and a zero byte. The length 11 is given because a
    // plain literal would end at its leading zero.
    std::string odd = std::string("line one\nline two\r\n%41 = [x] \\ \x01\x7F it's \"q\" ") +
                      std::string("\0after zero", 11) + " \xC3\xA9";
    std::string oddName = "Name = with [brackets] \\ and %25\nnewline";
    {
        MJOSSettingsKey key;
        ASSERT_TRUE(key.Create(OptionsKey)) << MJOSError::GetLastErrorText();
        EXPECT_EQ(key.GetLoadState(), MJOSSettingsLoad::New);
        EXPECT_TRUE(key.SetString("Text", "plain"));
        EXPECT_TRUE(key.SetString(oddName, odd));
        // The largest 32-bit value, which would show a reader or writer that treats the number as
        // signed.
        EXPECT_TRUE(key.SetInteger("Number", 0xFFFFFFFFu));
        EXPECT_TRUE(key.SetBinary("Bytes", std::string("\0\x01\xFF", 3)));
        EXPECT_TRUE(key.SetString("Empty", ""));
        MJOSSettingsKey sub;
        // Creates both levels in one call. Neither gets a value, so this also checks that empty
        // keys are saved.
        ASSERT_TRUE(sub.Create(key, "Empty Key\\Inner [1]"));
        EXPECT_FALSE(MJOSFile::Exists(StoreFile(root))); // nothing written while keys are open
    }
    ASSERT_TRUE(MJOSFile::Exists(StoreFile(root)));
    struct stat status;
    ASSERT_EQ(stat(StoreFile(root).c_str(), &status), 0);
    // Settings are private to the user: no one else may read the file.
    EXPECT_EQ(status.st_mode & 0777, 0600u);

    MJOSSettingsKey key;
    // Every key above has been closed, so this one loads the file again, and the state changes
    // from New to Whole.
    ASSERT_TRUE(key.Open(OptionsKey));
    EXPECT_EQ(key.GetLoadState(), MJOSSettingsLoad::Whole);
    std::string text;
    uint32_t number = 0;
    EXPECT_TRUE(key.GetString("text", text)); // names ignore case
    EXPECT_EQ(text, "plain");
    EXPECT_TRUE(key.GetString(oddName, text));
    EXPECT_EQ(text, odd);
    EXPECT_TRUE(key.GetInteger("Number", number));
    EXPECT_EQ(number, 0xFFFFFFFFu);
    EXPECT_TRUE(key.GetBinary("Bytes", text));
    EXPECT_EQ(text, std::string("\0\x01\xFF", 3));
    EXPECT_TRUE(key.GetString("Empty", text));
    EXPECT_EQ(text, "");
    EXPECT_FALSE(key.GetString("Number", text)); // of another type
    EXPECT_FALSE(key.GetInteger("Missing", number));
    MJOSSettingsKey inner;
    // Below the application, levels ignore case; the company and application
    // name folders on the disk, so they are taken as written.
    EXPECT_TRUE(inner.Open("software\\Brannock Fields\\Ondrel 2\\OPTIONS\\basic options"));
    // Only the company's letters differ from the stored path, and that is enough to miss the file.
    EXPECT_FALSE(inner.Open("Software\\brannock fields\\Ondrel 2\\Options\\Basic Options"));
    EXPECT_TRUE(inner.Open(key, "EMPTY KEY\\inner [1]"));
    EXPECT_EQ(inner.GetValueCount(), 0u);
}

TEST(MJOSSettingsTest, EnumerationCountsAndDeletion)
{
    MJOSTestFolder root;
    MJOSSettingsKey key;
    ASSERT_TRUE(key.Create(AppKey));
    for (const char* name : {"Recent File0", "Recent File1", "Number"})
        ASSERT_TRUE(key.SetString(name, name));
    // Replacing a value keeps its position and the spelling it was first given, which the
    // enumeration below confirms at index 1.
    ASSERT_TRUE(key.SetString("recent file1", "replaced")); // same value, other case
    EXPECT_EQ(key.GetValueCount(), 3u);
    std::string name;
    MJOSSettingsValue value;
    ASSERT_TRUE(key.EnumValue(1, name, &value));
    EXPECT_EQ(name, "Recent File1");
    EXPECT_EQ(value.m_data, "replaced");
    EXPECT_FALSE(key.EnumValue(3, name));

    // Deleting value number 0 again and again empties the key.
    while (key.GetValueCount() > 0)
    {
        ASSERT_TRUE(key.EnumValue(0, name));
        ASSERT_TRUE(key.DeleteValue(name));
    }
    EXPECT_FALSE(key.DeleteValue("Number"));

    MJOSSettingsKey a, b, deep;
    ASSERT_TRUE(a.Create(key, "A"));
    // Creates B on the way to C. The key then has two direct subkeys, A and B, since C and D lie
    // deeper and are not counted.
    ASSERT_TRUE(b.Create(key, "B\\C"));
    ASSERT_TRUE(deep.Create(b, "D"));
    ASSERT_TRUE(deep.SetInteger("x", 1));
    EXPECT_EQ(key.GetSubKeyCount(), 2u);
    ASSERT_TRUE(key.EnumSubKey(1, name));
    EXPECT_EQ(name, "B");
    // Deletes the whole branch, C and D included, although b and deep still have keys open in it.
    ASSERT_TRUE(key.DeleteSubKey("b"));
    EXPECT_EQ(key.GetSubKeyCount(), 1u);
    // Keys open below a deleted key fail from then on.
    EXPECT_FALSE(deep.SetInteger("x", 2));
    uint32_t number = 0;
    EXPECT_FALSE(deep.GetInteger("x", number));
    MJOSSettingsKey again;
    EXPECT_FALSE(again.Open(key, "B\\C\\D"));
    EXPECT_FALSE(key.DeleteSubKey("B"));
}

TEST(MJOSSettingsTest, PathsOutsideAnApplicationAreRefused)
{
    MJOSTestFolder root;
    const char* bad[] = {
        "",
        "Software",
        "Software\\Brannock Fields",
        "Hardware\\Brannock Fields\\Ondrel 2",
        "Software\\..\\Ondrel 2",
        "Software\\.\\Ondrel 2",
        "Software\\Brannock Fields\\..",
        "Software\\Brannock/Fields\\Ondrel 2",
        "Software\\Brannock Fields\\Ondrel/2",
        "Software\\\\Ondrel 2",
        "Software\\Brannock Fields\\Ondrel 2\\",
        "Software\\Brannock Fields\\Ondrel 2\\\\Options",
    };
    // The texts have too few levels, a first level other than Software, an empty level, or a
    // company or application that is "." or ".." or contains a slash. As those two become folder
    // names, such parts could lead out of the config folder.
    for (const char* path : bad)
    {
        MJOSSettingsKey key;
        EXPECT_FALSE(key.Create(path)) << path;
        EXPECT_FALSE(key.IsOpen());
    }
    MJOSSettingsKey key;
    EXPECT_FALSE(key.Open(OptionsKey)); // missing and not created
    // Creating the application's own key without setting a value is no change worth saving: Close
    // succeeds and the config folder is still empty below.
    EXPECT_TRUE(key.Create(AppKey));
    MJOSSettingsKey sub;
    EXPECT_FALSE(sub.Create(key, "a\\\\b"));
    EXPECT_TRUE(key.Close());
    // Nothing was made on the disk for the refused paths.
    std::vector<MJOSFolderEntry> entries;
    ASSERT_TRUE(MJOSFile::ListFolder(root.Join("config"), "*", entries));
    EXPECT_TRUE(entries.empty());
}

TEST(MJOSSettingsTest, ChangesReachTheDiskOnLastCloseAndOnFlush)
{
    MJOSTestFolder root;
    MJOSSettingsKey first, second;
    ASSERT_TRUE(first.Create(AppKey));
    ASSERT_TRUE(second.Create(OptionsKey));
    ASSERT_TRUE(second.SetInteger("Width", 640));
    // The second key belongs to the same application and is still open, so this close writes
    // nothing.
    EXPECT_TRUE(first.Close());
    EXPECT_FALSE(MJOSFile::Exists(StoreFile(root)));
    ASSERT_TRUE(second.Flush());
    // Integers are written with the mark "i". The line end in the searched text makes sure that
    // the whole number matches and not just its beginning.
    EXPECT_NE(Read(StoreFile(root)).find("i Width=640\n"), std::string::npos);
    // Changing the value before each way of saving (Flush, FlushAll, last Close) proves that each
    // of them wrote the file itself.
    ASSERT_TRUE(second.SetInteger("Width", 800));
    ASSERT_TRUE(MJOSSettingsKey::FlushAll());
    EXPECT_NE(Read(StoreFile(root)).find("i Width=800\n"), std::string::npos);
    ASSERT_TRUE(second.SetInteger("Width", 1024));
    EXPECT_TRUE(second.Close());
    EXPECT_NE(Read(StoreFile(root)).find("i Width=1024\n"), std::string::npos);
}

TEST(MJOSSettingsTest, ADamagedFileKeepsWhatCameBeforeTheDamageAndIsKeptAside)
{
    MJOSTestFolder root;
    ASSERT_TRUE(MJOSFile::CreateFolders(MJOSPath::GetFolder(StoreFile(root))));
    // The sixth line is the damaged one, because "12x" is not a number. Everything before it is
    // valid, and so is the line after it.
    std::string damaged = "# Ondrel settings 1\n"
                          "[]\n"
                          "s Before=kept\n"
                          "[Options]\n"
                          "i Good=5\n"
                          "i Bad=12x\n"
                          "s After=lost\n";
    ASSERT_TRUE(MJOSFile::WriteFileAtomically(StoreFile(root), damaged));
    MJOSSettingsKey key;
    ASSERT_TRUE(key.Create(AppKey));
    EXPECT_EQ(key.GetLoadState(), MJOSSettingsLoad::StoppedEarly);
    EXPECT_NE(key.GetLoadMessage().find("line 6"), std::string::npos);
    std::string text;
    EXPECT_TRUE(key.GetString("Before", text));
    MJOSSettingsKey options;
    ASSERT_TRUE(options.Open(key, "Options"));
    uint32_t number = 0;
    EXPECT_TRUE(options.GetInteger("Good", number));
    EXPECT_FALSE(options.GetInteger("Bad", number));
    // Reading stops at the damage and does not pick up again, so a good line after it is lost too.
    EXPECT_FALSE(options.GetString("After", text));
    ASSERT_TRUE(key.SetString("New", "value"));
    // Has to close before key does, so that the close checked next is the last one and does the
    // saving.
    options.Close();
    ASSERT_TRUE(key.Close());
    // The save would otherwise destroy the lines that were not read, so the old file is kept
    // beside it, byte for byte.
    EXPECT_EQ(Read(root.Join("config/Brannock Fields/Ondrel 2/settings.damaged")), damaged);

    MJOSSettingsKey reread;
    ASSERT_TRUE(reread.Open(AppKey));
    EXPECT_EQ(reread.GetLoadState(), MJOSSettingsLoad::Whole);
    EXPECT_TRUE(reread.GetString("New", text));
}

TEST(MJOSSettingsTest, GarbageAndCutFilesNeverCrashTheReader)
{
    MJOSTestFolder root;
    ASSERT_TRUE(MJOSFile::CreateFolders(MJOSPath::GetFolder(StoreFile(root))));
    // Besides missing headers and unclosed brackets, these hold broken percent escapes, 4294967296
    // (one more than 32 bits can hold), three hex digits where bytes need pairs, an unknown kind
    // of value and an empty level in a key. The value without a line end is dropped because it may
    // have been cut short.
    const std::string files[] = {
        std::string("\0\0\0garbage", 10),
        "# Ondrel settings 1\n[Unclosed\n",
        "# Ondrel settings 1\n[]\ns Cut=no end of line",
        "# Ondrel settings 1\n[%zz]\n",
        "# Ondrel settings 1\n[]\ns Bad%4=x\n",
        "# Ondrel settings 1\n[]\ni Big=4294967296\n",
        "# Ondrel settings 1\n[]\nb Odd=abc\n",
        "# Ondrel settings 1\n[]\nx Kind=1\n",
        "# Ondrel settings 1\n[a\\\\b]\n",
    };
    for (const std::string& contents : files)
    {
        ASSERT_TRUE(MJOSFile::WriteFileAtomically(StoreFile(root), contents));
        MJOSSettingsKey key;
        // Opening succeeds even when nothing could be read; the load state alone tells the caller
        // about the damage.
        ASSERT_TRUE(key.Open(AppKey));
        EXPECT_EQ(key.GetLoadState(), MJOSSettingsLoad::StoppedEarly) << contents;
        EXPECT_EQ(key.GetValueCount(), 0u) << contents;
    }
}

TEST(MJOSSettingsTest, AnUnreadableFileIsNeverOverwritten)
{
    MJOSTestFolder root;
    // A folder where the file should be cannot be read as one.
    ASSERT_TRUE(MJOSFile::CreateFolders(StoreFile(root)));
    MJOSSettingsKey key;
    ASSERT_TRUE(key.Create(AppKey));
    EXPECT_EQ(key.GetLoadState(), MJOSSettingsLoad::Unreadable);
    // The key still works in memory. Only the save is refused, and Close reports that.
    ASSERT_TRUE(key.SetString("x", "y"));
    EXPECT_FALSE(key.Close());
    EXPECT_TRUE(MJOSFile::IsFolder(StoreFile(root)));
}

namespace
{
void DieBeforeRename(const std::string&)
{
    // Ends the process at the last moment before the new file takes the old one's place. _exit
    // runs no destructors, so nothing is tidied up, and the code 9 tells this end from a normal
    // one.
    _exit(9);
}
} // namespace

TEST(MJOSSettingsTest, AWriterKilledDuringASaveLeavesThePreviousFileWhole)
{
    MJOSTestFolder root;
    {
        MJOSSettingsKey key;
        ASSERT_TRUE(key.Create(OptionsKey));
        ASSERT_TRUE(key.SetString("Value", "previous"));
    }
    std::string before = Read(StoreFile(root));
    ASSERT_FALSE(before.empty());

    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        // Set in the child only, so saves in the test process itself are not affected.
        MJOSFile::SetTestHookBeforeRename(DieBeforeRename);
        MJOSSettingsKey key;
        if (key.Create(OptionsKey))
        {
            key.SetString("Value", "next");
            key.Close();
        }
        // Reached only if no save came to the rename; the check for 9 in the parent would then
        // fail.
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 9); // it did die inside the save

    EXPECT_EQ(Read(StoreFile(root)), before);
    MJOSSettingsKey key;
    ASSERT_TRUE(key.Open(OptionsKey));
    EXPECT_EQ(key.GetLoadState(), MJOSSettingsLoad::Whole);
    std::string text;
    EXPECT_TRUE(key.GetString("Value", text));
    EXPECT_EQ(text, "previous");
}

TEST(MJOSSettingsTest, KeysDeeperThanTheBoundAreRefusedInCallsAndFiles)
{
    MJOSTestFolder root;
    std::string deepest = AppKey;
    // The 128 levels are counted below the application's key, so this path lies exactly on the
    // bound and is accepted.
    for (int level = 0; level < 128; ++level)
        deepest += "\\k";
    {
        MJOSSettingsKey key;
        ASSERT_TRUE(key.Create(deepest)) << MJOSError::GetLastErrorText();
        ASSERT_TRUE(key.SetInteger("Bottom", 7));
        MJOSSettingsKey deeper;
        // The bound counts from the application and not from the key a call starts at, so a single
        // level below the deepest key is refused.
        EXPECT_FALSE(deeper.Create(key, "one more"));
        EXPECT_NE(MJOSError::GetLastErrorText().find("deeper than 128 levels"), std::string::npos)
            << MJOSError::GetLastErrorText();
        EXPECT_FALSE(deeper.Create(deepest + "\\one more"));
        EXPECT_NE(MJOSError::GetLastErrorText().find("deeper than 128 levels"), std::string::npos);
        EXPECT_FALSE(deeper.Open(deepest + "\\one more"));
    }
    // Each key is written once, and the levels above it only through its path.
    std::string saved = Read(StoreFile(root));
    // The three lines are the header, the line with the deepest key's path, and its value. Writing
    // a line for each level with its full path would make the file grow with the square of the
    // depth.
    EXPECT_EQ(std::count(saved.begin(), saved.end(), '\n'), 3) << saved;
    {
        MJOSSettingsKey key;
        ASSERT_TRUE(key.Open(deepest));
        EXPECT_EQ(key.GetLoadState(), MJOSSettingsLoad::Whole);
        uint32_t number = 0;
        EXPECT_TRUE(key.GetInteger("Bottom", number));
        EXPECT_EQ(number, 7u);
    }

    // A hand-made file far deeper than that: read up to the deep key, saved and
    // closed without trouble, and what is saved stays small.
    std::string deepLine = "[";
    // Builds a path of 20000 levels, nearly 40000 characters, which would exhaust the stack of
    // code that called itself once for each level.
    for (int level = 0; level < 20000; ++level)
        deepLine += level == 0 ? "d" : "\\d";
    std::string file = "# Ondrel settings 1\n[]\ns Before=kept\n" + deepLine + "]\ns After=x\n";
    ASSERT_TRUE(MJOSFile::WriteFileAtomically(StoreFile(root), file));
    {
        MJOSSettingsKey key;
        ASSERT_TRUE(key.Create(AppKey));
        EXPECT_EQ(key.GetLoadState(), MJOSSettingsLoad::StoppedEarly);
        // The header, the empty key and Before take the first three lines, so the deep key is on
        // the fourth.
        EXPECT_NE(key.GetLoadMessage().find("line 4 (a key deeper than 128 levels)"),
                  std::string::npos)
            << key.GetLoadMessage();
        std::string text;
        EXPECT_TRUE(key.GetString("Before", text));
        // The refused key leaves none of its upper levels behind.
        EXPECT_EQ(key.GetSubKeyCount(), 0u);
        ASSERT_TRUE(key.SetString("New", "y"));
        EXPECT_TRUE(key.Close());
    }
    // What remains is the header, the application's key, Before and New: 20 + 3 + 14 + 8 = 45
    // characters.
    EXPECT_LT(Read(StoreFile(root)).size(), 100u);
}

TEST(MJOSSettingsTest, NamesAreFoundAfterDeletionsShiftTheOthers)
{
    MJOSTestFolder root;
    MJOSSettingsKey key;
    ASSERT_TRUE(key.Create(OptionsKey));
    for (int i = 0; i < 50; ++i)
    {
        ASSERT_TRUE(key.SetInteger("Value " + std::to_string(i), static_cast<uint32_t>(i)));
        MJOSSettingsKey sub;
        ASSERT_TRUE(sub.Create(key, "Key " + std::to_string(i)));
        // Each subkey carries its own number, so a lookup that lands on a neighbour after the
        // deletions is noticed.
        ASSERT_TRUE(sub.SetInteger("Own", static_cast<uint32_t>(i)));
    }
    // Removes 0, 3, 6 and so on up to 48, which is 17 of the 50 and leaves 33. Each removal moves
    // the later entries forward, so positions remembered for their names must follow.
    for (int i = 0; i < 50; i += 3)
    {
        ASSERT_TRUE(key.DeleteValue("VALUE " + std::to_string(i)));
        ASSERT_TRUE(key.DeleteSubKey("key " + std::to_string(i)));
    }
    // Stored as "Value 1", it must be found in its new position; a stale position would add a
    // second entry and spoil the count of 33.
    ASSERT_TRUE(key.SetInteger("value 1", 1001)); // replaces, whatever the case
    for (int i = 0; i < 50; ++i)
    {
        uint32_t number = 0;
        MJOSSettingsKey sub;
        bool gone = i % 3 == 0;
        EXPECT_EQ(key.GetInteger("Value " + std::to_string(i), number), !gone) << i;
        EXPECT_EQ(sub.Open(key, "KEY " + std::to_string(i)), !gone) << i;
        if (!gone)
        {
            EXPECT_EQ(number, i == 1 ? 1001u : static_cast<uint32_t>(i));
            EXPECT_TRUE(sub.GetInteger("own", number));
            EXPECT_EQ(number, static_cast<uint32_t>(i));
        }
    }
    std::string name;
    ASSERT_TRUE(key.EnumValue(0, name));
    // With number 0 gone, 1 and 2 are the first two left, for values and subkeys alike. The order
    // of creation survives the deletions.
    EXPECT_EQ(name, "Value 1");
    ASSERT_TRUE(key.EnumSubKey(1, name));
    EXPECT_EQ(name, "Key 2");
    EXPECT_EQ(key.GetValueCount(), 33u);
    EXPECT_EQ(key.GetSubKeyCount(), 33u);
}

TEST(MJOSSettingsTest, ASettingsFileThatIsALinkStaysALink)
{
    MJOSTestFolder root;
    ASSERT_TRUE(MJOSFile::CreateFolders(MJOSPath::GetFolder(StoreFile(root))));
    std::string kept = root.Join("home/dotfiles-settings.txt");
    ASSERT_TRUE(MJOSFile::WriteFileAtomically(kept, "# Ondrel settings 1\n[]\ns Old=1\n"));
    // The settings file is a link to a file kept elsewhere, as users do who collect their
    // configuration in one folder.
    ASSERT_EQ(symlink(kept.c_str(), StoreFile(root).c_str()), 0);
    {
        MJOSSettingsKey key;
        ASSERT_TRUE(key.Create(AppKey));
        ASSERT_TRUE(key.SetString("New", "2"));
    }
    MJOSFileInfo info;
    ASSERT_TRUE(MJOSFile::GetInfo(StoreFile(root), info));
    EXPECT_TRUE(info.m_isLink);
    // The whole text is compared: the old value is kept, the new one follows it, and both are in
    // the file the link points to.
    EXPECT_EQ(Read(kept), "# Ondrel settings 1\n[]\ns Old=1\ns New=2\n");
}

TEST(MJOSSettingsTest, KilledSavesLeaveTheFileWholeAndNoTemporaryOutlivesTheNextSave)
{
    MJOSTestFolder root;
    std::string folder = MJOSPath::GetFolder(StoreFile(root));
    auto save = [](int version)
    {
        MJOSSettingsKey key;
        if (!key.Create(OptionsKey))
            return false;
        // All 200 values get the same number, so a file mixed from two saves would show different
        // ones.
        for (int i = 0; i < 200; ++i)
            key.SetString("Value " + std::to_string(i), std::to_string(version));
        // Closed by hand, because the destructor could not hand back whether the save succeeded.
        return key.Close();
    };
    auto whole = [](const std::string& text)
    {
        // This key closes when the check returns, so the save that follows loads its contents from
        // the disk.
        MJOSSettingsKey key;
        std::string first, last;
        // Loaded in full, and every value from the same save.
        return key.Open(OptionsKey) && key.GetLoadState() == MJOSSettingsLoad::Whole &&
               key.GetString("Value 0", first) && key.GetString("Value 199", last) &&
               first == last && text.find("=" + first + "\n") != std::string::npos;
    };
    // Makes 30 kills with seed 3. At least one must leave a temporary file behind, or the test
    // would not have shown that the next save removes it.
    EXPECT_GT(MJOSKillSavesAndCheck(folder, StoreFile(root), save, whole, 30, 3), 0);
}
