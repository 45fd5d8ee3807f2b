#pragma once
// "3D/Wave": a wave runs across the object in depth, in a direction in its
// plane: every point rises towards the viewer or sinks away with a sine of
// its distance along that direction. The outline stays; only the depth and
// the surface's normal change. The wave runs on ("Continuous"), passes once
// ("Pulse"), or grows and falls back ("Rise & Fall").

#include "basic-effects/effects/ZANBasicEffect.h"
#include "basic-effects/morph/Morph3DEffect.h"
#include "basic-effects/morph/MorphEffectRecord.h"
#include "basic-effects/morph/MorphGridSettings.h"
#include "basic-effects/morph/MorphLightingSettings.h"
#include "basic-effects/morph/MorphPointTerms.h"

#include <vector>

class MorphWaveEffectProperties
{
public:
    static constexpr int ms_continuous = 0;
    static constexpr int ms_pulse = 1;
    static constexpr int ms_rise_and_fall = 2;

    MorphWaveEffectProperties() { m_lighting.m_useLighting = false; }

    bool operator==(const MorphWaveEffectProperties& other) const = default;

    // Own fields that cannot be read give every default; a damaged grid or
    // lighting folder only its own. A value outside the range its panel
    // allows gives that field's default, and angles are taken modulo 360
    // (MorphReadRecord).
    void Read(ZANStructuredFile* file);
    void Write(ZANStructuredFile* file) const;

    int m_style = ms_continuous;
    // Hundredths of the object's extent along the direction.
    int m_wavelength = 140;
    // Thousandths of that extent.
    int m_amplitude = 100;
    // Degrees: the direction the wave travels.
    int m_angle = 135;
    MorphGridSettings m_grid;
    MorphLightingSettings m_lighting;
};

class MorphWaveEffect
    : public ZANBasicEffect<MorphWaveEffect, MorphWaveEffectProperties, Morph3DEffect>
{
public:
    MorphWaveEffect();
    ~MorphWaveEffect() override;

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
    // Each point's phase along the wave kept, and one sine worked out for
    // all the points of a phase.
    void Get3DPoints(const std::vector<MJDrawPoint>& sources, const std::vector<int>& triangles,
                     int frame, int length, const MJDrawRect& bounds,
                     MJGeometry::MJPoint3D* positions, MJGeometry::MJPoint3D* normals) override;
    // Each point moves by where it is alone.
    bool PointsDependOnTriangle() const override;
    const MorphLightingSettings& GetLightingSettings() const override;

    // The object's extent along the direction, for the frame prepared last.
    double GetExtent() const { return m_extent; }

private:
    // The wave of a frame: its length, height and time, and where it
    // starts.
    struct Frame
    {
        double m_lambda = 0;
        double m_height = 0;
        double m_time = 0;
        double m_startX = 0;
        double m_startY = 0;
    };
    // False when the frame has no wave to show.
    bool WorkOutFrame(Frame& wave, int frame, int length, const MorphCentre& c) const;
    // The point's distance along the direction from the start, in
    // wavelengths.
    inline double PhaseOf(const Frame& wave, const MJDrawPoint& source) const;
    // The angle of the wave at the phase; false when the pulse leaves the
    // point flat.
    inline bool AngleAt(const Frame& wave, double phase, double& theta) const;
    // The height above the point and, when normal is not null, the normal.
    inline double Raised(const Frame& wave, double sinTheta, double cosTheta,
                         MJGeometry::MJPoint3D* normal) const;

    double m_extent = 0;
    // Of the wave's direction, set with the extent.
    double m_sinPhi = 0;
    double m_cosPhi = 1;

    // What the extent and direction were worked out for.
    MorphAxisKey m_axisKey;
    // Each point's phase, for the start, direction and wavelength.
    MorphPointTerms<double, 5> m_phases;
};
