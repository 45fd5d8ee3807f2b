/*
 * Exercises a trackbar from outside: the tests create one under an owner window that logs its
 * notifications, feed it messages, keys, mouse input and test-clock time, and compare its answers
 * and the owner's log with expected values. The fixture gives the bar a fixed length, and pixel
 * coordinates such as 108 or 208 in the tests depend on it. Reading the log also empties it, so a
 * comparison covers what arrived since the previous reading. Within a test the order of steps
 * matters, because later expectations build on the position, range or tics that earlier steps
 * left.
 */
#include "platform/controls/MJTrackBar.h"

#include <climits>
#include <string>
#include <vector>

#include "platform/controls/tests/MJCommonControlOwner.h"
#include "platform/controls/tests/MJControlTestFixture.h"
#include "platform/gui/MJVirtualKeys.h"

namespace
{
using Lines = std::vector<std::string>;

// Keeps the low 16 bits of both ends, the low end in the lower half. Packed(-50, -10) gives
// 0xFFF6FFCE, so the receiver has to sign-extend both halves to get the negative ends back. An end
// outside 16 bits loses its upper part: 1000000 would arrive as 16960.
std::intptr_t Packed(int low, int high)
{
    return static_cast<std::intptr_t>((static_cast<std::uint32_t>(low) & 0xFFFF) |
                                      ((static_cast<std::uint32_t>(high) & 0xFFFF) << 16));
}
} // namespace

class MJTrackBarTest : public MJControlTest
{
protected:
    void SetUp() override
    {
        MJControlTest::SetUp();
        ASSERT_TRUE(m_owner.CreateEx(0, PanelClass, "Owner", MJWS::Popup | MJWS::Visible,
                                     Rect(50, 50, 350, 350), nullptr));
    }
    void TearDown() override
    {
        m_owner.DestroyWindow();
        MJControlTest::TearDown();
    }
    // 217 pixels long: the thumb's centre runs from 8 to 208, two pixels a step over 0..100.
    void Make(MJTrackBar& bar, std::uint32_t style)
    {
        MJDrawRect rect = (style & MJTBS::Vert) ? Rect(10, 10, 40, 227) : Rect(10, 10, 227, 40);
        ASSERT_TRUE(bar.Create(style | MJWS::Visible, rect, &m_owner, 7));
    }
    static int Pos(MJTrackBar& bar) { return static_cast<int>(bar.SendMessage(MJTBM::GetPos)); }
    // Moves the thumb without a notification, so a test can place it and still find only its own
    // input in the log.
    static void SetPos(MJTrackBar& bar, int pos) { bar.SendMessage(MJTBM::SetPos, 1, pos); }
    static MJDrawRect Thumb(MJTrackBar& bar)
    {
        MJDrawRect rect;
        bar.SendMessage(MJTBM::GetThumbRect, 0, reinterpret_cast<std::intptr_t>(&rect));
        return rect;
    }
    // Moves the clock first and pumps afterwards, so that a repeat that has come due is handled
    // before the caller looks at the log.
    static void Advance(std::uint32_t ms)
    {
        MJOSClock::AdvanceTestTime(ms);
        Pump();
    }
    Lines Log() { return m_owner.Take(); }

    MJCommonControlOwner m_owner;
};

TEST_F(MJTrackBarTest, RangeAndPositionStayConsistent)
{
    struct Step
    {
        unsigned message;
        std::uintptr_t param;
        std::intptr_t data;
    };
    // The steps start from a new bar's range 0..100 at position 0. Setting one end may push the
    // other: a minimum of 200 lifts the maximum from 100 to 200 and the position with it, and a
    // maximum of 300 then leaves 200..300 at 200. A range can thus be moved an end at a time
    // without ever being reversed.
    struct Case
    {
        const char* what;
        std::vector<Step> steps;
        int min, max, pos;
    } cases[] = {
        {"a position past the maximum", {{MJTBM::SetPos, 1, 150}}, 0, 100, 100},
        {"a position below the minimum", {{MJTBM::SetPos, 1, -5}}, 0, 100, 0},
        {"a negative range in the packed form",
         {{MJTBM::SetRange, 1, Packed(-50, -10)}, {MJTBM::SetPos, 1, 0}},
         -50,
         -10,
         -10},
        {"a reversed range is empty at its minimum",
         {{MJTBM::SetRange, 1, Packed(20, 10)}},
         20,
         20,
         20},
        {"a minimum above the maximum takes the maximum along",
         {{MJTBM::SetRangeMin, 1, 150}},
         150,
         150,
         150},
        {"a maximum below the minimum takes the minimum along",
         {{MJTBM::SetPos, 1, 50}, {MJTBM::SetRangeMax, 1, -20}},
         -20,
         -20,
         -20},
        {"minimum then maximum of a range beyond the old one",
         {{MJTBM::SetRangeMin, 1, 200}, {MJTBM::SetRangeMax, 1, 300}},
         200,
         300,
         200},
        {"a narrowed range brings the position in",
         {{MJTBM::SetPos, 1, 80}, {MJTBM::SetRange, 0, Packed(0, 50)}},
         0,
         50,
         50},
        {"32-bit ends through the single messages",
         {{MJTBM::SetRangeMax, 0, 1000000}, {MJTBM::SetPos, 0, 999999}},
         0,
         1000000,
         999999},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A new bar for each case keeps one case's range and position out of the next.
        MJTrackBar bar;
        Make(bar, MJTBS::Horz);
        for (const Step& step : c.steps)
            bar.SendMessage(step.message, step.param, step.data);
        EXPECT_EQ(bar.SendMessage(MJTBM::GetRangeMin), c.min);
        EXPECT_EQ(bar.SendMessage(MJTBM::GetRangeMax), c.max);
        EXPECT_EQ(Pos(bar), c.pos);
        // The thumb sits where the position says, within the channel.
        MJDrawRect channel;
        bar.SendMessage(MJTBM::GetChannelRect, 0, reinterpret_cast<std::intptr_t>(&channel));
        MJDrawRect thumb = Thumb(bar);
        // This must hold for an empty range such as 20..20 too, where the position has no span to
        // be measured against.
        EXPECT_GE(thumb.left, channel.left);
        EXPECT_LE(thumb.right, channel.right);
        bar.DestroyWindow();
    }
    // Setting the range or the position by message tells the parent nothing.
    EXPECT_EQ(Log(), Lines{});
}

// The default page is a fifth of the range but at least 1: 100 gives 20, 1000 gives 200, and 3
// would give 0 and is raised to 1. The line size stays at 1 through these range changes.
TEST_F(MJTrackBarTest, ThePageFollowsTheRangeUntilItIsSet)
{
    MJTrackBar bar;
    Make(bar, MJTBS::Horz);
    EXPECT_EQ(bar.SendMessage(MJTBM::GetPageSize), 20);
    EXPECT_EQ(bar.SendMessage(MJTBM::GetLineSize), 1);
    bar.SendMessage(MJTBM::SetRange, 0, Packed(0, 1000));
    EXPECT_EQ(bar.SendMessage(MJTBM::GetPageSize), 200);
    bar.SendMessage(MJTBM::SetRange, 0, Packed(0, 3));
    EXPECT_EQ(bar.SendMessage(MJTBM::GetPageSize), 1);
    // The setter answers the previous size. From here the page is fixed, so the return to 0..100
    // below leaves 7 rather than 20.
    EXPECT_EQ(bar.SendMessage(MJTBM::SetPageSize, 0, 7), 1);
    bar.SendMessage(MJTBM::SetRange, 0, Packed(0, 100));
    EXPECT_EQ(bar.SendMessage(MJTBM::GetPageSize), 7);
    EXPECT_EQ(bar.SendMessage(MJTBM::SetLineSize, 0, 5), 1);
    EXPECT_EQ(bar.SendMessage(MJTBM::GetLineSize), 5);
}

// Both orientations share one table: Left and Up lower the position, Right and Down raise it,
// whichever way the bar lies. A page that would overshoot is cut off at the end but still
// reported, as from 10 to 0.
TEST_F(MJTrackBarTest, KeysMoveTheThumbAndTellTheParent)
{
    struct Case
    {
        unsigned key;
        int from;
        const char* code; // null: it cannot move
        int to;
    } cases[] = {
        {MJVK::Left, 50, "TB_LINEUP", 49},    {MJVK::Up, 50, "TB_LINEUP", 49},
        {MJVK::Right, 50, "TB_LINEDOWN", 51}, {MJVK::Down, 50, "TB_LINEDOWN", 51},
        {MJVK::Prior, 50, "TB_PAGEUP", 30},   {MJVK::Next, 50, "TB_PAGEDOWN", 70},
        {MJVK::Home, 50, "TB_TOP", 0},        {MJVK::End, 50, "TB_BOTTOM", 100},
        {MJVK::Prior, 10, "TB_PAGEUP", 0},    {MJVK::Left, 0, nullptr, 0},
        {MJVK::End, 100, nullptr, 100},
    };
    for (std::uint32_t style : {MJTBS::Horz, MJTBS::Vert})
    {
        MJTrackBar bar;
        Make(bar, style);
        // Key names no window, so the bar needs the focus to receive the keys.
        bar.SetFocus();
        const char* side = (style & MJTBS::Vert) ? "V " : "H ";
        for (const Case& c : cases)
        {
            SCOPED_TRACE(std::string(side) + std::to_string(c.key) + " from " +
                         std::to_string(c.from));
            SetPos(bar, c.from);
            Key(c.key, true);
            EXPECT_EQ(Pos(bar), c.to);
            Key(c.key, false);
            Lines expected;
            if (c.code)
                expected.push_back(side + std::string(c.code));
            // Releasing the key ends the tracking even when the press could not move the thumb.
            expected.push_back(side + std::string("TB_ENDTRACK"));
            EXPECT_EQ(Log(), expected);
        }
        // Other keys are not the trackbar's, and a disabled one takes none.
        Key(MJVK::Space, true);
        Key(MJVK::Space, false);
        bar.EnableWindow(false);
        Key(MJVK::Right, true);
        Key(MJVK::Right, false);
        EXPECT_EQ(Log(), Lines{});
        // 100 is what the last case in the table left behind; reordering the cases changes this
        // value.
        EXPECT_EQ(Pos(bar), 100);
        EXPECT_EQ(bar.SendMessage(MJMsg::GetDlgCode) & MJDlgCode::WantArrows,
                  MJDlgCode::WantArrows);
    }
}

TEST_F(MJTrackBarTest, DraggingTheThumbTracksAndEndsWhereReleased)
{
    MJTrackBar bar;
    Make(bar, MJTBS::Horz);
    MJDrawRect thumb = Thumb(bar);
    EXPECT_EQ(thumb.left + thumb.Width() / 2, 8);
    Later();
    // The offset of one pixel is kept during the drag: the pointer at 59 puts the centre at 58,
    // which is (58 - 8) / 2 = 25.
    Press(bar, {9, 10}); // a pixel right of the thumb's centre
    EXPECT_EQ(MJWindowManager::GetCapture(), &bar);
    EXPECT_EQ(MJWindowManager::GetFocus(), &bar);
    MoveTo(bar, {59, 10});
    MoveTo(bar, {60, 12});  // 25.5 steps along: rounds up
    MoveTo(bar, {60, 200}); // far off the bar it still follows along
    MoveTo(bar, {400, 10});
    EXPECT_EQ(Pos(bar), 100);
    Release(bar, {400, 10});
    // The move to {60, 200} leaves the position at 26 and adds no line, so tracking is reported on
    // a change of position. At 400 the centre is held at 208, giving 100.
    EXPECT_EQ(Log(), (Lines{"H TB_THUMBTRACK 25", "H TB_THUMBTRACK 26", "H TB_THUMBTRACK 100",
                            "H TB_THUMBPOSITION 100", "H TB_ENDTRACK"}));
    EXPECT_EQ(MJWindowManager::GetCapture(), nullptr);

    // Losing the capture ends the drag where the thumb is, without a final position.
    Later();
    Press(bar, {208, 10});
    // The first drag left the thumb at 208, so it is gripped at its centre here and 108 means (108
    // - 8) / 2 = 50.
    MoveTo(bar, {108, 10});
    MJWindowManager::ReleaseCapture();
    MoveTo(bar, {8, 10});
    EXPECT_EQ(Log(), (Lines{"H TB_THUMBTRACK 50", "H TB_ENDTRACK"}));
    EXPECT_EQ(Pos(bar), 50);
}

TEST_F(MJTrackBarTest, AVerticalThumbRunsDownFromTheMinimum)
{
    MJTrackBar bar;
    Make(bar, MJTBS::Vert | MJTBS::Both);
    SetPos(bar, 100);
    MJDrawRect thumb = Thumb(bar);
    // The maximum lies at the bottom: 8 + 2 * 100 = 208.
    EXPECT_EQ(thumb.top + thumb.Height() / 2, 208);
    Later();
    Press(bar, {15, 208});
    MoveTo(bar, {15, 108});
    Release(bar, {15, 108});
    EXPECT_EQ(Log(), (Lines{"V TB_THUMBTRACK 50", "V TB_THUMBPOSITION 50", "V TB_ENDTRACK"}));
}

// Paging overshoots rather than stopping short. The press goes to 20 at once, the first delay
// brings 40, and two repeats bring 60 and 80. At 80 the centre is at 168, past the pointer at 150,
// so the remaining three intervals add nothing and the thumb does not page back.
TEST_F(MJTrackBarTest, APressBesideTheThumbPagesUntilTheThumbReachesThePointer)
{
    MJTrackBar bar;
    Make(bar, MJTBS::Horz);
    Later();
    // The pointer at 150 (position 71): pages of 20 until the thumb covers or passes it.
    Press(bar, {150, 10});
    EXPECT_EQ(Log(), Lines{"H TB_PAGEDOWN"});
    Advance(MJTrackBar::FirstRepeatMs - 1);
    EXPECT_EQ(Log(), Lines{});
    Advance(1);
    // The intervals are advanced singly so that each repeat is pumped before the next falls due.
    for (int i = 0; i < 5; ++i)
        Advance(MJTrackBar::RepeatMs);
    Release(bar, {150, 10});
    EXPECT_EQ(Log(), (Lines{"H TB_PAGEDOWN", "H TB_PAGEDOWN", "H TB_PAGEDOWN", "H TB_ENDTRACK"}));
    EXPECT_EQ(Pos(bar), 80);
    Later();
    Press(bar, {20, 10});
    Release(bar, {20, 10});
    EXPECT_EQ(Log(), (Lines{"H TB_PAGEUP", "H TB_ENDTRACK"}));
    EXPECT_EQ(Pos(bar), 60);
    // A disabled trackbar takes no presses.
    bar.EnableWindow(false);
    Later();
    Press(bar, {20, 10});
    Release(bar, {20, 10});
    EXPECT_EQ(Log(), Lines{});
}

TEST_F(MJTrackBarTest, TicsAtTheEndsAutomaticallyAndOneByOne)
{
    MJTrackBar bar;
    Make(bar, MJTBS::Horz | MJTBS::AutoTicks);
    bar.SendMessage(MJTBM::SetTicFreq, 25);
    EXPECT_EQ(bar.SendMessage(MJTBM::GetNumTics), 5);
    // GetTic and GetTicPos index the tics between the ends, here 25, 50 and 75, while GetNumTics
    // counts the two ends as well. Index 3 is therefore past the last one although the count is 5.
    EXPECT_EQ(bar.SendMessage(MJTBM::GetTic, 0), 25);
    EXPECT_EQ(bar.SendMessage(MJTBM::GetTic, 2), 75);
    EXPECT_EQ(bar.SendMessage(MJTBM::GetTic, 3), -1);
    EXPECT_EQ(bar.SendMessage(MJTBM::GetTicPos, 1), 8 + 2 * 50);
    EXPECT_EQ(bar.SendMessage(MJTBM::GetTicPos, 3), -1);
    // One set by hand joins them in order; the ends and outside the range are refused.
    EXPECT_EQ(bar.SendMessage(MJTBM::SetTic, 0, 30), 1);
    EXPECT_EQ(bar.SendMessage(MJTBM::SetTic, 0, 0), 0);
    EXPECT_EQ(bar.SendMessage(MJTBM::SetTic, 0, 100), 0);
    EXPECT_EQ(bar.SendMessage(MJTBM::SetTic, 0, 120), 0);
    EXPECT_EQ(bar.SendMessage(MJTBM::GetTic, 1), 30);
    EXPECT_EQ(bar.SendMessage(MJTBM::GetNumTics), 6);
    bar.SendMessage(MJTBM::ClearTics, 1);
    // Clearing removes automatic and hand-set tics alike; the two ends remain.
    EXPECT_EQ(bar.SendMessage(MJTBM::GetNumTics), 2);

    // Tics closer than a pixel spread out: a pixel a tic at most, however wide the range.
    bar.SendMessage(MJTBM::SetTicFreq, 1);
    bar.SendMessage(MJTBM::SetRange, 0, Packed(0, 1000));
    // 1000 values share 200 pixels, so the step grows from 1 to 5 and the inner tics run 5, 10 up
    // to 995, which makes 199.
    EXPECT_EQ(bar.SendMessage(MJTBM::GetTic, 0), 5);
    EXPECT_EQ(bar.SendMessage(MJTBM::GetNumTics), 199 + 2);
    // The full span is 4294967295, more than an int can hold, and the number of tics must still
    // stay bounded by the pixels.
    bar.SendMessage(MJTBM::SetRangeMin, 0, INT_MIN);
    bar.SendMessage(MJTBM::SetRangeMax, 0, INT_MAX);
    EXPECT_LE(bar.SendMessage(MJTBM::GetNumTics), 200 + 2);
    bar.SendMessage(MJTBM::SetRange, 0, Packed(0, 100));
    // The widened step was not stored over the requested frequency: back at 0..100 a tic stands at
    // each of 1 to 99 again.
    EXPECT_EQ(bar.SendMessage(MJTBM::GetNumTics), 99 + 2);

    MJTrackBar plain;
    ASSERT_TRUE(plain.Create(MJTBS::NoTicks | MJWS::Visible, Rect(10, 50, 227, 80), &m_owner, 8));
    // Without tics the bar still accepts the message and answers 1, but its count stays 0, ends
    // included.
    EXPECT_EQ(plain.SendMessage(MJTBM::SetTic, 0, 30), 1);
    EXPECT_EQ(plain.SendMessage(MJTBM::GetNumTics), 0);
}
