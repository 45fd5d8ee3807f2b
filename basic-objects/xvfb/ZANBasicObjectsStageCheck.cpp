// The image and graduated fill tools on the stage in a window on a real
// display, worked with real mouse and key input through the X server
// (xdotool): a fill dragged out live and one centred with Ctrl, a picture
// placed with a click and its file chosen; each one undo step. The stage is
// pictured as a PNG (in the check's picture folder, whose path is printed).
// Run under xvfb-run (ctest does when it is installed).

#include <gtest/gtest.h>

#include <QImage>

#include <memory>
#include <string>

#include "basic-objects/objects/ZANGraduatedFillCreatorTool.h"
#include "basic-objects/objects/ZANImageCreatorTool.h"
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
        m_app.GetOptionsManager().Initialise();
        m_timeline = m_file.GetScene(0)->GetTimeline();
        m_timeline->GetFrameSelection().Select(0, 0);

        MJWindowClass frameClass;
        frameClass.name = FrameClass;
        frameClass.background = MJSysColour::BtnFace;
        MJWindowManager::RegisterClass(frameClass);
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
    std::string LastCommand()
    {
        return static_cast<const char*>(m_file.GetUndoList().GetCommandDescription(Commands() - 1));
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
        if (held != nullptr)
            arguments << "keyup" << held;
        return MJDesktopXdo(arguments);
    }

    ZANEditorApp m_app;
    ZANFile m_file;
    ZANTimeline* m_timeline = nullptr;
    MJWnd m_frame;
    MJAutoInterface2<ZANFrameView> m_view;
    MJDialogScript m_dialogs;
    MJDesktopPictures m_pictures{"ZANBasicObjectsStageCheck"};
};
} // namespace

TEST_F(ZANBasicObjectsStageCheck, FillsAndAPictureAreMadeOnTheStageWithRealInput)
{
    if (MJDesktopXdotool().isEmpty())
        GTEST_SKIP() << "xdotool is not installed";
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
