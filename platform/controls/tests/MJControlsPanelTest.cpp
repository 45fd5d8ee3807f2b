// Every kind of button and static on one panel, written as a picture to look at.

#include "platform/controls/MJButton.h"
#include "platform/controls/MJStatic.h"
#include "platform/controls/tests/MJControlTestFixture.h"
#include "platform/draw/MJBitmap.h"
#include "platform/draw/MJDC.h"
#include "platform/gui/MJVirtualKeys.h"

// Adds nothing to MJControlTest. TEST_F takes the suite name from the fixture class, so this empty
// class gives the test a suite of its own.
class MJControlsPanelTest : public MJControlTest
{
};

TEST_F(MJControlsPanelTest, EveryKindOnOnePanel)
{
    // The panel becomes 340 by 230 pixels. The controls below reach to x 330 and y 222, so one
    // placed further out needs a larger panel here and a new reference picture.
    m_panel->MoveWindow(Rect(100, 100, 440, 330));
    std::vector<std::unique_ptr<MJWnd>> controls;
    // Hands the button to the vector and returns a plain pointer to it. That pointer stays good
    // when the vector grows, because only the unique_ptr moves, not the button. Creation is
    // checked with EXPECT_TRUE since an ASSERT cannot be used in a function that returns a value.
    auto button = [&](const char* text, std::uint32_t style, MJDrawRect rect, unsigned id)
    {
        auto b = std::make_unique<MJButton>();
        EXPECT_TRUE(b->Create(text, style | MJWS::Visible, rect, m_panel.get(), id));
        MJButton* raw = b.get();
        controls.push_back(std::move(b));
        return raw;
    };
    auto label = [&](const char* text, std::uint32_t style, MJDrawRect rect)
    {
        auto s = std::make_unique<MJStatic>();
        EXPECT_TRUE(s->Create(text, style | MJWS::Visible, rect, m_panel.get()));
        controls.push_back(std::move(s));
    };
    button("&OK", MJBS::DefPushButton, Rect(10, 10, 85, 33), 1);
    button("Cancel", MJBS::PushButton, Rect(95, 10, 170, 33), 2);
    MJButton* pushed = button("Pushed", MJBS::PushButton, Rect(180, 10, 255, 33), 3);
    MJButton* disabled = button("Disabled", MJBS::PushButton, Rect(265, 10, 330, 33), 4);
    button("Options", MJBS::GroupBox, Rect(10, 42, 170, 160), 5);
    MJButton* check =
        button("&Checked", MJBS::AutoCheckBox | MJWS::Group, Rect(20, 60, 160, 76), 6);
    button("Unchecked", MJBS::AutoCheckBox, Rect(20, 78, 160, 94), 7);
    MJButton* grey = button("Indeterminate", MJBS::AutoThreeState, Rect(20, 96, 160, 112), 8);
    MJButton* off = button("Disabled box", MJBS::AutoCheckBox, Rect(20, 114, 160, 130), 9);
    MJButton* focus = button("Focused", MJBS::AutoCheckBox, Rect(20, 132, 160, 148), 10);
    button("Choice", MJBS::GroupBox, Rect(180, 42, 330, 130), 11);
    MJButton* radio =
        button("&First", MJBS::AutoRadioButton | MJWS::Group, Rect(190, 60, 320, 76), 12);
    button("Second", MJBS::AutoRadioButton, Rect(190, 78, 320, 94), 13);
    MJButton* radioOff = button("Disabled", MJBS::AutoRadioButton, Rect(190, 96, 320, 112), 14);
    button("Flat", MJBS::PushButton | MJBS::Flat, Rect(190, 136, 260, 158), 15);
    label("Left &label", MJSS::Left, Rect(10, 170, 110, 186));
    label("Centred", MJSS::Center, Rect(115, 170, 215, 186));
    label("Right", MJSS::Right, Rect(220, 170, 330, 186));
    label("", MJSS::EtchedHorz, Rect(10, 192, 330, 194));
    label("A long caption cut with an ellipsis", MJSS::Left | MJSS::EndEllipsis,
          Rect(10, 200, 150, 216));
    label("No &prefix", MJSS::Left | MJSS::NoPrefix, Rect(160, 200, 240, 216));
    label("", MJSS::EtchedFrame, Rect(250, 198, 330, 222));

    // SetState gives the pressed look without any mouse input. The corner pixel read at the end
    // depends on it.
    pushed->SendMessage(MJBM::SetState, 1);
    disabled->EnableWindow(false);
    check->SetCheck(MJBST::Checked);
    grey->SetCheck(MJBST::Indeterminate);
    off->SetCheck(MJBST::Checked);
    off->EnableWindow(false);
    radio->SetCheck(MJBST::Checked);
    radioOff->EnableWindow(false);
    focus->SetFocus();
    // Whatever still waits to be painted is painted before the capture, the panel first and then
    // the controls on it. Otherwise the picture could show a state from before the calls above.
    Pump();
    m_panel->UpdateWindow();
    for (auto& control : controls)
        control->UpdateWindow();

    MJBitmap shot = MJWindowManager::CaptureWindow(*m_panel);
    std::string why;
    EXPECT_TRUE(MJMatchesReference(shot, ONDREL_CONTROLS_REFERENCES "/ControlsPanel.png", &why))
        << why;

    // The checked box's mark, the focus frame round "Focused" and the pushed button's
    // shadow frame are where they should be.
    MJDrawPoint checkMark = check->ClientToScreen(MJDrawPoint(3, 8));
    // Screen points minus this origin give positions in the panel's picture. The check box lies at
    // (20, 60), so its point (3, 8) is read at (23, 68).
    MJDrawPoint origin = m_panel->ClientToScreen(MJDrawPoint(0, 0));
    EXPECT_EQ(shot.GetPixel(checkMark.x - origin.x, checkMark.y - origin.y) & 0xFFFFFF,
              MJGetSysColour(MJSysColour::WindowText));
    MJBitmap focused = MJWindowManager::CaptureWindow(*focus);
    int dotted = 0;
    // Counts the pixels along the top row, from x 17 to 59, that differ from the face colour. The
    // frame is dotted, so only some of the 43 do, and more than five is enough.
    for (int x = 17; x < 60; ++x)
        dotted += (focused.GetPixel(x, 0) & 0xFFFFFF) != MJGetSysColour(MJSysColour::BtnFace);
    EXPECT_GT(dotted, 5);
    MJBitmap pushedShot = MJWindowManager::CaptureWindow(*pushed);
    EXPECT_EQ(pushedShot.GetPixel(0, 0) & 0xFFFFFF, MJGetSysColour(MJSysColour::BtnShadow));
}
