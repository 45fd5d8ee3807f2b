/*
 * Tests scrolling that is mixed into a window. The window passes its scroll messages to the
 * manager, which asks it for the size of its contents, moves the position and reports each move
 * back through ScrollPositionChanged. A position stays between 0 and the contents' size less the
 * client's, on each axis by itself. The bars depend on both sizes, so SetScrollbarInformation has
 * to run after either one changes.
 */
#include "controls/MJScrollManager.h"

#include <string>
#include <vector>

#include "platform/gui/MJTypedWnd.h"
#include "platform/gui/testing/MJGuiTestSupport.h"

namespace
{
// A window with both bars that scrolls 1000 x 800 pixels of contents.
class ScrollingWnd : public MJTypedWnd, public MJScrollManager
{
public:
    // Destroys the window while the whole object still exists. The manager part is torn down
    // before the window part, so a message arriving later could reach handlers whose manager is
    // gone.
    ~ScrollingWnd() override { DestroyWindow(); }

    MJDrawSize GetScrollContentsSize() override { return m_contents; }
    MJWnd* GetWindow() override { return this; }

    // Tests change this directly and then call SetScrollbarInformation to make the change count.
    MJDrawSize m_contents{1000, 800};
    std::vector<std::string> m_moves;

protected:
    void OnHScroll(unsigned request, int, MJWindowHandle) override { HandleHScroll(request); }
    void OnVScroll(unsigned request, int, MJWindowHandle) override { HandleVScroll(request); }
    void OnSize(MJSizeKind kind, MJDrawSize size) override
    {
        MJTypedWnd::OnSize(kind, size);
        SetScrollbarInformation();
    }
    void ScrollPositionChanged(MJDrawPoint moved) override
    {
        // Records the distance moved, not the new position: a step back from 30 to 0 is noted as
        // "-30,0".
        m_moves.push_back(std::to_string(moved.x) + "," + std::to_string(moved.y));
    }
};
} // namespace

class MJScrollManagerTest : public MJGuiTest
{
protected:
    void SetUp() override
    {
        MJGuiTest::SetUp();
        ASSERT_TRUE(m_window.CreateEx(0, ClassName, "",
                                      MJWS::Popup | MJWS::Visible | MJWS::HScroll | MJWS::VScroll,
                                      Rect(0, 0, 317, 217), nullptr));
        // The 317 x 217 window includes its bars, so the limits are worked out from the client
        // area as measured.
        m_client = m_window.GetClientRect();
    }
    void TearDown() override
    {
        // The member's own destructor runs only after TearDown, which would be after the GUI
        // support has been taken down.
        m_window.DestroyWindow();
        MJGuiTest::TearDown();
    }
    void Request(bool vertical, unsigned request)
    {
        m_window.SendMessage(vertical ? MJMsg::VScroll : MJMsg::HScroll, request, 0);
    }
    int Position(bool vertical) const
    {
        return vertical ? m_window.GetVScrollPos() : m_window.GetHScrollPos();
    }

    ScrollingWnd m_window;
    MJDrawRect m_client;
};

TEST_F(MJScrollManagerTest, EachRequestMovesWithinTheRangeAndPage)
{
    // The last position puts the end of the contents at the edge of the client area: a client 300
    // wide would give 700.
    const int lastX = 1000 - m_client.Width();
    const int lastY = 800 - m_client.Height();
    ASSERT_GT(lastX, 0);
    ASSERT_GT(lastY, 0);
    // A line is 16 pixels: from 40 a line up gives 24, while from 5 it would give -11 and stops at
    // 0.
    struct Case
    {
        const char* what;
        unsigned request;
        // Here too -1 means the last position; it differs between the axes, so the loop puts it
        // in.
        int from;
        int to; // -1: the last position
    } cases[] = {
        {"a line down", MJSB::LineDown, 0, 16},
        {"a line up", MJSB::LineUp, 40, 24},
        {"a line up at the top stays", MJSB::LineUp, 0, 0},
        {"a line up near the top stops there", MJSB::LineUp, 5, 0},
        {"a line down at the end stays", MJSB::LineDown, -1, -1},
        {"a page up near the top stops there", MJSB::PageUp, 30, 0},
        {"the top", MJSB::Top, 120, 0},
        {"the bottom", MJSB::Bottom, 0, -1},
        {"the end of scrolling moves nothing", MJSB::EndScroll, 50, 50},
        {"a thumb request without a thumb drag moves nothing", MJSB::ThumbPosition, 50, 50},
        {"an unknown request moves nothing", 99, 50, 50},
    };
    for (bool vertical : {false, true})
    {
        const int last = vertical ? lastY : lastX;
        const int page = vertical ? m_client.Height() : m_client.Width();
        for (const Case& c : cases)
        {
            SCOPED_TRACE(std::string(c.what) + (vertical ? " (vertical)" : " (horizontal)"));
            const int from = c.from < 0 ? last : c.from;
            // Scroll takes a distance, so both axes go back to 0 first; -2000 is more than either
            // can be scrolled, and the excess is cut off.
            m_window.Scroll(-2000, -2000, false);
            if (vertical)
                m_window.Scroll(0, from, false);
            else
                m_window.Scroll(from, 0, false);
            ASSERT_EQ(Position(vertical), from);
            Request(vertical, c.request);
            EXPECT_EQ(Position(vertical), c.to < 0 ? last : c.to);
            // The other axis was reset to 0, so the sum equals this position only if the request
            // left that axis alone.
            EXPECT_EQ(m_window.GetScrollPosition().x + m_window.GetScrollPosition().y,
                      Position(vertical));
            // The bar shows the position.
            MJScrollInfo info;
            info.fMask = MJSIF::All;
            ASSERT_TRUE(m_window.GetScrollInfo(vertical ? MJSBBar::Vert : MJSBBar::Horz, info));
            EXPECT_EQ(info.nPos, Position(vertical));
        }
        // Pages move a client's size, and stop at the last position.
        m_window.Scroll(-2000, -2000, false);
        Request(vertical, MJSB::PageDown);
        EXPECT_EQ(Position(vertical), std::min(page, last));
        // More pages than the contents hold, so the later requests come when the view is already
        // at its end.
        for (int i = 0; i < 10; ++i)
            Request(vertical, MJSB::PageDown);
        EXPECT_EQ(Position(vertical), last);
        Request(vertical, MJSB::PageUp);
        EXPECT_EQ(Position(vertical), last - page);
    }
}

TEST_F(MJScrollManagerTest, TheBarsFollowTheContentsAndTheWindow)
{
    MJScrollInfo info;
    info.fMask = MJSIF::All;
    ASSERT_TRUE(m_window.GetScrollInfo(MJSBBar::Vert, info));
    EXPECT_EQ(info.nMin, 0);
    // The range names the last pixel, so 800 pixels run from 0 to 799.
    EXPECT_EQ(info.nMax, 799);
    EXPECT_EQ(info.nPage, static_cast<std::uint32_t>(m_client.Height()));

    // Scrolled to the end, then the contents shrink: the view comes back
    // within them, and the move is reported.
    m_window.Scroll(5000, 5000, false);
    m_window.m_moves.clear();
    // Larger than the client by 30 and 20, which makes 30,20 the new last position. The move
    // reported is new minus old and so negative: with a client 300 wide it would be 30 - 700 =
    // -670.
    m_window.m_contents = MJDrawSize(m_client.Width() + 30, m_client.Height() + 20);
    m_window.SetScrollbarInformation();
    EXPECT_EQ(m_window.GetScrollPosition(), MJDrawPoint(30, 20));
    EXPECT_EQ(m_window.m_moves.back(), std::to_string(30 - (1000 - m_client.Width())) + "," +
                                           std::to_string(20 - (800 - m_client.Height())));

    // Contents smaller than the window: nothing scrolls, the bars stay.
    m_window.m_contents = MJDrawSize(50, 50);
    m_window.SetScrollbarInformation();
    EXPECT_EQ(m_window.GetScrollPosition(), MJDrawPoint(0, 0));
    Request(true, MJSB::LineDown);
    Request(false, MJSB::PageDown);
    EXPECT_EQ(m_window.GetScrollPosition(), MJDrawPoint(0, 0));
    // A bar that was hidden would give its strip to the client area, so an unchanged client shows
    // that both are still there.
    EXPECT_EQ(m_window.GetClientRect(), m_client);
}

TEST_F(MJScrollManagerTest, ScrollKeepsWithinTheContentsAndReportsTheMove)
{
    m_window.Scroll(-10, -10, true);
    // A move cut down to nothing is not reported.
    EXPECT_TRUE(m_window.m_moves.empty());
    m_window.Scroll(30, 40, true);
    // Only 30 of the 50 pixels are left to go back, and the report gives the 30 actually moved.
    m_window.Scroll(-50, 0, true);
    EXPECT_EQ(m_window.GetScrollPosition(), MJDrawPoint(0, 40));
    EXPECT_EQ(m_window.m_moves, (std::vector<std::string>{"30,40", "-30,0"}));
}

TEST_F(MJScrollManagerTest, DraggingTheThumbScrollsAsItMoves)
{
    // Press the vertical bar's thumb (at the top of its track) and drag it down.
    const MJDrawRect window = m_window.GetWindowRect();
    // Measured from the window rectangle because the bars lie outside the client area.
    const MJDrawPoint thumb(window.right - 8, window.top + 17 + 5);
    MJInput::MouseDown(MJMouseButton::Left, thumb);
    Pump();
    MJInput::MouseMove(MJDrawPoint(thumb.x, thumb.y + 40));
    Pump();
    // Read while the button is still down, which shows that the view follows the drag; the release
    // must then leave it where it is.
    const int during = m_window.GetVScrollPos();
    EXPECT_GT(during, 0);
    MJInput::MouseUp(MJMouseButton::Left, MJDrawPoint(thumb.x, thumb.y + 40));
    Pump();
    EXPECT_EQ(m_window.GetVScrollPos(), during);
    EXPECT_EQ(m_window.GetHScrollPos(), 0);
}
