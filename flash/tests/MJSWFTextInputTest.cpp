/*
 * Writes an editable text field into a movie and checks the bytes of its tag. Define makes a new
 * movie for each call and reads its output back as tags, so one field can be written repeatedly
 * with changed settings or versions. An empty list stands for a refused write.
 */
#include "flash/MJSWFTextInput.h"
#include "flash/MJSWFFile.h"

#include "SWFTestReader.h"

#include <gtest/gtest.h>

using namespace MJFlash;

namespace
{
std::vector<SWFTest::Tag> Define(MJSWFEntity* entity, int version)
{
    MJSWFFile file(version);
    if (!file.Define(entity))
        return {};
    SWFTest::BitReader r(file.GetOutput().GetBytes());
    return SWFTest::ReadTags(r, file.GetOutput().GetSize());
}
} // namespace

TEST(MJSWFTextInputTest, FlagsAndFieldsInTheirOrder)
{
    MJAutoInterface2<MJSWFTextInput> field(new MJSWFTextInput());
    field->SetBounds(MJRect(0, 0, 100, 100));
    field->SetVariableName("v");
    field->SetPassword(true);
    field->SetReadOnly(true);
    field->SetNoSelect(true);
    field->SetHTML(true);
    field->SetMargins(1, 2);
    field->SetIndent(3);
    field->SetLeading(-4);
    field->SetAlignment(MJSWFTextInput::kAlignRight);
    field->SetInitialText("<p>x</p>");
    const auto tags = Define(field.Get(), 6);
    ASSERT_EQ(tags.size(), 1u);
    EXPECT_EQ(tags[0].code, 37u);
    SWFTest::BitReader r(tags[0].body);
    EXPECT_EQ(r.U16(), 1u);
    // The bounds are read past, not compared. They end inside a byte, and the U8 that follows
    // skips the leftover bits.
    const unsigned n = r.UB(5);
    for (int i = 0; i < 4; ++i)
        r.SB(n);
    // 0x80 + 0x10 + 0x08, one bit for each of the three; the next byte is 0x20 + 0x10 + 0x02.
    EXPECT_EQ(r.U8(), 0x98u); // text, password, read-only; no colour, limit or font
    EXPECT_EQ(r.U8(), 0x32u); // layout, no select, HTML
    EXPECT_EQ(r.U8(), 1u);    // right
    EXPECT_EQ(r.U16(), 1u);
    EXPECT_EQ(r.U16(), 2u);
    EXPECT_EQ(r.U16(), 3u);
    EXPECT_EQ(static_cast<int16_t>(r.U16()), -4);
    EXPECT_EQ(r.String(), "v");
    EXPECT_EQ(r.String(), "<p>x</p>");
    EXPECT_TRUE(r.AtEnd());
}

TEST(MJSWFTextInputTest, OutOfRangeValuesAndOldVersionsFailTheWrite)
{
    MJAutoInterface2<MJSWFTextInput> field(new MJSWFTextInput());
    // A 16-bit length field ends at 65535, so 70000 does not fit.
    field->SetMaxLength(70000);
    EXPECT_TRUE(Define(field.Get(), 6).empty());
    // Takes the limit away again, so that the alignment is the one bad value left.
    field->SetMaxLength(-1);
    field->SetAlignment(4);
    EXPECT_TRUE(Define(field.Get(), 6).empty());
    field->SetAlignment(0);
    EXPECT_EQ(Define(field.Get(), 6).size(), 1u);
    // The same field has just been written for version 6, so the version alone causes this
    // refusal.
    EXPECT_TRUE(Define(field.Get(), 3).empty());
}
