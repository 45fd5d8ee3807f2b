/*
 * Checks the XML file form of the storage. OpenStorage loads a file or starts an empty tree,
 * depending on the mode; node and value calls then work on the tree in memory. CloseStorage, or
 * the destructor, writes the tree back in the new and read-write modes and leaves the file alone
 * in read mode. The tests compare saved files byte for byte and load hand-written and damaged
 * texts, where opening succeeds and IsLoadComplete and GetLoadMessage report the damage. The later
 * tests check how the file on disk is replaced, including when a save is killed.
 */
#include "basic/MJNamedTreeStorageXML.h"

#include "MJNamedTreeStorageSample.h"
#include "platform/os/tests/MJOSSpecialFiles.h"
#include "platform/os/tests/MJOSSaveKiller.h"
#include "platform/os/tests/MJOSTestFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
std::string Read(const std::string& path)
{
    std::string contents;
    MJOSFile::ReadWholeFile(path, contents);
    return contents;
}

// A failed ASSERT returns from this helper only; the calling test is marked as failed but goes on.
void Write(const std::string& path, const std::string& contents)
{
    ASSERT_TRUE(MJOSFile::WriteFileAtomically(path, contents));
}

// Gives the protected node operations to the tests.
class TestStorage : public MJNamedTreeStorageXML
{
public:
    using MJNamedTreeStorageXML::CloseNode;
    using MJNamedTreeStorageXML::OpenNode;
};

// Turns a missing value into the text "<missing>", so that one comparison covers both cases. It
// reads from the current node, so the right node must be open first.
MJString Value(MJNamedTreeStorage& storage, const char* name)
{
    MJString value;
    storage.ReadString(name, value, "<missing>");
    return value;
}
} // namespace

TEST(MJNamedTreeStorageXMLTest, EveryValueSurvivesASaveAndALoad)
{
    MJOSTestFolder folder;
    std::string path = folder.Join("options.xml");
    {
        MJNamedTreeStorageXML storage;
        ASSERT_TRUE(storage.OpenStorage(path.c_str(), MJNamedTreeStorageXML::ModeNew));
        MJNamedTreeStorageSample::Write(storage);
        storage.CloseStorage();
    }
    MJNamedTreeStorageXML storage;
    ASSERT_TRUE(storage.OpenStorage(path.c_str(), MJNamedTreeStorageXML::ModeRead));
    EXPECT_TRUE(storage.IsLoadComplete()) << static_cast<const char*>(storage.GetLoadMessage());
    MJNamedTreeStorageSample::Check(storage);
    storage.CloseStorage();
    // Reading never writes.
    std::string before = Read(path);
    MJNamedTreeStorageXML again;
    ASSERT_TRUE(again.OpenStorage(path.c_str(), MJNamedTreeStorageXML::ModeRead));
    again.WriteString("Top", "changed in memory only");
    again.CloseStorage();
    EXPECT_EQ(Read(path), before);
}

TEST(MJNamedTreeStorageXMLTest, FileLayout)
{
    MJOSTestFolder folder;
    std::string path = folder.Join("layout.xml");
    {
        TestStorage storage;
        ASSERT_TRUE(storage.OpenStorage(path.c_str(), MJNamedTreeStorageXML::ModeNew));
        storage.OpenNode("A");
        // Written as y and then x but expected as x and then y: values are saved in name order,
        // not in the order of writing.
        storage.WriteInt("y", 2);
        storage.WriteInt("x", 1);
        // Node A is still open. Closing saves the whole tree from the root, so open nodes need not
        // be closed first.
        storage.CloseStorage();
    }
    // Lines end in CR LF, each level adds one tab, and an element without children closes itself
    // with "/>".
    EXPECT_EQ(Read(path), "<xml>\r\n\t<A x='1' y='2'/>\r\n</xml>\r\n");

    {
        TestStorage storage;
        ASSERT_TRUE(storage.OpenStorage(path.c_str(), MJNamedTreeStorageXML::ModeNew));
        storage.WriteString("b", "2");
        storage.WriteString("B", "1");
        storage.CloseStorage();
    }
    // Only root values: one line; names in byte order, capitals first.
    EXPECT_EQ(Read(path), "<xml B='1' b='2'/>\r\n");

    {
        TestStorage storage;
        ASSERT_TRUE(storage.OpenStorage(path.c_str(), MJNamedTreeStorageXML::ModeNew));
        // The space is dropped in the file, giving the element BasicOptions.
        storage.OpenNode("Basic Options");
        storage.OpenNode("Inner");
        storage.WriteString("it", "it's");
        // The apostrophe forces quotation marks, so the value becomes "it's &quot;x&quot; &amp;
        // y". The text "a & b" has no apostrophe and is stored raw, which works because the reader
        // does not decode values between apostrophes.
        storage.WriteString("both", "it's \"x\" & y");
        storage.WriteString("amp", "a & b");
        storage.CloseStorage();
    }
    // An apostrophe moves the value between quotation marks, where "&" and the
    // quotation mark are written as entities; other values stay as they are.
    EXPECT_EQ(Read(path), "<xml>\r\n\t<BasicOptions>\r\n\t\t<Inner amp='a & b' "
                          "both=\"it's &quot;x&quot; &amp; y\" it=\"it's\"/>\r\n"
                          "\t</BasicOptions>\r\n</xml>\r\n");
}

TEST(MJNamedTreeStorageXMLTest, NamesTheReaderCannotReadAreRefused)
{
    MJOSTestFolder folder;
    std::string path = folder.Join("names.xml");
    TestStorage storage;
    ASSERT_TRUE(storage.OpenStorage(path.c_str(), MJNamedTreeStorageXML::ModeNew));
    // Spaces are removed from names, so a name of spaces alone ends up empty and is refused like
    // the empty one. The others hold a character that the reader does not accept in a name.
    for (const char* name : {"", "   ", "a-b", "x.y", "caf\xC3\xA9", "a=b", "tab\there"})
    {
        EXPECT_THROW(storage.WriteString(name, "v"), MJNamedTreeStorage::WriteFailedException)
            << name;
        EXPECT_THROW(storage.OpenNode(name), MJNamedTreeStorage::WriteFailedException) << name;
    }
    // The refused OpenNode calls must not have moved the current node: this value is later found
    // at the root.
    storage.WriteString("After", "kept");
    storage.WriteString("Spaced Out Name", "kept too");
    storage.CloseStorage();

    MJNamedTreeStorageXML reader;
    ASSERT_TRUE(reader.OpenStorage(path.c_str(), MJNamedTreeStorageXML::ModeRead));
    EXPECT_TRUE(reader.IsLoadComplete());
    EXPECT_EQ(Value(reader, "After"), "kept");
    // Spaces are dropped on lookup as well as on writing, so both spellings find the same value.
    EXPECT_EQ(Value(reader, "SpacedOutName"), "kept too");
    EXPECT_EQ(Value(reader, "Spaced Out Name"), "kept too");
    // Just the two accepted values are there, so the refused names left nothing in the file.
    EXPECT_EQ(reader.GetRoot()->m_values.size(), 2u);
}

TEST(MJNamedTreeStorageXMLTest, HandWrittenAndOlderFiles)
{
    MJOSTestFolder folder;
    std::string path = folder.Join("old.xml");
    // Apostrophe values are taken as they are (entities included); quotation
    // mark values may hold apostrophes; LF line ends read as CR LF do.
    Write(path, "<xml>\n <Section a='x &amp; y' b=\"it's &lt;&amp;&quot;\" c='' d = 'no'\n"
                "  e='say \"hi\"' f='line\r\nbreak'>\n  <Sub/>\n </Section>\n</xml>");
    TestStorage storage;
    ASSERT_TRUE(storage.OpenStorage(path.c_str(), MJNamedTreeStorageXML::ModeRead));
    EXPECT_FALSE(storage.IsLoadComplete()); // "d =": no space allowed before "="
    // Section was already in the tree when loading stopped inside its tag, so it can be opened
    // with the values read so far.
    storage.OpenNode("Section");
    EXPECT_EQ(Value(storage, "a"), "x &amp; y");
    // Only &amp; and &quot; are decoded here; &lt; stays as four characters.
    EXPECT_EQ(Value(storage, "b"), "it's &lt;&\"");
    EXPECT_EQ(Value(storage, "c"), "");
    EXPECT_EQ(Value(storage, "d"), "<missing>");
    // This value is well formed, but it comes after the fault at "d", and loading does not resume.
    EXPECT_EQ(Value(storage, "e"), "<missing>");

    Write(path, "<xml>\r\n\t<Section a='1' e='say \"hi\"' f='line\r\nbreak'>\r\n\t\t<Sub/>\r\n"
                "\t</Section>\r\n</xml>\r\n");
    TestStorage crlf;
    ASSERT_TRUE(crlf.OpenStorage(path.c_str(), MJNamedTreeStorageXML::ModeRead));
    EXPECT_TRUE(crlf.IsLoadComplete()) << static_cast<const char*>(crlf.GetLoadMessage());
    crlf.OpenNode("Section");
    EXPECT_EQ(Value(crlf, "e"), "say \"hi\"");
    // CR LF inside a value is read as a single LF. The writer has to allow for that, because the
    // sample text Lines holds both kinds of line end and must come back unchanged.
    EXPECT_EQ(Value(crlf, "f"), "line\nbreak");
    // This is a check in itself: in read mode, opening a node that is not in the tree throws.
    crlf.OpenNode("Sub");
}

TEST(MJNamedTreeStorageXMLTest, DamagedFilesKeepWhatCameBeforeAndSaySo)
{
    // An empty or blank file counts as complete and gives an empty root named xml. A second
    // top-level element replaces the first, so "second" holds b and a is gone. In b='it's' the
    // value ends after "it", and the stray "s" stops the load: a is kept and c is never reached. A
    // prolog or a comment stops it at once, before a is read.
    const struct
    {
        const char* text;
        bool complete;
        const char* root;   // name of the root afterwards
        const char* kept;   // a value of the root that must have been read, or ""
        const char* absent; // a value that must read as missing, or ""
    } cases[] = {
        {"", true, "xml", "", ""},
        {"  \r\n ", true, "xml", "", ""},
        {"<xml a='1'/>", true, "xml", "a", ""},
        {"<xml a='1'></xml>", true, "xml", "a", ""},
        {"<?xml version='1.0'?><xml a='1'/>", false, "xml", "", "a"},
        {"<!-- note --><xml a='1'/>", false, "xml", "", "a"},
        {"<first a='1'/><second b='2'/>", true, "second", "b", "a"},
        {"<xml a='1'><Open b='2'>", false, "xml", "a", ""},
        {"<xml a='1' b='it's' c='3'/>", false, "xml", "a", "c"},
        {"<xml a='1' b=2 c='3'/>", false, "xml", "a", "c"},
        {"<xml a='1' b='unterminated", false, "xml", "a", "b"},
        {"<xml a='1'>text</xml>", false, "xml", "a", ""},
        {"<xml a='1'></other>", false, "xml", "a", ""},
        {"<xml a='1'/ >", false, "xml", "a", ""},
        {"<xml a='1' b", false, "xml", "a", "b"},
    };
    MJOSTestFolder folder;
    std::string path = folder.Join("damaged.xml");
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        Write(path, c.text);
        MJNamedTreeStorageXML storage;
        // Even a damaged file opens; the damage shows only in the load state checked next.
        ASSERT_TRUE(storage.OpenStorage(path.c_str(), MJNamedTreeStorageXML::ModeRead));
        EXPECT_EQ(storage.IsLoadComplete(), c.complete);
        // The message is empty exactly when the load was complete.
        EXPECT_EQ(storage.GetLoadMessage().GetLength() == 0, c.complete);
        EXPECT_EQ(storage.GetRoot()->m_name, c.root);
        if (*c.kept)
        {
            EXPECT_NE(Value(storage, c.kept), "<missing>");
        }
        if (*c.absent)
        {
            EXPECT_EQ(Value(storage, c.absent), "<missing>");
        }
    }
    // A file nested beyond any options tree stops instead of exhausting the stack.
    std::string deep = "<xml>";
    for (int i = 0; i < 200000; ++i)
        deep += "<a>";
    Write(path, deep);
    {
        MJNamedTreeStorageXML nested;
        ASSERT_TRUE(nested.OpenStorage(path.c_str(), MJNamedTreeStorageXML::ModeRead));
        EXPECT_EQ(nested.GetLoadMessage(), "Line 1: elements are nested too deeply");
    }
    Write(path, "<xml>\n<A x='1'/>\n<B y=>\n</xml>");
    MJNamedTreeStorageXML storage;
    ASSERT_TRUE(storage.OpenStorage(path.c_str(), MJNamedTreeStorageXML::ModeRead));
    EXPECT_EQ(storage.GetLoadMessage(), "Line 3: a quoted value was expected");
}

TEST(MJNamedTreeStorageXMLTest, OpeningModes)
{
    MJOSTestFolder folder;
    std::string path = folder.Join("modes.xml");
    {
        TestStorage storage;
        // Read mode does not create a missing file; the read-write open below does.
        EXPECT_FALSE(storage.OpenStorage(path.c_str(), MJNamedTreeStorageXML::ModeRead));
        EXPECT_FALSE(storage.IsOpen());
        // New mode creates a file but not the folders above it.
        EXPECT_FALSE(storage.OpenStorage(folder.Join("no/such/folder/x.xml").c_str(),
                                         MJNamedTreeStorageXML::ModeNew));
        EXPECT_FALSE(storage.OpenStorage(folder.Path().c_str(), MJNamedTreeStorageXML::ModeRead));
    }
    {
        // Read and write back: created when missing, written at the end.
        TestStorage storage;
        ASSERT_TRUE(storage.OpenStorage(path.c_str(), MJNamedTreeStorageXML::ModeReadWrite));
        // The file is there right after opening, before anything has been saved by a close.
        EXPECT_TRUE(MJOSFile::Exists(path));
        storage.OpenNode("Section");
        storage.WriteString("v", "1");
    } // the destructor closes and writes
    EXPECT_EQ(Read(path), "<xml>\r\n\t<Section v='1'/>\r\n</xml>\r\n");
    {
        TestStorage storage;
        ASSERT_TRUE(storage.OpenStorage(path.c_str(), MJNamedTreeStorageXML::ModeReadWrite));
        storage.OpenNode("Section");
        EXPECT_EQ(Value(storage, "v"), "1");
        storage.WriteString("w", "2");
        storage.CloseNode();
        storage.CloseNode(); // at the root: nothing happens
        // A node without values is saved too, as "<Other/>", and it comes before Section by name.
        storage.OpenNode("Other");
        storage.CloseStorage();
    }
    EXPECT_EQ(Read(path), "<xml>\r\n\t<Other/>\r\n\t<Section v='1' w='2'/>\r\n</xml>\r\n");
    {
        // Mode 0: a missing node throws and the current node stays.
        TestStorage storage;
        ASSERT_TRUE(storage.OpenStorage(path.c_str(), MJNamedTreeStorageXML::ModeRead));
        EXPECT_THROW(storage.OpenNode("Absent"), MJNamedTreeStorage::ReadFailedException);
        storage.OpenNode("Section");
        EXPECT_THROW(storage.OpenNode("Absent"), MJNamedTreeStorage::ReadFailedException);
        // The failed open left Section as the current node, so its value can still be read.
        EXPECT_EQ(Value(storage, "w"), "2");
        storage.ClearNode();
        EXPECT_EQ(Value(storage, "w"), "<missing>");
    }
    {
        // New: the old tree is gone.
        TestStorage storage;
        ASSERT_TRUE(storage.OpenStorage(path.c_str(), MJNamedTreeStorageXML::ModeNew));
        EXPECT_THROW(storage.ReadValue("v"), MJNamedTreeStorage::ReadFailedException);
        storage.WriteString("fresh", "yes");
        storage.OpenNode("Section");
        storage.OpenNode("Deeper");
        storage.CloseNode();
        storage.CloseNode();
        // Both nodes are closed, so this clears the root: the value fresh and Section with Deeper
        // below it all go, and an empty "<xml/>" is saved.
        storage.ClearNode();
        storage.CloseStorage();
    }
    EXPECT_EQ(Read(path), "<xml/>\r\n");
}

TEST(MJNamedTreeStorageXMLTest, APipeADeviceOrAFolderIsRefusedAndLeftAsItIs)
{
    MJOSTestFolder folder;
    for (const MJOSSpecialFile& special : MakeSpecialFiles(folder, "tree.xml"))
    {
        for (auto mode : {MJNamedTreeStorageXML::ModeRead, MJNamedTreeStorageXML::ModeReadWrite})
        {
            SCOPED_TRACE(special.m_kind + ", mode " + std::to_string(mode));
            {
                TestStorage storage;
                EXPECT_FALSE(storage.OpenStorage(special.m_path.c_str(), mode));
                EXPECT_FALSE(storage.IsOpen());
            }
            // The refused open must leave the path as it was: it still exists and has not been
            // replaced by an ordinary file.
            MJOSFileInfo info;
            ASSERT_TRUE(MJOSFile::GetInfo(special.m_path, info));
            EXPECT_FALSE(info.m_isFile);
        }
    }
}

namespace
{
// The hook receives only the path of the temporary file, so the target path goes in, and what was
// seen comes out, through these variables.
std::string ms_target;
std::string ms_seen_in_target;
std::string ms_seen_in_temporary;

// Runs when the new text is ready but the target is not yet replaced. It only takes copies; the
// test compares them after the save.
void ObserveRename(const std::string& temporary)
{
    ms_seen_in_target = Read(ms_target);
    ms_seen_in_temporary = Read(temporary);
}
} // namespace

TEST(MJNamedTreeStorageXMLTest, SavingReplacesTheFileInOneStep)
{
    MJOSTestFolder folder;
    ms_target = folder.Join("atomic.xml");
    Write(ms_target, "<xml old='1'/>\r\n");
    MJOSFile::SetTestHookBeforeRename(ObserveRename);
    {
        MJNamedTreeStorageXML storage;
        ASSERT_TRUE(storage.OpenStorage(ms_target.c_str(), MJNamedTreeStorageXML::ModeNew));
        // The old file stays whole until the new one replaces it.
        EXPECT_EQ(Read(ms_target), "<xml old='1'/>\r\n");
        storage.WriteString("new", "2");
        storage.CloseStorage();
    }
    // The hook is not tied to one storage, so it is removed before the saves below can overwrite
    // the recorded texts.
    MJOSFile::SetTestHookBeforeRename(nullptr);
    EXPECT_EQ(ms_seen_in_target, "<xml old='1'/>\r\n");
    EXPECT_EQ(ms_seen_in_temporary, "<xml new='2'/>\r\n");
    EXPECT_EQ(Read(ms_target), "<xml new='2'/>\r\n");

    // A save that cannot be written throws and leaves what was there.
    std::string blocked = folder.Join("blocked.xml");
    MJNamedTreeStorageXML storage;
    ASSERT_TRUE(storage.OpenStorage(blocked.c_str(), MJNamedTreeStorageXML::ModeNew));
    // Opening in new mode already put a file at the path, which is why this delete must succeed. A
    // folder with something in it then takes the name, and a file cannot replace that, so the save
    // has to fail.
    ASSERT_TRUE(MJOSFile::DeleteFile(blocked));
    ASSERT_TRUE(MJOSFile::CreateFolder(blocked));
    ASSERT_TRUE(MJOSFile::WriteFileAtomically(blocked + "/inside", "x"));
    EXPECT_THROW(storage.CloseStorage(), MJNamedTreeStorage::WriteFailedException);
    EXPECT_TRUE(MJOSFile::IsFolder(blocked));
    EXPECT_EQ(Read(blocked + "/inside"), "x");
}

TEST(MJNamedTreeStorageXMLTest, KilledSavesLeaveTheFileWholeAndNoTemporaryOutlivesTheNextSave)
{
    MJOSTestFolder folder;
    std::string path = folder.Join("tree.xml");
    // Makes each value over 100 characters long, so 1000 of them give a file of more than 100,000
    // bytes and a kill has time to land during the save.
    const std::string filler(100, 'f');
    // Gives every value the same text, the version followed by the filler. It returns false for a
    // failed save, so the exception does not leave the lambda.
    auto save = [&](int version)
    {
        try
        {
            MJNamedTreeStorageXML storage;
            if (!storage.OpenStorage(path.c_str(), MJNamedTreeStorageXML::ModeNew))
                return false;
            for (int i = 0; i < 1000; ++i)
                storage.WriteString(("Value" + std::to_string(i)).c_str(),
                                    (std::to_string(version) + filler).c_str());
            storage.CloseStorage();
            return true;
        }
        catch (const MJNamedTreeStorage::WriteFailedException&)
        {
            return false;
        }
    };
    // Accepts the file only if it loaded completely and its first and last values agree. If both
    // were missing they would agree too, as "<missing>", but that is 9 characters and shorter than
    // the filler of 100, so the length check refuses it.
    auto whole = [&](const std::string&)
    {
        MJNamedTreeStorageXML storage;
        if (!storage.OpenStorage(path.c_str(), MJNamedTreeStorageXML::ModeRead) ||
            !storage.IsLoadComplete())
            return false;
        std::string first = static_cast<const char*>(Value(storage, "Value0"));
        std::string last = static_cast<const char*>(Value(storage, "Value999"));
        return first == last && first.size() > filler.size();
    };
    int leftovers = MJOSKillSavesAndCheck(folder.Path(), path, save, whole, 30, 11);
    // With no leftovers at all, no kill would have left a temporary behind, and the cleanup by the
    // next save would not have been tested.
    EXPECT_GT(leftovers, 0);
}

TEST(MJNamedTreeStorageXMLTest, SavingThroughALinkReplacesTheLinkedFileAndKeepsTheLink)
{
    MJOSTestFolder folder;
    std::string real = folder.Join("data/tree.xml");
    Write(real, "<xml old='1'/>\r\n");
    std::string link = folder.Join("tree.xml");
    // The target is relative, so it is resolved from the folder that holds the link.
    ASSERT_EQ(symlink("data/tree.xml", link.c_str()), 0);
    MJNamedTreeStorageXML storage;
    ASSERT_TRUE(storage.OpenStorage(link.c_str(), MJNamedTreeStorageXML::ModeReadWrite));
    storage.WriteString("new", "2");
    storage.CloseStorage();
    MJOSFileInfo info;
    ASSERT_TRUE(MJOSFile::GetInfo(link, info));
    // Renaming the new file onto the link's own path would have turned the link into an ordinary
    // file.
    EXPECT_TRUE(info.m_isLink);
    // The old value was loaded through the link and saved again beside the new one, in name order.
    EXPECT_EQ(Read(real), "<xml new='2' old='1'/>\r\n");
}
