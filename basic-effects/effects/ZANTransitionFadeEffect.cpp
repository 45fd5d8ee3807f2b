/*
 * Fades an instance by giving it a different opacity at each step. On the stage, DrawInstance
 * renders the instance into a buffer and blends that onto the picture; in the movie, Publish
 * places the instance once a frame with its alpha scaled. Both take their value from
 * ZANTransitionProgress and ApplyTransitionDirection, so a change to the timing there reaches
 * both.
 */
#include "basic-effects/effects/ZANTransitionFadeEffect.h"

#include "basic-effects/effects/ZANBasicEffectsModule.h"
#include "basic-effects/effects/ZANTransitionFadeEffectControl.h"
#include "editor-core/base/ZANEffectInfo.h"
#include "editor-core/model/ZANDrawInfo.h"
#include "editor-core/model/ZANObjectInstancePublishInfo.h"
#include "editor-core/model/ZANPlacement.h"
#include "editor-core/model/ZANStoredSetting.h"
#include "editor-core/vector/MJVEBlitter.h"
#include "editor-core/vector/MJVEDrawBuffer.h"
#include "flash/MJSWFColourTransformation.h"
#include "flash/MJSWFFrame.h"
#include "flash/MJSWFSequence.h"
#include "geometry/MJTransformation2D.h"

void ZANTransitionFadeEffectProperties::Read(ZANStructuredFile* file)
{
    try
    {
        ZANStructuredFolder folder(*file, 0);
        file->ReadInt(m_direction);
    }
    catch (const ZANStructuredFile::ReadFailedException&)
    {
        *this = ZANTransitionFadeEffectProperties();
        // The whole record is back at its defaults by now, so the range check below has nothing to
        // do.
        return;
    }
    // Guards against a number that was read but is no direction, such as 7: the allowed range is 0
    // to 3, and the default is passed as the replacement.
    ZANStoredSetting::KeepInRange(file, ZANTransitionFadeEffect::ms_type.m_name, "direction",
                                  m_direction, static_cast<int>(ZANTransitionDirection::Show),
                                  static_cast<int>(ZANTransitionDirection::HideShow),
                                  ZANTransitionFadeEffectProperties().m_direction);
}

// Has to keep the folder and the field order that Read expects.
void ZANTransitionFadeEffectProperties::Write(ZANStructuredFile* file) const
{
    ZANStructuredFolder folder(*file, 0);
    file->WriteInt(m_direction);
}

ZANTransitionFadeEffect::ZANTransitionFadeEffect() = default;

ZANTransitionFadeEffect::~ZANTransitionFadeEffect() = default;

const ZANBasicEffectTypeRow ZANTransitionFadeEffect::ms_type = {
    {0xEB17800F, 0xD191, 0x4997, {0x80, 0x86, 0x90, 0x65, 0x3A, 0x4C, 0x72, 0x11}},
    "Transition/Fade",
    false,
    ZANBasicEffectsBitmapIcons,
    12};

bool ZANTransitionFadeEffect::CreateEditControl(MJAutoPtr2<ZANEffectEditControl>& control)
{
    return MakeEditControl<ZANTransitionFadeEffectControl>(this, control);
}

// Show over five frames gives 0, 63, 127, 191 and 255: the middle step is 127.5 before it is cut.
int ZANTransitionFadeEffect::GetStageAlpha(int step) const
{
    double v = ZANTransitionProgress(step, GetEffectLength());
    ApplyTransitionDirection(v);
    // Truncated, so that only a fully visible step is fully opaque.
    return static_cast<int>(v * 255.0);
}

void ZANTransitionFadeEffect::DrawInstance(const ZANDrawInfo& info) const
{
    MJTransformedRect rect;
    if (info.m_drawBuffer == nullptr || !ZANInstanceRectOnView(*this, info, rect))
        return;
    MJDrawRect box;
    rect.GetBoundingRect(box);
    // Clipped before rendering, so the buffer is no larger than the visible part. An instance
    // wholly off the picture gives an empty area, which makes the render below return false.
    const MJDrawRect area = ZANPartOnPicture(info, box);
    MJVEDrawBuffer buffer;
    if (!ZANRenderInstanceToBuffer(*this, info, area, buffer))
        return;
    const int alpha = GetStageAlpha(ZANTransitionStageStep(*this, info.m_frame));
    // The finished picture is faded as a whole, so overlapping shapes inside the instance do not
    // show through one another. The buffer's (0, 0) lies at the area's top-left, hence the source
    // point.
    MJVEBlitter::BlitRGBATrans(info.m_drawBuffer->GetImage(), buffer.GetImage(), area,
                               MJDrawPoint(0, 0), static_cast<unsigned>(alpha));
}

void ZANTransitionFadeEffect::Publish(ZANPublishContext& context, MJFlash::MJSWFSequence* sequence)
{
    MJAutoInterface2<ZANObjectInstance> instance = GetObjectInstance();
    if (!instance || sequence == nullptr || GetTotalPlacements() == 0)
        return;
    ZANObjectInstancePublishInfo* info = instance->GetPublishInfo();
    if (info == nullptr)
        return;
    MJAutoInterface2<const ZANPlacement> first = GetPlacement(0);
    const int f0 = first->GetFrameIndex();
    // Done once at the first frame, before the loop places anything.
    if (MJFlash::MJSWFFrame* frame = sequence->GetFrame(f0))
        info->RemovePreviousEffectSWFObjects(frame);
    const int length = GetEffectLength();
    for (int k = 0; k < length; ++k)
    {
        MJFlash::MJSWFFrame* frame = sequence->GetFrame(f0 + k);
        // The effect can run past the end of the sequence; the steps that have no frame are
        // dropped.
        if (frame == nullptr)
            break;
        double v = ZANTransitionProgress(k, length);
        ApplyTransitionDirection(v);
        MJFlash::MJSWFColourTransformation colour;
        // Only alpha is scaled, and by the fraction itself, not the stage's whole number up to
        // 255. Hide-Show over three frames gives 1, 0 and 1; the invisible step is still placed.
        colour.SetScale(1.0, 1.0, 1.0, v);
        PlaceObject(context, frame, info, &first->GetTransformation2D(), &colour, false);
    }
}

// Publish places just the instance itself, so no depths are needed below or above it.
void ZANTransitionFadeEffect::GetExtraPublishDepthLevels(ZANPublishContext&, int& below, int& above)
{
    below = 0;
    above = 0;
}
