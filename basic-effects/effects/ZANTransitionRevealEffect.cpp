/*
 * Uncovers or covers an instance by sliding a box-sized rectangle over it and showing the overlap.
 * GetTransitionStartPoint, GetTransitionOffsetRect and GetRevealRect build on each other to turn
 * an angle and a visibility into that overlap. DrawInstance uses it to clip a rendered picture on
 * the stage, while Publish uses it once, at visibility 0, for the start of a morphing mask and
 * then only changes the morph ratio. Publish also stores the mask's depth, which
 * RemoveEffectSWFObjects needs later.
 */
#include "basic-effects/effects/ZANTransitionRevealEffect.h"

#include "basic-effects/effects/ZANBasicEffectsModule.h"
#include "basic-effects/effects/ZANTransitionRevealEffectControl.h"
#include "editor-core/base/ZANEffectInfo.h"
#include "editor-core/model/ZANDrawInfo.h"
#include "editor-core/model/ZANObjectInstancePublishInfo.h"
#include "editor-core/model/ZANPlacement.h"
#include "editor-core/model/ZANStoredSetting.h"
#include "editor-core/vector/MJVEBlitter.h"
#include "editor-core/vector/MJVEDrawBuffer.h"
#include "flash/MJSWFColourTransformation.h"
#include "flash/MJSWFFrame.h"
#include "flash/MJSWFMorphShape.h"
#include "flash/MJSWFSequence.h"
#include "flash/MJSWFTransformation.h"
#include "geometry/MJTransformation2D.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr double DegreesToRadians = 0.017453292519943295;
} // namespace

void ZANTransitionRevealEffectProperties::Read(ZANStructuredFile* file)
{
    try
    {
        ZANStructuredFolder folder(*file, 0);
        file->ReadInt(m_direction);
        file->ReadInt(m_angle);
    }
    catch (const ZANStructuredFile::ReadFailedException&)
    {
        *this = ZANTransitionRevealEffectProperties();
        // Leaves before the range checks, since the defaults need none.
        return;
    }
    // The Reveal and the Scroll share the record.
    const char* record = "Transition";
    const ZANTransitionRevealEffectProperties defaults;
    ZANStoredSetting::KeepInRange(
        file, record, "direction", m_direction, static_cast<int>(ZANTransitionDirection::Show),
        static_cast<int>(ZANTransitionDirection::HideShow), defaults.m_direction);
    ZANStoredSetting::KeepAngle(file, record, "angle", m_angle, defaults.m_angle);
}

void ZANTransitionRevealEffectProperties::Write(ZANStructuredFile* file) const
{
    // The values carry no names in the file, so their order must stay the one Read uses.
    ZANStructuredFolder folder(*file, 0);
    file->WriteInt(m_direction);
    file->WriteInt(m_angle);
}

ZANTransitionRevealEffect::ZANTransitionRevealEffect() = default;

ZANTransitionRevealEffect::~ZANTransitionRevealEffect() = default;

const ZANBasicEffectTypeRow ZANTransitionRevealEffect::ms_type = {
    {0x37CBC873, 0x0E59, 0x4280, {0xA7, 0xBB, 0x5F, 0xDB, 0x20, 0xA5, 0x9B, 0x38}},
    "Transition/Reveal",
    false,
    ZANBasicEffectsBitmapIcons,
    13};

bool ZANTransitionRevealEffect::CreateEditControl(MJAutoPtr2<ZANEffectEditControl>& control)
{
    return MakeEditControl<ZANTransitionRevealEffectControl>(this, control);
}

int ZANTransitionRevealEffect::ReduceAngle(int angle)
{
    // The remainder of a negative number is negative in C++, hence the added turn: -90 gives 270,
    // and 360 gives 0.
    return (angle % 360 + 360) % 360;
}

// With a box from (0, 0) to (100, 50), angle 0 gives (0, -50), 90 gives (100, 0) and 270 gives
// (-100, 0). At 60 degrees x is about 86, still left of the box's right side, so the start lies
// above at (86, -50). At 80 degrees x would be about 283, so the start moves to the right side, at
// about (100, -17).
MJDrawPoint ZANTransitionRevealEffect::GetTransitionStartPoint(const MJDrawRect& box, int angle)
{
    angle = ReduceAngle(angle);
    const double w = static_cast<double>(box.right) - box.left;
    const double h = static_cast<double>(box.bottom) - box.top;
    // The tangent has no usable value at 90 and 270 degrees, so these two are answered before it
    // is taken.
    if (angle == 90)
        return MJDrawPoint(box.right, box.top);
    if (angle == 270)
        return MJDrawPoint(ZANTransitionTrunc(box.left - w), box.top);
    const double t = std::tan(angle * DegreesToRadians);
    const bool lower = angle > 90 && angle < 270;
    const int x = ZANTransitionTrunc(lower ? box.left - h * t : box.left + h * t);
    if (box.left - w <= x && x < box.right)
        return MJDrawPoint(x, lower ? box.bottom : ZANTransitionTrunc(box.top - h));
    // Through the left or right side instead.
    const double side = std::tan((angle - 90) * DegreesToRadians);
    if (angle < 180)
        return MJDrawPoint(box.right, ZANTransitionTrunc(box.top + w * side));
    return MJDrawPoint(ZANTransitionTrunc(box.left - w), ZANTransitionTrunc(box.top - w * side));
}

MJDrawRect ZANTransitionRevealEffect::GetTransitionOffsetRect(const MJDrawRect& box, int angle,
                                                              double v)
{
    const MJDrawPoint start = GetTransitionStartPoint(box, angle);
    const int x = ZANTransitionTrunc(start.x * (1 - v) + box.left * v);
    const int y = ZANTransitionTrunc(start.y * (1 - v) + box.top * v);
    // The sums are made in double, because x plus the box's right side could overflow an int
    // before the left side is subtracted.
    return MJDrawRect(x, y, ZANTransitionTrunc(double(x) + box.right - box.left),
                      ZANTransitionTrunc(double(y) + box.bottom - box.top));
}

// Example: a box from 0 to 100 across, angle 270 and v = 0.25 put the sliding rectangle at -75 to
// 25, so 0 to 25 is seen. At v = 0 it ends at 0 and the overlap has no width.
MJDrawRect ZANTransitionRevealEffect::GetRevealRect(const MJDrawRect& box, int angle, double v)
{
    const MJDrawRect offset = GetTransitionOffsetRect(box, angle, v);
    return MJDrawRect(std::max(box.left, offset.left), std::max(box.top, offset.top),
                      std::min(box.right, offset.right), std::min(box.bottom, offset.bottom));
}

void ZANTransitionRevealEffect::DrawInstance(const ZANDrawInfo& info) const
{
    MJTransformedRect rect;
    if (info.m_drawBuffer == nullptr || !ZANInstanceRectOnView(*this, info, rect))
        return;
    double v =
        ZANTransitionProgress(ZANTransitionStageStep(*this, info.m_frame), GetEffectLength());
    ApplyTransitionDirection(v);
    MJDrawRect box;
    rect.GetBoundingRect(box);
    const MJDrawRect area = ZANPartOnPicture(info, box);
    const MJDrawRect reveal = GetRevealRect(box, GetProperties().GetAngle(), v);
    // The reveal is cut to the part of the box that lies on the picture, so the copy below stays
    // within both images.
    const MJDrawRect shown(std::max(reveal.left, area.left), std::max(reveal.top, area.top),
                           std::min(reveal.right, area.right),
                           std::min(reveal.bottom, area.bottom));
    MJVEDrawBuffer buffer;
    if (shown.IsEmpty() || !ZANRenderInstanceToBuffer(*this, info, area, buffer))
        return;
    // The buffer holds the whole area, so the copy starts at the offset of the shown part: with
    // area.left 10 and shown.left 30 it reads from column 20.
    MJVEBlitter::BlitRGBA(info.m_drawBuffer->GetImage(), buffer.GetImage(), shown,
                          MJDrawPoint(shown.left - area.left, shown.top - area.top));
}

MJAutoInterface2<MJFlash::MJSWFObject> ZANTransitionRevealEffect::CreateRevealMaskShape() const
{
    MJAutoInterface2<const ZANObjectInstance> instance(GetObjectInstance());
    if (!instance || GetTotalPlacements() == 0)
        return {};
    MJAutoInterface2<const ZANObject> object = instance->GetObjectA();
    if (!object)
        return {};
    MJTransformedRect rect;
    rect.SetTransformed(const_cast<ZANObject&>(*object).GetBoundingRectTwips(),
                        GetPlacement(0)->GetTransformation2D());
    MJDrawRect box;
    rect.GetBoundingRect(box);
    // Apart from rounding, each edge of the reveal either stays on the box or moves evenly with v.
    // A morph from this rectangle to the full box therefore passes through the same rectangles as
    // GetRevealRect.
    const MJDrawRect start = GetRevealRect(box, GetProperties().GetAngle(), 0.0);
    MJAutoInterface2<MJFlash::MJSWFMorphShape> mask(new MJFlash::MJSWFMorphShape);
    mask->SetSolidFill(0xFFFFFF, 0xFFFFFF, 255, 255);
    mask->Rectangle(MJRect(start.left, start.top, start.right, start.bottom),
                    MJRect(box.left, box.top, box.right, box.bottom));
    return mask;
}

void ZANTransitionRevealEffect::Publish(ZANPublishContext& context,
                                        MJFlash::MJSWFSequence* sequence)
{
    MJAutoInterface2<ZANObjectInstance> instance = GetObjectInstance();
    if (!instance || sequence == nullptr || GetTotalPlacements() == 0)
        return;
    ZANObjectInstancePublishInfo* info = instance->GetPublishInfo();
    if (info == nullptr)
        return;
    MJAutoInterface2<const ZANPlacement> first = GetPlacement(0);
    const int f0 = first->GetFrameIndex();
    MJFlash::MJSWFFrame* start = sequence->GetFrame(f0);
    if (start == nullptr)
        return;
    // The previous effect's objects go first, so that they do not remain beside what is placed
    // below.
    info->RemovePreviousEffectSWFObjects(start);
    const MJFlash::MJSWFColourTransformation colour =
        first->GetColourTransformation().GetSWFColourTransformation();
    PlaceObject(context, start, info, &first->GetTransformation2D(), &colour, true);

    MJAutoInterface2<MJFlash::MJSWFObject> mask = CreateRevealMaskShape();
    if (!mask)
        return;
    const int depth = info->GetInstanceDepth();
    // Kept for RemoveEffectSWFObjects, and the reason GetExtraPublishDepthLevels asks for one
    // level below.
    m_maskDepth = depth - 1;
    const int length = GetEffectLength();
    for (int k = 0; k < length; ++k)
    {
        MJFlash::MJSWFFrame* frame = sequence->GetFrame(f0 + k);
        // The sequence may end before the effect does; the remaining steps are dropped.
        if (frame == nullptr)
            break;
        double v = ZANTransitionProgress(k, length);
        ApplyTransitionDirection(v);
        // The morph ratio runs from 0 for the start shape to 65535 for the full box; v = 0.5 gives
        // 32767.
        const int ratio = ZANTransitionTrunc(v * 65535.0);
        // Step 0 places the mask with the instance's depth as its clip depth, so it clips the
        // instance alone. Later steps modify that placement and pass -1 for the clip depth.
        frame->AddPlacement(
            k == 0 ? MJFlash::MJSWFFrame::kPlaceNew : MJFlash::MJSWFFrame::kPlaceModify, mask.Get(),
            m_maskDepth, MJFlash::MJSWFTransformation(), k == 0 ? depth : -1, ratio, nullptr,
            MJFlash::MJSWFColourTransformation());
    }
}

void ZANTransitionRevealEffect::GetExtraPublishDepthLevels(ZANPublishContext&, int& below,
                                                           int& above)
{
    below = 1;
    above = 0;
}

void ZANTransitionRevealEffect::RemoveEffectSWFObjects(MJFlash::MJSWFFrame* frame)
{
    if (frame != nullptr)
        frame->RemoveObject(m_maskDepth);
}
