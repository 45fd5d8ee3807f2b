#include "editor-basic/shell/ZANActionView.h"

#include "editor-core/host/ZANComponentManager.h"

const MJOSGUID ZANActionView::ms_class_GUID = {
    0x8D20300A, 0x793E, 0x4FD8, {0x99, 0xC5, 0xDF, 0x5A, 0xF1, 0x09, 0xDD, 0x7A}};
const char* const ZANActionView::ms_component_name = "Basic Action View";

void ZANActionView::RegisterObjectType(MJAutoInterface2<ZANComponentManager> manager)
{
    ZANRegisterBasicComponent(manager, ms_class_GUID, ZANComponentManager::ms_action_view_GUID,
                              ms_component_name, ms_priority, &ZANActionView::CreateInstance);
}

MJAutoInterface2<IMJUIComponent> ZANActionView::CreateInstance()
{
    return MJAutoInterface2<IMJUIComponent>(new ZANActionView());
}
