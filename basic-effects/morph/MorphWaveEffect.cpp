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
                        file->ReadInt(read.m_style);
                        file->ReadInt(read.m_wavelength);
                        file->ReadInt(read.m_amplitude);
                        file->ReadInt(read.m_angle);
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
    const double phi = GetProperties().m_angle * ms_radians_per_degree;
    m_extent = 2 * MorphAxisReach(bounds, phi);
    // The direction is the same for every point of the frame.
    m_sinPhi = std::sin(phi);
    m_cosPhi = std::cos(phi);
}

bool MorphWaveEffect::PointsDependOnTriangle() const
{
    return false;
}

MJPoint3D MorphWaveEffect::Get3DPoint(MJPoint3D& position, const MJDrawPoint& source, int frame,
                                      int length, const MJDrawRect& bounds, MJPoint3D& normal, int)
{
    const MorphWaveEffectProperties& properties = GetProperties();
    const MorphCentre c(bounds);
    normal = MJPoint3D(0, 0, 1);
    position = MJPoint3D(source.x - c.x, source.y - c.y, 0);
    const double e = m_extent;
    const double lambda = properties.m_wavelength * e * 0.01;
    // A wavelength of 0 (from a file, or over an object without extent
    // along the direction) has no wave to show: the points lie flat.
    if (length <= 0 || lambda == 0)
        return position;
    const double sinPhi = m_sinPhi, cosPhi = m_cosPhi;
    const double sx = c.x - e / 2 * sinPhi;
    const double sy = c.y + e / 2 * cosPhi;
    const double s = (source.x - sx) * sinPhi - (source.y - sy) * cosPhi;
    const double a = properties.m_amplitude * e * 0.001;
    const double t = static_cast<double>(frame) / length;
    double theta = 0;
    double height = a;
    switch (properties.m_style)
    {
    case MorphWaveEffectProperties::ms_pulse:
        theta = 2 * ms_pi * (t * (1 + e / lambda) - s / lambda);
        if (theta < 0 || theta > 2 * ms_pi)
            return position;
        break;
    case MorphWaveEffectProperties::ms_rise_and_fall:
        theta = 2 * ms_pi * (2 * t - s / lambda);
        height = a * std::sin(ms_pi * t);
        break;
    default:
        theta = 2 * ms_pi * (t - s / lambda);
        break;
    }
    const double g = 2 * ms_pi * height * std::cos(theta) / lambda;
    normal = MJPoint3D(g * sinPhi, -g * cosPhi, 1) / std::sqrt(1 + g * g);
    position.z = height * std::sin(theta);
    return position;
}
