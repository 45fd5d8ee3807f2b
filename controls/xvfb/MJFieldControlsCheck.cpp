// Opens a window holding a time edit box with its spin button, a zoom combo
// box and a grid of items on a real display through the desktop back-end,
// and works them with real mouse clicks and key presses through the X server
// (xdotool): a time and a zoom are typed, the spin is clicked, two grid items
// are selected with a click and a Ctrl+click. The screen is pictured (to a
// fresh temporary folder whose path is printed) and the selected items are
// found by their colour. Run under xvfb-run (ctest does when it is
// installed).

#include <gtest/gtest.h>

#include <QImage>

#include <functional>
#include <memory>
#include <string>

#include "controls/MJGridControl.h"
#include "controls/MJTimeEditBox.h"
#include "controls/MJZoomComboBox.h"
#include "platform/controls/MJControlClasses.h"
#include "platform/controls/MJEdit.h"
#include "platform/controls/MJUpDown.h"
#include "platform/draw/MJSystemTables.h"
#include "platform/gui/MJWindowManager.h"
#include "platform/gui/testing/MJDesktopCheckTools.h"

namespace
{
constexpr const char* FrameClass = "MJFieldControlsCheck";

// The program's loop offers each message to the windows' pre-translation
// first: the combo box takes its field's keys there.
const MJDesktopPumpOptions Loop = []
{
    MJDesktopPumpOptions options;
    options.preTranslate = true;
    return options;
}();

class MJFieldControlsCheck : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(MJDesktopStart());
        MJRegisterControlClasses();
        ASSERT_TRUE(m_pictures.IsCreated());
        MJWindowClass frameClass;
        frameClass.name = FrameClass;
        frameClass.background = MJSysColour::BtnFace;
        MJWindowManager::RegisterClass(frameClass);
        ASSERT_TRUE(m_frame.CreateEx(0, FrameClass, "Fields",
                                     MJWS::OverlappedWindow | MJWS::Visible,
                                     MJDrawRect(60, 60, 460, 360), nullptr));
        ASSERT_TRUE(m_time.Create(MJWS::Visible | MJWS::Border | MJWS::TabStop,
                                  MJDrawRect(10, 10, 110, 32), &m_frame, 1271));
        m_time.SetTimeMode(55, 100, 2);
        ASSERT_TRUE(m_time.CreateSpinButton(0, 100000));
        m_time.SetKillFocusOnSpinEnd(true);
        m_time.SetMilliseconds(0, true);
        ASSERT_TRUE(m_zoom.Create(MJDrawRect(150, 10, 230, 200), &m_frame, 10));
        m_grid.SetItemSize({60, 50});
        ASSERT_TRUE(m_grid.Create(MJWS::Visible | MJWS::Border, MJDrawRect(10, 50, 290, 220),
                                  &m_frame, 11));
        m_grid.SetMultipleSelection(true);
        for (int i = 0; i < 9; ++i)
            m_grid.AddItem("Item " + std::to_string(i), i);
        MJDesktopSettle(10, Loop);
    }
    void TearDown() override
    {
        m_grid.DestroyWindow();
        m_zoom.DestroyWindow();
        m_time.DestroyWindow();
        m_frame.DestroyWindow();
    }
    bool Run(const QStringList& arguments) { return MJDesktopXdo(arguments, Loop); }
    bool ClickAt(MJDrawPoint screen, const char* held = nullptr)
    {
        return MJDesktopClickAt(screen, held, Loop);
    }
    MJDrawPoint GridItem(int index) const
    {
        const MJDrawRect rect = m_grid.GetItemRect(index);
        return m_grid.ClientToScreen(MJDrawPoint(rect.left + 10, rect.top + 5));
    }

    MJWnd m_frame;
    MJTimeEditBox m_time;
    MJZoomComboBox m_zoom;
    MJGridControl m_grid;
    MJDesktopPictures m_pictures{"MJFieldControlsCheck"};
};
} // namespace

TEST_F(MJFieldControlsCheck, FieldsTakeRealClicksAndKeys)
{
    if (MJDesktopXdotool().isEmpty())
        GTEST_SKIP() << "xdotool is not installed";

    // A time typed in the box is taken when the box is left with a click elsewhere.
    ASSERT_TRUE(ClickAt(m_time.ClientToScreen(MJDrawPoint(20, 8))));
    ASSERT_TRUE(MJDesktopPumpUntil([&] { return MJWindowManager::GetFocus() == &m_time; }, Loop))
        << "the click did not reach the time box";
    ASSERT_TRUE(Run({"key", "ctrl+a", "type", "--delay", "20", "1:05.5"}));
    ASSERT_TRUE(ClickAt(GridItem(2)));
    EXPECT_TRUE(MJDesktopPumpUntil([&] { return m_time.GetMilliseconds() == 65500; }, Loop))
        << m_time.GetWindowText();
    EXPECT_EQ(m_time.GetWindowText(), "1:05.50");

    // The spin's upper arrow adds a step.
    MJUpDown* spin = m_time.GetSpinButton();
    ASSERT_NE(spin, nullptr);
    ASSERT_TRUE(ClickAt(spin->ClientToScreen(MJDrawPoint(spin->GetClientRect().Width() / 2, 4))));
    EXPECT_TRUE(MJDesktopPumpUntil([&] { return m_time.GetMilliseconds() == 65600; }, Loop))
        << m_time.GetWindowText();

    // A zoom typed in the field and taken with Return.
    MJEdit* field = m_zoom.GetEdit();
    ASSERT_NE(field, nullptr);
    ASSERT_TRUE(ClickAt(field->ClientToScreen(MJDrawPoint(10, 5))));
    ASSERT_TRUE(Run({"key", "ctrl+a", "type", "--delay", "20", "150"}));
    ASSERT_TRUE(Run({"key", "Return"}));
    EXPECT_TRUE(MJDesktopPumpUntil([&] { return m_zoom.GetZoom() == 15000; }, Loop))
        << m_zoom.GetWindowText();

    // Grid items chosen with a click and a Ctrl+click.
    ASSERT_TRUE(ClickAt(GridItem(2)));
    ASSERT_TRUE(ClickAt(GridItem(6), "ctrl"));
    EXPECT_TRUE(MJDesktopPumpUntil([&] { return m_grid.GetSelectedItems().size() == 2; }, Loop));
    EXPECT_EQ(m_grid.GetSelectedItems(), (std::vector<int>{2, 6}));

    Run({"mousemove", "700", "700"});
    const MJColour highlight = MJGetSysColour(MJSysColour::Highlight);
    const auto selectedShown = [&](const QImage& shot, int index)
    {
        const MJDrawRect rect = m_grid.GetItemRect(index);
        const MJDrawPoint corner = m_grid.ClientToScreen(MJDrawPoint(rect.left, rect.top));
        const MJDrawRect top(corner.x + 2, corner.y + 2, corner.x + rect.Width() - 2, corner.y + 8);
        return MJDesktopCount(shot, top, [&](MJColour c) { return c == highlight; }) >
               top.Width() * top.Height() / 2;
    };
    QImage shot;
    EXPECT_TRUE(MJDesktopPumpUntil(
        [&]
        {
            shot = MJDesktopShoot();
            return selectedShown(shot, 2) && selectedShown(shot, 6) && !selectedShown(shot, 4);
        },
        Loop))
        << "the selected items are not drawn selected";
    EXPECT_TRUE(m_pictures.Save(shot, "fields.png"));
}
