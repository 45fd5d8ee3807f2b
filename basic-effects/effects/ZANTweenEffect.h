#pragma once
// "Tweens/Normal": moves, turns, scales and skews its instance smoothly from
// key placement to key placement, about the centre point its settings name,
// on the stage and frame by frame in the published movie.

#include "basic-effects/effects/ZANBasicEffect.h"
#include "editor-core/base/MJRegisteredObjectManager.h"
#include "editor-core/model/ZANEffectTweenSettings.h"
#include "platform/os/MJOSGUID.h"

namespace MJGeometry
{
class MJTransformation2D;
}

// The tween's settings record is the core's tween settings, stored in a
// folder of its own inside the effect's folder.
class ZANTweenEffectProperties : public ZANEffectTweenSettings
{
public:
    bool operator==(const ZANTweenEffectProperties&) const = default;
    ZANTweenEffectProperties() = default;

    // A missing or damaged folder gives the defaults, turning about the
    // definition's origin as tweens saved without settings did.
    void Read(ZANStructuredFile* file);
    void Write(ZANStructuredFile* file) const;
};

class ZANTweenEffect : public ZANBasicEffect<ZANTweenEffect, ZANTweenEffectProperties>
{
public:
    ZANTweenEffect();
    ~ZANTweenEffect() override;

    static const ZANBasicEffectTypeRow ms_type;

    // Objects published as one placeable character.
    bool CanApplyTo(MJAutoInterface2<ZANObject> object) const override;
    bool CreateEditControl(MJAutoPtr2<ZANEffectEditControl>& control) override;
    void DrawInstance(const ZANDrawInfo& info) const override;
    void Publish(ZANPublishContext& context, MJFlash::MJSWFSequence* sequence) override;
    void GetExtraPublishDepthLevels(ZANPublishContext& context, int& below, int& above) override;

    // The matrix at frame of the segment from placement index to the next
    // (t = (frame - f_index) / (f_next - f_index)).
    MJGeometry::MJTransformation2D GetTweenTransformation(int index, double t) const;
    // What the stage shows at the frame: the tween towards a following key
    // placement, else the last placement at or before the frame as it is.
    // False when every placement lies after the frame.
    bool GetFrameTransformation(int frame, MJGeometry::MJTransformation2D& transformation) const;
};
