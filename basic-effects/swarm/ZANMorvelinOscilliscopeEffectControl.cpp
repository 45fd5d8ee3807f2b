/*
 * Builds the Oscilloscope's settings panel and carries values between its controls and the
 * effect's properties. The constructor registers the dialog template, and OnInitPanel adds the
 * sliders and time boxes that the template lacks before it fills everything through
 * UpdateFromEffect. ApplyProperties goes the other way: it copies the effect's properties,
 * overwrites them from the controls and hands them to the effect with the command. Both directions
 * share the slider order of ms_sliders and the pixel sizes last shown, so a change to one
 * direction needs the matching change in the other.
 */
#include "basic-effects/swarm/ZANMorvelinOscilliscopeEffectControl.h"

#include "basic-effects/effects/ZANBasicEffectsModule.h"
#include "basic-effects/swarm/ZANMorvelinBounceEffectControl.h"
#include "basic-effects/swarm/ZANMorvelinOscilliscopeEffect.h"
#include "controls/MJCustomSliderCtrl.h"
#include "controls/MJIntegerEditBox.h"
#include "controls/MJTimeEditBox.h"
#include "platform/controls/MJButtonMessages.h"
#include "platform/controls/MJComboBoxMessages.h"
#include "platform/controls/MJControlClasses.h"
#include "platform/gui/MJDialog.h"

#include <algorithm>
#include <array>

namespace
{
using Panel = ZANMorvelinOscilliscopeEffectControl;
using P = ZANMorvelinOscilliscopeEffectProperties;
// Shared by texts and group frames that no code looks up. A label that is greyed together with its
// control has an id of its own instead.
constexpr unsigned LabelId = 0xFFFF;

// The numbers are the flag bits themselves, so a selected row can be put into m_flags as it
// stands, and the flags under ms_begin_mask find their row again.
const std::array<MJDialogHelper::TextRow, 3> ms_begin_rows = {{
    {"Normal", P::ms_begin_normal},
    {"Explode", P::ms_begin_explode},
    {"From previous", P::ms_begin_previous},
}};
const std::array<MJDialogHelper::TextRow, 2> ms_finish_rows = {{
    {"Normal", 0},
    {"Explode", P::ms_finish_explode},
}};

// Where the sliders stand (dialog units), in the panel's order: the phases,
// then the frequencies.
struct SliderPlace
{
    unsigned id;
    int x, y;
};
// The index of a row here is also the index into m_sliders, into the values of UpdateFromEffect
// and into the fields of ApplyProperties. Reordering one of the four without the others would
// silently swap settings, such as a phase with a frequency.
constexpr SliderPlace ms_sliders[8] = {
    {Panel::ms_phase_ids[0], 152, 40},    {Panel::ms_phase_ids[1], 152, 56},
    {Panel::ms_phase_ids[2], 152, 72},    {Panel::ms_phase_ids[3], 152, 88},
    {Panel::ms_frequency_ids[0], 20, 40}, {Panel::ms_frequency_ids[1], 20, 56},
    {Panel::ms_frequency_ids[2], 20, 72}, {Panel::ms_frequency_ids[3], 20, 88},
};
constexpr int SliderWidth = 100, SliderHeight = 14;

void RegisterResources()
{
    // The initialiser of a static local runs once, so opening a second panel does not add the
    // template again.
    static const bool registered = []
    {
        MJRegisterControlClasses();
        MJIntegerEditBox::RegisterControlClass();
        constexpr std::uint32_t Shown = MJWS::Visible;
        constexpr std::uint32_t Number = MJWS::Visible | MJWS::TabStop | MJWS::Border;
        constexpr std::uint32_t Check = MJWS::Visible | MJWS::TabStop | MJBS::AutoCheckBox;
        constexpr std::uint32_t List =
            MJWS::Visible | MJWS::TabStop | MJWS::VScroll | MJCBS::DropDownList;
        constexpr std::uint32_t Group = MJWS::Visible | MJBS::GroupBox;
        const char* number = MJIntegerEditBox::ClassName;
        // Rows 40 to 88 of the two group frames and the places under the two time labels stay
        // empty here: OnInitPanel creates the sliders and time boxes there at run time.
        MJDialogResource page{Panel::ms_template_id,
                              "Oscilloscope",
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
            {"Button", "Frequency", LabelId, Group, 0, 30, 126, 74},
            {"Static", "X1", LabelId, Shown, 6, 42, 12, 8},
            {"Static", "Y1", LabelId, Shown, 6, 58, 12, 8},
            {"Static", "X2", LabelId, Shown, 6, 74, 12, 8},
            {"Static", "Y2", LabelId, Shown, 6, 90, 12, 8},
            {"Button", "Phase", LabelId, Group, 132, 30, 126, 74},
            {"Static", "X1", LabelId, Shown, 138, 42, 12, 8},
            {"Static", "Y1", LabelId, Shown, 138, 58, 12, 8},
            {"Static", "X2", LabelId, Shown, 138, 74, 12, 8},
            {"Static", "Y2", LabelId, Shown, 138, 90, 12, 8},
            {"Static", "Begin with objects", LabelId, Shown, 0, 108, 80, 8},
            {"ComboBox", "", Panel::ms_begin_id, List, 0, 117, 80, 60},
            {"Static", "Start Time", Panel::ms_start_label_id, Shown, 86, 108, 50, 8},
            {"Static", "Finish with objects", Panel::ms_finish_label_id, Shown, 0, 136, 80, 8},
            {"ComboBox", "", Panel::ms_finish_id, List, 0, 145, 80, 60},
            {"Static", "Finish Time", Panel::ms_finish_time_label_id, Shown, 86, 136, 50, 8},
            {"Button", "Effect Area", LabelId, Group, 144, 106, 114, 56},
            {"Static", "Width", LabelId, Shown, 150, 120, 30, 8},
            {number, "", Panel::ms_width_id, Number, 186, 118, 44, 14},
            {"Static", "Height", LabelId, Shown, 150, 140, 30, 8},
            {number, "", Panel::ms_height_id, Number, 186, 138, 44, 14},
        };
        MJAddDialogResource(ZANGetBasicEffectsModule(), page);
        return true;
    }();
    (void)registered;
}
} // namespace

ZANMorvelinOscilliscopeEffectControl::ZANMorvelinOscilliscopeEffectControl()
    : ZANEffectPanelOf(ms_template_id)
{
    // The template must be registered before a window can be made from its id.
    RegisterResources();
}

ZANMorvelinOscilliscopeEffectControl::~ZANMorvelinOscilliscopeEffectControl()
{
    // Done here and not left to the base, because the sliders and time boxes are members of this
    // class and are gone by the time the base's destructor runs.
    DestroyPanel();
}

MJCustomSliderCtrl* ZANMorvelinOscilliscopeEffectControl::GetSlider(unsigned id) const
{
    // Gives null for an id that is no slider's, and also for a valid one until OnInitPanel has
    // made the sliders.
    for (std::size_t i = 0; i < std::size(ms_sliders); ++i)
        if (ms_sliders[i].id == id)
            return m_sliders[i].get();
    return nullptr;
}

MJTimeEditBox* ZANMorvelinOscilliscopeEffectControl::GetTimeBox(unsigned id) const
{
    if (id == ms_start_time_id)
        return m_startTime.get();
    if (id == ms_finish_time_id)
        return m_finishTime.get();
    return nullptr;
}

// The controls are created and given their ranges first and filled last, since UpdateFromEffect
// skips a slider or time box that does not exist yet.
void ZANMorvelinOscilliscopeEffectControl::OnInitPanel()
{
    InitialiseCombo(GetControl(ms_begin_id), ms_begin_rows);
    InitialiseCombo(GetControl(ms_finish_id), ms_finish_rows);
    for (std::size_t i = 0; i < std::size(ms_sliders); ++i)
    {
        const SliderPlace& place = ms_sliders[i];
        MJDrawRect rect(place.x, place.y, place.x + SliderWidth, place.y + SliderHeight);
        // The places are in dialog units like the template's, so they must be mapped to the
        // dialog's real size or the sliders would miss their labels.
        GetDialog()->MapDialogRect(rect);
        m_sliders[i] = std::make_unique<MJCustomSliderCtrl>(0, 6);
        m_sliders[i]->Create(rect, GetDialog(), place.id);
        // Frequencies and phases share the range of -100 to 100; a negative value runs its wave
        // the other way.
        m_sliders[i]->SetRange(-P::ms_max_wave, P::ms_max_wave, true);
    }
    const struct
    {
        // A reference to the member, so that the loop below fills m_startTime and m_finishTime
        // themselves.
        std::unique_ptr<MJTimeEditBox>& box;
        unsigned id;
        int y;
    } times[] = {{m_startTime, ms_start_time_id, 117}, {m_finishTime, ms_finish_time_id, 145}};
    for (const auto& t : times)
    {
        MJDrawRect rect(86, t.y, 136, t.y + 14);
        GetDialog()->MapDialogRect(rect);
        t.box = std::make_unique<MJTimeEditBox>();
        t.box->Create(MJWS::Visible | MJWS::Border | MJWS::TabStop, rect, GetDialog(), t.id);
        t.box->SetTimeMode(51, 100, 2);
        t.box->CreateSpinButton(0, P::ms_max_time);
        t.box->SetKillFocusOnSpinEnd(true);
    }
    // The area is kept in twips but edited in pixels, 20 twips each, so its upper limit is divided
    // as well.
    CreateSpinButtons({
        {ms_number_id, 1, P::ms_max_copies},
        {ms_width_id, 1, P::ms_max_area / 20},
        {ms_height_id, 1, P::ms_max_area / 20},
    });
    UpdateFromEffect();
}

void ZANMorvelinOscilliscopeEffectControl::UpdateFromEffect()
{
    if (!m_effect || !HasWindow())
        return;
    const P& properties = m_effect->GetProperties();
    // The earlier state is put back at the end instead of false, so a call made during another
    // update does not end that update's guard too soon.
    const bool updating = m_updating;
    m_updating = true;
    ShowBoxValues({{ms_number_id, properties.m_numberOfCopies},
                   {ms_width_id, properties.m_areaWidth / 20},
                   {ms_height_id, properties.m_areaHeight / 20}});
    // Dividing by 20 loses the remainder: 1010 twips show as 50, just as 1000 do. The number shown
    // is remembered so that ApplyProperties can compare it with the box and need not rebuild an
    // untouched size from its pixels.
    m_shownWidth = GetBoxValue(ms_width_id, properties.m_areaWidth / 20);
    m_shownHeight = GetBoxValue(ms_height_id, properties.m_areaHeight / 20);
    // In the order of ms_sliders, phases before frequencies.
    const int values[8] = {properties.m_phaseX1,     properties.m_phaseY1,
                           properties.m_phaseX2,     properties.m_phaseY2,
                           properties.m_frequencyX1, properties.m_frequencyY1,
                           properties.m_frequencyX2, properties.m_frequencyY2};
    for (std::size_t i = 0; i < std::size(ms_sliders); ++i)
        if (m_sliders[i])
            m_sliders[i]->SetPos(values[i], true);
    if (m_startTime)
        m_startTime->SetMilliseconds(properties.m_startTime, true);
    if (m_finishTime)
        m_finishTime->SetMilliseconds(properties.m_finishTime, true);
    ShowChecks({{ms_face_direction_id, (properties.m_flags & P::ms_face_direction) != 0},
                {ms_loop_id, (properties.m_flags & P::ms_loop) != 0}});
    SelectComboData(GetControl(ms_begin_id), properties.m_flags & P::ms_begin_mask, -1);
    SelectComboData(GetControl(ms_finish_id), properties.m_flags & P::ms_finish_explode, -1);
    // Has to follow the checks and combos above, because it reads its state from them and not from
    // the properties.
    UpdateEnabledControls();
    m_updating = updating;
}

void ZANMorvelinOscilliscopeEffectControl::ApplyProperties(ZANMorvelinOscilliscopeEffect& effect,
                                                           MJEditor::MJCommand* command)
{
    // Works on a copy, so settings without a control here keep their values and the effect changes
    // only through SetProperties. Without a window the copy goes back unaltered.
    MJAutoPtr2<P> properties(new P(effect.GetProperties()));
    if (HasWindow())
    {
        properties->m_numberOfCopies = GetBoxValue(ms_number_id, properties->m_numberOfCopies);
        properties->m_areaWidth = ZANSwarmAreaTwips(GetBoxValue(ms_width_id, m_shownWidth),
                                                    m_shownWidth, properties->m_areaWidth);
        properties->m_areaHeight = ZANSwarmAreaTwips(GetBoxValue(ms_height_id, m_shownHeight),
                                                     m_shownHeight, properties->m_areaHeight);
        int* fields[8] = {&properties->m_phaseX1,     &properties->m_phaseY1,
                          &properties->m_phaseX2,     &properties->m_phaseY2,
                          &properties->m_frequencyX1, &properties->m_frequencyY1,
                          &properties->m_frequencyX2, &properties->m_frequencyY2};
        for (std::size_t i = 0; i < std::size(ms_sliders); ++i)
            if (m_sliders[i])
                *fields[i] = m_sliders[i]->GetPos();
        if (m_startTime)
            properties->m_startTime = m_startTime->GetMilliseconds();
        if (m_finishTime)
            properties->m_finishTime = m_finishTime->GetMilliseconds();
        int begin = P::ms_begin_normal;
        GetSelectedComboData(GetControl(ms_begin_id), begin, P::ms_begin_normal);
        int finish = 0;
        GetSelectedComboData(GetControl(ms_finish_id), finish, 0);
        // The flags are built anew from the controls, not merged with the old ones, so a choice
        // that was cleared leaves no bit behind. Explode at both ends with looping and facing
        // gives 32 + 256 + 1 + 4 = 293. The finish choice is stored even while looping has it
        // greyed, so it is still there when looping is switched off.
        properties->m_flags = begin | finish;
        if (IsChecked(ms_loop_id))
            properties->m_flags |= P::ms_loop;
        if (IsChecked(ms_face_direction_id))
            properties->m_flags |= P::ms_face_direction;
    }
    effect.SetProperties(properties, command);
}

// Decides from the controls' present state, so it also holds for choices not yet applied to the
// effect.
void ZANMorvelinOscilliscopeEffectControl::UpdateEnabledControls()
{
    MJWnd* dialog = GetWnd();
    if (dialog == nullptr || !HasWindow())
        return;
    int begin = P::ms_begin_normal;
    GetSelectedComboData(GetControl(ms_begin_id), begin, P::ms_begin_normal);
    int finish = 0;
    GetSelectedComboData(GetControl(ms_finish_id), finish, 0);
    const bool loop = IsChecked(ms_loop_id);
    const bool beginPhase = begin != P::ms_begin_normal;
    // A normal begin has no begin phase, so its time has no meaning; Explode and From previous
    // both need one.
    EnableControls(*dialog, {ms_start_label_id, ms_start_time_id}, beginPhase);
    // A looping effect has no finish choice of its own, and its finish time goes with the begin
    // phase. With looping on, From previous enables both times while Normal disables both; with
    // looping off, only a finish of Explode enables the finish time.
    EnableControls(*dialog, {ms_finish_time_label_id, ms_finish_time_id},
                   loop ? beginPhase : finish == P::ms_finish_explode);
    EnableControls(*dialog, {ms_finish_label_id, ms_finish_id}, !loop);
}
