// The timeline view on a real display, through the desktop back-end: a
// project of 48 frames at 12 frames a second with three instances, a mask
// and a 4-second sound track. The timeline's end is dragged in the
// sound-track row with the real mouse through the X server (xdotool); the
// timeline follows and keeps one "Resize Timeline" step. Pixels are checked
// and the screen is saved as a PNG in the build tree, its path printed. Run
// under xvfb-run (ctest does when it is installed).

#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>
#include <QStandardPaths>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "editor-basic/shell/ZANBasicUIElementSource.h"
#include "editor-basic/views/ZANTimelineSoundSource.h"
#include "editor-basic/views/ZANTimelineView.h"
#include "editor-basic/views/ZANTimelineViewPlacementWnd.h"
#include "editor-basic/views/ZANTimelineViewSoundTrackWnd.h"
#include "editor-core/model/ZANFile.h"
#include "editor-core/model/ZANMovieProperties.h"
#include "editor-core/model/ZANObjectInstance.h"
#include "editor-core/model/ZANScene.h"
#include "editor-core/model/ZANTimeline.h"
#include "editor-core/model/ZANTimelineSoundTrack.h"
#include "editor-core/model/ZANUndoList.h"
#include "editor-core/model/tests/ZANTestTypes.h"
#include "platform/controls/MJControlClasses.h"
#include "platform/draw/MJSystemTables.h"
#include "platform/gui/MJScrollInfo.h"
#include "platform/gui/MJWindowManager.h"
#include "platform/gui/testing/MJDesktopCheckTools.h"
#include "ui/MJUIManager.h"
#include "ui/MJUIStandardElementSource.h"

namespace
{
// Four seconds of a rising and falling tone, 8-bit mono at 1000 samples a
// second; nothing is played.
class QuietSoundSource : public ZANTimelineSoundSource
{
public:
    QuietSoundSource() : m_data(4000)
    {
        for (std::size_t i = 0; i < m_data.size(); ++i)
            m_data[i] =
                static_cast<std::uint8_t>(128 + 100 * std::sin(i * 0.05) * (i % 1000) / 1000.0);
    }
    bool GetSamples(ZANTimeline&, Samples& samples) override
    {
        samples.sampleRate = 1000;
        samples.bitSize = 8;
        samples.channels = 1;
        samples.totalSamples = static_cast<int>(m_data.size());
        samples.data = m_data.data();
        samples.dataSize = static_cast<std::uint32_t>(m_data.size());
        return true;
    }
    bool OpenPreview(ZANTimeline&, std::uint32_t, std::uint32_t) override { return false; }
    void Play() override {}
    bool IsPlaying() override { return false; }
    bool HasFinished() override { return true; }
    std::uint32_t GetPosition() override { return 0; }
    void Stop() override {}
    void ClosePreview() override {}

private:
    std::vector<std::uint8_t> m_data;
};

class ZANTimelineViewCheck : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(MJDesktopStart());
        ASSERT_TRUE(m_pictures.IsCreated());
        MJRegisterControlClasses();
        ZANTimelineSoundSource::SetTestSource(&m_sound);
        // The sources the toolbar and the menus take their commands from.
        m_manager = std::make_unique<MJUIManager>();
        MJAutoPtr2<MJUIElementSource> sources[] = {
            MJAutoPtr2<MJUIElementSource>(new ZANTimelineUIElementSource),
            MJAutoPtr2<MJUIElementSource>(new ZANBasicUIElementSource),
            MJAutoPtr2<MJUIElementSource>(new MJUIStandardElementSource)};
        for (auto& source : sources)
            m_manager->AddElementSource(source);

        m_timeline = m_file.GetScene(0)->GetTimeline();
        m_timeline->InsertFrames(47, 1, nullptr);
        m_file.InsertObject(MJAutoInterface2<ZANObject>(ZANMakeTestObject("Star")), 0, nullptr);
        for (const char* name : {"Background", "Mask", "Star"})
        {
            MJAutoInterface2<ZANObjectInstance> instance(new ZANObjectInstance);
            instance->SetObject(m_file.GetObjectA(0));
            instance->SetInstanceName(name, nullptr);
            m_timeline->InsertObjectInstance(instance, m_timeline->GetTotalObjectInstances(),
                                             nullptr);
        }
        m_timeline->GetObjectInstance(1)->SetClipDepth(1, nullptr);
        ZANMovieProperties properties = m_file.GetMovieProperties();
        properties.SetFrameRate(12);
        m_file.SetMovieProperties(properties, nullptr);
        MJAutoPtr2<ZANTimelineSoundTrack> track(new ZANTimelineSoundTrack);
        m_timeline->InsertSoundTrack(track, nullptr);

        MJWindowClass windowClass;
        windowClass.name = "ZANTimelineViewCheck";
        MJWindowManager::RegisterClass(windowClass);
        m_frame = std::make_unique<MJWnd>();
        ASSERT_TRUE(m_frame->CreateEx(0, "ZANTimelineViewCheck", "Timeline",
                                      MJWS::Popup | MJWS::Visible, MJDrawRect(40, 40, 840, 340),
                                      nullptr));
        m_view = std::make_unique<ZANTimelineView>();
        ASSERT_TRUE(m_view->CreateComponentWindow(m_frame->GetClientRect(), m_frame.get(), 1));
        m_view->AttachObserved(&m_file);
        m_view->Attach(m_timeline);
        MJDesktopSettle();
    }
    void TearDown() override
    {
        if (m_view)
        {
            m_view->Detach(m_timeline);
            m_view->DetachObserved();
        }
        m_view.reset();
        m_frame.reset();
        m_manager.reset();
        ZANTimelineSoundSource::SetTestSource(nullptr);
    }

    // The screen once the condition holds of it, or the last one taken.
    QImage ShootWhen(const char* what, const std::function<bool(const QImage&)>& done)
    {
        QImage shot;
        const bool held = MJDesktopPumpUntil(
            [&]
            {
                shot = MJDesktopShoot();
                return done(shot);
            });
        EXPECT_TRUE(held) << what;
        return shot;
    }

    // The sound row's client x of the timeline's end on the screen.
    MJDrawPoint EndOnScreen(int frames)
    {
        ZANTimelineViewSoundTrackWnd& row = *m_view->GetSoundTrackRow();
        return row.ClientToScreen(MJDrawPoint(frames * m_view->GetFrameWidth(), 10));
    }

    bool PastEndStartsAt(const QImage& shot, int frames)
    {
        const MJDrawPoint end = EndOnScreen(frames);
        const MJColour face = MJGetSysColour(MJSysColour::BtnFace);
        const MJColour past = ZANTimelineViewSoundTrackWnd::ms_past_end_colour;
        // The row's second line: the waveform never reaches that high.
        return MJDesktopPixelAt(shot, end.x - 2, end.y - 9) == face &&
               MJDesktopPixelAt(shot, end.x + 4, end.y - 9) == past;
    }

    MJDesktopPictures m_pictures{"ZANTimelineViewCheck"};
    QuietSoundSource m_sound;
    std::unique_ptr<MJUIManager> m_manager;
    ZANFile m_file;
    ZANTimeline* m_timeline = nullptr;
    std::unique_ptr<MJWnd> m_frame;
    std::unique_ptr<ZANTimelineView> m_view;
};

// The end of 48 frames dragged 5 frames right with the real mouse: 53
// frames, one "Resize Timeline" step, the past-the-end fill moved with it.
TEST_F(ZANTimelineViewCheck, TheEndDraggedWithTheRealMouse)
{
    const QString xdotool = QStandardPaths::findExecutable("xdotool");
    if (xdotool.isEmpty())
        GTEST_SKIP() << "xdotool is not installed";
    auto run = [&](const QStringList& arguments)
    {
        QProcess process;
        process.start(xdotool, arguments);
        if (!process.waitForStarted())
            return false;
        MJDesktopPumpUntil(
            [&] { return process.state() == QProcess::NotRunning || process.waitForFinished(5); });
        return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    };
    auto number = [](int value) { return QString::number(value); };

    QImage shot = ShootWhen("the sound row shows the end of 48 frames",
                            [&](const QImage& image) { return PastEndStartsAt(image, 48); });
    m_pictures.Save(shot, "timeline-view.png");
    // The waveform's ink lies left of the end, none past the sound's end.
    const MJDrawRect row = MJDesktopClientOnScreen(*m_view->GetSoundTrackRow());
    const MJColour ink = MJGetSysColour(MJSysColour::WindowText);
    EXPECT_GT(MJDesktopCount(shot, MJDrawRect(row.left, row.top, row.left + 470, row.bottom - 1),
                             [&](MJColour c) { return c == ink; }),
              400);

    ZANUndoList& undo = m_file.GetUndoList();
    const int steps = undo.GetTotalCommands();
    const MJDrawPoint from = EndOnScreen(48);
    const MJDrawPoint to = EndOnScreen(53);
    ASSERT_TRUE(run({"mousemove", number(from.x), number(from.y), "mousedown", "1", "mousemove",
                     number(from.x + 10), number(from.y), "mousemove", number(to.x), number(to.y),
                     "mouseup", "1"}));
    ASSERT_TRUE(MJDesktopPumpUntil([&] { return m_timeline->GetTotalFrames() == 53; }))
        << m_timeline->GetTotalFrames();
    MJDesktopSettle();
    ASSERT_EQ(undo.GetTotalCommands(), steps + 1);
    EXPECT_STREQ(undo.GetCommandDescription(steps), "Resize Timeline");
    run({"mousemove", "900", "700"});
    shot = ShootWhen("the end moved to 53 frames",
                     [&](const QImage& image) { return PastEndStartsAt(image, 53); });
    const MJDrawRect view = MJDesktopClientOnScreen(*m_view);
    EXPECT_TRUE(m_pictures.Save(shot.copy(view.left, view.top, view.Width(), view.Height()),
                                "timeline-view-end-dragged.png"));
}

// With more instances than the rows show, a real click on the placement
// grid gives it the focus and the real wheel (X buttons 5 and 4) scrolls the
// rows a row a notch: down the list toward the user, back up away from him.
TEST_F(ZANTimelineViewCheck, TheWheelOverTheGridScrollsTheRows)
{
    const QString xdotool = QStandardPaths::findExecutable("xdotool");
    if (xdotool.isEmpty())
        GTEST_SKIP() << "xdotool is not installed";
    auto run = [&](const QStringList& arguments)
    {
        QProcess process;
        process.start(xdotool, arguments);
        if (!process.waitForStarted())
            return false;
        MJDesktopPumpUntil(
            [&] { return process.state() == QProcess::NotRunning || process.waitForFinished(5); });
        return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    };
    auto number = [](int value) { return QString::number(value); };

    for (int i = 0; i < 12; ++i)
    {
        MJAutoInterface2<ZANObjectInstance> instance(new ZANObjectInstance);
        instance->SetObject(m_file.GetObjectA(0));
        instance->SetInstanceName(("Extra " + std::to_string(i + 1)).c_str(), nullptr);
        m_timeline->InsertObjectInstance(instance, m_timeline->GetTotalObjectInstances(), nullptr);
    }
    m_view->Detach(m_timeline);
    m_view->Attach(m_timeline);
    MJDesktopSettle();
    MJScrollInfo info;
    ASSERT_TRUE(m_view->GetRowScrollInfo(info));
    const int last = info.nMax - static_cast<int>(info.nPage) + 1;
    ASSERT_GT(last, 2) << "the rows all show";
    ASSERT_EQ(m_view->GetFirstVisibleRow(), 0);

    const MJDrawRect grid = MJDesktopClientOnScreen(*m_view->GetPlacementGrid());
    const MJDrawPoint over(grid.left + 15, grid.top + 10);
    ASSERT_TRUE(run({"mousemove", number(over.x), number(over.y), "click", "1"}));
    ASSERT_TRUE(MJDesktopPumpUntil(
        [&] { return MJWindowManager::GetFocus() == m_view->GetPlacementGrid(); }));
    ASSERT_TRUE(run({"click", "--repeat", "2", "5"}));
    EXPECT_TRUE(MJDesktopPumpUntil([&] { return m_view->GetFirstVisibleRow() == 2; }))
        << m_view->GetFirstVisibleRow();
    ASSERT_TRUE(run({"click", "4"}));
    EXPECT_TRUE(MJDesktopPumpUntil([&] { return m_view->GetFirstVisibleRow() == 1; }))
        << m_view->GetFirstVisibleRow();
    MJDesktopSettle();
    const MJDrawRect view = MJDesktopClientOnScreen(*m_view);
    const QImage shot = MJDesktopShoot();
    EXPECT_TRUE(m_pictures.Save(shot.copy(view.left, view.top, view.Width(), view.Height()),
                                "timeline-view-wheel.png"));
}
} // namespace
