// The mix of effects the effects-publish benchmark times and the mixed
// movie test holds to its bytes: 20 instances (tweens, transitions, mesh
// morphs and text effects) of a square and a text on the first scene.
#ifndef ZANMIXEDEFFECTS_H
#define ZANMIXEDEFFECTS_H

#include "basic-effects/effects/ZANTextCombinationEffect.h"
#include "basic-effects/effects/ZANTextExplodeEffect.h"
#include "basic-effects/effects/ZANTextJiggleEffect.h"
#include "basic-effects/effects/ZANTextMarqueeEffect.h"
#include "basic-effects/effects/ZANTextRainbowEffect.h"
#include "basic-effects/effects/ZANTextTransitionEffect.h"
#include "basic-effects/effects/ZANTextTweenEffect.h"
#include "basic-effects/effects/ZANTextWaveEffect.h"
#include "basic-effects/effects/ZANTransitionFadeEffect.h"
#include "basic-effects/effects/ZANTransitionRevealEffect.h"
#include "basic-effects/effects/ZANTransitionScrollEffect.h"
#include "basic-effects/effects/ZANTransitionShapeEffect.h"
#include "basic-effects/effects/ZANTweenCurveEffect.h"
#include "basic-effects/effects/ZANTweenEffect.h"
#include "basic-effects/effects/ZANTweenRollEffect.h"
#include "basic-effects/effects/tests/ZANTextEffectTestSupport.h"
#include "basic-effects/morph/MorphLensEffect.h"
#include "basic-effects/morph/MorphRotate3DEffect.h"
#include "basic-effects/morph/MorphTwistEffect.h"
#include "basic-effects/morph/MorphWaveEffect.h"
#include "editor-core/model/ZANMovieProperties.h"
#include "editor-core/model/ZANScene.h"
#include "editor-core/model/ZANTimeline.h"

#include <functional>
#include <utility>
#include <vector>

using ZANMakeEffect = std::function<MJAutoInterface2<ZANEffect>()>;

template <typename Effect> ZANMakeEffect ZANMakeMixedEffect()
{
    return [] { return MJAutoInterface2<ZANEffect>(new Effect); };
}

// Puts the square and a text into the file's definitions, lengthens the first
// scene to the frames given and places the mix on it; the movie is of version
// 6. Tweens go from a key at the start to one at the end; the other effects
// stand at one place for the whole length.
inline void ZANFillWithMixedEffects(ZANFile& file, MJAutoInterface2<ZANObject> square, int frames)
{
    MJAutoInterface2<ZANObject> text(
        new ZANTextSourceTestObject("lorem ipsum dolor sit amet", 2000, 300));
    file.InsertObject(square, 0, nullptr);
    file.InsertObject(text, 1, nullptr);
    ZANTimeline* timeline = file.GetScene(0)->GetTimeline();
    timeline->ResizeFrames(frames - timeline->GetTotalFrames(), nullptr);
    const std::vector<std::pair<ZANMakeEffect, bool>> tweens = {
        {ZANMakeMixedEffect<ZANTweenEffect>(), false},
        {ZANMakeMixedEffect<ZANTweenCurveEffect>(), false},
        {ZANMakeMixedEffect<ZANTweenRollEffect>(), false},
        {ZANMakeMixedEffect<ZANTweenEffect>(), true},
        {ZANMakeMixedEffect<ZANTextTweenEffect>(), true},
    };
    const std::vector<std::pair<ZANMakeEffect, bool>> others = {
        {ZANMakeMixedEffect<ZANTransitionFadeEffect>(), false},
        {ZANMakeMixedEffect<ZANTransitionRevealEffect>(), false},
        {ZANMakeMixedEffect<ZANTransitionScrollEffect>(), false},
        {ZANMakeMixedEffect<ZANTransitionShapeEffect>(), false},
        {ZANMakeMixedEffect<MorphWaveEffect>(), false},
        {ZANMakeMixedEffect<MorphLensEffect>(), false},
        {ZANMakeMixedEffect<MorphRotate3DEffect>(), false},
        {ZANMakeMixedEffect<MorphTwistEffect>(), false},
        {ZANMakeMixedEffect<ZANTextCombinationEffect>(), true},
        {ZANMakeMixedEffect<ZANTextJiggleEffect>(), true},
        {ZANMakeMixedEffect<ZANTextTransitionEffect>(), true},
        {ZANMakeMixedEffect<ZANTextRainbowEffect>(), true},
        {ZANMakeMixedEffect<ZANTextWaveEffect>(), true},
        {ZANMakeMixedEffect<ZANTextMarqueeEffect>(), true},
        {ZANMakeMixedEffect<ZANTextExplodeEffect>(), true},
    };
    int index = 0;
    const auto add = [&](const ZANMakeEffect& makeEffect, bool onText, bool tween)
    {
        MJAutoInterface2<ZANEffect> effect = makeEffect();
        const double x = 500 + (index % 5) * 2500, y = 500 + (index / 5) * 2000;
        effect->InsertPlacement(ZANPublishPlacement(0, x, y), 0, nullptr);
        if (tween)
            effect->InsertPlacement(ZANPublishPlacement(frames - 1, x + 1500, y + 800), 1, nullptr);
        effect->SetEffectLength(frames, nullptr);
        MJAutoInterface2<ZANObjectInstance> instance(new ZANObjectInstance);
        instance->SetObject(onText ? text : square);
        instance->InsertEffect(effect, 0, nullptr);
        timeline->InsertObjectInstance(instance, index++, nullptr);
    };
    for (const auto& [makeEffect, onText] : tweens)
        add(makeEffect, onText, true);
    for (const auto& [makeEffect, onText] : others)
        add(makeEffect, onText, false);
    ZANMovieProperties properties = file.GetMovieProperties();
    properties.SetSWFVersion(6);
    file.SetMovieProperties(properties, nullptr);
}

#endif
