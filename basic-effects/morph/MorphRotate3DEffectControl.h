#pragma once
// The Rotate 3D's panel: a dial for the direction of the turn. A commit
// keeps the record's grid and lighting, which the panel does not show.

#include "basic-effects/morph/MorphEffectPanel.h"
#include "basic-effects/morph/MorphRotate3DEffect.h"

class MorphRotate3DEffectControl
    : public MorphEffectPanel<MorphRotate3DEffectControl, MorphRotate3DEffect,
                              MorphRotate3DEffectProperties>
{
public:
    static constexpr unsigned ms_template_id = 3020;
    static constexpr unsigned ms_angle_id = 3135;

    MorphRotate3DEffectControl();
    ~MorphRotate3DEffectControl() override;

private:
    void OnInitPanel() override;
    void Show(const MorphRotate3DEffectProperties& properties) override;
    void Read(MorphRotate3DEffectProperties& properties) override;
};
