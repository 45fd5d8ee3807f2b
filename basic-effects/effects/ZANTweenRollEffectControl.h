#pragma once
// The Roll's panel: the side of the path the object rolls on, and the tween
// settings.

#include "basic-effects/effects/ZANEffectPanel.h"
#include "basic-effects/effects/ZANTweenPathControls.h"
#include "basic-effects/effects/ZANTweenSettingsControls.h"

class ZANTweenRollEffect;

class ZANTweenRollEffectControl
    : public ZANEffectPanelOf<ZANTweenRollEffectControl, ZANTweenRollEffect>
{
public:
    static constexpr unsigned ms_template_id = 3021;
    static constexpr unsigned ms_orientation_id = ZANTweenPathControls::ms_orientation_id;

    ZANTweenRollEffectControl();
    ~ZANTweenRollEffectControl() override;

    void UpdateFromEffect() override;
    void ApplyProperties(ZANTweenRollEffect& effect, MJEditor::MJCommand* command) override;

private:
    void OnInitPanel() override;
};
