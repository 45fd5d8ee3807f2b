#pragma once
// "Transition/Fade": the instance fades in or out over the effect's frames,
// blended over the stage with a varying opacity and published as its own
// character with an alpha scale in every frame.

#include "basic-effects/effects/ZANTransitionEffect.h"
#include "editor-core/base/MJRegisteredObjectManager.h"
#include "platform/os/MJOSGUID.h"

class ZANTransitionFadeEffectProperties
{
public:
    bool operator==(const ZANTransitionFadeEffectProperties&) const = default;
    int GetDirection() const { return m_direction; }
    void SetDirection(int direction) { m_direction = direction; }

    // A missing or damaged folder gives the defaults.
    void Read(ZANStructuredFile* file);
    void Write(ZANStructuredFile* file) const;

private:
    int m_direction = static_cast<int>(ZANTransitionDirection::Show);
};

class ZANTransitionFadeEffect
    : public ZANTransitionEffect<ZANTransitionFadeEffect, ZANTransitionFadeEffectProperties>
{
public:
    ZANTransitionFadeEffect();
    ~ZANTransitionFadeEffect() override;

    static const ZANBasicEffectTypeRow ms_type;

    bool CreateEditControl(MJAutoPtr2<ZANEffectEditControl>& control) override;
    void DrawInstance(const ZANDrawInfo& info) const override;
    void Publish(ZANPublishContext& context, MJFlash::MJSWFSequence* sequence) override;
    void GetExtraPublishDepthLevels(ZANPublishContext& context, int& below, int& above) override;

    // The opacity (0 to 255) the stage blends the instance with at step k.
    int GetStageAlpha(int step) const;
};
