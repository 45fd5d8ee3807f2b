/*
 * Drives an up-down control with messages, simulated pointer and key input and a movable clock,
 * then checks its position, the text of its buddy window and the lines its owner logs. The fixture
 * makes a fresh owner for each test, and the tests put the control and its buddy inside it at
 * fixed places, so that the expected coordinates can be worked out by hand. A step shows up in the
 * log as a notification the owner may refuse or alter, then a thumb position, with an
 * end-of-scroll line once the arrow or key is released. Taking the log starts it afresh, so an
 * expected list covers what happened since the last take.
 */
#include "platform/controls/MJUpDown.h"

#include "platform/controls/MJEdit.h"

#include <climits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/controls/tests/MJCommonControlOwner.h"
#include "platform/controls/tests/MJControlTestFixture.h"
#include "platform/gui/MJVirtualKeys.h"

namespace
{
using Lines = std::vector<std::string>;

// A window with text standing in for an edit box; it counts the key presses it hears.
class BuddyWnd : public MJWnd
{
public:
    std::intptr_t WindowProc(MJMessage& msg) override
    {
        // Counted before the base class sees the message. A key that the up-down control takes for
        // itself never gets here, so the count tells which of the two windows got it.
        if (msg.message == MJMsg::KeyDown)
            ++m_keys;
        return MJWnd::WindowProc(msg);
    }
    int m_keys = 0;
};

// Names the half of the control to press, not the way the number moves: in a reversed range, Up
// lowers the position.
enum class Arrow
{
    Up,
    Down
};
} // namespace

// Controls and buddies are locals of the test bodies, so they are gone before TearDown destroys
// the owner they were created in.
class MJUpDownTest : public MJControlTest
{
protected:
    void SetUp() override
    {
        MJControlTest::SetUp();
        // A failed assertion here keeps the test body from running, so the tests can use the owner
        // without checking it.
        ASSERT_TRUE(m_owner.CreateEx(0, PanelClass, "Owner", MJWS::Popup | MJWS::Visible,
                                     Rect(50, 50, 350, 300), nullptr));
    }
    void TearDown() override
    {
        // The reverse of SetUp: the owner's window goes while what the base fixture set up is
        // still there.
        m_owner.DestroyWindow();
        MJControlTest::TearDown();
    }
    // 16 x 30: the up arrow above y 15, the down arrow below.
    void Make(MJUpDown& spin, std::uint32_t style, int min, int max, int pos)
    {
        // A failure leaves this helper but not the test that called it. The range is set before
        // the position because positions are held within the range: sent first, a position would
        // be cut to the 100 to 0 that the control starts with.
        ASSERT_TRUE(spin.Create(style | MJWS::Visible, Rect(150, 10, 166, 40), &m_owner, 9));
        spin.SendMessage(MJUDM::SetRange32, static_cast<std::uintptr_t>(min), max);
        spin.SendMessage(MJUDM::SetPos32, 0, pos);
    }
    void MakeBuddy(BuddyWnd& buddy, const char* text)
    {
        ASSERT_TRUE(buddy.CreateEx(0, PanelClass, text, MJWS::Child | MJWS::Visible,
                                   Rect(10, 10, 110, 34), &m_owner, 8));
    }
    // For a 16 x 30 client area, Up presses at (8, 7) and Down at (8, 22). With the Horz style the
    // halves lie side by side, and Up is the right one: (12, 15) against (4, 15).
    void Click(MJUpDown& spin, Arrow arrow)
    {
        // The middle of the arrow's half.
        MJDrawRect client = spin.GetClientRect();
        bool up = arrow == Arrow::Up;
        MJDrawPoint at = (spin.GetStyle() & MJUDS::Horz)
                             ? MJDrawPoint(client.Width() * (up ? 3 : 1) / 4, client.Height() / 2)
                             : MJDrawPoint(client.Width() / 2, client.Height() * (up ? 1 : 3) / 4);
        Later();
        Press(spin, at);
        Release(spin, at);
    }
    // Asks the control by message, so with SetBuddyInt the answer takes in what has been typed in
    // the buddy.
    static int Pos(MJUpDown& spin) { return static_cast<int>(spin.SendMessage(MJUDM::GetPos32)); }
    // The clock jumps first and the messages are pumped after, so a repeat that has come due is
    // handled before the caller checks the position.
    static void Advance(std::uint32_t ms)
    {
        MJOSClock::AdvanceTestTime(ms);
        Pump();
    }
    // Also called with its result unused, to drop the lines logged during set-up.
    Lines Log() { return m_owner.Take(); }

    MJCommonControlOwner m_owner;
};

TEST_F(MJUpDownTest, TheUpArrowGoesTowardsTheMaximumWhicheverEndThatIs)
{
    // The range pair holds the minimum first, then the maximum, and the minimum may be the larger.
    // Up steps towards the maximum: from 5 it gives 6 in {0, 10} but 4 in {10, 0}.
    struct Case
    {
        const char* what;
        std::uint32_t style;
        std::optional<std::pair<int, int>> range; // none: the control's own
        int start;
        Arrow arrow;
        int pos;
        // UDN_DELTAPOS gives the position before the step and the change asked for; the scroll
        // lines give the position after it. With wrapping, the change stays 1 even when the
        // position goes from 10 to 0. At an end without wrapping there is no step to announce, yet
        // the release still logs SB_ENDSCROLL.
        Lines log;
    } cases[] = {
        {"up",
         0,
         std::pair{0, 10},
         5,
         Arrow::Up,
         6,
         {"UDN_DELTAPOS 5 1", "V SB_THUMBPOSITION 6", "V SB_ENDSCROLL 6"}},
        {"down",
         0,
         std::pair{0, 10},
         5,
         Arrow::Down,
         4,
         {"UDN_DELTAPOS 5 -1", "V SB_THUMBPOSITION 4", "V SB_ENDSCROLL 4"}},
        {"a reversed range: up lowers",
         0,
         std::pair{10, 0},
         5,
         Arrow::Up,
         4,
         {"UDN_DELTAPOS 5 -1", "V SB_THUMBPOSITION 4", "V SB_ENDSCROLL 4"}},
        {"a reversed range: down raises",
         0,
         std::pair{10, 0},
         5,
         Arrow::Down,
         6,
         {"UDN_DELTAPOS 5 1", "V SB_THUMBPOSITION 6", "V SB_ENDSCROLL 6"}},
        {"the range it starts with runs from 100 down to 0",
         0,
         std::nullopt,
         0,
         Arrow::Down,
         1,
         {"UDN_DELTAPOS 0 1", "V SB_THUMBPOSITION 1", "V SB_ENDSCROLL 1"}},
        {"an end stops it", 0, std::pair{0, 10}, 10, Arrow::Up, 10, {"V SB_ENDSCROLL 10"}},
        {"the other end stops it too",
         0,
         std::pair{10, 0},
         10,
         Arrow::Down,
         10,
         {"V SB_ENDSCROLL 10"}},
        {"wrap past the maximum",
         MJUDS::Wrap,
         std::pair{0, 10},
         10,
         Arrow::Up,
         0,
         {"UDN_DELTAPOS 10 1", "V SB_THUMBPOSITION 0", "V SB_ENDSCROLL 0"}},
        {"wrap past the minimum",
         MJUDS::Wrap,
         std::pair{0, 10},
         0,
         Arrow::Down,
         10,
         {"UDN_DELTAPOS 0 -1", "V SB_THUMBPOSITION 10", "V SB_ENDSCROLL 10"}},
        {"wrap in a reversed range",
         MJUDS::Wrap,
         std::pair{10, 0},
         0,
         Arrow::Up,
         10,
         {"UDN_DELTAPOS 0 -1", "V SB_THUMBPOSITION 10", "V SB_ENDSCROLL 10"}},
        {"horizontal: the right arrow goes up",
         MJUDS::Horz,
         std::pair{0, 10},
         5,
         Arrow::Up,
         6,
         {"UDN_DELTAPOS 5 1", "H SB_THUMBPOSITION 6", "H SB_ENDSCROLL 6"}},
        {"horizontal: the left arrow goes down",
         MJUDS::Horz,
         std::pair{0, 10},
         5,
         Arrow::Down,
         4,
         {"UDN_DELTAPOS 5 -1", "H SB_THUMBPOSITION 4", "H SB_ENDSCROLL 4"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        MJUpDown spin;
        if (c.range)
            Make(spin, c.style, c.range->first, c.range->second, c.start);
        else
        {
            // Make would send a range, so this case creates the control directly to keep the one
            // it starts with.
            ASSERT_TRUE(spin.Create(c.style | MJWS::Visible, Rect(150, 10, 166, 40), &m_owner, 9));
            spin.SendMessage(MJUDM::SetPos32, 0, c.start);
        }
        Click(spin, c.arrow);
        EXPECT_EQ(Pos(spin), c.pos);
        // Taking the log here also empties it for the next case.
        EXPECT_EQ(Log(), c.log);
        spin.DestroyWindow();
    }
}

TEST_F(MJUpDownTest, TheRangeAndPositionMessages)
{
    MJUpDown spin;
    ASSERT_TRUE(spin.Create(MJWS::Visible, Rect(150, 10, 166, 40), &m_owner, 9));
    EXPECT_EQ(spin.SendMessage(MJUDM::GetRange), (0 & 0xFFFF) | (100 << 16)); // max 0, min 100
    // The 16-bit form: the maximum in the low word, the minimum (signed) in the high one.
    spin.SendMessage(MJUDM::SetRange, 0, (50 & 0xFFFF) | ((-10 & 0xFFFF) << 16));
    int min = 0, max = 0;
    // The 32-bit form returns both ends through pointers, the minimum through the first parameter
    // and the maximum through the second.
    spin.SendMessage(MJUDM::GetRange32, reinterpret_cast<std::uintptr_t>(&min),
                     reinterpret_cast<std::intptr_t>(&max));
    EXPECT_EQ(min, -10);
    EXPECT_EQ(max, 50);
    // Both sides are cut to 32 bits because the minimum of -10 sets the top bit: the packed value
    // is 0xFFF60032, which could be sign-extended in a wider result.
    EXPECT_EQ(static_cast<std::uint32_t>(spin.SendMessage(MJUDM::GetRange)),
              static_cast<std::uint32_t>((50 & 0xFFFF) | ((-10 & 0xFFFF) << 16)));
    // Positions are kept within the range; each set answers the previous one.
    EXPECT_EQ(spin.SendMessage(MJUDM::SetPos, 0, -5 & 0xFFFF), 0);
    // -5 comes back as 65531 in the low word. Comparing the whole value also checks that the high
    // word, which flags an unreadable position, is zero.
    EXPECT_EQ(spin.SendMessage(MJUDM::GetPos), -5 & 0xFFFF);
    EXPECT_EQ(spin.SendMessage(MJUDM::SetPos32, 0, 70), -5);
    EXPECT_EQ(Pos(spin), 50);
    EXPECT_EQ(spin.SendMessage(MJUDM::SetPos32, 0, -70), 50);
    EXPECT_EQ(Pos(spin), -10);
    EXPECT_EQ(MJControlMessageName(MJUDM::SetRange32), "UDM_SETRANGE32");
    // Setting the range or position by message tells the owner nothing; the log is for steps made
    // by the user.
    EXPECT_EQ(Log(), Lines{});
}

TEST_F(MJUpDownTest, TheParentMayRefuseOrResizeAStep)
{
    MJUpDown spin;
    Make(spin, 0, 0, 100, 5);
    // A nonzero answer refuses the step: the position stays at 5 and no thumb position is logged,
    // but the release still ends the scroll.
    m_owner.m_onNotify = [](MJNotifyHeader&) { return 1; };
    Click(spin, Arrow::Up);
    EXPECT_EQ(Pos(spin), 5);
    EXPECT_EQ(Log(), (Lines{"UDN_DELTAPOS 5 1", "V SB_ENDSCROLL 5"}));

    m_owner.m_onNotify = [](MJNotifyHeader& header)
    {
        // The handler changes the step in place and the control uses the changed value: 5 + 10
        // gives 15, then 15 - 10 gives 5. The log still shows 1 and -1, the changes as they were
        // first offered.
        reinterpret_cast<MJNMUpDown&>(header).iDelta *= 10;
        return 0;
    };
    Click(spin, Arrow::Up);
    Click(spin, Arrow::Down);
    EXPECT_EQ(Pos(spin), 5);
    EXPECT_EQ(Log(), (Lines{"UDN_DELTAPOS 5 1", "V SB_THUMBPOSITION 15", "V SB_ENDSCROLL 15",
                            "UDN_DELTAPOS 15 -1", "V SB_THUMBPOSITION 5", "V SB_ENDSCROLL 5"}));
    // A change past the end stops at the end.
    m_owner.m_onNotify = [](MJNotifyHeader& header)
    {
        reinterpret_cast<MJNMUpDown&>(header).iDelta = 1000;
        return 0;
    };
    Click(spin, Arrow::Up);
    // 5 + 1000 would be 1005, so the position is held at the maximum.
    EXPECT_EQ(Pos(spin), 100);
}

TEST_F(MJUpDownTest, AHeldArrowRepeatsOnTheClockWhileThePointerIsOnIt)
{
    MJUpDown spin;
    Make(spin, 0, 0, 100, 0);
    Later();
    Press(spin, {8, 5});
    // The capture lets the control go on hearing the pointer at x 40, well outside its width of
    // 16.
    EXPECT_EQ(MJWindowManager::GetCapture(), &spin);
    EXPECT_EQ(Pos(spin), 1);
    // One millisecond short of the first delay nothing more may happen; the next millisecond
    // brings the second step.
    Advance(MJUpDown::FirstRepeatMs - 1);
    EXPECT_EQ(Pos(spin), 1);
    Advance(1);
    EXPECT_EQ(Pos(spin), 2);
    Advance(MJUpDown::RepeatMs);
    EXPECT_EQ(Pos(spin), 3);
    // On the other arrow, or off the control, it waits.
    MoveTo(spin, {8, 25});
    // y 25 is in the lower half. The press began on the up arrow, so this must neither raise nor
    // lower the position.
    Advance(MJUpDown::RepeatMs);
    MoveTo(spin, {40, 5});
    Advance(MJUpDown::RepeatMs);
    EXPECT_EQ(Pos(spin), 3);
    MoveTo(spin, {8, 6});
    // Back on the arrow that was pressed, the repeat goes on without a new press.
    Advance(MJUpDown::RepeatMs);
    EXPECT_EQ(Pos(spin), 4);
    Release(spin, {8, 6});
    Advance(MJUpDown::RepeatMs * 5);
    EXPECT_EQ(Pos(spin), 4);
    EXPECT_EQ(MJWindowManager::GetCapture(), nullptr);
    Lines log = Log();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), "V SB_ENDSCROLL 4");
    // Four steps of two lines each and one end of scroll make 9, so the waiting times logged
    // nothing.
    EXPECT_EQ(log.size(), 4u * 2 + 1);
}

TEST_F(MJUpDownTest, NumbersAsTheBuddyShowsThem)
{
    // Spaces around the number and a leading sign are accepted. Commas are optional, but once used
    // they must split off groups of exactly three digits: 1234,567 fails because its first group
    // has four. One past INT_MAX gives no value rather than a wrapped one.
    struct Parse
    {
        const char* text;
        std::optional<int> value;
    } parses[] = {
        {"12", 12},
        {" -1,234 ", -1234},
        {"+7", 7},
        {"12,345,678", 12345678},
        {"2147483647", INT_MAX},
        {"-2,147,483,648", INT_MIN},
        {"2147483648", std::nullopt},
        {"1,23", std::nullopt},
        {",123", std::nullopt},
        {"1,2345", std::nullopt},
        {"1234,567", std::nullopt},
        {"1,,234", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"1.5", std::nullopt},
        {"0x10", std::nullopt},
        {"12a", std::nullopt},
    };
    for (const Parse& p : parses)
    {
        SCOPED_TRACE(p.text);
        EXPECT_EQ(MJUpDown::ParseNumber(p.text), p.value);
    }
    EXPECT_EQ(MJUpDown::FormatNumber(0, true), "0");
    EXPECT_EQ(MJUpDown::FormatNumber(999, true), "999");
    EXPECT_EQ(MJUpDown::FormatNumber(1000, true), "1,000");
    EXPECT_EQ(MJUpDown::FormatNumber(-1000000, true), "-1,000,000");
    // The magnitude of INT_MIN does not fit in an int, so this case fails if the formatting simply
    // negates the number.
    EXPECT_EQ(MJUpDown::FormatNumber(INT_MIN, true), "-2,147,483,648");
    EXPECT_EQ(MJUpDown::FormatNumber(-1000000, false), "-1000000");
}

TEST_F(MJUpDownTest, TheBuddyShowsThePositionAndItsEditedTextIsReadBack)
{
    BuddyWnd buddy;
    MakeBuddy(buddy, "");
    MJUpDown spin;
    Make(spin, MJUDS::SetBuddyInt, 0, 100000, 0);
    // SetBuddy answers the previous buddy, here none.
    EXPECT_EQ(spin.SendMessage(MJUDM::SetBuddy, buddy.GetHandle()), 0);
    EXPECT_EQ(static_cast<MJWindowHandle>(spin.SendMessage(MJUDM::GetBuddy)), buddy.GetHandle());
    // Setting the range or the buddy leaves its text alone.
    EXPECT_EQ(buddy.GetWindowText(), "");
    spin.SendMessage(MJUDM::SetPos32, 0, 12345);
    EXPECT_EQ(buddy.GetWindowText(), "12,345");

    // The order of the cases matters, as each starts from the position the last click left. After
    // 42 is stepped to 43, the unreadable abc falls back on that 43 and the click writes 44.
    struct Case
    {
        const char* typed;
        bool valid;
        int before; // what GetPos answers, and what a click starts from
        const char* after;
    } cases[] = {
        {"1,500", true, 1500, "1,501"},
        {"77", true, 77, "78"},
        {"  42 ", true, 42, "43"},
        // Anything else keeps the position the control had.
        {"abc", false, 43, "44"},
        {"", false, 44, "45"},
        {"999,999", false, 45, "46"}, // outside the range
        {"-3", false, 46, "47"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.typed);
        buddy.SetWindowText(c.typed);
        bool error = false;
        EXPECT_EQ(spin.SendMessage(MJUDM::GetPos32, 0, reinterpret_cast<std::intptr_t>(&error)),
                  c.before);
        EXPECT_EQ(error, !c.valid);
        // GetPos has no pointer for the error, so it puts the flag in the high word, above the
        // 16-bit position.
        std::intptr_t packed = spin.SendMessage(MJUDM::GetPos);
        EXPECT_EQ(packed & 0xFFFF, c.before);
        EXPECT_EQ(packed >> 16 != 0, !c.valid);
        Click(spin, Arrow::Up);
        EXPECT_EQ(buddy.GetWindowText(), c.after);
    }
    // A click leaves the focus in the buddy, for typing to go on.
    EXPECT_EQ(MJWindowManager::GetFocus(), &buddy);

    // A second control on the same buddy, with a range that reaches below zero, shows the number
    // without separators.
    MJUpDown plain;
    ASSERT_TRUE(plain.Create(MJUDS::SetBuddyInt | MJUDS::NoThousands | MJWS::Visible,
                             Rect(200, 10, 216, 40), &m_owner, 10));
    plain.SendMessage(MJUDM::SetRange32, static_cast<std::uintptr_t>(-100000), 0);
    plain.SendMessage(MJUDM::SetBuddy, buddy.GetHandle());
    plain.SendMessage(MJUDM::SetPos32, 0, -12345);
    EXPECT_EQ(buddy.GetWindowText(), "-12345");
}

TEST_F(MJUpDownTest, AnAutomaticBuddyIsTheSiblingMadeJustBeforeAndMakesRoomForIt)
{
    // The control is 16 wide, so the buddy gives up 16 of its 100 on the chosen side: aligned
    // right, its right edge goes from 110 to 94. The control fills that gap and takes the buddy's
    // height of 24 in place of its own 30. With no alignment neither window moves.
    struct Case
    {
        std::uint32_t align;
        MJDrawRect buddy, spin;
    } cases[] = {
        {MJUDS::AlignRight, Rect(10, 10, 94, 34), Rect(94, 10, 110, 34)},
        {MJUDS::AlignLeft, Rect(26, 10, 110, 34), Rect(10, 10, 26, 34)},
        {0, Rect(10, 10, 110, 34), Rect(150, 10, 166, 40)},
    };
    for (const Case& c : cases)
    {
        // The extra sibling is made first, so the test fails if the control picks the owner's
        // first child instead of the one made just before it.
        BuddyWnd other, buddy;
        ASSERT_TRUE(other.CreateEx(0, PanelClass, "", MJWS::Child, Rect(0, 0, 5, 5), &m_owner, 7));
        MakeBuddy(buddy, "3");
        MJUpDown spin;
        Make(spin, MJUDS::AutoBuddy | c.align, 0, 10, 3);
        EXPECT_EQ(static_cast<MJWindowHandle>(spin.SendMessage(MJUDM::GetBuddy)),
                  buddy.GetHandle());
        EXPECT_EQ(buddy.GetPlacement(), c.buddy);
        EXPECT_EQ(spin.GetPlacement(), c.spin);
        // Set again, the same buddy keeps its width.
        spin.SendMessage(MJUDM::SetBuddy, buddy.GetHandle());
        // Making room a second time would have moved the right-aligned buddy's edge from 94 to 78.
        EXPECT_EQ(buddy.GetPlacement(), c.buddy);
    }
    // The first child has no sibling before it.
    for (MJWnd* child : m_owner.GetChildren())
        child->DestroyWindow();
    MJUpDown alone;
    Make(alone, MJUDS::AutoBuddy, 0, 10, 3);
    EXPECT_EQ(alone.SendMessage(MJUDM::GetBuddy), 0);
}

TEST_F(MJUpDownTest, UpAndDownInTheBuddyStepWhileOtherKeysStayTheBuddys)
{
    BuddyWnd buddy;
    MakeBuddy(buddy, "5");
    // Held by pointer so that the object can be destroyed in mid-test with no call to
    // DestroyWindow.
    auto spin = std::make_unique<MJUpDown>();
    Make(*spin, MJUDS::ArrowKeys | MJUDS::SetBuddyInt, 0, 10, 5);
    spin->SendMessage(MJUDM::SetBuddy, buddy.GetHandle());
    // In a dialog the arrows stay with the buddy.
    EXPECT_EQ(buddy.SendMessage(MJMsg::GetDlgCode, MJVK::Up) & MJDlgCode::WantArrows,
              MJDlgCode::WantArrows);
    buddy.SetFocus();
    Key(MJVK::Up, true);
    Key(MJVK::Up, true); // held: the key repeats
    Key(MJVK::Up, false);
    Key(MJVK::Down, true);
    Key(MJVK::Down, false);
    Key(MJVK::Right, true);
    Key(MJVK::Right, false);
    EXPECT_EQ(buddy.GetWindowText(), "6");
    // The one key counted is Right. The three presses of Up and Down went to the control and never
    // reached the buddy.
    EXPECT_EQ(buddy.m_keys, 1);
    // Two presses without a release between them step from 5 to 7 and share one SB_ENDSCROLL,
    // which comes when the key goes up.
    EXPECT_EQ(Log(), (Lines{"UDN_DELTAPOS 5 1", "V SB_THUMBPOSITION 6", "UDN_DELTAPOS 6 1",
                            "V SB_THUMBPOSITION 7", "V SB_ENDSCROLL 7", "UDN_DELTAPOS 7 -1",
                            "V SB_THUMBPOSITION 6", "V SB_ENDSCROLL 6"}));
    // Gone with its object alone, or with its window, it leaves the buddy its keys.
    spin.reset();
    Key(MJVK::Up, true);
    Key(MJVK::Up, false);
    EXPECT_EQ(buddy.m_keys, 2);
    // With the control gone, the buddy no longer asks for the arrows, as it did above.
    EXPECT_EQ(buddy.SendMessage(MJMsg::GetDlgCode, MJVK::Up), 0);
    MJUpDown other;
    Make(other, MJUDS::ArrowKeys, 0, 10, 5);
    other.SendMessage(MJUDM::SetBuddy, buddy.GetHandle());
    other.DestroyWindow();
    Key(MJVK::Down, true);
    Key(MJVK::Down, false);
    EXPECT_EQ(buddy.m_keys, 3);
    EXPECT_EQ(Log(), Lines{});
}

TEST_F(MJUpDownTest, AnEditForBuddyTypesStepsAndKeepsItsOwnKeys)
{
    MJEdit edit;
    ASSERT_TRUE(edit.CreateEx(MJWSEx::ClientEdge, "Edit", "",
                              MJES::AutoHScroll | MJWS::Child | MJWS::Visible,
                              Rect(10, 10, 110, 34), &m_owner, 8));
    MJUpDown spin;
    Make(spin, MJUDS::AutoBuddy | MJUDS::AlignRight | MJUDS::SetBuddyInt | MJUDS::ArrowKeys, 0,
         5000, 0);
    // The edit was made just before the control, so it became the buddy and gave up 16 of its
    // width.
    EXPECT_EQ(edit.GetPlacement(), Rect(10, 10, 94, 34));
    EXPECT_EQ(edit.GetWindowText(), "0");
    edit.SetFocus();
    // Selects the whole text, so that typing replaces the 0 instead of adding to it.
    edit.SendMessage(MJEM::SetSel, 0, -1);
    MJInput::TypeText("1250");
    Pump();
    EXPECT_EQ(edit.GetWindowText(), "1250");
    Log();
    Key(MJVK::Up, true);
    Key(MJVK::Up, false);
    // The typed 1250 is read back without a separator, and the step writes its result with one.
    EXPECT_EQ(edit.GetWindowText(), "1,251");
    EXPECT_EQ(Log(),
              (Lines{"UDN_DELTAPOS 1250 1", "V SB_THUMBPOSITION 1251", "V SB_ENDSCROLL 1251"}));
    Click(spin, Arrow::Down);
    EXPECT_EQ(edit.GetWindowText(), "1,250");
    EXPECT_EQ(MJWindowManager::GetFocus(), &edit);
    // Left and Home stay the edit's: the caret moves, the number does not.
    Key(MJVK::Home, true);
    Key(MJVK::Home, false);
    // Home put the caret before the first digit, so the 2 turns 1,250 into 21,250. That is above
    // the maximum of 5000, so the control goes on answering 1250.
    MJInput::TypeText("2");
    Pump();
    EXPECT_EQ(edit.GetWindowText(), "21,250");
    EXPECT_EQ(spin.SendMessage(MJUDM::GetPos32), 1250); // not a number within the range
    EXPECT_NE(edit.SendMessage(MJMsg::GetDlgCode) & MJDlgCode::WantArrows, 0u);
}
