/*
 * Tests the hint list on its own, without an undo list. Hints go in by name and are read back as
 * pairs of name and reversed flag, so one comparison covers order, content and direction. Two
 * marks divide the list by position: the unroll mark covers the hints before it, the temporary
 * mark those added after it. Counters of living hints show that removed ones are really destroyed.
 */
#include "basic/MJUpdateHint.h"

#include "MJEditTestDoubles.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

using MJEditor::MJUpdateHintList;

namespace
{
void Add(MJUpdateHintList& list, const std::string& name, int* alive = nullptr)
{
    // The list takes the hint over and leaves the holder empty. A counter passed in must outlive
    // the list, whose hints lower it when they are destroyed.
    MJAutoPtr2<MJEditor::MJUpdateHint> hint(new EditTest::NamedHint(name, alive));
    list.AddHint(hint);
    EXPECT_TRUE(hint.IsNull());
}

std::vector<EditTest::SeenHint> Read(const MJUpdateHintList& list)
{
    std::vector<EditTest::SeenHint> seen;
    for (int i = 0; i < list.GetTotalHints(); ++i)
    {
        bool reversed = false;
        // The list must hold only NamedHints, because the result of the cast is used unchecked.
        auto* hint = dynamic_cast<const EditTest::NamedHint*>(list.GetHint(i, reversed));
        seen.push_back({hint->m_name, reversed});
    }
    return seen;
}
} // namespace

TEST(MJUpdateHintTest, CommandTypesHaveTheirFixedValues)
{
    // Written as literals so that an enumerator inserted in the middle, which would shift the
    // later ones, fails here.
    EXPECT_EQ(0, MJUpdateHintList::CommandTypeNone);
    EXPECT_EQ(1, MJUpdateHintList::CommandTypeCommit);
    EXPECT_EQ(2, MJUpdateHintList::CommandTypeDo);
    EXPECT_EQ(3, MJUpdateHintList::CommandTypeCancel);
    EXPECT_EQ(4, MJUpdateHintList::CommandTypeUndo);
    EXPECT_EQ(5, MJUpdateHintList::CommandTypeRedo);
    EXPECT_EQ(6, MJUpdateHintList::CommandTypeSelection);
    EXPECT_EQ(100, MJUpdateHintList::CommandTypeOptions);
    static_assert(std::has_virtual_destructor_v<MJEditor::MJUpdateHint>);
    static_assert(std::has_virtual_destructor_v<MJEditor::MJEditUpdateTarget>);
}

TEST(MJUpdateHintTest, NewListIsEmptyAndUnstamped)
{
    MJUpdateHintList list;
    EXPECT_EQ(0, list.GetTotalHints());
    EXPECT_EQ(MJUpdateHintList::CommandTypeNone, list.GetCommandType());
    // Clearing with no hints and no marks must change nothing.
    list.ClearTemporaryHints();
    list.ClearUnrollHints();
    EXPECT_EQ(0, list.GetTotalHints());
    EditTest::NamedHint base("base");
    EXPECT_FALSE(base.Merge(&base));
}

TEST(MJUpdateHintTest, HintsStayInOrderAndGoWithTheList)
{
    // Lives outside the inner block so that it can be read after the list has gone.
    int alive = 0;
    {
        MJUpdateHintList list;
        Add(list, "a", &alive);
        Add(list, "b", &alive);
        Add(list, "c", &alive);
        EXPECT_EQ(3, alive);
        EXPECT_EQ((std::vector<EditTest::SeenHint>{{"a", false}, {"b", false}, {"c", false}}),
                  Read(list));
    }
    EXPECT_EQ(0, alive);
}

TEST(MJUpdateHintTest, ClearingUnrolledHintsKeepsTheLaterOnes)
{
    int alive = 0;
    MJUpdateHintList list;
    Add(list, "a", &alive);
    Add(list, "b", &alive);
    Add(list, "c", &alive);
    list.MarkUnroll();
    Add(list, "d", &alive);
    list.SetCommandType(MJUpdateHintList::CommandTypeDo);
    EXPECT_EQ(
        (std::vector<EditTest::SeenHint>{{"a", true}, {"b", true}, {"c", true}, {"d", false}}),
        Read(list));
    list.ClearUnrollHints();
    EXPECT_EQ(1, alive);
    // "d" has moved to the front and still reads as not reversed, so the unroll mark must be reset
    // when its hints go.
    EXPECT_EQ((std::vector<EditTest::SeenHint>{{"d", false}}), Read(list));
}

TEST(MJUpdateHintTest, ReversalIsUnrollMarkExclusiveOrUndo)
{
    const MJUpdateHintList::CommandType types[] = {
        MJUpdateHintList::CommandTypeNone,      MJUpdateHintList::CommandTypeCommit,
        MJUpdateHintList::CommandTypeDo,        MJUpdateHintList::CommandTypeCancel,
        MJUpdateHintList::CommandTypeUndo,      MJUpdateHintList::CommandTypeRedo,
        MJUpdateHintList::CommandTypeSelection, MJUpdateHintList::CommandTypeOptions};
    MJUpdateHintList list;
    Add(list, "before");
    list.MarkUnroll();
    Add(list, "after");
    for (auto type : types)
    {
        SCOPED_TRACE(type);
        // The same list is stamped again each time, so the flag must follow the current type and
        // keep nothing of the last one.
        list.SetCommandType(type);
        const bool undo = type == MJUpdateHintList::CommandTypeUndo;
        // For undo the marked hint is turned twice and reads false, while the unmarked one reads
        // true. For the other types only the mark counts.
        EXPECT_EQ((std::vector<EditTest::SeenHint>{{"before", !undo}, {"after", undo}}),
                  Read(list));
    }
}

TEST(MJUpdateHintTest, EveryHintReadsReversedDuringUndoWithoutUnroll)
{
    MJUpdateHintList list;
    Add(list, "a");
    Add(list, "b");
    list.SetCommandType(MJUpdateHintList::CommandTypeUndo);
    EXPECT_EQ((std::vector<EditTest::SeenHint>{{"a", true}, {"b", true}}), Read(list));
}

TEST(MJUpdateHintTest, TemporaryHintsGoAtTheNextMarkOrClear)
{
    int alive = 0;
    MJUpdateHintList list;
    Add(list, "kept", &alive);
    list.MarkTemporary();
    Add(list, "t1", &alive);
    Add(list, "t2", &alive);
    // A second mark first drops t1 and t2, then starts a new temporary stretch, leaving only
    // "kept" alive.
    list.MarkTemporary();
    EXPECT_EQ(1, alive);
    Add(list, "t3", &alive);
    list.ClearTemporaryHints();
    EXPECT_EQ((std::vector<EditTest::SeenHint>{{"kept", false}}), Read(list));
    // Without a mark, clearing keeps everything.
    Add(list, "later", &alive);
    // The clear above also removed the mark, so "later" is an ordinary hint and both stay.
    list.ClearTemporaryHints();
    EXPECT_EQ(2, list.GetTotalHints());
}
