#pragma once
// "Text/Transition": a text is shown or hidden block by block, each block
// fading, revealed, scrolled in, zoomed, spun or turned in 3D in its own
// window, so that the text comes or goes in waves. Reveal and Scroll cut
// each block by a mask of its own in the movie (and by its clip rectangle on
// the stage), on the depth just below the block.

#include "basic-effects/effects/ZANBasicEffect.h"
#include "basic-effects/effects/ZANTextBlockEffect.h"
#include "editor-core/base/MJRegisteredObjectManager.h"
#include "platform/os/MJOSGUID.h"

class ZANTextTransitionEffectProperties : public ZANTextBlockEffectProperties
{
public:
    bool operator==(const ZANTextTransitionEffectProperties&) const = default;
    // The type in bits 0 to 3; a value above Roll 3D acts as Fade.
    static constexpr int Fade = 0;
    static constexpr int Reveal = 1;
    static constexpr int Scroll = 2;
    static constexpr int Zoom = 3;
    static constexpr int Spin = 4;
    static constexpr int Spin3D = 5;
    static constexpr int Roll3D = 6;
    static constexpr int TypeMask = 0x0F;
    // The direction in bits 4 to 6; any other value acts as Show.
    static constexpr int Show = 0x00;
    static constexpr int Hide = 0x10;
    static constexpr int ShowHide = 0x20;
    static constexpr int HideShow = 0x30;
    static constexpr int DirectionMask = 0x70;

    // The properties folder: the common part, then the own fields. A folder
    // that cannot be read leaves every field at its default.
    void Read(ZANStructuredFile* file) override;
    void Write(ZANStructuredFile* file) const override;

    int GetType() const;
    int GetDirection() const;

    int m_flags = Fade | Show;
    // Degrees: the side Reveal and Scroll come from (counted from the top,
    // as the transitions count it), the axis of Spin 3D and Roll 3D.
    int m_angle = 270;
};

class ZANTextTransitionEffect
    : public ZANBasicEffect<ZANTextTransitionEffect, ZANTextTransitionEffectProperties,
                            ZANTextBlockEffect>
{
public:
    ZANTextTransitionEffect();
    ~ZANTextTransitionEffect() override;

    static const ZANBasicEffectTypeRow ms_type;

    bool CreateEditControl(MJAutoPtr2<ZANEffectEditControl>& control) override;
    // The text's depths; Reveal and Scroll take two a block (its mask and
    // itself).
    void GetExtraPublishDepthLevels(ZANPublishContext& context, int& below, int& above) override;

    ZANTextBlockEffectProperties& GetBlockProperties() override;
    const ZANTextBlockEffectProperties& GetBlockProperties() const override;

    // For Reveal and Scroll: block i at F + 2 + 2i (F the instance's depth,
    // 1 without one), its mask, when publishing, at F + 1 + 2i clipping it.
    void BuildBlocks(ZANPublishContext* context, const MJATextFormattedFlow& flow,
                     MJATextDrawBufferOutput* buffer, bool includeSpaces) override;
    void AnimateBlock(ZANTextEffectBlock& block, double t, int index) override;

    // How much of a block is seen at progress t: the Spin types take
    // Show-Hide and Hide-Show as Show here and turn them their own way.
    static double Visibility(int flags, double t);
    // Whether the type masks its blocks (Reveal, Scroll).
    static bool UsesMasks(int type);

protected:
    // Fade and Reveal blocks stay where they are; the other types move
    // theirs all through their slices.
    BlockMotion GetBlockMotion() const override;
};
