#pragma once
// The panel of the tweens' settings: which point of the object the tween
// turns, scales and skews about (a point of its bounding rectangle or its
// origin, plus an offset in pixels) and which way it turns.

#include "MJUTIL/MJAutoInterface2.h"
#include "basic-effects/effects/ZANEffectPanel.h"
#include "basic-effects/effects/ZANTweenSettingsControls.h"

class ZANTweenEffect;

class ZANTweenEffectControl : public ZANEffectPanel
{
public:
    static constexpr unsigned ms_template_id = 3019;
    static constexpr unsigned ms_centre_id = ZANTweenSettingsControls::ms_centre_id;
    static constexpr unsigned ms_offset_x_id = ZANTweenSettingsControls::ms_offset_x_id;
    static constexpr unsigned ms_offset_y_id = ZANTweenSettingsControls::ms_offset_y_id;
    static constexpr unsigned ms_rotation_id = ZANTweenSettingsControls::ms_rotation_id;

    ZANTweenEffectControl();
    ~ZANTweenEffectControl() override;

    // The effect the panel edits (the one held before is let go).
    void SetEffect(MJAutoInterface2<ZANTweenEffect> effect);
    ZANTweenEffect* GetEffect() const { return m_effect.Get(); }

    void UpdateFromEffect() override;
    void ApplyToEffect(MJEditor::MJCommand* command) override;
    MJAutoInterface2<ZANEffect> CreatePreviewEffect() override;

    // Writes the panel's values into the effect's record: one undoable step
    // of the command, or directly without one.
    void ApplyProperties(ZANTweenEffect& effect, MJEditor::MJCommand* command);

private:
    void OnInitPanel() override;

    MJAutoInterface2<ZANTweenEffect> m_effect;
};
