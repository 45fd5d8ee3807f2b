#pragma once
// The Starfield's panel: the number of copies and the field's depth, facing
// away from the centre, looping, the speed, spin, swirl and divergence each
// with its variation drop-down, forwards or backwards, how the copies begin
// and finish, and the effect's area (in pixels) with its mask.

#include "basic-effects/effects/ZANEffectPanel.h"

#include <memory>

class MJIntegerEditBox;
class ZANMorvelinStarFieldEffect;
class ZANMorvelinVariableQuantityCombo;

class ZANMorvelinStarFieldEffectControl
    : public ZANEffectPanelOf<ZANMorvelinStarFieldEffectControl, ZANMorvelinStarFieldEffect>
{
public:
    static constexpr unsigned ms_template_id = 202;
    static constexpr unsigned ms_number_id = 3051;
    static constexpr unsigned ms_face_direction_id = 3061;
    static constexpr unsigned ms_loop_id = 3065;
    static constexpr unsigned ms_depth_id = 3060;
    static constexpr unsigned ms_speed_id = 3053;
    static constexpr unsigned ms_speed_variation_id = 3052;
    static constexpr unsigned ms_spin_id = 3055;
    static constexpr unsigned ms_spin_variation_id = 3054;
    static constexpr unsigned ms_begin_id = 3128;
    static constexpr unsigned ms_width_id = 3080;
    static constexpr unsigned ms_height_id = 3088;
    static constexpr unsigned ms_mask_id = 3087;
    // "Forwards", "Backwards".
    static constexpr unsigned ms_mode_ids[] = {3021, 3022};
    static constexpr unsigned ms_swirl_id = 3057;
    static constexpr unsigned ms_swirl_variation_id = 3056;
    static constexpr unsigned ms_divergence_id = 3059;
    static constexpr unsigned ms_divergence_variation_id = 3058;
    static constexpr unsigned ms_finish_label_id = 3067;
    static constexpr unsigned ms_finish_id = 3130;

    ZANMorvelinStarFieldEffectControl();
    ~ZANMorvelinStarFieldEffectControl() override;

    void UpdateFromEffect() override;
    void ApplyProperties(ZANMorvelinStarFieldEffect& effect, MJEditor::MJCommand* command) override;

    ZANMorvelinVariableQuantityCombo* GetSpeedCombo() const { return m_speedCombo.get(); }
    ZANMorvelinVariableQuantityCombo* GetSpinCombo() const { return m_spinCombo.get(); }
    ZANMorvelinVariableQuantityCombo* GetSwirlCombo() const { return m_swirlCombo.get(); }
    ZANMorvelinVariableQuantityCombo* GetDivergenceCombo() const { return m_divergenceCombo.get(); }

private:
    void OnInitPanel() override;
    void UpdateEnabledControls() override;

    std::unique_ptr<ZANMorvelinVariableQuantityCombo> m_speedCombo;
    std::unique_ptr<ZANMorvelinVariableQuantityCombo> m_spinCombo;
    std::unique_ptr<ZANMorvelinVariableQuantityCombo> m_swirlCombo;
    std::unique_ptr<ZANMorvelinVariableQuantityCombo> m_divergenceCombo;
    // The area as shown, so that untouched boxes keep the stored twips.
    int m_shownWidth = 0;
    int m_shownHeight = 0;
};
