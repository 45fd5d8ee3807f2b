// The preview bar over a scripted target: its state without a target or a
// player, Stop, play/pause, a thumb drag pausing and resuming, the info line,
// the two-column layout and the periodic refresh.

#include "editor-basic/views/ZANPreviewControls.h"

#include "controls/testing/MJLabelFit.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "controls/MJBitmapButton.h"
#include "controls/MJLeftRightStatic.h"
#include "editor-basic/shell/ZANBasicModule.h"
#include "platform/controls/MJTrackBarMessages.h"
#include "platform/draw/MJDrawResources.h"
#include "platform/gui/MJGuiMessages.h"
#include "platform/gui/testing/MJGuiTestSupport.h"

namespace
{
using C = ZANPreviewControls;

// Drives a real preview bar window in a popup parent, with a fake player behind the target
// interface. A test sets the player's public fields, passes it to SetTarget, then clicks, drags,
// sends a message or calls Refresh, and compares labels, slider position, button picture and
// command log with the expected values. The player's frame never advances by itself, so a changed
// position comes from the test or from a GotoFrame by the bar. The fixture creates only the
// parent; the bar is made later so that the column layout can be chosen first.
MJDrawPoint Centre(const MJDrawRect& r)
{
    return MJDrawPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

// A player of a fixed movie that writes down what it is told.
class ScriptedTarget : public ZANPreviewControlsTarget
{
public:
    void Play() override
    {
        m_log.push_back("Play");
        m_playing = true;
    }
    // Leaves m_frame alone, so a return to the first frame shows up only as a separate GotoFrame 0
    // in the log.
    void Stop() override
    {
        m_log.push_back("Stop");
        m_playing = false;
    }
    void GotoFrame(int frame) override
    {
        m_log.push_back("GotoFrame " + std::to_string(frame));
        m_frame = frame;
    }
    // The queries are not logged, so however often the bar refreshes, the log holds commands only.
    bool IsPreviewAvailable() override { return m_available; }
    bool IsPlaying() override { return m_playing; }
    int GetCurrentFrame() override
    {
        // Only the position query fails; the other getters go on answering.
        if (m_throw)
            throw std::runtime_error("player gone");
        return m_frame;
    }
    int GetTotalFrames() override { return m_total; }
    int GetFrameRate() override { return m_rate; }
    bool GetInfoText(std::string& label, std::string& value) override
    {
        if (!m_info)
            return false;
        label = "Filesize:";
        value = "1234 bytes";
        return true;
    }

    std::vector<std::string> m_log;
    bool m_available = true;
    bool m_playing = false;
    bool m_info = true;
    bool m_throw = false;
    // Counted from 0, while the bar shows it from 1: frame 6 of 10 reads "7 / 10".
    int m_frame = 0;
    int m_total = 10;
    int m_rate = 12;
};

class ZANPreviewControlsTest : public MJGuiTest
{
protected:
    void SetUp() override
    {
        MJGuiTest::SetUp();
        ASSERT_TRUE(m_parent.CreateEx(0, ClassName, "", MJWS::Popup | MJWS::Visible,
                                      Rect(50, 50, 550, 250), nullptr));
    }
    // A failed ASSERT_TRUE here returns from Make only; the calling test records the failure but
    // carries on.
    void Make(bool infoColumn = true)
    {
        m_bar.ShowInfoColumn(infoColumn);
        ASSERT_TRUE(m_bar.Create(&m_parent));
    }
    MJLeftRightStatic& Label(unsigned id)
    {
        // The bar must have been created and the id must name a label; a control of another type
        // makes the reference cast throw std::bad_cast.
        return dynamic_cast<MJLeftRightStatic&>(*m_bar.GetDlgItem(id));
    }
    // The play button's picture: the play triangle (true) or the pause sign.
    bool ShowsPlayPicture()
    {
        const MJBitmap& shown =
            dynamic_cast<MJBitmapButton&>(*m_bar.GetDlgItem(C::PlayId)).GetBitmap();
        const MJBitmap play = MJLoadBitmapResource(ZANGetBasicModule(), C::PlayBitmapId);
        const MJBitmap pause = MJLoadBitmapResource(ZANGetBasicModule(), C::PauseBitmapId);
        // One pixel tells the pictures apart. If new artwork made both equal at (6, 7), the
        // function would return true for either picture, so this check fails first.
        EXPECT_NE(play.GetPixel(6, 7), pause.GetPixel(6, 7));
        return shown.GetPixel(6, 7) == play.GetPixel(6, 7);
    }
    int SliderPos()
    {
        // Asks the track control itself, so the tests see what the slider shows and not a value
        // kept by the bar.
        return static_cast<int>(m_bar.GetDlgItem(C::SliderId)->SendMessage(MJTBM::GetPos));
    }
    // Clicks a second apart, never taken for a double click.
    void Click(unsigned id)
    {
        MJOSClock::AdvanceTestTime(1000);
        ASSERT_TRUE(MJClickControl(m_bar, id));
        Pump();
    }

    MJGuiTestWnd m_parent{"parent", nullptr};
    // Declared after the parent and so destroyed before it.
    ZANPreviewControls m_bar;
    ScriptedTarget m_target;
};

TEST_F(ZANPreviewControlsTest, WithoutTargetShowsFrameOneOfOneDisabledWithoutInfo)
{
    Make();
    EXPECT_EQ(Label(C::FrameLabelId).GetLeftText(), "Frame:");
    EXPECT_EQ(Label(C::FrameLabelId).GetRightText(), "1 / 1");
    EXPECT_EQ(Label(C::TimeLabelId).GetLeftText(), "Time:");
    EXPECT_EQ(Label(C::TimeLabelId).GetRightText(), "0:00.00");
    for (unsigned id :
         {C::PlayId, C::StopId, C::SliderId, C::FrameLabelId, C::TimeLabelId, C::InfoLabelId})
        EXPECT_FALSE(m_bar.GetDlgItem(id)->IsWindowEnabled()) << id;
    EXPECT_FALSE(m_bar.GetDlgItem(C::InfoLabelId)->IsWindowVisible());
    EXPECT_TRUE(ShowsPlayPicture());

    // Clicks on a bar without target tell nobody and break nothing.
    m_bar.SendMessage(MJMsg::Command, C::StopId, 0);
    // The low word carries the scroll code and the high word the position. Had the bar obeyed,
    // position 3 would read as frame 4, so an unchanged "1 / 1" shows that the message was
    // ignored.
    m_bar.SendMessage(MJMsg::HScroll, MJTBC::ThumbTrack | (3u << 16),
                      static_cast<std::intptr_t>(m_bar.GetDlgItem(C::SliderId)->GetHandle()));
    EXPECT_EQ(Label(C::FrameLabelId).GetRightText(), "1 / 1");
}

TEST_F(ZANPreviewControlsTest, TargetWithoutPlayerShowsItsNumbersButStaysDisabled)
{
    Make();
    m_target.m_available = false;
    m_target.m_frame = 23;
    m_target.m_total = 40;
    m_bar.SetTarget(&m_target);
    EXPECT_EQ(Label(C::FrameLabelId).GetRightText(), "24 / 40");
    // The 1916 ms are rounded to hundredths, giving 1.92; cutting them off would give 1.91.
    EXPECT_EQ(Label(C::TimeLabelId).GetRightText(), "0:01.92"); // 23 * 1000 / 12 = 1916 ms
    EXPECT_EQ(SliderPos(), 23);
    for (unsigned id : {C::PlayId, C::StopId, C::SliderId, C::FrameLabelId, C::TimeLabelId})
        EXPECT_FALSE(m_bar.GetDlgItem(id)->IsWindowEnabled()) << id;

    m_target.m_available = true;
    // The same pointer is passed again on purpose: SetTarget has to read the target's state anew
    // even when the target has not changed.
    m_bar.SetTarget(&m_target);
    for (unsigned id : {C::PlayId, C::StopId, C::SliderId, C::FrameLabelId, C::TimeLabelId})
        EXPECT_TRUE(m_bar.GetDlgItem(id)->IsWindowEnabled()) << id;
    m_bar.SetTarget(nullptr);
    EXPECT_FALSE(m_bar.GetDlgItem(C::PlayId)->IsWindowEnabled());
    EXPECT_EQ(Label(C::FrameLabelId).GetRightText(), "1 / 1");
}

TEST_F(ZANPreviewControlsTest, PlayPausesAndStopGoesBackToTheFirstFrame)
{
    Make();
    // Starts away from frame 0, so that the slider's return to 0 at the end proves something.
    m_target.m_frame = 6;
    m_bar.SetTarget(&m_target);

    Click(C::PlayId);
    EXPECT_FALSE(ShowsPlayPicture());
    Click(C::PlayId);
    EXPECT_TRUE(ShowsPlayPicture());
    Click(C::PlayId);
    Click(C::StopId);
    // The second click on the play button logs "Stop" without a GotoFrame, which makes it a pause;
    // only the Stop button adds "GotoFrame 0".
    EXPECT_EQ(m_target.m_log,
              (std::vector<std::string>{"Play", "Stop", "Play", "Stop", "GotoFrame 0"}));
    EXPECT_TRUE(ShowsPlayPicture());
    EXPECT_EQ(SliderPos(), 0);
    EXPECT_EQ(Label(C::FrameLabelId).GetRightText(), "1 / 10");
}

TEST_F(ZANPreviewControlsTest, ThumbDragPausesAPlayingMovieAndResumesIt)
{
    Make();
    struct Case
    {
        bool playing;
        std::vector<std::string> log;
    };
    const Case cases[] = {
        {true, {"Stop", "GotoFrame 9", "Play"}},
        {false, {"GotoFrame 9"}},
    };
    for (const Case& c : cases)
    {
        // Both cases share one bar and one player, so log, frame and playing state are reset
        // first. The SetTarget below then brings the thumb back to the start before its rectangle
        // is read.
        m_target.m_log.clear();
        m_target.m_frame = 0;
        m_target.m_playing = c.playing;
        m_bar.SetTarget(&m_target);
        MJWnd& slider = *m_bar.GetDlgItem(C::SliderId);
        MJDrawRect thumb;
        slider.SendMessage(MJTBM::GetThumbRect, 0, reinterpret_cast<std::intptr_t>(&thumb));
        const MJDrawPoint from = slider.ClientToScreen(Centre(thumb));
        // Ends 40 pixels past the slider's right edge, so the drag must still be followed outside
        // the control and held at the last position, 9 for 10 frames.
        const MJDrawPoint to =
            slider.ClientToScreen(MJDrawPoint(slider.GetClientRect().right + 40, Centre(thumb).y));
        MJInput::MouseMove(from);
        MJInput::MouseDown(MJMouseButton::Left, from);
        Pump();
        MJInput::MouseMove(to);
        Pump();
        // Checked while the button is still down, since a resumed movie would hide a missing pause
        // after the release.
        EXPECT_FALSE(m_target.m_playing) << "paused while dragged";
        MJInput::MouseUp(MJMouseButton::Left, to);
        Pump();
        // The track reports each new position; the last is the end.
        std::vector<std::string> log;
        // Merges only neighbouring equal entries: "Stop, GotoFrame 9, GotoFrame 9, Play" becomes
        // "Stop, GotoFrame 9, Play". A stop at some position in between would remain and fail the
        // comparison.
        for (const std::string& entry : m_target.m_log)
            if (log.empty() || log.back() != entry)
                log.push_back(entry);
        EXPECT_EQ(log, c.log) << c.playing;
        EXPECT_EQ(m_target.m_playing, c.playing);
    }
}

TEST_F(ZANPreviewControlsTest, InfoLabelFollowsTheTargetsInfoText)
{
    Make();
    m_bar.SetTarget(&m_target);
    EXPECT_TRUE(m_bar.GetDlgItem(C::InfoLabelId)->IsWindowVisible());
    EXPECT_EQ(Label(C::InfoLabelId).GetLeftText(), "Filesize:");
    EXPECT_EQ(Label(C::InfoLabelId).GetRightText(), "1234 bytes");
    m_target.m_info = false;
    // Changing the field alone does not reach the bar; the label is hidden when the refresh gets
    // false from GetInfoText.
    m_bar.Refresh();
    EXPECT_FALSE(m_bar.GetDlgItem(C::InfoLabelId)->IsWindowVisible());
}

TEST_F(ZANPreviewControlsTest, TwoColumnsShareTheRoomEqually)
{
    Make(false);
    const MJDrawRect frame = m_bar.GetDlgItem(C::FrameLabelId)->GetPlacement();
    const MJDrawRect time = m_bar.GetDlgItem(C::TimeLabelId)->GetPlacement();
    const MJDrawRect info = m_bar.GetDlgItem(C::InfoLabelId)->GetPlacement();
    EXPECT_EQ(frame.Width(), time.Width());
    // In two columns the info label still has a rectangle, and the Time column reaches to that
    // same right edge.
    EXPECT_EQ(time.right, info.right);
    // Two collapsed columns would also be equally wide, so the width must be above zero.
    EXPECT_GT(frame.Width(), 0);

    // Widening the bar keeps the two columns apart and at the right edge.
    const MJDrawRect bar = m_bar.GetPlacement();
    m_bar.MoveWindow(Rect(bar.left, bar.top, bar.right + 100, bar.bottom));
    const MJDrawRect wideFrame = m_bar.GetDlgItem(C::FrameLabelId)->GetPlacement();
    const MJDrawRect wideTime = m_bar.GetDlgItem(C::TimeLabelId)->GetPlacement();
    // The 100 added pixels are split in two: the first column's right edge moves by its own 50,
    // the second's by both shares.
    EXPECT_EQ(wideFrame.right - frame.right, 50);
    EXPECT_EQ(wideTime.right - time.right, 100);
}

// At the bar's own size, in three columns and in two, each label shows its
// name and a value of a movie of minutes whole.
TEST_F(ZANPreviewControlsTest, EveryLabelShowsItsNameAndValueWhole)
{
    // With frame 9998 the label reads "9999 / 9999", four digits on both sides.
    m_target.m_total = 9999;
    m_target.m_frame = 9998;
    m_target.m_rate = 12; // 13:53.16
    for (bool infoColumn : {true, false})
    {
        SCOPED_TRACE(infoColumn ? "three columns" : "two columns");
        // A new bar for each layout, because the column choice is made before the window is
        // created.
        ZANPreviewControls bar;
        bar.ShowInfoColumn(infoColumn);
        ASSERT_TRUE(bar.Create(&m_parent));
        bar.SetTarget(&m_target);
        // Comparing with an empty list, rather than testing a flag, makes a failure print the
        // entries found.
        EXPECT_EQ(MJLabelFit::FindCutLabels(bar), std::vector<std::string>{});
    }
}

TEST_F(ZANPreviewControlsTest, TimerRefreshesPositionAndSurvivesAFailingPlayer)
{
    Make();
    m_bar.SetTarget(&m_target);
    struct Case
    {
        int frame;
        int rate;
        const char* time;
    };
    // A rate of 0 reads as 1 frame a second.
    for (const Case& c : {Case{5, 10, "0:00.50"}, Case{3, 0, "0:03.00"}, Case{9, 1, "0:09.00"}})
    {
        m_target.m_frame = c.frame;
        m_target.m_rate = c.rate;
        // Sent directly, so the test need not wait for a real timer. Frame and rate changed after
        // SetTarget, so the new time can only come from this tick: frame 5 at 10 a second is 0.50
        // s.
        m_bar.SendMessage(MJMsg::Timer, C::RefreshTimerId, 0);
        EXPECT_EQ(Label(C::TimeLabelId).GetRightText(), c.time) << c.frame << " at " << c.rate;
        EXPECT_EQ(SliderPos(), c.frame);
    }
    m_target.m_throw = true;
    // The player's exception must not leave the message handler, or the test would fail here.
    m_bar.SendMessage(MJMsg::Timer, C::RefreshTimerId, 0);
    m_target.m_throw = false;
    m_target.m_frame = 2;
    m_bar.SendMessage(MJMsg::Timer, C::RefreshTimerId, 0);
    // One failed tick must neither drop the target nor block later ones: the next tick reads frame
    // 2 and shows 3.
    EXPECT_EQ(Label(C::FrameLabelId).GetRightText(), "3 / 10");
}
} // namespace
