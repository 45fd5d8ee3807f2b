#include "file/MJCompiledFile.h"
#include "file/MJFileNonFatalException.h"
#include "file/tests/MJFileTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <random>
#include <string>
#include <thread>
#include <vector>

// The largest single allocation while a damaged file is read: a claim in the
// file must never size one.
namespace
{
std::atomic<bool> g_tracking{false};
std::atomic<std::size_t> g_largest{0};
} // namespace

// The replacement pairs malloc with free; the compiler cannot see that.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size)
{
    if (g_tracking.load(std::memory_order_relaxed) && size > g_largest.load())
        g_largest.store(size);
    if (void* p = std::malloc(size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}
#pragma GCC diagnostic pop

namespace
{
constexpr unsigned long kTag = MJCompiledFile::MakeTag('Z', 'A', 'N', '1');

void WriteKeyed(MJCompiledFile& file, uint32_t key)
{
    file.OpenFolder(&key, 4, true);
}

std::string Hex(const std::string& bytes)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string text;
    for (unsigned char c : bytes)
    {
        text += digits[c >> 4];
        text += digits[c & 15];
        text += ' ';
    }
    return text;
}

std::string FromHex(const char* text)
{
    std::string bytes;
    for (const char* p = text; *p;)
    {
        if (*p == ' ')
        {
            ++p;
            continue;
        }
        bytes += static_cast<char>(std::strtoul(std::string(p, 2).c_str(), nullptr, 16));
        p += 2;
    }
    return bytes;
}

// root "AB" { key 1: 01 02 03 04 } { unnamed: { unnamed: "x" } }
std::string SmallTree()
{
    MJMemoryFile memory;
    MJCompiledFile file(&memory, 0x01000000, false, kTag);
    EXPECT_TRUE(file.Open(true, true));
    file.Write("AB", 2);
    WriteKeyed(file, 1);
    const char numbers[] = {1, 2, 3, 4};
    file.Write(numbers, 4);
    file.CloseFolder();
    file.OpenFolder(nullptr, 0, true);
    file.OpenFolder(nullptr, 0, true);
    file.Write("x", 1);
    file.CloseFolder();
    file.CloseFolder();
    file.Close();
    return memory.Bytes();
}

std::string ReadAll(MJCompiledFile& file)
{
    std::string bytes(file.GetBytesLeft(), '\0');
    file.Read(bytes.data(), static_cast<uint32_t>(bytes.size()));
    return bytes;
}
} // namespace

TEST(MJCompiledFileTest, SmallTreeHasTheDocumentedBytes)
{
    const char* expected = "5A 41 4E 31 00 00 00 01 3F 00 00 00 "
                           "02 00 00 00 41 42 02 00 00 00 "
                           "01 00 00 00 0C 00 00 00 04 00 00 00 01 02 03 04 00 00 00 00 "
                           "00 00 00 00 19 00 00 00 00 00 00 00 01 00 00 00 "
                           "00 00 00 00 09 00 00 00 01 00 00 00 78 00 00 00 00 ";
    EXPECT_EQ(Hex(SmallTree()), Hex(FromHex(expected)));
}

TEST(MJCompiledFileTest, FoldersAndValuesComeBackAsWritten)
{
    MJMemoryFile memory;
    {
        MJCompiledFile file(&memory, 0x02000000, false, kTag);
        ASSERT_TRUE(file.Open(true, true));
        WriteKeyed(file, 3);
        file.Write("three", 5);
        file.CloseFolder();
        WriteKeyed(file, 1);
        file.Write("one", 3);
        for (const char* text : {"first", "second", "third"})
        {
            file.OpenFolder(nullptr, 0, true);
            file.Write(text, static_cast<uint32_t>(strlen(text)));
            file.CloseFolder();
        }
        // Values after the child folders belong to the same run.
        file.Write("+tail", 5);
        file.CloseFolder();
        // A numbered folder opened again takes more values.
        WriteKeyed(file, 3);
        file.Write("+more", 5);
        file.CloseFolder();
        file.Close();
    }
    MJCompiledFile file(new MJMemoryFile(memory.Bytes()), 0, true, kTag);
    ASSERT_TRUE(file.Open(false, false));
    EXPECT_EQ(file.GetVersion(), 0x02000000u);

    WriteKeyed(file, 1);
    char three[3];
    file.Read(three, 3);
    EXPECT_EQ(std::string(three, 3), "one");
    // Unnamed folders in the order written, values after them still readable.
    for (const char* text : {"first", "second", "third"})
    {
        file.OpenFolder(nullptr, 0, false);
        EXPECT_EQ(ReadAll(file), text);
        file.CloseFolder();
    }
    EXPECT_THROW(file.OpenFolder(nullptr, 0, false), MJFileNonFatalException);
    EXPECT_EQ(ReadAll(file), "+tail");
    char extra;
    EXPECT_THROW(file.Read(&extra, 1), MJFileNonFatalException);
    file.CloseFolder();

    // Found by number whatever the order; opened afresh each time.
    WriteKeyed(file, 3);
    EXPECT_EQ(ReadAll(file), "three+more");
    file.CloseFolder();
    WriteKeyed(file, 3);
    char t;
    file.Read(&t, 1);
    EXPECT_EQ(t, 't');
    file.CloseFolder();
    uint32_t missing = 2;
    EXPECT_THROW(file.OpenFolder(&missing, 4, false), MJFileNonFatalException);
    EXPECT_EQ(file.GetFolderDepth(), 0);
    file.Close();
}

TEST(MJCompiledFileTest, UnreadBytesAreSkippedAndShortReadsTakeNothing)
{
    MJMemoryFile memory(SmallTree());
    MJCompiledFile file(&memory, 0, false, kTag);
    ASSERT_TRUE(file.Open(false, false));
    EXPECT_EQ(file.GetVersion(), 0x01000000u);
    uint32_t one = 1;
    file.OpenFolder(&one, 4, false);
    char bytes[8];
    EXPECT_THROW(file.Read(bytes, 5), MJFileNonFatalException);
    EXPECT_EQ(file.GetBytesLeft(), 4u);
    file.Read(bytes, 1);
    file.CloseFolder();
    // The root's own bytes are untouched by what happened in the child.
    file.Read(bytes, 2);
    EXPECT_EQ(std::string(bytes, 2), "AB");
    file.OpenFolder(nullptr, 0, false);
    file.OpenFolder(nullptr, 0, false);
    EXPECT_EQ(ReadAll(file), "x");
    file.CloseFolder();
    file.CloseFolder();
    EXPECT_THROW(file.CloseFolder(), MJFileNonFatalException);
}

TEST(MJCompiledFileTest, MisuseFailsCleanly)
{
    MJMemoryFile memory;
    MJCompiledFile file(&memory, 1, false, kTag);
    char c = 0;
    EXPECT_THROW(file.Write(&c, 1), MJFileNonFatalException);
    EXPECT_THROW(file.OpenFolder(nullptr, 0, true), MJFileNonFatalException);
    EXPECT_FALSE(file.Open(true, false));
    ASSERT_TRUE(file.Open(true, true));
    EXPECT_FALSE(file.Open(true, true));
    EXPECT_THROW(file.Read(&c, 1), MJFileNonFatalException);
    EXPECT_THROW(file.OpenFolder(&c, 1, true), MJFileNonFatalException);
    uint32_t key = 9;
    // Writing without the create flag cannot make the folder.
    EXPECT_THROW(file.OpenFolder(&key, 4, false), MJFileNonFatalException);
    EXPECT_THROW(file.CloseFolder(), MJFileNonFatalException);
    // Folders left open are closed by Close.
    file.OpenFolder(&key, 4, true);
    file.Close();
    MJCompiledFile back(new MJMemoryFile(memory.Bytes()), 0, true, kTag);
    ASSERT_TRUE(back.Open(false, false));
    back.OpenFolder(&key, 4, false);
}

TEST(MJCompiledFileTest, AFailedWriteIsReported)
{
    MJMemoryFile memory;
    memory.SetLimit(10);
    MJCompiledFile file(&memory, 1, false, kTag);
    ASSERT_TRUE(file.Open(true, true));
    file.Write("0123456789", 10);
    EXPECT_THROW(file.Close(), MJFileNonFatalException);
    EXPECT_FALSE(file.IsOpen());
}

namespace
{
// Opens the damaged bytes and walks all of it; no crash, no exception other
// than the file library's, no allocation larger than the file.
void ExpectCleanFailureOrWalk(const std::string& bytes)
{
    g_largest = 0;
    g_tracking = true;
    {
        MJCompiledFile file(new MJMemoryFile(bytes), 0, true, kTag);
        if (file.Open(false, false))
        {
            try
            {
                MJWalkCompiledFile(file);
            }
            catch (const MJFileNonFatalException&)
            {
            }
        }
        else
        {
            EXPECT_GT(file.GetErrorText().GetLength(), 0u);
        }
    }
    g_tracking = false;
    // Room for the bytes themselves, a few indexes of children and the walk's
    // own small strings; nothing near what a length or count could claim.
    EXPECT_GT(g_largest.load(), 0u);
    EXPECT_LE(g_largest.load(), bytes.size() * 4 + 4096) << Hex(bytes);
}

void PutAt(std::string& bytes, std::size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<char>(value >> (8 * i));
}
} // namespace

TEST(MJCompiledFileTest, EveryCutOfASmallFileFailsToOpen)
{
    std::string whole = SmallTree();
    for (std::size_t cut = 0; cut < whole.size(); ++cut)
    {
        MJCompiledFile file(new MJMemoryFile(whole.substr(0, cut)), 0, true, kTag);
        EXPECT_FALSE(file.Open(false, false)) << cut;
        // Even a cut inside the tag is a damaged file of ours, not another kind.
        EXPECT_EQ(file.GetFailure(), cut == 0 ? MJOSFileFailure::Empty : MJOSFileFailure::Damaged)
            << cut;
    }
    std::string longer = whole + "?";
    MJCompiledFile file(new MJMemoryFile(longer), 0, true, kTag);
    EXPECT_FALSE(file.Open(false, false));
    EXPECT_EQ(file.GetFailure(), MJOSFileFailure::Damaged);
}

TEST(MJCompiledFileTest, FilesOfAnotherKindAreToldFromDamagedOnes)
{
    for (const char* bytes : {"x", "ZA?", "hello", "Just some text that is long enough.\n"})
    {
        MJCompiledFile file(new MJMemoryFile(bytes), 0, true, kTag);
        EXPECT_FALSE(file.Open(false, false)) << bytes;
        EXPECT_EQ(file.GetFailure(), MJOSFileFailure::WrongKind) << bytes;
    }
}

TEST(MJCompiledFileTest, DamagedFilesFailCleanly)
{
    const std::string whole = SmallTree();
    struct Case
    {
        const char* m_name;
        std::size_t m_at;
        uint32_t m_value;
        bool m_opens;
    };
    // Offsets into the small tree: 8 root size, 12 root value length, 18 child
    // count, 22 first key, 26 first child size, 30 its value length, 38 its
    // child count, 46 second child size, 50 its value length, 54 its count,
    // 62 inner size.
    const Case cases[] = {
        {"wrong tag", 0, kTag ^ 1, false},
        {"root size too large", 8, 0xFFFFFFFFu, false},
        {"root size too small", 8, 10, false},
        {"huge value length", 12, 0xFFFFFFF0u, false},
        {"huge child count", 18, 0xFFFFFFFFu, false},
        {"child count one more", 18, 3, false},
        {"child count one less", 18, 1, false},
        {"huge child size", 26, 0x7FFFFFFFu, false},
        {"child size below a folder", 26, 4, false},
        {"huge inner value length", 30, 0xFFFFFFFFu, true},
        {"huge inner child count", 38, 0x40000000u, true},
        {"huge nested size", 46, 0x80000000u, false},
        {"nested value length", 50, 100, true},
        {"nested count", 54, 0xFFFFFFFFu, true},
        {"innermost size", 62, 0xFFFFFFFFu, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.m_name);
        std::string bytes = whole;
        PutAt(bytes, c.m_at, c.m_value);
        {
            MJCompiledFile file(new MJMemoryFile(bytes), 0, true, kTag);
            EXPECT_EQ(file.Open(false, false), c.m_opens);
            if (!c.m_opens)
            {
                EXPECT_EQ(file.GetFailure(),
                          c.m_at == 0 ? MJOSFileFailure::WrongKind : MJOSFileFailure::Damaged);
            }
        }
        ExpectCleanFailureOrWalk(bytes);
    }
}

namespace
{
// Which of the small tree's folders open, each tried on its own: the
// numbered one (with its four bytes), the unnamed one, and the one inside it
// (with its "x").
std::string OpenableFolders(const std::string& bytes)
{
    MJCompiledFile file(new MJMemoryFile(bytes), 0, true, kTag);
    if (!file.Open(false, false))
        return "none";
    std::string opened;
    try
    {
        const uint32_t key = 1;
        file.OpenFolder(&key, 4, false);
        if (ReadAll(file) == std::string("\x01\x02\x03\x04", 4))
            opened += "numbered ";
        file.CloseFolder();
    }
    catch (const MJFileNonFatalException&)
    {
    }
    try
    {
        file.OpenFolder(nullptr, 0, false);
        opened += "unnamed ";
        try
        {
            file.OpenFolder(nullptr, 0, false);
            if (ReadAll(file) == "x")
                opened += "inner";
            file.CloseFolder();
        }
        catch (const MJFileNonFatalException&)
        {
        }
        file.CloseFolder();
    }
    catch (const MJFileNonFatalException&)
    {
    }
    return opened;
}
} // namespace

// A folder whose own layout is damaged fails when it is opened, and only
// then: the file opens, and the folders beside it, above it and before it
// read as they were written.
TEST(MJCompiledFileTest, ADamagedFolderFailsAloneWhenOpened)
{
    const std::string whole = SmallTree();
    ASSERT_EQ(OpenableFolders(whole), "numbered unnamed inner");
    struct Case
    {
        const char* m_name;
        std::size_t m_at; // offsets as in DamagedFilesFailCleanly; 66 the inner value length
        uint32_t m_value;
        const char* m_opened;
    };
    const Case cases[] = {
        {"numbered value length past its end", 30, 5, "unnamed inner"},
        {"numbered child count with no child", 38, 1, "unnamed inner"},
        {"unnamed child count too large", 54, 2, "numbered "},
        {"unnamed child count short of its child", 54, 0, "numbered "},
        {"inner value length past its end", 66, 2, "numbered unnamed "},
    };
    for (const Case& c : cases)
    {
        std::string bytes = whole;
        PutAt(bytes, c.m_at, c.m_value);
        EXPECT_EQ(OpenableFolders(bytes), c.m_opened) << c.m_name;
    }
}

TEST(MJCompiledFileTest, EveryChangedByteFailsCleanlyOrReads)
{
    const std::string whole = SmallTree();
    for (std::size_t at = 0; at < whole.size(); ++at)
    {
        for (unsigned char value : {0x00, 0x01, 0x7F, 0x80, 0xFF})
        {
            std::string bytes = whole;
            bytes[at] = static_cast<char>(value);
            ExpectCleanFailureOrWalk(bytes);
        }
    }
}

TEST(MJCompiledFileTest, DeepNestingIsWalkedOnlyAsFarAsOpened)
{
    // A long chain of nested folders; opening is per level, so nothing
    // recurses over the file on its own.
    MJMemoryFile memory;
    {
        MJCompiledFile file(&memory, 1, false, kTag);
        ASSERT_TRUE(file.Open(true, true));
        for (int i = 0; i < 2000; ++i)
            file.OpenFolder(nullptr, 0, true);
        file.Write("deep", 4);
        file.Close();
    }
    MJCompiledFile file(new MJMemoryFile(memory.Bytes()), 0, true, kTag);
    ASSERT_TRUE(file.Open(false, false));
    for (int i = 0; i < 2000; ++i)
        file.OpenFolder(nullptr, 0, false);
    EXPECT_EQ(ReadAll(file), "deep");
    EXPECT_EQ(file.GetFolderDepth(), 2000);
}

// Writing, reading and letting go of folders nested far deeper than any stack
// would take one call per level.
TEST(MJCompiledFileTest, FoldersNestedTwoHundredThousandDeepWriteReadAndGo)
{
    constexpr int kDepth = 200000;
    MJMemoryFile memory;
    {
        MJCompiledFile file(&memory, 1, false, kTag);
        ASSERT_TRUE(file.Open(true, true));
        for (int i = 0; i < kDepth; ++i)
        {
            const uint32_t key = static_cast<uint32_t>(i % 3);
            file.OpenFolder(key != 0 ? &key : nullptr, key != 0 ? 4 : 0, true);
        }
        file.Write("deep", 4);
        file.Close();
    }
    EXPECT_EQ(memory.Bytes().size(), 12u + 8u + 16u * kDepth + 4u);
    {
        MJCompiledFile file(new MJMemoryFile(memory.Bytes()), 0, true, kTag);
        ASSERT_TRUE(file.Open(false, false));
        for (int i = 0; i < kDepth; ++i)
        {
            const uint32_t key = static_cast<uint32_t>(i % 3);
            file.OpenFolder(key != 0 ? &key : nullptr, key != 0 ? 4 : 0, false);
        }
        EXPECT_EQ(ReadAll(file), "deep");
        file.Close();
    }
    // A tree left unwritten is let go of as well.
    MJMemoryFile unused;
    MJCompiledFile file(&unused, 1, false, kTag);
    ASSERT_TRUE(file.Open(true, true));
    for (int i = 0; i < kDepth; ++i)
        file.OpenFolder(nullptr, 0, true);
}

// Numbered folders are found by key among many siblings, when written (a
// folder opened again continues) and when read, in any order; of equal keys
// in a file, the first is the one found.
TEST(MJCompiledFileTest, ManyNumberedSiblingsAreFoundByKey)
{
    constexpr uint32_t kCount = 3000;
    MJMemoryFile memory;
    {
        MJCompiledFile file(&memory, 1, false, kTag);
        ASSERT_TRUE(file.Open(true, true));
        for (int pass = 0; pass < 2; ++pass)
        {
            for (uint32_t i = 0; i < kCount; ++i)
            {
                const uint32_t key = (i * 7919u) % kCount + 1;
                WriteKeyed(file, key);
                const uint32_t value = key * 10 + static_cast<uint32_t>(pass);
                file.Write(&value, 4);
                file.CloseFolder();
                if (i % 100 == 0)
                {
                    file.OpenFolder(nullptr, 0, true); // unnamed ones in between
                    file.CloseFolder();
                }
            }
        }
        file.Close();
    }
    MJCompiledFile file(new MJMemoryFile(memory.Bytes()), 0, true, kTag);
    ASSERT_TRUE(file.Open(false, false));
    for (uint32_t key = kCount; key >= 1; --key)
    {
        file.OpenFolder(&key, 4, false);
        uint32_t values[2] = {0, 0};
        file.Read(values, 8);
        EXPECT_EQ(values[0], key * 10);
        EXPECT_EQ(values[1], key * 10 + 1);
        file.CloseFolder();
    }
    const uint32_t missing = kCount + 1;
    EXPECT_THROW(file.OpenFolder(&missing, 4, false), MJFileNonFatalException);
    file.Close();

    // Ten children of key 5, the value of each its place.
    std::string bytes = FromHex("5A 41 4E 31 01 00 00 00 00 00 00 00 00 00 00 00 0A 00 00 00");
    for (char place = 0; place < 10; ++place)
        bytes += FromHex("05 00 00 00 09 00 00 00 01 00 00 00") + std::string(1, place) +
                 std::string(4, '\0');
    const uint32_t body = static_cast<uint32_t>(bytes.size() - 12);
    bytes.replace(8, 4, reinterpret_cast<const char*>(&body), 4);
    MJCompiledFile twins(new MJMemoryFile(bytes), 0, true, kTag);
    ASSERT_TRUE(twins.Open(false, false));
    const uint32_t five = 5;
    twins.OpenFolder(&five, 4, false);
    EXPECT_EQ(ReadAll(twins), std::string(1, '\0'));
}

// Sibling folders, each with many numbered children under keys of its own
// and a few unnamed ones, opened one after another and at two depths: each
// finds its own children, never those of the folder opened before it.
TEST(MJCompiledFileTest, SiblingFoldersFindTheirOwnChildren)
{
    constexpr uint32_t kFolders = 4;
    constexpr uint32_t kChildren = 20;
    const auto keyOf = [](uint32_t folder, uint32_t child) { return folder * 100 + child + 1; };
    MJMemoryFile memory;
    {
        MJCompiledFile file(&memory, 1, false, kTag);
        ASSERT_TRUE(file.Open(true, true));
        for (uint32_t f = 0; f < kFolders; ++f)
        {
            file.OpenFolder(nullptr, 0, true);
            for (uint32_t c = 0; c < kChildren; ++c)
            {
                WriteKeyed(file, keyOf(f, c));
                file.Write(&c, 4);
                if (c == 3)
                {
                    // A grandchild folder with many children of its own.
                    for (uint32_t g = 0; g < kChildren; ++g)
                    {
                        WriteKeyed(file, keyOf(f + 10, g));
                        file.Write(&g, 4);
                        file.CloseFolder();
                    }
                }
                file.CloseFolder();
            }
            file.OpenFolder(nullptr, 0, true);
            file.Write(&f, 4);
            file.CloseFolder();
            file.CloseFolder();
        }
        file.Close();
    }
    MJCompiledFile file(new MJMemoryFile(memory.Bytes()), 0, true, kTag);
    ASSERT_TRUE(file.Open(false, false));
    for (uint32_t f = 0; f < kFolders; ++f)
    {
        file.OpenFolder(nullptr, 0, false);
        for (uint32_t c = kChildren; c-- > 0;)
        {
            const uint32_t key = keyOf(f, c);
            file.OpenFolder(&key, 4, false);
            uint32_t value = 99;
            file.Read(&value, 4);
            EXPECT_EQ(value, c) << f;
            if (c == 3)
            {
                const uint32_t grandchild = keyOf(f + 10, 7);
                file.OpenFolder(&grandchild, 4, false);
                file.Read(&value, 4);
                EXPECT_EQ(value, 7u) << f;
                file.CloseFolder();
            }
            file.CloseFolder();
        }
        // The keys of the folder before are not found here.
        if (f > 0)
        {
            const uint32_t before = keyOf(f - 1, 5);
            EXPECT_THROW(file.OpenFolder(&before, 4, false), MJFileNonFatalException);
        }
        EXPECT_EQ(file.GetUnnamedFoldersLeft(), 1u);
        file.OpenFolder(nullptr, 0, false);
        uint32_t value = 99;
        file.Read(&value, 4);
        EXPECT_EQ(value, f);
        EXPECT_EQ(file.GetFolderDepth(), 2);
        file.CloseFolder();
        file.CloseFolder();
    }
    file.Close();
}

// A file of megabytes is checked as it comes in; a folder damaged anywhere in
// it, also about each megabyte's end, fails alone when it is opened, and
// every other folder reads as it was written.
TEST(MJCompiledFileTest, ADamagedFolderAnywhereInALargeFileFailsAlone)
{
    constexpr uint32_t kFolders = 3000;
    const std::string run(3400, 'v');
    const auto lengthOf = [](uint32_t folder) { return 1 + folder * 997 % 3400; };
    MJMemoryFile memory;
    {
        MJCompiledFile file(&memory, 1, false, kTag);
        ASSERT_TRUE(file.Open(true, true));
        for (uint32_t f = 0; f < kFolders; ++f)
        {
            file.OpenFolder(nullptr, 0, true);
            file.Write(run.data(), lengthOf(f));
            file.CloseFolder();
        }
        file.Close();
    }
    const std::string whole = memory.Bytes();
    // Where each folder begins (its value length): after the file's header,
    // the root's empty values and child count, and each child's key and size.
    std::vector<std::size_t> begins;
    for (std::size_t at = 12 + 8 + 8, f = 0; f < kFolders; ++f)
    {
        begins.push_back(at);
        at += 4 + lengthOf(static_cast<uint32_t>(f)) + 4 + 8;
    }
    ASSERT_GT(whole.size(), 4u << 20);
    const auto failing = [&](const std::string& bytes)
    {
        std::vector<uint32_t> failed;
        MJCompiledFile file(new MJMemoryFile(bytes), 0, true, kTag);
        EXPECT_TRUE(file.Open(false, false));
        EXPECT_EQ(file.GetUnnamedFoldersLeft(), kFolders);
        for (uint32_t f = 0; f < kFolders; ++f)
        {
            try
            {
                file.OpenFolder(nullptr, 0, false);
            }
            catch (const MJFileNonFatalException&)
            {
                failed.push_back(f);
                continue;
            }
            if (ReadAll(file) != run.substr(0, lengthOf(f)))
                ADD_FAILURE() << "folder " << f;
            file.CloseFolder();
        }
        return failed;
    };
    EXPECT_TRUE(failing(whole).empty());
    for (std::size_t megabyte = 1; megabyte <= 4; ++megabyte)
    {
        const std::size_t end = megabyte << 20;
        const auto after = std::upper_bound(begins.begin(), begins.end(), end);
        for (auto at = after - 4; at != after + 4; ++at)
        {
            const auto f = static_cast<uint32_t>(at - begins.begin());
            std::string bytes = whole;
            PutAt(bytes, *at, 0xFFFFFFF0u);
            EXPECT_EQ(failing(bytes), std::vector<uint32_t>{f}) << "folder " << f;
        }
    }
}

// A file of megabytes is read into memory of its own; its values come back
// whole, from the first byte to the last.
TEST(MJCompiledFileTest, ALargeFileReadsBackWhole)
{
    std::string large(6 << 20, '\0');
    for (std::size_t i = 0; i < large.size(); ++i)
        large[i] = static_cast<char>(i * 131 + (i >> 12));
    MJMemoryFile memory;
    {
        MJCompiledFile file(&memory, 1, false, kTag);
        ASSERT_TRUE(file.Open(true, true));
        for (uint32_t key = 1; key <= 3; ++key)
        {
            WriteKeyed(file, key);
            file.Write(large.data() + key, static_cast<uint32_t>(large.size() / 2));
            file.CloseFolder();
        }
        file.Close();
    }
    MJCompiledFile file(new MJMemoryFile(memory.Bytes()), 0, true, kTag);
    ASSERT_TRUE(file.Open(false, false));
    for (uint32_t key = 3; key >= 1; --key)
    {
        file.OpenFolder(&key, 4, false);
        EXPECT_TRUE(ReadAll(file) == large.substr(key, large.size() / 2)) << key;
        file.CloseFolder();
    }
    file.Close();
}

// Two folders written in turn, in pieces of odd sizes and one larger than
// anything written before it, so that the writer's memory grows (and moves)
// in the middle of a folder's values: each comes back as written.
TEST(MJCompiledFileTest, ValuesWrittenInTurnAcrossBlocksComeBackWhole)
{
    std::string source(24 << 20, '\0');
    for (std::size_t i = 0; i < source.size(); ++i)
        source[i] = static_cast<char>(i * 131 + (i >> 12));
    std::string expected[2];
    MJMemoryFile memory;
    {
        MJCompiledFile file(&memory, 1, false, kTag);
        ASSERT_TRUE(file.Open(true, true));
        std::size_t at = 0;
        for (int piece = 0; piece < 400; ++piece)
        {
            // Piece 200 is larger than a block; the others are odd sizes up
            // to 60 KB, so runs meet block ends at every alignment.
            const std::size_t length = piece == 200 ? 17 << 20 : (piece * 7919) % 61440 + 1;
            uint32_t key = piece % 2 + 1;
            WriteKeyed(file, key);
            file.Write(source.data() + at % (4 << 20), static_cast<uint32_t>(length));
            expected[piece % 2].append(source, at % (4 << 20), length);
            file.CloseFolder();
            at += length;
        }
        file.Close();
    }
    MJCompiledFile file(new MJMemoryFile(memory.Bytes()), 0, true, kTag);
    ASSERT_TRUE(file.Open(false, false));
    for (uint32_t key = 1; key <= 2; ++key)
    {
        file.OpenFolder(&key, 4, false);
        EXPECT_TRUE(ReadAll(file) == expected[key - 1]) << key;
        file.CloseFolder();
    }
    file.Close();
}

namespace
{
// The tree a sequence of writes describes, kept plainly and laid out
// recursively: what the container must write, worked out another way.
struct PlainFolder
{
    uint32_t m_key = 0;
    std::string m_values;
    std::vector<std::unique_ptr<PlainFolder>> m_children;

    std::string Bytes() const
    {
        std::string bytes;
        const auto put = [&bytes](std::size_t value)
        {
            for (int i = 0; i < 4; ++i)
                bytes += static_cast<char>(value >> (8 * i));
        };
        put(m_values.size());
        bytes += m_values;
        put(m_children.size());
        for (const auto& child : m_children)
        {
            const std::string inside = child->Bytes();
            put(child->m_key);
            put(inside.size());
            bytes += inside;
        }
        return bytes;
    }
};

// Writes a random sequence of calls to file and to a plain tree: values
// before and after children, unnamed and numbered folders, numbered ones
// opened again (with children of their own opened again inside them), and
// folders left open for Close. Answers the bytes the file should hold.
// keys is how many numbered keys there are (none: unnamed folders only, so
// that nothing is opened again); runs of values are shorter than longest.
std::string WriteRandomTree(MJCompiledFile& file, unsigned seed, int steps, uint32_t keys = 12,
                            uint32_t longest = 9)
{
    std::mt19937 random(seed);
    const auto next = [&random](uint32_t below) { return random() % below; };
    PlainFolder root;
    std::vector<PlainFolder*> path{&root};
    for (int step = 0; step < steps; ++step)
    {
        const uint32_t what = next(10);
        PlainFolder& folder = *path.back();
        if (what < 4)
        {
            std::string values(next(longest), '\0');
            for (char& c : values)
                c = static_cast<char>(next(256));
            file.Write(values.data(), static_cast<uint32_t>(values.size()));
            folder.m_values += values;
        }
        else if (what < 7 && path.size() < 12)
        {
            // A few keys, so that numbered folders are often opened again.
            const uint32_t key = keys == 0 || next(2) == 0 ? 0 : next(keys) + 1;
            file.OpenFolder(key != 0 ? &key : nullptr, key != 0 ? 4 : 0, true);
            PlainFolder* child = nullptr;
            for (const auto& existing : folder.m_children)
                if (key != 0 && existing->m_key == key)
                    child = existing.get();
            if (child == nullptr)
            {
                folder.m_children.push_back(std::make_unique<PlainFolder>());
                child = folder.m_children.back().get();
                child->m_key = key;
            }
            path.push_back(child);
        }
        else if (path.size() > 1)
        {
            file.CloseFolder();
            path.pop_back();
        }
    }
    const std::string body = root.Bytes();
    std::string bytes = FromHex("5A 41 4E 31 04 03 02 01");
    for (int i = 0; i < 4; ++i)
        bytes += static_cast<char>(body.size() >> (8 * i));
    return bytes + body;
}
} // namespace

// Random sequences of calls, each saved after the one before (larger ones
// first, so that a save made in memory a larger save used before shows any
// byte it fails to write), give exactly the bytes of the plain tree, and read
// back.
TEST(MJCompiledFileTest, AnySequenceOfCallsWritesThePlainTreesBytes)
{
    for (const int steps : {20000, 3000, 400, 50, 5})
        for (unsigned seed = 1; seed <= 8; ++seed)
        {
            MJMemoryFile memory;
            MJCompiledFile file(&memory, 0x01020304, false, kTag);
            ASSERT_TRUE(file.Open(true, true));
            const std::string expected = WriteRandomTree(file, seed * 7919 + steps, steps);
            file.Close();
            ASSERT_EQ(memory.Bytes().size(), expected.size()) << steps << " " << seed;
            EXPECT_TRUE(memory.Bytes() == expected) << steps << " " << seed;
            MJCompiledFile back(new MJMemoryFile(memory.Bytes()), 0, true, kTag);
            ASSERT_TRUE(back.Open(false, false));
            EXPECT_NO_THROW(MJWalkCompiledFile(back));
        }
}

// A file of megabytes whose folders are never opened again is
// written in parts as it is laid out, values after children at every depth
// included: the same bytes as the plain tree. A write that fails partway is
// reported.
TEST(MJCompiledFileTest, ALargeFileWrittenInPartsHasThePlainTreesBytes)
{
    {
        MJMemoryFile memory;
        MJCompiledFile file(&memory, 0x01020304, false, kTag);
        ASSERT_TRUE(file.Open(true, true));
        const std::string expected = WriteRandomTree(file, 1, 60000, 0, 200);
        ASSERT_GT(expected.size(), 2u << 20);
        file.Close();
        ASSERT_EQ(memory.Bytes().size(), expected.size());
        EXPECT_TRUE(memory.Bytes() == expected);
    }
    MJMemoryFile memory;
    memory.SetLimit(3 << 19);
    MJCompiledFile file(&memory, 0x01020304, false, kTag);
    ASSERT_TRUE(file.Open(true, true));
    WriteRandomTree(file, 2, 60000, 0, 200);
    EXPECT_THROW(file.Close(), MJFileNonFatalException);
    EXPECT_FALSE(file.IsOpen());
}

// The memory one save lets go of is taken up by the next: saves made at the
// same time on several threads each write their own bytes.
TEST(MJCompiledFileTest, SavesOnSeveralThreadsAtOnceEachWriteTheirOwnBytes)
{
    constexpr int kThreads = 4;
    std::vector<std::thread> threads;
    std::vector<int> mismatches(kThreads, 0);
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back(
            [t, &mismatches]
            {
                for (unsigned round = 0; round < 6; ++round)
                {
                    MJMemoryFile memory;
                    MJCompiledFile file(&memory, 0x01020304, false, kTag);
                    if (!file.Open(true, true))
                        ++mismatches[t];
                    const int steps = round % 2 == 0 ? 20000 : 500;
                    const std::string expected =
                        WriteRandomTree(file, static_cast<unsigned>(t * 100) + round, steps);
                    file.Close();
                    if (memory.Bytes() != expected)
                        ++mismatches[t];
                }
            });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(mismatches, std::vector<int>(kThreads, 0));
}
