#pragma once
// The Twist's panel: a dial for the axis and the twist style. A commit keeps
// the record's grid and lighting, which the panel does not show, and a
// stored style that no item carries while no item is chosen.

#include "basic-effects/morph/MorphEffectPanel.h"
#include "basic-effects/morph/MorphTwistEffect.h"

class MorphTwistEffectControl
    : public MorphEffectPanel<MorphTwistEffectControl, MorphTwistEffect, MorphTwistEffectProperties>
{
public:
    static constexpr unsigned ms_template_id = 3009;
    static constexpr unsigned ms_angle_id = 3097;
    static constexpr unsigned ms_style_id = 3098;

    MorphTwistEffectControl();
    ~MorphTwistEffectControl() override;

private:
    void OnInitPanel() override;
    void Show(const MorphTwistEffectProperties& properties) override;
    void Read(MorphTwistEffectProperties& properties) override;
};
