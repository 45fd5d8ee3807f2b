// The page of a stage above its timeline on the headless screen: the panes'
// layout and the divider's drag kept in the options, the one frame
// selection both children follow, the route a command takes, the stage
// commands the page answers, and the nested update lock.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "editor-basic/shell/ZANBasicComponent.h"
#include "editor-basic/shell/ZANBasicOptions.h"
#include "editor-basic/shell/ZANBasicUIElementSource.h"
#include "editor-basic/views/ZANFrameView.h"
#include "editor-basic/views/ZANTimelineFrameView.h"
#include "editor-basic/views/ZANTimelineView.h"
#include "editor-core/host/ZANComponentManager.h"
#include "editor-core/host/ZANEditorApp.h"
#include "editor-core/host/ZANOptionsManager.h"
#include "editor-core/model/ZANFile.h"
#include "editor-core/model/ZANScene.h"
#include "editor-core/model/ZANTimeline.h"
#include "platform/gui/MJInput.h"
#include "platform/gui/MJWindowManager.h"
#include "ui/MJUIStandardCommands.h"
#include "ui/MJUIStandardElementSource.h"
#include "ui/testing/MJUITestSupport.h"

namespace
{
using FrameSource = ZANFrameUIElementSource;
using TimelineSource = ZANTimelineUIElementSource;
using Event = MJUIEventNotification;

// A stage that counts its paints.
class CountingFrameView : public ZANFrameView
{
public:
    static MJAutoInterface2<IMJUIComponent> Create()
    {
        return MJAutoInterface2<IMJUIComponent>(new CountingFrameView);
    }
    int m_paints = 0;

protected:
    void OnPaint() override
    {
        ++m_paints;
        ZANFrameView::OnPaint();
    }
};

const MJOSGUID ms_counting_GUID = {
    0x1B2C3D4E, 0x1111, 0x2222, {0x33, 0x44, 0x55, 0x66, 0x77, 0x88, 0x99, 0xAA}};

class ZANTimelineFrameViewTest : public MJUIGuiTest
{
protected:
    void SetUp() override
    {
        MJUIGuiTest::SetUp();
        m_app.InitialiseHostServices();
        m_app.SetRegistryKey("Company");
        m_app.SetAppName(
            (std::string("App") + ::testing::UnitTest::GetInstance()->current_test_info()->name())
                .c_str());
        ZANBasicOptions::RegisterObjectType(m_app.GetComponentManager());
        ZANTimelineView::RegisterObjectType(m_app.GetComponentManager());
        // The stage the page asks the manager for counts its paints.
        ZANRegisterBasicComponent(m_app.GetComponentManager(), ms_counting_GUID,
                                  ZANComponentManager::ms_frame_view_GUID, "Counting Frame View",
                                  100, &CountingFrameView::Create);
        m_app.GetOptionsManager().Initialise();
        m_timeline = m_file.GetScene(0)->GetTimeline();
        m_timeline->InsertFrames(19, 0, nullptr);
    }
    void TearDown() override
    {
        Close();
        MJUIGuiTest::TearDown();
    }

    ZANTimelineFrameView& Show(int width, int height)
    {
        m_parent = std::make_unique<MJWnd>();
        EXPECT_TRUE(m_parent->CreateEx(0, ClassName, "Page", MJWS::Popup | MJWS::Visible,
                                       MJDrawRect(20, 20, 20 + width, 20 + height), nullptr));
        m_view.Attach(new ZANTimelineFrameView);
        EXPECT_TRUE(
            m_view->CreateComponentWindow(MJDrawRect(0, 0, width, height), m_parent.get(), 10));
        m_view->AttachObserved(&m_file);
        m_view->Attach(m_timeline);
        MJGuiPump();
        return *m_view;
    }
    void Close()
    {
        if (m_view)
        {
            m_view->Detach();
            m_view->DetachObserved();
            if (m_view->IsWindow())
                m_view->DestroyWindow();
        }
        m_view.Free();
        m_parent.reset();
    }
    CountingFrameView& Stage()
    {
        auto* stage = dynamic_cast<CountingFrameView*>(m_view->GetFrameView().Get());
        EXPECT_NE(stage, nullptr);
        return *stage;
    }
    MJDrawRect ChildRect(MJWnd& child) { return m_view->ScreenToClient(child.GetWindowRect()); }
    bool Send(const MJOSGUID& source, int id, Event::EventType kind)
    {
        MJUITestElement element(source, id);
        element.SetContainer(&m_container);
        Event notification(&element, kind);
        const bool handled = m_view->ProcessUINotification(&notification);
        element.SetContainer(nullptr);
        return handled;
    }

    ZANEditorApp m_app;
    ZANFile m_file;
    ZANTimeline* m_timeline = nullptr;
    std::unique_ptr<MJWnd> m_parent;
    MJAutoInterface2<ZANTimelineFrameView> m_view;
    MJUIRecordingContainer m_container;
};
} // namespace

// The stage takes what the timeline leaves; each pane keeps 30 pixels while
// there is room for both, and shares what there is when there is not.
TEST(ZANTimelineFrameViewLayoutTest, PanesForAChosenHeight)
{
    struct Case
    {
        int clientHeight, timelineHeight, stage, timeline, limitTop, limitBottom;
    };
    for (const Case& c : {Case{400, 100, 294, 100, 30, 370}, Case{300, 500, 30, 264, 30, 270},
                          Case{50, 100, 22, 22, 22, 28}, Case{400, 10, 364, 30, 30, 370},
                          Case{36, 100, 15, 15, 15, 21}})
    {
        const auto panes = ZANTimelineFrameView::ComputePanes(MJDrawRect(0, 0, 200, c.clientHeight),
                                                              c.timelineHeight);
        EXPECT_EQ(panes.stage.Height(), c.stage) << c.clientHeight << " " << c.timelineHeight;
        EXPECT_EQ(panes.timeline.Height(), c.timeline) << c.clientHeight;
        EXPECT_EQ(panes.stage.top, 0);
        EXPECT_EQ(panes.divider.top, panes.stage.bottom);
        EXPECT_EQ(panes.divider.Height(), 6);
        EXPECT_EQ(panes.timeline.top, panes.divider.bottom);
        EXPECT_EQ(panes.timeline.bottom, c.clientHeight);
        EXPECT_EQ(panes.dragLimit.top, c.limitTop) << c.clientHeight;
        EXPECT_EQ(panes.dragLimit.bottom, c.limitBottom) << c.clientHeight;
    }
}

// The children stand where the layout puts them, both show the attached
// timeline with frame 0 selected, and a frame chosen anywhere is the one both
// follow.
TEST_F(ZANTimelineFrameViewTest, ChildrenShowTheTimelineAndFollowOneSelection)
{
    m_timeline->GetFrameSelection().Select(7, 4);
    ZANTimelineFrameView& view = Show(300, 400);
    EXPECT_EQ(ChildRect(Stage()), MJDrawRect(0, 0, 300, 294));
    EXPECT_EQ(ChildRect(view.GetDivider()), MJDrawRect(0, 294, 300, 300));
    EXPECT_EQ(ChildRect(*view.GetTimelineView()), MJDrawRect(0, 300, 300, 400));
    EXPECT_EQ(view.GetTimeline(), m_timeline);
    EXPECT_EQ(view.GetTimelineView()->GetTimeline(), m_timeline);
    EXPECT_EQ(Stage().GetTimeline(), m_timeline);
    EXPECT_EQ(m_timeline->GetFrameSelection().GetDisplayFrameIndex(), 0);
    EXPECT_EQ(m_timeline->GetFrameSelection().GetAnchourFrameIndex(), 0);

    m_timeline->GetFrameSelection().Select(5, 5);
    EXPECT_EQ(Stage().GetDrawInfo().m_frame, 5);

    // Another timeline replaces the first in both children.
    MJAutoInterface2<ZANScene> scene(new ZANScene(nullptr));
    m_file.InsertScene(scene, 1, nullptr);
    view.Attach(scene->GetTimeline());
    EXPECT_EQ(view.GetTimelineView()->GetTimeline(), scene->GetTimeline());
    EXPECT_EQ(Stage().GetTimeline(), scene->GetTimeline());
    EXPECT_FALSE(m_timeline->GetFrameSelection().IsSelectionObserver(&Stage()));
    view.Detach();
    EXPECT_EQ(view.GetTimelineView()->GetTimeline(), nullptr);
    EXPECT_EQ(Stage().GetTimeline(), nullptr);
}

// Dragging the divider sets the timeline's height; it is saved when the
// page closes and the next page opens with it.
TEST_F(ZANTimelineFrameViewTest, DividerDragIsKeptInTheOptions)
{
    ZANTimelineFrameView& view = Show(300, 400);
    MJDividerControl& divider = view.GetDivider();
    const MJDrawPoint from = divider.ClientToScreen(MJDrawPoint(150, 3));
    MJInput::MouseMove(from);
    MJInput::MouseDown(MJMouseButton::Left, from);
    MJGuiPump();
    for (int dy = -10; dy >= -50; dy -= 10)
    {
        MJInput::MouseMove(MJDrawPoint(from.x, from.y + dy));
        MJGuiPump();
    }
    MJInput::MouseUp(MJMouseButton::Left, MJDrawPoint(from.x, from.y - 50));
    MJGuiPump();
    EXPECT_EQ(view.GetTimelineHeight(), 150);
    EXPECT_EQ(ChildRect(*view.GetTimelineView()), MJDrawRect(0, 250, 300, 400));

    // Dragged far past the stage's 30 pixels, the limit holds it.
    MJInput::MouseMove(divider.ClientToScreen(MJDrawPoint(150, 3)));
    MJInput::MouseDown(MJMouseButton::Left, divider.ClientToScreen(MJDrawPoint(150, 3)));
    MJGuiPump();
    MJInput::MouseMove(divider.ClientToScreen(MJDrawPoint(150, -600)));
    MJGuiPump();
    MJInput::MouseUp(MJMouseButton::Left, divider.ClientToScreen(MJDrawPoint(150, -600)));
    MJGuiPump();
    EXPECT_EQ(view.GetTimelineHeight(), 364);
    EXPECT_EQ(ChildRect(Stage()).Height(), 30);

    Close();
    EXPECT_EQ(ZANBasicOptions::Get()->GetTimelineHeight(), 364);
    // Read back from the saved options, not only from the set in memory.
    m_app.GetOptionsManager().Initialise();
    EXPECT_EQ(ZANBasicOptions::Get()->GetTimelineHeight(), 364);
    ZANTimelineFrameView& again = Show(300, 500);
    EXPECT_EQ(again.GetTimelineHeight(), 364);
    EXPECT_EQ(ChildRect(*again.GetTimelineView()).Height(), 364);
}

// The focused child sees a command first, then the timeline's command
// handler, then the page's own map.
TEST_F(ZANTimelineFrameViewTest, CommandsGoToTheFocusedChildThenTheHandlerThenTheMap)
{
    ZANTimelineFrameView& view = Show(300, 400);
    const MJOSGUID& standard = MJUIStandardElementSource::ms_guid;

    // No child focused: Delete Frames reaches the handler, Grid the page.
    m_timeline->GetFrameSelection().Select(15, 19);
    EXPECT_TRUE(Send(TimelineSource::ms_guid, TimelineSource::DeleteFramesId, Event::EventCommand));
    EXPECT_EQ(m_timeline->GetTotalFrames(), 15);
    const bool snap = Stage().GetGridSettings().GetSnapEnabled();
    EXPECT_TRUE(Send(FrameSource::ms_guid, FrameSource::GridId, Event::EventCommand));
    EXPECT_NE(Stage().GetGridSettings().GetSnapEnabled(), snap);

    // The ruler focused: its Delete deletes the selected frames and reads
    // "Delete Frame(s)".
    MJWnd* ruler = view.GetTimelineView()->GetDlgItem(ZANTimelineView::FrameRulerId);
    ASSERT_NE(ruler, nullptr);
    ruler->SetFocus();
    m_timeline->GetFrameSelection().Select(10, 14);
    m_container.m_log.clear();
    EXPECT_TRUE(Send(standard, MJUIStandardCommand::EditDelete, Event::EventUpdate));
    EXPECT_EQ(m_container.m_log,
              (std::vector<std::string>{"Enable 32 1", "Text 32 Delete Frame(s)"}));
    EXPECT_TRUE(Send(standard, MJUIStandardCommand::EditDelete, Event::EventCommand));
    EXPECT_EQ(m_timeline->GetTotalFrames(), 10);

    // The stage focused: its own Grid runs, not the page's copy of it.
    Stage().SetFocus();
    EXPECT_TRUE(Send(FrameSource::ms_guid, FrameSource::GridId, Event::EventCommand));
    EXPECT_EQ(Stage().GetGridSettings().GetSnapEnabled(), snap);
    // What no one answers is not handled.
    EXPECT_FALSE(Send(FrameSource::ms_guid, 999, Event::EventCommand));
}

// Each transform-handle command sets its mode on the stage; No Transform
// Handles and the first Show Transform Handles share mode 0 and its check.
TEST_F(ZANTimelineFrameViewTest, TransformHandleCommandsSetTheStagesMode)
{
    Show(300, 400);
    struct Case
    {
        int id;
        unsigned mode;
        std::vector<int> checked;
    };
    for (const Case& c : {Case{FrameSource::ObjectTransformHandlesId, 3, {63}},
                          Case{FrameSource::DefinitionTransformHandlesId, 4, {64}},
                          Case{FrameSource::ShowStretchHandlesId, 7, {66}},
                          Case{FrameSource::ShowTransformHandlesId, 0, {62, 65}},
                          Case{FrameSource::NoTransformHandlesId, 0, {62, 65}}})
    {
        EXPECT_TRUE(Send(FrameSource::ms_guid, c.id, Event::EventCommand));
        EXPECT_EQ(Stage().GetTransformMode(), c.mode) << c.id;
        std::vector<int> checked;
        for (int id = 62; id <= 66; ++id)
        {
            m_container.m_log.clear();
            EXPECT_TRUE(Send(FrameSource::ms_guid, id, Event::EventUpdate));
            ASSERT_EQ(m_container.m_log.size(), 2u);
            EXPECT_EQ(m_container.m_log[0], "Enable " + std::to_string(id) + " 1");
            if (m_container.m_log[1] == "Check " + std::to_string(id) + " 1")
                checked.push_back(id);
        }
        EXPECT_EQ(checked, c.checked) << c.id;
    }
    EXPECT_EQ(ZANTimelineFrameView::TransformModeOfCommand(61), 0u);
}

// Locked twice, the page's children wait for the outer unlock and then
// paint once.
TEST_F(ZANTimelineFrameViewTest, NestedLocksRepaintOnce)
{
    ZANTimelineFrameView& view = Show(300, 400);
    CountingFrameView& stage = Stage();
    stage.m_paints = 0;
    view.LockUpdate();
    view.LockUpdate();
    m_timeline->GetFrameSelection().Select(3, 3);
    m_timeline->GetFrameSelection().Select(4, 4);
    view.UnlockUpdate();
    MJGuiPump();
    EXPECT_EQ(stage.m_paints, 0);
    view.UnlockUpdate();
    MJGuiPump();
    EXPECT_EQ(stage.m_paints, 1);
    EXPECT_EQ(view.GetLockCount(), 0);
    // An unmatched unlock changes nothing.
    view.UnlockUpdate();
    EXPECT_EQ(view.GetLockCount(), 0);
}

// Without a timeline the page still makes and lays out its children.
TEST_F(ZANTimelineFrameViewTest, NoTimelineStillLaysOut)
{
    m_parent = std::make_unique<MJWnd>();
    ASSERT_TRUE(m_parent->CreateEx(0, ClassName, "Page", MJWS::Popup | MJWS::Visible,
                                   MJDrawRect(0, 0, 200, 50), nullptr));
    m_view.Attach(new ZANTimelineFrameView);
    ASSERT_TRUE(m_view->CreateComponentWindow(MJDrawRect(0, 0, 200, 50), m_parent.get(), 10));
    MJGuiPump();
    EXPECT_EQ(ChildRect(Stage()).Height(), 22);
    EXPECT_EQ(ChildRect(*m_view->GetTimelineView()).Height(), 22);
    m_timeline->GetFrameSelection().Select(5, 5);
    Send(TimelineSource::ms_guid, TimelineSource::DeleteFramesId, Event::EventCommand);
    EXPECT_EQ(m_timeline->GetTotalFrames(), 20);
}
