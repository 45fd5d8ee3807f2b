/*
 * Runs the settings panel of the bounce effect: it lays out the page, shows the effect's
 * properties in the controls and turns the controls back into properties. UpdateFromEffect also
 * notes the width and height the boxes show, and ApplyProperties compares against these to tell an
 * edited size from an untouched one. The combo rows carry flag bits as their data, so a selection
 * goes into the flags without translation. The page has to be registered and the combos filled
 * before values can be shown.
 */
#include "basic-effects/swarm/ZANMorvelinBounceEffectControl.h"

#include "basic-effects/effects/ZANBasicEffectsModule.h"
#include "basic-effects/swarm/ZANMorvelinBounceEffect.h"
#include "basic-effects/swarm/ZANMorvelinVariableQuantityCombo.h"
#include "controls/MJIntegerEditBox.h"
#include "platform/controls/MJButtonMessages.h"
#include "platform/controls/MJComboBoxMessages.h"
#include "platform/controls/MJControlClasses.h"
#include "platform/gui/MJDialog.h"

#include <array>

namespace
{
using Panel = ZANMorvelinBounceEffectControl;
using P = ZANMorvelinBounceEffectProperties;
// Shared by the controls this code does not address again. A label that is enabled and disabled
// with its box has an id of its own.
constexpr unsigned LabelId = 0xFFFF;

const std::array<MJDialogHelper::TextRow, 3> ms_begin_rows = {{
    {"None visible", P::ms_begin_none},
    {"Random", P::ms_begin_random},
    {"From previous", P::ms_begin_previous},
}};
// Random finish has no bit; it is the absence of ms_finish_none.
const std::array<MJDialogHelper::TextRow, 2> ms_finish_rows = {{
    {"None visible", P::ms_finish_none},
    {"Random", 0},
}};

void RegisterResources()
{
    // The initialiser of a static local runs once, so the page is added a single time however many
    // panels are built.
    static const bool registered = []
    {
        MJRegisterControlClasses();
        MJIntegerEditBox::RegisterControlClass();
        constexpr std::uint32_t Shown = MJWS::Visible;
        constexpr std::uint32_t Number = MJWS::Visible | MJWS::TabStop | MJWS::Border;
        constexpr std::uint32_t Check = MJWS::Visible | MJWS::TabStop | MJBS::AutoCheckBox;
        constexpr std::uint32_t List =
            MJWS::Visible | MJWS::TabStop | MJWS::VScroll | MJCBS::DropDownList;
        const char* number = MJIntegerEditBox::ClassName;
        MJDialogResource page{Panel::ms_template_id,
                              "Bounce",
                              MJWS::Child | MJWS::Visible | MJDS::SetFont,
                              0,
                              0,
                              260,
                              170,
                              "MS Sans Serif",
                              8};
        page.controls = {
            {"Static", "Number", LabelId, Shown, 0, 0, 40, 8},
            {number, "", Panel::ms_number_id, Number, 0, 9, 40, 14},
            {"Button", "Face direction of travel", Panel::ms_face_direction_id, Check, 60, 2, 140,
             10},
            {"Button", "Create effect that loops smoothly", Panel::ms_loop_id, Check, 60, 16, 160,
             10},
            {"Static", "Speed", LabelId, Shown, 0, 32, 40, 8},
            {number, "", Panel::ms_speed_id, Number, 0, 41, 40, 14},
            {"Static", "Speed Variation", Panel::ms_speed_variation_id, Shown, 48, 40, 70, 16},
            {"Static", "Spin", Panel::ms_spin_label_id, Shown, 130, 32, 40, 8},
            {number, "", Panel::ms_spin_id, Number, 130, 41, 40, 14},
            {"Static", "Spin Variation", Panel::ms_spin_variation_id, Shown, 178, 40, 70, 16},
            {"Static", "Begin with objects", LabelId, Shown, 0, 64, 100, 8},
            {"ComboBox", "", Panel::ms_begin_id, List, 0, 73, 100, 60},
            {"Static", "Finish with objects", Panel::ms_finish_label_id, Shown, 0, 94, 100, 8},
            {"ComboBox", "", Panel::ms_finish_id, List, 0, 103, 100, 60},
            {"Button", "Effect Area", LabelId, Shown | MJBS::GroupBox, 130, 62, 128, 64},
            {"Static", "Width", LabelId, Shown, 138, 76, 30, 8},
            {number, "", Panel::ms_width_id, Number, 176, 74, 44, 14},
            {"Static", "Height", LabelId, Shown, 138, 94, 30, 8},
            {number, "", Panel::ms_height_id, Number, 176, 92, 44, 14},
            {"Button", "Mask objects to the exact area", Panel::ms_mask_id, Check, 138, 110, 116,
             10},
        };
        MJAddDialogResource(ZANGetBasicEffectsModule(), page);
        return true;
    }();
    (void)registered;
}
} // namespace

// Boxes show whole pixels of 20 twips, so converting back would lose the remainder. A stored 4810
// shows as 240: while the box still says 240 the result is 4810, and an edit to 241 gives 4820.
int ZANSwarmAreaTwips(int boxPixels, int shownPixels, int storedTwips)
{
    return boxPixels == shownPixels ? storedTwips : boxPixels * 20;
}

ZANMorvelinBounceEffectControl::ZANMorvelinBounceEffectControl() : ZANEffectPanelOf(ms_template_id)
{
    // The page has to exist before a window is made from its template id.
    RegisterResources();
}

ZANMorvelinBounceEffectControl::~ZANMorvelinBounceEffectControl()
{
    // Members outlive the destructor's body, so the panel is taken down while the variation combos
    // still exist.
    DestroyPanel();
}

void ZANMorvelinBounceEffectControl::OnInitPanel()
{
    // The rows must be in place before UpdateFromEffect, at the end, selects among them by their
    // data.
    InitialiseCombo(GetControl(ms_begin_id), ms_begin_rows);
    InitialiseCombo(GetControl(ms_finish_id), ms_finish_rows);
    // The area limits are stored in twips and divided by 20 for boxes that count pixels.
    CreateSpinButtons({
        {ms_number_id, 1, P::ms_max_copies},
        {ms_speed_id, 1, P::ms_max_speed},
        {ms_spin_id, -P::ms_max_spin, P::ms_max_spin},
        {ms_width_id, 1, P::ms_max_area / 20},
        {ms_height_id, 1, P::ms_max_area / 20},
    });
    using Combo = ZANMorvelinVariableQuantityCombo;
    // The page reserves the place of each variation combo with a static control of the same id.
    m_speedCombo = Combo::MakeOver(*GetDialog(), ms_speed_variation_id, P::ms_max_variation);
    m_spinCombo = Combo::MakeOver(*GetDialog(), ms_spin_variation_id, P::ms_max_variation);
    UpdateFromEffect();
}

void ZANMorvelinBounceEffectControl::UpdateFromEffect()
{
    if (!m_effect || !HasWindow())
        return;
    const P& properties = m_effect->GetProperties();
    // The earlier state is put back at the end, so a call made within another update does not end
    // that update's guard early.
    const bool updating = m_updating;
    m_updating = true;
    m_shownWidth = properties.m_areaWidth / 20;
    m_shownHeight = properties.m_areaHeight / 20;
    ShowBoxValues({{ms_number_id, properties.m_numberOfCopies},
                   {ms_speed_id, properties.m_speed.m_value},
                   {ms_spin_id, properties.m_spin.m_value},
                   {ms_width_id, m_shownWidth},
                   {ms_height_id, m_shownHeight}});
    // Read back because a box may hold something other than it was given, for instance when the
    // stored area exceeds its limit. Comparing with what it really holds keeps an untouched size
    // from counting as an edit.
    m_shownWidth = GetBoxValue(ms_width_id, m_shownWidth);
    m_shownHeight = GetBoxValue(ms_height_id, m_shownHeight);
    ShowChecks({{ms_face_direction_id, properties.m_faceDirection},
                {ms_loop_id, (properties.m_flags & P::ms_loop) != 0},
                {ms_mask_id, (properties.m_flags & P::ms_mask) != 0}});
    // The mask leaves 0, 16 or 32, the data of the three begin rows.
    SelectComboData(GetControl(ms_begin_id), properties.m_flags & P::ms_begin_mask, -1);
    SelectComboData(GetControl(ms_finish_id), properties.m_flags & P::ms_finish_none, -1);
    if (m_speedCombo)
        m_speedCombo->SetValue(properties.m_speed);
    if (m_spinCombo)
        m_spinCombo->SetValue(properties.m_spin);
    // Reads the check boxes, so it has to follow ShowChecks.
    UpdateEnabledControls();
    m_updating = updating;
}

void ZANMorvelinBounceEffectControl::ApplyProperties(ZANMorvelinBounceEffect& effect,
                                                     MJEditor::MJCommand* command)
{
    // Starting from the current properties preserves what the panel does not set, and without a
    // window they are passed on unchanged.
    MJAutoPtr2<P> properties(new P(effect.GetProperties()));
    if (HasWindow())
    {
        properties->m_numberOfCopies = GetBoxValue(ms_number_id, properties->m_numberOfCopies);
        properties->m_areaWidth = ZANSwarmAreaTwips(GetBoxValue(ms_width_id, m_shownWidth),
                                                    m_shownWidth, properties->m_areaWidth);
        properties->m_areaHeight = ZANSwarmAreaTwips(GetBoxValue(ms_height_id, m_shownHeight),
                                                     m_shownHeight, properties->m_areaHeight);
        using Combo = ZANMorvelinVariableQuantityCombo;
        properties->m_speed = Combo::Take(m_speedCombo.get(), properties->m_speed,
                                          GetBoxValue(ms_speed_id, properties->m_speed.m_value));
        properties->m_spin = Combo::Take(m_spinCombo.get(), properties->m_spin,
                                         GetBoxValue(ms_spin_id, properties->m_spin.m_value));
        properties->m_faceDirection = IsChecked(ms_face_direction_id);
        // With no row selected, the begin choice falls back to random and the finish choice to 0.
        int begin = P::ms_begin_random;
        GetSelectedComboData(GetControl(ms_begin_id), begin, P::ms_begin_random);
        int finish = 0;
        GetSelectedComboData(GetControl(ms_finish_id), finish, 0);
        // The flags are built afresh, so a cleared check box needs no code to remove its bit. A
        // random start (16), none visible at the finish (256) and looping (1) give 273.
        properties->m_flags = begin | finish;
        if (IsChecked(ms_loop_id))
            properties->m_flags |= P::ms_loop;
        if (IsChecked(ms_mask_id))
            properties->m_flags |= P::ms_mask;
    }
    effect.SetProperties(properties, command);
}

void ZANMorvelinBounceEffectControl::UpdateEnabledControls()
{
    MJWnd* dialog = GetWnd();
    if (dialog == nullptr || !HasWindow())
        return;
    // A copy that faces its direction of travel takes its turn from its heading, and the spin has
    // no effect.
    EnableControls(*dialog, {ms_spin_label_id, ms_spin_id, ms_spin_variation_id},
                   !IsChecked(ms_face_direction_id));
    // PrepareCopies tests for looping before it looks at the finish choice. A disabled combo is
    // still read by ApplyProperties, so the choice is kept for when looping is turned off.
    EnableControls(*dialog, {ms_finish_label_id, ms_finish_id}, !IsChecked(ms_loop_id));
}
