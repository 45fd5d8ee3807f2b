#pragma once
// The Rain's panel: the number of copies, facing the direction of travel,
// looping, the direction on a dial and the speed, spin and swirl in boxes,
// each with its variation drop-down, how the copies begin and finish, and
// the effect's area (in pixels) with its mask.

#include "basic-effects/effects/ZANEffectPanel.h"

#include <memory>

class MJAngleControl2;
class MJIntegerEditBox;
class ZANMorvelinScrollEffect;
class ZANMorvelinVariableQuantityCombo;

class ZANMorvelinScrollEffectControl
    : public ZANEffectPanelOf<ZANMorvelinScrollEffectControl, ZANMorvelinScrollEffect>
{
public:
    static constexpr unsigned ms_template_id = 3005;
    static constexpr unsigned ms_number_id = 3051;
    static constexpr unsigned ms_face_direction_id = 3061;
    static constexpr unsigned ms_loop_id = 3065;
    static constexpr unsigned ms_direction_id = 3038;
    static constexpr unsigned ms_direction_variation_id = 3058;
    static constexpr unsigned ms_speed_id = 3053;
    static constexpr unsigned ms_speed_variation_id = 3052;
    static constexpr unsigned ms_begin_id = 3128;
    static constexpr unsigned ms_width_id = 3080;
    static constexpr unsigned ms_height_id = 3088;
    static constexpr unsigned ms_mask_id = 3087;
    static constexpr unsigned ms_spin_id = 3055;
    static constexpr unsigned ms_spin_variation_id = 3054;
    static constexpr unsigned ms_swirl_id = 3057;
    static constexpr unsigned ms_swirl_variation_id = 3056;
    static constexpr unsigned ms_finish_label_id = 3067;
    static constexpr unsigned ms_finish_id = 3130;

    ZANMorvelinScrollEffectControl();
    ~ZANMorvelinScrollEffectControl() override;

    void UpdateFromEffect() override;
    void ApplyProperties(ZANMorvelinScrollEffect& effect, MJEditor::MJCommand* command) override;

    MJAngleControl2* GetDirectionDial() const { return m_direction.get(); }
    ZANMorvelinVariableQuantityCombo* GetDirectionCombo() const { return m_directionCombo.get(); }
    ZANMorvelinVariableQuantityCombo* GetSpeedCombo() const { return m_speedCombo.get(); }
    ZANMorvelinVariableQuantityCombo* GetSpinCombo() const { return m_spinCombo.get(); }
    ZANMorvelinVariableQuantityCombo* GetSwirlCombo() const { return m_swirlCombo.get(); }

private:
    void OnInitPanel() override;
    void UpdateEnabledControls() override;

    std::unique_ptr<MJAngleControl2> m_direction;
    std::unique_ptr<ZANMorvelinVariableQuantityCombo> m_directionCombo;
    std::unique_ptr<ZANMorvelinVariableQuantityCombo> m_speedCombo;
    std::unique_ptr<ZANMorvelinVariableQuantityCombo> m_spinCombo;
    std::unique_ptr<ZANMorvelinVariableQuantityCombo> m_swirlCombo;
    // What the area boxes and the dial were given, so that untouched ones
    // keep the stored values.
    int m_shownWidth = 0;
    int m_shownHeight = 0;
    int m_shownDirection = 0;
};
