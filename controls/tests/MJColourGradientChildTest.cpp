/*
 * Tests the gradient editor as a child window: it is laid over a placeholder, then clicked,
 * dragged and given keys, and its stops and its parent's notifications are compared after each
 * step. EditorParent adds the current stop ratios to each notification, so "Notify 2034 101 0 150"
 * reads as control id, code and stops. Code 101 comes while a drag goes on, and 100 when a change
 * is complete or undone.
 */
#include "controls/MJColourGradientChild.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "controls/MJColourSelector.h"
#include "platform/gui/MJVirtualKeys.h"
#include "platform/gui/testing/MJGuiTestSupport.h"

namespace
{
using Lines = std::vector<std::string>;
constexpr unsigned EditorId = 2034;
// This height lies on the strip under the bar, where stops are added and dragged; a click at y 5
// hits the bar and does nothing.
constexpr int MarkerY = 25;

// Writes down the editor's notifications with its stops "ratio:colour" at each.
class EditorParent : public MJNotificationLogWnd
{
public:
    MJColourGradientChild* m_editor = nullptr;
    std::intptr_t WindowProc(MJMessage& msg) override
    {
        // The base class goes first because it writes the log line that the ratios are appended
        // to.
        const std::intptr_t result = MJNotificationLogWnd::WindowProc(msg);
        if (msg.message == MJMsg::Notify && m_editor)
        {
            // The gradient is read during the notification, so the editor must have applied a
            // change before it tells the parent.
            const MJColourGradient& g = m_editor->GetGradient();
            for (int i = 0; i < g.GetCount(); ++i)
                m_log.back() += " " + std::to_string(g.GetRatio(i));
        }
        return result;
    }
};
} // namespace

class MJColourGradientChildTest : public MJGuiTest
{
protected:
    void SetUp() override
    {
        MJGuiTest::SetUp();
        ASSERT_TRUE(m_parent.CreateEx(0, ClassName, "", MJWS::Popup | MJWS::Visible,
                                      Rect(100, 100, 400, 300), nullptr));
        // The page's placeholder, replaced by the editor.
        ASSERT_TRUE(m_placeholder.CreateEx(0, ClassName, "", MJWS::Child | MJWS::Visible,
                                           Rect(10, 20, 271, 50), &m_parent, EditorId));
        m_editor = std::make_unique<MJColourGradientChild>();
        ASSERT_TRUE(m_editor->CreateOver(&m_placeholder));
        m_parent.m_editor = m_editor.get();
    }
    void TearDown() override
    {
        // The function belongs to the class, not to one editor. Left in place, it would reach the
        // next test holding references to locals that are gone.
        MJColourSelector::SetCustomColourFunction({});
        m_editor.reset();
        MJGuiTest::TearDown();
    }
    MJDrawPoint Screen(int x, int y) const { return m_editor->ClientToScreen({x, y}); }
    void Press(int x, int y)
    {
        MJInput::MouseMove(Screen(x, y));
        MJInput::MouseDown(MJMouseButton::Left, Screen(x, y));
        // Pumping after each step lets the editor handle it before the next, so each move of a
        // drag gives its own notification.
        Pump();
    }
    void MoveTo(int x, int y)
    {
        MJInput::MouseMove(Screen(x, y));
        Pump();
    }
    void Release(int x, int y)
    {
        MJInput::MouseUp(MJMouseButton::Left, Screen(x, y));
        Pump();
    }

    EditorParent m_parent;
    MJWnd m_placeholder;
    std::unique_ptr<MJColourGradientChild> m_editor;
};

TEST_F(MJColourGradientChildTest, TakesThePlaceholdersPlace)
{
    EXPECT_FALSE(m_placeholder.IsWindowVisible());
    EXPECT_EQ(m_editor->GetDlgCtrlID(), EditorId);
    EXPECT_EQ(m_editor->GetWindowRect(), m_placeholder.GetWindowRect());
    EXPECT_EQ(m_editor->RatioToX(0), 6);
    EXPECT_EQ(m_editor->RatioToX(255), 254);
    // The 256 ratios share the 249 pixels from 6 to 254, so not every ratio can survive the trip
    // to a pixel and back; 100 does.
    EXPECT_EQ(m_editor->XToRatio(m_editor->RatioToX(100)), 100);
    EXPECT_FALSE(MJColourGradientChild().CreateOver(nullptr));
}

TEST_F(MJColourGradientChildTest, ClickUnderTheBarAddsAStop)
{
    const int x = m_editor->RatioToX(128);
    MJClickAt(*m_editor, {x, MarkerY});
    // The new stop goes to the end of the list, not into ratio order: 128 follows 255 and has
    // index 2.
    EXPECT_EQ(m_parent.Take(), (Lines{"Notify 2034 100 0 255 128"}));
    const MJColourGradient& g = m_editor->GetGradient();
    // The stop takes the colour the gradient already had at 128, so adding it does not change the
    // colour there.
    EXPECT_EQ(g.GetColour(2), MJColourGradient().GetColourAtRatio(128));
    EXPECT_EQ(m_editor->GetSelectedStop(), 2);
    MJClickAt(*m_editor, {x, 5}); // on the bar: nothing
    EXPECT_TRUE(m_parent.Take().empty());
}

TEST_F(MJColourGradientChildTest, DragMovesThenEnds)
{
    // The press itself notifies nobody; the first line comes from the first move.
    Press(m_editor->RatioToX(255), MarkerY);
    MoveTo(m_editor->RatioToX(150), MarkerY);
    MoveTo(m_editor->RatioToX(100), MarkerY);
    Release(m_editor->RatioToX(100), MarkerY);
    EXPECT_EQ(m_parent.Take(),
              (Lines{"Notify 2034 101 0 150", "Notify 2034 101 0 100", "Notify 2034 100 0 100"}));
    // Keys move the selected stop a step and remove it.
    m_editor->SetFocus();
    // A key press is a complete change: Right takes 100 to 101 and sends code 100 at once, with no
    // 101 code before it.
    MJPressKey(MJVK::Right);
    MJPressKey(MJVK::Delete);
    EXPECT_EQ(m_parent.Take(), (Lines{"Notify 2034 100 0 101", "Notify 2034 100 0"}));
    // The last stop stays.
    MJClickAt(*m_editor, {m_editor->RatioToX(0), MarkerY});
    MJPressKey(MJVK::Delete);
    EXPECT_EQ(m_editor->GetGradient().GetCount(), 1);
}

TEST_F(MJColourGradientChildTest, DragAwayRemovesAndEscapeRestores)
{
    Press(m_editor->RatioToX(0), MarkerY);
    // The editor is 30 high, so this is RemoveDistance below its bottom edge. The stop leaves the
    // gradient during the drag, before any release.
    MoveTo(m_editor->RatioToX(0), 30 + MJColourGradientChild::RemoveDistance);
    EXPECT_EQ(m_parent.Take(), (Lines{"Notify 2034 101 255"}));
    // Back onto the strip: the stop returns.
    MoveTo(m_editor->RatioToX(50), MarkerY);
    EXPECT_EQ(m_parent.Take(), (Lines{"Notify 2034 101 50 255"}));
    // Escape brings back the stops as they were before the press, 0 and 255, and not the last
    // dragged position. The release that follows must then add nothing.
    MJPressKey(MJVK::Escape);
    EXPECT_EQ(m_parent.Take(), (Lines{"Notify 2034 100 0 255"}));
    EXPECT_TRUE(m_editor->GetGradient() == MJColourGradient());
    Release(m_editor->RatioToX(50), MarkerY);
    EXPECT_TRUE(m_parent.Take().empty());
}

TEST_F(MJColourGradientChildTest, DoubleClickPicksTheColourKeepingAlpha)
{
    MJColourGradient g;
    // Alpha is the top byte and red the lowest, so the first stop is red with alpha 0x80. Picking
    // blue must give 0x80FF0000: new colour, old alpha.
    const std::uint32_t colours[] = {0x800000FFu, 0xFF00FF00u};
    const std::uint8_t ratios[] = {0, 255};
    g.Set(2, colours, ratios);
    m_editor->SetGradient(g);
    bool answer = true;
    MJColourSelector::SetCustomColourFunction(
        [&answer](MJColour& colour)
        {
            colour = MJRGB(0, 0, 255);
            return answer;
        });
    const MJDrawPoint marker = Screen(m_editor->RatioToX(0), MarkerY);
    MJInput::Click(MJMouseButton::Left, marker);
    MJInput::Click(MJMouseButton::Left, marker);
    Pump();
    EXPECT_EQ(m_editor->GetGradient().GetColour(0), 0x80FF0000u);
    // Two clicks give one notification, since the first only selects the stop.
    EXPECT_EQ(m_parent.Take(), (Lines{"Notify 2034 100 0 255"}));
    answer = false; // cancelled: nothing changes
    MJColourGradient before = m_editor->GetGradient();
    // The function writes to its argument even when it returns false, so the return value has to
    // decide whether anything is told.
    MJInput::Click(MJMouseButton::Left, marker);
    MJInput::Click(MJMouseButton::Left, marker);
    Pump();
    EXPECT_TRUE(m_editor->GetGradient() == before);
    EXPECT_TRUE(m_parent.Take().empty());
}
