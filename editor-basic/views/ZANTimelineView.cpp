#include "editor-basic/views/ZANTimelineView.h"

#include "editor-core/host/ZANComponentManager.h"

const MJOSGUID ZANTimelineView::ms_class_GUID = {
    0xCC0E579C, 0xE34F, 0x4D17, {0x83, 0x33, 0xD0, 0x58, 0xB2, 0xF1, 0x2B, 0x4D}};
const char* const ZANTimelineView::ms_component_name = "Basic Timeline View";

void ZANTimelineView::RegisterObjectType(MJAutoInterface2<ZANComponentManager> manager)
{
    ZANRegisterBasicComponent(manager, ms_class_GUID, ZANComponentManager::ms_timeline_view_GUID,
                              ms_component_name, ms_priority, &ZANTimelineView::Create);
}

MJAutoInterface2<IMJUIComponent> ZANTimelineView::Create()
{
    return MJAutoInterface2<IMJUIComponent>(new ZANTimelineView());
}
