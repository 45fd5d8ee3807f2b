/*
 * Drives the script edit control the way its window would and reads back the text, the selection
 * and the colour of single characters. Each test gets a fresh control from the fixture, loads a
 * script with SetScript, places the caret or a selection, and then types, pastes, deletes or sends
 * a key. Scripts go in with bare line feeds but come back with CR LF, so a line end takes two
 * places in every offset used here. The colouring tests first paint the text in a colour of their
 * own, so that whatever is left uncoloured shows up.
 */
#include "script/MJScriptEditControl.h"

#include "platform/gui/MJClipboard.h"
#include "platform/gui/MJMessageBeep.h"
#include "platform/gui/MJVirtualKeys.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace
{
using Edit = MJScriptEditControl;

// Has to differ from every colour in the control's table, otherwise a character the colouring
// missed would look coloured.
constexpr MJColour Sentinel = MJRGB(1, 2, 3);

MJColour Colour(int index)
{
    return Edit::m_colours[index];
}

// One letter per character of a line: d default, k keyword, s string,
// c comment, r reserved, u unrecognised, ? anything else.
std::string ColourLetters(const Edit& edit, int line)
{
    // The position of a letter is its index in the control's colour table, so the two orders must
    // stay in step.
    const char letters[] = "dkscru";
    std::string out;
    const int start = edit.LineIndex(line);
    for (int i = 0; i < edit.LineLength(line); ++i)
    {
        char letter = '?';
        // The search does not stop at a match: if two classes shared a colour, the later letter
        // would be shown.
        for (int c = 0; c < 6; ++c)
            if (edit.GetCharColour(start + i) == Colour(c))
                letter = letters[c];
        out += letter;
    }
    return out;
}

// Colour is applied through the selection, so everything is selected first. The selection is
// dropped again at the end, or the next typed text would replace the whole script.
void PaintAll(Edit& edit, MJColour colour)
{
    edit.SetSel(0, edit.GetTextLength());
    edit.SetSelectionColour(colour);
    edit.SetSel(0, 0);
}

class MJScriptEditControlTest : public ::testing::Test
{
protected:
    void Type(const char* text) { m_edit.ReplaceSel(text, true); }

    Edit m_edit;
};

TEST_F(MJScriptEditControlTest, ColoursEachTokenClass)
{
    m_edit.SetScript("var s = \"ab\"; // note\nif (true) goto x; @\nnull 12 'q' /* c */ y", true,
                     false);
    EXPECT_EQ("kkkdddddssssddccccccc", ColourLetters(m_edit, 0));
    EXPECT_EQ("kkddkkkkddrrrrddddu", ColourLetters(m_edit, 1));
    EXPECT_EQ("kkkkddddsssdcccccccdd", ColourLetters(m_edit, 2));
}

TEST_F(MJScriptEditControlTest, ColourRunsTileEveryLine)
{
    // Random lines of tokens, blanks and comment marks: after colouring no
    // character keeps the colour painted over everything beforehand.
    const char* pieces[] = {"var", " ",  "x1", "=",    "\"s t\"", "'q'", "12.5", "/*",
                            "*/",  "//", "\t", "goto", "while",   "@",   "#",    "null",
                            "(",   ")",  ";",  "{",    "}",       "\n",  "\n",   "true"};
    // A fixed seed makes a failing text come up again on the next run. Sixty pieces of at most
    // five characters make 300 at most, well below the 1024 characters of a line that get
    // coloured.
    std::mt19937 random(7);
    for (int round = 0; round < 40; ++round)
    {
        std::string text;
        for (int i = 0; i < 60; ++i)
            text += pieces[random() % std::size(pieces)];
        m_edit.SetScript(text.c_str(), false, false);
        // Painting comes after SetScript, so a character that no longer has the sentinel can only
        // have been coloured by the two calls that follow.
        PaintAll(m_edit, Sentinel);
        m_edit.ModifiedEverything();
        m_edit.UpdateFormatting();
        for (int i = 0; i < m_edit.GetTextLength(); ++i)
            ASSERT_NE(Sentinel, m_edit.GetCharColour(i)) << text << " at " << i;
    }
}

TEST_F(MJScriptEditControlTest, OpeningCommentColoursFollowingLinesAndUndoRestoresThem)
{
    m_edit.SetScript("a = 1;\nb = 2;\nc = 3; */ d\ne = \"x\";", true, false);
    const std::vector<std::string> before = {"dddddd", "dddddd", "ddddddddddd", "ddddsssd"};
    for (int line = 0; line < 4; ++line)
        EXPECT_EQ(before[static_cast<std::size_t>(line)], ColourLetters(m_edit, line)) << line;

    m_edit.SetSel(m_edit.LineIndex(1), m_edit.LineIndex(1));
    Type("/*");
    EXPECT_EQ("dddddd", ColourLetters(m_edit, 0));
    EXPECT_EQ("cccccccc", ColourLetters(m_edit, 1));
    EXPECT_EQ("cccccccccdd", ColourLetters(m_edit, 2));
    EXPECT_EQ("ddddsssd", ColourLetters(m_edit, 3));

    ASSERT_TRUE(m_edit.Undo());
    EXPECT_EQ("a = 1;\r\nb = 2;\r\nc = 3; */ d\r\ne = \"x\";", std::string(m_edit.GetWindowText()));
    for (int line = 0; line < 4; ++line)
        EXPECT_EQ(before[static_cast<std::size_t>(line)], ColourLetters(m_edit, line)) << line;
}

// The line has 3 + 1100 = 1103 characters, at offsets 0 to 1102. Offset 1023 is the last one
// coloured and 1024 the first left alone. The limit holds for each line separately, so "var" on
// the next line is still coloured.
TEST_F(MJScriptEditControlTest, OnlyTheFirst1024CharactersOfALineAreColoured)
{
    const std::string line = "// " + std::string(1100, 'x');
    m_edit.SetScript((line + "\nvar").c_str(), false, false);
    PaintAll(m_edit, Sentinel);
    m_edit.ModifiedEverything();
    m_edit.UpdateFormatting();
    EXPECT_EQ(Colour(Edit::ColourComment), m_edit.GetCharColour(1023));
    EXPECT_EQ(Sentinel, m_edit.GetCharColour(1024));
    EXPECT_EQ(Sentinel, m_edit.GetCharColour(1102));
    EXPECT_EQ("kkk", ColourLetters(m_edit, 1));
}

TEST_F(MJScriptEditControlTest, TabAndEnterKeepIndentation)
{
    int changes = 0;
    m_edit.SetParentChangeHandler([&changes] { ++changes; });
    m_edit.SetScript("\t\tone\n\ttwo\nthree\nfour", true, false);

    // Tab with nothing selected inserts one.
    m_edit.SetSel(m_edit.LineIndex(2), m_edit.LineIndex(2));
    // The two flags are Shift and then Ctrl. True means the control has dealt with the key itself,
    // false that it is left to the default handling.
    EXPECT_TRUE(m_edit.PreTranslateKeyDown(MJVK::Tab, false, false));
    EXPECT_EQ("\t\tone\r\n\ttwo\r\n\tthree\r\nfour", std::string(m_edit.GetWindowText()));
    // Ctrl+Tab is left to the default handling.
    EXPECT_FALSE(m_edit.PreTranslateKeyDown(MJVK::Tab, false, true));

    // Shift+Tab over the first three lines takes one tab from each that has
    // one; the parent hears of it once, and the lines stay selected.
    changes = 0;
    m_edit.SelectLines(0, 2);
    EXPECT_TRUE(m_edit.PreTranslateKeyDown(MJVK::Tab, true, false));
    EXPECT_EQ("\tone\r\ntwo\r\nthree\r\nfour", std::string(m_edit.GetWindowText()));
    EXPECT_EQ(1, changes);
    int start = 0;
    int end = 0;
    m_edit.GetSel(start, end);
    EXPECT_EQ(0, start);
    EXPECT_EQ(m_edit.LineIndex(3), end);
    // Tab indents them again.
    EXPECT_TRUE(m_edit.PreTranslateKeyDown(MJVK::Tab, false, false));
    EXPECT_EQ("\t\tone\r\n\ttwo\r\n\tthree\r\nfour", std::string(m_edit.GetWindowText()));

    // Enter on a line starting with two tabs starts the new line with two.
    m_edit.SetSel(5, 5);
    // Offset 5 is the end of the first line, two tabs and "one". Enter inserts CR, LF and two
    // tabs, four characters, which puts the caret at 9.
    EXPECT_TRUE(m_edit.PreTranslateKeyDown(MJVK::Return, false, false));
    EXPECT_EQ("\t\tone\r\n\t\t\r\n\ttwo\r\n\tthree\r\nfour", std::string(m_edit.GetWindowText()));
    m_edit.GetSel(start, end);
    EXPECT_EQ(9, start);
    EXPECT_FALSE(m_edit.PreTranslateKeyDown(MJVK::KeyA, false, false));
}

TEST_F(MJScriptEditControlTest, DeleteTakesWholeLineEndsAndBeepsAtTheEnd)
{
    m_edit.SetScript("ab\ncd", true, false);
    m_edit.SetSel(2, 2);
    // Offset 2 lies just before the CR. Taking only one character would leave a lone LF behind, so
    // CR and LF go together.
    m_edit.Delete();
    EXPECT_EQ("abcd", std::string(m_edit.GetWindowText()));
    m_edit.SetSel(1, 3);
    m_edit.Delete();
    EXPECT_EQ("ad", std::string(m_edit.GetWindowText()));

    m_edit.SetSel(2, 2);
    // The beep count is kept outside the control and may already be above zero, so only its growth
    // is checked.
    const unsigned beeps = MJGetMessageBeepCount();
    m_edit.Delete();
    EXPECT_EQ(beeps + 1, MJGetMessageBeepCount());
    EXPECT_EQ("ad", std::string(m_edit.GetWindowText()));
    // Both deletions undo.
    ASSERT_TRUE(m_edit.Undo());
    // Two undos lead back to the first text, which also shows that the Delete at the end of the
    // text left no undo step.
    ASSERT_TRUE(m_edit.Undo());
    EXPECT_EQ("ab\r\ncd", std::string(m_edit.GetWindowText()));
}

// The clipboard outlives the test, so it is reset at both ends: at the start in case something was
// left in it, at the end so that nothing is left for others.
TEST_F(MJScriptEditControlTest, PasteTakesPlainTextUpToItsZero)
{
    MJClipboard::Reset();
    ASSERT_TRUE(MJClipboard::Open(nullptr));
    MJClipboard::Empty();
    // The length is given because a string built from the literal alone would stop at the zero. 14
    // characters come before the zero, and with it and "junk" there are 19.
    MJClipboard::SetData(MJClipboardFormat::Text, std::string("x = /* c */ 1;\0junk", 19));
    MJClipboard::Close();
    m_edit.SetScript("a\nb", true, false);
    m_edit.SetSel(1, 1);
    m_edit.Paste();
    EXPECT_EQ("ax = /* c */ 1;\r\nb", std::string(m_edit.GetWindowText()));
    EXPECT_EQ("dddddcccccccddd", ColourLetters(m_edit, 0));
    MJClipboard::Reset();
}

TEST_F(MJScriptEditControlTest, CalculateChangeFindsTheReplacedStretch)
{
    // The new text and the caret are loaded into the control; only the old text is passed in.
    struct Case
    {
        const char* oldText;
        const char* newText;
        int caret;
        int position, removed, inserted;
        const char* removedText;
        const char* insertedText;
    };
    // The texts alone do not always say where the change was. From "aa" to "aaa" an "a" may have
    // gone in at any place, so the caret decides: inserted text ends at it, giving position 0 for
    // caret 1 and position 2 for caret 3.
    const Case cases[] = {
        {"aa", "aaa", 1, 0, 0, 1, "", "a"},   {"aa", "aaa", 3, 2, 0, 1, "", "a"},
        {"abc", "axc", 2, 1, 1, 1, "b", "x"}, {"abcd", "ad", 1, 1, 2, 0, "bc", ""},
        {"", "new", 3, 0, 0, 3, "", "new"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.oldText) + " -> " + c.newText);
        m_edit.SetScript(c.newText, false, false);
        m_edit.SetSel(c.caret, c.caret);
        Edit::EditChange change;
        EXPECT_EQ(3, change.m_kind);
        m_edit.CalculateChange(c.oldText, change);
        EXPECT_EQ(2, change.m_kind);
        EXPECT_EQ(c.position, change.m_position);
        EXPECT_EQ(c.removed, change.m_removed);
        EXPECT_EQ(c.inserted, change.m_inserted);
        EXPECT_EQ(c.removedText, std::string(change.m_removedText));
        EXPECT_EQ(c.insertedText, std::string(change.m_insertedText));
    }
}

TEST_F(MJScriptEditControlTest, FindLineCountsLineHeightsFromTheFirstVisibleLine)
{
    m_edit.SetScript("one line", false, false);
    EXPECT_EQ(0, m_edit.FindLine(100));
    m_edit.SetScript("a\nb\nc\nd", false, false);
    EXPECT_EQ(0, m_edit.FindLine(Edit::LineHeight - 1));
    EXPECT_EQ(2, m_edit.FindLine(2 * Edit::LineHeight));
    EXPECT_EQ(3, m_edit.FindLine(50 * Edit::LineHeight));
    m_edit.LineScroll(1);
    EXPECT_EQ(2, m_edit.FindLine(Edit::LineHeight));
}

TEST_F(MJScriptEditControlTest, SelectLinesRunsEitherWay)
{
    m_edit.SetScript("ab\ncd\nef", false, false);
    m_edit.SelectLines(0, 1);
    int start = 0;
    int end = 0;
    m_edit.GetSel(start, end);
    EXPECT_EQ(0, start);
    EXPECT_EQ(8, end);
    m_edit.SelectLines(1, 0);
    m_edit.GetSel(start, end);
    EXPECT_EQ(0, start);
    EXPECT_EQ(8, end);
}

} // namespace
