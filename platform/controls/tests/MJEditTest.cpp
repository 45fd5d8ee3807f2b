/*
 * Tests the edit control from the outside: real keys, mouse events and messages go in, and the
 * text, the selection, the clipboard, the beeps, the notifications to the parent and the painted
 * pixels are compared. Most tests create an edit on the fixture's panel, give it the focus, act
 * through small helpers that pump the messages at once, and then read the state back. The panel
 * logs what the edit tells its parent, and taking the log empties it, so a test takes it just
 * before the step it wants to watch. Offsets are bytes of UTF-8 text throughout, and the clipboard
 * is reset around each test because it is shared.
 */
#include "platform/controls/MJEdit.h"

#include <climits>
#include <functional>

#include "platform/controls/MJButton.h"
#include "platform/controls/tests/MJControlTestFixture.h"
#include "platform/draw/MJBitmap.h"
#include "platform/draw/MJFont.h"
#include "platform/gui/MJClipboard.h"
#include "platform/gui/MJDialog.h"
#include "platform/gui/MJMessageBeep.h"
#include "platform/gui/MJVirtualKeys.h"

namespace
{
// The panel's log lines contain this id, as in "Command 5 EN_CHANGE", so the expected strings
// change with it.
constexpr unsigned EditId = 5;
// The style lets the text scroll sideways. Without it a single line takes only as much as fits its
// width, which one of the tests uses on purpose.
constexpr std::uint32_t SingleLine = MJES::AutoHScroll;

std::string ClipboardText()
{
    // Text on the clipboard ends with a zero byte, and what follows it is cut off. The word
    // returned when there is no text tells that case from an empty text.
    std::string data;
    if (!MJClipboard::GetData(MJClipboardFormat::Text, data))
        return "<none>";
    return data.substr(0, data.find('\0'));
}

bool SamePixels(const MJWnd& a, const MJWnd& b)
{
    // Compares the two pictures pixel by pixel and counts different sizes as different. Both
    // windows must have been painted before, and a caret or a selection in one of them makes them
    // differ.
    MJBitmap one = MJWindowManager::CaptureWindow(a);
    MJBitmap two = MJWindowManager::CaptureWindow(b);
    if (one.GetWidth() != two.GetWidth() || one.GetHeight() != two.GetHeight())
        return false;
    for (int y = 0; y < one.GetHeight(); ++y)
        for (int x = 0; x < one.GetWidth(); ++x)
            if (one.GetPixel(x, y) != two.GetPixel(x, y))
                return false;
    return true;
}

void SetClipboardText(const std::string& text)
{
    // The clipboard has to be open to be changed and closed again before an edit can paste from
    // it. A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_TRUE(MJClipboard::Open(nullptr));
    MJClipboard::Empty();
    MJClipboard::SetData(MJClipboardFormat::Text, text + '\0');
    MJClipboard::Close();
}
} // namespace

class MJEditTest : public MJControlTest
{
protected:
    void SetUp() override
    {
        MJControlTest::SetUp();
        // Reset before and after each test, so that no text is carried over from one test to
        // another or to other suites.
        MJClipboard::Reset();
    }
    void TearDown() override
    {
        MJClipboard::Reset();
        MJControlTest::TearDown();
    }

    // With a one-pixel border, or the sunken edge of dialogs when clientEdge.
    std::unique_ptr<MJEdit> Make(std::uint32_t style, const std::string& text = "",
                                 MJDrawRect rect = MJDrawRect(10, 10, 210, 32),
                                 bool clientEdge = false)
    {
        auto edit = std::make_unique<MJEdit>();
        // The frame is either the sunken edge or the plain border, never both. The pixel
        // arithmetic in the tests depends on that choice: a plain border takes one pixel on each
        // side.
        EXPECT_TRUE(
            edit->CreateEx(clientEdge ? MJWSEx::ClientEdge : 0, "Edit", "",
                           style | MJWS::Visible | MJWS::Child | (clientEdge ? 0 : MJWS::Border),
                           rect, m_panel.get(), EditId));
        // The text is set after creation, and the notifications this causes are thrown away. A
        // test therefore starts with an empty log, nothing to undo and the modified flag clear.
        edit->SetWindowText(text);
        m_panel->Take();
        return edit;
    }

    // A key with modifiers held (MJVK::Shift, MJVK::Control), dispatched at once.
    static void Keys(unsigned key, std::initializer_list<unsigned> modifiers = {})
    {
        // The modifiers stay down around the whole key press, and the messages are pumped only
        // after they are released.
        for (unsigned m : modifiers)
            MJInput::KeyDown(m);
        MJInput::KeyDown(key);
        MJInput::KeyUp(key);
        for (unsigned m : modifiers)
            MJInput::KeyUp(m);
        Pump();
    }
    static void Type(std::string_view text)
    {
        MJInput::TypeText(text);
        Pump();
    }
    static std::pair<int, int> Sel(MJEdit& edit)
    {
        // Both values start at -2, which is no offset and not the -1 used in selections either, so
        // an edit that wrote nothing would be noticed. The answer is ordered: a selection made
        // from 5 back to 2 reads {2, 5}.
        int start = -2, end = -2;
        edit.SendMessage(MJEM::GetSel, reinterpret_cast<std::uintptr_t>(&start),
                         reinterpret_cast<std::intptr_t>(&end));
        return {start, end};
    }
    // The client point in the middle of the line, just before the byte offset.
    static MJDrawPoint Before(MJEdit& edit, int offset, int line = 0)
    {
        std::string text = edit.GetWindowText();
        int start = static_cast<int>(edit.SendMessage(MJEM::LineIndex, line));
        int x = 2 + MJFont::DefaultGui().GetTextExtent(text.substr(start, offset - start)).cx;
        int height = MJFont::DefaultGui().GetMetrics().height;
        return MJDrawPoint(x, 1 + line * height + height / 2);
    }
    static std::string GetLine(MJEdit& edit, int line)
    {
        // GetLine takes the address of a std::string. The text put there first would show up in a
        // comparison if the edit did not write to it.
        std::string text = "untouched";
        edit.SendMessage(MJEM::GetLine, line, reinterpret_cast<std::intptr_t>(&text));
        return text;
    }
};

// Keys on a focused edit: what the text and the selection become.
TEST_F(MJEditTest, KeyTable)
{
    using MJVK::Control;
    using MJVK::Shift;
    using Steps = std::function<void()>;
    // One edit, one start selection, a few keys and the state expected after them. The second
    // number of start is the caret, so {5, 2} is a selection made backwards, while sel is in text
    // order.
    struct Case
    {
        const char* name;
        std::uint32_t style;
        const char* text;
        std::pair<int, int> start; // the selection before: anchor, caret
        Steps steps;
        const char* after;
        std::pair<int, int> sel; // EM_GETSEL after
    };
    const std::string eAcute = "\xC3\xA9";
    // Expected offsets count bytes: é takes two and € three, so typing € at 1 ends at 4. In
    // "one\\r\\ntwo\\r\\nthree" the lines start at 0, 5 and 10. Up from 15, column 5 of the last
    // line, therefore ends at 8, since "two" has only three columns.
    const std::vector<Case> cases = {
        {"Left",
         SingleLine,
         "hello world",
         {11, 11},
         [] { Keys(MJVK::Left); },
         "hello world",
         {10, 10}},
        {"Shift+Left twice, then Shift+Right keeps the anchor",
         SingleLine,
         "hello world",
         {11, 11},
         []
         {
             // The caret goes from 11 to 9 and back to 10, while the anchor stays at 11.
             Keys(MJVK::Left, {Shift});
             Keys(MJVK::Left, {Shift});
             Keys(MJVK::Right, {Shift});
         },
         "hello world",
         {10, 11}},
        {"Ctrl+Left by words",
         SingleLine,
         "hello world",
         {11, 11},
         [] { Keys(MJVK::Left, {Control}); },
         "hello world",
         {6, 6}},
        {"Ctrl+Left twice",
         SingleLine,
         "hello world",
         {11, 11},
         []
         {
             Keys(MJVK::Left, {Control});
             Keys(MJVK::Left, {Control});
         },
         "hello world",
         {0, 0}},
        {"Ctrl+Shift+Right selects a word and its space",
         SingleLine,
         "hello world",
         {0, 0},
         [] {
             Keys(MJVK::Right, {Control, Shift});
         },
         "hello world",
         {0, 6}},
        {"Shift+Home",
         SingleLine,
         "hello world",
         {8, 8},
         [] { Keys(MJVK::Home, {Shift}); },
         "hello world",
         {0, 8}},
        {"Shift+End",
         SingleLine,
         "hello world",
         {3, 3},
         [] { Keys(MJVK::End, {Shift}); },
         "hello world",
         {3, 11}},
        {"Left ends a selection at its start",
         SingleLine,
         "hello world",
         {2, 5},
         [] { Keys(MJVK::Left); },
         "hello world",
         {2, 2}},
        {"Right ends a selection at its end",
         SingleLine,
         "hello world",
         {5, 2},
         [] { Keys(MJVK::Right); },
         "hello world",
         {5, 5}},
        {"Up and Down of a single line go left and right",
         SingleLine,
         "hello",
         {2, 2},
         []
         {
             // Up counts as Left and Down as Right: from 2 to 1, to 0 and back to 1.
             Keys(MJVK::Up);
             Keys(MJVK::Up);
             Keys(MJVK::Down);
         },
         "hello",
         {1, 1}},
        {"Backspace", SingleLine, "hello", {5, 5}, [] { Keys(MJVK::Back); }, "hell", {4, 4}},
        {"Backspace at the start",
         SingleLine,
         "hello",
         {0, 0},
         [] { Keys(MJVK::Back); },
         "hello",
         {0, 0}},
        {"Delete", SingleLine, "hello", {0, 0}, [] { Keys(MJVK::Delete); }, "ello", {0, 0}},
        {"Delete at the end",
         SingleLine,
         "hello",
         {5, 5},
         [] { Keys(MJVK::Delete); },
         "hello",
         {5, 5}},
        {"Delete removes the selection",
         SingleLine,
         "hello",
         {1, 4},
         [] { Keys(MJVK::Delete); },
         "ho",
         {1, 1}},
        {"typing replaces the selection",
         SingleLine,
         "hello",
         {1, 4},
         [] { Type("EY"); },
         "hEYo",
         {3, 3}},
        {"Ctrl+A selects all",
         SingleLine,
         "hello",
         {2, 2},
         [] { Keys('A', {Control}); },
         "hello",
         {0, 5}},
        {"Left steps over a whole two-byte character",
         SingleLine,
         "a\xC3\xA9",
         {3, 3},
         [] { Keys(MJVK::Left); },
         "a\xC3\xA9",
         {1, 1}},
        {"Backspace removes a whole character",
         SingleLine,
         "a\xC3\xA9",
         {3, 3},
         [] { Keys(MJVK::Back); },
         "a",
         {1, 1}},
        {"a typed character outside ASCII",
         SingleLine,
         "ab",
         {1, 1},
         [] { Type("\xE2\x82\xAC"); },
         "a\xE2\x82\xAC"
         "b",
         {4, 4}},
        {"Down keeps to the column",
         MJES::Multiline,
         "one\r\ntwo\r\nthree",
         {1, 1},
         []
         {
             // Column 1 is kept from line to line: 1, then 6, then 11.
             Keys(MJVK::Down);
             Keys(MJVK::Down);
         },
         "one\r\ntwo\r\nthree",
         {11, 11}},
        {"Up from a long line ends a short one",
         MJES::Multiline,
         "one\r\ntwo\r\nthree",
         {15, 15},
         [] { Keys(MJVK::Up); },
         "one\r\ntwo\r\nthree",
         {8, 8}},
        {"Home and End of a line",
         MJES::Multiline,
         "one\r\ntwo\r\nthree",
         {6, 6},
         []
         {
             // Home goes from 6 to the start of the line at 5. Shift+End then selects up to 8, in
             // front of the line break and not behind it.
             Keys(MJVK::Home);
             Keys(MJVK::End, {Shift});
         },
         "one\r\ntwo\r\nthree",
         {5, 8}},
        {"Ctrl+End and Ctrl+Shift+Home",
         MJES::Multiline,
         "one\r\ntwo\r\nthree",
         {6, 6},
         []
         {
             Keys(MJVK::End, {Control});
             Keys(MJVK::Home, {Control, Shift});
         },
         "one\r\ntwo\r\nthree",
         {0, 15}},
        {"Left steps over a line break whole",
         MJES::Multiline,
         "one\r\ntwo",
         {5, 5},
         [] { Keys(MJVK::Left); },
         "one\r\ntwo",
         {3, 3}},
        {"Backspace joins two lines",
         MJES::Multiline,
         "one\r\ntwo",
         {5, 5},
         [] { Keys(MJVK::Back); },
         "onetwo",
         {3, 3}},
        {"Return breaks a multi-line text",
         MJES::Multiline,
         "onetwo",
         {3, 3},
         [] { Keys(MJVK::Return); },
         "one\r\ntwo",
         {5, 5}},
        {"Return does nothing to a single line",
         SingleLine,
         "one",
         {3, 3},
         [] { Keys(MJVK::Return); },
         "one",
         {3, 3}},
        {"Tab and Ctrl+Tab put a tab into several lines",
         MJES::Multiline,
         "ab",
         {1, 1},
         []
         {
             // Ctrl+Tab is there because a dialog may use the plain Tab to move the focus. This
             // edit is on no dialog, so both keys insert a tab.
             Keys(MJVK::Tab);
             Keys(MJVK::Tab, {Control});
         },
         "a\t\tb",
         {3, 3}},
        {"Tab does nothing to a single line",
         SingleLine,
         "ab",
         {1, 1},
         [] { Keys(MJVK::Tab); },
         "ab",
         {1, 1}},
        {"Page Down goes to the last line of a short text",
         MJES::Multiline,
         "a\r\nb\r\nc",
         {0, 0},
         [] { Keys(MJVK::Next); },
         "a\r\nb\r\nc",
         {6, 6}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new edit for each case, so that neither text nor undo step nor scroll position passes
        // from one to the next. It is tall enough to show the lines of the longest text.
        auto edit = Make(c.style, c.text, Rect(10, 10, 210, 100));
        edit->SetFocus();
        edit->SetSel(c.start.first, c.start.second);
        c.steps();
        EXPECT_EQ(edit->GetWindowText(), c.after);
        EXPECT_EQ(Sel(*edit), c.sel);
    }
}

TEST_F(MJEditTest, MouseSelectsByPressDragAndDoubleClick)
{
    auto edit = Make(SingleLine, "hello big world");
    // Later() keeps the next press from pairing with an earlier one. The double click further down
    // is simply two clicks without it in between.
    Later();
    Press(*edit, Before(*edit, 2));
    EXPECT_EQ(MJWindowManager::GetFocus(), edit.get());
    // The press takes the capture, so the edit goes on getting the moves of a drag even outside
    // its window. The release must give it back.
    EXPECT_EQ(MJWindowManager::GetCapture(), edit.get());
    MoveTo(*edit, Before(*edit, 9));
    Release(*edit, Before(*edit, 9));
    EXPECT_EQ(Sel(*edit), std::make_pair(2, 9));
    EXPECT_EQ(MJWindowManager::GetCapture(), nullptr);

    // Shift+click moves the caret end and keeps the anchor.
    Later();
    MJInput::KeyDown(MJVK::Shift);
    Press(*edit, Before(*edit, 12));
    Release(*edit, Before(*edit, 12));
    MJInput::KeyUp(MJVK::Shift);
    Pump();
    EXPECT_EQ(Sel(*edit), std::make_pair(2, 12));

    // A press past the end of the text puts the caret there.
    Later();
    MJClickAt(*edit, MJDrawPoint(190, 10));
    EXPECT_EQ(Sel(*edit), std::make_pair(15, 15));

    // A double click selects the word under it.
    Later();
    MJClickAt(*edit, Before(*edit, 7));
    MJClickAt(*edit, Before(*edit, 7));
    // The double click takes "big" alone, from 6 to 9. The space after it is left out, unlike with
    // Ctrl+Shift+Right, which goes on to the start of the next word.
    EXPECT_EQ(Sel(*edit), std::make_pair(6, 9));

    // Losing the capture in the middle of a drag ends it.
    Later();
    Press(*edit, Before(*edit, 1));
    // The capture is taken away while the button is still down. The move that follows must not
    // extend the selection, so the caret stays at 1 where the press put it.
    MJWindowManager::ReleaseCapture();
    MoveTo(*edit, Before(*edit, 5));
    EXPECT_EQ(Sel(*edit), std::make_pair(1, 1));
    Release(*edit, Before(*edit, 5));
}

TEST_F(MJEditTest, DraggingPastTheEdgeScrollsALongLine)
{
    auto edit = Make(SingleLine, std::string(200, 'x'), Rect(10, 10, 110, 32));
    Press(*edit, MJDrawPoint(5, 10));
    // The pointer stays at the same place to the right of the edit, which is 100 pixels wide. Each
    // move message there scrolls a little further and takes in more characters, so the drag needs
    // many of them.
    for (int i = 0; i < 10; ++i)
        MoveTo(*edit, MJDrawPoint(150, 10));
    Release(*edit, MJDrawPoint(150, 10));
    auto [start, end] = Sel(*edit);
    EXPECT_LT(start, 2);
    EXPECT_GT(end, 30);
    // For a single line this message tells how far the text is scrolled sideways, not a line
    // number. Later tests use it in the same way.
    EXPECT_GT(edit->SendMessage(MJEM::GetFirstVisibleLine), 0);
}

TEST_F(MJEditTest, ClipboardRoundTrip)
{
    auto edit = Make(SingleLine, "hello world");
    edit->SetFocus();
    edit->SetSel(6, 11);
    Keys('C', {MJVK::Control});
    EXPECT_EQ(ClipboardText(), "world");
    Keys('X', {MJVK::Control});
    EXPECT_EQ(edit->GetWindowText(), "hello ");
    // Cutting left the caret at the end. Home brings it to the front, so the pasted word goes
    // before the rest and the caret ends behind it, at 5.
    Keys(MJVK::Home);
    Keys('V', {MJVK::Control});
    EXPECT_EQ(edit->GetWindowText(), "worldhello ");
    EXPECT_EQ(Sel(*edit), std::make_pair(5, 5));

    // The older keys do the same.
    edit->SetSel(0, 5);
    Keys(MJVK::Delete, {MJVK::Shift});
    EXPECT_EQ(edit->GetWindowText(), "hello ");
    EXPECT_EQ(ClipboardText(), "world");
    Keys(MJVK::End);
    Keys(MJVK::Insert, {MJVK::Shift});
    EXPECT_EQ(edit->GetWindowText(), "hello world");
    edit->SetSel(0, 5);
    Keys(MJVK::Insert, {MJVK::Control});
    EXPECT_EQ(ClipboardText(), "hello");

    // And the messages.
    edit->SetSel(5, 11);
    edit->SendMessage(MJMsg::Cut);
    EXPECT_EQ(ClipboardText(), " world");
    edit->SetSel(0, 1);
    // Clear deletes the selection without putting it on the clipboard, so the Paste that follows
    // still finds the text of the Cut before it. It goes in at 0, where the deletion left the
    // caret.
    edit->SendMessage(MJMsg::Clear);
    EXPECT_EQ(edit->GetWindowText(), "ello");
    EXPECT_EQ(ClipboardText(), " world");
    edit->SendMessage(MJMsg::Paste);
    EXPECT_EQ(edit->GetWindowText(), " worldello");
    edit->SetSel(0, -1);
    edit->SendMessage(MJMsg::Copy);
    EXPECT_EQ(ClipboardText(), " worldello");

    // A single line takes a pasted text up to its first line break; several lines take it all.
    SetClipboardText("first\r\nsecond");
    edit->SetSel(0, -1);
    edit->SendMessage(MJMsg::Paste);
    EXPECT_EQ(edit->GetWindowText(), "first");
    auto multi = Make(MJES::Multiline, "", Rect(10, 40, 210, 120));
    // The same clipboard text is pasted into both edits, so the difference comes from the
    // Multiline style alone.
    multi->SendMessage(MJMsg::Paste);
    EXPECT_EQ(multi->GetWindowText(), "first\r\nsecond");
    EXPECT_EQ(multi->GetLineCount(), 2);

    // Nothing selected: nothing goes to the clipboard.
    edit->SetSel(2, 2);
    // With an empty selection both messages must leave the clipboard alone. Otherwise a stray Copy
    // would wipe what the user had put there.
    edit->SendMessage(MJMsg::Copy);
    edit->SendMessage(MJMsg::Cut);
    EXPECT_EQ(ClipboardText(), "first\r\nsecond");
    EXPECT_EQ(edit->GetWindowText(), "first");
}

TEST_F(MJEditTest, UndoIsOneStepAndUndoingItAgainRedoes)
{
    auto edit = Make(SingleLine, "start");
    edit->SetFocus();
    EXPECT_EQ(edit->SendMessage(MJEM::CanUndo), 0);
    EXPECT_EQ(edit->SendMessage(MJEM::GetModify), 0);
    Keys(MJVK::End);
    Type(" abc"); // typed in a row: one step
    EXPECT_EQ(edit->SendMessage(MJEM::CanUndo), 1);
    EXPECT_EQ(edit->SendMessage(MJEM::GetModify), 1);
    // Undo swaps the text with the remembered one, so a second Ctrl+Z brings " abc" back. The
    // selection is restored as well, here the caret at 5 from before the typing.
    Keys('Z', {MJVK::Control});
    EXPECT_EQ(edit->GetWindowText(), "start");
    EXPECT_EQ(Sel(*edit), std::make_pair(5, 5));
    Keys('Z', {MJVK::Control});
    EXPECT_EQ(edit->GetWindowText(), "start abc");
    EXPECT_EQ(edit->SendMessage(MJMsg::Undo), 1);
    EXPECT_EQ(edit->GetWindowText(), "start");

    // Moving the caret ends a run of typing: the next run is its own step.
    Keys(MJVK::End);
    Type("12");
    // Left puts the caret between the 1 and the 2, so the 3 makes "start132". Undo takes back the
    // 3 alone, because moving the caret closed the step that held "12".
    Keys(MJVK::Left);
    Type("3");
    EXPECT_EQ(edit->GetWindowText(), "start132");
    EXPECT_EQ(edit->SendMessage(MJEM::Undo), 1);
    EXPECT_EQ(edit->GetWindowText(), "start12");

    // A deletion is a step of its own.
    edit->SetSel(0, 5);
    Keys(MJVK::Delete);
    EXPECT_EQ(edit->GetWindowText(), "12");
    edit->SendMessage(MJEM::Undo);
    EXPECT_EQ(edit->GetWindowText(), "start12");
    // Undoing a deletion selects the restored text again, as it was before Delete.
    EXPECT_EQ(Sel(*edit), std::make_pair(0, 5));

    // A replacement that cannot be undone, and an emptied buffer, leave nothing to undo.
    std::string text = "X";
    // The second argument says whether the replacement can be undone, and the last is the address
    // of a std::string. The restored selection, 0 to 5, is what the X replaces.
    edit->SendMessage(MJEM::ReplaceSel, 1, reinterpret_cast<std::intptr_t>(&text));
    EXPECT_EQ(edit->GetWindowText(), "X12");
    EXPECT_EQ(edit->SendMessage(MJEM::CanUndo), 1);
    // The caret is behind the first X, so this inserts another and the text is now "XX12". With
    // the flag at 0 the earlier undo step is dropped too, since it no longer fits the text.
    edit->SendMessage(MJEM::ReplaceSel, 0, reinterpret_cast<std::intptr_t>(&text));
    EXPECT_EQ(edit->SendMessage(MJEM::CanUndo), 0);
    EXPECT_EQ(edit->SendMessage(MJEM::Undo), 0);
    Type("q");
    edit->SendMessage(MJEM::EmptyUndoBuffer);
    // Undo with nothing to take back answers 0 and leaves the text as it is, with the q still in
    // it.
    EXPECT_EQ(edit->SendMessage(MJEM::Undo), 0);
    EXPECT_EQ(edit->GetWindowText(), "XXq12");

    // A new text empties the undo step and clears the modified flag.
    Type("r");
    edit->SetWindowText("fresh");
    EXPECT_EQ(edit->SendMessage(MJEM::CanUndo), 0);
    EXPECT_EQ(edit->SendMessage(MJEM::GetModify), 0);
    edit->SendMessage(MJEM::SetModify, 1);
    EXPECT_EQ(edit->SendMessage(MJEM::GetModify), 1);
}

TEST_F(MJEditTest, LimitCutsAtAWholeCharacterWithABeep)
{
    auto edit = Make(SingleLine, "abc");
    EXPECT_EQ(edit->SendMessage(MJEM::GetLimitText), 30000);
    // The limit counts bytes, not characters. "abc" therefore has room for two more, which is
    // exactly one é.
    edit->SendMessage(MJEM::LimitText, 5);
    EXPECT_EQ(edit->SendMessage(MJEM::GetLimitText), 5);
    edit->SetFocus();
    Keys(MJVK::End);
    m_panel->Take();
    // The count keeps growing over the whole run, so only its difference from this value means
    // anything.
    unsigned beeps = MJGetMessageBeepCount();
    Type("\xC3\xA9"); // two bytes: exactly at the limit
    EXPECT_EQ(edit->GetWindowText(), "abc\xC3\xA9");
    EXPECT_EQ(MJGetMessageBeepCount(), beeps);
    m_panel->Take();
    // A refused character beeps and sends EN_MAXTEXT, but no EN_UPDATE or EN_CHANGE, because the
    // text has not changed.
    Type("x");
    EXPECT_EQ(edit->GetWindowText(), "abc\xC3\xA9");
    EXPECT_EQ(MJGetMessageBeepCount(), beeps + 1);
    EXPECT_EQ(m_panel->Take(), std::vector<std::string>{"Command 5 EN_MAXTEXT"});

    // One byte of room does not take half of a two-byte character.
    edit->SetWindowText("abcd");
    Keys(MJVK::End);
    SetClipboardText("\xC3\xA9x");
    m_panel->Take();
    // The cut keeps the front part of the pasted text. The é needs two bytes and only one is free,
    // and the x after it is not taken either, although it alone would fit.
    Keys('V', {MJVK::Control});
    EXPECT_EQ(edit->GetWindowText(), "abcd");
    EXPECT_EQ(MJGetMessageBeepCount(), beeps + 2);
    EXPECT_EQ(m_panel->Take(), std::vector<std::string>{"Command 5 EN_MAXTEXT"});
    // Two bytes of room take what fits whole.
    edit->SetWindowText("abc");
    Keys(MJVK::End);
    SetClipboardText("x\xC3\xA9");
    m_panel->Take();
    // The x takes one of the two free bytes and the é no longer fits. EN_MAXTEXT comes first, then
    // the two notifications for the part that went in.
    Keys('V', {MJVK::Control});
    EXPECT_EQ(edit->GetWindowText(), "abcx");
    EXPECT_EQ(MJGetMessageBeepCount(), beeps + 3);
    EXPECT_EQ(m_panel->Take(),
              (std::vector<std::string>{"Command 5 EN_MAXTEXT", "Command 5 EN_UPDATE",
                                        "Command 5 EN_CHANGE"}));
    // A replaced selection makes room.
    edit->SetSel(0, 2);
    // The two selected bytes count as free, so the é fits and "abcx" becomes a four-byte text.
    Type("\xC3\xA9");
    EXPECT_EQ(edit->GetWindowText(), "\xC3\xA9"
                                     "cx");

    // The program's replacement is cut too, without a beep; its window text is not limited.
    edit->SetWindowText("ab");
    edit->SetSel(2, 2);
    m_panel->Take();
    // After "cd" the text is four bytes long and the two-byte é would exceed the limit of five.
    // The parent is told, but the beep is kept for what the user does.
    edit->ReplaceSel("cd\xC3\xA9");
    EXPECT_EQ(edit->GetWindowText(), "abcd");
    EXPECT_EQ(MJGetMessageBeepCount(), beeps + 3);
    EXPECT_EQ(m_panel->Take(),
              (std::vector<std::string>{"Command 5 EN_MAXTEXT", "Command 5 EN_UPDATE",
                                        "Command 5 EN_CHANGE"}));
    edit->SetWindowText("longer than five");
    EXPECT_EQ(edit->GetWindowText(), "longer than five");
    // 0 lifts the limit.
    edit->SendMessage(MJEM::LimitText, 0);
    EXPECT_EQ(edit->SendMessage(MJEM::GetLimitText), INT_MAX);
}

TEST_F(MJEditTest, NumberOnlyRefusesOtherCharactersWithABeep)
{
    auto edit = Make(SingleLine | MJES::Number);
    edit->SetFocus();
    unsigned beeps = MJGetMessageBeepCount();
    // Only the a is refused, with one beep. The digits around it go in one by one.
    Type("12a3");
    EXPECT_EQ(edit->GetWindowText(), "123");
    EXPECT_EQ(MJGetMessageBeepCount(), beeps + 1);
    SetClipboardText("45");
    Keys('V', {MJVK::Control});
    EXPECT_EQ(edit->GetWindowText(), "12345");
    SetClipboardText("6b");
    // A pasted text with a character that is no digit is refused as a whole, not reduced to its
    // digits: the 6 does not go in either.
    Keys('V', {MJVK::Control});
    EXPECT_EQ(edit->GetWindowText(), "12345");
    EXPECT_EQ(MJGetMessageBeepCount(), beeps + 2);
    // Editing keys still work, and the program may put any text there.
    Keys(MJVK::Back);
    EXPECT_EQ(edit->GetWindowText(), "1234");
    edit->ReplaceSel("-");
    EXPECT_EQ(edit->GetWindowText(), "1234-");
}

TEST_F(MJEditTest, ReadOnlyRefusesChangesButSelectsAndCopies)
{
    auto edit = Make(SingleLine | MJES::ReadOnly, "fixed");
    edit->SetFocus();
    unsigned beeps = MJGetMessageBeepCount();
    SetClipboardText("pasted");
    // Typing, deleting and both clipboard keys that change the text. Each must be refused with one
    // beep of its own, which gives the five counted after the loop.
    for (auto step : std::vector<std::function<void()>>{[] { Type("x"); }, [] { Keys(MJVK::Back); },
                                                        [] { Keys(MJVK::Delete); },
                                                        [] { Keys('V', {MJVK::Control}); },
                                                        [] { Keys('X', {MJVK::Control}); }})
    {
        // Selects the last character first, so that Delete, Backspace and Ctrl+X would have
        // something to remove if they were let through.
        Keys(MJVK::End);
        Keys(MJVK::Left, {MJVK::Shift});
        step();
    }
    edit->SendMessage(MJMsg::Paste);
    edit->SendMessage(MJMsg::Cut);
    EXPECT_EQ(edit->GetWindowText(), "fixed");
    EXPECT_EQ(MJGetMessageBeepCount(), beeps + 5); // the messages do not beep
    EXPECT_EQ(ClipboardText(), "pasted");
    // The last round left the anchor at 5 and the caret at 4, so Shift+Home extends the selection
    // to the whole text.
    Keys(MJVK::Home, {MJVK::Shift});
    EXPECT_EQ(Sel(*edit), std::make_pair(0, 5));
    Keys('C', {MJVK::Control});
    EXPECT_EQ(ClipboardText(), "fixed");
    // The program still changes it; EM_SETREADONLY lets the user in again.
    edit->ReplaceSel("set");
    EXPECT_EQ(edit->GetWindowText(), "set");
    // The message answers 1 and the style bit goes, so the style can be read to learn whether the
    // edit is read-only.
    EXPECT_EQ(edit->SendMessage(MJEM::SetReadOnly, 0), 1);
    EXPECT_EQ(edit->GetStyle() & MJES::ReadOnly, 0u);
    Type("!");
    EXPECT_EQ(edit->GetWindowText(), "set!");
}

TEST_F(MJEditTest, PasswordShowsItsCharacterAndKeepsTheTextOffTheClipboard)
{
    // Three edits of the same size. The password must look like the one holding real asterisks and
    // unlike the one holding its own text.
    auto password = Make(SingleLine | MJES::Password, "abc", Rect(10, 10, 110, 32));
    auto stars = Make(SingleLine, "***", Rect(10, 40, 110, 62));
    auto plain = Make(SingleLine, "abc", Rect(10, 70, 110, 92));
    EXPECT_EQ(password->SendMessage(MJEM::GetPasswordChar), '*');
    m_panel->UpdateWindow();
    Pump();
    EXPECT_TRUE(SamePixels(*password, *stars));
    EXPECT_FALSE(SamePixels(*password, *plain));
    // The window text is the real one.
    EXPECT_EQ(password->GetWindowText(), "abc");

    SetClipboardText("before");
    password->SetFocus();
    // Everything is selected, so Copy and Cut would have a text to take. They leave both the
    // clipboard and the password as they were.
    password->SetSel(0, -1);
    Keys('C', {MJVK::Control});
    Keys('X', {MJVK::Control});
    password->SendMessage(MJMsg::Copy);
    password->SendMessage(MJMsg::Cut);
    EXPECT_EQ(ClipboardText(), "before");
    EXPECT_EQ(password->GetWindowText(), "abc");

    // Another character, or none: the text shows.
    password->SendMessage(MJEM::SetPasswordChar, 0);
    EXPECT_EQ(password->GetStyle() & MJES::Password, 0u);
    // The focus is taken away before the comparison, because the other edit shows neither a caret
    // nor a selection.
    MJWindowManager::SetFocus(nullptr);
    Pump();
    EXPECT_TRUE(SamePixels(*password, *plain));
    password->SendMessage(MJEM::SetPasswordChar, '#');
    EXPECT_EQ(password->SendMessage(MJEM::GetPasswordChar), '#');
    EXPECT_NE(password->GetStyle() & MJES::Password, 0u);
}

TEST_F(MJEditTest, MultilineWrapsWordsAndAnswersLineMessages)
{
    const MJFont font = MJFont::DefaultGui();
    // Room for "alpha beta" and a little more, not for "alpha beta gamma".
    int width = font.GetTextExtent("alpha beta g").cx + 4 + 2;
    auto edit =
        Make(MJES::Multiline, "alpha beta gamma\r\n\r\nunbreakable", Rect(10, 10, 10 + width, 110));
    ASSERT_LT(font.GetTextExtent("unbreakable").cx, width - 4);
    // The first paragraph wraps into "alpha beta " and "gamma", then come an empty line and
    // "unbreakable". The lines start at 0, 11, 18 and 20: a wrapped line keeps its trailing space,
    // while a real line break takes two bytes that GetLine does not return.
    ASSERT_EQ(edit->SendMessage(MJEM::GetLineCount), 4);
    EXPECT_EQ(edit->SendMessage(MJEM::LineIndex, 0), 0);
    EXPECT_EQ(GetLine(*edit, 0), "alpha beta ");
    EXPECT_EQ(edit->SendMessage(MJEM::LineIndex, 1), 11);
    EXPECT_EQ(GetLine(*edit, 1), "gamma");
    EXPECT_EQ(edit->SendMessage(MJEM::LineIndex, 2), 18);
    EXPECT_EQ(GetLine(*edit, 2), "");
    EXPECT_EQ(edit->SendMessage(MJEM::LineIndex, 3), 20);
    EXPECT_EQ(GetLine(*edit, 3), "unbreakable");
    EXPECT_EQ(edit->SendMessage(MJEM::GetLine, 3, 0), 0); // no string: nothing written

    // Lines of characters, lengths and the caret line.
    EXPECT_EQ(edit->SendMessage(MJEM::LineFromChar, 12), 1);
    EXPECT_EQ(edit->SendMessage(MJEM::LineFromChar, 31), 3);
    // LineLength is asked with a position in the text, not with a line number: 13 lies in "gamma",
    // and 18 is the empty line.
    EXPECT_EQ(edit->SendMessage(MJEM::LineLength, 13), 5);
    EXPECT_EQ(edit->SendMessage(MJEM::LineLength, 18), 0);
    edit->SetSel(3, 14);
    // With -1 the answer is the unselected part of the lines that the selection touches. The
    // selection runs from 3 to 14, which leaves 3 bytes before it and 2 behind it, up to the end
    // of "gamma" at 16.
    EXPECT_EQ(edit->SendMessage(MJEM::LineLength, static_cast<std::uintptr_t>(-1)), 3 + 2);
    EXPECT_EQ(edit->SendMessage(MJEM::LineFromChar, static_cast<std::uintptr_t>(-1)), 0);
    EXPECT_EQ(edit->SendMessage(MJEM::LineIndex, static_cast<std::uintptr_t>(-1)), 11);

    // A narrower edit breaks a word too long for a line inside the word.
    edit->MoveWindow(Rect(10, 10, 10 + width / 2, 110));
    EXPECT_GT(edit->SendMessage(MJEM::GetLineCount), 5);
    // The lines are joined with a mark between them, so a search can tell whether a word stands
    // alone on its line or was broken.
    std::string rebuilt;
    for (int i = 0; i < edit->GetLineCount(); ++i)
        rebuilt += GetLine(*edit, i) + "|";
    EXPECT_EQ(rebuilt.find("|unbreakable|"), std::string::npos) << rebuilt;
    EXPECT_NE(rebuilt.find("|unbr"), std::string::npos) << rebuilt;
    EXPECT_EQ(rebuilt.find("alpha beta"), std::string::npos) << rebuilt;

    // With sideways scrolling it does not wrap.
    auto scrolling = Make(MJES::Multiline | MJES::AutoHScroll, "alpha beta gamma",
                          Rect(10, 120, 10 + width, 200));
    EXPECT_EQ(scrolling->GetLineCount(), 1);
}

TEST_F(MJEditTest, IndexesOutsideTheTextAreRefused)
{
    auto edit = Make(MJES::Multiline, "one\r\ntwo", Rect(10, 10, 210, 100));
    struct Case
    {
        const char* name;
        unsigned message;
        std::intptr_t param;
        std::intptr_t answer;
    };
    const std::vector<Case> cases = {
        {"line index of the line past the last", MJEM::LineIndex, 2, -1},
        {"line index far past", MJEM::LineIndex, 1000, -1},
        {"line index below -1", MJEM::LineIndex, -5, -1},
        {"line of a position past the end", MJEM::LineFromChar, 9, -1},
        {"line of the end itself", MJEM::LineFromChar, 8, 1},
        {"length at a position past the end", MJEM::LineLength, 100, 0},
        {"line past the last", MJEM::GetLine, 2, 0},
        {"negative line", MJEM::GetLine, -3, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::string text = "kept";
        // Only GetLine writes through its last argument. For a line that does not exist it must
        // still empty the string, so that the caller does not go on with the old content.
        std::intptr_t data =
            c.message == MJEM::GetLine ? reinterpret_cast<std::intptr_t>(&text) : 0;
        EXPECT_EQ(edit->SendMessage(c.message, static_cast<std::uintptr_t>(c.param), data),
                  c.answer);
        if (c.message == MJEM::GetLine)
        {
            EXPECT_EQ(text, "");
        }
        EXPECT_EQ(edit->GetWindowText(), "one\r\ntwo");
    }

    // EM_SETSEL clamps to the text and to character boundaries, and takes -1 as callers do.
    auto single = Make(SingleLine, "a\xC3\xA9z");
    struct SelCase
    {
        const char* name;
        std::intptr_t start;
        std::intptr_t end;
        std::pair<int, int> sel;
    };
    // The é takes bytes 1 and 2, so offset 2 lies inside it and is moved back to 1. That is why a
    // selection from 2 to 100 becomes {1, 4}.
    const std::vector<SelCase> sels = {
        {"past the end", 2, 100, {1, 4}},     {"all", 0, -1, {0, 4}},
        {"inside a character", 2, 2, {1, 1}}, {"reversed", 3, 0, {0, 3}},
        {"negative start", -7, 1, {0, 1}},
    };
    for (const SelCase& c : sels)
    {
        SCOPED_TRACE(c.name);
        single->SendMessage(MJEM::SetSel, static_cast<std::uintptr_t>(c.start), c.end);
        EXPECT_EQ(Sel(*single), c.sel);
    }
    single->SendMessage(MJEM::SetSel, 1, 4);
    // The answer packs the start into the low 16 bits and the end above them: 1 + 4 * 65536 =
    // 262145.
    EXPECT_EQ(single->SendMessage(MJEM::GetSel), 1 | (4 << 16));
    EXPECT_EQ(single->SendMessage(MJEM::GetSel, 0, 0), 1 | (4 << 16)); // null pointers are fine
    single->SendMessage(MJEM::SetSel, static_cast<std::uintptr_t>(-1), 0);
    EXPECT_EQ(Sel(*single), std::make_pair(4, 4)); // the caret stays, the selection goes
    // A line break pair is never split.
    edit->SendMessage(MJEM::SetSel, 4, 4);
    // Offset 4 lies between the two bytes of the break after "one" and is moved back to 3, in
    // front of both.
    EXPECT_EQ(Sel(*edit), std::make_pair(3, 3));
}

TEST_F(MJEditTest, MultilineScrollsToKeepTheCaretInView)
{
    std::string text;
    for (int i = 0; i < 20; ++i)
        text += "line " + std::to_string(i) + (i < 19 ? "\r\n" : "");
    int height = MJFont::DefaultGui().GetMetrics().height;
    // Five lines show (the frame takes two pixels, the top margin one).
    auto edit =
        Make(MJES::Multiline | MJES::AutoVScroll, text, Rect(10, 10, 150, 10 + 2 + 1 + 5 * height));
    edit->SetFocus();
    EXPECT_EQ(edit->GetFirstVisibleLine(), 0);
    Keys(MJVK::End, {MJVK::Control});
    EXPECT_EQ(edit->GetFirstVisibleLine(), 15);
    // A page is the five visible lines. The caret and the view both move by it, from 19 to 14 and
    // from 15 to 10.
    Keys(MJVK::Prior);
    EXPECT_EQ(edit->SendMessage(MJEM::LineFromChar, static_cast<std::uintptr_t>(-1)), 14);
    EXPECT_EQ(edit->GetFirstVisibleLine(), 10);
    Keys(MJVK::Home, {MJVK::Control});
    EXPECT_EQ(edit->GetFirstVisibleLine(), 0);
    for (int i = 0; i < 6; ++i)
        Keys(MJVK::Down);
    EXPECT_EQ(edit->GetFirstVisibleLine(), 2);

    // Scrolling by message, by the window's own bar and by the wheel; the last two are told.
    m_panel->Take();
    EXPECT_EQ(edit->SendMessage(MJEM::LineScroll, 0, 4), 1);
    EXPECT_EQ(edit->GetFirstVisibleLine(), 6);
    edit->SendMessage(MJEM::LineScroll, 0, 100);
    EXPECT_EQ(edit->GetFirstVisibleLine(), 15);
    EXPECT_EQ(m_panel->Take(), std::vector<std::string>{});
    edit->SendMessage(MJEM::ScrollCaret); // the caret's line 6 comes in at the top
    EXPECT_EQ(edit->GetFirstVisibleLine(), 6);
    edit->SendMessage(MJMsg::VScroll, MJSB::LineDown);
    EXPECT_EQ(edit->GetFirstVisibleLine(), 7);
    edit->SendMessage(MJMsg::VScroll, MJSB::PageDown);
    EXPECT_EQ(edit->GetFirstVisibleLine(), 12);
    edit->SendMessage(MJMsg::VScroll, MJSB::ThumbTrack | (9u << 16));
    EXPECT_EQ(edit->GetFirstVisibleLine(), 9);
    edit->SendMessage(MJMsg::VScroll, MJSB::Bottom);
    EXPECT_EQ(edit->GetFirstVisibleLine(), 15);
    edit->SendMessage(MJMsg::VScroll, MJSB::Top);
    EXPECT_EQ(edit->GetFirstVisibleLine(), 0);
    // One wheel notch is 120, and a negative turn scrolls towards the end of the text. A whole
    // notch moves three lines.
    MJInput::MouseWheel(-120, edit->ClientToScreen(MJDrawPoint(20, 20)));
    Pump();
    EXPECT_EQ(edit->GetFirstVisibleLine(), 3);
    // Two half notches must add up to the three lines of a whole one, so the part of a line left
    // over by the first is not lost. Each sends a notification of its own. With the whole notch
    // and the five bar requests before it that makes eight.
    MJInput::MouseWheel(-60, edit->ClientToScreen(MJDrawPoint(20, 20)));
    MJInput::MouseWheel(-60, edit->ClientToScreen(MJDrawPoint(20, 20)));
    Pump();
    EXPECT_EQ(edit->GetFirstVisibleLine(), 6);
    // Half a notch scrolls a line of the three.
    EXPECT_EQ(m_panel->Take(), std::vector<std::string>(8, "Command 5 EN_VSCROLL"));
    // A request that moves nothing tells nothing.
    edit->SendMessage(MJMsg::VScroll, MJSB::ThumbPosition | (6u << 16));
    EXPECT_EQ(m_panel->Take(), std::vector<std::string>{});
}

// The window's own vertical bar shows the lines and scrolls them when pressed.
TEST_F(MJEditTest, OwnScrollBarFollowsTheText)
{
    int height = MJFont::DefaultGui().GetMetrics().height;
    auto edit =
        Make(MJES::Multiline | MJWS::VScroll, "short", Rect(10, 10, 150, 10 + 2 + 1 + 5 * height));
    // Reads the bar as {lowest, highest, page, position}, the order in which the expected lists
    // are written.
    auto info = [&]
    {
        MJScrollInfo i;
        i.fMask = MJSIF::All;
        EXPECT_TRUE(edit->GetScrollInfo(MJSBBar::Vert, i));
        return std::vector<int>{i.nMin, i.nMax, static_cast<int>(i.nPage), i.nPos};
    };
    EXPECT_EQ(info(), (std::vector<int>{0, 0, 1, 0})); // the page is no larger than the range
    std::string text;
    for (int i = 0; i < 20; ++i)
        text += "line " + std::to_string(i) + (i < 19 ? "\r\n" : "");
    edit->SetWindowText(text);
    // Twenty lines give a range of 0 to 19 with a page of 5. The largest position is then 19 - 5 +
    // 1 = 15, which Ctrl+End reaches below.
    EXPECT_EQ(info(), (std::vector<int>{0, 19, 5, 0}));
    edit->SetFocus();
    Keys(MJVK::End, {MJVK::Control});
    EXPECT_EQ(info(), (std::vector<int>{0, 19, 5, 15}));
    Keys(MJVK::Home, {MJVK::Control});
    m_panel->Take();
    // The down arrow at the bottom of the bar, inside the one-pixel border.
    MJDrawRect window = edit->GetWindowRect();
    // The point is measured from the lower right corner of the whole window, because the bar lies
    // outside the client area.
    MJInput::Click(MJMouseButton::Left, MJDrawPoint(window.right - 6, window.bottom - 5));
    Pump();
    EXPECT_EQ(edit->GetFirstVisibleLine(), 1);
    EXPECT_EQ(info()[3], 1);
    EXPECT_EQ(m_panel->Take(), std::vector<std::string>{"Command 5 EN_VSCROLL"});
}

TEST_F(MJEditTest, SingleLineScrollsSidewaysOrTakesOnlyWhatFits)
{
    auto scrolling = Make(SingleLine, "", Rect(10, 10, 80, 32));
    scrolling->SetFocus();
    Type("a fairly long line of text");
    EXPECT_EQ(scrolling->GetWindowText(), "a fairly long line of text");
    EXPECT_GT(scrolling->SendMessage(MJEM::GetFirstVisibleLine), 0);
    Keys(MJVK::Home);
    EXPECT_EQ(scrolling->SendMessage(MJEM::GetFirstVisibleLine), 0);
    // The window's own horizontal bar scrolls it too, and the parent hears of it.
    m_panel->Take();
    scrolling->SendMessage(MJMsg::HScroll, MJSB::PageRight);
    EXPECT_GT(scrolling->SendMessage(MJEM::GetFirstVisibleLine), 0);
    scrolling->SendMessage(MJMsg::HScroll, MJSB::Left);
    EXPECT_EQ(scrolling->SendMessage(MJEM::GetFirstVisibleLine), 0);
    // The text is already at its start, so this request moves nothing and is not told. Only two of
    // the three requests appear in the log.
    scrolling->SendMessage(MJMsg::HScroll, MJSB::LineLeft); // already at the start
    EXPECT_EQ(m_panel->Take(), std::vector<std::string>(2, "Command 5 EN_HSCROLL"));

    // Without AutoHScroll the text may not grow wider than the field, and a character is refused
    // by its width, not by a count.
    auto fixed = Make(0, "", Rect(10, 40, 80, 62));
    fixed->SetFocus();
    m_panel->Take();
    unsigned beeps = MJGetMessageBeepCount();
    Type("a fairly long line of text");
    // Each character that would not fit is refused; a narrower one after it may still fit.
    std::string kept = fixed->GetWindowText();
    EXPECT_LT(kept.size(), 26u);
    EXPECT_EQ(kept.substr(0, 8), "a fairly");
    EXPECT_GT(MJGetMessageBeepCount(), beeps);
    // The field is 70 pixels wide. The border takes 2 and the margins 4, which leaves 64 for the
    // text and the caret after it.
    EXPECT_LT(MJFont::DefaultGui().GetTextExtent(kept).cx, 70 - 2 - 4);
    EXPECT_EQ(fixed->SendMessage(MJEM::GetFirstVisibleLine), 0);
    std::vector<std::string> log = m_panel->Take();
    EXPECT_NE(std::find(log.begin(), log.end(), "Command 5 EN_MAXTEXT"), log.end());
}

// Scrolling across stops where the end of the text (and the caret after it) comes in.
TEST_F(MJEditTest, SidewaysRequestsStopAtTheEndOfTheText)
{
    auto scrolling = Make(SingleLine, "", Rect(10, 10, 80, 32));
    scrolling->SetFocus();
    Type("a fairly long line of text");
    // Typing scrolls just far enough to keep the caret after the last character in view. That
    // makes this the furthest position, and the requests below may not go beyond it.
    const std::intptr_t end = scrolling->SendMessage(MJEM::GetFirstVisibleLine);
    ASSERT_GT(end, 0);
    Keys(MJVK::Home);
    m_panel->Take();

    scrolling->SendMessage(MJMsg::HScroll, MJSB::Right);
    EXPECT_EQ(scrolling->SendMessage(MJEM::GetFirstVisibleLine), end);
    for (unsigned request : {MJSB::LineRight, MJSB::PageRight, MJSB::Right})
        scrolling->SendMessage(MJMsg::HScroll, request);
    EXPECT_EQ(scrolling->SendMessage(MJEM::GetFirstVisibleLine), end);
    // Only the first request moved anything.
    EXPECT_EQ(m_panel->Take(), std::vector<std::string>{"Command 5 EN_HSCROLL"});
}

// The parent sees the change before it is shown (EN_UPDATE) and after (EN_CHANGE).
TEST_F(MJEditTest, NotificationOrder)
{
    // A parent that also notes, at the moment of each command, whether the edit still has
    // something to repaint. It has to look inside WindowProc, because after the call the painting
    // is done.
    class Parent : public MJNotificationLogWnd
    {
    public:
        Parent() : MJNotificationLogWnd(MJControlNotificationName) {}
        std::intptr_t WindowProc(MJMessage& msg) override
        {
            // Nothing is noted while m_edit is null, so a test chooses which commands count by
            // setting and clearing it.
            if (msg.message == MJMsg::Command && m_edit)
                m_painted.push_back(m_edit->GetUpdateRegion().IsEmpty());
            return MJNotificationLogWnd::WindowProc(msg);
        }
        MJWnd* m_edit = nullptr;
        std::vector<bool> m_painted;
    };
    Parent parent;
    ASSERT_TRUE(parent.CreateEx(0, PanelClass, "", MJWS::Popup | MJWS::Visible,
                                Rect(100, 100, 400, 300), nullptr));
    auto make = [&](std::uint32_t style, unsigned id, int top)
    {
        auto edit = std::make_unique<MJEdit>();
        EXPECT_TRUE(edit->Create(style | MJWS::Visible, Rect(10, top, 200, top + 60), &parent, id));
        return edit;
    };
    auto single = make(SingleLine, 7, 10);
    auto multi = make(MJES::Multiline, 8, 80);
    // The first painting and the notifications from creating the edits are out of the way before
    // anything is compared.
    parent.UpdateWindow();
    parent.Take();

    single->SetFocus();
    EXPECT_EQ(parent.Take(), std::vector<std::string>{"Command 7 EN_SETFOCUS"});
    parent.m_edit = single.get();
    Type("x");
    EXPECT_EQ(parent.Take(),
              (std::vector<std::string>{"Command 7 EN_UPDATE", "Command 7 EN_CHANGE"}));
    // At EN_UPDATE the edit still has an area waiting to be painted. By the time of EN_CHANGE that
    // area is empty, so the new text is already on the screen.
    EXPECT_EQ(parent.m_painted, (std::vector<bool>{false, true}));
    parent.m_edit = nullptr;

    // A new window text is told by a single line, not by several.
    single->SetWindowText("text");
    EXPECT_EQ(parent.Take(),
              (std::vector<std::string>{"Command 7 EN_UPDATE", "Command 7 EN_CHANGE"}));
    multi->SetWindowText("text");
    EXPECT_EQ(parent.Take(), std::vector<std::string>{});
    // A change by the program is told like one by the user; a refused one is not.
    single->ReplaceSel("!");
    EXPECT_EQ(parent.Take(),
              (std::vector<std::string>{"Command 7 EN_UPDATE", "Command 7 EN_CHANGE"}));
    single->SendMessage(MJEM::SetReadOnly, 1);
    Type("y");
    EXPECT_EQ(parent.Take(), std::vector<std::string>{});

    multi->SetFocus();
    // The edit that loses the focus is heard before the one that gets it.
    EXPECT_EQ(parent.Take(),
              (std::vector<std::string>{"Command 7 EN_KILLFOCUS", "Command 8 EN_SETFOCUS"}));
    parent.DestroyWindow();
}

// What an editable combo box's owner does with its field: Return and Tab take
// the text, Escape puts back the text the field had when it took the focus;
// their key releases and characters are kept from the edit, so that it neither
// beeps nor inserts them. Everything else goes on to the edit.
struct ComboFieldRules
{
    // The messages that reached the rules, in order, including those that were then kept from the
    // edit.
    std::vector<std::string> seen;
    std::string remembered;
    int taken = 0;

    static bool Own(std::uintptr_t key)
    {
        return key == MJVK::Return || key == MJVK::Tab || key == MJVK::Escape;
    }
    // Returns true for a message it has dealt with, which the edit must then not see, and false
    // for one to be passed on. Both ways of subclassing below use it, so that they can be compared
    // on the same behaviour.
    bool Handle(MJEdit& edit, MJMessage& msg, std::intptr_t&)
    {
        switch (msg.message)
        {
        case MJMsg::SetFocus:
            seen.push_back("SetFocus");
            // The text is remembered but the message still goes on, as the edit needs the focus
            // change for itself.
            remembered = edit.GetWindowText();
            return false;
        case MJMsg::KeyDown:
            seen.push_back("KeyDown " + std::to_string(msg.param));
            if (!Own(msg.param))
                return false;
            // Escape puts the old text back first. The line after it then remembers what the field
            // holds, so one statement serves all three keys: with Return and Tab the typed text
            // becomes the one that a later Escape returns to.
            if (msg.param == MJVK::Escape)
                edit.SetWindowText(remembered);
            remembered = edit.GetWindowText();
            ++taken;
            return true;
        case MJMsg::KeyUp:
            return Own(msg.param);
        case MJMsg::Char:
            seen.push_back("Char " + std::to_string(msg.param));
            // A key press also yields a character message. Taking only the key down would leave
            // this character to the edit, which would beep at it or insert it.
            return msg.param == '\r' || msg.param == '\t' || msg.param == 0x1B;
        default:
            return false;
        }
    }
};

// A subclass sees the focus and the keys first and passes on what it does not
// take, both as a class derived from the edit and as a message hook set on an
// edit that another control made (the field, id 1001, of a combo box).
TEST_F(MJEditTest, SubclassSeesFocusAndKeysFirst)
{
    class Derived : public MJEdit
    {
    public:
        ComboFieldRules m_rules;
        std::intptr_t WindowProc(MJMessage& msg) override
        {
            std::intptr_t result = 0;
            return m_rules.Handle(*this, msg, result) ? result : MJEdit::WindowProc(msg);
        }
    };
    // The same steps run for both ways of subclassing, and nothing in the expectations depends on
    // which one is in use.
    for (bool derived : {true, false})
    {
        SCOPED_TRACE(derived ? "derived class" : "message hook");
        // The field is the child of another window, as a combo box's field is.
        MJGuiTestWnd host("host", nullptr);
        ASSERT_TRUE(host.CreateEx(0, ClassName, "", MJWS::Child | MJWS::Visible,
                                  Rect(10, 10, 210, 40), m_panel.get(), 1));
        ComboFieldRules* rules = nullptr;
        std::unique_ptr<MJWnd> made;
        if (derived)
        {
            auto field = std::make_unique<Derived>();
            rules = &field->m_rules;
            made = std::move(field);
        }
        else
            made = MJWindowManager::FindClass("Edit")->factory();
        ASSERT_TRUE(made->CreateEx(0, "Edit", "", SingleLine | MJWS::Child | MJWS::Visible,
                                   Rect(2, 2, 150, 24), &host, 1001));
        ComboFieldRules hooked;
        if (!derived)
        {
            auto* field = dynamic_cast<MJEdit*>(host.GetDlgItem(1001));
            ASSERT_NE(field, nullptr);
            // The address given first identifies the hook. Further down the same address with an
            // empty function takes it off again, which has to happen while both objects still
            // exist.
            field->SetMessageHook(&hooked, [&hooked, field](MJMessage& msg, std::intptr_t& result)
                                  { return hooked.Handle(*field, msg, result); });
            rules = &hooked;
        }
        MJWnd& field = *made;
        field.SetWindowText("100%");
        unsigned beeps = MJGetMessageBeepCount();
        // The field gets its text before the focus, so "100%" is what the rules remember and what
        // Escape brings back.
        field.SetFocus();
        Keys(MJVK::End);
        Type("5");
        EXPECT_EQ(field.GetWindowText(), "100%5");
        Keys(MJVK::Escape);
        EXPECT_EQ(field.GetWindowText(), "100%");
        Keys(MJVK::End);
        // Backspace removes the percent sign and the typing makes "10025". Return then takes that
        // text, and Tab takes it once more. With the Escape before them that makes three taken
        // keys.
        Keys(MJVK::Back);
        Type("25");
        Keys(MJVK::Return);
        Keys(MJVK::Tab);
        EXPECT_EQ(field.GetWindowText(), "10025");
        EXPECT_EQ(rules->remembered, "10025");
        EXPECT_EQ(rules->taken, 3);
        // Return, Tab and Escape made characters that the subclass kept from the edit.
        EXPECT_EQ(MJGetMessageBeepCount(), beeps);
        EXPECT_EQ(rules->seen.front(), "SetFocus");
        // The rules saw the character of Return once, although the edit never did.
        EXPECT_EQ(std::count(rules->seen.begin(), rules->seen.end(), "Char 13"), 1);
        EXPECT_EQ(std::count(rules->seen.begin(), rules->seen.end(), "KeyDown 35"), 2); // End
        // Without the subclass the same key beeps.
        if (!derived)
        {
            field.SetMessageHook(&hooked, {});
            Keys(MJVK::Return);
            EXPECT_EQ(MJGetMessageBeepCount(), beeps + 1);
        }
        // The field goes before its host, whose child it is.
        made.reset();
        host.DestroyWindow();
    }
}

TEST_F(MJEditTest, DialogKeysSelectAllAndLeaveReturnToTheDefaultButton)
{
    MJOSModule module("MJEditTest");
    MJDialogTemplate t;
    t.caption = "Edits";
    t.clientSize = MJDrawSize(300, 200);
    // All controls here are tab stops without a Group style, so the arrow keys could move between
    // them if the edits did not claim those keys.
    const std::uint32_t child = MJWS::Child | MJWS::Visible | MJWS::TabStop | MJWS::Border;
    t.items = {
        {"Edit", "first", 10, child | SingleLine, 0, Rect(10, 10, 200, 32)},
        {"Edit", "second", 11, child | SingleLine, 0, Rect(10, 40, 200, 62)},
        {"Edit", "notes", 12, child | MJES::Multiline, 0, Rect(10, 70, 200, 120)},
        {"Edit", "script", 13, child | MJES::Multiline | MJES::WantReturn, 0,
         Rect(10, 130, 200, 180)},
        {"Button", "OK", 1, child | MJBS::DefPushButton, 0, Rect(210, 10, 290, 33)},
    };
    MJAddDialogTemplate(module, 700, t);
    std::vector<unsigned> commands;
    MJWnd* dialog = MJDialog::CreateDialog(
        module, 700, m_panel.get(),
        [&](MJWnd&, MJMessage& msg, std::intptr_t& result)
        {
            if (msg.message == MJMsg::InitDialog)
            {
                result = 1;
                return true;
            }
            // Edits send their notifications as commands too. A code of 0 keeps only button
            // presses and the commands from Return and Escape.
            if (msg.message == MJMsg::Command && MJCommandCode(msg.param) == 0)
                commands.push_back(MJCommandId(msg.param));
            return false;
        },
        0);
    ASSERT_NE(dialog, nullptr);
    dialog->ShowWindow(MJShow::Show);
    // This message moves the focus the way Tab does, so the text of the first edit gets selected.
    // A plain SetFocus would not go through the dialog.
    dialog->SendMessage(MJMsg::NextDlgCtl, dialog->GetDlgItem(10)->GetHandle(), 1);
    Pump();
    auto* first = static_cast<MJEdit*>(dialog->GetDlgItem(10));
    auto* second = static_cast<MJEdit*>(dialog->GetDlgItem(11));
    auto* notes = static_cast<MJEdit*>(dialog->GetDlgItem(12));
    auto* script = static_cast<MJEdit*>(dialog->GetDlgItem(13));
    EXPECT_EQ(MJWindowManager::GetFocus(), first);
    EXPECT_EQ(Sel(*first), std::make_pair(0, 5));
    Keys(MJVK::Tab);
    EXPECT_EQ(MJWindowManager::GetFocus(), second);
    EXPECT_EQ(Sel(*second), std::make_pair(0, 6));
    Type("typed over");
    EXPECT_EQ(second->GetWindowText(), "typed over");
    // Arrows belong to the edit, not to the group.
    Keys(MJVK::Left);
    EXPECT_EQ(MJWindowManager::GetFocus(), second);
    // A single line has no use for Return, so the dialog presses its default button, id 1.
    Keys(MJVK::Return);
    EXPECT_EQ(commands, std::vector<unsigned>{1});
    // A click gives the focus without selecting.
    Later();
    MJClickAt(*notes, MJDrawPoint(5, 5));
    EXPECT_EQ(Sel(*notes), std::make_pair(0, 0));
    // Several lines alone are not enough to keep Return: without WantReturn it still presses the
    // default button. The next edit has that style and gets a line break instead.
    Keys(MJVK::Return);
    EXPECT_EQ(notes->GetWindowText(), "notes");
    EXPECT_EQ(commands, (std::vector<unsigned>{1, 1}));
    Keys(MJVK::Tab);
    EXPECT_EQ(MJWindowManager::GetFocus(), script);
    Keys(MJVK::End, {MJVK::Control});
    Keys(MJVK::Return);
    EXPECT_EQ(script->GetWindowText(), "script\r\n");
    EXPECT_EQ(commands, (std::vector<unsigned>{1, 1}));
    Keys(MJVK::Escape);
    // Escape sends command 2 although the template contains no button with that id.
    EXPECT_EQ(commands, (std::vector<unsigned>{1, 1, 2}));
    dialog->DestroyWindow();
}

TEST_F(MJEditTest, LooksOfTheKinds)
{
    m_panel->MoveWindow(Rect(100, 100, 350, 270));
    auto selected = Make(SingleLine, "Selected text", Rect(10, 10, 160, 32), true);
    auto password = Make(SingleLine | MJES::Password, "secret", Rect(10, 40, 160, 62), true);
    auto disabled = Make(SingleLine, "Disabled", Rect(10, 70, 160, 92), true);
    auto readOnly = Make(SingleLine | MJES::ReadOnly, "Read-only", Rect(170, 10, 240, 32), true);
    auto multi = Make(MJES::Multiline | MJWS::VScroll,
                      "Several words that wrap onto more lines\r\nand a second line\r\nand a third",
                      Rect(10, 100, 160, 158), true);
    auto right = Make(SingleLine | MJES::Right, "42", Rect(170, 40, 240, 62), true);
    disabled->EnableWindow(false);
    selected->SetFocus();
    // Selects the word "Selected". The highlight must then start right behind the left margin,
    // while the field further right keeps its normal colour.
    selected->SetSel(0, 8);
    Pump();
    m_panel->UpdateWindow();
    MJBitmap shot = MJWindowManager::CaptureWindow(*m_panel);
    std::string why;
    EXPECT_TRUE(MJMatchesReference(shot, ONDREL_CONTROLS_REFERENCES "/EditKinds.png", &why)) << why;

    // Pixel checks that do not rest on the reference: the selection's highlight,
    // the face-coloured background of disabled and read-only edits.
    MJDrawPoint origin = m_panel->ClientToScreen(MJDrawPoint(0, 0));
    // Reads a client point of an edit from the picture of the whole panel. The top byte is
    // dropped, because the system colours are compared without it.
    auto at = [&](MJWnd& w, int x, int y)
    {
        MJDrawPoint p = w.ClientToScreen(MJDrawPoint(x, y));
        return shot.GetPixel(p.x - origin.x, p.y - origin.y) & 0xFFFFFF;
    };
    // Point 3 lies just past the 2-pixel margin and so inside the first selected letter's
    // background. Point 140 is behind the end of the text, where only the background shows.
    EXPECT_EQ(at(*selected, 3, 1), MJGetSysColour(MJSysColour::Highlight));
    EXPECT_EQ(at(*selected, 140, 1), MJGetSysColour(MJSysColour::Window));
    EXPECT_EQ(at(*disabled, 140, 1), MJGetSysColour(MJSysColour::BtnFace));
    EXPECT_EQ(at(*readOnly, 45, 1), MJGetSysColour(MJSysColour::BtnFace));
    EXPECT_GT(multi->GetLineCount(), 2);
}

// The caret is a one-pixel line at the insertion point while the edit has the focus.
TEST_F(MJEditTest, CaretShowsWithTheFocus)
{
    auto edit = Make(SingleLine, "ab");
    auto pixel = [&](int x)
    {
        MJBitmap shot = MJWindowManager::CaptureWindow(*edit);
        return shot.GetPixel(1 + x, 1 + 6) & 0xFFFFFF; // inside the one-pixel border
    };
    // The caret after the text stands at the left margin plus the width of the text, and at the
    // margin itself when it is at the start. Those are the two columns checked below.
    int end = 2 + MJFont::DefaultGui().GetTextExtent("ab").cx;
    edit->SetFocus();
    edit->SetSel(2, 2);
    Pump();
    EXPECT_EQ(pixel(end), MJGetSysColour(MJSysColour::WindowText));
    EXPECT_EQ(pixel(end + 1), MJGetSysColour(MJSysColour::Window));
    edit->SetSel(0, 0);
    Pump();
    EXPECT_EQ(pixel(end), MJGetSysColour(MJSysColour::Window));
    EXPECT_EQ(pixel(2), MJGetSysColour(MJSysColour::WindowText));
    // Without the focus the caret must be erased, not just left standing, so the column it covered
    // shows the background again.
    MJWindowManager::SetFocus(nullptr);
    Pump();
    EXPECT_EQ(pixel(2), MJGetSysColour(MJSysColour::Window));
}

// Margins give a narrow field's room to its text: a text that fits only
// without them is shown from its start, and the control's own margins come
// back on request.
TEST_F(MJEditTest, MarginsGiveTheirRoomToTheText)
{
    const std::string text = "1234";
    const int extent = MJFont::DefaultGui().GetTextExtent(text).cx;
    // Room for the text and the caret after it, but not for the margins too.
    auto edit = std::make_unique<MJEdit>();
    // The field has no border and is two pixels wider than the text. The text and a one-pixel
    // caret need one of them, so a single pixel is left over for margins.
    ASSERT_TRUE(edit->Create(SingleLine | MJWS::Visible, Rect(10, 10, 10 + extent + 2, 32),
                             m_panel.get(), EditId));
    edit->SetWindowText(text);
    // Selecting everything puts the caret at the end. As long as text, caret and margins do not
    // fit together, the field therefore scrolls and its start is cut off.
    edit->SetSel(0, -1);
    // The left margin is in the low 16 bits and the right one above them. Both are 2 by default,
    // 131074 in all.
    EXPECT_EQ(edit->SendMessage(MJEM::GetMargins), 2 | (2 << 16));
    EXPECT_GT(edit->SendMessage(MJEM::GetFirstVisibleLine), 0);

    struct Case
    {
        unsigned which;
        int left, right;
        std::intptr_t margins;
        bool whole;
    };
    // Each case starts from the margins of the one before. A left margin of 3 is too much, and 1
    // uses up the spare pixel exactly. A right margin of 1 added to that is again one pixel too
    // many, so the start of the text goes out of view.
    const Case cases[] = {
        {MJEC::LeftMargin | MJEC::RightMargin, 0, 0, 0, true},
        {MJEC::LeftMargin, 3, 9, 3, false}, // the right one is left as it was
        {MJEC::LeftMargin, 1, 0, 1, true},
        {MJEC::RightMargin, 0, 1, 1 | (1 << 16), false},
        {MJEC::LeftMargin | MJEC::RightMargin, MJEC::UseFontInfo, MJEC::UseFontInfo, 2 | (2 << 16),
         false},
    };
    for (const Case& c : cases)
    {
        edit->SendMessage(MJEM::SetMargins, c.which, c.left | (c.right << 16));
        EXPECT_EQ(edit->SendMessage(MJEM::GetMargins), c.margins) << c.left << "," << c.right;
        EXPECT_EQ(edit->SendMessage(MJEM::GetFirstVisibleLine) == 0, c.whole)
            << c.left << "," << c.right;
    }
}
