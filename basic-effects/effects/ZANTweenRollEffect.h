#pragma once
// "Tweens/Roll": the Normal tween's motion from key placement to key
// placement with the object rolling along it like a wheel about the centre
// point: it turns by the distance travelled over the roll radius, the
// distance counted on from one segment to the next, in the sense the side
// of the path gives.

#include "basic-effects/effects/ZANBasicEffect.h"
#include "basic-effects/effects/ZANTweenPathEffect.h"
#include "editor-core/model/ZANEffectTweenSettings.h"

class ZANTweenRollEffectProperties
{
public:
    bool operator==(const ZANTweenRollEffectProperties&) const = default;

    // An orientation that cannot be read gives every field its default;
    // settings missing alone turn about the definition's origin.
    void Read(ZANStructuredFile* file);
    void Write(ZANStructuredFile* file) const;

    int m_orientation = ZANTweenPathEffect::OrientationUp;
    ZANEffectTweenSettings m_settings;
};

class ZANTweenRollEffect
    : public ZANBasicEffect<ZANTweenRollEffect, ZANTweenRollEffectProperties, ZANTweenPathEffect>
{
public:
    ZANTweenRollEffect();
    ~ZANTweenRollEffect() override;

    static const ZANBasicEffectTypeRow ms_type;

    bool CreateEditControl(MJAutoPtr2<ZANEffectEditControl>& control) override;
    int GetOrientation() const override { return GetProperties().m_orientation; }

    // The segments walked from f_0 on, each rolling on from the distance
    // the ones before it covered; after the last placement the object rests
    // there, turned by the whole distance.
    bool GetFrameTransformation(int frame,
                                MJGeometry::MJTransformation2D& transformation) const override;
    // distance: what the segments before this one covered (signed).
    void GetSegmentTransformation(const ZANTransformation& a, const ZANTransformation& b,
                                  double distance, double t,
                                  MJGeometry::MJTransformation2D& transformation) const;
    // The centre point's greatest distance from a side of the object's
    // bounding rectangle (twips); 0 rolls nothing.
    double GetRollRadius() const;
};
