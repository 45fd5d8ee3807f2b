#pragma once
// The Text transition's panel: the direction, the type, a dial for the side
// Reveal and Scroll come from and the axis Spin 3D and Roll 3D turn about
// (enabled only for those types), and the band that every block text effect
// shows.

#include "MJUTIL/MJAutoInterface2.h"
#include "MJUTIL/MJAutoPtr.h"
#include "basic-effects/effects/ZANEffectPanel.h"
#include "basic-effects/effects/ZANTextBlockBand.h"

#include <memory>

class MJAngleControl2;
class ZANTextTransitionEffect;

class ZANTextTransitionEffectControl
    : public ZANEffectPanelOf<ZANTextTransitionEffectControl, ZANTextTransitionEffect>
{
public:
    static constexpr unsigned ms_template_id = 201;
    // "Show", "Hide", "Show-Hide", "Hide-Show".
    static constexpr unsigned ms_direction_ids[] = {3001, 3002, 3005, 3006};
    // "Fade", "Reveal", "Scroll", "Zoom", "Spin", "Spin 3D", "Roll 3D".
    static constexpr unsigned ms_type_ids[] = {3025, 3026, 3027, 3028, 3039, 3040, 3041};
    static constexpr unsigned ms_angle_label_id = 3037;
    static constexpr unsigned ms_angle_id = 3038;
    static constexpr unsigned ms_overlap_id = ZANTextBlockBand::ms_overlap_id;
    static constexpr unsigned ms_block_settings_id = ZANTextBlockBand::ms_block_settings_id;
    static constexpr unsigned ms_seed_id = ZANTextBlockBand::ms_seed_id;

    ZANTextTransitionEffectControl();
    ~ZANTextTransitionEffectControl() override;

    void UpdateFromEffect() override;
    void ApplyProperties(ZANTextTransitionEffect& effect, MJEditor::MJCommand* command) override;

    MJAngleControl2* GetAngleControl() const { return m_angle.get(); }
    const ZANTextBlockBand& GetBand() const { return m_band; }

private:
    void OnInitPanel() override;
    // The angle only for Reveal, Scroll, Spin 3D and Roll 3D.
    void UpdateEnabledControls() override;

    std::unique_ptr<MJAngleControl2> m_angle;
    ZANTextBlockBand m_band;
};
