#pragma once
// "Text/Rainbow": every block of a text is painted in one solid colour that
// runs through a colour gradient over the block's window, so that a band of
// colour travels through the text. Only the blocks' colour changes.

#include "basic-effects/effects/ZANBasicEffect.h"
#include "basic-effects/effects/ZANTextBlockEffect.h"
#include "controls/MJColourGradient.h"
#include "editor-core/base/MJRegisteredObjectManager.h"
#include "platform/os/MJOSGUID.h"

class ZANTextRainbowEffectProperties : public ZANTextBlockEffectProperties
{
public:
    bool operator==(const ZANTextRainbowEffectProperties&) const = default;
    // Black, the colours of the rainbow, black; blocks run through 80 % of
    // the effect each.
    ZANTextRainbowEffectProperties();

    // The properties folder: the common part, then the own fields. A folder
    // that cannot be read, a stop count beyond 0 to 16 included, leaves every
    // field at its default.
    void Read(ZANStructuredFile* file) override;
    void Write(ZANStructuredFile* file) const override;

    // Kept and stored; nothing reads it.
    int m_reserved = 0;
    MJColourGradient m_gradient;
};

class ZANTextRainbowEffect
    : public ZANBasicEffect<ZANTextRainbowEffect, ZANTextRainbowEffectProperties,
                            ZANTextBlockEffect>
{
public:
    ZANTextRainbowEffect();
    ~ZANTextRainbowEffect() override;

    static const ZANBasicEffectTypeRow ms_type;

    bool CreateEditControl(MJAutoPtr2<ZANEffectEditControl>& control) override;

    ZANTextBlockEffectProperties& GetBlockProperties() override;
    const ZANTextBlockEffectProperties& GetBlockProperties() const override;

    // The block's colour transformation maps every pixel to the gradient's
    // colour at t, with its alpha.
    void AnimateBlock(ZANTextEffectBlock& block, double t, int index) override;

protected:
    // Blocks change their colour alone.
    BlockMotion GetBlockMotion() const override;
};
