// The image, graduated fill and shape tools on the stage in a window on a real
// display, worked with real mouse and key input through the X server
// (xdotool): a fill dragged out live and one centred with Ctrl, a picture
// placed with a click and its file chosen, a square dragged with Shift and a
// polyline clicked and finished with a right click; each one undo step; and a
// shape double-clicked, edited in place (a corner dragged) and left with a
// click outside it. The
// stage is pictured as a PNG (in the check's picture folder, whose path is
// printed), the shapes beside their published movie.
// Run under xvfb-run (ctest does when it is installed).

#include <gtest/gtest.h>

#include <QImage>

#include <filesystem>
#include <memory>
#include <string>

#include "basic-objects/objects/ZANGraduatedFillCreatorTool.h"
#include "basic-objects/objects/ZANImageCreatorTool.h"
#include "basic-objects/shape/ZANShapeCreatorTool.h"
#include "basic-objects/shape/ZANShapeEditInPlaceTool.h"
#include "basic-objects/shape/ZANShapeItemPolyCurve.h"
#include "basic-objects/shape/ZANShapeObject.h"
#include "basic-objects/shape/ZANShapeOptions.h"
#include "basic-objects/shape/ZANShapeToolPolyLine.h"
#include "basic-objects/shape/ZANShapeToolSelection.h"
#include "editor-basic/views/ZANFrameView.h"
#include "editor-core/host/ZANEditorApp.h"
#include "editor-core/host/ZANOptionsManager.h"
#include "editor-core/model/ZANFile.h"
#include "editor-core/model/ZANPlacement.h"
#include "editor-core/model/ZANScene.h"
#include "editor-core/model/ZANTimeline.h"
#include "editor-core/model/ZANUndoList.h"
#include "platform/controls/MJControlClasses.h"
#include "platform/draw/MJBitmap.h"
#include "platform/draw/MJSystemTables.h"
#include "platform/gui/MJDialogService.h"
#include "platform/gui/MJInput.h"
#include "platform/gui/MJVirtualKeys.h"
#include "platform/gui/MJWindowManager.h"
#include "platform/gui/testing/MJDesktopCheckTools.h"

namespace
{
constexpr const char* FrameClass = "ZANBasicObjectsStageCheck";

class ZANBasicObjectsStageCheck : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(MJDesktopStart());
        MJRegisterControlClasses();
        ASSERT_TRUE(m_pictures.IsCreated());
        m_app.InitialiseHostServices();
        m_app.SetAppName("ZANBasicObjectsStageCheck");
        ZANShapeOptions::RegisterObjectType(m_app.GetComponentManager());
        m_app.GetOptionsManager().Initialise();
        m_timeline = m_file.GetScene(0)->GetTimeline();
        m_timeline->GetFrameSelection().Select(0, 0);

        MJDesktopRegisterFrameClass(FrameClass);
        ASSERT_TRUE(m_frame.CreateEx(0, FrameClass, "Stage", MJWS::OverlappedWindow | MJWS::Visible,
                                     MJDrawRect(40, 40, 840, 640), nullptr));
        m_view.Attach(new ZANFrameView);
        ASSERT_TRUE(m_view->CreateComponentWindow(m_frame.GetClientRect(), &m_frame, 1));
        m_view->AttachObserved(&m_file);
        m_view->Attach(m_timeline);
        MJDialogService::SetScript(&m_dialogs);
        MJDesktopSettle();
    }
    void TearDown() override
    {
        MJDialogService::SetScript(nullptr);
        if (m_view)
        {
            m_view->Detach(m_timeline);
            m_view->DetachObserved();
        }
        m_view.Free();
        m_frame.DestroyWindow();
    }

    void UseTool(MJVETool* tool)
    {
        MJAutoPtr2<MJVETool> held(tool);
        m_view->SetViewTool(held);
        MJDesktopSettle();
    }
    // A movie point (twips) on the screen.
    MJDrawPoint ToScreen(int x, int y) const
    {
        return m_view->ClientToScreen(m_view->GetDisplayInfo().ApplicationToView({x, y}));
    }
    int Commands() { return m_file.GetUndoList().GetTotalCommands(); }
    std::string Command(int index)
    {
        return static_cast<const char*>(m_file.GetUndoList().GetCommandDescription(index));
    }
    std::string LastCommand()
    {
        return static_cast<const char*>(m_file.GetUndoList().GetCommandDescription(Commands() - 1));
    }
    MJAutoInterface2<ZANObjectInstance> NewestInstance()
    {
        return m_timeline->GetObjectInstance(m_timeline->GetTotalObjectInstances() - 1);
    }
    // The bounds and the place of the newest definition's instance, in twips.
    MJDrawRect Newest()
    {
        MJAutoInterface2<ZANObjectInstance> instance =
            m_timeline->GetObjectInstance(m_timeline->GetTotalObjectInstances() - 1);
        const MJGeometry::MJPoint2D at =
            instance->FindPreviousPlacement(0)->GetTransformation2D().Transform(
                MJGeometry::MJPoint2D(0, 0));
        const MJDrawRect box = instance->GetObjectA()->GetBoundingRectTwips();
        return box.Offset(static_cast<int>(at.x), static_cast<int>(at.y));
    }
    // Waits until the screen shows the colour (within 24 a channel) there.
    bool Shows(MJDrawPoint screen, MJColour colour, QImage& shot)
    {
        return MJDesktopPumpUntil(
            [&]
            {
                shot = MJDesktopShoot();
                const MJColour seen = MJDesktopPixelAt(shot, screen.x, screen.y);
                for (int shift = 0; shift < 24; shift += 8)
                    if (std::abs(int((seen >> shift) & 0xFF) - int((colour >> shift) & 0xFF)) > 24)
                        return false;
                return true;
            });
    }
    bool Drag(MJDrawPoint from, MJDrawPoint to, const char* held = nullptr)
    {
        QStringList arguments;
        if (held != nullptr)
            arguments << "keydown" << held;
        arguments << "mousemove" << QString::number(from.x) << QString::number(from.y)
                  << "mousedown"
                  << "1";
        for (int step = 1; step <= 6; ++step)
            arguments << "mousemove" << QString::number(from.x + (to.x - from.x) * step / 6)
                      << QString::number(from.y + (to.y - from.y) * step / 6) << "sleep"
                      << "0.05";
        arguments << "mouseup"
                  << "1";
        // The key comes up only once the release has been handled: the tool
        // reads the key as it is when it handles the release, and a loaded
        // machine can leave that until after both have arrived.
        if (held == nullptr)
            return MJDesktopXdo(arguments);
        if (!MJDesktopXdo(arguments) ||
            !MJDesktopPumpUntil([] { return !MJInput::IsKeyDown(MJVK::LButton); }))
            return false;
        MJDesktopSettle();
        return MJDesktopXdo({"keyup", held});
    }

    ZANEditorApp m_app;
    ZANFile m_file;
    ZANTimeline* m_timeline = nullptr;
    MJWnd m_frame;
    MJAutoInterface2<ZANFrameView> m_view;
    MJDialogScript m_dialogs;
    MJDesktopPictures m_pictures{"ZANBasicObjectsStageCheck"};
};

// The newest instance's place and its one poly-curve item.
MJGeometry::MJPoint2D Origin(const MJAutoInterface2<ZANObjectInstance>& instance)
{
    return instance->FindPreviousPlacement(0)->GetTransformation2D().Transform(
        MJGeometry::MJPoint2D(0, 0));
}
ZANShapeItemPolyCurve* OnlyCurve(const MJAutoInterface2<ZANObjectInstance>& instance)
{
    auto* shape = dynamic_cast<ZANShapeObject*>(instance->GetObjectA().Get());
    if (shape == nullptr || shape->GetItemList()->GetTotalItems() != 1)
        return nullptr;
    return dynamic_cast<ZANShapeItemPolyCurve*>(shape->GetItemList()->GetItem(0));
}
} // namespace

TEST_F(ZANBasicObjectsStageCheck, FillsAndAPictureAreMadeOnTheStageWithRealInput)
{
    MJ_DESKTOP_SKIP_WITHOUT_XDOTOOL();
    ASSERT_EQ(m_view->GetDisplayInfo().m_zoom, 500) << "20 twips to the pixel";

    // A fill dragged from (1000, 1000) to (5000, 3000) twips: made live as one
    // step, red on the left to green on the right.
    UseTool(new ZANGraduatedFillCreatorTool(m_view.Get()));
    ASSERT_TRUE(Drag(ToScreen(1000, 1000), ToScreen(5000, 3000)));
    ASSERT_TRUE(MJDesktopPumpUntil([&] { return Commands() == 1; }));
    EXPECT_EQ(LastCommand(), "Create Graduate Fill");
    EXPECT_EQ(Newest(), MJDrawRect(1000, 1000, 5000, 3000));
    QImage shot;
    EXPECT_TRUE(Shows(ToScreen(1100, 2000), MJRGB(255, 0, 0), shot)) << "the fill's left end";
    EXPECT_TRUE(Shows(ToScreen(4900, 2000), MJRGB(0, 255, 0), shot)) << "the fill's right end";

    // With Ctrl the drag's start is the centre.
    UseTool(new ZANGraduatedFillCreatorTool(m_view.Get()));
    ASSERT_TRUE(Drag(ToScreen(4000, 6000), ToScreen(5000, 6600), "ctrl"));
    ASSERT_TRUE(MJDesktopPumpUntil([&] { return Commands() == 2; }));
    EXPECT_EQ(Newest(), MJDrawRect(3000, 5400, 5000, 6600));

    // A click with the image tool, then the picture chosen: at its own size
    // (40 x 20 pixels) at the click.
    MJBitmap picture(40, 20);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x)
            picture.SetPixel(x, y, x < 20 ? MJRGB(0, 0, 255) : MJRGB(255, 200, 0));
    const std::string file = m_pictures.Join("picture.png");
    ASSERT_TRUE(picture.SavePNG(file));
    MJFileDialogAnswer chosen;
    chosen.ok = true;
    chosen.paths = {file};
    m_dialogs.AnswerFileDialog(chosen);
    UseTool(new ZANImageCreatorTool(m_view.Get()));
    ASSERT_TRUE(MJDesktopClickAt(ToScreen(6000, 1000)));
    ASSERT_TRUE(MJDesktopPumpUntil([&] { return Commands() == 3; }));
    EXPECT_EQ(LastCommand(), "Create Image");
    EXPECT_EQ(Newest(), MJDrawRect(6000, 1000, 6800, 1400));
    EXPECT_TRUE(Shows(ToScreen(6010, 1010), MJRGB(0, 0, 255), shot)) << "the picture's top left";
    EXPECT_TRUE(Shows(ToScreen(6770, 1370), MJRGB(255, 200, 0), shot))
        << "the picture's bottom right";

    const MJDrawRect stage = MJDesktopClientOnScreen(*m_view);
    EXPECT_TRUE(m_pictures.Save(shot.copy(stage.left, stage.top, stage.Width(), stage.Height()),
                                "stage.png"));

    // One undo takes the picture, its instance and its hold away at once.
    m_file.GetUndoList().UndoCommand();
    EXPECT_EQ(m_timeline->GetTotalObjectInstances(), 2);
}

TEST_F(ZANBasicObjectsStageCheck, ShapeToolsDrawASquareAndAPolylineWithRealInput)
{
    MJ_DESKTOP_SKIP_WITHOUT_XDOTOOL();
    ASSERT_EQ(m_view->GetDisplayInfo().m_zoom, 500) << "20 twips to the pixel";
    // New shapes are filled red.
    const std::uint32_t red = 0xFF0000FFu;
    ZANShapeOptions::GetShapeOptions()->GetCurrentFillStyle().Set(
        ZANShapeFillStyle::KindSolid, &red, nullptr, nullptr, nullptr, nullptr);

    // The rectangle tool dragged from (1000, 1000) to (5000, 3000) twips with
    // Shift: a square of the drag's height, centred across it.
    UseTool(new ZANShapeCreatorTool(m_timeline, m_view.Get()));
    ASSERT_TRUE(Drag(ToScreen(1000, 1000), ToScreen(5000, 3000), "shift"));
    ASSERT_TRUE(MJDesktopPumpUntil([&] { return Commands() == 1; }));
    EXPECT_EQ(Command(0), "Draw Shape");
    MJAutoInterface2<ZANObjectInstance> square = NewestInstance();
    EXPECT_STREQ(static_cast<const char*>(square->GetObjectA()->GetObjectName()), "Rectangle 1");
    EXPECT_EQ(Origin(square).x, 3000);
    EXPECT_EQ(Origin(square).y, 2000);
    ZANShapeItemPolyCurve* curve = OnlyCurve(square);
    ASSERT_NE(curve, nullptr);
    EXPECT_EQ(curve->GetControlBoundingRect(), MJDrawRect(-1000, -1000, 1000, 1000));
    EXPECT_EQ(dynamic_cast<ZANShapeCreatorTool*>(m_view->GetViewTool()), nullptr)
        << "the stage's own tool is back";
    QImage shot;
    EXPECT_TRUE(Shows(ToScreen(3000, 2000), MJRGB(255, 0, 0), shot)) << "the square's middle";
    EXPECT_TRUE(Shows(ToScreen(1500, 2000), MJRGB(255, 255, 255), shot)) << "left of the square";

    // The polyline tool: the first segment dragged out, a click for the third
    // point, and a right click.
    UseTool(new ZANShapeToolPolyLine(m_timeline, m_view.Get()));
    ASSERT_TRUE(Drag(ToScreen(6000, 1000), ToScreen(8000, 1000)));
    ASSERT_TRUE(MJDesktopPumpUntil([&] { return Commands() == 2; }));
    ASSERT_TRUE(MJDesktopClickAt(ToScreen(8000, 3000)));
    ASSERT_TRUE(MJDesktopPumpUntil([&] { return Commands() == 3; }));
    ASSERT_TRUE(MJDesktopXdo({"mousemove", QString::number(ToScreen(8000, 3000).x),
                              QString::number(ToScreen(8000, 3000).y), "click", "3"}));
    ASSERT_TRUE(MJDesktopPumpUntil(
        [&] { return dynamic_cast<ZANShapeToolPolyLine*>(m_view->GetViewTool()) == nullptr; }));
    EXPECT_EQ(Command(1), "Create Polyline");
    EXPECT_EQ(Command(2), "Add Polyline Point");
    MJAutoInterface2<ZANObjectInstance> line = NewestInstance();
    EXPECT_EQ(Origin(line).x, 7000);
    EXPECT_EQ(Origin(line).y, 1000);
    curve = OnlyCurve(line);
    ASSERT_NE(curve, nullptr);
    ASSERT_EQ(curve->GetTotalPoints(0), 3);
    const auto at = [&](int i)
    {
        const ZANShapeItemPolyCurve::Point& p = curve->GetPoint(0, i);
        return MJDrawPoint(static_cast<int>(p.x), static_cast<int>(p.y));
    };
    EXPECT_EQ(at(0), MJDrawPoint(-1000, 0));
    EXPECT_EQ(at(1), MJDrawPoint(1000, 0));
    EXPECT_EQ(at(2), MJDrawPoint(1000, 2000));
    EXPECT_EQ(curve->GetPoint(0, 2).GetKind(), ZANShapeItemPolyCurve::KindOpenEnd);
    const auto& selection = m_timeline->GetObjectInstanceSelection();
    ASSERT_EQ(selection.GetTotalItems(), 1);
    EXPECT_EQ(selection.GetItem(0).Get(), line.Get());
    // The line's 5 pixels of ink along its first segment and down its second.
    MJDesktopSettle();
    shot = MJDesktopShoot();
    for (const auto& [x, y] : {std::pair{7000, 1000}, {8000, 2000}})
    {
        const MJDrawPoint p = ToScreen(x, y);
        EXPECT_GE(
            MJDesktopCount(shot, MJDrawRect(p.x - 3, p.y - 3, p.x + 4, p.y + 4), MJDesktopIsInk),
            10)
            << x << "," << y;
    }

    const MJDrawRect stage = MJDesktopClientOnScreen(*m_view);
    EXPECT_TRUE(m_pictures.Save(shot.copy(stage.left, stage.top, stage.Width(), stage.Height()),
                                "shapes.png"));
    EXPECT_TRUE(m_file.PublishPreview(m_pictures.Join("shapes.swf").c_str(), nullptr, nullptr,
                                      ZANFile::PublishModePreview));
    EXPECT_TRUE(std::filesystem::exists(m_pictures.Join("shapes.swf")));

    // Undo takes the last point, then the rest of the polyline at once.
    m_file.GetUndoList().UndoCommand();
    EXPECT_EQ(curve->GetTotalPoints(0), 2);
    m_file.GetUndoList().UndoCommand();
    EXPECT_EQ(m_timeline->GetTotalObjectInstances(), 1);
}

TEST_F(ZANBasicObjectsStageCheck, AShapeIsEditedInPlaceUntilAClickOutsideIt)
{
    MJ_DESKTOP_SKIP_WITHOUT_XDOTOOL();
    // A square dragged out with the rectangle tool, selected when made.
    UseTool(new ZANShapeCreatorTool(m_timeline, m_view.Get()));
    ASSERT_TRUE(Drag(ToScreen(2000, 2000), ToScreen(4000, 4000)));
    ASSERT_TRUE(MJDesktopPumpUntil([&] { return Commands() == 1; }));
    ASSERT_EQ(m_timeline->GetObjectInstanceSelection().GetTotalItems(), 1);
    MJAutoInterface2<ZANObjectInstance> instance = NewestInstance();
    auto* shape = dynamic_cast<ZANShapeObject*>(instance->GetObjectA().Get());
    ASSERT_NE(shape, nullptr);
    ZANShapeItem* square = shape->GetItemList()->GetItem(0);

    // A real double click on the shape runs the stage's default command: the
    // shape's items are edited on the stage, the square selected.
    const MJDrawPoint middle = ToScreen(3000, 3000);
    ASSERT_TRUE(MJDesktopXdo({"mousemove", QString::number(middle.x), QString::number(middle.y)}));
    MJDesktopSettle(10);
    ASSERT_TRUE(MJDesktopXdo({"click", "--repeat", "2", "--delay", "80", "1"}));
    ASSERT_TRUE(MJDesktopPumpUntil(
        [&] { return dynamic_cast<ZANShapeEditInPlaceTool*>(m_view->GetViewTool()) != nullptr; }));
    auto* inPlace = dynamic_cast<ZANShapeEditInPlaceTool*>(m_view->GetViewTool());
    EXPECT_NE(dynamic_cast<ZANShapeToolSelection*>(inPlace->GetShapeTool()), nullptr);
    ASSERT_EQ(shape->GetItemSelection().GetTotal(), 1);
    EXPECT_EQ(shape->GetItemSelection().GetItem(0), square);

    // The square's lower right corner dragged on the stage, inside the
    // editing: one step, and the corner follows the mouse.
    const int before = Commands();
    const MJDrawRect was = square->GetUntransformedBoundingRect(nullptr);
    ASSERT_TRUE(Drag(ToScreen(4000, 4000), ToScreen(5000, 5000)));
    ASSERT_TRUE(MJDesktopPumpUntil([&] { return Commands() == before + 1; }));
    EXPECT_EQ(LastCommand().rfind("Edit", 0), 0u) << LastCommand();
    const MJDrawRect now = square->GetUntransformedBoundingRect(nullptr);
    EXPECT_EQ(now.left, was.left);
    EXPECT_EQ(now.top, was.top);
    EXPECT_NEAR(now.right - was.right, 1000, 20);
    EXPECT_NEAR(now.bottom - was.bottom, 1000, 20);
    {
        MJDesktopSettle(10);
        const QImage shot = MJDesktopShoot();
        const MJDrawRect stage = MJDesktopClientOnScreen(*m_view);
        EXPECT_TRUE(m_pictures.Save(shot.copy(stage.left, stage.top, stage.Width(), stage.Height()),
                                    "in-place.png"));
    }

    // A click inside the shape's box keeps the editing; one outside ends it.
    ASSERT_TRUE(MJDesktopClickAt(ToScreen(3000, 3000)));
    EXPECT_NE(dynamic_cast<ZANShapeEditInPlaceTool*>(m_view->GetViewTool()), nullptr);
    ASSERT_TRUE(MJDesktopClickAt(ToScreen(7000, 5000)));
    EXPECT_TRUE(MJDesktopPumpUntil(
        [&] { return dynamic_cast<ZANShapeEditInPlaceTool*>(m_view->GetViewTool()) == nullptr; }));
}
