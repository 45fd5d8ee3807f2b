#pragma once
// The Rainbow's panel: the gradient the blocks run through and the band that
// every block text effect shows.

#include "MJUTIL/MJAutoInterface2.h"
#include "MJUTIL/MJAutoPtr.h"
#include "basic-effects/effects/ZANEffectPanel.h"
#include "basic-effects/effects/ZANTextBlockBand.h"

#include <memory>

class MJColourGradientChild;
class ZANTextRainbowEffect;

class ZANTextRainbowEffectControl
    : public ZANEffectPanelOf<ZANTextRainbowEffectControl, ZANTextRainbowEffect>
{
public:
    static constexpr unsigned ms_template_id = 3015;
    // The placeholder the gradient control takes the place of.
    static constexpr unsigned ms_gradient_id = 3115;
    static constexpr unsigned ms_overlap_id = ZANTextBlockBand::ms_overlap_id;
    static constexpr unsigned ms_block_settings_id = ZANTextBlockBand::ms_block_settings_id;
    static constexpr unsigned ms_seed_id = ZANTextBlockBand::ms_seed_id;

    ZANTextRainbowEffectControl();
    ~ZANTextRainbowEffectControl() override;

    void UpdateFromEffect() override;
    void ApplyProperties(ZANTextRainbowEffect& effect, MJEditor::MJCommand* command) override;

    MJColourGradientChild* GetGradientControl() const { return m_gradient.get(); }
    const ZANTextBlockBand& GetBand() const { return m_band; }

private:
    void OnInitPanel() override;

    std::unique_ptr<MJColourGradientChild> m_gradient;
    ZANTextBlockBand m_band;
};
