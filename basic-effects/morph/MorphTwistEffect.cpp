/*
 * Twists the object about an axis through the centre of its bounds. PrepareFrame has to run first,
 * as it sets the axis that the point methods read. Each point is then split into its foot on the
 * axis and its offset from it; TurnAt gives the angle for that place and time, and Twisted swings
 * the offset by it. Get3DPoint does this for one point, Get3DPoints for a whole set with kept
 * places and shared sines, and both go through the same helpers so that their results agree.
 */
#include "basic-effects/morph/MorphTwistEffect.h"

#include "basic-effects/morph/MorphEffectRecord.h"
#include "basic-effects/morph/MorphTriangulationFactory.h"
#include "basic-effects/morph/MorphTwistEffectControl.h"
#include "editor-core/model/ZANStoredSetting.h"

#include <cmath>

using MJGeometry::MJPoint2D;
using MJGeometry::MJPoint3D;

namespace
{
constexpr double ms_pi = 3.14159265358979323846;
constexpr double ms_radians_per_degree = ms_pi / 180.0;
} // namespace

void MorphTwistEffectProperties::Read(ZANStructuredFile* file)
{
    const char* name = MorphTwistEffect::ms_type.m_name;
    MorphReadRecord(file, name, *this,
                    [file, name](MorphTwistEffectProperties& read)
                    {
                        // Style, then angle: the order in which Write puts them out. The values go
                        // into the record handed in, not straight into this one.
                        file->ReadInt(read.m_style);
                        file->ReadInt(read.m_angle);
                        ZANStoredSetting::KeepAngle(file, name, "angle", read.m_angle,
                                                    MorphTwistEffectProperties().m_angle);
                    });
}

void MorphTwistEffectProperties::Write(ZANStructuredFile* file) const
{
    MorphWriteRecord(file, *this,
                     [&]
                     {
                         file->WriteInt(m_style);
                         file->WriteInt(m_angle);
                     });
}

const ZANBasicEffectTypeRow MorphTwistEffect::ms_type = {
    {0x847C9F61, 0xC96E, 0x4916, {0xB0, 0xCD, 0xCE, 0x9A, 0x2E, 0x70, 0x43, 0xA9}},
    "3D/Twist",
    false,
    ZANBasicEffectsBitmapIcons,
    2};

MorphTwistEffect::MorphTwistEffect() = default;

MorphTwistEffect::~MorphTwistEffect() = default;

bool MorphTwistEffect::CreateEditControl(MJAutoPtr2<ZANEffectEditControl>& control)
{
    return MorphTwistEffectControl::MakeEditControl(this, control);
}

void MorphTwistEffect::CreateTriangulation(MJAutoPtr2<MorphTriangulation>& holder)
{
    // Without bounds the holder stays as it was. The 90 degrees make the cells short along the
    // axis, where the turn changes: at angle 0 the axis is upright and the fit gets 90, so cells
    // are four times as wide as high.
    MJDrawRect bounds;
    if (MorphObjectBounds(*this, bounds))
        CreateIntelligentRectangular(GetProperties().m_grid, bounds, holder,
                                     GetProperties().m_angle + 90, 1);
}

const MorphGridSettings& MorphTwistEffect::GetGridSettings() const
{
    return GetProperties().m_grid;
}

const MorphLightingSettings& MorphTwistEffect::GetLightingSettings() const
{
    return GetProperties().m_lighting;
}

bool MorphTwistEffect::SortByDepth() const
{
    return false;
}

double MorphTwistEffect::GetShadowDepthOffset() const
{
    return 20.0;
}

void MorphTwistEffect::PrepareFrame(int, int, const MJDrawRect& bounds)
{
    // The axis lies still from frame to frame.
    if (m_axisKey.Holds(bounds, GetProperties().m_angle))
        return;
    // The page's y grows downwards, so at angle 0 A lies below the centre and B above it; at 90 A
    // is on the left and B on the right. Both are r from the centre, hence the length of 2 * r.
    const MorphCentre c(bounds);
    const double phi = GetProperties().m_angle * ms_radians_per_degree;
    const double r = MorphAxisReach(bounds, phi);
    m_a = MJPoint2D(c.x - r * std::sin(phi), c.y + r * std::cos(phi));
    m_b = MJPoint2D(c.x + r * std::sin(phi), c.y - r * std::cos(phi));
    m_length = 2 * r;
    m_sinPhi = std::sin(phi);
    m_cosPhi = std::cos(phi);
}

bool MorphTwistEffect::PointsDependOnTriangle() const
{
    return false;
}

[[gnu::always_inline]] inline bool MorphTwistEffect::TurnAt(double t, double along,
                                                            double& theta) const
{
    // Along is the fraction of the way along the axis. In the continuous style the two ends stay
    // half a turn apart, and a whole run adds one full turn, so it joins up with its start.
    const int style = GetProperties().m_style;
    theta = t;
    if (style == MorphTwistEffectProperties::ms_continuous)
        theta = 2 * ms_pi * t - ms_pi * along;
    else if (style == MorphTwistEffectProperties::ms_pulse)
    {
        // The pulse starts at time along / 3 and takes two thirds of the run: a point at 0 turns
        // from 0 to 2/3, one at 1 from 1/3 to 1. Outside that span the angle leaves 0 to 2 pi and
        // the point lies flat.
        theta = 3 * ms_pi * t - ms_pi * along;
        if (theta < 0 || theta > 2 * ms_pi)
            return false;
    }
    return true;
}

[[gnu::always_inline]] inline MJPoint3D MorphTwistEffect::Twisted(const MorphAxisPlace& place,
                                                                  const MorphCentre& c,
                                                                  double sinTheta, double cosTheta,
                                                                  MJPoint3D* normal) const
{
    const double sigma = place.m_sigma;
    if (normal != nullptr)
    {
        // The tilt comes from the turn itself and from the twist's slope. Both styles subtract pi
        // times along, so the angle changes by pi over the axis's length, and the slope grows with
        // the distance sigma. A change to that term in TurnAt has to be made here too. The next
        // step brings the result from the axis's frame to the page.
        const double nx = sinTheta;
        const double ny = ms_pi * sigma / m_length;
        *normal = MJPoint3D(nx * m_cosPhi - ny * m_sinPhi, nx * m_sinPhi + ny * m_cosPhi, cosTheta);
        const double n =
            std::sqrt(normal->x * normal->x + normal->y * normal->y + normal->z * normal->z);
        if (n != 0)
            *normal = *normal / n;
    }
    // The foot stays put, while the offset shrinks by the cosine and the height grows by the sine:
    // at a quarter turn the point stands over the axis at height sigma, at a half turn it lies on
    // the other side. Positions are relative to the centre, like the flat ones.
    const MJPoint2D& f = place.m_foot;
    const MJPoint2D& d = place.m_offset;
    return MJPoint3D(f.x + d.x * cosTheta - c.x, f.y + d.y * cosTheta - c.y, sigma * sinTheta);
}

namespace
{
// The time of the frame along the twist.
double TwistTime(int style, int frame, int length)
{
    // The pulse reaches time 1 on its last frame and so ends flat; a single frame would divide by
    // zero. The continuous twist stops one step short, so that a repeat does not show the first
    // frame twice: 4 frames give 0, 0.25, 0.5 and 0.75.
    if (style == MorphTwistEffectProperties::ms_pulse)
        return length == 1 ? 0.0 : static_cast<double>(frame) / (length - 1);
    return static_cast<double>(frame) / length;
}
} // namespace

MJPoint3D MorphTwistEffect::Get3DPoint(MJPoint3D& position, const MJDrawPoint& source, int frame,
                                       int length, const MJDrawRect& bounds, MJPoint3D& normal, int)
{
    const MorphCentre c(bounds);
    const MJPoint2D p(source);
    // The flat answer is set first, so that each early return below hands back a complete position
    // and normal.
    normal = MJPoint3D(0, 0, 1);
    position = MJPoint3D(p.x - c.x, p.y - c.y, 0);
    // No frames, or an axis of no length (an object without extent along
    // it): nothing to twist by, and the slope below would divide by zero.
    if (length <= 0 || m_length == 0)
        return position;
    const double t = TwistTime(GetProperties().m_style, frame, length);
    const MorphAxisPlace place = MorphPlaceAboutAxis(p, m_a, m_b);
    double theta = 0;
    if (!TurnAt(t, place.m_along, theta))
        return position;
    position = Twisted(place, c, std::sin(theta), std::cos(theta), &normal);
    return position;
}

void MorphTwistEffect::Get3DPoints(const std::vector<MJDrawPoint>& sources, const std::vector<int>&,
                                   int frame, int length, const MJDrawRect& bounds,
                                   MJPoint3D* positions, MJPoint3D* normals)
{
    const MorphCentre c(bounds);
    // The same flat answer as in Get3DPoint; normals may be null when the caller wants none.
    const auto lieFlat = [&](size_t p)
    {
        positions[p] = MJPoint3D(sources[p].x - static_cast<double>(c.x),
                                 sources[p].y - static_cast<double>(c.y), 0);
        if (normals != nullptr)
            normals[p] = MJPoint3D(0, 0, 1);
    };
    if (length <= 0 || m_length == 0)
    {
        for (size_t p = 0; p < sources.size(); ++p)
            lieFlat(p);
        return;
    }
    // The places depend on the source points and the axis's ends, which is why the ends are passed
    // as the key. Anything else that MorphPlaceAboutAxis came to depend on would have to join
    // them, or old places would be used.
    const std::vector<MorphAxisPlace>& places = m_places.Keep(
        sources, {m_a.x, m_a.y, m_b.x, m_b.y},
        [this](const MJDrawPoint& source)
        { return MorphPlaceAboutAxis(MJPoint2D(source), m_a, m_b); },
        [](const MorphAxisPlace& place) { return place.m_along; });
    const double t = TwistTime(GetProperties().m_style, frame, length);
    // The time is the same for the whole frame, so points with equal along share one angle and its
    // sine and cosine.
    m_places.TurnPhases([&](double along, double& theta) { return TurnAt(t, along, theta); });
    for (size_t p = 0; p < sources.size(); ++p)
    {
        const auto& turn = m_places.GetTurn(p);
        // A place for which TurnAt returned false has no turn to apply.
        if (turn.m_flat)
            lieFlat(p);
        else
            positions[p] = Twisted(places[p], c, turn.m_sin, turn.m_cos,
                                   normals != nullptr ? &normals[p] : nullptr);
    }
}
