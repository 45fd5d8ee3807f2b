/*
 * Checks the value that names a resource: nothing, a file, a number, or a numbered entry inside a
 * file. The kind decides which fields count, and emptiness, equality, the hash and the stored
 * record all follow from it. The last two tests write records into a container in memory, close
 * it, and read them through a second container over the same bytes, first with good records and
 * then with broken ones.
 */
#include "basic/MJResourceIdentifier.h"
#include "file/MJCompiledFile.h"
#include "file/MJFileNonFatalException.h"
#include "file/MJFolderFile.h"
#include "file/tests/MJFileTestSupport.h"

#include <gtest/gtest.h>

#include <unordered_set>

TEST(MJResourceIdentifierTest, TheThreeKindsAndTheirFields)
{
    MJResourceIdentifier none;
    EXPECT_EQ(none.GetType(), MJResourceIdentifier::TypeNone);
    EXPECT_EQ(none.GetNumber(), -1);
    EXPECT_TRUE(none.IsEmpty());
    EXPECT_TRUE(none == MJResourceIdentifier());

    MJResourceIdentifier external("/home/user/pictures/sun.png");
    EXPECT_TRUE(external.IsExternal());
    EXPECT_EQ(external.GetFilename(), "/home/user/pictures/sun.png");
    EXPECT_EQ(external.GetNumber(), -1);
    EXPECT_FALSE(external.IsEmpty());

    MJResourceIdentifier internal(4);
    EXPECT_TRUE(internal.IsInternal());
    EXPECT_EQ(internal.GetFilename(), "");
    EXPECT_EQ(internal.GetNumber(), 4);

    MJResourceIdentifier embedded("sounds.bank", 2);
    EXPECT_TRUE(embedded.IsEmbedded());
    EXPECT_EQ(embedded.GetFilename(), "sounds.bank");
    EXPECT_EQ(embedded.GetNumber(), 2);

    // Changing the kind resets the fields the new kind does not have.
    MJResourceIdentifier changed("a.wav");
    changed.SetInternal(3);
    EXPECT_EQ(changed.GetFilename(), "");
    EXPECT_EQ(changed, MJResourceIdentifier(3));
    changed.SetExternal("b.wav");
    EXPECT_EQ(changed.GetNumber(), -1);
    changed.SetEmbedded("c.bank", 0);
    EXPECT_EQ(changed, MJResourceIdentifier("c.bank", 0));

    MJResourceIdentifier copy(embedded);
    EXPECT_EQ(copy, embedded);
    copy = external;
    EXPECT_EQ(copy, external);
}

TEST(MJResourceIdentifierTest, EmptinessByKind)
{
    EXPECT_TRUE(MJResourceIdentifier("").IsEmpty());
    // -1 is the number that stands for none, while 0 is a valid one. An embedded identifier needs
    // both its name and its number, so lacking either makes it empty.
    EXPECT_TRUE(MJResourceIdentifier(-1).IsEmpty());
    EXPECT_FALSE(MJResourceIdentifier(0).IsEmpty());
    EXPECT_TRUE(MJResourceIdentifier("", 3).IsEmpty());
    EXPECT_TRUE(MJResourceIdentifier("x.bank", -1).IsEmpty());
    EXPECT_FALSE(MJResourceIdentifier("x.bank", 0).IsEmpty());
}

TEST(MJResourceIdentifierTest, EqualityComparesKindThenItsFields)
{
    // Both sides have the name a.png and the number -1; only the kind tells them apart. Names are
    // compared with case.
    EXPECT_NE(MJResourceIdentifier("a.png"), MJResourceIdentifier("a.png", -1));
    EXPECT_NE(MJResourceIdentifier("a.png"), MJResourceIdentifier("A.png"));
    EXPECT_EQ(MJResourceIdentifier("d\xC3\xA9j\xC3\xA0.png"),
              MJResourceIdentifier("d\xC3\xA9j\xC3\xA0.png"));
    EXPECT_NE(MJResourceIdentifier(1), MJResourceIdentifier(2));
    EXPECT_NE(MJResourceIdentifier("a", 1), MJResourceIdentifier("a", 2));
    EXPECT_NE(MJResourceIdentifier("a", 1), MJResourceIdentifier("b", 1));
    // Again the fields agree, no name and -1, and the kind alone differs.
    EXPECT_NE(MJResourceIdentifier(), MJResourceIdentifier(-1));
}

TEST(MJResourceIdentifierTest, HashDoublesOverNameBytesThenNumberBytes)
{
    // For each byte the hash is doubled and the byte added. The number 1 is stored low byte first
    // as 01 00 00 00, so the hash runs 1, 2, 4, 8.
    EXPECT_EQ(MJResourceIdentifier(1).GetHash(), 8u);
    EXPECT_EQ(MJResourceIdentifier("A").GetHash(), 65u);
    EXPECT_EQ(MJResourceIdentifier().GetHash(), 0u);
    // "AB" = 2*65 + 66; then the bytes 02 00 00 00.
    EXPECT_EQ(MJResourceIdentifier("AB").GetHash(), 196u);
    EXPECT_EQ(MJResourceIdentifier("AB", 2).GetHash(), ((196u * 2 + 2) * 8));
    // Bytes above 127 count as unsigned; the arithmetic wraps.
    EXPECT_EQ(MJResourceIdentifier("\xFF").GetHash(), 255u);
    // Four bytes of 255 weigh 8, 4, 2 and 1, hence 15 times 255.
    EXPECT_EQ(MJResourceIdentifier(-1).GetHash(), 255u * 15u);
    EXPECT_EQ(static_cast<MJMapHash>(MJResourceIdentifier("A")), 65u);

    std::unordered_set<MJResourceIdentifier> set{MJResourceIdentifier("a"), MJResourceIdentifier(1),
                                                 MJResourceIdentifier("a", 1)};
    EXPECT_EQ(set.count(MJResourceIdentifier("a")), 1u);
    // The name matches a member of the set but the number does not, so the lookup must fail.
    EXPECT_EQ(set.count(MJResourceIdentifier("a", 2)), 0u);
}

namespace
{
constexpr unsigned long kFolderTag = MJCompiledFile::MakeTag('R', 'I', 'D', '1');
}

TEST(MJResourceIdentifierTest, FolderFileRecordsReadBackEqual)
{
    const MJResourceIdentifier identifiers[] = {
        MJResourceIdentifier("/home/user/sun.png"), MJResourceIdentifier(12),
        MJResourceIdentifier("sound.wav", 3), MJResourceIdentifier(), MJResourceIdentifier("")};
    MJMemoryFile memory;
    {
        // The third argument is false for the file on the stack, and true below for the one made
        // with new, which this test never deletes itself.
        MJCompiledFile container(&memory, 1, false, kFolderTag);
        ASSERT_TRUE(container.Open(true, true));
        MJFolderFile file(&container);
        for (const MJResourceIdentifier& id : identifiers)
            id.WriteObject(&file);
        // The container is closed before its bytes are taken for reading.
        container.Close();
    }
    MJCompiledFile container(new MJMemoryFile(memory.Bytes()), 0, true, kFolderTag);
    ASSERT_TRUE(container.Open(false, false));
    MJFolderFile file(&container);
    for (const MJResourceIdentifier& id : identifiers)
    {
        // Starts with a name and a number that no record holds, so a field that ReadObject failed
        // to reset would show in the comparison.
        MJResourceIdentifier read("something else", 99);
        read.ReadObject(&file);
        EXPECT_EQ(read, id);
        EXPECT_EQ(read.GetType(), id.GetType());
    }
    MJResourceIdentifier past;
    // All five records are used up, and reading one more throws rather than giving an empty
    // identifier.
    EXPECT_THROW(past.ReadObject(&file), MJFileNonFatalException);
}

TEST(MJResourceIdentifierTest, AnUnknownOrShortFolderFileRecordFails)
{
    // Records: an unknown type; type 3 with its number missing; then a good one,
    // which must still be reached after the failures closed their records.
    MJMemoryFile memory;
    {
        MJCompiledFile container(&memory, 1, false, kFolderTag);
        ASSERT_TRUE(container.Open(true, true));
        MJFolderFile file(&container);
        file.OpenRecord();
        file.WriteInt(7);
        file.CloseRecord();
        file.OpenRecord();
        file.WriteInt(3);
        file.WriteString("x.png");
        file.CloseRecord();
        MJResourceIdentifier(5).WriteObject(&file);
        container.Close();
    }
    MJCompiledFile container(new MJMemoryFile(memory.Bytes()), 0, true, kFolderTag);
    ASSERT_TRUE(container.Open(false, false));
    MJFolderFile file(&container);
    MJResourceIdentifier unknown(4);
    EXPECT_THROW(unknown.ReadObject(&file), MJFileNonFatalException);
    // The old number 4 is gone: after an unknown type the object is an external identifier with an
    // empty name, not the value it had before.
    EXPECT_EQ(unknown, MJResourceIdentifier(""));
    MJResourceIdentifier shortRecord(4);
    EXPECT_THROW(shortRecord.ReadObject(&file), MJFileNonFatalException);
    // Here the type is known but the record ends early, and the object keeps its earlier value,
    // with no half-read name.
    EXPECT_EQ(shortRecord, MJResourceIdentifier(4));
    MJResourceIdentifier good;
    good.ReadObject(&file);
    EXPECT_EQ(good, MJResourceIdentifier(5));
    // Each failed read also left its record, so no folder is still open at the end.
    EXPECT_EQ(container.GetFolderDepth(), 0);
}
