/*
 * Shows the actions of a frame, an instance or an object definition as a tree beside a tabbed pane
 * of triggers, action types or properties. SetContent stores what to show, makes the window if
 * needed and rebuilds the tree; a tree selection then sets the current action and tab, and
 * UpdateControl shows the matching pane. Model changes return through Update, which refreshes or
 * rebuilds the tree. The view is also the selection source of short-lived command handlers, so
 * their commands act on the tree's selection. Tree and palette objects live as long as the view,
 * while the other controls last from OnCreate to OnDestroy.
 */
#include "editor-basic/shell/ZANActionView.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "controls/MJDividerControl.h"
#include "editor-basic/shell/ZANActionCommandHandler.h"
#include "editor-basic/shell/ZANActionViewPaletteControl.h"
#include "editor-basic/shell/ZANActionViewTreeControl.h"
#include "editor-basic/shell/ZANBasicComponent.h"
#include "editor-basic/shell/ZANBasicOptions.h"
#include "editor-basic/shell/ZANClipboardCommandHandler.h"
#include "editor-core/host/MJWindowPlacement.h"
#include "editor-core/host/ZANComponentManager.h"
#include "editor-core/host/ZANEditorApp.h"
#include "editor-core/host/ZANHelpId.h"
#include "editor-core/model/ZANActionEditControl.h"
#include "editor-core/model/ZANActionList.h"
#include "editor-core/model/ZANFile.h"
#include "editor-core/model/ZANObjectInstanceUpdateHint.h"
#include "editor-core/model/ZANObjectUpdateHint.h"
#include "editor-core/model/ZANTimeline.h"
#include "editor-core/model/ZANTimelineUpdateHint.h"
#include "platform/controls/MJButton.h"
#include "platform/controls/MJButtonMessages.h"
#include "platform/controls/MJControlClasses.h"
#include "platform/controls/MJStatic.h"
#include "platform/controls/MJStaticMessages.h"
#include "platform/controls/MJTabCtrl.h"
#include "platform/controls/MJTabCtrlMessages.h"
#include "platform/draw/MJSystemTables.h"
#include "platform/gui/MJGuiStyles.h"
#include "platform/gui/MJMessageBeep.h"
#include "platform/gui/MJMessageQueue.h"
#include "platform/gui/MJPaintDC.h"
#include "platform/gui/MJWindowManager.h"
#include "ui/MJUIAcceleratorTable.h"
#include "ui/MJUIElement.h"
#include "ui/MJUIInitialiser.h"
#include "ui/MJUIManager.h"
#include "ui/MJUIStandardCommands.h"
#include "ui/MJUIToolBar.h"

// Besides registering the component, this GUID names the help topic for the view's own tabs in
// OnCommand.
const MJOSGUID ZANActionView::ms_class_GUID = {
    0x8D20300A, 0x793E, 0x4FD8, {0x99, 0xC5, 0xDF, 0x5A, 0xF1, 0x09, 0xDD, 0x7A}};
const char* const ZANActionView::ms_component_name = "Basic Action View";

namespace
{
const char* const ms_window_class = "ZANActionView";
const char* const ms_no_properties = "The %s action has no properties to set";
const MJDrawRect ms_initial_rect(100, 100, 700, 500);

using namespace MJUIStandardCommand;
const MJOSGUID ms_separator = {};
const MJUIInitialiser::ElementItem ms_toolbar_items[] = {
    {SourceGUID, EditCut},    {SourceGUID, EditCopy},      {SourceGUID, EditPaste},
    {SourceGUID, EditDelete}, {SourceGUID, EditDuplicate}, {ms_separator, 0},
    {SourceGUID, EditUndo},   {SourceGUID, EditRedo}};
} // namespace

void ZANActionView::RegisterObjectType(MJAutoInterface2<ZANComponentManager> manager)
{
    ZANRegisterBasicComponent(manager, ms_class_GUID, ZANComponentManager::ms_action_view_GUID,
                              ms_component_name, ms_priority, &ZANActionView::CreateInstance);
}

MJAutoInterface2<IMJUIComponent> ZANActionView::CreateInstance()
{
    return MJAutoInterface2<IMJUIComponent>(new ZANActionView());
}

// Tree and palette are made with the view and get their windows later, in OnCreate. Methods that
// may run without a window can therefore call m_tree without a null test, but must ask IsWindow
// before touching nodes.
ZANActionView::ZANActionView()
    : m_tree(std::make_unique<ZANActionViewTreeControl>(this)),
      m_palette(std::make_unique<ZANActionViewPaletteControl>(this))
{
}

ZANActionView::~ZANActionView()
{
    // The window goes first, while the members still exist: OnDestroy runs SetNoActions, which
    // uses the tree. The releases below matter for a view whose window was not there, since
    // content can be stored even when creating the window failed.
    if (IsWindow())
        DestroyWindow();
    m_currentAction = MJAutoInterface2<ZANAction>();
    DestroyEditControl();
    m_palette.reset();
    m_tree.reset();
    m_frame = MJAutoInterface2<ZANFrame>();
    m_instance = MJAutoInterface2<ZANObjectInstance>();
    m_object = MJAutoInterface2<ZANObject>();
    DetachObserved();
}

// The offered rectangle and id are ignored; the place comes from the saved options or the built-in
// rectangle.
bool ZANActionView::CreateComponentWindow(const MJDrawRect&, MJWnd* parent, unsigned)
{
    return Create(parent);
}

bool ZANActionView::Create()
{
    return Create(MJMessageQueue::GetMainWindow());
}

bool ZANActionView::Create(MJWnd* parent)
{
    // An existing window counts as success, so SetContent and ShowWindow can call this each time
    // without asking first.
    if (IsWindow())
        return true;
    // The class outlives a single window, so a later creation finds it here and must not register
    // it again.
    if (MJWindowManager::FindClass(ms_window_class) == nullptr)
    {
        MJWindowClass windowClass;
        windowClass.name = ms_window_class;
        MJWindowManager::RegisterClass(windowClass);
    }
    MJCreateParams params;
    params.className = ms_window_class;
    params.text = "Actions";
    params.style = MJWS::ClipChildren | MJWS::Caption | MJWS::SysMenu | MJWS::ThickFrame;
    params.exStyle = MJWSEx::ToolWindow;
    params.rect = ms_initial_rect;
    params.parent = parent;
    if (MJAutoInterface2<ZANBasicOptions> options = ZANBasicOptions::Get())
    {
        // The saved placement is corrected before it overrides the initial rectangle, so that a
        // window closed while minimised or now lying off the screen can still be reached.
        MJWindowPlacement placement = options->GetActionViewPlacement();
        placement.NotMinimized();
        placement.MakeVisible(MJDrawSize(50, 50));
        placement.ModifyCreateStruct(params);
        // The width has to be loaded before the window is made, because OnCreate ends with a
        // layout that uses it.
        m_treeWidth = options->GetActionTreeWidth();
    }
    return MJWnd::Create(params);
}

void ZANActionView::ShowWindow()
{
    if (Create())
        MJWnd::ShowWindow(MJShow::Show);
}

void ZANActionView::HideWindow()
{
    if (IsWindow())
        MJWnd::ShowWindow(MJShow::Hide);
}

void ZANActionView::CreateToolBar()
{
    auto toolbar = std::make_unique<MJUIToolBar>();
    // The toolbar is optional. If this fails, m_toolbar stays null, OnCreate carries on, and
    // UpdateResize leaves the toolbar out.
    if (!toolbar->Create(this, MJDrawRect(0, 0, 10, 10), ms_toolbar_id))
        return;
    // Toolbar commands go to a separate target, which tries the view first and can pass Undo and
    // Redo on to the rest of the application.
    toolbar->SetOwnerNotificationTarget(&m_toolbarTarget);
    toolbar->ShowWindow(MJShow::Show);
    MJUIInitialiser::AddElements(toolbar.get(), -1, ms_toolbar_items,
                                 static_cast<int>(std::size(ms_toolbar_items)));
    m_toolbar = std::move(toolbar);
}

// Returning -1 abandons the window. The controls are made with a token rectangle, since
// UpdateResize gives them their real places once they all exist.
int ZANActionView::OnCreate(MJCreateParams& params)
{
    if (MJTypedWnd::OnCreate(params) == -1)
        return -1;
    MJRegisterControlClasses();
    const MJDrawRect small(0, 0, 10, 10);
    CreateToolBar();
    if (!m_tree->Create(small, this, ms_tree_id))
        return -1;
    m_divider = std::make_unique<MJDividerControl>();
    if (!m_divider->CreateDivider(this, small, ms_divider_id))
        return -1;
    m_divider->SetDirection(MJDividerControl::DirectionVertical);
    m_divider->SetMode(MJDividerControl::ModeRaised);
    m_tab = std::make_unique<MJTabCtrl>();
    if (!m_tab->Create(MJWS::Child | MJWS::Visible | MJWS::ClipSiblings, small, this, ms_tab_id))
        return -1;
    // The tabs are filled before the measurement below, so that it takes their label row into
    // account.
    m_currentTab = ActionsTab;
    UpdateTabControl();
    MJDrawRect frame(0, 0, 0, 0);
    // The argument 1 asks for the outer rectangle around a given display area, the reverse of the
    // 0 in UpdateResize. Starting from an empty rectangle, the result is the tab control's own
    // frame: (-4, -24, 4, 4), for example, means 8 across and 28 down.
    m_tab->SendMessage(MJTCM::AdjustRect, 1, reinterpret_cast<std::intptr_t>(&frame));
    m_minimumSize.cx += frame.Width() + 10;
    m_minimumSize.cy += frame.Height() + 10;
    if (!m_palette->Create(this, small, ms_palette_id))
        return -1;
    m_close = std::make_unique<MJButton>();
    m_help = std::make_unique<MJButton>();
    if (!m_close->Create("Close", MJWS::Child | MJWS::Visible | MJBS::PushButton, small, this,
                         ms_close_id) ||
        !m_help->Create("&Help", MJWS::Child | MJWS::Visible | MJBS::PushButton, small, this,
                        ms_help_id))
        return -1;
    m_static = std::make_unique<MJStatic>();
    if (!m_static->Create("", MJWS::Child | MJSS::NoPrefix, small, this, ms_static_id))
        return -1;
    // The layout moves the buttons and the static text without testing them, so it has to wait
    // until the last control has been made.
    UpdateResize();
    UpdateControl();
    return 0;
}

void ZANActionView::OnDestroy()
{
    MJTypedWnd::OnDestroy();
    // Runs while the tree window can still be emptied and the property page can still be taken
    // down by the view itself.
    SetNoActions();
    if (MJAutoInterface2<ZANBasicOptions> options = ZANBasicOptions::Get())
    {
        MJWindowPlacement placement;
        // The placement must be read now, while there is still a window to read it from. It is
        // saved with the tree width for the next Create.
        placement.SetFromWindow(this);
        options->SetActionViewPlacement(placement);
        options->SetActionTreeWidth(m_treeWidth);
        options->Save();
    }
    // With m_tab null again, UpdateResize, UpdateControl and UpdateTabControl return at once if
    // they are called between this window and the next. Tree and palette are kept, as the
    // constructor made them for the whole life of the view.
    m_static.reset();
    m_help.reset();
    m_close.reset();
    m_tab.reset();
    m_divider.reset();
    m_toolbar.reset();
}

void ZANActionView::OnSize(MJSizeKind kind, MJDrawSize size)
{
    MJTypedWnd::OnSize(kind, size);
    UpdateResize();
}

std::intptr_t ZANActionView::WindowProc(MJMessage& msg)
{
    if (msg.message == MJMsg::GetMinMaxInfo && msg.data != 0)
    {
        auto* info = reinterpret_cast<MJMinMaxInfo*>(msg.data);
        // The smallest size covers the fixed parts, the current property page and the frame on
        // both sides. With a minimum of 300, a page 200 wide and a frame of 4, the window cannot
        // be dragged below 508.
        info->minTrackSize.cx =
            m_minimumSize.cx + m_editControlSize.cx + 2 * MJGetSystemMetric(MJSysMetric::CxFrame);
        info->minTrackSize.cy =
            m_minimumSize.cy + m_editControlSize.cy + 2 * MJGetSystemMetric(MJSysMetric::CyFrame);
        return 0;
    }
    return MJTypedWnd::WindowProc(msg);
}

bool ZANActionView::OnEraseBkgnd(MJDC&)
{
    // Claims the background as erased. OnPaint fills the whole client area, so erasing it first
    // would only add flicker.
    return true;
}

void ZANActionView::OnPaint()
{
    MJPaintDC dc(*this);
    const MJDrawRect client = GetClientRect();
    // The window has the ClipChildren style, so this fill reaches the gaps between the controls
    // and does not paint over them.
    dc.FillSolidRect(client, MJGetSysColour(MJSysColour::BtnFace));
    // An etched line under the toolbar.
    dc.FillSolidRect(MJDrawRect(client.left, client.top + ms_toolbar_height, client.right,
                                client.top + ms_toolbar_height + 1),
                     MJGetSysColour(MJSysColour::BtnShadow));
    dc.FillSolidRect(MJDrawRect(client.left, client.top + ms_toolbar_height + 1, client.right,
                                client.top + ms_toolbar_height + 2),
                     MJGetSysColour(MJSysColour::BtnHighlight));
}

void ZANActionView::UpdateResize()
{
    // Size messages can arrive while OnCreate is still making the controls; until the tab control
    // exists there is nothing to lay out.
    if (!IsWindow() || !m_tab)
        return;
    const MJDrawRect r = GetClientRect();
    m_toolbarRect = MJDrawRect(r.left, r.top, r.right, r.top + ms_toolbar_height);
    const int largest = r.right - r.left - m_editControlSize.cx - 3 * ms_side_border;
    // The lower bound is applied last and wins in a narrow window. If largest is 90 and the
    // minimum is, say, 120, a stored width of 200 becomes 90 and then 120, and the pane on the
    // right gives way.
    m_treeWidth = std::min(m_treeWidth, largest);
    m_treeWidth = std::max(m_treeWidth, ms_minimum_tree_control_width);
    const int top = r.top + ms_toolbar_height + ms_top_border;
    const int bottom = r.bottom - (2 * ms_button_border + ms_button_size.cy);
    m_treeRect =
        MJDrawRect(r.left + ms_side_border, top, r.left + ms_side_border + m_treeWidth, bottom);
    m_dividerRect = MJDrawRect(m_treeRect.right, top, m_treeRect.right + ms_divider_width, bottom);
    m_tabRect = MJDrawRect(m_dividerRect.right, top, r.right - ms_side_border, bottom);
    m_editRect = m_tabRect;
    // The argument 0 turns the tab control's outer rectangle into its display area. Static text,
    // property page and palette all get this same rectangle, which works because UpdateControl
    // shows one of them at a time.
    m_tab->SendMessage(MJTCM::AdjustRect, 0, reinterpret_cast<std::intptr_t>(&m_editRect));
    m_editRect =
        MJDrawRect(m_editRect.left + ms_extra_tab_border, m_editRect.top + ms_extra_tab_border,
                   m_editRect.right - ms_extra_tab_border, m_editRect.bottom - ms_extra_tab_border);
    // The buttons are placed from the right edge inwards: Help first, then Close measured from
    // Help's left side.
    const int buttonBottom = r.bottom - ms_button_border;
    const MJDrawRect help(r.right - ms_side_border - ms_button_size.cx,
                          buttonBottom - ms_button_size.cy, r.right - ms_side_border, buttonBottom);
    const MJDrawRect close(help.left - ms_button_border - ms_button_size.cx, help.top,
                           help.left - ms_button_border, buttonBottom);
    if (m_toolbar)
        m_toolbar->MoveWindow(m_toolbarRect);
    m_tree->MoveWindow(m_treeRect);
    m_divider->MoveWindow(m_dividerRect);
    m_tab->MoveWindow(m_tabRect);
    m_close->MoveWindow(close);
    m_help->MoveWindow(help);
    m_static->MoveWindow(m_editRect);
    if (m_editControl && m_editControl->GetWindow() != nullptr)
        m_editControl->GetWindow()->MoveWindow(m_editRect);
    m_palette->MoveWindow(m_editRect);
    // The divider moves between the narrowest tree and the widest.
    MJDrawRect limit = m_dividerRect;
    // The limit widens the divider's rectangle by the room on each side. A tree 200 wide with a
    // minimum of 120 and a largest width of 350 may move 80 to the left and 150 to the right. The
    // zero bound covers a window too narrow for the minimum, where the right-hand room would be
    // negative.
    limit.left -= std::max(0, m_treeWidth - ms_minimum_tree_control_width);
    limit.right += std::max(0, largest - m_treeWidth);
    m_divider->SetDragLimit(limit, true);
    Invalidate();
}

void ZANActionView::OnDividerMove()
{
    const MJDrawRect divider = ScreenToClient(m_divider->GetWindowRect());
    // Reverses the layout, where the divider starts at the client's left edge plus the side border
    // plus the tree width. A divider at 210 with a border of 8 means a width of 202. UpdateResize
    // then applies the bounds again.
    m_treeWidth = divider.left - GetClientRect().left - ms_side_border;
    UpdateResize();
}

// The shared path of the methods that set content. They pass empty references for whatever does
// not apply, so nothing of the previous content survives.
void ZANActionView::SetContent(ActionType type, MJAutoInterface2<ZANFrame> frame,
                               MJAutoInterface2<ZANObjectInstance> instance,
                               MJAutoInterface2<ZANObject> object, ZANActionList* list,
                               ZANTimeline* timeline, ZANFile* file)
{
    m_actionType = type;
    m_frame = std::move(frame);
    m_instance = std::move(instance);
    m_object = std::move(object);
    m_actionList = list;
    m_timeline = timeline;
    // Dropped before UpdateTabControl runs below, which then removes the properties tab and falls
    // back to the actions tab if that was the one showing.
    m_currentAction = MJAutoInterface2<ZANAction>();
    // A bare action list comes without a file, so the file observed until now is left attached.
    if (type != ActionListActions)
    {
        DetachObserved();
        if (file != nullptr)
            AttachObserved(file);
    }
    // Without a window the content remains stored, but the tree is not filled.
    if (!Create())
        return;
    UpdateTabControl();
    m_tree->RebuildImageList();
    UpdateTree(true);
    ShowWindow();
}

void ZANActionView::SetNoActions()
{
    m_actionType = NoActions;
    m_frame = MJAutoInterface2<ZANFrame>();
    m_instance = MJAutoInterface2<ZANObjectInstance>();
    m_object = MJAutoInterface2<ZANObject>();
    m_actionList = nullptr;
    m_timeline = nullptr;
    m_currentAction = MJAutoInterface2<ZANAction>();
    HideWindow();
    DetachObserved();
    DestroyEditControl();
    // The tree object exists before its window does, and nodes can be deleted only when there is a
    // window.
    if (m_tree->IsWindow())
        m_tree->DeleteAllNodes();
}

void ZANActionView::SetActionListActions(ZANActionList* list)
{
    SetContent(ActionListActions, {}, {}, {}, list, nullptr, nullptr);
}

void ZANActionView::SetFrameActions(MJAutoInterface2<ZANFrame> frame)
{
    // The file is read in a statement of its own because the call below moves the frame away, and
    // the order in which arguments are evaluated is not fixed.
    ZANFile* file = frame && frame->GetTimeline() ? frame->GetTimeline()->GetFile() : nullptr;
    SetContent(FrameActions, std::move(frame), {}, {}, nullptr, nullptr, file);
}

void ZANActionView::SetInstanceEventActions(MJAutoInterface2<ZANObjectInstance> instance)
{
    ZANFile* file =
        instance && instance->GetTimeline() ? instance->GetTimeline()->GetFile() : nullptr;
    SetContent(InstanceEventActions, {}, std::move(instance), {}, nullptr, nullptr, file);
}

void ZANActionView::SetObjectEventActions(MJAutoInterface2<ZANObject> object)
{
    ZANFile* file = object ? &object->GetFile() : nullptr;
    SetContent(ObjectEventActions, {}, {}, std::move(object), nullptr, nullptr, file);
}

void ZANActionView::SetTimelineActions(ZANTimeline* timeline)
{
    SetContent(TimelineActions, {}, {}, {}, nullptr, timeline,
               timeline != nullptr ? timeline->GetFile() : nullptr);
}

void ZANActionView::SetFileActions(ZANFile* file)
{
    SetContent(FileActions, {}, {}, {}, nullptr, nullptr, file);
}

void ZANActionView::SelectAction(MJAutoInterface2<ZANAction> action)
{
    // False replaces the present tree selection instead of extending it; SetSelection uses the
    // same argument to select several items.
    m_tree->SelectAction(action.Get(), false);
}

void ZANActionView::SelectInstanceEvent(MJAutoInterface2<ZANObjectInstance> instance, int index)
{
    m_tree->SelectInstanceEvent(instance.Get(), index, false);
}

void ZANActionView::SelectObjectEvent(MJAutoInterface2<ZANObject> object, int index)
{
    m_tree->SelectObjectEvent(object.Get(), index, false);
}

// Collects what the hints require and acts once after the loop, so a command with many hints
// rebuilds the tree a single time. A mere change to an action refreshes its own node and keeps the
// rest of the tree.
void ZANActionView::Update(const MJEditor::MJUpdateHintList& hints)
{
    bool rebuild = false;
    for (int i = 0; i < hints.GetTotalHints(); ++i)
    {
        bool reversed = false;
        const MJEditor::MJUpdateHint* hint = hints.GetHint(i, reversed);
        if (const auto* action = dynamic_cast<const ZANActionUpdateHint*>(hint))
        {
            if (action->GetType() == ZANActionUpdateHint::ActionChanged)
            {
                if (ZANActionViewTreeControl::NodeItem* node =
                        m_tree->FindActionNode(action->GetAction().Get()))
                    m_tree->RefreshActionNode(node);
            }
            else
                rebuild = true;
        }
        else if (const auto* instance = dynamic_cast<const ZANObjectInstanceUpdateHint*>(hint))
        {
            if (m_instance && instance->GetObjectInstance().Get() == m_instance.Get())
                rebuild = true;
        }
        else if (const auto* timeline = dynamic_cast<const ZANTimelineUpdateHint*>(hint))
        {
            if (m_instance && timeline->GetObjectInstance().Get() == m_instance.Get())
            {
                // Undo delivers the same hint marked as reversed, so undoing an insertion counts
                // as a removal, and undoing a removal does not.
                const bool removed =
                    (timeline->GetType() == ZANTimelineUpdateHint::InstanceRemoved && !reversed) ||
                    (timeline->GetType() == ZANTimelineUpdateHint::InstanceInserted && reversed);
                // The instance shown has left its timeline: it stays shown
                // until other content is set, and nothing else is read.
                if (removed)
                    return;
            }
        }
        else if (const auto* object = dynamic_cast<const ZANObjectUpdateHint*>(hint))
        {
            // The object is not compared with the one shown: a handler change on any definition in
            // the hints causes a rebuild.
            if (object->GetType() == ZANObjectUpdateHint::EventHandlerInserted ||
                object->GetType() == ZANObjectUpdateHint::EventHandlerRemoved ||
                object->GetType() == ZANObjectUpdateHint::EventHandlerChanged)
                rebuild = true;
        }
    }
    // The view holds a reference, so an action taken out of the model still exists and has to be
    // asked whether it was removed.
    if (m_currentAction && m_currentAction->TestRemoved(true))
    {
        m_currentAction = MJAutoInterface2<ZANAction>();
        // With no current action the properties tab has no index, so this call moves the view to
        // the actions tab. UpdateControl must follow it, because on that tab it destroys the edit
        // control of the removed action.
        UpdateTabControl();
        UpdateControl();
        UpdateTree(false);
    }
    else if (rebuild)
        UpdateTree(false);
    // Comes last because the steps above may have destroyed or replaced the control; one that
    // remains sees the hints after the tree is up to date.
    if (m_editControl)
        m_editControl->Update(hints);
}

void ZANActionView::UpdateTree(bool select)
{
    if (!m_tree->IsWindow())
        return;
    // Deleting and adding nodes can change the selection. While the lock is held, UpdateControl
    // returns early, so the panes are not rebuilt for passing states of the tree.
    LockUpdate();
    // The expand state must be captured before the nodes go and restored after the new ones are
    // in, or each rebuild would collapse what the user had opened.
    const auto state = m_tree->CaptureExpandState();
    m_tree->DeleteAllNodes();
    ZANActionViewTreeControl::NodeItem* root = nullptr;
    switch (m_actionType)
    {
    case FrameActions:
        root = m_tree->AddFrameNode(m_frame, MJTVI::Root, MJTVI::Last);
        break;
    case InstanceEventActions:
        root = m_tree->AddInstanceNode(m_instance, MJTVI::Root, MJTVI::Last);
        break;
    case ObjectEventActions:
        root = m_tree->AddObjectNode(m_object, MJTVI::Root, MJTVI::Last);
        break;
    // Other kinds of content add no nodes, so root stays null and nothing is selected below.
    default:
        break;
    }
    m_tree->RestoreExpandState(state);
    UnlockUpdate();
    // Done after the unlock, so the selection reaches the panes at once. With select false, a
    // selection that is present after the rebuild is kept.
    if (root != nullptr && (select || m_tree->GetSelectionCount() == 0))
        m_tree->SelectFirstAction(root, true);
}

void ZANActionView::UnlockUpdate()
{
    // Locks nest: of two, the first release takes the count from 2 to 1 and does nothing, the
    // second reaches 0 and updates. A release without a lock is ignored and cannot push the count
    // below zero.
    if (m_lockCount > 0 && --m_lockCount == 0)
        UpdateControl();
}

void ZANActionView::UpdateControl()
{
    // Set before the test, so a call that is turned away by the lock or a missing window leaves a
    // note that an update is due; getting past the test clears it.
    m_updatePending = true;
    if (m_lockCount > 0 || !IsWindow() || !m_tab)
        return;
    m_updatePending = false;
    const int index = TabIndexFromSelection(m_currentTab);
    if (index >= 0 && index < static_cast<int>(m_tab->SendMessage(MJTCM::GetItemCount)))
        m_tab->SendMessage(MJTCM::SetCurSel, static_cast<std::uintptr_t>(index));
    if (m_currentTab == PropertiesTab)
    {
        // Must run before the choice between page and text, since it decides whether there is a
        // page window. When there is none, the static text takes its place with the message set
        // there.
        UpdateActionEditControl();
        const bool shown = m_editControl && m_editControl->GetWindow() != nullptr;
        if (shown)
            m_editControl->GetWindow()->ShowWindow(MJShow::ShowNA);
        m_static->ShowWindow(shown ? MJShow::Hide : MJShow::ShowNA);
        m_palette->ShowWindow(MJShow::Hide);
        return;
    }
    // On the other tabs the page is hidden but kept as long as there is a current action, so
    // switching back to the properties tab can use it again.
    if (m_editControl && m_editControl->GetWindow() != nullptr)
        m_editControl->GetWindow()->ShowWindow(MJShow::Hide);
    if (!m_currentAction)
        DestroyEditControl();
    m_static->ShowWindow(MJShow::Hide);
    if (m_currentTab == TriggersTab)
    {
        // The palette lists events of the definition: those it offers to its instances when an
        // instance is shown, and its own when the definition itself is shown.
        if (m_actionType == InstanceEventActions && m_instance)
            m_palette->ShowInstanceEvents(m_instance->GetObjectA());
        else if (m_actionType == ObjectEventActions && m_object)
            m_palette->ShowObjectEvents(m_object);
    }
    else
        m_palette->ShowActionTypes();
    // ShowNA shows the window without activating it, so the keyboard focus stays where the user is
    // working, for example in the tree.
    m_palette->ShowWindow(MJShow::ShowNA);
}

// Gives -1 for a tab that is absent. Content with events has triggers at 0, actions at 1 and
// properties at 2; other content has actions at 0 and properties at 1. The numbers must agree with
// the order in which UpdateTabControl writes the labels.
int ZANActionView::TabIndexFromSelection(TabSelection tab) const
{
    const bool triggers =
        m_actionType == InstanceEventActions || m_actionType == ObjectEventActions;
    switch (tab)
    {
    case TriggersTab:
        return triggers ? 0 : -1;
    case ActionsTab:
        return triggers ? 1 : 0;
    case PropertiesTab:
        return m_currentAction ? (triggers ? 2 : 1) : -1;
    }
    return -1;
}

ZANActionView::TabSelection ZANActionView::SelectionFromTabIndex(int index) const
{
    // Finds the tab by trying the forward mapping, which keeps the numbering in one place. For a
    // frame with a current action, index 1 fails for triggers (-1) and actions (0) and matches
    // properties (1).
    for (TabSelection tab : {TriggersTab, ActionsTab, PropertiesTab})
        if (TabIndexFromSelection(tab) == index)
            return tab;
    return ActionsTab;
}

void ZANActionView::SetTabLabel(int index, const std::string& text)
{
    MJTCItem item;
    item.mask = MJTCIF::Text;
    item.text = text;
    // Relabels a tab that exists and otherwise adds one, so labels have to be written from left to
    // right without gaps.
    if (index < static_cast<int>(m_tab->SendMessage(MJTCM::GetItemCount)))
        m_tab->SendMessage(MJTCM::SetItem, static_cast<std::uintptr_t>(index),
                           reinterpret_cast<std::intptr_t>(&item));
    else
        m_tab->SendMessage(MJTCM::InsertItem, static_cast<std::uintptr_t>(index),
                           reinterpret_cast<std::intptr_t>(&item));
}

void ZANActionView::UpdateTabControl()
{
    if (!m_tab)
        return;
    int index = 0;
    if (m_actionType == InstanceEventActions || m_actionType == ObjectEventActions)
        SetTabLabel(index++, "Triggers");
    SetTabLabel(index++, "Actions");
    if (m_currentAction)
        SetTabLabel(index++,
                    static_cast<const char*>(m_currentAction->GetObjectFactory().GetName()));
    // Removes surplus tabs at the first unused index, as the ones behind it move up. Going from an
    // instance with a current action to a frame without one leaves index at 1 with three tabs, and
    // tab 1 is deleted twice.
    while (static_cast<int>(m_tab->SendMessage(MJTCM::GetItemCount)) > index)
        m_tab->SendMessage(MJTCM::DeleteItem, static_cast<std::uintptr_t>(index));
    // The tab that was showing may just have disappeared. The actions tab exists for every kind of
    // content, so it is the fallback, and the index sent below cannot be -1.
    if (TabIndexFromSelection(m_currentTab) < 0)
        m_currentTab = ActionsTab;
    m_tab->SendMessage(MJTCM::SetCurSel,
                       static_cast<std::uintptr_t>(TabIndexFromSelection(m_currentTab)));
}

void ZANActionView::OnTabSelChange()
{
    // Changes the pane alone; the current action stays, so its properties tab remains available.
    m_currentTab = SelectionFromTabIndex(static_cast<int>(m_tab->SendMessage(MJTCM::GetCurSel)));
    UpdateControl();
}

void ZANActionView::OnActionTreeSelChanged()
{
    const std::vector<ZANActionViewTreeControl::NodeItem*> nodes = m_tree->GetSelectedNodes();
    // These are the values for an empty or multiple selection, and also for a frame or event node,
    // where adding an action is the next likely step.
    m_currentTab = ActionsTab;
    m_currentAction = MJAutoInterface2<ZANAction>();
    if (nodes.size() == 1)
    {
        switch (nodes.front()->kind)
        {
        case ZANActionViewTreeControl::ObjectInstance:
        case ZANActionViewTreeControl::Object:
            m_currentTab = TriggersTab;
            break;
        case ZANActionViewTreeControl::Action:
            m_currentTab = PropertiesTab;
            m_currentAction = nodes.front()->action;
            break;
        default:
            break;
        }
    }
    // The tabs come first: the properties tab must have been added or removed before UpdateControl
    // looks up the index to select.
    UpdateTabControl();
    UpdateControl();
}

void ZANActionView::DestroyEditControl()
{
    // The window is destroyed before the reference to its control is dropped. The IsWindow test
    // covers a page whose window has already gone.
    if (m_editControl && m_editControl->GetWindow() != nullptr &&
        m_editControl->GetWindow()->IsWindow())
        m_editControl->GetWindow()->DestroyWindow();
    m_editControl.Reset();
}

void ZANActionView::UpdateActionEditControl()
{
    if (!m_currentAction)
    {
        DestroyEditControl();
        m_static->SetWindowText("");
        return;
    }
    // The present control is passed in by reference, and the call decides what it holds
    // afterwards. False means that the action has no properties: the control is dropped, which
    // also ends the method at the test below.
    if (!m_currentAction->CreateEditControl(m_editControl))
    {
        DestroyEditControl();
        MJString text;
        text.Format(ms_no_properties,
                    static_cast<const char*>(m_currentAction->GetObjectFactory().GetName()));
        m_static->SetWindowText(static_cast<const char*>(text));
    }
    if (!m_editControl || !m_editControl->Create(this, GetObserved()))
        return;
    MJWnd* window = m_editControl->GetWindow();
    if (window == nullptr)
        return;
    // The size the page has when created is taken as the size it needs. It is kept because the
    // smallest window size and the widest tree are both worked out from it.
    const MJDrawRect rect = window->GetWindowRect();
    m_editControlSize = MJDrawSize(rect.Width(), rect.Height());
    // Positive values are what the pane lacks. A page of 300 by 200 in a pane of 260 by 220 gives
    // 40 and -20, so the window grows by 40 in width and keeps its height. Resizing it brings on
    // the layout, which then places the page.
    const int missingX = m_editControlSize.cx - m_editRect.Width();
    const int missingY = m_editControlSize.cy - m_editRect.Height();
    if (missingX <= 0 && missingY <= 0)
        window->MoveWindow(m_editRect);
    else
    {
        MJDrawRect own = GetWindowRect();
        own.right += std::max(0, missingX);
        own.bottom += std::max(0, missingY);
        MoveWindow(own);
    }
    // The page windows lie above the tab control.
    m_tab->SetWindowPos(MJZPlace::Bottom, nullptr, MJDrawRect(),
                        MJSWP::NoMove | MJSWP::NoSize | MJSWP::NoActivate);
    // An edit control need not take commands. One that does is linked to the view, which offers
    // notifications to its active child first.
    if (auto* target = dynamic_cast<MJUINotificationTarget*>(m_editControl.Get()))
        target->SetParentTarget(this);
}

bool ZANActionView::InsertAction(int typeIndex)
{
    // The view serves as the handler's selection source, so the action goes to the place selected
    // in the tree and is then selected there through SetSelection.
    ZANActionCommandHandler handler(this);
    if (handler.InsertAction(typeIndex))
        return true;
    MJMessageBeep(MJBeepSound::Exclamation);
    return false;
}

bool ZANActionView::InsertInstanceEventHandler(MJAutoInterface2<ZANObject> object, int eventIndex)
{
    ZANActionCommandHandler handler(this);
    if (handler.InsertInstanceEventHandler(std::move(object), eventIndex))
        return true;
    MJMessageBeep(MJBeepSound::Exclamation);
    return false;
}

bool ZANActionView::InsertObjectEventHandler(MJAutoInterface2<ZANObject> object, int eventIndex)
{
    ZANActionCommandHandler handler(this);
    if (handler.InsertObjectEventHandler(std::move(object), eventIndex))
        return true;
    MJMessageBeep(MJBeepSound::Exclamation);
    return false;
}

bool ZANActionView::ProcessUINotification(MJUIEventNotification* notification)
{
    // The property page, once it has made itself the active child.
    if (MJUINotificationTarget* page = GetActiveChild())
        if (page->ProcessUINotification(notification))
            return true;
    // Comes after the page, so a command the page has answered, such as Delete in one of its
    // fields, does not also act on the actions selected in the tree.
    ZANActionCommandHandler handler(this);
    if (handler.ProcessEventMap(notification))
        return true;
    // Delete, Cut, Copy, Paste and Duplicate over the tree's selection.
    ZANClipboardCommandHandler clipboard(this);
    return clipboard.ProcessEventMap(notification);
}

bool ZANActionView::ToolBarTarget::ProcessUINotification(MJUIEventNotification* notification)
{
    if (m_view.ProcessUINotification(notification))
        return true;
    const MJUIElement* element = notification != nullptr ? notification->GetElement() : nullptr;
    // Element ids are unique only within one source, so the GUID is tested along with the id. Undo
    // and Redo that the view did not answer go on to the application's targets; other commands
    // stop here.
    if (element == nullptr || element->GetSourceGUID() != SourceGUID ||
        (element->GetId() != EditUndo && element->GetId() != EditRedo))
        return false;
    MJUIManager* manager = MJUIManager::GetManager();
    return manager != nullptr && manager->NotifyTargets(notification);
}

bool ZANActionView::PreTranslateMessage(MJMessage& msg)
{
    MJUIAcceleratorTable* table = MJUIManager::GetAccelerationTable();
    if (table == nullptr || !IsWindow())
        return false;
    MJWnd* focus = MJWindowManager::GetFocus();
    // Shortcuts are translated only while the focus is in this window or one of its children.
    // Otherwise false lets the message take its normal way, and typing elsewhere does not edit the
    // tree.
    if (focus == nullptr || (focus != this && !IsChild(focus)))
        return false;
    return table->TranslateMessage(msg);
}

// One type is reported for all items, set anew by each node, so it suits a selection of a single
// kind. The event index is filled in for event nodes alone.
void ZANActionView::GetSelection(SelectionItemType& type, SelectionItems& items)
{
    items.clear();
    type = SelectionItemNone;
    const std::vector<ZANActionViewTreeControl::NodeItem*> nodes = m_tree->GetSelectedNodes();
    items.reserve(nodes.size());
    for (const ZANActionViewTreeControl::NodeItem* node : nodes)
    {
        SelectionItem item;
        switch (node->kind)
        {
        case ZANActionViewTreeControl::Frame:
            type = SelectionItemFrame;
            item.frame = node->frame;
            break;
        case ZANActionViewTreeControl::ObjectInstance:
            type = SelectionItemInstance;
            item.instance = node->instance;
            break;
        case ZANActionViewTreeControl::InstanceEvent:
            type = SelectionItemInstanceEvent;
            item.instance = node->instance;
            item.eventIndex = node->index;
            break;
        case ZANActionViewTreeControl::Object:
            type = SelectionItemObject;
            item.object = node->object;
            break;
        case ZANActionViewTreeControl::ObjectEvent:
            type = SelectionItemObjectEvent;
            item.object = node->object;
            item.eventIndex = node->index;
            break;
        case ZANActionViewTreeControl::Action:
            type = SelectionItemAction;
            item.action = node->action;
            break;
        // A node of another kind makes the whole selection count as empty, including items already
        // collected, so no command acts on a part of it.
        default:
            type = SelectionItemNone;
            items.clear();
            return;
        }
        items.push_back(std::move(item));
    }
}

void ZANActionView::SetSelection(SelectionItemType type, SelectionItems& items)
{
    // The first item replaces the tree's selection and the following ones extend it. A type other
    // than these three returns at the first item and leaves the selection as it was.
    bool extend = false;
    for (const SelectionItem& item : items)
    {
        if (type == SelectionItemObjectEvent)
            m_tree->SelectObjectEvent(item.object.Get(), item.eventIndex, extend);
        else if (type == SelectionItemInstanceEvent)
            m_tree->SelectInstanceEvent(item.instance.Get(), item.eventIndex, extend);
        else if (type == SelectionItemAction)
            m_tree->SelectAction(item.action.Get(), extend);
        else
            return;
        extend = true;
    }
}

std::intptr_t ZANActionView::OnCommand(unsigned id, unsigned code, MJWindowHandle control)
{
    if (code == MJBN::Clicked && id == ms_close_id)
    {
        // Closing destroys the window, which saves its placement and clears the content through
        // OnDestroy. The view itself remains, and the next SetContent or ShowWindow makes a new
        // window.
        DestroyWindow();
        return 0;
    }
    if (code == MJBN::Clicked && id == ms_help_id)
    {
        // The view's own help has page 1 for triggers and page 0 for the rest. With an action's
        // properties showing, the topic is taken from that action's type instead.
        ZANHelpId help{ms_class_GUID, m_currentTab == TriggersTab ? 1 : 0};
        if (m_currentTab == PropertiesTab && m_currentAction)
            help = ZANHelpId{m_currentAction->GetObjectFactory().GetGUID(), 0};
        if (ZANEditorApp* app = ZANGetEditorApp())
            if (MJAutoInterface2<IZANMainFrame> frame = app->GetMainFrame())
                frame->ShowHelp(help);
        return 0;
    }
    return MJTypedWnd::OnCommand(id, code, control);
}

std::intptr_t ZANActionView::OnNotify(unsigned id, MJNotifyHeader& header)
{
    // The sender's handle is checked as well as the id, and m_tab is tested first because it is
    // null outside the time between OnCreate and OnDestroy.
    if (id == ms_tab_id && m_tab && header.from == m_tab->GetHandle() &&
        header.code == MJTCN::SelChange)
    {
        OnTabSelChange();
        return 0;
    }
    // A code of 0 from the tree is treated as a change of its selection; its other codes go to the
    // base class.
    if (id == ms_tree_id && header.code == 0)
    {
        OnActionTreeSelChanged();
        return 0;
    }
    if (id == ms_divider_id && header.code == MJDividerControl::NotifyMove)
    {
        OnDividerMove();
        return 0;
    }
    return MJTypedWnd::OnNotify(id, header);
}
