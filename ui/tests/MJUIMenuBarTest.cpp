/*
 * Drives a menu bar of four menus and a command button with simulated mouse, keys, focus changes
 * and test time, and checks which panes show, where focus and capture are, and which commands are
 * reported. The fixture builds the bar and puts the focus on the view, so a test can tell that
 * menu tracking has ended when the focus is back there and the capture is free. Small helpers turn
 * the state of bar, panes and notification target into plain lists and strings to compare. The
 * last two tests turn to the document window buttons at the bar's right end, their places and
 * their tips.
 */
#include <string>
#include <vector>

#include "platform/controls/MJToolTip.h"
#include "platform/draw/MJFont.h"
#include "platform/draw/MJSystemTables.h"
#include "platform/gui/MJVirtualKeys.h"
#include "ui/MJUIElementMenu.h"
#include "ui/MJUIElementMenuPane.h"
#include "ui/MJUIToolBar.h"
#include "ui/tests/MJUIToolBarTestSupport.h"

namespace
{
// The menu bar of these tests: four menus (the fourth with a lower-case
// mnemonic) and a command button.
struct MenuSpec
{
    // The ampersand stands before the mnemonic letter.
    const char* text;
    std::vector<std::pair<int, const char*>> items;
};
// The position in this table is also the index of the menu's button on the bar, as SetUp appends
// the menus in this order.
const MenuSpec Menus[] = {
    {"&File", {{1, "New"}, {2, "Open"}}},
    {"&Edit", {{3, "Cut"}}},
    {"&Window", {{4, "Next"}}},
    {"&help", {{5, "About"}}},
};
constexpr int MenuCount = 4;
// The menus take indices 0 to 3, so the command added after them has index 4. Both constants must
// follow a change to the table.
constexpr int RunButton = 4;

class MJUIMenuBarTest : public MJUIToolBarTestBase
{
protected:
    void SetUp() override
    {
        MJUIToolBarTestBase::SetUp();
        CreateBar();
        for (const MenuSpec& spec : Menus)
        {
            auto* menu = new MJUIElementMenu();
            menu->SetSourceGUID(ToolBarTestGUID());
            menu->SetElementMenuText(spec.text);
            for (auto [id, text] : spec.items)
            {
                MJAutoPtr2<MJUIElement> command(new ToolBarTestCommand(id, text, text));
                command->SetDefaultEnable(true);
                menu->InsertUIElement(command, menu->GetTotalItems());
            }
            MJAutoPtr2<MJUIElementMenu> holder(menu);
            m_bar->InsertUIMenu(holder, m_bar->GetTotalUIElements());
        }
        AddCommand(9, "Run", "", MJRGB(255, 0, 0));
        // The view starts with the focus, and the tests expect it back there when a menu closes.
        m_view->SetFocus();
        Pump();
    }

    MJUIElementMenu* Menu(int index)
    {
        // The cast holds for indices below MenuCount only; the button after them is a plain
        // command.
        return static_cast<MJUIElementMenu*>(m_bar->GetUIElement(index));
    }
    // The indices of the menus whose panes show.
    std::vector<int> Open()
    {
        std::vector<int> open;
        // A pane may exist and be hidden, so both are asked. The result is in ascending order, and
        // an empty list means that no menu is open.
        for (int i = 0; i < MenuCount; ++i)
            if (Menu(i)->GetPane() && Menu(i)->GetPane()->IsWindowVisible())
                open.push_back(i);
        return open;
    }
    bool Pressed(int index)
    {
        // The message wants the button's command number, not its index, hence the detour through
        // the native button.
        return m_bar->SendMessage(MJTB::IsButtonPressed,
                                  static_cast<std::uintptr_t>(NativeButton(index).command)) == 1;
    }
    // The item's middle on the screen while its menu is open.
    MJDrawPoint ItemOnScreen(int menu, int item)
    {
        MJDrawRect rect = Menu(menu)->GetElementRect(Menu(menu)->GetElement(item));
        return MJDrawPoint((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    }
    // The commands the target was told of (opening a menu also tells it of
    // the menu and its items' updates).
    std::vector<std::string> Commands()
    {
        std::vector<std::string> commands;
        // The target's texts for chosen commands end in 1 after the colon: choosing command 2
        // gives "2:1".
        for (const std::string& text : m_target.Texts())
            if (text.ends_with(":1"))
                commands.push_back(text);
        return commands;
    }
    std::string ShownTip()
    {
        auto* tip = static_cast<MJToolTip*>(
            MJWnd::FromHandle(static_cast<MJWindowHandle>(m_bar->SendMessage(MJTB::GetToolTips))));
        // A missing tip window and a hidden one both give the empty string.
        return tip && tip->IsWindowVisible() ? tip->GetShownText() : "";
    }
    MJWnd* MDIButton(unsigned type)
    {
        // The buttons are found by their type as child id: 1 minimises, 2 restores, 3 closes. The
        // class name keeps another kind of child with the same id from passing for one.
        MJWnd* button = m_bar->GetDlgItem(type);
        return button && button->GetClassName() == "Button" ? button : nullptr;
    }
};
} // namespace

TEST_F(MJUIMenuBarTest, MenuButtonsAreAsWideAsTheirTextAndEightPixels)
{
    MJFont font = MJFont::DefaultGui();
    for (int i = 0; i < MenuCount; ++i)
    {
        SCOPED_TRACE(Menus[i].text);
        // The text goes into the measurement as the table has it, with its ampersand.
        EXPECT_EQ(ItemRect(i).Width(), font.GetTextExtent(Menus[i].text).cx + 8);
        EXPECT_EQ(NativeButton(i).bitmap, -1);
    }
}

TEST_F(MJUIMenuBarTest, APressOpensAMenuAndTheMouseSwitchesMenusOverTheBar)
{
    // The button is pressed but not yet released, which shows that the press alone opens the menu.
    Press(*m_bar, ItemCentre(0));
    EXPECT_EQ(Open(), (std::vector<int>{0}));
    EXPECT_TRUE(Pressed(0));
    // The bar, not the pane, holds capture and focus, so mouse and keys reach the bar while a menu
    // is open.
    EXPECT_EQ(MJWindowManager::GetCapture(), m_bar.get());
    EXPECT_EQ(MJWindowManager::GetFocus(), m_bar.get());
    // Below the button, two pixels lower.
    MJDrawRect item = ItemRect(0);
    EXPECT_EQ(Menu(0)->GetPane()->GetWindowRect().TopLeft(),
              m_bar->ClientToScreen(MJDrawPoint(item.left, item.bottom + 2)));
    Release(*m_bar, ItemCentre(0));
    EXPECT_EQ(Open(), (std::vector<int>{0})) << "releasing over the button keeps the menu";

    MoveTo(*m_bar, ItemCentre(1));
    EXPECT_EQ(Open(), (std::vector<int>{1}));
    EXPECT_FALSE(Pressed(0));
    EXPECT_TRUE(Pressed(1));
    EXPECT_EQ(m_bar->SendMessage(MJTB::GetHotItem), 1);
    // Off the bar and the menu the open menu stays, even nearer another button.
    MoveTo(*m_view, MJDrawPoint(ItemCentre(2).x, 200));
    EXPECT_EQ(Open(), (std::vector<int>{1}));
    EXPECT_EQ(m_bar->SendMessage(MJTB::GetHotItem), 1) << "the open menu's button stays hot";

    // A command button under the mouse ends the tracking without a command.
    MoveTo(*m_bar, ItemCentre(RunButton));
    EXPECT_TRUE(Open().empty());
    EXPECT_FALSE(Pressed(1));
    EXPECT_EQ(m_bar->SendMessage(MJTB::GetHotItem), -1);
    EXPECT_EQ(MJWindowManager::GetCapture(), nullptr);
    EXPECT_EQ(MJWindowManager::GetFocus(), m_view.get());
    EXPECT_TRUE(Commands().empty());
}

TEST_F(MJUIMenuBarTest, ACommandChosenWithTheMouseRunsAfterTheMenuHasGone)
{
    std::vector<std::string> seen;
    // Called at the moment of the notification, it records whether a pane still shows and who has
    // the focus. Checking after the click would not show whether the command ran before or after
    // the menu closed.
    m_target.m_onNotification = [&](MJUIEventNotification& notification)
    {
        if (notification.GetType() != MJUIEventNotification::EventCommand)
            return;
        seen.push_back(std::string(Open().empty() ? "closed" : "open") + " " +
                       (MJWindowManager::GetFocus() == m_view.get() ? "view" : "other"));
    };
    Click(*m_bar, ItemCentre(0));
    ASSERT_EQ(Open(), (std::vector<int>{0}));
    // The position is asked for while the menu is open. Item 1 of File is "Open" with id 2, hence
    // the "2:1" below.
    MJDrawPoint open = ItemOnScreen(0, 1);
    MJInput::MouseMove(open);
    Pump();
    MJInput::Click(MJMouseButton::Left, open);
    Pump();
    EXPECT_EQ(Commands(), (std::vector<std::string>{"2:1"}));
    EXPECT_EQ(seen, (std::vector<std::string>{"closed view"}));
    EXPECT_EQ(MJWindowManager::GetCapture(), nullptr);
}

TEST_F(MJUIMenuBarTest, AltRightRightEscapeOpensTheFirstThenTheThirdAndGivesTheFocusBack)
{
    // The frame calls this on a lone Alt.
    ASSERT_TRUE(m_bar->TrackKeyboardMenu());
    EXPECT_EQ(Open(), (std::vector<int>{0}));
    EXPECT_EQ(MJWindowManager::GetFocus(), m_bar.get());
    EXPECT_EQ(MJWindowManager::GetCapture(), m_bar.get());
    EXPECT_FALSE(m_bar->TrackKeyboardMenu()) << "a menu is open already";
    Key(MJVK::Left);
    EXPECT_EQ(Open(), (std::vector<int>{0})) << "no wrap-around at the first menu";
    Key(MJVK::Right);
    EXPECT_EQ(Open(), (std::vector<int>{1}));
    Key(MJVK::Right);
    EXPECT_EQ(Open(), (std::vector<int>{2}));
    Key(MJVK::Escape);
    EXPECT_TRUE(Open().empty());
    EXPECT_EQ(MJWindowManager::GetFocus(), m_view.get());
    EXPECT_EQ(MJWindowManager::GetCapture(), nullptr);
    EXPECT_TRUE(Commands().empty());

    // The last menu before the command button goes no further.
    ASSERT_TRUE(m_bar->TrackKeyboardMenu());
    // From menu 0, three presses reach menu 3 and the fourth has to leave it there, since index 4
    // is the command button.
    for (int i = 0; i < 4; ++i)
        Key(MJVK::Right);
    EXPECT_EQ(Open(), (std::vector<int>{3}));
    Key(MJVK::Escape);
}

// A mnemonic opens its menu whether the text has it in upper or lower case
// ("Effe&ct" opens with C).
TEST_F(MJUIMenuBarTest, LettersOpenTheMenuOfTheirMnemonicInEitherCase)
{
    ASSERT_TRUE(m_bar->TrackKeyboardMenu());
    // The letters also switch from a menu that is already open, forwards from 0 to 2 and 3 and
    // then back to 1.
    Key('W');
    EXPECT_EQ(Open(), (std::vector<int>{2}));
    Key('H');
    EXPECT_EQ(Open(), (std::vector<int>{3})) << "\"&help\" has a lower-case mnemonic";
    Key('E');
    EXPECT_EQ(Open(), (std::vector<int>{1}));
    Key(MJVK::Escape);
    // A bar whose first button is not a menu has no keyboard menu.
    m_bar->DeleteUIElement(0);
    // The new command goes in at index 0. Without it, the Edit menu would have moved up to be the
    // first button.
    AddCommand(8, "Other", "", std::nullopt, 0);
    EXPECT_FALSE(m_bar->TrackKeyboardMenu());
}

TEST_F(MJUIMenuBarTest, TheMnemonicIsUnderlinedWhileTheBarHasTheFocus)
{
    // Draws the bar afresh and counts text-coloured pixels along the row one below the baseline,
    // across the width of the "E". The text is taken to be centred in the button, so its left edge
    // and baseline follow from the item's size and the font.
    auto underline = [&]
    {
        m_bar->Invalidate();
        m_bar->UpdateWindow();
        MJBitmap picture = MJWindowManager::CaptureWindow(*m_bar);
        MJFont font = MJFont::DefaultGui();
        // Keyboard tracking opens menu 0, so button 1 keeps its plain look in all three
        // measurements.
        MJDrawRect item = ItemRect(1); // "&Edit", neither hot nor pressed
        MJDrawSize text = font.GetTextExtent("Edit");
        int x = item.left + (item.Width() - text.cx) / 2;
        int y = item.top + (item.Height() - text.cy) / 2 + font.GetMetrics().ascent + 1;
        int count = 0;
        for (int px = x; px < x + font.GetTextExtent("E").cx; ++px)
            count += picture.GetPixel(px, y) == MJGetSysColour(MJSysColour::WindowText);
        return count;
    };
    EXPECT_EQ(underline(), 0);
    ASSERT_TRUE(m_bar->TrackKeyboardMenu());
    // The whole width of the letter must be coloured, not just a part of it.
    EXPECT_EQ(underline(), MJFont::DefaultGui().GetTextExtent("E").cx);
    Key(MJVK::Escape);
    EXPECT_EQ(underline(), 0);
}

TEST_F(MJUIMenuBarTest, LosingTheFocusOrAPressOutsideEndsTheTracking)
{
    Click(*m_bar, ItemCentre(0));
    ASSERT_EQ(Open(), (std::vector<int>{0}));
    // Focus is taken away directly, and the menu must be gone at once, without messages being
    // pumped here.
    m_view->SetFocus();
    EXPECT_TRUE(Open().empty());
    EXPECT_EQ(MJWindowManager::GetCapture(), nullptr);

    Click(*m_bar, ItemCentre(2));
    ASSERT_EQ(Open(), (std::vector<int>{2}));
    // The press alone ends the tracking; the release comes after the checks.
    Press(*m_view, MJDrawPoint(400, 200));
    EXPECT_TRUE(Open().empty());
    EXPECT_EQ(MJWindowManager::GetFocus(), m_view.get());
    Release(*m_view, MJDrawPoint(400, 200));
    EXPECT_TRUE(Commands().empty());
}

TEST_F(MJUIMenuBarTest, AQuitPostedWhileAMenuIsOpenStillEndsTheProgram)
{
    Click(*m_bar, ItemCentre(0));
    ASSERT_EQ(Open(), (std::vector<int>{0}));
    MJMessageQueue::PostQuitMessage(3);
    int turns = 0;
    // The limit of 100 turns lets the test fail instead of hanging if the open menu were to
    // swallow the quit message.
    while (MJMessageQueue::PumpMessage() && turns < 100)
        ++turns;
    EXPECT_LT(turns, 100);
    EXPECT_EQ(MJMessageQueue::GetQuitCode(), 3);
    // The program then takes its windows down: the menu goes with the bar,
    // and nothing is chosen.
    MJUIElementMenu* file = Menu(0);
    m_frame->DestroyWindow();
    EXPECT_TRUE(file->GetPane() == nullptr || !file->GetPane()->IsWindow());
    EXPECT_EQ(MJWindowManager::GetCapture(), nullptr);
    EXPECT_TRUE(Commands().empty());
}

TEST_F(MJUIMenuBarTest, DocumentWindowButtonsStandAtTheRightEndCloseOutermost)
{
    struct Case
    {
        // The cases show the bits: 1 for minimise, 2 for restore, 4 for close. So 6 is restore and
        // close, and 5 is minimise and close.
        unsigned flags;
        bool minimise, restore, close;
    };
    const Case cases[] = {
        {7, true, true, true},
        {6, false, true, true}, // no minimise box
        {5, true, false, true}, // no maximise box
        {0, false, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.flags);
        // The same bar goes through all the cases, so a call also has to hide what the one before
        // it showed.
        m_bar->SetMDIChildButtons(c.flags, nullptr);
        MJWnd* close = MDIButton(3);
        MJWnd* restore = MDIButton(2);
        MJWnd* minimise = MDIButton(1);
        // A button that does not exist and one that is hidden both count as not shown.
        auto shown = [](MJWnd* w) { return w && w->IsWindowVisible(); };
        EXPECT_EQ(shown(minimise), c.minimise);
        EXPECT_EQ(shown(restore), c.restore);
        EXPECT_EQ(shown(close), c.close);
        // Works leftwards from 2 pixels inside the bar's right edge. Close is 16 wide with a gap
        // of 2 beside it, while restore and minimise touch. A button that is not shown takes no
        // room, so with flags 5 minimise stands where restore would be.
        int right = BarWidth - 2;
        if (c.close)
        {
            EXPECT_EQ(close->GetPlacement(), MJDrawRect(right - 16, 6, right, 20));
            right -= 16 + 2;
        }
        if (c.restore)
        {
            EXPECT_EQ(restore->GetPlacement(), MJDrawRect(right - 16, 6, right, 20));
            right -= 16;
        }
        if (c.minimise)
        {
            EXPECT_EQ(minimise->GetPlacement(), MJDrawRect(right - 16, 6, right, 20));
        }
    }

    // They follow the bar's right edge.
    m_bar->SetMDIChildButtons(7, nullptr);
    m_bar->MoveWindow(MJDrawRect(0, 0, 300, BarHeight));
    // At a width of 300, close spans 282 to 298, restore 264 to 280 and minimise 248 to 264.
    EXPECT_EQ(MDIButton(3)->GetPlacement().right, 298);
    EXPECT_EQ(MDIButton(1)->GetPlacement().right, 298 - 16 - 2 - 16);
}

TEST_F(MJUIMenuBarTest, DocumentWindowButtonsNameThemselvesInTheirTips)
{
    m_bar->SetMDIChildButtons(7, nullptr);
    const std::pair<unsigned, const char*> tips[] = {
        {2, "Restore Down"}, {3, "Close"}, {1, "Minimize"}};
    for (auto [type, text] : tips)
    {
        SCOPED_TRACE(text);
        // The point is in the button's own coordinates, the middle of its 16 by 14 pixels.
        MoveTo(*MDIButton(type), MJDrawPoint(8, 7));
        Advance(500);
        EXPECT_EQ(ShownTip(), text);
        // The pointer leaves before the next button is tried, so that the next tip has to come up
        // on its own.
        MoveTo(*m_view, MJDrawPoint(10, 10));
        Advance(100);
    }
    // Hidden buttons lose their tips.
    m_bar->SetMDIChildButtons(4, nullptr);
    // With flags 4 only close is left. This point is the middle of the place where restore stood,
    // and the wait is twice the one that brought up a tip above.
    MoveTo(*m_bar, MJDrawPoint(BarWidth - 2 - 16 - 2 - 8, 10));
    Advance(1000);
    EXPECT_EQ(ShownTip(), "");
}
