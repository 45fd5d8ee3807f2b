#pragma once
// The Bounce's panel: the number of copies, facing the direction of travel,
// looping, the speed and the spin each with its variation drop-down, how the
// copies begin and finish, and the effect's area (in pixels) with its mask.

#include "basic-effects/effects/ZANEffectPanel.h"

#include <memory>

class MJIntegerEditBox;
class ZANMorvelinBounceEffect;
class ZANMorvelinBounceEffectProperties;
class ZANMorvelinVariableQuantityCombo;

class ZANMorvelinBounceEffectControl
    : public ZANEffectPanelOf<ZANMorvelinBounceEffectControl, ZANMorvelinBounceEffect>
{
public:
    static constexpr unsigned ms_template_id = 3004;
    static constexpr unsigned ms_number_id = 3051;
    static constexpr unsigned ms_face_direction_id = 3061;
    static constexpr unsigned ms_loop_id = 3065;
    static constexpr unsigned ms_speed_id = 3053;
    static constexpr unsigned ms_speed_variation_id = 3052;
    static constexpr unsigned ms_spin_label_id = 3089;
    static constexpr unsigned ms_spin_id = 3055;
    static constexpr unsigned ms_spin_variation_id = 3054;
    static constexpr unsigned ms_begin_id = 3128;
    static constexpr unsigned ms_width_id = 3080;
    static constexpr unsigned ms_height_id = 3088;
    static constexpr unsigned ms_mask_id = 3087;
    static constexpr unsigned ms_finish_label_id = 3067;
    static constexpr unsigned ms_finish_id = 3130;

    ZANMorvelinBounceEffectControl();
    ~ZANMorvelinBounceEffectControl() override;

    void UpdateFromEffect() override;
    void ApplyProperties(ZANMorvelinBounceEffect& effect, MJEditor::MJCommand* command) override;

    ZANMorvelinVariableQuantityCombo* GetSpeedCombo() const { return m_speedCombo.get(); }
    ZANMorvelinVariableQuantityCombo* GetSpinCombo() const { return m_spinCombo.get(); }

private:
    void OnInitPanel() override;
    void UpdateEnabledControls() override;

    std::unique_ptr<ZANMorvelinVariableQuantityCombo> m_speedCombo;
    std::unique_ptr<ZANMorvelinVariableQuantityCombo> m_spinCombo;
    // The area as shown, so that an untouched box keeps the stored twips.
    int m_shownWidth = 0;
    int m_shownHeight = 0;
};

// The area box's value in twips: the stored twips while the box still shows
// what it was given, else its pixels times 20.
int ZANSwarmAreaTwips(int boxPixels, int shownPixels, int storedTwips);
