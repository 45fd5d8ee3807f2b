/*
 * Checks auto-scrolling during a mouse drag: a control whose contents are larger than its window
 * scrolls while the pointer is held near or past an edge. The test control answers the queries for
 * each direction's scroll range, stores the new positions it is given, and logs them with the drag
 * updates that follow. Time comes from a test clock, so a scroll distance is exactly rate times
 * elapsed time. A test presses, moves, empties the log, advances the clock and compares what was
 * logged.
 */
#include "controls/MJAutoScrollManager.h"

#include <string>
#include <vector>

#include "controls/MJControlBase.h"
#include "platform/gui/MJVirtualKeys.h"
#include "platform/gui/testing/MJGuiTestSupport.h"

namespace
{
using Lines = std::vector<std::string>;

// A control over a 200 x 200 client area whose contents scroll 0 to 1000
// (page 200) each way; the drag's updates are logged.
class AutoScrollingControl : public MJControlBase
{
public:
    // Destroying the window here, in the derived destructor, means the overrides and the log still
    // exist while the window goes.
    ~AutoScrollingControl() override { DestroyWindow(); }

    MJDrawPoint m_pos;
    Lines m_log;
    bool m_vertical = true;
    bool m_horizontal = true;

    bool GetAutoScrollInfo(bool vertical, MJScrollInfo& info) override
    {
        // Returning false tells the scroller that this direction has no scroll range, which is how
        // a test switches one direction off.
        if (vertical ? !m_vertical : !m_horizontal)
            return false;
        info.nMin = 0;
        info.nMax = 999;
        // A page of 200 in 0 to 999 makes 999 - 200 + 1 = 800 the last position.
        info.nPage = 200;
        info.nPos = vertical ? m_pos.y : m_pos.x;
        return true;
    }
    void SetAutoScrollInfo(bool vertical, MJScrollInfo& info) override
    {
        (vertical ? m_pos.y : m_pos.x) = info.nPos;
        m_log.push_back(std::string(vertical ? "y " : "x ") + std::to_string(info.nPos));
    }

protected:
    void UpdateLeftDrag(MJDrawPoint p, unsigned) override
    {
        m_log.push_back("update " + std::to_string(p.x) + "," + std::to_string(p.y));
    }
    void EndLeftDrag(MJDrawPoint, unsigned) override { m_log.push_back("end"); }
};
} // namespace

class MJAutoScrollManagerTest : public MJGuiTest
{
protected:
    void SetUp() override
    {
        MJGuiTest::SetUp();
        ASSERT_TRUE(m_control.CreateControl(MJWS::Popup | MJWS::Visible, Rect(100, 100, 300, 300),
                                            nullptr, 0));
        m_control.SetAutoScroll(true);
        // The rates are units per second, 150 across and 20 down. They differ so that a mix-up of
        // the directions would show in the numbers.
        m_control.SetAutoScrollRates(150.0, 20.0);
    }
    void TearDown() override
    {
        m_control.DestroyWindow();
        MJGuiTest::TearDown();
    }
    // Takes a point in client coordinates. With down set it presses, with up set it releases, and
    // with neither it moves the pointer.
    void Mouse(bool down, bool up, MJDrawPoint client)
    {
        const MJDrawPoint screen = m_control.ClientToScreen(client);
        if (down)
            MJInput::MouseDown(MJMouseButton::Left, screen);
        else if (up)
            MJInput::MouseUp(MJMouseButton::Left, screen);
        else
            MJInput::MouseMove(screen);
        Pump();
    }
    // Moving the clock does nothing by itself to the control; the pump afterwards lets a timer
    // that has come due do its work.
    void Advance(std::uint32_t ms)
    {
        MJOSClock::AdvanceTestTime(ms);
        Pump();
    }
    Lines Take()
    {
        Lines lines;
        lines.swap(m_control.m_log);
        return lines;
    }

    AutoScrollingControl m_control;
};

TEST_F(MJAutoScrollManagerTest, ADragPastAnEdgeScrollsAtItsRateOnTheClock)
{
    Mouse(true, false, MJDrawPoint(100, 100));
    Mouse(false, false, MJDrawPoint(100, 150));
    // In the middle nothing scrolls, however long the drag rests.
    Advance(1000);
    EXPECT_EQ(Take(), (Lines{"update 100,150"}));
    EXPECT_FALSE(m_control.IsAutoScrolling());

    // Below the bottom: 20 units a second, in whole units; each step that
    // moved repeats the last move of the drag.
    Mouse(false, false, MJDrawPoint(100, 230));
    EXPECT_TRUE(m_control.IsAutoScrolling());
    Take();
    // 50 ms at 20 units a second is exactly one unit, so each of the two steps moves y by 1 and
    // repeats the update.
    Advance(50);
    Advance(50);
    EXPECT_EQ(Take(), (Lines{"y 1", "update 100,230", "y 2", "update 100,230"}));
    Advance(500);
    // 500 ms adds 10 units to the 2 already scrolled.
    EXPECT_EQ(m_control.m_pos.y, 12);

    // Near the left edge, inside the window: 150 a second leftwards, from 0
    // nothing; past the right edge rightwards.
    Mouse(false, false, MJDrawPoint(3, 100));
    Take();
    // x is already 0, so there is no move to the left, and without a move no update is repeated
    // either.
    Advance(100);
    EXPECT_EQ(Take(), Lines{});
    Mouse(false, false, MJDrawPoint(260, 100));
    Take();
    Advance(100);
    // 100 ms at 150 units a second is 15 units.
    EXPECT_EQ(Take(), (Lines{"x 15", "update 260,100"}));

    // Back inside: the timer stops; the release ends the drag once.
    Mouse(false, false, MJDrawPoint(100, 100));
    EXPECT_FALSE(m_control.IsAutoScrolling());
    Take();
    Advance(1000);
    EXPECT_EQ(Take(), Lines{});
    Mouse(false, true, MJDrawPoint(100, 100));
    EXPECT_EQ(Take(), (Lines{"end"}));
    EXPECT_FALSE(m_control.IsAutoScrollStarted());
}

TEST_F(MJAutoScrollManagerTest, StopsAtTheLastPositionAndWhenTheDragEnds)
{
    // One second at 20 a second would reach 815 from here, so the limit of 800 has to cut the step
    // short.
    m_control.m_pos = MJDrawPoint(0, 795);
    Mouse(true, false, MJDrawPoint(100, 100));
    Mouse(false, false, MJDrawPoint(100, 400));
    Advance(1000);
    // The last position a page of 200 leaves in 0..999.
    EXPECT_EQ(m_control.m_pos.y, 800);
    Take();
    // Escape cancels the drag, and with it the scrolling.
    MJInput::KeyPress(MJVK::Escape);
    Pump();
    EXPECT_FALSE(m_control.IsAutoScrollStarted());
    // Back at 0 there is room to scroll again, so a timer that was still running would show in the
    // log.
    m_control.m_pos.y = 0;
    Advance(1000);
    EXPECT_EQ(Take(), Lines{});
}

TEST_F(MJAutoScrollManagerTest, NothingScrollsWhereTheWindowSaysNoOrWhileItIsOff)
{
    struct Case
    {
        const char* what;
        bool on;
        double rateX, rateY;
        bool horizontal, vertical;
    } cases[] = {
        {"auto-scroll off", false, 150.0, 150.0, true, true},
        {"a rate of 0", true, 0.0, 0.0, true, true},
        {"no bar that way", true, 150.0, 150.0, false, false},
        {"a negative rate is no rate", true, -150.0, -1.0, true, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        m_control.SetAutoScroll(c.on);
        m_control.SetAutoScrollRates(c.rateX, c.rateY);
        m_control.m_horizontal = c.horizontal;
        m_control.m_vertical = c.vertical;
        // From (100, 100) there is room to scroll both ways, so an unchanged position cannot be
        // put down to a limit.
        m_control.m_pos = MJDrawPoint(100, 100);
        Mouse(true, false, MJDrawPoint(100, 100));
        // (300, 300) is past the right and the bottom edge of the 200 x 200 client area, so both
        // directions are tried at once.
        Mouse(false, false, MJDrawPoint(300, 300));
        Take();
        Advance(1000);
        EXPECT_EQ(Take(), Lines{});
        EXPECT_EQ(m_control.m_pos, MJDrawPoint(100, 100));
        // Ends the drag so that the next case starts with a fresh press; the Take() after it drops
        // the logged end.
        Mouse(false, true, MJDrawPoint(300, 300));
        Take();
    }
}
