#include "editor-basic/shell/ZANObjectView.h"

#include "editor-core/host/ZANComponentManager.h"

const MJOSGUID ZANObjectView::ms_class_GUID = {
    0x6E1CFEE5, 0xA52B, 0x41FC, {0xBB, 0x2D, 0xAE, 0x1F, 0xFE, 0x39, 0xC0, 0xB3}};
const char* const ZANObjectView::ms_component_name = "Basic Object View";

void ZANObjectView::RegisterObjectType(MJAutoInterface2<ZANComponentManager> manager)
{
    ZANRegisterBasicComponent(manager, ms_class_GUID, ZANComponentManager::ms_object_view_GUID,
                              ms_component_name, ms_priority, &ZANObjectView::Create);
}

MJAutoInterface2<IMJUIComponent> ZANObjectView::Create()
{
    return MJAutoInterface2<IMJUIComponent>(new ZANObjectView());
}
