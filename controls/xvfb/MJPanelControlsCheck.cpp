// The controls of property panels and popups together in one window on a real
// display through the desktop back-end, worked by mouse and keys sent through
// the X server (xdotool), as a person's would be: the grid combo's popup opens,
// chooses and cancels; the angle dial, the slider and the gradient editor are
// dragged and clicked; the decimal box steps. The window is saved as PNGs and
// checked at a few pixels. Run under xvfb-run (ctest does when it is
// installed).

#include <gtest/gtest.h>

#include <QImage>
#include <QStringList>

#include <string>
#include <vector>

#include "controls/MJAngleControl2.h"
#include "controls/MJBigTextStatic.h"
#include "controls/MJBitmapRadioButton.h"
#include "controls/MJColourGradientChild.h"
#include "controls/MJColourWellGridControl.h"
#include "controls/MJCustomSliderCtrl.h"
#include "controls/MJDialogComboPopup.h"
#include "controls/MJFileEdit.h"
#include "controls/MJFloatEditBox.h"
#include "controls/MJGridCombo.h"
#include "controls/MJImagePreviewControl2.h"
#include "controls/MJTextPane.h"
#include "platform/controls/MJButtonMessages.h"
#include "platform/controls/MJControlClasses.h"
#include "platform/controls/MJControlMessages.h"
#include "platform/controls/MJUpDown.h"
#include "platform/draw/MJDC.h"
#include "platform/gui/MJWindowManager.h"
#include "platform/gui/testing/MJDesktopCheckTools.h"
#include "platform/gui/testing/MJGuiTestTools.h"

namespace
{
// Builds one panel holding every control under test, then drives it from outside and reads the
// results back three ways: the controls' own getters, the notifications logged by the panel, and
// pixels of a screen shot. Input goes out as xdotool commands while the desktop helpers pump the
// program's messages, so the tests wait for a condition instead of expecting it at once. The log
// is shared by all controls and emptied by each read, so the order of reads matters. Each test
// gets a fresh fixture, with its windows created in SetUp and destroyed in TearDown.
constexpr const char* PanelClass = "MJPanelControlsCheckPanel";
constexpr MJColour Red = MJRGB(255, 0, 0);
constexpr MJColour Green = MJRGB(0, 255, 0);
constexpr MJColour Blue = MJRGB(0, 0, 255);
// The order matters: the combo and the well grid both take their wells from this list by index,
// and the tests rely on 0 being red and 2 being blue.
const std::vector<MJColour> Palette = {
    Red, Green, Blue, MJRGB(255, 255, 0), MJRGB(0, 255, 255), MJRGB(255, 0, 255)};

// A grid combo of colour wells.
class ColourCombo : public MJGridCombo
{
public:
    void DrawWell(MJDC& dc, const MJDrawRect& rect, int index, bool) override
    {
        // The index is used unchecked, so the combo may hold no more wells than Palette has
        // colours; SetUp adds exactly one per colour.
        dc.FillSolidRect(rect, Palette[static_cast<std::size_t>(index)]);
    }
    void DrawSelectedWell(MJDC& dc, const MJDrawRect& rect, int index) override
    {
        dc.FillSolidRect(rect, Palette[static_cast<std::size_t>(index)]);
    }
};

// Writes down notifications and the slider's scroll codes.
class Panel : public MJNotificationLogWnd
{
public:
    std::intptr_t WindowProc(MJMessage& msg) override
    {
        // Scroll messages are caught before the base class sees them and written to the same log,
        // so they keep their order among the notifications. The low 16 bits hold the scroll code:
        // a code of 5 is logged as "HScroll 5".
        if (msg.message == MJMsg::HScroll)
        {
            m_log.push_back("HScroll " + std::to_string(msg.param & 0xFFFF));
            return 0;
        }
        return MJNotificationLogWnd::WindowProc(msg);
    }
};

class MJPanelControlsCheck : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(MJDesktopStart());
        ASSERT_TRUE(m_pictures.IsCreated());
        // A skip here, like a failed ASSERT, leaves SetUp early and the test body is not run, but
        // TearDown still is. That is why TearDown asks whether each window exists.
        if (MJDesktopXdotool().isEmpty())
            GTEST_SKIP() << "xdotool is not installed";
        MJRegisterControlClasses();
        MJWindowClass panel;
        panel.name = PanelClass;
        panel.background = MJSysColour::BtnFace;
        MJWindowManager::RegisterClass(panel);
        ASSERT_TRUE(m_panel.CreateEx(0, PanelClass, "Panel controls",
                                     MJWS::OverlappedWindow | MJWS::Visible,
                                     MJDrawRect(40, 40, 600, 420), nullptr));
        ASSERT_TRUE(m_title.Create("Panel controls", MJDrawRect(10, 5, 300, 30), &m_panel, 1));
        // Six colours, three across, make two rows; wells 0 to 2 form the top row, which the
        // keyboard test walks with the Left key.
        m_combo.SetWellsAcross(3);
        m_combo.SetWellSize({20, 20});
        for (std::size_t i = 0; i < Palette.size(); ++i)
            m_combo.AddWell("", static_cast<std::intptr_t>(i));
        ASSERT_TRUE(m_combo.Create(MJDrawRect(10, 40, 130, 62), &m_panel, 10));
        m_combo.SetSelection(0);
        ASSERT_TRUE(m_dial.Create(MJDrawRect(150, 40, 211, 101), &m_panel, 11));
        ASSERT_TRUE(m_slider.Create(MJDrawRect(230, 40, 430, 70), &m_panel, 12));
        m_slider.SetRange(0, 100, false);
        ASSERT_TRUE(
            m_number.Create(MJWS::Visible | MJWS::Border | MJWS::TabStop | MJES::AutoHScroll,
                            MJDrawRect(450, 40, 540, 62), &m_panel, 13));
        // The range is 0 to 2 in steps of 0.5, and the value 1.0 set next leaves room for a step
        // either way.
        ASSERT_TRUE(m_number.CreateSpinButton(0.0, 2.0, 0.5));
        m_number.SetValue(1.0);
        ASSERT_TRUE(m_gradient.Create(MJDrawRect(10, 120, 271, 150), &m_panel, 14));
        m_wells.SetWellsAcross(3);
        m_wells.SetWellSize({16, 16});
        m_wells.SetColours(Palette);
        ASSERT_TRUE(m_wells.Create(MJDrawRect(290, 110, 360, 156), &m_panel, 15));
        ASSERT_TRUE(m_compare.Create(MJDrawRect(380, 110, 460, 150), &m_panel, 16));
        m_compare.SetColours(Red, Blue);
        ASSERT_TRUE(m_file.Create(MJWS::Visible | MJWS::Border | MJES::AutoHScroll,
                                  MJDrawRect(10, 170, 271, 192), &m_panel, 17));
        m_file.CreateBrowseButton(0, "Picture", "Pictures|*.png||");
        m_file.SetFilename("/pictures/sky.png");
        MJBitmap arrow(12, 12);
        arrow.Fill(MJRGB(255, 0, 255));
        for (int i = 0; i < 12; ++i)
            arrow.SetPixel(i, 6, MJRGB(0, 0, 0));
        ASSERT_TRUE(m_linear.Create(MJWS::Visible | MJWS::Group, MJDrawRect(290, 170, 314, 194),
                                    &m_panel, 18));
        ASSERT_TRUE(m_radial.Create(MJWS::Visible, MJDrawRect(318, 170, 342, 194), &m_panel, 19));
        m_linear.SetBitmap(arrow);
        m_radial.SetBitmap(arrow);
        m_linear.SetCheck(MJBST::Checked);
        MJBitmap sky(80, 40);
        sky.Fill(MJRGB(40, 120, 220));
        m_preview.SetImage(sky);
        ASSERT_TRUE(m_preview.Create(MJDrawRect(380, 160, 540, 240), &m_panel, 20));
        m_pane.SetText("Script contains errors\nErrors:\n(3) missing ;");
        ASSERT_TRUE(m_pane.Create(MJWS::Visible | MJWS::Border, MJDrawRect(10, 210, 360, 300),
                                  &m_panel, 21));
        // Creating and filling the controls can notify the panel too. The pending messages are let
        // through first and the log emptied after, so that a test hears only what its own input
        // caused.
        MJDesktopSettle();
        m_panel.Take();
    }
    void TearDown() override
    {
        // The reverse of the order of creation, so the children go before the panel that holds
        // them. Windows that an early end of SetUp left uncreated are passed over.
        for (MJWnd* window : std::vector<MJWnd*>{&m_pane, &m_preview, &m_radial, &m_linear, &m_file,
                                                 &m_compare, &m_wells, &m_gradient, &m_number,
                                                 &m_slider, &m_dial, &m_combo, &m_title, &m_panel})
            if (window->IsWindow())
                window->DestroyWindow();
    }

    // xdotool through the X server, pre-translated as the program's loop does
    // so that dialog keys (Return, Escape) reach the popup.
    static MJDesktopPumpOptions Options()
    {
        MJDesktopPumpOptions options;
        options.preTranslate = true;
        return options;
    }
    static bool Run(const QStringList& arguments) { return MJDesktopXdo(arguments, Options()); }
    static QStringList At(MJDrawPoint screen)
    {
        // Coordinates are in screen pixels. xdotool runs several commands from one argument list,
        // so callers append to this one: a click at (70, 90) becomes "mousemove 70 90 click 1".
        return {"mousemove", QString::number(screen.x), QString::number(screen.y)};
    }
    bool ClickAt(MJDrawPoint screen)
    {
        return Run(At(screen) << "click"
                              << "1");
    }
    // A press, moves through the points and a release, by the X server.
    bool DragThrough(const std::vector<MJDrawPoint>& points)
    {
        // The list must hold at least one point, since the first is read unchecked. The whole drag
        // is a single xdotool run: press at the first point, a pause and a move for each further
        // point, a pause, then the release. The pauses of 0.05 seconds let the moves arrive one by
        // one while the button is down.
        QStringList arguments = At(points.front()) << "mousedown"
                                                   << "1";
        for (std::size_t i = 1; i < points.size(); ++i)
            arguments << "sleep"
                      << "0.05" << At(points[i]);
        arguments << "sleep"
                  << "0.05"
                  << "mouseup"
                  << "1";
        return Run(arguments);
    }
    // The notifications of one control, as "<code>".
    std::vector<std::string> Heard(unsigned id)
    {
        std::vector<std::string> heard;
        // The closing space keeps ids apart: without it, "Notify 1" would also match the lines of
        // controls 10 to 19.
        const std::string prefix = "Notify " + std::to_string(id) + " ";
        // Take empties the whole log, so lines of other controls and scroll lines are dropped here
        // as well. Read whatever else is needed before calling this.
        for (const std::string& line : m_panel.Take())
            if (line.rfind(prefix, 0) == 0)
                heard.push_back(line.substr(prefix.size()));
        return heard;
    }
    MJDrawPoint PopupWell(int index)
    {
        // Works only while the popup is open, as the wells belong to a child of the popup with the
        // id 100. The cast is unchecked and relies on that child being the well grid.
        auto* grid = static_cast<MJWellGridControl*>(m_combo.GetPopup()->GetDlgItem(100));
        const MJDrawRect rect = grid->GetWellRect(index);
        return grid->ClientToScreen({(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2});
    }
    static MJDrawPoint Centre(const MJWnd& window)
    {
        const MJDrawRect rect = window.GetWindowRect();
        return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    }

    // Declared before the controls, so it is constructed first and destroyed after them.
    Panel m_panel;
    MJBigTextStatic m_title;
    ColourCombo m_combo;
    MJAngleControl2 m_dial{69, 0};
    MJCustomSliderCtrl m_slider{6, 6};
    MJFloatEditBox m_number;
    MJColourGradientChild m_gradient;
    MJColourWellGridControl m_wells;
    MJColourComparisonStatic m_compare;
    MJFileEdit m_file;
    MJBitmapRadioButton m_linear;
    MJBitmapRadioButton m_radial;
    MJImagePreviewControl2 m_preview;
    MJTextPane m_pane;
    MJDesktopPictures m_pictures{"MJPanelControlsCheck"};
};
} // namespace

TEST_F(MJPanelControlsCheck, TheShowcaseShowsEachControl)
{
    // The point lies outside the panel, which ends at (600, 420), so the pointer neither covers
    // nor hovers over anything that is checked.
    Run({"mousemove", "900", "700"});
    QImage shot;
    const MJDrawRect bar = m_gradient.ClientToScreen(m_gradient.GetBarRect());
    // Painting may lag behind, so shots are taken until the bar's left end is red. The last shot
    // is kept and serves all the pixel checks below.
    EXPECT_TRUE(MJDesktopPumpUntil(
        [&]
        {
            shot = MJDesktopShoot();
            return MJDesktopPixelAt(shot, bar.left, bar.top + 3) == Red;
        }))
        << "the gradient bar does not start red";
    EXPECT_TRUE(m_pictures.Save(shot, "showcase.png"));
    // The right edge of the rectangle is exclusive, so the last column of the bar is at right - 1.
    EXPECT_EQ(MJDesktopPixelAt(shot, bar.right - 1, bar.top + 3), Green);
    const MJDrawRect well = m_wells.ClientToScreen(m_wells.GetWellRect(2));
    EXPECT_EQ(MJDesktopPixelAt(shot, well.left + 5, well.top + 5), Blue);
    const MJDrawRect compare = m_compare.GetWindowRect();
    EXPECT_EQ(MJDesktopPixelAt(shot, compare.left + 8, compare.top + 20), Red);
    EXPECT_EQ(MJDesktopPixelAt(shot, compare.right - 8, compare.top + 20), Blue);
    const MJDrawPoint preview = Centre(m_preview);
    EXPECT_EQ(MJDesktopPixelAt(shot, preview.x, preview.y), MJRGB(40, 120, 220));
    // The combo's field shows the selected well's colour; the title has ink.
    const MJDrawRect field = m_combo.GetWindowRect();
    // The field is 22 pixels high, so 11 down is its middle row; SetUp selected well 0, which is
    // red.
    EXPECT_EQ(MJDesktopPixelAt(shot, field.left + 30, field.top + 11), Red);
    EXPECT_GT(MJDesktopCount(shot, m_title.GetWindowRect(), MJDesktopIsInk), 100);
    EXPECT_GT(MJDesktopCount(shot, m_pane.GetWindowRect(), MJDesktopIsInk), 50);
}

TEST_F(MJPanelControlsCheck, TheComboPopupOpensChoosesAndCancels)
{
    ASSERT_TRUE(ClickAt(Centre(m_combo)));
    ASSERT_TRUE(MJDesktopPumpUntil([&] { return m_combo.IsDroppedDown(); }))
        << "a click did not open the popup";
    // The popup is reached through the combo only after the wait above has shown it is open; being
    // open and being visible are waited for separately.
    ASSERT_TRUE(MJDesktopPumpUntil([&] { return m_combo.GetPopup()->IsWindowVisible(); }));
    Run({"mousemove", "900", "700"});
    const MJDrawRect popup = m_combo.GetPopup()->GetWindowRect();
    QImage open;
    EXPECT_TRUE(MJDesktopPumpUntil(
        [&]
        {
            // The well's place is worked out anew for each shot, so a popup still settling into
            // position is not probed at an old point.
            open = MJDesktopShoot();
            const MJDrawPoint well = PopupWell(2);
            return MJDesktopPixelAt(open, well.x, well.y) == Blue;
        }))
        << "the popup does not show its wells";
    EXPECT_TRUE(m_pictures.Save(open, "combo-open.png"));
    EXPECT_EQ(popup.top, m_combo.GetWindowRect().bottom);

    // A click on a well chooses it.
    ASSERT_TRUE(ClickAt(PopupWell(2)));
    EXPECT_TRUE(MJDesktopPumpUntil([&] { return !m_combo.IsDroppedDown(); }));
    EXPECT_EQ(m_combo.GetSelectedEntry(), 2);
    EXPECT_EQ(Heard(10), (std::vector<std::string>{"100"}));

    // Opened by the keyboard, moved through, and cancelled: the choice stays.
    // A click on the panel first gives it the display's keyboard, which the
    // closed popup had.
    ASSERT_TRUE(ClickAt(m_panel.ClientToScreen({500, 330})));
    // The focus is set by a direct call, not by a click, since a click on the combo would open the
    // popup. The messages this causes are then let through and their log lines thrown away, so the
    // count of notifications below starts from nothing.
    m_combo.SetFocus();
    MJDesktopSettle(10, Options());
    m_panel.Take();
    ASSERT_TRUE(Run({"key", "--delay", "50", "F4"}));
    ASSERT_TRUE(MJDesktopPumpUntil([&] { return m_combo.IsDroppedDown(); }))
        << "F4 did not open the popup";
    ASSERT_TRUE(Run({"key", "--delay", "50", "Left", "Left"}));
    // While the popup is open the selected entry already follows the keys: two Lefts take it from
    // 2 to 0. Escape then has to bring back 2.
    EXPECT_TRUE(MJDesktopPumpUntil([&] { return m_combo.GetSelectedEntry() == 0; }));
    ASSERT_TRUE(Run({"key", "Escape"}));
    EXPECT_TRUE(MJDesktopPumpUntil([&] { return !m_combo.IsDroppedDown(); }));
    EXPECT_EQ(m_combo.GetSelectedEntry(), 2);
    // The selection moves three times, 2 to 1, 1 to 0 and back to 2, and three 101s are expected.
    // A 100, as heard after the click on a well, must not appear.
    EXPECT_EQ(Heard(10), (std::vector<std::string>{"101", "101", "101"}));
    QImage after = MJDesktopShoot();
    const MJDrawRect field = m_combo.GetWindowRect();
    EXPECT_EQ(MJDesktopPixelAt(after, field.left + 30, field.top + 11), Blue);
}

TEST_F(MJPanelControlsCheck, DialSliderGradientAndNumberFollowThePointer)
{
    // The dial dragged from the right of its centre to below it: 90 degrees.
    const MJDrawPoint centre = m_dial.ClientToScreen({30, 30});
    // The dial is 61 pixels square, so (30, 30) is its middle. Screen y grows downwards: the
    // offsets (20, 0), (14, 14) and (0, 20) lie at 0, 45 and 90 degrees clockwise, all about 20
    // pixels out.
    ASSERT_TRUE(DragThrough(
        {{centre.x + 20, centre.y}, {centre.x + 14, centre.y + 14}, {centre.x, centre.y + 20}}));
    EXPECT_TRUE(MJDesktopPumpUntil([&] { return m_dial.GetAngle() == 90; }))
        << "the dial shows " << m_dial.GetAngle();
    const std::vector<std::string> dial = Heard(11);
    // Must hold before front and back are read, which an empty vector does not allow. Only the
    // first and last codes are checked: 101 during the drag, 102 to close it.
    ASSERT_FALSE(dial.empty());
    EXPECT_EQ(dial.back(), "102");
    EXPECT_EQ(dial.front(), "101");

    // The slider's thumb dragged: 5 while it moves, 8 at the end.
    MJDrawRect thumb;
    // The slider writes its thumb's rectangle through the pointer passed as the message's last
    // parameter, in client coordinates.
    m_slider.SendMessage(MJTBM::GetThumbRect, 0, reinterpret_cast<std::intptr_t>(&thumb));
    const MJDrawPoint grip =
        m_slider.ClientToScreen({(thumb.left + thumb.right) / 2, (thumb.top + thumb.bottom) / 2});
    ASSERT_TRUE(DragThrough({grip, {grip.x + 40, grip.y}, {grip.x + 90, grip.y}}));
    // On a control 200 pixels wide with a range of 0 to 100, a drag of 90 pixels is worth some 45
    // steps, so the limit of 30 leaves a margin for the exact geometry.
    EXPECT_TRUE(MJDesktopPumpUntil([&] { return m_slider.GetPos() > 30; }));
    std::vector<std::string> scrolls;
    // The log is read directly because Heard keeps only "Notify" lines; cutting 8 characters
    // removes "HScroll " and leaves the code.
    for (const std::string& line : m_panel.Take())
        if (line.rfind("HScroll ", 0) == 0)
            scrolls.push_back(line.substr(8));
    ASSERT_FALSE(scrolls.empty());
    EXPECT_EQ(scrolls.front(), "5");
    EXPECT_EQ(scrolls.back(), "8");

    // A click under the gradient's bar adds a stop there.
    ASSERT_TRUE(ClickAt(m_gradient.ClientToScreen({m_gradient.RatioToX(128), 25})));
    // The gradient starts with two stops, so three means the click added one. The log was emptied
    // by the slider's part, so the single 100 expected next comes from this click.
    EXPECT_TRUE(MJDesktopPumpUntil([&] { return m_gradient.GetGradient().GetCount() == 3; }));
    EXPECT_EQ(Heard(14), (std::vector<std::string>{"100"}));

    // The decimal box's spin steps by its half.
    MJUpDown& spin = *m_number.GetSpinButton();
    // Three pixels below the top of the spin button, halfway across, is on its upper arrow: 1.0
    // plus 0.5 gives 1.5.
    ASSERT_TRUE(ClickAt(spin.ClientToScreen({spin.GetClientRect().Width() / 2, 3})));
    EXPECT_TRUE(MJDesktopPumpUntil([&] { return m_number.GetWindowText() == "1.5"; }))
        << "the box shows " << m_number.GetWindowText();
    Run({"mousemove", "900", "700"});
    MJDesktopSettle(10, Options());
    EXPECT_TRUE(m_pictures.Save(MJDesktopShoot(), "worked.png"));
}
