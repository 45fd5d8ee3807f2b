/*
 * Feeds made-up keyboard and mouse input to MJInput and checks which window hears of it, in what
 * order and with what data. A test builds a frame with a child, puts recording handlers on the
 * windows it watches, sends input in screen coordinates and calls Pump(), which has the queued
 * messages taken and so fills the fixture's logs. Focus, capture and key state are settled as
 * messages are taken, so the place of Pump() among the input calls matters to the result. Timed
 * behaviour runs on MJOSClock's test time, which the tests move forward by hand instead of
 * sleeping.
 */
#include "platform/gui/MJInput.h"

#include <functional>

#include "platform/gui/MJGuiInternal.h"
#include "platform/gui/MJVirtualKeys.h"
#include "platform/gui/testing/MJGuiTestSupport.h"

namespace
{
using Log = std::vector<std::string>;

// The shared fixture: two windows that write to the base class's m_log, and recorders that turn
// messages into strings for comparing whole sequences. A window has one m_handler, so a second
// Record call of this class on the same window replaces the first.
class MJInputTest : public MJGuiTest
{
protected:
    // A frame at (100, 100) with a child at client (10, 10)-(60, 60).
    void MakeFrame(const char* childClass = ClassName)
    {
        ASSERT_TRUE(m_frame.CreateEx(0, ClassName, "Frame", MJWS::OverlappedWindow | MJWS::Visible,
                                     Rect(100, 100, 400, 300), nullptr));
        // The rectangle is in the frame's client coordinates, so a child point is 10 less each way
        // than the same point in the frame: (1, 1) here is (11, 11) there.
        ASSERT_TRUE(m_child.CreateEx(0, childClass, "", MJWS::Child | MJWS::Visible,
                                     Rect(10, 10, 60, 60), &m_frame, 5));
        // Takes what creating the windows queued, so that it cannot mix with the input a test
        // sends next.
        Pump();
    }
    // MJInput takes screen points while the logs hold client points. Converting at the call keeps
    // tests independent of how thick the frame's border and caption are.
    MJDrawPoint InChild(int x, int y) const { return m_child.ClientToScreen(MJDrawPoint(x, y)); }

    // What a window received, as "Message(param)" for keys and "Message x,y" for the mouse.
    void RecordKeys(MJGuiTestWnd& w)
    {
        // Returning false leaves the message to its normal handling, so recording does not change
        // the behaviour under test. A handler that returns true answers the message itself through
        // the result argument.
        w.m_handler = [this, &w](MJMessage& msg, std::intptr_t&)
        {
            if (MJMsg::IsKey(msg.message))
                m_keys.push_back(MJGuiTestName(msg.message) + "(" + std::to_string(msg.param) +
                                 ")");
            // Character messages go into m_keys but not here, so m_keyData counts presses and
            // releases alone and its indexes do not match those of m_keys.
            if (msg.message == MJMsg::KeyDown || msg.message == MJMsg::SysKeyDown ||
                msg.message == MJMsg::KeyUp || msg.message == MJMsg::SysKeyUp)
                m_keyData.push_back(static_cast<std::uint32_t>(msg.data));
            return false;
        };
    }
    void RecordMouse(MJGuiTestWnd& w)
    {
        w.m_handler = [this, &w](MJMessage& msg, std::intptr_t&)
        {
            // Capture, leave, hover, wheel and non-client messages are listed beside IsMouse() so
            // that they land in the same log, in order. MouseActivate is logged without a point;
            // CaptureChanged and MouseLeave show up as "0,0".
            if (MJMsg::IsMouse(msg.message) || msg.message == MJMsg::CaptureChanged ||
                msg.message == MJMsg::MouseActivate || MJMsg::IsNcMouse(msg.message) ||
                msg.message == MJMsg::MouseLeave || msg.message == MJMsg::MouseHover ||
                msg.message == MJMsg::MouseWheel)
                m_log.push_back(
                    w.m_name + ":" + MJGuiTestName(msg.message) +
                    (msg.message == MJMsg::MouseActivate
                         ? std::string()
                         : " " + std::to_string(msg.point.x) + "," + std::to_string(msg.point.y)));
            return false;
        };
    }

    // Declared before m_child, so it is destroyed after it: members go in reverse order and the
    // child never outlives its parent object.
    MJGuiTestWnd m_frame{"F", &m_log};
    MJGuiTestWnd m_child{"C", &m_log};
    Log m_keys;
    std::vector<std::uint32_t> m_keyData;
};

TEST_F(MJInputTest, AClickReachesTheWindowUnderItInClientCoordinates)
{
    MakeFrame();
    MJGuiTestWnd other("O", &m_log);
    // Created visible after the frame, so it becomes the active window. The click further down
    // then has an activation to change, which the assertion below makes sure of.
    ASSERT_TRUE(other.CreateEx(0, ClassName, "", MJWS::Popup | MJWS::Visible,
                               Rect(500, 100, 600, 200), nullptr));
    Pump();
    ASSERT_EQ(MJWindowManager::GetActiveWindow(), &other);
    RecordMouse(m_frame);
    RecordMouse(m_child);
    RecordMouse(other);
    MJInput::Click(MJMouseButton::Left, InChild(3, 4));
    Pump();
    // The move there came first; at the press the child is asked and passes the
    // question on to its parent.
    EXPECT_EQ(m_log, (Log{"C:MouseMove 3,4", "C:MouseActivate", "F:MouseActivate",
                          "C:LButtonDown 3,4", "C:LButtonUp 3,4"}));
    EXPECT_EQ(MJWindowManager::GetActiveWindow(), &m_frame);
    EXPECT_EQ(m_frame.m_last[MJMsg::Activate].param,
              static_cast<std::uintptr_t>(MJActivateClickActive));
    // The param holds the buttons down once the event has happened: the left one at the press,
    // none at its release.
    EXPECT_EQ(m_child.m_last[MJMsg::LButtonDown].param, MJMouseKeys::LButton);
    EXPECT_EQ(m_child.m_last[MJMsg::LButtonUp].param, 0u);

    // A window that answers "no activation, eat the click" keeps the active window and the click.
    m_log.clear();
    // Replaces the recorder on this window. Setting result and returning true is what makes the
    // answer count; other messages still take their normal way.
    other.m_handler = [](MJMessage& msg, std::intptr_t& result)
    {
        if (msg.message != MJMsg::MouseActivate)
            return false;
        result = MJMouseActivateNoActivateAndEat;
        return true;
    };
    // The middle of the popup, which spans (500, 100) to (600, 200).
    MJInput::Click(MJMouseButton::Left, {550, 150});
    Pump();
    EXPECT_EQ(MJWindowManager::GetActiveWindow(), &m_frame);
    // Eating the click holds back the press alone: the release still arrives, so a window can get
    // a button up without its button down.
    EXPECT_EQ(other.m_last.count(MJMsg::LButtonDown), 0u);
    EXPECT_EQ(other.m_last.count(MJMsg::LButtonUp), 1u);
}

TEST_F(MJInputTest, CaptureDeliversPressesOutsideAndTellsTheLoser)
{
    MakeFrame();
    MJGuiTestWnd other("O", &m_log);
    ASSERT_TRUE(other.CreateEx(0, ClassName, "", MJWS::Popup | MJWS::Visible,
                               Rect(500, 100, 600, 200), nullptr));
    // Makes the frame active again after the popup took over, so that the check after the presses
    // can tell whether a press on the popup activated it.
    m_frame.BringWindowToTop();
    Pump();
    RecordMouse(m_child);
    RecordMouse(other);
    m_child.SetCapture();
    EXPECT_EQ(MJWindowManager::GetCapture(), &m_child);
    // Under capture the points are still relative to the child, so the expected values are the
    // screen point less this origin. For (5, 5), up and left of the frame, they come out negative.
    MJDrawPoint origin = InChild(0, 0);
    MJInput::MouseDown(MJMouseButton::Left, {550, 150});
    // Released where it was pressed, so no second MouseMove is expected between the two. The right
    // press at a new point does bring one first.
    MJInput::MouseUp(MJMouseButton::Left, {550, 150});
    MJInput::MouseDown(MJMouseButton::Right, {5, 5});
    Pump();
    EXPECT_EQ(
        m_log,
        (Log{"C:MouseMove " + std::to_string(550 - origin.x) + "," + std::to_string(150 - origin.y),
             "C:LButtonDown " + std::to_string(550 - origin.x) + "," +
                 std::to_string(150 - origin.y),
             "C:LButtonUp " + std::to_string(550 - origin.x) + "," + std::to_string(150 - origin.y),
             "C:MouseMove " + std::to_string(5 - origin.x) + "," + std::to_string(5 - origin.y),
             "C:RButtonDown " + std::to_string(5 - origin.x) + "," +
                 std::to_string(5 - origin.y)}));
    EXPECT_EQ(MJWindowManager::GetActiveWindow(), &m_frame) << "no activation while captured";

    m_log.clear();
    other.SetCapture();
    // Checked with no Pump() in between: the loser is told during SetCapture() itself, not through
    // the queue.
    EXPECT_EQ(m_log, (Log{"C:CaptureChanged 0,0"}));
    // The data names the window that takes over, by its handle. After a plain release it is 0, as
    // checked below.
    EXPECT_EQ(m_child.m_last[MJMsg::CaptureChanged].data,
              static_cast<std::intptr_t>(other.GetHandle()));
    m_log.clear();
    MJWindowManager::ReleaseCapture();
    EXPECT_EQ(m_log, (Log{"O:CaptureChanged 0,0"}));
    EXPECT_EQ(other.m_last[MJMsg::CaptureChanged].data, 0);
    // Destroying the capturing window lets the capture go.
    m_child.SetCapture();
    m_child.DestroyWindow();
    EXPECT_EQ(MJWindowManager::GetCapture(), nullptr);
}

TEST_F(MJInputTest, KeysFollowTheVirtualKeyTable)
{
    MakeFrame();
    RecordKeys(m_child);
    m_child.SetFocus();
    // One row of the table: a name for failure output, the input to send, and the full list of
    // messages the focused child must log for it.
    struct Case
    {
        const char* name;
        std::function<void()> type;
        Log expected;
    };
    // The numbers in brackets are key codes for down and up, and character codes for Char: S is
    // key 83 whether or not Shift is held, while its small letter is character 115. TypeText()
    // works back from characters to keys, so "!" presses Shift (16) and the 1 key (49). The bytes
    // C3 A9 are UTF-8 for one character, 3 * 64 + 41 = 233; with no key to make it, it travels
    // under key 0.
    const Case cases[] = {
        {"Alt alone",
         []
         {
             // Pressed and let go with nothing between, Alt is a system key both ways. Compare the
             // next case, where a key in between changes its release.
             MJInput::KeyDown(MJVK::Menu);
             MJInput::KeyUp(MJVK::Menu);
         },
         {"SysKeyDown(18)", "SysKeyUp(18)"}},
        {"Alt+S",
         []
         {
             // While Alt is down, S and its character come as system messages. Alt's own release
             // is then a plain KeyUp, because a key was used with it.
             MJInput::KeyDown(MJVK::Menu);
             MJInput::KeyPress('S');
             MJInput::KeyUp(MJVK::Menu);
         },
         {"SysKeyDown(18)", "SysKeyDown(83)", "SysChar(115)", "SysKeyUp(83)", "KeyUp(18)"}},
        {"Ctrl+Alt+S",
         []
         {
             // With Ctrl held first, Alt no longer makes system keys, and the S gives no character
             // at all.
             MJInput::KeyDown(MJVK::Control);
             MJInput::KeyDown(MJVK::Menu);
             MJInput::KeyPress('S');
             MJInput::KeyUp(MJVK::Menu);
             MJInput::KeyUp(MJVK::Control);
         },
         {"KeyDown(17)", "KeyDown(18)", "KeyDown(83)", "KeyUp(83)", "KeyUp(18)", "KeyUp(17)"}},
        {"Shift+A",
         []
         {
             // Shift changes the character but not the key: key 65 gives character 65, a capital,
             // where "a" typed without Shift gives 97.
             MJInput::KeyDown(MJVK::Shift);
             MJInput::KeyPress('A');
             MJInput::KeyUp(MJVK::Shift);
         },
         {"KeyDown(16)", "KeyDown(65)", "Char(65)", "KeyUp(65)", "KeyUp(16)"}},
        {"Ctrl+C",
         []
         {
             // Ctrl with a letter gives the control character of its place in the alphabet: C is
             // the third, hence Char(3).
             MJInput::KeyDown(MJVK::Control);
             MJInput::KeyPress('C');
             MJInput::KeyUp(MJVK::Control);
         },
         {"KeyDown(17)", "KeyDown(67)", "Char(3)", "KeyUp(67)", "KeyUp(17)"}},
        {"F10", [] { MJInput::KeyPress(MJVK::F10); }, {"SysKeyDown(121)", "SysKeyUp(121)"}},
        {"Enter and arrows",
         []
         {
             // Enter has a character of its own, 13, between its down and up. The arrow has none,
             // so it logs just the pair.
             MJInput::KeyPress(MJVK::Return);
             MJInput::KeyPress(MJVK::Left);
         },
         {"KeyDown(13)", "Char(13)", "KeyUp(13)", "KeyDown(37)", "KeyUp(37)"}},
        {"typed text",
         [] { MJInput::TypeText("a!"); },
         {"KeyDown(65)", "Char(97)", "KeyUp(65)", "KeyDown(16)", "KeyDown(49)", "Char(33)",
          "KeyUp(49)", "KeyUp(16)"}},
        {"a character no key makes",
         [] { MJInput::TypeText("\xC3\xA9"); },
         {"KeyDown(0)", "Char(233)", "KeyUp(0)"}},
    };
    for (const Case& c : cases)
    {
        // The rows share one log and one keyboard. Each row releases the keys it presses, so the
        // next starts with none held; a new row must do the same.
        m_keys.clear();
        c.type();
        Pump();
        EXPECT_EQ(m_keys, c.expected) << c.name;
    }
}

TEST_F(MJInputTest, KeyDataCarriesAltRepeatAndRelease)
{
    MakeFrame();
    RecordKeys(m_child);
    m_child.SetFocus();
    MJInput::KeyDown('A');
    MJInput::KeyDown('A'); // held: the keyboard repeats it
    MJInput::KeyUp('A');
    MJInput::KeyDown(MJVK::Menu);
    MJInput::KeyDown('X');
    Pump();
    // Two presses of A, its release, Alt and X make five; the characters in between are not
    // counted. Being an ASSERT, it stops the test before the indexing below could run past the
    // end.
    ASSERT_EQ(m_keyData.size(), 5u);
    EXPECT_EQ(m_keyData[0], 1u);
    // PreviousState tells a repeat from a first press: the key was already down when this one
    // came. A release carries it too, along with Transition.
    EXPECT_EQ(m_keyData[1], 1u | MJKeyData::PreviousState);
    EXPECT_EQ(m_keyData[2], 1u | MJKeyData::PreviousState | MJKeyData::Transition);
    // AltDown is set on the press of Alt itself as well as on the X that follows.
    EXPECT_EQ(m_keyData[3], 1u | MJKeyData::AltDown);
    EXPECT_EQ(m_keyData[4], 1u | MJKeyData::AltDown);
    EXPECT_TRUE(MJInput::IsKeyDown(MJVK::Menu));
    // A held key is the top bit of a 16-bit signed value, which makes it negative. That is why
    // other tests here ask for less than 0.
    EXPECT_EQ(MJInput::GetAsyncKeyState('X'), static_cast<std::int16_t>(-0x8000));
    MJInput::KeyUp('X');
    MJInput::KeyUp(MJVK::Menu);
    // No Pump() after the releases: IsKeyDown() and GetAsyncKeyState() follow the keyboard at
    // once, while the messages are still queued.
    EXPECT_FALSE(MJInput::IsKeyDown(MJVK::Menu));
    EXPECT_EQ(MJInput::GetAsyncKeyState('X'), 0);
}

TEST_F(MJInputTest, WithoutFocusKeysGoToTheActiveWindowAsSystemKeys)
{
    MakeFrame();
    RecordKeys(m_frame);
    // Takes the focus away but leaves the frame active. Without a focus window the key falls to
    // the active one, and comes as a system key though Alt is up.
    MJWindowManager::SetFocus(nullptr);
    MJInput::KeyPress('Q');
    Pump();
    EXPECT_EQ(m_keys, (Log{"SysKeyDown(81)", "SysChar(113)", "SysKeyUp(81)"}));
}

TEST_F(MJInputTest, AsyncButtonStateFollowsThePhysicalButtons)
{
    MakeFrame();
    MJInput::MouseDown(MJMouseButton::Right, InChild(1, 1));
    EXPECT_TRUE(MJInput::IsKeyDown(MJVK::RButton));
    EXPECT_FALSE(MJInput::IsKeyDown(MJVK::LButton));
    // The button held does not change, just the name it goes by: with the buttons swapped, the
    // right one answers as LButton.
    MJSetSystemMetric(MJSysMetric::SwapButton, 1);
    EXPECT_TRUE(MJInput::IsKeyDown(MJVK::LButton));
    EXPECT_FALSE(MJInput::IsKeyDown(MJVK::RButton));
    // Put back before the release, so that the button pressed and the button let go are read under
    // the same setting.
    MJSetSystemMetric(MJSysMetric::SwapButton, 0);
    MJInput::MouseUp(MJMouseButton::Right, InChild(1, 1));
    EXPECT_FALSE(MJInput::IsKeyDown(MJVK::RButton));
    MJInput::KeyDown(MJVK::Shift);
    // Equal to Shift alone, so this also proves that no mouse button is still counted as held.
    EXPECT_EQ(MJInput::GetMouseKeys(), MJMouseKeys::Shift);
    MJInput::KeyUp(MJVK::Shift);
}

TEST_F(MJInputTest, DoubleClicksOnlyForClassesThatAskWithinTimeAndDistance)
{
    // Just the child gets the double-click class; MakeFrame() gives the frame the ordinary one,
    // which the last part of the test relies on.
    MakeFrame(DblClkClass);
    m_child.Record({MJMsg::LButtonDown, MJMsg::LButtonDblClk});
    m_frame.Record({MJMsg::LButtonDown, MJMsg::LButtonDblClk});
    // Pumps after each click, so the press is taken at the test time at which it was made.
    auto click = [](MJDrawPoint p)
    {
        MJInput::Click(MJMouseButton::Left, p);
        Pump();
    };
    m_log.clear();
    click(InChild(5, 5));
    // 100 ms and one pixel each way are near enough to pair. The test clock moves only by such
    // calls, so clicks without one between them happen at the same moment.
    MJOSClock::AdvanceTestTime(100);
    click(InChild(6, 6));
    click(InChild(6, 6)); // a third click starts afresh
    EXPECT_EQ(m_log, (Log{"C:LButtonDown", "C:LButtonDblClk", "C:LButtonDown"}));

    m_log.clear();
    // The third click above was a plain press and could begin a new pair, so the wait is measured
    // from it: 501 ms is just too long.
    MJOSClock::AdvanceTestTime(501);
    click(InChild(6, 6));
    EXPECT_EQ(m_log, (Log{"C:LButtonDown"})) << "too late";
    m_log.clear();
    // The wait keeps the first click from pairing with the one before. The second then comes with
    // no time passing but 14 pixels to the right, so distance alone parts them.
    MJOSClock::AdvanceTestTime(600);
    click(InChild(6, 6));
    click(InChild(20, 6));
    EXPECT_EQ(m_log, (Log{"C:LButtonDown", "C:LButtonDown"})) << "too far";

    // The frame's class does not ask for double clicks.
    m_log.clear();
    MJOSClock::AdvanceTestTime(600);
    // Client point (100, 100) of the frame lies clear of the child, which ends at (60, 60).
    click(m_frame.ClientToScreen(MJDrawPoint(100, 100)));
    click(m_frame.ClientToScreen(MJDrawPoint(100, 100)));
    EXPECT_EQ(m_log, (Log{"F:LButtonDown", "F:LButtonDown"}));
}

TEST_F(MJInputTest, PressesTheDesktopTimesAreDoubleClicksByWhenTheyHappened)
{
    MakeFrame(DblClkClass);
    m_child.Record({MJMsg::LButtonDown, MJMsg::LButtonDblClk});
    auto click = [](MJDrawPoint p, std::uint32_t stamp)
    {
        // Feeds the button in with a time stamp of its own, in place of MJInput's calls, which
        // take none. Press and release share the stamp.
        MJGuiButtonInput(MJMouseButton::Left, true, p, stamp);
        MJGuiButtonInput(MJMouseButton::Left, false, p, stamp);
        Pump();
    };
    m_log.clear();
    // The first click kept the program busy: the second, made 80 ms after
    // it, is taken two seconds later.
    click(InChild(5, 5), 70000);
    MJOSClock::AdvanceTestTime(2000);
    // The stamps are 80 ms apart while the test clock has moved 2000, so going by the clock would
    // make this two single clicks.
    click(InChild(5, 5), 70080);
    EXPECT_EQ(m_log, (Log{"C:LButtonDown", "C:LButtonDblClk"}));

    m_log.clear();
    MJOSClock::AdvanceTestTime(600);
    click(InChild(5, 5), 71000);
    // The reverse case: no time passes on the test clock between these two, but their stamps are
    // 600 ms apart.
    click(InChild(5, 5), 71600);
    EXPECT_EQ(m_log, (Log{"C:LButtonDown", "C:LButtonDown"})) << "taken at once, made apart";

    // The desktop's clock and ours are never compared.
    m_log.clear();
    MJOSClock::AdvanceTestTime(600);
    // The stamp is set equal to our clock, so that if the two were compared the gap to the
    // unstamped click below would be nothing and they would pair.
    click(InChild(5, 5), MJOSClock::GetMilliseconds());
    MJInput::Click(MJMouseButton::Left, InChild(5, 5));
    Pump();
    EXPECT_EQ(m_log, (Log{"C:LButtonDown", "C:LButtonDown"}));
}

TEST_F(MJInputTest, ADisabledChildsClicksGoToItsParent)
{
    MakeFrame();
    m_child.EnableWindow(false);
    RecordMouse(m_frame);
    RecordMouse(m_child);
    MJInput::MouseDown(MJMouseButton::Left, InChild(1, 1));
    Pump();
    // The disabled child logs nothing, and the frame gets the point in its own coordinates: the
    // child starts at 10, so 1 becomes 11.
    EXPECT_EQ(m_log, (Log{"F:MouseMove 11,11", "F:LButtonDown 11,11"}));
    MJInput::MouseUp(MJMouseButton::Left, InChild(1, 1));
}

TEST_F(MJInputTest, TheFrameAnswersForItsCaptionBordersAndCloseBox)
{
    MakeFrame();
    RecordMouse(m_frame);
    MJDrawRect r = m_frame.GetWindowRect();
    // The press starts the move loop, which the release ends.
    MJInput::MouseDown(MJMouseButton::Left, {r.left + 50, r.top + 10});
    // Queued before Pump(), so that the move loop finds its release waiting. Pressed and let go at
    // the same point, the frame stays put and r still holds for the points below.
    MJInput::MouseUp(MJMouseButton::Left, {r.left + 50, r.top + 10});
    Pump();
    EXPECT_EQ(m_frame.m_last[MJMsg::NcLButtonDown].param,
              static_cast<std::uintptr_t>(MJHitCaption));
    MJInput::MouseMove({r.left + 1, r.top + 100});
    Pump();
    // One pixel in from the left edge and well below the caption, so the hit is the left border
    // and not the title.
    EXPECT_EQ(m_frame.m_last[MJMsg::NcMouseMove].param, static_cast<std::uintptr_t>(MJHitLeft));
    EXPECT_EQ(MJWindowManager::GetCursor(), MJCursor(MJStandardCursor::Arrow));
    // The close box destroys the window by default.
    MJInput::Click(MJMouseButton::Left, {r.right - 12, r.top + 12});
    Pump();
    EXPECT_FALSE(m_frame.IsWindow());
}

TEST_F(MJInputTest, TheClassCursorIsSetOverTheClientArea)
{
    MJWindowClass beam;
    beam.name = "MJGuiTestBeam";
    beam.cursor = MJStandardCursor::IBeam;
    // Must come before MakeFrame(), which creates the child by this class name.
    MJWindowManager::RegisterClass(beam);
    MakeFrame("MJGuiTestBeam");
    // The cursor is set as the move is taken from the queue.
    MJInput::MouseMove(InChild(2, 2));
    Pump();
    EXPECT_EQ(MJWindowManager::GetCursor(), MJCursor(MJStandardCursor::IBeam));
    EXPECT_EQ(MJWindowManager::GetCursorPos(), InChild(2, 2));
    // A parent may decide for its children.
    m_frame.m_handler = [](MJMessage& msg, std::intptr_t& result)
    {
        // The message about the child's cursor reaches the parent first. Returning true with
        // result 1 settles it, so the child's class cursor is not put back over SizeWE.
        if (msg.message != MJMsg::SetCursor)
            return false;
        MJWindowManager::SetCursor(MJStandardCursor::SizeWE);
        result = 1;
        return true;
    };
    // One pixel from the last point, so that there is a new move to set the cursor for.
    MJInput::MouseMove(InChild(3, 2));
    Pump();
    EXPECT_EQ(MJWindowManager::GetCursor(), MJCursor(MJStandardCursor::SizeWE));
}

TEST_F(MJInputTest, HoverAndLeaveAreReportedOnTheClock)
{
    MakeFrame();
    RecordMouse(m_child);
    // The mouse has to be over the child before tracking starts; otherwise the leave would be
    // reported at once, as the end of this test shows.
    MJInput::MouseMove(InChild(5, 5));
    Pump();
    m_log.clear();
    ASSERT_TRUE(MJInput::TrackMouse(&m_child, MJTrackMouse::Hover | MJTrackMouse::Leave, 400));
    // One short of the 400 ms asked for, so nothing may come yet; the single millisecond below
    // completes it.
    MJOSClock::AdvanceTestTime(399);
    Pump();
    EXPECT_TRUE(m_log.empty());
    MJOSClock::AdvanceTestTime(1);
    Pump();
    EXPECT_EQ(m_log, (Log{"C:MouseHover 5,5"}));
    MJOSClock::AdvanceTestTime(1000);
    Pump();
    EXPECT_EQ(m_log.size(), 1u) << "hover comes once";
    m_log.clear();
    // A frame point outside the child. The frame has no recorder here, so the move it gets does
    // not appear and the log holds the leave alone.
    MJInput::MouseMove(m_frame.ClientToScreen(MJDrawPoint(200, 100)));
    Pump();
    EXPECT_EQ(m_log, (Log{"C:MouseLeave 0,0"}));
    // Tracking a window the mouse is not over reports the leave at once.
    m_log.clear();
    MJInput::TrackMouse(&m_child, MJTrackMouse::Leave);
    Pump();
    EXPECT_EQ(m_log, (Log{"C:MouseLeave 0,0"}));
}

TEST_F(MJInputTest, TheWheelGoesToTheFocusWindowAndUpToItsParent)
{
    MakeFrame();
    RecordMouse(m_frame);
    RecordMouse(m_child);
    m_child.SetFocus();
    // The mouse is over the bare frame but the focus is in the child: the move goes by position,
    // the wheel by focus. The child's recorder returns false, and so the wheel goes on to the
    // parent.
    MJInput::MouseWheel(-120, m_frame.ClientToScreen(MJDrawPoint(200, 100)));
    Pump();
    MJDrawPoint p = m_frame.ClientToScreen(MJDrawPoint(200, 100));
    // Wheel messages carry the screen point, unlike the move in the same log, which is in client
    // coordinates.
    std::string at = " " + std::to_string(p.x) + "," + std::to_string(p.y);
    // The parent gets the point the wheel turned at, as the child did.
    EXPECT_EQ(m_log, (Log{"F:MouseMove 200,100", "C:MouseWheel" + at, "F:MouseWheel" + at}));
    EXPECT_EQ(m_frame.m_last[MJMsg::MouseWheel].data, -120);
}

TEST_F(MJInputTest, ADisabledOwnerTakesNoInputAndAClickOnItBringsUpItsDialog)
{
    MakeFrame();
    MJGuiTestWnd dialog("D", &m_log), other("X", &m_log);
    // Owned by the frame and created without Visible, so it stays hidden until ShowWindow(). It
    // lies clear of the frame, as does the other window, so the clicks below do fall on the frame.
    ASSERT_TRUE(dialog.CreateEx(MJWSEx::DlgModalFrame, ClassName, "Dialog",
                                MJWS::Popup | MJWS::Caption | MJWS::SysMenu,
                                Rect(600, 100, 700, 200), &m_frame));
    ASSERT_TRUE(other.CreateEx(0, ClassName, "", MJWS::OverlappedWindow | MJWS::Visible,
                               Rect(600, 400, 700, 500), nullptr));
    // A key typed ahead while the owner's child has the focus.
    RecordKeys(m_child);
    m_child.SetFocus();
    // Left in the queue on purpose: it is taken after the dialog has come up, and must go to the
    // focus of that moment.
    MJInput::KeyPress('K');
    // As a modal dialog starts: the owner is disabled, then the dialog is shown.
    m_frame.EnableWindow(false);
    dialog.ShowWindow(MJShow::Show);
    Pump();
    EXPECT_TRUE(m_keys.empty());
    EXPECT_EQ(dialog.m_last.count(MJMsg::KeyDown), 1u) << "the focus is there when it is taken";
    // On the child this replaces the key recorder set above; from here on the log is about the
    // mouse.
    RecordMouse(m_frame);
    RecordMouse(m_child);
    // Makes a third window active, so that the dialog coming up can be seen as the effect of the
    // click.
    other.BringWindowToTop();
    ASSERT_EQ(MJWindowManager::GetActiveWindow(), &other);
    Pump();
    m_log.clear();
    MJDrawRect frameRect = m_frame.GetWindowRect();

    // A click in the owner's client area: the owner hears nothing, the dialog comes up.
    MJInput::Click(MJMouseButton::Left, InChild(5, 5));
    Pump();
    EXPECT_EQ(m_log, Log{});
    EXPECT_EQ(MJWindowManager::GetActiveWindow(), &dialog);
    // Neither a caption drag nor the close box acts on the owner.
    MJInput::MouseDown(MJMouseButton::Left, {frameRect.left + 50, frameRect.top + 10});
    // 40 right and 30 down from the press, enough to show in the frame's rectangle if the drag
    // were obeyed.
    MJInput::MouseMove({frameRect.left + 90, frameRect.top + 40});
    MJInput::MouseUp(MJMouseButton::Left, {frameRect.left + 90, frameRect.top + 40});
    MJInput::Click(MJMouseButton::Left, {frameRect.right - 12, frameRect.top + 12});
    Pump();
    EXPECT_EQ(m_log, Log{});
    EXPECT_EQ(m_frame.GetWindowRect(), frameRect);
    EXPECT_TRUE(m_frame.IsWindow());

    // Enabled again, the owner takes clicks as before.
    m_frame.EnableWindow(true);
    MJInput::Click(MJMouseButton::Left, InChild(5, 5));
    Pump();
    // The first press the child has received in this test: the one sent to the same point earlier
    // never reached it.
    EXPECT_EQ(m_child.m_last.count(MJMsg::LButtonDown), 1u);
}

TEST_F(MJInputTest, DisablingAWindowCancelsWhatItIsDoingAndReleasesTheCapture)
{
    MakeFrame();
    m_frame.Record({MJMsg::CancelMode, MJMsg::Enable});
    m_child.Record({MJMsg::CaptureChanged});
    m_child.SetCapture();
    m_log.clear();
    m_frame.EnableWindow(false);
    // No Pump() here: all three arrive inside EnableWindow(). The frame is told to cancel first,
    // that frees the capture though its child holds it, and Enable comes last.
    EXPECT_EQ(m_log, (Log{"F:CancelMode", "C:CaptureChanged", "F:Enable"}));
    EXPECT_EQ(MJWindowManager::GetCapture(), nullptr);
    // Sent on its own (a menu closing all it has open), the default does the same.
    m_frame.EnableWindow(true);
    m_child.SetCapture();
    m_frame.SendMessage(MJMsg::CancelMode);
    EXPECT_EQ(MJWindowManager::GetCapture(), nullptr);
}

TEST_F(MJInputTest, QueuedInputGoesWhereTheCaptureAndFocusAreWhenItIsTaken)
{
    MakeFrame();
    MJGuiTestWnd second("S", &m_log);
    // Beside the first child in the same frame, to give the moves below a window they would go to
    // if there were no capture.
    ASSERT_TRUE(second.CreateEx(0, ClassName, "", MJWS::Child | MJWS::Visible,
                                Rect(100, 10, 200, 60), &m_frame, 6));
    Pump();
    // A press whose handler takes the capture gets the move and release already queued.
    m_child.m_handler = [this](MJMessage& msg, std::intptr_t&)
    {
        if (MJMsg::IsMouse(msg.message))
            m_log.push_back("C:" + MJGuiTestName(msg.message) + " " + std::to_string(msg.point.x) +
                            "," + std::to_string(msg.point.y));
        // The capture starts while the press is being handled and ends with the release, so it
        // covers just the messages in between.
        if (msg.message == MJMsg::LButtonDown)
            m_child.SetCapture();
        if (msg.message == MJMsg::LButtonUp)
            MJWindowManager::ReleaseCapture();
        return false;
    };
    RecordMouse(second);
    MJDrawPoint inSecond = second.ClientToScreen(MJDrawPoint(20, 20));
    // The second child starts 90 to the right of the first at the same height, so its point (20,
    // 20) is (110, 20) to the first.
    MJDrawPoint relative = m_child.ScreenToClient(inSecond);
    std::string at = std::to_string(relative.x) + "," + std::to_string(relative.y);
    m_log.clear();
    // All three are queued while nobody has the capture. If the target were fixed at this point,
    // the second child would get the move and the release.
    MJInput::MouseDown(MJMouseButton::Left, InChild(5, 5));
    MJInput::MouseMove(inSecond);
    MJInput::MouseUp(MJMouseButton::Left, inSecond);
    Pump();
    EXPECT_EQ(m_log, (Log{"C:MouseMove 5,5", "C:LButtonDown 5,5", "C:MouseMove " + at,
                          "C:LButtonUp " + at}));
    EXPECT_EQ(MJWindowManager::GetCapture(), nullptr);

    // Keys typed ahead of a Tab that moves the focus go to the new focus window.
    m_child.m_handler = [&second](MJMessage& msg, std::intptr_t&)
    {
        // The child takes the Tab press and hands on the focus. Its release, already queued, then
        // goes to the second child, which is why the expected keys begin with KeyUp(9).
        if (msg.message == MJMsg::KeyDown && msg.param == MJVK::Tab)
            second.SetFocus();
        return false;
    };
    m_child.SetFocus();
    RecordKeys(second);
    MJInput::KeyPress(MJVK::Tab);
    MJInput::TypeText("x");
    Pump();
    EXPECT_EQ(m_keys, (Log{"KeyUp(9)", "KeyDown(88)", "Char(120)", "KeyUp(88)"}));
}
} // namespace

namespace
{
// A handler sees the keys as they were when its message was made: what is
// typed ahead changes the key state only as its messages are taken, however
// often the queue is looked at meanwhile.
TEST_F(MJInputTest, TheKeyStateFollowsTheMessagesTakenNotTheKeysNow)
{
    MakeFrame();
    MJGuiTestWnd other("O", &m_log);
    // Never shown; it serves as a window for which no keys are queued.
    ASSERT_TRUE(other.CreateEx(0, ClassName, "", MJWS::Popup, Rect(500, 100, 600, 200), nullptr));
    m_child.SetFocus();
    Pump();
    Log seen;
    m_child.m_handler = [&seen](MJMessage& msg, std::intptr_t&)
    {
        // Notes the state of Ctrl as each message is handled, to prove that a handler sees the key
        // state of its own message.
        if (msg.message == MJMsg::KeyDown || msg.message == MJMsg::KeyUp)
            seen.push_back(MJGuiTestName(msg.message) + "(" + std::to_string(msg.param) +
                           ") ctrl " + (MJInput::GetKeyState(MJVK::Control) < 0 ? "down" : "up"));
        return false;
    };
    MJInput::KeyDown(MJVK::Control);
    MJInput::KeyDown('S');
    MJInput::KeyUp('S');
    MJInput::KeyUp(MJVK::Control);
    // The keyboard has let go already; nothing has been taken yet.
    EXPECT_EQ(MJInput::GetAsyncKeyState(MJVK::Control), 0);
    EXPECT_EQ(MJInput::GetKeyState(MJVK::Control), 0);

    MJMessage msg;
    // Takes the Ctrl press without dispatching it, so the handler never sees it and the list below
    // starts with S. Taking it is enough to move the key state.
    ASSERT_TRUE(MJMessageQueue::PeekMessage(msg, MJPeek::Remove));
    ASSERT_EQ(msg.message, MJMsg::KeyDown);
    EXPECT_LT(MJInput::GetKeyState(MJVK::Control), 0);
    // Looking, even for another window's keys past everything queued, takes nothing.
    EXPECT_TRUE(MJMessageQueue::IsMessageWaiting());
    EXPECT_FALSE(MJMessageQueue::PeekMessage(msg, MJPeek::NoRemove, &other, MJMsg::FirstKey,
                                             MJMsg::LastKey));
    EXPECT_LT(MJInput::GetKeyState(MJVK::Control), 0);
    // The press of S is still queued, so it does not count yet, though Ctrl before it does.
    EXPECT_EQ(MJInput::GetKeyState('S'), 0);
    Pump();
    // For its own release Ctrl is already up: the state moves as the message is taken, before the
    // handler runs.
    EXPECT_EQ(seen, (Log{"KeyDown(83) ctrl down", "KeyUp(83) ctrl down", "KeyUp(17) ctrl up"}));
    // Read between messages, once the queue is empty, the state is the keyboard's.
    EXPECT_EQ(MJInput::GetKeyState(MJVK::Control), 0);
    MJInput::KeyDown(MJVK::Shift);
    Pump();
    // Pressing the plain Shift counts as the left one as well.
    EXPECT_LT(MJInput::GetKeyState(MJVK::LShift), 0);
    EXPECT_LT(MJInput::GetKeyState(MJVK::Shift), 0);
    MJInput::KeyUp(MJVK::Shift);
    Pump();
    EXPECT_EQ(MJInput::GetKeyState(MJVK::Shift), 0);
}

// A key whose message goes nowhere still moves the key state, so that no key
// stays down for ever: no window to take it, or its window gone before the
// message was taken.
TEST_F(MJInputTest, KeysThatReachNoWindowStillMoveTheKeyState)
{
    MakeFrame();
    m_child.SetFocus();
    MJInput::KeyDown(MJVK::Control);
    Pump();
    ASSERT_LT(MJInput::GetKeyState(MJVK::Control), 0);
    MJInput::KeyUp(MJVK::Control);
    MJMessage msg;
    // Made for the child, which goes before it is taken.
    ASSERT_TRUE(MJMessageQueue::PeekMessage(msg, MJPeek::NoRemove));
    ASSERT_EQ(msg.window, m_child.GetHandle());
    m_child.DestroyWindow();
    Pump();
    EXPECT_EQ(MJInput::GetKeyState(MJVK::Control), 0);

    // The second case: with no window left there is nobody to send the key to, yet the state must
    // follow both the press and the release.
    m_frame.DestroyWindow();
    ASSERT_EQ(MJWindowManager::GetActiveWindow(), nullptr);
    MJInput::KeyDown(MJVK::Shift);
    Pump();
    EXPECT_LT(MJInput::GetKeyState(MJVK::Shift), 0);
    MJInput::KeyUp(MJVK::Shift);
    Pump();
    EXPECT_EQ(MJInput::GetKeyState(MJVK::Shift), 0);
}
// The two questions code asks of a key: is it down as of the messages taken
// so far (a key handler), and is it down on the keyboard now.
TEST_F(MJInputTest, KeyDownAsTakenAndOnTheKeyboardNow)
{
    MakeFrame();
    m_child.SetFocus();
    Pump();
    // A step acts and then states what both questions must answer for the key asked about. The
    // steps build on each other: "its message taken" pumps what the step before it queued, so
    // their order cannot change.
    struct Step
    {
        const char* what;
        std::function<void()> act;
        unsigned asked;
        bool taken;
        bool now;
    } steps[] = {
        {"nothing pressed", [] {}, MJVK::Control, false, false},
        {"pressed, its message still queued", [] { MJInput::KeyDown(MJVK::Control); },
         MJVK::Control, false, true},
        {"its message taken", [this] { Pump(); }, MJVK::Control, true, true},
        {"let go, its message still queued", [] { MJInput::KeyUp(MJVK::Control); }, MJVK::Control,
         true, false},
        {"its message taken", [this] { Pump(); }, MJVK::Control, false, false},
        {"the left Shift is a Shift",
         [this]
         {
             // Pressed by its own code and asked about as plain Shift here, then as LShift in the
             // next step, which does nothing but ask.
             MJInput::KeyDown(MJVK::LShift);
             Pump();
         },
         MJVK::Shift, true, true},
        {"and is itself", [] {}, MJVK::LShift, true, true},
        {"let go",
         [this]
         {
             MJInput::KeyUp(MJVK::LShift);
             Pump();
         },
         MJVK::Shift, false, false},
    };
    for (const Step& step : steps)
    {
        // Adds the step's name to any failure below, as the three checks are the same lines for
        // all steps.
        SCOPED_TRACE(step.what);
        step.act();
        EXPECT_EQ(MJInput::IsKeyStateDown(step.asked), step.taken);
        // The same question by way of the sign, so the two calls are held to the same answer at
        // each step.
        EXPECT_EQ(MJInput::GetKeyState(step.asked) < 0, step.taken);
        EXPECT_EQ(MJInput::IsKeyDown(step.asked), step.now);
    }
}
} // namespace
