/*
 * Implements the edition's stage on top of ZANFrameView, which sees every notification first and
 * passes on what it does not handle. What is left goes down a chain of command handlers until one
 * returns true. Drags and drops are answered by a HLXTreeDropHandler built on each call for the
 * timeline shown at that moment, so no drag state is kept here between calls.
 */
#include "edition/views/HLXFrameView.h"

#include "edition/HLXTreeDropHandler.h"
#include "edition/views/HLXFrameViewCommandHandler.h"
#include "edition/views/HLXSelectionTool.h"
#include "editor-basic/shell/ZANBasicComponent.h"
#include "editor-basic/shell/ZANTimelineCommandHandler.h"

const MJOSGUID HLXFrameView::ms_class_GUID = {
    0xD75DDA21, 0xB3E0, 0x479E, {0xAA, 0x7A, 0x45, 0x5E, 0x83, 0xA5, 0x43, 0x90}};
const char* const HLXFrameView::ms_component_name = "Ondrel Frame View";

HLXFrameView::HLXFrameView()
{
    SetShowZoomControl(false);
    SetTransformMode(ms_transform_mode);
    // A virtual call in a constructor stops at the class under construction, so this runs
    // HLXFrameView's own version even when a derived object is being built.
    SetDefaultViewTool();
}

HLXFrameView::~HLXFrameView() = default;

MJAutoInterface2<IMJUIComponent> HLXFrameView::Create()
{
    return MJAutoInterface2<IMJUIComponent>(new HLXFrameView());
}

void HLXFrameView::RegisterObjectType(MJAutoInterface2<ZANComponentManager> manager)
{
    ZANRegisterBasicComponent(manager, ms_class_GUID, ZANComponentManager::ms_frame_view_GUID,
                              ms_component_name, ms_priority, &HLXFrameView::Create);
}

bool HLXFrameView::ProcessUINotification(MJUIEventNotification* notification)
{
    if (ZANFrameView::ProcessUINotification(notification))
        return true;
    // Lives for this one notification; a command the base class handled above never reaches the
    // edition's map.
    HLXFrameViewCommandHandler tools(this);
    if (tools.ProcessEventMap(notification))
        return true;
    if (ZANTimeline* timeline = GetTimeline())
    {
        ZANTimelineCommandHandler commands(timeline);
        if (commands.ProcessUINotification(notification))
            return true;
    }
    return ProcessFormatNotification(notification);
}

bool HLXFrameView::ProcessFormatNotification(MJUIEventNotification* notification)
{
    // The text format commands first, then the line and fill commands.
    return HLXTextGlobalEditController::ProcessEventMap(notification) ||
           HLXShapeFormatEditController::ProcessEventMap(notification);
}

void HLXFrameView::SetDefaultViewTool()
{
    MJAutoPtr2<MJVETool> tool(new HLXSelectionTool(this));
    SetViewTool(tool);
}

void HLXFrameView::EndEditInPlace()
{
    SetDefaultViewTool();
}

int HLXFrameView::OnCreate(MJCreateParams& params)
{
    const int result = ZANFrameView::OnCreate(params);
    // A result of -1 means creation failed, so the window is not registered as a drop target and
    // the result is passed on unchanged.
    if (result != -1)
        OleRegister(this);
    return result;
}

unsigned HLXFrameView::OnDragOver(MJWnd&, MJDataObject& data, unsigned keyState, MJDrawPoint)
{
    if (GetTimeline() == nullptr)
        return MJDropEffect::None;
    return HLXTreeDropHandler(GetTimeline(), -1).CanDrop(data, keyState);
}

unsigned HLXFrameView::OnDrop(MJWnd&, MJDataObject& data, unsigned, unsigned, unsigned keyState,
                              MJDrawPoint point)
{
    if (GetTimeline() == nullptr)
        return MJDropEffect::None;
    HLXTreeDropHandler handler(GetTimeline(), -1);
    // What the drop adds stands where it was dropped.
    handler.SetDropPoint(GetDisplayInfo().ViewToApplicationDouble(point));
    // The drop point has to be set before this call, since the handler places new instances by it.
    const unsigned effect = handler.Drop(data, keyState);
    SetFocus();
    return effect;
}
