#pragma once
// The Reveal's panel: the direction and the side it uncovers from.

#include "basic-effects/effects/ZANTransitionEffectControl.h"
#include "basic-effects/effects/ZANTransitionRevealEffect.h"

class ZANTransitionRevealEffectControl
    : public ZANTransitionEffectControl<ZANTransitionRevealEffect>
{
public:
    static constexpr unsigned ms_template_id = 193;

    ZANTransitionRevealEffectControl()
        : ZANTransitionEffectControl(ms_template_id, ms_reveal_angle_id)
    {
    }
};
