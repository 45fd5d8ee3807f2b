// The grid and lighting drop-downs on the headless desktop: what their
// popups show, which controls the check boxes enable, what they write into
// the combo's record and the codes they tell the parent (100 committed, 101
// changing), driven by mouse and keys through the input route.

#include "basic-effects/morph/MorphGridCombo.h"
#include "basic-effects/morph/MorphLightingCombo.h"
#include "controls/MJAngleControl2.h"
#include "controls/MJIntegerEditBox.h"
#include "platform/controls/MJButtonMessages.h"
#include "platform/controls/MJComboBoxMessages.h"
#include "platform/controls/MJTrackBarMessages.h"
#include "platform/gui/MJInput.h"
#include "platform/gui/MJVirtualKeys.h"
#include "platform/gui/MJWindowManager.h"
#include "platform/gui/testing/MJGuiTestSupport.h"

#include <gtest/gtest.h>

namespace
{
using Lines = std::vector<std::string>;
// The first number in each line the parent logs, so "Notify 77 100" is a commit from this combo
// and "Notify 77 101" a change.
constexpr unsigned ComboId = 77;

// One fixture serves both combos: the combo under test is a child of a parent window that logs
// what it is told, so a test drives the combo and then compares the log with the settings record.
template <typename Combo> class MorphComboTest : public MJGuiTest
{
protected:
    void SetUp() override
    {
        // The base fixture goes first, as the windows below are made on the desktop it looks
        // after. A failed assertion here keeps the test body from running on a half-built combo.
        MJGuiTest::SetUp();
        ASSERT_TRUE(m_parent.CreateEx(0, ClassName, "", MJWS::Popup | MJWS::Visible,
                                      Rect(100, 100, 500, 200), nullptr));
        m_combo = std::make_unique<Combo>();
        ASSERT_TRUE(m_combo->Create(Rect(10, 10, 80, 32), &m_parent, ComboId));
    }
    void TearDown() override
    {
        // The combo must go before the base fixture tears down; left to the destructor, it would
        // outlive TearDown. Resetting is harmless if SetUp stopped before making one.
        m_combo.reset();
        MJGuiTest::TearDown();
    }
    MJDialogComboPopup& Open()
    {
        // The point is relative to the combo, and the click takes the same input route a user's
        // would, so the popup is not opened by a direct call.
        MJClickAt(*m_combo, {20, 10});
        EXPECT_TRUE(m_combo->IsDroppedDown());
        return *m_combo->GetPopup();
    }
    // Looks the control up in the popup on each call, so Open has to come first.
    MJWnd& Item(unsigned id) { return *m_combo->GetPopup()->GetDlgItem(id); }
    bool Enabled(unsigned id) { return Item(id).IsWindowEnabled(); }

    MJNotificationLogWnd m_parent;
    std::unique_ptr<Combo> m_combo;
};

using MorphGridComboTest = MorphComboTest<MorphGridCombo>;
using MorphLightingComboTest = MorphComboTest<MorphLightingCombo>;
using Grid = MorphGridComboPopup;
using Light = MorphLightingComboPopup;
} // namespace

TEST_F(MorphGridComboTest, ANewComboOpensIntelligentAndUncheckingItEnablesTheGrid)
{
    Open();
    EXPECT_EQ(Item(Grid::ms_intelligent_id).SendMessage(MJBM::GetCheck), MJBST::Checked);
    EXPECT_EQ(dynamic_cast<MJIntegerEditBox&>(Item(Grid::ms_maximum_id)).GetValue(), 50);
    EXPECT_EQ(Item(Grid::ms_type_id).GetWindowText(), "Rectangular NWSE");
    // The intelligent cut works from a triangle limit alone, so the limit is enabled while the
    // type and the two counts are not; unchecking the box swaps the two groups.
    for (unsigned id : {Grid::ms_maximum_label_id, Grid::ms_maximum_id})
        EXPECT_TRUE(Enabled(id)) << id;
    for (unsigned id : {Grid::ms_type_label_id, Grid::ms_type_id, Grid::ms_across_label_id,
                        Grid::ms_across_id, Grid::ms_down_label_id, Grid::ms_down_id})
        EXPECT_FALSE(Enabled(id)) << id;
    EXPECT_TRUE(m_parent.Take().empty()) << "opening tells nobody";

    ASSERT_TRUE(MJClickControl(*m_combo->GetPopup(), Grid::ms_intelligent_id));
    // Exactly one commit and no change code before it: a check box has no intermediate state to
    // tell of.
    EXPECT_EQ(m_parent.Take(), (Lines{"Notify 77 100"}));
    EXPECT_FALSE(m_combo->GetSettings().m_intelligent);
    EXPECT_TRUE(m_combo->IsDroppedDown()) << "a commit keeps the popup open";
    EXPECT_FALSE(Enabled(Grid::ms_maximum_id));
    for (unsigned id : {Grid::ms_type_id, Grid::ms_across_id, Grid::ms_down_id})
        EXPECT_TRUE(Enabled(id)) << id;
}

TEST_F(MorphGridComboTest, TypingTellsOfEachChangeAndLeavingTheBoxCommits)
{
    Open();
    MJWnd& maximum = Item(Grid::ms_maximum_id);
    maximum.SetFocus();
    // Selects the whole text, so that typing replaces the 50 already there instead of adding to
    // it.
    maximum.SendMessage(MJEM::SetSel, 0, -1);
    MJInput::TypeText("12");
    MJGuiPump();
    // One change for each key: the box holds 1 after the first and 12 after the second, and the
    // record already has 12 before anything is committed.
    EXPECT_EQ(m_parent.Take(), (Lines{"Notify 77 101", "Notify 77 101"}));
    EXPECT_EQ(m_combo->GetSettings().m_maximumTriangles, 12);
    // Tab takes the focus out of the box, which sends the commit; the value stays at 12.
    MJPressKey(MJVK::Tab);
    EXPECT_EQ(m_parent.Take(), (Lines{"Notify 77 100"}));
    EXPECT_EQ(m_combo->GetSettings().m_maximumTriangles, 12);
}

TEST_F(MorphGridComboTest, TheListStoresTheGridTypeOfTheChosenItemAndEscapePutsItBack)
{
    MorphGridSettings fixed;
    // The type list is disabled while the intelligent box is checked, so the keys below would have
    // nothing to act on without this. It is set before opening because Escape returns to the
    // settings the popup opened with.
    fixed.m_intelligent = false;
    m_combo->SetSettings(fixed);
    Open();
    Item(Grid::ms_type_id).SetFocus();
    MJPressKey(MJVK::Down);
    EXPECT_EQ(m_combo->GetSettings().m_gridType, MorphGridSettings::ms_rectangular_nesw);
    MJPressKey(MJVK::Down);
    EXPECT_EQ(m_combo->GetSettings().m_gridType, MorphGridSettings::ms_triangular);
    // Each step in the list is a finished choice and commits by itself, unlike typing, which
    // commits once at the end.
    EXPECT_EQ(m_parent.Take(), (Lines{"Notify 77 100", "Notify 77 100"}));
    MJPressKey(MJVK::Escape);
    EXPECT_FALSE(m_combo->IsDroppedDown());
    // Escape undoes both steps, although each was committed, and the parent hears of it as a
    // change, not as a commit.
    EXPECT_EQ(m_combo->GetSettings(), fixed);
    EXPECT_EQ(m_parent.Take(), (Lines{"Notify 77 101"}));
}

TEST_F(MorphLightingComboTest, UncheckingUseLightingDisablesAllSixteenLabelsAndControls)
{
    Open();
    // Checked before the click too, so that controls disabled from the start could not pass for
    // ones the check box disabled.
    for (unsigned id : Light::ms_lit_ids)
        EXPECT_TRUE(Enabled(id)) << id;
    EXPECT_EQ(Item(Light::ms_brightness_id).SendMessage(MJTBM::GetPos), 50);
    EXPECT_EQ(Item(Light::ms_shadow_strength_id).SendMessage(MJTBM::GetRangeMax), 255);
    ASSERT_TRUE(MJClickControl(*m_combo->GetPopup(), Light::ms_use_lighting_id));
    for (unsigned id : Light::ms_lit_ids)
        EXPECT_FALSE(Enabled(id)) << id;
    EXPECT_FALSE(m_combo->GetSettings().m_useLighting);
    EXPECT_EQ(m_parent.Take(), (Lines{"Notify 77 100"}));
}

TEST_F(MorphLightingComboTest, DraggingASliderOrADialTellsOfChangesAndLettingGoCommits)
{
    Open();
    MJWnd& slider = Item(Light::ms_contrast_id);
    MJDrawRect thumb;
    // The slider fills in the rectangle through the pointer. The press has to land on the thumb
    // itself to start a drag, hence its middle.
    slider.SendMessage(MJTBM::GetThumbRect, 0, reinterpret_cast<std::intptr_t>(&thumb));
    const MJDrawPoint from{(thumb.left + thumb.right) / 2, (thumb.top + thumb.bottom) / 2};
    // The last pixel column inside the slider, far enough to carry the thumb to the end of its
    // range.
    const MJDrawPoint to{slider.GetClientRect().right - 1, from.y};
    MJInput::MouseDown(MJMouseButton::Left, slider.ClientToScreen(from));
    MJInput::MouseMove(slider.ClientToScreen(MJDrawPoint{from.x + 10, from.y}));
    MJInput::MouseMove(slider.ClientToScreen(to));
    MJGuiPump();
    const Lines moving = m_parent.Take();
    // How many changes a drag sends is left open; there must be at least one, and no commit while
    // the button is down.
    ASSERT_FALSE(moving.empty());
    for (const std::string& line : moving)
        EXPECT_EQ(line, "Notify 77 101");
    EXPECT_EQ(m_combo->GetSettings().m_contrast, 100) << "the record follows the thumb";
    MJInput::MouseUp(MJMouseButton::Left, slider.ClientToScreen(to));
    MJGuiPump();
    const Lines released = m_parent.Take();
    ASSERT_FALSE(released.empty());
    for (const std::string& line : released)
        EXPECT_EQ(line, "Notify 77 100");

    // The direction dial: pointing it straight up stores 0 (the top).
    auto* popup = dynamic_cast<MorphLightingComboPopup*>(m_combo->GetPopup());
    // Stops the test here, as the pointer is dereferenced on the next line.
    ASSERT_NE(popup, nullptr);
    MJAngleControl2& dial = *popup->GetDirectionControl();
    const MJDrawRect face = dial.GetClientRect();
    const MJDrawPoint centre{(face.left + face.right) / 2, (face.top + face.bottom) / 2};
    // Straight above the centre and two pixels inside the top edge, so the press alone points the
    // dial up without any move.
    MJInput::MouseDown(MJMouseButton::Left, dial.ClientToScreen({centre.x, face.top + 2}));
    MJGuiPump();
    EXPECT_EQ(m_combo->GetSettings().m_direction, 0);
    const Lines turning = m_parent.Take();
    ASSERT_FALSE(turning.empty());
    // Only the last line is compared, so what the press logs before it is left open; the commit
    // waits for the button to be let go.
    EXPECT_EQ(turning.back(), "Notify 77 101");
    MJInput::MouseUp(MJMouseButton::Left, dial.ClientToScreen({centre.x, face.top + 2}));
    MJGuiPump();
    EXPECT_EQ(m_parent.Take(), (Lines{"Notify 77 100"}));
}
