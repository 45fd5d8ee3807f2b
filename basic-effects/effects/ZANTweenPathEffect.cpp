/*
 * Draws and publishes an instance at matrices that a derived class works out, and offers that
 * class the geometry for moving off a straight path. DrawInstance and Publish both ask the virtual
 * GetFrameTransformation, so stage and movie follow the same motion. GetPathNormal gives a
 * direction and a signed length for a segment, and TurnAbout builds a rotation about a chosen
 * centre.
 */
#include "basic-effects/effects/ZANTweenPathEffect.h"

#include "basic-effects/effects/ZANTweenSettingsControls.h"
#include "editor-core/model/ZANDrawInfo.h"
#include "editor-core/model/ZANObject.h"
#include "editor-core/model/ZANObjectInstance.h"
#include "editor-core/model/ZANObjectInstancePublishInfo.h"
#include "editor-core/model/ZANPlacement.h"
#include "editor-core/model/ZANTransformation.h"
#include "flash/MJSWFFrame.h"
#include "flash/MJSWFSequence.h"
#include "geometry/MJTransformation2D.h"

#include <cmath>

ZANTweenPathEffect::ZANTweenPathEffect() = default;

ZANTweenPathEffect::~ZANTweenPathEffect() = default;

bool ZANTweenPathEffect::CanApplyTo(MJAutoInterface2<ZANObject> object) const
{
    return object && object->GetPublishCapabilities().IsPublishedByEffects();
}

double ZANTweenPathEffect::GetPathNormal(const ZANTransformation& a, const ZANTransformation& b,
                                         MJGeometry::MJPoint2D& normal) const
{
    return GetPathNormal(GetOrientation(), a, b, normal);
}

double ZANTweenPathEffect::GetPathNormal(int orientation, const ZANTransformation& a,
                                         const ZANTransformation& b, MJGeometry::MJPoint2D& normal)
{
    const double dx = b.GetTranslation().x - a.GetTranslation().x;
    const double dy = b.GetTranslation().y - a.GetTranslation().y;
    // Left is also the result for an orientation value that the switch does not know.
    bool left = true;
    switch (orientation)
    {
    case OrientationRight:
        left = false;
        break;
    case OrientationUp:
        // A vertical path has dx = 0 and so counts as right, both here and for OrientationDown.
        left = dx > 0;
        break;
    case OrientationDown:
        left = !(dx >= 0);
        break;
    default:
        break;
    }
    // The test below is written as !(length > 0) so that it also catches a NaN, for which length
    // <= 0 would be false.
    const double length = std::hypot(dx, dy);
    // Two key placements at one place (or at no place a number gives) make
    // no segment: nothing to divide by, and nothing travelled.
    if (!(length > 0) || !std::isfinite(length))
    {
        normal = MJGeometry::MJPoint2D(0, -1);
        return 0;
    }
    // For dx = 30 and dy = 40 the length is 50: left gives (0.8, -0.6) and +50, right gives (-0.8,
    // 0.6) and -50. On a level path to the right, left is (0, -1), which points up because y grows
    // downwards.
    normal = left ? MJGeometry::MJPoint2D(dy / length, -dx / length)
                  : MJGeometry::MJPoint2D(-dy / length, dx / length);
    return left ? length : -length;
}

MJGeometry::MJTransformation2D
ZANTweenPathEffect::TurnAbout(const MJDrawPoint& centre, double angle,
                              const MJGeometry::MJTransformation2D& then)
{
    MJGeometry::MJTransformation2D m;
    // The order matters: the centre moves to the origin, the turn happens there, and the centre
    // moves back. The centre point is therefore unchanged by the turn, and only then does the
    // given matrix apply.
    m.SetTranslate(-centre.x, -centre.y);
    MJGeometry::MJTransformation2D turn;
    turn.SetRotate(-angle);
    m.AppendTransformation(turn);
    m.AppendTranslate(centre.x, centre.y);
    m.AppendTransformation(then);
    return m;
}

void ZANTweenPathEffect::DrawInstance(const ZANDrawInfo& info) const
{
    MJAutoInterface2<const ZANObjectInstance> instance(GetObjectInstance());
    if (!instance || GetTotalPlacements() == 0)
        return;
    MJAutoInterface2<const ZANObject> object = instance->GetObjectA();
    MJGeometry::MJTransformation2D own;
    if (!object || !GetFrameTransformation(info.m_frame, own) ||
        !ZANTweenSettingsControls::IsFinite(own))
        return;
    // Under whatever the caller draws the instance with, as the Hold and the
    // Normal tween do; the placements' colour transformations are not drawn.
    MJGeometry::MJTransformation2D transformation = own;
    if (info.m_transformation)
    {
        // The caller's matrix is copied, as it is not ours to change, and the instance's own is
        // put before it.
        transformation = *info.m_transformation;
        transformation.PrependTransformation(own);
    }
    ZANDrawInfo moved(info);
    moved.m_transformation = &transformation;
    // The matrix already stands for the frame, so the object is not given the frame number again.
    moved.m_frame = -1;
    object->DrawInstance(instance, moved);
}

void ZANTweenPathEffect::Publish(ZANPublishContext& context, MJFlash::MJSWFSequence* sequence)
{
    MJAutoInterface2<ZANObjectInstance> instance = GetObjectInstance();
    if (!instance || sequence == nullptr || GetTotalPlacements() == 0)
        return;
    ZANObjectInstancePublishInfo* info = instance->GetPublishInfo();
    if (info == nullptr)
        return;
    const int first = GetPlacement(0)->GetFrameIndex();
    // Clears what an earlier effect placed, and has to come before the loop that places this
    // effect's objects.
    if (MJFlash::MJSWFFrame* frame = sequence->GetFrame(first))
        info->RemovePreviousEffectSWFObjects(frame);
    // Every frame of the effect, those after the last key placement too;
    // never a colour transformation.
    const int length = GetEffectLength();
    // The range starts at the first placement: with first = 5 and a length of 10 it covers frames
    // 5 to 14. It ends early where the sequence has no more frames.
    for (int f = first; f < first + length; ++f)
    {
        MJFlash::MJSWFFrame* frame = sequence->GetFrame(f);
        if (frame == nullptr)
            break;
        MJGeometry::MJTransformation2D m;
        // A frame without a usable matrix gets no object, and the loop carries on with the next.
        if (GetFrameTransformation(f, m) && ZANTweenSettingsControls::IsFinite(m))
            PlaceObject(context, frame, info, &m, nullptr, false);
    }
}

void ZANTweenPathEffect::GetExtraPublishDepthLevels(ZANPublishContext&, int& below, int& above)
{
    // One object is placed per frame, so the effect asks for no depths besides the instance's own.
    below = 0;
    above = 0;
}
