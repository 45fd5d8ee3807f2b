#pragma once
// A frame with its four docking sides for the docking tests, and the mouse
// and key input they drive it with.

#include <memory>

#include "platform/gui/MJInput.h"
#include "platform/gui/MJMessageQueue.h"
#include "platform/gui/MJVirtualKeys.h"
#include "platform/gui/MJWindowManager.h"
#include "ui/MJUIDockingWnd.h"
#include "ui/MJUIFloatingFrameWnd.h"
#include "ui/MJUIFrameDockingPanel.h"
#include "ui/MJUIFrameWnd.h"
#include "ui/testing/MJUITestSupport.h"

class MJUIDockingTest : public MJUIGuiTest
{
protected:
    void SetUp() override
    {
        MJUIGuiTest::SetUp();
        m_frame = std::make_unique<MJUIFrameWnd>();
        ASSERT_TRUE(m_frame->Create());
        m_frame->ShowWindow(MJShow::Show);
        MJMessageQueue::SetMainWindow(m_frame.get());
    }
    void TearDown() override
    {
        // The frame goes before the manager deletes the docking windows.
        m_frame.reset();
        MJUIGuiTest::TearDown();
    }

    MJUIFrameWnd& Frame() { return *m_frame; }

    void EnableAllSides()
    {
        Frame().EnableDocking(MJUIFrameWnd::SideTop, MJUIFrameWnd::SideBottom,
                              MJUIFrameWnd::SideLeft, MJUIFrameWnd::SideRight);
    }

    // Hands the window to the manager, which owns it from then on.
    template <class T> T* Own(T* window)
    {
        MJAutoPtr2<MJUIDockingWnd> holder(window);
        Manager().AddDockingWindow(holder);
        return window;
    }
    MJUITestDockingWnd* NewTestWindow(int id, bool canDrag = true)
    {
        auto* window = Own(new MJUITestDockingWnd(MJOSGUID(), id));
        window->SetCanDrag(canDrag);
        return window;
    }

    // The panel of a side, found among the frame's children.
    MJUIFrameDockingPanel* Panel(MJUIFrameWnd::Side side)
    {
        for (MJWnd* child : Frame().GetChildren())
            if (auto* panel = dynamic_cast<MJUIFrameDockingPanel*>(child))
                if (panel->GetSide() == side)
                    return panel;
        return nullptr;
    }
    // A point of the frame's client area on the screen.
    MJDrawPoint FrameScreen(int x, int y) { return Frame().ClientToScreen(MJDrawPoint(x, y)); }
    MJDrawPoint Centre(const MJWnd& window)
    {
        const MJDrawRect rect = window.GetWindowRect();
        return MJDrawPoint((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    }

    // The left button pressed at one point, moved through the others and
    // released at the last, then everything dispatched.
    static void Drag(MJDrawPoint from, std::initializer_list<MJDrawPoint> through)
    {
        MJInput::MouseMove(from);
        MJInput::MouseDown(MJMouseButton::Left, from);
        MJDrawPoint last = from;
        for (MJDrawPoint point : through)
        {
            MJInput::MouseMove(point);
            last = point;
        }
        MJInput::MouseUp(MJMouseButton::Left, last);
        Pump();
    }

    // The floating frames on the screen, topmost first.
    static std::vector<MJUIFloatingFrameWnd*> FloatingFrames()
    {
        std::vector<MJUIFloatingFrameWnd*> frames;
        for (MJWnd* window : MJWindowManager::GetTopLevelWindows())
            if (auto* frame = dynamic_cast<MJUIFloatingFrameWnd*>(window))
                frames.push_back(frame);
        return frames;
    }
    // The drop indicator while a window drag lasts, else null.
    static MJWnd* DropIndicator()
    {
        for (MJWnd* window : MJWindowManager::GetTopLevelWindows())
            if (window->GetClassName() == "MJUIDockDropIndicatorWnd")
                return window;
        return nullptr;
    }

    std::unique_ptr<MJUIFrameWnd> m_frame;
};
