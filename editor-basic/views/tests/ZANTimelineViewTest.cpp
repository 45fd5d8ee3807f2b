// The timeline view in a window on the headless screen: its layout, scroll
// bars, size commands and hints; the instance rows' geometry, masks, tool
// tips and pixels; the sound-track row's times, waveform, preview on a
// recording sound source and the drag of the timeline's end.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "basic/MJCommand.h"
#include "editor-basic/shell/ZANBasicOptions.h"
#include "editor-basic/shell/ZANBasicUIElementSource.h"
#include "editor-basic/views/ZANTimelineMenuButton.h"
#include "editor-basic/views/ZANTimelineSoundSource.h"
#include "editor-basic/views/ZANTimelineView.h"
#include "editor-basic/views/ZANTimelineViewInstanceWnd.h"
#include "editor-basic/views/ZANTimelineViewSoundTrackWnd.h"
#include "editor-core/host/ZANEditorApp.h"
#include "editor-core/model/ZANFile.h"
#include "editor-core/model/ZANMovieProperties.h"
#include "editor-core/model/ZANObjectInstance.h"
#include "editor-core/model/ZANScene.h"
#include "editor-core/model/ZANTimeline.h"
#include "editor-core/model/ZANTimelineSoundTrack.h"
#include "editor-core/model/ZANTimelineUpdateHint.h"
#include "editor-core/model/ZANUndoList.h"
#include "editor-core/model/tests/ZANInstanceTestTypes.h"
#include "editor-core/model/tests/ZANTestTypes.h"
#include "platform/controls/MJToolTip.h"
#include "platform/draw/MJDC.h"
#include "platform/draw/MJSystemTables.h"
#include "platform/gui/MJGuiMessages.h"
#include "platform/gui/MJVirtualKeys.h"
#include "platform/gui/testing/MJGuiTestSupport.h"
#include "platform/os/MJOSClock.h"
#include "platform/os/MJOSPath.h"
#include "ui/MJUIElementCommand.h"
#include "ui/MJUIElementMenu.h"
#include "ui/MJUIEventNotification.h"
#include "ui/MJUIManager.h"
#include "ui/MJUIStandardCommands.h"
#include "ui/MJUIStandardElementSource.h"
#include "ui/MJUIToolBar.h"
#include "ui/testing/MJUITestSupport.h"

namespace
{
using Rects = ZANTimelineView;
using TL = ZANTimelineUIElementSource;

// A sound source that records what the row asks of it.
class RecordingSoundSource : public ZANTimelineSoundSource
{
public:
    bool GetSamples(ZANTimeline&, Samples& samples) override
    {
        samples.sampleRate = m_rate;
        samples.bitSize = 8;
        samples.channels = 1;
        samples.totalSamples = static_cast<int>(m_data.size());
        samples.data = m_data.data();
        samples.dataSize = static_cast<std::uint32_t>(m_data.size());
        return true;
    }
    bool OpenPreview(ZANTimeline&, std::uint32_t start, std::uint32_t end) override
    {
        m_log.push_back("open " + std::to_string(start) + " " +
                        (end == 0xFFFFFFFFu ? std::string("end") : std::to_string(end)));
        return m_canOpen;
    }
    void Play() override
    {
        m_log.push_back("play");
        m_playing = true;
        m_finished = false;
    }
    bool IsPlaying() override { return m_playing; }
    bool HasFinished() override { return m_finished; }
    std::uint32_t GetPosition() override { return m_position; }
    void Stop() override
    {
        m_log.push_back("stop");
        m_playing = false;
    }
    void ClosePreview() override { m_log.push_back("close"); }

    int m_rate = 1000;
    std::vector<std::uint8_t> m_data = std::vector<std::uint8_t>(4000, 128); // 4 s
    bool m_canOpen = true;
    bool m_playing = false;
    bool m_finished = false;
    std::uint32_t m_position = 0;
    std::vector<std::string> m_log;
};

class ZANTimelineViewTest : public MJGuiTest
{
protected:
    void SetUp() override
    {
        MJGuiTest::SetUp();
        ZANTimelineSoundSource::SetTestSource(&m_sound);
        m_timeline = m_file.GetScene(0)->GetTimeline();
        m_timeline->InsertFrames(9, 1, nullptr);
        for (int i = 0; i < 3; ++i)
            AddInstance(("Instance " + std::to_string(i)).c_str());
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
        m_manager.reset();
        ZANTimelineSoundSource::SetTestSource(nullptr);
        MJGuiTest::TearDown();
    }

    void AddInstance(const char* name, int clipDepth = 0)
    {
        if (m_file.GetTotalObjects() == 0)
            m_file.InsertObject(MJAutoInterface2<ZANObject>(ZANMakeTestObject("Definition")), 0,
                                nullptr);
        MJAutoInterface2<ZANObjectInstance> instance(new ZANObjectInstance);
        instance->SetObject(m_file.GetObjectA(0));
        instance->SetInstanceName(name, nullptr);
        instance->SetClipDepth(clipDepth, nullptr);
        m_timeline->InsertObjectInstance(instance, m_timeline->GetTotalObjectInstances(), nullptr);
    }

    // A sound track, and 12 frames a second.
    void AddSoundTrack()
    {
        ZANMovieProperties properties = m_file.GetMovieProperties();
        properties.SetFrameRate(12);
        m_file.SetMovieProperties(properties, nullptr);
        MJAutoPtr2<ZANTimelineSoundTrack> track(new ZANTimelineSoundTrack);
        m_timeline->InsertSoundTrack(track, nullptr);
    }

    // The view in a top-level window of that client size, showing the timeline.
    ZANTimelineView& Show(int width, int height)
    {
        m_parent = std::make_unique<MJGuiTestWnd>("parent", nullptr);
        MJCreateParams params;
        params.className = ClassName;
        params.style = MJWS::Popup | MJWS::Visible;
        params.rect = MJDrawRect(0, 0, width, height);
        EXPECT_TRUE(m_parent->Create(params));
        m_view = std::make_unique<ZANTimelineView>();
        EXPECT_TRUE(
            m_view->CreateComponentWindow(MJDrawRect(0, 0, width, height), m_parent.get(), 1));
        m_view->AttachObserved(&m_file);
        m_view->Attach(m_timeline);
        MJGuiPump();
        return *m_view;
    }

    MJScrollInfo FrameBar()
    {
        MJScrollInfo info;
        EXPECT_TRUE(m_view->GetFrameScrollInfo(info));
        return info;
    }
    MJScrollInfo RowBar()
    {
        MJScrollInfo info;
        EXPECT_TRUE(m_view->GetRowScrollInfo(info));
        return info;
    }

    bool Send(int id, MJUIEventNotification::EventType kind)
    {
        MJUITestElement element(TL::ms_guid, id);
        element.SetContainer(&m_container);
        MJUIEventNotification notification(&element, kind);
        const bool handled = m_view->ProcessUINotification(&notification);
        element.SetContainer(nullptr);
        return handled;
    }

    // A press at one client point of a window, moves through the others and
    // the release at the last, through the input devices.
    void Drag(MJWnd& window, std::vector<MJDrawPoint> points)
    {
        MJInput::MouseMove(window.ClientToScreen(points.front()));
        MJGuiPump();
        MJInput::MouseDown(MJMouseButton::Left, window.ClientToScreen(points.front()));
        MJGuiPump();
        for (size_t i = 1; i < points.size(); ++i)
        {
            MJInput::MouseMove(window.ClientToScreen(points[i]));
            MJGuiPump();
        }
        MJInput::MouseUp(MJMouseButton::Left, window.ClientToScreen(points.back()));
        MJGuiPump();
    }

    // The user-interface manager with the sources the view's toolbar and
    // menus draw from.
    void MakeManager()
    {
        m_manager = std::make_unique<MJUIManager>();
        MJAutoPtr2<MJUIElementSource> sources[] = {
            MJAutoPtr2<MJUIElementSource>(new ZANTimelineUIElementSource),
            MJAutoPtr2<MJUIElementSource>(new ZANBasicUIElementSource),
            MJAutoPtr2<MJUIElementSource>(new MJUIStandardElementSource)};
        for (auto& source : sources)
            m_manager->AddElementSource(source);
    }

    RecordingSoundSource m_sound;
    std::unique_ptr<MJUIManager> m_manager;
    ZANFile m_file;
    ZANTimeline* m_timeline = nullptr;
    std::unique_ptr<MJGuiTestWnd> m_parent;
    std::unique_ptr<ZANTimelineView> m_view;
    MJUIRecordingContainer m_container;
};

// The thirteen rectangles of a 600 x 300 client with and without the sound
// row, and the names width kept between 100 and half the width.
TEST(ZANTimelineViewLayoutTest, RectanglesAndNamesWidth)
{
    const int v = MJGetSystemMetric(MJSysMetric::CxVScroll);
    const int h = MJGetSystemMetric(MJSysMetric::CyHScroll);
    for (bool sound : {false, true})
    {
        SCOPED_TRACE(sound ? "sound row" : "no sound row");
        int names = 150;
        MJDrawRect r[Rects::TotalLayoutRects];
        ZANTimelineView::ComputeLayout(MJDrawRect(0, 0, 600, 300), names, false, sound, r, nullptr);
        const int S = sound ? 40 : 20;
        EXPECT_EQ(r[Rects::CornerAboveNames], MJDrawRect(0, 0, 150, 20));
        EXPECT_EQ(r[Rects::InstanceNames], MJDrawRect(0, S, 150, 300 - h));
        EXPECT_EQ(r[Rects::CornerBelowNames], MJDrawRect(0, 300 - h, 150, 300));
        EXPECT_EQ(r[Rects::Divider], MJDrawRect(150, 0, 156, 300));
        EXPECT_EQ(r[Rects::Ruler], MJDrawRect(156, 0, 600 - v, 20));
        EXPECT_EQ(r[Rects::Grid], MJDrawRect(156, S, 600 - v, 300 - h));
        EXPECT_EQ(r[Rects::RowScrollBar], MJDrawRect(600 - v, S, 600, 300 - h));
        EXPECT_EQ(r[Rects::FrameScrollBar], MJDrawRect(156, 300 - h, 600 - v, 300));
        EXPECT_EQ(r[Rects::SizeBox], MJDrawRect(600 - v, 300 - h, 600, 300));
        EXPECT_EQ(r[Rects::SoundRow], MJDrawRect(156, 20, 600 - v, S));
        EXPECT_EQ(r[Rects::SoundLabel], MJDrawRect(0, 20, 150, S));
        EXPECT_EQ(r[Rects::SizeButton], MJDrawRect(600 - v, 0, 600, 20));
        EXPECT_EQ(r[Rects::SoundButton], MJDrawRect(600 - v, 20, 600, S));
    }
    struct Case
    {
        int width, names, expected;
    } cases[] = {
        {600, 150, 150}, {250, 150, 125}, {150, 150, 100}, {600, 40, 100}, {600, 400, 300}};
    for (const Case& c : cases)
    {
        int names = c.names;
        MJDrawRect r[Rects::TotalLayoutRects];
        ZANTimelineView::ComputeLayout(MJDrawRect(0, 0, c.width, 300), names, false, false, r,
                                       nullptr);
        EXPECT_EQ(names, c.expected) << c.width << " " << c.names;
    }
}

// With the toolbar the rest of the layout starts 28 pixels down.
TEST(ZANTimelineViewLayoutTest, ToolbarMovesTheRestDown)
{
    const int v = MJGetSystemMetric(MJSysMetric::CxVScroll);
    int names = 150;
    MJDrawRect r[Rects::TotalLayoutRects];
    MJDrawRect toolbar;
    ZANTimelineView::ComputeLayout(MJDrawRect(0, 0, 600, 300), names, true, true, r, &toolbar);
    EXPECT_EQ(toolbar, MJDrawRect(0, 1, 600, 26));
    EXPECT_EQ(r[Rects::CornerAboveNames], MJDrawRect(0, 28, 150, 48));
    EXPECT_EQ(r[Rects::Divider], MJDrawRect(150, 28, 156, 300));
    EXPECT_EQ(r[Rects::SoundRow], MJDrawRect(156, 48, 600 - v, 68));
    EXPECT_EQ(r[Rects::SizeButton], MJDrawRect(600 - v, 28, 600, 48));
    EXPECT_EQ(r[Rects::InstanceNames].top, 68);
}

// The toolbar holds the sixteen entries in order and sits across the top;
// the size menu holds the four sizes and answers to the view, the sound menu
// the two sound-track commands.
TEST_F(ZANTimelineViewTest, ToolbarAndMenus)
{
    MakeManager();
    Show(600, 300);
    MJUIToolBar* bar = m_view->GetToolbar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(m_view->ScreenToClient(bar->GetWindowRect()), MJDrawRect(0, 1, 600, 26));
    EXPECT_TRUE(bar->IsWindowVisible());
    std::vector<std::string> items;
    for (int i = 0; i < bar->GetTotalUIElements(); ++i)
    {
        const MJUIElement* element = bar->GetUIElement(i);
        items.push_back(element == nullptr ? "-" : std::to_string(element->GetId()));
    }
    EXPECT_EQ(items, (std::vector<std::string>{"6", "7", "8", "9", "-", "3", "-", "37", "38", "31",
                                               "33", "37", "8", "-", "60", "72"}));
    EXPECT_EQ(bar->GetUIElement(11)->GetSourceGUID(), MJUIStandardElementSource::ms_guid);
    EXPECT_EQ(bar->GetUIElement(12)->GetSourceGUID(), ZANBasicUIElementSource::ms_guid);
    EXPECT_EQ(m_view->GetLayoutRect(Rects::Ruler).top, 28);

    MJUIElementMenu* size = m_view->GetSizeButton()->GetMenu();
    MJUIElementMenu* sound = m_view->GetSoundButton()->GetMenu();
    ASSERT_NE(size, nullptr);
    ASSERT_NE(sound, nullptr);
    ASSERT_EQ(size->GetTotalItems(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(size->GetElement(i)->GetId(), TL::TinyId + i);
    ASSERT_EQ(sound->GetTotalItems(), 2);
    EXPECT_EQ(sound->GetElement(0)->GetId(), TL::AddSoundTrackId);
    EXPECT_EQ(sound->GetElement(1)->GetId(), TL::DeleteSoundTrackId);
    EXPECT_EQ(size->GetOwnerNotificationTarget(),
              static_cast<MJUINotificationTarget*>(m_view.get()));
    EXPECT_EQ(sound->GetOwnerNotificationTarget(), nullptr);
    // "Large" from the menu reaches the view.
    size->GetCommand(3)->DoCommand();
    EXPECT_EQ(m_view->GetFrameWidth(), 13);
}

// "Large" is kept in the options when the view goes and is the width of the
// next view, also after the options were read back from their file.
TEST_F(ZANTimelineViewTest, LargeSavedAndRestored)
{
    ZANEditorApp app;
    app.InitialiseHostServices();
    app.SetRegistryKey("Company");
    app.SetAppName("TimelineLargeRestored");
    ZANBasicOptions::RegisterObjectType(app.GetComponentManager());
    app.GetOptionsManager().Initialise();
    ASSERT_EQ(ZANBasicOptions::Get()->GetTimelineFrameWidth(), 10);

    Show(600, 300);
    EXPECT_EQ(m_view->GetFrameWidth(), 10);
    Send(TL::LargeId, MJUIEventNotification::EventCommand);
    m_view->Detach(m_timeline);
    m_view->DetachObserved();
    m_view.reset();
    EXPECT_EQ(ZANBasicOptions::Get()->GetTimelineFrameWidth(), 13);

    app.InitialiseHostServices();
    ZANBasicOptions::RegisterObjectType(app.GetComponentManager());
    app.GetOptionsManager().Initialise();
    Show(600, 300);
    EXPECT_EQ(m_view->GetFrameWidth(), 13);
    m_container.m_log.clear();
    Send(TL::LargeId, MJUIEventNotification::EventUpdate);
    EXPECT_EQ(m_container.m_log.back(), "Check " + std::to_string(TL::LargeId) + " 1");
    m_view->Detach(m_timeline);
    m_view->DetachObserved();
    m_view.reset();
}

// Ten frames at width 10: the bar runs 0 to 13 and, with a larger page, is
// disabled at 0. A long timeline with a page of 20 frames scrolls to 82 to
// show frame 100, and back to 0 for frame 0.
TEST_F(ZANTimelineViewTest, FrameBarAndEnsureFrameVisible)
{
    const int v = MJGetSystemMetric(MJSysMetric::CxVScroll);
    Show(600, 300);
    MJScrollInfo bar = FrameBar();
    EXPECT_EQ(bar.nMin, 0);
    EXPECT_EQ(bar.nMax, 13);
    EXPECT_EQ(bar.nPos, 0);
    EXPECT_GT(static_cast<int>(bar.nPage), 13);

    m_timeline->InsertFrames(190, 10, nullptr);
    m_view.reset();
    Show(356 + v, 300);
    bar = FrameBar();
    ASSERT_EQ(bar.nPage, 20u);
    EXPECT_EQ(bar.nMax, 203);
    m_view->EnsureFrameVisible(100);
    EXPECT_EQ(m_view->GetFirstVisibleFrame(), 82);
    EXPECT_EQ(FrameBar().nPos, 82);
    m_view->EnsureFrameVisible(0);
    EXPECT_EQ(m_view->GetFirstVisibleFrame(), 0);
    // Past the end the bar's range holds it back.
    m_view->EnsureFrameVisible(250);
    EXPECT_EQ(m_view->GetFirstVisibleFrame(), 203 - 20 + 1);
}

// The height asked for a number of rows shows that many with a sound row,
// and one more without.
TEST_F(ZANTimelineViewTest, TheHeightForRowsShowsThatManyRows)
{
    for (const char* name : {"d", "e", "f", "g", "h"})
        AddInstance(name);
    Show(600, ZANTimelineView::GetHeightForRows(4));
    EXPECT_EQ(RowBar().nPage, 5u);
    AddSoundTrack();
    Show(600, ZANTimelineView::GetHeightForRows(4));
    EXPECT_EQ(RowBar().nPage, 4u);
}

// With three instances and room for two rows, instance 0 (row 2) is brought
// into view by scrolling one row; an inserted instance widens the bar and
// its undo, read backwards, narrows it again.
TEST_F(ZANTimelineViewTest, RowsFollowInstancesAndUndo)
{
    const int h = MJGetSystemMetric(MJSysMetric::CyHScroll);
    Show(600, 28 + 20 + 40 + h);
    ASSERT_EQ(RowBar().nPage, 2u);
    EXPECT_EQ(RowBar().nMax, 2);
    m_view->EnsureInstanceVisible(0);
    EXPECT_EQ(m_view->GetFirstVisibleRow(), 1);
    m_view->EnsureInstanceVisible(2);
    EXPECT_EQ(m_view->GetFirstVisibleRow(), 0);

    MJAutoPtr2<MJEditor::MJCommand> holder(new MJEditor::MJCommand);
    MJEditor::MJCommand* command = m_file.GetUndoList().StartCommand(holder);
    MJAutoInterface2<ZANObjectInstance> instance(new ZANObjectInstance);
    instance->SetObject(m_file.GetObjectA(0));
    m_timeline->InsertObjectInstance(instance, 3, command);
    m_file.GetUndoList().CommitCommand(command);
    EXPECT_EQ(RowBar().nMax, 3);
    m_file.GetUndoList().UndoCommand();
    EXPECT_EQ(RowBar().nMax, 2);
}

// The size commands set the frame widths 5, 7, 9 and 13 and check the one in
// force; the default 10 checks none.
TEST_F(ZANTimelineViewTest, SizeCommands)
{
    m_timeline->InsertFrames(190, 10, nullptr);
    Show(600, 300);
    const int ids[] = {TL::TinyId, TL::SmallId, TL::NormalSizeId, TL::LargeId};
    const int widths[] = {5, 7, 9, 13};
    for (int id : ids)
    {
        m_container.m_log.clear();
        EXPECT_TRUE(Send(id, MJUIEventNotification::EventUpdate));
        EXPECT_EQ(m_container.m_log,
                  (std::vector<std::string>{"Enable " + std::to_string(id) + " 1",
                                            "Check " + std::to_string(id) + " 0"}));
    }
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_TRUE(Send(ids[i], MJUIEventNotification::EventCommand));
        EXPECT_EQ(m_view->GetFrameWidth(), widths[i]);
        m_container.m_log.clear();
        Send(ids[i], MJUIEventNotification::EventUpdate);
        EXPECT_EQ(m_container.m_log.back(), "Check " + std::to_string(ids[i]) + " 1");
    }
    // The page follows the width: 13 pixels a frame.
    EXPECT_EQ(static_cast<int>(FrameBar().nPage),
              m_view->GetLayoutRect(Rects::FrameScrollBar).Width() / 13);
    EXPECT_FALSE(Send(TL::InsertFramesId, MJUIEventNotification::EventCommand));
}

// A sound track added without a hint shows up at the next display-settings
// hint list (type 100), which relays out even with no hint in it; the view
// with no timeline paints its error colour and ignores timeline hints.
TEST_F(ZANTimelineViewTest, DisplayHintRelayoutsAndNoTimeline)
{
    Show(600, 300);
    EXPECT_EQ(m_view->GetLayoutRect(Rects::SoundRow).Height(), 0);
    AddSoundTrack();
    EXPECT_EQ(m_view->GetLayoutRect(Rects::SoundRow).Height(), 0);
    MJEditor::MJUpdateHintList hints;
    hints.SetCommandType(MJEditor::MJUpdateHintList::CommandTypeOptions);
    m_view->Update(hints);
    EXPECT_EQ(m_view->GetLayoutRect(Rects::SoundRow).Height(), 20);
    EXPECT_EQ(m_view->GetLayoutRect(Rects::SoundButton).Height(), 20);

    m_view->Detach(m_timeline);
    MJEditor::MJUpdateHintList changes;
    MJAutoPtr2<MJEditor::MJUpdateHint> hint(
        new ZANTimelineUpdateHint(m_timeline, ZANTimelineUpdateHint::SoundTrackChanged, 0, 0));
    changes.AddHint(hint);
    m_view->Update(changes);
    MJGuiPump();
    const MJBitmap picture = MJWindowManager::CaptureWindow(*m_view);
    MJDC dc(const_cast<MJBitmap&>(picture));
    // Below the toolbar.
    EXPECT_EQ(dc.GetPixel(3, 40), ZANTimelineView::ms_no_timeline_colour);
}

// Rows run in reverse order; hits truncate and drops floor; the kinds by x
// with one mask column, the icons moved 10 pixels left.
TEST_F(ZANTimelineViewTest, InstanceRowsHitTest)
{
    m_timeline->GetObjectInstance(1)->SetClipDepth(1, nullptr);
    Show(600, 300);
    ZANTimelineViewInstanceWnd& rows = *m_view->GetInstanceRows();
    rows.UpdateWindow();
    EXPECT_EQ(rows.GetMaskColumnCount(), 1);
    EXPECT_EQ(rows.GetRowRect(2), MJDrawRect(0, 0, 150, 20));
    EXPECT_EQ(rows.GetRowRect(0), MJDrawRect(0, 40, 150, 60));
    struct
    {
        int y, hit, drop;
    } rowsOfY[] = {{0, 2, 2}, {19, 2, 2}, {20, 1, 1}, {59, 0, 0}, {60, -1, -1}, {-5, 2, 3}};
    for (const auto& c : rowsOfY)
    {
        EXPECT_EQ(rows.HitTestRowIndex(c.y), c.hit) << c.y;
        EXPECT_EQ(rows.DropRowIndex(c.y), c.drop) << c.y;
    }
    m_timeline->GetObjectInstanceSelection().SetSelection(m_timeline->GetObjectInstance(0).Get(),
                                                          false, false);
    m_timeline->GetObjectInstanceSelection().SetSelection(m_timeline->GetObjectInstance(1).Get(),
                                                          true, false);
    using Hit = ZANTimelineViewInstanceWnd::InstanceRowHit;
    struct
    {
        int x, y, kind, state, index;
    } kinds[] = {{145, 45, Hit::Mask, 2, 0},  {135, 45, Hit::DrawMode, 2, 0},
                 {118, 25, Hit::Lock, 3, 1},  {5, 5, Hit::TypeIcon, 0, 2},
                 {50, 5, Hit::Name, 0, 2},    {50, 65, Hit::Nothing, 5, -1},
                 {150, 5, Hit::Nothing, 5, 2}};
    for (const auto& c : kinds)
    {
        const Hit hit = rows.HitTest(MJDrawPoint(c.x, c.y));
        EXPECT_EQ(hit.kind, c.kind) << c.x << "," << c.y;
        EXPECT_EQ(hit.state, c.state) << c.x << "," << c.y;
        EXPECT_EQ(hit.index, c.index) << c.x << "," << c.y;
    }
}

// One mask among four takes one column; overlapping masks take columns 0
// and 1, and a mask after both have ended takes column 0 again. A mask on
// the last instance covers only itself.
TEST_F(ZANTimelineViewTest, MaskBracketColumns)
{
    using Bracket = ZANTimelineViewInstanceWnd::MaskBracket;
    AddInstance("Instance 3");
    m_timeline->GetObjectInstance(1)->SetClipDepth(1, nullptr);
    std::vector<Bracket> brackets;
    EXPECT_EQ(ZANTimelineViewInstanceWnd::LayoutMaskBrackets(*m_timeline, 150, 20, 0, 0, brackets),
              1);
    ASSERT_EQ(brackets.size(), 1u);
    EXPECT_EQ(brackets[0].first, 1);
    EXPECT_EQ(brackets[0].last, 2);
    EXPECT_EQ(brackets[0].column, 0);
    // The end zone straddles the top edge of the row of index 2 (y 20).
    EXPECT_EQ(brackets[0].endZone, MJDrawRect(140, 18, 150, 22));

    AddInstance("Instance 4");
    AddInstance("Instance 5");
    m_timeline->GetObjectInstance(0)->SetClipDepth(2, nullptr);
    m_timeline->GetObjectInstance(1)->SetClipDepth(1, nullptr);
    m_timeline->GetObjectInstance(4)->SetClipDepth(5, nullptr);
    EXPECT_EQ(ZANTimelineViewInstanceWnd::LayoutMaskBrackets(*m_timeline, 150, 20, 0, 0, brackets),
              2);
    ASSERT_EQ(brackets.size(), 3u);
    EXPECT_EQ(brackets[0].column, 0);
    EXPECT_EQ(brackets[1].column, 1);
    EXPECT_EQ(brackets[2].column, 0);
    EXPECT_EQ(brackets[2].last, 5);

    m_timeline->GetObjectInstance(4)->SetClipDepth(0, nullptr);
    m_timeline->GetObjectInstance(5)->SetClipDepth(3, nullptr);
    ZANTimelineViewInstanceWnd::LayoutMaskBrackets(*m_timeline, 150, 20, 0, 0, brackets);
    EXPECT_EQ(brackets.back().first, 5);
    EXPECT_EQ(brackets.back().last, 5);
}

// Tools: the icons of every visible row, the name only when it does not
// fit; the type icon's tip is cut to 79 characters.
TEST_F(ZANTimelineViewTest, ToolTips)
{
    m_timeline->GetObjectInstance(0)->SetInstanceName(std::string(60, 'W').c_str(), nullptr);
    m_file.GetObjectA(0)->SetObjectName(std::string(100, 'd').c_str(), nullptr);
    Show(600, 300);
    ZANTimelineViewInstanceWnd& rows = *m_view->GetInstanceRows();
    rows.Refresh();
    const auto& tools = rows.GetTools();
    ASSERT_EQ(tools.size(), 3u * 3 + 1);
    EXPECT_EQ(tools[0].text, "Object Draw Mode");
    EXPECT_EQ(tools[1].text, "Object Lock");
    EXPECT_EQ(tools[2].index, 2);
    EXPECT_EQ(tools.back().text, std::string(60, 'W'));
    EXPECT_EQ(tools.back().id, 10);
    const std::string tip = rows.GetTypeIconTipText(0);
    EXPECT_EQ(tip.size(), 79u);
    EXPECT_EQ(tip.substr(0, 12), "Definition: ");
}

// The tools live in the standard tool-tip control: the pointer resting on a
// type icon shows the definition's name, cut to 79 characters, and on a long
// name the whole name; a short name shows nothing.
TEST_F(ZANTimelineViewTest, ToolTipControlShowsTips)
{
    m_timeline->GetObjectInstance(0)->SetInstanceName(std::string(60, 'W').c_str(), nullptr);
    m_file.GetObjectA(0)->SetObjectName(std::string(100, 'd').c_str(), nullptr);
    Show(600, 300);
    ZANTimelineViewInstanceWnd& rows = *m_view->GetInstanceRows();
    rows.Refresh();
    MJToolTip* tip = rows.GetToolTip();
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->SendMessage(MJTTM::GetToolCount),
              static_cast<std::intptr_t>(rows.GetTools().size()));
    const auto initial =
        static_cast<std::uint32_t>(tip->SendMessage(MJTTM::GetDelayTime, MJTTDT::Initial));
    std::uint32_t now = 500000;
    const auto restAt = [&](MJDrawPoint point)
    {
        // Away first, so that each point is a new tool.
        MJInput::MouseMove(rows.ClientToScreen(MJDrawPoint(-50, -50)));
        MJGuiPump();
        MJOSClock::SetTestTime(now);
        MJInput::MouseMove(rows.ClientToScreen(point));
        MJGuiPump();
        now += initial;
        MJOSClock::SetTestTime(now);
        MJGuiPump();
        now += 1000;
        return tip->IsWindowVisible() ? tip->GetShownText() : std::string();
    };
    const std::string definition = restAt(MJDrawPoint(5, 45)); // type icon of index 0
    EXPECT_EQ(definition, "Definition: " + std::string(67, 'd'));
    EXPECT_EQ(restAt(MJDrawPoint(40, 45)), std::string(60, 'W'));
    EXPECT_EQ(restAt(MJDrawPoint(40, 5)), "");
    EXPECT_EQ(restAt(MJDrawPoint(125, 5)), "Object Lock");
}

// An empty timeline paints the background alone and has no tools; a
// selected row is highlighted from the type icon to 32 pixels before the
// right edge, with the mask marks drawn over it. The picture is written out.
TEST_F(ZANTimelineViewTest, InstanceRowPixels)
{
    ZANFile empty;
    ZANTimeline* none = empty.GetScene(0)->GetTimeline();
    Show(600, 300);
    m_view->Attach(none);
    MJGuiPump();
    ZANTimelineViewInstanceWnd& rows = *m_view->GetInstanceRows();
    {
        const MJBitmap picture = MJWindowManager::CaptureWindow(rows);
        MJDC dc(const_cast<MJBitmap&>(picture));
        for (int y = 0; y < picture.GetHeight(); y += 7)
            for (int x = 0; x < picture.GetWidth(); x += 7)
                ASSERT_EQ(dc.GetPixel(x, y), MJGetSysColour(MJSysColour::BtnFace)) << x << "," << y;
        EXPECT_TRUE(rows.GetTools().empty());
    }
    m_view->Attach(m_timeline);
    m_timeline->GetObjectInstance(0)->SetClipDepth(1, nullptr);
    AddSoundTrack();
    m_timeline->GetObjectInstanceSelection().SetSelection(m_timeline->GetObjectInstance(2).Get(),
                                                          false, false);
    m_view->RecalcLayout();
    MJGuiPump();
    const MJBitmap picture = MJWindowManager::CaptureWindow(rows);
    MJDC dc(const_cast<MJBitmap&>(picture));
    const MJColour highlight = MJGetSysColour(MJSysColour::Highlight);
    EXPECT_EQ(dc.GetPixel(15, 2), MJGetSysColour(MJSysColour::BtnFace));
    EXPECT_EQ(dc.GetPixel(16, 2), highlight);
    EXPECT_EQ(dc.GetPixel(117, 2), highlight);
    EXPECT_NE(dc.GetPixel(118, 2), highlight);
    // The row of index 1 (y 20..39) is the cap of the mask at 0: green along
    // its bottom in the mask column.
    EXPECT_EQ(dc.GetPixel(145, 37), ZANTimelineViewInstanceWnd::ms_mask_green);
    // Row of index 0: the blue bar 6 pixels wide from x1 - 8.
    EXPECT_EQ(dc.GetPixel(143, 45), ZANTimelineViewInstanceWnd::ms_mask_blue);
    EXPECT_EQ(dc.GetPixel(148, 45), ZANTimelineViewInstanceWnd::ms_mask_green);
    const MJBitmap whole = MJWindowManager::CaptureWindow(*m_view);
    std::filesystem::create_directories(ONDREL_TIMELINE_PICTURES);
    EXPECT_TRUE(whole.SavePNG(MJOSPath::Join(ONDREL_TIMELINE_PICTURES, "ZANTimelineView.png")));
}

// The row's times at frame width 10 and 12 frames a second, scrolled to 0
// and to frame 50; the end grip within 2 pixels.
TEST_F(ZANTimelineViewTest, SoundRowTimesAndHits)
{
    m_timeline->InsertFrames(38, 10, nullptr); // 48 frames, 4 s
    AddSoundTrack();
    Show(800, 300);
    ZANTimelineViewSoundTrackWnd& row = *m_view->GetSoundTrackRow();
    EXPECT_EQ(row.GetSoundLength(), 4000);
    EXPECT_EQ(row.TimeAtPoint(MJDrawPoint(180, 5)), 1500);
    EXPECT_EQ(row.TimeAtPoint(MJDrawPoint(-20, 5)), 0);
    EXPECT_EQ(row.HitTestRow(MJDrawPoint(478, 5)).kind, 2);
    EXPECT_EQ(row.HitTestRow(MJDrawPoint(482, 5)).kind, 2);
    EXPECT_EQ(row.HitTestRow(MJDrawPoint(483, 5)).kind, 1);
    EXPECT_EQ(row.HitTestRow(MJDrawPoint(483, 5)).frame, 48);
    m_timeline->InsertFrames(100, 48, nullptr);
    m_view->UpdateScrollBars();
    m_view->SetFirstVisibleFrame(50);
    // Frame 50 is at x 0: 50 / 12 s.
    EXPECT_EQ(row.TimeAtPoint(MJDrawPoint(0, 5)), 4000);
    EXPECT_EQ(row.PointAtTime(4000), -20);
    EXPECT_EQ(row.HitTestRow(MJDrawPoint(15, 5)).frame, 51);
    // A sample rate of 0 counts as 1.
    m_sound.m_rate = 0;
    row.SoundTrackChanged();
    EXPECT_EQ(row.GetSoundLength(), 4000 * 1000);
}

// A click at 1.5 s plays to the end; a second click stops it and does not
// start again; a finished sound ends the preview at the timer; a dragged
// section plays exactly.
TEST_F(ZANTimelineViewTest, SoundPreview)
{
    m_timeline->InsertFrames(38, 10, nullptr);
    AddSoundTrack();
    Show(800, 300);
    ZANTimelineViewSoundTrackWnd& row = *m_view->GetSoundTrackRow();
    MJClickAt(row, MJDrawPoint(180, 5));
    EXPECT_EQ(m_sound.m_log, (std::vector<std::string>{"open 1500 end", "play"}));
    EXPECT_TRUE(row.IsPlaying());
    EXPECT_EQ(MJWindowManager::GetCapture(), &row);
    m_sound.m_log.clear();
    MJClickAt(row, MJDrawPoint(300, 5));
    EXPECT_EQ(m_sound.m_log, (std::vector<std::string>{"stop", "close"}));
    EXPECT_FALSE(row.IsPlaying());

    MJClickAt(row, MJDrawPoint(60, 5));
    ASSERT_TRUE(row.IsPlaying());
    m_sound.m_finished = true;
    m_sound.m_log.clear();
    row.SendMessage(MJMsg::Timer, ZANTimelineViewSoundTrackWnd::ms_play_timer);
    EXPECT_FALSE(row.IsPlaying());
    EXPECT_EQ(m_sound.m_log, (std::vector<std::string>{"close"}));

    Drag(row, {{120, 5}, {160, 5}, {240, 5}});
    EXPECT_EQ(row.GetRangeStart(), 1000);
    EXPECT_EQ(row.GetRangeEnd(), 2000);
    m_sound.m_log.clear();
    MJClickAt(row, MJDrawPoint(180, 5));
    EXPECT_EQ(m_sound.m_log, (std::vector<std::string>{"open 1000 2000", "play"}));
    // Losing the capture stops the preview.
    m_sound.m_log.clear();
    MJWindowManager::ReleaseCapture();
    EXPECT_FALSE(row.IsPlaying());
    EXPECT_EQ(m_sound.m_log, (std::vector<std::string>{"stop", "close"}));
    // A player that cannot be opened only beeps.
    m_sound.m_canOpen = false;
    MJClickAt(row, MJDrawPoint(400, 5));
    EXPECT_FALSE(row.IsPlaying());
}

// Dragging the end 5 frames right lengthens the timeline live and leaves one
// "Resize Timeline" step; Escape puts it back with no step.
TEST_F(ZANTimelineViewTest, EndGripResizesTimeline)
{
    m_timeline->InsertFrames(38, 10, nullptr);
    AddSoundTrack();
    Show(800, 300);
    ZANTimelineViewSoundTrackWnd& row = *m_view->GetSoundTrackRow();
    ZANUndoList& undo = m_file.GetUndoList();
    const int before = undo.GetTotalCommands();
    MJInput::MouseMove(row.ClientToScreen(MJDrawPoint(481, 5)));
    MJGuiPump();
    EXPECT_EQ(row.GetStatusText(), "Sound Track - Click and drag to change length of timeline.");
    Drag(row, {{481, 5}, {500, 5}, {531, 5}});
    EXPECT_EQ(m_timeline->GetTotalFrames(), 53);
    ASSERT_EQ(undo.GetTotalCommands(), before + 1);
    EXPECT_STREQ(undo.GetCommandDescription(before), "Resize Timeline");

    MJInput::MouseMove(row.ClientToScreen(MJDrawPoint(531, 5)));
    MJInput::MouseDown(MJMouseButton::Left, row.ClientToScreen(MJDrawPoint(531, 5)));
    MJGuiPump();
    MJInput::MouseMove(row.ClientToScreen(MJDrawPoint(600, 5)));
    MJGuiPump();
    EXPECT_EQ(m_timeline->GetTotalFrames(), 60);
    MJPressKey(MJVK::Escape);
    MJInput::MouseUp(MJMouseButton::Left, row.ClientToScreen(MJDrawPoint(600, 5)));
    MJGuiPump();
    EXPECT_EQ(m_timeline->GetTotalFrames(), 53);
    EXPECT_EQ(undo.GetTotalCommands(), before + 1);

    MJInput::MouseMove(row.ClientToScreen(MJDrawPoint(100, 5)));
    MJGuiPump();
    EXPECT_EQ(row.GetStatusText(),
              "Sound Track - Click to preview the sound. Drag to selected a section for preview.");
}

// Dragging the end to the left stops at the last frame an effect reaches,
// and the cursors over the end and while playing are the row's own.
TEST_F(ZANTimelineViewTest, EndGripStopsAtEffectsAndCursors)
{
    m_timeline->InsertFrames(38, 10, nullptr); // 48 frames
    m_timeline->GetObjectInstance(0)->InsertEffect(ZANMakeTimingEffect(false, {30}, 10), -1,
                                                   nullptr);
    AddSoundTrack();
    Show(800, 300);
    ZANTimelineViewSoundTrackWnd& row = *m_view->GetSoundTrackRow();
    ASSERT_FALSE(row.GetResizeCursor().IsNull());
    ASSERT_FALSE(row.GetPlayCursor().IsNull());
    MJInput::MouseMove(row.ClientToScreen(MJDrawPoint(480, 5)));
    MJGuiPump();
    EXPECT_EQ(MJWindowManager::GetCursor(), row.GetResizeCursor());
    Drag(row, {{480, 5}, {400, 5}, {200, 5}});
    EXPECT_EQ(m_timeline->GetTotalFrames(), 40);
    m_file.GetUndoList().UndoCommand();
    EXPECT_EQ(m_timeline->GetTotalFrames(), 48);

    MJClickAt(row, MJDrawPoint(100, 5));
    ASSERT_TRUE(row.IsPlaying());
    EXPECT_EQ(MJWindowManager::GetCursor(), row.GetPlayCursor());
    row.StopPreview();
    EXPECT_EQ(MJWindowManager::GetCursor(), MJCursor(MJStandardCursor::Arrow));
}

// Rows draw their padlocks from the row-icon strip and the type icon from
// the picture of the definition's registered type.
TEST_F(ZANTimelineViewTest, RowIconsFromTheirPictures)
{
    ZANEditorApp app;
    app.InitialiseHostServices();
    app.GetObjectManager().push_back(&m_file.GetObjectA(0)->GetObjectFactory());
    m_timeline->GetObjectInstance(2)->SetInstanceLocked(true, nullptr);
    Show(600, 300);
    ZANTimelineViewInstanceWnd& rows = *m_view->GetInstanceRows();
    const int types = static_cast<int>(app.GetObjectManager().size());
    EXPECT_EQ(rows.GetTypeImages().GetImageCount(), types);
    EXPECT_EQ(rows.GetTypeImage(*m_timeline->GetObjectInstance(0)), types - 1);
    EXPECT_EQ(rows.GetIconImages().GetImageCount(), 8);

    MJGuiPump();
    const MJBitmap picture = MJWindowManager::CaptureWindow(rows);
    MJDC dc(const_cast<MJBitmap&>(picture));
    const MJBitmap locked = rows.GetIconImages().ExtractBitmap(0);
    const MJBitmap open = rows.GetIconImages().ExtractBitmap(1);
    const MJBitmap type = rows.GetTypeImages().ExtractBitmap(types - 1);
    // Row 0 shows index 2 (locked), row 1 index 1; the lock column starts 32
    // pixels from the right edge, the icons one pixel under the row's top
    // (15 high in 17: one more).
    const auto same = [&](const MJBitmap& image, int left, int top)
    {
        MJDC source(const_cast<MJBitmap&>(image));
        int differ = 0;
        for (int y = 0; y < image.GetHeight(); ++y)
            for (int x = 0; x < image.GetWidth(); ++x)
                if (source.GetPixel(x, y) != MJMaskColour &&
                    source.GetPixel(x, y) != dc.GetPixel(left + x, top + y))
                    ++differ;
        return differ;
    };
    EXPECT_EQ(same(locked, 150 - 32, 2), 0);
    EXPECT_EQ(same(open, 150 - 32, 22), 0);
    EXPECT_GT(same(locked, 150 - 32, 22), 0);
    EXPECT_EQ(same(type, 0, 22), 0);
}

// Waveform columns of 8- and 16-bit sounds: each column a line from its
// smallest to its largest sample.
TEST(ZANTimelineSoundWaveformTest, ColumnsMinAndMax)
{
    MJBitmap bitmap(4, 256);
    MJDC dc(bitmap);
    dc.FillSolidRect(MJDrawRect(0, 0, 4, 256), MJRGB(255, 255, 255));
    dc.SelectPen(MJPen::Solid(MJRGB(0, 0, 0)));
    // 8 samples over 4 columns: two each.
    const std::uint8_t eight[] = {0, 255, 100, 110, 50, 50, 200, 10};
    ZANTimelineViewSoundTrackWnd::DrawWaveform(dc, MJDrawRect(0, 0, 4, 256), eight, 1, 8, 0, 8);
    const auto column = [&](int x)
    {
        int first = -1, last = -1;
        for (int y = 0; y < 256; ++y)
            if (dc.GetPixel(x, y) == MJRGB(0, 0, 0))
            {
                if (first < 0)
                    first = y;
                last = y;
            }
        return std::make_pair(first, last);
    };
    EXPECT_EQ(column(0), std::make_pair(0, 255));
    EXPECT_EQ(column(1), std::make_pair(100, 110));
    EXPECT_EQ(column(2), std::make_pair(50, 50));
    EXPECT_EQ(column(3), std::make_pair(10, 200));

    dc.FillSolidRect(MJDrawRect(0, 0, 4, 256), MJRGB(255, 255, 255));
    // 16-bit stereo, one frame a column: both channels count.
    const std::int16_t sixteen[] = {-32768, 32767, 0, 0, -256, 256, 1000, -1000};
    ZANTimelineViewSoundTrackWnd::DrawWaveform(
        dc, MJDrawRect(0, 0, 4, 256), reinterpret_cast<const std::uint8_t*>(sixteen), 2, 16, 0, 4);
    EXPECT_EQ(column(0), std::make_pair(0, 255));
    EXPECT_EQ(column(1), std::make_pair(128, 128));
    EXPECT_EQ(column(2).first, (32768 - 256) * 256 / 65535);
    EXPECT_EQ(column(3).second, (32768 + 1000) * 256 / 65535);
}
} // namespace
