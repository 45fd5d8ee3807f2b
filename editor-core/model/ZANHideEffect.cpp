#include "editor-core/model/ZANHideEffect.h"

#include "editor-core/model/ZANObjectInstance.h"
#include "editor-core/model/ZANObjectInstancePublishInfo.h"
#include "editor-core/model/ZANPlacement.h"
#include "flash/MJSWFFrame.h"
#include "flash/MJSWFSequence.h"

const MJOSGUID ZANHideEffect::ms_guid = {
    0x47030C93, 0xC3F9, 0x4208, {0x8F, 0x4A, 0x67, 0x3F, 0x46, 0x71, 0x44, 0x7B}};

ZANHideEffect::ZANHideEffect() = default;

ZANHideEffect::ZANHideEffect(const ZANHideEffect& other) : ZANCoreEffect(other) {}

ZANHideEffect::~ZANHideEffect() = default;

// Drawing comes with the canvas view of instances; until then no draw
// record can be made, so nothing can reach this.
void ZANHideEffect::DrawInstance(const ZANDrawInfo&) const {}

void ZANHideEffect::Publish(ZANPublishContext&, MJFlash::MJSWFSequence* sequence)
{
    // The object leaves the display list at the first placement's frame; the
    // instance's next effect places it again.
    MJAutoInterface2<ZANObjectInstance> instance = GetObjectInstance();
    if (!instance || sequence == nullptr || GetTotalPlacements() == 0)
        return;
    MJFlash::MJSWFFrame* frame = sequence->GetFrame(GetPlacement(0)->GetFrameIndex());
    ZANObjectInstancePublishInfo* info = instance->GetPublishInfo();
    if (frame == nullptr || info == nullptr)
        return;
    info->RemovePreviousEffectSWFObjects(frame);
    if (!info->GetCurrentlyPlaced())
        return;
    frame->RemoveObject(info->GetInstanceDepth());
    info->SetCurrentlyPlaced(false);
}
