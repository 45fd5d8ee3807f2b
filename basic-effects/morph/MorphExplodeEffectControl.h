#pragma once
// The Explode's panel: the direction and the mode, sliders for the spread,
// the swirl, the overlap, the spin (with "3D Spin") and the randomness, the
// lighting drop-down and the random seed. A commit keeps the record's grid,
// which the panel does not show.

#include "basic-effects/morph/MorphEffectPanel.h"
#include "basic-effects/morph/MorphExplodeEffect.h"

#include <memory>

class MJIntegerEditBox;
class MorphLightingCombo;

class MorphExplodeEffectControl
    : public MorphEffectPanel<MorphExplodeEffectControl, MorphExplodeEffect,
                              MorphExplodeEffectProperties>
{
public:
    static constexpr unsigned ms_template_id = 3010;
    // "On", "Off", "On-Off", "Off-On".
    static constexpr unsigned ms_direction_ids[] = {3001, 3002, 3005, 3006};
    // "Outwards", "Inward".
    static constexpr unsigned ms_mode_ids[] = {3003, 3004};
    static constexpr unsigned ms_spread_id = 3091;
    static constexpr unsigned ms_swirl_id = 3092;
    static constexpr unsigned ms_overlap_id = 3024;
    static constexpr unsigned ms_spin_id = 3093;
    static constexpr unsigned ms_spin_3d_id = 3095;
    static constexpr unsigned ms_randomness_id = 3094;
    static constexpr unsigned ms_lighting_id = 1089;
    static constexpr unsigned ms_seed_id = 3033;

    MorphExplodeEffectControl();
    ~MorphExplodeEffectControl() override;

    MorphLightingCombo* GetLightingCombo() const { return m_lighting.get(); }
    MJIntegerEditBox* GetSeedBox() const;

private:
    void OnInitPanel() override;
    void Show(const MorphExplodeEffectProperties& properties) override;
    void Read(MorphExplodeEffectProperties& properties) override;

    std::unique_ptr<MorphLightingCombo> m_lighting;
};
