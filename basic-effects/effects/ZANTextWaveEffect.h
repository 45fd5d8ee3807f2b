#pragma once
// "Text/Wave": a sine wave runs along a text and moves every letter with it,
// up and down, side to side, or in and out (growing and shrinking as if
// coming towards the viewer), optionally turning or stretching each letter
// to follow the wave's slope. "Continuous" runs a wave train through the
// text and loops, "Pulse" passes one wavelength along the text once, and
// "Rise & Fall" swells from nothing to full height and back.

#include "basic-effects/effects/ZANBasicEffect.h"
#include "basic-effects/effects/ZANTextEffect.h"
#include "editor-core/base/MJRegisteredObjectManager.h"
#include "platform/os/MJOSGUID.h"

class ZANTextWaveEffectProperties
{
public:
    bool operator==(const ZANTextWaveEffectProperties&) const = default;
    // The style in bits 0 to 3; any other value acts as Continuous.
    static constexpr int ms_style_mask = 0x0F;
    static constexpr int ms_continuous = 0;
    static constexpr int ms_pulse = 1;
    static constexpr int ms_rise_and_fall = 2;
    // The movement: up and down (16), side to side (neither), in and out
    // (128); with both bits the letters stay as they are.
    static constexpr int ms_movement_mask = 0x90;
    static constexpr int ms_up_and_down = 0x10;
    static constexpr int ms_in_and_out = 0x80;
    static constexpr int ms_align = 0x20;
    static constexpr int ms_right_to_left = 0x40;

    // The ranges of the panel's sliders.
    static constexpr int ms_min_wavelength = 10, ms_max_wavelength = 400;
    static constexpr int ms_min_amplitude = 1, ms_max_amplitude = 100;

    // A folder that cannot be read gives all the defaults; a value the panel
    // cannot give becomes its default with a line in the load's report.
    void Read(ZANStructuredFile* file);
    void Write(ZANStructuredFile* file) const;

    // Pulse, up and down, aligned, left to right.
    int m_flags = ms_pulse | ms_up_and_down | ms_align;
    // Percent of the page's width.
    int m_wavelength = 300;
    // Percent of the page's width.
    int m_amplitude = 30;
};

class ZANTextWaveEffect
    : public ZANBasicEffect<ZANTextWaveEffect, ZANTextWaveEffectProperties, ZANTextEffect>
{
public:
    ZANTextWaveEffect();
    ~ZANTextWaveEffect() override;

    static const ZANBasicEffectTypeRow ms_type;

    bool CreateEditControl(MJAutoPtr2<ZANEffectEditControl>& control) override;

    // Every letter's own transformation for the frame; no letter is hidden.
    void AnimateBlocks(std::vector<ZANTextEffectBlock*>& blocks, int frame, int length) override;
};
