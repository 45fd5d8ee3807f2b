/*
 * Checks the arithmetic that turns scroll requests, wheel rotation and bar settings into
 * positions, first on plain values and then on real windows. The table tests hand an MJScrollSteps
 * of line, page, min and max to the functions and compare the position that comes back. The wheel
 * tests also pass an MJWheelLines, which carries leftover rotation from one call to the next, so
 * the order of their calls matters. The last test needs the GUI fixture, because it reads thumb
 * positions back from a window's own bar.
 */
#include "platform/controls/MJScrollSteps.h"

#include <climits>
#include <optional>
#include <string>
#include <vector>

#include "platform/gui/testing/MJGuiTestSupport.h"

namespace
{
// Steps are written {line, page, min, max}.
TEST(MJScrollStepsTest, RequestsMoveByLinesPagesAndToTheEndsWithinTheRange)
{
    // The max is the last position that can be reached: a page down from 18 would give 23 and is
    // held at 20.
    const MJScrollSteps list{1, 5, 0, 20};
    // Text scrolled by pixels: the page is larger than the whole range.
    const MJScrollSteps shortText{16, 300, 0, 0};
    const MJScrollSteps fromBelowZero{3, 8, -10, 10};
    // A range that ends before it starts holds its first position only.
    const MJScrollSteps reversed{1, 5, 5, 2};
    // Steps as large as int itself: INT_MAX - 1 plus a page of INT_MAX does not fit in an int, so
    // a plain int addition would overflow before the range could hold it.
    const MJScrollSteps wide{INT_MAX, INT_MAX, INT_MIN, INT_MAX};
    const struct Case
    {
        const char* name;
        // A reference to one of the locals above, which have to outlive the table.
        const MJScrollSteps& steps;
        unsigned request;
        int pos;
        // Decides the two thumb requests, which ignore pos: with pos 7, a thumb of 9 gives 9, -3
        // gives 0 and 99 gives 20.
        int thumb;
        // Empty means that the request scrolls nothing. That differs from a target equal to pos,
        // such as a line up at the top, which answers 0.
        std::optional<int> to;
    } cases[] = {
        {"line up", list, MJSB::LineUp, 7, 0, 6},
        {"line up at the top", list, MJSB::LineUp, 0, 0, 0},
        {"line down", list, MJSB::LineDown, 7, 0, 8},
        {"line down at the bottom", list, MJSB::LineDown, 20, 0, 20},
        {"page up", list, MJSB::PageUp, 10, 0, 5},
        {"page up near the top", list, MJSB::PageUp, 3, 0, 0},
        {"page down", list, MJSB::PageDown, 7, 0, 12},
        {"page down near the bottom", list, MJSB::PageDown, 18, 0, 20},
        {"thumb track", list, MJSB::ThumbTrack, 7, 9, 9},
        {"thumb position", list, MJSB::ThumbPosition, 7, 9, 9},
        {"thumb before the range", list, MJSB::ThumbPosition, 7, -3, 0},
        {"thumb past the range", list, MJSB::ThumbTrack, 7, 99, 20},
        {"top", list, MJSB::Top, 7, 0, 0},
        {"bottom", list, MJSB::Bottom, 7, 0, 20},
        {"end scroll moves nothing", list, MJSB::EndScroll, 7, 0, std::nullopt},
        {"an unknown request moves nothing", list, 42, 7, 0, std::nullopt},
        {"from past the end a line up comes back in", list, MJSB::LineUp, 30, 0, 20},
        {"page larger than the range: down", shortText, MJSB::PageDown, 0, 0, 0},
        {"page larger than the range: line down", shortText, MJSB::LineDown, 0, 0, 0},
        {"page larger than the range: bottom", shortText, MJSB::Bottom, 0, 0, 0},
        {"a range from below zero: top", fromBelowZero, MJSB::Top, 4, 0, -10},
        {"a range from below zero: line up", fromBelowZero, MJSB::LineUp, -9, 0, -10},
        {"a range from below zero: page down", fromBelowZero, MJSB::PageDown, 4, 0, 10},
        {"a reversed range: bottom", reversed, MJSB::Bottom, 5, 0, 5},
        {"a reversed range: thumb", reversed, MJSB::ThumbTrack, 5, 0, 5},
        {"no overflow at the top of int", wide, MJSB::PageDown, INT_MAX - 1, 0, INT_MAX},
        {"no overflow at the bottom of int", wide, MJSB::LineUp, INT_MIN + 1, 0, INT_MIN},
    };
    for (const Case& c : cases)
    {
        // The row's name goes into any failure message. The expectation is not fatal, so the rows
        // after a failed one still run.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MJScrollRequestTarget(c.request, c.pos, c.thumb, c.steps), c.to);
    }
}

TEST(MJScrollStepsTest, ABarsStepsEndWhereItsLastPageShows)
{
    const struct Case
    {
        const char* name;
        int min;
        int max;
        unsigned page;
        // The expected max is max - page + 1, the position at which the last page shows: 99 - 10 +
        // 1 is 90. It may fall below min, as 9 - 20 + 1 = -10 does, and it stays within int where
        // the sum would leave it.
        MJScrollSteps steps;
    } cases[] = {
        {"a page inside the range", 0, 99, 10, {1, 10, 0, 90}},
        {"a range from below zero", -100, 99, 50, {1, 50, -100, 50}},
        {"a page larger than the range ends before it starts", 0, 9, 20, {1, 20, 0, -10}},
        {"no page ends past the last position", 0, 99, 0, {1, 0, 0, 100}},
        {"no overflow at the top of int", 0, INT_MAX, 0, {1, 0, 0, INT_MAX}},
        {"no overflow at the bottom of int", INT_MIN, INT_MIN, 5, {1, 5, INT_MIN, INT_MIN}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        MJScrollInfo info;
        info.nMin = c.min;
        info.nMax = c.max;
        info.nPage = c.page;
        const MJScrollSteps steps = MJScrollSteps::OfBar(info);
        EXPECT_EQ(steps.line, c.steps.line);
        EXPECT_EQ(steps.page, c.steps.page);
        EXPECT_EQ(steps.min, c.steps.min);
        EXPECT_EQ(steps.max, c.steps.max);
    }
}

TEST(MJScrollStepsTest, TheWheelScrollsWholeLinesAndKeepsWhatIsLeftForTheSameDirection)
{
    // The rows are one sequence: each starts from the position and the leftover rotation of the
    // row before, so moving or adding a row changes what the later ones must expect.
    const struct Turn
    {
        const char* name;
        int delta;
        int to;
    } turns[] = {
        // From 10 in [0, 100], three lines a notch.
        {"a notch towards the user scrolls three lines down", -120, 13},
        {"a notch away from the user scrolls three lines up", 120, 10},
        {"half a notch scrolls one line and keeps half of one", -60, 11},
        {"the next half notch adds up to two lines", -60, 13},
        {"a sixth of a notch scrolls nothing yet", -20, 13},
        {"a second sixth makes a whole line", -20, 14},
        {"a sixth of a notch up scrolls nothing", 20, 14},
        // Turning back starts afresh: the sixth gathered upwards does not
        // take away from the turn downwards.
        {"a sixth of a notch down again scrolls nothing", -20, 14},
        {"a second sixth down makes a whole line", -20, 15},
        {"no rotation scrolls nothing", 0, 15},
        {"far up stops at the top", 120 * 10, 0},
        {"up at the top stays there", 120, 0},
        {"a turn past int stops at the end", INT_MIN, 100},
        {"down at the end stays there", -120, 100},
    };
    // Lives outside the loop to keep the leftover. A notch is 120 and scrolls three lines, so a
    // line takes 40: the first -60 scrolls one line and leaves 20, and the next makes 80, which is
    // two lines.
    MJWheelLines wheel;
    const MJScrollSteps steps{1, 10, 0, 100};
    int pos = 10;
    for (const Turn& t : turns)
    {
        SCOPED_TRACE(t.name);
        pos = MJScrollWheelTarget(wheel, t.delta, pos, steps);
        EXPECT_EQ(pos, t.to);
    }
}

TEST(MJScrollStepsTest, TheWheelScrollsLinesOfTheViewsSizeAndItsOwnLinesANotch)
{
    // One wheel serves all the calls below. The last turns by 10, a quarter of a line at three
    // lines a notch, and so stays put only if the calls before it left nearly nothing over.
    MJWheelLines wheel;
    // A view scrolled by pixels: a line is its line size.
    EXPECT_EQ(MJScrollWheelTarget(wheel, -120, 0, MJScrollSteps{16, 300, 0, 1000}), 48);
    // Rows of icons: one a notch.
    EXPECT_EQ(MJScrollWheelTarget(wheel, -120, 0, MJScrollSteps{1, 3, 0, 10}, 1), 1);
    // A view that takes no lines from the wheel stays, whatever the turn.
    EXPECT_EQ(MJScrollWheelTarget(wheel, -1200, 4, MJScrollSteps{1, 3, 0, 10}, 0), 4);
    // Until a whole line is due the position is left as it is, even past the end.
    EXPECT_EQ(MJScrollWheelTarget(wheel, -10, 40, MJScrollSteps{1, 3, 0, 10}), 40);
}

TEST(MJScrollStepsTest, TheLastPositionIsTheOneTheBarLeavesForAPage)
{
    const struct Case
    {
        // The last position is max - page + 1 held between min and max: 10 - 5 + 1 is 6, and 5 -
        // 10 + 1 = -4 is raised to 0. A page of 0 gives 99 here, whereas OfBar gives 100 for the
        // same bar.
        int min, max, page, last;
    } cases[] = {
        {0, 99, 10, 90}, {0, 99, 1, 99}, {0, 99, 0, 99}, {0, 5, 10, 0},
        {-10, 10, 5, 6}, {5, 2, 1, 5},   {0, 0, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.min) + ".." + std::to_string(c.max) + " page " +
                     std::to_string(c.page));
        EXPECT_EQ(MJScrollSteps::LastPosition(c.min, c.max, c.page), c.last);
    }
}

// A fixture name of its own, since googletest does not let TEST and TEST_F share one suite.
class MJScrollStepsWindowTest : public MJGuiTest
{
};

TEST_F(MJScrollStepsWindowTest, ThumbRequestsTakeTheWholePositionFromTheWindowsOwnBar)
{
    MJGuiTestWnd barred("barred", nullptr);
    ASSERT_TRUE(barred.CreateEx(0, ClassName, "barred", MJWS::Popup | MJWS::Visible | MJWS::VScroll,
                                Rect(0, 0, 200, 200), nullptr));
    MJScrollInfo info;
    info.fMask = MJSIF::Range | MJSIF::Page | MJSIF::Pos;
    info.nMax = 100000;
    info.nPage = 10;
    // Chosen not to fit in 16 bits: 70000 & 0xFFFF is 4464, so only the bar can supply the whole
    // position.
    info.nPos = 70000;
    barred.SetScrollInfo(MJSBBar::Vert, info);

    // The last argument is the position the request carries. It is -1 here, so 70000 can only have
    // come from the bar.
    EXPECT_EQ(MJScrollTrackPosition(barred, MJSBBar::Vert, -1), 70000);
    // The bar's request carries 70000's low 16 bits.
    EXPECT_EQ(MJScrollThumbPosition(barred, MJSBBar::Vert, 70000 & 0xFFFF), 70000);
    // A request the bar did not send names its own position.
    EXPECT_EQ(MJScrollThumbPosition(barred, MJSBBar::Vert, 12), 12);

    // Without VScroll there is no bar to ask, so both functions give back the request's own
    // position.
    MJGuiTestWnd plain("plain", nullptr);
    ASSERT_TRUE(plain.CreateEx(0, ClassName, "plain", MJWS::Popup | MJWS::Visible,
                               Rect(0, 0, 200, 200), nullptr));
    EXPECT_EQ(MJScrollTrackPosition(plain, MJSBBar::Vert, 42), 42);
    EXPECT_EQ(MJScrollThumbPosition(plain, MJSBBar::Vert, 42), 42);
}
} // namespace
