/*
 * Builds the plug-in's resource module on the first request and fills it with the two icon strips
 * drawn in code; later calls return the same module without redrawing.
 */
#include "basic-effects/effects/ZANBasicEffectsModule.h"

#include "basic-effects/effects/ZANBasicEffectsIcons.h"
#include "platform/draw/MJDrawResources.h"

MJOSModule& ZANGetBasicEffectsModule()
{
    static MJOSModule module("ZANBasicEffects");
    static const bool filled = [&]
    {
        MJAddBitmapResource(module, ZANBasicEffectsBitmapIcons, ZANBasicEffectsIconStrip());
        MJAddBitmapResource(module, ZANBasicEffectsBitmapTextIcons, ZANBasicEffectsTextIconStrip());
        return true;
    }();
    (void)filled;
    return module;
}
