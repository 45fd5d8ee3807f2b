// The timeline colours page as the options dialog shows it: a child dialog
// in a host window, driven with the mouse and the keyboard, storing into the
// basic options only when applied.

#include "editor-basic/shell/ZANBasicOptionsTimelineEditControl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/MJColourControl.h"
#include "platform/controls/MJComboBoxMessages.h"
#include "platform/controls/MJListBoxMessages.h"
#include "platform/draw/MJBitmap.h"
#include "platform/gui/MJDialog.h"
#include "platform/gui/MJDialogService.h"
#include "platform/gui/MJInput.h"
#include "platform/gui/MJVirtualKeys.h"
#include "platform/gui/testing/MJGuiTestSupport.h"
#include "platform/gui/testing/MJGuiTestTools.h"

namespace
{
using Page = ZANBasicOptionsTimelineEditControl;
using Role = ZANBasicOptions::TimelineColour;

class ZANBasicOptionsTimelineEditControlTest : public MJGuiTest
{
protected:
    void SetUp() override
    {
        MJGuiTest::SetUp();
        MJDialogService::SetScript(&m_script);
        m_options = MJAutoInterface2<ZANBasicOptions>(new ZANBasicOptions());
        ASSERT_TRUE(m_host.CreateEx(0, ClassName, "Options", MJWS::Popup | MJWS::Visible,
                                    Rect(50, 50, 520, 360), nullptr));
        MJWindowManager::SetActiveWindow(&m_host);
    }
    void TearDown() override
    {
        m_page.Reset();
        m_host.DestroyWindow();
        MJDialogService::SetScript(nullptr);
        MJGuiTest::TearDown();
    }

    // The page the options offer, shown in the host window.
    void Show()
    {
        ASSERT_EQ(m_options->GetTotalEditControls(), 1);
        m_options->CreateEditControl(0, m_page);
        ASSERT_FALSE(m_page.IsNull());
        ASSERT_TRUE(m_page->CreateEditControlWindow(&m_host));
        Window().ShowWindow(MJShow::Show);
        Pump();
    }
    Page& ThePage() { return dynamic_cast<Page&>(*m_page); }
    MJDialogWnd& Window() { return *dynamic_cast<MJDialogWnd*>(m_page->GetEditControlWindow()); }
    MJWnd& Control(unsigned id) { return *Window().GetDlgItem(id); }
    std::vector<std::string> Items(unsigned id, bool combo)
    {
        std::vector<std::string> texts;
        const int count =
            static_cast<int>(Control(id).SendMessage(combo ? MJCB::GetCount : MJLB::GetCount));
        for (int i = 0; i < count; ++i)
        {
            std::string text;
            Control(id).SendMessage(combo ? MJCB::GetLBText : MJLB::GetText,
                                    static_cast<std::uintptr_t>(i),
                                    reinterpret_cast<std::intptr_t>(&text));
            texts.push_back(text);
        }
        return texts;
    }
    int Selected(unsigned id, bool combo)
    {
        return static_cast<int>(Control(id).SendMessage(combo ? MJCB::GetCurSel : MJLB::GetCurSel));
    }
    MJColour Well()
    {
        return dynamic_cast<MJColourControl&>(Control(Page::ms_colour_id)).GetColour().colour;
    }
    void ClickRow(int row)
    {
        MJDrawRect item;
        Control(Page::ms_role_list_id)
            .SendMessage(MJLB::GetItemRect, static_cast<std::uintptr_t>(row),
                         reinterpret_cast<std::intptr_t>(&item));
        MJClickAt(Control(Page::ms_role_list_id),
                  MJDrawPoint((item.left + item.right) / 2, (item.top + item.bottom) / 2));
        Pump();
    }
    // The type combo moved down by keys, as a user does.
    void TypeDown(int steps)
    {
        Window().GotoDlgCtrl(&Control(Page::ms_colour_type_id));
        Pump();
        for (int i = 0; i < steps; ++i)
            MJInput::KeyPress(MJVK::Down);
        Pump();
    }
    void Apply()
    {
        MJEditor::MJUpdateHintList hints;
        m_page->UpdateOptions(hints);
    }

    MJDialogScript m_script;
    MJAutoInterface2<ZANBasicOptions> m_options;
    MJAutoPtr2<ZANOptionsEditControl> m_page;
    MJWnd m_host;
};
} // namespace

TEST_F(ZANBasicOptionsTimelineEditControlTest, ThePageListsTheRolesAndTheColourTypes)
{
    Show();
    EXPECT_EQ(std::string(m_page->GetEditControlName()), "Timeline");
    EXPECT_EQ(m_page->GetEditControlOrder(), 150);
    MJBitmap icon;
    m_page->GetEditControlBitmap(icon);
    EXPECT_EQ(icon.GetSize(), MJDrawSize(16, 16));
    EXPECT_EQ(Window().GetParent(), &m_host);

    const std::vector<std::string> roles = Items(Page::ms_role_list_id, false);
    ASSERT_EQ(roles.size(), 17u);
    EXPECT_EQ(roles[0], "Placed Object");
    EXPECT_EQ(roles[7], "Key Frame Outline");
    EXPECT_EQ(roles[16], "Frame Label Background");
    const std::vector<std::string> types = Items(Page::ms_colour_type_id, true);
    ASSERT_EQ(types.size(), 19u);
    EXPECT_EQ(types[0], "<Custom Colour>");
    EXPECT_EQ(types[18], "Desktop Background");

    // The first role shown: its own colour, custom ADA796.
    EXPECT_EQ(Selected(Page::ms_role_list_id, false), 0);
    EXPECT_EQ(Selected(Page::ms_colour_type_id, true), 0);
    EXPECT_EQ(Well(), 0xADA796u);
    // A role of a desktop colour shows that colour's present value.
    ClickRow(Role::PassedEndColour);
    EXPECT_EQ(Selected(Page::ms_colour_type_id, true), MJWindowsColour::ControlBackgroundColour);
    EXPECT_EQ(Well(),
              MJWindowsColour(MJWindowsColour::ControlBackgroundColour, 0).GetColour() & 0xFFFFFF);
}

// A desktop colour chosen for a role is stored with the value it had at that
// moment as the role's own colour; a colour picked in the colour dialog makes
// the role a colour of its own. Nothing reaches the options before Apply.
TEST_F(ZANBasicOptionsTimelineEditControlTest, ApplyStoresTheKindAndTheColourOfEachRole)
{
    Show();
    const MJWindowsColour before = m_options->GetTimelineColour(Role::PlacedColour);
    TypeDown(4); // Edge Shadow
    EXPECT_EQ(Selected(Page::ms_colour_type_id, true), MJWindowsColour::ShadowColour);
    const MJColour shadow = MJWindowsColour(MJWindowsColour::ShadowColour, 0).GetColour();
    EXPECT_EQ(Well(), shadow & 0xFFFFFF);

    // Another role: the first keeps its edit in the page only.
    ClickRow(Role::EffectColour);
    EXPECT_EQ(Well(), 0xD2BA8Fu);
    EXPECT_EQ(m_options->GetTimelineColour(Role::PlacedColour), before);
    EXPECT_EQ(ThePage().GetWorkingColour(Role::PlacedColour).GetType(),
              MJWindowsColour::ShadowColour);

    // A colour picked by hand for the effect role.
    MJColourDialogAnswer picked;
    picked.ok = true;
    picked.colour = 0x00123456;
    m_script.AnswerColourDialog(picked);
    ASSERT_TRUE(MJClickControl(Window(), Page::ms_colour_id));
    Pump();
    EXPECT_EQ(Well(), 0x123456u);
    EXPECT_EQ(Selected(Page::ms_colour_type_id, true), MJWindowsColour::CustomColour);

    Apply();
    const MJWindowsColour placed = m_options->GetTimelineColour(Role::PlacedColour);
    EXPECT_EQ(placed.GetType(), MJWindowsColour::ShadowColour);
    EXPECT_EQ(placed.GetCustomColour() & 0xFFFFFF, shadow & 0xFFFFFF);
    const MJWindowsColour effect = m_options->GetTimelineColour(Role::EffectColour);
    EXPECT_EQ(effect.GetType(), MJWindowsColour::CustomColour);
    EXPECT_EQ(effect.GetCustomColour() & 0xFFFFFF, 0x123456u);
    // The roles not touched are as they were.
    EXPECT_EQ(m_options->GetTimelineColour(Role::KeyFrameColour).GetCustomColour() & 0xFFFFFF,
              0x43CAF1u);
}

// Reset shows the defaults and changes the options only when applied: the
// dialog's Cancel (no Apply) leaves them as they were.
TEST_F(ZANBasicOptionsTimelineEditControlTest, ResetThenCancelLeavesTheOptionsAsTheyWere)
{
    const MJWindowsColour mine(MJWindowsColour::CustomColour, 0x00010203);
    m_options->SetTimelineColour(Role::PlacedColour, mine);
    Show();
    EXPECT_EQ(Well(), 0x010203u);
    m_page->ResetControls();
    EXPECT_EQ(Well(), 0xADA796u);
    m_page.Reset();
    EXPECT_EQ(m_options->GetTimelineColour(Role::PlacedColour), mine);

    // Reset and Apply: the defaults are stored.
    Show();
    m_page->ResetControls();
    Apply();
    EXPECT_EQ(m_options->GetTimelineColour(Role::PlacedColour).GetCustomColour() & 0xFFFFFF,
              0xADA796u);
}
