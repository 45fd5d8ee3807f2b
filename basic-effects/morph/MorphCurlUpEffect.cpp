/*
 * Drives a straight fold line across the object and bends what lies behind it round a cylinder,
 * point by point. PrepareFrame turns the frame number into the place of the line and keeps it in
 * m_p0 and m_p1. Get3DPoint sets each mesh point against that line, so the frame must be prepared,
 * with the same bounds, before its points are asked for.
 */
#include "basic-effects/morph/MorphCurlUpEffect.h"

#include "basic-effects/morph/MorphCurlUpEffectControl.h"
#include "basic-effects/morph/MorphEffectRecord.h"
#include "basic-effects/morph/MorphTriangulationFactory.h"
#include "editor-core/model/ZANStoredSetting.h"
#include "geometry/MJIntersections.h"
#include "geometry/MJLine2D.h"

#include <algorithm>
#include <cmath>

using MJGeometry::MJPoint2D;
using MJGeometry::MJPoint3D;
using P = MorphCurlUpEffectProperties;

namespace
{
constexpr double ms_pi = 3.14159265358979323846;
constexpr double ms_radians_per_degree = ms_pi / 180.0;
} // namespace

void MorphCurlUpEffectProperties::Read(ZANStructuredFile* file)
{
    const char* name = MorphCurlUpEffect::ms_type.m_name;
    MorphReadRecord(file, name, *this,
                    [file, name](MorphCurlUpEffectProperties& read)
                    {
                        // The reads follow the order in Write. The style is taken as it stands;
                        // the angle and the radius are checked, with a fresh record supplying the
                        // fallback values.
                        file->ReadInt(read.m_style);
                        file->ReadInt(read.m_angle);
                        file->ReadInt(read.m_radius);
                        const MorphCurlUpEffectProperties d;
                        ZANStoredSetting::KeepAngle(file, name, "angle", read.m_angle, d.m_angle);
                        ZANStoredSetting::KeepInRange(file, name, "radius", read.m_radius, 10, 50,
                                                      d.m_radius);
                    });
}

void MorphCurlUpEffectProperties::Write(ZANStructuredFile* file) const
{
    MorphWriteRecord(file, *this,
                     [&]
                     {
                         file->WriteInt(m_style);
                         file->WriteInt(m_angle);
                         file->WriteInt(m_radius);
                     });
}

const ZANBasicEffectTypeRow MorphCurlUpEffect::ms_type = {
    {0x8D1AE658, 0x25B9, 0x408F, {0xAE, 0x68, 0x75, 0x9F, 0xE4, 0x42, 0x16, 0x11}},
    "3D/Curl Up",
    false,
    ZANBasicEffectsBitmapIcons,
    0};

MorphCurlUpEffect::MorphCurlUpEffect() = default;

MorphCurlUpEffect::~MorphCurlUpEffect() = default;

bool MorphCurlUpEffect::CreateEditControl(MJAutoPtr2<ZANEffectEditControl>& control)
{
    return MorphCurlUpEffectControl::MakeEditControl(this, control);
}

void MorphCurlUpEffect::CreateTriangulation(MJAutoPtr2<MorphTriangulation>& holder)
{
    MJDrawRect bounds;
    // Without bounds the holder is left as it came. The angle passed on is a quarter turn from the
    // fold line's: 135 becomes 225.
    if (MorphObjectBounds(*this, bounds))
        CreateIntelligentRectangular(GetProperties().m_grid, bounds, holder,
                                     GetProperties().m_angle + 90, 1);
}

const MorphGridSettings& MorphCurlUpEffect::GetGridSettings() const
{
    return GetProperties().m_grid;
}

const MorphLightingSettings& MorphCurlUpEffect::GetLightingSettings() const
{
    return GetProperties().m_lighting;
}

double MorphCurlUpEffect::GetShadowDepthOffset() const
{
    return 0.05 * m_curlRadius;
}

double MorphCurlUpEffect::CurlRadius(const MJDrawRect& bounds) const
{
    const long long side = std::max(static_cast<long long>(bounds.right) - bounds.left,
                                    static_cast<long long>(bounds.bottom) - bounds.top);
    return static_cast<double>(GetProperties().m_radius * side) * 0.01;
}

void MorphCurlUpEffect::PrepareFrame(int frame, int length, const MJDrawRect& bounds)
{
    // The last frame reaches exactly 1. A length of 1 would divide by zero, so its one frame
    // stands at 0, or at 1 in reverse.
    double t = length > 1 ? static_cast<double>(frame) / (length - 1) : 0.0;
    if ((GetProperties().m_style & P::ms_forward) == 0)
        t = 1 - t;
    const MorphCentre c(bounds);
    const double w = static_cast<double>(bounds.right) - bounds.left;
    const double h = static_cast<double>(bounds.bottom) - bounds.top;
    const double q = 0.5 * std::sqrt(w * w + h * h);
    const double a = GetProperties().m_angle * ms_radians_per_degree;
    const double r = MorphAxisReach(bounds, a);
    m_curlRadius = CurlRadius(bounds);
    // The line starts one reach before the centre and ends one reach plus half a circumference
    // beyond it. The extra stretch gives the points passed last the length that a half turn uses
    // up.
    const double s = t * (2 * r + ms_pi * m_curlRadius);
    m_p0 = MJPoint2D(c.x - r * std::sin(a), c.y + r * std::cos(a));
    // The order of the two points decides which side Get3DPoint takes as not yet passed; swapping
    // them would bend the other part.
    m_p1 = m_p0 - MJPoint2D(std::cos(a), std::sin(a)) * q;
    const MJPoint2D travel = MJPoint2D(std::sin(a), -std::cos(a)) * s;
    m_p0 = m_p0 + travel;
    m_p1 = m_p1 + travel;
}

MJPoint3D MorphCurlUpEffect::Get3DPoint(MJPoint3D& position, const MJDrawPoint& source, int, int,
                                        const MJDrawRect& bounds, MJPoint3D& normal, int)
{
    const MorphCentre c(bounds);
    const MJPoint2D p(source);
    normal = MJPoint3D(0, 0, 1);
    position = MJPoint3D(p.x - c.x, p.y - c.y, 0);
    const double rho = CurlRadius(bounds);
    // Not yet passed by the fold line; or a curl without a radius (a radius
    // of 0 from a file, or an object without extent), which has no turn to
    // give.
    if (MJGeometry::IsClockwiseTriangle(m_p0, m_p1, p) || !(rho > 0))
        return position;
    double along = 0;
    const MJPoint2D f =
        MJGeometry::ProjectPointOnToLine(p, MJGeometry::MJLine2D(m_p0, m_p1), along);
    const MJPoint2D d = p - f;
    const double delta = std::sqrt(d.x * d.x + d.y * d.y);
    // A point on the line has no direction. The zero vector avoids the division, and a theta of 0
    // then leaves the point flat.
    const MJPoint2D u = delta != 0 ? d / delta : d;
    const int style = GetProperties().m_style;
    if ((style & P::ms_style_mask) == P::ms_roll_up)
    {
        const double theta = delta / rho;
        // The radius shrinks by a fifth of rho per radian: with rho 100 and delta 200, theta is 2
        // and rolled is 60.
        const double rolled = rho - 0.2 * theta * rho;
        normal = MJPoint3D(-std::sin(theta) * u.x, -std::sin(theta) * u.y, std::cos(theta));
        position =
            MJPoint3D(f.x + rolled * std::sin(theta) * u.x - c.x,
                      f.y + rolled * std::sin(theta) * u.y - c.y, rolled * (1 - std::cos(theta)));
    }
    else if (delta > ms_pi * rho)
    {
        // The half turn uses up pi * rho of the distance; the rest lies flat beyond the line at
        // height 2 * rho. With rho 100 and delta 400, e is about 85.8. At delta equal to pi * rho
        // both branches give the foot f at that height, so the sheet stays joined.
        const double e = delta - ms_pi * rho;
        normal = MJPoint3D(0, 0, -1);
        position = MJPoint3D(f.x - u.x * e - c.x, f.y - u.y * e - c.y, 2 * rho);
    }
    else
    {
        const double theta = delta / rho;
        normal = MJPoint3D(-std::sin(theta) * u.x, -std::sin(theta) * u.y, std::cos(theta));
        position = MJPoint3D(f.x + rho * std::sin(theta) * u.x - c.x,
                             f.y + rho * std::sin(theta) * u.y - c.y, rho * (1 - std::cos(theta)));
    }
    if (style & P::ms_underneath)
    {
        // The height is mirrored, so the normal's x and y turn round while its z stays; it then
        // still belongs to the same face of the sheet.
        normal.x = -normal.x;
        normal.y = -normal.y;
        position.z = -position.z;
    }
    return position;
}
