// The instance rows' input: selecting by mouse and arrow keys, dragging rows
// to reorder or copy instances, renaming in place, the row icons, the wheel,
// the context menu and the commands the rows answer while they have the
// focus. Every handler does nothing while the view shows no timeline.

#include <algorithm>
#include <iterator>
#include <vector>

#include "basic/MJCommand.h"
#include "basic/MJReorderMap.h"
#include "controls/MJInPlaceEditBox.h"
#include "editor-basic/shell/ZANBasicUIElementSource.h"
#include "editor-basic/shell/ZANBasicView.h"
#include "editor-basic/shell/ZANTimelineCommandHandler.h"
#include "editor-basic/views/ZANTimelineView.h"
#include "editor-basic/views/ZANTimelineViewInstanceWnd.h"
#include "editor-core/base/ZANCoreOptions.h"
#include "editor-core/model/ZANFile.h"
#include "editor-core/model/ZANObject.h"
#include "editor-core/model/ZANObjectInstance.h"
#include "editor-core/model/ZANOleDataSource.h"
#include "editor-core/model/ZANPointerMap.h"
#include "editor-core/model/ZANUndoList.h"
#include "platform/draw/MJDC.h"
#include "platform/gui/MJCursor.h"
#include "platform/gui/MJGuiMessages.h"
#include "platform/gui/MJInput.h"
#include "platform/gui/MJMessageBeep.h"
#include "platform/gui/MJVirtualKeys.h"
#include "platform/gui/MJWindowManager.h"
#include "ui/MJUIElement.h"
#include "ui/MJUIElementMenu.h"
#include "ui/MJUIEventNotification.h"
#include "ui/MJUIManager.h"
#include "ui/MJUIStandardCommands.h"
#include "ui/MJUIStandardElementSource.h"

namespace
{
using Timeline = ZANTimelineUIElementSource;
using FrameSource = ZANFrameUIElementSource;
using Event = MJUIEventNotification;
using Wnd = ZANTimelineViewInstanceWnd;
using Hit = ZANTimelineViewInstanceWnd::InstanceRowHit;
using Selection = ZANTimeline::InstanceSelection;

// One command on the timeline's undo list round the change; a change that
// throws takes back what it did.
template <class Change>
void RunCommand(ZANTimeline& timeline, const char* description, Change change)
{
    // A timeline that belongs to no file has no undo list, so the change is skipped altogether,
    // not run without undo.
    ZANFile* file = timeline.GetFile();
    if (file == nullptr)
        return;
    ZANUndoList& undo = file->GetUndoList();
    MJAutoPtr2<MJEditor::MJCommand> holder(new MJEditor::MJCommand());
    holder->SetDescription(description);
    // The pointer answered here names the running command for the rest of the function: the change
    // records into it, and CancelCommand or CommitCommand closes it. Every path after this must
    // reach one of the two.
    MJEditor::MJCommand* command = undo.StartCommand(holder);
    try
    {
        change(command);
    }
    catch (...)
    {
        undo.CancelCommand(command);
        // Passing the exception on skips the commit below and lets the caller learn that nothing
        // was done.
        throw;
    }
    undo.CommitCommand(command);
}

// Compares by identity, walking the whole selection; an empty selection answers false.
bool IsSelected(Selection& selection, const ZANObjectInstance* instance)
{
    for (int i = 0; i < selection.GetTotalItems(); ++i)
        if (selection.GetItem(i).Get() == instance)
            return true;
    return false;
}

// The indices of the selected instances, from the top row down.
std::vector<int> SelectedIndices(ZANTimeline& timeline)
{
    std::vector<int> indices;
    Selection& selection = timeline.GetObjectInstanceSelection();
    // Row 0 shows the highest index, so counting down gives the rows from the top. With five
    // instances of which 1 and 3 are selected, the result is {3, 1}. MoveSelectedInstances hands
    // this order to the reorder map, and CopySelectedInstances walks it backwards.
    for (int i = timeline.GetTotalObjectInstances() - 1; i >= 0; --i)
        if (IsSelected(selection, timeline.GetObjectInstance(i).Get()))
            indices.push_back(i);
    return indices;
}
} // namespace

// The four draw modes share one command handler and one update handler, which learn the mode from
// the element. A further mode needs both a command and an update entry here, and its id in the two
// menus that list the modes.
const Wnd::MapEntry Wnd::ms_event_map[] = {
    {Timeline::ms_guid, Timeline::RenameId, Event::EventCommand, &Wnd::OnRenameCommand},
    {Timeline::ms_guid, Timeline::RenameId, Event::EventUpdate, &Wnd::OnRenameUpdate},
    {FrameSource::ms_guid, FrameSource::EditId, Event::EventCommand, &Wnd::OnEditCommand},
    {FrameSource::ms_guid, FrameSource::EditId, Event::EventUpdate, &Wnd::OnEditUpdate},
    {Timeline::ms_guid, Timeline::HiddenId, Event::EventCommand, &Wnd::OnDrawModeCommand},
    {Timeline::ms_guid, Timeline::OutlineId, Event::EventCommand, &Wnd::OnDrawModeCommand},
    {Timeline::ms_guid, Timeline::StaticId, Event::EventCommand, &Wnd::OnDrawModeCommand},
    {Timeline::ms_guid, Timeline::NormalId, Event::EventCommand, &Wnd::OnDrawModeCommand},
    {Timeline::ms_guid, Timeline::HiddenId, Event::EventUpdate, &Wnd::OnDrawModeUpdate},
    {Timeline::ms_guid, Timeline::OutlineId, Event::EventUpdate, &Wnd::OnDrawModeUpdate},
    {Timeline::ms_guid, Timeline::StaticId, Event::EventUpdate, &Wnd::OnDrawModeUpdate},
    {Timeline::ms_guid, Timeline::NormalId, Event::EventUpdate, &Wnd::OnDrawModeUpdate},
};
const int Wnd::ms_event_map_total = static_cast<int>(std::size(Wnd::ms_event_map));

// Tells the kinds that act when the button is released from those that go through the selection
// handling. A press on a name, a mask or empty space is not an icon press.
bool Wnd::IsIconKind(int kind) const
{
    return kind == Hit::DrawMode || kind == Hit::Lock || kind == Hit::TypeIcon;
}

void Wnd::OnSetFocus(MJWindowHandle previous)
{
    ZANTimelineViewChildWnd::OnSetFocus(previous);
    m_owner->SetFocusChild(this);
}

// Selection -----------------------------------------------------------------

void Wnd::SelectItem(void* item, bool add)
{
    // The item must point to an InstanceRowHit, since the cast from void* checks nothing. Only its
    // instance is used here, so a hit on empty space, which holds none, changes nothing.
    ZANTimeline* timeline = m_owner->GetTimeline();
    const Hit* hit = static_cast<const Hit*>(item);
    if (timeline == nullptr || hit == nullptr || !hit->instance)
        return;
    timeline->GetObjectInstanceSelection().SetSelection(hit->instance.Get(), add, true);
}

void Wnd::UnselectItem(void* item)
{
    ZANTimeline* timeline = m_owner->GetTimeline();
    const Hit* hit = static_cast<const Hit*>(item);
    if (timeline == nullptr || hit == nullptr || !hit->instance)
        return;
    timeline->GetObjectInstanceSelection().Unselect(hit->instance.Get());
}

void Wnd::UnselectAllItems()
{
    if (ZANTimeline* timeline = m_owner->GetTimeline())
        timeline->GetObjectInstanceSelection().UnselectAll();
}

void Wnd::EditItemInPlace(void* item)
{
    // LeftMouseClick sends only icon hits here, so the Name case serves callers that go through
    // the MJVESelectionItem interface.
    const Hit* hit = static_cast<const Hit*>(item);
    if (hit == nullptr || m_owner->GetTimeline() == nullptr)
        return;
    switch (hit->kind)
    {
    case Hit::Name:
        StartRename(hit->index);
        break;
    case Hit::DrawMode:
        ShowDrawModeMenu(hit->index);
        break;
    case Hit::Lock:
        ToggleLock(hit->index);
        break;
    case Hit::TypeIcon:
        EditDefinition(hit->index);
        break;
    default:
        break;
    }
}

// Left button ---------------------------------------------------------------

void Wnd::LeftMouseDown(MJDrawPoint point, unsigned flags)
{
    // Read before SetFocus, because taking the focus from the edit box can end the edit. IsWindow
    // is needed as well as the pointer: EndRename leaves the box object in m_renameBox, so a
    // non-null pointer alone does not mean that a rename is open.
    const bool renaming = m_renameBox && m_renameBox->IsWindow();
    SetFocus();
    if (m_owner->GetTimeline() == nullptr)
    {
        // Forgets the last press, so that no later step of this one acts on an old row.
        m_pressHit = Hit();
        return;
    }
    // Kept for the whole press: the click, the start of a drag and the release all judge by what
    // was hit here, not by what lies under the pointer later.
    m_pressHit = HitTest(point);
    if (IsIconKind(m_pressHit.kind))
    {
        // The icon shows pressed until the release.
        Invalidate(false);
        return;
    }
    // The state is cast by number, so the values 0, 1, 2, 3 and 5 of InstanceRowHit must stay in
    // step with SelectionState. The hit is passed by address, which is why it is a member and not
    // a local.
    SelectionLeftMouseDown(static_cast<SelectionState>(m_pressHit.state), flags, &m_pressHit,
                           renaming);
}

// Icons act here, on release; other kinds finish the selection step begun in LeftMouseDown.
// EndLeftDrag also calls this for a press that moved a little but ended on the same icon.
void Wnd::LeftMouseClick(MJDrawPoint, unsigned)
{
    if (m_owner->GetTimeline() == nullptr)
        return;
    if (!IsIconKind(m_pressHit.kind))
    {
        SelectionLeftMouseClick();
        return;
    }
    Invalidate(false);
    // Works on a copy, because the draw-mode icon opens a menu, and mouse messages handled
    // meanwhile could overwrite m_pressHit. The const_cast only fits the void* parameter;
    // EditItemInPlace reads the hit as const.
    const Hit pressed = m_pressHit;
    EditItemInPlace(const_cast<Hit*>(&pressed));
}

// Empty on purpose of overriding: the base class's own double-click handling does not run for the
// rows.
void Wnd::LeftMouseDClick(MJDrawPoint, unsigned) {}

// Settles the mode once for the whole drag. An icon press comes first, then a mask's end zone
// under the pointer, and anything else drags rows.
void Wnd::BeginLeftDrag(MJDrawPoint point, unsigned)
{
    m_dragMode = DragRows;
    if (IsIconKind(m_pressHit.kind))
        m_dragMode = DragIcon;
    else
        for (const MaskBracket& bracket : m_brackets)
            if (bracket.endZone.Contains(point))
                m_dragMode = DragMaskEnd;
}

void Wnd::UpdateLeftDrag(MJDrawPoint point, unsigned flags)
{
    if (m_dragMode != DragRows || m_owner->GetTimeline() == nullptr)
        return;
    // -1 means no drop: it stays when the pointer is outside the client area, and EndLeftDrag then
    // changes nothing.
    int drop = -1;
    if (GetClientRect().Contains(point))
    {
        // Chosen anew at each move, so pressing or releasing Ctrl shows with the next one. Below,
        // half a row is taken off first: with rows 20 high, y = 27 asks DropRowIndex about 17 and
        // y = 33 about 23. The max keeps a negative answer from passing for "no drop".
        MJWindowManager::SetCursor((flags & MJMouseKeys::Control) != 0 ? m_copyCursor
                                                                       : m_moveCursor);
        // Snaps to the row boundary nearest the pointer.
        drop = std::max(0, DropRowIndex(point.y - m_owner->GetRowHeight() / 2));
    }
    else
        MJWindowManager::SetCursor(MJCursor(MJStandardCursor::No));
    // Repaints only when the drop position changes, and at once, so that the mark keeps up with
    // the pointer.
    if (drop != m_dropIndex)
    {
        m_dropIndex = drop;
        Invalidate(false);
        UpdateWindow();
    }
}

void Wnd::EndLeftDrag(MJDrawPoint point, unsigned flags)
{
    if (m_dragMode == DragIcon)
    {
        // A release counts as a click only if kind, instance, state and index all equal those of
        // the press; sliding off the icon calls the action off.
        if (m_owner->GetTimeline() != nullptr && HitTest(point) == m_pressHit)
            LeftMouseClick(point, flags);
        return;
    }
    if (m_dragMode != DragRows)
        return;
    MJWindowManager::SetCursor(MJCursor(MJStandardCursor::Arrow));
    // Taken and cleared before the command runs, so that a repaint caused by the change no longer
    // finds a drop position.
    const int drop = m_dropIndex;
    m_dropIndex = -1;
    if (drop != -1 && m_owner->GetTimeline() != nullptr)
    {
        // Ctrl counts as it is at the release, whatever it was when the drag began.
        if ((flags & MJMouseKeys::Control) != 0)
            CopySelectedInstances(drop);
        else
            MoveSelectedInstances(drop);
        m_owner->EnsureInstanceVisible(drop);
    }
    Invalidate(false);
}

// UpdateLeftDrag only records a position and changes no instance, so resetting the cursor and the
// drop position is enough to undo a row drag.
void Wnd::CancelLeftDrag()
{
    if (m_dragMode != DragRows)
        return;
    MJWindowManager::SetCursor(MJCursor(MJStandardCursor::Arrow));
    m_dropIndex = -1;
    Invalidate(false);
}

// Rows scroll only vertically; a horizontal request is refused and leaves info untouched.
bool Wnd::GetAutoScrollInfo(bool vertical, MJScrollInfo& info)
{
    return vertical && m_owner->GetTimeline() != nullptr && m_owner->GetRowScrollInfo(info);
}

void Wnd::SetAutoScrollInfo(bool vertical, MJScrollInfo& info)
{
    if (vertical)
        m_owner->SetFirstVisibleRow(info.nPos);
}

// Moving and copying --------------------------------------------------------

void Wnd::MoveSelectedInstances(int drop)
{
    ZANTimeline* timeline = m_owner->GetTimeline();
    if (timeline == nullptr)
        return;
    const int total = timeline->GetTotalObjectInstances();
    // With every instance selected there is no other row to move past. An empty timeline leaves
    // here too, as 0 >= 0.
    if (timeline->GetObjectInstanceSelection().GetTotalItems() >= total)
        return;
    // Sized for all instances, not just the dragged ones. When SetDrag refuses, the return comes
    // before RunCommand, so a drag that moves nothing leaves no step on the undo list.
    MJReorderMap map(total);
    // A drop below the last row would lie past the end of the list.
    if (!map.SetDrag(SelectedIndices(*timeline), std::min(drop, total)))
        return;
    RunCommand(*timeline, "Move Object",
               [&](MJEditor::MJCommand* command)
               { timeline->ReorderObjectInstances(map, command); });
}

// Puts the selected instances into a data source and pastes them back into the same timeline, so
// the originals stay where they are.
void Wnd::CopySelectedInstances(int drop)
{
    ZANTimeline* timeline = m_owner->GetTimeline();
    if (timeline == nullptr)
        return;
    std::vector<int> indices = SelectedIndices(*timeline);
    if (indices.empty())
        return;
    ZANOleDataSource source;
    source.SetSelectionType(ZANOleDataSource::SelectionInstances, false);
    // The indices run from the top row down; walking them backwards adds the lowest index first.
    // For {3, 1}, instance 1 is added, then 3.
    for (auto i = indices.rbegin(); i != indices.rend(); ++i)
        source.AddInstance(timeline->GetObjectInstance(*i));
    MJAutoInterface2<ZANCoreOptions> options = ZANCoreOptions::Get();
    const bool copyDefinitions = options->GetAlwaysCopyObjects();
    // The same shift is used for x and y. A pixel offset of 10 gives 200.0 in each direction; with
    // the option off, it is 0.0 and the copies are not shifted.
    const double offset =
        options->GetOffsetInstances() ? 20.0 * options->GetInstancePixelOffset() : 0.0;
    // A drop below the last row would lie past the end of the list.
    drop = std::min(drop, timeline->GetTotalObjectInstances());
    RunCommand(*timeline, "Copy Object",
               [&](MJEditor::MJCommand* command)
               {
                   // Made afresh inside the command, so each paste starts with an empty map.
                   ZANPointerMap map(true);
                   source.PasteInstances(timeline, drop, command, copyDefinitions,
                                         MJGeometry::MJPoint2D(offset, offset), map);
               });
}

// Right button and the context menu -----------------------------------------

void Wnd::RightMouseDown(MJDrawPoint point, unsigned flags)
{
    SetFocus();
    if (m_owner->GetTimeline() == nullptr)
        return;
    m_pressHit = HitTest(point);
    // A right press on an icon or on empty space leaves the selection as it is, so the context
    // menu then acts on what was already selected.
    if (IsIconKind(m_pressHit.kind) || m_pressHit.kind == Hit::Nothing)
        return;
    SelectionRightMouseDown(static_cast<SelectionState>(m_pressHit.state), flags, &m_pressHit);
}

void Wnd::RightMouseClick(MJDrawPoint point, unsigned)
{
    OpenContextMenu(ClientToScreen(point));
}

// Opens the menu at the pointer, not at the position the message carries. Returning 0 keeps the
// message from the base class.
std::intptr_t Wnd::WindowProc(MJMessage& msg)
{
    if (msg.message == MJMsg::ContextMenu)
    {
        OpenContextMenu(MJWindowManager::GetCursorPos());
        return 0;
    }
    return ZANTimelineViewChildWnd::WindowProc(msg);
}

// Appends the items in display order, each at the current end of the menu. With no manager, only
// the separators are added.
void Wnd::FillContextMenu(MJUIElementMenu& menu)
{
    MJUIManager* manager = MJUIManager::GetManager();
    // A source that is not registered leaves its items out.
    auto add = [&](MJUIElementMenu& into, const MJOSGUID& guid, int id)
    {
        if (MJUIElementSource* source = manager ? manager->GetElementSource(guid) : nullptr)
            into.InsertUIElement(source, id, into.GetTotalItems());
    };
    auto separator = [&]() { menu.InsertSeparator(menu.GetTotalItems()); };
    const MJOSGUID& standard = MJUIStandardElementSource::ms_guid;
    add(menu, standard, MJUIStandardCommand::EditCut);
    add(menu, standard, MJUIStandardCommand::EditCopy);
    add(menu, standard, MJUIStandardCommand::EditPaste);
    add(menu, standard, MJUIStandardCommand::EditDelete);
    add(menu, standard, MJUIStandardCommand::EditDuplicate);
    add(menu, ZANBasicUIElementSource::ms_guid, ZANBasicUIElementSource::CloneId);
    separator();
    add(menu, Timeline::ms_guid, Timeline::NewObjectMenuId);
    add(menu, Timeline::ms_guid, Timeline::NewObjectCopyMenuId);
    separator();
    add(menu, Timeline::ms_guid, Timeline::ObjectActionsId);
    add(menu, Timeline::ms_guid, Timeline::LockObjectId);
    MJAutoPtr2<MJUIElementMenu> modes(new MJUIElementMenu());
    // The menu's own text and enable: SetText would only reach a container,
    // and a sub-menu that nobody updates takes its default enable.
    modes->SetElementMenuText("Draw Mode");
    modes->SetDefaultEnable(true);
    for (int id : {Timeline::HiddenId, Timeline::OutlineId, Timeline::StaticId, Timeline::NormalId})
        add(*modes, Timeline::ms_guid, id);
    // If the timeline source is not registered, the sub-menu stays empty and is left out.
    if (modes->GetTotalItems() > 0)
        menu.InsertUIMenu(modes, menu.GetTotalItems());
    separator();
    add(menu, Timeline::ms_guid, Timeline::RenameId);
    add(menu, FrameSource::ms_guid, FrameSource::EditId);
}

void Wnd::OpenContextMenu(MJDrawPoint screen)
{
    MJUIElementMenu menu;
    FillContextMenu(menu);
    menu.TrackPopupMenu(screen, false);
}

// Pointer, wheel and keys ---------------------------------------------------

void Wnd::MouseLeave()
{
    // Read before the kind is cleared, as only leaving an icon calls for a repaint.
    const bool icon = IsIconKind(m_hoverHit.kind);
    m_hoverHit.kind = Hit::Nothing;
    if (icon)
        Invalidate(false);
}

bool Wnd::MouseWheel(int delta, MJDrawPoint, unsigned)
{
    m_owner->ScrollRowsByWheel(delta);
    return true;
}

// Moves from the first selected instance to its neighbour; with Shift or Ctrl the neighbour joins
// the selection instead of replacing it.
void Wnd::OnKeyDown(unsigned key, std::uint32_t keyData)
{
    ZANTimelineViewChildWnd::OnKeyDown(key, keyData);
    ZANTimeline* timeline = m_owner->GetTimeline();
    if ((key != MJVK::Up && key != MJVK::Down) || timeline == nullptr)
        return;
    Selection& selection = timeline->GetObjectInstanceSelection();
    const int total = timeline->GetTotalObjectInstances();
    int i = selection.GetTotalItems() > 0 ? timeline->FindObjectInstance(selection.GetItem(0).Get())
                                          : -1;
    // Up raises the index, because higher indices stand higher in the list. Of five instances with
    // index 2 selected, Up goes to 3 and Down to 1. With nothing selected, Up starts at the bottom
    // row, 0, and Down at the top row, 4.
    if (key == MJVK::Up)
        i = i == -1 ? 0 : i + 1;
    else
        i = i == -1 ? total - 1 : i - 1;
    // Going past either end beeps and keeps the selection. An empty timeline always ends here: Up
    // gives 0, which is not below the total, and Down gives -1.
    if (i < 0 || i >= total)
    {
        MJMessageBeep(MJBeepSound::Asterisk);
        return;
    }
    const bool add = MJInput::IsKeyStateDown(MJVK::Shift) || MJInput::IsKeyStateDown(MJVK::Control);
    selection.SetSelection(timeline->GetObjectInstance(i).Get(), add, true);
    m_owner->EnsureInstanceVisible(i);
}

// Renaming ------------------------------------------------------------------

void Wnd::StartRename(int index)
{
    ZANTimeline* timeline = m_owner->GetTimeline();
    if (timeline == nullptr || index < 0 || index >= timeline->GetTotalObjectInstances())
        return;
    // Must come before the new target is stored. unique_ptr clears its pointer before it deletes
    // the box, so an EndRename reached during the deletion finds no box and changes no name, but
    // it would still free m_renameTarget.
    m_renameBox.reset();
    m_renameTarget = timeline->GetObjectInstance(index);
    const MJDrawRect row = GetRowRect(index);
    // A one-pixel bitmap is enough, since this device context only measures the height of the font
    // and nothing is drawn on it.
    MJBitmap scratch(1, 1);
    MJDC dc(scratch);
    dc.SelectFont(MJFont::DefaultGui());
    const int cy = dc.GetTextExtent(" ").cy;
    // Centres the box in the row: with a row 20 high and text 13 high it starts 3 pixels below the
    // row's top.
    const MJDrawPoint at(row.left + 18, row.top + (m_owner->GetRowHeight() - cy) / 2);
    m_renameBox = std::make_unique<MJInPlaceEditBox>();
    // On failure both the box and the target are cleared, so that no row is left counting as being
    // renamed.
    if (!m_renameBox->Create(this, at, ms_rename_box_id,
                             static_cast<const char*>(m_renameTarget->GetInstanceName())))
    {
        m_renameBox.reset();
        m_renameTarget.Free();
        return;
    }
    // The row's name is not drawn under the box.
    Invalidate(false);
}

// Ends the edit, storing the text only when accept is set. A second call finds no target and
// merely repaints.
void Wnd::EndRename(bool accept)
{
    // The local reference keeps the instance for the command below, while the member is freed
    // first, so that repaints during the change no longer see a rename.
    MJAutoInterface2<ZANObjectInstance> target = m_renameTarget;
    m_renameTarget.Free();
    ZANTimeline* timeline = m_owner->GetTimeline();
    if (accept && target && timeline != nullptr && m_renameBox)
    {
        const std::string text = m_renameBox->GetWindowText();
        // An unchanged name leaves no step on the undo list.
        if (text != static_cast<const char*>(target->GetInstanceName()))
        {
            ZANFile* file = timeline->GetFile();
            // The lambda may use file unchecked: RunCommand returns without calling it when the
            // timeline has no file.
            RunCommand(*timeline, "Rename",
                       [&](MJEditor::MJCommand* command)
                       { file->ChangeInstanceName(target, text.c_str(), command); });
        }
    }
    Invalidate(false);
}

// Row icons -----------------------------------------------------------------

void Wnd::SelectionForRow(int row, Selection& single, bool& useSingle)
{
    // False tells the caller to use the timeline's own selection. It stays false for a row that is
    // already selected and for an invalid row, including -1; only an unselected row fills single.
    useSingle = false;
    ZANTimeline* timeline = m_owner->GetTimeline();
    if (timeline == nullptr || row < 0 || row >= timeline->GetTotalObjectInstances())
        return;
    ZANObjectInstance* instance = timeline->GetObjectInstance(row).Get();
    if (IsSelected(timeline->GetObjectInstanceSelection(), instance))
        return;
    single.SetSelection(instance, false, true);
    useSingle = true;
}

// A click on the lock of an unselected row affects that row alone; on a selected row it affects
// the whole selection. The selection itself is not changed.
void Wnd::ToggleLock(int index)
{
    ZANTimeline* timeline = m_owner->GetTimeline();
    if (timeline == nullptr || index < 0 || index >= timeline->GetTotalObjectInstances())
        return;
    Selection single;
    bool useSingle = false;
    SelectionForRow(index, single, useSingle);
    ZANTimelineCommandHandler::DoLockInstanceCommand(
        useSingle ? single : timeline->GetObjectInstanceSelection());
    // Emptied only after the command has returned, since the command works on a reference to it.
    single.UnselectAll();
}

void Wnd::ShowDrawModeMenu(int index)
{
    ZANTimeline* timeline = m_owner->GetTimeline();
    if (timeline == nullptr || index < 0 || index >= timeline->GetTotalObjectInstances())
        return;
    // A source of its own: the menu works whichever sources are registered.
    Timeline source;
    MJUIElementMenu menu;
    for (int id : {Timeline::HiddenId, Timeline::OutlineId, Timeline::StaticId, Timeline::NormalId})
        menu.InsertUIElement(&source, id, menu.GetTotalItems());
    const MJDrawRect row = GetRowRect(index);
    // Places the menu by the draw-mode icon, left of the mask columns. With a right edge of 300
    // and two columns: 300 - 20 - 16 = 264.
    const MJDrawPoint at(row.right - ms_mask_column_width * m_maskColumns - 16, row.top + 16);
    // Tells OnDrawModeCommand and OnDrawModeUpdate which row the menu belongs to. They must run
    // before TrackPopupMenu returns; after that the row is -1 and they would act on the timeline's
    // selection.
    m_drawModeRow = index;
    // The destructor clears the row however the function is left, by an exception too.
    struct Reset
    {
        int& row;
        ~Reset() { row = -1; }
    } reset{m_drawModeRow};
    menu.TrackPopupMenu(ClientToScreen(at), false);
}

void Wnd::EditDefinition(int index)
{
    ZANTimeline* timeline = m_owner->GetTimeline();
    if (timeline == nullptr || index < 0 || index >= timeline->GetTotalObjectInstances())
        return;
    // Climbs the parent windows to the nearest ZANBasicView; view stays null if there is none.
    ZANBasicView* view = nullptr;
    for (MJWnd* window = GetParentWindow(); window != nullptr && view == nullptr;
         window = window->GetParentWindow())
        view = dynamic_cast<ZANBasicView*>(window);
    ZANFile* file = timeline->GetFile();
    MJAutoInterface2<ZANObject> object = timeline->GetObjectInstance(index)->GetObjectA();
    // All three are checked before the file's object selection is touched, so a failure leaves it
    // as it was.
    if (view == nullptr || file == nullptr || !object)
        return;
    // ShowObjectDefinitions takes no argument, so the definition is handed over through the file's
    // object selection, which must be set first.
    file->GetObjectSelection().SetSelection(object.Get(), false, true);
    view->ShowObjectDefinitions();
}

// Commands ------------------------------------------------------------------

bool Wnd::ProcessUINotification(MJUIEventNotification* notification)
{
    return MJUIProcessEventMap(*this, ms_event_map, ms_event_map_total, notification);
}

void Wnd::OnRenameCommand(MJUIElement*)
{
    ZANTimeline* timeline = m_owner->GetTimeline();
    // Tested again although OnRenameUpdate disables the item, so the handler does not rely on an
    // update having come first.
    if (timeline == nullptr || timeline->GetObjectInstanceSelection().GetTotalItems() != 1)
        return;
    StartRename(
        timeline->FindObjectInstance(timeline->GetObjectInstanceSelection().GetItem(0).Get()));
}

void Wnd::OnRenameUpdate(MJUIElement* element)
{
    ZANTimeline* timeline = m_owner->GetTimeline();
    element->Enable(timeline != nullptr &&
                    timeline->GetObjectInstanceSelection().GetTotalItems() == 1);
}

void Wnd::OnEditCommand(MJUIElement*)
{
    ZANTimeline* timeline = m_owner->GetTimeline();
    if (timeline == nullptr || timeline->GetObjectInstanceSelection().GetTotalItems() != 1)
        return;
    EditDefinition(
        timeline->FindObjectInstance(timeline->GetObjectInstanceSelection().GetItem(0).Get()));
}

void Wnd::OnEditUpdate(MJUIElement* element)
{
    // Editing has the same condition as renaming: exactly one selected instance.
    OnRenameUpdate(element);
}

void Wnd::OnDrawModeCommand(MJUIElement* element)
{
    ZANTimeline* timeline = m_owner->GetTimeline();
    if (timeline == nullptr)
        return;
    Selection single;
    bool useSingle = false;
    // From the context menu m_drawModeRow is -1, so the whole selection changes; from a row's own
    // menu it is that row, or the selection if the row is part of it.
    SelectionForRow(m_drawModeRow, single, useSingle);
    ZANTimelineCommandHandler::DoInstanceDrawModeCommand(
        useSingle ? single : timeline->GetObjectInstanceSelection(), element->GetId());
    single.UnselectAll();
}

// Chooses the instances just as OnDrawModeCommand does, so the state shown in the menu is that of
// the instances the command would change. The two must stay alike.
void Wnd::OnDrawModeUpdate(MJUIElement* element)
{
    ZANTimeline* timeline = m_owner->GetTimeline();
    if (timeline == nullptr)
    {
        element->Enable(false);
        return;
    }
    Selection single;
    bool useSingle = false;
    SelectionForRow(m_drawModeRow, single, useSingle);
    ZANTimelineCommandHandler::DoInstanceDrawModeUpdate(
        useSingle ? single : timeline->GetObjectInstanceSelection(), element);
    single.UnselectAll();
}
