/*
 * Edits a button object by showing one of its states at a time in a nested timeline view, with a
 * row of tabs to choose the state and a check box for the automatic mask. The button holds the
 * current state: a tab click sets it there, and the button's state selection reports back through
 * Update, which moves the view and the tab. Property changes and copies between states run as
 * commands on the file's undo list. The button and the window may arrive in either order, so the
 * code tests for both before it touches the tabs or the box.
 */
#include "basic-objects/objects/ZANButtonEditControl.h"

#include <iterator>

#include "basic-objects/objects/ZANBasicObjectsModule.h"
#include "basic-objects/objects/ZANButtonObject.h"
#include "basic/MJCommand.h"
#include "editor-core/model/ZANFile.h"
#include "editor-core/model/ZANObjectInstance.h"
#include "editor-core/model/ZANObjectUpdateHint.h"
#include "editor-core/model/ZANOleDataSource.h"
#include "editor-core/model/ZANPointerMap.h"
#include "editor-core/model/ZANUndoList.h"
#include "editor-core/vector/IZANViews.h"
#include "platform/controls/MJButtonMessages.h"
#include "ui/MJUIElementMenu.h"
#include "ui/MJUIManager.h"

// {85D1E3CF-B782-40B2-985C-935AA9039500}
const MJOSGUID ZANButtonUIElementSource::ms_guid = {
    0x85D1E3CF, 0xB782, 0x40B2, {0x98, 0x5C, 0x93, 0x5A, 0xA9, 0x03, 0x95, 0x00}};

namespace
{
using Source = ZANButtonUIElementSource;

// Text numbers in the plug-in's module; StringModule stores the texts under the same numbers, so
// the two must change together.
constexpr unsigned ms_category_text = 300;
constexpr unsigned ms_menu_text = 305;
// The stage's context menu, in the basic editor's stage element source.
const MJOSGUID ms_frame_source_guid = {
    0x6F63062F, 0xDA01, 0x4C05, {0x91, 0xB9, 0x12, 0xD9, 0x3E, 0x6C, 0xB2, 0x7C}};
constexpr int ms_frame_context_menu_id = 80;

constexpr MJUIElementSource::CommandInfo ms_commands[] = {
    {Source::CopyToNormalId, ms_category_text, 301, -1},
    {Source::CopyToOverId, ms_category_text, 302, -1},
    {Source::CopyToDownId, ms_category_text, 303, -1},
    {Source::CopyToMaskId, ms_category_text, 304, -1},
};
constexpr int ms_menu_items[] = {Source::CopyToNormalId, Source::CopyToOverId, Source::CopyToDownId,
                                 Source::CopyToMaskId};
// Indexed by state number. The tabs are added in this order, which is why a tab's index is used
// directly as a state throughout this control.
const char* const ms_tab_names[ZANButtonObject::ms_total_states] = {"Normal", "Over", "Down",
                                                                    "Mask"};

// Adds the command texts to the shared module on the first call and only returns it afterwards.
// The element source takes its module from here, so the texts are in place before any command
// refers to them.
MJOSModule& StringModule()
{
    MJOSModule& module = ZANGetBasicObjectsModule();
    static const bool filled = [&]
    {
        module.SetString(300, "Button");
        module.SetString(
            301,
            "Copy To Normal State\nCopy the selected objects to the normal state of the button");
        module.SetString(
            302, "Copy To Over State\nCopy the selected objects to the over state of the button");
        module.SetString(
            303, "Copy To Down State\nCopy the selected objects to the down state of the button");
        module.SetString(
            304, "Copy To Mask State\nCopy the selected objects to the mask state of the button");
        module.SetString(305, "Copy To");
        return true;
    }();
    (void)filled;
    return module;
}
} // namespace

ZANButtonUIElementSource::ZANButtonUIElementSource() : MJUIElementSource(ms_guid)
{
    SetResourceModule(StringModule());
    AddCommands(ms_commands, static_cast<int>(std::size(ms_commands)));
    AddMenu(CopyToMenuId, ms_menu_text, true, ms_menu_items,
            static_cast<int>(std::size(ms_menu_items)));
}

// May be called repeatedly: a source already registered under the same GUID is left alone. Without
// a manager nothing is registered, and a later call can still do it.
void ZANButtonUIElementSource::Register()
{
    MJUIManager* manager = MJUIManager::GetManager();
    if (manager == nullptr || manager->GetElementSource(ms_guid) != nullptr)
        return;
    MJAutoPtr2<MJUIElementSource> source(new ZANButtonUIElementSource);
    manager->AddElementSource(source);
}

// Ties a source, an element and an event to a handler. The first entry listens to a menu owned by
// another source, so that the copy menu can be added to it; the others give each copy command one
// handler to run it and one to enable it.
const ZANButtonEditControl::MapEntry ZANButtonEditControl::ms_event_map[] = {
    {ms_frame_source_guid, ms_frame_context_menu_id, MJUIEventNotification::EventMenuPopup,
     &ZANButtonEditControl::OnContextMenuPopup},
    {Source::ms_guid, Source::CopyToNormalId, MJUIEventNotification::EventCommand,
     &ZANButtonEditControl::OnCopyToCommand},
    {Source::ms_guid, Source::CopyToNormalId, MJUIEventNotification::EventUpdate,
     &ZANButtonEditControl::OnCopyToUpdate},
    {Source::ms_guid, Source::CopyToOverId, MJUIEventNotification::EventCommand,
     &ZANButtonEditControl::OnCopyToCommand},
    {Source::ms_guid, Source::CopyToOverId, MJUIEventNotification::EventUpdate,
     &ZANButtonEditControl::OnCopyToUpdate},
    {Source::ms_guid, Source::CopyToDownId, MJUIEventNotification::EventCommand,
     &ZANButtonEditControl::OnCopyToCommand},
    {Source::ms_guid, Source::CopyToDownId, MJUIEventNotification::EventUpdate,
     &ZANButtonEditControl::OnCopyToUpdate},
    {Source::ms_guid, Source::CopyToMaskId, MJUIEventNotification::EventCommand,
     &ZANButtonEditControl::OnCopyToCommand},
    {Source::ms_guid, Source::CopyToMaskId, MJUIEventNotification::EventUpdate,
     &ZANButtonEditControl::OnCopyToUpdate},
};
const int ZANButtonEditControl::ms_event_map_total =
    static_cast<int>(std::size(ZANButtonEditControl::ms_event_map));

ZANButtonEditControl::ZANButtonEditControl()
    : ZANNestedTimelineEditControl("ZANButtonEditControl"), m_font(MJFont::DefaultGui())
{
}

// Detaches first, so that m_button is already null if messages arrive while the window is being
// destroyed. The window goes before the members do, because the tabs and the check box still use
// m_font.
ZANButtonEditControl::~ZANButtonEditControl()
{
    if (m_button != nullptr)
        Detach();
    if (IsWindow())
        DestroyWindow();
}

// Builds the view, the tabs and the check box; a result of -1 makes the creation of the window
// fail. Sizes given here are provisional, since OnSize lays out the children.
int ZANButtonEditControl::OnCreate(MJCreateParams& params)
{
    if (MJTypedWnd::OnCreate(params) == -1)
        return -1;
    const MJDrawRect client = GetClientRect();
    if (!CreateView(client, ms_view_id))
        return -1;
    // The box lies over the tabs' row: the tabs must not paint over it.
    if (!m_tabs.Create(MJWS::Visible | MJWS::ClipSiblings,
                       MJDrawRect(0, 0, client.Width(), ms_tabs_height), this, ms_tabs_id))
        return -1;
    m_tabs.SetFont(&m_font, true);
    m_tabs.SetStyle(2);
    m_tabs.SetTabHeight(25);
    for (const char* name : ms_tab_names)
        m_tabs.AddTab(name);
    // SetButton may have run before there were any tabs; the selection it could not show is made
    // up for here.
    if (m_button != nullptr)
        m_tabs.SetSelectedTab(m_button->GetCurrentState());
    if (!m_autoMaskBox.Create("Auto Mask", MJWS::Visible | MJBS::AutoCheckBox,
                              MJDrawRect(0, 0, 10, 10), this, ms_auto_mask_id))
        return -1;
    m_autoMaskBox.SetFont(&m_font, true);
    // Above the tabs, which span the whole width.
    m_autoMaskBox.SetWindowPos(MJZPlace::Top, nullptr, MJDrawRect(),
                               MJSWP::NoMove | MJSWP::NoSize | MJSWP::NoActivate);
    // Has to come last: it sets the check box and may remove the Mask tab, so both controls must
    // exist and all four tabs must have been added.
    if (m_button != nullptr)
        SyncProperties();
    return 0;
}

// Each child is tested first, as a size message can arrive before it has been created. The view
// takes all below the tabs, and the check box keeps to the right edge: at a width of 400 it spans
// 298 to 398.
void ZANButtonEditControl::OnSize(MJSizeKind kind, MJDrawSize size)
{
    MJTypedWnd::OnSize(kind, size);
    const int w = size.cx;
    const int h = size.cy;
    if (m_tabs.IsWindow())
        m_tabs.MoveWindow(MJDrawRect(0, 0, w, ms_tabs_height), true);
    if (MJWnd* window = GetViewWindow())
        window->MoveWindow(MJDrawRect(0, ms_tabs_height, w, h), true);
    if (m_autoMaskBox.IsWindow())
        m_autoMaskBox.MoveWindow(MJDrawRect(w - 102, 4, w - 2, 22), true);
}

std::intptr_t ZANButtonEditControl::OnCommand(unsigned id, unsigned code, MJWindowHandle control)
{
    if (id == ms_auto_mask_id && code == MJBN::Clicked)
    {
        ChangeAutoMask();
        return 0;
    }
    return MJTypedWnd::OnCommand(id, code, control);
}

std::intptr_t ZANButtonEditControl::OnNotify(unsigned id, MJNotifyHeader& header)
{
    if (id == ms_tabs_id && header.code == MJDragTabNotification::SelChange)
    {
        // Only the button is told. The view follows in Update, so a state changed from elsewhere
        // takes the same path as a click. A negative index means that no tab is selected.
        if (m_button != nullptr && m_tabs.GetSelectedTab() >= 0)
            m_button->SetCurrentState(m_tabs.GetSelectedTab());
        return 0;
    }
    return MJTypedWnd::OnNotify(id, header);
}

// Replaces the edited button; null just lets go of the present one. The old button is detached
// while m_button still points to it, since the observer has to be removed from that object.
void ZANButtonEditControl::SetButton(ZANButtonObject* button)
{
    if (m_button != nullptr)
        Detach();
    if (button == nullptr)
        return;
    m_button = button;
    m_button->GetStateSelection().AddObserver(this);
    // Gives the frame selection of every state a starting point, not just that of the state shown
    // now, so that a later tab switch finds one already set.
    for (int state = 0; state < ZANButtonObject::ms_total_states; ++state)
        m_button->GetTimeline(state)->GetFrameSelection().Select(0, 0);
    AttachView();
    if (m_tabs.IsWindow())
        m_tabs.SetSelectedTab(m_button->GetCurrentState());
    // Makes the view the active child, the one ProcessUINotification offers commands to first.
    if (m_view)
        SetChildTargetState(m_view.Get(), TargetActive);
    if (m_autoMaskBox.IsWindow())
        SyncProperties();
}

// Points the view at the timeline of the current state. The file it observes is changed only when
// it differs, so switching between states of one button leaves that registration alone; a button
// without a file leaves the view observing nothing.
void ZANButtonEditControl::AttachView()
{
    if (!m_view || m_button == nullptr)
        return;
    if (m_view->GetObserved() != m_button->GetFilePointer())
    {
        m_view->DetachObserved();
        if (ZANFile* file = m_button->GetFilePointer())
            m_view->AttachObserved(file);
    }
    m_view->Attach(m_button->GetTimeline(m_button->GetCurrentState()));
}

// Undoes SetButton: the view lets go of timeline and file, then the observer is removed. Clearing
// m_button comes last because the steps before it need the pointer, and a second call returns at
// once.
void ZANButtonEditControl::Detach()
{
    if (m_button == nullptr)
        return;
    if (m_view)
    {
        m_view->Detach();
        m_view->DetachObserved();
    }
    m_button->GetStateSelection().RemoveObserver(this);
    m_button = nullptr;
}

// Handles two kinds of change. A selection change means the state may have switched, so view and
// tab are brought into line; otherwise the hints are searched for one about this button.
void ZANButtonEditControl::Update(const MJEditor::MJUpdateHintList& hints)
{
    if (m_button == nullptr)
        return;
    if (hints.GetCommandType() == MJEditor::MJUpdateHintList::CommandTypeSelection)
    {
        ZANButtonTimeline* current = m_button->GetTimeline(m_button->GetCurrentState());
        // Attaches again only if another timeline is now current, which leaves the view
        // undisturbed when the selection is reported without a change.
        if (m_view && m_view->GetTimeline() != current)
            AttachView();
        if (m_tabs.IsWindow())
            m_tabs.SetSelectedTab(m_button->GetCurrentState());
        return;
    }
    for (int i = 0; i < hints.GetTotalHints(); ++i)
    {
        bool reversed = false;
        const auto* hint = dynamic_cast<const ZANObjectUpdateHint*>(hints.GetHint(i, reversed));
        if (hint != nullptr && hint->GetObjectA().Get() == m_button)
        {
            // One pass is enough however many hints name the button, as it reads the present
            // properties. For the same reason the reversed flag is not needed: undo and redo end
            // up here alike.
            SyncProperties();
            return;
        }
    }
}

// Makes the check box and the number of tabs agree with the button's auto mask setting. The tab
// count tells whether the Mask tab is there (4) or not (3), so repeated calls neither remove nor
// insert it twice.
void ZANButtonEditControl::SyncProperties()
{
    if (m_button == nullptr || !IsWindow())
        return;
    const bool autoMask = m_button->GetProperties().m_autoMask;
    m_autoMaskBox.SetCheck(autoMask ? MJBST::Checked : MJBST::Unchecked);
    if (autoMask && m_tabs.GetTabCount() == 4)
    {
        // Leaves the Mask state before its tab goes, so the current state always has a tab. Mask
        // is the last one, so the indices of the others still match their states.
        m_button->SetCurrentState(ZANButtonObject::Normal);
        m_tabs.DeleteTab(ZANButtonObject::Mask);
    }
    else if (!autoMask && m_tabs.GetTabCount() == 3)
        m_tabs.InsertTab(ZANButtonObject::Mask, ms_tab_names[ZANButtonObject::Mask]);
}

// Runs on a click, when the automatic check box has already flipped, so its check is the new
// value. The properties are changed in a copy and set through a command, which lets the change be
// undone.
void ZANButtonEditControl::ChangeAutoMask()
{
    ZANFile* file = m_button != nullptr ? m_button->GetFilePointer() : nullptr;
    if (file == nullptr)
        return;
    MJAutoPtr2<MJEditor::MJCommand> holder(new MJEditor::MJCommand());
    holder->SetDescription("Change Auto Mask");
    MJEditor::MJCommand* command = file->GetUndoList().StartCommand(holder);
    MJAutoPtr2<ZANButtonObjectProperties> copy(
        new ZANButtonObjectProperties(m_button->GetProperties()));
    copy->m_autoMask = m_autoMaskBox.GetCheck() != MJBST::Unchecked;
    m_button->SetProperties(copy, command);
    file->GetUndoList().CommitCommand(command);
}

// The active child, normally the timeline view, has the first say; this control's own map is
// consulted only if the child did not handle the notification.
bool ZANButtonEditControl::ProcessUINotification(MJUIEventNotification* notification)
{
    if (MJUINotificationTarget* child = GetActiveChild())
        if (child->ProcessUINotification(notification))
            return true;
    return MJUIProcessEventMap(*this, ms_event_map, ms_event_map_total, notification);
}

void ZANButtonEditControl::OnContextMenuPopup(MJUIElement* element)
{
    auto* menu = dynamic_cast<MJUIElementMenu*>(element);
    MJUIManager* manager = MJUIManager::GetManager();
    MJUIElementSource* source =
        manager != nullptr ? manager->GetElementSource(Source::ms_guid) : nullptr;
    if (menu == nullptr || source == nullptr)
        return;
    // The count is taken before anything is inserted: with 5 items the separator goes in at 5 and
    // the submenu at 6. Returning earlier when the source is missing avoids a separator with
    // nothing after it.
    const int n = menu->GetTotalItems();
    menu->InsertSeparator(n);
    menu->InsertUIElement(source, Source::CopyToMenuId, n + 1);
}

// True when there is something to copy and somewhere else to put it: a valid state other than the
// current one, and at least one selected instance in the current state. It both enables the
// commands and guards CopyTo.
bool ZANButtonEditControl::CanCopyTo(int state) const
{
    if (m_button == nullptr || state < 0 || state >= ZANButtonObject::ms_total_states ||
        state == m_button->GetCurrentState())
        return false;
    return m_button->GetTimeline(m_button->GetCurrentState())
               ->GetObjectInstanceSelection()
               .GetTotalItems() > 0;
}

void ZANButtonEditControl::OnCopyToUpdate(MJUIElement* element)
{
    // Relies on the command ids being the state number plus one: id 3 stands for state 2, Down.
    // OnCopyToCommand uses the same rule.
    element->Enable(CanCopyTo(element->GetId() - 1));
}

void ZANButtonEditControl::OnCopyToCommand(MJUIElement* element)
{
    CopyTo(element->GetId() - 1);
}

// Copies the selected instances of the current state into another one as a single undoable
// command. The file is checked before the command starts, so no early return can leave a command
// open.
bool ZANButtonEditControl::CopyTo(int state)
{
    if (!CanCopyTo(state))
        return false;
    ZANButtonTimeline* source = m_button->GetTimeline(m_button->GetCurrentState());
    ZANButtonTimeline* target = m_button->GetTimeline(state);
    ZANFile* file = target->GetFile();
    if (file == nullptr)
        return false;
    ZANOleDataSource source_data;
    ZANOleDataSource* data = &source_data;
    data->SetSelectionType(ZANOleDataSource::SelectionInstances, false);
    ZANTimeline::InstanceSelection& selection = source->GetObjectInstanceSelection();
    for (int i = 0; i < selection.GetTotalItems(); ++i)
        data->AddInstance(selection.GetItem(i));
    // Closes the collection; it belongs after the last AddInstance and before the paste that reads
    // it.
    data->SelectionComplete();
    MJAutoPtr2<MJEditor::MJCommand> holder(new MJEditor::MJCommand());
    holder->SetDescription("Copy Objects To");
    MJEditor::MJCommand* command = file->GetUndoList().StartCommand(holder);
    ZANPointerMap map(true);
    // The index passed is the number of instances the target already has, so the copies go in
    // after the existing ones.
    const bool pasted = data->PasteInstances(target, target->GetTotalObjectInstances(), command,
                                             false, MJGeometry::MJPoint2D(0, 0), map);
    // Committed whether or not the paste succeeded, so that every started command is also ended;
    // the caller learns the outcome from the result.
    file->GetUndoList().CommitCommand(command);
    return pasted;
}
