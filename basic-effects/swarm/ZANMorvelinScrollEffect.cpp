/*
 * Moves copies across the effect's area along straight lines or, when there is swirl, along
 * circular arcs. BeginTracks restarts the random generator and stores the object's bounds, and
 * must run before tracks are initialised. Each initialiser then draws its samples and reduces them
 * to a path with a start and an end frame, either entering at the edge or running through the
 * place where the previous effect left the copy. ComputeCopy only interpolates along the finished
 * track and draws nothing at random, so frames can be computed in any order.
 */
#include "basic-effects/swarm/ZANMorvelinScrollEffect.h"

#include "basic-effects/swarm/ZANMorvelinScrollEffectControl.h"
#include "basic-effects/swarm/ZANRectBoundaryPoint.h"
#include "editor-core/model/ZANPlacement.h"
#include "editor-core/model/ZANStoredSetting.h"
#include "geometry/MJEquationSolvers.h"
#include "geometry/MJSuperTransformation.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{
using P = ZANMorvelinScrollEffectProperties;
constexpr double Pi = std::numbers::pi;
constexpr double TwoPi = 2 * std::numbers::pi;
constexpr double Radians = 0.017453292519943295;

double Distance(const MJGeometry::MJPoint2D& a, const MJGeometry::MJPoint2D& b)
{
    return std::hypot(b.x - a.x, b.y - a.y);
}

// Finds where a ray from the point at the given bearing in degrees meets the area's edge. The
// bearing is a long long so that callers can add 180 to any int without overflow; -450 is reduced
// to -90 and then to 270.
MJGeometry::MJPoint2D Boundary(const MJDrawRect& area, const MJDrawPoint& from, long long bearing)
{
    // Whole turns change no bearing; reduced first, a sum from a file cannot
    // leave the int range.
    const int reduced = static_cast<int>(((bearing % 360) + 360) % 360);
    const MJDrawPoint edge = GetRectBoundaryPoint(area, from, reduced);
    return MJGeometry::MJPoint2D(edge.x, edge.y);
}

// The arc's end angle moved by a whole turn so that the copy travels the way
// the swirl bends.
void FollowSwirl(double startAngle, double& endAngle, int swirl)
{
    // Both angles come in within half a turn either way, so one turn is enough. From 3.0 to -3.0
    // with positive swirl the end becomes about 3.28, a short sweep of 0.28 forwards instead of 6
    // backwards. Equal angles are left alone and keep a sweep of zero.
    if (swirl > 0 && endAngle < startAngle)
        endAngle += TwoPi;
    if (swirl < 0 && endAngle > startAngle)
        endAngle -= TwoPi;
}

// Values a file may hold but the panel cannot give.
void KeepInRanges(ZANStructuredFile* file, P& p)
{
    const char* record = ZANMorvelinScrollEffect::ms_type.m_name;
    const P defaults;
    // One unknown bit replaces the whole mask by the default; the known bits are not picked out.
    if ((p.m_maskFlags & ~P::ms_mask) != 0)
    {
        ZANStoredSetting::ReportReplaced(file, record, "mask");
        p.m_maskFlags = defaults.m_maskFlags;
    }
    // The direction is an angle: every value turns as the user set it.
    ZANStoredSetting::KeepAngle(file, record, "direction", p.m_direction.m_value,
                                defaults.m_direction.m_value);
    // Comes after KeepAngle because an angle such as 370 is a legitimate direction, yet lies
    // outside the 0 to 359 tested here.
    p.m_direction.KeepInRanges(file, record, "direction", 0, 359, P::ms_max_variation,
                               defaults.m_direction);
    p.m_speed.KeepInRanges(file, record, "speed", 1, P::ms_max_speed, P::ms_max_variation,
                           defaults.m_speed);
    p.m_swirl.KeepInRanges(file, record, "swirl", -P::ms_max_swirl, P::ms_max_swirl,
                           P::ms_max_variation, defaults.m_swirl);
    p.m_spin.KeepInRanges(file, record, "spin", -P::ms_max_spin, P::ms_max_spin,
                          P::ms_max_variation, defaults.m_spin);
}
} // namespace

// The fields are read in exactly the order Write puts them, so a new field must be added to both
// at the same place.
void ZANMorvelinScrollEffectProperties::Read(ZANStructuredFile* file)
{
    try
    {
        ZANStructuredFolder folder(*file, 0);
        ReadTrackPart(file, ZANMorvelinScrollEffect::ms_type.m_name, P());
        file->ReadInt(m_maskFlags);
        m_direction.Read(file);
        m_speed.Read(file);
        m_swirl.Read(file);
        m_spin.Read(file);
        file->ReadBool(m_faceDirection);
    }
    catch (const ZANStructuredFile::ReadFailedException&)
    {
        *this = ZANMorvelinScrollEffectProperties();
        return;
    }
    KeepInRanges(file, *this);
}

void ZANMorvelinScrollEffectProperties::Write(ZANStructuredFile* file) const
{
    ZANStructuredFolder folder(*file, 0);
    ZANMorvelinTrackEffectProperties::Write(file);
    file->WriteInt(m_maskFlags);
    m_direction.Write(file);
    m_speed.Write(file);
    m_swirl.Write(file);
    m_spin.Write(file);
    file->WriteBool(m_faceDirection);
}

const ZANBasicEffectTypeRow ZANMorvelinScrollEffect::ms_type = {
    {0xDC3B19B7, 0xBF7C, 0x4B5F, {0xA1, 0xC8, 0x4B, 0x10, 0x22, 0x3A, 0x0D, 0xAF}},
    "Swarm/Rain",
    false,
    ZANBasicEffectsBitmapIcons,
    6};

void ZANMorvelinScrollEffect::ScrollTrack::CopyFrom(const ObjectTrack& other)
{
    // The cast holds because CreateTrack makes no other kind of track. A field added to
    // ScrollTrack must be copied here too.
    const auto& track = static_cast<const ScrollTrack&>(other);
    m_curved = track.m_curved;
    m_start = track.m_start;
    m_end = track.m_end;
    m_centre = track.m_centre;
    m_radius = track.m_radius;
    m_startAngle = track.m_startAngle;
    m_endAngle = track.m_endAngle;
    m_rotation = track.m_rotation;
    ObjectTrack::CopyFrom(other);
}

ZANMorvelinScrollEffect::ZANMorvelinScrollEffect() = default;

ZANMorvelinScrollEffect::~ZANMorvelinScrollEffect() = default;

bool ZANMorvelinScrollEffect::CreateEditControl(MJAutoPtr2<ZANEffectEditControl>& control)
{
    return ZANMorvelinScrollEffectControl::MakeEditControl(this, control);
}

MJAutoInterface2<ZANEffect> ZANMorvelinScrollEffect::CreateCopy(ZANPointerMap& map) const
{
    MJAutoInterface2<ZANEffect> copy = ZANBasicEffect::CreateCopy(map);
    static_cast<ZANMorvelinScrollEffect&>(*copy).TakePreviousFrom(*this);
    return copy;
}

void ZANMorvelinScrollEffect::OnPreviousEffectChanged()
{
    // Only tracks that begin from the previous effect depend on it; with another begin setting the
    // existing tracks stay valid.
    if ((GetProperties().m_trackFlags & P::ms_begin_mask) == P::ms_begin_previous)
        SetDirty(true);
}

bool ZANMorvelinScrollEffect::IsMaskedToArea() const
{
    return (GetProperties().m_maskFlags & P::ms_mask) != 0;
}

// Gives the range of translations for a copy: the area widened by the object's size and centred on
// the origin. For a width of 1000 and an object 200 wide it runs from -600 to 600, so an object
// whose bounds are centred on the origin spans 500 to 700 at the right end, just outside the area.
MJDrawRect ZANMorvelinScrollEffect::GetTravelArea() const
{
    const P& properties = GetProperties();
    const int w = properties.GetAreaWidthUsed();
    const int h = properties.GetAreaHeightUsed();
    const int ow = m_bounds.Width();
    const int oh = m_bounds.Height();
    MJDrawRect area;
    area.left = -(w / 2) - (ow / 2);
    // Measured from the left side instead of halving again, so odd sizes lose nothing: widths 101
    // and 51 give -75 to 77, the full 152.
    area.right = ow + area.left + w;
    area.top = -(h / 2) - (oh / 2);
    area.bottom = oh + area.top + h;
    return area;
}

// The distance travelled in one frame, with speed in thousandths of the area's width: width 2000
// at speed 30 gives 60.
double ZANMorvelinScrollEffect::GetStep(int speed) const
{
    // Never below one thousandth of the width a frame, so every track ends.
    return GetProperties().GetAreaWidthUsed() * std::max(static_cast<double>(speed), 1.0) * 0.001;
}

// The order in which the values are drawn is part of the result. The generator starts from a fixed
// seed, so drawing in another order, or drawing once more, would change the look of existing
// effects.
ZANMorvelinScrollEffect::Samples ZANMorvelinScrollEffect::DrawSamples()
{
    const P& properties = GetProperties();
    MJGeometry::MJRandomGenerator& random = GetRandomGenerator();
    // Values from a file are kept inside the panel's ranges here; the record
    // keeps them as they were read.
    ValueWithVariation direction = properties.m_direction;
    // Wrapped and not clamped: -30 becomes 330, where a clamp would turn it to 0. The variation is
    // added afterwards and may leave the range again, which Boundary allows for.
    direction.m_value = static_cast<int>(((direction.m_value % 360) + 360) % 360);
    direction.m_variation = std::clamp(direction.m_variation, 0, P::ms_max_variation);
    Samples samples;
    samples.direction = direction.GetValue(random);
    samples.speed =
        properties.m_speed.Clamped(1, P::ms_max_speed, P::ms_max_variation).GetValue(random);
    samples.spin = properties.m_spin.Clamped(-P::ms_max_spin, P::ms_max_spin, P::ms_max_variation)
                       .GetValue(random);
    samples.swirl =
        properties.m_swirl.Clamped(-P::ms_max_swirl, P::ms_max_swirl, P::ms_max_variation)
            .GetValue(random);
    return samples;
}

void ZANMorvelinScrollEffect::BeginTracks()
{
    // The fixed seed makes every rebuild give the same tracks, so an effect looks alike each time
    // it is played.
    GetRandomGenerator().Reseed(1);
    // GetTravelArea and ComputeCopy both read these bounds, so they must be in place before the
    // first track is initialised.
    m_bounds = GetObjectBounds();
}

std::unique_ptr<ZANMorvelinTrackEffect::ObjectTrack> ZANMorvelinScrollEffect::CreateTrack()
{
    return std::make_unique<ScrollTrack>();
}

// Picks a random point in the travel area and lays the path from the edge behind that point. The
// caller must have set m_startFrame, since the end frame is counted from it.
void ZANMorvelinScrollEffect::InitialiseTrack(ObjectTrack& base)
{
    auto& track = static_cast<ScrollTrack&>(base);
    const Samples samples = DrawSamples();
    track.m_rotation = samples.spin;
    const double step = GetStep(samples.speed);
    const MJDrawRect area = GetTravelArea();
    MJGeometry::MJRandomGenerator& random = GetRandomGenerator();
    MJDrawPoint through;
    through.x = random.GetRandomInt(area.left, area.right - 1);
    through.y = random.GetRandomInt(area.top, area.bottom - 1);
    track.m_start = Boundary(area, through, samples.direction + 180LL);
    track.m_curved = samples.swirl != 0;
    const double a = samples.direction * Radians;
    if (!track.m_curved)
    {
        track.m_end = Boundary(area, through, samples.direction);
        // Length over step gives the frames: 1200 at 60 a frame, started at frame 10, ends at
        // frame 30.
        track.m_endFrame =
            ZANSwarmTruncate(track.m_startFrame + Distance(track.m_start, track.m_end) / step);
    }
    else
    {
        // Chosen so that each frame turns the copy by swirl thousandths of a radian: step 60 with
        // swirl 50 gives a radius of 1200 and 0.05 radians a frame. The sign is kept for the
        // centre, which a negative swirl puts on the other side; either way the copy sets out
        // along (sin a, -cos a), the drawn bearing.
        const double r = 1000 * step / samples.swirl;
        track.m_centre = MJGeometry::MJPoint2D(track.m_start.x + r * std::cos(a),
                                               track.m_start.y + r * std::sin(a));
        track.m_radius = std::abs(r);
        track.m_startAngle =
            std::atan2(track.m_start.y - track.m_centre.y, track.m_start.x - track.m_centre.x);
        // The start lies on the edge, so apart from rounding it is a crossing itself. The nearest
        // crossing is therefore taken as the start and the one beyond it as the end.
        track.m_endAngle =
            GetArcEndAngle(track.m_centre, track.m_radius, MJGeometry::MJRect2D(area),
                           track.m_startAngle, samples.swirl < 0, true);
        FollowSwirl(track.m_startAngle, track.m_endAngle, samples.swirl);
        // Arc length over step: a sweep of 1.2 radians at radius 1200 and step 60 takes 24 frames.
        track.m_endFrame =
            ZANSwarmTruncate(track.m_startFrame + std::abs(track.m_endAngle - track.m_startAngle) *
                                                      track.m_radius / step);
    }
    // When facing, m_rotation is the fixed angle of a straight track and no longer the spin spread
    // over it; on an arc ComputeCopy takes the angle from the position.
    if (GetProperties().m_faceDirection)
        track.m_rotation = a;
}

// Lays the path through the copy's present place and dates its start back, so that the copy stands
// about there at frame 0. f is the share of the path already behind it and n the frames of the
// whole path.
void ZANMorvelinScrollEffect::InitialiseTrackFromPrevious(ObjectTrack& base,
                                                          const CopyState& previous)
{
    auto& track = static_cast<ScrollTrack&>(base);
    const Samples samples = DrawSamples();
    track.m_rotation = samples.spin;
    const double step = GetStep(samples.speed);
    const MJDrawRect area = GetTravelArea();

    // Where the copy stands, seen from this effect's first placement; a
    // placement that cannot be undone leaves the timeline's place.
    MJGeometry::MJTransformation2D m = previous.m_transformation;
    // ComputeCopy appends this same placement to each copy, so it is taken off here; otherwise it
    // would count twice.
    if (GetTotalPlacements() > 0)
    {
        bool invertible = false;
        const MJGeometry::MJTransformation2D inverse =
            GetPlacement(0)->GetTransformation2D().Invert(invertible);
        if (invertible)
            m.AppendTransformation(inverse);
    }
    const MJGeometry::MJPoint2D p =
        MJGeometry::MJSuperTransformation(m, MJGeometry::MJSuperTransformation::StyleSimple)
            .GetTranslation();

    const double a = samples.direction * Radians;
    double f = 0;
    double n = 0;
    track.m_curved = samples.swirl != 0;
    if (!track.m_curved)
    {
        // Rounds to the nearest whole unit, also below zero, where truncating alone would pull the
        // point towards the origin.
        const MJDrawPoint q(ZANSwarmTruncate(std::floor(p.x + 0.5)),
                            ZANSwarmTruncate(std::floor(p.y + 0.5)));
        track.m_start = Boundary(area, q, samples.direction + 180LL);
        track.m_end = Boundary(area, q, samples.direction);
        const double length = Distance(track.m_start, track.m_end);
        // A track of no length has the copy at its start.
        f = length > 0 ? Distance(track.m_start, p) / length : 0;
        n = length / step;
        if (GetProperties().m_faceDirection)
            track.m_rotation = a;
    }
    else
    {
        const double r = 1000 * step / samples.swirl;
        track.m_centre = MJGeometry::MJPoint2D(p.x + r * std::cos(a), p.y + r * std::sin(a));
        track.m_radius = std::abs(r);
        // The copy's angle seen from the centre. With positive swirl the centre lies in direction
        // a from the copy, so the copy is half a turn from a; with negative swirl it is at a
        // itself. A direction of 90 degrees gives -90 for the first and 90 for the second.
        double g = samples.swirl < 0 ? a : (a > 0 ? a - Pi : a + Pi);
        // The crossings' angles lie within half a turn either way: so must
        // the copy's, or a direction past half a turn finds the wrong ends.
        while (g > Pi)
            g -= TwoPi;
        const MJGeometry::MJRect2D travel(area);
        // The copy is usually between two crossings, not on one, so nearest is false and the two
        // calls look in opposite directions: the start is the crossing behind the copy, the end
        // the one ahead.
        track.m_startAngle =
            GetArcEndAngle(track.m_centre, track.m_radius, travel, g, samples.swirl > 0, false);
        track.m_endAngle =
            GetArcEndAngle(track.m_centre, track.m_radius, travel, g, samples.swirl < 0, false);
        FollowSwirl(track.m_startAngle, track.m_endAngle, samples.swirl);
        const double sweep = std::abs(track.m_endAngle - track.m_startAngle);
        // A circle that never meets the edge returns g for both ends. The sweep is then 0, and the
        // track starts and ends at frame 0.
        f = sweep > 0 ? std::abs(g - track.m_startAngle) / sweep : 0;
        n = sweep * track.m_radius / step;
        if (GetProperties().m_faceDirection)
            track.m_rotation = g;
    }
    // Truncated once and then used for both ends, so the length is exactly this many frames. 40
    // frames with a quarter behind the copy run from -10 to 30.
    const int frames = ZANSwarmTruncate(n);
    track.m_startFrame = ZANSwarmTruncate(-frames * f);
    track.m_endFrame = track.m_startFrame + frames;
}

void ZANMorvelinScrollEffect::ComputeCopy(const ObjectTrack& base, int frame, CopyState& copy,
                                          int index)
{
    const auto& track = static_cast<const ScrollTrack&>(base);
    // The extra 1 keeps a track of no length from dividing by zero. It also means the end itself
    // is not reached at the end frame: from 10 to 30, frame 30 gives 20/21.
    const double u = static_cast<double>(frame - track.m_startFrame) /
                     (static_cast<double>(track.m_endFrame) - track.m_startFrame + 1);
    double rot = u * track.m_rotation;
    const bool face = GetProperties().m_faceDirection;
    MJGeometry::MJPoint2D position;
    if (track.m_curved)
    {
        // The end angle may lie beyond half a turn after FollowSwirl, and must not be wrapped
        // back, or the copy would run the arc the wrong way.
        const double theta = (1 - u) * track.m_startAngle + u * track.m_endAngle;
        position = MJGeometry::MJPoint2D(track.m_centre.x + track.m_radius * std::cos(theta),
                                         track.m_centre.y + track.m_radius * std::sin(theta));
        // Makes an arc face as a straight track does: at the start of a positive swirl theta is a
        // plus half a turn, so another half turn gives a again, while for a negative swirl theta
        // is already a.
        if (face)
            rot = track.m_startAngle <= track.m_endAngle ? theta + Pi : theta;
    }
    else
    {
        position = MJGeometry::MJPoint2D((1 - u) * track.m_start.x + u * track.m_end.x,
                                         (1 - u) * track.m_start.y + u * track.m_end.y);
        // Replaces the share computed above, which would turn the copy gradually from 0 to its
        // direction.
        if (face)
            rot = track.m_rotation;
    }
    MJGeometry::MJTransformation2D& t = copy.m_transformation;
    if (rot != 0)
    {
        // About the centre of the object's bounds.
        const double mx = (m_bounds.left + m_bounds.right) / 2;
        const double my = (m_bounds.top + m_bounds.bottom) / 2;
        // The order matters: the centre goes to the origin, the turn is made there, and then the
        // centre goes back together with the position. Turning first would swing the object around
        // the origin.
        t.SetTranslate(-mx, -my);
        MJGeometry::MJTransformation2D turn;
        turn.SetRotate(-rot);
        t.AppendTransformation(turn);
        t.AppendTranslate(position.x + mx, position.y + my);
    }
    else
    {
        t.SetTranslate(position.x, position.y);
    }
    // Comes last because the track is laid out around the origin, and the placement then carries
    // the finished copy to the object's place.
    if (GetTotalPlacements() > 0)
        t.AppendTransformation(GetPlacement(0)->GetTransformation2D());
    copy.m_depthKey = index;
    copy.m_visible = true;
}

// Estimates in frames the way from the area's centre to its edge in the main direction, leaving
// out variation, swirl and the object's size. A square of 1000 with direction 90 and speed 50
// gives 500 / 50 = 10.
int ZANMorvelinScrollEffect::GetNominalTrackLength()
{
    const P& properties = GetProperties();
    const int w = properties.GetAreaWidthUsed();
    const int h = properties.GetAreaHeightUsed();
    const MJDrawPoint centre(w / 2, h / 2);
    const MJGeometry::MJPoint2D edge =
        Boundary(MJDrawRect(0, 0, w, h), centre, properties.m_direction.m_value);
    // The panel's speeds start at 1; a file's 0 would divide by nothing.
    const int speed = std::clamp(properties.m_speed.m_value, 1, P::ms_max_speed);
    return ZANSwarmTruncate(Distance(MJGeometry::MJPoint2D(centre.x, centre.y), edge) /
                            (speed * w * 0.001));
}

// Puts the edge's y into the circle's equation and solves for x, keeping the roots that lie on the
// edge's stretch. For a centre at 0, 0, radius 5 and the edge y = 3 from x 0 to 10, the roots are
// 4 and -4; only 4 is kept, as the angle atan2(3, 4), about 0.64. Angles are added to the list,
// not put in place of it.
void ZANMorvelinScrollEffect::GetHorizontalEdgeCrossings(const MJGeometry::MJPoint2D& centre,
                                                         double radius, double edge, double x0,
                                                         double x1, std::vector<double>& angles)
{
    const double dy = edge - centre.y;
    const double coefficients[3] = {1, -2 * centre.x,
                                    centre.x * centre.x + dy * dy - radius * radius};
    double roots[2] = {0, 0};
    const int found = MJGeometry::SolveQuadratic(coefficients, roots);
    for (int i = 0; i < found; ++i)
        if (x0 <= roots[i] && roots[i] <= x1)
            angles.push_back(std::atan2(dy, roots[i] - centre.x));
}

// The same with the axes exchanged: x is fixed by the edge and the roots are y values, so the root
// goes into the first argument of atan2.
void ZANMorvelinScrollEffect::GetVerticalEdgeCrossings(const MJGeometry::MJPoint2D& centre,
                                                       double radius, double edge, double y0,
                                                       double y1, std::vector<double>& angles)
{
    const double dx = edge - centre.x;
    const double coefficients[3] = {1, -2 * centre.y,
                                    centre.y * centre.y + dx * dx - radius * radius};
    double roots[2] = {0, 0};
    const int found = MJGeometry::SolveQuadratic(coefficients, roots);
    for (int i = 0; i < found; ++i)
        if (y0 <= roots[i] && roots[i] <= y1)
            angles.push_back(std::atan2(roots[i] - centre.y, dx));
}

void ZANMorvelinScrollEffect::GetCircleCrossings(const MJGeometry::MJPoint2D& centre, double radius,
                                                 const MJGeometry::MJRect2D& rect,
                                                 std::vector<double>& angles)
{
    // The four calls below only append, so angles from an earlier circle must go first.
    angles.clear();
    GetHorizontalEdgeCrossings(centre, radius, rect.top, rect.left, rect.right, angles);
    GetHorizontalEdgeCrossings(centre, radius, rect.bottom, rect.left, rect.right, angles);
    GetVerticalEdgeCrossings(centre, radius, rect.left, rect.top, rect.bottom, angles);
    GetVerticalEdgeCrossings(centre, radius, rect.right, rect.top, rect.bottom, angles);
    // GetArcEndAngle takes neighbours in this list as neighbours on the circle, which needs
    // ascending order.
    std::sort(angles.begin(), angles.end());
}

double ZANMorvelinScrollEffect::GetArcEndAngle(const MJGeometry::MJPoint2D& centre, double radius,
                                               const MJGeometry::MJRect2D& rect, double angle,
                                               bool reverse, bool nearest)
{
    std::vector<double> c;
    GetCircleCrossings(centre, radius, rect, c);
    const std::size_t n = c.size();
    // No crossing means no end to find, so the angle comes back unchanged and callers see a sweep
    // of zero.
    if (n == 0)
        return angle;
    if (nearest)
    {
        std::size_t at = 0;
        // Larger than the difference of two angles within half a turn either way can be, so the
        // first crossing replaces it.
        double best = 100.0;
        for (std::size_t i = 0; i < n; ++i)
            if (std::abs(c[i] - angle) < best)
            {
                best = std::abs(c[i] - angle);
                at = i;
            }
        // Neighbours wrap round the list: with crossings -2, -1, 1 and 2 and the angle at 2,
        // forwards gives -2, which FollowSwirl then raises by a whole turn.
        return reverse ? c[(at + n - 1) % n] : c[(at + 1) % n];
    }
    // Finds the first crossing at or past the angle. With -2, -1, 1 and 2 an angle of 0 gives 1
    // forwards and -1 in reverse; an angle of -3 in reverse wraps to 2.
    for (std::size_t k = 0; k < n; ++k)
        if (angle <= c[k])
            return reverse ? c[(k + n - 1) % n] : c[k];
    // The angle is past the last crossing, so that one is behind it and the first lies ahead
    // across the half turn.
    return reverse ? c[n - 1] : c[0];
}
