#include "basic-effects/effects/ZANBasicEffectsModule.h"

#include "platform/draw/MJBitmap.h"
#include "platform/draw/MJDrawResources.h"

namespace
{
constexpr int IconSize = 32;

// Our own pictures: a framed square per cell, tinted by the cell's family,
// with the cell's number of dots along its foot so that neighbours differ.
MJBitmap IconStrip(int count, MJColour tint)
{
    MJBitmap strip(IconSize * count, IconSize);
    strip.Fill(MJRGB(255, 0, 255));
    for (int index = 0; index < count; ++index)
    {
        const int left = index * IconSize;
        for (int y = 4; y < 24; ++y)
            for (int x = 4; x < 28; ++x)
            {
                const bool edge = y == 4 || y == 23 || x == 4 || x == 27;
                strip.SetPixel(left + x, y, edge ? MJRGB(0, 0, 0) : tint);
            }
        for (int dot = 0; dot <= index && dot < 12; ++dot)
            strip.SetPixel(left + 4 + dot * 2, 27, MJRGB(0, 0, 0));
    }
    return strip;
}
} // namespace

MJOSModule& ZANGetBasicEffectsModule()
{
    static MJOSModule module("ZANBasicEffects");
    static const bool filled = [&]
    {
        MJAddBitmapResource(module, ZANBasicEffectsBitmapIcons,
                            IconStrip(ZANBasicEffectsIconCount, MJRGB(96, 160, 224)));
        MJAddBitmapResource(module, ZANBasicEffectsBitmapTextIcons,
                            IconStrip(ZANBasicEffectsTextIconCount, MJRGB(240, 200, 80)));
        return true;
    }();
    (void)filled;
    return module;
}
