/*
 * Shows the Rain effect's settings in a dialog page and turns the edited page back into
 * properties. The page's template is registered once, ahead of the first panel; OnInitPanel then
 * adds what the template cannot hold: the dial, the spin buttons and the variation drop-downs.
 * UpdateFromEffect fills the controls and remembers what the area boxes and the dial then read.
 * ApplyProperties compares against those remembered values, so it relies on UpdateFromEffect
 * having run since the page was made.
 */
#include "basic-effects/swarm/ZANMorvelinScrollEffectControl.h"

#include "basic-effects/effects/ZANBasicEffectsModule.h"
#include "basic-effects/swarm/ZANMorvelinBounceEffectControl.h"
#include "basic-effects/swarm/ZANMorvelinScrollEffect.h"
#include "basic-effects/swarm/ZANMorvelinVariableQuantityCombo.h"
#include "controls/MJAngleControl2.h"
#include "controls/MJIntegerEditBox.h"
#include "platform/controls/MJButtonMessages.h"
#include "platform/controls/MJComboBoxMessages.h"
#include "platform/controls/MJControlClasses.h"
#include "platform/gui/MJDialog.h"

#include <array>
#include <utility>

namespace
{
using Panel = ZANMorvelinScrollEffectControl;
using P = ZANMorvelinScrollEffectProperties;
// Shared by the labels and the group box, which the code never looks up. The finish label has an
// id of its own because it is greyed together with its list.
constexpr unsigned LabelId = 0xFFFF;
// The direction dial, in dialog units.
constexpr int DialX = 0, DialY = 41, DialSize = 40;

// The dial counts from the right, the direction from the top.
int DialFromDirection(int direction)
{
    // Widened before the subtraction, since a stored direction need not lie within one turn and
    // one near the lowest int would overflow. Direction 90 (right) becomes dial 0.
    return MJAngleControl2::ReduceAngle(static_cast<long long>(direction) - 90);
}
int DirectionFromDial(int dial)
{
    // The inverse of DialFromDirection up to whole turns: dial 100 gives direction 190.
    return MJAngleControl2::ReduceAngle(static_cast<long long>(dial) + 90);
}

// Each row pairs its text with the bits it stands for in the track flags, so a selection can be
// stored without translation.
const std::array<MJDialogHelper::TextRow, 3> ms_begin_rows = {{
    {"None visible", P::ms_begin_none},
    {"Random", P::ms_begin_random},
    {"From previous", P::ms_begin_previous},
}};
// Finishing is a single flag, so "Random" is simply its absence, 0.
const std::array<MJDialogHelper::TextRow, 2> ms_finish_rows = {{
    {"None visible", P::ms_finish_none},
    {"Random", 0},
}};

// Builds the page in code and hands it to the module under the panel's template id.
void RegisterResources()
{
    // The initialiser of a local static runs once, so later panels neither register the classes
    // nor add the page again.
    static const bool registered = []
    {
        // A dialog can only be created when the window classes its controls name are registered,
        // the number box's own class included.
        MJRegisterControlClasses();
        MJIntegerEditBox::RegisterControlClass();
        constexpr std::uint32_t Shown = MJWS::Visible;
        constexpr std::uint32_t Number = MJWS::Visible | MJWS::TabStop | MJWS::Border;
        constexpr std::uint32_t Check = MJWS::Visible | MJWS::TabStop | MJBS::AutoCheckBox;
        // The height given to a drop-down list below, 60, covers its opened list as well as the
        // closed box.
        constexpr std::uint32_t List =
            MJWS::Visible | MJWS::TabStop | MJWS::VScroll | MJCBS::DropDownList;
        const char* number = MJIntegerEditBox::ClassName;
        MJDialogResource page{Panel::ms_template_id,
                              "Rain",
                              MJWS::Child | MJWS::Visible | MJDS::SetFont,
                              0,
                              0,
                              260,
                              170,
                              "MS Sans Serif",
                              8};
        // The variation entries are plain statics that only reserve an id and a rectangle for the
        // drop-downs made in OnInitPanel. The dial has no entry; its place under "Angle" is left
        // free.
        page.controls = {
            {"Static", "Number", LabelId, Shown, 0, 0, 40, 8},
            {number, "", Panel::ms_number_id, Number, 0, 9, 40, 14},
            {"Button", "Face direction of travel", Panel::ms_face_direction_id, Check, 60, 2, 140,
             10},
            {"Button", "Create effect that loops smoothly", Panel::ms_loop_id, Check, 60, 16, 160,
             10},
            {"Static", "Angle", LabelId, Shown, 0, 32, 40, 8},
            {"Static", "Direction Variation", Panel::ms_direction_variation_id, Shown, 48, 52, 70,
             16},
            {"Static", "Speed", LabelId, Shown, 130, 32, 40, 8},
            {number, "", Panel::ms_speed_id, Number, 130, 41, 40, 14},
            {"Static", "Speed Variation", Panel::ms_speed_variation_id, Shown, 178, 40, 70, 16},
            {"Static", "Spin", LabelId, Shown, 130, 58, 40, 8},
            {number, "", Panel::ms_spin_id, Number, 130, 67, 40, 14},
            {"Static", "Spin Variation", Panel::ms_spin_variation_id, Shown, 178, 66, 70, 16},
            {"Static", "Swirl", LabelId, Shown, 0, 84, 40, 8},
            {number, "", Panel::ms_swirl_id, Number, 0, 93, 40, 14},
            {"Static", "Swirl Variation", Panel::ms_swirl_variation_id, Shown, 48, 92, 70, 16},
            {"Static", "Begin with objects", LabelId, Shown, 0, 112, 100, 8},
            {"ComboBox", "", Panel::ms_begin_id, List, 0, 121, 100, 60},
            {"Static", "Finish with objects", Panel::ms_finish_label_id, Shown, 0, 140, 100, 8},
            {"ComboBox", "", Panel::ms_finish_id, List, 0, 149, 100, 60},
            {"Button", "Effect Area", LabelId, Shown | MJBS::GroupBox, 130, 88, 128, 64},
            {"Static", "Width", LabelId, Shown, 138, 102, 30, 8},
            {number, "", Panel::ms_width_id, Number, 176, 100, 44, 14},
            {"Static", "Height", LabelId, Shown, 138, 120, 30, 8},
            {number, "", Panel::ms_height_id, Number, 176, 118, 44, 14},
            {"Button", "Mask objects to the exact area", Panel::ms_mask_id, Check, 138, 136, 116,
             10},
        };
        MJAddDialogResource(ZANGetBasicEffectsModule(), page);
        return true;
    }();
    (void)registered;
}
} // namespace

// The base takes only the template's id here, as it is constructed before the body registers the
// page.
ZANMorvelinScrollEffectControl::ZANMorvelinScrollEffectControl() : ZANEffectPanelOf(ms_template_id)
{
    RegisterResources();
}

ZANMorvelinScrollEffectControl::~ZANMorvelinScrollEffectControl()
{
    // Done here rather than left to the base: the dial, the drop-downs and this class's overrides
    // still exist at this point, and are gone once the base destructor runs.
    DestroyPanel();
}

void ZANMorvelinScrollEffectControl::OnInitPanel()
{
    // The lists need their rows before UpdateFromEffect can select one by its value.
    InitialiseCombo(GetControl(ms_begin_id), ms_begin_rows);
    InitialiseCombo(GetControl(ms_finish_id), ms_finish_rows);
    // The dial is placed in dialog units like the template's controls, then mapped to pixels so
    // that it lines up with them at the dialog's font size.
    MJDrawRect rect(DialX, DialY, DialX + DialSize, DialY + DialSize);
    GetDialog()->MapDialogRect(rect);
    m_direction = std::make_unique<MJAngleControl2>(0, 0);
    m_direction->SetStyle(69);
    m_direction->Create(rect, GetDialog(), ms_direction_id);
    // The area is stored in twips but edited in pixels, 20 twips each, so its limit is divided by
    // 20. Spin and swirl run both ways from 0.
    CreateSpinButtons({
        {ms_number_id, 1, P::ms_max_copies},
        {ms_speed_id, 1, P::ms_max_speed},
        {ms_spin_id, -P::ms_max_spin, P::ms_max_spin},
        {ms_swirl_id, -P::ms_max_swirl, P::ms_max_swirl},
        {ms_width_id, 1, P::ms_max_area / 20},
        {ms_height_id, 1, P::ms_max_area / 20},
    });
    using Combo = ZANMorvelinVariableQuantityCombo;
    // Each drop-down takes over the static with the given id, so the ids here must match the
    // template's.
    m_directionCombo =
        Combo::MakeOver(*GetDialog(), ms_direction_variation_id, P::ms_max_variation);
    m_speedCombo = Combo::MakeOver(*GetDialog(), ms_speed_variation_id, P::ms_max_variation);
    m_spinCombo = Combo::MakeOver(*GetDialog(), ms_spin_variation_id, P::ms_max_variation);
    m_swirlCombo = Combo::MakeOver(*GetDialog(), ms_swirl_variation_id, P::ms_max_variation);
    // Comes last, since it fills the controls created above.
    UpdateFromEffect();
}

void ZANMorvelinScrollEffectControl::UpdateFromEffect()
{
    if (!m_effect || !HasWindow())
        return;
    const P& properties = m_effect->GetProperties();
    // The earlier value is put back at the end instead of false, so a call made during another
    // update does not end that update early.
    const bool updating = m_updating;
    m_updating = true;
    // The division drops part pixels: an area of 1010 twips shows as 50.
    ShowBoxValues({{ms_number_id, properties.m_numberOfCopies},
                   {ms_speed_id, properties.m_speed.m_value},
                   {ms_spin_id, properties.m_spin.m_value},
                   {ms_swirl_id, properties.m_swirl.m_value},
                   {ms_width_id, properties.m_areaWidth / 20},
                   {ms_height_id, properties.m_areaHeight / 20}});
    // Read back from the boxes, so that ApplyProperties later compares a box with what that same
    // box reported.
    m_shownWidth = GetBoxValue(ms_width_id, 0);
    m_shownHeight = GetBoxValue(ms_height_id, 0);
    if (m_direction)
    {
        // The dial gets a reduced angle, so its own reading is remembered, not the stored
        // direction.
        m_direction->SetAngle(DialFromDirection(properties.m_direction.m_value), true);
        m_shownDirection = m_direction->GetAngle();
    }
    ShowChecks({{ms_face_direction_id, properties.m_faceDirection},
                {ms_loop_id, (properties.m_trackFlags & P::ms_loop) != 0},
                {ms_mask_id, (properties.m_maskFlags & P::ms_mask) != 0}});
    // The begin and finish choices share the track flags with the loop flag; masking leaves just
    // the value that the rows carry.
    SelectComboData(GetControl(ms_begin_id), properties.m_trackFlags & P::ms_begin_mask, -1);
    SelectComboData(GetControl(ms_finish_id), properties.m_trackFlags & P::ms_finish_none, -1);
    for (auto [combo, value] : {std::pair{m_directionCombo.get(), &properties.m_direction},
                                {m_speedCombo.get(), &properties.m_speed},
                                {m_spinCombo.get(), &properties.m_spin},
                                {m_swirlCombo.get(), &properties.m_swirl}})
        if (combo != nullptr)
            combo->SetValue(*value);
    // Must follow ShowChecks, because it reads the check boxes and not the properties.
    UpdateEnabledControls();
    m_updating = updating;
}

void ZANMorvelinScrollEffectControl::ApplyProperties(ZANMorvelinScrollEffect& effect,
                                                     MJEditor::MJCommand* command)
{
    // Starts from a copy of the effect's properties, so whatever the page does not show carries
    // over. Without a window the copy is handed on unchanged.
    MJAutoPtr2<P> properties(new P(effect.GetProperties()));
    if (HasWindow())
    {
        properties->m_numberOfCopies = GetBoxValue(ms_number_id, properties->m_numberOfCopies);
        // Passing the shown and the stored width lets an untouched box keep its part pixels: 1010
        // twips shown as 50 stays 1010 instead of becoming 1000.
        properties->m_areaWidth = ZANSwarmAreaTwips(GetBoxValue(ms_width_id, m_shownWidth),
                                                    m_shownWidth, properties->m_areaWidth);
        properties->m_areaHeight = ZANSwarmAreaTwips(GetBoxValue(ms_height_id, m_shownHeight),
                                                     m_shownHeight, properties->m_areaHeight);
        // An untouched dial keeps the stored direction, whole turns and all.
        int direction = properties->m_direction.m_value;
        // A stored 450 puts the dial where 90 would. Converting back only after the dial has moved
        // keeps an edit elsewhere on the page from turning 450 into 90.
        if (m_direction && m_direction->GetAngle() != m_shownDirection)
            direction = DirectionFromDial(m_direction->GetAngle());
        using Combo = ZANMorvelinVariableQuantityCombo;
        // The drop-down supplies the variation and the dial or box the value; the two are stored
        // as one quantity.
        properties->m_direction =
            Combo::Take(m_directionCombo.get(), properties->m_direction, direction);
        properties->m_speed = Combo::Take(m_speedCombo.get(), properties->m_speed,
                                          GetBoxValue(ms_speed_id, properties->m_speed.m_value));
        properties->m_spin = Combo::Take(m_spinCombo.get(), properties->m_spin,
                                         GetBoxValue(ms_spin_id, properties->m_spin.m_value));
        properties->m_swirl = Combo::Take(m_swirlCombo.get(), properties->m_swirl,
                                          GetBoxValue(ms_swirl_id, properties->m_swirl.m_value));
        properties->m_faceDirection = IsChecked(ms_face_direction_id);
        // The values start at random so that a list without a selection still gives a valid
        // choice.
        int begin = P::ms_begin_random;
        GetSelectedComboData(GetControl(ms_begin_id), begin, P::ms_begin_random);
        int finish = 0;
        GetSelectedComboData(GetControl(ms_finish_id), finish, 0);
        // Built anew from the three controls. The finish choice is kept even while looping greys
        // its list, so it is still there when looping is switched off.
        properties->m_trackFlags = (IsChecked(ms_loop_id) ? P::ms_loop : 0) | begin | finish;
        properties->m_maskFlags = IsChecked(ms_mask_id) ? P::ms_mask : 0;
    }
    effect.SetProperties(properties, command);
}

void ZANMorvelinScrollEffectControl::UpdateEnabledControls()
{
    MJWnd* dialog = GetWnd();
    if (dialog == nullptr || !HasWindow())
        return;
    // A copy that faces its direction of travel takes its rotation from the track, which leaves
    // the spin without effect.
    EnableControls(*dialog, {ms_spin_id, ms_spin_variation_id}, !IsChecked(ms_face_direction_id));
    // Only greyed: ApplyProperties still reads the list's selection.
    EnableControls(*dialog, {ms_finish_label_id, ms_finish_id}, !IsChecked(ms_loop_id));
}
