/*
 * Shows the wave's settings in a dialog and turns what the user picks there back into the effect's
 * record. The constructor registers the template, OnInitPanel fills the style combo and adds the
 * sliders, and UpdateFromEffect copies the record into the controls. ApplyProperties goes the
 * other way and packs movement, direction, alignment and style into one flags value. Both pass
 * through the same index members, which hold what was last shown or read.
 */
#include "basic-effects/effects/ZANTextWaveEffectControl.h"

#include "basic-effects/effects/ZANBasicEffectsModule.h"
#include "basic-effects/effects/ZANTextWaveEffect.h"
#include "controls/MJCustomSliderCtrl.h"
#include "platform/controls/MJButtonMessages.h"
#include "platform/controls/MJComboBoxMessages.h"
#include "platform/controls/MJControlClasses.h"
#include "platform/gui/MJDataExchange.h"
#include "platform/gui/MJDialog.h"

#include <array>

namespace
{
using Panel = ZANTextWaveEffectControl;
using P = ZANTextWaveEffectProperties;
constexpr unsigned LabelId = 0xFFFF;
constexpr int SliderX = 133, WavelengthY = 56, AmplitudeY = 100, SliderWidth = 120,
              SliderHeight = 15;

// The styles in the order the combo offers them, with their string ids.
const std::array<MJDialogHelper::Row, 3> ms_style_rows = {{
    {120, P::ms_pulse},
    {121, P::ms_rise_and_fall},
    {122, P::ms_continuous},
}};

void RegisterResources()
{
    // The static's initialiser runs once, for the first panel made; later panels find the strings
    // and the template in place.
    static const bool registered = []
    {
        MJRegisterControlClasses();
        MJOSModule& module = ZANGetBasicEffectsModule();
        module.SetString(120, "Pulse");
        module.SetString(121, "Rise & Fall");
        module.SetString(122, "Continuous");
        constexpr std::uint32_t Shown = MJWS::Visible;
        constexpr std::uint32_t Radio = MJWS::Visible | MJBS::AutoRadioButton;
        constexpr std::uint32_t Group = MJWS::Visible | MJBS::GroupBox;
        constexpr std::uint32_t List =
            MJWS::Visible | MJWS::TabStop | MJWS::VScroll | MJWS::Group | MJCBS::DropDownList;
        MJDialogResource page{Panel::ms_template_id,
                              "Wave",
                              MJWS::Child | MJWS::Visible | MJDS::SetFont,
                              0,
                              0,
                              260,
                              170,
                              "MS Sans Serif",
                              8};
        // The sliders are not in the template, which leaves room for them: the Wavelength label
        // ends at 46 + 8 = 54, its slider takes 56 to 71, and Short and Long start at 73. A row
        // moved here needs its slider constant moved too. MJWS::Group on the first radio button of
        // a set keeps Movement and Direction apart as separate choices.
        page.controls = {
            {"Button", "Movement", LabelId, Group | MJWS::Group, 0, 0, 120, 56},
            {"Button", "Up and down", Panel::ms_movement_ids[0],
             Radio | MJWS::Group | MJWS::TabStop, 8, 12, 100, 10},
            {"Button", "Side to side", Panel::ms_movement_ids[1], Radio, 8, 26, 100, 10},
            {"Button", "In and out", Panel::ms_movement_ids[2], Radio, 8, 40, 100, 10},
            {"Button", "Direction", LabelId, Group | MJWS::Group, 0, 62, 120, 42},
            {"Button", "Left to right", Panel::ms_direction_ids[0],
             Radio | MJWS::Group | MJWS::TabStop, 8, 74, 100, 10},
            {"Button", "Right to left", Panel::ms_direction_ids[1], Radio, 8, 88, 100, 10},
            {"Button", "Align the text to the wave", Panel::ms_align_id,
             MJWS::Visible | MJWS::Group | MJWS::TabStop | MJBS::AutoCheckBox, 0, 112, 120, 10},
            {"Static", "&Style:", 1219, Shown | MJWS::Group, 133, 0, 60, 8},
            {"ComboBox", "", Panel::ms_style_id, List, 133, 10, 120, 60},
            {"Static", "&Wavelength:", 1111, Shown, 133, 46, 60, 8},
            {"Static", "Short", 1251, Shown, 133, 73, 40, 8},
            {"Static", "Long", 1253, Shown, 213, 73, 40, 8},
            {"Static", "&Amplitude:", 1113, Shown, 133, 90, 60, 8},
            {"Static", "Low", 1252, Shown, 133, 117, 40, 8},
            {"Static", "High", 1254, Shown, 213, 117, 40, 8},
        };
        MJAddDialogResource(module, page);
        return true;
    }();
    (void)registered;
}
} // namespace

ZANTextWaveEffectControl::ZANTextWaveEffectControl() : ZANEffectPanelOf(ms_template_id)
{
    RegisterResources();
}

ZANTextWaveEffectControl::~ZANTextWaveEffectControl()
{
    // Called while the sliders still exist: members are destroyed after this body, and a base
    // class's destructor runs later still.
    DestroyPanel();
}

// Null for any other id, and for both sliders until OnInitPanel has made them. The panel keeps
// ownership.
MJCustomSliderCtrl* ZANTextWaveEffectControl::GetSlider(unsigned id) const
{
    if (id == ms_wavelength_id)
        return m_wavelength.get();
    if (id == ms_amplitude_id)
        return m_amplitude.get();
    return nullptr;
}

void ZANTextWaveEffectControl::OnInitPanel()
{
    // The combo's rows and the sliders must be there before UpdateFromEffect runs at the end: it
    // selects a row by its style and skips a slider that is still null.
    InitialiseCombo(GetControl(ms_style_id), ms_style_rows);
    auto make = [&](std::unique_ptr<MJCustomSliderCtrl>& slider, unsigned id, int y, int minimum,
                    int maximum)
    {
        MJDrawRect rect(SliderX, y, SliderX + SliderWidth, y + SliderHeight);
        GetDialog()->MapDialogRect(rect);
        slider = std::make_unique<MJCustomSliderCtrl>(6, 6);
        slider->Create(rect, GetDialog(), id);
        slider->SetRange(minimum, maximum, false);
    };
    make(m_wavelength, ms_wavelength_id, WavelengthY, P::ms_min_wavelength, P::ms_max_wavelength);
    make(m_amplitude, ms_amplitude_id, AmplitudeY, P::ms_min_amplitude, P::ms_max_amplitude);
    UpdateFromEffect();
}

void ZANTextWaveEffectControl::UpdateFromEffect()
{
    if (!m_effect || !HasWindow())
        return;
    const P& properties = m_effect->GetProperties();
    // The earlier value is put back at the end instead of false, so an update nested in another
    // does not clear the flag for the outer one.
    const bool updating = m_updating;
    m_updating = true;
    // The default flags, 1 + 0x10 + 0x20 = 0x31, leave 0x10 under the mask and so give index 0,
    // "Up and down"; the later tests give direction 0, align 1 and style 1, Pulse.
    switch (properties.m_flags & P::ms_movement_mask)
    {
    case P::ms_up_and_down:
        m_movement = 0;
        break;
    case 0:
        m_movement = 1;
        break;
    case P::ms_in_and_out:
        m_movement = 2;
        break;
    default:
        break;
    }
    m_direction = (properties.m_flags & P::ms_right_to_left) ? 1 : 0;
    m_align = (properties.m_flags & P::ms_align) ? 1 : 0;
    if (MJWnd* combo = GetControl(ms_style_id))
    {
        const int current = static_cast<int>(combo->SendMessage(MJCB::GetCurSel));
        // Looked up by stored value, as the rows are in another order: Continuous is 0 but stands
        // last.
        SelectComboData(combo, properties.m_flags & P::ms_style_mask, current);
    }
    if (m_wavelength)
        m_wavelength->SetPos(properties.m_wavelength, true);
    if (m_amplitude)
        m_amplitude->SetPos(properties.m_amplitude, true);
    {
        MJDataExchange exchange(*GetWnd(), false);
        exchange.Radio(ms_movement_ids[0], m_movement);
        exchange.Radio(ms_direction_ids[0], m_direction);
        exchange.Check(ms_align_id, m_align);
    }
    m_updating = updating;
}

void ZANTextWaveEffectControl::ApplyProperties(ZANTextWaveEffect& effect,
                                               MJEditor::MJCommand* command)
{
    // Works on a copy, so without a window the effect gets its present values back unchanged.
    MJAutoPtr2<P> properties(new P(effect.GetProperties()));
    if (HasWindow())
    {
        {
            MJDataExchange exchange(*GetWnd(), true);
            exchange.Radio(ms_movement_ids[0], m_movement);
            exchange.Radio(ms_direction_ids[0], m_direction);
            exchange.Check(ms_align_id, m_align);
        }
        int style = 0;
        GetSelectedComboData(GetControl(ms_style_id), style, 0);
        // Built up from the style alone, not from the old flags, so that an option switched off
        // loses its bit. Rise & Fall, side to side, right to left and aligned gives 2 + 0x40 +
        // 0x20 = 0x62; side to side adds no bit of its own.
        int flags = style;
        if (m_movement == 0)
            flags |= P::ms_up_and_down;
        else if (m_movement == 2)
            flags |= P::ms_in_and_out;
        if (m_direction == 1)
            flags |= P::ms_right_to_left;
        if (m_align)
            flags |= P::ms_align;
        properties->m_flags = flags;
        if (m_wavelength)
            properties->m_wavelength = m_wavelength->GetPos();
        if (m_amplitude)
            properties->m_amplitude = m_amplitude->GetPos();
    }
    effect.SetProperties(properties, command);
}
