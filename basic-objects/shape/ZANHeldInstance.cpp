/*
 * Builds an object instance from the inside out, with a placement inside a hold effect inside the
 * instance, and hands the finished whole to the timeline.
 */
#include "basic-objects/shape/ZANHeldInstance.h"

#include "editor-core/model/ZANEffect.h"
#include "editor-core/model/ZANHoldEffect.h"
#include "editor-core/model/ZANPlacement.h"
#include "editor-core/model/ZANTimeline.h"

MJAutoInterface2<ZANObjectInstance> ZANInsertHeldInstance(ZANTimeline& timeline,
                                                          MJAutoInterface2<ZANObject> object,
                                                          const MJString& name,
                                                          const MJGeometry::MJPoint2D& position,
                                                          MJEditor::MJCommand* command)
{
    MJAutoInterface2<ZANObjectInstance> instance(new ZANObjectInstance);
    instance->SetObject(object);
    // The null commands here and below belong to steps on objects that are not yet in the
    // timeline.
    instance->SetInstanceName(name, nullptr);

    MJAutoInterface2<ZANPlacement> placement(new ZANPlacement);
    placement->SetFrameIndex(0);
    placement->SetType(ZANPlacement::TypeShow);
    placement->GetTransformation().SetTranslation(position);
    MJAutoInterface2<ZANEffect> hold(new ZANHoldEffect);
    hold->InsertPlacement(placement, 0, nullptr);
    instance->InsertEffect(hold, 0, nullptr);

    // Comes last so that the timeline receives an instance that already has its object, name and
    // effect. The current total as index appends it.
    timeline.InsertObjectInstance(instance, timeline.GetTotalObjectInstances(), command);
    return instance;
}
