#pragma once
// The Marquee's panel: a line that says it has nothing to set. Applying it
// still gives the effect a new (empty) record, one undoable step.

#include "MJUTIL/MJAutoInterface2.h"
#include "MJUTIL/MJAutoPtr.h"
#include "basic-effects/effects/ZANEffectPanel.h"

class ZANTextMarqueeEffect;

class ZANTextMarqueeEffectControl
    : public ZANEffectPanelOf<ZANTextMarqueeEffectControl, ZANTextMarqueeEffect>
{
public:
    static constexpr unsigned ms_template_id = 3018;
    static constexpr unsigned ms_message_id = 3140;

    ZANTextMarqueeEffectControl();
    ~ZANTextMarqueeEffectControl() override;

    void UpdateFromEffect() override;
    void ApplyProperties(ZANTextMarqueeEffect& effect, MJEditor::MJCommand* command) override;

private:
    void OnInitPanel() override;
};
