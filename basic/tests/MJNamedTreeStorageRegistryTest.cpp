/*
 * Checks the registry form of the storage against a settings store kept below a test folder. What
 * the storage writes is looked at again through a second storage, through MJOSSettingsKey on the
 * same key path, or as a file on disk. The folder object is declared first in each test, so it is
 * destroyed after the storages and keys that use it. A storage has to be opened before nodes and
 * values mean anything; until then reads fail and writes are dropped.
 */
#include "basic/MJNamedTreeStorageRegistry.h"

#include "MJNamedTreeStorageSample.h"
#include "platform/os/tests/MJOSTestFolder.h"

#include <gtest/gtest.h>

namespace
{
// The two names after Software become folders on disk, config/Brannock Fields/Ondrel 2, while
// Options does not appear in the path of the settings file.
const char* const ms_options_key = "Software\\Brannock Fields\\Ondrel 2\\Options";

class TestStorage : public MJNamedTreeStorageRegistry
{
public:
    using MJNamedTreeStorageRegistry::CloseNode;
    using MJNamedTreeStorageRegistry::OpenNode;
};
} // namespace

TEST(MJNamedTreeStorageRegistryTest, EveryValueSurvivesASaveAndALoad)
{
    MJOSTestFolder folder;
    {
        // The block destroys this storage before the file is checked, so the second storage can
        // only read what was really saved.
        MJNamedTreeStorageRegistry storage;
        ASSERT_TRUE(storage.OpenStorage(ms_options_key));
        MJNamedTreeStorageSample::Write(storage);
        EXPECT_TRUE(storage.CloseStorage());
    }
    ASSERT_TRUE(MJOSFile::Exists(folder.Join("config/Brannock Fields/Ondrel 2/settings.txt")));
    {
        MJNamedTreeStorageRegistry storage;
        ASSERT_TRUE(storage.OpenStorage(ms_options_key));
        MJNamedTreeStorageSample::Check(storage);
    }
    // Keys and values sit where other readers of the store expect them; the
    // registry form keeps the spaces of names.
    MJOSSettingsKey key;
    // Nested nodes simply extend the key path: the root key, then Basic Options, then Grid.
    ASSERT_TRUE(key.Open("Software\\Brannock Fields\\Ondrel 2\\Options\\Basic Options\\Grid"));
    std::string text;
    EXPECT_TRUE(key.GetString("Spacing", text));
    EXPECT_EQ(text, "12");
    MJOSSettingsKey options;
    ASSERT_TRUE(options.Open("Software\\Brannock Fields\\Ondrel 2\\Options\\Basic Options"));
    EXPECT_TRUE(options.GetString("Spaced Name", text));
}

TEST(MJNamedTreeStorageRegistryTest, WithNoStorageOpenReadsGiveTheDefault)
{
    MJOSTestFolder folder;
    TestStorage storage;
    int number = 0;
    // The false result tells the caller that 640 is the default and not a stored value.
    EXPECT_FALSE(storage.ReadInt("Width", number, 640));
    EXPECT_EQ(number, 640);
    double real = 0;
    EXPECT_FALSE(storage.ReadDouble("Zoom", real, 1.5));
    EXPECT_EQ(real, 1.5);
    MJString text;
    EXPECT_FALSE(storage.ReadString("Name", text, "default"));
    EXPECT_EQ(text, "default");
    // Without a default there is nothing to fall back on, so the same read throws.
    EXPECT_THROW(storage.ReadInt("Width", number), MJNamedTreeStorage::ReadFailedException);
    // Writes, clears and nodes are ignored.
    storage.WriteInt("Width", 3);
    storage.ClearNode();
    storage.OpenNode("Section");
    storage.CloseNode();
    // Closing a storage that was never opened counts as success.
    EXPECT_TRUE(storage.CloseStorage());
    EXPECT_FALSE(MJOSFile::Exists(folder.Join("config/Brannock Fields")));
}

TEST(MJNamedTreeStorageRegistryTest, OpeningAndNodes)
{
    MJOSTestFolder folder;
    TestStorage storage;
    // A path that does not start at Software is refused, and so is one with a ".." part. Either
    // way the storage stays closed.
    EXPECT_FALSE(storage.OpenStorage("Options"));
    EXPECT_FALSE(storage.OpenStorage("Software\\..\\x"));
    EXPECT_FALSE(storage.IsOpen());
    ASSERT_TRUE(storage.OpenStorage(ms_options_key));
    storage.WriteString("AtRoot", "r");
    storage.CloseNode(); // only the root is open: nothing happens
    storage.OpenNode("Section");
    storage.WriteString("InSection", "s");
    // Reads look in the current node alone and do not fall back to its parent.
    EXPECT_THROW(storage.ReadValue("AtRoot"), MJNamedTreeStorage::ReadFailedException);
    storage.CloseNode();
    EXPECT_EQ(storage.ReadValue("AtRoot"), "r");
    // Opening a node while reading creates it.
    storage.OpenNode("Fresh");
    storage.CloseNode();
    // This second handle works on the same key while the storage is open, and the storage sees the
    // integer it adds.
    MJOSSettingsKey integer;
    ASSERT_TRUE(integer.Open(ms_options_key));
    integer.SetInteger("Number", 5);
    // A value of another type does not read as a text.
    EXPECT_THROW(storage.ReadValue("Number"), MJNamedTreeStorage::ReadFailedException);
    integer.Close();
    // Opening again closes what was open.
    ASSERT_TRUE(storage.OpenStorage(ms_options_key));
    // InSection was written before the reopening, so finding it shows that the implied close kept
    // earlier writes.
    storage.OpenNode("Section");
    EXPECT_EQ(storage.ReadValue("InSection"), "s");
    EXPECT_TRUE(storage.CloseStorage());
    EXPECT_FALSE(storage.IsOpen());

    // No value was ever written in Fresh; opening the node was enough to leave a key behind.
    MJOSSettingsKey fresh;
    EXPECT_TRUE(fresh.Open("Software\\Brannock Fields\\Ondrel 2\\Options\\Fresh"));
}

TEST(MJNamedTreeStorageRegistryTest, ClearNodeEmptiesTheKeyAndEverythingBelow)
{
    MJOSTestFolder folder;
    TestStorage storage;
    ASSERT_TRUE(storage.OpenStorage(ms_options_key));
    storage.WriteString("Keep", "outside");
    storage.OpenNode("Target");
    // Several values and children are made, so that a clear which skips entries while it deletes
    // would leave some and be noticed.
    for (const char* name : {"a", "b", "c", "d", "e"})
        storage.WriteString(name, name);
    for (const char* child : {"One", "Two"})
    {
        storage.OpenNode(child);
        storage.WriteString("v", "1");
        storage.OpenNode("Grandchild");
        storage.WriteString("w", "2");
        storage.CloseNode();
        storage.CloseNode();
    }
    // Target is the current node here and stays open after the clear, so it still needs its own
    // CloseNode.
    storage.ClearNode();
    storage.CloseNode();
    EXPECT_TRUE(storage.CloseStorage());

    MJOSSettingsKey target;
    ASSERT_TRUE(target.Open("Software\\Brannock Fields\\Ondrel 2\\Options\\Target"));
    // The key itself survives; only its values and subkeys are gone.
    EXPECT_EQ(target.GetValueCount(), 0u);
    EXPECT_EQ(target.GetSubKeyCount(), 0u);
    MJOSSettingsKey options;
    ASSERT_TRUE(options.Open(ms_options_key));
    std::string text;
    EXPECT_TRUE(options.GetString("Keep", text));
}
