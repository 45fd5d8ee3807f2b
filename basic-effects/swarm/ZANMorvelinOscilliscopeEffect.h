#pragma once
// "Swarm/Oscilloscope": copies strung along a moving Lissajous figure inside
// the effect's area, each coordinate the sum of two waves whose frequencies
// drive the motion and whose phases spread the copies along the curve.
// Copies may fly in from just outside the area ("Explode"), start where the
// swarm effect before left them, fly out at the end, and the motion may be
// folded so that the effect loops smoothly. Nothing is random and nothing is
// kept between frames.

#include "basic-effects/effects/ZANBasicEffect.h"
#include "basic-effects/swarm/ZANMorvelinEffect.h"

class ZANMorvelinOscilliscopeEffectProperties : public ZANMorvelinEffectProperties
{
public:
    bool operator==(const ZANMorvelinOscilliscopeEffectProperties&) const = default;
    static constexpr int ms_loop = 1;
    static constexpr int ms_face_direction = 4;
    static constexpr int ms_begin_mask = 48;
    static constexpr int ms_begin_previous = 0;
    static constexpr int ms_begin_normal = 16;
    static constexpr int ms_begin_explode = 32;
    static constexpr int ms_finish_explode = 256;
    // The panels' ranges.
    static constexpr int ms_max_wave = 100;
    static constexpr int ms_max_time = 10000;

    ZANMorvelinOscilliscopeEffectProperties() : ZANMorvelinEffectProperties(29) {}

    // A record that fails to read past its swarm part takes its defaults.
    void Read(ZANStructuredFile* file) override;
    void Write(ZANStructuredFile* file) const override;

    int m_flags = ms_begin_normal;
    // Thousandths of a cycle per frame.
    int m_frequencyX1 = 30;
    int m_frequencyY1 = 30;
    // Multiply the copy's spread angle.
    int m_phaseX1 = 30;
    int m_phaseY1 = 30;
    int m_frequencyX2 = 0;
    int m_frequencyY2 = 0;
    int m_phaseX2 = 30;
    int m_phaseY2 = 30;
    // Milliseconds of the begin and finish phases.
    int m_startTime = 500;
    int m_finishTime = 500;
};

class ZANMorvelinOscilliscopeEffect
    : public ZANBasicEffect<ZANMorvelinOscilliscopeEffect, ZANMorvelinOscilliscopeEffectProperties,
                            ZANMorvelinEffect>
{
public:
    static const ZANBasicEffectTypeRow ms_type;

    ZANMorvelinOscilliscopeEffect();
    ~ZANMorvelinOscilliscopeEffect() override;

    bool CreateEditControl(MJAutoPtr2<ZANEffectEditControl>& control) override;
    MJAutoInterface2<ZANEffect> CreateCopy(ZANPointerMap& map) const override;
    bool IsMaskedToArea() const override { return false; }

    // The frames of the begin phase and the frame the finish phase starts
    // at, for an effect of the length at the frame rate: phases that overlap
    // meet in the middle.
    void GetPhases(int length, int frameRate, int& startFrames, int& finishFrame) const;

protected:
    void PrepareCopies() override { SetDirty(false); }
    void ComputeCopies(std::vector<CopyState>& copies, int frame, int length) override;
};
