#include "basic-objects/shape/ZANShapePreset.h"

#include "file/MJVectorFile.h"
#include "file/MJVectorTemplate.h"
#include "tools/testing/OndrelTestFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using Shape = MJGeometry::MJMultiPolyShape;

struct V
{
    int x;
    int y;
    unsigned char type;
};

// A contour as "kind@x,y ..." for comparison.
std::string Describe(const Shape& shape)
{
    std::string text;
    for (int c = 0; c < shape.GetTotalContours(); ++c)
    {
        text += "[";
        for (auto p = shape.GetContourBegin(c); p != shape.GetContourEnd(c); ++p)
        {
            if (p != shape.GetContourBegin(c))
                text += " ";
            text += std::to_string(p->GetType()) + "@" +
                    std::to_string(static_cast<int>(p->m_position.x)) + "," +
                    std::to_string(static_cast<int>(p->m_position.y));
        }
        text += "]";
    }
    return text;
}

class ZANShapePresetTest : public ::testing::Test
{
protected:
    // The template written with the file library and read back by the preset.
    std::string Write(const std::string& name, unsigned char flag, const std::vector<V>& vertices,
                      const std::vector<MJPoint>& moves = {})
    {
        MJVectorTemplate made;
        for (const V& v : vertices)
            made.AddVertex(MJPoint(v.x, v.y), v.type, 1);
        for (const MJPoint& move : moves)
            made.AddMove(move);
        MJVectorTemplateHeader header;
        header.SetFlag(flag);
        header.SetName(MJString(name.c_str()));
        const std::string path = m_folder.Join(name + ".mjv");
        MJVectorFile file{MJString(path.c_str())};
        EXPECT_EQ(file.Open(MJVectorFile::kWrite), 1);
        EXPECT_TRUE(file.Write(header, made));
        EXPECT_TRUE(file.Close());
        return path;
    }

    OndrelTestFolder m_folder;
};

const std::vector<V> kSquare = {{0, 0, 0}, {100, 0, 0}, {100, 100, 0}, {0, 100, 0}};

TEST_F(ZANShapePresetTest, TemplatesBecomeClosedContours)
{
    const struct
    {
        const char* name;
        unsigned char flag;
        std::vector<V> vertices;
        std::vector<MJPoint> moves;
        const char* expected;
    } cases[] = {
        {"square", 1, kSquare, {}, "[0@0,0 0@100,0 0@100,100 0@0,100]"},
        // Flag 0 drops the walk's last record: the closing line's end.
        {"open", 0, kSquare, {}, "[0@0,0 0@100,0 0@100,100]"},
        // The second vertex starts a cubic: anchor at the first, controls at
        // the second and third, ending at the fourth; then a line home.
        {"cubic",
         1,
         {{0, 0, 0}, {10, -50, 1}, {90, -50, 0}, {100, 0, 0}, {100, 100, 0}},
         {},
         "[3@0,0 4@10,-50 5@90,-50 0@100,0 0@100,100]"},
        // A jump back to the first contour's start closes it; the walk then
        // starts the second contour at the next vertex it has not taken.
        {"two",
         1,
         {{0, 0, 0},
          {10, 0, 0},
          {10, 10, 0},
          {0, 0, 2},
          {50, 50, 0},
          {60, 50, 0},
          {60, 60, 0},
          {0, 0, 2}},
         {MJPoint(3, 0), MJPoint(7, 4)},
         "[0@0,0 0@10,0 0@10,10][0@50,50 0@60,50 0@60,60]"},
        {"empty", 1, {}, {}, ""},
    };
    for (const auto& row : cases)
    {
        ZANShapePreset preset;
        ASSERT_TRUE(
            preset.Load(MJString(Write(row.name, row.flag, row.vertices, row.moves).c_str())))
            << row.name;
        EXPECT_EQ(Describe(preset.GetShape()), row.expected) << row.name;
        EXPECT_STREQ(static_cast<const char*>(preset.GetName()), row.name);
    }
}

// Damaged templates and missing files are refused at once and leave the
// preset as it was.
TEST_F(ZANShapePresetTest, DamagedAndMissingFilesLeaveThePresetAlone)
{
    ZANShapePreset preset;
    ASSERT_TRUE(preset.Load(MJString(Write("square", 1, kSquare).c_str())));
    const std::string before = Describe(preset.GetShape());

    const struct
    {
        const char* name;
        std::vector<V> vertices;
        std::vector<MJPoint> moves;
    } cases[] = {
        // Jumps that lead to each other with no vertex to start a contour.
        {"loop", {{0, 0, 2}, {1, 1, 2}}, {MJPoint(0, 1), MJPoint(1, 0)}},
        // A jump that no move names.
        {"nomove", {{0, 0, 0}, {10, 0, 0}, {0, 0, 2}, {5, 5, 0}}, {}},
        // A cubic whose second control and end lie past the walk's end.
        {"short", {{0, 0, 0}, {10, 10, 1}}, {}},
        // A jump back to the first vertex, which no contour may start with
        // while the second is a jump too.
        {"jumps", {{0, 0, 2}, {5, 5, 2}, {7, 7, 2}}, {MJPoint(0, 2), MJPoint(1, 0), MJPoint(2, 1)}},
    };
    for (const auto& row : cases)
    {
        EXPECT_FALSE(preset.Load(MJString(Write(row.name, 1, row.vertices, row.moves).c_str())))
            << row.name;
        EXPECT_EQ(Describe(preset.GetShape()), before) << row.name;
        EXPECT_STREQ(static_cast<const char*>(preset.GetName()), "square") << row.name;
    }
    EXPECT_FALSE(preset.Load(MJString(m_folder.Join("missing.mjv").c_str())));
    EXPECT_FALSE(preset.Load(MJString(m_folder.GetPath().c_str())));
    EXPECT_EQ(Describe(preset.GetShape()), before);
}

} // namespace
