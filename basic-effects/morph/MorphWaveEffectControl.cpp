/*
 * Builds the Wave panel and carries values between its controls and the effect's record. The
 * template holds the labels and the style list; OnInitPanel adds the dial and the sliders, after
 * which Show and Read can address them by their ids.
 */
#include "basic-effects/morph/MorphWaveEffectControl.h"

#include "platform/controls/MJComboBoxMessages.h"

namespace
{
constexpr std::uint32_t ms_label = MJWS::Visible | MJWS::Group;
} // namespace

MorphWaveEffectControl::MorphWaveEffectControl()
    : MorphEffectPanel(
          ms_template_id, "Wave",
          {{"Static", "&Angle:", 1110, ms_label, 0, 0, 21, 8},
           {"Static", "&Style:", 1219, ms_label, 0, 55, 40, 8},
           {"ComboBox", "", ms_style_id,
            MJWS::Visible | MJWS::TabStop | MJWS::VScroll | MJCBS::DropDownList, 0, 64, 100, 70},
           {"Static", "&Wavelength:", 1111, ms_label, 133, 0, 45, 8},
           {"Static", "Short", 1251, ms_label, 133, 25, 20, 8},
           {"Static", "Long", 1253, ms_label, 213, 25, 20, 8},
           {"Static", "A&mplitude:", 1113, ms_label, 133, 40, 45, 8},
           {"Static", "Low", 1252, ms_label, 133, 65, 20, 8},
           {"Static", "High", 1254, ms_label, 213, 65, 20, 8}})
{
}

MorphWaveEffectControl::~MorphWaveEffectControl()
{
    // Done here because the base destructor can no longer reach this class's overrides.
    DestroyPanel();
}

void MorphWaveEffectControl::OnInitPanel()
{
    MakeDial(ms_angle_id, 0, 9);
    // Both sliders span the ranges that MorphWaveEffectProperties::Read accepts. A wider slider
    // would let a user store a value that turns into the default when the file is read.
    MakeSlider(ms_wavelength_id, 133, 9, 100, 10, 400);
    MakeSlider(ms_amplitude_id, 133, 49, 100, 0, 1000);
    // The numbers are the style values of the record and go into the file, so they must not be
    // renumbered.
    AddListItems(ms_style_id, {{"Continuous", 0}, {"Pulse", 1}, {"Rise & Fall", 2}});
    // Comes last, since Show needs the controls made above.
    UpdateFromEffect();
}

void MorphWaveEffectControl::Show(const MorphWaveEffectProperties& properties)
{
    ShowSlider(ms_wavelength_id, properties.m_wavelength);
    ShowSlider(ms_amplitude_id, properties.m_amplitude);
    ShowDial(properties.m_angle);
    SelectListValue(ms_style_id, properties.m_style);
}

void MorphWaveEffectControl::Read(MorphWaveEffectProperties& properties)
{
    properties.m_wavelength = GetSliderPosition(ms_wavelength_id, properties.m_wavelength);
    properties.m_amplitude = GetSliderPosition(ms_amplitude_id, properties.m_amplitude);
    properties.m_angle = GetDialAngle(properties.m_angle);
    GetListValue(ms_style_id, properties.m_style);
}
