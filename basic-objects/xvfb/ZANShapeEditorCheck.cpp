// A shape definition edited in the definitions page on a real display, worked
// with real mouse and key input through the X server (xdotool): the shape
// opens in its editor, a rubber band drawn over both of its items selects
// them, the arrow keys move them as one "Move" step, and Ctrl+C and Ctrl+V
// (which the window's keys turn into the standard Copy and Paste commands, as
// the program's accelerators do) paste copies beside them. The editor is
// pictured with its item tree shown (in the check's picture folder, whose
// path is printed). A corner of a square dragged by its point node moves as
// one "Edit" step, and the context menu's "Open Contour", clicked, opens the
// square at that corner; before that, the square opens with no outline, the
// pointer resting on it outlines it, and the outline goes when the pointer
// leaves the editor. Run under xvfb-run (ctest does when it is installed).

#include <gtest/gtest.h>

#include <QImage>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "basic-objects/shape/ZANShapeEditControl.h"
#include "basic-objects/shape/ZANShapeItemPolyCurve.h"
#include "basic-objects/shape/ZANShapeObject.h"
#include "basic-objects/shape/ZANShapeOptions.h"
#include "basic-objects/shape/ZANShapeToolMorph.h"
#include "basic-objects/shape/ZANShapeToolPageInterpolation.h"
#include "basic-objects/shape/ZANShapeToolPen.h"
#include "basic-objects/shape/ZANShapeToolProperties.h"
#include "basic-objects/shape/ZANShapeUIElementSource.h"
#include "basic-objects/xvfb/ZANCheckMenuTools.h"
#include "editor-basic/shell/ZANBasicOptions.h"
#include "editor-basic/shell/ZANObjectView.h"
#include "editor-core/base/MJVEGridSettings.h"
#include "editor-core/host/ZANEditorApp.h"
#include "editor-core/host/ZANOptionsManager.h"
#include "editor-core/model/ZANFile.h"
#include "editor-core/model/ZANUndoList.h"
#include "platform/controls/MJControlClasses.h"
#include "platform/controls/MJTrackBarMessages.h"
#include "platform/controls/MJTreeCtrlMessages.h"
#include "platform/draw/MJSystemTables.h"
#include "platform/gui/MJInput.h"
#include "platform/gui/MJVirtualKeys.h"
#include "platform/gui/MJWindowManager.h"
#include "platform/gui/testing/MJDesktopCheckTools.h"
#include "ui/MJUIElementCommand.h"
#include "ui/MJUIManager.h"
#include "ui/MJUIStandardCommands.h"
#include "ui/MJUIStandardElementSource.h"

namespace
{
constexpr const char* FrameClass = "ZANShapeEditorCheck";

MJDesktopPumpOptions Loop()
{
    MJDesktopPumpOptions options;
    options.preTranslate = true;
    return options;
}

// The frame turns Ctrl+C and Ctrl+V into the standard commands of the page's
// panel, as the main window's accelerators do in the program.
class Frame : public MJWnd
{
public:
    bool PreTranslateMessage(MJMessage& msg) override
    {
        if (msg.message != MJMsg::KeyDown || !MJInput::IsKeyStateDown(MJVK::Control) ||
            m_panel == nullptr)
            return MJWnd::PreTranslateMessage(msg);
        int id = 0;
        if (msg.param == 'C')
            id = MJUIStandardCommand::EditCopy;
        else if (msg.param == 'V')
            id = MJUIStandardCommand::EditPaste;
        else
            return MJWnd::PreTranslateMessage(msg);
        MJUIElementCommand command;
        command.SetSourceGUID(MJUIStandardElementSource::ms_guid);
        command.SetId(id);
        MJUIEventNotification notification(&command, MJUIEventNotification::EventCommand);
        m_panel->ProcessUINotification(&notification);
        return true;
    }
    ZANShapeEditControl* m_panel = nullptr;
};

class ZANShapeEditorCheck : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(MJDesktopStart());
        MJRegisterControlClasses();
        ASSERT_TRUE(m_pictures.IsCreated());
        m_app.InitialiseHostServices();
        m_app.SetAppName("ZANShapeEditorCheck");
        ZANShapeObject::RegisterObjectType(m_app.GetObjectManager());
        ZANShapeOptions::RegisterObjectType(m_app.GetComponentManager());
        ZANBasicOptions::RegisterObjectType(m_app.GetComponentManager());
        m_app.GetOptionsManager().Initialise();

        MJDesktopRegisterFrameClass(FrameClass);
        ASSERT_TRUE(m_frame.CreateEx(0, FrameClass, "Definitions",
                                     MJWS::OverlappedWindow | MJWS::Visible,
                                     MJDrawRect(40, 40, 900, 600), nullptr));
        MJMessageQueue::SetMainWindow(&m_frame);
        m_view.Attach(new ZANObjectView);
        ASSERT_TRUE(m_view->CreateComponentWindow(m_frame.GetClientRect(), &m_frame, 1));
        m_view->AttachObserved(&m_file);
        MJDesktopSettle(10, Loop());
    }
    void TearDown() override
    {
        m_frame.m_panel = nullptr;
        MJMessageQueue::SetMainWindow(nullptr);
        if (m_view)
            m_view->DetachObserved();
        m_view.Free();
        m_frame.DestroyWindow();
        for (int i = m_file.GetTotalObjects(); i-- > 0;)
            m_file.GetObjectA(i)->CleanUp();
    }
    // The shape, named, becomes the project's first definition, in the tree.
    void Insert(ZANShapeObject* shape, const char* name)
    {
        MJAutoInterface2<ZANObject> held(shape);
        held->SetObjectName(name, nullptr);
        m_file.InsertObject(held, 0, nullptr);
        m_view->DetachObserved();
        m_view->AttachObserved(&m_file);
        MJDesktopSettle(10, Loop());
    }
    // The definition chosen in the tree with a real click: its editor, shown
    // (null when it did not open).
    ZANShapeEditControl* Open(ZANShapeObject* shape)
    {
        MJTVItemRect rect;
        rect.item = m_view->GetTree().GetDefinitionItem(shape);
        if (m_view->GetTree().SendMessage(MJTVM::GetItemRect, 1,
                                          reinterpret_cast<std::intptr_t>(&rect)) == 0)
            return nullptr;
        if (!MJDesktopClickAt(m_view->GetTree().ClientToScreen(MJDrawPoint(
                                  rect.rect.left + 4, (rect.rect.top + rect.rect.bottom) / 2)),
                              nullptr, Loop()))
            return nullptr;
        ZANShapeEditControl* panel = nullptr;
        MJDesktopPumpUntil(
            [&]
            {
                panel = dynamic_cast<ZANShapeEditControl*>(m_view->GetEditControl());
                return panel != nullptr && panel->GetShapeObject() == shape &&
                       panel->GetWnd()->IsWindowVisible();
            },
            Loop());
        if (panel == nullptr || panel->GetShapeObject() != shape)
            return nullptr;
        m_frame.m_panel = panel;
        return panel;
    }
    // The picture of the window's client area, saved under the name.
    void Picture(const MJWnd& window, const char* name)
    {
        MJDesktopSettle(10, Loop());
        const QImage shot = MJDesktopShoot();
        const MJDrawRect area = MJDesktopClientOnScreen(window);
        EXPECT_TRUE(
            m_pictures.Save(shot.copy(area.left, area.top, area.Width(), area.Height()), name));
    }
    // A drag of the button ("1" left, "2" middle) through the screen points.
    bool XdoDrag(const std::vector<MJDrawPoint>& points, const char* button = "1")
    {
        auto move = [&](const MJDrawPoint& p) {
            return MJDesktopXdo({"mousemove", QString::number(p.x), QString::number(p.y)}, Loop());
        };
        if (!move(points.front()) || !MJDesktopXdo({"mousedown", button}, Loop()))
            return false;
        for (size_t i = 1; i < points.size(); ++i)
            if (!move(points[i]))
                return false;
        return MJDesktopXdo({"mouseup", button}, Loop());
    }
    int Commands() { return m_file.GetUndoList().GetCurrentCommandIndex(); }
    std::string LastCommand()
    {
        return static_cast<const char*>(m_file.GetUndoList().GetCommandDescription(Commands() - 1));
    }

    MJUIManager m_manager;
    ZANEditorApp m_app;
    ZANFile m_file;
    Frame m_frame;
    MJAutoInterface2<ZANObjectView> m_view;
    MJDesktopPictures m_pictures{"ZANShapeEditorCheck"};
};

// A filled square of the size at (x, y) twips.
ZANShapeItemPolyCurve* AddSquare(ZANShapeItemList& list, double x, double y, double size,
                                 const char* name)
{
    auto* curve = new ZANShapeItemPolyCurve;
    auto contour = std::make_unique<ZANShapeItemPolyCurve::Contour>(ZANShapeItemPolyCurve::Contour{
        {0, x, y}, {0, x + size, y}, {0, x + size, y + size}, {0, x, y + size}});
    curve->InsertContour(0, contour, nullptr, 0);
    curve->SetName(MJString(name));
    ZANShapeLineStyle line;
    line.m_mask = ZANShapeLineStyle::PartAll;
    line.m_width = 40;
    line.m_colour = 0xFF000000u;
    curve->SetLineStyle(line, nullptr);
    MJAutoPtr2<ZANShapeItem> held(curve);
    list.InsertItem(held, list.GetTotalItems(), nullptr);
    return curve;
}
} // namespace

TEST_F(ZANShapeEditorCheck, ItemsAreRubberBandedNudgedCopiedAndPastedByRealInput)
{
    MJ_DESKTOP_SKIP_WITHOUT_XDOTOOL();

    auto* shape = new ZANShapeObject;
    ZANShapeItemPolyCurve* left = AddSquare(*shape->GetItemList(), -2000, -1000, 1600, "Left");
    ZANShapeItemPolyCurve* right = AddSquare(*shape->GetItemList(), 600, -1000, 1600, "Right");
    Insert(shape, "Squares");

    // The definition chosen in the tree with a real click opens its editor.
    ZANShapeEditControl* panel = Open(shape);
    ASSERT_NE(panel, nullptr);
    ZANShapeItemView& editor = panel->GetView();

    // A rubber band from above-left of both squares to below-right of them.
    const MJVEDisplayInfo& display = editor.GetDisplayInfo();
    const MJDrawPoint from =
        editor.ClientToScreen(display.ApplicationToView(MJDrawPoint(-2400, -1400)));
    const MJDrawPoint to =
        editor.ClientToScreen(display.ApplicationToView(MJDrawPoint(2600, 1000)));
    MJDesktopDrag(from, to, Loop());
    ASSERT_TRUE(
        MJDesktopPumpUntil([&] { return shape->GetItemSelection().GetTotal() == 2; }, Loop()));

    // Two presses of the right arrow: both move a pixel each time, one step
    // a press.
    const int before = Commands();
    ASSERT_TRUE(MJDesktopXdo({"key", "Right"}, Loop()));
    ASSERT_TRUE(MJDesktopXdo({"key", "Right"}, Loop()));
    ASSERT_TRUE(MJDesktopPumpUntil([&] { return Commands() == before + 2; }, Loop()));
    EXPECT_EQ(LastCommand(), "Move");
    EXPECT_EQ(left->GetTransformation().GetTranslation(), MJGeometry::MJPoint2D(40, 0));
    EXPECT_EQ(right->GetTransformation().GetTranslation(), MJGeometry::MJPoint2D(40, 0));

    // Copied and pasted: two copies, one paste offset right and down.
    ASSERT_TRUE(MJDesktopXdo({"key", "ctrl+c"}, Loop()));
    ASSERT_TRUE(MJDesktopXdo({"key", "ctrl+v"}, Loop()));
    ASSERT_TRUE(
        MJDesktopPumpUntil([&] { return shape->GetItemList()->GetTotalItems() == 4; }, Loop()));
    EXPECT_EQ(LastCommand(), "Paste");
    ASSERT_EQ(shape->GetItemSelection().GetTotal(), 2);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(shape->GetItemSelection().GetItem(i)->GetTransformation().GetTranslation(),
                  MJGeometry::MJPoint2D(240, 200));

    // The editor with its item tree, pictured.
    panel->ToggleTree();
    MJDesktopSettle(10, Loop());
    ASSERT_TRUE(panel->GetTree().IsWindowVisible());
    EXPECT_EQ(panel->GetTree().GetCount(), 4u);
    const QImage shot = MJDesktopShoot();
    const MJDrawRect area = MJDesktopClientOnScreen(*panel->GetWnd());
    EXPECT_TRUE(m_pictures.Save(shot.copy(area.left, area.top, area.Width(), area.Height()),
                                "shape-editor.png"));
    // Ink of the squares' outlines shows in the view.
    const MJDrawRect canvas = MJDesktopClientOnScreen(editor);
    EXPECT_GT(MJDesktopCount(shot, canvas, &MJDesktopIsInk), 100);
}

TEST_F(ZANShapeEditorCheck, AFreeHandStrokeIsDrawnRefittedFromItsSliderAndMorphedByRealInput)
{
    MJ_DESKTOP_SKIP_WITHOUT_XDOTOOL();

    auto* shape = new ZANShapeObject;
    Insert(shape, "Strokes");
    ZANShapeEditControl* panel = Open(shape);
    ASSERT_NE(panel, nullptr);
    ZANShapeItemView& editor = panel->GetView();
    const MJVEDisplayInfo& display = editor.GetDisplayInfo();
    auto screen = [&](int x, int y)
    { return editor.ClientToScreen(display.ApplicationToView(MJDrawPoint(x, y))); };

    // The pen chosen with Control held opens its "Tool Properties".
    ASSERT_TRUE(MJDesktopClickAt(screen(0, 5000), nullptr, Loop()));
    ASSERT_TRUE(MJDesktopXdo({"keydown", "ctrl"}, Loop()));
    ASSERT_TRUE(MJDesktopPumpUntil([] { return MJInput::IsKeyDown(MJVK::Control); }, Loop()));
    MJAutoPtr2<MJVETool> chosen(new ZANShapeToolPen(&editor));
    editor.SetShapeTool(chosen);
    auto* pen = dynamic_cast<ZANShapeToolPen*>(editor.GetShapeTool());
    ASSERT_NE(pen, nullptr);
    ASSERT_NE(pen->GetPropertiesWindow(), nullptr);
    ASSERT_TRUE(
        MJDesktopPumpUntil([&] { return pen->GetPropertiesWindow()->IsVisible(); }, Loop()));
    Picture(editor, "stroke-before.png");
    m_pictures.Save(MJDesktopShoot(), "pen-tool-properties.png");

    // A wavy stroke drawn by mouse moves below the window, Control still
    // held: the pen stays.
    std::vector<MJDrawPoint> stroke;
    for (int i = 0; i <= 24; ++i)
        stroke.push_back(
            screen(-5000 + 400 * i, 3600 + static_cast<int>(std::lround(500 * std::sin(i * 0.5)))));
    ASSERT_TRUE(XdoDrag(stroke));
    ASSERT_TRUE(MJDesktopXdo({"keyup", "ctrl"}, Loop()));
    ASSERT_TRUE(
        MJDesktopPumpUntil([&] { return shape->GetItemList()->GetTotalItems() == 1; }, Loop()));
    EXPECT_EQ(Commands(), 1);
    EXPECT_EQ(LastCommand(), "Draw Shape");
    ASSERT_EQ(editor.GetShapeTool(), pen);
    EXPECT_GT(pen->GetSamples().GetCount(), 10);
    ZANShapeItemPolyCurve* drawn = pen->GetCurveItem();
    ASSERT_NE(drawn, nullptr);
    Picture(editor, "stroke-after.png");

    // The smoothness slider's thumb dragged to its far end: the stroke is
    // fitted again in place, one step for the whole drag.
    MJWnd* page = pen->GetPropertiesWindow()->GetPage(0);
    MJWnd* slider = page->GetDlgItem(ZANShapeToolPageInterpolation::ms_smoothness_id);
    MJDrawRect thumb;
    slider->SendMessage(MJTBM::GetThumbRect, 0, reinterpret_cast<std::intptr_t>(&thumb));
    const MJDrawRect track = slider->GetClientRect();
    const int y = (thumb.top + thumb.bottom) / 2;
    ASSERT_TRUE(XdoDrag({slider->ClientToScreen(MJDrawPoint((thumb.left + thumb.right) / 2, y)),
                         slider->ClientToScreen(MJDrawPoint(track.Width() * 2 / 3, y)),
                         slider->ClientToScreen(MJDrawPoint(track.right + 20, y))}));
    ASSERT_TRUE(MJDesktopPumpUntil([&] { return Commands() == 2; }, Loop()));
    EXPECT_EQ(pen->GetInterpolationSettings().m_smoothness, 100);
    ASSERT_EQ(shape->GetItemList()->GetTotalItems(), 1);
    auto* refitted = dynamic_cast<ZANShapeItemPolyCurve*>(shape->GetItemList()->GetItem(0));
    EXPECT_NE(refitted, drawn);
    Picture(editor, "stroke-refitted.png");

    // The morph tool over the selected stroke; a brush dragged across it with
    // the middle button moves its middle and commits one "Morph shape".
    shape->GetItemSelection().Select(refitted, false);
    MJAutoPtr2<MJVETool> morph(new ZANShapeToolMorph(&editor));
    editor.SetShapeTool(morph);
    MJDesktopSettle(10, Loop());
    auto* tool = dynamic_cast<ZANShapeToolMorph*>(editor.GetShapeTool());
    ASSERT_NE(tool, nullptr);
    ASSERT_EQ(tool->GetTotalRecords(), 1);
    std::vector<MJDrawPoint> brush;
    for (int i = 0; i <= 8; ++i)
        brush.push_back(screen(0, 3000 + 150 * i));
    ASSERT_TRUE(XdoDrag(brush, "2"));
    ASSERT_TRUE(MJDesktopPumpUntil([&] { return Commands() == 3; }, Loop()));
    EXPECT_EQ(LastCommand(), "Morph shape");
    EXPECT_TRUE(tool->IsMorphed());
    Picture(editor, "stroke-morphed.png");
    editor.SetDefaultShapeTool();
}

TEST_F(ZANShapeEditorCheck, ACornerIsDraggedByItsNodeAndTheContourOpenedFromTheMenu)
{
    MJ_DESKTOP_SKIP_WITHOUT_XDOTOOL();
    ZANShapeUIElementSource::Register();

    auto* shape = new ZANShapeObject;
    ZANShapeItemPolyCurve* box = AddSquare(*shape->GetItemList(), -1000, -1000, 2000, "Box");
    Insert(shape, "Box");
    ZANShapeEditControl* panel = Open(shape);
    ASSERT_NE(panel, nullptr);
    ZANShapeItemView& editor = panel->GetView();
    MJVEGridSettings grid = editor.GetGridSettings();
    grid.SetSnapEnabled(false);
    editor.SetGridSettings(grid);
    const MJVEDisplayInfo& display = editor.GetDisplayInfo();
    const auto screen = [&](int x, int y)
    { return editor.ClientToScreen(display.ApplicationToView(MJDrawPoint(x, y))); };

    // Opened from the tree, the square is not outlined; the pointer resting
    // on it outlines it, and gone from there straight to the tree it leaves
    // no outline behind.
    const auto canvas = [&]
    {
        MJDesktopSettle(10, Loop());
        const MJDrawRect c = MJDesktopClientOnScreen(editor);
        return MJDesktopShoot().copy(c.left, c.top, c.Width(), c.Height());
    };
    const auto moveTo = [&](MJDrawPoint p) {
        return MJDesktopXdo({"mousemove", QString::number(p.x), QString::number(p.y)}, Loop());
    };
    const QImage plain = canvas();
    ASSERT_TRUE(moveTo(screen(100, 100)));
    EXPECT_TRUE(canvas() != plain) << "no outline round the square under the pointer";
    ASSERT_TRUE(moveTo(m_view->GetTree().ClientToScreen(MJDrawPoint(10, 10))));
    EXPECT_TRUE(canvas() == plain) << "an outline stayed behind the pointer";

    // A click inside selects the square and brings up its point nodes.
    ASSERT_TRUE(MJDesktopClickAt(screen(0, 0), nullptr, Loop()));
    ASSERT_TRUE(
        MJDesktopPumpUntil([&] { return shape->GetItemSelection().GetTotal() == 1; }, Loop()));

    // The top right corner dragged 20 pixels right and 10 down.
    const MJDrawPoint from = screen(1000, -1000);
    const MJDrawPoint to(from.x + 20, from.y + 10);
    const MJDrawPoint fromView = display.ViewToApplication(editor.ScreenToClient(from));
    const MJDrawPoint toView = display.ViewToApplication(editor.ScreenToClient(to));
    const int before = Commands();
    MJDesktopDrag(from, to, Loop());
    ASSERT_TRUE(MJDesktopPumpUntil([&] { return Commands() == before + 1; }, Loop()));
    EXPECT_EQ(LastCommand(), "Edit Box");
    // Within a pixel: the press is measured where the node lies.
    EXPECT_NEAR(box->GetPoint(0, 1).x, 1000.0 + toView.x - fromView.x, 20.0);
    EXPECT_NEAR(box->GetPoint(0, 1).y, -1000.0 + toView.y - fromView.y, 20.0);
    ASSERT_EQ(box->GetPointSelection().GetTotal(), 1);
    EXPECT_EQ(box->GetPointSelection().GetItem(0), (ZANShapeItemPolyCurve::PointRef{box, 0, 1}));

    // The context menu of the selected corner: "Open Contour", clicked.
    std::vector<bool> enabled;
    ASSERT_TRUE(ZANCheckChooseFromContextMenu(to, {"Open Contour"}, enabled, Loop()));
    EXPECT_EQ(enabled, std::vector<bool>{true});

    ASSERT_TRUE(MJDesktopPumpUntil([&] { return Commands() == before + 2; }, Loop()));
    EXPECT_EQ(LastCommand(), "Open Contour");
    // The dragged corner ends the contour, open; the corner after it starts.
    ASSERT_EQ(box->GetTotalPoints(0), 4);
    EXPECT_TRUE(box->IsContourOpen(0));
    EXPECT_NEAR(box->GetPoint(0, 3).x, 1000.0 + toView.x - fromView.x, 20.0);
    EXPECT_EQ(box->GetPoint(0, 0).x, 1000.0);
    EXPECT_EQ(box->GetPoint(0, 0).y, 1000.0);

    MJDesktopSettle(10, Loop());
    const QImage shot = MJDesktopShoot();
    const MJDrawRect area = MJDesktopClientOnScreen(*panel->GetWnd());
    EXPECT_TRUE(m_pictures.Save(shot.copy(area.left, area.top, area.Width(), area.Height()),
                                "shape-edit-nodes.png"));
    EXPECT_GT(MJDesktopCount(shot, MJDesktopClientOnScreen(editor), &MJDesktopIsInk), 100);
}
