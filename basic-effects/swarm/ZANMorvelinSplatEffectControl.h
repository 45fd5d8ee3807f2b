#pragma once
// The Splat's panel: the number of copies, "Splat On" or "Splat Off", random
// turns and scales (with the factor on a slider of powers of ten), how the
// copies begin, and the effect's area in pixels with its mask and whether
// copies stay wholly inside it.

#include "basic-effects/effects/ZANEffectPanel.h"

#include <memory>

class MJCustomSliderCtrl;
class MJIntegerEditBox;
class ZANMorvelinSplatEffect;

class ZANMorvelinSplatEffectControl
    : public ZANEffectPanelOf<ZANMorvelinSplatEffectControl, ZANMorvelinSplatEffect>
{
public:
    static constexpr unsigned ms_template_id = 3006;
    static constexpr unsigned ms_number_id = 3051;
    // "Splat On", "Splat Off".
    static constexpr unsigned ms_mode_ids[] = {3021, 3022};
    static constexpr unsigned ms_rotate_id = 3081;
    static constexpr unsigned ms_scale_id = 3083;
    static constexpr unsigned ms_factor_label_id = 3084;
    static constexpr unsigned ms_factor_id = 3085;
    static constexpr unsigned ms_begin_id = 3128;
    static constexpr unsigned ms_width_id = 3080;
    static constexpr unsigned ms_height_id = 3088;
    static constexpr unsigned ms_mask_id = 3087;
    static constexpr unsigned ms_inside_id = 3086;

    ZANMorvelinSplatEffectControl();
    ~ZANMorvelinSplatEffectControl() override;

    void UpdateFromEffect() override;
    void ApplyProperties(ZANMorvelinSplatEffect& effect, MJEditor::MJCommand* command) override;

    MJCustomSliderCtrl* GetFactorSlider() const { return m_factor.get(); }
    // The slider's position for a factor (hundredths of its power of ten)
    // and back.
    static int FactorPosition(double factor);
    static double PositionFactor(int position);

private:
    void OnInitPanel() override;
    void UpdateEnabledControls() override;

    std::unique_ptr<MJCustomSliderCtrl> m_factor;
    // What the boxes and the slider were given, so that untouched ones keep
    // the stored values.
    int m_shownWidth = 0;
    int m_shownHeight = 0;
    int m_shownFactor = 0;
};
