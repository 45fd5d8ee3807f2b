// Opens the stage in a window on a real display through the desktop back-end
// and works it with real mouse and key input through the X server
// (xdotool): a zoom is typed into the stage's zoom field, an instance is
// dragged to another place (one "Move" command named after it) and turned
// with one of its rotate handles (one "Rotate" command). The stage, its
// zoom field showing "200%" in the corner, is pictured as a PNG (in the
// check's picture folder, whose path is printed).
// Run under xvfb-run (ctest does when it is installed).

#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>
#include <QStandardPaths>

#include <cmath>
#include <memory>
#include <string>

#include "editor-basic/views/ZANFrameView.h"
#include "editor-core/host/ZANEditorApp.h"
#include "editor-core/host/ZANOptionsManager.h"
#include "editor-core/model/ZANFile.h"
#include "editor-core/model/ZANUndoList.h"
#include "editor-core/model/tests/ZANDrawTestTypes.h"
#include "editor-core/vector/ZANResizeNode.h"
#include "editor-core/vector/ZANSelectionTool.h"
#include "platform/controls/MJControlClasses.h"
#include "platform/controls/MJEdit.h"
#include "platform/draw/MJSystemTables.h"
#include "platform/gui/MJWindowManager.h"
#include "platform/gui/testing/MJDesktopCheckTools.h"

namespace
{
constexpr const char* FrameClass = "ZANFrameViewCheck";

// The program's loop offers each message to the windows' pre-translation
// first: the zoom field takes its keys there.
const MJDesktopPumpOptions Loop = []
{
    MJDesktopPumpOptions options;
    options.preTranslate = true;
    return options;
}();

// A scene of 300 by 200 pixels in the check's file.
class CheckTimeline : public ZANInstanceTestTimeline
{
public:
    explicit CheckTimeline(ZANFile* file) : ZANInstanceTestTimeline(10), m_file(file)
    {
        GetFrameSelection().Select(0, 0);
    }
    ZANFile* GetFile() override { return m_file; }
    MJDrawSize GetMovieSize() override { return MJDrawSize(300, 200); }
    MJDrawRect GetMovieBoundingRect() override { return MJDrawRect(-200, -200, 500, 400); }

private:
    ZANFile* m_file;
};

class ZANFrameViewCheck : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(MJDesktopStart());
        MJRegisterControlClasses();
        ASSERT_TRUE(m_pictures.IsCreated());
        m_xdotool = QStandardPaths::findExecutable("xdotool");
        m_app.InitialiseHostServices();
        m_app.SetAppName("ZANFrameViewCheck");
        m_app.GetOptionsManager().Initialise();

        m_object.Attach(new ZANDrawTestObject);
        m_object->SetObjectName("Box", nullptr);
        m_object->m_rect = MJDrawRect(0, 0, 1200, 800); // 60 x 40 pixels at 100 %
        m_object->m_modes = ZANResizeNode::ms_width_resize | ZANResizeNode::ms_height_resize;
        m_file.InsertObject(MJAutoInterface2<ZANObject>(m_object), 0, nullptr);
        m_timeline = std::make_unique<CheckTimeline>(&m_file);
        MJAutoInterface2<ZANEffect> effect(new ZANDrawTestEffect);
        ZANAddKey(effect, 0, ZANTranslation(1000, 1000));
        effect->SetEffectLength(10, nullptr);
        m_instance =
            ZANPlaceInstance(*m_timeline, MJAutoInterface2<ZANObject>(m_object), effect, "Box");
        ZANObjectInstanceDrawMode still;
        still.SetType(ZANObjectInstanceDrawMode::Static);
        m_instance->SetDrawMode(still, nullptr);

        MJDesktopRegisterFrameClass(FrameClass);
        ASSERT_TRUE(m_frame.CreateEx(0, FrameClass, "Stage", MJWS::OverlappedWindow | MJWS::Visible,
                                     MJDrawRect(60, 60, 560, 460), nullptr));
        m_view.Attach(new ZANFrameView);
        ASSERT_TRUE(m_view->CreateComponentWindow(m_frame.GetClientRect(), &m_frame, 1));
        m_view->AttachObserved(&m_file);
        m_view->Attach(m_timeline.get());
        MJDesktopSettle(10, Loop);
    }
    void TearDown() override
    {
        if (m_view)
        {
            m_view->Detach(m_timeline.get());
            m_view->DetachObserved();
        }
        m_view.Free();
        m_frame.DestroyWindow();
    }

    // Runs xdotool while the loop keeps going, so that the program takes the
    // events as they come.
    bool Run(const QStringList& arguments)
    {
        QProcess process;
        process.start(m_xdotool, arguments);
        if (!process.waitForStarted())
            return false;
        MJDesktopPumpUntil(
            [&] { return process.state() == QProcess::NotRunning || process.waitForFinished(5); },
            Loop);
        MJDesktopSettle(10, Loop);
        return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    }
    static QStringList Move(MJDrawPoint screen)
    {
        return {"mousemove", QString::number(screen.x), QString::number(screen.y)};
    }
    // Pressed at one screen point, moved there in steps and released.
    bool Drag(MJDrawPoint from, MJDrawPoint to)
    {
        QStringList arguments = Move(from);
        arguments << "mousedown"
                  << "1";
        for (int step = 1; step <= 6; ++step)
            arguments << Move(MJDrawPoint(from.x + (to.x - from.x) * step / 6,
                                          from.y + (to.y - from.y) * step / 6))
                      << "sleep"
                      << "0.05";
        arguments << "mouseup"
                  << "1";
        return Run(arguments);
    }
    // A movie point (twips) on the screen.
    MJDrawPoint ToScreen(double x, double y) const
    {
        const MJDrawPoint view = m_view->GetDisplayInfo().ApplicationToViewFloat({x, y});
        return m_view->ClientToScreen(view);
    }
    MJGeometry::MJSuperTransformation Key() const
    {
        return m_instance->GetEffect(0)->GetPlacement(0)->GetTransformation();
    }
    int Commands() { return m_file.GetUndoList().GetTotalCommands(); }
    std::string LastCommand()
    {
        return static_cast<const char*>(m_file.GetUndoList().GetCommandDescription(Commands() - 1));
    }

    QString m_xdotool;
    ZANEditorApp m_app;
    ZANFile m_file;
    MJAutoInterface2<ZANDrawTestObject> m_object;
    std::unique_ptr<CheckTimeline> m_timeline;
    MJAutoInterface2<ZANObjectInstance> m_instance;
    MJWnd m_frame;
    MJAutoInterface2<ZANFrameView> m_view;
    MJDesktopPictures m_pictures{"ZANFrameViewCheck"};
};
} // namespace

TEST_F(ZANFrameViewCheck, AnInstanceIsZoomedDraggedAndTurnedWithRealInput)
{
    if (m_xdotool.isEmpty())
        GTEST_SKIP() << "xdotool is not installed";

    // A zoom typed into the stage's zoom field and taken with Return.
    MJEdit* field = m_view->GetZoomCombo().GetEdit();
    ASSERT_NE(field, nullptr);
    ASSERT_TRUE(Run(Move(field->ClientToScreen(MJDrawPoint(10, 5))) << "click"
                                                                    << "1"));
    ASSERT_TRUE(Run({"key", "ctrl+a", "type", "--delay", "20", "200"}));
    ASSERT_TRUE(Run({"key", "Return"}));
    ASSERT_TRUE(MJDesktopPumpUntil([&] { return m_view->GetZoom() == 20000; }, Loop))
        << m_view->GetZoom();
    EXPECT_EQ(m_view->GetDisplayInfo().m_zoom, 1000);
    // The field shows the whole zoom, from its first character.
    EXPECT_EQ(field->GetWindowText(), "200%");
    EXPECT_EQ(field->SendMessage(MJEM::GetFirstVisibleLine), 0);

    // The instance, clicked and dragged 40 pixels right and 30 down: one
    // command that moves it by that much.
    const int before = Commands();
    const MJDrawPoint inside = ToScreen(1000 + 600, 1000 + 400);
    ASSERT_TRUE(Drag(inside, MJDrawPoint(inside.x + 40, inside.y + 30)));
    ASSERT_TRUE(MJDesktopPumpUntil([&] { return Commands() == before + 1; }, Loop))
        << "the drag made " << Commands() - before << " commands";
    EXPECT_EQ(LastCommand(), "Move Box");
    // At 200 % a pixel is 10 twips.
    EXPECT_NEAR(Key().GetTranslation().x, 1000 + 400, 40);
    EXPECT_NEAR(Key().GetTranslation().y, 1000 + 300, 40);
    EXPECT_TRUE(m_timeline->GetObjectInstanceSelection().IsSelected(m_instance.Get()));

    // The second set of handles turns the instance: once the mouse is over
    // the bottom-right corner, its rotate handle shows diagonally out from
    // it; it is dragged a quarter round the centre.
    m_view->SetTransformMode(1);
    MJDesktopSettle(10, Loop);
    const MJGeometry::MJPoint2D at = Key().GetTranslation();
    const MJDrawPoint corner = ToScreen(at.x + 1200, at.y + 800);
    const MJDrawPoint centre = ToScreen(at.x + 600, at.y + 400);
    ZANResizeNode* node = nullptr;
    auto* tool = dynamic_cast<ZANSelectionTool*>(m_view->GetViewTool());
    ASSERT_NE(tool, nullptr);
    for (MJVENodePosition p = tool->GetNodeHeadPosition(); p;)
    {
        MJAutoInterface2<MJVENode> each = tool->GetNextNode(p);
        auto* resize = dynamic_cast<ZANResizeNode*>(each.Get());
        if (resize && resize->GetNodePosition() == MJVEResizeNode::PositionBottomRight)
            node = resize;
    }
    ASSERT_NE(node, nullptr);
    // The handle square stands out from the corner; the mouse rests on it.
    const MJDrawRect box = node->GetBoundingRect();
    const MJDrawPoint over =
        m_view->ClientToScreen(MJDrawPoint((box.left + box.right) / 2, (box.top + box.bottom) / 2));
    ASSERT_TRUE(node->HitTest(m_view->ScreenToClient(over)));
    ASSERT_TRUE(Run(Move(over)));
    ASSERT_TRUE(MJDesktopPumpUntil([&] { return node->GetMouseOver(); }, Loop));
    // The rotate handle: a point of the node's area whose status says so.
    MJDrawPoint handle;
    std::string seen;
    for (int y = box.top; y < box.bottom && handle == MJDrawPoint(); ++y)
        for (int x = box.left; x < box.right && handle == MJDrawPoint(); ++x)
        {
            const std::string status = static_cast<const char*>(
                node->GetStatusMessage(MJVENode::StateOver, MJDrawPoint(x, y)));
            if (status.find("rotate") != std::string::npos)
                handle = m_view->ClientToScreen(MJDrawPoint(x, y));
            else if (seen.find(status) == std::string::npos)
                seen += status + "; ";
        }
    ASSERT_NE(handle, MJDrawPoint()) << "no rotate handle out from the corner: " << seen;
    EXPECT_GT(handle.x, corner.x);
    const MJDrawPoint quarter(centre.x - (handle.y - centre.y), centre.y + (handle.x - centre.x));
    ASSERT_TRUE(Drag(handle, quarter));
    ASSERT_TRUE(MJDesktopPumpUntil([&] { return Commands() == before + 2; }, Loop))
        << "the turn made " << Commands() - before - 1 << " commands";
    EXPECT_EQ(LastCommand(), "Rotate Box");
    EXPECT_GT(std::abs(Key().GetEditRotation()), 0.5);

    // The stage as shown: the movie in its frame, the instance on it.
    Run(Move(MJDrawPoint(900, 700)));
    const MJDrawRect stage = MJDesktopClientOnScreen(*m_view);
    QImage shot;
    const MJDrawPoint shown = ToScreen(at.x + 600, at.y + 400);
    EXPECT_TRUE(MJDesktopPumpUntil(
        [&]
        {
            shot = MJDesktopShoot();
            return MJDesktopPixelAt(shot, shown.x, shown.y) == MJRGB(0, 0, 255);
        },
        Loop))
        << "the turned instance is not on the display";
    EXPECT_TRUE(m_pictures.Save(shot.copy(stage.left, stage.top, stage.Width(), stage.Height()),
                                "stage.png"));
}
