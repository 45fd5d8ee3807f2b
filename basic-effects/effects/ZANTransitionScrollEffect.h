#pragma once
// "Transition/Scroll": the instance slides into or out of its own box from
// the side the angle names, and is seen only inside that box. The stage
// draws the instance's own picture offset and clipped; the movie clips the
// instance with its box on the depth below and moves it frame by frame.

#include "basic-effects/effects/ZANTransitionRevealEffect.h"

// The same record as the Reveal's: the direction, then the angle.
using ZANTransitionScrollEffectProperties = ZANTransitionRevealEffectProperties;

class ZANTransitionScrollEffect
    : public ZANTransitionEffect<ZANTransitionScrollEffect, ZANTransitionScrollEffectProperties>
{
public:
    ZANTransitionScrollEffect();
    ~ZANTransitionScrollEffect() override;

    static const ZANBasicEffectTypeRow ms_type;

    bool CreateEditControl(MJAutoPtr2<ZANEffectEditControl>& control) override;
    void DrawInstance(const ZANDrawInfo& info) const override;
    void Publish(ZANPublishContext& context, MJFlash::MJSWFSequence* sequence) override;
    // One depth under the instance for the mask.
    void GetExtraPublishDepthLevels(ZANPublishContext& context, int& below, int& above) override;
    // Ends the mask in the frame where the instance's next effect starts.
    void RemoveEffectSWFObjects(MJFlash::MJSWFFrame* frame) override;

private:
    int m_maskDepth = 0;
};
