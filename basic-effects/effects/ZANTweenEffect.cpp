/*
 * Interpolates an instance's matrix between neighbouring placements, for drawing on the stage and
 * for the published movie. Drawing asks GetFrameTransformation for one frame; it finds the segment
 * and calls GetTweenTransformation when the segment leads to a key placement. Publish walks the
 * segments itself and calls GetTweenTransformation directly, with the same formula for t, so the
 * two agree on tweened frames. Both leave out a matrix that is not finite. The property record at
 * the top supplies the settings that the interpolation uses.
 */
#include "basic-effects/effects/ZANTweenEffect.h"

#include "basic-effects/effects/ZANBasicEffectsModule.h"
#include "basic-effects/effects/ZANTweenEffectControl.h"
#include "basic-effects/effects/ZANTweenSettingsControls.h"
#include "editor-core/base/ZANEffectInfo.h"
#include "editor-core/model/ZANDrawInfo.h"
#include "editor-core/model/ZANObject.h"
#include "editor-core/model/ZANObjectInstancePublishInfo.h"
#include "editor-core/model/ZANPlacement.h"
#include "editor-core/model/ZANStoredSetting.h"
#include "flash/MJSWFColourTransformation.h"
#include "flash/MJSWFFrame.h"
#include "flash/MJSWFSequence.h"
#include "geometry/MJColourTransformation.h"
#include "geometry/MJTransformation2D.h"

#include <cmath>

namespace
{

using Controls = ZANTweenSettingsControls;
} // namespace

void ZANTweenEffectProperties::Read(ZANStructuredFile* file)
{
    try
    {
        // The folder object spans the settings' read, so the settings come from inside it; Write
        // nests them in the same way, and the two must stay alike.
        ZANStructuredFolder folder(*file, 0);
        ZANEffectTweenSettings::Read(file, ZANTweenEffect::ms_type.m_name);
    }
    catch (const ZANStructuredFile::ReadFailedException&)
    {
        *this = ZANTweenEffectProperties();
        SetCentreMode(CentreOrigin);
    }
}

void ZANTweenEffectProperties::Write(ZANStructuredFile* file) const
{
    ZANStructuredFolder folder(*file, 0);
    ZANEffectTweenSettings::Write(file);
}

ZANTweenEffect::ZANTweenEffect() = default;

ZANTweenEffect::~ZANTweenEffect() = default;

const ZANBasicEffectTypeRow ZANTweenEffect::ms_type = {
    {0x07696C81, 0x9B26, 0x4311, {0xB2, 0xB4, 0x4B, 0x15, 0x4B, 0x02, 0xCA, 0xDA}},
    "Tweens/Normal",
    true,
    ZANBasicEffectsBitmapIcons,
    16};

bool ZANTweenEffect::CanApplyTo(MJAutoInterface2<ZANObject> object) const
{
    return object && object->GetPublishCapabilities().IsPublishedByEffects();
}

bool ZANTweenEffect::CreateEditControl(MJAutoPtr2<ZANEffectEditControl>& control)
{
    MJAutoInterface2<ZANTweenEffect> self;
    self.Assign(this);
    // The cast gives null for an empty control or another type's panel. A panel of the right kind
    // is reused and the result is false; otherwise a new one replaces it and the result is true.
    if (auto* panel = dynamic_cast<ZANTweenEffectControl*>(control.Get()))
    {
        panel->SetEffect(self);
        return false;
    }
    auto* panel = new ZANTweenEffectControl;
    control.Reset(panel);
    panel->SetEffect(self);
    return true;
}

// The caller must make sure that both index and index + 1 are valid placements, as nothing is
// checked here.
MJGeometry::MJTransformation2D ZANTweenEffect::GetTweenTransformation(int index, double t) const
{
    MJAutoInterface2<const ZANPlacement> a = GetPlacement(index);
    MJAutoInterface2<const ZANPlacement> b = GetPlacement(index + 1);
    // Starts as a copy of the first placement's values, which TweenWith changes in place; the
    // placement itself stays as it is.
    MJGeometry::MJSimpleTransformation tweened = a->GetTransformation().GetSimpleTransformation();
    TweenWith(tweened, b->GetTransformation().GetSimpleTransformation(), t, GetProperties());
    return tweened.ConvertToTransformation2D();
}

bool ZANTweenEffect::GetFrameTransformation(int frame,
                                            MJGeometry::MJTransformation2D& transformation) const
{
    int index = -1;
    // The search also sets index, which the code below needs to find the following placement. The
    // cast is there because the search is not a const method.
    MJAutoInterface2<const ZANPlacement> previous =
        const_cast<ZANTweenEffect*>(this)->FindPreviousPlacement(frame, index);
    if (!previous)
        return false;
    if (index + 1 < GetTotalPlacements())
    {
        MJAutoInterface2<const ZANPlacement> next = GetPlacement(index + 1);
        const int span = next->GetFrameIndex() - previous->GetFrameIndex();
        // The test on span keeps the division below from dividing by zero when two placements
        // share a frame.
        if (next->GetType() == ZANPlacement::TypeShow && span > 0)
        {
            // With placements at frames 10 and 20, frame 15 gives t = 5 / 10 = 0.5. The cast keeps
            // this from being an integer division, which would give 0.
            const double t = static_cast<double>(frame - previous->GetFrameIndex()) / span;
            transformation = GetTweenTransformation(index, t);
            return true;
        }
    }
    // Reached after the last placement, before a placement that is not a key one, or when the span
    // is not positive.
    transformation = previous->GetTransformation2D();
    return true;
}

void ZANTweenEffect::DrawInstance(const ZANDrawInfo& info) const
{
    MJAutoInterface2<const ZANObjectInstance> instance(GetObjectInstance());
    if (!instance || GetTotalPlacements() == 0)
        return;
    MJAutoInterface2<const ZANObject> object = instance->GetObjectA();
    MJGeometry::MJTransformation2D own;
    if (!object || !GetFrameTransformation(info.m_frame, own) || !Controls::IsFinite(own))
        return;
    // Under whatever the caller draws the instance with, as the Hold does;
    // the placements' colour transformations are not drawn.
    MJGeometry::MJTransformation2D transformation = own;
    if (info.m_transformation)
    {
        // The instance's own matrix is applied first and the caller's after it. The result is a
        // local that the draw info points to, so it has to outlive the DrawInstance call.
        transformation = *info.m_transformation;
        transformation.PrependTransformation(own);
    }
    ZANDrawInfo tweened(info);
    tweened.m_transformation = &transformation;
    // The frame has already been used to choose the matrix, so the object is drawn with -1 in its
    // place.
    tweened.m_frame = -1;
    object->DrawInstance(instance, tweened);
}

void ZANTweenEffect::Publish(ZANPublishContext& context, MJFlash::MJSWFSequence* sequence)
{
    MJAutoInterface2<ZANObjectInstance> instance = GetObjectInstance();
    const int count = GetTotalPlacements();
    if (!instance || sequence == nullptr || count == 0)
        return;
    ZANObjectInstancePublishInfo* info = instance->GetPublishInfo();
    if (info == nullptr)
        return;
    // Output left by a preceding effect is removed before anything is placed, so that the new
    // objects do not join the old ones.
    if (MJFlash::MJSWFFrame* first = sequence->GetFrame(GetPlacement(0)->GetFrameIndex()))
        info->RemovePreviousEffectSWFObjects(first);

    // Each segment runs from its first placement up to, but not including, the next one.
    // Placements at 0, 10 and 20 give frames 0 to 9 and 10 to 19 here, and frame 20 is left to the
    // code after the loop. No frame is placed twice.
    for (int i = 1; i < count; ++i)
    {
        MJAutoInterface2<const ZANPlacement> a = GetPlacement(i - 1);
        MJAutoInterface2<const ZANPlacement> b = GetPlacement(i);
        const int from = a->GetFrameIndex();
        const int to = b->GetFrameIndex();
        // The stage holds still before a placement that is no key placement:
        // the movie shows the same.
        const bool hold = b->GetType() != ZANPlacement::TypeShow;
        for (int f = from; f < to; ++f)
        {
            MJFlash::MJSWFFrame* frame = sequence->GetFrame(f);
            // Ends this segment only; the outer loop goes on with the next one.
            if (frame == nullptr)
                break;
            // The divisor cannot be zero, because the inner loop has no passes when to equals
            // from. For from 0, to 10 and f 5, t is 0.5.
            const MJGeometry::MJTransformation2D m =
                hold ? a->GetTransformation2D()
                     : GetTweenTransformation(i - 1, static_cast<double>(f - from) / (to - from));
            if (Controls::IsFinite(m))
                PlaceObject(context, frame, info, &m, nullptr, false);
        }
    }

    // With a single placement the loop above does nothing and this is the whole output. It is also
    // the one place where a colour transformation is passed on; the frames before it get none.
    MJAutoInterface2<const ZANPlacement> last = GetPlacement(count - 1);
    MJFlash::MJSWFFrame* frame = sequence->GetFrame(last->GetFrameIndex());
    if (frame == nullptr || !Controls::IsFinite(last->GetTransformation2D()))
        return;
    const MJFlash::MJSWFColourTransformation colour =
        last->GetColourTransformation().GetSWFColourTransformation();
    PlaceObject(context, frame, info, &last->GetTransformation2D(), &colour, false);
}

void ZANTweenEffect::GetExtraPublishDepthLevels(ZANPublishContext&, int& below, int& above)
{
    // Only the instance itself is placed, so no further depths are needed on either side of it.
    below = 0;
    above = 0;
}
