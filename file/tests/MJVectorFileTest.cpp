/*
 * Checks the vector template format both as bytes in memory and as files on disk. Format and Parse
 * turn a header and a template into bytes and back, while an MJVectorFile is opened for one
 * direction, used and closed. One test pins the layout byte by byte, and the damage test relies on
 * it when it patches fields at fixed offsets. On disk, bad content shows when a file is opened for
 * reading, and a target that cannot be written shows at Close.
 */
#include "file/MJVectorFile.h"
#include "platform/os/MJOSFile.h"
#include "tools/testing/OndrelTestFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>

namespace
{
// Six vertices, numbered 0 to 5, and one move from 4 to 0; the tests below count on these numbers.
// Vertex 3 has the lowest and highest 32-bit coordinates and the largest flag, to show that
// nothing is narrowed.
MJVectorTemplate Star()
{
    MJVectorTemplate made;
    made.AddVertex(MJPoint(0, 0), 0, 1);
    made.AddVertex(MJPoint(100, -20), 1, 0);
    made.AddVertex(MJPoint(120, 40), 0, 0);
    // The lowest int is written as a difference because 2147483648 does not fit an int, so its
    // negation would have a wider type.
    made.AddVertex(MJPoint(-2147483647 - 1, 2147483647), 0, 255);
    made.AddVertex(MJPoint(7, 7), 2, 0);
    made.AddVertex(MJPoint(50, 50), 0, 0);
    made.AddMove(MJPoint(4, 0));
    return made;
}

MJVectorTemplateHeader Header(unsigned char flag, const char* name)
{
    MJVectorTemplateHeader header;
    header.SetFlag(flag);
    header.SetName(MJString(name));
    return header;
}

bool Parse(const std::string& bytes, MJVectorTemplateHeader& header, MJVectorTemplate& made,
           MJString& error)
{
    return MJVectorFile::Parse(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), header,
                               made, error);
}
} // namespace

TEST(MJVectorFileTest, WrittenTemplatesReadBackEqual)
{
    OndrelTestFolder folder("mjv-test.");
    struct Case
    {
        const char* name;
        unsigned char flag;
        MJVectorTemplate made;
    };
    // A name with accented letters, whose bytes must come back unchanged, and a template with no
    // name, vertices or moves.
    const Case cases[] = {
        {"Étoile à cinq branches", 1, Star()},
        {"", 0, MJVectorTemplate()},
    };
    for (const Case& c : cases)
    {
        const MJString path(folder.Join("shape.mjv").c_str());
        MJVectorFile writer(path);
        ASSERT_EQ(writer.Open(MJVectorFile::kWrite), 1);
        ASSERT_TRUE(writer.Write(Header(c.flag, c.name), c.made));
        ASSERT_TRUE(writer.Close()) << static_cast<const char*>(writer.GetError());

        MJVectorFile reader(path);
        ASSERT_EQ(reader.Open(MJVectorFile::kRead), 1)
            << static_cast<const char*>(reader.GetError());
        MJVectorTemplateHeader header;
        ASSERT_TRUE(reader.ReadHeader(header));
        MJVectorTemplate read;
        // Starts at 99 so that a Read which leaves it alone is noticed, also for the empty
        // template, where 0 is expected.
        uint32_t count = 99;
        // A size of 0 sets no limit, as the six vertices of Star are read with it.
        ASSERT_TRUE(reader.Read(read, 0, count));
        EXPECT_TRUE(reader.Close());
        EXPECT_EQ(header.GetFlag(), c.flag);
        EXPECT_STREQ(static_cast<const char*>(header.GetName()), c.name);
        // Header never sets the counts, so these can only match if writing takes them from the
        // template.
        EXPECT_EQ(header.GetVertexCount(), c.made.GetVertexCount());
        EXPECT_EQ(header.GetMoveCount(), c.made.GetMoveCount());
        EXPECT_EQ(count, c.made.GetVertexCount());
        EXPECT_TRUE(read == c.made);
    }
    MJVectorTemplate made = Star();
    MJPoint point(1, 1), move;
    unsigned char type = 9, flag = 9;
    ASSERT_TRUE(made.GetVertexData(3, point, type, flag));
    EXPECT_EQ(point, MJPoint(-2147483647 - 1, 2147483647));
    EXPECT_EQ(flag, 255);
    EXPECT_FALSE(made.GetVertexData(6, point, type, flag));
    EXPECT_FALSE(made.GetMoveData(1, move));
}

TEST(MJVectorFileTest, TheLayoutIsLittleEndianHeaderNameVerticesMoves)
{
    MJVectorTemplate made;
    made.AddVertex(MJPoint(1, -1), 2, 1);
    made.AddMove(MJPoint(0, 0));
    const std::string bytes = MJVectorFile::Format(Header(1, "ab"), made);
    // Fields: mark, version, flag, name length, vertex count and move count, 20 bytes; the name
    // without an end byte; 12 bytes a vertex, the last two zero; 8 a move. That makes 20 + 2 + 12
    // + 8 = 42, given as a size because of the zero bytes. "ab" stands in a literal of its own, or
    // its letters would be read as further hex digits of the escape before it.
    const std::string expected("MJVT\x01\x00\x01\x00"
                               "\x02\x00\x00\x00\x01\x00\x00\x00\x01\x00\x00\x00"
                               "ab"
                               "\x01\x00\x00\x00\xFF\xFF\xFF\xFF\x02\x01\x00\x00"
                               "\x00\x00\x00\x00\x00\x00\x00\x00",
                               42);
    EXPECT_EQ(bytes, expected);
}

TEST(MJVectorFileTest, DamagedTemplatesAreRefused)
{
    const std::string good = MJVectorFile::Format(Header(1, "name"), Star());
    // Overwrites bytes in place, so the length stays the same and only the chosen field is wrong.
    auto with = [&](std::size_t at, const std::string& bytes)
    {
        std::string changed = good;
        changed.replace(at, bytes.size(), bytes);
        return changed;
    };
    // The single move is the last 8 bytes, its start first and its target 4 bytes later.
    const std::size_t moves = good.size() - 8;
    struct Case
    {
        const char* name;
        std::string bytes;
    };
    // Cutting 13 bytes removes the 8-byte move and 5 bytes of the last vertex. Offset 21 is the
    // second letter of the name, which follows the 20-byte header. Vertex 6 is the first that does
    // not exist.
    const Case cases[] = {
        {"empty", ""},
        {"another kind of file", with(0, "MJVX")},
        {"a later version", with(4, std::string("\x02\x00", 2))},
        {"cut inside the header", good.substr(0, 12)},
        {"cut inside the vertices", good.substr(0, good.size() - 13)},
        {"cut inside the moves", good.substr(0, good.size() - 3)},
        {"one byte too many", good + '\0'},
        {"name longer than the file", with(8, "\xFF\xFF\xFF\xFF")},
        {"more vertices than the file holds", with(12, "\xFF\xFF\xFF\x7F")},
        {"more moves than the file holds", with(16, "\xFF\xFF\xFF\xFF")},
        {"name with a zero byte", with(21, std::string(1, '\0'))},
        {"a move from past the last vertex", with(moves, std::string("\x06\x00\x00\x00", 4))},
        {"a move to a negative vertex", with(moves + 4, "\xFF\xFF\xFF\xFF")},
    };
    for (const Case& c : cases)
    {
        // Filled beforehand to show that a failed parse leaves the caller's header alone.
        MJVectorTemplateHeader header = Header(7, "kept");
        MJVectorTemplate made;
        MJString error;
        EXPECT_FALSE(Parse(c.bytes, header, made, error)) << c.name;
        EXPECT_GT(error.GetLength(), 0u) << c.name;
        EXPECT_STREQ(static_cast<const char*>(header.GetName()), "kept") << c.name;
    }
    MJVectorTemplateHeader header;
    MJVectorTemplate made;
    MJString error;
    // The unchanged bytes must parse, or the refusals above would prove nothing about the damage.
    EXPECT_TRUE(Parse(good, header, made, error));
}

TEST(MJVectorFileTest, OpenReadsRegularFilesOnlyAndWritesAtClose)
{
    OndrelTestFolder folder("mjv-test.");
    const std::string pipe = folder.Join("pipe.mjv");
    // A plain open for reading waits on a pipe that has no writer, so an Open that did not allow
    // for this would hang the test.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    for (const std::string& path : {folder.Join("missing.mjv"), folder.GetPath(), pipe})
    {
        MJVectorFile file(MJString(path.c_str()));
        EXPECT_EQ(file.Open(MJVectorFile::kRead), 0) << path;
        EXPECT_GT(file.GetError().GetLength(), 0u) << path;
        MJVectorTemplateHeader header;
        EXPECT_FALSE(file.ReadHeader(header));
    }
    // A damaged file on disk fails at Open.
    const std::string damaged = folder.Join("damaged.mjv");
    ASSERT_TRUE(MJOSFile::WriteFileAtomically(
        damaged, MJVectorFile::Format(Header(0, "x"), Star()).substr(0, 30)));
    MJVectorFile file(MJString(damaged.c_str()));
    EXPECT_EQ(file.Open(MJVectorFile::kRead), 0);

    // Size limits the vertices taken; writes into a missing folder fail at
    // Close; moves that lead outside are never written.
    const std::string path = folder.Join("star.mjv");
    MJVectorFile writer(MJString(path.c_str()));
    ASSERT_EQ(writer.Open(MJVectorFile::kWrite), 1);
    MJVectorTemplate outside = Star();
    outside.AddMove(MJPoint(0, 6));
    // The target 6 is one past the last vertex. The refusal leaves the writer usable, as the next
    // Write succeeds.
    EXPECT_FALSE(writer.Write(Header(0, "x"), outside));
    ASSERT_TRUE(writer.Write(Header(0, "x"), Star()));
    ASSERT_TRUE(writer.Close());
    MJVectorFile reader(MJString(path.c_str()));
    ASSERT_EQ(reader.Open(MJVectorFile::kRead), 1);
    MJVectorTemplate read;
    uint32_t count = 0;
    // A limit below the six vertices is a failure, not a shortened result, and the same reader can
    // be asked again with room enough.
    EXPECT_FALSE(reader.Read(read, 5, count));
    EXPECT_TRUE(reader.Read(read, 6, count));
    EXPECT_EQ(count, 6u);
    MJVectorFile nowhere(MJString(folder.Join("no/such/folder.mjv").c_str()));
    ASSERT_EQ(nowhere.Open(MJVectorFile::kWrite), 1);
    ASSERT_TRUE(nowhere.Write(Header(0, "x"), Star()));
    EXPECT_FALSE(nowhere.Close());
    EXPECT_GT(nowhere.GetError().GetLength(), 0u);
}
