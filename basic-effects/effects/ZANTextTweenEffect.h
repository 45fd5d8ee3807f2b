#pragma once
// "Text/Tween": the blocks of a text travel the tween of the key placements
// one after another, each in its own time slice: placed as the whole text
// would be at that point of the tween, or only moved there, upright and at
// the size of the definition.

#include "basic-effects/effects/ZANBasicEffect.h"
#include "basic-effects/effects/ZANTextBlockEffect.h"
#include "editor-core/model/ZANEffectTweenSettings.h"

class ZANTextTweenEffectProperties : public ZANTextBlockEffectProperties
{
public:
    bool operator==(const ZANTextTweenEffectProperties&) const = default;
    // The common part, the block flag and the tween settings. A folder that
    // cannot be read leaves every field at its default; settings missing
    // alone turn about the definition's origin.
    void Read(ZANStructuredFile* file) override;
    void Write(ZANStructuredFile* file) const override;

    // Bit 0 set: each block is moved, turned, scaled and skewed as the whole
    // text; clear: only moved.
    int m_transformBlocks = 1;
    // About the whole text's centre point.
    ZANEffectTweenSettings m_settings;
};

class ZANTextTweenEffect
    : public ZANBasicEffect<ZANTextTweenEffect, ZANTextTweenEffectProperties, ZANTextBlockEffect>
{
public:
    ZANTextTweenEffect();
    ~ZANTextTweenEffect() override;

    static const ZANBasicEffectTypeRow ms_type;

    bool CreateEditControl(MJAutoPtr2<ZANEffectEditControl>& control) override;

    ZANTextBlockEffectProperties& GetBlockProperties() override;
    const ZANTextBlockEffectProperties& GetBlockProperties() const override;

    // The block stands where the tween puts the text at the point of the
    // effect its progress names; one whose matrix is no number is hidden.
    void AnimateBlock(ZANTextEffectBlock& block, double t, int index) override;

    // The tween's matrix at progress t of the effect: t = 0 the first key
    // placement, t = 1 the frame f_0 + L - 1. False without placements.
    bool GetProgressTransformation(double t, MJGeometry::MJTransformation2D& transformation);

protected:
    // Blocks follow the tween all through their slices.
    BlockMotion GetBlockMotion() const override;
};
