#include "flash/MJSWFButton.h"
#include "flash/MJSWFFile.h"
#include "flash/MJSWFShape.h"

#include "SWFTestDefine.h"

#include <gtest/gtest.h>

using namespace MJFlash;

namespace
{
using SWFTest::Define;
using Bytes = std::vector<uint8_t>;

} // namespace

TEST(MJSWFButtonTest, RecordsThenConditionActionsWithTheirOffsets)
{
    MJAutoInterface2<MJSWFShape> shape(new MJSWFShape());
    shape->SetSolidFill(0, 255);
    shape->Rectangle(MJRect(0, 0, 10, 10));
    MJSWFButton button;
    ASSERT_TRUE(button.AddObject(MJSWFButton::kHitTest, shape.Get(), 1, {}, {}));
    ASSERT_TRUE(button.AddObject(7, shape.Get(), 2, {}, {}));
    EXPECT_FALSE(button.GetDefineButton2Tag()->HasActionRecords());
    button.GetDefineButton2Tag()->AddActionRecord(8)->GetActionList()->Append(
        new MJFSimpleAction(MJFSimpleAction::kStop));
    button.GetDefineButton2Tag()->AddActionRecord(1 | 0x100)->GetActionList()->Append(
        new MJFSimpleAction(MJFSimpleAction::kPlay));
    EXPECT_TRUE(button.GetDefineButton2Tag()->HasActionRecords());
    const auto tags = Define(&button, 6);
    ASSERT_EQ(tags.size(), 2u); // the shape once, then the button
    EXPECT_EQ(tags[1].code, 34u);
    const Bytes expected = {
        2,  0,                         // id
        0,                             // not a menu
        17, 0,                         // from here to the first condition
        8,  1, 0, 1, 0,    0x00, 0x04, // hit test: shape 1 at depth 1, identity, no colour terms
        7,  1, 0, 2, 0,    0x00, 0x04, // up, over, down at depth 2
        0,                             // end of records
        6,  0, 8, 0, 0x07, 0,          // size to the next, over-down to over-up: Stop
        0,  0, 1, 1, 0x06, 0};         // the last: idle to over-up and over-down to idle: Play
    EXPECT_EQ(tags[1].body, expected);
}

TEST(MJSWFButtonTest, ButtonWithoutActionsHasOffsetZero)
{
    MJAutoInterface2<MJSWFShape> shape(new MJSWFShape());
    MJSWFButton button;
    button.AddObject(15, shape.Get(), 3, {}, {});
    const auto tags = Define(&button, 5);
    ASSERT_EQ(tags.size(), 2u);
    EXPECT_EQ(tags[1].body[3], 0);
    EXPECT_EQ(tags[1].body[4], 0);
    EXPECT_EQ(tags[1].body.size(), 5u + 7u + 1u);
}

TEST(MJSWFButtonTest, BadRecordsAreRefusedAndFailTheWrite)
{
    MJAutoInterface2<MJSWFShape> shape(new MJSWFShape());
    struct Case
    {
        int states, depth;
        bool object;
    };
    const Case cases[] = {
        {0, 1, true}, {16, 1, true}, {1, 0, true}, {1, 65536, true}, {1, 1, false}};
    for (const Case& c : cases)
    {
        MJSWFButton button;
        EXPECT_FALSE(button.AddObject(c.states, c.object ? shape.Get() : nullptr, c.depth, {}, {}));
        MJString error;
        EXPECT_TRUE(Define(&button, 6, &error).empty());
        EXPECT_NE(error.GetLength(), 0u);
    }
    MJSWFButton old;
    old.AddObject(1, shape.Get(), 1, {}, {});
    EXPECT_TRUE(Define(&old, 2).empty());
}
