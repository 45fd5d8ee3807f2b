#include "ui/MJUIDockingWnd.h"

#include <gmock/gmock.h>

#include <utility>

#include "platform/draw/MJSystemTables.h"
#include "ui/MJUIDockingToolWnd.h"
#include "ui/MJUIDockingToolbar.h"
#include "ui/MJUIElementCommand.h"
#include "ui/tests/MJUIDockingTestSupport.h"

namespace
{
// Shows the tool rectangle and counts the tool's placements.
class ToolWindow : public MJUIDockingToolWnd
{
public:
    using MJUIDockingToolWnd::GetToolRect;
    void UpdateToolPosition() override { ++m_updates; }
    int m_updates = 0;
};

class MJUIDockingWndTest : public MJUIDockingTest
{
};

TEST_F(MJUIDockingWndTest, StartsHiddenWithTheDefaultSizes)
{
    MJUITestDockingWnd window(MJOSGUID(), 4);
    EXPECT_EQ(window.GetDockingState(), MJUIDockingWnd::StateHidden);
    EXPECT_EQ(window.GetDockedPanel(), nullptr);
    EXPECT_EQ(window.GetFloatingFrame(), nullptr);
    EXPECT_FALSE(window.GetCanDrag());

    ToolWindow tool;
    EXPECT_EQ(tool.CalculateDockedSize(true, 500), MJDrawSize(100, 100));
    EXPECT_EQ(tool.CalculateDockedSize(false, 500), MJDrawSize(100, 100));
    EXPECT_EQ(tool.CalculateFloatingSize(MJDrawSize(-1, -1)), MJDrawSize(100, 100));
    EXPECT_EQ(tool.GetGripperWidth(), 16);
    EXPECT_EQ(tool.GetToolMargin(), 4);
    const MJUIDockingWnd::StyleEntry& entry = std::as_const(tool).GetStyle().vertical;
    EXPECT_EQ(entry.flags, 3u);
    EXPECT_EQ(entry.minimumWidth, 25);
    EXPECT_EQ(entry.minimumHeight, 25);
}

// A copy takes the element, the sizes and the can-drag flag, and none of
// the docking state.
TEST_F(MJUIDockingWndTest, ACopyIsHiddenWithTheSameSizes)
{
    EnableAllSides();
    auto* tool = Own(new MJUIDockingToolWnd(MJOSGUID(), 5, "Windows", "Layers"));
    tool->SetCanDrag(true);
    tool->SetGripperWidth(0);
    tool->SetToolMargin(7);
    Frame().AddDockingWindow(tool, MJUIFrameWnd::SideLeft);
    Pump();
    MJAutoPtr2<MJUIElement> holder;
    tool->CreateCopy(holder);
    auto* copy = dynamic_cast<MJUIDockingToolWnd*>(holder.Get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetId(), 5);
    EXPECT_EQ(copy->GetElementName(), MJString("Layers"));
    EXPECT_TRUE(copy->GetCanDrag());
    EXPECT_EQ(copy->GetGripperWidth(), 0);
    EXPECT_EQ(copy->GetToolMargin(), 7);
    EXPECT_EQ(copy->CalculateDockedSize(false, 10), tool->CalculateDockedSize(false, 10));
    EXPECT_EQ(copy->GetDockingState(), MJUIDockingWnd::StateHidden);
    EXPECT_EQ(copy->GetDockedPanel(), nullptr);
    EXPECT_FALSE(copy->IsWindow());
}

// The tool rectangle leaves the gripper on the docked edge, or the margin
// all round with no gripper or floating.
TEST_F(MJUIDockingWndTest, ToolRectangleFollowsTheStateAndTheGripper)
{
    struct Case
    {
        MJUIFrameWnd::Side side;
        int gripper;
        MJDrawRect tool; // for a 100 x 100 window (the left one is as high as the panel)
    };
    EnableAllSides();
    const int h = Frame().GetClientRect().Height();
    const Case cases[] = {
        {MJUIFrameWnd::SideTop, 16, {16, 4, 96, 96}},
        {MJUIFrameWnd::SideTop, 0, {4, 4, 96, 96}},
        {MJUIFrameWnd::SideLeft, 16, {4, 16, 96, h - 4}},
        {MJUIFrameWnd::SideLeft, 0, {4, 4, 96, h - 4}},
    };
    int id = 10;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(id);
        auto* tool = Own(new ToolWindow());
        tool->SetId(++id);
        tool->SetGripperWidth(c.gripper);
        Frame().AddDockingWindow(tool, c.side);
        Pump();
        EXPECT_EQ(tool->GetToolRect(), c.tool);
        EXPECT_GT(tool->m_updates, 0);
        Frame().RemoveDockingWindow(tool);
    }
}

// The gripper's two raised bars lie across the docked edge; without a
// gripper the margin is plain face colour.
TEST_F(MJUIDockingWndTest, DrawsTheGripperOnlyWhenItHasOne)
{
    EnableAllSides();
    const MJColour highlight = MJGetSysColour(MJSysColour::Highlight3D);
    const MJColour shadow = MJGetSysColour(MJSysColour::Shadow3D);
    const MJColour face = MJGetSysColour(MJSysColour::Face3D);
    for (int gripper : {16, 0})
    {
        SCOPED_TRACE(gripper);
        auto* tool = Own(new ToolWindow());
        tool->SetId(20 + gripper);
        tool->SetGripperWidth(gripper);
        Frame().AddDockingWindow(tool, MJUIFrameWnd::SideTop);
        Frame().UpdateWindow();
        Pump();
        const MJBitmap picture = MJWindowManager::CaptureWindow(*tool);
        // Bars from x = 4 and x = 8, 3 wide, from y = 4 to 96.
        const int y = 50;
        if (gripper != 0)
        {
            EXPECT_EQ(picture.GetPixel(4, y), highlight);
            EXPECT_EQ(picture.GetPixel(6, y), shadow);
            EXPECT_EQ(picture.GetPixel(7, y), face);
            EXPECT_EQ(picture.GetPixel(8, y), highlight);
            EXPECT_EQ(picture.GetPixel(10, y), shadow);
        }
        else
        {
            for (int x = 0; x < 4; ++x)
                EXPECT_EQ(picture.GetPixel(x, y), face) << x;
            for (int x = 96; x < 100; ++x)
                EXPECT_EQ(picture.GetPixel(x, y), face) << x;
            EXPECT_EQ(picture.GetPixel(50, 2), face);
            EXPECT_EQ(picture.GetPixel(50, 97), face);
        }
        Frame().RemoveDockingWindow(tool);
    }
}
} // namespace

namespace
{
class MJUIDockingToolbarTest : public MJUIDockingTest
{
protected:
    // A docking toolbar of three commands with a separator after the first.
    MJUIDockingToolbar* NewToolbar(unsigned flags)
    {
        auto* bar = Own(new MJUIDockingToolbar(MJOSGUID(), 30 + m_count++, "", "Tools"));
        bar->SetAppearanceFlags(flags);
        for (int i = 0; i < 3; ++i)
        {
            auto* command = new MJUIElementCommand();
            command->SetId(i + 1);
            MJAutoPtr2<MJUIElement> holder(command);
            bar->GetToolBar().InsertUIElement(holder, i);
        }
        bar->GetToolBar().InsertSeparator(1);
        return bar;
    }
    int m_count = 0;
};

// The edge adds 2 pixels each way and the gripper 9 along the bar; the
// toolbar inside sits 1 pixel in, 1 more with the edge, and beside the
// gripper.
TEST_F(MJUIDockingToolbarTest, EdgeAndGripperAddToTheToolbarsLayout)
{
    struct Case
    {
        unsigned flags;
        MJUIFrameWnd::Side side;
        MJDrawSize extra; // what the window adds to the toolbar's layout
        MJDrawRect inset; // the toolbar's distances from the window's sides
    };
    using F = MJUIFrameWnd;
    const Case cases[] = {
        {1 | 2, F::SideTop, {11, 2}, {11, 2, 2, 2}},  {1, F::SideTop, {2, 2}, {2, 2, 2, 2}},
        {0, F::SideTop, {0, 0}, {1, 1, 1, 1}},        {2, F::SideBottom, {9, 0}, {10, 1, 1, 1}},
        {1 | 2, F::SideLeft, {2, 11}, {2, 11, 2, 2}},
    };
    EnableAllSides();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.flags << " on " << c.side);
        MJUIDockingToolbar* bar = NewToolbar(c.flags);
        Frame().AddDockingWindow(bar, c.side);
        Pump();
        const bool horizontal = c.side == F::SideTop || c.side == F::SideBottom;
        const MJDrawSize panel = bar->GetDockedPanel()->GetPlacement().Size();
        const MJDrawSize layout =
            horizontal ? bar->GetToolBar().CalculateHorizontalLayout(panel.cx - c.extra.cx)
                       : bar->GetToolBar().CalculateVerticalLayout(panel.cy - c.extra.cy);
        const MJDrawSize size(layout.cx + c.extra.cx, layout.cy + c.extra.cy);
        EXPECT_EQ(bar->GetPlacement().Size(), size);
        EXPECT_EQ(bar->GetToolBar().GetPlacement(),
                  MJDrawRect(c.inset.left, c.inset.top, size.cx - c.inset.right,
                             size.cy - c.inset.bottom));
        EXPECT_EQ(bar->GetToolBar().GetDlgCtrlID(), MJUIDockingToolbar::ToolBarId);
        Frame().RemoveDockingWindow(bar);
    }
}

TEST_F(MJUIDockingToolbarTest, FillTakesThePanelsWholeLength)
{
    EnableAllSides();
    MJUIDockingToolbar* top = NewToolbar(1 | 4);
    MJUIDockingToolbar* left = NewToolbar(1 | 4);
    Frame().AddDockingWindow(top, MJUIFrameWnd::SideTop);
    Frame().AddDockingWindow(left, MJUIFrameWnd::SideLeft);
    Pump();
    EXPECT_EQ(top->GetPlacement().Width(), Frame().GetClientRect().Width());
    EXPECT_EQ(left->GetPlacement().Height(),
              Panel(MJUIFrameWnd::SideLeft)->GetPlacement().Height());
    EXPECT_EQ(top->CalculateDockedSize(true, 5).cx, 5);
}

// A bar docked on a side and dragged out floats as one row as long as its
// column was high.
TEST_F(MJUIDockingToolbarTest, AColumnFloatsAsARowOfItsLength)
{
    EnableAllSides();
    MJUIDockingToolbar* bar = NewToolbar(1 | 2);
    bar->SetCanDrag(true);
    Frame().AddDockingWindow(bar, MJUIFrameWnd::SideLeft);
    Pump();
    const int column = bar->GetPlacement().Height();
    const MJDrawSize row = bar->GetToolBar().CalculateHorizontalLayout(column);
    EXPECT_EQ(bar->CalculateFloatingSize(MJDrawSize(-1, -1)), row);

    // Pressed on its gripper, it is dragged off.
    const MJDrawRect rect = bar->GetWindowRect();
    Drag(MJDrawPoint((rect.left + rect.right) / 2, rect.top + 5), {FrameScreen(280, 200)});
    ASSERT_EQ(bar->GetDockingState(), MJUIDockingWnd::StateFloating);
    EXPECT_EQ(bar->GetFloatingFrame()->GetClientRect().Size(), row);
    // Floating, the toolbar covers the window.
    EXPECT_EQ(bar->GetToolBar().GetPlacement(), MJDrawRect(MJDrawPoint(0, 0), row));
}

TEST_F(MJUIDockingToolbarTest, ACopyHasTheSameAppearanceAndCopiesOfTheElements)
{
    MJUIDockingToolbar* bar = NewToolbar(2 | 4);
    MJAutoPtr2<MJUIElement> holder;
    bar->CreateCopy(holder);
    auto* copy = dynamic_cast<MJUIDockingToolbar*>(holder.Get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetAppearanceFlags(), 2u | 4u);
    ASSERT_EQ(copy->GetToolBar().GetTotalUIElements(), 4);
    EXPECT_EQ(copy->GetToolBar().GetUIElement(1), nullptr);
    ASSERT_NE(copy->GetToolBar().GetUIElement(2), nullptr);
    EXPECT_EQ(copy->GetToolBar().GetUIElement(2)->GetId(), 2);
    EXPECT_NE(copy->GetToolBar().GetUIElement(2), bar->GetToolBar().GetUIElement(2));
}
} // namespace
