/*
 * Pins down how a command runs, undoes, unrolls, merges and destroys its edit actions. The actions
 * add a number to a shared Document and write each attempt to its log, so a test checks the net
 * effect through the value and the order of steps through the log. The Document is declared before
 * the commands and actions that use it, because their destructors still write to it.
 */
#include "basic/MJCommand.h"

#include "MJEditTestDoubles.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

using EditTest::AddAction;
using EditTest::Document;
using MJEditor::MJCommand;
using MJEditor::MJEditAction;
using Log = std::vector<std::string>;

TEST(MJCommandTest, ActionDoAndUndoAreGuardedByTheDoneFlag)
{
    Document document;
    AddAction action(document, "a", 5);
    // An action that is not done refuses Undo, and one that is done refuses a second Do. The
    // refused calls leave no trace in the log below, so they never reach the action's own code.
    EXPECT_FALSE(action.Undo());
    EXPECT_TRUE(action.Do());
    EXPECT_FALSE(action.Do());
    EXPECT_TRUE(action.Done());
    EXPECT_EQ(5, document.value);
    EXPECT_TRUE(action.Undo());
    EXPECT_TRUE(action.Do());
    // The count grows with each successful Do and does not fall on Undo: two runs give 2, and the
    // refused one is not counted.
    EXPECT_EQ(2, action.DoCount());
    EXPECT_EQ((Log{"do a", "undo a", "do a"}), document.log);
    document.log.clear();
}

TEST(MJCommandTest, FailedActionKeepsItsState)
{
    Document document;
    AddAction action(document, "a", 5);
    action.fail_do = true;
    EXPECT_FALSE(action.Do());
    EXPECT_FALSE(action.Done());
    EXPECT_EQ(0, action.DoCount());
    action.fail_do = false;
    ASSERT_TRUE(action.Do());
    action.fail_undo = true;
    // A failed Undo leaves the action done, so it can be tried again later and the value stays 5.
    EXPECT_FALSE(action.Undo());
    EXPECT_TRUE(action.Done());
    EXPECT_EQ(5, document.value);
    document.log.clear();
}

TEST(MJCommandTest, NewCommandIsEmpty)
{
    MJCommand command;
    EXPECT_STREQ("", command.GetDescription());
    EXPECT_EQ(0, command.GetSequenceNumber());
    EXPECT_EQ(0, command.GetUpdateHintList().GetTotalHints());
    EXPECT_EQ(MJEditor::MJUpdateHintList::CommandTypeNone,
              command.GetUpdateHintList().GetCommandType());
    command.SetDescription("Insert keyframe");
    command.SetSequenceNumber(7);
    EXPECT_STREQ("Insert keyframe", command.GetDescription());
    EXPECT_EQ(7, command.GetSequenceNumber());
    command.Commit();
}

TEST(MJCommandTest, InsertDoTakesTheActionAndAnswersItsResult)
{
    Document document;
    {
        MJCommand command;
        MJAutoPtr2<MJEditAction> good(new AddAction(document, "good", 1));
        EXPECT_TRUE(command.InsertDo(good));
        EXPECT_TRUE(good.IsNull());
        // The raw pointer stays usable after the hand-over because the command keeps even an
        // action whose Do failed.
        auto* failing = new AddAction(document, "bad", 10);
        failing->fail_do = true;
        MJAutoPtr2<MJEditAction> bad(failing);
        EXPECT_FALSE(command.InsertDo(bad));
        EXPECT_TRUE(bad.IsNull());
        // It stays in the command, not done.
        EXPECT_FALSE(failing->Done());
        EXPECT_EQ(1, document.value);
        // Without the commit the destructor would undo the good action and the log would gain an
        // undo before the deletions.
        command.Commit();
    }
    // The failed attempt is logged too, although only the good action changed the value. The
    // actions are deleted in the order they were inserted.
    EXPECT_EQ((Log{"do good", "do bad", "delete good", "delete bad"}), document.log);
}

TEST(MJCommandTest, DoGoesForwardAndUndoBackward)
{
    Document document;
    MJCommand command;
    EditTest::Apply(command, document, "a", 1);
    EditTest::Apply(command, document, "b", 10);
    EditTest::Apply(command, document, "c", 100);
    command.Commit();
    document.log.clear();
    EXPECT_TRUE(command.Undo());
    EXPECT_EQ(0, document.value);
    EXPECT_TRUE(command.Do());
    EXPECT_EQ(111, document.value);
    // Undo has to run backwards because a later action may build on the state an earlier one left.
    EXPECT_EQ((Log{"undo c", "undo b", "undo a", "do a", "do b", "do c"}), document.log);
    // The hints stay with the command.
    EXPECT_EQ(3, command.GetUpdateHintList().GetTotalHints());
    document.log.clear();
}

TEST(MJCommandTest, UnrollParksTheActionsUntilThePurge)
{
    Document document;
    MJCommand command;
    EditTest::Apply(command, document, "first", 1);
    EditTest::Apply(command, document, "second", 2);
    command.Unroll();
    EXPECT_EQ(0, document.value);
    // No deletion shows up here: unrolling undoes the actions, newest first, but keeps the objects
    // alive.
    EXPECT_EQ((Log{"do first", "do second", "undo second", "undo first"}), document.log);
    document.log.clear();
    EditTest::Apply(command, document, "third", 3);
    command.Commit();
    // Committing purges the parked actions, front to back.
    EXPECT_EQ((Log{"do third", "delete first", "delete second"}), document.log);
    document.log.clear();
    // Only the action after the unroll is left.
    EXPECT_TRUE(command.Undo());
    EXPECT_EQ(0, document.value);
    EXPECT_EQ((Log{"undo third"}), document.log);
    document.log.clear();
}

TEST(MJCommandTest, UnrollMarksTheHintsGatheredSoFar)
{
    Document document;
    MJCommand command;
    EditTest::Apply(command, document, "old", 1);
    command.Unroll();
    EditTest::Apply(command, document, "new", 2);
    auto& hints = command.GetUpdateHintList();
    bool reversed = false;
    // One hint was gathered before the unroll, so the mark stands at 1: index 0 lies below it and
    // index 1 does not.
    hints.GetHint(0, reversed);
    EXPECT_TRUE(reversed);
    hints.GetHint(1, reversed);
    EXPECT_FALSE(reversed);
    command.Commit();
    document.log.clear();
}

TEST(MJCommandTest, UncommittedCommandUndoesItselfWhenDestroyed)
{
    Document document;
    {
        MJCommand command;
        EditTest::Apply(command, document, "a", 1);
        EditTest::Apply(command, document, "b", 2);
        document.log.clear();
    }
    EXPECT_EQ(0, document.value);
    // The destructor first undoes newest first, taking the value from 3 to 0, and only then
    // deletes the actions front to back.
    EXPECT_EQ((Log{"undo b", "undo a", "delete a", "delete b"}), document.log);
}

TEST(MJCommandTest, EmptyCommandRunsWithoutEffect)
{
    MJCommand command;
    command.Commit();
    // With no action that could fail, both directions count as success.
    EXPECT_TRUE(command.Undo());
    EXPECT_TRUE(command.Do());
}

TEST(MJCommandTest, MergeOnlyBetweenSingleActionCommands)
{
    Document document;
    MJAutoPtr2<MJCommand::MergeInfo> info;
    MJCommand one;
    MJCommand two;
    MJCommand later;
    // Every action is willing to merge, so the refusals below can only come from the number of
    // actions in the commands.
    EditTest::Apply(one, document, "one", 1)->m_mergeable = true;
    EditTest::Apply(two, document, "two-a", 1)->m_mergeable = true;
    EditTest::Apply(two, document, "two-b", 1)->m_mergeable = true;
    EditTest::Apply(later, document, "later", 1)->m_mergeable = true;
    MJCommand empty;
    document.log.clear();
    EXPECT_FALSE(two.Merge(&later, info));
    EXPECT_FALSE(one.Merge(&two, info));
    EXPECT_FALSE(one.Merge(&empty, info));
    EXPECT_TRUE(document.log.empty()) << "no action was asked";
    one.SetDescription("Typing");
    // The question goes to the action of the earlier command, which gets the later one to absorb.
    EXPECT_TRUE(one.Merge(&later, info));
    EXPECT_EQ((Log{"merge one"}), document.log);
    // The action may rename the command.
    EXPECT_STREQ("one+later", one.GetDescription());
    // Committed commands do not undo their actions when they are destroyed.
    for (auto* command : {&one, &two, &later, &empty})
        command->Commit();
    document.log.clear();
}

TEST(MJCommandTest, InsertDoneCountsAsDoneWithoutDoing)
{
    Document document;
    MJCommand command;
    auto* action = new AddAction(document, "made", 4);
    document.value = 4; // the caller made the change itself
    MJAutoPtr2<MJEditAction> holder(action);
    // InsertDone only records the action as done once. The log therefore holds no do entry, yet
    // Undo takes the 4 away again.
    command.InsertDone(holder);
    EXPECT_TRUE(holder.IsNull());
    EXPECT_TRUE(action->Done());
    EXPECT_EQ(1, action->DoCount());
    command.Commit();
    EXPECT_TRUE(command.Undo());
    EXPECT_EQ(0, document.value);
    EXPECT_EQ((Log{"undo made"}), document.log);
    document.log.clear();
}

// A failed step must not pass for success: the undo list shows its error and
// stays where it is, so the command has to be left as it was.
TEST(MJCommandTest, FailedUndoAnswersFalseAndPutsBackWhatItUndid)
{
    Document document;
    MJCommand command;
    auto* first = EditTest::Apply(command, document, "a", 1);
    EditTest::Apply(command, document, "b", 10);
    EditTest::Apply(command, document, "c", 100);
    command.Commit();
    first->fail_undo = true;
    document.log.clear();
    EXPECT_FALSE(command.Undo());
    EXPECT_EQ(111, document.value);
    // Undoing c and b brings 111 down to 1 before a refuses. The command then does b and c again
    // in forward order, which restores 111 and leaves it ready for another try.
    EXPECT_EQ((Log{"undo c", "undo b", "undo a", "do b", "do c"}), document.log);
    first->fail_undo = false;
    document.log.clear();
    EXPECT_TRUE(command.Undo());
    EXPECT_EQ(0, document.value);
    document.log.clear();
}

TEST(MJCommandTest, FailedRedoAnswersFalseAndTakesBackWhatItDid)
{
    Document document;
    MJCommand command;
    EditTest::Apply(command, document, "a", 1);
    auto* second = EditTest::Apply(command, document, "b", 10);
    EditTest::Apply(command, document, "c", 100);
    command.Commit();
    ASSERT_TRUE(command.Undo());
    second->fail_do = true;
    document.log.clear();
    EXPECT_FALSE(command.Do());
    EXPECT_EQ(0, document.value);
    // The redo stops at b, so c is never tried, and a is undone to bring the value from 1 back to
    // 0.
    EXPECT_EQ((Log{"do a", "do b", "undo a"}), document.log);
    document.log.clear();
}

TEST(MJCommandTest, ActionThatNeverTookEffectDoesNotFailTheRedo)
{
    Document document;
    MJCommand command;
    EditTest::Apply(command, document, "a", 1);
    auto* refused = new AddAction(document, "refused", 10);
    // The flag stays set, so this action would fail on the redo as well. Having never been in
    // effect, it must not count against the command, unlike an action that was done once and then
    // fails.
    refused->fail_do = true;
    MJAutoPtr2<MJEditAction> holder(refused);
    command.InsertDo(holder);
    command.Commit();
    EXPECT_TRUE(command.Undo());
    EXPECT_TRUE(command.Do());
    EXPECT_EQ(1, document.value);
    document.log.clear();
}

namespace
{
// Counts destructions through a reference, so the number can still be read once the object is
// gone.
class CountedCommand : public MJCommand
{
public:
    explicit CountedCommand(int& destroyed) : m_destroyed(destroyed) {}
    ~CountedCommand() override { ++m_destroyed; }
    int& m_destroyed;
};
} // namespace

TEST(MJCommandTest, SubclassesAreDestroyedThroughTheBase)
{
    static_assert(std::has_virtual_destructor_v<MJCommand>);
    static_assert(std::has_virtual_destructor_v<MJEditAction>);
    static_assert(std::has_virtual_destructor_v<MJCommand::MergeInfo>);
    int destroyed = 0;
    MJCommand* command = new CountedCommand(destroyed);
    // Deleting through the base pointer reaches the derived destructor only because the base one
    // is virtual; the assertions above stop the build if that is lost.
    delete command;
    EXPECT_EQ(1, destroyed);
}
