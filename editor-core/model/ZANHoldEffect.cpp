#include "editor-core/model/ZANHoldEffect.h"

#include "editor-core/model/ZANDrawInfo.h"
#include "editor-core/model/ZANObject.h"
#include "editor-core/model/ZANObjectInstance.h"
#include "editor-core/model/ZANObjectInstancePublishInfo.h"
#include "editor-core/model/ZANPlacement.h"
#include "flash/MJSWFFrame.h"
#include "flash/MJSWFSequence.h"

const MJOSGUID ZANHoldEffect::ms_guid = {
    0xF46634C0, 0x4199, 0x41CB, {0x85, 0x26, 0xF1, 0xB2, 0x98, 0x78, 0xA5, 0xEA}};

ZANHoldEffect::ZANHoldEffect() = default;

ZANHoldEffect::ZANHoldEffect(const ZANHoldEffect& other) : ZANCoreEffect(other) {}

ZANHoldEffect::~ZANHoldEffect() = default;

// A Hold always shows its first placement, whatever frame is drawn: the
// definition draws the instance with the placement's transformation before
// the view's, and its colour transformation before the view's unless it
// changes nothing.
void ZANHoldEffect::DrawInstance(const ZANDrawInfo& info) const
{
    MJAutoInterface2<const ZANObjectInstance> instance(GetObjectInstance());
    if (!instance || GetTotalPlacements() == 0)
        return;
    MJAutoInterface2<const ZANObject> object = instance->GetObjectA();
    if (!object)
        return;
    MJAutoInterface2<const ZANPlacement> placement = GetPlacement(0);

    MJGeometry::MJTransformation2D transformation;
    if (info.m_transformation)
    {
        transformation = *info.m_transformation;
        transformation.PrependTransformation(placement->GetTransformation2D());
    }
    else
    {
        transformation = placement->GetTransformation2D();
    }

    const MJGeometry::MJColourTransformation& own = placement->GetColourTransformation();
    MJGeometry::MJColourTransformation colour;
    const MJGeometry::MJColourTransformation* colour_used = info.m_colourTransformation;
    if (!own.IsIdentity())
    {
        colour = own;
        if (info.m_colourTransformation)
            colour.AppendTransformation(*info.m_colourTransformation);
        colour_used = &colour;
    }

    ZANDrawInfo held(info);
    held.m_transformation = &transformation;
    held.m_colourTransformation = colour_used;
    held.m_frame = -1;
    object->DrawInstance(instance, held);
}

void ZANHoldEffect::Publish(ZANPublishContext& context, MJFlash::MJSWFSequence* sequence)
{
    // The object stands at the first placement from its frame on; the display
    // list keeps it there until the instance's next effect changes it.
    ZANObjectInstance* instance = GetHeldObjectInstance();
    if (instance == nullptr || sequence == nullptr || GetTotalPlacements() == 0)
        return;
    const ZANPlacement* placement = GetHeldPlacement(0);
    MJFlash::MJSWFFrame* frame = sequence->GetFrame(placement->GetFrameIndex());
    ZANObjectInstancePublishInfo* info = instance->GetPublishInfo();
    if (frame == nullptr || info == nullptr)
        return;
    info->RemovePreviousEffectSWFObjects(frame);
    MJFlash::MJSWFColourTransformation colour;
    placement->GetColourTransformation().GetSWFColourTransformation(colour);
    PlaceObject(context, frame, info, &placement->GetTransformation2D(), &colour, false);
}
