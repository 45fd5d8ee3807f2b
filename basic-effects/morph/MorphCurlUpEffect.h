#pragma once
// "3D/Curl Up": a straight fold line crosses the object over the effect's
// length, and what it has passed lifts off like a page: it rolls up into a
// tightening spiral ("Roll Up Curl"), or wraps half about a cylinder and
// lies back flat, face down, on top of it ("Tear Away Curl"); over the
// object or under it, forwards or in reverse.

#include "basic-effects/effects/ZANBasicEffect.h"
#include "basic-effects/morph/Morph3DEffect.h"
#include "basic-effects/morph/MorphGridSettings.h"
#include "basic-effects/morph/MorphLightingSettings.h"
#include "geometry/MJPoint2D.h"

class MorphCurlUpEffectProperties
{
public:
    // Bits 0 to 7: the curl; any value but roll up tears away.
    static constexpr int ms_style_mask = 0xFF;
    static constexpr int ms_tear_away = 0;
    static constexpr int ms_roll_up = 1;
    static constexpr int ms_underneath = 0x100;
    // Clear: the curl runs in reverse.
    static constexpr int ms_forward = 0x200;

    MorphCurlUpEffectProperties() { m_lighting.m_useLighting = false; }

    bool operator==(const MorphCurlUpEffectProperties& other) const = default;

    // Own fields that cannot be read give every default; a damaged grid or
    // lighting folder only its own. A value outside the range its panel
    // allows gives that field's default, and angles are taken modulo 360
    // (MorphReadRecord).
    void Read(ZANStructuredFile* file);
    void Write(ZANStructuredFile* file) const;

    int m_style = ms_forward | ms_roll_up;
    // Degrees: the direction of the fold line.
    int m_angle = 135;
    // Percent of the larger side of the object.
    int m_radius = 15;
    MorphGridSettings m_grid;
    MorphLightingSettings m_lighting;
};

class MorphCurlUpEffect
    : public ZANBasicEffect<MorphCurlUpEffect, MorphCurlUpEffectProperties, Morph3DEffect>
{
public:
    MorphCurlUpEffect();
    ~MorphCurlUpEffect() override;

    static const ZANBasicEffectTypeRow ms_type;

    bool CreateEditControl(MJAutoPtr2<ZANEffectEditControl>& control) override;

    void CreateTriangulation(MJAutoPtr2<MorphTriangulation>& holder) override;
    const MorphGridSettings& GetGridSettings() const override;
    void PrepareFrame(int frame, int length, const MJDrawRect& bounds) override;
    MJGeometry::MJPoint3D Get3DPoint(MJGeometry::MJPoint3D& position, const MJDrawPoint& source,
                                     int frame, int length, const MJDrawRect& bounds,
                                     MJGeometry::MJPoint3D& normal, int triangle) override;
    const MorphLightingSettings& GetLightingSettings() const override;
    // A twentieth of the curl's radius.
    double GetShadowDepthOffset() const override;

    // The fold line and the curl's radius (twips) of the frame prepared last.
    const MJGeometry::MJPoint2D& GetFoldStart() const { return m_p0; }
    const MJGeometry::MJPoint2D& GetFoldEnd() const { return m_p1; }
    double GetCurlRadius() const { return m_curlRadius; }

    // The curl's radius in twips over the bounds.
    double CurlRadius(const MJDrawRect& bounds) const;

private:
    MJGeometry::MJPoint2D m_p0;
    MJGeometry::MJPoint2D m_p1;
    double m_curlRadius = 0;
};
