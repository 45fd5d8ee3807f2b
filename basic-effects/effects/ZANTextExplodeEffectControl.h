#pragma once
// The Explode's panel: the direction and the mode, sliders for the spread,
// the swirl, the spin (with "3D Spin") and the randomness, and the band that
// every block text effect shows: the overlap slider, the block settings and
// the random seed.

#include "MJUTIL/MJAutoInterface2.h"
#include "MJUTIL/MJAutoPtr.h"
#include "basic-effects/effects/ZANEffectPanel.h"
#include "basic-effects/effects/ZANTextBlockBand.h"

#include <memory>

class MJCustomSliderCtrl;
class ZANTextBlockSettingsCombo;
class ZANTextExplodeEffect;

class ZANTextExplodeEffectControl
    : public ZANEffectPanelOf<ZANTextExplodeEffectControl, ZANTextExplodeEffect>
{
public:
    static constexpr unsigned ms_template_id = 3007;
    // "On", "Off", "On-Off", "Off-On".
    static constexpr unsigned ms_direction_ids[] = {3001, 3002, 3005, 3006};
    // "Outwards", "Inward".
    static constexpr unsigned ms_mode_ids[] = {3003, 3004};
    static constexpr unsigned ms_spread_id = 3091;
    static constexpr unsigned ms_swirl_id = 3092;
    static constexpr unsigned ms_spin_id = 3093;
    static constexpr unsigned ms_randomness_id = 3094;
    static constexpr unsigned ms_spin_3d_id = 3095;
    static constexpr unsigned ms_overlap_id = ZANTextBlockBand::ms_overlap_id;
    static constexpr unsigned ms_block_settings_id = ZANTextBlockBand::ms_block_settings_id;
    static constexpr unsigned ms_seed_id = ZANTextBlockBand::ms_seed_id;

    ZANTextExplodeEffectControl();
    ~ZANTextExplodeEffectControl() override;

    void UpdateFromEffect() override;
    void ApplyProperties(ZANTextExplodeEffect& effect, MJEditor::MJCommand* command) override;

    MJCustomSliderCtrl* GetSlider(unsigned id) const;
    ZANTextBlockSettingsCombo* GetBlockSettingsCombo() const;

private:
    void OnInitPanel() override;

    std::unique_ptr<MJCustomSliderCtrl> m_sliders[4];
    ZANTextBlockBand m_band;
};
