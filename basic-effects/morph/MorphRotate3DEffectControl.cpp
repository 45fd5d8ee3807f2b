/*
 * Adds an angle dial and its label to the morph panel and carries the angle between dial and
 * record.
 */
#include "basic-effects/morph/MorphRotate3DEffectControl.h"

MorphRotate3DEffectControl::MorphRotate3DEffectControl()
    : MorphEffectPanel(ms_template_id, "Rotate 3D",
                       {{"Static", "&Angle:", 3099, MJWS::Visible | MJWS::Group, 0, 0, 21, 8}})
{
}

MorphRotate3DEffectControl::~MorphRotate3DEffectControl()
{
    // Called here because virtual calls no longer reach this class once its destructor has
    // finished.
    DestroyPanel();
}

void MorphRotate3DEffectControl::OnInitPanel()
{
    MakeDial(ms_angle_id, 0, 9);
    UpdateFromEffect();
}

void MorphRotate3DEffectControl::Show(const MorphRotate3DEffectProperties& properties)
{
    ShowDial(properties.m_angle);
}

void MorphRotate3DEffectControl::Read(MorphRotate3DEffectProperties& properties)
{
    properties.m_angle = GetDialAngle(properties.m_angle);
}
