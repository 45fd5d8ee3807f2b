/*
 * Moves an object between key placements along a bulging path, with an optional spin, and loads
 * and saves the settings for it. A frame is first mapped to a pair of neighbouring placements and
 * a fraction t between them; the segment calculation then tweens the two, pushes the result
 * sideways and adds the spin. Both extras are zero at t = 0, so the object sits exactly on a
 * placement in that placement's own frame.
 */
#include "basic-effects/effects/ZANTweenCurveEffect.h"

#include "basic-effects/effects/ZANBasicEffectsModule.h"
#include "basic-effects/effects/ZANTweenCurveEffectControl.h"
#include "editor-core/base/ZANEffectInfo.h"
#include "editor-core/model/ZANPlacement.h"
#include "editor-core/model/ZANStoredSetting.h"
#include "editor-core/model/ZANStructuredFile.h"
#include "editor-core/model/ZANTransformation.h"
#include "geometry/MJSimpleTransformation.h"
#include "geometry/MJTransformation2D.h"

#include <numbers>

void ZANTweenCurveEffectProperties::Read(ZANStructuredFile* file)
{
    try
    {
        // The reads must keep the order in which Write puts the values, including the two reserved
        // ones.
        ZANStructuredFolder folder(*file, 0);
        // Two reserved values: read and passed over.
        int reserved = 0;
        bool reservedFlag = false;
        file->ReadInt(reserved);
        file->ReadBool(reservedFlag);
        file->ReadInt(m_orientation);
        file->ReadInt(m_height);
        file->ReadBool(m_spin);
        file->ReadDouble(m_spinTurns);
        m_settings.Read(file, ZANTweenCurveEffect::ms_type.m_name);
    }
    catch (const ZANStructuredFile::ReadFailedException&)
    {
        *this = ZANTweenCurveEffectProperties();
        // Leaves before the range checks, as the record now holds nothing but defaults.
        return;
    }
    const char* record = ZANTweenCurveEffect::ms_type.m_name;
    const ZANTweenCurveEffectProperties defaults;
    ZANStoredSetting::KeepInRange(file, record, "orientation", m_orientation,
                                  int(ZANTweenPathEffect::OrientationLeft),
                                  int(ZANTweenPathEffect::OrientationDown), defaults.m_orientation);
    // The panel offers heights up to its largest either way: a negative one
    // bulges to the other side.
    ZANStoredSetting::KeepInRange(file, record, "height", m_height, -ms_max_height, ms_max_height,
                                  defaults.m_height);
    ZANStoredSetting::KeepInRange(file, record, "turns", m_spinTurns, -ms_max_turns, ms_max_turns,
                                  defaults.m_spinTurns);
}

void ZANTweenCurveEffectProperties::Write(ZANStructuredFile* file) const
{
    ZANStructuredFolder folder(*file, 0);
    file->WriteInt(0);
    file->WriteBool(false);
    file->WriteInt(m_orientation);
    file->WriteInt(m_height);
    file->WriteBool(m_spin);
    file->WriteDouble(m_spinTurns);
    m_settings.Write(file);
}

ZANTweenCurveEffect::ZANTweenCurveEffect() = default;

ZANTweenCurveEffect::~ZANTweenCurveEffect() = default;

const ZANBasicEffectTypeRow ZANTweenCurveEffect::ms_type = {
    {0xFFB33785, 0x6A62, 0x4FEA, {0x98, 0xF3, 0x8E, 0xD4, 0x77, 0x3D, 0x06, 0x44}},
    "Tweens/Curve",
    true,
    ZANBasicEffectsBitmapIcons,
    18};

bool ZANTweenCurveEffect::CreateEditControl(MJAutoPtr2<ZANEffectEditControl>& control)
{
    return ZANTweenCurveEffectControl::MakeEditControl(this, control);
}

void ZANTweenCurveEffect::GetSegmentTransformation(
    const ZANTransformation& a, const ZANTransformation& b, double t,
    MJGeometry::MJTransformation2D& transformation) const
{
    const ZANTweenCurveEffectProperties& properties = GetProperties();
    MJGeometry::MJSimpleTransformation s = a.GetSimpleTransformation();
    TweenWith(s, b.GetSimpleTransformation(), t, properties.m_settings);
    MJGeometry::MJPoint2D normal;
    const double length = GetPathNormal(a, b, normal);
    // A parabola that is 0 at both ends and reaches the full height at t = 0.5. With a height of
    // 1000, t = 0.25 gives 1000 * 0.75 * 0.25 * 4 = 750.
    const double h = properties.m_height * (1 - t) * t * 4.0;
    const MJGeometry::MJPoint2D at = s.GetTranslation();
    s.SetTranslation(MJGeometry::MJPoint2D(at.x + h * normal.x, at.y + h * normal.y));
    if (!properties.m_spin)
    {
        transformation = s.ConvertToTransformation2D();
        return;
    }
    // A negative length from GetPathNormal reverses the spin; the tweened rotation keeps its sign.
    const double sign = length < 0 ? -1.0 : 1.0;
    const double angle = s.GetRotation() + sign * properties.m_spinTurns * t * 2 * std::numbers::pi;
    // The rotation is already part of angle, so it is taken out here; otherwise TurnAbout would
    // apply it a second time. One turn at t = 0.25 adds a quarter turn to it.
    s.SetRotation(0);
    transformation = TurnAbout(GetTransformationCentre(properties.m_settings), angle,
                               s.ConvertToTransformation2D());
}

bool ZANTweenCurveEffect::GetFrameTransformation(
    int frame, MJGeometry::MJTransformation2D& transformation) const
{
    const int count = GetTotalPlacements();
    // Without placements, or before the first one, there is no transformation and the output is
    // left untouched.
    if (count == 0 || frame < GetPlacement(0)->GetFrameIndex())
        return false;
    for (int i = 1; i < count; ++i)
    {
        MJAutoInterface2<const ZANPlacement> a = GetPlacement(i - 1);
        MJAutoInterface2<const ZANPlacement> b = GetPlacement(i);
        // The first later placement beyond the frame ends the segment, so a frame equal to a
        // placement's index starts the next segment at t = 0. With placements at 10, 20 and 40,
        // frame 25 lies between the last two and t is 5 / 20 = 0.25. The divisor is above zero
        // because frame is at least a's index and below b's.
        if (frame < b->GetFrameIndex())
        {
            const double t = static_cast<double>(frame - a->GetFrameIndex()) /
                             (b->GetFrameIndex() - a->GetFrameIndex());
            GetSegmentTransformation(a->GetTransformation(), b->GetTransformation(), t,
                                     transformation);
            return true;
        }
    }
    MJAutoInterface2<const ZANPlacement> last = GetPlacement(count - 1);
    // From the last placement on, or with just one, the placement is paired with itself at t = 0,
    // which gives neither bulge nor extra spin.
    GetSegmentTransformation(last->GetTransformation(), last->GetTransformation(), 0,
                             transformation);
    return true;
}
