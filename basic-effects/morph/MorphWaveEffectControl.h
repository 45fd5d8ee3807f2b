#pragma once
// The Wave's panel: a dial for the direction, the style, and sliders for
// the wavelength and the amplitude. A commit keeps the record's grid and
// lighting, which the panel does not show, and a stored style that no item
// carries while no item is chosen.

#include "basic-effects/morph/MorphEffectPanel.h"
#include "basic-effects/morph/MorphWaveEffect.h"

class MorphWaveEffectControl
    : public MorphEffectPanel<MorphWaveEffectControl, MorphWaveEffect, MorphWaveEffectProperties>
{
public:
    static constexpr unsigned ms_template_id = 165;
    static constexpr unsigned ms_angle_id = 1093;
    static constexpr unsigned ms_style_id = 1220;
    static constexpr unsigned ms_wavelength_id = 1090;
    static constexpr unsigned ms_amplitude_id = 1092;

    MorphWaveEffectControl();
    ~MorphWaveEffectControl() override;

private:
    void OnInitPanel() override;
    void Show(const MorphWaveEffectProperties& properties) override;
    void Read(MorphWaveEffectProperties& properties) override;
};
