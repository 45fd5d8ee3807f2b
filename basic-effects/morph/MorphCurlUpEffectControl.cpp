/*
 * Translates between the Curl Up settings and the controls of their panel. The constructor lists
 * the plain controls, OnInitPanel adds the dial, the slider and the list items, and Show and Read
 * carry the values in opposite directions, so a change to one needs its mirror in the other.
 */
#include "basic-effects/morph/MorphCurlUpEffectControl.h"

#include "platform/controls/MJButtonMessages.h"
#include "platform/controls/MJComboBoxMessages.h"

namespace
{
using P = MorphCurlUpEffectProperties;
constexpr std::uint32_t ms_label = MJWS::Visible | MJWS::Group;
constexpr std::uint32_t ms_check = MJWS::Visible | MJWS::TabStop | MJBS::AutoCheckBox;
} // namespace

MorphCurlUpEffectControl::MorphCurlUpEffectControl()
    : MorphEffectPanel(
          ms_template_id, "Curl Up",
          {{"Static", "&Angle:", 1183, ms_label, 0, 0, 21, 8},
           {"Static", "Curl &Style:", 1197, ms_label, 0, 55, 36, 8},
           {"ComboBox", "", ms_style_id,
            MJWS::Visible | MJWS::TabStop | MJWS::VScroll | MJCBS::DropDownList, 0, 64, 100, 70},
           {"Button", "Curl &Underneath", ms_underneath_id, ms_check, 0, 83, 67, 10},
           {"Button", "&Reverse Curl", ms_reverse_id, ms_check, 0, 99, 57, 10},
           {"Static", "R&adius of Curl:", 1185, ms_label, 0, 115, 51, 8},
           {"Static", "Small", 1254, ms_label, 0, 140, 18, 8},
           {"Static", "Large", 1255, ms_label, 82, 140, 18, 8}})
{
}

MorphCurlUpEffectControl::~MorphCurlUpEffectControl()
{
    // Done here, while this class's overrides can still be reached; in a base destructor virtual
    // calls would no longer arrive at them.
    DestroyPanel();
}

void MorphCurlUpEffectControl::OnInitPanel()
{
    MakeDial(ms_angle_id, 0, 9);
    // The limits 10 and 50 are those that reading a stored radius accepts, so both places must
    // change together.
    MakeSlider(ms_radius_id, 0, 124, 100, 10, 50);
    AddListItems(ms_style_id,
                 {{"Tear Away Curl", P::ms_tear_away}, {"Roll Up Curl", P::ms_roll_up}});
    UpdateFromEffect();
}

void MorphCurlUpEffectControl::Show(const MorphCurlUpEffectProperties& properties)
{
    SelectListValue(ms_style_id, properties.m_style & P::ms_style_mask);
    ShowChecks({{ms_underneath_id, (properties.m_style & P::ms_underneath) != 0},
                {ms_reverse_id, (properties.m_style & P::ms_forward) == 0}});
    ShowDial(properties.m_angle);
    ShowSlider(ms_radius_id, properties.m_radius);
}

void MorphCurlUpEffectControl::Read(MorphCurlUpEffectProperties& properties)
{
    // A stored curl that no item carries stays while no item is chosen.
    int style = properties.m_style & P::ms_style_mask;
    GetListValue(ms_style_id, style);
    if (IsChecked(ms_underneath_id))
        style |= P::ms_underneath;
    // The box shows the opposite of the stored bit. Roll Up with Underneath checked and Reverse
    // clear gives 1 + 0x100 + 0x200 = 0x301.
    if (!IsChecked(ms_reverse_id))
        style |= P::ms_forward;
    properties.m_style = style;
    properties.m_angle = GetDialAngle(properties.m_angle);
    properties.m_radius = GetSliderPosition(ms_radius_id, properties.m_radius);
}
