/*
 * Runs the settings page of the Starfield effect, moving values between the effect's properties
 * and the page's controls. The page is registered once as a dialog resource; OnInitPanel then
 * gives the number boxes their spin ranges, puts variation combos over placeholder labels and
 * fills everything through UpdateFromEffect. ApplyProperties reads the controls into a copy of the
 * effect's properties and hands that over with the command. The two directions mirror each other,
 * so a new setting needs a control in the page and a line in both.
 */
#include "basic-effects/swarm/ZANMorvelinStarFieldEffectControl.h"

#include "basic-effects/effects/ZANBasicEffectsModule.h"
#include "basic-effects/swarm/ZANMorvelinBounceEffectControl.h"
#include "basic-effects/swarm/ZANMorvelinStarFieldEffect.h"
#include "basic-effects/swarm/ZANMorvelinVariableQuantityCombo.h"
#include "controls/MJIntegerEditBox.h"
#include "platform/controls/MJButtonMessages.h"
#include "platform/controls/MJComboBoxMessages.h"
#include "platform/controls/MJControlClasses.h"
#include "platform/gui/MJDataExchange.h"
#include "platform/gui/MJDialog.h"

#include <array>
#include <tuple>
#include <utility>

namespace
{
using Panel = ZANMorvelinStarFieldEffectControl;
using P = ZANMorvelinStarFieldEffectProperties;
// Shared by the labels and frames that are never looked up. A label that must be greyed or
// replaced has an id of its own instead.
constexpr unsigned LabelId = 0xFFFF;

// The data are values of the begin part of m_trackFlags, which UpdateFromEffect isolates with
// ms_begin_mask before looking for the matching row.
const std::array<MJDialogHelper::TextRow, 3> ms_begin_rows = {{
    {"None visible", P::ms_begin_none},
    {"Random", P::ms_begin_random},
    {"From previous", P::ms_begin_previous},
}};
// Finishing is a single bit: the row "Random" stands for the bit being clear, hence its 0.
const std::array<MJDialogHelper::TextRow, 2> ms_finish_rows = {{
    {"None visible", P::ms_finish_none},
    {"Random", 0},
}};

void RegisterResources()
{
    // Later calls find the static already initialised and skip the lambda, so building a second
    // panel does not add the page again.
    static const bool registered = []
    {
        MJRegisterControlClasses();
        MJIntegerEditBox::RegisterControlClass();
        constexpr std::uint32_t Shown = MJWS::Visible;
        constexpr std::uint32_t Number = MJWS::Visible | MJWS::TabStop | MJWS::Border;
        constexpr std::uint32_t Check = MJWS::Visible | MJWS::TabStop | MJBS::AutoCheckBox;
        constexpr std::uint32_t Radio = MJWS::Visible | MJBS::AutoRadioButton;
        constexpr std::uint32_t Group = MJWS::Visible | MJBS::GroupBox;
        constexpr std::uint32_t List =
            MJWS::Visible | MJWS::TabStop | MJWS::VScroll | MJCBS::DropDownList;
        const char* number = MJIntegerEditBox::ClassName;
        MJDialogResource page{Panel::ms_template_id,
                              "Starfield",
                              MJWS::Child | MJWS::Visible | MJDS::SetFont,
                              0,
                              0,
                              260,
                              170,
                              "MS Sans Serif",
                              8};
        // The four "Variation" entries are plain labels holding the place and size for the combos
        // that OnInitPanel makes over them. The Group style on the "Forwards" button opens the
        // radio group, and the one on the "Begin with objects" label ends it; without the second,
        // the group would run on into the controls that follow.
        page.controls = {
            {"Static", "Number", LabelId, Shown, 0, 0, 40, 8},
            {number, "", Panel::ms_number_id, Number, 0, 9, 40, 14},
            {"Static", "Depth", LabelId, Shown, 48, 0, 40, 8},
            {number, "", Panel::ms_depth_id, Number, 48, 9, 40, 14},
            {"Button", "Face direction of travel", Panel::ms_face_direction_id, Check, 100, 2, 150,
             10},
            {"Button", "Create effect that loops smoothly", Panel::ms_loop_id, Check, 100, 16, 150,
             10},
            {"Static", "Speed", LabelId, Shown, 0, 32, 40, 8},
            {number, "", Panel::ms_speed_id, Number, 0, 41, 40, 14},
            {"Static", "Speed Variation", Panel::ms_speed_variation_id, Shown, 48, 40, 70, 16},
            {"Static", "Spin", LabelId, Shown, 130, 32, 40, 8},
            {number, "", Panel::ms_spin_id, Number, 130, 41, 40, 14},
            {"Static", "Spin Variation", Panel::ms_spin_variation_id, Shown, 178, 40, 70, 16},
            {"Static", "Swirl", LabelId, Shown, 0, 58, 40, 8},
            {number, "", Panel::ms_swirl_id, Number, 0, 67, 40, 14},
            {"Static", "Swirl Variation", Panel::ms_swirl_variation_id, Shown, 48, 66, 70, 16},
            {"Static", "Divergence", LabelId, Shown, 130, 58, 44, 8},
            {number, "", Panel::ms_divergence_id, Number, 130, 67, 40, 14},
            {"Static", "Divergence Variation", Panel::ms_divergence_variation_id, Shown, 178, 66,
             70, 16},
            {"Button", "Mode", LabelId, Group, 0, 86, 120, 26},
            {"Button", "Forwards", Panel::ms_mode_ids[0], Radio | MJWS::Group | MJWS::TabStop, 6,
             97, 50, 12},
            {"Button", "Backwards", Panel::ms_mode_ids[1], Radio, 60, 97, 54, 12},
            {"Static", "Begin with objects", LabelId, Shown | MJWS::Group, 0, 114, 100, 8},
            {"ComboBox", "", Panel::ms_begin_id, List, 0, 123, 100, 60},
            {"Static", "Finish with objects", Panel::ms_finish_label_id, Shown, 0, 140, 100, 8},
            {"ComboBox", "", Panel::ms_finish_id, List, 0, 149, 100, 60},
            {"Button", "Effect Area", LabelId, Group, 130, 86, 128, 64},
            {"Static", "Width", LabelId, Shown, 138, 100, 30, 8},
            {number, "", Panel::ms_width_id, Number, 176, 98, 44, 14},
            {"Static", "Height", LabelId, Shown, 138, 118, 30, 8},
            {number, "", Panel::ms_height_id, Number, 176, 116, 44, 14},
            {"Button", "Mask objects to the exact area", Panel::ms_mask_id, Check, 138, 134, 116,
             10},
        };
        MJAddDialogResource(ZANGetBasicEffectsModule(), page);
        return true;
    }();
    (void)registered;
}
} // namespace

ZANMorvelinStarFieldEffectControl::ZANMorvelinStarFieldEffectControl()
    : ZANEffectPanelOf(ms_template_id)
{
    RegisterResources();
}

ZANMorvelinStarFieldEffectControl::~ZANMorvelinStarFieldEffectControl()
{
    // Runs while the combos owned by this class still exist; they are destroyed after this body
    // and before the base destructor.
    DestroyPanel();
}

void ZANMorvelinStarFieldEffectControl::OnInitPanel()
{
    InitialiseCombo(GetControl(ms_begin_id), ms_begin_rows);
    InitialiseCombo(GetControl(ms_finish_id), ms_finish_rows);
    // The limits come from the same constants the effect uses when it checks a record read from a
    // file, so panel and file accept the same values. Areas are stored in units of a twentieth of
    // a pixel, so their limit is divided by 20 to suit the boxes.
    CreateSpinButtons({
        {ms_number_id, 1, P::ms_max_copies},
        {ms_depth_id, 1, P::ms_max_depth},
        {ms_speed_id, 1, P::ms_max_speed},
        {ms_spin_id, -P::ms_max_spin, P::ms_max_spin},
        {ms_swirl_id, -P::ms_max_swirl, P::ms_max_swirl},
        {ms_divergence_id, 1, P::ms_max_divergence},
        {ms_width_id, 1, P::ms_max_area / 20},
        {ms_height_id, 1, P::ms_max_area / 20},
    });
    using Combo = ZANMorvelinVariableQuantityCombo;
    // Each combo takes over the id of its placeholder in the page, so these calls need the
    // dialog's controls to exist already.
    m_speedCombo = Combo::MakeOver(*GetDialog(), ms_speed_variation_id, P::ms_max_variation);
    m_spinCombo = Combo::MakeOver(*GetDialog(), ms_spin_variation_id, P::ms_max_variation);
    m_swirlCombo = Combo::MakeOver(*GetDialog(), ms_swirl_variation_id, P::ms_max_variation);
    m_divergenceCombo =
        Combo::MakeOver(*GetDialog(), ms_divergence_variation_id, P::ms_max_variation);
    // Has to follow the creation of the combos, since it passes each one its value and skips those
    // that are null.
    UpdateFromEffect();
}

void ZANMorvelinStarFieldEffectControl::UpdateFromEffect()
{
    if (!m_effect || !HasWindow())
        return;
    const P& properties = m_effect->GetProperties();
    // Remembered so that a nested call puts back the state it found; resetting to false would end
    // the outer update too early.
    const bool updating = m_updating;
    m_updating = true;
    ShowBoxValues({{ms_number_id, properties.m_numberOfCopies},
                   {ms_depth_id, properties.m_depth},
                   {ms_speed_id, properties.m_speed.m_value},
                   {ms_spin_id, properties.m_spin.m_value},
                   {ms_swirl_id, properties.m_swirl.m_value},
                   {ms_divergence_id, properties.m_divergence.m_value},
                   {ms_width_id, properties.m_areaWidth / 20},
                   {ms_height_id, properties.m_areaHeight / 20}});
    // Kept for ApplyProperties, which needs to tell an edited size from an untouched one. A stored
    // 2010 appears as 100, and 100 * 20 alone would give 2000.
    m_shownWidth = GetBoxValue(ms_width_id, 0);
    m_shownHeight = GetBoxValue(ms_height_id, 0);
    // The index counts through ms_mode_ids, so 0 is "Forwards" and 1 "Backwards"; ApplyProperties
    // reads it back the same way round.
    int mode = (properties.m_starFlags & P::ms_forwards) ? 0 : 1;
    {
        MJDataExchange exchange(*GetWnd(), false);
        exchange.Radio(ms_mode_ids[0], mode);
    }
    ShowChecks({{ms_face_direction_id, properties.m_faceDirection},
                {ms_loop_id, (properties.m_trackFlags & P::ms_loop) != 0},
                {ms_mask_id, (properties.m_starFlags & P::ms_mask) != 0}});
    // Masked first, because the loop and finish bits lie in the same word and would keep it from
    // matching a row.
    SelectComboData(GetControl(ms_begin_id), properties.m_trackFlags & P::ms_begin_mask, -1);
    SelectComboData(GetControl(ms_finish_id), properties.m_trackFlags & P::ms_finish_none, -1);
    // The first entry spells out std::pair, which fixes the element type of the list and lets the
    // bare braces after it convert to it.
    for (auto [combo, value] : {std::pair{m_speedCombo.get(), &properties.m_speed},
                                {m_spinCombo.get(), &properties.m_spin},
                                {m_swirlCombo.get(), &properties.m_swirl},
                                {m_divergenceCombo.get(), &properties.m_divergence}})
        if (combo != nullptr)
            combo->SetValue(*value);
    // Must come after the check boxes are set, because it decides from their state what to enable.
    UpdateEnabledControls();
    m_updating = updating;
}

void ZANMorvelinStarFieldEffectControl::ApplyProperties(ZANMorvelinStarFieldEffect& effect,
                                                        MJEditor::MJCommand* command)
{
    // Starting from the effect's present properties gives the boxes stored values to fall back on
    // and keeps whatever the panel has no control for.
    MJAutoPtr2<P> properties(new P(effect.GetProperties()));
    if (HasWindow())
    {
        int mode = 0;
        {
            MJDataExchange exchange(*GetWnd(), true);
            exchange.Radio(ms_mode_ids[0], mode);
        }
        // Direction and mask are the only two bits of this word, and both are on the panel, so it
        // is built afresh.
        properties->m_starFlags =
            (mode == 0 ? P::ms_forwards : 0) | (IsChecked(ms_mask_id) ? P::ms_mask : 0);
        properties->m_numberOfCopies = GetBoxValue(ms_number_id, properties->m_numberOfCopies);
        // The remembered pixel count is passed along with the new one and the stored size, so that
        // an unedited box can keep a size that is not a whole number of pixels.
        properties->m_areaWidth = ZANSwarmAreaTwips(GetBoxValue(ms_width_id, m_shownWidth),
                                                    m_shownWidth, properties->m_areaWidth);
        properties->m_areaHeight = ZANSwarmAreaTwips(GetBoxValue(ms_height_id, m_shownHeight),
                                                     m_shownHeight, properties->m_areaHeight);
        properties->m_depth = GetBoxValue(ms_depth_id, properties->m_depth);
        using Combo = ZANMorvelinVariableQuantityCombo;
        // Each quantity is split over two controls, the base value in a number box and the
        // variation in a combo. Take joins them with the current field, and the box falls back on
        // the stored value. The ids must stay paired with their fields, as nothing else ties them
        // together.
        for (auto [combo, field, id] :
             {std::tuple{m_speedCombo.get(), &properties->m_speed, ms_speed_id},
              {m_swirlCombo.get(), &properties->m_swirl, ms_swirl_id},
              {m_spinCombo.get(), &properties->m_spin, ms_spin_id},
              {m_divergenceCombo.get(), &properties->m_divergence, ms_divergence_id}})
            *field = Combo::Take(combo, *field, GetBoxValue(id, field->m_value));
        properties->m_faceDirection = IsChecked(ms_face_direction_id);
        // Preset to the same "Random" that is passed as the fallback, so the start is defined even
        // with no row selected; finishing is handled alike with 0.
        int begin = P::ms_begin_random;
        GetSelectedComboData(GetControl(ms_begin_id), begin, P::ms_begin_random);
        int finish = 0;
        GetSelectedComboData(GetControl(ms_finish_id), finish, 0);
        // The row data are already flag values and are ORed in without translation. The word is
        // replaced whole, so a further track flag needs a term here.
        properties->m_trackFlags = (IsChecked(ms_loop_id) ? P::ms_loop : 0) | begin | finish;
    }
    effect.SetProperties(properties, command);
}

void ZANMorvelinStarFieldEffectControl::UpdateEnabledControls()
{
    MJWnd* dialog = GetWnd();
    if (dialog == nullptr || !HasWindow())
        return;
    // Facing the direction of travel replaces the spin in the effect's ComputeCopy, so the spin
    // settings have no influence while it is checked.
    EnableControls(*dialog, {ms_spin_id, ms_spin_variation_id}, !IsChecked(ms_face_direction_id));
    // Greys the finish choice while looping is checked. ApplyProperties still reads the combo, so
    // the choice stays in the flags and is there again when looping is turned off.
    EnableControls(*dialog, {ms_finish_label_id, ms_finish_id}, !IsChecked(ms_loop_id));
}
