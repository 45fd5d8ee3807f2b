/*
 * Slides an instance into or out of its own bounding box and shows it only inside that box. The
 * stage and the movie both take the moved box from the Reveal's GetTransitionOffsetRect, so they
 * follow the same path. DrawInstance renders just the piece of the instance that shows and copies
 * it to its shifted place. Publish sets down one fixed mask and then places the instance anew for
 * every step, leaving the mask's depth in m_maskDepth for RemoveEffectSWFObjects.
 */
#include "basic-effects/effects/ZANTransitionScrollEffect.h"

#include "basic-effects/effects/ZANBasicEffectsModule.h"
#include "basic-effects/effects/ZANTransitionScrollEffectControl.h"
#include "editor-core/base/ZANEffectInfo.h"
#include "editor-core/model/ZANDrawInfo.h"
#include "editor-core/model/ZANObjectInstancePublishInfo.h"
#include "editor-core/model/ZANPlacement.h"
#include "editor-core/vector/MJVEBlitter.h"
#include "editor-core/vector/MJVEDrawBuffer.h"
#include "flash/MJSWFColourTransformation.h"
#include "flash/MJSWFFrame.h"
#include "flash/MJSWFSequence.h"
#include "flash/MJSWFShape.h"
#include "flash/MJSWFTransformation.h"
#include "geometry/MJTransformation2D.h"

#include <algorithm>
#include <cstdint>

ZANTransitionScrollEffect::ZANTransitionScrollEffect() = default;

ZANTransitionScrollEffect::~ZANTransitionScrollEffect() = default;

const ZANBasicEffectTypeRow ZANTransitionScrollEffect::ms_type = {
    {0x1CF5EA01, 0xFAD9, 0x4A37, {0xB5, 0x6B, 0x09, 0x23, 0x99, 0x1F, 0x9F, 0x0C}},
    "Transition/Scroll",
    false,
    ZANBasicEffectsBitmapIcons,
    14};

bool ZANTransitionScrollEffect::CreateEditControl(MJAutoPtr2<ZANEffectEditControl>& control)
{
    return MakeEditControl<ZANTransitionScrollEffectControl>(this, control);
}

void ZANTransitionScrollEffect::DrawInstance(const ZANDrawInfo& info) const
{
    MJTransformedRect rect;
    if (info.m_drawBuffer == nullptr || !ZANInstanceRectOnView(*this, info, rect))
        return;
    double v =
        ZANTransitionProgress(ZANTransitionStageStep(*this, info.m_frame), GetEffectLength());
    // Rewrites v in place for the chosen direction, so it must come before v is used for the
    // position.
    ApplyTransitionDirection(v);
    MJDrawRect box;
    rect.GetBoundingRect(box);
    // The instance drawn where it stands in this frame, clipped to its box
    // and to the picture.
    const MJDrawRect at =
        ZANTransitionRevealEffect::GetTransitionOffsetRect(box, GetProperties().GetAngle(), v);
    const MJDrawRect part = ZANPartOnPicture(info, box);
    const MJDrawRect shown(std::max(part.left, at.left), std::max(part.top, at.top),
                           std::min(part.right, at.right), std::min(part.bottom, at.bottom));
    if (shown.IsEmpty())
        return;
    // Where what shows stands on the instance's own place: within the box,
    // as the shown part lies within the box moved to at.
    const std::int64_t dx = std::int64_t(at.left) - box.left;
    const std::int64_t dy = std::int64_t(at.top) - box.top;
    // Example: a box from 0 to 100 across, angle 270 and v = 0.25 move the box to -75 to 25.
    // Columns 0 to 25 show, dx is -75, and the source is 75 to 100: the instance's right end
    // enters first at the left side.
    const MJDrawRect source(static_cast<int>(shown.left - dx), static_cast<int>(shown.top - dy),
                            static_cast<int>(shown.right - dx),
                            static_cast<int>(shown.bottom - dy));
    MJVEDrawBuffer buffer;
    if (!ZANRenderInstanceToBuffer(*this, info, source, buffer))
        return;
    // Only the source piece was rendered, and it has the size of the shown part, so the copy
    // starts at the buffer's corner.
    MJVEBlitter::BlitRGBA(info.m_drawBuffer->GetImage(), buffer.GetImage(), shown,
                          MJDrawPoint(0, 0));
}

void ZANTransitionScrollEffect::Publish(ZANPublishContext& context,
                                        MJFlash::MJSWFSequence* sequence)
{
    MJAutoInterface2<ZANObjectInstance> instance = GetObjectInstance();
    if (!instance || sequence == nullptr || GetTotalPlacements() == 0)
        return;
    ZANObjectInstancePublishInfo* info = instance->GetPublishInfo();
    MJAutoInterface2<const ZANObject> object = instance->GetObjectA();
    if (info == nullptr || !object)
        return;
    MJAutoInterface2<const ZANPlacement> first = GetPlacement(0);
    const int f0 = first->GetFrameIndex();
    MJFlash::MJSWFFrame* start = sequence->GetFrame(f0);
    if (start == nullptr)
        return;
    // Clears the previous effect's objects from the starting frame before the mask and the
    // instance are placed there.
    info->RemovePreviousEffectSWFObjects(start);
    const int depth = info->GetInstanceDepth();
    MJTransformedRect rect;
    rect.SetTransformed(const_cast<ZANObject&>(*object).GetBoundingRectTwips(),
                        first->GetTransformation2D());
    MJDrawRect box;
    rect.GetBoundingRect(box);

    // The box clips the instance for the whole effect.
    MJAutoInterface2<MJFlash::MJSWFShape> mask(new MJFlash::MJSWFShape);
    mask->SetSolidFill(0x000000, 255);
    mask->Rectangle(MJRect(box.left, box.top, box.right, box.bottom));
    m_maskDepth = depth - 1;
    // Placed once and not touched by the loop: the clip depth equals the instance's depth, so the
    // mask keeps clipping whatever position the instance takes.
    start->AddPlacement(MJFlash::MJSWFFrame::kPlaceNew, mask.Get(), m_maskDepth,
                        MJFlash::MJSWFTransformation(), depth, -1, nullptr,
                        MJFlash::MJSWFColourTransformation());

    const int length = GetEffectLength();
    for (int k = 0; k < length; ++k)
    {
        MJFlash::MJSWFFrame* frame = sequence->GetFrame(f0 + k);
        if (frame == nullptr)
            break;
        double v = ZANTransitionProgress(k, length);
        ApplyTransitionDirection(v);
        const MJDrawRect at =
            ZANTransitionRevealEffect::GetTransitionOffsetRect(box, GetProperties().GetAngle(), v);
        // Each step starts again from the first placement's matrix; reusing the moved one would
        // add the shifts up.
        MJGeometry::MJTransformation2D m = first->GetTransformation2D();
        // Appended after the placement's own transformation, so the shift is in stage units and is
        // not scaled or rotated with the instance. At v = 1 it is zero and the instance stands in
        // its own place.
        m.AppendTranslate(static_cast<double>(at.left) - box.left,
                          static_cast<double>(at.top) - box.top);
        // Only step 0 is passed as a new placement; the later steps move what is already at that
        // depth.
        PlaceObject(context, frame, info, &m, nullptr, k == 0);
    }
}

void ZANTransitionScrollEffect::GetExtraPublishDepthLevels(ZANPublishContext&, int& below,
                                                           int& above)
{
    // Matches the mask depth that Publish takes, one under the instance.
    below = 1;
    above = 0;
}

void ZANTransitionScrollEffect::RemoveEffectSWFObjects(MJFlash::MJSWFFrame* frame)
{
    // Relies on the depth stored by the last Publish.
    if (frame != nullptr)
        frame->RemoveObject(m_maskDepth);
}
