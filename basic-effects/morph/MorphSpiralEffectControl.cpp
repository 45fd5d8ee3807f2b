/*
 * Builds a panel with a style list and a speed slider; Show and Read carry the same two fields of
 * the record in opposite directions, so a field added to one belongs in the other.
 */
#include "basic-effects/morph/MorphSpiralEffectControl.h"

#include "platform/controls/MJComboBoxMessages.h"

namespace
{
constexpr std::uint32_t ms_label = MJWS::Visible | MJWS::Group;
} // namespace

MorphSpiralEffectControl::MorphSpiralEffectControl()
    : MorphEffectPanel(
          ms_template_id, "Spiral",
          {{"Static", "Spiral &Style:", 3100, ms_label, 0, 0, 45, 8},
           {"ComboBox", "", ms_style_id,
            MJWS::Visible | MJWS::TabStop | MJWS::VScroll | MJCBS::DropDownList, 0, 9, 100, 80},
           {"Static", "S&peed", 3101, ms_label, 0, 30, 30, 8},
           {"Static", "Slow", 3102, ms_label, 0, 55, 20, 8},
           {"Static", "Fast", 3103, ms_label, 82, 55, 18, 8}})
{
}

MorphSpiralEffectControl::~MorphSpiralEffectControl()
{
    // Done here because virtual calls no longer reach this class's overrides once this body has
    // ended.
    DestroyPanel();
}

void MorphSpiralEffectControl::OnInitPanel()
{
    // The numbers are the style constants of MorphSpiralEffectProperties, which Read puts into the
    // record; the texts can change freely, the numbers cannot.
    AddListItems(ms_style_id, {{"Washing Machine", 0},
                               {"Screw Up", 1},
                               {"Un-Screw Up", 2},
                               {"Spin In", 3},
                               {"Spin Out", 4}});
    MakeSlider(ms_speed_id, 0, 39, 100, 0, 100);
    // Comes last, as Show needs the items and the slider to exist.
    UpdateFromEffect();
}

void MorphSpiralEffectControl::Show(const MorphSpiralEffectProperties& properties)
{
    SelectListValue(ms_style_id, properties.m_style);
    ShowSlider(ms_speed_id, properties.m_speed);
}

void MorphSpiralEffectControl::Read(MorphSpiralEffectProperties& properties)
{
    GetListValue(ms_style_id, properties.m_style);
    properties.m_speed = GetSliderPosition(ms_speed_id, properties.m_speed);
}
