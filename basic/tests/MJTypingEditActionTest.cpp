/*
 * Tests how typing actions change a text and how neighbouring keystrokes merge into undo steps.
 * StringTyping applies the edits to a std::string, and the fixture commits each key as a command
 * of its own, which the undo list may then fold into an earlier one. Walking back through the undo
 * steps shows where the folds ended. Other tests call Merge directly to check the merged position
 * and characters, the pairs that must stay apart, and the state that one Merge call hands to the
 * next through the MergeInfo holder.
 */
#include "basic/MJTypingEditAction.h"

#include "MJEditTestDoubles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using EditTest::NewCommand;
using EditTest::RecordingUndoList;
using MJEditor::MJCommand;
using MJEditor::MJEditAction;
using MJEditor::MJTypingEditAction;

namespace
{
// Typing into a std::string.
class StringTyping : public MJTypingEditAction
{
public:
    StringTyping(std::string& text, int position, const char* replace, const char* insert)
        : MJTypingEditAction(position, replace, insert), m_text(text)
    {
    }

    int Position() const { return GetPosition(); }
    std::string Replaced() const { return static_cast<const char*>(GetReplaceCharacters()); }
    std::string Inserted() const { return static_cast<const char*>(GetInsertCharacters()); }

protected:
    void ApplyTyping(int position, const MJString& remove, const MJString& insert) override
    {
        // Verifies that the characters to be removed really stand at that position, so a wrong
        // position or a badly merged string is caught at the edit itself. substr throws if the
        // position lies beyond the end of the text.
        EXPECT_EQ(static_cast<const char*>(remove),
                  m_text.substr(static_cast<size_t>(position), remove.GetLength()));
        m_text.replace(static_cast<size_t>(position), remove.GetLength(),
                       static_cast<const char*>(insert));
    }
    // Compares the address of the string, not its content: two empty strings are still different
    // texts. Null or an action of another type also gives false.
    bool IsSameText(const MJEditAction* other) const override
    {
        auto* typing = dynamic_cast<const StringTyping*>(other);
        return typing != nullptr && &typing->m_text == &m_text;
    }

private:
    std::string& m_text;
};

class MJTypingEditActionTest : public ::testing::Test
{
protected:
    // One keystroke: its own command, committed.
    void Key(int position, const char* replace, const char* insert)
    {
        Key(text, position, replace, insert);
    }
    void Key(std::string& target, int position, const char* replace, const char* insert)
    {
        auto holder = NewCommand("Typing");
        MJCommand* command = list.StartCommand(holder);
        MJAutoPtr2<MJEditAction> action(new StringTyping(target, position, replace, insert));
        // On failure the assertion returns from Key only, before the commit; the calling test
        // carries on.
        ASSERT_TRUE(command->InsertDo(action));
        list.CommitCommand(command);
    }
    void Type(const std::string& keys)
    {
        for (char c : keys)
        {
            const char key[2] = {c, 0};
            // The end position is read anew for each key, so this depends on the previous Key
            // having changed the text already. Typing "abc" into an empty text uses positions 0, 1
            // and 2.
            Key(static_cast<int>(text.size()), "", key);
        }
    }
    // The texts that undoing one step after the other shows, down to empty.
    std::vector<std::string> UndoSteps()
    {
        std::vector<std::string> steps;
        // Each undo lowers the index, and 0 means that nothing is left to undo. The commands stay
        // in the list, so a test can redo them afterwards.
        while (list.GetCurrentCommandIndex() > 0)
        {
            list.UndoCommand();
            steps.push_back(text);
        }
        return steps;
    }

    // Declared before the list, because committed actions hold a reference to this string; members
    // are destroyed in reverse order, so the list goes first.
    std::string text;
    RecordingUndoList list;
};
} // namespace

TEST_F(MJTypingEditActionTest, DoAndUndoReplaceTheCharacters)
{
    text = "hello world";
    // "hello " takes up positions 0 to 5, so the word to replace starts at 6.
    StringTyping action(text, 6, "world", "there");
    ASSERT_TRUE(action.Do());
    EXPECT_EQ("hello there", text);
    ASSERT_TRUE(action.Undo());
    EXPECT_EQ("hello world", text);
}

TEST_F(MJTypingEditActionTest, LettersOfOneWordFoldIntoOneStep)
{
    Type("abc");
    EXPECT_EQ("abc", text);
    EXPECT_EQ(1, list.GetTotalCommands());
    EXPECT_EQ((std::vector<std::string>{""}), UndoSteps());
    list.RedoCommand();
    EXPECT_EQ("abc", text);
}

TEST_F(MJTypingEditActionTest, WordWithItsSpaceIsOneStep)
{
    // The space joins the word before it, and b opens a new step: "a " and "b" make two commands.
    Type("a b");
    EXPECT_EQ(2, list.GetTotalCommands());
    EXPECT_EQ((std::vector<std::string>{"a ", ""}), UndoSteps());
}

TEST_F(MJTypingEditActionTest, SentenceUndoesWordByWord)
{
    Type("one two three");
    // Three steps, "one ", "two " and "three", undone from the last to the first.
    EXPECT_EQ((std::vector<std::string>{"one two ", "one ", ""}), UndoSteps());
}

TEST_F(MJTypingEditActionTest, LineBreakClosesTheRunItEnds)
{
    Type("a\nb");
    EXPECT_EQ(2, list.GetTotalCommands());
    EXPECT_EQ((std::vector<std::string>{"a\n", ""}), UndoSteps());
}

TEST_F(MJTypingEditActionTest, LineBreakSeenLaterLetsAnOlderWordJoin)
{
    // Committing "c" walks "b\n" first, and the line break seen there lets
    // "a " take in "b\n" in the same pass.
    Type("a b\nc");
    // Two steps remain, "a b\n" and "c"; without the late join, "a " would show up as a step of
    // its own.
    EXPECT_EQ((std::vector<std::string>{"a b\n", ""}), UndoSteps());
}

TEST_F(MJTypingEditActionTest, BackspacesFoldIntoOneDeletionInTextOrder)
{
    text = "abcdef";
    // Backspace moves towards the start, so each later deletion belongs in front of the earlier
    // one. The merged action has to remove "def" at 3; "fed" would fail the undo.
    Key(5, "f", "");
    Key(4, "e", "");
    Key(3, "d", "");
    EXPECT_EQ("abc", text);
    ASSERT_EQ(1, list.GetTotalCommands());
    list.UndoCommand();
    EXPECT_EQ("abcdef", text);
}

TEST_F(MJTypingEditActionTest, DeleteKeyPressesFoldIntoOneDeletion)
{
    text = "abcdef";
    // The text closes up after each deletion, so the position stays at 3 and later characters are
    // appended: d, e, f.
    Key(3, "d", "");
    Key(3, "e", "");
    Key(3, "f", "");
    EXPECT_EQ("abc", text);
    ASSERT_EQ(1, list.GetTotalCommands());
    list.UndoCommand();
    EXPECT_EQ("abcdef", text);
}

TEST_F(MJTypingEditActionTest, MergedDeletionsHoldPositionAndText)
{
    text = "abcdef";
    StringTyping first(text, 5, "f", "");
    StringTyping second(text, 4, "e", "");
    MJAutoPtr2<MJCommand::MergeInfo> info;
    MJString description("Typing");
    // The deletion at 4 ends where the one at 5 began, so first takes over the lower position and
    // puts "e" before "f". Merge works on the actions alone; neither has been applied to the text.
    ASSERT_TRUE(first.Merge(&second, info, description));
    EXPECT_EQ(4, first.Position());
    EXPECT_EQ("ef", first.Replaced());
    EXPECT_STREQ("Typing", description);
    ASSERT_NE(nullptr, dynamic_cast<MJTypingEditAction::TypingMergeInfo*>(info.Get()));

    StringTyping forward(text, 1, "b", "");
    StringTyping again(text, 1, "c", "");
    // Equal positions mean deleting forwards: the position stays at 1 and "c" goes after "b".
    ASSERT_TRUE(forward.Merge(&again, info, description));
    EXPECT_EQ(1, forward.Position());
    EXPECT_EQ("bc", forward.Replaced());
}

TEST_F(MJTypingEditActionTest, PairsThatNeverMerge)
{
    std::string other;
    struct Case
    {
        const char* name;
        StringTyping earlier;
        StringTyping later;
    };
    // Several pairs touch and differ in just one respect. "a\nb" ends at 3, where "c" starts, so
    // only the inner line break keeps them apart; in the last pair position 1 would fit, but the
    // strings are different objects.
    Case cases[] = {
        {"insert then delete", {text, 0, "", "a"}, {text, 0, "a", ""}},
        {"delete then insert", {text, 0, "a", ""}, {text, 0, "", "a"}},
        {"replacement", {text, 0, "x", "y"}, {text, 1, "", "a"}},
        {"gap between insertions", {text, 0, "", "a"}, {text, 2, "", "b"}},
        {"paste with a line break inside", {text, 0, "", "a\nb"}, {text, 3, "", "c"}},
        {"deletion of a line break", {text, 2, "\n", ""}, {text, 1, "x", ""}},
        {"deletions apart", {text, 5, "a", ""}, {text, 1, "b", ""}},
        {"different texts", {text, 0, "", "a"}, {other, 1, "", "b"}},
    };
    for (Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new holder for each pair, so no state from an earlier pair influences the result.
        MJAutoPtr2<MJCommand::MergeInfo> info;
        MJString description;
        EXPECT_FALSE(c.earlier.Merge(&c.later, info, description));
    }
}

TEST_F(MJTypingEditActionTest, OtherTextResetsTheState)
{
    std::string other;
    StringTyping newline(text, 0, "", "x\n");
    StringTyping next(text, 2, "", "y");
    MJAutoPtr2<MJCommand::MergeInfo> info;
    MJString description;
    // "x\n" ends at 2, exactly where "y" starts, yet the line break closes the run. The refused
    // merge still leaves its mark in the state.
    EXPECT_FALSE(newline.Merge(&next, info, description));
    // Points into the record owned by info and is read again after the second Merge, which has to
    // update that record in place. It must not be used after the Reset below.
    auto* state = dynamic_cast<MJTypingEditAction::TypingMergeInfo*>(info.Get());
    ASSERT_NE(nullptr, state);
    EXPECT_EQ(MJTypingEditAction::TypingMergeInfo::StateNewline, state->m_state);
    StringTyping elsewhere(other, 0, "", "z");
    EXPECT_FALSE(next.Merge(&elsewhere, info, description));
    EXPECT_EQ(MJTypingEditAction::TypingMergeInfo::StateNothing, state->m_state);
    // A holder with some other record gets a typing record in its place.
    info.Reset(new MJCommand::MergeInfo);
    StringTyping a(text, 0, "", "a");
    StringTyping b(text, 1, "", "b");
    EXPECT_TRUE(a.Merge(&b, info, description));
    EXPECT_NE(nullptr, dynamic_cast<MJTypingEditAction::TypingMergeInfo*>(info.Get()));
}
