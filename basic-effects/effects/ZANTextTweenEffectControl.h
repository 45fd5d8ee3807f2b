/*
 * Declares a panel that keeps just the check box as a control of its own and leaves the rest to
 * the shared band and the tween settings' helper functions, which work on the panel passed to
 * them.
 */
#pragma once
// The Text tween's panel: the tween settings, "Transform blocks", and the
// band every block text effect shows (overlap, block settings, seed).

#include "basic-effects/effects/ZANEffectPanel.h"
#include "basic-effects/effects/ZANTextBlockBand.h"
#include "basic-effects/effects/ZANTweenSettingsControls.h"

class MJCustomSliderCtrl;
class ZANTextBlockSettingsCombo;
class ZANTextTweenEffect;

class ZANTextTweenEffectControl
    : public ZANEffectPanelOf<ZANTextTweenEffectControl, ZANTextTweenEffect>
{
public:
    static constexpr unsigned ms_template_id = 200;
    static constexpr unsigned ms_transform_blocks_id = 3081;
    // Taken from the band, so the ids cannot drift from those its rows use.
    static constexpr unsigned ms_overlap_id = ZANTextBlockBand::ms_overlap_id;
    static constexpr unsigned ms_block_settings_id = ZANTextBlockBand::ms_block_settings_id;
    static constexpr unsigned ms_seed_id = ZANTextBlockBand::ms_seed_id;

    ZANTextTweenEffectControl();
    ~ZANTextTweenEffectControl() override;

    void UpdateFromEffect() override;
    void ApplyProperties(ZANTextTweenEffect& effect, MJEditor::MJCommand* command) override;

    MJCustomSliderCtrl* GetOverlapSlider() const { return m_band.GetOverlapSlider(); }
    ZANTextBlockSettingsCombo* GetBlockSettingsCombo() const
    {
        return m_band.GetBlockSettingsCombo();
    }

private:
    void OnInitPanel() override;

    // Held by value, so it outlives the destructor's body, where the panel is destroyed.
    ZANTextBlockBand m_band;
};
