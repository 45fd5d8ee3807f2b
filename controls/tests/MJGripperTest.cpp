/*
 * Follows a gripper through its life in a real popup frame: placed at creation, dragged with
 * simulated mouse input, then put back by its owner. The steps run in order on one frame, so each
 * starts from the size the last one left.
 */
#include "controls/MJGripper.h"

#include "platform/draw/MJSystemTables.h"
#include "platform/gui/testing/MJGuiTestSupport.h"

class MJGripperTest : public MJGuiTest
{
};

TEST_F(MJGripperTest, SitsInTheCornerAndSizesItsWindowFromThere)
{
    MJGuiTestWnd frame("frame", nullptr);
    ASSERT_TRUE(frame.CreateEx(0, ClassName, "", MJWS::Popup | MJWS::ThickFrame | MJWS::Visible,
                               Rect(100, 100, 400, 300), nullptr));
    MJGripper gripper;
    ASSERT_TRUE(gripper.Create(&frame, 5));
    const int w = MJGetSystemMetric(MJSysMetric::CxVScroll);
    const int h = MJGetSystemMetric(MJSysMetric::CyHScroll);
    MJDrawRect client = frame.GetClientRect();
    EXPECT_EQ(gripper.GetPlacement(),
              Rect(client.right - w, client.bottom - h, client.right, client.bottom));

    // Dragged by the mouse, the window grows from its bottom-right corner.
    const MJDrawRect before = frame.GetWindowRect();
    // The mouse calls take screen points, so the gripper's middle is converted first; the move and
    // the release share the offset (40, 30), which becomes the growth expected below.
    const MJDrawPoint at = gripper.ClientToScreen(MJDrawPoint(w / 2, h / 2));
    MJInput::MouseMove(at);
    MJInput::MouseDown(MJMouseButton::Left, at);
    MJInput::MouseMove(MJDrawPoint(at.x + 40, at.y + 30));
    MJInput::MouseUp(MJMouseButton::Left, MJDrawPoint(at.x + 40, at.y + 30));
    Pump();
    EXPECT_EQ(frame.GetWindowRect(),
              Rect(before.left, before.top, before.right + 40, before.bottom + 30));

    // The window's owner keeps it in the corner as it changes size.
    gripper.MoveToCorner();
    // Read again because the drag changed the client area.
    client = frame.GetClientRect();
    EXPECT_EQ(gripper.GetPlacement(),
              Rect(client.right - w, client.bottom - h, client.right, client.bottom));
    EXPECT_FALSE(MJGripper().Create(nullptr, 1));
}
