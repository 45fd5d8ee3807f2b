#pragma once
// What the button and sprite tests share: a small fill definition of a
// given size, placed in a timeline held from a given frame.

#include "basic-objects/objects/ZANGraduatedFillObject.h"
#include "basic-objects/objects/tests/ZANBasicObjectsTestSupport.h"
#include "editor-core/model/ZANHoldEffect.h"
#include "editor-core/model/ZANObjectInstance.h"
#include "editor-core/model/ZANPlacement.h"
#include "editor-core/model/ZANTimeline.h"

inline MJAutoInterface2<ZANGraduatedFillObject> SizedFill(ZANFile& file, int width, int height)
{
    MJAutoInterface2<ZANGraduatedFillObject> fill(new ZANGraduatedFillObject);
    MJAutoPtr2<ZANGraduatedFillObjectProperties> set(new ZANGraduatedFillObjectProperties);
    set->m_width = width;
    set->m_height = height;
    fill->SetProperties(set, nullptr);
    fill->SetObjectName("Fill", nullptr);
    file.InsertObject(MJAutoInterface2<ZANObject>(fill), file.GetTotalObjects(), nullptr);
    return fill;
}

// The definition held in the timeline at (x, y) from the frame on; null when
// the timeline refuses it.
inline MJAutoInterface2<ZANObjectInstance>
PutIn(ZANTimeline& timeline, const MJAutoInterface2<ZANObject>& object, int x, int y, int frame = 0)
{
    MJAutoInterface2<ZANObjectInstance> instance(new ZANObjectInstance);
    instance->SetObject(object);
    MJAutoInterface2<ZANPlacement> placement(new ZANPlacement);
    placement->SetFrameIndex(frame);
    placement->GetTransformation().SetTranslation(MJGeometry::MJPoint2D(x, y));
    MJAutoInterface2<ZANEffect> hold(new ZANHoldEffect);
    hold->InsertPlacement(placement, 0, nullptr);
    instance->InsertEffect(hold, 0, nullptr);
    const int before = timeline.GetTotalObjectInstances();
    timeline.InsertObjectInstance(instance, before, nullptr);
    if (timeline.GetTotalObjectInstances() == before)
    {
        // Refused: the instance's own rings are cut here.
        instance->CleanUp();
        return {};
    }
    return instance;
}
