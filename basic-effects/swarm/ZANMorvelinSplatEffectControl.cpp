/*
 * Runs the settings page of the Splat effect, carrying values between an effect's properties and
 * the page's controls. The page is described once as a dialog resource; OnInitPanel then adds what
 * the resource lacks, a slider and spin buttons, and fills everything through UpdateFromEffect.
 * ApplyProperties goes the other way, starting from a copy of the effect's properties and
 * overwriting what the controls show. Pixels and slider positions are coarser than the stored
 * values, so filling remembers what was shown and reading compares against it.
 */
#include "basic-effects/swarm/ZANMorvelinSplatEffectControl.h"

#include "basic-effects/effects/ZANBasicEffectsModule.h"
#include "basic-effects/swarm/ZANMorvelinBounceEffectControl.h"
#include "basic-effects/swarm/ZANMorvelinSplatEffect.h"
#include "controls/MJCustomSliderCtrl.h"
#include "controls/MJIntegerEditBox.h"
#include "platform/controls/MJButtonMessages.h"
#include "platform/controls/MJComboBoxMessages.h"
#include "platform/controls/MJControlClasses.h"
#include "platform/gui/MJDataExchange.h"
#include "platform/gui/MJDialog.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace
{
using Panel = ZANMorvelinSplatEffectControl;
using P = ZANMorvelinSplatEffectProperties;
constexpr unsigned LabelId = 0xFFFF;

// Each row's number is the bit it adds to m_flags, so ApplyProperties can OR the chosen row
// straight in; "From previous" is simply the absence of the random bit.
const std::array<MJDialogHelper::TextRow, 2> ms_begin_rows = {{
    {"Random", P::ms_random_places},
    {"From previous", 0},
}};

void RegisterResources()
{
    // The initialiser of a function-local static runs once, so the page is added a single time
    // however many panels are constructed.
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
                              "Splat",
                              MJWS::Child | MJWS::Visible | MJDS::SetFont,
                              0,
                              0,
                              260,
                              170,
                              "MS Sans Serif",
                              8};
        // The Group style on the first radio button opens the Mode group and the one on the rotate
        // check box ends it. The slider is not listed: room to the right of the "Factor" label is
        // left for the one OnInitPanel creates.
        page.controls = {
            {"Static", "Number", LabelId, Shown, 0, 0, 40, 8},
            {number, "", Panel::ms_number_id, Number, 0, 9, 40, 14},
            {"Button", "Mode", LabelId, Group, 60, 0, 120, 28},
            {"Button", "Splat On", Panel::ms_mode_ids[0], Radio | MJWS::Group | MJWS::TabStop, 66,
             11, 50, 12},
            {"Button", "Splat Off", Panel::ms_mode_ids[1], Radio, 122, 11, 50, 12},
            {"Button", "Randomly rotate objects", Panel::ms_rotate_id, Check | MJWS::Group, 0, 34,
             120, 10},
            {"Button", "Randomly scale objects", Panel::ms_scale_id, Check, 0, 48, 120, 10},
            {"Static", "Factor", Panel::ms_factor_label_id, Shown, 10, 64, 30, 8},
            {"Static", "Begin with objects", LabelId, Shown, 0, 84, 100, 8},
            {"ComboBox", "", Panel::ms_begin_id, List, 0, 93, 100, 60},
            {"Button", "Effect Area", LabelId, Group, 130, 34, 128, 84},
            {"Static", "Width", LabelId, Shown, 138, 48, 30, 8},
            {number, "", Panel::ms_width_id, Number, 176, 46, 44, 14},
            {"Static", "Height", LabelId, Shown, 138, 66, 30, 8},
            {number, "", Panel::ms_height_id, Number, 176, 64, 44, 14},
            {"Button", "Mask objects to the exact area", Panel::ms_mask_id, Check, 138, 84, 116,
             10},
            {"Button", "Place object entriely inside area", Panel::ms_inside_id, Check, 138, 100,
             116, 10},
        };
        MJAddDialogResource(ZANGetBasicEffectsModule(), page);
        return true;
    }();
    (void)registered;
}
} // namespace

ZANMorvelinSplatEffectControl::ZANMorvelinSplatEffectControl() : ZANEffectPanelOf(ms_template_id)
{
    RegisterResources();
}

ZANMorvelinSplatEffectControl::~ZANMorvelinSplatEffectControl()
{
    // At this point m_factor still exists and virtual calls still reach this class; neither holds
    // any more once the base destructor runs.
    DestroyPanel();
}

int ZANMorvelinSplatEffectControl::FactorPosition(double factor)
{
    // The negated comparison catches NaN together with zero and negative factors, none of which
    // has a usable logarithm. They go to position 0, which stands for a factor of 1.
    if (!(factor > 0) || !std::isfinite(factor))
        return 0;
    // The cast drops the fraction: a factor of 2 gives 30.1 and so position 30, which
    // PositionFactor turns back into about 1.995. The round trip is therefore not exact.
    return static_cast<int>(std::clamp(std::log10(factor) * 100, -1e6, 1e6));
}

double ZANMorvelinSplatEffectControl::PositionFactor(int position)
{
    return std::pow(10.0, position * 0.01);
}

void ZANMorvelinSplatEffectControl::OnInitPanel()
{
    InitialiseCombo(GetControl(ms_begin_id), ms_begin_rows);
    // The left edge, 40, is where the "Factor" label ends (10 + 30), in the same dialog units as
    // the page.
    MJDrawRect rect(40, 62, 124, 76);
    GetDialog()->MapDialogRect(rect);
    m_factor = std::make_unique<MJCustomSliderCtrl>(0, 6);
    m_factor->Create(rect, GetDialog(), ms_factor_id);
    // Positions 0 to 100 cover factors from 1 to 10.
    m_factor->SetRange(0, 100, true);
    CreateSpinButtons({
        {ms_number_id, 1, P::ms_max_copies},
        {ms_width_id, 1, P::ms_max_area / 20},
        {ms_height_id, 1, P::ms_max_area / 20},
    });
    // Has to come last, because it sets the slider's position and reads it back, which needs the
    // slider and its range.
    UpdateFromEffect();
}

void ZANMorvelinSplatEffectControl::UpdateFromEffect()
{
    if (!m_effect || !HasWindow())
        return;
    const P& properties = m_effect->GetProperties();
    // The earlier value is put back at the end instead of false, so a call made while the flag was
    // already set does not clear it for the caller.
    const bool updating = m_updating;
    m_updating = true;
    ShowBoxValues({{ms_number_id, properties.m_numberOfCopies},
                   {ms_width_id, properties.m_areaWidth / 20},
                   {ms_height_id, properties.m_areaHeight / 20}});
    // Read back from the box, so this is what is really displayed. A stored width of 2010 is shown
    // as 2010 / 20 = 100; ApplyProperties passes on both numbers, so that an unedited box need not
    // turn 2010 into 2000.
    m_shownWidth = GetBoxValue(ms_width_id, 0);
    m_shownHeight = GetBoxValue(ms_height_id, 0);
    if (m_factor)
    {
        m_factor->SetPos(FactorPosition(properties.m_factor), true);
        // Taken from the slider rather than from FactorPosition, since a factor outside 1 to 10
        // gives a position beyond the slider's range.
        m_shownFactor = m_factor->GetPos();
    }
    int mode = (properties.m_flags & P::ms_splat_off) ? 1 : 0;
    {
        MJDataExchange exchange(*GetWnd(), false);
        exchange.Radio(ms_mode_ids[0], mode);
    }
    ShowChecks({{ms_inside_id, (properties.m_flags & P::ms_inside) != 0},
                {ms_mask_id, (properties.m_flags & P::ms_mask) != 0},
                {ms_rotate_id, (properties.m_flags & P::ms_rotate) != 0},
                {ms_scale_id, (properties.m_flags & P::ms_scale) != 0}});
    SelectComboData(GetControl(ms_begin_id), properties.m_flags & P::ms_random_places, -1);
    UpdateEnabledControls();
    m_updating = updating;
}

void ZANMorvelinSplatEffectControl::ApplyProperties(ZANMorvelinSplatEffect& effect,
                                                    MJEditor::MJCommand* command)
{
    // The effect's own properties stay as they are until SetProperties receives the finished copy
    // with the command. Without a window the copy is passed on unchanged.
    MJAutoPtr2<P> properties(new P(effect.GetProperties()));
    if (HasWindow())
    {
        properties->m_numberOfCopies = GetBoxValue(ms_number_id, properties->m_numberOfCopies);
        properties->m_areaWidth = ZANSwarmAreaTwips(GetBoxValue(ms_width_id, m_shownWidth),
                                                    m_shownWidth, properties->m_areaWidth);
        properties->m_areaHeight = ZANSwarmAreaTwips(GetBoxValue(ms_height_id, m_shownHeight),
                                                     m_shownHeight, properties->m_areaHeight);
        // An untouched slider keeps the stored factor.
        if (m_factor && m_factor->GetPos() != m_shownFactor)
            properties->m_factor = PositionFactor(m_factor->GetPos());
        int mode = 0;
        {
            MJDataExchange exchange(*GetWnd(), true);
            exchange.Radio(ms_mode_ids[0], mode);
        }
        int begin = P::ms_random_places;
        GetSelectedComboData(GetControl(ms_begin_id), begin, P::ms_random_places);
        // The flags are rebuilt from nothing, not merged with the old ones, so a new flag needs a
        // term here as well as a line in UpdateFromEffect.
        properties->m_flags = (mode == 1 ? P::ms_splat_off : 0) |
                              (IsChecked(ms_inside_id) ? P::ms_inside : 0) |
                              (IsChecked(ms_mask_id) ? P::ms_mask : 0) |
                              (IsChecked(ms_rotate_id) ? P::ms_rotate : 0) |
                              (IsChecked(ms_scale_id) ? P::ms_scale : 0) | begin;
    }
    effect.SetProperties(properties, command);
}

void ZANMorvelinSplatEffectControl::UpdateEnabledControls()
{
    MJWnd* dialog = GetWnd();
    if (dialog == nullptr || !HasWindow())
        return;
    EnableControls(*dialog, {ms_factor_label_id, ms_factor_id}, IsChecked(ms_scale_id));
    // Copies kept wholly inside the area leave a mask nothing to cut. The box's check mark still
    // goes into the flags in ApplyProperties.
    EnableControls(*dialog, {ms_mask_id}, !IsChecked(ms_inside_id));
}
