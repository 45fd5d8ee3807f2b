/*
 * Gives the Organiser tree its nodes below the scenes and definitions. A node holds only a project
 * object, or an object and a handler index, and reads its label, image and children from it when
 * asked. Children are built downwards: an instance makes event nodes, an event node makes action
 * nodes, and the new list goes to RefreshChildren. Selecting instance nodes changes the timeline's
 * own selection, which a drag then reads, while dragged actions come from the tree's selection.
 * GetDropHandler turns a node into a drop place; HLXTreeDropHandler does the work of the drop.
 */
#include "edition/HLXTreeInstanceItems.h"

#include "basic-objects/objects/ZANButtonObject.h"
#include "basic/MJCommand.h"
#include "edition/HLXOptions.h"
#include "edition/HLXTreeControl.h"
#include "edition/HLXTreeMenuElements.h"
#include "editor-basic/shell/ZANActionCommandHandler.h"
#include "editor-basic/shell/ZANBasicUIElementSource.h"
#include "editor-core/host/IZANMainFrame.h"
#include "editor-core/host/ZANEditorApp.h"
#include "editor-core/model/ZANAction.h"
#include "editor-core/model/ZANActionList.h"
#include "editor-core/model/ZANFile.h"
#include "editor-core/model/ZANFrame.h"
#include "editor-core/model/ZANObject.h"
#include "editor-core/model/ZANObjectInstance.h"
#include "editor-core/model/ZANOleDataSource.h"
#include "editor-core/model/ZANTimeline.h"
#include "editor-core/model/ZANUndoList.h"
#include "editor-core/vector/IZANViews.h"
#include "platform/gui/MJDataObject.h"
#include "ui/MJUIStandardCommands.h"
#include "ui/MJUIStandardElementSource.h"

namespace
{
using namespace HLXTreeMenuElements;
using namespace MJUIStandardCommand;
using Basic = ZANBasicUIElementSource;
using Timeline = ZANTimelineUIElementSource;
using Action = ZANActionUIElementSource;

// The main frame's action view, made on first use; none without a frame.
MJAutoInterface2<IZANActionView> ActionView()
{
    // Both the application and its frame can be absent, so callers test the result before they use
    // it.
    ZANEditorApp* app = ZANGetEditorApp();
    MJAutoInterface2<IZANMainFrame> frame =
        app != nullptr ? app->GetMainFrame() : MJAutoInterface2<IZANMainFrame>();
    return frame ? frame->GetActionView(false) : MJAutoInterface2<IZANActionView>();
}

// One action item per action of the list.
void AddActionChildren(HLXTreeControl* tree, ZANActionList* list,
                       MJStructuredTreeControlItem::ItemList& items)
{
    // The event nodes pass a null list when their handler index no longer fits; such a node simply
    // gets no children.
    if (list == nullptr)
        return;
    for (int i = 0; i < list->GetTotalActions(); ++i)
        items.emplace_back(new HLXTreeActionItem(tree, list->GetAction(i)));
}

// The event's name from the definition's table; empty for an identifier
// outside it, which a damaged file can hold.
MJString EventName(const ZANObject* object, int identifier, bool objectEvents)
{
    // EventIdentifier answers -1 when the handler is gone, and that ends here as an empty name.
    if (object == nullptr || identifier < 0)
        return MJString();
    // Object events and instance events have separate tables, so the flag must match the kind of
    // handler the identifier came from. In a table of 3 events the identifiers 0 to 2 have names
    // and 3 gives an empty string.
    if (objectEvents)
        return identifier < object->GetTotalObjectEvents()
                   ? object->GetObjectEventInfo(identifier).m_name
                   : MJString();
    return identifier < object->GetTotalInstanceEvents()
               ? object->GetInstanceEventInfo(identifier).m_name
               : MJString();
}
} // namespace

// --- Object instance ---

const char* const HLXTreeObjectInstanceItem::ms_rename_command = "Rename Object";

HLXTreeObjectInstanceItem::HLXTreeObjectInstanceItem(HLXTreeControl* tree,
                                                     MJAutoInterface2<ZANObjectInstance> instance)
    : HLXTreeItem(tree), m_instance(std::move(instance))
{
}

// The header only forward-declares ZANObjectInstance; defaulting the destructor here compiles it
// where the full type is known.
HLXTreeObjectInstanceItem::~HLXTreeObjectInstanceItem() = default;

void HLXTreeObjectInstanceItem::Clone(Holder& copy) const
{
    // The copy is a second node for the same instance; the project object itself is not
    // duplicated.
    copy.Reset(new HLXTreeObjectInstanceItem(*this));
}

MJString HLXTreeObjectInstanceItem::GetLabel()
{
    return m_instance ? m_instance->GetInstanceName() : MJString();
}

int HLXTreeObjectInstanceItem::GetImage()
{
    // The image belongs to the type of the definition, so instances of one type look alike.
    // Without an instance or a definition it is image 0.
    MJAutoInterface2<ZANObject> object = m_instance ? m_instance->GetObjectA() : nullptr;
    return object ? GetTree()->GetTypeImage(object->GetObjectFactory().GetGUID()) : 0;
}

void HLXTreeObjectInstanceItem::UpdateChildren(bool deep)
{
    // The list stays empty in a tab that hides actions, and RefreshChildren is still called with
    // it, so the tree learns that there are no children now.
    ItemList items;
    HLXTreeControl* tree = GetTree();
    // The number given to an event node is the handler's position in the instance, not the event's
    // identifier; the node looks the identifier up from it later.
    if (m_instance && tree->ShowsActions())
        for (int i = 0; i < m_instance->GetTotalEventHandlers(); ++i)
            items.emplace_back(new HLXTreeObjectInstanceEventItem(tree, m_instance, i));
    RefreshChildren(items, true, deep);
}

bool HLXTreeObjectInstanceItem::IsSameItem(const MJStructuredTreeControlItem* other) const
{
    // Nodes are compared by object pointer and control, not by label, so a renamed instance keeps
    // its node and the same instance in another tree counts as a different one.
    const auto* item = As<HLXTreeObjectInstanceItem>(other);
    return item != nullptr && item->GetControl() == GetControl() &&
           item->m_instance.Get() == m_instance.Get();
}

bool HLXTreeObjectInstanceItem::CanSelect(bool& extend)
{
    // Extending works only from one instance to another. When the selected node is of another kind
    // the request is turned into a plain selection instead of being refused.
    if (extend && As<HLXTreeObjectInstanceItem>(GetTree()->GetSelectedItemObject()) == nullptr)
        extend = false;
    return true;
}

bool HLXTreeObjectInstanceItem::CanSelectWith(MJStructuredTreeControlItem* anchor)
{
    return As<HLXTreeObjectInstanceItem>(anchor) != nullptr;
}

void HLXTreeObjectInstanceItem::OnSelect(bool selected)
{
    ZANTimeline* timeline = m_instance ? m_instance->GetTimeline() : nullptr;
    if (timeline == nullptr)
        return;
    // The tree does not follow the hints of its own change.
    HLXTreeControl::UpdateLock lock(*GetTree());
    // This is a reference to the timeline's own selection, so the calls below change the
    // document's state. BeginDrag and OnClick read the same selection afterwards.
    ZANTimeline::InstanceSelection& selection = timeline->GetObjectInstanceSelection();
    if (!selected)
        selection.Unselect(m_instance.Get());
    else if (selection.FindItem(m_instance.Get()) != 0)
        selection.Select(m_instance.Get(), true, true);
}

void HLXTreeObjectInstanceItem::OnClick(unsigned)
{
    ZANTimeline* timeline = m_instance ? m_instance->GetTimeline() : nullptr;
    // An instance that OnSelect has taken out of the selection does not bring its timeline forward
    // when clicked.
    if (timeline != nullptr && timeline->GetObjectInstanceSelection().IsSelected(m_instance.Get()))
        GetTree()->ShowTimeline(timeline);
}

bool HLXTreeObjectInstanceItem::BeginDrag(MJMouseButton)
{
    ZANTimeline* timeline = m_instance ? m_instance->GetTimeline() : nullptr;
    if (timeline == nullptr)
        return false;
    // The whole selection of this instance's timeline is dragged, not just the node under the
    // mouse: with three instances selected, all three are added. Instances selected in other
    // timelines stay out.
    ZANTimeline::InstanceSelection& selection = timeline->GetObjectInstanceSelection();
    if (selection.GetTotalItems() == 0)
        return false;
    ZANOleDataSource source;
    // The kind of data is declared before the items are added, and SelectionComplete closes the
    // list before the drag starts. Keep this order; the action items follow it too.
    source.SetSelectionType(ZANOleDataSource::SelectionInstances, true);
    for (int i = 0; i < selection.GetTotalItems(); ++i)
        source.AddInstance(selection.GetItem(i));
    source.SelectionComplete();
    // The outcome is not looked at here, since a move is carried out by the drop handler and
    // nothing is left to delete on this side.
    source.DoDragDrop(MJDropEffect::Copy | MJDropEffect::Move | MJDropEffect::Link);
    // False is returned on every path, even after a drag that ended in a drop, so callers can't
    // read success from it.
    return false;
}

void HLXTreeObjectInstanceItem::Rename(MJString name)
{
    // The file and its undo list are reached through the definition, so an instance without one is
    // left with its old name.
    MJAutoInterface2<ZANObject> object = m_instance ? m_instance->GetObjectA() : nullptr;
    if (!object)
        return;
    ZANFile& file = object->GetFile();
    ZANUndoList& undo = file.GetUndoList();
    MJAutoPtr2<MJEditor::MJCommand> holder(new MJEditor::MJCommand());
    holder->SetDescription(ms_rename_command);
    // From here on the command is used through the returned pointer, as the holder has been handed
    // to the undo list. The rename must happen between StartCommand and CommitCommand and be given
    // this command, so that it becomes one undo step.
    MJEditor::MJCommand* command = undo.StartCommand(holder);
    file.ChangeInstanceName(m_instance, name, command);
    undo.CommitCommand(command);
}

void HLXTreeObjectInstanceItem::ShowContextMenu(MJDrawPoint point)
{
    const Element _ = ms_separator;
    std::vector<Element> items = {S(EditCut),
                                  S(EditCopy),
                                  S(EditPaste),
                                  S(EditDelete),
                                  S(EditDuplicate),
                                  B(Basic::CloneId),
                                  _,
                                  S(EditRename),
                                  T(Timeline::ChangeDefinitionMenuId),
                                  T(Timeline::SeparateObjectDefinitionId),
                                  F(ZANFrameUIElementSource::EditId)};
    // This is the same test as in UpdateChildren: inserting a handler is offered only in tabs
    // where the new handler's node would be shown.
    if (GetTree()->ShowsActions())
    {
        items.push_back(_);
        items.push_back(A(Action::InsertHandlerMenuId));
    }
    TrackMenu(items, point);
}

// --- Object event ---

HLXTreeObjectEventItem::HLXTreeObjectEventItem(HLXTreeControl* tree,
                                               MJAutoInterface2<ZANObject> object, int index)
    : HLXTreeItem(tree), m_object(std::move(object)), m_index(index)
{
}

HLXTreeObjectEventItem::~HLXTreeObjectEventItem() = default;

void HLXTreeObjectEventItem::Clone(Holder& copy) const
{
    copy.Reset(new HLXTreeObjectEventItem(*this));
}

ZANActionList* HLXTreeObjectEventItem::GetActionList() const
{
    // The index was stored when the node was made and handlers may have been removed since, so it
    // is checked at each use: with two handlers left, index 2 gives null. The list returned
    // belongs to the handler, not to the caller.
    if (!m_object || m_index < 0 || m_index >= m_object->GetTotalEventHandlers())
        return nullptr;
    return &m_object->GetEventHandler(m_index).GetActionList();
}

int HLXTreeObjectEventItem::EventIdentifier() const
{
    // Position and identifier are different numbers: the handler at position 0 may run on event 5,
    // and the label and image are then those of event 5.
    if (!m_object || m_index < 0 || m_index >= m_object->GetTotalEventHandlers())
        return -1;
    return m_object->GetEventHandler(m_index).GetIdentifier();
}

MJString HLXTreeObjectEventItem::GetLabel()
{
    return EventName(m_object.Get(), EventIdentifier(), true);
}

int HLXTreeObjectEventItem::GetImage()
{
    return GetTree()->GetObjectEventImage(m_object, EventIdentifier());
}

void HLXTreeObjectEventItem::UpdateChildren(bool deep)
{
    ItemList items;
    AddActionChildren(GetTree(), GetActionList(), items);
    RefreshChildren(items, true, deep);
}

bool HLXTreeObjectEventItem::IsSameItem(const MJStructuredTreeControlItem* other) const
{
    const auto* item = As<HLXTreeObjectEventItem>(other);
    // The position is part of the identity. If handler 0 of two is removed and the other takes its
    // place, the node for position 0 stays the same item but reads the label of the remaining
    // handler.
    return item != nullptr && item->GetControl() == GetControl() &&
           item->m_object.Get() == m_object.Get() && item->m_index == m_index;
}

bool HLXTreeObjectEventItem::CanSelect(bool& extend)
{
    // As with instances, a selection is extended only among nodes of this kind; otherwise it
    // starts anew with this node.
    if (extend && As<HLXTreeObjectEventItem>(GetTree()->GetSelectedItemObject()) == nullptr)
        extend = false;
    return true;
}

bool HLXTreeObjectEventItem::CanSelectWith(MJStructuredTreeControlItem* anchor)
{
    return As<HLXTreeObjectEventItem>(anchor) != nullptr;
}

void HLXTreeObjectEventItem::OnDoubleClick(unsigned)
{
    if (MJAutoInterface2<IZANActionView> view = ActionView())
    {
        // The view is given the definition first, because the index in the next call counts that
        // definition's handlers. Unlike a double click on an action, this does not depend on the
        // options.
        view->SetObjectEventActions(m_object);
        view->SelectObjectEvent(m_object, m_index);
    }
}

void HLXTreeObjectEventItem::ShowContextMenu(MJDrawPoint point)
{
    TrackMenu({S(EditPaste), S(EditDelete), ms_separator, A(Action::InsertActionMenuId)}, point);
}

// --- Instance event ---

HLXTreeObjectInstanceEventItem::HLXTreeObjectInstanceEventItem(
    HLXTreeControl* tree, MJAutoInterface2<ZANObjectInstance> instance, int index)
    : HLXTreeItem(tree), m_instance(std::move(instance)), m_index(index)
{
}

HLXTreeObjectInstanceEventItem::~HLXTreeObjectInstanceEventItem() = default;

void HLXTreeObjectInstanceEventItem::Clone(Holder& copy) const
{
    copy.Reset(new HLXTreeObjectInstanceEventItem(*this));
}

ZANActionList* HLXTreeObjectInstanceEventItem::GetActionList() const
{
    // The same check as for object events, against the handlers of the instance instead of the
    // definition.
    if (!m_instance || m_index < 0 || m_index >= m_instance->GetTotalEventHandlers())
        return nullptr;
    return &m_instance->GetEventHandler(m_index).GetActionList();
}

int HLXTreeObjectInstanceEventItem::EventIdentifier() const
{
    if (!m_instance || m_index < 0 || m_index >= m_instance->GetTotalEventHandlers())
        return -1;
    return m_instance->GetEventHandler(m_index).GetIdentifier();
}

MJString HLXTreeObjectInstanceEventItem::GetLabel()
{
    // Instance events are handled by the instance but named by its definition. The local variable
    // holds the definition while EventName works with the bare pointer; without a definition the
    // label is empty.
    MJAutoInterface2<ZANObject> object = m_instance ? m_instance->GetObjectA() : nullptr;
    return EventName(object.Get(), EventIdentifier(), false);
}

int HLXTreeObjectInstanceEventItem::GetImage()
{
    MJAutoInterface2<ZANObject> object = m_instance ? m_instance->GetObjectA() : nullptr;
    return GetTree()->GetInstanceEventImage(object, EventIdentifier());
}

void HLXTreeObjectInstanceEventItem::UpdateChildren(bool deep)
{
    ItemList items;
    AddActionChildren(GetTree(), GetActionList(), items);
    RefreshChildren(items, true, deep);
}

bool HLXTreeObjectInstanceEventItem::IsSameItem(const MJStructuredTreeControlItem* other) const
{
    const auto* item = As<HLXTreeObjectInstanceEventItem>(other);
    // The instance and the handler's position together make the identity, since one instance can
    // have several event nodes.
    return item != nullptr && item->GetControl() == GetControl() &&
           item->m_instance.Get() == m_instance.Get() && item->m_index == m_index;
}

void HLXTreeObjectInstanceEventItem::OnDoubleClick(unsigned)
{
    if (MJAutoInterface2<IZANActionView> view = ActionView())
    {
        view->SetInstanceEventActions(m_instance);
        view->SelectInstanceEvent(m_instance, m_index);
    }
}

void HLXTreeObjectInstanceEventItem::ShowContextMenu(MJDrawPoint point)
{
    TrackMenu({S(EditPaste), S(EditDelete), ms_separator, A(Action::InsertActionMenuId)}, point);
}

// --- Action ---

HLXTreeActionItem::HLXTreeActionItem(HLXTreeControl* tree, MJAutoInterface2<ZANAction> action)
    : HLXTreeItem(tree), m_action(std::move(action))
{
}

HLXTreeActionItem::~HLXTreeActionItem() = default;

void HLXTreeActionItem::Clone(Holder& copy) const
{
    copy.Reset(new HLXTreeActionItem(*this));
}

MJString HLXTreeActionItem::GetLabel()
{
    return m_action ? m_action->GetDescription() : MJString();
}

int HLXTreeActionItem::GetImage()
{
    return m_action ? GetTree()->GetTypeImage(m_action->GetObjectFactory().GetGUID()) : 0;
}

bool HLXTreeActionItem::IsSameItem(const MJStructuredTreeControlItem* other) const
{
    const auto* item = As<HLXTreeActionItem>(other);
    // Actions are compared by pointer alone, so an action moved within its list is still the same
    // item, unlike event nodes, which go by position.
    return item != nullptr && item->GetControl() == GetControl() &&
           item->m_action.Get() == m_action.Get();
}

void HLXTreeActionItem::OnSelect(bool selected)
{
    MJAutoInterface2<HLXOptions> options = HLXOptions::Get();
    // Only selecting shows something; when the node loses the selection the view is left as it is.
    // Without options nothing is shown.
    if (selected && options && options->GetActionsInMainView())
        GetTree()->ShowAction(m_action);
}

void HLXTreeActionItem::OnDoubleClick(unsigned)
{
    MJAutoInterface2<HLXOptions> options = HLXOptions::Get();
    // The action's list tells which owner the action view has to load, so an action outside a list
    // can't be opened. The option tested here is a different one from that in OnSelect.
    ZANActionList* list = m_action ? m_action->GetActionList() : nullptr;
    if (!options || !options->GetActionsInActionView() || list == nullptr)
        return;
    MJAutoInterface2<IZANActionView> view = ActionView();
    if (!view)
        return;
    // The view must show the list's owner before the action in it can be chosen, so the owner is
    // loaded first, by the kind of list: a frame, an instance or a definition.
    if (list->IsFrameActionList())
        view->SetFrameActions(list->GetFrame());
    else if (list->IsInstanceEventActionList())
        view->SetInstanceEventActions(list->GetInstance());
    else if (list->IsObjectEventActionList())
        view->SetObjectEventActions(list->GetObjectA());
    view->SelectAction(m_action);
}

bool HLXTreeActionItem::GetSelectedActions(HLXTreeControl* tree,
                                           std::vector<MJAutoInterface2<ZANAction>>& actions)
{
    // Emptied first, so that entries left in the caller's vector never mix with the selection.
    actions.clear();
    std::vector<MJStructuredTreeControlItem*> selected;
    tree->GetSelectedItemObjects(selected);
    for (MJStructuredTreeControlItem* item : selected)
    {
        const auto* action = As<HLXTreeActionItem>(item);
        // One node of another kind voids the whole result: two actions and an instance selected
        // give false and an empty vector, not the two actions. An empty selection also gives
        // false, at the end.
        if (action == nullptr || !action->m_action)
        {
            actions.clear();
            return false;
        }
        actions.push_back(action->m_action);
    }
    return !actions.empty();
}

bool HLXTreeActionItem::BeginDrag(MJMouseButton)
{
    // Actions have no selection in the document: the tree's selection is dragged.
    std::vector<MJAutoInterface2<ZANAction>> actions;
    if (!GetSelectedActions(GetTree(), actions))
        return false;
    ZANOleDataSource source;
    source.SetSelectionType(ZANOleDataSource::SelectionActions, true);
    for (const MJAutoInterface2<ZANAction>& action : actions)
        source.AddAction(action);
    source.SelectionComplete();
    source.DoDragDrop(MJDropEffect::Copy | MJDropEffect::Move | MJDropEffect::Link);
    return false;
}

void HLXTreeActionItem::ShowContextMenu(MJDrawPoint point)
{
    TrackMenu({S(EditCut), S(EditCopy), S(EditPaste), S(EditDelete), S(EditDuplicate),
               B(Basic::CloneId), ms_separator, A(Action::InsertActionMenuId)},
              point);
}

// --- Button state ---

void HLXTreeButtonStateItem::Clone(Holder& copy) const
{
    // The copy points to the same timeline, which the node does not own.
    copy.Reset(new HLXTreeButtonStateItem(*this));
}

MJString HLXTreeButtonStateItem::GetLabel()
{
    // Any state but the three named here, and a node without a timeline, is labelled "Normal".
    switch (m_timeline != nullptr ? m_timeline->GetButtonState() : 0)
    {
    case ZANButtonObject::Over:
        return "Over";
    case ZANButtonObject::Down:
        return "Down";
    case ZANButtonObject::Mask:
        return "Mask";
    default:
        return "Normal";
    }
}

void HLXTreeButtonStateItem::UpdateChildren(bool deep)
{
    ItemList items;
    HLXAddTimelineChildren(GetTree(), m_timeline, items);
    RefreshChildren(items, true, deep);
}

bool HLXTreeButtonStateItem::IsSameItem(const MJStructuredTreeControlItem* other) const
{
    const auto* item = As<HLXTreeButtonStateItem>(other);
    // The timeline's address alone tells the states of one button apart.
    return item != nullptr && item->GetControl() == GetControl() && item->m_timeline == m_timeline;
}

void HLXTreeButtonStateItem::OnClick(unsigned)
{
    GetTree()->ShowTimeline(m_timeline);
}

void HLXTreeButtonStateItem::ShowContextMenu(MJDrawPoint point)
{
    TrackMenu({T(Timeline::NewObjectCopyMenuId), T(Timeline::NewObjectMenuId)}, point);
}

// --- Drops ---

std::optional<HLXTreeDropHandler> HLXTreeObjectInstanceItem::GetDropHandler(bool atDrop)
{
    // While the drag is still going on the direction is not asked for and the place is simply
    // after the instance; the side is settled at the drop.
    bool before = false;
    if (atDrop)
    {
        // In a scene with the timeline order A, B, C the tree shows C, B, A. C dragged down onto B
        // goes before B, giving A, C, B, shown as B, C, A. A gallery shows A, B, C, so A dragged
        // down onto B needs the flipped value and goes after B, giving B, A, C.
        before = GetTree()->IsDragFromAbove(GetNode(), false);
        // A gallery lists its instances in timeline order, a scene the
        // top-most first: either way a node dragged down lands below.
        if (dynamic_cast<const HLXTreeGalleryItem*>(GetTree()->GetParentItemObject(this)) !=
            nullptr)
            before = !before;
    }
    return HLXTreeDropHandler(m_instance, before);
}

std::optional<HLXTreeDropHandler> HLXTreeObjectEventItem::GetDropHandler(bool)
{
    // A node whose handler is gone is no drop place. Otherwise the index -1 puts the actions after
    // the last one, as the event node stands for the whole list.
    ZANActionList* list = GetActionList();
    if (list == nullptr)
        return std::nullopt;
    return HLXTreeDropHandler(list, -1);
}

std::optional<HLXTreeDropHandler> HLXTreeObjectInstanceEventItem::GetDropHandler(bool)
{
    ZANActionList* list = GetActionList();
    if (list == nullptr)
        return std::nullopt;
    return HLXTreeDropHandler(list, -1);
}

std::optional<HLXTreeDropHandler> HLXTreeActionItem::GetDropHandler(bool atDrop)
{
    // Action nodes stand in list order, so no flip is needed. Dragging the first of A, B, C onto C
    // puts it after C, giving B, C, A; dragging C up onto A puts it in A's place, giving C, A, B.
    const bool after = atDrop && GetTree()->IsDragFromAbove(GetNode(), false);
    return HLXTreeDropHandler(m_action, after);
}

std::optional<HLXTreeDropHandler> HLXTreeButtonStateItem::GetDropHandler(bool)
{
    // Without a timeline there is nowhere to drop; otherwise the instances go after the last one
    // of this state.
    if (m_timeline == nullptr)
        return std::nullopt;
    return HLXTreeDropHandler(m_timeline, -1);
}
