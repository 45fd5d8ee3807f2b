/*
 * Simulates a star field by giving each copy a track through depth and projecting it onto the
 * effect's area. A track is set up either from random draws or from a copy of the previous effect;
 * both ways go through DrawSamples, which fixes speed, spin, swirl and divergence for the track's
 * whole life. ComputeCopy then derives scale, place and rotation from track, frame and properties
 * without drawing again. Setting up from a previous copy inverts the arithmetic of ComputeCopy, so
 * a change to the projection must be made in both.
 */
#include "basic-effects/swarm/ZANMorvelinStarFieldEffect.h"

#include "basic-effects/swarm/ZANMorvelinStarFieldEffectControl.h"
#include "basic-effects/swarm/ZANRectBoundaryPoint.h"
#include "editor-core/model/ZANPlacement.h"
#include "editor-core/model/ZANStoredSetting.h"
#include "geometry/MJSuperTransformation.h"

#include <algorithm>
#include <cmath>

namespace
{
using P = ZANMorvelinStarFieldEffectProperties;
constexpr double HalfPi = 1.5707963267948966;

// The depth a file may hold, kept inside the panel's range: no depth at all
// would put every star at the eye.
int DepthUsed(const P& properties)
{
    return std::clamp(properties.m_depth, 1, P::ms_max_depth);
}

// Values a file may hold but the panel cannot give.
void KeepInRanges(ZANStructuredFile* file, P& p)
{
    const char* record = ZANMorvelinStarFieldEffect::ms_type.m_name;
    const P defaults;
    // One unknown bit rejects the whole word: 6 holds the mask bit 2 but also an unknown 4, so it
    // becomes the default 1, forwards and unmasked.
    if ((p.m_starFlags & ~(P::ms_forwards | P::ms_mask)) != 0)
    {
        ZANStoredSetting::ReportReplaced(file, record, "direction and mask");
        p.m_starFlags = defaults.m_starFlags;
    }
    ZANStoredSetting::KeepInRange(file, record, "depth", p.m_depth, 1, P::ms_max_depth,
                                  defaults.m_depth);
    // Speed divides the track's length, so its range starts at 1, while swirl and spin are angles
    // and may have either sign.
    p.m_speed.KeepInRanges(file, record, "speed", 1, P::ms_max_speed, P::ms_max_variation,
                           defaults.m_speed);
    p.m_swirl.KeepInRanges(file, record, "swirl", -P::ms_max_swirl, P::ms_max_swirl,
                           P::ms_max_variation, defaults.m_swirl);
    p.m_spin.KeepInRanges(file, record, "spin", -P::ms_max_spin, P::ms_max_spin,
                          P::ms_max_variation, defaults.m_spin);
    p.m_divergence.KeepInRanges(file, record, "divergence", 1, P::ms_max_divergence,
                                P::ms_max_variation, defaults.m_divergence);
}
} // namespace

void ZANMorvelinStarFieldEffectProperties::Read(ZANStructuredFile* file)
{
    try
    {
        ZANStructuredFolder folder(*file, 0);
        ReadTrackPart(file, ZANMorvelinStarFieldEffect::ms_type.m_name, P());
        // No call names its field, so the sequence of reads here and of writes in Write has to
        // agree.
        file->ReadInt(m_starFlags);
        file->ReadInt(m_depth);
        m_speed.Read(file);
        m_swirl.Read(file);
        m_spin.Read(file);
        m_divergence.Read(file);
        file->ReadBool(m_faceDirection);
    }
    catch (const ZANStructuredFile::ReadFailedException&)
    {
        *this = ZANMorvelinStarFieldEffectProperties();
        // Nothing read from the file is left to check, so the range checks are skipped.
        return;
    }
    KeepInRanges(file, *this);
}

void ZANMorvelinStarFieldEffectProperties::Write(ZANStructuredFile* file) const
{
    ZANStructuredFolder folder(*file, 0);
    ZANMorvelinTrackEffectProperties::Write(file);
    file->WriteInt(m_starFlags);
    file->WriteInt(m_depth);
    m_speed.Write(file);
    m_swirl.Write(file);
    m_spin.Write(file);
    m_divergence.Write(file);
    file->WriteBool(m_faceDirection);
}

const ZANBasicEffectTypeRow ZANMorvelinStarFieldEffect::ms_type = {
    {0x09381953, 0x5E9B, 0x49AC, {0xA5, 0x4A, 0x76, 0xDE, 0xBA, 0x08, 0x00, 0x31}},
    "Swarm/Starfield",
    false,
    ZANBasicEffectsBitmapIcons,
    8};

void ZANMorvelinStarFieldEffect::StarTrack::CopyFrom(const ObjectTrack& other)
{
    // The cast is unchecked and relies on CreateTrack making nothing but StarTrack objects. A
    // field added to StarTrack must be copied here too.
    const auto& track = static_cast<const StarTrack&>(other);
    m_directionX = track.m_directionX;
    m_directionY = track.m_directionY;
    m_depthFactor = track.m_depthFactor;
    m_speed = track.m_speed;
    m_spin = track.m_spin;
    m_swirl = track.m_swirl;
    m_divergence = track.m_divergence;
    ObjectTrack::CopyFrom(other);
}

ZANMorvelinStarFieldEffect::ZANMorvelinStarFieldEffect() = default;

ZANMorvelinStarFieldEffect::~ZANMorvelinStarFieldEffect() = default;

bool ZANMorvelinStarFieldEffect::CreateEditControl(MJAutoPtr2<ZANEffectEditControl>& control)
{
    return ZANMorvelinStarFieldEffectControl::MakeEditControl(this, control);
}

MJAutoInterface2<ZANEffect> ZANMorvelinStarFieldEffect::CreateCopy(ZANPointerMap& map) const
{
    MJAutoInterface2<ZANEffect> copy = ZANBasicEffect::CreateCopy(map);
    // Needs ZANBasicEffect::CreateCopy to return an object of this same class.
    static_cast<ZANMorvelinStarFieldEffect&>(*copy).TakePreviousFrom(*this);
    return copy;
}

void ZANMorvelinStarFieldEffect::OnPreviousEffectChanged()
{
    // Tracks depend on the previous effect only when they begin from its copies; with the other
    // two choices a change there alters nothing here. The start choice is compared under its mask
    // because other flags share the word.
    if ((GetProperties().m_trackFlags & P::ms_begin_mask) == P::ms_begin_previous)
        SetDirty(true);
}

bool ZANMorvelinStarFieldEffect::IsMaskedToArea() const
{
    return (GetProperties().m_starFlags & P::ms_mask) != 0;
}

void ZANMorvelinStarFieldEffect::BeginTracks()
{
    // A fixed seed makes rebuilt tracks repeat the same draws, so the field does not change from
    // one build to the next. Adding, dropping or reordering a draw changes the stars that follow
    // it.
    GetRandomGenerator().Reseed(1);
}

std::unique_ptr<ZANMorvelinTrackEffect::ObjectTrack> ZANMorvelinStarFieldEffect::CreateTrack()
{
    return std::make_unique<StarTrack>();
}

double ZANMorvelinStarFieldEffect::DrawSamples(StarTrack& track)
{
    const P& properties = GetProperties();
    MJGeometry::MJRandomGenerator& random = GetRandomGenerator();
    // Values from a file are kept inside the panel's ranges here (a
    // divergence of 0 is harmless and kept); the record keeps them as read.
    const int v = P::ms_max_variation;
    // Variation can carry a sample below the clamped base value. The floor of 1 keeps the division
    // at the end of this method from giving an infinite or negative length.
    track.m_speed = std::max(
        static_cast<double>(properties.m_speed.Clamped(1, P::ms_max_speed, v).GetValue(random)),
        1.0);
    track.m_spin = properties.m_spin.Clamped(-P::ms_max_spin, P::ms_max_spin, v).GetValue(random);
    track.m_swirl =
        properties.m_swirl.Clamped(-P::ms_max_swirl, P::ms_max_swirl, v).GetValue(random);
    track.m_divergence =
        properties.m_divergence.Clamped(0, P::ms_max_divergence, v).GetValue(random);
    track.m_depthFactor = DepthUsed(properties) * 0.01;
    // With the default speed 50 and depth 50 this is 2000 / 50 * 0.5 = 20 frames; doubling the
    // speed halves it, doubling the depth doubles it.
    return 2000.0 / track.m_speed * track.m_depthFactor;
}

void ZANMorvelinStarFieldEffect::InitialiseTrack(ObjectTrack& base)
{
    auto& track = static_cast<StarTrack&>(base);
    // Must come first, since it sets the divergence used just below.
    const double frames = DrawSamples(track);
    MJGeometry::MJRandomGenerator& random = GetRandomGenerator();
    // The draw is mapped so that 0.5 means straight ahead, and the factor is 1/30: a draw of 1
    // with divergence 30 gives a direction of 1.
    track.m_directionX = (2 * random.GetRandom() - 1) * track.m_divergence * 0.03333333333333333;
    track.m_directionY = (2 * random.GetRandom() - 1) * track.m_divergence * 0.03333333333333333;
    track.m_endFrame = ZANSwarmTruncate(track.m_startFrame + frames);
}

void ZANMorvelinStarFieldEffect::InitialiseTrackFromPrevious(ObjectTrack& base,
                                                             const CopyState& previous)
{
    auto& track = static_cast<StarTrack&>(base);
    const P& properties = GetProperties();
    const int frames = ZANSwarmTruncate(DrawSamples(track));

    // The copy seen from this effect's first placement; a placement that
    // cannot be undone leaves the timeline's place.
    MJGeometry::MJTransformation2D m = previous.m_transformation;
    // ComputeCopy appends this placement as its last step, so it has to come off before depth and
    // direction can be solved for.
    if (GetTotalPlacements() > 0)
    {
        bool invertible = false;
        const MJGeometry::MJTransformation2D inverse =
            GetPlacement(0)->GetTransformation2D().Invert(invertible);
        if (invertible)
            m.AppendTransformation(inverse);
    }
    const MJGeometry::MJSuperTransformation parts(m,
                                                  MJGeometry::MJSuperTransformation::StyleSimple);
    double tx = parts.GetTranslation().x;
    double ty = parts.GetTranslation().y;
    const double sx = parts.GetScale().x;
    const double sy = parts.GetScale().y;

    // The depth at which a star has the copy's scale; a copy shrunk to
    // nothing stands at the back of the field rather than infinitely far.
    const double sigma = std::sqrt(sx * sx + sy * sy) / std::sqrt(2.0);
    // ComputeCopy scales by 0.1 / z, so a copy at scale 1 belongs at depth 0.1. Unequal scales are
    // merged into their root mean square first.
    const double z0 = sigma > 0 && std::isfinite(sigma) ? 0.1 / sigma : track.m_depthFactor + 0.001;
    // Solves ComputeCopy's depth formula for t. With depth factor 0.5 and z0 = 0.1 this is 1 -
    // 0.099 / 0.5 = 0.802; copies too small or too large for the field are held at its ends.
    const double progress = std::clamp(1 - (z0 - 0.001) / track.m_depthFactor, 0.0, 1.0);
    const double t = (properties.m_starFlags & P::ms_forwards) ? progress : 1 - progress;

    // Undo the turn the swirl will have made by frame 0.
    if (track.m_swirl != 0)
    {
        // The bracket is the time elapsed at frame 0, because the track starts at -frames * t - 1
        // below; the two expressions must stay in step.
        const double theta = -(frames * t + 1) * track.m_swirl * 0.02;
        const double x = tx * std::cos(theta) - ty * std::sin(theta);
        const double y = ty * std::cos(theta) + tx * std::sin(theta);
        tx = x;
        ty = y;
    }
    // Inverts the projection: for a width of 2000, tx = 100 and z0 = 0.1 the direction is 100 *
    // 0.1 / 20 = 0.5, and 2000 * 0.5 * 10 * 0.01 leads back to 100.
    track.m_directionX = tx * z0 / (properties.GetAreaWidthUsed() * 0.01);
    track.m_directionY = ty * z0 / (properties.GetAreaHeightUsed() * 0.01);
    // For 20 frames and t = 0.802 the track starts at -17 and ends at 3, so it is already under
    // way at frame 0. The extra 1 puts the start at -1 or earlier.
    track.m_startFrame = ZANSwarmTruncate(-frames * t - 1);
    track.m_endFrame = track.m_startFrame + frames;
}

void ZANMorvelinStarFieldEffect::ComputeCopy(const ObjectTrack& base, int frame, CopyState& copy,
                                             int)
{
    const auto& track = static_cast<const StarTrack&>(base);
    const P& properties = GetProperties();
    const double elapsed = static_cast<double>(frame) - track.m_startFrame;
    // The added 1 keeps the divisor above zero when both frames are equal, and keeps t below 1 on
    // the end frame: 20 / 21 for a track of 20 frames.
    double t = elapsed / (static_cast<double>(track.m_endFrame) - track.m_startFrame + 1);
    if ((properties.m_starFlags & P::ms_forwards) == 0)
        t = 1 - t;
    // The 0.001 keeps 1 / z finite when t reaches 1, as it does on the first frame of a backwards
    // track.
    const double z = (1 - t) * track.m_depthFactor + 0.001;
    copy.m_depthKey = z;
    const double k = 1 / z;
    double x = properties.GetAreaWidthUsed() * track.m_directionX * k * 0.01;
    double y = properties.GetAreaHeightUsed() * track.m_directionY * k * 0.01;
    double rot = t * track.m_spin;
    // Swirl follows elapsed frames, not t, so it turns the same way whether the stars come or
    // recede.
    if (track.m_swirl != 0)
    {
        const double theta = elapsed * track.m_swirl * 0.02;
        const double turnedX = x * std::cos(theta) - y * std::sin(theta);
        const double turnedY = y * std::cos(theta) + x * std::sin(theta);
        x = turnedX;
        y = turnedY;
    }
    // Replaces the spin outright. The angle comes from the place after the swirl, measured from
    // the centre.
    if (properties.m_faceDirection)
        rot = -std::atan2(y, x) - HalfPi;
    MJGeometry::MJTransformation2D& m = copy.m_transformation;
    // Scale and turn come before the move so that they act about the object's own origin; the
    // placement comes last and carries the whole field.
    m.SetScale(0.1 * k, 0.1 * k);
    if (rot != 0)
    {
        MJGeometry::MJTransformation2D turn;
        turn.SetRotate(rot);
        m.AppendTransformation(turn);
    }
    m.AppendTranslate(x, y);
    if (GetTotalPlacements() > 0)
        m.AppendTransformation(GetPlacement(0)->GetTransformation2D());
    copy.m_visible = true;
}

int ZANMorvelinStarFieldEffect::GetNominalTrackLength()
{
    const P& properties = GetProperties();
    // The panel's speeds start at 1; a file's 0 would divide by nothing.
    const int speed = std::clamp(properties.m_speed.m_value, 1, P::ms_max_speed);
    // The same formula as in DrawSamples, 2000 * 0.01 being 20, but in whole frames and without
    // variation, so single tracks can be longer or shorter than this.
    return DepthUsed(properties) * 20 / speed;
}
