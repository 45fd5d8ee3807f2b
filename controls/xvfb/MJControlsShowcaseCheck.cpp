// The control library's controls together in one window on a real display,
// through the desktop back-end: a strip of scene tabs along the top, a
// vertical strip down the left, two panes split by a divider, a bitmap
// button, a left-right label, an in-place edit box and a size grip. The
// divider and a tab are dragged by synthetic input, then a tab is dragged
// and renamed with the real mouse and keyboard through the X server
// (xdotool); pixels are checked and the window is saved as PNG files in the
// build tree, each path printed. Run under xvfb-run (ctest does when it
// is installed).

#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>
#include <QStandardPaths>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "controls/MJBitmapButton.h"
#include "controls/MJDividerControl.h"
#include "controls/MJDragTabCtrl.h"
#include "controls/MJGripper.h"
#include "controls/MJInPlaceEditBox.h"
#include "controls/MJLeftRightStatic.h"
#include "platform/controls/MJControlClasses.h"
#include "platform/draw/MJDrawResources.h"
#include "platform/draw/MJImageList.h"
#include "platform/draw/MJSystemTables.h"
#include "platform/gui/MJPaintDC.h"
#include "platform/gui/MJWindowManager.h"
#include "platform/gui/testing/MJDesktopCheckTools.h"

namespace
{
constexpr MJColour LeftPane = MJRGB(255, 255, 224);
constexpr MJColour RightPane = MJRGB(224, 240, 255);
constexpr MJColour PlayGreen = MJRGB(0, 160, 0);
constexpr unsigned ScenesId = 12;
constexpr unsigned OrganiserId = 11;
constexpr unsigned DividerId = 13;
constexpr int StripHeight = 27;
constexpr int OrganiserWidth = 24;
constexpr int DividerWidth = 6;

// A play triangle on magenta, which lets the button face show through.
MJBitmap PlayPicture()
{
    return MJBitmapFromRows({"mmmmmmmmmmmmm", "mmmggmmmmmmmm", "mmmggggmmmmmm", "mmmggggggmmmm",
                             "mmmggggggggmm", "mmmggggggmmmm", "mmmggggmmmmmm", "mmmggmmmmmmmm",
                             "mmmmmmmmmmmmm"},
                            {{'m', MJMaskColour}, {'g', PlayGreen}});
}

// The window of the controls. Its scene tabs behave as a document view's:
// "Definitions" last, neither renamed nor dragged, nothing dropped after it;
// a dropped tab moves to its new place.
class ShowcaseWnd : public MJWnd
{
public:
    MJDragTabCtrl m_scenes;
    MJDragTabCtrl m_organiser;
    MJDividerControl m_divider;
    MJBitmapButton m_play;
    MJLeftRightStatic m_frame;
    MJInPlaceEditBox m_rename;
    MJGripper m_gripper;
    int m_split = 260;
    std::vector<std::string> m_heard;

    bool Make()
    {
        MJWindowClass windowClass;
        windowClass.name = "MJControlsShowcase";
        MJWindowManager::RegisterClass(windowClass);
        if (!CreateEx(0, "MJControlsShowcase", "Controls", MJWS::Popup | MJWS::Visible,
                      MJDrawRect(60, 60, 700, 460), nullptr))
            return false;
        m_scenes.SetStyle(MJDragTabStyle::EditLabels | MJDragTabStyle::DragTabs);
        m_organiser.SetStyle(MJDragTabStyle::Vertical | MJDragTabStyle::EditLabels);
        if (!m_scenes.Create(MJWS::Visible, MJDrawRect(), this, ScenesId) ||
            !m_organiser.Create(MJWS::Visible, MJDrawRect(), this, OrganiserId) ||
            !m_divider.CreateDivider(this, MJDrawRect(), DividerId) ||
            !m_play.Create(">", MJWS::Visible, MJDrawRect(), this, 1000) ||
            !m_frame.Create("Frame:", MJWS::Visible, MJDrawRect(), this, 1003) ||
            !m_gripper.Create(this, 20))
            return false;
        m_scenes.SetTabHeight(25);
        m_organiser.SetTabHeight(19);
        for (const char* scene : {"Scene 1", "Scene 2", "Scene 3", "Definitions"})
            m_scenes.AddTab(scene);
        for (const char* page : {" Scenes ", " Object Definitions ", " Actions "})
            m_organiser.AddTab(page);
        m_divider.SetMode(MJDividerControl::ModeRaised);
        m_play.SetBitmap(PlayPicture());
        m_frame.ModifyStyleEx(0, MJWSEx::StaticEdge);
        m_frame.SetRightText("1 / 40");
        Layout();
        return m_rename.Create(this, MJDrawPoint(OrganiserWidth + 12, StripHeight + 12), 10,
                               "Rename me in place");
    }

    void Layout()
    {
        const MJDrawRect client = GetClientRect();
        m_organiser.MoveWindow(MJDrawRect(0, 0, OrganiserWidth, client.bottom));
        m_scenes.MoveWindow(MJDrawRect(OrganiserWidth, 0, client.right, StripHeight));
        m_divider.MoveWindow(
            MJDrawRect(m_split, StripHeight, m_split + DividerWidth, client.bottom));
        m_divider.SetDragLimit(
            MJDrawRect(OrganiserWidth + 100, StripHeight, client.right - 100, client.bottom), true);
        const int left = m_split + DividerWidth + 10;
        m_play.MoveWindow(MJDrawRect(left, StripHeight + 10, left + 24, StripHeight + 32));
        m_frame.MoveWindow(
            MJDrawRect(left + 30, StripHeight + 12, client.right - 10, StripHeight + 30));
        m_gripper.MoveToCorner();
        Invalidate(true);
    }

    std::intptr_t WindowProc(MJMessage& msg) override
    {
        if (msg.message == MJMsg::Paint)
        {
            MJPaintDC dc(*this);
            const MJDrawRect client = GetClientRect();
            dc.FillSolidRect(MJDrawRect(OrganiserWidth, StripHeight, m_split, client.bottom),
                             LeftPane);
            dc.FillSolidRect(
                MJDrawRect(m_split + DividerWidth, StripHeight, client.right, client.bottom),
                RightPane);
            return 0;
        }
        if (msg.message == MJMsg::Notify)
            return OnNotify(static_cast<unsigned>(msg.param),
                            *reinterpret_cast<MJNotifyHeader*>(msg.data));
        return MJWnd::WindowProc(msg);
    }

private:
    std::intptr_t OnNotify(unsigned id, MJNotifyHeader& header)
    {
        if (id == DividerId)
        {
            if (header.code == MJDividerControl::NotifyMove)
            {
                m_split = m_divider.GetPlacement().left;
                Layout();
            }
            return 0;
        }
        if (id != ScenesId)
            return 0;
        const auto& drop = reinterpret_cast<const MJDragTabNotify&>(header);
        const int last = m_scenes.GetTabCount() - 1;
        std::string line = std::to_string(header.code);
        if (header.code == MJDragTabNotification::Dropped)
            line += " " + std::to_string(drop.tab) + " " + std::to_string(drop.position);
        if (header.code != MJDragTabNotification::CanDrop)
            m_heard.push_back(line);
        switch (header.code)
        {
        case MJDragTabNotification::CanEditLabel:
            return m_scenes.GetSelectedTab() < last ? 1 : 0;
        case MJDragTabNotification::CanDrag:
            return m_scenes.GetSelectedTab() < last && last >= 2 ? 1 : 0;
        case MJDragTabNotification::CanDrop:
            return drop.position <= last ? 1 : 0;
        case MJDragTabNotification::Dropped:
        {
            // Once the tab is taken out, a place after it is one less.
            const int target = drop.position > drop.tab ? drop.position - 1 : drop.position;
            if (target == drop.tab)
                return 0;
            const std::string text = m_scenes.GetTabText(drop.tab);
            m_scenes.DeleteTab(drop.tab);
            m_scenes.InsertTab(target, text);
            m_scenes.SetSelectedTab(target);
            return 0;
        }
        default:
            return 0;
        }
    }
};

std::string Labels(const MJDragTabCtrl& strip)
{
    std::string all;
    for (int i = 0; i < strip.GetTabCount(); ++i)
        all += (i ? "," : "") + strip.GetTabText(i);
    return all;
}

// The middle of a tab, on the screen.
MJDrawPoint TabMiddle(const MJDragTabCtrl& strip, int index)
{
    MJDrawRect rect;
    strip.GetTabRect(index, rect);
    return strip.ClientToScreen(
        MJDrawPoint(rect.left + rect.Width() / 2, rect.top + rect.Height() / 2));
}

// A tab of the strip stands raised, as the selected one does: the light top
// edge just above the row.
bool StandsRaised(const QImage& shot, const MJDragTabCtrl& strip, int index)
{
    MJDrawRect rect;
    strip.GetTabRect(index, rect);
    const MJDrawPoint edge =
        strip.ClientToScreen(MJDrawPoint(rect.left + 4, rect.top - MJTabCtrl::Raise));
    return MJDesktopPixelAt(shot, edge.x, edge.y) == MJGetSysColour(MJSysColour::BtnHighlight);
}

std::function<bool(MJColour)> Is(MJColour wanted)
{
    return [wanted](MJColour colour) { return colour == wanted; };
}

class MJControlsShowcaseCheck : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(MJDesktopStart());
        MJRegisterControlClasses();
        ASSERT_TRUE(m_window.Make());
        MJDesktopSettle();
    }
    void TearDown() override { m_window.DestroyWindow(); }

    // Waits until the display shows what the check looks for; the picture of the screen.
    QImage ShootWhen(const char* what, const std::function<bool(const QImage&)>& shown)
    {
        QImage shot;
        EXPECT_TRUE(MJDesktopPumpUntil(
            [&]
            {
                shot = MJDesktopShoot();
                return shown(shot);
            }))
            << what;
        return shot;
    }
    // Into the build tree, which outlives the test program's own temporary folders.
    void SaveWindow(const QImage& shot, const std::string& name)
    {
        const MJDrawRect frame = m_window.GetWindowRect();
        const std::string path = std::string(ONDREL_SHOWCASE_PICTURES) + "/" + name;
        std::filesystem::create_directories(ONDREL_SHOWCASE_PICTURES);
        EXPECT_TRUE(shot.copy(frame.left, frame.top, frame.Width(), frame.Height())
                        .save(QString::fromStdString(path)))
            << path;
        std::printf("MJControlsShowcaseCheck: %s\n", path.c_str());
    }

    ShowcaseWnd m_window;
};
} // namespace

TEST_F(MJControlsShowcaseCheck, ADividerAndATabDraggedBySyntheticInput)
{
    // Everything is on the display: both panes, the button's picture, the label's text.
    const MJDrawRect play = m_window.m_play.GetWindowRect();
    const MJDrawRect label = m_window.m_frame.GetWindowRect();
    const MJDrawRect rightPane = m_window.ClientToScreen(MJDrawRect(300, 120, 620, 380));
    QImage shot = ShootWhen("the controls are not on the screen",
                            [&](const QImage& image)
                            {
                                return MJDesktopCount(image, play, Is(PlayGreen)) > 10 &&
                                       MJDesktopCount(image, label, MJDesktopIsInk) > 20 &&
                                       MJDesktopCount(image, rightPane, Is(RightPane)) >
                                           rightPane.Width() * 200 &&
                                       StandsRaised(image, m_window.m_scenes, 0);
                            });
    SaveWindow(shot, "controls-showcase-before.png");

    // The divider pressed in its middle and dragged 80 pixels right: the left pane follows.
    const MJDrawPoint bar = m_window.m_divider.ClientToScreen(MJDrawPoint(DividerWidth / 2, 150));
    MJDesktopDrag(bar, MJDrawPoint(bar.x + 80, bar.y));
    EXPECT_EQ(m_window.m_split, 340);
    const MJDrawRect newlyLeft = m_window.ClientToScreen(MJDrawRect(270, 200, 335, 380));
    shot = ShootWhen("the left pane did not follow the divider",
                     [&](const QImage& image)
                     {
                         return MJDesktopCount(image, newlyLeft, Is(LeftPane)) ==
                                newlyLeft.Width() * newlyLeft.Height();
                     });

    // "Scene 1" dragged past the middle of "Scene 3": it drops there and stands raised there.
    MJDrawRect third;
    m_window.m_scenes.GetTabRect(2, third);
    const MJDrawPoint from = TabMiddle(m_window.m_scenes, 0);
    const MJDrawPoint to =
        m_window.m_scenes.ClientToScreen(MJDrawPoint(third.right - 4, third.top + 10));
    m_window.m_heard.clear();
    MJDesktopDrag(from, to);
    EXPECT_EQ(m_window.m_heard, (std::vector<std::string>{"104", "106 0 3"}));
    EXPECT_EQ(Labels(m_window.m_scenes), "Scene 2,Scene 3,Scene 1,Definitions");
    EXPECT_EQ(m_window.m_scenes.GetSelectedTab(), 2);
    shot = ShootWhen("the dropped tab is not raised in its new place",
                     [&](const QImage& image)
                     {
                         return StandsRaised(image, m_window.m_scenes, 2) &&
                                !StandsRaised(image, m_window.m_scenes, 0);
                     });
    SaveWindow(shot, "controls-showcase.png");
}

// The same through the X server with the real mouse and keyboard (xdotool):
// a tab dragged, a drag cancelled by Escape, and a tab renamed in place.
TEST_F(MJControlsShowcaseCheck, ATabDraggedAndRenamedWithTheRealMouseAndKeyboard)
{
    const QString xdotool = QStandardPaths::findExecutable("xdotool");
    if (xdotool.isEmpty())
        GTEST_SKIP() << "xdotool is not installed";
    // The loop runs while the tool does, so that the program sees the input as it comes.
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
    MJDragTabCtrl& scenes = m_window.m_scenes;

    // "Scene 3" dragged before "Scene 1".
    const MJDrawPoint third = TabMiddle(scenes, 2);
    MJDrawRect first;
    scenes.GetTabRect(0, first);
    const MJDrawPoint before = scenes.ClientToScreen(MJDrawPoint(first.left + 3, first.top + 10));
    m_window.m_heard.clear();
    ASSERT_TRUE(run({"mousemove", number(third.x), number(third.y), "mousedown", "1", "mousemove",
                     number(third.x - 20), number(third.y), "mousemove", number(before.x),
                     number(before.y), "mouseup", "1"}));
    ASSERT_TRUE(
        MJDesktopPumpUntil([&] { return Labels(scenes) == "Scene 3,Scene 1,Scene 2,Definitions"; }))
        << Labels(scenes);
    EXPECT_EQ(m_window.m_heard, (std::vector<std::string>{"100", "104", "106 2 0"}));

    // A drag of "Scene 3" ended by a real Escape drops nothing.
    const MJDrawPoint now = TabMiddle(scenes, 0);
    const MJDrawPoint last = TabMiddle(scenes, 2);
    m_window.m_heard.clear();
    ASSERT_TRUE(
        run({"mousemove", number(now.x), number(now.y), "mousedown", "1", "mousemove",
             number(now.x + 20), number(now.y), "mousemove", number(last.x), number(last.y)}));
    ASSERT_TRUE(MJDesktopPumpUntil([&] { return scenes.IsDraggingTab(); }));
    ASSERT_TRUE(run({"key", "Escape", "mouseup", "1"}));
    ASSERT_TRUE(MJDesktopPumpUntil([&] { return !scenes.IsDraggingTab(); }));
    MJDesktopSettle();
    EXPECT_EQ(m_window.m_heard, std::vector<std::string>{"104"});
    EXPECT_EQ(Labels(scenes), "Scene 3,Scene 1,Scene 2,Definitions");

    // A real double click on "Scene 1" opens its label; typing and Return rename it.
    const MJDrawPoint second = TabMiddle(scenes, 1);
    m_window.m_heard.clear();
    ASSERT_TRUE(run({"mousemove", number(second.x), number(second.y), "click", "--repeat", "2",
                     "--delay", "80", "1"}));
    ASSERT_TRUE(MJDesktopPumpUntil([&] { return scenes.IsEditingLabel(); }))
        << "the double click opened no label box";
    ASSERT_TRUE(run({"type", "--delay", "20", "Intro"}));
    ASSERT_TRUE(run({"key", "Return"}));
    ASSERT_TRUE(
        MJDesktopPumpUntil([&] { return Labels(scenes) == "Scene 3,Intro,Scene 2,Definitions"; }))
        << Labels(scenes);
    EXPECT_EQ(m_window.m_heard, (std::vector<std::string>{"100", "101", "102"}));
    run({"mousemove", "900", "700"});
    const QImage shot = ShootWhen("the renamed tab", [&](const QImage& image)
                                  { return StandsRaised(image, scenes, 1); });
    SaveWindow(shot, "controls-showcase-real-input.png");
}
