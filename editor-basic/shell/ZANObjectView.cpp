/*
 * Shows the definitions of a file as a tree grouped by type, next to an edit panel for the
 * selected definition, with a movable divider between them. A choice made in the tree is written
 * to the file's object selection; the hints which that selection sends come back through the
 * view's Update, which selects the tree item and rebuilds the panel. Selections made by the view
 * itself raise a flag in the tree so that they are not written back to the file. Commands are
 * offered to the active panel first and then to a handler that switches the export name of the
 * selected definitions as one undoable command. The tree's window and its table of types must
 * exist before definitions can be added.
 */
#include "editor-basic/shell/ZANObjectView.h"

#include <algorithm>
#include <string>
#include <vector>

#include "basic/MJCommand.h"
#include "controls/MJControlDraw.h"
#include "editor-basic/shell/ZANBasicComponent.h"
#include "editor-basic/shell/ZANBasicOptions.h"
#include "editor-basic/shell/ZANBasicUIElementSource.h"
#include "editor-core/host/ZANComponentManager.h"
#include "editor-core/host/ZANEditorApp.h"
#include "editor-core/model/ZANFile.h"
#include "editor-core/model/ZANObject.h"
#include "editor-core/model/ZANObjectUpdateHint.h"
#include "editor-core/model/ZANUndoList.h"
#include "platform/draw/MJBitmap.h"
#include "platform/draw/MJDC.h"
#include "platform/draw/MJSystemTables.h"
#include "platform/gui/MJGuiStyles.h"
#include "platform/gui/MJPaintDC.h"
#include "platform/gui/MJWindowManager.h"
#include "ui/MJUIElement.h"
#include "ui/MJUIElementMenu.h"
#include "ui/MJUIManager.h"
#include "ui/MJUIStandardCommands.h"
#include "ui/MJUIStandardElementSource.h"

const MJOSGUID ZANObjectView::ms_class_GUID = {
    0x6E1CFEE5, 0xA52B, 0x41FC, {0xBB, 0x2D, 0xAE, 0x1F, 0xFE, 0x39, 0xC0, 0xB3}};
const char* const ZANObjectView::ms_component_name = "Basic Object View";

namespace
{
using DefinitionHint = MJEditor::MJSelectionUpdateHint<ZANObject*>;

// The definitions' own icon: a page with a folded corner.
MJBitmap DefinitionIcon()
{
    MJBitmap icon(16, 16);
    MJDC dc(icon);
    // The drawing goes from back to front. The mask colour fills the whole square first, so that
    // whatever stays uncovered becomes transparent when the icon is added to the image list. The
    // white rectangle lies one pixel inside the black one, which leaves a thin black outline.
    dc.FillSolidRect(MJDrawRect(0, 0, 16, 16), MJMaskColour);
    dc.FillSolidRect(MJDrawRect(3, 1, 13, 15), MJRGB(0, 0, 0));
    dc.FillSolidRect(MJDrawRect(4, 2, 12, 14), MJRGB(255, 255, 255));
    dc.FillSolidRect(MJDrawRect(6, 5, 10, 6), MJRGB(0, 0, 128));
    dc.FillSolidRect(MJDrawRect(6, 8, 10, 9), MJRGB(0, 0, 128));
    dc.FillSolidRect(MJDrawRect(6, 11, 10, 12), MJRGB(0, 0, 128));
    return icon;
}
} // namespace

// The tree --------------------------------------------------------------------

ZANObjectTreeControl::ZANObjectTreeControl() : MJMultiSelectTreeCtrl2(SameParent) {}

// The window is destroyed here, while the object is still a ZANObjectTreeControl, so that calls
// made during the destruction reach its own overrides, such as OnDeleteItem. By the time a base
// destructor ran, those overrides would be out of reach and m_images would already be gone.
ZANObjectTreeControl::~ZANObjectTreeControl()
{
    if (IsWindow())
        DestroyWindow();
}

bool ZANObjectTreeControl::Create(const MJDrawRect& rect, MJWnd* parent, unsigned id)
{
    if (!MJTreeCtrl::Create(MJWS::Visible | MJTVS::HasButtons | MJTVS::HasLines |
                                MJTVS::LinesAtRoot | MJTVS::EditLabels | MJTVS::DisableDragDrop |
                                MJTVS::ShowSelAlways,
                            rect, parent, id))
        return false;
    // This needs the window, since the image list is handed over by a message. It also fills
    // m_groups, without which AddDefinition finds no type and inserts nothing.
    BuildImages();
    return true;
}

// Makes one image and one empty group for each registered type. Clearing m_groups forgets the
// handles of group items, so this belongs before the first AddDefinition, while the tree is still
// empty.
void ZANObjectTreeControl::BuildImages()
{
    m_images = MJImageList();
    m_images.Create(16, 16);
    m_groups.clear();
    if (ZANEditorApp* app = ZANGetEditorApp())
        for (const ZANObjectInfo* record : app->GetObjectManager())
        {
            MJBitmap copy;
            // Index 0 is the fallback: if the icon cannot be copied, or Add returns a negative
            // index, the group gets the first image of the list instead of an invalid index.
            int image = 0;
            if (MJControlDraw2::CreateCopyBitmap(*record->GetRegisteredInfo().GetIconBitmap(),
                                                 copy))
                image = std::max(m_images.Add(copy, MJMaskColour), 0);
            m_groups[record] = Group{image, 0};
        }
    m_definitionImage = std::max(m_images.Add(DefinitionIcon(), MJMaskColour), 0);
    SendMessage(MJTVM::SetImageList, MJTVSIL::Normal, reinterpret_cast<std::intptr_t>(&m_images));
}

// Reads back the pointer that AddDefinition stored as the item's parameter. The result is null for
// no item or a failed query. The record belongs to the item, so the pointer must not be used after
// the item is deleted.
ZANObjectTreeControl::ItemRecord* ZANObjectTreeControl::RecordOf(MJTreeItem item) const
{
    if (item == 0)
        return nullptr;
    MJTVItem data;
    data.mask = MJTVIF::Param;
    data.item = item;
    if (const_cast<ZANObjectTreeControl*>(this)->SendMessage(
            MJTVM::GetItem, 0, reinterpret_cast<std::intptr_t>(&data)) == 0)
        return nullptr;
    return reinterpret_cast<ItemRecord*>(data.param);
}

// Item records are freed here and nowhere else in the tree, so code that calls DeleteItem must not
// free them itself. Deleting the record also lets go of its reference to the definition.
std::intptr_t ZANObjectTreeControl::OnDeleteItem(const MJNMTreeView& data)
{
    delete reinterpret_cast<ItemRecord*>(data.itemOld.param);
    return MJMultiSelectTreeCtrl2::OnDeleteItem(data);
}

// Finds the group of the definition's type, creates the group item if this is its first
// definition, and inserts the definition below it. A definition already in the tree only has its
// name refreshed, so a repeated insert hint makes no second item.
void ZANObjectTreeControl::AddDefinition(ZANObject* definition)
{
    if (definition == nullptr || !IsWindow())
        return;
    if (m_items.count(definition) != 0)
    {
        UpdateDefinitionName(definition);
        return;
    }
    // A type registered after the tree was made is not shown.
    const auto group = m_groups.find(&definition->GetObjectFactory());
    if (group == m_groups.end())
        return;
    // A handle of 0 means that the group has no item at present. Types without definitions are
    // therefore not listed, and RemoveDefinition sets the handle back to 0 when the last one goes.
    if (group->second.item == 0)
    {
        std::string name = static_cast<const char*>(group->first->GetRegisteredInfo().GetName());
        MJTVInsertStruct insert;
        insert.parent = MJTVI::Root;
        insert.insertAfter = MJTVI::Sort;
        insert.item.mask =
            MJTVIF::Text | MJTVIF::Image | MJTVIF::SelectedImage | MJTVIF::Children | MJTVIF::Param;
        insert.item.text = &name;
        insert.item.image = insert.item.selectedImage = group->second.image;
        // Declares a child before there is one, so that the control draws the expand button for
        // the new group.
        insert.item.children = 1;
        insert.item.param = reinterpret_cast<std::intptr_t>(new ItemRecord{true, {}});
        group->second.item = static_cast<MJTreeItem>(
            SendMessage(MJTVM::InsertItem, 0, reinterpret_cast<std::intptr_t>(&insert)));
    }
    std::string name = static_cast<const char*>(definition->GetObjectName());
    // The record keeps its own reference, so the definition stays alive as long as its tree item
    // does, even if the file lets go of it first.
    MJAutoInterface2<ZANObject> held;
    held.Assign(definition);
    MJTVInsertStruct insert;
    insert.parent = group->second.item;
    insert.insertAfter = MJTVI::Sort;
    insert.item.mask = MJTVIF::Text | MJTVIF::Image | MJTVIF::SelectedImage | MJTVIF::Param;
    // The control is given the address of the local string, so the string has to outlive the
    // SendMessage call below.
    insert.item.text = &name;
    insert.item.image = insert.item.selectedImage = m_definitionImage;
    insert.item.param = reinterpret_cast<std::intptr_t>(new ItemRecord{false, held});
    const auto item = static_cast<MJTreeItem>(
        SendMessage(MJTVM::InsertItem, 0, reinterpret_cast<std::intptr_t>(&insert)));
    m_items[definition] = item;
    // Expanding has to wait until the group has a child. It also reopens a group that the user had
    // collapsed.
    Expand(group->second.item, MJTVE::Expand);
}

// Deletes the definition's item, and its group item too when no other definition is left in it.
// With two definitions of one type, removing the first leaves the group in place and removing the
// second deletes both the item and the group.
void ZANObjectTreeControl::RemoveDefinition(ZANObject* definition)
{
    const auto found = m_items.find(definition);
    if (found == m_items.end())
        return;
    const MJTreeItem item = found->second;
    // The map entry goes before the item, so that nothing called during the deletion can look up a
    // handle that is about to die. The parent is likewise read now, because the item cannot be
    // asked for it afterwards.
    m_items.erase(found);
    const MJTreeItem parent = GetNextItem(item, MJTVGN::Parent);
    DeleteItem(item);
    if (parent != 0 && GetNextItem(parent, MJTVGN::Child) == 0)
    {
        // The stored handle is cleared before the group item is deleted; otherwise the next
        // AddDefinition of this type would insert below an item that no longer exists.
        for (auto& group : m_groups)
            if (group.second.item == parent)
                group.second.item = 0;
        DeleteItem(parent);
    }
}

void ZANObjectTreeControl::UpdateDefinitionName(ZANObject* definition)
{
    const auto found = m_items.find(definition);
    if (found == m_items.end())
        return;
    std::string name = static_cast<const char*>(definition->GetObjectName());
    MJTVItem data;
    data.mask = MJTVIF::Text;
    data.item = found->second;
    data.text = &name;
    SendMessage(MJTVM::SetItem, 0, reinterpret_cast<std::intptr_t>(&data));
    // Changing the text does not move an item, so the group's children are sorted again to keep
    // the order that the sorted insertion gave them.
    const MJTreeItem parent = GetNextItem(found->second, MJTVGN::Parent);
    SendMessage(MJTVM::SortChildren, 0, static_cast<std::intptr_t>(parent));
}

// Deleting the root removes each item, and OnDeleteItem frees the records. The groups keep their
// types and images and lose only their handles, so the tree can be filled again without another
// BuildImages.
void ZANObjectTreeControl::RemoveAllDefinitions()
{
    if (IsWindow())
        DeleteItem(MJTVI::Root);
    m_items.clear();
    for (auto& group : m_groups)
        group.second.item = 0;
}

void ZANObjectTreeControl::SelectDefinition(ZANObject* definition)
{
    const auto found = m_items.find(definition);
    if (found == m_items.end())
        return;
    // While the flag is up, OnSelectionChanged does not call SelectionFromUser, so a selection
    // that came from the file is not sent back to it. This covers changes that are reported before
    // SelectItem returns.
    m_programSelection = true;
    MJMultiSelectTreeCtrl2::SelectItem(found->second, false);
    m_programSelection = false;
}

// Clears the tree's selection only if this definition is the selected item. When the file's
// selection moves from A to B and the hint for B comes first, the later removal of A finds B
// selected and leaves it alone.
void ZANObjectTreeControl::UnselectDefinition(ZANObject* definition)
{
    const auto found = m_items.find(definition);
    if (found == m_items.end() || GetSelectedItem() != found->second)
        return;
    m_programSelection = true;
    DeselectAllItems();
    m_programSelection = false;
}

// Null when nothing or a group is selected. SelectionFromUser relies on this: clicking a group
// leaves the file's selection, and so the panel, as they were.
ZANObject* ZANObjectTreeControl::GetSelectedDefinition() const
{
    const ItemRecord* record = RecordOf(GetSelectedItem());
    return record != nullptr && !record->group ? record->definition.Get() : nullptr;
}

MJTreeItem ZANObjectTreeControl::GetDefinitionItem(ZANObject* definition) const
{
    const auto found = m_items.find(definition);
    return found == m_items.end() ? 0 : found->second;
}

MJTreeItem ZANObjectTreeControl::GetGroupItem(const ZANObjectInfo* type) const
{
    const auto found = m_groups.find(type);
    return found == m_groups.end() ? 0 : found->second.item;
}

void ZANObjectTreeControl::OnSelectionChanged()
{
    MJMultiSelectTreeCtrl2::OnSelectionChanged();
    if (!m_programSelection)
        SelectionFromUser();
    if (MJWnd* parent = GetParent())
    {
        MJNotifyHeader header;
        header.from = GetHandle();
        header.id = GetDlgCtrlID();
        header.code = 0;
        parent->SendMessage(MJMsg::Notify, header.id, reinterpret_cast<std::intptr_t>(&header));
    }
}

void ZANObjectTreeControl::SelectionFromUser()
{
    ZANObject* definition = GetSelectedDefinition();
    ZANFile* file = m_owner != nullptr ? m_owner->GetObserved() : nullptr;
    if (definition == nullptr || file == nullptr)
        return;
    // The file's selection sends its hints, and the view follows them.
    file->GetObjectSelection().SetSelection(definition, false, true);
}

void ZANObjectTreeControl::OnLButtonDown(unsigned keys, MJDrawPoint point)
{
    // The selection is noted before the base class handles the press, because that handling may
    // change it. FocusPanelAfterPress compares against this value after both press and release,
    // since either may bring the change.
    m_pressSelection = GetSelectedItem();
    m_selectedByMouse = false;
    // Handling the click can change the selection and run much other code, in which this window
    // may be destroyed. Members may be touched afterwards only if it is still alive.
    MJWndAlive alive(*this);
    MJMultiSelectTreeCtrl2::OnLButtonDown(keys, point);
    if (alive)
        FocusPanelAfterPress();
}

void ZANObjectTreeControl::OnLButtonUp(unsigned keys, MJDrawPoint point)
{
    MJWndAlive alive(*this);
    MJMultiSelectTreeCtrl2::OnLButtonUp(keys, point);
    if (alive)
        FocusPanelAfterPress();
}

// Moves the focus to the panel at most once per press, and only if the selection changed. With A
// selected, clicking B moves the focus to B's panel; clicking B again leaves the focus in the
// tree.
void ZANObjectTreeControl::FocusPanelAfterPress()
{
    if (m_selectedByMouse || GetSelectedItem() == m_pressSelection || m_owner == nullptr)
        return;
    m_selectedByMouse = true;
    // Clicking a definition starts editing it.
    if (ZANObjectEditControl* panel = m_owner->GetEditControl())
        if (MJWnd* window = panel->GetWnd(); window != nullptr && window->IsWindow())
            window->SetFocus();
}

void ZANObjectTreeControl::OnSetFocus(MJWindowHandle previous)
{
    MJMultiSelectTreeCtrl2::OnSetFocus(previous);
    // The next commands go to the view and its handler, not to the panel.
    if (m_owner != nullptr)
        m_owner->SetChildTargetState(nullptr, MJUINotificationTarget::TargetActive);
}

bool ZANObjectTreeControl::OnChildNotify(MJMessage& msg, std::intptr_t& result)
{
    if (msg.message == MJMsg::Notify && msg.data != 0)
    {
        auto& header = *reinterpret_cast<MJNotifyHeader*>(msg.data);
        if (header.code == MJTVN::BeginLabelEdit)
        {
            const auto& info = reinterpret_cast<MJNMTVDispInfo&>(header);
            // For this notification a result of 1 forbids the editing and 0 allows it.
            const ItemRecord* record = RecordOf(info.item.item);
            // Groups are named by their types.
            result = record == nullptr || record->group ? 1 : 0;
            return true;
        }
        if (header.code == MJTVN::EndLabelEdit)
        {
            const auto& info = reinterpret_cast<MJNMTVDispInfo&>(header);
            const ItemRecord* record = RecordOf(info.item.item);
            ZANFile* file = m_owner != nullptr ? m_owner->GetObserved() : nullptr;
            result = 0;
            // A null text means that the editing was cancelled. The result is then still 0, which
            // makes the control keep the old label; only a rename that was carried out returns 1.
            if (info.item.text == nullptr || record == nullptr || record->group || file == nullptr)
                return true;
            // Takes a reference of its own, because the record belongs to the tree item and could
            // be deleted with it while the rename is being carried out.
            MJAutoInterface2<ZANObject> definition = record->definition;
            ZANUndoList& undo = file->GetUndoList();
            MJAutoPtr2<MJEditor::MJCommand> holder(new MJEditor::MJCommand());
            holder->SetDescription("Rename Definition");
            // The started command is passed to the change and then committed, so that the rename
            // becomes one undo step.
            MJEditor::MJCommand* command = undo.StartCommand(holder);
            definition->SetObjectName(info.item.text->c_str(), command);
            undo.CommitCommand(command);
            result = 1;
            return true;
        }
    }
    return MJMultiSelectTreeCtrl2::OnChildNotify(msg, result);
}

void ZANObjectTreeControl::OnMouseMove(unsigned keys, MJDrawPoint point)
{
    AttachToStatusBar();
    MJMultiSelectTreeCtrl2::OnMouseMove(keys, point);
}

void ZANObjectTreeControl::UpdateStatusBar()
{
    if (MJUIStatusBar* bar = GetStatusBar())
        bar->SetStatusMessage(ms_status_text);
}

// The view ------------------------------------------------------------------

ZANObjectView::ZANObjectView()
{
    m_tree.SetOwner(this);
}

// The file is detached before the window goes, and both happen here, while the overrides of this
// class can still be reached.
ZANObjectView::~ZANObjectView()
{
    DetachObserved();
    if (IsWindow())
        DestroyWindow();
}

MJAutoInterface2<IMJUIComponent> ZANObjectView::Create()
{
    return MJAutoInterface2<IMJUIComponent>(new ZANObjectView());
}

bool ZANObjectView::CreateComponentWindow(const MJDrawRect& rect, MJWnd* parent, unsigned id)
{
    if (parent == nullptr)
        return false;
    constexpr const char* className = "ZANObjectView";
    // The window class is shared by all views, so it is registered only by the first one that
    // finds it missing.
    if (MJWindowManager::FindClass(className) == nullptr)
    {
        MJWindowClass windowClass;
        windowClass.name = className;
        windowClass.style = MJCS::DblClks;
        MJWindowManager::RegisterClass(windowClass);
    }
    return CreateEx(0, className, "ZANObjectView", MJWS::Child | MJWS::Visible | MJWS::ClipChildren,
                    rect, parent, id);
}

int ZANObjectView::OnCreate(MJCreateParams& params)
{
    if (MJTypedWnd::OnCreate(params) == -1)
        return -1;
    // The children are created with empty rectangles. RecalcLayout places them when the first size
    // that is not zero arrives, starting from this stored width.
    m_treeWidth = ZANBasicOptions::Get()->GetObjectTreeWidth();
    m_tree.Create(MJDrawRect(), this, ms_tree_id);
    m_divider.CreateDivider(this, MJDrawRect(), ms_divider_id);
    m_divider.SetDirection(MJDividerControl::DirectionVertical);
    m_divider.SetMode(MJDividerControl::ModeFlat);
    // A file observed before the window existed fills the tree now.
    if (ZANFile* file = GetObserved())
        OnObserverAttach(file);
    return 0;
}

void ZANObjectView::OnDestroy()
{
    m_tree.RemoveAllDefinitions();
    MJAutoInterface2<ZANBasicOptions> options = ZANBasicOptions::Get();
    options->SetObjectTreeWidth(m_treeWidth);
    options->Save();
    MJTypedWnd::OnDestroy();
}

// Besides the file, the view observes the file's object selection, which sends the hints for the
// panel. The tree is rebuilt from scratch, and an item is selected only when exactly one
// definition is, the same condition that UpdateEditControl uses for a panel.
void ZANObjectView::OnObserverAttach(ZANFile* file)
{
    file->GetObjectSelection().AddObserver(this);
    m_tree.RemoveAllDefinitions();
    for (int i = 0; i < file->GetTotalObjects(); ++i)
        m_tree.AddDefinition(file->GetObjectA(i).Get());
    if (file->GetObjectSelection().GetTotalItems() == 1)
        m_tree.SelectDefinition(file->GetObjectSelection().GetItem(0).Get());
    UpdateEditControl();
}

void ZANObjectView::OnObserverDetach(ZANFile* file)
{
    file->GetObjectSelection().RemoveObserver(this);
    // The panel is deactivated while it still exists; resetting it first would leave the view with
    // an active child that is gone.
    if (m_editControl && GetActiveChild() != nullptr)
        SetChildTargetState(GetActiveChild(), TargetDeactivated);
    m_editControl.Reset(nullptr);
}

void ZANObjectView::Update(const MJEditor::MJUpdateHintList& hints)
{
    bool selection = false;
    for (int i = 0; i < hints.GetTotalHints(); ++i)
    {
        bool undo = false;
        const MJEditor::MJUpdateHint* hint = hints.GetHint(i, undo);
        if (auto* change = dynamic_cast<const ZANObjectUpdateHint*>(hint))
        {
            // An undone change arrives as the original hint with the undo flag set, so its meaning
            // is reversed: undoing an insertion comes as ObjectInserted and must remove the item.
            // A changed name needs no reversal, because the current name is read from the
            // definition.
            int type = change->GetType();
            if (undo && type == ZANObjectUpdateHint::ObjectInserted)
                type = ZANObjectUpdateHint::ObjectRemoved;
            else if (undo && type == ZANObjectUpdateHint::ObjectRemoved)
                type = ZANObjectUpdateHint::ObjectInserted;
            ZANObject* definition = change->GetObjectA().Get();
            if (type == ZANObjectUpdateHint::ObjectInserted)
                m_tree.AddDefinition(definition);
            else if (type == ZANObjectUpdateHint::ObjectRemoved)
                m_tree.RemoveDefinition(definition);
            else if (type == ZANObjectUpdateHint::ObjectChanged)
                m_tree.UpdateDefinitionName(definition);
        }
        else if (auto* selected = dynamic_cast<const DefinitionHint*>(hint))
        {
            if (selected->GetKind() == DefinitionHint::KindAdded)
                m_tree.SelectDefinition(selected->GetItem());
            else if (selected->GetKind() == DefinitionHint::KindRemoved)
                m_tree.UnselectDefinition(selected->GetItem());
            selection = true;
        }
    }
    // The panel is updated once after the loop, so a batch that removes A from the selection and
    // adds B does not build a panel for the state in between.
    if (selection)
        UpdateEditControl();
    if (m_editControl)
        m_editControl->Update(hints);
}

// Keeps a panel only while exactly one definition is selected; with none or three selected, the
// panel is dropped. The old panel is deactivated first, because CreateEditControl may replace it.
void ZANObjectView::UpdateEditControl()
{
    if (m_editControl && GetActiveChild() != nullptr)
        SetChildTargetState(GetActiveChild(), TargetDeactivated);
    ZANFile* file = GetObserved();
    bool made = false;
    if (file != nullptr && file->GetObjectSelection().GetTotalItems() == 1)
    {
        MJAutoInterface2<ZANObject> definition = file->GetObjectSelection().GetItem(0);
        made = true;
        // If CreateEditControl returns false, the panel already held is kept and no window is
        // created for it.
        if (definition->CreateEditControl(m_editControl) && m_editControl && IsWindow())
        {
            // A panel whose window failed is dropped: no half-made panel
            // takes the commands or paints over the area.
            if (!m_editControl->Create(this, m_editRect))
                made = false;
            else if (auto* target = dynamic_cast<MJUINotificationTarget*>(m_editControl.Get()))
                target->SetParentTarget(this);
        }
    }
    if (!made)
        m_editControl.Reset(nullptr);
    if (IsWindow())
        InvalidateRect(&m_editRect, true);
    ActivatePanel();
}

void ZANObjectView::ActivatePanel()
{
    // The cast gives null both when there is no panel and when the panel takes no commands, so one
    // test covers the two cases.
    auto* target = dynamic_cast<MJUINotificationTarget*>(m_editControl.Get());
    if (target == nullptr || GetActiveChild() == target || !IsWindow() || !IsWindowVisible())
        return;
    // While the focus is in the tree or in a child of it, such as the box for editing a label,
    // commands stay with the view. Activating the panel here would undo what the tree's OnSetFocus
    // has set.
    MJWnd* focus = MJWindowManager::GetFocus();
    if (focus != nullptr && (focus == &m_tree || m_tree.IsChild(focus)))
        return;
    // Only a page that is the active one of its parent takes the commands.
    if (MJUINotificationTarget* parent = GetParentTarget();
        parent != nullptr && parent->GetChildTargetState(this) != TargetActive)
        return;
    SetChildTargetState(target, TargetActive);
}

void ZANObjectView::OnTargetStateChange(NotificationTargetState state)
{
    MJUINotificationTarget::OnTargetStateChange(state);
    // ActivatePanel refuses while this page is not the active one of its parent, so a panel made
    // in that time gets its turn when the page becomes active.
    if (state == TargetActive && GetActiveChild() == nullptr)
        ActivatePanel();
}

// The active child is asked first, so the panel can handle a command such as delete for its own
// content. What it leaves goes to a handler made for this one call, which must cope with a null
// file.
bool ZANObjectView::ProcessUINotification(MJUIEventNotification* notification)
{
    if (MJUINotificationTarget* child = GetActiveChild())
        if (child->ProcessUINotification(notification))
            return true;
    ZANObjectCommandHandler handler(GetObserved());
    return handler.ProcessUINotification(notification);
}

void ZANObjectView::RecalcLayout()
{
    const MJDrawRect client = GetClientRect();
    // The order of the two limits matters: the minimum is applied last and wins in a narrow
    // window. In a client area 400 wide, a tree width of 300 becomes 200, unless the minimum is
    // larger. The limited width replaces the old one and is also what OnDestroy saves.
    m_treeWidth = std::min(m_treeWidth, client.Width() / 2);
    m_treeWidth = std::max(m_treeWidth, ms_minimum_tree_width);
    m_treeRect = MJDrawRect(client.left, client.top, client.left + m_treeWidth, client.bottom);
    m_dividerRect = MJDrawRect(m_treeRect.right, client.top, m_treeRect.right + ms_divider_width,
                               client.bottom);
    m_editRect = MJDrawRect(m_dividerRect.right, client.top, client.right, client.bottom);
    m_tree.MoveWindow(m_treeRect);
    m_divider.MoveWindow(m_dividerRect);
    if (m_editControl)
        m_editControl->Move(m_editRect);
    else
        InvalidateRect(&m_editRect, true);
    // Lets the divider move left until the tree has its minimum width and right until it takes
    // half of the client area. With a client width of 800 and a tree width of 250, 150 remain to
    // the right. The maximum with 0 keeps the limits from crossing the divider when the minimum
    // exceeds the half.
    m_divider.SetDragLimit(
        MJDrawRect(m_dividerRect.left - std::max(0, m_treeWidth - ms_minimum_tree_width),
                   client.top, m_dividerRect.right + std::max(0, client.Width() / 2 - m_treeWidth),
                   client.bottom),
        true);
    // Repaints at once instead of waiting for the next paint messages, so that the parts keep up
    // with the divider while it is dragged.
    m_tree.UpdateWindow();
    m_divider.UpdateWindow();
    UpdateWindow();
}

void ZANObjectView::OnSize(MJSizeKind kind, MJDrawSize size)
{
    MJTypedWnd::OnSize(kind, size);
    // A size of zero must not reach RecalcLayout: half of a zero width would cut the tree to its
    // minimum and lose the width that the user chose.
    if (size.cx != 0 && size.cy != 0)
        RecalcLayout();
}

void ZANObjectView::OnPaint()
{
    // The paint DC is needed even when nothing is drawn, since it marks the area as painted;
    // without it the window would be asked to paint again and again.
    MJPaintDC dc(*this);
    if (!m_editControl)
        dc.FillSolidRect(m_editRect, MJGetSysColour(MJSysColour::BtnFace));
}

bool ZANObjectView::OnEraseBkgnd(MJDC&)
{
    // Reports the background as erased, which avoids flicker. The children cover their own areas,
    // and OnPaint fills the panel's area when there is no panel.
    return true;
}

// The view keeps no focus for itself: it passes it to the panel's window, or to the tree when
// there is none.
void ZANObjectView::OnSetFocus(MJWindowHandle previous)
{
    MJTypedWnd::OnSetFocus(previous);
    MJWnd* panel = m_editControl ? m_editControl->GetWnd() : nullptr;
    if (panel != nullptr && panel->IsWindow())
        panel->SetFocus();
    else if (m_tree.IsWindow())
        m_tree.SetFocus();
}

std::intptr_t ZANObjectView::OnNotify(unsigned id, MJNotifyHeader& header)
{
    if (id == ms_divider_id)
    {
        if (header.code == MJDividerControl::NotifyMove)
        {
            // The divider's position is in screen coordinates and has to be converted. With the
            // view's client area starting at 100 on the screen and the divider at 350, the tree
            // becomes 250 wide, which RecalcLayout then limits.
            m_treeWidth = ScreenToClient(m_divider.GetWindowRect()).left - GetClientRect().left;
            RecalcLayout();
        }
        return 0;
    }
    return MJTypedWnd::OnNotify(id, header);
}

void ZANObjectView::FillContextMenu(MJUIElementMenu& menu)
{
    MJUIManager* manager = MJUIManager::GetManager();
    auto add = [&](const MJOSGUID& guid, int id)
    {
        // An element whose source is not found is left out of the menu. Inserting at the current
        // total appends each item, so the order of the calls is the order in the menu.
        if (MJUIElementSource* source = manager ? manager->GetElementSource(guid) : nullptr)
            menu.InsertUIElement(source, id, menu.GetTotalItems());
    };
    const MJOSGUID& standard = MJUIStandardElementSource::ms_guid;
    add(standard, MJUIStandardCommand::EditCut);
    add(standard, MJUIStandardCommand::EditCopy);
    add(standard, MJUIStandardCommand::EditPaste);
    menu.InsertSeparator(menu.GetTotalItems());
    add(standard, MJUIStandardCommand::EditDelete);
    add(standard, MJUIStandardCommand::EditDuplicate);
    menu.InsertSeparator(menu.GetTotalItems());
    add(ZANBasicUIElementSource::ms_guid, ZANBasicUIElementSource::ExportNameId);
}

void ZANObjectView::OnRButtonUp(unsigned keys, MJDrawPoint point)
{
    MJTypedWnd::OnRButtonUp(keys, point);
    MJUIElementMenu menu;
    FillContextMenu(menu);
    menu.TrackPopupMenu(ClientToScreen(point), false);
}

// Export Name ---------------------------------------------------------------

const ZANObjectCommandHandler::MapEntry ZANObjectCommandHandler::ms_event_map[] = {
    {ZANBasicUIElementSource::ms_guid, ZANBasicUIElementSource::ExportNameId,
     MJUIEventNotification::EventCommand, &ZANObjectCommandHandler::OnObjectExportNameCommand},
    {ZANBasicUIElementSource::ms_guid, ZANBasicUIElementSource::ExportNameId,
     MJUIEventNotification::EventUpdate, &ZANObjectCommandHandler::OnObjectExportNameUpdate},
};
const int ZANObjectCommandHandler::ms_event_map_total =
    static_cast<int>(sizeof(ms_event_map) / sizeof(ms_event_map[0]));

bool ZANObjectCommandHandler::ProcessUINotification(MJUIEventNotification* notification)
{
    return MJUIProcessEventMap(*this, ms_event_map, ms_event_map_total, notification);
}

namespace
{
// An empty selection also gives true, so both callers check for one before they rely on the
// result.
bool AllExportNames(ZANFile::ObjectSelection& selection)
{
    for (int i = 0; i < selection.GetTotalItems(); ++i)
        if (!selection.GetItem(i)->GetExportName())
            return false;
    return true;
}
} // namespace

void ZANObjectCommandHandler::OnObjectExportNameUpdate(MJUIElement* element)
{
    ZANFile* file = GetCommandHandlerFile();
    const bool any = file != nullptr && file->GetObjectSelection().GetTotalItems() > 0;
    element->Enable(any);
    // The test of any comes first and guards against a null file. A mixed selection shows no check
    // mark.
    element->SetCheck(any && AllExportNames(file->GetObjectSelection()) ? 1 : 0);
}

void ZANObjectCommandHandler::OnObjectExportNameCommand(MJUIElement*)
{
    ZANFile* file = GetCommandHandlerFile();
    if (file == nullptr || file->GetObjectSelection().GetTotalItems() == 0)
        return;
    ZANFile::ObjectSelection& selection = file->GetObjectSelection();
    // The new value is settled before the loop, because the loop changes what it is derived from.
    // If one of three definitions has the export name set, the command sets it for all three; the
    // next call then finds all set and clears them.
    const bool value = !AllExportNames(selection);
    ZANUndoList& undo = file->GetUndoList();
    MJAutoPtr2<MJEditor::MJCommand> holder(new MJEditor::MJCommand());
    holder->SetDescription("Set Export Name");
    MJEditor::MJCommand* command = undo.StartCommand(holder);
    for (int i = 0; i < selection.GetTotalItems(); ++i)
        selection.GetItem(i)->SetExportName(value, command);
    // The changes to all selected definitions share one command, so a single undo takes them back
    // together.
    undo.CommitCommand(command);
}
