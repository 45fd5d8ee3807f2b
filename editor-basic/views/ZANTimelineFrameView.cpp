/*
 * Stacks a frame view above a timeline view with a draggable divider between them, and attaches
 * both to one timeline. The constructor obtains the two children, OnCreate gives them windows, and
 * Attach may come before or after that, since each checks what the other has done. All layout goes
 * through ComputePanes, which fits the height the user chose (m_timelineHeight) into the present
 * client area. Commands are offered to the active child, then to the command handler, and last to
 * the event map here, whose handlers mostly forward to the frame view. The chosen height is read
 * from the options on creation and saved on destruction.
 */
#include "editor-basic/views/ZANTimelineFrameView.h"

#include <algorithm>

#include "editor-basic/shell/ZANBasicComponent.h"
#include "editor-basic/shell/ZANBasicOptions.h"
#include "editor-basic/shell/ZANBasicUIElementSource.h"
#include "editor-basic/shell/ZANTimelineCommandHandler.h"
#include "editor-basic/views/ZANFrameView.h"
#include "editor-basic/views/ZANTimelineView.h"
#include "editor-core/host/ZANComponentManager.h"
#include "editor-core/host/ZANEditorApp.h"
#include "editor-core/model/ZANTimeline.h"
#include "platform/gui/MJGuiStyles.h"
#include "platform/gui/MJWindowManager.h"
#include "ui/MJUIElement.h"
#include "ui/MJUIStandardCommands.h"
#include "ui/MJUIStandardElementSource.h"

const MJOSGUID ZANTimelineFrameView::ms_class_GUID = {
    0xC47FA5B0, 0xA00D, 0x45F6, {0xA3, 0x8D, 0xA6, 0xD9, 0x3B, 0x73, 0x5E, 0xB9}};
const char* const ZANTimelineFrameView::ms_component_name = "Basic Timeline Frame View";

namespace
{
using FrameSource = ZANFrameUIElementSource;
using Event = MJUIEventNotification;
using View = ZANTimelineFrameView;
} // namespace

// Each command comes with an update row that sets its state in the user interface. The five
// transform commands share one pair of handlers, which tell them apart by the element's id.
const ZANTimelineFrameView::MapEntry ZANTimelineFrameView::ms_event_map[] = {
    {FrameSource::ms_guid, FrameSource::GridId, Event::EventCommand,
     &View::OnFrameEnableGridCommand},
    {FrameSource::ms_guid, FrameSource::GridId, Event::EventUpdate, &View::OnFrameEnableGridUpdate},
    {FrameSource::ms_guid, FrameSource::NoTransformHandlesId, Event::EventCommand,
     &View::OnFrameTransformModeCommand},
    {FrameSource::ms_guid, FrameSource::NoTransformHandlesId, Event::EventUpdate,
     &View::OnFrameTransformModeUpdate},
    {FrameSource::ms_guid, FrameSource::ObjectTransformHandlesId, Event::EventCommand,
     &View::OnFrameTransformModeCommand},
    {FrameSource::ms_guid, FrameSource::ObjectTransformHandlesId, Event::EventUpdate,
     &View::OnFrameTransformModeUpdate},
    {FrameSource::ms_guid, FrameSource::DefinitionTransformHandlesId, Event::EventCommand,
     &View::OnFrameTransformModeCommand},
    {FrameSource::ms_guid, FrameSource::DefinitionTransformHandlesId, Event::EventUpdate,
     &View::OnFrameTransformModeUpdate},
    {FrameSource::ms_guid, FrameSource::ShowTransformHandlesId, Event::EventCommand,
     &View::OnFrameTransformModeCommand},
    {FrameSource::ms_guid, FrameSource::ShowTransformHandlesId, Event::EventUpdate,
     &View::OnFrameTransformModeUpdate},
    {FrameSource::ms_guid, FrameSource::ShowStretchHandlesId, Event::EventCommand,
     &View::OnFrameTransformModeCommand},
    {FrameSource::ms_guid, FrameSource::ShowStretchHandlesId, Event::EventUpdate,
     &View::OnFrameTransformModeUpdate},
    {MJUIStandardElementSource::ms_guid, MJUIStandardCommand::ZoomCombo, Event::EventChange,
     &View::OnWysiwygZoomChange},
    {MJUIStandardElementSource::ms_guid, MJUIStandardCommand::ZoomCombo, Event::EventUpdate,
     &View::OnWysiwygZoomUpdate},
    {MJUIStandardElementSource::ms_guid, MJUIStandardCommand::ZoomCombo, Event::EventCloseUp,
     &View::OnWysiwygZoomCloseUp},
};
// Derived from the array itself, so adding a row to the map needs no change here.
const int ZANTimelineFrameView::ms_event_map_total =
    static_cast<int>(sizeof(ms_event_map) / sizeof(ms_event_map[0]));

ZANTimelineFrameView::ZANTimelineFrameView()
{
    ZANEditorApp* app = ZANGetEditorApp();
    MJAutoInterface2<ZANComponentManager> manager;
    if (app != nullptr)
        manager = app->GetComponentManager();
    if (manager)
    {
        // What the manager supplies is provisional: the casts below replace a view that is missing
        // or of another class.
        m_timelineView.Assign(manager->CreateTimelineView().Get());
        m_frameView.Assign(manager->CreateFrameView().Get());
    }
    // Without a manager that supplies them (a page made on its own), the
    // basic children.
    if (!m_timelineView || dynamic_cast<ZANTimelineView*>(m_timelineView.Get()) == nullptr)
        m_timelineView = ZANTimelineView::Create();
    if (!m_frameView || dynamic_cast<ZANFrameView*>(m_frameView.Get()) == nullptr)
        m_frameView = ZANFrameView::Create();
    // Typed shortcuts to the objects that m_timelineView and m_frameView hold. They are used
    // throughout without null checks, so those two members must not be reassigned after
    // construction.
    m_timelineViewPtr = dynamic_cast<ZANTimelineView*>(m_timelineView.Get());
    m_frameViewPtr = dynamic_cast<ZANFrameView*>(m_frameView.Get());
    m_commandHandler = std::make_unique<ZANTimelineCommandHandler>();
}

ZANTimelineFrameView::~ZANTimelineFrameView()
{
    // A lock still open here is released first, while the children and their windows exist.
    if (m_childrenLocked)
    {
        m_childrenLocked = false;
        m_frameViewPtr->UnlockUpdate();
        m_timelineViewPtr->UnlockUpdate();
    }
    // Destroying the window here, not in a base destructor, means that virtual calls still reach
    // this class, so OnDestroy can detach the children and save the height.
    if (IsWindow())
        DestroyWindow();
    DetachObserved();
}

MJAutoInterface2<ZANTimelineView> ZANTimelineFrameView::GetTimelineView() const
{
    MJAutoInterface2<ZANTimelineView> view;
    view.Assign(m_timelineViewPtr);
    return view;
}

MJAutoInterface2<ZANFrameView> ZANTimelineFrameView::GetFrameView() const
{
    MJAutoInterface2<ZANFrameView> view;
    view.Assign(m_frameViewPtr);
    return view;
}

MJAutoInterface2<IMJUIComponent> ZANTimelineFrameView::Create()
{
    return MJAutoInterface2<IMJUIComponent>(new ZANTimelineFrameView());
}

bool ZANTimelineFrameView::CreateComponentWindow(const MJDrawRect& rect, MJWnd* parent, unsigned id)
{
    // The window is created as a child, so it cannot exist without a parent.
    if (parent == nullptr)
        return false;
    constexpr const char* className = "ZANTimelineFrameView";
    // Window classes are registered by name, so only the first view registers this one and later
    // views find it.
    if (MJWindowManager::FindClass(className) == nullptr)
    {
        MJWindowClass windowClass;
        windowClass.name = className;
        windowClass.style = MJCS::DblClks;
        MJWindowManager::RegisterClass(windowClass);
    }
    return CreateEx(0, className, "ZANTimelineFrameView",
                    MJWS::Child | MJWS::Visible | MJWS::ClipChildren, rect, parent, id);
}

// Creates the panes with half the client area each. These places are provisional, as UpdateResize
// later sets them from m_timelineHeight. A return of -1 makes the window creation fail.
int ZANTimelineFrameView::OnCreate(MJCreateParams& params)
{
    if (MJTypedWnd::OnCreate(params) == -1)
        return -1;
    m_timelineHeight = ZANBasicOptions::Get()->GetTimelineHeight();
    const MJDrawRect client = GetClientRect();
    const int middle = (client.top + client.bottom) / 2;
    m_timelineViewPtr->CreateComponentWindow(
        MJDrawRect(client.left, middle, client.right, client.bottom), this, ms_timeline_view_id);
    m_timelineViewPtr->SetParentTarget(this);
    m_frameViewPtr->CreateComponentWindow(MJDrawRect(client.left, client.top, client.right, middle),
                                          this, ms_frame_view_id);
    m_frameViewPtr->SetParentTarget(this);
    m_divider.CreateDivider(this, client, ms_divider_id);
    m_divider.SetDirection(MJDividerControl::DirectionHorizontal);
    m_divider.SetMode(MJDividerControl::ModeFlat);
    // A timeline attached before the window existed is attached to the children now. If none was
    // set, a later Attach does it.
    if (m_timeline != nullptr)
        AttachChildren();
    return 0;
}

void ZANTimelineFrameView::OnDestroy()
{
    // m_timeline itself is kept, so a window created again for this view attaches the same
    // timeline in OnCreate.
    if (m_timeline != nullptr)
        DetachChildren();
    MJAutoInterface2<ZANBasicOptions> options = ZANBasicOptions::Get();
    options->SetTimelineHeight(m_timelineHeight);
    options->Save();
    MJTypedWnd::OnDestroy();
}

void ZANTimelineFrameView::OnSize(MJSizeKind kind, MJDrawSize size)
{
    MJTypedWnd::OnSize(kind, size);
    // A size of 0 by 0, as a minimised window reports, leaves no room to share out, so the panes
    // stay where they are.
    if (size.cx != 0 || size.cy != 0)
        UpdateResize();
}

void ZANTimelineFrameView::OnSetFocus(MJWindowHandle previous)
{
    MJTypedWnd::OnSetFocus(previous);
    // The container has nothing to type into, so the focus moves on to the frame view once that
    // has a window.
    if (m_frameViewPtr->IsWindow())
        m_frameViewPtr->SetFocus();
}

// Replaces the timeline shown. Null only detaches the old one, and attaching the same timeline
// again runs the whole cycle and resets its selection.
void ZANTimelineFrameView::Attach(ZANTimeline* timeline)
{
    if (m_timeline != nullptr)
        Detach();
    if (timeline == nullptr)
        return;
    // The selection is set to 0, 0 before the children attach, so they start from it instead of
    // seeing it change.
    timeline->GetFrameSelection().Select(0, 0);
    m_timeline = timeline;
    m_commandHandler->SetTimeline(timeline);
    AttachChildren();
    if (IsWindow())
    {
        UpdateResize();
        Invalidate(false);
    }
}

void ZANTimelineFrameView::Detach()
{
    DetachChildren();
    m_timeline = nullptr;
}

// Each child observes the file before it receives the timeline, and DetachChildren undoes the two
// steps in reverse order.
void ZANTimelineFrameView::AttachChildren()
{
    if (m_timeline == nullptr)
        return;
    ZANFile* file = m_timeline->GetFile();
    m_timelineViewPtr->AttachObserved(file);
    m_timelineViewPtr->Attach(m_timeline);
    m_frameViewPtr->AttachObserved(file);
    m_frameViewPtr->Attach(m_timeline);
}

void ZANTimelineFrameView::DetachChildren()
{
    // Each child is detached from the timeline it reports itself, so the call matches what that
    // child holds and does not depend on m_timeline.
    m_timelineViewPtr->Detach(m_timelineViewPtr->GetTimeline());
    m_timelineViewPtr->DetachObserved();
    m_frameViewPtr->Detach(m_frameViewPtr->GetTimeline());
    m_frameViewPtr->DetachObserved();
}

// Splits rc from the bottom up: timeline, divider, stage. Suppose a divider of 5, a minimum pane
// of 40 and a client height of 305. A wanted height of 100 leaves f at 200: stage 0 to 200,
// divider 200 to 205, timeline 205 to 305. A wanted height of 280 would leave the stage 20, so the
// stage gets 40 and the timeline 260.
ZANTimelineFrameView::Panes ZANTimelineFrameView::ComputePanes(const MJDrawRect& rc,
                                                               int timelineHeight)
{
    const int available = rc.Height() - ms_divider_height;
    int t = std::max(timelineHeight, ms_minimum_pane);
    int f = available - t;
    if (f < ms_minimum_pane)
    {
        f = ms_minimum_pane;
        t = available - ms_minimum_pane;
        if (t < ms_minimum_pane)
        {
            // Both minimums no longer fit, so the panes share what there is. Taking f as the
            // remainder gives an odd pixel to the stage: 61 becomes 30 and 31.
            t = available / 2;
            f = available - t;
        }
    }
    Panes panes;
    panes.stage = MJDrawRect(rc.left, rc.bottom - t - ms_divider_height - f, rc.right,
                             rc.bottom - t - ms_divider_height);
    panes.divider = MJDrawRect(rc.left, rc.bottom - t - ms_divider_height, rc.right, rc.bottom - t);
    panes.timeline = MJDrawRect(rc.left, rc.bottom - t, rc.right, rc.bottom);
    // The limit is the divider's own rectangle stretched by what each pane can spare above its
    // minimum. In the example with a height of 100 it grows by 160 upwards and 60 downwards, from
    // 40 to 265, which leaves 40 for either pane at the ends.
    panes.dragLimit = panes.divider;
    panes.dragLimit.top -= std::max(0, f - ms_minimum_pane);
    panes.dragLimit.bottom += std::max(0, t - ms_minimum_pane);
    return panes;
}

void ZANTimelineFrameView::SmoothResize(const MJDrawRect& client, MJSmoothResizer& resizer)
{
    // The fitted height is not written back to m_timelineHeight. A window made small and then
    // large again therefore returns to the height the user chose.
    const Panes panes = ComputePanes(client, m_timelineHeight);
    // Each window is tested on its own, so a resize that comes before all three exist moves only
    // those that do.
    if (m_timelineViewPtr->IsWindow())
        resizer.MoveWindow(*m_timelineViewPtr, panes.timeline);
    if (m_frameViewPtr->IsWindow())
        resizer.MoveWindow(*m_frameViewPtr, panes.stage);
    if (m_divider.IsWindow())
    {
        resizer.MoveWindow(m_divider, panes.divider);
        m_divider.SetDragLimit(panes.dragLimit, true);
    }
}

void ZANTimelineFrameView::SmoothUpdate()
{
    // The casts give the three different classes one pointer type, which the braced list needs.
    // UpdateWindow then paints pending areas at once.
    for (MJWnd* window : {static_cast<MJWnd*>(m_timelineViewPtr),
                          static_cast<MJWnd*>(m_frameViewPtr), static_cast<MJWnd*>(&m_divider)})
        if (window->IsWindow())
            window->UpdateWindow();
}

void ZANTimelineFrameView::UpdateResize()
{
    if (!IsWindow())
        return;
    MJSmoothResizer resizer(10, this);
    SmoothResize(GetClientRect(), resizer);
}

std::intptr_t ZANTimelineFrameView::OnNotify(unsigned id, MJNotifyHeader& header)
{
    // Notifications from the divider end here, and only a move has an effect. Those from other
    // controls go to the base class.
    if (id == ms_divider_id)
    {
        if (header.code == MJDividerControl::NotifyMove)
            UpdateDividerDrag();
        return 0;
    }
    return MJTypedWnd::OnNotify(id, header);
}

void ZANTimelineFrameView::UpdateDividerDrag()
{
    const MJDrawRect client = GetClientRect();
    // Too small for two panes: the chosen height stays as it was.
    if (client.Height() - ms_divider_height > 2 * ms_minimum_pane)
    {
        const MJDrawRect divider = ScreenToClient(m_divider.GetWindowRect());
        // The reverse of ComputePanes, where the timeline starts at the divider's bottom edge:
        // with a client bottom of 305 and a divider ending at 205, the new height is 100.
        m_timelineHeight = client.bottom - divider.bottom;
    }
    UpdateResize();
}

// Locks nest through m_lockCount, but the children are locked only by the outermost call. After
// three calls they hold one lock each, which the third UnlockUpdate releases.
void ZANTimelineFrameView::LockUpdate()
{
    if (m_lockCount++ != 0)
        return;
    if (m_childrenLocked)
    {
        m_frameViewPtr->UnlockUpdate();
        m_timelineViewPtr->UnlockUpdate();
    }
    m_frameViewPtr->LockUpdate();
    m_timelineViewPtr->LockUpdate();
    m_childrenLocked = true;
}

void ZANTimelineFrameView::UnlockUpdate()
{
    // An unlock without a matching lock is ignored, so the count cannot drop below zero.
    if (m_lockCount == 0 || --m_lockCount != 0)
        return;
    if (m_childrenLocked)
    {
        // The flag is cleared before the children are unlocked, so code reached from those calls
        // does not release them a second time.
        m_childrenLocked = false;
        m_frameViewPtr->UnlockUpdate();
        m_timelineViewPtr->UnlockUpdate();
    }
}

// The first taker ends the search. The map comes last so that grid, transform and zoom commands
// still reach the frame view when the active child does not handle them.
bool ZANTimelineFrameView::ProcessUINotification(MJUIEventNotification* notification)
{
    if (MJUINotificationTarget* child = GetActiveChild())
        if (child->ProcessUINotification(notification))
            return true;
    if (m_commandHandler->ProcessUINotification(notification))
        return true;
    return MJUIProcessEventMap(*this, ms_event_map, ms_event_map_total, notification);
}

void ZANTimelineFrameView::OnFrameEnableGridCommand(MJUIElement* element)
{
    m_frameViewPtr->OnFrameEnableGridCommand(element);
}

void ZANTimelineFrameView::OnFrameEnableGridUpdate(MJUIElement* element)
{
    m_frameViewPtr->OnFrameEnableGridUpdate(element);
}

// Both the command and the update handler translate ids here, so the item that sets a mode is also
// the one shown checked for it.
unsigned ZANTimelineFrameView::TransformModeOfCommand(int id)
{
    switch (id)
    {
    case FrameSource::ObjectTransformHandlesId:
        return 3;
    case FrameSource::DefinitionTransformHandlesId:
        return 4;
    case FrameSource::ShowStretchHandlesId:
        return 7;
    default:
        // No Transform Handles and the first Show Transform Handles alike.
        return 0;
    }
}

void ZANTimelineFrameView::OnFrameTransformModeCommand(MJUIElement* element)
{
    const unsigned mode = TransformModeOfCommand(element->GetId());
    // Choosing the mode already in force does nothing, which spares the frame view a needless
    // change.
    if (mode != m_frameViewPtr->GetTransformMode())
        m_frameViewPtr->SetTransformMode(mode);
}

void ZANTimelineFrameView::OnFrameTransformModeUpdate(MJUIElement* element)
{
    element->Enable(true);
    // The check follows the frame view's mode, not the last click, so it stays right when the mode
    // is changed elsewhere. In mode 7 only the stretch handles item is checked.
    element->SetCheck(
        TransformModeOfCommand(element->GetId()) == m_frameViewPtr->GetTransformMode() ? 1 : 0);
}

void ZANTimelineFrameView::OnWysiwygZoomChange(MJUIElement* element)
{
    m_frameViewPtr->OnWysiwygZoomChange(element);
}

void ZANTimelineFrameView::OnWysiwygZoomUpdate(MJUIElement* element)
{
    m_frameViewPtr->OnWysiwygZoomUpdate(element);
}

void ZANTimelineFrameView::OnWysiwygZoomCloseUp(MJUIElement* element)
{
    // Unlike the change and update handlers, this one forwards only while the frame view has a
    // window, as the list may close when that window is already gone.
    if (m_frameViewPtr->IsWindow())
        m_frameViewPtr->OnWysiwygZoomCloseUp(element);
}
