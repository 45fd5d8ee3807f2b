/*
 * Registers a timeline page with the component manager and passes UI notifications down a fixed
 * chain: the base page, then the tool commands for its stage, then the text and shape format
 * controllers. A step runs only when those before it left the notification unhandled, so the order
 * settles which one answers a command that several of them know.
 */
#include "edition/views/HLXTimelineFrameView.h"

#include "edition/views/HLXFrameViewCommandHandler.h"
#include "editor-basic/shell/ZANBasicComponent.h"
#include "editor-basic/views/ZANFrameView.h"

const MJOSGUID HLXTimelineFrameView::ms_class_GUID = {
    0x7BF80947, 0x8B11, 0x444A, {0xB0, 0x45, 0x7C, 0xFC, 0x7D, 0xC8, 0x27, 0xFC}};
const char* const HLXTimelineFrameView::ms_component_name = "Ondrel Timeline Frame View";

HLXTimelineFrameView::HLXTimelineFrameView() = default;

HLXTimelineFrameView::~HLXTimelineFrameView() = default;

MJAutoInterface2<IMJUIComponent> HLXTimelineFrameView::Create()
{
    return MJAutoInterface2<IMJUIComponent>(new HLXTimelineFrameView());
}

void HLXTimelineFrameView::RegisterObjectType(MJAutoInterface2<ZANComponentManager> manager)
{
    ZANRegisterBasicComponent(manager, ms_class_GUID,
                              ZANComponentManager::ms_timeline_frame_view_GUID, ms_component_name,
                              ms_priority, &HLXTimelineFrameView::Create);
}

bool HLXTimelineFrameView::ProcessUINotification(MJUIEventNotification* notification)
{
    if (ZANTimelineFrameView::ProcessUINotification(notification))
        return true;
    // The local reference keeps the stage alive while the handler, built afresh for this
    // notification, works through the plain pointer taken from it.
    MJAutoInterface2<ZANFrameView> stage = GetFrameView();
    HLXFrameViewCommandHandler tools(stage.Get());
    if (tools.ProcessEventMap(notification))
        return true;
    return ProcessFormatNotification(notification);
}

bool HLXTimelineFrameView::ProcessFormatNotification(MJUIEventNotification* notification)
{
    // The text format commands first, then the line and fill commands.
    return HLXTextGlobalEditController::ProcessEventMap(notification) ||
           HLXShapeFormatEditController::ProcessEventMap(notification);
}
