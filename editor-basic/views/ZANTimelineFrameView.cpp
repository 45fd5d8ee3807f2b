#include "editor-basic/views/ZANTimelineFrameView.h"

#include "editor-core/host/ZANComponentManager.h"

const MJOSGUID ZANTimelineFrameView::ms_class_GUID = {
    0xC47FA5B0, 0xA00D, 0x45F6, {0xA3, 0x8D, 0xA6, 0xD9, 0x3B, 0x73, 0x5E, 0xB9}};
const char* const ZANTimelineFrameView::ms_component_name = "Basic Timeline Frame View";

void ZANTimelineFrameView::RegisterObjectType(MJAutoInterface2<ZANComponentManager> manager)
{
    ZANRegisterBasicComponent(manager, ms_class_GUID,
                              ZANComponentManager::ms_timeline_frame_view_GUID, ms_component_name,
                              ms_priority, &ZANTimelineFrameView::Create);
}

MJAutoInterface2<IMJUIComponent> ZANTimelineFrameView::Create()
{
    return MJAutoInterface2<IMJUIComponent>(new ZANTimelineFrameView());
}
