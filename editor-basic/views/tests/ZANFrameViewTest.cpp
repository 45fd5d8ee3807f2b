// The stage: its layout, zoom and scrolling, what it paints, how it routes
// input to its tool, the caret and timers, editing in place and its commands.
// The view is a child of a headless window (or of a document view where the
// Edit command needs one), driven through the window layer.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "editor-basic/shell/ZANBasicUIElementSource.h"
#include "editor-basic/shell/ZANBasicView.h"
#include "editor-basic/views/ZANFrameView.h"
#include "editor-core/base/ZANCoreOptions.h"
#include "editor-core/host/ZANEditorApp.h"
#include "editor-core/host/ZANOptionsManager.h"
#include "editor-core/model/ZANFile.h"
#include "editor-core/model/ZANTimelineUpdateHint.h"
#include "editor-core/model/tests/ZANDrawTestTypes.h"
#include "editor-core/vector/ZANSelectionNode.h"
#include "editor-core/vector/ZANSelectionTool.h"
#include "platform/controls/MJEdit.h"
#include "platform/draw/MJSystemTables.h"
#include "platform/gui/MJInput.h"
#include "platform/gui/MJMessageBeep.h"
#include "platform/gui/MJMessageQueue.h"
#include "platform/gui/MJVirtualKeys.h"
#include "platform/gui/MJWindowManager.h"
#include "platform/os/MJOSClock.h"
#include "ui/MJUIElementMenu.h"
#include "ui/MJUIStandardCommands.h"
#include "ui/MJUIStandardElementSource.h"
#include "ui/MJUIZoomComboControl.h"
#include "ui/testing/MJUITestSupport.h"

namespace
{
using Frame = ZANFrameUIElementSource;

// A timeline whose movie size and bounds the test sets, in a real file.
class StageTimeline : public ZANInstanceTestTimeline
{
public:
    StageTimeline(ZANFile* file, MJDrawSize size, MJDrawRect bounds)
        : ZANInstanceTestTimeline(10), m_file(file), m_size(size), m_bounds(bounds)
    {
        GetFrameSelection().Select(0, 0);
    }
    ZANFile* GetFile() override { return m_file; }
    MJDrawSize GetMovieSize() override { return m_size; }
    MJDrawRect GetMovieBoundingRect() override { return m_bounds; }

    ZANFile* m_file;
    MJDrawSize m_size;
    MJDrawRect m_bounds;
};

// A scene of 400 by 300 pixels (bounds grown by 200), and a definition's
// own timeline (no movie rectangle, bounds of 1500 about the origin).
std::unique_ptr<StageTimeline> SceneTimeline(ZANFile* file)
{
    return std::make_unique<StageTimeline>(file, MJDrawSize(400, 300),
                                           MJDrawRect(-200, -200, 600, 500));
}
std::unique_ptr<StageTimeline> DefinitionTimeline(ZANFile* file)
{
    return std::make_unique<StageTimeline>(file, MJDrawSize(0, 0),
                                           MJDrawRect(-1500, -1500, 1500, 1500));
}

// A tool that writes down what reaches it; it can be told to throw.
class RecordingTool : public MJVETool
{
public:
    explicit RecordingTool(std::vector<std::string>* log) : m_log(log) {}
    void LeftMouseDown(const MJDrawPoint&, unsigned) override
    {
        m_log->push_back("down");
        if (m_throw)
            throw std::runtime_error("tool failed");
    }
    void LeftMouseClick(const MJDrawPoint&, unsigned) override { m_log->push_back("click"); }
    void OnTimer(int id) override { m_log->push_back("timer " + std::to_string(id)); }
    void DrawTool(MJVEDrawInfo&) override { m_log->push_back("draw"); }

    std::vector<std::string>* m_log;
    bool m_throw = false;
};

// An in-place tool that does nothing but name its instance.
class InPlaceTool : public ZANObjectEditInPlaceTool
{
public:
    explicit InPlaceTool(MJAutoInterface2<ZANObjectInstance> instance) : m_instance(instance) {}
    MJAutoInterface2<ZANObjectInstance> GetEditInPlaceInstance() override { return m_instance; }
    void DoInPlaceContextMenu(const MJDrawPoint&) override {}
    void DoInPlaceDefaultCommand(const MJDrawPoint&) override {}
    MJVENodeController* GetNodeController() override { return nullptr; }

    MJAutoInterface2<ZANObjectInstance> m_instance;
};

// A definition that can be edited in place with the tool above.
class InPlaceObject : public ZANDrawTestObject
{
public:
    bool CanEditInPlace() const override { return true; }
    void GetEditInPlaceTool(MJAutoPtr2<ZANObjectEditInPlaceTool>& tool,
                            MJAutoInterface2<ZANObjectInstance> instance,
                            ZANObjectEditInPlaceController*) override
    {
        tool.Reset(new InPlaceTool(instance));
    }
};

// A document view standing in for the one with the "Definitions" page.
class StandInDocument : public ZANBasicView
{
public:
    StandInDocument() : ZANBasicView(nullptr) {}
    void ShowObjectDefinitions() override { ++m_shown; }
    int m_shown = 0;
};

// The view with its protected hooks in reach.
class TestFrameView : public ZANFrameView
{
public:
    using ZANFrameView::LeftMouseDown;
};

class ZANFrameViewTest : public MJUIGuiTest
{
protected:
    void SetUp() override
    {
        MJUIGuiTest::SetUp();
        m_app.InitialiseHostServices();
        m_app.SetRegistryKey("Company");
        m_name =
            std::string("App") + ::testing::UnitTest::GetInstance()->current_test_info()->name();
        m_app.SetAppName(m_name.c_str());
        m_app.GetOptionsManager().Initialise();
        m_cxV = MJGetSystemMetric(MJSysMetric::CxVScroll);
        m_cyH = MJGetSystemMetric(MJSysMetric::CyHScroll);
        m_object.Attach(new ZANDrawTestObject);
        m_object->SetObjectName("Box", nullptr);
        m_file.InsertObject(MJAutoInterface2<ZANObject>(m_object), 0, nullptr);
    }
    void TearDown() override
    {
        if (m_view)
            m_view->Detach(m_view->GetTimeline());
        m_view.Free();
        m_parent.reset();
        m_document.reset();
        m_timeline.reset();
        MJUIGuiTest::TearDown();
    }

    // The view in a parent of the client size, its view area that size less
    // the scroll bars, showing the timeline.
    TestFrameView& MakeView(std::unique_ptr<StageTimeline> timeline, int width = 300,
                            int height = 200, bool document = false)
    {
        m_timeline = std::move(timeline);
        MJWnd* parent = nullptr;
        m_parent = std::make_unique<MJWnd>();
        EXPECT_TRUE(m_parent->CreateEx(0, ClassName, "Stage", MJWS::Popup | MJWS::Visible,
                                       MJDrawRect(50, 40, 50 + width, 40 + height), nullptr));
        parent = m_parent.get();
        if (document)
        {
            m_document = std::make_unique<StandInDocument>();
            EXPECT_TRUE(m_document->CreateViewWindow(parent));
            parent = m_document.get();
        }
        m_view.Attach(new TestFrameView);
        EXPECT_TRUE(m_view->CreateComponentWindow(MJDrawRect(0, 0, width, height), parent, 7));
        m_view->Attach(m_timeline.get());
        m_view->UpdateWindow();
        return *m_view;
    }
    MJAutoInterface2<ZANObjectInstance> AddInstance(MJAutoInterface2<ZANObject> object,
                                                    const char* name, double x, double y)
    {
        MJAutoInterface2<ZANEffect> effect(new ZANDrawTestEffect);
        ZANAddKey(effect, 0, ZANTranslation(x, y));
        effect->SetEffectLength(10, nullptr);
        MJAutoInterface2<ZANObjectInstance> instance =
            ZANPlaceInstance(*m_timeline, object, effect, name);
        // Drawn still at its key by its definition, not by the test effect.
        ZANObjectInstanceDrawMode mode;
        mode.SetType(ZANObjectInstanceDrawMode::Static);
        instance->SetDrawMode(mode, nullptr);
        return instance;
    }
    // The log without the paints.
    static std::vector<std::string> NoDraws(std::vector<std::string> log)
    {
        std::erase(log, "draw");
        return log;
    }
    // The buffer's pixel as 0x00RRGGBB.
    std::uint32_t Pixel(int x, int y) const
    {
        const MJVEDrawBuffer& buffer = m_view->GetDrawBuffer();
        return buffer.GetBufferPtr()[y * buffer.Width() + x] & 0xFFFFFFu;
    }
    static std::uint32_t Rgb(MJColour colour)
    {
        return (MJGetRValue(colour) << 16) | (MJGetGValue(colour) << 8) | MJGetBValue(colour);
    }
    void Repaint()
    {
        m_view->InvalidateRect(nullptr, false);
        m_view->UpdateWindow();
    }
    // The movie point at the view's centre, in twips.
    MJDrawPoint CentreTwips() const
    {
        const MJDrawRect& v = m_view->GetViewRect();
        return m_view->GetDisplayInfo().ViewToApplication(
            MJDrawPoint((v.left + v.right) / 2, (v.top + v.bottom) / 2));
    }
    bool Send(int id, MJUIEventNotification::EventType kind, MJOSGUID source = Frame::ms_guid)
    {
        MJUITestElement element(source, id);
        element.SetContainer(&m_container);
        MJUIEventNotification notification(&element, kind);
        return m_view->ProcessUINotification(&notification);
    }
    void RegisterSources()
    {
        auto add = [&](MJUIElementSource* source)
        {
            MJAutoPtr2<MJUIElementSource> held(source);
            Manager().AddElementSource(held);
        };
        add(new MJUIStandardElementSource);
        add(new ZANBasicUIElementSource);
        add(new ZANFrameUIElementSource);
        add(new ZANTimelineUIElementSource);
    }

    ZANEditorApp m_app;
    std::string m_name;
    int m_cxV = 0;
    int m_cyH = 0;
    ZANFile m_file;
    MJAutoInterface2<ZANDrawTestObject> m_object;
    std::unique_ptr<StageTimeline> m_timeline;
    std::unique_ptr<MJWnd> m_parent;
    std::unique_ptr<StandInDocument> m_document;
    MJAutoInterface2<TestFrameView> m_view;
    MJUIRecordingContainer m_container;
};

// Layout -------------------------------------------------------------------

TEST_F(ZANFrameViewTest, BordersAndCanvasFollowTheZoom)
{
    // A width whose spare pixels at 10 % are odd.
    const int width = (300 - m_cxV - 100) % 2 ? 300 : 301;
    ZANFrameView& view = MakeView(SceneTimeline(&m_file), width);
    ASSERT_EQ(view.GetViewRect(), MJDrawRect(0, 0, width - m_cxV, 200 - m_cyH));
    struct Case
    {
        int zoom;
        MJDrawRect borders;
        MJDrawSize movie;
        MJDrawSize canvas;
    };
    const int w = width - m_cxV;
    // At 10 % the canvas is narrower than the view: the spare width is split,
    // the odd pixel to the right, and the same vertically.
    const int spareX = w - 30 - 30 - 40;
    const int spareY = (200 - m_cyH) - 30 - 30 - 30;
    const Case cases[] = {
        {10000, MJDrawRect(210, 210, 210, 210), MJDrawSize(400, 300), MJDrawSize(820, 720)},
        {5000, MJDrawRect(110, 110, 110, 110), MJDrawSize(200, 150), MJDrawSize(420, 370)},
        {1000,
         MJDrawRect(30 + spareX / 2, 30 + spareY / 2, 30 + spareX - spareX / 2,
                    30 + spareY - spareY / 2),
         MJDrawSize(40, 30), MJDrawSize(w, 200 - m_cyH)},
    };
    ASSERT_EQ(spareX % 2, 1) << "the case wants an odd spare width";
    for (const Case& c : cases)
    {
        view.SetZoom(c.zoom);
        EXPECT_EQ(view.GetBorders(), c.borders) << c.zoom;
        EXPECT_EQ(view.GetMovieSize(), c.movie) << c.zoom;
        EXPECT_EQ(view.GetCanvasSize(), c.canvas) << c.zoom;
        EXPECT_EQ(view.GetDisplayInfo().m_zoom, c.zoom / 20) << c.zoom;
    }
}

TEST_F(ZANFrameViewTest, ZoomIsLimitedAndTheSameZoomDoesNothing)
{
    ZANFrameView& view = MakeView(SceneTimeline(&m_file));
    const std::pair<int, int> cases[] = {
        {500, 1000}, {200000, 100000}, {999, 1000}, {12345, 12345}};
    for (auto [asked, stored] : cases)
    {
        view.SetZoom(asked);
        EXPECT_EQ(view.GetZoom(), stored) << asked;
        EXPECT_EQ(view.GetZoomCombo().GetZoom(), stored) << asked;
    }
    // Setting the zoom shown again leaves everything, the field included.
    view.GetZoomCombo().SetZoom(5000);
    view.SetZoom(12345);
    EXPECT_EQ(view.GetZoomCombo().GetZoom(), 5000);
}

// The toolbar's zoom field, typed into and taken with Return: a zoom is
// set; one out of the view's range is brought into it and the field shows
// the zoom taken; a text that is no zoom beeps and the field shows the zoom
// in force again, also while it keeps the focus.
TEST_F(ZANFrameViewTest, TheToolbarZoomFieldShowsTheZoomInForceAfterItsText)
{
    ZANFrameView& view = MakeView(SceneTimeline(&m_file));
    view.SetZoom(10000);
    MJUIZoomComboControl zoom(MJUIStandardElementSource::ms_guid, MJUIStandardCommand::ZoomCombo,
                              "View", "Zoom");
    zoom.SetContainer(&m_container);
    zoom.CreateControlWindow(m_parent.get(), MJUIElementControl::ToolBarControlHeight, 90);
    ASSERT_NE(zoom.GetComboBox().Get(), nullptr);
    MJEdit& field = *zoom.GetComboBox()->GetEdit();
    struct Case
    {
        const char* typed;
        int zoom;
        const char* shown;
        bool beep;
    };
    for (const Case& c : {Case{"150", 15000, "150%", false}, Case{"5", 1000, "10%", false},
                          Case{"0", 1000, "10%", true}, Case{"abc", 1000, "10%", true},
                          Case{"5000%", 100000, "1000%", false}})
    {
        SCOPED_TRACE(c.typed);
        field.SetFocus();
        field.SetWindowText(c.typed);
        const unsigned beeps = MJGetMessageBeepCount();
        MJUIEventNotification change(&zoom, MJUIEventNotification::EventChange);
        EXPECT_TRUE(view.ProcessUINotification(&change));
        EXPECT_EQ(view.GetZoom(), c.zoom);
        EXPECT_EQ(field.GetWindowText(), c.shown);
        EXPECT_EQ(MJGetMessageBeepCount() - beeps, c.beep ? 1u : 0u);
    }
}

TEST_F(ZANFrameViewTest, ZoomKeepsTheCentreAndStaysInRangeAtTheEnds)
{
    ZANFrameView& view = MakeView(SceneTimeline(&m_file));
    view.SetZoom(20000);
    // A thumb drag to somewhere in the middle of both bars.
    view.SendMessage(MJMsg::HScroll, MJSB::ThumbPosition | (300u << 16),
                     static_cast<std::intptr_t>(view.GetScrollBar(false).GetHandle()));
    view.SendMessage(MJMsg::VScroll, MJSB::ThumbPosition | (250u << 16),
                     static_cast<std::intptr_t>(view.GetScrollBar(true).GetHandle()));
    ASSERT_EQ(view.GetScroll(), MJDrawPoint(300, 250));
    const MJDrawPoint before = CentreTwips();
    for (const int zoom : {40000, 13000, 20000})
    {
        view.SetZoom(zoom);
        const MJDrawPoint after = CentreTwips();
        // Within what one pixel covers at the smaller zoom.
        EXPECT_NEAR(after.x, before.x, 2 * 200000 / 13000) << zoom;
        EXPECT_NEAR(after.y, before.y, 2 * 200000 / 13000) << zoom;
    }

    // Scrolled to either end, zooming out keeps the position within range.
    for (const unsigned end : {MJSB::Top, MJSB::Bottom})
    {
        view.SetZoom(40000);
        view.SendMessage(MJMsg::HScroll, end,
                         static_cast<std::intptr_t>(view.GetScrollBar(false).GetHandle()));
        view.SendMessage(MJMsg::VScroll, end,
                         static_cast<std::intptr_t>(view.GetScrollBar(true).GetHandle()));
        for (const int zoom : {30000, 15000, 7000})
        {
            view.SetZoom(zoom);
            const MJDrawSize canvas = view.GetCanvasSize();
            const MJDrawRect& v = view.GetViewRect();
            EXPECT_GE(view.GetScroll().x, 0) << zoom;
            EXPECT_GE(view.GetScroll().y, 0) << zoom;
            EXPECT_LE(view.GetScroll().x, canvas.cx - v.Width()) << zoom;
            EXPECT_LE(view.GetScroll().y, canvas.cy - v.Height()) << zoom;
        }
    }
}

// At 1000 % a definition's canvas is 30020 pixels wide: the centre offset's
// products exceed 32 bits there (the sanitizer build traps on that).
TEST_F(ZANFrameViewTest, NoOverflowAtTheLargestZoomOnADefinitionsTimeline)
{
    ZANFrameView& view = MakeView(DefinitionTimeline(&m_file));
    view.SetZoom(100000);
    const int w = view.GetViewRect().Width();
    EXPECT_EQ(view.GetCanvasSize().cx, 30020);
    view.SendMessage(MJMsg::HScroll, MJSB::Bottom,
                     static_cast<std::intptr_t>(view.GetScrollBar(false).GetHandle()));
    EXPECT_EQ(view.GetScroll().x, 30020 - w);
    const int half = (30020 - w) / 2;
    EXPECT_EQ(view.GetCentreOffset().x, (30020 - w - half) * 2);
    // Out a little: the kept centre lies past the new range, and the view
    // stays at its right end; in again, it stays within range.
    view.SetZoom(99000);
    EXPECT_EQ(view.GetScroll().x, view.GetCanvasSize().cx - w);
    view.SetZoom(100000);
    EXPECT_GE(view.GetScroll().x, 0);
    EXPECT_LE(view.GetScroll().x, 30020 - w);
    EXPECT_EQ(view.GetDisplayInfo().m_originX, view.GetBorders().left - view.GetScroll().x);
}

TEST_F(ZANFrameViewTest, ScrollBarsStayShownButDisabledWhenTheCanvasFits)
{
    ZANFrameView& view = MakeView(SceneTimeline(&m_file));
    for (const int zoom : {1000, 10000})
    {
        view.SetZoom(zoom);
        const bool fits = zoom == 1000;
        for (const bool vertical : {false, true})
        {
            MJScrollBar& bar = view.GetScrollBar(vertical);
            MJScrollInfo info;
            info.fMask = MJSIF::All;
            bar.SendMessage(MJSBM::GetScrollInfo, 0, reinterpret_cast<std::intptr_t>(&info));
            EXPECT_TRUE(bar.IsWindowVisible());
            EXPECT_EQ(static_cast<int>(info.nPage) > info.nMax, fits) << zoom << vertical;
            // A line request on a bar that cannot scroll moves nothing.
            view.SendMessage(vertical ? MJMsg::VScroll : MJMsg::HScroll, MJSB::LineDown,
                             static_cast<std::intptr_t>(bar.GetHandle()));
            EXPECT_EQ(vertical ? view.GetScroll().y : view.GetScroll().x, fits ? 0 : info.nPos + 1);
        }
    }
}

// An instance far off the stage widens the canvas to hold it, so that the
// scroll bars reach it; what is on the stage does not move when the canvas
// grows.
TEST_F(ZANFrameViewTest, TheScrollRangeReachesEveryInstance)
{
    ZANFrameView& view = MakeView(SceneTimeline(&m_file), 300, 200);
    ASSERT_EQ(view.GetBorders(), MJDrawRect(210, 210, 210, 210));
    auto changed = [&](MJAutoInterface2<ZANObjectInstance> instance, int type, bool undo)
    {
        MJEditor::MJUpdateHintList hints;
        if (undo)
            hints.SetCommandType(MJEditor::MJUpdateHintList::CommandTypeUndo);
        MJAutoPtr2<MJEditor::MJUpdateHint> hint(
            new ZANTimelineUpdateHint(m_timeline.get(), type, 0, instance));
        hints.AddHint(hint);
        m_view->Update(hints);
    };
    const int originX = view.GetDisplayInfo().m_originX;
    const int originY = view.GetDisplayInfo().m_originY;
    // 20 by 10 pixels at (-541, -392) and one past the right and bottom.
    MJAutoInterface2<ZANObjectInstance> far =
        AddInstance(MJAutoInterface2<ZANObject>(m_object), "Far", -541 * 20, -392 * 20);
    changed(far, ZANTimelineUpdateHint::InstanceInserted, false);
    EXPECT_EQ(view.GetBorders(), MJDrawRect(551, 402, 210, 210));
    EXPECT_EQ(view.GetDisplayInfo().m_originX, originX) << "the stage stays where it was";
    EXPECT_EQ(view.GetDisplayInfo().m_originY, originY);
    MJAutoInterface2<ZANObjectInstance> low =
        AddInstance(MJAutoInterface2<ZANObject>(m_object), "Low", 900 * 20, 700 * 20);
    changed(low, ZANTimelineUpdateHint::InstanceInserted, false);
    EXPECT_EQ(view.GetBorders(), MJDrawRect(551, 402, 920 - 400 + 10, 710 - 300 + 10));

    // Scrolled to the top left, the far instance is drawn in the view.
    for (const bool vertical : {false, true})
        view.SendMessage(vertical ? MJMsg::VScroll : MJMsg::HScroll, MJSB::Top,
                         static_cast<std::intptr_t>(view.GetScrollBar(vertical).GetHandle()));
    Repaint();
    const MJVEDisplayInfo& info = view.GetDisplayInfo();
    const int x = info.m_originX - 541 + 10;
    const int y = info.m_originY - 392 + 5;
    ASSERT_GE(x, 0);
    ASSERT_GE(y, 0);
    EXPECT_EQ(Pixel(x, y), Rgb(ZANDrawTestObject::FillColour(1.0)));
}

// Painting -----------------------------------------------------------------

TEST_F(ZANFrameViewTest, ASceneIsPaintedInItsRingFrameAndMovieColour)
{
    ZANFrameView& view = MakeView(SceneTimeline(&m_file), 500, 400);
    view.SetZoom(5000);
    Repaint();
    const MJDrawRect& b = view.GetBorders();
    const MJDrawPoint s = view.GetScroll();
    const int left = b.left - s.x;
    const int top = b.top - s.y;
    EXPECT_EQ(Pixel(left - 5, top + 5), Rgb(MJGetSysColour(MJSysColour::AppWorkspace)));
    EXPECT_EQ(Pixel(left - 1, top + 5), 0u);
    EXPECT_EQ(Pixel(left + 5, top + 5),
              Rgb(static_cast<MJColour>(m_file.GetMovieProperties().GetBackgroundColour())));
}

TEST_F(ZANFrameViewTest, ADefinitionShowsTheObjectBackgroundOriginCrossAndAWideGrid)
{
    MJVEGridSettings grid = ZANCoreOptions::Get()->GetGridSettings();
    grid.SetGridVisible(true);
    grid.SetSquareGridSize(200); // 10 pixels at 100 %
    grid.SetGridColour(0x0000FF00);
    ZANCoreOptions::Get()->SetGridSettings(grid);
    ZANFrameView& view = MakeView(DefinitionTimeline(&m_file), 400, 300);
    Repaint();
    const int ox = view.GetDisplayInfo().m_originX;
    const int oy = view.GetDisplayInfo().m_originY;
    const std::uint32_t background =
        Rgb(static_cast<MJColour>(ZANCoreOptions::Get()->GetObjectBackgroundColour()));
    EXPECT_EQ(background, 0x808080u);
    // The cross reaches 20 pixels each way and no further.
    for (const int d : {-20, -7, 20})
    {
        EXPECT_EQ(Pixel(ox + d, oy), 0u) << d;
        EXPECT_EQ(Pixel(ox, oy + d), 0u) << d;
    }
    EXPECT_EQ(Pixel(ox + 21, oy + 3), background);
    EXPECT_EQ(Pixel(ox + 3, oy - 21), background);
    // Grid points every 10 pixels about the origin, out to the view's corners.
    EXPECT_EQ(Pixel(ox + 30, oy + 40), 0x00FF00u);
    EXPECT_EQ(Pixel(ox + 35, oy + 40), background);
    EXPECT_EQ(Pixel((ox % 10 + 10) % 10, (oy % 10 + 10) % 10), 0x00FF00u);
    const int far = view.GetDrawBuffer().Width() - 1;
    EXPECT_EQ(Pixel(far - ((far - ox) % 10 + 10) % 10, oy + 50), 0x00FF00u);
}

TEST_F(ZANFrameViewTest, EditingInPlaceDarkensAllButTheEditedInstance)
{
    MJAutoInterface2<InPlaceObject> editable(new InPlaceObject);
    MakeView(DefinitionTimeline(&m_file), 400, 300);
    MJAutoInterface2<ZANObjectInstance> other =
        AddInstance(MJAutoInterface2<ZANObject>(m_object), "Other", -800, -800);
    MJAutoInterface2<ZANObjectInstance> edited =
        AddInstance(MJAutoInterface2<ZANObject>(editable), "Edited", 800, 800);
    Repaint();
    const int ox = m_view->GetDisplayInfo().m_originX;
    const int oy = m_view->GetDisplayInfo().m_originY;
    // Each instance's rectangle is 400 x 200 twips: 20 x 10 pixels.
    const MJDrawPoint otherAt(ox - 40 + 5, oy - 40 + 5);
    const MJDrawPoint editedAt(ox + 40 + 5, oy + 40 + 5);
    ASSERT_EQ(Pixel(otherAt.x, otherAt.y), 0x0000FFu);
    ASSERT_EQ(Pixel(editedAt.x, editedAt.y), 0x0000FFu);

    m_timeline->GetObjectInstanceSelection().Select(edited.Get(), false, false);
    m_view->DoDefaultCommand(MJDrawPoint());
    ASSERT_NE(m_view->GetEditInPlaceTool(), nullptr);
    Repaint();
    EXPECT_EQ(Pixel(otherAt.x, otherAt.y), 255u * 220 / 256);
    EXPECT_EQ(m_view->GetEditInPlaceTool()->GetEditInPlaceInstance().Get(), edited.Get());
    EXPECT_EQ(Pixel(ox + 100, oy - 100), 0x808080u / 0x80 * (0x80 * 220 / 256));
    EXPECT_EQ(Pixel(editedAt.x, editedAt.y), 0x0000FFu);

    // Another active child ends the editing, and the stage is bright again.
    m_view->OnTargetStateChange(MJUINotificationTarget::TargetInactive);
    EXPECT_EQ(m_view->GetEditInPlaceTool(), nullptr);
    EXPECT_NE(dynamic_cast<ZANSelectionTool*>(m_view->GetViewTool()), nullptr);
    Repaint();
    EXPECT_EQ(Pixel(otherAt.x, otherAt.y), 0x0000FFu);
}

TEST_F(ZANFrameViewTest, NoFrameSelectedShowsNoObjects)
{
    MakeView(DefinitionTimeline(&m_file), 400, 300);
    AddInstance(MJAutoInterface2<ZANObject>(m_object), "Box", 0, 0);
    Repaint();
    const int ox = m_view->GetDisplayInfo().m_originX;
    const int oy = m_view->GetDisplayInfo().m_originY;
    EXPECT_EQ(Pixel(ox + 5, oy + 5), 0x0000FFu);
    m_timeline->GetFrameSelection().ClearSelection();
    Repaint();
    EXPECT_EQ(Pixel(ox + 5, oy + 5), 0x808080u);
    EXPECT_EQ(Pixel(ox, oy + 5), 0u); // the cross is still there
}

// Input and tools ----------------------------------------------------------

TEST_F(ZANFrameViewTest, AThrowingToolStillReleasesTheLock)
{
    std::vector<std::string> log;
    TestFrameView& view = MakeView(SceneTimeline(&m_file));
    auto* tool = new RecordingTool(&log);
    tool->m_throw = true;
    MJAutoPtr2<MJVETool> held(tool);
    view.SetViewTool(held);
    log.clear();
    EXPECT_THROW(view.LeftMouseDown(MJDrawPoint(10, 10), 0), std::runtime_error);
    // Unlocked: a redraw request paints at once.
    view.ViewRedrawRect(MJDrawRect());
    EXPECT_EQ(log, (std::vector<std::string>{"down", "draw"}));
}

TEST_F(ZANFrameViewTest, InputToAViewWithoutATimelineDoesNothing)
{
    std::vector<std::string> log;
    TestFrameView& view = MakeView(SceneTimeline(&m_file));
    const MJDrawPoint at = view.ClientToScreen(MJDrawPoint(30, 30));
    MJAutoPtr2<MJVETool> held(new RecordingTool(&log));
    view.SetViewTool(held);
    log.clear();
    MJInput::Click(MJMouseButton::Left, at);
    Pump();
    EXPECT_EQ(NoDraws(log), (std::vector<std::string>{"down", "click"}));

    view.Detach(m_timeline.get());
    MJAutoPtr2<MJVETool> again(new RecordingTool(&log));
    view.SetViewTool(again);
    log.clear();
    MJInput::Click(MJMouseButton::Left, at);
    Pump();
    EXPECT_TRUE(log.empty());
}

// The selection tool outlines the unselected instance under the pointer
// (a thin black frame). The outline goes when the pointer leaves the stage,
// and does not follow the instance when an undo or a redo takes it from
// under a resting pointer; it comes back when one brings it there.
TEST_F(ZANFrameViewTest, TheHighlightStaysWithThePointerNotWithTheInstance)
{
    MakeView(SceneTimeline(&m_file), 300, 200);
    m_view->AttachObserved(&m_file);
    MJAutoInterface2<ZANObjectInstance> box =
        AddInstance(MJAutoInterface2<ZANObject>(m_object), "Box", 3600, 2900);
    // A fresh tool registers the new instance's nodes.
    m_view->SetDefaultViewTool();
    Repaint();
    // The box is 20 by 10 pixels; its outline lies on its edges, so the
    // dark pixels of a frame one pixel round it are the highlight's.
    const MJVEDisplayInfo& display = m_view->GetDisplayInfo();
    const MJDrawPoint home = display.ApplicationToView(MJDrawPoint(3600, 2900));
    const MJDrawPoint away = display.ApplicationToView(MJDrawPoint(5600, 2900));
    const MJDrawRect& shown = m_view->GetViewRect();
    ASSERT_TRUE(shown.Contains(MJDrawPoint(home.x - 1, home.y - 1)));
    ASSERT_TRUE(shown.Contains(MJDrawPoint(away.x + 20, away.y + 10)));
    const auto darkRound = [&](MJDrawPoint corner)
    {
        Repaint();
        int dark = 0;
        for (int y = corner.y - 1; y <= corner.y + 10; ++y)
            for (int x = corner.x - 1; x <= corner.x + 20; ++x)
                if (Pixel(x, y) == 0u)
                    ++dark;
        return dark;
    };
    const auto moveTo = [&](MJDrawPoint screen)
    {
        MJInput::MouseMove(screen);
        Pump();
    };
    ASSERT_EQ(darkRound(home), 0);
    const MJDrawPoint over = m_view->ClientToScreen(MJDrawPoint(home.x + 10, home.y + 5));

    moveTo(over);
    EXPECT_GT(darkRound(home), 40);
    // Straight off the stage's window, with no move over empty stage first.
    moveTo(MJDrawPoint(5, 5));
    EXPECT_EQ(darkRound(home), 0);

    moveTo(over);
    ASSERT_GT(darkRound(home), 40);
    MJAutoPtr2<MJEditor::MJCommand> made(new MJEditor::MJCommand);
    MJEditor::MJCommand* command = m_file.GetUndoList().StartCommand(made);
    int index = -1;
    MJAutoInterface2<const ZANPlacement> placement =
        ZANSelectionNode::GetCurrentPlacement(*box, 0, &index);
    ASSERT_TRUE(placement);
    ZANSelectionNode::MovePlacement(*placement, index, 2000, 0, command);
    m_file.GetUndoList().CommitCommand(command);
    EXPECT_EQ(darkRound(away), 0);
    m_file.GetUndoList().UndoCommand();
    EXPECT_GT(darkRound(home), 40);
    m_file.GetUndoList().RedoCommand();
    EXPECT_EQ(darkRound(away), 0);
    EXPECT_EQ(darkRound(home), 0);
    m_view->DetachObserved();
}

// A change of the document under a resting pointer moves nothing: a tool
// that works as the pointer moves (the polyline's live segment is a change
// of its own) hears no move of the stage's making.
TEST_F(ZANFrameViewTest, AChangeUnderARestingPointerIsNoMoveOfTheTool)
{
    struct MovesTool : MJVETool
    {
        void MouseMove(const MJDrawPoint&, unsigned) override { ++m_moves; }
        int m_moves = 0;
    };
    TestFrameView& view = MakeView(SceneTimeline(&m_file));
    auto* tool = new MovesTool;
    MJAutoPtr2<MJVETool> held(tool);
    view.SetViewTool(held);
    MJInput::MouseMove(view.ClientToScreen(MJDrawPoint(40, 40)));
    Pump();
    ASSERT_EQ(tool->m_moves, 1);
    MJEditor::MJUpdateHintList hints;
    MJAutoPtr2<MJEditor::MJUpdateHint> hint(
        new ZANTimelineUpdateHint(m_timeline.get(), ZANTimelineUpdateHint::FrameChanged, 0, 1));
    hints.AddHint(hint);
    view.Update(hints);
    EXPECT_EQ(tool->m_moves, 1);
}

TEST_F(ZANFrameViewTest, EveryTimerTickReachesTheToolAndTheCaretBlinks)
{
    std::vector<std::string> log;
    ZANFrameView& view = MakeView(SceneTimeline(&m_file));
    MJAutoPtr2<MJVETool> held(new RecordingTool(&log));
    view.SetViewTool(held);
    log.clear();
    const int id = view.StartTimer(30);
    ASSERT_GT(id, 0);
    ASSERT_NE(id, static_cast<int>(ZANFrameView::ms_caret_timer_id));
    MJOSClock::AdvanceTestTime(30);
    Pump();
    EXPECT_EQ(NoDraws(log), (std::vector<std::string>{"timer " + std::to_string(id)}));
    view.StopTimer(id);

    const std::uint32_t blink = MJWindowManager::GetCaretBlinkTime();
    MJTransformedRect caret;
    caret.SetTransformed(MJDrawRect(20, 20, 22, 40), MJGeometry::MJTransformation2D());
    view.SetCaret(caret);
    EXPECT_TRUE(view.IsCaretActive());
    EXPECT_TRUE(view.IsCaretShown());
    // The same rectangle half-way through the blink does not restart it.
    MJOSClock::AdvanceTestTime(blink / 2);
    Pump();
    view.SetCaret(caret);
    MJOSClock::AdvanceTestTime(blink - blink / 2);
    log.clear();
    Pump();
    EXPECT_FALSE(view.IsCaretShown());
    EXPECT_EQ(NoDraws(log), (std::vector<std::string>{"timer 5"}));
    // Another rectangle clears the old caret and shows the new one at once.
    MJTransformedRect other;
    other.SetTransformed(MJDrawRect(60, 20, 62, 40), MJGeometry::MJTransformation2D());
    view.SetCaret(other);
    EXPECT_TRUE(view.IsCaretShown());
    view.ClearCaret();
    EXPECT_FALSE(view.IsCaretActive());
}

// Commands -----------------------------------------------------------------

TEST_F(ZANFrameViewTest, DoubleClickEditsInPlaceOrShowsTheDefinition)
{
    MJAutoInterface2<InPlaceObject> editable(new InPlaceObject);
    editable->SetObjectName("Editable", nullptr);
    m_file.InsertObject(MJAutoInterface2<ZANObject>(editable), 1, nullptr);
    MakeView(SceneTimeline(&m_file), 300, 200, true);
    MJAutoInterface2<ZANObjectInstance> box =
        AddInstance(MJAutoInterface2<ZANObject>(m_object), "Box", 0, 0);
    MJAutoInterface2<ZANObjectInstance> text =
        AddInstance(MJAutoInterface2<ZANObject>(editable), "Text", 0, 0);
    ZANTimeline::InstanceSelection& selection = m_timeline->GetObjectInstanceSelection();
    ZANFile::ObjectSelection& definitions = m_file.GetObjectSelection();

    // Edit is bold for a definition that cannot be edited in place; a double
    // click selects that definition alone and shows the definitions.
    definitions.Select(editable.Get(), false, false);
    selection.Select(box.Get(), false, false);
    Send(Frame::EditId, MJUIEventNotification::EventUpdate);
    Send(Frame::EditInPlaceId, MJUIEventNotification::EventUpdate);
    EXPECT_EQ(m_container.m_log,
              (std::vector<std::string>{"Enable 1 1", "Bold 1 1", "Enable 2 0", "Bold 2 0"}));
    m_view->DoDefaultCommand(MJDrawPoint());
    EXPECT_EQ(m_document->m_shown, 1);
    ASSERT_EQ(definitions.GetTotalItems(), 1);
    EXPECT_EQ(definitions.GetItem(0).Get(), static_cast<ZANObject*>(m_object.Get()));
    EXPECT_EQ(m_view->GetEditInPlaceTool(), nullptr);

    // For one that can, Edit In Place is the bold one, and a double click
    // starts it.
    m_container.m_log.clear();
    selection.Select(text.Get(), false, false);
    Send(Frame::EditId, MJUIEventNotification::EventUpdate);
    Send(Frame::EditInPlaceId, MJUIEventNotification::EventUpdate);
    EXPECT_EQ(m_container.m_log,
              (std::vector<std::string>{"Enable 1 1", "Bold 1 0", "Enable 2 1", "Bold 2 1"}));
    m_view->DoDefaultCommand(MJDrawPoint());
    ASSERT_NE(m_view->GetEditInPlaceTool(), nullptr);
    EXPECT_EQ(m_view->GetEditInPlaceTool()->GetEditInPlaceInstance().Get(), text.Get());
    EXPECT_EQ(m_document->m_shown, 1);

    // Removing the edited instance ends the editing; so does undoing its
    // insertion (a removal delivered backwards).
    for (const auto type : {MJEditor::MJUpdateHintList::CommandTypeCommit,
                            MJEditor::MJUpdateHintList::CommandTypeUndo})
    {
        m_view->DoDefaultCommand(MJDrawPoint());
        ASSERT_NE(m_view->GetEditInPlaceTool(), nullptr);
        MJEditor::MJUpdateHintList hints;
        hints.SetCommandType(type);
        const int kind = type == MJEditor::MJUpdateHintList::CommandTypeUndo
                             ? ZANTimelineUpdateHint::InstanceInserted
                             : ZANTimelineUpdateHint::InstanceRemoved;
        // Another instance's removal leaves the editing on.
        MJAutoPtr2<MJEditor::MJUpdateHint> other(
            new ZANTimelineUpdateHint(m_timeline.get(), kind, 0, box));
        hints.AddHint(other);
        m_view->Update(hints);
        ASSERT_NE(m_view->GetEditInPlaceTool(), nullptr);
        MJAutoPtr2<MJEditor::MJUpdateHint> hint(
            new ZANTimelineUpdateHint(m_timeline.get(), kind, 1, text));
        hints.AddHint(hint);
        m_view->Update(hints);
        EXPECT_EQ(m_view->GetEditInPlaceTool(), nullptr) << type;
    }
}

// Escape on the stage ends editing in place, as a click outside the object
// does, and the selection tool comes back; Escape during a drag cancels the
// drag alone, and the editing goes on.
TEST_F(ZANFrameViewTest, EscapeEndsEditingInPlaceButFirstCancelsADrag)
{
    MJAutoInterface2<InPlaceObject> editable(new InPlaceObject);
    m_file.InsertObject(MJAutoInterface2<ZANObject>(editable), 1, nullptr);
    MakeView(SceneTimeline(&m_file), 300, 200, true);
    MJAutoInterface2<ZANObjectInstance> text =
        AddInstance(MJAutoInterface2<ZANObject>(editable), "Text", 0, 0);
    m_timeline->GetObjectInstanceSelection().Select(text.Get(), false, false);
    m_view->DoDefaultCommand(MJDrawPoint());
    ASSERT_NE(m_view->GetEditInPlaceTool(), nullptr);
    m_view->SetFocus();

    const MJDrawRect& area = m_view->GetViewRect();
    const MJDrawPoint from = m_view->ClientToScreen(MJDrawPoint(area.left + 20, area.top + 20));
    MJInput::MouseDown(MJMouseButton::Left, from);
    MJInput::MouseMove(MJDrawPoint(from.x + 30, from.y + 30));
    Pump();
    ASSERT_TRUE(m_view->IsDragging());
    MJInput::KeyPress(MJVK::Escape);
    Pump();
    EXPECT_FALSE(m_view->IsDragging());
    EXPECT_NE(m_view->GetEditInPlaceTool(), nullptr) << "the drag alone was cancelled";
    MJInput::MouseUp(MJMouseButton::Left, MJDrawPoint(from.x + 30, from.y + 30));
    Pump();
    ASSERT_NE(m_view->GetEditInPlaceTool(), nullptr);

    MJInput::KeyPress(MJVK::Escape);
    Pump();
    EXPECT_EQ(m_view->GetEditInPlaceTool(), nullptr);
    EXPECT_NE(dynamic_cast<ZANSelectionTool*>(m_view->GetViewTool()), nullptr);
    // With nothing edited, Escape changes nothing.
    MJInput::KeyPress(MJVK::Escape);
    Pump();
    EXPECT_NE(dynamic_cast<ZANSelectionTool*>(m_view->GetViewTool()), nullptr);
}

TEST_F(ZANFrameViewTest, TwoSelectedInstancesDisableEditAndTheDoubleClick)
{
    MakeView(SceneTimeline(&m_file), 300, 200, true);
    MJAutoInterface2<ZANObjectInstance> a =
        AddInstance(MJAutoInterface2<ZANObject>(m_object), "A", 0, 0);
    MJAutoInterface2<ZANObjectInstance> b =
        AddInstance(MJAutoInterface2<ZANObject>(m_object), "B", 0, 0);
    m_timeline->GetObjectInstanceSelection().Select(a.Get(), false, false);
    m_timeline->GetObjectInstanceSelection().Select(b.Get(), true, false);
    EXPECT_TRUE(Send(Frame::EditId, MJUIEventNotification::EventUpdate));
    EXPECT_TRUE(Send(Frame::EditInPlaceId, MJUIEventNotification::EventUpdate));
    EXPECT_EQ(m_container.m_log,
              (std::vector<std::string>{"Enable 1 0", "Bold 1 0", "Enable 2 0", "Bold 2 0"}));
    EXPECT_TRUE(Send(Frame::EditId, MJUIEventNotification::EventCommand));
    m_view->DoDefaultCommand(MJDrawPoint());
    EXPECT_EQ(m_document->m_shown, 0);
    EXPECT_EQ(m_file.GetObjectSelection().GetTotalItems(), 0);
    // Commands the view has no entry for are not handled.
    EXPECT_FALSE(Send(Frame::GridSettingsId, MJUIEventNotification::EventCommand));
}

TEST_F(ZANFrameViewTest, GridTurnsSnappingAndDrawingTogetherAndIsSavedAtOnce)
{
    ZANFrameView& view = MakeView(SceneTimeline(&m_file));
    ASSERT_FALSE(view.GetGridSettings().GetSnapEnabled());
    for (const bool on : {true, false})
    {
        m_container.m_log.clear();
        EXPECT_TRUE(Send(Frame::GridId, MJUIEventNotification::EventCommand));
        EXPECT_EQ(view.GetGridSettings().GetSnapEnabled(), on);
        EXPECT_EQ(view.GetGridSettings().GetGridVisible(), on);
        Send(Frame::GridId, MJUIEventNotification::EventUpdate);
        EXPECT_EQ(m_container.m_log,
                  (std::vector<std::string>{"Enable 60 1", on ? "Check 60 1" : "Check 60 0"}));
        // A fresh options manager reads what was saved.
        ZANOptionsManager fresh;
        fresh.Initialise();
        auto* core =
            dynamic_cast<ZANCoreOptions*>(fresh.GetOptions(ZANCoreOptions::ms_class_GUID).Get());
        ASSERT_NE(core, nullptr);
        EXPECT_EQ(core->GetGridSettings().GetSnapEnabled(), on);
        EXPECT_EQ(core->GetGridSettings().GetGridVisible(), on);
    }
}

TEST_F(ZANFrameViewTest, TransformModeIsSavedAndOptionChangesKeepTheViewsOwn)
{
    ZANFrameView& view = MakeView(SceneTimeline(&m_file));
    for (const unsigned mode : {0u, 3u, 4u, 7u})
    {
        view.SetTransformMode(mode);
        EXPECT_EQ(view.GetTransformMode(), mode);
        ZANOptionsManager fresh;
        fresh.Initialise();
        auto* core =
            dynamic_cast<ZANCoreOptions*>(fresh.GetOptions(ZANCoreOptions::ms_class_GUID).Get());
        ASSERT_NE(core, nullptr);
        EXPECT_EQ(core->GetTransformMode(), mode);
    }
    // An options change (command type 100) takes the grid's size and colour
    // but keeps the view's snapping, shown as it snaps, and its mode.
    Send(Frame::GridId, MJUIEventNotification::EventCommand);
    MJVEGridSettings changed = ZANCoreOptions::Get()->GetGridSettings();
    changed.SetSnapEnabled(false);
    changed.SetGridVisible(false);
    changed.SetSquareGridSize(300);
    ZANCoreOptions::Get()->SetGridSettings(changed);
    ZANCoreOptions::Get()->SetTransformMode(0);
    MJEditor::MJUpdateHintList hints;
    hints.SetCommandType(MJEditor::MJUpdateHintList::CommandTypeOptions);
    view.Update(hints);
    EXPECT_EQ(view.GetGridSettings().GetSquareGridSize(), 300);
    EXPECT_TRUE(view.GetGridSettings().GetSnapEnabled());
    EXPECT_TRUE(view.GetGridSettings().GetGridVisible());
    EXPECT_EQ(view.GetTransformMode(), 7u);
}

TEST_F(ZANFrameViewTest, ADefinitionsContextMenuEndsWithTheBackgroundColour)
{
    RegisterSources();
    struct Case
    {
        bool definition;
        std::vector<int> lastIds; // -1 for a separator
    };
    const Case cases[] = {
        {false,
         {Frame::EditInPlaceId, -1, MJUIStandardCommand::ResetMenu,
          MJUIStandardCommand::LayerMenu}},
        {true,
         {MJUIStandardCommand::ResetMenu, MJUIStandardCommand::LayerMenu, -1,
          ZANBasicUIElementSource::ObjectBackgroundColourId}},
    };
    for (const Case& c : cases)
    {
        MakeView(c.definition ? DefinitionTimeline(&m_file) : SceneTimeline(&m_file));
        MJUIElementMenu menu;
        m_view->FillContextMenu(menu);
        EXPECT_EQ(menu.GetTotalItems(), c.definition ? 16 : 14);
        EXPECT_EQ(menu.GetItemType(0), MJUIElementMenu::ItemCommand);
        EXPECT_EQ(menu.GetElement(0)->GetId(), ZANTimelineUIElementSource::AddEffectId);
        std::vector<int> last;
        for (int i = menu.GetTotalItems() - 4; i < menu.GetTotalItems(); ++i)
            last.push_back(menu.GetItemType(i) == MJUIElementMenu::ItemSeparator
                               ? -1
                               : menu.GetElement(i)->GetId());
        EXPECT_EQ(last, c.lastIds) << c.definition;
        if (c.definition)
        {
            EXPECT_EQ(menu.GetItemType(15), MJUIElementMenu::ItemDropDown);
        }
        m_view->Detach(m_view->GetTimeline());
        m_view.Free();
    }
}
} // namespace
