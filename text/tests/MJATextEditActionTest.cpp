/*
 * Runs text edit actions through an undo list and checks that undo and redo bring back the exact
 * text, styles and selection. The fixture owns one list and one flow. A test usually prepares the
 * flow, keeps a copy of it, lets Run carry out actions as one committed command, and hands the
 * copy to ExpectUndoRedo, which steps back and forward again. Actions are given the flow's address
 * and undo takes no flow of its own, so a test that starts afresh assigns a new value to the same
 * flow object.
 */
#include "text/MJATextEditAction.h"

#include "basic/MJUndoList.h"

#include <gtest/gtest.h>

#include <string>

using MJEditor::MJCommand;
using MJEditor::MJEditAction;

namespace
{

// Replaces the hint sending with nothing, so commands can run, undo and redo here with no view to
// be told about the changes.
class QuietUndoList : public MJEditor::MJUndoList
{
protected:
    void SendHints(MJEditor::MJUpdateHintList&) override {}
};

// Each call makes a new style object, so a test may alter the one it got without touching that of
// another action.
MJAutoInterface2<MJATextItemStyle> Bold()
{
    MJAutoInterface2<MJATextItemStyle> style(new MJATextItemStyle);
    style->SetBold(true);
    return style;
}

MJAutoInterface2<MJATextItemStyle> Italic()
{
    MJAutoInterface2<MJATextItemStyle> style(new MJATextItemStyle);
    style->SetItalic(true);
    return style;
}

MJAutoInterface2<MJATextParagraphStyle> Justified(MJATextParagraphStyle::JustificationType type)
{
    MJAutoInterface2<MJATextParagraphStyle> style(new MJATextParagraphStyle);
    style->SetJustification(type);
    return style;
}

// Works on a copy because reading the whole text needs a selection over all of it, and the tests
// compare the selection of the original afterwards.
std::string Text(const MJATextFlow& flow)
{
    MJATextFlow copy(flow);
    copy.SetSelection(0, copy.GetLength());
    return static_cast<const char*>(copy.GetSelectedText());
}

// Anchor and active are kept apart rather than as a sorted range, so 10,13 and 13,10 compare
// unequal and an undo that flips the direction is caught.
struct Selection
{
    int anchor;
    int active;
    MJATextFlow::IndexType type;
    bool operator==(const Selection&) const = default;
};

Selection SelectionOf(const MJATextFlow& flow)
{
    return {flow.GetSelectionAnchour(), flow.GetSelectionActive(), flow.GetInsertionType()};
}

void Select(MJATextFlow& flow, int anchor, int active,
            MJATextFlow::IndexType type = MJATextFlow::IndexAny)
{
    flow.SetSelection(anchor, active);
    flow.SetInsertionType(type);
}

// "first line\nsecond line\nthird": "line" of the first paragraph bold, the
// second paragraph centred, the third right justified.
void FillStyled(MJATextFlow& flow)
{
    // Expects an empty flow, since the positions below count from its start: "line" is 6 to 10,
    // the second paragraph starts at 11 and the third at 23.
    flow.ReplaceSelection("first line\nsecond line\nthird");
    flow.SetSelection(6, 10);
    flow.SetItemStyle(Bold());
    // One character is enough here: a paragraph style takes in the whole paragraph that the
    // selection touches.
    flow.SetSelection(11, 12);
    flow.SetParagraphStyle(Justified(MJATextParagraphStyle::Centre));
    flow.SetSelection(24, 24);
    flow.SetParagraphStyle(Justified(MJATextParagraphStyle::Right));
}

class MJATextEditActionTest : public ::testing::Test
{
protected:
    // One command holding the actions, committed.
    void Run(std::initializer_list<MJEditAction*> actions)
    {
        MJAutoPtr2<MJCommand> holder(new MJCommand);
        MJCommand* command = list.StartCommand(holder);
        for (MJEditAction* action : actions)
        {
            // Each raw pointer gets an owner before it is handed on, so callers can write the
            // actions as plain new expressions.
            MJAutoPtr2<MJEditAction> owned(action);
            ASSERT_TRUE(command->InsertDo(owned));
        }
        list.CommitCommand(command);
    }

    void Key(MJATextFlow& target, int position, const char* remove, const char* insert)
    {
        Run({new MJATextTypingEditAction(&target, position, remove, insert)});
    }

    // Undo restores the flow by value and its selection exactly; redo gives
    // back what the first Do made.
    void ExpectUndoRedo(const MJATextFlow& before, Selection beforeSelection)
    {
        // The undo must be preceded by the command under test as the list's latest. The state
        // before undoing is kept here, and since the last step is a redo, the flow ends as it
        // began: callers can repeat the check or undo once more.
        const MJATextFlow done(flow);
        const Selection doneSelection = SelectionOf(flow);
        list.UndoCommand();
        EXPECT_TRUE(flow.Check());
        // The texts are compared before the flows because a mismatch then prints readable strings;
        // the flow comparison after it also covers what the text alone does not show.
        EXPECT_EQ(Text(before), Text(flow));
        EXPECT_TRUE(flow == before) << flow.Trace();
        EXPECT_EQ(beforeSelection, SelectionOf(flow));
        list.RedoCommand();
        EXPECT_TRUE(flow.Check());
        EXPECT_TRUE(flow == done) << flow.Trace();
        EXPECT_EQ(doneSelection, SelectionOf(flow));
    }

    QuietUndoList list;
    MJATextFlow flow;
};

TEST_F(MJATextEditActionTest, ReplacingStyledSelectionUndoesAndRedoesInBothOrientations)
{
    struct Case
    {
        int anchor, active;
        bool rtf;
        const char* text;
        const char* expected;
    };
    // Only the visible characters arrive in the text: replacing 3 to 15 of the sample leaves
    // "fir", then "XYZ", then "nd line".
    const char* rtf = "{\\rtf1\\ansi {\\fonttbl{\\f0 Arial;}}\\f0\\fs20 \\b XY\\b0 Z}";
    // Both orientations, plain and RTF, across a paragraph end and styled runs.
    const Case cases[] = {
        {10, 13, false, "12345", "first line12345cond line\nthird"},
        {13, 10, false, "12345", "first line12345cond line\nthird"},
        {3, 15, false, "", "firnd line\nthird"},
        {15, 3, true, rtf, "firXYZnd line\nthird"},
        {6, 6, true, rtf, "first XYZline\nsecond line\nthird"},
        // Text from other programs with carriage returns, which the flow
        // leaves out: undo takes away only what went in.
        {6, 6, false, "one\r\ntwo\r\r", "first one\ntwoline\nsecond line\nthird"},
        {13, 10, false, "1\r\n2", "first line1\n2cond line\nthird"},
    };
    // In the carriage return row, "one\r\ntwo\r\r" has 10 characters but only 7 go in. An undo
    // that removed 10 from position 6 would also take "lin" from the old text.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.text) + " at " + std::to_string(c.anchor) + "," +
                     std::to_string(c.active));
        flow = MJATextFlow();
        FillStyled(flow);
        Select(flow, c.anchor, c.active, MJATextFlow::IndexEnd);
        const MJATextFlow before(flow);
        Run({new MJATextEditAction(&flow, c.text, c.rtf)});
        EXPECT_EQ(c.expected, Text(flow));
        ExpectUndoRedo(before, {c.anchor, c.active, MJATextFlow::IndexEnd});
        // A second round trip uses only what the first Do recorded.
        ExpectUndoRedo(before, {c.anchor, c.active, MJATextFlow::IndexEnd});
    }
}

TEST_F(MJATextEditActionTest, UndoOfRtfPastedIntoEmptyLastLineKeepsItsLook)
{
    // The empty last line is italic and centred, as the line it was split from.
    flow.ReplaceSelection("abc");
    flow.SetSelection(0, 3);
    flow.SetItemStyle(Italic());
    flow.SetParagraphStyle(Justified(MJATextParagraphStyle::Centre));
    flow.SetSelection(3, 3);
    flow.ReplaceSelection("\n");
    flow.SetSelection(4, 4);
    const MJATextFlow before(flow);
    const auto itemBefore = flow.GetItemStyle();
    const auto paragraphBefore = flow.GetParagraphStyle();
    // Makes sure the new line really took over the italic; otherwise the style checks at the end
    // would prove nothing.
    ASSERT_TRUE(itemBefore->GetItalic());

    Run({new MJATextEditAction(&flow, "{\\rtf1\\ansi \\b bold\\b0}", true)});
    EXPECT_EQ("abc\nbold", Text(flow));
    ExpectUndoRedo(before, {4, 4, MJATextFlow::IndexAny});
    // ExpectUndoRedo left the paste done, so it is undone once more. The selection is then back at
    // 4, on a line with no characters, and the styles read are those waiting there for new text.
    list.UndoCommand();
    EXPECT_TRUE(*flow.GetItemStyle() == *itemBefore);
    EXPECT_TRUE(*flow.GetParagraphStyle() == *paragraphBefore);
}

TEST_F(MJATextEditActionTest, UndoOfDeletingUpToNewlineGivesNextParagraphItsStyleBack)
{
    FillStyled(flow);
    // "first line\n" goes: the centred paragraph joins the first one.
    for (bool rtf : {false, true})
    {
        SCOPED_TRACE(rtf);
        Select(flow, 0, 11);
        const MJATextFlow before(flow);
        Run({new MJATextEditAction(&flow, rtf ? "{\\rtf1 x}" : "x", rtf)});
        EXPECT_EQ("xsecond line\nthird", Text(flow));
        ExpectUndoRedo(before, {0, 11, MJATextFlow::IndexAny});
        // Also puts the text back for the second pass, as the flow is filled only once, before the
        // loop.
        list.UndoCommand();
        flow.SetSelection(11, 11);
        EXPECT_EQ(MJATextParagraphStyle::Centre, flow.GetParagraphStyle()->GetJustification());
    }
}

TEST_F(MJATextEditActionTest, StylesAtInsertionPointUndoToFormerState)
{
    FillStyled(flow);
    Select(flow, 13, 13, MJATextFlow::IndexStart);
    const MJATextFlow before(flow);
    const auto paragraphBefore = flow.GetParagraphStyle();

    Run({new MJATextEditAction(&flow, Bold())});
    ExpectUndoRedo(before, {13, 13, MJATextFlow::IndexStart});

    Run({new MJATextEditAction(&flow, Justified(MJATextParagraphStyle::Full))});
    // The bold from the first command is still done at this point, so the single undo below takes
    // back only the justification. The match with the first copy therefore relies on a style set
    // at a bare insertion point not counting when flows are compared.
    EXPECT_EQ(MJATextParagraphStyle::Full, flow.GetParagraphStyle()->GetJustification());
    list.UndoCommand();
    EXPECT_TRUE(flow == before) << flow.Trace();
    EXPECT_TRUE(*flow.GetParagraphStyle() == *paragraphBefore);
}

TEST_F(MJATextEditActionTest, StyleIsCopiedWhenTheActionIsMade)
{
    FillStyled(flow);
    Select(flow, 0, 5);
    auto style = Bold();
    MJAutoPtr2<MJCommand> holder(new MJCommand);
    MJCommand* command = list.StartCommand(holder);
    MJAutoPtr2<MJEditAction> action(new MJATextEditAction(&flow, style));
    // Changed after the action is made but before it is carried out. An action that kept the
    // caller's object would turn the text italic as well.
    style->SetItalic(true);
    ASSERT_TRUE(command->InsertDo(action));
    list.CommitCommand(command);
    flow.SetSelection(0, 5);
    EXPECT_TRUE(flow.GetItemStyle()->GetBold());
    EXPECT_FALSE(flow.GetItemStyle()->GetItalic());
}

TEST_F(MJATextEditActionTest, SelectionActionSetsAndRestoresSelectionAndType)
{
    FillStyled(flow);
    Select(flow, 2, 7, MJATextFlow::IndexEnd);
    // The action takes the active end first and the anchor second: 20, 11 gives anchor 11 and
    // active 20.
    Run({new MJATextEditAction(&flow, 20, 11, MJATextFlow::IndexStart)});
    // The extra parentheses keep the macro from splitting the braced value at its commas.
    EXPECT_EQ((Selection{11, 20, MJATextFlow::IndexStart}), SelectionOf(flow));
    list.UndoCommand();
    EXPECT_EQ((Selection{2, 7, MJATextFlow::IndexEnd}), SelectionOf(flow));
    list.RedoCommand();
    EXPECT_EQ((Selection{11, 20, MJATextFlow::IndexStart}), SelectionOf(flow));
}

TEST_F(MJATextEditActionTest, BoldOverTwoFlowsIsOneUndoStep)
{
    MJATextFlow other;
    FillStyled(flow);
    other.ReplaceSelection("other text");
    Select(flow, 0, flow.GetLength());
    Select(other, 0, other.GetLength());
    const MJATextFlow flowBefore(flow), otherBefore(other);

    // Both actions share one command, so a single undo must reach both flows and bring the command
    // index from 1 to 0.
    Run({new MJATextEditAction(&flow, Bold()), new MJATextEditAction(&other, Bold())});
    EXPECT_EQ(1, list.GetTotalCommands());
    EXPECT_TRUE(flow.GetItemStyle()->GetBold());
    EXPECT_TRUE(other.GetItemStyle()->GetBold());
    list.UndoCommand();
    EXPECT_EQ(0, list.GetCurrentCommandIndex());
    EXPECT_TRUE(flow == flowBefore) << flow.Trace();
    EXPECT_TRUE(other == otherBefore) << other.Trace();
}

TEST_F(MJATextEditActionTest, TypingMergesWithinOneFlowOnly)
{
    MJATextFlow other;
    // Keys alternate between the flows at positions that would otherwise join.
    Key(flow, 0, "", "a");
    // Position 1 is where the "a" just typed ends, so only the different flow keeps "b" from
    // joining it. The "c" does follow "a" in the same flow, but the command between them belongs
    // to the other one.
    Key(other, 1, "", "b");
    Key(flow, 1, "", "c");
    EXPECT_EQ("ac", Text(flow));
    EXPECT_EQ("b", Text(other));
    EXPECT_EQ(3, list.GetTotalCommands());
    list.UndoCommand();
    EXPECT_EQ("a", Text(flow));
    EXPECT_EQ("b", Text(other));

    // Typing and deleting within one flow fold into one step.
    list.ClearUndoList();
    flow = MJATextFlow();
    // Each key starts where the last one ended, at 0, 1 and 2, so the three commands merge into
    // one: undo empties the flow and redo returns "xyz" with the caret at 3.
    Key(flow, 0, "", "x");
    Key(flow, 1, "", "y");
    Key(flow, 2, "", "z");
    EXPECT_EQ(1, list.GetTotalCommands());
    list.UndoCommand();
    EXPECT_EQ("", Text(flow));
    list.RedoCommand();
    EXPECT_EQ("xyz", Text(flow));
    EXPECT_EQ(3, flow.GetSelectionActive());
    EXPECT_EQ(3, flow.GetSelectionAnchour());
}

} // namespace
