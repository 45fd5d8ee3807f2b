/*
 * Turns a placement tween into a rolling motion. GetFrameTransformation finds the segment that
 * holds a frame and adds up the signed lengths of the segments before it. GetSegmentTransformation
 * tweens the two end placements and adds the angle that the distance so far makes over the roll
 * radius. Both work from the effect's one properties record, which Read and Write keep as a folder
 * of the project file.
 */
#include "basic-effects/effects/ZANTweenRollEffect.h"

#include "basic-effects/effects/ZANBasicEffectsModule.h"
#include "basic-effects/effects/ZANTweenRollEffectControl.h"
#include "editor-core/base/ZANEffectInfo.h"
#include "editor-core/model/ZANObject.h"
#include "editor-core/model/ZANObjectInstance.h"
#include "editor-core/model/ZANPlacement.h"
#include "editor-core/model/ZANStoredSetting.h"
#include "editor-core/model/ZANStructuredFile.h"
#include "editor-core/model/ZANTransformation.h"
#include "geometry/MJSimpleTransformation.h"
#include "geometry/MJTransformation2D.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

void ZANTweenRollEffectProperties::Read(ZANStructuredFile* file)
{
    try
    {
        ZANStructuredFolder folder(*file, 0);
        file->ReadInt(m_orientation);
        m_settings.Read(file, ZANTweenRollEffect::ms_type.m_name);
    }
    catch (const ZANStructuredFile::ReadFailedException&)
    {
        *this = ZANTweenRollEffectProperties();
        return;
    }
    // Reached only when the whole record was read. The check relies on OrientationLeft and
    // OrientationDown being the lowest and highest of the orientation values.
    ZANStoredSetting::KeepInRange(file, ZANTweenRollEffect::ms_type.m_name, "orientation",
                                  m_orientation, int(ZANTweenPathEffect::OrientationLeft),
                                  int(ZANTweenPathEffect::OrientationDown),
                                  ZANTweenRollEffectProperties().m_orientation);
}

void ZANTweenRollEffectProperties::Write(ZANStructuredFile* file) const
{
    ZANStructuredFolder folder(*file, 0);
    file->WriteInt(m_orientation);
    m_settings.Write(file);
}

ZANTweenRollEffect::ZANTweenRollEffect() = default;

ZANTweenRollEffect::~ZANTweenRollEffect() = default;

const ZANBasicEffectTypeRow ZANTweenRollEffect::ms_type = {
    {0x24FA8E3F, 0x31B5, 0x4AAF, {0x81, 0xBD, 0x02, 0xBD, 0x29, 0xAF, 0xF8, 0x2F}},
    "Tweens/Roll",
    true,
    ZANBasicEffectsBitmapIcons,
    17};

bool ZANTweenRollEffect::CreateEditControl(MJAutoPtr2<ZANEffectEditControl>& control)
{
    return ZANTweenRollEffectControl::MakeEditControl(this, control);
}

double ZANTweenRollEffect::GetRollRadius() const
{
    MJAutoInterface2<ZANObjectInstance> instance = GetObjectInstance();
    if (!instance)
        return 0;
    MJAutoInterface2<ZANObject> object = instance->GetObjectA();
    if (!object)
        return 0;
    const MJDrawRect r = object->GetBoundingRectTwips();
    const MJDrawPoint c = GetTransformationCentre(GetProperties().m_settings);
    // Subtracts in double, because the difference of two int coordinates of opposite sign can
    // overflow an int.
    const auto apart = [](int a, int b) { return std::abs(static_cast<double>(a) - b); };
    // Distances to the sides, not to the corners: a centre at (0, 0) in a rectangle from -100 to
    // 300 across and -50 to 50 down gives 300.
    return std::max(
        {apart(c.x, r.left), apart(c.x, r.right), apart(c.y, r.top), apart(c.y, r.bottom)});
}

void ZANTweenRollEffect::GetSegmentTransformation(
    const ZANTransformation& a, const ZANTransformation& b, double distance, double t,
    MJGeometry::MJTransformation2D& transformation) const
{
    const ZANEffectTweenSettings& settings = GetProperties().m_settings;
    MJGeometry::MJSimpleTransformation s = a.GetSimpleTransformation();
    TweenWith(s, b.GetSimpleTransformation(), t, settings);
    const double r = s.GetRotation();
    // The tweened rotation is taken out before the matrix is built and handed to TurnAbout with
    // the roll. Left in, it would be applied twice.
    s.SetRotation(0);
    MJGeometry::MJPoint2D normal;
    const double length = GetPathNormal(a, b, normal);
    // A centre that is every side of the object (an object of no size)
    // gives no wheel to roll.
    const double radius = GetRollRadius();
    // Arc length over radius is an angle in radians: distance 600, length 400, t 0.5 and radius
    // 200 give 800 / 200 = 4.
    const double rolled = radius > 0 ? (distance + length * t) / radius : 0.0;
    transformation =
        TurnAbout(GetTransformationCentre(settings), r + rolled, s.ConvertToTransformation2D());
}

bool ZANTweenRollEffect::GetFrameTransformation(
    int frame, MJGeometry::MJTransformation2D& transformation) const
{
    const int count = GetTotalPlacements();
    // The count is tested first, as GetPlacement(0) is dereferenced right after it.
    if (count == 0 || frame < GetPlacement(0)->GetFrameIndex())
        return false;
    double distance = 0;
    for (int i = 1; i < count; ++i)
    {
        MJAutoInterface2<const ZANPlacement> a = GetPlacement(i - 1);
        MJAutoInterface2<const ZANPlacement> b = GetPlacement(i);
        if (frame < b->GetFrameIndex())
        {
            // Here a's frame <= frame < b's frame, so the divisor is at least 1 and t stays below
            // 1. With placements at 2 and 6, frame 3 gives 1/4, and frame 2 gives 0.
            const double t = static_cast<double>(frame - a->GetFrameIndex()) /
                             (b->GetFrameIndex() - a->GetFrameIndex());
            GetSegmentTransformation(a->GetTransformation(), b->GetTransformation(), distance, t,
                                     transformation);
            return true;
        }
        MJGeometry::MJPoint2D normal;
        // Only a segment passed whole is added here; the part covered of the current one comes
        // from length * t.
        distance += GetPathNormal(a->GetTransformation(), b->GetTransformation(), normal);
    }
    MJAutoInterface2<const ZANPlacement> last = GetPlacement(count - 1);
    // With the same placement at both ends and t 0 the segment adds no length, which leaves
    // distance / radius as the roll.
    GetSegmentTransformation(last->GetTransformation(), last->GetTransformation(), distance, 0,
                             transformation);
    return true;
}
