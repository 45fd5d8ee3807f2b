#pragma once
// "3D/Rotate 3D": the object turns once, in perspective, about an axis in
// its plane through its centre; the record's angle is the direction of the
// turn, the axis lies at right angles to it. Frame 0 is the flat object, half
// way it is seen from behind, mirrored across the axis.

#include "basic-effects/effects/ZANBasicEffect.h"
#include "basic-effects/morph/Morph3DEffect.h"
#include "basic-effects/morph/MorphEffectRecord.h"
#include "basic-effects/morph/MorphGridSettings.h"
#include "basic-effects/morph/MorphLightingSettings.h"
#include "basic-effects/morph/MorphPointTerms.h"
#include "geometry/MJPoint2D.h"

#include <vector>

class MorphRotate3DEffectProperties
{
public:
    MorphRotate3DEffectProperties() { m_lighting.m_useLighting = false; }

    bool operator==(const MorphRotate3DEffectProperties& other) const = default;

    // Own fields that cannot be read give every default; a damaged grid or
    // lighting folder only its own. A value outside the range its panel
    // allows gives that field's default, and angles are taken modulo 360
    // (MorphReadRecord).
    void Read(ZANStructuredFile* file);
    void Write(ZANStructuredFile* file) const;

    // Degrees.
    int m_angle = 0;
    MorphGridSettings m_grid;
    MorphLightingSettings m_lighting;
};

class MorphRotate3DEffect
    : public ZANBasicEffect<MorphRotate3DEffect, MorphRotate3DEffectProperties, Morph3DEffect>
{
public:
    MorphRotate3DEffect();
    ~MorphRotate3DEffect() override;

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
    // Each point's foot on the axis and distance from it kept.
    void Get3DPoints(const std::vector<MJDrawPoint>& sources, const std::vector<int>& triangles,
                     int frame, int length, const MJDrawRect& bounds,
                     MJGeometry::MJPoint3D* positions, MJGeometry::MJPoint3D* normals) override;
    // Each point moves by where it is alone.
    bool PointsDependOnTriangle() const override;
    const MorphLightingSettings& GetLightingSettings() const override;
    double GetShadowDepthOffset() const override;

    // The axis of the frame prepared last.
    const MJGeometry::MJPoint2D& GetAxisStart() const { return m_p0; }
    const MJGeometry::MJPoint2D& GetAxisEnd() const { return m_p1; }

private:
    MJGeometry::MJPoint2D m_p0;
    MJGeometry::MJPoint2D m_p1;

    // The turn of a frame is the same for every point: worked out once, for
    // the frame and length prepared last.
    struct Turn
    {
        int m_frame = 0;
        int m_length = 0;
        bool m_kept = false;
        bool m_turning = false;
        double m_sin = 0;
        double m_cos = 1;
        MJGeometry::MJPoint3D m_normal;
    };
    Turn m_turn;
    void WorkOutTurn(Turn& turn, int frame, int length) const;
    // The turn of the frame prepared, or of the frame asked when another.
    const Turn& TurnOf(Turn& asked, int frame, int length) const;

    // Where the turn takes the point about its centre.
    inline MJGeometry::MJPoint3D Turned(const MorphAxisPlace& place, const MorphCentre& c,
                                        const Turn& turn) const;

    // What the axis was worked out for.
    MorphAxisKey m_axisKey;
    // Each point's place about the axis, for the axis's ends.
    MorphPointTerms<MorphAxisPlace, 4> m_places;
};
