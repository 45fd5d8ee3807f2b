// One dialog with every standard control, made from a template in dialog
// units, reached with the keys and written as a picture to look at; pixel
// checks at places computed from the controls find the focus frame, the
// check mark and the selected list row.

#include <algorithm>
#include <string>

#include "platform/controls/MJButton.h"
#include "platform/controls/MJClassicDraw.h"
#include "platform/controls/MJComboBox.h"
#include "platform/controls/MJEdit.h"
#include "platform/controls/MJListBox.h"
#include "platform/controls/MJScrollBar.h"
#include "platform/controls/MJStatic.h"
#include "platform/controls/tests/MJControlTestFixture.h"
#include "platform/draw/MJBitmap.h"
#include "platform/gui/MJDialog.h"
#include "platform/gui/MJVirtualKeys.h"

namespace
{
constexpr unsigned ShowcaseId = 190;
constexpr unsigned NameId = 1001;
constexpr unsigned FramesId = 1002;
constexpr unsigned LoopId = 1003;
constexpr unsigned SmoothId = 1004;
constexpr unsigned BeforeId = 1005;
constexpr unsigned AfterId = 1006;
constexpr unsigned NotesId = 1007;
constexpr unsigned ScenesId = 1008;
constexpr unsigned ZoomId = 1009;
constexpr unsigned QualityId = 1010;
constexpr unsigned PositionId = 1011;
constexpr unsigned GripId = 1012;
constexpr unsigned NoId = 0xFFFF;

constexpr std::uint32_t Shown = MJWS::Visible;
constexpr std::uint32_t Tab = MJWS::Visible | MJWS::TabStop;
constexpr std::uint32_t Sunken = MJWSEx::ClientEdge;

const MJDialogResource ms_showcase = {
    ShowcaseId,
    "Scene Properties",
    MJWS::Popup | MJWS::Caption | MJWS::SysMenu | MJWS::Visible | MJDS::ModalFrame | MJDS::SetFont |
        MJDS::Center,
    0,
    0,
    262,
    166,
    "MS Sans Serif",
    8,
    {
        {"Static", "&Name:", NoId, Shown, 7, 9, 32, 8},
        {"Edit", "Opening titles", NameId, Tab | MJES::AutoHScroll, 42, 7, 85, 12, Sunken},
        {"Static", "&Frames:", NoId, Shown, 7, 26, 32, 8},
        {"Edit", "24", FramesId, Tab | MJES::Number, 42, 24, 36, 12, Sunken},
        {"Button", "Options", NoId, Shown | MJBS::GroupBox, 7, 42, 120, 58},
        {"Button", "&Loop", LoopId, Tab | MJWS::Group | MJBS::AutoCheckBox, 14, 54, 100, 10},
        {"Button", "&Smooth edges", SmoothId, Tab | MJBS::AutoThreeState, 14, 66, 100, 10},
        {"Button", "&Before", BeforeId, Tab | MJWS::Group | MJBS::AutoRadioButton, 14, 82, 48, 10},
        {"Button", "&After", AfterId, Shown | MJBS::AutoRadioButton, 66, 82, 48, 10},
        {"Static", "", NoId, Shown | MJWS::Group | MJSS::EtchedHorz, 7, 106, 120, 1},
        {"Static", "N&otes:", NoId, Shown, 7, 111, 60, 8},
        {"Edit",
         "The titles fade in over the first second.\r\nMusic starts on frame 12.\r\n"
         "Check the credits.\r\nKeep the logo.",
         NotesId, Tab | MJWS::VScroll | MJES::Multiline | MJES::AutoVScroll | MJES::WantReturn, 7,
         121, 120, 38, Sunken},
        {"Static", "S&cenes:", NoId, Shown, 135, 9, 60, 8},
        {"ListBox", "", ScenesId, Tab | MJWS::VScroll | MJLBS::Notify, 135, 19, 120, 50, Sunken},
        {"Static", "&Zoom:", NoId, Shown, 135, 76, 30, 8},
        {"ComboBox", "", ZoomId, Tab | MJWS::VScroll | MJCBS::DropDown | MJCBS::AutoHScroll, 172,
         74, 83, 70},
        {"Static", "&Quality:", NoId, Shown, 135, 93, 30, 8},
        {"ComboBox", "", QualityId, Tab | MJWS::VScroll | MJCBS::DropDownList, 172, 91, 83, 70},
        {"Static", "&Position:", NoId, Shown, 135, 110, 60, 8},
        {"ScrollBar", "", PositionId, Tab | MJSBS::Horz, 135, 120, 120, 10},
        {"Button", "OK", MJDialog::IdOK, Tab | MJWS::Group | MJBS::DefPushButton, 135, 140, 56, 14},
        {"Button", "Cancel", MJDialog::IdCancel, Tab | MJBS::PushButton, 199, 140, 56, 14},
        {"ScrollBar", "", GripId, Shown | MJSBS::SizeGrip, 252, 156, 10, 10},
    },
};

bool InitShowcase(MJWnd& dialog, MJMessage& msg, std::intptr_t& result)
{
    if (msg.message != MJMsg::InitDialog)
        return false;
    dialog.GetDlgItem(LoopId)->SendMessage(MJBM::SetCheck, MJBST::Checked);
    dialog.GetDlgItem(SmoothId)->SendMessage(MJBM::SetCheck, MJBST::Indeterminate);
    dialog.GetDlgItem(BeforeId)->SendMessage(MJBM::SetCheck, MJBST::Checked);
    auto& scenes = dynamic_cast<MJListBox&>(*dialog.GetDlgItem(ScenesId));
    for (const char* scene : {"Intro", "Titles", "Chase", "Rooftops", "Finale", "Credits"})
        scenes.AddString(scene);
    scenes.SetCurSel(2);
    auto& zoom = dynamic_cast<MJComboBox&>(*dialog.GetDlgItem(ZoomId));
    for (const char* size : {"25%", "50%", "100%", "200%", "400%"})
        zoom.AddString(size);
    zoom.SetCurSel(2);
    auto& quality = dynamic_cast<MJComboBox&>(*dialog.GetDlgItem(QualityId));
    for (const char* level : {"Low", "Medium", "High", "Best"})
        quality.AddString(level);
    quality.SetCurSel(2);
    MJScrollInfo bar;
    bar.fMask = MJSIF::Range | MJSIF::Page | MJSIF::Pos;
    bar.nMax = 100;
    bar.nPage = 20;
    bar.nPos = 30;
    dialog.GetDlgItem(PositionId)
        ->SendMessage(MJSBM::SetScrollInfo, 1, reinterpret_cast<std::intptr_t>(&bar));
    result = 1; // the focus to the first tab stop
    return true;
}
} // namespace

class MJStandardControlsShowcaseTest : public MJControlTest
{
protected:
    void SetUp() override
    {
        MJControlTest::SetUp();
        MJAddDialogResource(m_module, ms_showcase);
        m_dialog = MJDialog::CreateDialog(m_module, ShowcaseId, m_panel.get(), InitShowcase, 0);
        ASSERT_NE(m_dialog, nullptr);
        Pump();
    }
    void TearDown() override
    {
        if (m_dialog)
            m_dialog->DestroyWindow();
        MJControlTest::TearDown();
    }

    // Every window painted as the screen would show it.
    void PaintAll()
    {
        Pump();
        m_dialog->UpdateWindow();
        for (MJWnd* child : m_dialog->GetChildren())
            child->UpdateWindow();
    }

    // A pixel of a picture that starts at the screen point origin, at a control's client point.
    static MJColour At(const MJBitmap& shot, MJDrawPoint origin, MJWnd& control, int x, int y)
    {
        MJDrawPoint screen = control.ClientToScreen(MJDrawPoint(x, y));
        return shot.GetPixel(screen.x - origin.x, screen.y - origin.y) & 0xFFFFFF;
    }

    MJWnd& Item(unsigned id) { return *m_dialog->GetDlgItem(id); }

    MJOSModule m_module{"MJStandardControlsShowcaseTest"};
    MJWnd* m_dialog = nullptr;
};

TEST_F(MJStandardControlsShowcaseTest, EveryControlInOneDialog)
{
    // The keys walk from the first tab stop (the name) to the second check box.
    ASSERT_EQ(MJWindowManager::GetFocus(), &Item(NameId));
    for (int i = 0; i < 3; ++i)
    {
        MJInput::KeyPress(MJVK::Tab);
        Pump();
    }
    ASSERT_EQ(MJWindowManager::GetFocus(), &Item(SmoothId));
    PaintAll();

    MJBitmap shot = MJWindowManager::CaptureWindow(*m_dialog);
    std::string why;
    EXPECT_TRUE(
        MJMatchesReference(shot, ONDREL_CONTROLS_REFERENCES "/StandardControlsDialog.png", &why))
        << why;

    MJDrawPoint origin = m_dialog->GetWindowRect().TopLeft();
    const MJColour face = MJGetSysColour(MJSysColour::BtnFace);
    const MJColour ink = MJGetSysColour(MJSysColour::WindowText);

    // The focus frame runs down the column one pixel left of the caption (the box is
    // 13 pixels, the caption 4 further on): dotted on the focused box, plain face on
    // the other.
    const int frameColumn = MJClassicDraw::CheckBoxSize + 4 - 1;
    auto dotsInColumn = [&](MJWnd& box)
    {
        int dots = 0;
        for (int y = 0; y < box.GetClientRect().Height(); ++y)
            dots += At(shot, origin, box, frameColumn, y) != face;
        return dots;
    };
    EXPECT_GE(dotsInColumn(Item(SmoothId)), 4);
    EXPECT_EQ(dotsInColumn(Item(LoopId)), 0);
    // Its top edge (the first dotted row of that column, or the row above it) alternates
    // along the caption.
    MJWnd& smooth = Item(SmoothId);
    int first = 0;
    while (first < smooth.GetClientRect().Height() &&
           At(shot, origin, smooth, frameColumn, first) == face)
        ++first;
    int alternations = 0;
    for (int top : {first - 1, first})
    {
        int along = 0;
        for (int x = frameColumn; x < frameColumn + 30; ++x)
            along += (At(shot, origin, smooth, x, top) != face) !=
                     (At(shot, origin, smooth, x + 1, top) != face);
        alternations = std::max(alternations, along);
    }
    EXPECT_GE(alternations, 20);

    // The check mark: ink inside the checked box, none inside the indeterminate one
    // (whose mark is grey).
    auto inkInBox = [&](MJWnd& box)
    {
        int boxTop = (box.GetClientRect().Height() - MJClassicDraw::CheckBoxSize) / 2;
        int count = 0;
        for (int y = boxTop + 3; y < boxTop + MJClassicDraw::CheckBoxSize - 3; ++y)
            for (int x = 3; x < MJClassicDraw::CheckBoxSize - 3; ++x)
                count += At(shot, origin, box, x, y) == ink;
        return count;
    };
    EXPECT_GE(inkInBox(Item(LoopId)), 7);
    EXPECT_EQ(inkInBox(Item(SmoothId)), 0);

    // The selected row of the list box is in the highlight colour, the row above it is not.
    MJWnd& scenes = Item(ScenesId);
    MJDrawRect row;
    ASSERT_NE(scenes.SendMessage(MJLB::GetItemRect, 2, reinterpret_cast<std::intptr_t>(&row)),
              MJLB::Err);
    const MJColour highlight = MJGetSysColour(MJSysColour::Highlight);
    EXPECT_EQ(At(shot, origin, scenes, row.right - 3, row.top + 2), highlight);
    EXPECT_EQ(At(shot, origin, scenes, row.left + 1, row.bottom - 2), highlight);
    EXPECT_NE(At(shot, origin, scenes, row.right - 3, row.top - 2), highlight);
}

// The drop-down list combo box opened by the keys: its list is a window of its
// own over the dialog, so the picture is taken from the screen.
TEST_F(MJStandardControlsShowcaseTest, ADroppedComboBoxOverTheDialog)
{
    MJWnd& quality = Item(QualityId);
    quality.SetFocus();
    Pump();
    MJInput::KeyDown(MJVK::Menu);
    MJInput::KeyPress(MJVK::Down);
    MJInput::KeyUp(MJVK::Menu);
    Pump();
    ASSERT_NE(quality.SendMessage(MJCB::GetDroppedState), 0);
    MJWnd* popup = nullptr;
    for (MJWnd* window : quality.GetOwnedWindows())
        if (window->IsWindowVisible())
            popup = window;
    if (!popup)
        for (MJWnd* window : m_dialog->GetOwnedWindows())
            if (window->IsWindowVisible())
                popup = window;
    ASSERT_NE(popup, nullptr);
    PaintAll();
    popup->UpdateWindow();

    MJDrawRect area = m_dialog->GetWindowRect();
    MJDrawRect list = popup->GetWindowRect();
    area.right = std::max(area.right, list.right);
    area.bottom = std::max(area.bottom, list.bottom);
    MJBitmap shot = MJWindowManager::CaptureScreen().Copy(area);
    std::string why;
    EXPECT_TRUE(
        MJMatchesReference(shot, ONDREL_CONTROLS_REFERENCES "/StandardControlsDropped.png", &why))
        << why;

    // The current item is highlighted in the list, just below the field.
    EXPECT_GE(list.top, quality.GetWindowRect().bottom - 1);
    const MJColour highlight = MJGetSysColour(MJSysColour::Highlight);
    int highlighted = 0;
    for (int y = list.top; y < list.bottom; ++y)
        highlighted +=
            (shot.GetPixel(list.right - 4 - area.left, y - area.top) & 0xFFFFFF) == highlight;
    EXPECT_GE(highlighted, static_cast<int>(quality.SendMessage(MJCB::GetItemHeight)) - 1);
}
