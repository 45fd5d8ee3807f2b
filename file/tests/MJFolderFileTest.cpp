/*
 * Sends records through MJFolderFile into an MJCompiledFile held in memory, then reads them back
 * through a second container opened on the resulting bytes. The writing container is closed before
 * its bytes are taken, so the checks see the stored form and not state left in the writer. The
 * second test has the container write raw bytes into a folder itself, to give ReadString lengths
 * that do not match the data behind them.
 */
#include "file/MJFolderFile.h"
#include "file/MJCompiledFile.h"
#include "file/MJFileNonFatalException.h"
#include "file/tests/MJFileTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
constexpr unsigned long kTag = MJCompiledFile::MakeTag('F', 'L', 'D', '1');
}

TEST(MJFolderFileTest, RecordsComeBackInOrderWithTheirValues)
{
    MJMemoryFile memory;
    {
        MJCompiledFile container(&memory, 1, false, kTag);
        ASSERT_TRUE(container.Open(true, true));
        MJFolderFile file(&container);
        EXPECT_TRUE(file.IsWriting());
        for (int i = 0; i < 3; ++i)
        {
            file.OpenRecord();
            file.WriteInt(i - 1);
            // The strings are "", "bbb" and "cccccc", so an empty one is covered too.
            file.WriteString(
                i == 0 ? "" : std::string(static_cast<std::size_t>(i) * 3, 'a' + i).c_str());
            file.CloseRecord();
        }
        container.Close();
    }
    MJCompiledFile container(new MJMemoryFile(memory.Bytes()), 0, true, kTag);
    ASSERT_TRUE(container.Open(false, false));
    MJFolderFile file(&container);
    EXPECT_FALSE(file.IsWriting());
    for (int i = 0; i < 3; ++i)
    {
        file.OpenRecord();
        int32_t value = 0;
        file.ReadInt(value);
        EXPECT_EQ(value, i - 1);
        // Record 1 closes with "bbb" unread, and record 2 must still give 1 and "cccccc".
        if (i == 1)
        {
            // The rest of a record is skipped when it closes.
            file.CloseRecord();
            continue;
        }
        // Starting from "old" shows that reading the empty string of record 0 replaces the old
        // text.
        MJString text = "old";
        file.ReadString(text);
        EXPECT_EQ(std::string(text), i == 0 ? "" : "cccccc");
        // A record holds one int and one string, so a further read must throw and not run on into
        // the next record.
        EXPECT_THROW(file.ReadInt(value), MJFileNonFatalException);
        file.CloseRecord();
    }
    EXPECT_THROW(file.OpenRecord(), MJFileNonFatalException);
}

TEST(MJFolderFileTest, DamagedStringsFailWithoutTakingRoom)
{
    // Little-endian lengths of 0x7FFFFFFF, 0xFFFFFFFF and 3, each with two bytes behind it, then a
    // length cut to two bytes.
    const std::string cases[] = {
        std::string("\xFF\xFF\xFF\x7F", 4) + "ab",
        std::string("\xFF\xFF\xFF\xFF", 4) + "ab",
        std::string("\x03\x00\x00\x00", 4) + "ab",
        std::string("\x03\x00", 2),
    };
    for (const std::string& values : cases)
    {
        MJMemoryFile memory;
        {
            MJCompiledFile container(&memory, 1, false, kTag);
            ASSERT_TRUE(container.Open(true, true));
            container.OpenFolder(nullptr, 0, true);
            container.Write(values.data(), static_cast<uint32_t>(values.size()));
            container.Close();
        }
        MJCompiledFile container(new MJMemoryFile(memory.Bytes()), 0, true, kTag);
        ASSERT_TRUE(container.Open(false, false));
        MJFolderFile file(&container);
        file.OpenRecord();
        MJString text = "kept";
        EXPECT_THROW(file.ReadString(text), MJFileNonFatalException);
        EXPECT_EQ(std::string(text), "kept");
    }
    MJFolderFile none(nullptr);
    EXPECT_THROW(none.OpenRecord(), MJFileNonFatalException);
}
