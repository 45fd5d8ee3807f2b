/*
 * Works out how far a transition has come at a frame and how much of its instance that shows, and
 * draws the instance alone into a buffer. The stage path runs from a frame to a step, to a
 * progress from 0 to 1, to a visibility. For the picture, GetInstanceView supplies one
 * transformation to both ZANInstanceRectOnView and ZANRenderInstanceToBuffer, so the computed
 * corners and the drawn pixels agree.
 */
#include "basic-effects/effects/ZANTransitionEffect.h"

#include "basic/MJImage2.h"
#include "editor-core/model/ZANDrawInfo.h"
#include "editor-core/model/ZANPlacement.h"
#include "editor-core/vector/MJVEDrawBuffer.h"
#include "geometry/MJTransformation2D.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

ZANTransitionDirection ZANTransitionDirectionOf(int stored)
{
    switch (stored)
    {
    case 1:
        return ZANTransitionDirection::Hide;
    case 2:
        return ZANTransitionDirection::ShowHide;
    case 3:
        return ZANTransitionDirection::HideShow;
    default:
        return ZANTransitionDirection::Show;
    }
}

// Expects p from 0 to 1 and does not clamp it. The two-way directions run at double speed and
// their halves meet at 0.5: Show-Hide gives 0.5 at p = 0.25, 1 at 0.5 and 0.5 again at 0.75,
// Hide-Show 0.5, 0 and 0.5.
double ZANTransitionVisibility(int direction, double p)
{
    switch (ZANTransitionDirectionOf(direction))
    {
    case ZANTransitionDirection::Hide:
        return 1 - p;
    case ZANTransitionDirection::ShowHide:
        return p < 0.5 ? 2 * p : 2 * (1 - p);
    case ZANTransitionDirection::HideShow:
        return p < 0.5 ? 1 - 2 * p : 2 * (p - 0.5);
    case ZANTransitionDirection::Show:
        break;
    }
    return p;
}

double ZANTransitionProgress(int step, int length)
{
    // Also keeps the division below from dividing by zero and std::clamp from getting an upper
    // bound under its lower one.
    if (length <= 1)
        return 1.0;
    // Dividing by length - 1 makes the last step reach exactly 1: five frames give 0, 0.25, 0.5,
    // 0.75 and 1. With an even length no step falls on 0.5, so Show-Hide over four frames peaks at
    // about 0.67.
    return static_cast<double>(std::clamp(step, 0, length - 1)) / (length - 1);
}

int ZANTransitionStageStep(const ZANEffectBase& effect, int frame)
{
    if (effect.GetTotalPlacements() == 0)
        return 0;
    const int step = frame - effect.GetPlacement(0)->GetFrameIndex();
    // For ten frames starting at 20, frame 25 is step 5, frame 40 is step 9 and frame 3 is step 0.
    // The inner max keeps the bounds in order for a length of 0.
    return std::clamp(step, 0, std::max(0, effect.GetEffectLength() - 1));
}

namespace
{
// The effect's instance and how it is drawn alone on the view.
struct ZANInstanceView
{
    MJAutoInterface2<const ZANObjectInstance> instance;
    MJAutoInterface2<const ZANObject> object;
    // Under whatever the caller draws the instance with, as the Hold does.
    MJGeometry::MJTransformation2D own;
};

bool GetInstanceView(const ZANEffectBase& effect, const ZANDrawInfo& info, ZANInstanceView& view)
{
    view.instance = MJAutoInterface2<const ZANObjectInstance>(effect.GetObjectInstance());
    if (!view.instance || effect.GetTotalPlacements() == 0)
        return false;
    view.object = view.instance->GetObjectA();
    if (!view.object)
        return false;
    MJAutoInterface2<const ZANPlacement> placement = effect.GetPlacement(0);
    view.own = placement->GetTransformation2D();
    if (info.m_transformation)
    {
        view.own = *info.m_transformation;
        // Prepended, so a point goes through the placement first and then through the caller's
        // transformation.
        view.own.PrependTransformation(placement->GetTransformation2D());
    }
    return true;
}
} // namespace

bool ZANInstanceRectOnView(const ZANEffectBase& effect, const ZANDrawInfo& info,
                           MJTransformedRect& rect)
{
    ZANInstanceView instance;
    if (!GetInstanceView(effect, info, instance))
        return false;
    MJGeometry::MJTransformation2D view = instance.own;
    const double zoom = info.m_zoom * 0.0001;
    view.AppendScale(zoom, zoom);
    // After the scaling, because the origin is already in view pixels and must not be zoomed.
    view.AppendTranslate(info.m_originX, info.m_originY);
    rect.SetTransformed(const_cast<ZANObject&>(*instance.object).GetBoundingRectTwips(), view);
    return true;
}

MJDrawRect ZANPartOnPicture(const ZANDrawInfo& info, const MJDrawRect& box)
{
    const MJImage2* picture = info.m_drawBuffer ? info.m_drawBuffer->GetImage() : nullptr;
    if (picture == nullptr)
        return MJDrawRect();
    // A box of (-20, 10, 50, 40) on a picture 100 wide and 30 high becomes (0, 10, 50, 30). The
    // height's sign is dropped because it can be negative.
    const MJDrawRect part(std::max(box.left, 0), std::max(box.top, 0),
                          std::min(box.right, picture->GetWidth()),
                          std::min(box.bottom, std::abs(picture->GetHeight())));
    return part.IsEmpty() ? MJDrawRect() : part;
}

bool ZANRenderInstanceToBuffer(const ZANEffectBase& effect, const ZANDrawInfo& info,
                               const MJDrawRect& area, MJVEDrawBuffer& buffer)
{
    ZANInstanceView instance;
    if (area.IsEmpty() || !GetInstanceView(effect, info, instance))
        return false;
    // The view's origin as the buffer sees it; an area beyond what a view
    // can address has nothing to draw.
    const std::int64_t originX = std::int64_t(info.m_originX) - area.left;
    const std::int64_t originY = std::int64_t(info.m_originY) - area.top;
    const std::int64_t width = std::int64_t(area.right) - area.left;
    const std::int64_t height = std::int64_t(area.bottom) - area.top;
    // Checked in 64 bits before the casts below: an area from -2000000000 to 2000000000 is wider
    // than an int can hold.
    if (originX < INT_MIN || originX > INT_MAX || originY < INT_MIN || originY > INT_MAX ||
        width > INT_MAX || height > INT_MAX)
        return false;
    if (!buffer.Create(static_cast<int>(width), static_cast<int>(height), 32, nullptr))
        return false;

    ZANDrawInfo alone(
        MJVEDisplayInfo{static_cast<int>(originX), static_cast<int>(originY), info.m_zoom},
        &buffer.GetDC());
    alone.m_drawBuffer = &buffer;
    alone.m_viewData = info.m_viewData;
    alone.m_mode = 3;
    // Already contains the placement, so the object is drawn directly with it. It points into the
    // local view, which outlives the call.
    alone.m_transformation = &instance.own;
    alone.m_frame = -1;
    instance.object->DrawInstance(instance.instance, alone);
    return true;
}
