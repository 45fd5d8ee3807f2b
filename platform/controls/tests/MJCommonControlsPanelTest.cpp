// The tab control, trackbars, an up-down control beside its buddy and a
// progress bar on one panel, compared with a reference picture.

#include <memory>

#include "platform/controls/MJEdit.h"
#include "platform/controls/MJProgress.h"
#include "platform/controls/MJTabCtrl.h"
#include "platform/controls/MJTrackBar.h"
#include "platform/controls/MJUpDown.h"
#include "platform/controls/tests/MJControlTestFixture.h"
#include "platform/draw/MJBitmap.h"
#include "platform/draw/MJDC.h"

// Sets up a panel of common controls by message, paints it, and then judges the capture first at
// single pixels and last as a whole. The probe points come from the controls' own rectangles and
// the expected colours from the system colours, so a failed probe names the part that went wrong
// where the picture can only tell that something differs. Everything runs in one test body in a
// fixed order: build, focus, pump, paint, capture, check. The controls are locals of that body, so
// they end before the fixture tears its panel down.
class MJCommonControlsPanelTest : public MJControlTest
{
};

TEST_F(MJCommonControlsPanelTest, TabsSlidersSpinAndProgressInTheClassicLook)
{
    m_panel->MoveWindow(Rect(100, 100, 420, 360));
    MJTabCtrl tabs;
    ASSERT_TRUE(tabs.Create(MJWS::Visible, Rect(10, 10, 250, 120), m_panel.get(), 1));
    for (const char* label : {"General", "Effects", "Timing"})
    {
        MJTCItem item;
        item.mask = MJTCIF::Text;
        item.text = label;
        tabs.SendMessage(MJTCM::InsertItem, static_cast<std::uintptr_t>(tabs.GetItemCount()),
                         reinterpret_cast<std::intptr_t>(&item));
    }
    tabs.SendMessage(MJTCM::SetCurSel, 1);

    MJTrackBar slider, vertical;
    ASSERT_TRUE(
        slider.Create(MJTBS::AutoTicks | MJWS::Visible, Rect(10, 130, 250, 160), m_panel.get(), 2));
    slider.SendMessage(MJTBM::SetTicFreq, 10);
    slider.SendMessage(MJTBM::SetPos, 1, 30);
    ASSERT_TRUE(vertical.Create(MJTBS::Vert | MJTBS::Both | MJWS::Visible, Rect(270, 10, 300, 160),
                                m_panel.get(), 3));
    vertical.SendMessage(MJTBM::SetPos, 1, 75);

    // The edit is created just before the up-down control, because AutoBuddy takes the control
    // before it as the buddy without being given one.
    MJEdit edit;
    ASSERT_TRUE(edit.CreateEx(MJWSEx::ClientEdge, "Edit", "",
                              MJES::AutoHScroll | MJWS::Child | MJWS::Visible,
                              Rect(10, 172, 90, 194), m_panel.get(), 4));
    MJUpDown spin;
    ASSERT_TRUE(
        spin.Create(MJUDS::AutoBuddy | MJUDS::AlignRight | MJUDS::SetBuddyInt | MJWS::Visible,
                    Rect(0, 0, 16, 22), m_panel.get(), 5));
    // The range goes in before the position, so that 1250 already lies inside it.
    spin.SendMessage(MJUDM::SetRange32, 0, 100000);
    spin.SendMessage(MJUDM::SetPos32, 0, 1250);

    MJProgress progress;
    ASSERT_TRUE(progress.Create(MJWS::Visible, Rect(10, 206, 250, 224), m_panel.get(), 6));
    progress.SendMessage(MJPBM::SetPos, 50);

    // The focus must be on the tabs before painting, or the dots counted below would not be drawn.
    tabs.SetFocus();
    Pump();
    m_panel->UpdateWindow();
    for (MJWnd* child : m_panel->GetChildren())
        child->UpdateWindow();
    MJBitmap shot = MJWindowManager::CaptureWindow(*m_panel);
    // Both points go through screen coordinates, so the panel's own place cancels out: (5, 3) in a
    // control whose client area starts at (10, 130) is read at (15, 133). The mask drops the top
    // byte, which the colours compared with do not use.
    auto at = [&](MJWnd& control, int x, int y)
    {
        MJDrawPoint point = control.ClientToScreen(MJDrawPoint(x, y));
        MJDrawPoint origin = m_panel->ClientToScreen(MJDrawPoint(0, 0));
        return shot.GetPixel(point.x - origin.x, point.y - origin.y) & 0xFFFFFF;
    };
    const MJColour face = MJGetSysColour(MJSysColour::BtnFace);
    const MJColour light = MJGetSysColour(MJSysColour::BtnHighlight);

    // The selected tab stands above the others: its top edge is two rows higher.
    MJDrawRect selected, other;
    tabs.GetItemRect(1, selected);
    tabs.GetItemRect(0, other);
    EXPECT_EQ(at(tabs, selected.left + 5, selected.top - MJTabCtrl::Raise), light);
    EXPECT_EQ(at(tabs, other.left + 5, other.top - MJTabCtrl::Raise), face);
    EXPECT_EQ(at(tabs, other.left + 5, other.top), light);
    // Under the selected tab the page has no edge: the tab joins it.
    EXPECT_EQ(at(tabs, selected.left + 5, selected.bottom), face);
    EXPECT_NE(at(tabs, other.left + 5, other.bottom), face);
    // The focus frame's dots run along the selected tab's label.
    int dots = 0;
    // A dotted line leaves gaps in the face colour, so the check asks for more than five differing
    // pixels and not for a full row.
    for (int x = selected.left + 3; x < selected.right - 3; ++x)
        dots += at(tabs, x, selected.top + 3) != face;
    EXPECT_GT(dots, 5);
    // The slider's thumb at 30, its tics below it; the spin's buddy shows the number.
    MJDrawRect thumb;
    slider.SendMessage(MJTBM::GetThumbRect, 0, reinterpret_cast<std::intptr_t>(&thumb));
    EXPECT_EQ(at(slider, thumb.left, thumb.top + 3), light);
    EXPECT_EQ(edit.GetWindowText(), "1,250");
    // AlignRight puts the control inside its buddy's right end: 90 - 16 = 74, with the edit's top
    // and bottom in place of its own.
    EXPECT_EQ(spin.GetPlacement(), Rect(74, 172, 90, 194));
    // The progress bar is half full.
    MJDrawRect bar = progress.GetClientRect();
    EXPECT_EQ(at(progress, bar.Width() / 4, bar.Height() / 2),
              MJGetSysColour(MJSysColour::Highlight));
    EXPECT_EQ(at(progress, bar.Width() * 3 / 4, bar.Height() / 2), face);

    std::string why;
    EXPECT_TRUE(
        MJMatchesReference(shot, ONDREL_CONTROLS_REFERENCES "/CommonControlsPanel.png", &why))
        << why;
}
