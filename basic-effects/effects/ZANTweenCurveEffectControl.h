#pragma once
// The Curve's panel: the side the curve bulges to, its height in pixels,
// "Spin object" with the number of turns, and the tween settings.

#include "basic-effects/effects/ZANEffectPanel.h"
#include "basic-effects/effects/ZANTweenPathControls.h"
#include "basic-effects/effects/ZANTweenSettingsControls.h"

class ZANTweenCurveEffect;

class ZANTweenCurveEffectControl
    : public ZANEffectPanelOf<ZANTweenCurveEffectControl, ZANTweenCurveEffect>
{
public:
    static constexpr unsigned ms_template_id = 3014;
    static constexpr unsigned ms_orientation_id = ZANTweenPathControls::ms_orientation_id;
    static constexpr unsigned ms_height_id = 3111;
    static constexpr unsigned ms_spin_id = 3113;
    static constexpr unsigned ms_turns_id = 3114;

    ZANTweenCurveEffectControl();
    ~ZANTweenCurveEffectControl() override;

    void UpdateFromEffect() override;
    void ApplyProperties(ZANTweenCurveEffect& effect, MJEditor::MJCommand* command) override;

private:
    void OnInitPanel() override;
    void UpdateEnabledControls() override;
};
