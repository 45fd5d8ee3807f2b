#pragma once
// The Lens's panel: sliders for the power and the radius (whole pixels),
// the path from sixteen presets, and what the lens does at the path's end.
// A commit keeps the record's grid, which the panel does not show; a radius
// whose slider was left where it was shown; and a path that no preset
// equals while no preset is chosen.

#include "basic-effects/morph/MorphEffectPanel.h"
#include "basic-effects/morph/MorphLensEffect.h"

#include <memory>

class MorphAnimationPathCombo;

class MorphLensEffectControl
    : public MorphEffectPanel<MorphLensEffectControl, MorphLensEffect, MorphLensEffectProperties>
{
public:
    static constexpr unsigned ms_template_id = 3012;
    static constexpr unsigned ms_power_id = 1044;
    static constexpr unsigned ms_radius_id = 1045;
    static constexpr unsigned ms_path_id = 1231;
    static constexpr unsigned ms_reset_id = 1041;
    static constexpr unsigned ms_return_id = 1042;

    MorphLensEffectControl();
    ~MorphLensEffectControl() override;

    MorphAnimationPathCombo* GetPathCombo() const { return m_path.get(); }

private:
    void OnInitPanel() override;
    void Show(const MorphLensEffectProperties& properties) override;
    void Read(MorphLensEffectProperties& properties) override;

    std::unique_ptr<MorphAnimationPathCombo> m_path;
    // Where the radius slider stood when the record was shown.
    int m_shownRadius = 0;
};
