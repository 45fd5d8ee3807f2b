/*
 * Builds the Twist panel from a label and list template and moves values between its controls and
 * the effect's record. OnInitPanel makes the controls, Show puts a record into them and Read takes
 * them back.
 */
#include "basic-effects/morph/MorphTwistEffectControl.h"

#include "platform/controls/MJComboBoxMessages.h"

MorphTwistEffectControl::MorphTwistEffectControl()
    : MorphEffectPanel(
          ms_template_id, "Twist",
          {{"Static", "&Angle:", 3099, MJWS::Visible | MJWS::Group, 0, 0, 21, 8},
           {"Static", "Twist &Style:", 3096, MJWS::Visible | MJWS::Group, 0, 55, 40, 8},
           {"ComboBox", "", ms_style_id,
            MJWS::Visible | MJWS::TabStop | MJWS::VScroll | MJCBS::DropDownList, 0, 64, 100, 70}})
{
}

MorphTwistEffectControl::~MorphTwistEffectControl()
{
    // Done here because the base destructor can no longer reach this class's overrides.
    DestroyPanel();
}

void MorphTwistEffectControl::OnInitPanel()
{
    MakeDial(ms_angle_id, 0, 9);
    AddListItems(ms_style_id, {{"Continuous Twist", 0}, {"Pulse Twist", 1}});
    // Comes last, since Show needs the dial and the list items made above.
    UpdateFromEffect();
}

void MorphTwistEffectControl::Show(const MorphTwistEffectProperties& properties)
{
    SelectListValue(ms_style_id, properties.m_style);
    ShowDial(properties.m_angle);
}

void MorphTwistEffectControl::Read(MorphTwistEffectProperties& properties)
{
    GetListValue(ms_style_id, properties.m_style);
    properties.m_angle = GetDialAngle(properties.m_angle);
}
