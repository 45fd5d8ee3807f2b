// Opens the control library's colour dialog and machine information dialog
// on a real display through the desktop back-end. A step run from inside
// each dialog's modal loop waits until the display shows it, saves a
// picture of the screen to a fresh temporary folder (its path is printed),
// finds the dialog by a few pixels (its caption, the basic colour wells, the
// list's text) and closes it with a synthetic Escape. Run under xvfb-run
// (ctest does when it is installed).

#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controls/MJColourDialog.h"
#include "controls/MJDividerControl.h"
#include "controls/MJMachineInfoDialog.h"
#include "platform/controls/MJControlClasses.h"
#include "platform/draw/MJSystemTables.h"
#include "platform/gui/MJDialog.h"
#include "platform/gui/MJInput.h"
#include "platform/gui/MJMessageQueue.h"
#include "platform/gui/MJPaintDC.h"
#include "platform/gui/MJVirtualKeys.h"
#include "platform/gui/MJWindowManager.h"
#include "platform/gui/testing/MJDesktopCheckTools.h"

namespace
{
// The colour dialog's first basic well; the third row starts with pure red
// and has pure blue in its sixth place.
constexpr unsigned BasicFirstId = 1100;
constexpr unsigned PureRedWell = BasicFirstId + 2 * 8 + 0;
constexpr unsigned PureBlueWell = BasicFirstId + 2 * 8 + 5;

// Quits are left for the modal loop that runs around the step.
const MJDesktopPumpOptions Loop = []
{
    MJDesktopPumpOptions options;
    options.passQuitOn = true;
    return options;
}();

std::function<bool(MJColour)> Is(MJColour wanted)
{
    return [wanted](MJColour colour) { return colour == wanted; };
}

// The middle of a window's screen rectangle, shrunk by a few pixels on
// each side (clear of borders and focus marks).
MJDrawRect Inside(const MJWnd& window, int margin)
{
    const MJDrawRect rect = window.GetWindowRect();
    return MJDrawRect(rect.left + margin, rect.top + margin, rect.right - margin,
                      rect.bottom - margin);
}

// The caption strip of a dialog on the screen: below the frame, left of the
// close button, above the client area.
MJDrawRect CaptionStrip(const MJWnd& dialog)
{
    const MJDrawRect window = dialog.GetWindowRect();
    const MJDrawPoint client = dialog.ClientToScreen(MJDrawPoint(0, 0));
    return MJDrawRect(window.left + 4, window.top + 4, window.right - 30, client.y - 2);
}

// Posts a step to itself before the modal loop starts; the step runs once
// the loop takes it, with the dialog active.
class StepWnd : public MJWnd
{
public:
    std::function<void(MJDialogWnd&)> m_step;
    bool m_ran = false;

    std::intptr_t WindowProc(MJMessage& msg) override
    {
        if (msg.message != MJMsg::App)
            return MJWnd::WindowProc(msg);
        m_ran = true;
        MJDialogWnd* shown = nullptr;
        MJDesktopPumpUntil(
            [&]
            {
                shown = dynamic_cast<MJDialogWnd*>(MJWindowManager::GetActiveWindow());
                return shown && shown->IsWindowVisible();
            },
            Loop);
        if (!shown)
            ADD_FAILURE() << "no dialog is active";
        else if (m_step)
            m_step(*shown);
        return 0;
    }
};

class MJControlsDesktopCheck : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(MJDesktopStart());
        MJRegisterControlClasses();
        ASSERT_TRUE(m_pictures.IsCreated());
        MJWindowClass plain;
        plain.name = "MJControlsCheckStep";
        MJWindowManager::RegisterClass(plain);
        ASSERT_TRUE(m_stepper.CreateEx(0, "MJControlsCheckStep", "Step", MJWS::Popup,
                                       MJDrawRect(0, 0, 1, 1), nullptr));
    }
    void TearDown() override { m_stepper.DestroyWindow(); }

    // Runs the modal dialog with the step inside its loop; the dialog's result.
    int RunWithStep(const std::function<int()>& run, const std::function<void(MJDialogWnd&)>& step)
    {
        m_stepper.m_step = step;
        m_stepper.m_ran = false;
        m_stepper.PostMessage(MJMsg::App);
        const int result = run();
        EXPECT_TRUE(m_stepper.m_ran) << "the step never ran";
        return result;
    }

    // Waits until the display shows what the test looks for, then saves the screen.
    QImage ShootWhen(const char* name, const std::function<bool(const QImage&)>& shown)
    {
        QImage shot;
        EXPECT_TRUE(MJDesktopPumpUntil(
            [&]
            {
                shot = MJDesktopShoot();
                return shown(shot);
            },
            Loop))
            << name << " is not on the screen";
        EXPECT_TRUE(m_pictures.Save(shot, name));
        return shot;
    }

    // Escape through the input route; the modal loop takes it and ends.
    static void PressEscape() { MJInput::KeyPress(MJVK::Escape); }

    StepWnd m_stepper;
    MJDesktopPictures m_pictures{"MJControlsDesktopCheck"};
};
} // namespace

TEST_F(MJControlsDesktopCheck, TheColourDialogShowsItsWellsAndEscapeCancelsIt)
{
    MJColourDialog dialog(MJRGB(0, 0, 255));
    const MJColour caption = MJGetSysColour(MJSysColour::ActiveCaption);
    const int result = RunWithStep(
        [&] { return dialog.DoModal(); },
        [&](MJDialogWnd& shown)
        {
            MJWnd* red = shown.GetDlgItem(PureRedWell);
            MJWnd* blue = shown.GetDlgItem(PureBlueWell);
            ASSERT_TRUE(red && blue) << "no basic colour wells";
            const MJDrawRect redRect = Inside(*red, 4);
            const MJDrawRect blueRect = Inside(*blue, 4);
            const MJDrawRect captionRect = CaptionStrip(shown);
            const int wellArea = redRect.Width() * redRect.Height();
            ASSERT_GT(wellArea, 0);
            const QImage shot = ShootWhen(
                "colour-dialog.png",
                [&](const QImage& image)
                {
                    return MJDesktopCount(image, redRect, Is(MJRGB(255, 0, 0))) > wellArea / 2 &&
                           MJDesktopCount(image, blueRect, Is(MJRGB(0, 0, 255))) > wellArea / 2 &&
                           MJDesktopCount(image, captionRect, Is(caption)) >
                               captionRect.Width() * captionRect.Height() / 3;
                });
            EXPECT_GT(MJDesktopCount(shot, redRect, Is(MJRGB(255, 0, 0))), wellArea / 2);
            EXPECT_GT(MJDesktopCount(shot, blueRect, Is(MJRGB(0, 0, 255))), wellArea / 2);
            EXPECT_GT(MJDesktopCount(shot, captionRect, Is(caption)),
                      captionRect.Width() * captionRect.Height() / 3)
                << "no active caption";
            EXPECT_EQ(shown.GetWindowText(), "Colour");
            PressEscape();
        });
    EXPECT_EQ(result, MJDialog::IdCancel);
    EXPECT_EQ(dialog.GetColour(), MJRGB(0, 0, 255)) << "Escape chose nothing";
}

TEST_F(MJControlsDesktopCheck, TheMachineInformationDialogShowsItsLinesAndEscapeEndsIt)
{
    MJMachineInfoDialog dialog;
    MJMachineDescription machine;
    machine.system = "Example Linux 3.2 (Sample)";
    machine.kernel = "Linux 6.1.0-13-amd64";
    machine.machine = "x86_64";
    machine.processors = 8;
    machine.memoryBytes = 16ull * 1024 * 1024 * 1024;
    dialog.SetMachine(machine);
    const MJColour caption = MJGetSysColour(MJSysColour::ActiveCaption);
    const int result = RunWithStep(
        [&] { return dialog.DoModal(); },
        [&](MJDialogWnd& shown)
        {
            EXPECT_EQ(&shown, &dialog);
            MJWnd* list = shown.GetDlgItem(MJMachineInfoDialog::ListId);
            ASSERT_NE(list, nullptr);
            // The rows below the column header.
            const MJDrawRect listRect = Inside(*list, 3);
            const MJDrawRect rowsRect(listRect.left, listRect.top + 24, listRect.right,
                                      listRect.bottom);
            // The column header with its two titles.
            const MJDrawRect headerRect(listRect.left, listRect.top, listRect.right,
                                        listRect.top + 16);
            const MJDrawRect captionRect = CaptionStrip(shown);
            // Black ink alone could be a part not yet painted
            // (the screen starts black): the rows must be on the
            // window colour and the titles on the button face.
            const MJColour paper = MJGetSysColour(MJSysColour::Window);
            const MJColour face = MJGetSysColour(MJSysColour::Face3D);
            const auto half = [](const MJDrawRect& rect)
            { return rect.Width() * rect.Height() / 2; };
            const auto rowsShown = [&](const QImage& image)
            {
                return MJDesktopCount(image, rowsRect, Is(paper)) > half(rowsRect) &&
                       MJDesktopCount(image, rowsRect, MJDesktopIsInk) > 200;
            };
            const auto titlesShown = [&](const QImage& image)
            {
                return MJDesktopCount(image, headerRect, Is(face)) > half(headerRect) &&
                       MJDesktopCount(image, headerRect, MJDesktopIsInk) > 20;
            };
            const auto captionShown = [&](const QImage& image)
            { return MJDesktopCount(image, captionRect, Is(caption)) > half(captionRect); };
            const QImage shot = ShootWhen(
                "machine-information.png", [&](const QImage& image)
                { return rowsShown(image) && titlesShown(image) && captionShown(image); });
            EXPECT_TRUE(rowsShown(shot)) << "no text in the list";
            EXPECT_TRUE(titlesShown(shot)) << "no column titles";
            EXPECT_TRUE(captionShown(shot)) << "no active caption";
            PressEscape();
        });
    EXPECT_EQ(result, MJDialog::IdCancel);
}

namespace
{
// Two panes, red left of the divider and blue right of it, laid out again
// whenever the divider says it moved.
class DividerPanel : public MJWnd
{
public:
    MJDividerControl m_divider;
    std::vector<int> m_codes;
    int m_split = 150;

    std::intptr_t WindowProc(MJMessage& msg) override
    {
        if (msg.message == MJMsg::Paint)
        {
            MJPaintDC dc(*this);
            const MJDrawRect client = GetClientRect();
            dc.FillSolidRect(MJDrawRect(0, 0, m_split, client.bottom), MJRGB(255, 0, 0));
            dc.FillSolidRect(MJDrawRect(m_split + 6, 0, client.right, client.bottom),
                             MJRGB(0, 0, 255));
            return 0;
        }
        if (msg.message == MJMsg::Notify)
        {
            const int code = reinterpret_cast<MJNotifyHeader*>(msg.data)->code;
            m_codes.push_back(code);
            if (code == MJDividerControl::NotifyMove)
            {
                m_split = m_divider.GetPlacement().left;
                Invalidate(true);
            }
            return 0;
        }
        return MJWnd::WindowProc(msg);
    }
};
} // namespace

// The divider dragged with the real mouse through the X server (xdotool):
// the panes follow it within its limit, and a second drag cancelled by a
// real Escape puts it back.
TEST_F(MJControlsDesktopCheck, ADividerDraggedWithTheMouseMovesThePanes)
{
    if (MJDesktopXdotool().isEmpty())
        GTEST_SKIP() << "xdotool is not installed";
    auto run = [](const QStringList& arguments) { return MJDesktopXdo(arguments, {}, false); };
    auto number = [](int value) { return QString::number(value); };

    MJWindowClass panelClass;
    panelClass.name = "MJControlsCheckPanel";
    MJWindowManager::RegisterClass(panelClass);
    DividerPanel panel;
    ASSERT_TRUE(panel.CreateEx(0, "MJControlsCheckPanel", "Divider", MJWS::Popup | MJWS::Visible,
                               MJDrawRect(100, 100, 500, 300), nullptr));
    ASSERT_TRUE(panel.m_divider.CreateDivider(&panel, MJDrawRect(150, 0, 156, 200), 11));
    panel.m_divider.SetMode(MJDividerControl::ModeRaised);
    panel.m_divider.SetDragLimit(MJDrawRect(50, 0, 356, 200), true);
    panel.SetFocus();
    MJDesktopSettle();

    // Pressed on the bar and dragged 80 pixels right, then 300 more: the
    // limit holds it at 350.
    const MJDrawPoint grip = panel.m_divider.ClientToScreen(MJDrawPoint(3, 100));
    ASSERT_TRUE(run({"mousemove", number(grip.x), number(grip.y), "mousedown", "1", "mousemove",
                     number(grip.x + 20), number(grip.y), "mousemove", number(grip.x + 80),
                     number(grip.y), "mouseup", "1"}));
    ASSERT_TRUE(
        MJDesktopPumpUntil([&] { return !panel.m_codes.empty() && panel.m_codes.back() == 102; }))
        << "the drag did not end";
    EXPECT_EQ(panel.m_divider.GetPlacement().left, 230);
    EXPECT_EQ(panel.m_split, 230);
    ASSERT_GE(panel.m_codes.size(), 3u);
    EXPECT_EQ(panel.m_codes.front(), 100);
    for (std::size_t i = 1; i + 1 < panel.m_codes.size(); ++i)
        EXPECT_EQ(panel.m_codes[i], 101);
    const MJDrawRect newlyRed = panel.ClientToScreen(MJDrawRect(160, 20, 225, 180));
    const int area = newlyRed.Width() * newlyRed.Height();
    const QImage shot =
        ShootWhen("divider-dragged.png", [&](const QImage& image)
                  { return MJDesktopCount(image, newlyRed, Is(MJRGB(255, 0, 0))) == area; });
    EXPECT_EQ(MJDesktopCount(shot, newlyRed, Is(MJRGB(255, 0, 0))), area)
        << "the panes did not follow";

    panel.m_codes.clear();
    const MJDrawPoint moved = panel.m_divider.ClientToScreen(MJDrawPoint(3, 100));
    ASSERT_TRUE(run({"mousemove", number(moved.x), number(moved.y), "mousedown", "1", "mousemove",
                     number(moved.x + 200), number(moved.y)}));
    ASSERT_TRUE(MJDesktopPumpUntil([&] { return panel.m_divider.GetPlacement().left == 350; }))
        << "the limit does not hold the bar";
    ASSERT_TRUE(run({"key", "Escape", "mouseup", "1"}));
    ASSERT_TRUE(
        MJDesktopPumpUntil([&] { return !panel.m_codes.empty() && panel.m_codes.back() == 102; }))
        << "Escape did not end the drag";
    EXPECT_EQ(panel.m_divider.GetPlacement().left, 230) << "the cancelled drag is undone";
    EXPECT_EQ(panel.m_split, 230);
    EXPECT_EQ(std::count(panel.m_codes.begin(), panel.m_codes.end(), 102), 1);
    panel.DestroyWindow();
}
