/*
 * Raises the points of a morph's grid along a sine wave, and reads and writes the settings behind
 * it. PrepareFrame has to run before points are asked for: it leaves the extent and direction in
 * members that the later steps use. WorkOutFrame turns those and the settings into the wave of one
 * frame, PhaseOf places a point on it, AngleAt applies the style and the time, and Raised gives
 * height and normal. Get3DPoint takes this path for a single point, Get3DPoints for a whole set
 * with the phases kept between frames.
 */
#include "basic-effects/morph/MorphWaveEffect.h"

#include "basic-effects/morph/MorphEffectRecord.h"
#include "basic-effects/morph/MorphTriangulationFactory.h"
#include "basic-effects/morph/MorphWaveEffectControl.h"
#include "editor-core/model/ZANStoredSetting.h"

#include <cmath>

using MJGeometry::MJPoint3D;

namespace
{
constexpr double ms_pi = 3.14159265358979323846;
constexpr double ms_radians_per_degree = ms_pi / 180.0;
} // namespace

void MorphWaveEffectProperties::Read(ZANStructuredFile* file)
{
    const char* name = MorphWaveEffect::ms_type.m_name;
    MorphReadRecord(file, name, *this,
                    [file, name](MorphWaveEffectProperties& read)
                    {
                        // The fields carry no names here, so their order has to match the one in
                        // Write.
                        file->ReadInt(read.m_style);
                        file->ReadInt(read.m_wavelength);
                        file->ReadInt(read.m_amplitude);
                        file->ReadInt(read.m_angle);
                        // A fresh record supplies the fallback values: a stored wavelength of 5
                        // lies below 10 and becomes 140.
                        const MorphWaveEffectProperties d;
                        ZANStoredSetting::KeepInRange(file, name, "wavelength", read.m_wavelength,
                                                      10, 400, d.m_wavelength);
                        ZANStoredSetting::KeepInRange(file, name, "amplitude", read.m_amplitude, 0,
                                                      1000, d.m_amplitude);
                        ZANStoredSetting::KeepAngle(file, name, "angle", read.m_angle, d.m_angle);
                    });
}

void MorphWaveEffectProperties::Write(ZANStructuredFile* file) const
{
    MorphWriteRecord(file, *this,
                     [&]
                     {
                         file->WriteInt(m_style);
                         file->WriteInt(m_wavelength);
                         file->WriteInt(m_amplitude);
                         file->WriteInt(m_angle);
                     });
}

const ZANBasicEffectTypeRow MorphWaveEffect::ms_type = {
    {0xA31A7360, 0x749A, 0x463A, {0x81, 0x47, 0x43, 0xB3, 0xA7, 0x2B, 0x5A, 0x61}},
    "3D/Wave",
    false,
    ZANBasicEffectsBitmapIcons,
    3};

MorphWaveEffect::MorphWaveEffect() = default;

MorphWaveEffect::~MorphWaveEffect() = default;

bool MorphWaveEffect::CreateEditControl(MJAutoPtr2<ZANEffectEditControl>& control)
{
    return MorphWaveEffectControl::MakeEditControl(this, control);
}

void MorphWaveEffect::CreateTriangulation(MJAutoPtr2<MorphTriangulation>& holder)
{
    // Without bounds the holder stays as it was passed in. The grid gets the wave's angle plus 90
    // degrees, so the default of 135 hands over 225.
    MJDrawRect bounds;
    if (MorphObjectBounds(*this, bounds))
        CreateIntelligentRectangular(GetProperties().m_grid, bounds, holder,
                                     GetProperties().m_angle + 90, 1);
}

const MorphGridSettings& MorphWaveEffect::GetGridSettings() const
{
    return GetProperties().m_grid;
}

const MorphLightingSettings& MorphWaveEffect::GetLightingSettings() const
{
    return GetProperties().m_lighting;
}

bool MorphWaveEffect::SortByDepth() const
{
    return false;
}

void MorphWaveEffect::PrepareFrame(int, int, const MJDrawRect& bounds)
{
    // The extent and the direction stay from frame to frame.
    if (m_axisKey.Holds(bounds, GetProperties().m_angle))
        return;
    const double phi = GetProperties().m_angle * ms_radians_per_degree;
    // The reach counts from the centre to one side, so the wave's path is twice that.
    m_extent = 2 * MorphAxisReach(bounds, phi);
    // The direction is the same for every point of the frame.
    m_sinPhi = std::sin(phi);
    m_cosPhi = std::cos(phi);
}

bool MorphWaveEffect::PointsDependOnTriangle() const
{
    return false;
}

// Needs PrepareFrame's extent and direction. With the default settings and an extent of 1000, the
// wavelength is 140 * 1000 * 0.01 = 1400 and the height 100 * 1000 * 0.001 = 100. On false the
// wave is only partly filled in and must not be used.
bool MorphWaveEffect::WorkOutFrame(Frame& wave, int frame, int length, const MorphCentre& c) const
{
    const MorphWaveEffectProperties& properties = GetProperties();
    const double e = m_extent;
    wave.m_lambda = properties.m_wavelength * e * 0.01;
    // A wavelength of 0 (from a file, or over an object without extent
    // along the direction) has no wave to show: the points lie flat.
    if (length <= 0 || wave.m_lambda == 0)
        return false;
    // The direction is (sin, -cos), so the start lies half the extent back from the centre against
    // it.
    wave.m_startX = c.x - e / 2 * m_sinPhi;
    wave.m_startY = c.y + e / 2 * m_cosPhi;
    const double a = properties.m_amplitude * e * 0.001;
    wave.m_time = static_cast<double>(frame) / length;
    wave.m_height = a;
    // The sine of half a turn takes the height from 0 at the first frame to its full value at half
    // time and back towards 0.
    if (properties.m_style == MorphWaveEffectProperties::ms_rise_and_fall)
        wave.m_height = a * std::sin(ms_pi * wave.m_time);
    return true;
}

[[gnu::always_inline]] inline double MorphWaveEffect::PhaseOf(const Frame& wave,
                                                              const MJDrawPoint& source) const
{
    // Projects the way from the start onto the direction. The object's centre gives half the
    // extent: 500 / 1400, a phase of about 0.36, in the example of WorkOutFrame. The division
    // relies on WorkOutFrame having refused a wavelength of 0.
    const double s = (source.x - wave.m_startX) * m_sinPhi - (source.y - wave.m_startY) * m_cosPhi;
    return s / wave.m_lambda;
}

[[gnu::always_inline]] inline bool MorphWaveEffect::AngleAt(const Frame& wave, double phase,
                                                            double& theta) const
{
    const double t = wave.m_time;
    switch (GetProperties().m_style)
    {
    case MorphWaveEffectProperties::ms_pulse:
        // The pulse is one wavelength long and starts just before the object. It travels the
        // extent plus its own length, so at time 1 the far edge reaches exactly 2 pi. With an
        // extent of two wavelengths and a time of 0.5, the phases 0.5 to 1.5 are raised.
        theta = 2 * ms_pi * (t * (1 + m_extent / wave.m_lambda) - phase);
        return !(theta < 0 || theta > 2 * ms_pi);
    case MorphWaveEffectProperties::ms_rise_and_fall:
        // Two wavelengths go by while the height rises and falls.
        theta = 2 * ms_pi * (2 * t - phase);
        return true;
    // Any other stored style runs as the continuous wave, which moves on by one wavelength over
    // the whole length and so ends where it began.
    default:
        theta = 2 * ms_pi * (t - phase);
        return true;
    }
}

[[gnu::always_inline]] inline double MorphWaveEffect::Raised(const Frame& wave, double sinTheta,
                                                             double cosTheta,
                                                             MJPoint3D* normal) const
{
    if (normal != nullptr)
    {
        // The surface falls by g per unit along the direction, which tilts the normal that way by
        // g. As (sin, -cos) has length 1, the root of 1 + g * g brings the normal to unit length.
        // On a crest the cosine is 0 and the normal points straight at the viewer.
        const double g = 2 * ms_pi * wave.m_height * cosTheta / wave.m_lambda;
        *normal = MJPoint3D(g * m_sinPhi, -g * m_cosPhi, 1) / std::sqrt(1 + g * g);
    }
    return wave.m_height * sinTheta;
}

MJPoint3D MorphWaveEffect::Get3DPoint(MJPoint3D& position, const MJDrawPoint& source, int frame,
                                      int length, const MJDrawRect& bounds, MJPoint3D& normal, int)
{
    const MorphCentre c(bounds);
    // The flat point comes first, relative to the centre, so the early return below leaves a
    // complete result.
    normal = MJPoint3D(0, 0, 1);
    position = MJPoint3D(source.x - c.x, source.y - c.y, 0);
    Frame wave;
    double theta = 0;
    if (!WorkOutFrame(wave, frame, length, c) || !AngleAt(wave, PhaseOf(wave, source), theta))
        return position;
    position.z = Raised(wave, std::sin(theta), std::cos(theta), &normal);
    return position;
}

void MorphWaveEffect::Get3DPoints(const std::vector<MJDrawPoint>& sources, const std::vector<int>&,
                                  int frame, int length, const MJDrawRect& bounds,
                                  MJPoint3D* positions, MJPoint3D* normals)
{
    const MorphCentre c(bounds);
    for (size_t p = 0; p < sources.size(); ++p)
    {
        // Both arrays need room for one entry per source; normals may be null.
        positions[p] = MJPoint3D(sources[p].x - c.x, sources[p].y - c.y, 0);
        if (normals != nullptr)
            normals[p] = MJPoint3D(0, 0, 1);
    }
    Frame wave;
    if (!WorkOutFrame(wave, frame, length, c))
        return;
    // The time is not among the five values, so the phases stay valid from frame to frame while
    // the wave moves on.
    m_phases.Keep(
        sources, {wave.m_startX, wave.m_startY, m_sinPhi, m_cosPhi, wave.m_lambda},
        [&](const MJDrawPoint& source) { return PhaseOf(wave, source); },
        [](double phase) { return phase; });
    m_phases.TurnPhases([&](double phase, double& theta) { return AngleAt(wave, phase, theta); });
    for (size_t p = 0; p < sources.size(); ++p)
    {
        const auto& angle = m_phases.GetTurn(p);
        // Points outside the pulse keep the depth 0 and the normal set in the first loop.
        if (!angle.m_flat)
            positions[p].z =
                Raised(wave, angle.m_sin, angle.m_cos, normals != nullptr ? &normals[p] : nullptr);
    }
}
