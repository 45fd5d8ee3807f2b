#pragma once
// "3D/Twist": the object twists like a ribbon about an axis in its plane
// through its centre, turning more the farther along the axis a point lies:
// all the time ("Continuous Twist"), or as one turn that runs along the axis
// from end to end ("Pulse Twist").

#include "basic-effects/effects/ZANBasicEffect.h"
#include "basic-effects/morph/Morph3DEffect.h"
#include "basic-effects/morph/MorphEffectRecord.h"
#include "basic-effects/morph/MorphGridSettings.h"
#include "basic-effects/morph/MorphLightingSettings.h"
#include "basic-effects/morph/MorphPointTerms.h"
#include "geometry/MJPoint2D.h"

#include <vector>

class MorphTwistEffectProperties
{
public:
    static constexpr int ms_continuous = 0;
    static constexpr int ms_pulse = 1;

    MorphTwistEffectProperties() { m_lighting.m_useLighting = false; }

    bool operator==(const MorphTwistEffectProperties& other) const = default;

    // Own fields that cannot be read give every default; a damaged grid or
    // lighting folder only its own. A value outside the range its panel
    // allows gives that field's default, and angles are taken modulo 360
    // (MorphReadRecord).
    void Read(ZANStructuredFile* file);
    void Write(ZANStructuredFile* file) const;

    int m_style = ms_continuous;
    // Degrees: the direction of the axis.
    int m_angle = 0;
    MorphGridSettings m_grid;
    MorphLightingSettings m_lighting;
};

class MorphTwistEffect
    : public ZANBasicEffect<MorphTwistEffect, MorphTwistEffectProperties, Morph3DEffect>
{
public:
    MorphTwistEffect();
    ~MorphTwistEffect() override;

    static const ZANBasicEffectTypeRow ms_type;

    bool CreateEditControl(MJAutoPtr2<ZANEffectEditControl>& control) override;

    void CreateTriangulation(MJAutoPtr2<MorphTriangulation>& holder) override;
    const MorphGridSettings& GetGridSettings() const override;
    void PrepareFrame(int frame, int length, const MJDrawRect& bounds) override;
    // The triangles keep their order: shadows lie above all of them.
    bool SortByDepth() const override;
    MJGeometry::MJPoint3D Get3DPoint(MJGeometry::MJPoint3D& position, const MJDrawPoint& source,
                                     int frame, int length, const MJDrawRect& bounds,
                                     MJGeometry::MJPoint3D& normal, int triangle) override;
    // Each point's foot on the axis and distance from it kept, and one turn
    // worked out for all the points at one place along the axis.
    void Get3DPoints(const std::vector<MJDrawPoint>& sources, const std::vector<int>& triangles,
                     int frame, int length, const MJDrawRect& bounds,
                     MJGeometry::MJPoint3D* positions, MJGeometry::MJPoint3D* normals) override;
    // Each point moves by where it is alone.
    bool PointsDependOnTriangle() const override;
    const MorphLightingSettings& GetLightingSettings() const override;
    double GetShadowDepthOffset() const override;

    // The axis of the frame prepared last, from A to B, and its length.
    const MJGeometry::MJPoint2D& GetAxisStart() const { return m_a; }
    const MJGeometry::MJPoint2D& GetAxisEnd() const { return m_b; }
    double GetAxisLength() const { return m_length; }

private:
    // The angle a point is turned by at time t of the frame; false when the
    // pulse leaves it flat.
    inline bool TurnAt(double t, double along, double& theta) const;
    inline MJGeometry::MJPoint3D Twisted(const MorphAxisPlace& place, const MorphCentre& c,
                                         double sinTheta, double cosTheta,
                                         MJGeometry::MJPoint3D* normal) const;

    MJGeometry::MJPoint2D m_a;
    MJGeometry::MJPoint2D m_b;
    double m_length = 0;
    // Of the axis's direction, set with the axis.
    double m_sinPhi = 0;
    double m_cosPhi = 1;

    // What the axis was worked out for.
    MorphAxisKey m_axisKey;
    // Each point's place about the axis, for the axis's ends.
    MorphPointTerms<MorphAxisPlace, 4> m_places;
};
