// The plug-in's entry: the host calls ZANRegister once the library is loaded,
// after it registered its own Hold and Hide, and the plug-in appends its
// effect types to the host's effect registry in a fixed order: the morph and
// 3D effects, the swarm effects, the text effects, the transitions and the
// tweens. That order is the order in which the editor lists them.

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
#include "basic-effects/morph/MorphCubeEffect.h"
#include "basic-effects/morph/MorphCurlUpEffect.h"
#include "basic-effects/morph/MorphExplodeEffect.h"
#include "basic-effects/morph/MorphLensEffect.h"
#include "basic-effects/morph/MorphMorphEffect.h"
#include "basic-effects/morph/MorphRotate3DEffect.h"
#include "basic-effects/morph/MorphSpiralEffect.h"
#include "basic-effects/morph/MorphTwistEffect.h"
#include "basic-effects/morph/MorphWaveEffect.h"
#include "basic-effects/swarm/ZANMorvelinBounceEffect.h"
#include "basic-effects/swarm/ZANMorvelinOscilliscopeEffect.h"
#include "basic-effects/swarm/ZANMorvelinScrollEffect.h"
#include "basic-effects/swarm/ZANMorvelinSplatEffect.h"
#include "basic-effects/swarm/ZANMorvelinStarFieldEffect.h"
#include "editor-core/host/ZANEditorApp.h"

extern "C" void ZANRegister()
{
    ZANEditorApp* app = ZANGetEditorApp();
    if (app == nullptr)
        return;
    MJRegisteredObjectManager<ZANEffect, ZANEffectInfo>& effects = app->GetEffectManager();
    // Morph and 3D: Cube, Curl Up, Explode, Lens, Morph, Rotate 3D, Spiral, Twist, Wave.
    MorphCubeEffect::RegisterEffectType(effects);
    MorphCurlUpEffect::RegisterEffectType(effects);
    MorphExplodeEffect::RegisterEffectType(effects);
    MorphLensEffect::RegisterEffectType(effects);
    MorphMorphEffect::RegisterEffectType(effects);
    MorphRotate3DEffect::RegisterEffectType(effects);
    MorphSpiralEffect::RegisterEffectType(effects);
    MorphTwistEffect::RegisterEffectType(effects);
    MorphWaveEffect::RegisterEffectType(effects);
    // Swarm: Bounce, Oscilloscope, Rain, Splat, Starfield.
    ZANMorvelinBounceEffect::RegisterEffectType(effects);
    ZANMorvelinOscilliscopeEffect::RegisterEffectType(effects);
    ZANMorvelinScrollEffect::RegisterEffectType(effects);
    ZANMorvelinSplatEffect::RegisterEffectType(effects);
    ZANMorvelinStarFieldEffect::RegisterEffectType(effects);
    // Text: Combination, Explode, Jiggle, Marquee, Rainbow, Transition, Tween, Wave.
    ZANTextCombinationEffect::RegisterEffectType(effects);
    ZANTextExplodeEffect::RegisterEffectType(effects);
    ZANTextJiggleEffect::RegisterEffectType(effects);
    ZANTextMarqueeEffect::RegisterEffectType(effects);
    ZANTextRainbowEffect::RegisterEffectType(effects);
    ZANTextTransitionEffect::RegisterEffectType(effects);
    ZANTextTweenEffect::RegisterEffectType(effects);
    ZANTextWaveEffect::RegisterEffectType(effects);
    // Transitions: Fade, Reveal, Scroll, Shape.
    ZANTransitionFadeEffect::RegisterEffectType(effects);
    ZANTransitionRevealEffect::RegisterEffectType(effects);
    ZANTransitionScrollEffect::RegisterEffectType(effects);
    ZANTransitionShapeEffect::RegisterEffectType(effects);
    // Tweens: Curve comes before Normal, Roll after it.
    ZANTweenCurveEffect::RegisterEffectType(effects);
    ZANTweenEffect::RegisterEffectType(effects);
    ZANTweenRollEffect::RegisterEffectType(effects);
}
