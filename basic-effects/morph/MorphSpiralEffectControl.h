#pragma once
// The Spiral's panel: the style and a slider for the speed. A commit keeps
// the record's grid, which the panel does not show, and a stored style that
// no item carries while no item is chosen.

#include "basic-effects/morph/MorphEffectPanel.h"
#include "basic-effects/morph/MorphSpiralEffect.h"

class MorphSpiralEffectControl
    : public MorphEffectPanel<MorphSpiralEffectControl, MorphSpiralEffect,
                              MorphSpiralEffectProperties>
{
public:
    static constexpr unsigned ms_template_id = 3011;
    static constexpr unsigned ms_style_id = 3105;
    static constexpr unsigned ms_speed_id = 3104;

    MorphSpiralEffectControl();
    ~MorphSpiralEffectControl() override;

private:
    void OnInitPanel() override;
    void Show(const MorphSpiralEffectProperties& properties) override;
    void Read(MorphSpiralEffectProperties& properties) override;
};
