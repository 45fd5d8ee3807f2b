#pragma once
// The Scroll's panel: the direction and the side it scrolls in from.

#include "basic-effects/effects/ZANTransitionEffectControl.h"
#include "basic-effects/effects/ZANTransitionScrollEffect.h"

class ZANTransitionScrollEffectControl
    : public ZANTransitionEffectControl<ZANTransitionScrollEffect>
{
public:
    static constexpr unsigned ms_template_id = 194;

    ZANTransitionScrollEffectControl()
        : ZANTransitionEffectControl(ms_template_id, ms_scroll_angle_id)
    {
    }
};
