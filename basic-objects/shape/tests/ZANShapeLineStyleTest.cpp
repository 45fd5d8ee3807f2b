/*
 * Checks how a line style's part mask steers merging and intersecting, and how the style passes
 * through a project file. The first two tests work on values built in memory, where the mask says
 * which of style, width and colour count. The last writes two records and then reads three times
 * into one object, so a value left over from the read before would show up as a failure.
 */
#include "basic-objects/shape/ZANShapeLineStyle.h"

#include "editor-core/model/ZANStructuredFile.h"
#include "tools/testing/OndrelTestFolder.h"

#include <gtest/gtest.h>

namespace
{

ZANShapeLineStyle Line(unsigned mask, int style, int width, std::uint32_t colour)
{
    ZANShapeLineStyle line;
    line.m_mask = mask;
    line.m_style = style;
    line.m_width = width;
    line.m_colour = colour;
    return line;
}

} // namespace

TEST(ZANShapeLineStyleTest, SetPartsCopiesOnlyWhatTheOtherDefines)
{
    ZANShapeLineStyle line = Line(ZANShapeLineStyle::PartStyle, 0, 40, 0xFF0000FFu);
    // The other's mask holds the colour alone, so its width of 999 must not arrive and 40 stays.
    line.SetParts(Line(ZANShapeLineStyle::PartColour, 1, 999, 0x8000FF00u));
    EXPECT_EQ(line.m_mask, ZANShapeLineStyle::PartStyle | ZANShapeLineStyle::PartColour);
    EXPECT_EQ(line.m_style, 0);
    EXPECT_EQ(line.m_width, 40);
    EXPECT_EQ(line.m_colour, 0x8000FF00u);
}

TEST(ZANShapeLineStyleTest, IntersectPartsKeepsWhatOnlyThisDefines)
{
    // The mask bits are style 1, width 2 and colour 4. A different width takes 2 away, so 7
    // becomes 5, while a part the other leaves undefined counts as no difference and stays.
    const struct
    {
        const char* name;
        ZANShapeLineStyle other;
        unsigned mask;
    } cases[] = {
        {"the same", Line(7, 1, 100, 0xFF000000u), 7},
        {"another width", Line(7, 1, 60, 0xFF000000u), 5},
        {"another colour and style", Line(7, 0, 100, 0xFFFFFFFFu), 2},
        {"the other defines no colour", Line(3, 1, 100, 0x12345678u), 7},
    };
    for (const auto& c : cases)
    {
        ZANShapeLineStyle line = Line(7, 1, 100, 0xFF000000u);
        line.IntersectParts(c.other);
        EXPECT_EQ(line.m_mask, c.mask) << c.name;
    }
}

TEST(ZANShapeLineStyleTest, ProjectRecordsRoundTripAndDamageGivesTheDefaultLine)
{
    OndrelTestFolder folder;
    const std::string path = folder.Join("line.zan");
    {
        ZANStructuredFile file(nullptr);
        ASSERT_TRUE(file.OpenWrite(path.c_str(), nullptr));
        // The mask is 0 here, yet all three values come back and the mask reads as 7: what is
        // written does not depend on it.
        Line(0, 0, 35, 0x80FF0000u).Write(&file);
        {
            // A record of the style alone: the others read as their defaults.
            ZANStructuredFolder record(file, 0);
            file.WriteInt(0);
        }
        file.Close();
    }
    ZANStructuredFile file(nullptr);
    ASSERT_TRUE(file.OpenRead(path.c_str(), nullptr));
    ZANShapeLineStyle line;
    line.Read(&file);
    EXPECT_EQ(line.m_mask, 7u);
    EXPECT_EQ(line.m_style, 0);
    EXPECT_EQ(line.m_width, 35);
    EXPECT_EQ(line.m_colour, 0x80FF0000u);
    line.Read(&file);
    EXPECT_EQ(line.m_style, 0);
    EXPECT_EQ(line.m_width, 100);
    EXPECT_EQ(line.m_colour, 0xFF000000u);
    // No record left at all.
    line.m_width = 5;
    line.Read(&file);
    EXPECT_EQ(line.m_mask, 7u);
    EXPECT_EQ(line.m_style, 1);
    EXPECT_EQ(line.m_width, 100);
}
