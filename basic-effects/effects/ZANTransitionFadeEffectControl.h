#pragma once
// The Fade's panel: the four directions as one group of radio buttons.

#include "MJUTIL/MJAutoInterface2.h"
#include "basic-effects/effects/ZANEffectPanel.h"

class ZANTransitionFadeEffect;

class ZANTransitionFadeEffectControl : public ZANEffectPanel
{
public:
    static constexpr unsigned ms_template_id = 195;
    // "Show", "Hide", "Show-Hide" and "Hide-Show", in the directions' order.
    static constexpr unsigned ms_direction_ids[] = {3001, 3002, 3005, 3006};

    ZANTransitionFadeEffectControl();
    ~ZANTransitionFadeEffectControl() override;

    // The effect the panel edits (the one held before is let go).
    void SetEffect(MJAutoInterface2<ZANTransitionFadeEffect> effect);
    ZANTransitionFadeEffect* GetEffect() const { return m_effect.Get(); }

    void UpdateFromEffect() override;
    void ApplyToEffect(MJEditor::MJCommand* command) override;
    MJAutoInterface2<ZANEffect> CreatePreviewEffect() override;

    // Writes the chosen direction into the effect's record: one undoable
    // step of the command, or directly without one.
    void ApplyProperties(ZANTransitionFadeEffect& effect, MJEditor::MJCommand* command);

private:
    void OnInitPanel() override;

    MJAutoInterface2<ZANTransitionFadeEffect> m_effect;
};
