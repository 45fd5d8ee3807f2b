// The integer edit box with its spin button and the colour selector on a real
// display through the desktop back-end, driven by mouse clicks and keys sent
// through the X server (xdotool), as a person's would be: the spin arrows
// step the box and tell the window the box was left, the arrow keys step it
// from what was typed, and a click on the selector takes the colour the
// colour dialog answers (a dialog script stands in for the person there) and
// shows it on the screen. Run under xvfb-run (ctest does when it is installed).

#include <gtest/gtest.h>

#include <QImage>
#include <QStringList>

#include <algorithm>
#include <string>
#include <vector>

#include "controls/MJColourSelector.h"
#include "controls/MJIntegerEditBox.h"
#include "platform/controls/MJControlClasses.h"
#include "platform/controls/MJControlMessages.h"
#include "platform/controls/MJUpDown.h"
#include "platform/gui/MJDialogService.h"
#include "platform/gui/MJWindowManager.h"
#include "platform/gui/testing/MJDesktopCheckTools.h"
#include "platform/gui/testing/MJGuiTestTools.h"

namespace
{
constexpr const char* PanelClass = "MJDialogControlsCheckPanel";
constexpr unsigned BoxId = 100;
constexpr unsigned WellId = 101;

class MJDialogControlsCheck : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(MJDesktopStart());
        ASSERT_TRUE(m_pictures.IsCreated());
        if (MJDesktopXdotool().isEmpty())
            GTEST_SKIP() << "xdotool is not installed";
        MJRegisterControlClasses();
        MJColourSelector::RegisterControlClass();
        MJWindowClass panel;
        panel.name = PanelClass;
        panel.background = MJSysColour::BtnFace;
        MJWindowManager::RegisterClass(panel);
        ASSERT_TRUE(m_panel.CreateEx(0, PanelClass, "Dialog controls",
                                     MJWS::OverlappedWindow | MJWS::Visible,
                                     MJDrawRect(80, 80, 400, 260), nullptr));
        ASSERT_TRUE(m_box.Create(MJWS::Visible | MJWS::Border | MJWS::TabStop | MJES::AutoHScroll,
                                 MJDrawRect(20, 20, 120, 44), &m_panel, BoxId));
        ASSERT_TRUE(m_box.CreateSpinButton(1, 3));
        m_box.SetKillFocusOnSpinEnd(true);
        m_box.SetValue(1);
        ASSERT_TRUE(m_well.CreateEx(0, MJColourSelector::ClassName, "",
                                    MJWS::Child | MJWS::Visible | MJWS::TabStop,
                                    MJDrawRect(20, 70, 120, 100), &m_panel, WellId));
        m_well.SetColour(MJRGB(255, 255, 255));
        MJDialogService::SetScript(&m_script);
        MJDesktopSettle();
        m_panel.Take();
    }
    void TearDown() override
    {
        MJDialogService::SetScript(nullptr);
        m_well.DestroyWindow();
        m_box.DestroyWindow();
        m_panel.DestroyWindow();
    }

    bool Run(const QStringList& arguments) { return MJDesktopXdo(arguments); }
    bool ClickAt(MJDrawPoint screen) { return MJDesktopClickAt(screen); }
    MJDrawPoint UpArrow()
    {
        MJUpDown& spin = *m_box.GetSpinButton();
        return spin.ClientToScreen(MJDrawPoint(spin.GetClientRect().Width() / 2, 3));
    }
    std::vector<std::string> BoxNotifications()
    {
        std::vector<std::string> heard;
        for (const std::string& line : m_panel.Take())
            if (line.rfind("Command " + std::to_string(BoxId) + " ", 0) == 0)
                heard.push_back(line.substr(line.rfind(' ') + 1));
        return heard;
    }

    MJNotificationLogWnd m_panel{[](const std::string&, unsigned code)
                                 { return MJControlNotificationName("Edit", code); }};
    MJIntegerEditBox m_box;
    MJColourSelector m_well;
    MJDialogScript m_script;
    MJDesktopPictures m_pictures{"MJDialogControlsCheck"};
};
} // namespace

TEST_F(MJDialogControlsCheck, TheSpinArrowsAndTheArrowKeysStepTheBoxWithinItsRange)
{
    for (int expected : {2, 3, 3})
    {
        ASSERT_TRUE(ClickAt(UpArrow()));
        EXPECT_TRUE(MJDesktopPumpUntil([&] { return m_box.GetValue() == expected; }))
            << "after a click the box shows " << m_box.GetWindowText();
        // Each spin's end tells the window the box was left, once.
        const std::vector<std::string> heard = BoxNotifications();
        EXPECT_EQ(std::count(heard.begin(), heard.end(), "EN_KILLFOCUS"), 1);
    }

    // Clicked into, typed over, and stepped by the keyboard from what was typed.
    ASSERT_TRUE(ClickAt(m_box.ClientToScreen(MJDrawPoint(10, 10))));
    ASSERT_TRUE(MJDesktopPumpUntil([&] { return MJWindowManager::GetFocus() == &m_box; }))
        << "the click did not reach the box";
    ASSERT_TRUE(Run({"key", "--delay", "30", "ctrl+a", "1", "Up"}));
    EXPECT_TRUE(MJDesktopPumpUntil([&] { return m_box.GetWindowText() == "2"; }))
        << "the box shows " << m_box.GetWindowText();
    ASSERT_TRUE(Run({"key", "Down", "Down"}));
    EXPECT_TRUE(MJDesktopPumpUntil([&] { return m_box.GetWindowText() == "1"; }))
        << "the box shows " << m_box.GetWindowText();
}

TEST_F(MJDialogControlsCheck, AClickOnTheSelectorShowsTheColourPicked)
{
    MJColourDialogAnswer answer;
    answer.ok = true;
    answer.colour = MJRGB(200, 30, 40);
    m_script.AnswerColourDialog(answer);
    const MJDrawRect well = m_well.GetWindowRect();
    ASSERT_TRUE(ClickAt(MJDrawPoint((well.left + well.right) / 2, (well.top + well.bottom) / 2)));
    EXPECT_TRUE(MJDesktopPumpUntil([&] { return m_well.GetColour() == MJRGB(200, 30, 40); }));
    ASSERT_EQ(m_script.GetColourDialogs().size(), 1u);
    EXPECT_EQ(m_script.GetColourDialogs()[0].colour, MJRGB(255, 255, 255));

    // The pointer out of the way, the screen shows the colour in the well.
    Run({"mousemove", "700", "700"});
    const MJDrawRect inside(well.left + 6, well.top + 6, well.right - 6, well.bottom - 6);
    const int area = inside.Width() * inside.Height();
    QImage shot;
    EXPECT_TRUE(MJDesktopPumpUntil(
        [&]
        {
            shot = MJDesktopShoot();
            return MJDesktopCount(shot, inside,
                                  [](MJColour c) { return c == MJRGB(200, 30, 40); }) > area / 2;
        }))
        << "the well does not show the colour";
    EXPECT_TRUE(m_pictures.Save(shot, "colour-selector.png"));
}
