/*
 * Hands the shared panel base a template id, and 0 where the Reveal and Scroll panels pass an
 * angle id.
 */
#pragma once
// The Fade's panel: the direction alone.

#include "basic-effects/effects/ZANTransitionEffectControl.h"
#include "basic-effects/effects/ZANTransitionFadeEffect.h"

class ZANTransitionFadeEffectControl : public ZANTransitionEffectControl<ZANTransitionFadeEffect>
{
public:
    static constexpr unsigned ms_template_id = 195;

    ZANTransitionFadeEffectControl() : ZANTransitionEffectControl(ms_template_id, 0) {}
};
