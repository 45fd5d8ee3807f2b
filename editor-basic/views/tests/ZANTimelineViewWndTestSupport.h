#pragma once
// What the tests of the timeline view's windows start from: a scene's
// timeline of ten frames and one object definition, shown in a timeline view
// on a popup parent, and the left button pressed and released through the
// input devices.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "editor-basic/views/ZANTimelineView.h"
#include "editor-core/model/ZANFile.h"
#include "editor-core/model/ZANScene.h"
#include "editor-core/model/ZANTimeline.h"
#include "editor-core/model/ZANUndoList.h"
#include "editor-core/model/tests/ZANTestTypes.h"
#include "platform/gui/testing/MJGuiTestSupport.h"
#include "platform/os/MJOSClock.h"

class ZANTimelineViewWndTest : public MJGuiTest
{
protected:
    void SetUp() override
    {
        MJGuiTest::SetUp();
        m_timeline = m_file.GetScene(0)->GetTimeline();
        m_timeline->InsertFrames(9, 1, nullptr);
        m_file.InsertObject(MJAutoInterface2<ZANObject>(ZANMakeTestObject("Definition")), 0,
                            nullptr);
    }
    void TearDown() override
    {
        if (m_view)
        {
            m_view->Detach(m_timeline);
            m_view->DetachObserved();
        }
        m_view.reset();
        m_parent.reset();
        MJGuiTest::TearDown();
    }
    // The view, 600 pixels wide, showing the timeline.
    void ShowView(int height)
    {
        m_parent = std::make_unique<MJGuiTestWnd>("parent", nullptr);
        MJCreateParams params;
        params.className = ClassName;
        params.style = MJWS::Popup | MJWS::Visible;
        params.rect = MJDrawRect(0, 0, 600, height);
        EXPECT_TRUE(m_parent->Create(params));
        m_view = std::make_unique<ZANTimelineView>();
        EXPECT_TRUE(
            m_view->CreateComponentWindow(MJDrawRect(0, 0, 600, height), m_parent.get(), 1));
        m_view->AttachObserved(&m_file);
        m_view->Attach(m_timeline);
        MJGuiPump();
    }
    // A press of the left button with the modifier key held, far enough in
    // time from the last that it is never a double click.
    void Press(MJDrawPoint screen, unsigned modifier = 0)
    {
        MJOSClock::SetTestTime(MJOSClock::GetMilliseconds() + 1000);
        if (modifier)
            MJInput::KeyDown(modifier);
        MJInput::MouseMove(screen);
        MJInput::MouseDown(MJMouseButton::Left, screen);
        MJGuiPump();
    }
    void Release(MJDrawPoint screen, unsigned modifier = 0)
    {
        MJInput::MouseUp(MJMouseButton::Left, screen);
        if (modifier)
            MJInput::KeyUp(modifier);
        MJGuiPump();
    }
    // The file's undo steps, first first: "Move,Delete".
    std::string UndoSteps()
    {
        ZANUndoList& undo = m_file.GetUndoList();
        std::string steps;
        for (int i = 0; i < undo.GetTotalCommands(); ++i)
            steps += (i ? "," : "") + std::string(undo.GetCommandDescription(i));
        return steps;
    }

    ZANFile m_file;
    ZANTimeline* m_timeline = nullptr;
    std::unique_ptr<MJGuiTestWnd> m_parent;
    std::unique_ptr<ZANTimelineView> m_view;
};
