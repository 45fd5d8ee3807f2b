/*
 * Runs a colour dropper against two windows of known colour and checks what it reports, what it
 * returns and what state it leaves behind. DoDropper returns only after a pick or a cancel, so
 * each test queues its input first and the call then works through it. RecordingDropper keeps the
 * reports in order, while the windows share m_log, which shows whether input reached a window
 * instead of the dropper.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/MJColourDropper.h"
#include "platform/gui/MJDialogService.h"
#include "platform/gui/MJPaintDC.h"
#include "platform/gui/MJVirtualKeys.h"
#include "platform/gui/testing/MJGuiTestSupport.h"

namespace
{
constexpr MJColour Red = MJRGB(200, 0, 0);
constexpr MJColour Blue = MJRGB(0, 0, 200);

// Writes down what the dropper reports.
class RecordingDropper : public MJColourDropper
{
public:
    std::vector<std::string> m_calls;

protected:
    void OnDropperMouseMove(MJColour colour) override
    {
        m_calls.push_back("move " + Name(colour));
        // A move is reported while the dropper still counts as running; completion is told only
        // once it has stopped.
        EXPECT_TRUE(IsDropperRunning());
    }
    void OnDropperComplete(bool picked) override
    {
        m_calls.push_back(picked ? "complete picked" : "complete cancelled");
        EXPECT_FALSE(IsDropperRunning());
    }

private:
    static std::string Name(MJColour colour)
    {
        if (colour == Red)
            return "red";
        if (colour == Blue)
            return "blue";
        // A point outside both windows shows the desktop; "other" makes an unexpected pixel
        // readable in a failed comparison.
        return colour == MJGetSysColour(MJSysColour::Background) ? "desktop" : "other";
    }
};

// Two painted windows side by side: red at (0, 0, 100, 100) and blue at
// (100, 0, 200, 100) on the screen, the red one active with the focus.
class MJColourDropperTest : public MJGuiTest
{
protected:
    void SetUp() override
    {
        MJGuiTest::SetUp();
        ASSERT_TRUE(m_red.CreateEx(0, ClassName, "", MJWS::Popup | MJWS::Visible,
                                   Rect(0, 0, 100, 100), nullptr));
        ASSERT_TRUE(m_blue.CreateEx(0, ClassName, "", MJWS::Popup | MJWS::Visible,
                                    Rect(100, 0, 200, 100), nullptr));
        // The painters are set before the Pump below, so the pending paints already use these
        // colours.
        PaintWith(m_red, Red);
        PaintWith(m_blue, Blue);
        m_red.SetFocus();
        m_red.Record({MJMsg::KeyDown, MJMsg::LButtonDown, MJMsg::LButtonUp});
        m_blue.Record({MJMsg::KeyDown, MJMsg::LButtonDown, MJMsg::LButtonUp});
        Pump();
        m_log.clear();
    }

    static void PaintWith(MJGuiTestWnd& w, MJColour colour)
    {
        // The window keeps this lambda itself, so the captured reference to w does not outlive w.
        w.m_handler = [&w, colour](MJMessage& msg, std::intptr_t&)
        {
            if (msg.message != MJMsg::Paint)
                return false;
            MJPaintDC dc(w);
            dc.FillSolidRect(w.GetClientRect(), colour);
            return true;
        };
    }

    MJGuiTestWnd m_red{"red", &m_log};
    MJGuiTestWnd m_blue{"blue", &m_log};
    RecordingDropper m_dropper;
};

TEST_F(MJColourDropperTest, MovesReportTheColourUnderThePointerAndAClickPicksIt)
{
    // These are screen points: 50,50 is in the red window, 150,50 in the blue one, and 300,300 is
    // beyond both.
    MJInput::MouseMove({50, 50});
    MJInput::MouseMove({150, 50});
    MJInput::MouseMove({300, 300});
    MJInput::MouseMove({150, 60});
    // The pointer is already at 150,60, so the click adds no further move to the expected calls.
    MJInput::Click(MJMouseButton::Left, {150, 60});
    MJColour colour = 0;
    EXPECT_TRUE(m_dropper.DoDropper(colour));
    EXPECT_EQ(colour, Blue);
    EXPECT_EQ(m_dropper.m_calls, (std::vector<std::string>{"move red", "move blue", "move desktop",
                                                           "move blue", "complete picked"}));
    EXPECT_TRUE(m_log.empty()) << "the click went to the dropper, not to the window under it";
    EXPECT_EQ(MJWindowManager::GetCapture(), nullptr);
    EXPECT_EQ(MJWindowManager::GetFocus(), &m_red);
}

TEST_F(MJColourDropperTest, EscapeCancelsAndLeavesTheColourAlone)
{
    MJInput::MouseMove({50, 50});
    MJInput::KeyPress(MJVK::Escape);
    MJInput::Click(MJMouseButton::Left, {150, 50}); // after the dropper: reaches the window
    // Neither window has this colour, so a write on cancel would show.
    MJColour colour = MJRGB(1, 2, 3);
    EXPECT_FALSE(m_dropper.DoDropper(colour));
    EXPECT_EQ(colour, MJRGB(1, 2, 3));
    EXPECT_EQ(m_dropper.m_calls, (std::vector<std::string>{"move red", "complete cancelled"}));
    EXPECT_TRUE(m_log.empty()) << "Escape belongs to the dropper";
    // The dropper stopped at Escape and left the click in the queue; pumping now delivers it to
    // the blue window.
    Pump();
    EXPECT_EQ(m_log, (std::vector<std::string>{"blue:LButtonDown", "blue:LButtonUp"}));
}

TEST_F(MJColourDropperTest, LosingTheMouseCancels)
{
    // Another window takes the mouse while the dropper runs.
    m_blue.PostMessage(MJMsg::User);
    // The message is already posted but is handled only once DoDropper pumps. It comes ahead of
    // the mouse move, which is why no "move red" is expected.
    m_blue.m_handler = [this](MJMessage& msg, std::intptr_t&)
    {
        if (msg.message == MJMsg::User)
            m_blue.SetCapture();
        return false;
    };
    MJInput::MouseMove({50, 50});
    MJColour colour = 0;
    EXPECT_FALSE(m_dropper.DoDropper(colour));
    EXPECT_EQ(m_dropper.m_calls, (std::vector<std::string>{"complete cancelled"}));
    EXPECT_EQ(MJWindowManager::GetCapture(), &m_blue);
    // The blue window still holds the capture that ended the dropper, so the test gives it back.
    MJWindowManager::ReleaseCapture();
}

TEST_F(MJColourDropperTest, AQuitCancelsAndStillEndsTheProgram)
{
    MJInput::MouseMove({50, 50});
    MJMessageQueue::PostQuitMessage(7);
    MJColour colour = 0;
    // The queued move is handled before the quit, so "move red" still comes first.
    EXPECT_FALSE(m_dropper.DoDropper(colour));
    EXPECT_EQ(m_dropper.m_calls, (std::vector<std::string>{"move red", "complete cancelled"}));
    // The quit is there for the loop outside.
    MJMessage msg;
    ASSERT_TRUE(MJMessageQueue::PeekMessage(msg, MJPeek::Remove));
    EXPECT_EQ(msg.message, MJMsg::Quit);
    EXPECT_EQ(msg.param, 7u);
}
} // namespace
