/*
 * Runs the undo list against a small document whose value is a running sum and whose log records
 * what happens to each action. A test hands a command to the list, applies actions to it, then
 * commits, cancels or replaces it. It compares the document, the list's count and index, and the
 * recorded hint deliveries, since a step can restore the value and still announce the wrong thing.
 * Applying an action changes the document at once; committing only moves the finished command into
 * the history, where undo and redo step over it.
 */
#include "basic/MJUndoList.h"

#include "MJEditTestDoubles.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

using EditTest::AddAction;
using EditTest::Apply;
using EditTest::Delivery;
using EditTest::Document;
using EditTest::NewCommand;
using EditTest::RecordingMessageBoxes;
using EditTest::RecordingUndoList;
using EditTest::SeenHint;
using MJEditor::MJCommand;
using Hints = std::vector<SeenHint>;

namespace
{
// Plain numbers rather than the enum's names. MJUpdateHintTest.cpp holds the enum to the same
// values.
constexpr int kNone = 0, kCommit = 1, kDo = 2, kCancel = 3, kUndo = 4, kRedo = 5;

class MJUndoListTest : public ::testing::Test
{
protected:
    // Starts a command, applies one AddAction named like it and commits.
    AddAction* CommitOne(const char* name, int amount, bool mergeable = false)
    {
        // The returned action belongs to the history, so use it only while its command is still
        // there. A commit that merges the new command into the one before it has already deleted
        // the action, as "delete C4" shows in MergePassGoesNewestFirstWithOneInfo.
        auto holder = NewCommand(name);
        MJCommand* command = list.StartCommand(holder);
        AddAction* action = Apply(*command, document, name, amount);
        // Set before the commit because the commit itself runs the merge pass. In these tests a
        // pair joins only when both of its actions carry the flag.
        action->m_mergeable = mergeable;
        // EXPECT and not ASSERT: a fatal assertion returns without a value, which does not compile
        // in a function that returns a pointer.
        EXPECT_TRUE(list.CommitCommand(command));
        return action;
    }

    // Declared before the list so that it is destroyed after it: actions still in the history
    // write their deletion to the document's log.
    Document document;
    RecordingUndoList list;
    RecordingMessageBoxes boxes;
};
} // namespace

TEST_F(MJUndoListTest, NewListIsEmptyAndUnmodified)
{
    EXPECT_FALSE(list.IsCommandInProgess());
    EXPECT_EQ(0, list.GetTotalCommands());
    EXPECT_EQ(0, list.GetCurrentCommandIndex());
    EXPECT_FALSE(list.IsModified());
    // Lists of a derived class, like the recording one here, can be deleted through a base pointer
    // only with a virtual destructor.
    static_assert(std::has_virtual_destructor_v<MJEditor::MJUndoList>);
}

TEST_F(MJUndoListTest, CommitUndoAndRedoDeliverTheHintsStamped)
{
    auto holder = NewCommand("Move");
    MJCommand* command = list.StartCommand(holder);
    // StartCommand takes the command out of the holder. From here the list owns it and the test
    // keeps only a plain pointer.
    EXPECT_TRUE(holder.IsNull());
    EXPECT_TRUE(list.IsCommandInProgess());
    Apply(*command, document, "a", 1);
    Apply(*command, document, "b", 2);
    EXPECT_TRUE(list.CommitCommand(command));
    EXPECT_FALSE(list.IsCommandInProgess());
    EXPECT_EQ(1, list.GetTotalCommands());
    EXPECT_EQ(1, list.GetCurrentCommandIndex());
    EXPECT_TRUE(list.IsModified());
    EXPECT_STREQ("Move", list.GetCommandDescription(0));

    // Takes back both actions in one step, 3 - 2 - 1 = 0, and the redo brings back 1 + 2 = 3.
    list.UndoCommand();
    EXPECT_EQ(0, document.value);
    EXPECT_EQ(0, list.GetCurrentCommandIndex());
    list.RedoCommand();
    EXPECT_EQ(3, document.value);
    EXPECT_EQ(1, list.GetCurrentCommandIndex());

    ASSERT_EQ(3u, list.deliveries.size());
    EXPECT_EQ(kCommit, list.deliveries[0].type);
    EXPECT_EQ((Hints{{"a", false}, {"b", false}}), list.deliveries[0].hints);
    // A commit goes out after the index has moved from 0 to 1, unlike undo and redo below.
    EXPECT_EQ(1, list.deliveries[0].current_index);
    // Observers still read the old index while an undo or redo goes out.
    EXPECT_EQ(kUndo, list.deliveries[1].type);
    // Hints keep the order in which they were added even for an undo; only the reversed flag
    // changes.
    EXPECT_EQ((Hints{{"a", true}, {"b", true}}), list.deliveries[1].hints);
    EXPECT_EQ(1, list.deliveries[1].current_index);
    EXPECT_EQ(kRedo, list.deliveries[2].type);
    EXPECT_EQ((Hints{{"a", false}, {"b", false}}), list.deliveries[2].hints);
    EXPECT_EQ(0, list.deliveries[2].current_index);
}

TEST_F(MJUndoListTest, LiveDragCommitsAsOneStep)
{
    auto holder = NewCommand("Drag");
    MJCommand* command = list.StartCommand(holder);
    Apply(*command, document, "to 1", 1);
    EXPECT_TRUE(list.DoCommand(command));
    for (int step = 2; step <= 3; ++step)
    {
        // Takes back the last position before the next is applied. Without it the amounts would
        // add up to 1 + 2 + 3 = 6 instead of ending at 3.
        EXPECT_TRUE(list.UnrollCommand(command));
        EXPECT_EQ(0, document.value);
        Apply(*command, document, "to " + std::to_string(step), step);
        EXPECT_TRUE(list.DoCommand(command));
        EXPECT_TRUE(list.IsCommandInProgess());
        EXPECT_EQ(0, list.GetTotalCommands());
    }
    // The last position is already applied, so the commit must not run it again: the value stays
    // 3.
    EXPECT_TRUE(list.CommitCommand(command));
    EXPECT_EQ(3, document.value);
    EXPECT_EQ(1, list.GetTotalCommands());

    const std::vector<Delivery>& seen = list.deliveries;
    // Three DoCommand calls and one commit. The two unrolls deliver nothing themselves; their
    // hints wait for the next DoCommand.
    ASSERT_EQ(4u, seen.size());
    EXPECT_EQ(kDo, seen[0].type);
    EXPECT_EQ((Hints{{"to 1", false}}), seen[0].hints);
    // Each earlier position is announced once more as taken back, then dropped.
    EXPECT_EQ(kDo, seen[1].type);
    EXPECT_EQ((Hints{{"to 1", true}, {"to 2", false}}), seen[1].hints);
    EXPECT_EQ(kDo, seen[2].type);
    EXPECT_EQ((Hints{{"to 2", true}, {"to 3", false}}), seen[2].hints);
    EXPECT_EQ(kCommit, seen[3].type);
    // The commit repeats "to 3", which the last DoCommand has already announced, and carries
    // nothing from the earlier positions.
    EXPECT_EQ((Hints{{"to 3", false}}), seen[3].hints);

    // The one step undoes to where the drag began, and only the last
    // position's action is left in it.
    document.log.clear();
    list.UndoCommand();
    EXPECT_EQ(0, document.value);
    EXPECT_EQ((std::vector<std::string>{"undo to 3"}), document.log);
    document.log.clear();
}

TEST_F(MJUndoListTest, CancelledDragLeavesNoStep)
{
    auto holder = NewCommand("Drag");
    MJCommand* command = list.StartCommand(holder);
    Apply(*command, document, "to 1", 1);
    list.DoCommand(command);
    list.UnrollCommand(command);
    Apply(*command, document, "to 2", 2);
    list.DoCommand(command);
    EXPECT_TRUE(list.CancelCommand(command));
    EXPECT_EQ(0, document.value);
    EXPECT_FALSE(list.IsCommandInProgess());
    EXPECT_EQ(0, list.GetTotalCommands());
    EXPECT_FALSE(list.IsModified());
    // Two DoCommand calls and the cancel. The cancel announces only "to 2" as taken back, because
    // "to 1" was reported and dropped with the second delivery.
    ASSERT_EQ(3u, list.deliveries.size());
    EXPECT_EQ(kCancel, list.deliveries[2].type);
    EXPECT_EQ((Hints{{"to 2", true}}), list.deliveries[2].hints);
    // An unrolled action is undone at once but deleted later: "delete to 1" follows "do to 2"
    // because the next DoCommand is what drops it.
    EXPECT_EQ((std::vector<std::string>{"do to 1", "undo to 1", "do to 2", "delete to 1",
                                        "undo to 2", "delete to 2"}),
              document.log);
    document.log.clear();
}

TEST_F(MJUndoListTest, InProgressOperationsRefuseAnyOtherCommand)
{
    // A command the list never started. It is tried first with nothing in progress and then beside
    // a real command, which must come through untouched.
    MJCommand stranger;
    EXPECT_FALSE(list.DoCommand(&stranger));
    EXPECT_FALSE(list.UnrollCommand(&stranger));
    EXPECT_FALSE(list.CancelCommand(&stranger));
    EXPECT_FALSE(list.CommitCommand(&stranger));
    // Null needs its own refusal: with no command in progress, a bare comparison with the current
    // one could match it.
    EXPECT_FALSE(list.CommitCommand(nullptr));
    auto holder = NewCommand("Real");
    MJCommand* command = list.StartCommand(holder);
    Apply(*command, document, "a", 1);
    EXPECT_FALSE(list.UnrollCommand(&stranger));
    EXPECT_FALSE(list.CommitCommand(nullptr));
    EXPECT_EQ(1, document.value);
    EXPECT_TRUE(list.deliveries.empty());
    EXPECT_TRUE(list.IsCommandInProgess());
    stranger.Commit();
    document.log.clear();
    list.CancelCommand(command);
    document.log.clear();
}

TEST_F(MJUndoListTest, StartingAnotherCommandCancelsTheFirst)
{
    auto first = NewCommand("A");
    MJCommand* a = list.StartCommand(first);
    Apply(*a, document, "a", 1);
    auto second = NewCommand("B");
    // Starting B undoes and deletes A's action before returning, so the pointer a must not be used
    // after this call.
    MJCommand* b = list.StartCommand(second);
    EXPECT_EQ(0, document.value);
    ASSERT_EQ(1u, list.deliveries.size());
    EXPECT_EQ(kCancel, list.deliveries[0].type);
    // The flag is set although the type is cancel and not undo, so it comes from the unroll mark
    // on the hint list.
    EXPECT_EQ((Hints{{"a", true}}), list.deliveries[0].hints);
    EXPECT_EQ((std::vector<std::string>{"do a", "undo a", "delete a"}), document.log);
    EXPECT_EQ(b, list.GetCurrentCommand().Get());
    document.log.clear();

    // An empty holder only cancels.
    Apply(*b, document, "b", 2);
    MJAutoPtr2<MJCommand> nothing;
    EXPECT_EQ(nullptr, list.StartCommand(nothing));
    EXPECT_FALSE(list.IsCommandInProgess());
    EXPECT_EQ(0, document.value);
    document.log.clear();
}

TEST_F(MJUndoListTest, UndoAndRedoAtTheEndsOrInProgressDoNothing)
{
    // Both ends of an empty history. The redo after the commit then tries the upper end of a
    // history with one command.
    list.UndoCommand();
    list.RedoCommand();
    CommitOne("a", 1);
    list.RedoCommand();
    EXPECT_EQ(1, list.GetCurrentCommandIndex());
    auto holder = NewCommand("busy");
    MJCommand* command = list.StartCommand(holder);
    list.UndoCommand();
    EXPECT_EQ(1, list.GetCurrentCommandIndex());
    EXPECT_EQ(1, document.value);
    list.CancelCommand(command);
    // Makes a command available for redo, so that the refusal below is due to the busy command and
    // not to an empty redo tail.
    list.UndoCommand();
    auto busy = NewCommand("busy");
    command = list.StartCommand(busy);
    // "C1" is not used here, but the same rule holds as in the cut-off test: the redo tail goes at
    // the commit, not at the start, so "a" could still be redone now.
    list.RedoCommand();
    EXPECT_EQ(0, list.GetCurrentCommandIndex());
    EXPECT_EQ(0, document.value);
    list.CancelCommand(command);
    // Asking for a step that cannot be taken is no error, so no message is shown.
    EXPECT_TRUE(boxes.texts.empty());
    document.log.clear();
}

TEST_F(MJUndoListTest, EmptyCommandStillDeliversItsHints)
{
    auto holder = NewCommand("Nothing");
    MJCommand* command = list.StartCommand(holder);
    EditTest::AddNamedHint(*command, "note");
    // A command without actions still takes a place in the history. Were it dropped, the undo and
    // redo below would have nothing to step over and only one delivery would be seen.
    list.CommitCommand(command);
    list.UndoCommand();
    list.RedoCommand();
    ASSERT_EQ(3u, list.deliveries.size());
    EXPECT_EQ(kRedo, list.deliveries[2].type);
    EXPECT_EQ((Hints{{"note", false}}), list.deliveries[2].hints);
}

TEST_F(MJUndoListTest, TemporaryHintsGoOutWithOneDeliveryOnly)
{
    list.temporary = {"selection"};
    CommitOne("a", 1);
    // Emptied so that a "selection" hint in the undo's delivery could only be one left over from
    // the commit.
    list.temporary.clear();
    list.UndoCommand();
    ASSERT_EQ(2u, list.deliveries.size());
    EXPECT_EQ((Hints{{"a", false}, {"selection", false}}), list.deliveries[0].hints);
    EXPECT_EQ((Hints{{"a", true}}), list.deliveries[1].hints);
    document.log.clear();
}

TEST_F(MJUndoListTest, CommitCutsOffTheRedoTailAndTheSavedState)
{
    CommitOne("C1", 1);
    CommitOne("C2", 2);
    list.SetSaved();
    EXPECT_FALSE(list.IsModified());
    list.UndoCommand();
    EXPECT_TRUE(list.IsModified());
    document.log.clear();
    CommitOne("C3", 4);
    // The tail is removed before the merge pass, so C1 is asked about C3 and never about the
    // undone C2.
    EXPECT_EQ((std::vector<std::string>{"do C3", "delete C2", "merge C1"}), document.log);
    EXPECT_EQ(2, list.GetTotalCommands());
    // The index is 2 again, the same number as when the state was saved, but C3 stands where C2
    // was. Comparing positions alone would wrongly report an unmodified document.
    EXPECT_EQ(2, list.GetCurrentCommandIndex());
    EXPECT_STREQ("C1", list.GetCommandDescription(0));
    EXPECT_STREQ("C3", list.GetCommandDescription(1));
    // The saved state is gone: no position is unmodified any more.
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_TRUE(list.IsModified());
        list.UndoCommand();
    }
    document.log.clear();
}

TEST_F(MJUndoListTest, MergeIntoTheSavedCommandLosesTheSavedState)
{
    CommitOne("C1", 1, true);
    list.SetSaved();
    CommitOne("C2", 2, true);
    EXPECT_EQ(1, list.GetTotalCommands());
    EXPECT_EQ(1, list.GetCurrentCommandIndex());
    // The merge leaves the index at 1, where the state was saved, yet the value is now 3 and not
    // the saved 1. Undoing gives 0, so the saved value cannot be reached from either side.
    EXPECT_TRUE(list.IsModified());
    EXPECT_STREQ("C1+C2", list.GetCommandDescription(0));
    list.UndoCommand();
    EXPECT_EQ(0, document.value);
    EXPECT_TRUE(list.IsModified());
    document.log.clear();
}

TEST_F(MJUndoListTest, MergeAboveTheSavedStateKeepsIt)
{
    CommitOne("C1", 1);
    list.SetSaved();
    CommitOne("C2", 2, true);
    CommitOne("C3", 4, true);
    EXPECT_EQ(2, list.GetTotalCommands());
    EXPECT_EQ(2, list.GetCurrentCommandIndex());
    EXPECT_TRUE(list.IsModified());
    // C2 and C3 are one step, so a single undo goes from 7 to 1, the value at the save.
    list.UndoCommand();
    EXPECT_EQ(1, document.value);
    EXPECT_FALSE(list.IsModified());
    document.log.clear();
}

TEST_F(MJUndoListTest, SavedStateAboveAMergeMovesDown)
{
    CommitOne("C1", 1);
    AddAction* second = CommitOne("C2", 2);
    AddAction* third = CommitOne("C3", 4);
    list.SetSaved();
    // A pair refused at its own commit may merge on a later pass (a typing
    // action's answer depends on what the pass has seen).
    second->m_mergeable = true;
    third->m_mergeable = true;
    // C3 refuses C4, then C2 absorbs C3. The saved position falls from 3 to 2, since one command
    // below it has gone.
    CommitOne("C4", 8);
    EXPECT_EQ(3, list.GetTotalCommands());
    EXPECT_STREQ("C2+C3", list.GetCommandDescription(1));
    EXPECT_TRUE(list.IsModified());
    list.UndoCommand();
    // 15 - 8 = 7, the sum of C1, C2 and C3, which was the value when the state was saved.
    EXPECT_EQ(7, document.value);
    EXPECT_FALSE(list.IsModified());
    document.log.clear();
}

TEST_F(MJUndoListTest, MergePassGoesNewestFirstWithOneInfo)
{
    CommitOne("C1", 1, true);
    CommitOne("C2", 2, false);
    CommitOne("C3", 4, true);
    document.log.clear();
    // Shared by all AddActions, so entries from the earlier commits must go before the pass under
    // test is counted.
    AddAction::merge_infos.clear();
    CommitOne("C4", 8, true);
    EXPECT_EQ((std::vector<std::string>{"do C4", "merge C3", "delete C4", "merge C2", "merge C1"}),
              document.log);
    // C3 absorbed C4 and started the pass's info, which the later attempts got.
    ASSERT_EQ(3u, AddAction::merge_infos.size());
    EXPECT_EQ(nullptr, AddAction::merge_infos[0]);
    EXPECT_NE(nullptr, AddAction::merge_infos[1]);
    EXPECT_EQ(AddAction::merge_infos[1], AddAction::merge_infos[2]);
    EXPECT_EQ(3, list.GetTotalCommands());
    EXPECT_EQ(3, list.GetCurrentCommandIndex());
    EXPECT_STREQ("C3+C4", list.GetCommandDescription(2));
    list.UndoCommand();
    // One undo takes back C3 and C4 together: 15 - 12 = 3.
    EXPECT_EQ(3, document.value);
    document.log.clear();
}

TEST_F(MJUndoListTest, ClearUndoListUndoesTheCommandInProgressSilently)
{
    CommitOne("C1", 1);
    list.SetSaved();
    auto holder = NewCommand("busy");
    MJCommand* command = list.StartCommand(holder);
    Apply(*command, document, "busy", 10);
    list.deliveries.clear();
    document.log.clear();
    list.ClearUndoList();
    // The history is deleted without being undone, so C1's amount stays in the document. Only the
    // open command is undone: 11 - 10 = 1.
    EXPECT_EQ((std::vector<std::string>{"delete C1", "undo busy", "delete busy"}), document.log);
    EXPECT_EQ(1, document.value);
    EXPECT_TRUE(list.deliveries.empty());
    EXPECT_FALSE(list.IsCommandInProgess());
    EXPECT_EQ(0, list.GetTotalCommands());
    EXPECT_EQ(0, list.GetCurrentCommandIndex());
    EXPECT_FALSE(list.IsModified());
    document.log.clear();
}

TEST_F(MJUndoListTest, DescriptionsOutsideTheHistoryAreEmpty)
{
    EXPECT_STREQ("", list.GetCommandDescription(-1));
    EXPECT_STREQ("", list.GetCommandDescription(0));
    EXPECT_EQ(0, list.GetCommandSequenceNumber(0));
    auto holder = NewCommand("Delete");
    holder->SetSequenceNumber(12);
    MJCommand* command = list.StartCommand(holder);
    list.CommitCommand(command);
    // The index counts the commands that are done, so the newest one sits just below it: 0 after
    // one commit, with index 1 already outside.
    const int current = list.GetCurrentCommandIndex();
    EXPECT_STREQ("Delete", list.GetCommandDescription(current - 1));
    EXPECT_EQ(12, list.GetCommandSequenceNumber(current - 1));
    EXPECT_STREQ("", list.GetCommandDescription(current));
    EXPECT_EQ(0, list.GetCommandSequenceNumber(current));
}

TEST_F(MJUndoListTest, FailedUndoShowsAnErrorAndTheHistoryStays)
{
    AddAction* action = CommitOne("C1", 1);
    list.deliveries.clear();
    action->fail_undo = true;
    list.UndoCommand();
    EXPECT_EQ((std::vector<std::string>{"Error during Undo"}), boxes.texts);
    // A failed undo must leave index, document and observers alone, so that the same step can be
    // tried again once the cause has gone.
    EXPECT_EQ(1, list.GetCurrentCommandIndex());
    EXPECT_EQ(1, document.value);
    EXPECT_TRUE(list.deliveries.empty());
    action->fail_undo = false;
    list.UndoCommand();
    EXPECT_EQ(0, list.GetCurrentCommandIndex());
    ASSERT_EQ(1u, list.deliveries.size());
    EXPECT_EQ(kUndo, list.deliveries[0].type);
    document.log.clear();
}

TEST_F(MJUndoListTest, FailedRedoShowsAnErrorAndTheHistoryStays)
{
    AddAction* action = CommitOne("C1", 1);
    list.UndoCommand();
    list.deliveries.clear();
    // The action is still valid after the undo, because an undone command stays in the list for
    // redo.
    action->fail_do = true;
    list.RedoCommand();
    EXPECT_EQ((std::vector<std::string>{"Error during Redo"}), boxes.texts);
    EXPECT_EQ(0, list.GetCurrentCommandIndex());
    EXPECT_EQ(0, document.value);
    EXPECT_TRUE(list.deliveries.empty());
    document.log.clear();
}

TEST_F(MJUndoListTest, HintListStartsUnstamped)
{
    MJCommand command;
    // The type is set only when the list sends the hints out.
    EXPECT_EQ(kNone, command.GetUpdateHintList().GetCommandType());
    command.Commit();
}
