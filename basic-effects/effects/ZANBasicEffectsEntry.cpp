// The plug-in's entry: the host calls ZANRegister once the library is loaded,
// after it registered its own Hold and Hide, and the plug-in appends its
// effect types to the host's effect registry in a fixed order: the morph and
// 3D effects, the swarm effects, the text effects, the transitions and the
// tweens. That order is the order in which the editor lists them.

#include "basic-effects/effects/ZANTextCombinationEffect.h"
#include "basic-effects/effects/ZANTextExplodeEffect.h"
#include "basic-effects/effects/ZANTransitionFadeEffect.h"
#include "basic-effects/effects/ZANTransitionRevealEffect.h"
#include "basic-effects/effects/ZANTransitionScrollEffect.h"
#include "basic-effects/effects/ZANTransitionShapeEffect.h"
#include "basic-effects/effects/ZANTweenEffect.h"
#include "basic-effects/morph/MorphCubeEffect.h"
#include "basic-effects/morph/MorphMorphEffect.h"
#include "editor-core/host/ZANEditorApp.h"

extern "C" void ZANRegister()
{
    ZANEditorApp* app = ZANGetEditorApp();
    if (app == nullptr)
        return;
    MJRegisteredObjectManager<ZANEffect, ZANEffectInfo>& effects = app->GetEffectManager();
    // Morph and 3D: Cube, Morph.
    MorphCubeEffect::RegisterEffectType(effects);
    MorphMorphEffect::RegisterEffectType(effects);
    // Text: Combination, Explode.
    ZANTextCombinationEffect::RegisterEffectType(effects);
    ZANTextExplodeEffect::RegisterEffectType(effects);
    // Transitions: Fade, Reveal, Scroll, Shape.
    ZANTransitionFadeEffect::RegisterEffectType(effects);
    ZANTransitionRevealEffect::RegisterEffectType(effects);
    ZANTransitionScrollEffect::RegisterEffectType(effects);
    ZANTransitionShapeEffect::RegisterEffectType(effects);
    // Tweens: Curve comes before Normal, Roll after it.
    ZANTweenEffect::RegisterEffectType(effects);
}
