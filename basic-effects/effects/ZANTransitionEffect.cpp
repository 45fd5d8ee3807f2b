#include "basic-effects/effects/ZANTransitionEffect.h"

#include "editor-core/model/ZANDrawInfo.h"
#include "editor-core/model/ZANPlacement.h"
#include "editor-core/vector/MJVEDrawBuffer.h"
#include "geometry/MJTransformation2D.h"

#include <algorithm>
#include <climits>
#include <cmath>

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
    if (length <= 1)
        return 1.0;
    return static_cast<double>(std::clamp(step, 0, length - 1)) / (length - 1);
}

int ZANTransitionStageStep(const ZANEffectBase& effect, int frame)
{
    if (effect.GetTotalPlacements() == 0)
        return 0;
    const int step = frame - effect.GetPlacement(0)->GetFrameIndex();
    return std::clamp(step, 0, std::max(0, effect.GetEffectLength() - 1));
}

bool ZANRenderInstanceToBuffer(const ZANEffectBase& effect, const ZANDrawInfo& info,
                               MJVEDrawBuffer& buffer, MJTransformedRect& rect)
{
    MJAutoInterface2<const ZANObjectInstance> instance(effect.GetObjectInstance());
    if (!instance || effect.GetTotalPlacements() == 0)
        return false;
    MJAutoInterface2<const ZANObject> object = instance->GetObjectA();
    if (!object)
        return false;
    MJAutoInterface2<const ZANPlacement> placement = effect.GetPlacement(0);

    // Under whatever the caller draws the instance with, as the Hold does.
    MJGeometry::MJTransformation2D own = placement->GetTransformation2D();
    if (info.m_transformation)
    {
        own = *info.m_transformation;
        own.PrependTransformation(placement->GetTransformation2D());
    }
    MJGeometry::MJTransformation2D view = own;
    const double zoom = info.m_zoom * 0.0001;
    view.AppendScale(zoom, zoom);
    view.AppendTranslate(info.m_originX, info.m_originY);
    rect.SetTransformed(const_cast<ZANObject&>(*object).GetBoundingRectTwips(), view);
    MJDrawRect bounds;
    rect.GetBoundingRect(bounds);
    if (!buffer.Create(bounds.right - bounds.left, bounds.bottom - bounds.top, 32, nullptr))
        return false;

    ZANDrawInfo alone(
        MJVEDisplayInfo{info.m_originX - bounds.left, info.m_originY - bounds.top, info.m_zoom},
        &buffer.GetDC());
    alone.m_drawBuffer = &buffer;
    alone.m_viewData = info.m_viewData;
    alone.m_mode = 3;
    alone.m_transformation = &own;
    alone.m_frame = -1;
    object->DrawInstance(instance, alone);
    return true;
}
