/*
 * Drives the script editor at two levels: by direct calls on an editor that has no window, and by
 * keys, mouse and messages sent to one inside a parent window. The direct tests put a text in,
 * edit it, then read back text, selection and character colours, which ColourLetters turns into
 * one letter per character. The window tests pump the messages after typing or mouse input before
 * they look, and count the change notifications that reach the parent. A script given with \n
 * comes back with \r\n, so a line end takes two positions in each expected offset.
 */
#include "script/ui/MJScriptEditControl.h"

#include "platform/controls/MJEditMessages.h"
#include "platform/draw/MJBitmap.h"
#include "platform/gui/MJClipboard.h"
#include "platform/gui/MJMessageBeep.h"
#include "platform/gui/MJVirtualKeys.h"
#include "platform/gui/testing/MJGuiTestSupport.h"
#include "platform/gui/testing/MJGuiTestTools.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace
{
using Edit = MJScriptEditControl;

// Must differ from the editor's own colours, because the tests take a character that still has it
// as one the colouring never reached.
constexpr MJColour Sentinel = MJRGB(1, 2, 3);

// The index goes to the table unchecked. ColourLetters uses 0 to 5.
MJColour Colour(int index)
{
    return Edit::m_colours[index];
}

// One letter per character of a line: d default, k keyword, s string,
// c comment, r reserved, u unrecognised, ? anything else.
std::string ColourLetters(const Edit& edit, int line)
{
    // The order of the letters has to follow the first six entries of the colour table, as one
    // index reads both.
    const char letters[] = "dkscru";
    std::string out;
    // Colours are looked up by position in the whole text, so the line's first position is added
    // to each column.
    const int start = edit.LineIndex(line);
    for (int i = 0; i < edit.LineLength(line); ++i)
    {
        char letter = '?';
        // The search does not stop at a match: if two table entries held the same colour, the
        // later letter would win.
        for (int c = 0; c < 6; ++c)
            if (edit.GetCharColour(start + i) == Colour(c))
                letter = letters[c];
        out += letter;
    }
    return out;
}

// Sets the colour directly on the characters, past the tokeniser, and leaves the caret at the
// start with nothing selected. Callers mark the text as modified and format it afterwards;
// painting last would cover the result they want to see.
void PaintAll(Edit& edit, MJColour colour)
{
    edit.SetSel(0, edit.GetTextLength());
    edit.SetSelectionColour(colour);
    edit.SetSel(0, 0);
}

// The editor is a plain member that never gets a window here, so these tests need no focus, parent
// or message pump.
class MJScriptEditControlTest : public ::testing::Test
{
protected:
    // Puts the whole string in as one edit, which a single Undo takes back. The window fixture's
    // function of the same name sends separate characters instead.
    void Type(const char* text) { m_edit.ReplaceSel(text, true); }

    Edit m_edit;
};

// Blanks, names, numbers and operators all count as default. In the first line that gives 3
// keyword letters for var, 5 default, 4 for the string with its quotes, 2 default and 7 for the
// comment, 21 in all.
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
    // The seed is fixed and the generator's sequence is set by the C++ standard, so a failing
    // round comes back with the same text on every platform.
    std::mt19937 random(7);
    for (int round = 0; round < 40; ++round)
    {
        std::string text;
        // The longest pieces have 5 characters, so even a text without a line break stays within
        // 300. That is well below the 1024 characters a line has coloured; past that limit the
        // sentinel would rightly survive.
        for (int i = 0; i < 60; ++i)
            text += pieces[random() % std::size(pieces)];
        m_edit.SetScript(text.c_str(), false, false);
        PaintAll(m_edit, Sentinel);
        // The painted colour has to be in place before the text is marked and formatted, so that
        // each colour read below comes from this pass and not from the one SetScript caused.
        m_edit.ModifiedEverything();
        m_edit.UpdateFormatting();
        // Runs over the whole text and not line by line, so the positions of the line ends are
        // checked as well.
        for (int i = 0; i < m_edit.GetTextLength(); ++i)
            ASSERT_NE(Sentinel, m_edit.GetCharColour(i)) << text << " at " << i;
    }
}

TEST_F(MJScriptEditControlTest, OpeningCommentColoursFollowingLinesAndUndoRestoresThem)
{
    // The third line holds a closing mark with nothing open before it, which counts as default
    // text until the test opens a comment above.
    m_edit.SetScript("a = 1;\nb = 2;\nc = 3; */ d\ne = \"x\";", true, false);
    const std::vector<std::string> before = {"dddddd", "dddddd", "ddddddddddd", "ddddsssd"};
    for (int line = 0; line < 4; ++line)
        EXPECT_EQ(before[static_cast<std::size_t>(line)], ColourLetters(m_edit, line)) << line;

    // An empty selection at the start of the second line, so the typed mark goes in front of b and
    // leaves the first line outside the comment.
    m_edit.SetSel(m_edit.LineIndex(1), m_edit.LineIndex(1));
    Type("/*");
    EXPECT_EQ("dddddd", ColourLetters(m_edit, 0));
    EXPECT_EQ("cccccccc", ColourLetters(m_edit, 1));
    // The comment ends with the closing mark: 9 characters up to and including it are comment, the
    // last 2 are default again. The line below therefore keeps its colours.
    EXPECT_EQ("cccccccccdd", ColourLetters(m_edit, 2));
    EXPECT_EQ("ddddsssd", ColourLetters(m_edit, 3));

    // Undo has to bring back more than the text: the two lines below the first were recoloured by
    // the edit and must be coloured afresh.
    ASSERT_TRUE(m_edit.Undo());
    EXPECT_EQ("a = 1;\r\nb = 2;\r\nc = 3; */ d\r\ne = \"x\";", std::string(m_edit.GetWindowText()));
    for (int line = 0; line < 4; ++line)
        EXPECT_EQ(before[static_cast<std::size_t>(line)], ColourLetters(m_edit, line)) << line;
}

TEST_F(MJScriptEditControlTest, OnlyTheFirst1024CharactersOfALineAreColoured)
{
    // Makes a line of 1103 characters, positions 0 to 1102. Position 1023 is the last one
    // coloured, and 1024 and 1102 keep the sentinel.
    const std::string line = "// " + std::string(1100, 'x');
    m_edit.SetScript((line + "\nvar").c_str(), false, false);
    PaintAll(m_edit, Sentinel);
    m_edit.ModifiedEverything();
    m_edit.UpdateFormatting();
    EXPECT_EQ(Colour(Edit::ColourComment), m_edit.GetCharColour(1023));
    EXPECT_EQ(Sentinel, m_edit.GetCharColour(1024));
    EXPECT_EQ(Sentinel, m_edit.GetCharColour(1102));
    // The limit counts for each line by itself: the short line after the long one is coloured in
    // full.
    EXPECT_EQ("kkk", ColourLetters(m_edit, 1));
}

TEST_F(MJScriptEditControlTest, TabAndEnterKeepIndentation)
{
    int changes = 0;
    // The handler holds a reference to the local counter, so it must not be called once this test
    // body has returned.
    m_edit.SetParentChangeHandler([&changes] { ++changes; });
    m_edit.SetScript("\t\tone\n\ttwo\nthree\nfour", true, false);

    // Tab with nothing selected inserts one.
    m_edit.SetSel(m_edit.LineIndex(2), m_edit.LineIndex(2));
    // True means the editor has dealt with the key itself; false, as for Ctrl+Tab and A below,
    // leaves it to the usual handling.
    EXPECT_TRUE(m_edit.PreTranslateKeyDown(MJVK::Tab, false, false));
    EXPECT_EQ("\t\tone\r\n\ttwo\r\n\tthree\r\nfour", std::string(m_edit.GetWindowText()));
    // Ctrl+Tab is left to the default handling.
    EXPECT_FALSE(m_edit.PreTranslateKeyDown(MJVK::Tab, false, true));

    // Shift+Tab over the first three lines takes one tab from each that has
    // one; the parent hears of it once, and the lines stay selected.
    changes = 0;
    // Selects up to the start of the fourth line, which itself must not lose or gain a tab.
    m_edit.SelectLines(0, 2);
    EXPECT_TRUE(m_edit.PreTranslateKeyDown(MJVK::Tab, true, false));
    EXPECT_EQ("\tone\r\ntwo\r\nthree\r\nfour", std::string(m_edit.GetWindowText()));
    EXPECT_EQ(1, changes);
    int start = 0;
    int end = 0;
    m_edit.GetSel(start, end);
    EXPECT_EQ(0, start);
    // With a tab gone from each line the three take 6, 5 and 7 characters including their line
    // ends, so the selection now ends at 18 where it was 21.
    EXPECT_EQ(m_edit.LineIndex(3), end);
    // Tab indents them again.
    EXPECT_TRUE(m_edit.PreTranslateKeyDown(MJVK::Tab, false, false));
    EXPECT_EQ("\t\tone\r\n\ttwo\r\n\tthree\r\nfour", std::string(m_edit.GetWindowText()));

    // Enter on a line starting with two tabs starts the new line with two.
    m_edit.SetSel(5, 5);
    // The caret stands after "one", at 5. The line end takes 5 and 6 and the two copied tabs 7 and
    // 8, which leaves the caret at 9.
    EXPECT_TRUE(m_edit.PreTranslateKeyDown(MJVK::Return, false, false));
    EXPECT_EQ("\t\tone\r\n\t\t\r\n\ttwo\r\n\tthree\r\nfour", std::string(m_edit.GetWindowText()));
    m_edit.GetSel(start, end);
    EXPECT_EQ(9, start);
    EXPECT_FALSE(m_edit.PreTranslateKeyDown(MJVK::KeyA, false, false));
}

TEST_F(MJScriptEditControlTest, DeleteTakesWholeLineEndsAndBeepsAtTheEnd)
{
    // The line end is stored as two characters. One Delete in front of it must take both, or half
    // a line end would stay in the text.
    m_edit.SetScript("ab\ncd", true, false);
    m_edit.SetSel(2, 2);
    m_edit.Delete();
    EXPECT_EQ("abcd", std::string(m_edit.GetWindowText()));
    m_edit.SetSel(1, 3);
    m_edit.Delete();
    EXPECT_EQ("ad", std::string(m_edit.GetWindowText()));

    m_edit.SetSel(2, 2);
    // The counter keeps running from test to test, so only the difference from this reading says
    // anything.
    const unsigned beeps = MJGetMessageBeepCount();
    m_edit.Delete();
    EXPECT_EQ(beeps + 1, MJGetMessageBeepCount());
    EXPECT_EQ("ad", std::string(m_edit.GetWindowText()));
    // Both deletions undo.
    ASSERT_TRUE(m_edit.Undo());
    // Two steps lead back to the original text, which shows that the Delete that only beeped left
    // no undo step of its own.
    ASSERT_TRUE(m_edit.Undo());
    EXPECT_EQ("ab\r\ncd", std::string(m_edit.GetWindowText()));
}

TEST_F(MJScriptEditControlTest, PasteTakesPlainTextUpToItsZero)
{
    MJClipboard::Reset();
    // The clipboard is shared by the tests in this program: it is opened before it is emptied and
    // filled, closed before the editor pastes, and reset at both ends of the test.
    ASSERT_TRUE(MJClipboard::Open(nullptr));
    MJClipboard::Empty();
    // The length is given because a string built from the literal alone would stop at the zero. 14
    // characters come before it, then the zero and 4 more make 19.
    MJClipboard::SetData(MJClipboardFormat::Text, std::string("x = /* c */ 1;\0junk", 19));
    MJClipboard::Close();
    m_edit.SetScript("a\nb", true, false);
    m_edit.SetSel(1, 1);
    m_edit.Paste();
    EXPECT_EQ("ax = /* c */ 1;\r\nb", std::string(m_edit.GetWindowText()));
    EXPECT_EQ("dddddcccccccddd", ColourLetters(m_edit, 0));
    MJClipboard::Reset();
}

// CalculateChange gets the text from before an edit, compares it with what the editor holds now
// and uses the caret to settle where the edit was.
TEST_F(MJScriptEditControlTest, CalculateChangeFindsTheReplacedStretch)
{
    struct Case
    {
        const char* oldText;
        const char* newText;
        int caret;
        // The position is counted from the start of the text; the other two are numbers of
        // characters at that position.
        int position, removed, inserted;
        const char* removedText;
        const char* insertedText;
    };
    // Going from "aa" to "aaa", the texts alone can't tell which letter is new. A caret at 1 means
    // the letter before it, so the position is 0; a caret at 3 gives position 2.
    const Case cases[] = {
        {"aa", "aaa", 1, 0, 0, 1, "", "a"},   {"aa", "aaa", 3, 2, 0, 1, "", "a"},
        {"abc", "axc", 2, 1, 1, 1, "b", "x"}, {"abcd", "ad", 1, 1, 2, 0, "bc", ""},
        {"", "new", 3, 0, 0, 3, "", "new"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.oldText) + " -> " + c.newText);
        m_edit.SetScript(c.newText, false, false);
        // The caret has to be set after the text and before the calculation, at the place where
        // the edit would have left it.
        m_edit.SetSel(c.caret, c.caret);
        Edit::EditChange change;
        // A fresh record starts with kind 3, so the 2 found afterwards was set by CalculateChange
        // and was not there already.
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
    // A point below the only line still gives that line, not one past the end.
    EXPECT_EQ(0, m_edit.FindLine(100));
    m_edit.SetScript("a\nb\nc\nd", false, false);
    // The last pixel row of the first line still belongs to it; the line changes at exact
    // multiples of the line height.
    EXPECT_EQ(0, m_edit.FindLine(Edit::LineHeight - 1));
    EXPECT_EQ(2, m_edit.FindLine(2 * Edit::LineHeight));
    EXPECT_EQ(3, m_edit.FindLine(50 * Edit::LineHeight));
    m_edit.LineScroll(1);
    EXPECT_EQ(2, m_edit.FindLine(Edit::LineHeight));
}

TEST_F(MJScriptEditControlTest, SelectLinesRunsEitherWay)
{
    m_edit.SetScript("ab\ncd\nef", false, false);
    // Two lines of 2 characters with their line ends make 8, so the selection takes in the line
    // end of its last line.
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

// The editor as a window: keys typed at the focus through the window layer.
class MJScriptEditControlWindowTest : public MJGuiTest
{
protected:
    static constexpr unsigned EditorId = 7;

    // The click gives the editor the focus, which typed keys depend on. The change count is
    // cleared last, so that nothing from the setup is counted.
    void SetUp() override
    {
        MJGuiTest::SetUp();
        MJClipboard::Reset();
        m_parent.m_handler = [this](MJMessage& msg, std::intptr_t&)
        {
            // The low 16 bits of the parameter carry the control's id and the high bits the
            // notification code, so both are checked before a change is counted.
            if (msg.message == MJMsg::Command && (msg.param & 0xFFFF) == EditorId &&
                (msg.param >> 16) == MJEN::Change)
                ++m_changes;
            return false;
        };
        ASSERT_TRUE(m_parent.CreateEx(0, ClassName, "", MJWS::Popup | MJWS::Visible,
                                      Rect(0, 0, 400, 300), nullptr));
        ASSERT_TRUE(m_edit.Create(Rect(10, 10, 330, 170), &m_parent, EditorId));
        m_edit.ShowWindow(MJShow::Show);
        Pump();
        MJClickAt(m_edit, MJDrawPoint(100, 100));
        ASSERT_EQ(MJWindowManager::GetFocus(), &m_edit);
        m_changes = 0;
    }
    // The editor's window goes first, while the base fixture's window layer is still up.
    void TearDown() override
    {
        m_edit.DestroyWindow();
        MJClipboard::Reset();
        MJGuiTest::TearDown();
    }
    void Key(unsigned key, std::initializer_list<unsigned> held = {}) { MJPressKey(key, held); }
    // Each character arrives as its own input, and the pump lets the editor handle them all before
    // the caller looks at the text.
    void Type(const char* text)
    {
        MJInput::TypeText(text);
        Pump();
    }
    std::string Text() const { return std::string(m_edit.GetWindowText()); }

    // Declared before the editor, so the editor, destroyed in reverse order, goes before its
    // parent.
    MJGuiTestWnd m_parent{"parent", nullptr};
    Edit m_edit;
    int m_changes = 0;
};

TEST_F(MJScriptEditControlWindowTest, TypedTextIsColouredByTokenClassAsItComes)
{
    EXPECT_TRUE(m_edit.GetStyle() & MJES::Multiline);
    EXPECT_TRUE(m_edit.GetStyle() & MJES::WantReturn);
    Type("var s = \"ab\"; // note");
    EXPECT_EQ(Text(), "var s = \"ab\"; // note");
    EXPECT_EQ("kkkdddddssssddccccccc", ColourLetters(m_edit, 0));
    EXPECT_EQ(m_changes, 21) << "each character is one change the parent hears of";

    // A block comment opened above colours the lines below it; taking it back
    // with Backspace restores them.
    Key(MJVK::Return);
    Type("if (true) x = 1;");
    Key(MJVK::Home, {MJVK::Control});
    Type("/*");
    // The 2 new characters and the 21 already there all become comment, and so do the 16 of the
    // line below, as nothing closes it.
    EXPECT_EQ("ccccccccccccccccccccccc", ColourLetters(m_edit, 0));
    EXPECT_EQ("cccccccccccccccc", ColourLetters(m_edit, 1));
    Key(MJVK::Back);
    Key(MJVK::Back);
    EXPECT_EQ("kkkdddddssssddccccccc", ColourLetters(m_edit, 0));
    EXPECT_EQ("kkddkkkkdddddddd", ColourLetters(m_edit, 1));
    // Each Backspace is a step of its own: undoing the second brings back the slash but not the
    // star.
    Key('Z', {MJVK::Control});
    EXPECT_EQ(Text(), "/var s = \"ab\"; // note\r\nif (true) x = 1;") << "Ctrl+Z undoes";

    // What the window shows: keywords in blue, the string in olive, the
    // comment in green, and a selection.
    Key(MJVK::Back);
    Key(MJVK::Down);
    Key(MJVK::End);
    // The line ends in "x = 1;", exactly six characters, and these are what the picture shows
    // selected.
    for (int i = 0; i < 6; ++i)
        Key(MJVK::Left, {MJVK::Shift});
    // Paints what is still pending, so the captured picture has the new selection.
    m_edit.UpdateWindow();
    const MJBitmap picture = MJWindowManager::CaptureWindow(m_edit);
    std::string why;
    EXPECT_TRUE(
        MJMatchesReference(picture, MJSCRIPT_REFERENCES "/MJScriptEditControl.window.png", &why))
        << why;
}

TEST_F(MJScriptEditControlWindowTest, TabAndEnterIndentThroughRealKeys)
{
    Key(MJVK::Tab);
    Key(MJVK::Tab);
    Type("if (a)");
    Key(MJVK::Return);
    EXPECT_EQ(Text(), "\t\tif (a)\r\n\t\t") << "Enter keeps the line's tabs";
    Type("b();");
    Key(MJVK::Tab, {MJVK::Control});
    EXPECT_EQ(Text(), "\t\tif (a)\r\n\t\tb();") << "Ctrl+Tab inserts nothing";

    // Shift+Up selects into the first line; Shift+Tab takes a tab from both
    // lines as one change the parent hears of.
    Key(MJVK::Up, {MJVK::Shift});
    // Drops the changes counted while typing, so that the check below sees Shift+Tab alone.
    m_changes = 0;
    Key(MJVK::Tab, {MJVK::Shift});
    EXPECT_EQ(Text(), "\tif (a)\r\n\tb();");
    EXPECT_EQ(m_changes, 1);
    int start = 0;
    int end = 0;
    m_edit.GetSel(start, end);
    // The selection began inside the first line before Shift+Tab; now it begins at the line's
    // start, so the Tab that follows indents both lines again.
    EXPECT_EQ(start, 0) << "the lines stay selected";
    Key(MJVK::Tab);
    EXPECT_EQ(Text(), "\t\tif (a)\r\n\t\tb();");

    // Backspace at the start and Delete at the end beep.
    const unsigned beeps = MJGetMessageBeepCount();
    Key(MJVK::Home, {MJVK::Control});
    Key(MJVK::Back);
    Key(MJVK::End, {MJVK::Control});
    Key(MJVK::Delete);
    EXPECT_EQ(MJGetMessageBeepCount(), beeps + 2u);
    EXPECT_EQ(Text(), "\t\tif (a)\r\n\t\tb();");
}

TEST_F(MJScriptEditControlWindowTest, TheMouseSelectsAndTheParentShowsTheContextMenu)
{
    Type("alpha beta");
    // Drag from the left of the text to the space after "alpha" (characters
    // are 8 pixels wide, from 2 pixels in).
    const MJDrawPoint from = m_edit.ClientToScreen(MJDrawPoint(1, 5));
    // The drag ends at x = 44. The space starts at 2 + 5 * 8 = 42, so the point is in its left
    // half and the selection ends before it, at 5.
    const MJDrawPoint to = m_edit.ClientToScreen(MJDrawPoint(2 + 5 * 8 + 2, 5));
    MJInput::MouseDown(MJMouseButton::Left, from);
    MJInput::MouseMove(to);
    MJInput::MouseUp(MJMouseButton::Left, to);
    Pump();
    int start = 0;
    int end = 0;
    m_edit.GetSel(start, end);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 5);
    // The press takes the mouse capture for the drag, and the release must give it back.
    EXPECT_EQ(MJWindowManager::GetCapture(), nullptr);

    // Ctrl+C and Ctrl+V through the clipboard.
    Key('C', {MJVK::Control});
    // Moves to the end and drops the selection; otherwise the paste would replace "alpha" with
    // itself.
    Key(MJVK::End);
    Key('V', {MJVK::Control});
    EXPECT_EQ(Text(), "alpha betaalpha");

    // A right click asks the parent for the menu, naming the editor and the
    // screen point; the selection stays.
    m_edit.SetSel(0, 5);
    const MJDrawPoint click = m_edit.ClientToScreen(MJDrawPoint(30, 8));
    MJInput::Click(MJMouseButton::Right, click);
    Pump();
    ASSERT_TRUE(m_parent.m_last.count(MJMsg::ContextMenu));
    const MJMessage& menu = m_parent.m_last[MJMsg::ContextMenu];
    EXPECT_EQ(menu.param, m_edit.GetHandle());
    EXPECT_EQ(MJPointFromData(menu.data), click);
    m_edit.GetSel(start, end);
    EXPECT_EQ(end, 5);
}

TEST_F(MJScriptEditControlWindowTest, SetScriptLeavesTheFocusWhereItWas)
{
    // The focus is put elsewhere first: setting a script must neither pull it to the editor nor,
    // as the last check shows, take it away.
    m_parent.SetFocus();
    m_edit.SetScript("var a;\nvar b;", true, false);
    EXPECT_EQ(MJWindowManager::GetFocus(), &m_parent);
    EXPECT_EQ("kkkddd", ColourLetters(m_edit, 1));
    EXPECT_TRUE(m_edit.IsWindowEnabled());
    m_edit.SetFocus();
    m_edit.SetScript("var c;", true, true);
    EXPECT_EQ(MJWindowManager::GetFocus(), &m_edit);
}

// The bars' requests go to the top and the bottom as well as by lines and pages.
TEST_F(MJScriptEditControlWindowTest, ScrollRequestsReachBothEnds)
{
    std::string text;
    for (int i = 0; i < 40; ++i)
        text += "trace(" + std::string(static_cast<std::size_t>(i), 'x') + ");\n";
    // The longest line has 39 + 8 = 47 characters, 376 pixels at 8 each. That is wider than the
    // editor, so there is something to scroll sideways.
    m_edit.SetScript(text.c_str(), false, false);
    const int last = m_edit.GetLineCount() - 1;

    m_edit.SendMessage(MJMsg::VScroll, MJSB::Bottom);
    // At the bottom the last line stands at the top of the window, so the range does not stop a
    // page short of the end.
    EXPECT_EQ(m_edit.GetFirstVisibleLine(), last);
    // As far as the lines go one at a time.
    m_edit.SendMessage(MJMsg::VScroll, MJSB::Top);
    // Sends one request more than there are lines to pass, so the final one must leave the
    // position as it is.
    for (int i = 0; i <= last; ++i)
        m_edit.SendMessage(MJMsg::VScroll, MJSB::LineDown);
    EXPECT_EQ(m_edit.GetFirstVisibleLine(), last);
    m_edit.SendMessage(MJMsg::VScroll, MJSB::Top);
    EXPECT_EQ(m_edit.GetFirstVisibleLine(), 0);

    MJScrollInfo info;
    info.fMask = MJSIF::Range | MJSIF::Page;
    ASSERT_TRUE(m_edit.GetScrollInfo(MJSBBar::Horz, info));
    // The furthest position a bar can take is the maximum less the page, plus one: with a range of
    // 0 to 99 and a page of 20 that is 80.
    const int right = info.nMax - static_cast<int>(info.nPage) + 1;
    ASSERT_GT(right, 0);
    m_edit.SendMessage(MJMsg::HScroll, MJSB::Right);
    EXPECT_EQ(m_edit.GetScrollPos(MJSBBar::Horz), right);
    m_edit.SendMessage(MJMsg::HScroll, MJSB::LineRight);
    EXPECT_EQ(m_edit.GetScrollPos(MJSBBar::Horz), right);
    m_edit.SendMessage(MJMsg::HScroll, MJSB::Left);
    EXPECT_EQ(m_edit.GetScrollPos(MJSBBar::Horz), 0);
}
// The wheel scrolls the script by three lines a notch and stops where the
// bar does; the bar follows, and the parent gets nothing.
TEST_F(MJScriptEditControlWindowTest, TheWheelScrollsTheScript)
{
    std::string text;
    for (int i = 0; i < 40; ++i)
        text += "trace(" + std::to_string(i) + ");\n";
    m_edit.SetScript(text.c_str(), false, false);
    const int last = m_edit.GetLineCount() - 1;
    const MJDrawPoint over = m_edit.ClientToScreen(MJDrawPoint(40, 40));
    // Forgets the messages the parent got during setup, so the last check counts only wheel
    // messages from here on.
    m_parent.m_last.clear();

    MJInput::MouseWheel(-MJWheel::Delta, over);
    Pump();
    EXPECT_EQ(m_edit.GetFirstVisibleLine(), MJWheel::LinesPerNotch);
    EXPECT_EQ(m_edit.GetScrollPos(MJSBBar::Vert), MJWheel::LinesPerNotch);
    // A third of a notch the other way is one line, so parts of a notch are not lost: 3 goes back
    // to 2.
    MJInput::MouseWheel(MJWheel::Delta / 3, over);
    Pump();
    EXPECT_EQ(m_edit.GetFirstVisibleLine(), MJWheel::LinesPerNotch - 1);

    // Twenty notches ask for 60 lines, more than the script has, so the position must stop at the
    // last line; the same number back must stop at 0.
    for (int i = 0; i < 20; ++i)
        MJInput::MouseWheel(-MJWheel::Delta, over);
    Pump();
    EXPECT_EQ(m_edit.GetFirstVisibleLine(), last);
    for (int i = 0; i < 20; ++i)
        MJInput::MouseWheel(MJWheel::Delta, over);
    Pump();
    EXPECT_EQ(m_edit.GetFirstVisibleLine(), 0);
    EXPECT_EQ(m_parent.m_last.count(MJMsg::MouseWheel), 0u);
}
} // namespace
