/*
 * Tests a grid of colour wells: its layout and hit test, choosing by click or drag, and moving by
 * arrow keys. Five colours stand three across, so the second row has only two wells and an empty
 * place that the tests probe. The parent logs each notification together with the selection at
 * that moment. In the log, code 100 marks a choice and 101 a selection that moved during a drag or
 * by a key.
 */
#include "controls/MJColourWellGridControl.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/gui/MJVirtualKeys.h"
#include "platform/gui/testing/MJGuiTestSupport.h"

namespace
{
using Lines = std::vector<std::string>;
constexpr unsigned GridId = 40;

// Writes down the grid's notifications with the selection at each.
class GridParent : public MJNotificationLogWnd
{
public:
    // Stays null until the grid has been created, so notifications during its creation are logged
    // without a selection.
    MJWellGridControl* m_grid = nullptr;
    std::intptr_t WindowProc(MJMessage& msg) override
    {
        // The base class must run first: it adds the line that the selection is then appended to.
        const std::intptr_t result = MJNotificationLogWnd::WindowProc(msg);
        if (msg.message == MJMsg::Notify && m_grid)
            m_log.back() += " @" + std::to_string(m_grid->GetSelection());
        return result;
    }
};
} // namespace

class MJWellGridControlTest : public MJGuiTest
{
protected:
    void SetUp() override
    {
        MJGuiTest::SetUp();
        ASSERT_TRUE(m_parent.CreateEx(0, ClassName, "", MJWS::Popup | MJWS::Visible,
                                      Rect(100, 100, 400, 300), nullptr));
        m_grid = std::make_unique<MJColourWellGridControl>();
        m_grid->SetWellsAcross(3);
        m_grid->SetWellSize({10, 10});
        m_grid->SetColours({MJRGB(255, 0, 0), MJRGB(0, 255, 0), MJRGB(0, 0, 255),
                            MJRGB(255, 255, 0), MJRGB(0, 255, 255)});
        // The ideal size follows from the wells across, their size and the number of colours, so
        // all three are set before it is asked for.
        const MJDrawSize size = m_grid->GetIdealSize();
        ASSERT_TRUE(m_grid->Create(Rect(0, 0, size.cx, size.cy), &m_parent, GridId));
        m_parent.m_grid = m_grid.get();
    }
    void TearDown() override
    {
        m_grid.reset();
        MJGuiTest::TearDown();
    }
    MJDrawPoint WellCentre(int index) const
    {
        const MJDrawRect rect = m_grid->GetWellRect(index);
        return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    }

    GridParent m_parent;
    std::unique_ptr<MJColourWellGridControl> m_grid;
};

TEST_F(MJWellGridControlTest, LayoutAndHitTest)
{
    // Wells 14 wide with their frames, 2 apart, 2 from the edge.
    EXPECT_EQ(m_grid->GetIdealSize(), MJDrawSize(2 + 3 * 14 + 2 * 2 + 2, 2 + 2 * 14 + 2 + 2));
    // Well 4 is in the second row and second column: 2 + (14 + 2) = 18 both ways, and 14 more
    // gives 32.
    EXPECT_EQ(m_grid->GetWellRect(4), MJDrawRect(18, 18, 32, 32));
    EXPECT_EQ(m_grid->HitTest({18, 18}), 4);
    EXPECT_EQ(m_grid->HitTest({17, 18}), -1); // the gap
    EXPECT_EQ(m_grid->HitTest({40, 25}), -1); // no sixth well
    EXPECT_TRUE(m_grid->GetWellRect(5).IsEmpty());
    m_grid->SetSelection(4);
    // Only wells 0 and 1 remain, so the selected index 4 no longer names a well.
    m_grid->SetColours({1, 2});
    EXPECT_EQ(m_grid->GetSelection(), -1); // went with its well
}

TEST_F(MJWellGridControlTest, ClickAndDragChoose)
{
    MJClickAt(*m_grid, WellCentre(2));
    EXPECT_EQ(m_parent.Take(), (Lines{"Notify 40 100 @2"}));
    EXPECT_EQ(m_grid->GetSelectedColour(0), MJRGB(0, 0, 255));
    MJClickAt(*m_grid, {1, 1}); // between wells: nothing
    EXPECT_TRUE(m_parent.Take().empty());
    // A drag selects as it goes and chooses where it ends.
    const MJDrawPoint from = m_grid->ClientToScreen(WellCentre(0));
    MJInput::MouseMove(from);
    // The press on well 0 logs nothing by itself; the first line comes when the drag reaches well
    // 1.
    MJInput::MouseDown(MJMouseButton::Left, from);
    Pump();
    MJInput::MouseMove(m_grid->ClientToScreen(WellCentre(1)));
    Pump();
    MJInput::MouseMove(m_grid->ClientToScreen(WellCentre(4)));
    Pump();
    MJInput::MouseUp(MJMouseButton::Left, m_grid->ClientToScreen(WellCentre(4)));
    Pump();
    EXPECT_EQ(m_parent.Take(), (Lines{"Notify 40 101 @1", "Notify 40 101 @4", "Notify 40 100 @4"}));
}

TEST_F(MJWellGridControlTest, KeysMoveAndChoose)
{
    m_grid->SetFocus();
    // Each key starts from the selection the key before left. Down from 1 adds a row of three and
    // gives 4; Down or Right from 4 would land on a missing well, so the selection holds.
    struct Case
    {
        unsigned key;
        int selection;
    };
    // From none, any arrow starts at the first well; the ends hold.
    const Case cases[] = {{MJVK::Right, 0}, {MJVK::Right, 1}, {MJVK::Down, 4}, {MJVK::Down, 4},
                          {MJVK::Right, 4}, {MJVK::Up, 1},    {MJVK::Left, 0}, {MJVK::Left, 0}};
    for (const Case& c : cases)
    {
        MJPressKey(c.key);
        EXPECT_EQ(m_grid->GetSelection(), c.selection);
    }
    // Eight keys give five lines, since a key that leaves the selection where it was is not
    // reported.
    EXPECT_EQ(m_parent.Take(), (Lines{"Notify 40 101 @0", "Notify 40 101 @1", "Notify 40 101 @4",
                                      "Notify 40 101 @1", "Notify 40 101 @0"}));
    MJPressKey(MJVK::Return);
    EXPECT_EQ(m_parent.Take(), (Lines{"Notify 40 100 @0"}));
}
