/*
 * Drives drop-down elements, their popups and the command menu with simulated mouse and key input,
 * and reads the outcome from a log. Most tests queue the input first and then pump: the press
 * reaches an owner window whose handler calls DoDropDown, and the tracking inside that call
 * consumes the rest of the queue. The recording target and TestPopup write to the same log, so its
 * lines also show the order of events. Other tests call the popup operations directly, place
 * rectangles on monitors or compare painted pixels.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/draw/MJDC.h"
#include "platform/draw/MJFont.h"
#include "platform/draw/MJSystemTables.h"
#include "platform/gui/MJPaintDC.h"
#include "platform/gui/MJVirtualKeys.h"
#include "ui/MJUIDockingToolbar.h"
#include "ui/MJUIElementCommand.h"
#include "ui/MJUIElementDropDown.h"
#include "ui/MJUIElementDropDownPopup.h"
#include "ui/MJUIElementMenu.h"
#include "ui/MJUIElementMenuPane.h"
#include "ui/testing/MJUITestSupport.h"

namespace
{
// Builds the GUID shared by the test elements, so that commands can be looked up by source and id.
MJOSGUID MakeSource()
{
    MJOSGUID guid;
    guid.m_data1 = 0x6E0C1A52;
    guid.m_data4[0] = 0x9F;
    return guid;
}
const MJOSGUID Source = MakeSource();
constexpr int DropDownId = 40;

// A popup of three text rows, 20 pixels high, in a 100 x 64 client area.
// It writes the text of the selected item to the log when it tells its
// drop-down of a choice.
class TestPopup : public MJUIElementDropDownPopup
{
public:
    // The log may be null, and then choices are not written down. Three texts give rows at 2-22,
    // 22-42 and 42-62, which leaves 2 pixels free below them in the height of 64.
    TestPopup(MJUIElementDropDown* owner, std::vector<std::string>* log,
              const std::vector<std::string>& texts)
        : MJUIElementDropDownPopup(owner), m_log(log)
    {
        SetPopupSize(MJDrawSize(100, 64));
        int y = 2;
        for (const std::string& text : texts)
        {
            MJAutoPtr2<Item> item(new Item);
            item->flags = ItemHasText | ItemTextVertCentre;
            item->rect = MJDrawRect(2, y, 98, y + 20);
            item->text = text.c_str();
            AddItem(item);
            y += 20;
        }
        UpdateItemRect();
    }

    using MJUIElementDropDownPopup::AddItem;
    using MJUIElementDropDownPopup::Draw;
    using MJUIElementDropDownPopup::RemoveItem;
    using MJUIElementDropDownPopup::UpdateItemRect;

protected:
    // Writes its line before calling the base class, so "selected ..." stands ahead of the
    // "Select" line that the notification target adds. A select event needs a selected item,
    // because its text is read directly.
    void NotifyDropDown(MJUIEventNotification::EventType type) override
    {
        if (type == MJUIEventNotification::EventSelect && m_log)
            m_log->push_back(std::string("selected ") +
                             static_cast<const char*>(GetSelectedItem()->text));
        MJUIElementDropDownPopup::NotifyDropDown(type);
    }

private:
    // Not owned; the vector belongs to the test and has to outlive the popup.
    std::vector<std::string>* m_log;
};

class TestDropDown : public MJUIElementDropDown
{
public:
    TestDropDown()
    {
        SetSourceGUID(Source);
        SetId(DropDownId);
    }
    TestDropDown(const TestDropDown& other) = default;

    // Copies the log pointer and the texts too, so a popup of the copy would write to the same
    // log.
    void CreateCopy(MJAutoPtr2<MJUIElement>& copy) const override
    {
        copy.Reset(new TestDropDown(*this));
    }

    std::vector<std::string>* m_log = nullptr;
    std::vector<std::string> m_texts = {"Red", "Green", "Blue"};

protected:
    // Reads the log and the texts only when a popup is made, so a test can set them after
    // constructing the drop-down.
    void CreatePopup(MJAutoPtr2<MJUIElementDropDownPopup>& popup) override
    {
        popup.Reset(new TestPopup(this, m_log, m_texts));
    }
};

// Turns an event into a readable log word; a type without a name here appears as its number, so an
// unexpected event still shows up in a comparison.
std::string TypeName(MJUIEventNotification::EventType type)
{
    switch (type)
    {
    case MJUIEventNotification::EventCommand:
        return "Command";
    case MJUIEventNotification::EventSelect:
        return "Select";
    case MJUIEventNotification::EventCancel:
        return "Cancel";
    case MJUIEventNotification::EventHotItem:
        return "HotItem";
    default:
        return std::to_string(static_cast<int>(type));
    }
}

// Searches the top-level windows by title instead of asking the drop-down, so it tells whether a
// window is really on the screen whatever GetPopup answers.
bool IsPopupWindowShown()
{
    for (MJWnd* window : MJWindowManager::GetTopLevelWindows())
    {
        if (window->GetWindowText() == "MJUIElementDropDownPopup" && window->IsWindowVisible())
            return true;
    }
    return false;
}

// A window standing in for a toolbar: a press on its button (screen
// (110, 105) to (140, 130)) drops the drop-down down, as a toolbar's arrow
// does. The popup then opens at (110, 130); its items lie at client rows
// 2-22, 22-42 and 42-62 inside the dialog frame.
class MJUIElementDropDownTest : public MJUIGuiTest
{
protected:
    void SetUp() override
    {
        MJUIGuiTest::SetUp();
        Manager().AddNotificationTarget(&m_target, 0);
        m_target.m_answer = true;
        // Logs each notification as it arrives. Hot item lines stay bare, while the others add the
        // state of the popup and the focus, because a choice should arrive only after both are
        // settled.
        m_target.m_onNotification = [this](MJUIEventNotification& notification)
        {
            std::string line = TypeName(notification.GetType());
            if (notification.GetType() != MJUIEventNotification::EventHotItem)
            {
                // Where the popup and the focus are when the choice arrives.
                line += IsPopupWindowShown() ? " popup shown" : " popup gone";
                line += MJWindowManager::GetFocus() == &m_owner ? ", focus back" : ", focus away";
            }
            m_log.push_back(line);
        };
        m_dropDown.m_log = &m_log;
        ASSERT_TRUE(m_owner.CreateEx(0, ClassName, "owner", MJWS::Popup | MJWS::Visible,
                                     Rect(100, 100, 400, 140), nullptr));
        // DoDropDown returns only when tracking has ended, so this handler is still running while
        // the queued moves, releases and keys are dispatched.
        m_owner.m_handler = [this](MJMessage& msg, std::intptr_t&)
        {
            if (msg.message == MJMsg::LButtonDown && ButtonRect().Contains(msg.cursor))
            {
                // Runs before the drop-down opens, so a message posted here is dispatched from
                // inside the tracking.
                if (m_onPress)
                    m_onPress();
                m_dropDown.DoDropDown(ButtonRect());
                return true;
            }
            return false;
        };
        // Gives the owner the focus to start with, which is what "focus back" in the log is
        // compared with.
        m_owner.SetFocus();
        Pump();
    }
    void TearDown() override
    {
        // The manager holds a pointer to this member, so it has to be taken back while the fixture
        // still exists.
        Manager().RemoveNotificationTarget(&m_target);
        MJUIGuiTest::TearDown();
    }

    static MJDrawRect ButtonRect() { return Rect(110, 105, 140, 130); }
    static MJDrawPoint Button() { return {120, 115}; }
    // The middle of item i of the popup on the screen.
    static MJDrawPoint ItemPoint(int i, int dy = 0)
    {
        // For item 1 this gives a client height of 12 + 20 = 32, the middle of the row 22-42; the
        // frame width is added because the popup's client area begins inside its frame.
        int frame = MJGetSystemMetric(MJSysMetric::CxDlgFrame);
        return {110 + frame + 50, 130 + frame + 12 + 20 * i + dy};
    }

    MJUIRecordingTarget m_target;
    TestDropDown m_dropDown;
    MJGuiTestWnd m_owner{"owner", nullptr};
    std::function<void()> m_onPress;
};

TEST_F(MJUIElementDropDownTest, PressDragReleaseSelectsAndTheChoiceArrivesAfterThePopupHasGone)
{
    // All three inputs wait in the queue until Pump, so the move and the release are already there
    // when the popup starts tracking.
    MJInput::MouseDown(MJMouseButton::Left, Button());
    MJInput::MouseMove(ItemPoint(1));
    MJInput::MouseUp(MJMouseButton::Left, ItemPoint(1));
    Pump();
    EXPECT_EQ(m_log, (std::vector<std::string>{"HotItem", "selected Green",
                                               "Select popup gone, focus back"}));
    EXPECT_EQ(m_dropDown.GetPopup(), nullptr);
    EXPECT_EQ(MJWindowManager::GetCapture(), nullptr);
    // The target saw only the hot item and the select; the "selected Green" line was written by
    // the popup itself.
    ASSERT_EQ(m_target.m_records.size(), 2u);
    EXPECT_EQ(m_target.m_records[1].id, DropDownId);
}

TEST_F(MJUIElementDropDownTest, ReleasingOverTheButtonKeepsThePopupOpenForASecondClick)
{
    // The release of this first click lies over the button and not over an item, so the popup must
    // stay open for the next click.
    MJInput::Click(MJMouseButton::Left, Button());
    MJInput::Click(MJMouseButton::Left, ItemPoint(2));
    Pump();
    EXPECT_EQ(m_log, (std::vector<std::string>{"HotItem", "selected Blue",
                                               "Select popup gone, focus back"}));
}

TEST_F(MJUIElementDropDownTest, AClickOutsideOrLosingTheMouseCancels)
{
    // A click outside: the press there ends the tracking.
    MJInput::Click(MJMouseButton::Left, Button());
    MJInput::Click(MJMouseButton::Left, {600, 500});
    Pump();
    // No hot item is logged, since the mouse never crossed the popup's rows.
    EXPECT_EQ(m_log, (std::vector<std::string>{"Cancel popup gone, focus back"}));

    // Another window takes the mouse while the popup is open.
    m_log.clear();
    MJGuiTestWnd other("other", nullptr);
    ASSERT_TRUE(other.CreateEx(0, ClassName, "", MJWS::Popup | MJWS::Visible,
                               Rect(500, 100, 600, 200), nullptr));
    // Takes the mouse only when the posted message arrives, which is during tracking. Capturing
    // straight from the press would come before the popup takes the mouse itself.
    other.m_handler = [&other](MJMessage& msg, std::intptr_t&)
    {
        if (msg.message == MJMsg::User)
            other.SetCapture();
        return false;
    };
    m_owner.SetFocus();
    m_onPress = [&other] { other.PostMessage(MJMsg::User); };
    MJInput::MouseDown(MJMouseButton::Left, Button());
    Pump();
    EXPECT_EQ(m_log, (std::vector<std::string>{"Cancel popup gone, focus back"}));
    // Ending the popup must not release a capture that now belongs to another window.
    EXPECT_EQ(MJWindowManager::GetCapture(), &other) << "the capture stays where it went";
    // The test gives the mouse back itself, because the popup has rightly left it with the other
    // window.
    MJWindowManager::ReleaseCapture();
}

// Escape closes a popup dropped down on its own, with nothing chosen, and
// the keys go back where they were.
TEST_F(MJUIElementDropDownTest, EscapeClosesThePopupWithNothingChosen)
{
    MJInput::Click(MJMouseButton::Left, Button());
    // Makes an item hot first, to show that Escape does not turn the hot item into a choice.
    MJInput::MouseMove(ItemPoint(1));
    MJInput::KeyPress(MJVK::Escape);
    Pump();
    EXPECT_EQ(m_log, (std::vector<std::string>{"HotItem", "Cancel popup gone, focus back"}));
    EXPECT_EQ(m_dropDown.GetPopup(), nullptr);
    EXPECT_EQ(MJWindowManager::GetCapture(), nullptr);
    EXPECT_EQ(MJWindowManager::GetFocus(), &m_owner);
}

TEST_F(MJUIElementDropDownTest, EachChangeOfTheHotItemIsToldOnce)
{
    MJInput::MouseDown(MJMouseButton::Left, Button());
    MJInput::MouseMove(ItemPoint(0));
    // Four pixels lower is client row 16, still within 2-22, so no second notification is due.
    MJInput::MouseMove(ItemPoint(0, 4)); // the same item
    MJInput::MouseMove(ItemPoint(1));
    MJInput::MouseMove({150, 300}); // off the items
    MJInput::MouseMove({155, 310});
    MJInput::MouseMove(ItemPoint(1));
    MJInput::MouseUp(MJMouseButton::Left, {150, 300}); // off the items: stays open
    MJInput::Click(MJMouseButton::Left, {600, 500});
    Pump();
    // Item 0, item 1, none, item 1, and none again where the button goes up.
    EXPECT_EQ(m_log, (std::vector<std::string>{"HotItem", "HotItem", "HotItem", "HotItem",
                                               "HotItem", "Cancel popup gone, focus back"}));
}

TEST_F(MJUIElementDropDownTest, AQuitDuringTrackingEndsItAndStillEndsTheProgram)
{
    MJInput::MouseDown(MJMouseButton::Left, Button());
    MJInput::MouseMove(ItemPoint(0));
    // The quit is posted behind the mouse input, and the log agrees: the hot item comes first,
    // then the cancel.
    MJMessageQueue::PostQuitMessage(5);
    Pump();
    EXPECT_EQ(m_log, (std::vector<std::string>{"HotItem", "Cancel popup gone, focus back"}));
    // The quit is there for the loop outside.
    MJMessage msg;
    // Neither the tracking nor Pump may swallow the quit; it has to be waiting with its exit code
    // unchanged.
    ASSERT_TRUE(MJMessageQueue::PeekMessage(msg, MJPeek::Remove));
    EXPECT_EQ(msg.message, MJMsg::Quit);
    EXPECT_EQ(msg.param, 5u);
}

TEST_F(MJUIElementDropDownTest, ThePopupWindowIsATopmostToolWindowWithADialogFrame)
{
    m_onPress = [this]
    {
        // Seen from inside the tracking, at the first message.
        m_owner.PostMessage(MJMsg::User);
    };
    MJUIElementDropDownPopup* seen = nullptr;
    MJDrawRect window, client;
    std::uint32_t exStyle = 0;
    // Wraps the fixture's handler and passes on everything but the posted message; without that
    // the press would no longer open the popup.
    m_owner.m_handler = [&, previous = m_owner.m_handler](MJMessage& msg, std::intptr_t& result)
    {
        if (msg.message == MJMsg::User)
        {
            // The values are copied here because the popup is gone once tracking ends. Afterwards
            // the pointer is only compared with null.
            seen = m_dropDown.GetPopup();
            window = seen->GetWindowRect();
            client = seen->GetClientRect();
            exStyle = seen->GetExStyle();
            EXPECT_EQ(MJWindowManager::GetCapture(), seen);
            EXPECT_EQ(MJWindowManager::GetActiveWindow(), seen) << "shown activated";
            return true;
        }
        return previous(msg, result);
    };
    MJInput::Click(MJMouseButton::Left, Button());
    MJInput::Click(MJMouseButton::Left, {600, 500});
    Pump();
    ASSERT_NE(seen, nullptr);
    int frame = MJGetSystemMetric(MJSysMetric::CxDlgFrame);
    // The popup size names the client area, so the window is larger by one frame width on each of
    // its four sides.
    EXPECT_EQ(window, Rect(110, 130, 110 + 100 + 2 * frame, 130 + 64 + 2 * frame));
    EXPECT_EQ(client.Size(), MJDrawSize(100, 64));
    EXPECT_EQ(exStyle & (MJWSEx::DlgModalFrame | MJWSEx::Topmost | MJWSEx::ToolWindow),
              MJWSEx::DlgModalFrame | MJWSEx::Topmost | MJWSEx::ToolWindow);
}

TEST_F(MJUIElementDropDownTest, TheCommandDropsDownOnlyWhenAskedAndOnlyInAContainer)
{
    // Not asked: a plain command.
    m_dropDown.DoCommand();
    EXPECT_EQ(m_log, (std::vector<std::string>{"Command popup gone, focus back"}));

    // Asked, without a container: nothing happens.
    m_log.clear();
    // The element itself has no window, so it needs a container to say where it lies before it can
    // drop down.
    m_dropDown.SetDropDownOnCommand(true);
    m_dropDown.DoCommand();
    EXPECT_TRUE(m_log.empty());

    // Asked, in a container: under the element's rectangle there.
    MJUIRecordingContainer container;
    // The element's rectangle in the container; its bottom left corner, (200, 120), is where the
    // popup is expected.
    container.m_rect = Rect(200, 100, 230, 120);
    m_dropDown.SetContainer(&container);
    MJDrawPoint placed;
    // Replaces the fixture's callback with one that logs bare names and notes the popup's
    // position, which can be read only while it is open.
    m_target.m_onNotification = [&](MJUIEventNotification& notification)
    {
        if (notification.GetType() == MJUIEventNotification::EventHotItem)
            placed = m_dropDown.GetPopup()->GetWindowRect().TopLeft();
        m_log.push_back(TypeName(notification.GetType()));
    };
    int frame = MJGetSystemMetric(MJSysMetric::CxDlgFrame);
    // Queued ahead of the call, because DoCommand does not return before the tracking has ended.
    MJInput::MouseMove({200 + frame + 50, 120 + frame + 12});
    MJInput::Click(MJMouseButton::Left, {600, 500});
    m_dropDown.DoCommand();
    // The container is local to this test, so the drop-down must drop its pointer before the
    // container goes.
    m_dropDown.SetContainer(nullptr);
    // On item 0, then off it on the way to the click outside.
    EXPECT_EQ(m_log, (std::vector<std::string>{"HotItem", "HotItem", "Cancel"}));
    EXPECT_EQ(placed, MJDrawPoint(200, 120));

    // The copy keeps the flag and has no popup.
    MJAutoPtr2<MJUIElement> copy;
    m_dropDown.CreateCopy(copy);
    auto* copied = dynamic_cast<MJUIElementDropDown*>(copy.Get());
    ASSERT_NE(copied, nullptr);
    EXPECT_TRUE(copied->GetDropDownOnCommand());
    EXPECT_EQ(copied->GetPopup(), nullptr);
}

TEST_F(MJUIElementDropDownTest, WithoutAPopupThePopupOperationsAnswerNothing)
{
    // With no popup open, the operations answer false or do nothing, so a caller need not check
    // for a popup first.
    EXPECT_FALSE(m_dropDown.ProcessMouseDown({0, 0}));
    EXPECT_FALSE(m_dropDown.ProcessMouseUp({0, 0}));
    EXPECT_FALSE(m_dropDown.ProcessMouseMove({0, 0}));
    EXPECT_FALSE(m_dropDown.ProcessKeyDown(MJVK::Escape));
    EXPECT_FALSE(m_dropDown.IsTrackingDone());
    m_dropDown.HidePopup();
    m_dropDown.DoTrackingNotification();
    EXPECT_TRUE(m_log.empty());
    m_dropDown.SetElementDescriptionText("Chooses a colour");
    EXPECT_STREQ(static_cast<const char*>(m_dropDown.GetStatusMessage()), "Chooses a colour");
}

// The popup's own operations, as a menu pane drives them for a drop-down
// opened inside a menu (screen points, no loop of its own).
TEST_F(MJUIElementDropDownTest, AsASubPopupItIsDrivenThroughThePopupOperations)
{
    // The pane that drives it looks after the focus.
    m_target.m_onNotification = [this](MJUIEventNotification& notification)
    {
        m_log.push_back(TypeName(notification.GetType()) +
                        (IsPopupWindowShown() ? " popup shown" : " popup gone"));
    };
    MJWindowManager::SetMonitors({});
    // At x = 1000 a popup more than 100 pixels wide would run off the right edge, so the second
    // point is used and becomes its right end.
    m_dropDown.ShowPopup({1000, 300}, {900, 300});
    MJUIElementDropDownPopup* popup = m_dropDown.GetPopup();
    ASSERT_NE(popup, nullptr);
    int width = 100 + 2 * MJGetSystemMetric(MJSysMetric::CxDlgFrame);
    EXPECT_EQ(popup->GetWindowRect().right, 900) << "beside the menu item, on the left";
    EXPECT_EQ(popup->GetWindowRect().left, 900 - width);

    MJDrawPoint origin = popup->ClientToScreen(MJDrawPoint(0, 0));
    // Client rows 12 and 52 are the middles of items 0 and 2. Row 63 further down is still inside
    // the client area of 64 but below the last item, which ends at 62.
    MJDrawPoint item0{origin.x + 50, origin.y + 12};
    MJDrawPoint item2{origin.x + 50, origin.y + 52};
    EXPECT_TRUE(m_dropDown.ProcessMouseMove(item0));
    EXPECT_FALSE(m_dropDown.ProcessMouseMove({origin.x + 50, origin.y + 63}))
        << "below the last item";
    // The press only marks the item; tracking counts as done when the button goes up over it.
    EXPECT_TRUE(m_dropDown.ProcessMouseDown(item2));
    EXPECT_FALSE(m_dropDown.IsTrackingDone());
    EXPECT_TRUE(m_dropDown.ProcessMouseUp(item2));
    EXPECT_TRUE(m_dropDown.IsTrackingDone());
    EXPECT_FALSE(m_dropDown.ProcessKeyDown(MJVK::Return)) << "no keyboard interface";
    // The window is hidden first and the choice told second, so whoever receives it finds the
    // popup gone. The notification also ends the popup object.
    m_dropDown.HidePopup();
    m_dropDown.DoTrackingNotification();
    EXPECT_EQ(m_dropDown.GetPopup(), nullptr);
    EXPECT_EQ(m_log, (std::vector<std::string>{"HotItem popup shown", "HotItem popup shown",
                                               "selected Blue", "Select popup gone"}));

    // A press outside ends it with a cancel.
    m_log.clear();
    m_dropDown.ShowPopup({100, 300});
    // Answers false as the point is not on the popup, and still ends the tracking, which then
    // reports a cancel.
    EXPECT_FALSE(m_dropDown.ProcessMouseDown({5, 5}));
    EXPECT_TRUE(m_dropDown.IsTrackingDone());
    m_dropDown.HidePopup();
    m_dropDown.DoTrackingNotification();
    EXPECT_EQ(m_log, (std::vector<std::string>{"Cancel popup gone"}));
}

TEST_F(MJUIElementDropDownTest, TheDefaultBitmapIsOneColourAndLeavesTheSharedGeneratorAlone)
{
    EXPECT_EQ(m_dropDown.GetTotalBitmapSizes(), 0);
    EXPECT_EQ(m_dropDown.GetBitmapSize(0), MJDrawSize(0, 0));

    // The same seed gives the same sequence, so the number drawn after the bitmap is made equals
    // the expected one only if making it drew none.
    std::srand(1234);
    int expected = std::rand();
    std::srand(1234);
    MJAutoPtr2<MJBitmap> bitmap;
    ASSERT_TRUE(m_dropDown.GetCommandBitmap(MJDrawSize(16, 15), bitmap));
    EXPECT_EQ(std::rand(), expected) << "the process-wide generator was disturbed";
    ASSERT_NE(bitmap.Get(), nullptr);
    EXPECT_EQ(bitmap->GetSize(), MJDrawSize(16, 15));
    MJColour colour = bitmap->GetPixel(0, 0);
    for (int y = 0; y < 15; ++y)
        for (int x = 0; x < 16; ++x)
            ASSERT_EQ(bitmap->GetPixel(x, y), colour);
    // An empty size gives no bitmap, and the answer is false.
    EXPECT_FALSE(m_dropDown.GetCommandBitmap(MJDrawSize(0, 15), bitmap));
}

// Two monitors side by side; the left one has a panel 28 pixels high at its
// bottom.
TEST(MJUIPushRectOntoScreenTest, PopupsStayInTheWorkAreaOfTheirMonitor)
{
    MJMonitorInfo left, right;
    left.monitor = MJDrawRect(0, 0, 1024, 768);
    left.work = MJDrawRect(0, 0, 1024, 740);
    left.primary = true;
    // This monitor has no panel, so its work area is the whole monitor.
    right.monitor = right.work = MJDrawRect(1024, 0, 2304, 1024);
    MJWindowManager::SetMonitors({left, right});

    struct Case
    {
        const char* what;
        MJDrawRect rect;
        MJDrawPoint point;
        MJDrawRect pushed;
        bool sideways;
    };
    // The answer tells only whether the rectangle moved sideways. Over the right edge, 1100 is 76
    // beyond 1024, so the left side goes from 1000 to 924 and the answer is true. Below the work
    // area, 800 is 60 beyond 740, so the top goes from 700 to 640 and the answer is false.
    const Case cases[] = {
        {"inside", {100, 100, 200, 200}, {100, 100}, {100, 100, 200, 200}, false},
        {"over the right edge", {1000, 100, 1100, 200}, {1000, 100}, {924, 100, 1024, 200}, true},
        {"the point picks the monitor",
         {1000, 100, 1100, 200},
         {1050, 100},
         {1024, 100, 1124, 200},
         true},
        {"below the work area: up alone",
         {100, 700, 200, 800},
         {100, 700},
         {100, 640, 200, 740},
         false},
        {"taller than the work area: cut",
         {100, 100, 200, 900},
         {100, 100},
         {100, 0, 200, 740},
         false},
        {"wider than the work area: cut", {-50, 10, 1100, 50}, {0, 10}, {0, 10, 1024, 50}, true},
        {"off every monitor: the nearest",
         {3000, 500, 3100, 600},
         {3000, 500},
         {2204, 500, 2304, 600},
         true},
    };
    for (const Case& c : cases)
    {
        MJDrawRect rect = c.rect;
        EXPECT_EQ(PushRectOntoScreen(rect, c.point), c.sideways) << c.what;
        EXPECT_EQ(rect, c.pushed) << c.what;
    }

    // Two-point placement: the alternative side when the first would move
    // sideways and the alternative would not.
    MJDrawSize size(100, 50);
    // One point alone, or a null alternative, leaves only pushing: 1000 + 100 is 76 too far, so
    // the left side becomes 924.
    EXPECT_EQ(MJUIPlacePopupRect(size, {1000, 100}), MJDrawRect(924, 100, 1024, 150));
    EXPECT_EQ(MJUIPlacePopupRect(size, {1000, 100}, nullptr), MJDrawRect(924, 100, 1024, 150));
    MJDrawPoint beside(990, 100);
    // The alternative point gives the right side, so 990 places the popup at 890-990, which needs
    // no push.
    EXPECT_EQ(MJUIPlacePopupRect(size, {1000, 100}, &beside), MJDrawRect(890, 100, 990, 150));
    MJDrawPoint tooFarLeft(50, 100);
    // With 50 as its right side the popup would start at -50, so the alternative is no better and
    // is dropped.
    EXPECT_EQ(MJUIPlacePopupRect(size, {1000, 100}, &tooFarLeft), MJDrawRect(924, 100, 1024, 150))
        << "the alternative would move too: the first placement, pushed";
    MJDrawPoint unused(10, 100);
    // The first placement fits, so the alternative is not considered, although it would not fit
    // itself.
    EXPECT_EQ(MJUIPlacePopupRect(size, {200, 100}, &unused), MJDrawRect(200, 100, 300, 150));
    // The monitor list is shared by the whole process, so it is emptied again for the tests that
    // follow.
    MJWindowManager::SetMonitors({});
}

// Painting: the popup draws its items into its double buffer.
class MJUIDropDownPopupPaintTest : public MJUIGuiTest
{
protected:
    // The popup's client area as the window shows it after painting.
    static MJBitmap Paint(TestPopup& popup, const std::function<void()>& afterShow = {})
    {
        EXPECT_TRUE(popup.Create());
        popup.Show({50, 50});
        // Runs after Show but before the messages are pumped, so the changes it makes are part of
        // the picture captured below.
        if (afterShow)
            afterShow();
        Pump();
        MJBitmap window = MJWindowManager::CaptureWindow(popup);
        MJDrawPoint origin = popup.ClientToScreen(MJDrawPoint(0, 0));
        MJDrawRect placed = popup.GetWindowRect();
        // The capture includes the frame; the distance from the window's corner to the client
        // origin cuts it away, so pixel positions match the item rectangles.
        return window.Copy(MJDrawRect(origin.x - placed.left, origin.y - placed.top,
                                      origin.x - placed.left + popup.GetClientRect().Width(),
                                      origin.y - placed.top + popup.GetClientRect().Height()));
    }
};

TEST_F(MJUIDropDownPopupPaintTest, ATextTooWideForItsItemEndsInDots)
{
    TestDropDown dropDown;
    const std::string text = "Interpolation settings";
    TestPopup popup(&dropDown, nullptr, {text});
    // The first row made narrow: 56 pixels for the text inside the border.
    MJAutoPtr2<MJUIElementDropDownPopup::Item> item = popup.RemoveItem(0);
    ASSERT_TRUE(item);
    EXPECT_EQ(popup.GetTotalItems(), 0);
    item->rect = MJDrawRect(2, 2, 62, 22);
    popup.AddItem(item);
    MJBitmap shown = Paint(popup);

    // What a person expects there: the characters that fit beside "...",
    // then "...", at the left, centred in height.
    MJBitmap expected(shown.GetWidth(), shown.GetHeight());
    expected.Fill(MJGetSysColour(MJSysColour::BtnFace));
    MJDC dc(expected);
    dc.SelectFont(MJFont::DefaultGui());
    // The item is 60 pixels wide, from 2 to 62; 2 pixels of border on each side leave 4 to 60, the
    // 56 for the text.
    MJDrawRect textRect(4, 4, 60, 20);
    // Makes sure the text really is too wide here; if it fitted, no dots would be due and the
    // comparison would prove nothing.
    ASSERT_GT(dc.GetTextExtent(text).cx, textRect.Width());
    // The longest start of the text that leaves room for "...".
    int room = textRect.Width() - dc.GetTextExtent("...").cx;
    std::string cut;
    // Tries longer and longer starts of the text and keeps the last that still fits beside the
    // dots.
    for (std::size_t n = 1; n <= text.size() && dc.GetTextExtent(text.substr(0, n)).cx <= room; ++n)
        cut = text.substr(0, n);
    ASSERT_FALSE(cut.empty());
    cut += "...";
    int height = dc.GetTextExtent(cut).cy;
    dc.SetBkMode(MJBkMode::Transparent);
    dc.SetTextColour(0);
    dc.ExtTextOut(textRect.left, textRect.top + (textRect.Height() - height) / 2,
                  MJTextOut::Clipped, &textRect, cut);
    for (int y = 0; y < shown.GetHeight(); ++y)
        for (int x = 0; x < shown.GetWidth(); ++x)
            ASSERT_EQ(shown.GetPixel(x, y), expected.GetPixel(x, y)) << x << "," << y;
}

TEST_F(MJUIDropDownPopupPaintTest, HotAndSelectedItemsGetTheirEdges)
{
    TestDropDown dropDown;
    TestPopup popup(&dropDown, nullptr, {"", "", ""});
    // Looks an item up by its place in the popup's list, which still owns it.
    auto at = [&popup](int i) { return (popup.ItemBegin() + i)->get(); };
    // Both states are set before the first paint, so a single picture shows all three kinds of
    // item.
    MJBitmap shown = Paint(popup,
                           [&]
                           {
                               popup.SetSelectedItem(at(0), true);
                               popup.SetHotItem(at(1), true);
                           });
    MJColour face = MJGetSysColour(MJSysColour::BtnFace);
    // Selected: the inner sunken edge (dark shadow at the top left); hot
    // while no button is held: the inner raised edge (highlight there).
    EXPECT_EQ(shown.GetPixel(10, 2), MJGetSysColour(MJSysColour::DkShadow3D));
    // Row 22 is the top of item 1 and row 41 its last row, since its rectangle ends before 42,
    // where the third item begins.
    EXPECT_EQ(shown.GetPixel(10, 22), MJGetSysColour(MJSysColour::Highlight3D));
    EXPECT_EQ(shown.GetPixel(10, 41), MJGetSysColour(MJSysColour::Shadow3D));
    EXPECT_EQ(shown.GetPixel(10, 42), face) << "the third is plain";
    EXPECT_EQ(shown.GetPixel(10, 12), face);

    // Pressed: the hot item sinks (shadow at the top left).
    EXPECT_TRUE(popup.ProcessMouseDown(popup.ClientToScreen(MJDrawPoint(10, 30))));
    Pump();
    MJDrawPoint corner = popup.ClientToScreen(MJDrawPoint(10, 22));
    // Read from the screen, because the earlier picture was taken before the press.
    EXPECT_EQ(MJWindowManager::GetScreenPixel(corner), MJGetSysColour(MJSysColour::Shadow3D));
}
} // namespace

namespace
{
// The self-contained form for callers outside the framework: no capture, no
// notification, and the window stays.
TEST_F(MJUIElementDropDownTest, TrackPopupRunsOnItsOwnAndLeavesTheWindow)
{
    // The popup is made by the test itself and not through CreatePopup, so the drop-down does not
    // know it and the window is the test's to keep.
    TestDropDown dropDown;
    TestPopup popup(&dropDown, &m_log, {"One", "Two"});
    // The window lies below the button with 4 pixels more each way; its
    // client area starts inside its dialog frame.
    int frame = MJGetSystemMetric(MJSysMetric::CxDlgFrame);
    // The window opens at (300, 240), so client row 32 is the middle of item 1, "Two". The input
    // is queued first because TrackPopup returns only when tracking is over.
    MJInput::MouseMove({300 + frame + 50, 240 + frame + 32});
    MJInput::Click(MJMouseButton::Left, {300 + frame + 50, 240 + frame + 32});
    popup.TrackPopup(Rect(300, 220, 330, 240));
    EXPECT_TRUE(popup.IsTrackingDone());
    ASSERT_NE(popup.GetSelectedItem(), nullptr);
    EXPECT_STREQ(static_cast<const char*>(popup.GetSelectedItem()->text), "Two");
    EXPECT_TRUE(popup.IsWindow());
    EXPECT_EQ(popup.GetWindowRect(), Rect(300, 240, 404, 308));
    EXPECT_EQ(MJWindowManager::GetCapture(), nullptr);
    EXPECT_EQ(m_log, (std::vector<std::string>{"HotItem"})) << "only the hot item is told";
    // TrackPopup reports no choice by itself; the caller has to ask for it. The window is still
    // open then, which is why the log says the popup is shown.
    popup.DoTrackingNotification();
    EXPECT_EQ(m_log, (std::vector<std::string>{"HotItem", "selected Two",
                                               "Select popup shown, focus away"}));

    // A quit ends it and stays for the loops outside.
    m_log.clear();
    MJMessageQueue::PostQuitMessage(3);
    // The same popup can be tracked again. The quit already waiting ends this round before any
    // item becomes hot, and it is left in the queue.
    popup.TrackPopup(Rect(300, 220, 330, 240));
    MJMessage msg;
    ASSERT_TRUE(MJMessageQueue::PeekMessage(msg, MJPeek::Remove));
    EXPECT_EQ(msg.message, MJMsg::Quit);
    EXPECT_EQ(msg.param, 3u);
    EXPECT_TRUE(m_log.empty());
}
} // namespace

namespace
{
// A command with a picture of one colour, so that a button showing it can be
// told apart.
class PictureCommand : public MJUIElementCommand
{
public:
    // Shares the common source GUID, so SetSelectedCommand can find the command by that source and
    // its id.
    PictureCommand(int id, MJColour colour) : m_colour(colour)
    {
        SetSourceGUID(Source);
        SetId(id);
        SetDefaultEnable(true);
    }
    PictureCommand(const PictureCommand& other) = default;

    // Keeps the class and the colour, so a copied menu still holds commands that draw their
    // picture.
    void CreateCopy(MJAutoPtr2<MJUIElement>& copy) const override
    {
        copy.Reset(new PictureCommand(*this));
    }
    int GetTotalBitmapSizes() override { return 1; }
    MJDrawSize GetBitmapSize(int) override { return MJDrawSize(16, 15); }
    // Fills whatever size is asked for, so one pixel is enough to tell which command a button
    // shows.
    bool GetCommandBitmap(const MJDrawSize& size, MJAutoPtr2<MJBitmap>& bitmap) const override
    {
        bitmap.Reset(new MJBitmap(size.cx, size.cy));
        bitmap->Fill(m_colour);
        return true;
    }

private:
    MJColour m_colour;
};

constexpr int CommandMenuId = 60;

// A command menu with commands 1 (red) and 2 (green), and a sub-menu
// holding command 3 (blue).
class MJUIDropDownCommandMenuTest : public MJUIGuiTest
{
protected:
    void SetUp() override
    {
        MJUIGuiTest::SetUp();
        m_menu.SetSourceGUID(Source);
        m_menu.SetId(CommandMenuId);
        MJUIElementMenu& menu = m_menu.GetMenu();
        AddCommand(menu, 1, MJRGB(255, 0, 0));
        AddCommand(menu, 2, MJRGB(0, 255, 0));
        // The sub-menu is filled before it is handed to the menu, while the holder still gives
        // access to it.
        MJAutoPtr2<MJUIElementMenu> sub(new MJUIElementMenu);
        sub->SetSourceGUID(Source);
        sub->SetId(50);
        sub->SetElementMenuText("More");
        AddCommand(*sub, 3, MJRGB(0, 0, 255));
        // Appended last, so indexes 0 and 1 of the menu stay commands 1 and 2.
        menu.InsertUIMenu(sub, menu.GetTotalItems());
        Manager().AddNotificationTarget(&m_target, 0);
        m_target.m_answer = true;
        m_target.m_onNotification = [this](MJUIEventNotification& notification)
        {
            // What the drop-down's own command handler reads.
            if (notification.GetElement() == &m_menu)
                m_log.push_back("command, selected " +
                                std::to_string(m_menu.GetSelectedCommand()
                                                   ? m_menu.GetSelectedCommand()->GetId()
                                                   : -1));
        };
        m_menu.SetContainer(&m_container);
    }
    void TearDown() override
    {
        // The container is taken away from the menu first, then the target from the manager,
        // before the base class clears up.
        m_menu.SetContainer(nullptr);
        Manager().RemoveNotificationTarget(&m_target);
        MJUIGuiTest::TearDown();
    }

    static void AddCommand(MJUIElementMenu& menu, int id, MJColour colour)
    {
        MJAutoPtr2<MJUIElementCommand> command(new PictureCommand(id, colour));
        command->SetElementMenuText(("Command " + std::to_string(id)).c_str());
        menu.InsertUICommand(command, menu.GetTotalItems());
    }
    MJColour ButtonColour()
    {
        MJAutoPtr2<MJBitmap> bitmap;
        EXPECT_TRUE(m_menu.GetCommandBitmap(MJDrawSize(16, 15), bitmap));
        // The middle of the 16 x 15 picture; without a bitmap the expectation above has already
        // failed and 0 is only a filler.
        return bitmap ? bitmap->GetPixel(8, 7) : 0;
    }

    MJUIElementDropDownCommandMenu m_menu;
    MJUIRecordingContainer m_container;
    MJUIRecordingTarget m_target;
};

TEST_F(MJUIDropDownCommandMenuTest, UntilAChoiceTheButtonIsFaceColouredThenItShowsTheChoice)
{
    EXPECT_EQ(m_menu.GetSelectedCommand(), nullptr);
    // Until a command is selected there is no picture to measure, so the count is -1 and the size
    // empty; afterwards both come from the selected command.
    EXPECT_EQ(m_menu.GetTotalBitmapSizes(), -1);
    EXPECT_EQ(m_menu.GetBitmapSize(0), MJDrawSize(0, 0));
    EXPECT_EQ(ButtonColour(), MJGetSysColour(MJSysColour::BtnFace));

    // Command 2 of the menu is chosen: it reaches the drop-down, which
    // selects it, asks for a new button picture and sends its own command.
    MJUIElementCommand* second = m_menu.GetMenu().GetCommand(1);
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->Notify(MJUIEventNotification::EventCommand));
    EXPECT_EQ(m_menu.GetSelectedCommand(), second);
    EXPECT_EQ(m_container.m_log, (std::vector<std::string>{"Appearance 60"}));
    EXPECT_EQ(m_log, (std::vector<std::string>{"command, selected 2"}));
    EXPECT_EQ(m_target.Texts(), (std::vector<std::string>{"60:1"})) << "not the menu's command";
    EXPECT_EQ(m_menu.GetTotalBitmapSizes(), 1);
    EXPECT_EQ(m_menu.GetBitmapSize(0), MJDrawSize(16, 15));
    EXPECT_EQ(ButtonColour(), MJRGB(0, 255, 0));

    // Other notifications of the menu's elements are answered and go no
    // further.
    EXPECT_TRUE(second->Notify(MJUIEventNotification::EventUpdate));
    // The update was answered without reaching the target, which still holds only the drop-down's
    // own command.
    EXPECT_EQ(m_target.m_records.size(), 1u);
}

TEST_F(MJUIDropDownCommandMenuTest, ACommandIsSelectedByItsSourceAndIdInSubMenusToo)
{
    // The search goes into sub-menus: command 3 lies only in the one called "More".
    EXPECT_TRUE(m_menu.SetSelectedCommand(Source, 3));
    ASSERT_NE(m_menu.GetSelectedCommand(), nullptr);
    EXPECT_EQ(m_menu.GetSelectedCommand()->GetId(), 3);
    EXPECT_EQ(ButtonColour(), MJRGB(0, 0, 255));
    EXPECT_EQ(m_container.m_log, (std::vector<std::string>{"Appearance 60"}));

    // Unknown: false, nothing changes. The same again: nothing to redraw.
    EXPECT_FALSE(m_menu.SetSelectedCommand(Source, 99));
    MJOSGUID other = Source;
    // Flips one bit to get a GUID that differs from Source, so the lookup fails although the id
    // exists.
    other.m_data1 ^= 1;
    EXPECT_FALSE(m_menu.SetSelectedCommand(other, 3));
    // Choosing the selected command again succeeds but asks for no redraw, so the container's log
    // stays at one line.
    EXPECT_TRUE(m_menu.SetSelectedCommand(Source, 3));
    EXPECT_EQ(m_menu.GetSelectedCommand()->GetId(), 3);
    EXPECT_EQ(m_container.m_log.size(), 1u);

    // A copy selects its own menu's command of the same source and id, and
    // hears its own menu.
    MJAutoPtr2<MJUIElement> copy;
    m_menu.CreateCopy(copy);
    auto* copied = dynamic_cast<MJUIElementDropDownCommandMenu*>(copy.Get());
    ASSERT_NE(copied, nullptr);
    ASSERT_NE(copied->GetSelectedCommand(), nullptr);
    // The copy must point into its own menu; a pointer into the original's menu would outlive its
    // command when the original goes.
    EXPECT_NE(copied->GetSelectedCommand(), m_menu.GetSelectedCommand());
    EXPECT_EQ(copied->GetSelectedCommand()->GetId(), 3);
    EXPECT_EQ(copied->GetMenu().GetOwnerNotificationTarget(), copied);
    // A choice in the copied menu has to move the copy's selection alone, which holds only if that
    // menu reports to the copy.
    copied->GetMenu().GetCommand(0)->Notify(MJUIEventNotification::EventCommand);
    EXPECT_EQ(copied->GetSelectedCommand()->GetId(), 1);
    EXPECT_EQ(m_menu.GetSelectedCommand()->GetId(), 3);
}
} // namespace

namespace
{
// A container that can stand docked at a side of its frame.
class SideContainer : public MJUIRecordingContainer, public MJUIElementSideDockQuery
{
public:
    // Answers with whatever the test sets, so the opening direction can be tested without docking
    // a window.
    bool IsDockedAtSide() const override { return m_docked; }
    bool m_docked = false;
};

// The real route: a window standing in for a toolbar drops the menu down
// from its button at screen (110, 105) to (140, 130); what happens inside
// the tracking is done by a message posted from the press.
class MJUIDropDownMenuRouteTest : public MJUIDropDownCommandMenuTest
{
protected:
    void SetUp() override
    {
        MJUIDropDownCommandMenuTest::SetUp();
        // Replaces the container set by the base fixture, so appearance requests now land in
        // m_side's log.
        m_menu.SetContainer(&m_side);
        ASSERT_TRUE(m_owner.CreateEx(0, ClassName, "owner", MJWS::Popup | MJWS::Visible,
                                     Rect(100, 100, 400, 140), nullptr));
        m_owner.m_handler = [this](MJMessage& msg, std::intptr_t&)
        {
            if (msg.message == MJMsg::LButtonDown && ButtonRect().Contains(msg.cursor))
            {
                // Posted before the menu opens, because DoDropDown keeps control until tracking
                // ends; the message is then dispatched by that tracking.
                m_owner.PostMessage(MJMsg::User);
                m_menu.DoDropDown(ButtonRect());
                return true;
            }
            // Without an action set by the test the message is left unhandled.
            if (msg.message == MJMsg::User && m_inside)
            {
                m_inside();
                return true;
            }
            return false;
        };
        m_owner.SetFocus();
        Pump();
    }
    void TearDown() override
    {
        // This fixture's container is destroyed before the menu in the base fixture, so the menu
        // must let go of it here.
        m_menu.SetContainer(nullptr);
        MJUIDropDownCommandMenuTest::TearDown();
    }

    static MJDrawRect ButtonRect() { return Rect(110, 105, 140, 130); }
    // Null while the menu is closed, so tests ask for the pane from inside the tracking.
    MJUIElementMenuPane* Pane() { return m_menu.GetMenu().GetPane(); }

    SideContainer m_side;
    MJGuiTestWnd m_owner{"owner", nullptr};
    std::function<void()> m_inside;
};

TEST_F(MJUIDropDownMenuRouteTest, ACommandChosenFromTheMenuBecomesTheButtonAndItsCommand)
{
    MJDrawRect paneRect;
    // Runs while the menu is open, the only time its pane can be measured. The item rectangle is
    // used for the click as it stands, without conversion from client to screen.
    m_inside = [this, &paneRect]
    {
        ASSERT_NE(Pane(), nullptr);
        paneRect = Pane()->GetWindowRect();
        MJDrawRect item = Pane()->GetItemRect(1);
        MJInput::Click(MJMouseButton::Left,
                       {(item.left + item.right) / 2, (item.top + item.bottom) / 2});
    };
    MJInput::MouseDown(MJMouseButton::Left, {120, 115});
    Pump();
    EXPECT_EQ(paneRect.TopLeft(), MJDrawPoint(110, 130)) << "below the button";
    EXPECT_EQ(m_log, (std::vector<std::string>{"command, selected 2"}));
    // The request went to m_side, for the drop-down with id 60, whose button now has to show the
    // chosen command.
    EXPECT_EQ(m_side.m_log, (std::vector<std::string>{"Appearance 60"}));
    EXPECT_EQ(ButtonColour(), MJRGB(0, 255, 0));
    EXPECT_EQ(Pane(), nullptr);
    EXPECT_EQ(MJWindowManager::GetFocus(), &m_owner);
}

TEST_F(MJUIDropDownMenuRouteTest, OnAToolbarDockedAtTheLeftTheMenuOpensToTheRight)
{
    MJUIDockingToolbar docking(MJOSGUID(), 1, "", "bar");
    ASSERT_TRUE(docking.Create(&m_owner));
    // Here the container is the toolbar inside a real docking window, so the side is worked out
    // from how that window is docked.
    m_menu.SetContainer(&docking.GetToolBar());
    struct Case
    {
        bool horizontal;
        MJDrawPoint corner;
    };
    // A vertical bar opens the menu at the button's top right corner, (140, 105); a horizontal one
    // at its bottom left corner, (110, 130).
    const Case cases[] = {{false, MJDrawPoint(140, 105)}, {true, MJDrawPoint(110, 130)}};
    for (const Case& c : cases)
    {
        docking.SetDockedSize(c.horizontal, MJDrawSize(40, 40), nullptr);
        MJDrawRect paneRect;
        m_inside = [this, &paneRect]
        {
            ASSERT_NE(Pane(), nullptr);
            paneRect = Pane()->GetWindowRect();
            // Ends the tracking, without which the DoDropDown call below would not return.
            MJInput::KeyPress(MJVK::Escape);
        };
        // The button handler is bypassed here, so the message that runs m_inside has to be posted
        // by hand before the menu opens.
        m_owner.PostMessage(MJMsg::User);
        m_menu.DoDropDown(ButtonRect());
        EXPECT_EQ(paneRect.TopLeft(), c.corner) << (c.horizontal ? "top panel" : "left panel");
    }
    // The docking window is local to this test, so the menu goes back to a container that lives
    // longer.
    m_menu.SetContainer(&m_side);
}

TEST_F(MJUIDropDownMenuRouteTest, DockedAtASideTheMenuOpensBesideItsButton)
{
    MJDrawRect paneRect;
    m_inside = [this, &paneRect]
    {
        ASSERT_NE(Pane(), nullptr);
        paneRect = Pane()->GetWindowRect();
        MJInput::KeyPress(MJVK::Escape);
    };
    // Set before the press, since the side is asked for when the menu opens.
    m_side.m_docked = true;
    MJInput::MouseDown(MJMouseButton::Left, {120, 115});
    Pump();
    EXPECT_EQ(paneRect.TopLeft(), MJDrawPoint(140, 105)) << "at the button's top-right corner";
    EXPECT_TRUE(m_log.empty()) << "Escape chose nothing";
    EXPECT_EQ(m_menu.GetSelectedCommand(), nullptr);

    // Inside a menu the drop-down's popup is its menu, opened as a sub-menu.
    m_menu.ShowPopup({300, 300}, {290, 300});
    ASSERT_NE(Pane(), nullptr);
    EXPECT_EQ(Pane()->GetWindowRect().TopLeft(), MJDrawPoint(300, 300));
    EXPECT_FALSE(m_menu.IsTrackingDone());
    // Closing takes both calls: the pane is hidden first, and after the notification the menu has
    // no pane left.
    m_menu.HidePopup();
    m_menu.DoTrackingNotification();
    EXPECT_EQ(Pane(), nullptr);
}
} // namespace
