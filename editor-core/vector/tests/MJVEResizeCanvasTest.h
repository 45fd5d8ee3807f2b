#pragma once
// A canvas window over which resize nodes are driven with the mouse through
// the window layer's input route: a node tool over a controller of the
// canvas, a status bar, and gestures at view points.
//
// The canvas covers screen (100, 200)-(500, 500) at one view pixel to the
// application unit with the origin at the window's corner, so a view point
// is an application point and lies at screen (x + 100, y + 200).

#include <initializer_list>
#include <string>
#include <vector>

#include "editor-core/vector/MJVENodeTool.h"
#include "editor-core/vector/MJVEResizeNode.h"
#include "editor-core/vector/tests/MJVENodeTestSupport.h"
#include "editor-core/vector/tests/MJVETestCanvas.h"
#include "ui/testing/MJUITestSupport.h"

namespace MJVETest
{
class ResizeController : public MJVENodeControllerBase
{
public:
    explicit ResizeController(MJVEView* view) : m_view(view) {}
    MJVEView* GetNodeControllerView() override { return m_view; }
    MJVEView* m_view;
};

class ResizeTool : public MJVENodeTool
{
public:
    ResizeTool(MJVENodeController* controller, MJVEView* view)
        : m_controller(controller), m_view(view)
    {
    }
    MJVEView* GetView() const override { return m_view; }
    MJVENodeController* GetNodeController() override { return m_controller; }
    MJString GetStatusMessageTitle() const override { return MJString("Resize Tool - "); }
    MJString GetNoNodeStatusMessage() const override { return MJString("Click an object"); }

    MJVENodeController* m_controller;
    MJVEView* m_view;
};

inline constexpr MJVEResizeNode::NodePosition ms_all_positions[] = {
    MJVEResizeNode::PositionTopLeft,  MJVEResizeNode::PositionTop,
    MJVEResizeNode::PositionTopRight, MJVEResizeNode::PositionLeft,
    MJVEResizeNode::PositionRight,    MJVEResizeNode::PositionBottomLeft,
    MJVEResizeNode::PositionBottom,   MJVEResizeNode::PositionBottomRight};

class ResizeCanvasTest : public MJUIGuiTest
{
protected:
    void SetUp() override
    {
        MJUIGuiTest::SetUp();
        Manager().SetStatusBar(&m_bar);
        ASSERT_TRUE(m_canvas.CreateEx(0, ClassName, "Canvas", MJWS::Popup | MJWS::Visible,
                                      MJDrawRect(100, 200, 500, 500), nullptr));
        MJAutoPtr2<MJVETool> tool(new ResizeTool(&m_controller, &m_canvas));
        m_canvas.SetViewTool(tool);
    }
    void TearDown() override
    {
        RemoveNodes();
        MJAutoPtr2<MJVETool> none;
        m_canvas.SetViewTool(none);
        m_canvas.DestroyWindow();
        Manager().SetStatusBar(nullptr);
        MJUIGuiTest::TearDown();
    }

    // Takes the new node's reference into the controller.
    void Register(MJVEResizeNode* node)
    {
        m_registered.push_back(node);
        m_controller.RegisterNode(MJAutoInterface2<MJVENode>(node));
    }
    void RemoveNodes()
    {
        for (MJVEResizeNode* node : m_registered)
        {
            MJAutoInterface2<MJVENode> held;
            held.Assign(node);
            m_controller.UnregisterNode(held);
        }
        m_registered.clear();
    }

    static MJDrawPoint Screen(MJDrawPoint view) { return MJDrawPoint(view.x + 100, view.y + 200); }
    static void Move(MJDrawPoint view)
    {
        MJInput::MouseMove(Screen(view));
        Pump();
    }
    static void Down(MJDrawPoint view)
    {
        MJInput::MouseDown(MJMouseButton::Left, Screen(view));
        Pump();
    }
    static void Up(MJDrawPoint view)
    {
        MJInput::MouseUp(MJMouseButton::Left, Screen(view));
        Pump();
    }
    static void Keys(std::initializer_list<unsigned> keys, bool down)
    {
        for (unsigned key : keys)
            down ? MJInput::KeyDown(key) : MJInput::KeyUp(key);
        Pump();
    }
    // Over the handle's node first (the extra handles show), then onto the
    // press point, out past the drag distance and to the end point, with the
    // keys held from the press to the release.
    static void Drag(MJDrawPoint over, MJDrawPoint press, MJDrawPoint end,
                     std::initializer_list<unsigned> keys = {})
    {
        Move(over);
        Move(press);
        Keys(keys, true);
        Down(press);
        Move(MJDrawPoint(press.x + 15, press.y + 15));
        Move(end);
        Up(end);
        Keys(keys, false);
        Move(MJDrawPoint(395, 295)); // away from every handle
    }
    // The text the status bar shows after its idle pass.
    std::string Status()
    {
        m_bar.Idle();
        return m_bar.m_messages.empty() ? std::string() : m_bar.m_messages.back();
    }

    TestUndoList m_undo;
    TestCanvas m_canvas;
    ResizeController m_controller{&m_canvas};
    MJUIFakeStatusBar m_bar;

private:
    std::vector<MJVEResizeNode*> m_registered; // the controller's references
};
} // namespace MJVETest
