#pragma once
// The Jiggle's panel: sliders for the size and speed of the jiggle, what the
// text is jiggled by (moving, stretching, rotating), a smooth loop and an
// end in place, and the band that every block text effect shows.

#include "MJUTIL/MJAutoInterface2.h"
#include "MJUTIL/MJAutoPtr.h"
#include "basic-effects/effects/ZANEffectPanel.h"
#include "basic-effects/effects/ZANTextBlockBand.h"

#include <memory>

class MJCustomSliderCtrl;
class ZANTextJiggleEffect;

class ZANTextJiggleEffectControl
    : public ZANEffectPanelOf<ZANTextJiggleEffectControl, ZANTextJiggleEffect>
{
public:
    static constexpr unsigned ms_template_id = 3016;
    static constexpr unsigned ms_size_id = 3117;
    static constexpr unsigned ms_speed_id = 3118;
    static constexpr unsigned ms_loop_id = 3123;
    static constexpr unsigned ms_end_at_rest_id = 3124;
    static constexpr unsigned ms_moving_id = 3119;
    static constexpr unsigned ms_stretching_id = 3122;
    static constexpr unsigned ms_rotating_id = 3121;
    static constexpr unsigned ms_overlap_id = ZANTextBlockBand::ms_overlap_id;
    static constexpr unsigned ms_block_settings_id = ZANTextBlockBand::ms_block_settings_id;
    static constexpr unsigned ms_seed_id = ZANTextBlockBand::ms_seed_id;

    ZANTextJiggleEffectControl();
    ~ZANTextJiggleEffectControl() override;

    void UpdateFromEffect() override;
    void ApplyProperties(ZANTextJiggleEffect& effect, MJEditor::MJCommand* command) override;

    MJCustomSliderCtrl* GetSlider(unsigned id) const;

private:
    void OnInitPanel() override;

    std::unique_ptr<MJCustomSliderCtrl> m_size;
    std::unique_ptr<MJCustomSliderCtrl> m_speed;
    ZANTextBlockBand m_band;
};
