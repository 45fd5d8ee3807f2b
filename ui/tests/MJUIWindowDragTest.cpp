#include "ui/MJUIWindowDrag.h"

#include <gmock/gmock.h>

#include "platform/draw/MJSystemTables.h"
#include "platform/gui/MJWindowFrame.h"
#include "ui/MJUIDockingToolWnd.h"
#include "ui/tests/MJUIDockingTestSupport.h"

namespace
{
// A floating window whose height follows its width, as a toolbar's rows do:
// 4800 / width pixels high, at least 10.
class MJUIWrappingDockingWnd : public MJUITestDockingWnd
{
public:
    MJUIWrappingDockingWnd() : MJUITestDockingWnd(MJOSGUID(), 9) {}
    MJDrawSize CalculateFloatingSize(MJDrawSize size) override
    {
        const int width = size.cx > 0 ? size.cx : 120;
        return MJDrawSize(width, std::max(10, 4800 / width));
    }
};

class MJUIWindowDragTest : public MJUIDockingTest
{
protected:
    // A window on a side of a frame docked on all four.
    MJUITestDockingWnd* DockOne(MJUIFrameWnd::Side side)
    {
        MJUITestDockingWnd* window = NewTestWindow(1);
        Frame().AddDockingWindow(window, side);
        Pump();
        return window;
    }
    // Drags the window from its middle to a point of the frame's client area.
    void DragTo(MJUIDockingWnd& window, MJDrawPoint client)
    {
        Drag(Centre(window), {FrameScreen(client.x, client.y)});
    }
    MJUIFrameWnd::Side DockedSide(MJUIDockingWnd& window)
    {
        if (window.GetDockingState() == MJUIDockingWnd::StateFloating ||
            window.GetDockingState() == MJUIDockingWnd::StateHidden)
            return MJUIFrameWnd::SideNone;
        return window.GetDockedPanel()->GetSide();
    }
    // A point on a floating frame's caption, on the screen.
    static MJDrawPoint CaptionPoint(const MJWnd& frame)
    {
        const MJDrawRect caption = MJWindowFrame::GetCaptionRect(frame);
        const MJDrawRect window = frame.GetWindowRect();
        return MJDrawPoint(window.left + caption.left + 10, window.top + caption.top + 4);
    }
};

// Where a drop lands: the nearest panel unless it lies farther than the
// float distance. The frame's client area is about 490 x 370; only the top
// panel holds a window (24 high) unless the case says otherwise.
TEST_F(MJUIWindowDragTest, DropTable)
{
    using Side = MJUIFrameWnd::Side;
    struct Case
    {
        const char* name;
        Side dockedOn;
        MJDrawPoint drop; // frame client coordinates
        Side expected;    // SideNone: floats
        int floatDistance = 50;
        bool leftFirst = false;
    };
    const Case cases[] = {
        // The empty left panel is a strip along the left edge.
        {"empty strip", MJUIFrameWnd::SideTop, {30, 200}, MJUIFrameWnd::SideLeft},
        {"50 docks", MJUIFrameWnd::SideTop, {50, 200}, MJUIFrameWnd::SideLeft},
        {"51 floats", MJUIFrameWnd::SideTop, {51, 200}, MJUIFrameWnd::SideNone},
        // 20 from the top strip and 20 from the left strip: the earlier slot.
        {"tie top first", MJUIFrameWnd::SideRight, {20, 20}, MJUIFrameWnd::SideTop},
        {"tie left first", MJUIFrameWnd::SideRight, {20, 20}, MJUIFrameWnd::SideLeft, 50, true},
        // Over a docked group the distance is negative.
        {"inside a group", MJUIFrameWnd::SideTop, {200, 10}, MJUIFrameWnd::SideTop, 0},
        {"near the bottom", MJUIFrameWnd::SideTop, {200, -1}, MJUIFrameWnd::SideBottom},
        {"far from all", MJUIFrameWnd::SideTop, {240, 180}, MJUIFrameWnd::SideNone},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        if (&c != cases)
        {
            TearDown();
            SetUp();
        }
        if (c.leftFirst)
            Frame().EnableDocking(MJUIFrameWnd::SideLeft, MJUIFrameWnd::SideTop,
                                  MJUIFrameWnd::SideBottom, MJUIFrameWnd::SideRight);
        else
            EnableAllSides();
        Frame().SetFloatDistance(c.floatDistance);
        MJUITestDockingWnd* window = DockOne(c.dockedOn);
        MJDrawPoint drop = c.drop;
        if (drop.y < 0) // above the bottom edge
            drop.y = Frame().GetClientRect().bottom + drop.y;
        DragTo(*window, drop);
        EXPECT_EQ(DockedSide(*window), c.expected);
        EXPECT_EQ(DropIndicator(), nullptr);
        EXPECT_EQ(MJWindowManager::GetCapture(), nullptr);
        EXPECT_EQ(FloatingFrames().size(), c.expected == MJUIFrameWnd::SideNone ? 1u : 0u);
    }
}

TEST_F(MJUIWindowDragTest, TheIndicatorShowsTheOutlineWhereTheWindowWouldLand)
{
    EnableAllSides();
    MJUITestDockingWnd* window = DockOne(MJUIFrameWnd::SideTop);
    const MJDrawPoint start = Centre(*window);
    MJInput::MouseMove(start);
    MJInput::MouseDown(MJMouseButton::Left, start);
    MJInput::MouseMove(FrameScreen(30, 200));
    Pump();
    MJWnd* indicator = DropIndicator();
    ASSERT_NE(indicator, nullptr);
    EXPECT_EQ(indicator->GetExStyle() & MJWSEx::Topmost, MJWSEx::Topmost);
    EXPECT_TRUE(indicator->IsWindowVisible());
    // Docking on the left: the window's vertical size, a thin outline.
    EXPECT_EQ(indicator->GetWindowRect(), MJDrawRect(FrameScreen(30, 200), MJDrawSize(24, 80)));
    ASSERT_TRUE(indicator->GetWindowRegion().has_value());
    EXPECT_TRUE(indicator->GetWindowRegion()->Contains({0, 40}));
    EXPECT_FALSE(indicator->GetWindowRegion()->Contains({1, 40}));

    // Floating: the floating frame's outer size, a thick outline.
    MJInput::MouseMove(FrameScreen(240, 180));
    Pump();
    const int cxFrame = MJGetSystemMetric(MJSysMetric::CxFrame);
    const int cyFrame = MJGetSystemMetric(MJSysMetric::CyFrame);
    const MJDrawSize outer(80 + 2 * cxFrame,
                           24 + 2 * cyFrame + MJGetSystemMetric(MJSysMetric::CyCaption));
    EXPECT_EQ(indicator->GetWindowRect(), MJDrawRect(FrameScreen(240, 180), outer));
    EXPECT_TRUE(indicator->GetWindowRegion()->Contains({3, 10}));
    EXPECT_FALSE(indicator->GetWindowRegion()->Contains({4, 10}));
    // The region leaves what lies within to show through.
    const MJColour inside = MJWindowManager::GetScreenPixel(FrameScreen(260, 195));
    EXPECT_NE(inside, MJRGB(0, 0, 0));

    MJInput::MouseUp(MJMouseButton::Left, FrameScreen(240, 180));
    Pump();
    EXPECT_EQ(DropIndicator(), nullptr);
}

TEST_F(MJUIWindowDragTest, AFloatedWindowLivesInAFrameAtTheMouse)
{
    EnableAllSides();
    MJUITestDockingWnd* window = DockOne(MJUIFrameWnd::SideTop);
    window->SetElementName("Drawing tools");
    MJUIFrameDockingPanel* top = Panel(MJUIFrameWnd::SideTop);
    DragTo(*window, {240, 180});

    ASSERT_EQ(FloatingFrames().size(), 1u);
    MJUIFloatingFrameWnd* floating = FloatingFrames().front();
    EXPECT_EQ(window->GetDockingState(), MJUIDockingWnd::StateFloating);
    EXPECT_EQ(window->GetFloatingFrame(), floating);
    EXPECT_EQ(window->GetParentWindow(), floating);
    EXPECT_EQ(floating->GetOwner(), &Frame());
    EXPECT_EQ(floating->GetExStyle() & MJWSEx::ToolWindow, MJWSEx::ToolWindow);
    EXPECT_TRUE(floating->IsWindowVisible());
    EXPECT_EQ(floating->GetWindowText(), "Drawing tools");
    EXPECT_EQ(floating->GetWindowRect().TopLeft(), FrameScreen(240, 180));
    EXPECT_EQ(floating->GetClientRect().Size(), MJDrawSize(80, 24));
    EXPECT_EQ(window->GetPlacement(), MJDrawRect(0, 0, 80, 24));
    // The top panel is empty now.
    EXPECT_EQ(top->GetPlacement().Height(), 0);
}

// A press and release on a floating frame's caption floats the window again
// in a new frame at the mouse; the old frame goes.
TEST_F(MJUIWindowDragTest, ACaptionPressAndReleaseFloatsInANewFrame)
{
    EnableAllSides();
    MJUITestDockingWnd* window = DockOne(MJUIFrameWnd::SideTop);
    DragTo(*window, {240, 180});
    ASSERT_EQ(FloatingFrames().size(), 1u);
    MJUIFloatingFrameWnd* old = FloatingFrames().front();
    const MJWndAlive oldAlive(*old);
    const MJDrawPoint caption = CaptionPoint(*old);

    MJInput::MouseMove(caption);
    MJInput::Click(MJMouseButton::Left, caption);
    Pump();

    EXPECT_FALSE(oldAlive);
    ASSERT_EQ(FloatingFrames().size(), 1u);
    MJUIFloatingFrameWnd* now = FloatingFrames().front();
    EXPECT_EQ(now->GetWindowRect().TopLeft(), caption);
    EXPECT_EQ(window->GetFloatingFrame(), now);
    EXPECT_EQ(window->GetParentWindow(), now);
    EXPECT_EQ(window->GetDockingState(), MJUIDockingWnd::StateFloating);

    // Dragged by the caption onto the left strip, it docks there and the
    // floating frame goes.
    const MJWndAlive nowAlive(*now);
    Drag(CaptionPoint(*now), {FrameScreen(10, 200)});
    EXPECT_FALSE(nowAlive);
    EXPECT_TRUE(FloatingFrames().empty());
    EXPECT_EQ(DockedSide(*window), MJUIFrameWnd::SideLeft);
    EXPECT_EQ(window->GetParentWindow(), Panel(MJUIFrameWnd::SideLeft));
    EXPECT_TRUE(window->IsWindowVisible());
}

// A drop appends the window as a new group at the end of the panel, even
// when it comes from that panel; the group it left stays, empty.
TEST_F(MJUIWindowDragTest, ADropAppendsANewGroup)
{
    EnableAllSides();
    MJUITestDockingWnd* first = DockOne(MJUIFrameWnd::SideTop);
    MJUITestDockingWnd* second = NewTestWindow(2);
    Frame().AddDockingWindow(second, MJUIFrameWnd::SideTop);
    Pump();
    ASSERT_EQ(first->GetPlacement().top, 0);
    ASSERT_EQ(second->GetPlacement().top, 24);

    DragTo(*first, {200, 10});
    const auto& groups = Panel(MJUIFrameWnd::SideTop)->GetGroups();
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_TRUE(groups[0]->m_entries.empty());
    EXPECT_EQ(groups[1]->m_entries.front().window, second);
    EXPECT_EQ(groups[2]->m_entries.front().window, first);
    EXPECT_EQ(second->GetPlacement().top, 0);
    EXPECT_EQ(first->GetPlacement().top, 24);
}

// Sized by a side, a floating frame keeps the height the window wants for
// the new width; sized by the top or bottom alone it takes any height.
TEST_F(MJUIWindowDragTest, SizingAFloatingFrameBySideKeepsTheWindowsHeight)
{
    EnableAllSides();
    auto* window = Own(new MJUIWrappingDockingWnd());
    window->SetCanDrag(true);
    Frame().AddDockingWindow(window, MJUIFrameWnd::SideTop);
    Pump();
    DragTo(*window, {200, 150});
    ASSERT_EQ(FloatingFrames().size(), 1u);
    MJUIFloatingFrameWnd* floating = FloatingFrames().front();
    ASSERT_EQ(floating->GetClientRect().Size(), MJDrawSize(120, 40));
    const MJDrawRect start = floating->GetWindowRect();
    const int cy = start.Height() - 40;

    // The right edge 80 further: 200 wide wants 24 high, whatever the
    // mouse does up and down.
    const MJDrawPoint right(start.right - 1, (start.top + start.bottom) / 2);
    Drag(right, {MJDrawPoint(right.x + 80, right.y + 30)});
    EXPECT_EQ(floating->GetClientRect().Size(), MJDrawSize(200, 24));
    EXPECT_EQ(floating->GetWindowRect().left, start.left);
    EXPECT_EQ(floating->GetWindowRect().Height(), cy + 24);

    // The left edge: the right edge stays.
    const MJDrawRect now = floating->GetWindowRect();
    const MJDrawPoint left(now.left, (now.top + now.bottom) / 2);
    Drag(left, {MJDrawPoint(left.x - 40, left.y - 5)});
    EXPECT_EQ(floating->GetClientRect().Size(), MJDrawSize(240, 20));
    EXPECT_EQ(floating->GetWindowRect().right, now.right);
    EXPECT_EQ(window->GetPlacement(), MJDrawRect(0, 0, 240, 20));

    // The bottom edge alone: any height.
    const MJDrawRect third = floating->GetWindowRect();
    const MJDrawPoint bottom((third.left + third.right) / 2, third.bottom - 1);
    Drag(bottom, {MJDrawPoint(bottom.x, bottom.y + 33)});
    EXPECT_EQ(floating->GetClientRect().Size(), MJDrawSize(240, 53));
}

// A window drag ends without a drop when the frame loses the capture or
// Escape is pressed: no indicator is left and the window stays docked.
TEST_F(MJUIWindowDragTest, CaptureLossAndEscapeEndTheDragWithoutADrop)
{
    for (const bool escape : {false, true})
    {
        SCOPED_TRACE(escape ? "Escape" : "capture lost");
        if (!escape)
        {
            EnableAllSides();
        }
        else
        {
            TearDown();
            SetUp();
            EnableAllSides();
        }
        MJUITestDockingWnd* window = DockOne(MJUIFrameWnd::SideTop);
        auto other = std::make_unique<MJGuiTestWnd>("other", nullptr);
        ASSERT_TRUE(other->CreateEx(0, ClassName, "", MJWS::Popup | MJWS::Visible,
                                    MJDrawRect(700, 100, 800, 200), nullptr));
        Frame().SetFocus();
        Pump();
        const MJDrawPoint start = Centre(*window);
        MJInput::MouseMove(start);
        MJInput::MouseDown(MJMouseButton::Left, start);
        MJInput::MouseMove(FrameScreen(240, 180));
        Pump();
        ASSERT_NE(DropIndicator(), nullptr);
        if (escape)
        {
            MJInput::KeyDown(MJVK::Escape);
            MJInput::KeyUp(MJVK::Escape);
        }
        else
        {
            other->SetCapture();
        }
        Pump();
        EXPECT_EQ(DropIndicator(), nullptr);
        MJWindowManager::ReleaseCapture();
        MJInput::MouseUp(MJMouseButton::Left, FrameScreen(240, 180));
        Pump();
        EXPECT_TRUE(FloatingFrames().empty());
        EXPECT_EQ(DockedSide(*window), MJUIFrameWnd::SideTop);
        EXPECT_EQ(window->GetParentWindow(), Panel(MJUIFrameWnd::SideTop));
        // A later press and release on the frame's panels drops nothing.
        MJInput::MouseMove(FrameScreen(240, 180));
        Pump();
        EXPECT_EQ(DropIndicator(), nullptr);
        other->DestroyWindow();
    }
}

// The close box hides the floating frame and keeps the window, which can be
// docked again.
TEST_F(MJUIWindowDragTest, TheCloseBoxHidesTheFloatingFrame)
{
    EnableAllSides();
    MJUITestDockingWnd* window = DockOne(MJUIFrameWnd::SideTop);
    DragTo(*window, {240, 180});
    ASSERT_EQ(FloatingFrames().size(), 1u);
    MJUIFloatingFrameWnd* floating = FloatingFrames().front();
    std::vector<MJCaptionButton> buttons = MJWindowFrame::GetCaptionButtons(*floating);
    ASSERT_EQ(buttons.size(), 1u);
    ASSERT_EQ(buttons.front().hit, MJHitClose);
    const MJDrawRect box = buttons.front().rect;
    const MJDrawRect rect = floating->GetWindowRect();
    const MJDrawPoint point(rect.left + (box.left + box.right) / 2,
                            rect.top + (box.top + box.bottom) / 2);
    MJInput::MouseMove(point);
    MJInput::Click(MJMouseButton::Left, point);
    Pump();

    ASSERT_TRUE(floating->IsWindow());
    EXPECT_FALSE(floating->IsWindowVisible());
    EXPECT_TRUE(window->IsWindow());
    EXPECT_EQ(window->GetDockingState(), MJUIDockingWnd::StateHidden);

    Frame().AddDockingWindow(window, MJUIFrameWnd::SideRight);
    Pump();
    EXPECT_EQ(DockedSide(*window), MJUIFrameWnd::SideRight);
    EXPECT_TRUE(window->IsWindowVisible());
}

TEST_F(MJUIWindowDragTest, AWindowThatCannotBeDraggedTakesThePressItself)
{
    EnableAllSides();
    MJUITestDockingWnd* window = DockOne(MJUIFrameWnd::SideTop);
    window->SetCanDrag(false);
    DragTo(*window, {240, 180});
    EXPECT_EQ(DockedSide(*window), MJUIFrameWnd::SideTop);
    EXPECT_TRUE(FloatingFrames().empty());
}
} // namespace

namespace
{
// Escape ends a drag begun on a floating frame's caption too, wherever the
// keyboard focus went with the press.
TEST_F(MJUIWindowDragTest, EscapeEndsACaptionDrag)
{
    EnableAllSides();
    MJUITestDockingWnd* window = DockOne(MJUIFrameWnd::SideTop);
    DragTo(*window, {240, 180});
    ASSERT_EQ(FloatingFrames().size(), 1u);
    MJUIFloatingFrameWnd* floating = FloatingFrames().front();
    const MJDrawPoint caption = CaptionPoint(*floating);
    MJInput::MouseMove(caption);
    MJInput::MouseDown(MJMouseButton::Left, caption);
    MJInput::MouseMove(FrameScreen(10, 200));
    Pump();
    ASSERT_NE(DropIndicator(), nullptr);
    MJInput::KeyPress(MJVK::Escape);
    Pump();
    EXPECT_EQ(DropIndicator(), nullptr);
    MJInput::MouseUp(MJMouseButton::Left, FrameScreen(10, 200));
    Pump();
    EXPECT_EQ(window->GetFloatingFrame(), floating);
    EXPECT_EQ(window->GetDockingState(), MJUIDockingWnd::StateFloating);
}
} // namespace

namespace
{
// The manager may delete a docking window while it floats. Its floating
// frame stays on the screen, empty; sizing it, pressing its caption and its
// close box must not reach the deleted window.
TEST_F(MJUIWindowDragTest, AFloatingFrameOutlivesItsDeletedWindow)
{
    EnableAllSides();
    auto* window = Own(new MJUIWrappingDockingWnd());
    window->SetCanDrag(true);
    Frame().AddDockingWindow(window, MJUIFrameWnd::SideTop);
    Pump();
    DragTo(*window, {200, 150});
    ASSERT_EQ(FloatingFrames().size(), 1u);
    MJUIFloatingFrameWnd* floating = FloatingFrames().front();
    const MJWndAlive floatingAlive(*floating);
    ASSERT_EQ(floating->GetDockingWindow(), window);

    Manager().RemoveDockingWindow(window);
    Pump();
    ASSERT_TRUE(floatingAlive);
    EXPECT_EQ(floating->GetDockingWindow(), nullptr);

    // Sized by its right edge, the empty frame takes the size dragged to.
    const MJDrawRect start = floating->GetWindowRect();
    const MJDrawPoint right(start.right - 1, (start.top + start.bottom) / 2);
    Drag(right, {MJDrawPoint(right.x + 40, right.y + 30)});
    EXPECT_EQ(floating->GetWindowRect().Width(), start.Width() + 40);

    // A press and release on the caption starts no window drag.
    const MJDrawPoint caption = CaptionPoint(*floating);
    MJInput::MouseMove(caption);
    MJInput::Click(MJMouseButton::Left, caption);
    Pump();
    EXPECT_EQ(DropIndicator(), nullptr);
    ASSERT_TRUE(floatingAlive);
    EXPECT_EQ(FloatingFrames().size(), 1u);

    // The close box hides it.
    const std::vector<MJCaptionButton> buttons = MJWindowFrame::GetCaptionButtons(*floating);
    ASSERT_EQ(buttons.size(), 1u);
    const MJDrawRect box = buttons.front().rect;
    const MJDrawRect rect = floating->GetWindowRect();
    const MJDrawPoint close(rect.left + (box.left + box.right) / 2,
                            rect.top + (box.top + box.bottom) / 2);
    MJInput::MouseMove(close);
    MJInput::Click(MJMouseButton::Left, close);
    Pump();
    ASSERT_TRUE(floatingAlive);
    EXPECT_FALSE(floating->IsWindowVisible());
}
} // namespace
