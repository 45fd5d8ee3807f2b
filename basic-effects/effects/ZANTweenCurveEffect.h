#pragma once
// "Tweens/Curve": the Normal tween's motion from key placement to key
// placement pushed sideways along a parabola that peaks half-way, to the
// side the orientation names, optionally spinning the object a number of
// turns over each segment about the centre point.

#include "basic-effects/effects/ZANBasicEffect.h"
#include "basic-effects/effects/ZANTweenPathEffect.h"
#include "editor-core/model/ZANEffectTweenSettings.h"

class ZANTweenCurveEffectProperties
{
public:
    bool operator==(const ZANTweenCurveEffectProperties&) const = default;

    // The largest height (twips) and number of turns the panel offers.
    static constexpr int ms_max_height = 20000;
    static constexpr double ms_max_turns = 10.0;

    // Values that cannot be read give every field its default; settings
    // missing alone turn about the definition's origin. A value the panel
    // cannot give becomes its default with a line in the load's report.
    void Read(ZANStructuredFile* file);
    void Write(ZANStructuredFile* file) const;

    int m_orientation = ZANTweenPathEffect::OrientationUp;
    // Twips; negative bulges to the other side.
    int m_height = 1000;
    bool m_spin = false;
    // Extra turns over each segment while spinning.
    double m_spinTurns = 1.0;
    ZANEffectTweenSettings m_settings;
};

class ZANTweenCurveEffect
    : public ZANBasicEffect<ZANTweenCurveEffect, ZANTweenCurveEffectProperties, ZANTweenPathEffect>
{
public:
    ZANTweenCurveEffect();
    ~ZANTweenCurveEffect() override;

    static const ZANBasicEffectTypeRow ms_type;

    bool CreateEditControl(MJAutoPtr2<ZANEffectEditControl>& control) override;
    int GetOrientation() const override { return GetProperties().m_orientation; }

    // The segment from placement a to b at t (t = 0 at a), from f_0 on to the
    // last placement, where it rests; placement types are not consulted.
    bool GetFrameTransformation(int frame,
                                MJGeometry::MJTransformation2D& transformation) const override;
    void GetSegmentTransformation(const ZANTransformation& a, const ZANTransformation& b, double t,
                                  MJGeometry::MJTransformation2D& transformation) const;
};
