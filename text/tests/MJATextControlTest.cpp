// The text edit window driven through the window layer: keys and characters
// typed at the focus, the mouse pressed and dragged at screen points, the
// context menu chosen from with the keyboard, and pictures of the window.
#include "text/MJATextControl.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/draw/MJBitmap.h"
#include "platform/draw/MJDC.h"
#include "platform/gui/MJClipboard.h"
#include "platform/gui/MJInput.h"
#include "platform/gui/MJMessageBeep.h"
#include "platform/gui/MJVirtualKeys.h"
#include "platform/gui/MJWindowManager.h"
#include "platform/gui/testing/MJGuiTestTools.h"
#include "text/MJATextGDIDrawBuffer.h"
#include "ui/MJUIElementMenu.h"
#include "ui/MJUIElementMenuPane.h"
#include "ui/MJUIStandardCommands.h"
#include "ui/MJUIStandardElementSource.h"
#include "ui/testing/MJUITestSupport.h"

namespace
{
using namespace MJUIStandardCommand;

class QuietUndoList : public MJEditor::MJUndoList
{
protected:
    void SendHints(MJEditor::MJUpdateHintList&) override {}
};

// The control with an undo list, as the programs that use it give it one; it
// keeps what its context menu showed.
class TestTextControl : public MJATextControl
{
public:
    MJEditor::MJUndoList* GetUndoList() override { return &m_list; }
    void InitialiseContextMenu(MJUIElementMenu& menu, const MJDrawPoint& point) override
    {
        MJATextControl::InitialiseContextMenu(menu, point);
        m_menu = &menu;
    }
    void TextRightMouseClick(const MJDrawPoint& point, unsigned flags) override
    {
        MJATextControl::TextRightMouseClick(point, flags);
        m_menu = nullptr; // it lived for the click
    }

    QuietUndoList m_list;
    MJUIElementMenu* m_menu = nullptr;
};

std::string Text(const MJATextFlow& flow)
{
    MJATextFlow copy(flow);
    copy.SetSelection(0, copy.GetLength());
    return static_cast<const char*>(copy.GetSelectedText());
}

std::string Selected(const MJATextFlow& flow)
{
    return static_cast<const char*>(flow.GetSelectedText());
}

class MJATextControlTest : public MJUIGuiTest
{
protected:
    void SetUp() override
    {
        MJUIGuiTest::SetUp();
        MJClipboard::Reset();
        MJAutoPtr2<MJUIElementSource> standard(new MJUIStandardElementSource());
        Manager().AddElementSource(standard);
        ASSERT_TRUE(m_parent.CreateEx(0, ClassName, "", MJWS::Popup | MJWS::Visible,
                                      Rect(0, 0, 400, 300), nullptr));
        MakeControl(Rect(10, 10, 310, 210));
    }
    void TearDown() override
    {
        MJMessageQueue::SetPreTranslateHook({});
        m_control.reset();
        MJClipboard::Reset();
        MJUIGuiTest::TearDown();
    }
    void MakeControl(const MJDrawRect& rect)
    {
        m_control = std::make_unique<TestTextControl>();
        ASSERT_TRUE(m_control->Create(MJWS::Visible, rect, &m_parent, 100));
        Pump();
    }
    MJATextFormattedFlow& Flow() { return *m_control->GetText(); }
    std::string LastCommand()
    {
        const MJEditor::MJUndoList& list = m_control->m_list;
        return static_cast<const char*>(
            list.GetCommandDescription(list.GetCurrentCommandIndex() - 1));
    }
    void Fill(const char* text)
    {
        Flow().SetSelection(0, Flow().GetLength());
        Flow().ReplaceSelection(text);
        Flow().SetSelection(0, 0);
        m_control->UpdateFromText();
    }
    // The screen point over an index of the text.
    MJDrawPoint ScreenPointOf(int index)
    {
        const MJDrawRect rect = Flow().GetCharacterRect(index, MJATextFlow::IndexStart);
        const MJDrawPoint scroll = m_control->GetScrollPosition();
        return m_control->ClientToScreen(
            MJDrawPoint(rect.left - scroll.x, (rect.top + rect.bottom) / 2 - scroll.y));
    }
    void Focus()
    {
        const MJDrawRect client = m_control->GetClientRect();
        MJClickAt(*m_control, MJDrawPoint(client.Width() / 2, client.Height() / 2));
        ASSERT_EQ(MJWindowManager::GetFocus(), m_control.get());
    }
    // A key pressed with the modifiers held while it is handled.
    void Key(unsigned key, std::initializer_list<unsigned> held = {}) { MJPressKey(key, held); }
    void Type(const char* text)
    {
        MJInput::TypeText(text);
        Pump();
    }
    void Drag(MJDrawPoint from, MJDrawPoint to)
    {
        MJInput::MouseDown(MJMouseButton::Left, from);
        MJInput::MouseMove(MJDrawPoint((from.x + to.x) / 2, (from.y + to.y) / 2));
        MJInput::MouseMove(to);
        MJInput::MouseUp(MJMouseButton::Left, to);
        Pump();
    }
    // Right-clicks the text and chooses the context menu's item with the
    // keyboard (the keys wait in the queue for the menu's own loop).
    void ChooseFromContextMenu(MJDrawPoint screen, int item)
    {
        MJInput::Click(MJMouseButton::Right, screen);
        for (int i = 0; i <= item; ++i)
            MJInput::KeyPress(MJVK::Down);
        MJInput::KeyPress(MJVK::Return);
        Pump();
    }

    MJGuiTestWnd m_parent{"parent", nullptr};
    std::unique_ptr<TestTextControl> m_control;
};

TEST_F(MJATextControlTest, TypedKeysEditTheFlowAndShiftArrowsSelect)
{
    Focus();
    Type("Hello world");
    EXPECT_EQ(Text(Flow()), "Hello world");
    MJInput::KeyPress(MJVK::Return);
    Pump();
    Type("two");
    EXPECT_EQ(Text(Flow()), "Hello world\ntwo") << "Enter inserts a line feed";

    for (int i = 0; i < 3; ++i)
        Key(MJVK::Left, {MJVK::Shift});
    EXPECT_EQ(Selected(Flow()), "two");
    Key(MJVK::Up, {MJVK::Shift});
    EXPECT_EQ(Flow().GetSelectionAnchour(), 15);
    EXPECT_EQ(Flow().GetSelectionActive(), 0) << "up from the line's start: the first line's";
    Key(MJVK::Left, {MJVK::Control, MJVK::Shift});
    EXPECT_EQ(Flow().GetSelectionActive(), 0);
    Key(MJVK::Right, {MJVK::Control, MJVK::Shift});
    EXPECT_EQ(Selected(Flow()), "world\ntwo") << "Ctrl+Shift+Right: a word and its space";

    // Typing over the selection replaces it; Backspace takes the character
    // before the caret.
    Type("X");
    EXPECT_EQ(Text(Flow()), "Hello X");
    MJInput::KeyPress(MJVK::Back);
    Pump();
    EXPECT_EQ(Text(Flow()), "Hello ");
    EXPECT_EQ(LastCommand(), "Delete");
}

TEST_F(MJATextControlTest, EdgesBeepThroughTheWindowAndChangeNothing)
{
    Focus();
    Type("ab");
    Key(MJVK::Home, {MJVK::Control});
    const unsigned beeps = MJGetMessageBeepCount();
    Key(MJVK::Back);
    Key(MJVK::Left);
    Key(MJVK::Prior);
    Key(MJVK::Next);
    Key(MJVK::End, {MJVK::Control});
    Key(MJVK::Delete);
    Key(MJVK::Right);
    EXPECT_EQ(MJGetMessageBeepCount(), beeps + 6u);
    EXPECT_EQ(Text(Flow()), "ab");
    EXPECT_EQ(Flow().GetSelectionActive(), 2);
    // Codes that are no character are refused out loud, not stored.
    MJInput::KeyDown(0, 0xD800);
    MJInput::KeyUp(0);
    Pump();
    EXPECT_EQ(MJGetMessageBeepCount(), beeps + 7u);
    EXPECT_EQ(Text(Flow()), "ab");
}

// Characters beyond ASCII go into the text as UTF-8, and the editing keys
// step over each of them whole.
TEST_F(MJATextControlTest, TakesEveryCharacterTypedAndEditsItWhole)
{
    Focus();
    const unsigned beeps = MJGetMessageBeepCount();
    for (std::uint32_t c : {0x00E9u, 0x00DFu, 0x65E5u, 0x672Cu, 0x1F600u})
    {
        MJInput::KeyDown(0, c);
        MJInput::KeyUp(0);
    }
    Type("!");
    Pump();
    const std::string typed = "\xC3\xA9\xC3\x9F\xE6\x97\xA5\xE6\x9C\xAC\xF0\x9F\x98\x80!";
    EXPECT_EQ(Text(Flow()), typed);
    EXPECT_EQ(MJGetMessageBeepCount(), beeps);
    EXPECT_EQ(LastCommand(), "Typing");

    // Left and Right step a character, Shift+Left selects one.
    const struct
    {
        unsigned key;
        int active;
    } steps[] = {{MJVK::Left, 14}, {MJVK::Left, 10}, {MJVK::Left, 7},  {MJVK::Left, 4},
                 {MJVK::Left, 2},  {MJVK::Left, 0},  {MJVK::Right, 2}, {MJVK::Right, 4}};
    Key(MJVK::End, {MJVK::Control});
    EXPECT_EQ(Flow().GetSelectionActive(), 15);
    for (const auto& step : steps)
    {
        Key(step.key);
        EXPECT_EQ(Flow().GetSelectionActive(), step.active);
    }
    Key(MJVK::Left, {MJVK::Shift});
    EXPECT_EQ(Selected(Flow()), "\xC3\x9F");

    // Back and Delete take a whole character. Right leaves the selection one
    // character past its end.
    Key(MJVK::Right);
    EXPECT_EQ(Flow().GetSelectionActive(), 7);
    Key(MJVK::Back);
    EXPECT_EQ(Text(Flow()), "\xC3\xA9\xC3\x9F\xE6\x9C\xAC\xF0\x9F\x98\x80!");
    Key(MJVK::Delete);
    EXPECT_EQ(Text(Flow()), "\xC3\xA9\xC3\x9F\xF0\x9F\x98\x80!");
    Key(MJVK::End, {MJVK::Control});
    Key(MJVK::Left);
    Key(MJVK::Back);
    EXPECT_EQ(Text(Flow()), "\xC3\xA9\xC3\x9F!");

    // A lone byte that starts no character is stepped over on its own.
    Fill("a\xC3z\xA9");
    Key(MJVK::End, {MJVK::Control});
    Key(MJVK::Back);
    EXPECT_EQ(Text(Flow()), "a\xC3z");
    Key(MJVK::Left);
    EXPECT_EQ(Flow().GetSelectionActive(), 2);
    Key(MJVK::Left);
    EXPECT_EQ(Flow().GetSelectionActive(), 1);
}

TEST_F(MJATextControlTest, AShiftArrowTypedAheadSelectsThoughShiftIsUpByThen)
{
    Focus();
    Type("abc");
    // The whole key sequence waits in the queue before any of it is handled.
    MJInput::KeyDown(MJVK::Shift);
    MJInput::KeyPress(MJVK::Left);
    MJInput::KeyUp(MJVK::Shift);
    Pump();
    EXPECT_EQ(Selected(Flow()), "c");
}

TEST_F(MJATextControlTest, TheMouseSelectsByDraggingShiftClickAndDoubleClick)
{
    Fill("alpha beta gamma");
    Drag(ScreenPointOf(6), ScreenPointOf(10));
    EXPECT_EQ(MJWindowManager::GetFocus(), m_control.get()) << "a press takes the focus";
    EXPECT_EQ(Flow().GetSelectionAnchour(), 6);
    EXPECT_EQ(Flow().GetSelectionActive(), 10);
    EXPECT_EQ(MJWindowManager::GetCapture(), nullptr);
    EXPECT_EQ(m_control->GetDragOperation(), MJATextEditController::DragNone);
    // The pointer shows an arrow over the selection and the I-beam elsewhere.
    MJInput::MouseMove(ScreenPointOf(8));
    Pump();
    EXPECT_EQ(MJWindowManager::GetCursor().GetStandard(), MJStandardCursor::Arrow);
    MJInput::MouseMove(ScreenPointOf(13));
    Pump();
    EXPECT_EQ(MJWindowManager::GetCursor().GetStandard(), MJStandardCursor::IBeam);

    // A click elsewhere collapses it; Shift+click extends from the anchor.
    MJInput::Click(MJMouseButton::Left, ScreenPointOf(2));
    Pump();
    EXPECT_FALSE(Flow().IsSelection());
    MJInput::KeyDown(MJVK::Shift);
    MJInput::Click(MJMouseButton::Left, ScreenPointOf(5));
    Pump();
    MJInput::KeyUp(MJVK::Shift);
    Pump();
    EXPECT_EQ(Selected(Flow()), "pha");

    // A double click selects the word under it.
    MJOSClock::AdvanceTestTime(1000);
    MJInput::Click(MJMouseButton::Left, ScreenPointOf(13));
    MJInput::Click(MJMouseButton::Left, ScreenPointOf(13));
    Pump();
    EXPECT_EQ(Selected(Flow()), "gamma");

    // Dragging the selection onto the start moves it there, as one command.
    MJOSClock::AdvanceTestTime(1000);
    Drag(ScreenPointOf(14), ScreenPointOf(0));
    EXPECT_EQ(Text(Flow()), "gammaalpha beta ");
    EXPECT_EQ(LastCommand(), "Drag and Drop");
}

TEST_F(MJATextControlTest, EscapeAndLostCaptureCancelADrag)
{
    Fill("alpha beta gamma");
    MJInput::MouseDown(MJMouseButton::Left, ScreenPointOf(0));
    MJInput::MouseMove(ScreenPointOf(8));
    Pump();
    ASSERT_EQ(Flow().GetSelectionActive(), 8);
    MJInput::KeyPress(MJVK::Escape);
    Pump();
    EXPECT_EQ(m_control->GetDragOperation(), MJATextEditController::DragNone);
    EXPECT_FALSE(Flow().IsSelection()) << "the selection collapses to its active end";
    EXPECT_EQ(Flow().GetSelectionActive(), 8);
    EXPECT_EQ(MJWindowManager::GetCapture(), nullptr);
    // The release after the cancel is nobody's business.
    MJInput::MouseUp(MJMouseButton::Left, ScreenPointOf(12));
    Pump();
    EXPECT_EQ(Flow().GetSelectionActive(), 8);
    EXPECT_TRUE(LastCommand().empty());
}

TEST_F(MJATextControlTest, ADragHeldBelowTheWindowScrollsOnTheClock)
{
    MakeControl(Rect(10, 10, 130, 90));
    Focus();
    Type("a");
    for (int i = 0; i < 14; ++i)
    {
        MJInput::KeyPress(MJVK::Return);
        MJInput::TypeText("b");
    }
    Pump();
    Key(MJVK::Home, {MJVK::Control});
    ASSERT_EQ(m_control->GetScrollPosition().y, 0);

    // Pressed on the first line and held still below the window.
    const MJDrawRect client = m_control->GetClientRect();
    MJInput::MouseDown(MJMouseButton::Left, ScreenPointOf(0));
    MJInput::MouseMove(m_control->ClientToScreen(MJDrawPoint(20, client.bottom + 5)));
    Pump();
    const int scrolled = m_control->GetScrollPosition().y;
    const int active = Flow().GetSelectionActive();
    // Without time nothing moves; with it the view and the selection follow.
    Pump();
    EXPECT_EQ(m_control->GetScrollPosition().y, scrolled);
    MJOSClock::AdvanceTestTime(300);
    Pump();
    EXPECT_GT(m_control->GetScrollPosition().y, scrolled);
    EXPECT_GT(Flow().GetSelectionActive(), active);
    EXPECT_EQ(Flow().GetSelectionAnchour(), 0);

    // The release ends the drag and the scrolling with it.
    MJInput::MouseUp(MJMouseButton::Left,
                     m_control->ClientToScreen(MJDrawPoint(20, client.bottom + 5)));
    Pump();
    const int after = m_control->GetScrollPosition().y;
    MJOSClock::AdvanceTestTime(1000);
    Pump();
    EXPECT_EQ(m_control->GetScrollPosition().y, after);
    EXPECT_EQ(MJWindowManager::GetCapture(), nullptr);
}

TEST_F(MJATextControlTest, TheContextMenuCutsCopiesAndPastesThroughTheClipboard)
{
    Fill("one two three");
    Focus();
    const std::vector<std::string> expected = {"Cut", "Copy", "Paste"};
    // What the menu shows while it is open.
    std::vector<std::string> shown;
    MJMessageQueue::SetPreTranslateHook(
        [&](MJMessage& msg)
        {
            if (shown.empty() && m_control->m_menu != nullptr &&
                m_control->m_menu->GetPane() != nullptr)
            {
                MJUIElementMenu& menu = *m_control->m_menu;
                for (int i = 0; i < menu.GetTotalItems(); ++i)
                    shown.push_back(std::string(menu.GetItemSetText(i)) +
                                    (menu.GetItemEnabled(i) ? "" : " (disabled)"));
            }
            return MJMessageQueue::PreTranslateMessage(msg);
        });

    // No selection: Cut and Copy are disabled; Paste too with nothing on
    // the clipboard. The right click leaves the caret alone.
    Flow().SetSelection(4, 4);
    MJInput::Click(MJMouseButton::Right, ScreenPointOf(8));
    MJInput::KeyPress(MJVK::Escape);
    Pump();
    ASSERT_EQ(shown.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(shown[i], expected[i] + " (disabled)");
    EXPECT_EQ(Flow().GetSelectionActive(), 4);

    // Cut "two " through the menu; the right click does not move the selection.
    Flow().SetSelection(4, 8);
    shown.clear();
    ChooseFromContextMenu(ScreenPointOf(1), 0);
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0], expected[0]);
    EXPECT_EQ(shown[1], expected[1]);
    EXPECT_EQ(Text(Flow()), "one three");
    EXPECT_TRUE(MJClipboard::IsFormatAvailable(MJClipboardFormat::Text));
    EXPECT_EQ(LastCommand(), "Delete");

    // Paste it at the end, then copy "one" and paste over "three".
    Key(MJVK::End, {MJVK::Control});
    shown.clear();
    ChooseFromContextMenu(ScreenPointOf(2), 2);
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[2], expected[2]) << "text on the clipboard enables Paste";
    EXPECT_EQ(Text(Flow()), "one threetwo ");
    EXPECT_EQ(LastCommand(), "Paste");
    Flow().SetSelection(0, 3);
    ChooseFromContextMenu(ScreenPointOf(1), 1);
    Flow().SetSelection(4, 9);
    ChooseFromContextMenu(ScreenPointOf(1), 2);
    EXPECT_EQ(Text(Flow()), "one onetwo ");
    EXPECT_EQ(MJWindowManager::GetFocus(), m_control.get()) << "the focus comes back";
}

TEST_F(MJATextControlTest, TheCaretIsScrolledIntoView)
{
    // A client area smaller than the page (200 x 300 by default).
    MakeControl(Rect(10, 10, 130, 90));
    const MJDrawRect client = m_control->GetClientRect();
    ASSERT_LT(client.Height(), 300);
    Focus();
    EXPECT_FALSE(m_control->GetCaretRect().IsEmpty()) << "the focus brings the caret";

    // Lines below the client: the caret's bottom is brought to the client's.
    Type("a");
    for (int i = 0; i < 12; ++i)
    {
        MJInput::KeyPress(MJVK::Return);
        MJInput::TypeText("b");
    }
    Pump();
    const int last = Flow().GetLength();
    const MJDrawRect caretInText = Flow().GetCharacterRect(last, Flow().GetInsertionType());
    ASSERT_GT(caretInText.bottom, client.bottom);
    EXPECT_EQ(m_control->GetScrollPosition().y, caretInText.bottom - client.bottom);
    EXPECT_EQ(m_control->GetCaretRect().bottom, client.bottom);
    EXPECT_EQ(m_control->GetScrollPosition().x, 0);

    // Back to the start: the caret's top comes to the client's top.
    Key(MJVK::Home, {MJVK::Control});
    EXPECT_EQ(m_control->GetScrollPosition().y, 0);

    // A line longer than the client is wide: the caret keeps 10 pixels from
    // the right edge.
    Type("cccccccccccccccccccccccc");
    const MJDrawRect wide =
        Flow().GetCharacterRect(Flow().GetSelectionActive(), Flow().GetInsertionType());
    ASSERT_GT(wide.left + 2, client.right - 10);
    EXPECT_EQ(m_control->GetCaretRect().right, client.right - 10);
    EXPECT_EQ(m_control->GetScrollPosition().x, wide.left + 2 - (client.right - 10));
}

TEST_F(MJATextControlTest, ANarrowClientKeepsTheCaretHalfItsWidthFromTheEdges)
{
    MakeControl(Rect(10, 10, 40, 90));
    const MJDrawRect client = m_control->GetClientRect();
    ASSERT_LT(client.Width(), 20) << "the bars take most of the window";
    Fill("abcdefghijklmnop");
    Focus();
    Key(MJVK::End);
    const int half = client.Width() / 2;
    EXPECT_EQ(m_control->GetCaretRect().right, client.right - half);
    // Left again, one step at a time: the caret stops half the width in from
    // the left edge once the view has to follow it.
    for (int i = 0; i < 10; ++i)
        Key(MJVK::Left);
    ASSERT_GT(m_control->GetScrollPosition().x, 0);
    EXPECT_EQ(m_control->GetCaretRect().left, client.left + half);
}

TEST_F(MJATextControlTest, TheFocusMakesAndHidesTheCaret)
{
    Fill("some words");
    Focus();
    Key(MJVK::End);
    const MJDrawRect shown = m_control->GetCaretRect();
    ASSERT_FALSE(shown.IsEmpty());
    EXPECT_EQ(shown.Width(), 2);

    m_parent.SetFocus();
    EXPECT_TRUE(m_control->GetCaretRect().IsEmpty()) << "losing the focus hides the caret";
    // The flow is changed meanwhile; the focus coming back shows the caret at
    // the active end.
    Flow().SetSelection(0, 2);
    MJUIRecordingTarget view("view");
    m_control->GetNotificationTarget()->SetParentTarget(&view);
    m_control->SetFocus();
    EXPECT_EQ(view.GetActiveChild(), m_control->GetNotificationTarget())
        << "the focus makes the control its parent target's active child";
    const MJDrawRect expected = Flow().GetCharacterRect(2, Flow().GetInsertionType());
    EXPECT_EQ(m_control->GetCaretRect().left, expected.left);
    EXPECT_EQ(m_control->GetCaretRect().top, expected.top);
    m_control->GetNotificationTarget()->SetParentTarget(nullptr);
}

TEST_F(MJATextControlTest, AGoneControlIsNoLongerATarget)
{
    Fill("text");
    Flow().SetSelection(0, 2);
    Manager().AddNotificationTarget(m_control->GetNotificationTarget(), 0);
    EXPECT_TRUE(Manager().NotifyTargets(MJUIStandardElementSource::ms_guid, EditCopy,
                                        MJUIEventNotification::EventCommand));
    EXPECT_TRUE(MJClipboard::IsFormatAvailable(MJClipboardFormat::Text));
    m_control.reset();
    EXPECT_FALSE(Manager().NotifyTargets(MJUIStandardElementSource::ms_guid, EditCopy,
                                         MJUIEventNotification::EventCommand));
}

TEST_F(MJATextControlTest, OutsideTextIsShownThroughTheOwnBufferWhenNoneIsGiven)
{
    MJATextFormattedFlow outside;
    outside.SetSelection(0, 0);
    MJATextDrawBufferOutput* own = m_control->GetOutput();
    MJATextFormattedFlow* ownText = m_control->GetText();

    m_control->DetachExternalText();
    EXPECT_EQ(m_control->GetText(), ownText)
        << "detaching with the own flow in use changes nothing";

    m_control->AttachExternalText(&outside, nullptr);
    EXPECT_EQ(m_control->GetText(), &outside);
    EXPECT_EQ(m_control->GetOutput(), own);
    EXPECT_EQ(outside.GetTextDrawInfo(), own);
    Focus();
    Type("xy");
    EXPECT_EQ(Text(outside), "xy") << "the outside flow is the one edited";

    MJATextGDIDrawBuffer other;
    m_control->AttachExternalText(&outside, &other);
    EXPECT_EQ(outside.GetTextDrawInfo(), &other);
    m_control->DetachExternalText();
    EXPECT_EQ(m_control->GetText(), ownText);
    EXPECT_EQ(m_control->GetOutput(), own);
    EXPECT_EQ(ownText->GetTextDrawInfo(), own);
    EXPECT_EQ(Text(*ownText), "");

    // A control that goes while showing the outside flow through its own
    // buffer takes the buffer out of the flow, which outlives it.
    m_control->AttachExternalText(&outside, nullptr);
    m_control.reset();
    EXPECT_EQ(outside.GetTextDrawInfo(), nullptr);
    outside.SetSelection(0, 2);
    outside.ReplaceSelection("after");
    EXPECT_EQ(Text(outside), "after");
}

TEST_F(MJATextControlTest, TheBackBufferFollowsTheClientSize)
{
    m_control->UpdateWindow();
    const MJImage2& buffer = m_control->GetBackBuffer();
    const MJDrawRect client = m_control->GetClientRect();
    EXPECT_EQ(buffer.GetWidth(), client.Width());
    const MJDC* first = buffer.GetDIBSectionHDC();
    m_control->Invalidate(false);
    m_control->UpdateWindow();
    EXPECT_EQ(buffer.GetDIBSectionHDC(), first) << "painting at the same size reuses it";

    m_control->SetWindowPos(MJZPlace::Keep, nullptr, Rect(0, 0, 200, 120), MJSWP::NoMove);
    m_control->UpdateWindow();
    const MJDrawRect smaller = m_control->GetClientRect();
    EXPECT_EQ(buffer.GetWidth(), smaller.Width());
    EXPECT_EQ(std::abs(buffer.GetHeight()), smaller.Height());
}

TEST_F(MJATextControlTest, PictureOfStyledTextWithASelection)
{
    m_control->SetBackgroundColour(MJRGB(255, 255, 240));
    Fill("Styled text: bold, italic and red.\nA second paragraph.");
    const auto style = [&](int from, int to, const std::function<void(MJATextItemStyle&)>& set)
    {
        MJAutoInterface2<MJATextItemStyle> change(new MJATextItemStyle(false));
        set(*change);
        Flow().SetSelection(from, to);
        Flow().SetItemStyle(change);
    };
    style(13, 17, [](MJATextItemStyle& s) { s.SetBold(true); });
    style(19, 25, [](MJATextItemStyle& s) { s.SetItalic(true); });
    style(30, 33, [](MJATextItemStyle& s) { s.SetColour(MJRGB(200, 0, 0)); });
    Focus();
    Flow().SetSelection(7, 17);
    m_control->UpdateFromText();
    m_control->UpdateWindow();

    const MJBitmap picture = MJWindowManager::CaptureWindow(*m_control);
    ASSERT_GT(picture.GetWidth(), 0);
    std::string why;
    EXPECT_TRUE(
        MJMatchesReference(picture, ONDREL_TEXT_REFERENCES "/MJATextControl.window.png", &why))
        << why;
}
} // namespace

// The wheel over the text scrolls it by three lines a notch, as its bar's
// arrows would, and stops at either end; the parent gets nothing.
TEST_F(MJATextControlTest, TheWheelScrollsTheText)
{
    MakeControl(Rect(10, 10, 130, 90));
    Focus();
    ASSERT_EQ(m_control->GetScrollPosition().y, 0);
    const MJDrawPoint over = m_control->ClientToScreen(MJDrawPoint(20, 20));
    const int notch = MJWheel::LinesPerNotch * MJATextControl::ScrollLine;
    m_parent.m_last.clear();

    MJInput::MouseWheel(-MJWheel::Delta, over);
    Pump();
    EXPECT_EQ(m_control->GetScrollPosition().y, notch);
    // Half a notch each way: one line down, then it turns back and goes up.
    MJInput::MouseWheel(-MJWheel::Delta / 2, over);
    Pump();
    EXPECT_EQ(m_control->GetScrollPosition().y, notch + MJATextControl::ScrollLine);
    MJInput::MouseWheel(MJWheel::Delta, over);
    Pump();
    EXPECT_EQ(m_control->GetScrollPosition().y, MJATextControl::ScrollLine);

    // Far down it stops where the bar's Bottom does; far up at the top.
    for (int i = 0; i < 20; ++i)
        MJInput::MouseWheel(-MJWheel::Delta, over);
    Pump();
    const int last = m_control->GetScrollPosition().y;
    EXPECT_GT(last, notch);
    m_control->SendMessage(MJMsg::VScroll, MJSB::Top);
    m_control->SendMessage(MJMsg::VScroll, MJSB::Bottom);
    EXPECT_EQ(m_control->GetScrollPosition().y, last);
    for (int i = 0; i < 20; ++i)
        MJInput::MouseWheel(MJWheel::Delta, over);
    Pump();
    EXPECT_EQ(m_control->GetScrollPosition().y, 0);
    EXPECT_EQ(m_control->GetScrollPosition().x, 0);
    EXPECT_EQ(m_parent.m_last.count(MJMsg::MouseWheel), 0u);
}
