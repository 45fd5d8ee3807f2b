/*
 * Runs a tree window in which every inserted node carries a pointer to an item object that
 * supplies its label, images, children and behaviour. InsertItem and ReplaceItem store the pointer
 * in the node and in m_items, the list of items the control owns; OnDeleteItem frees an item when
 * its node goes. Window events are traced from node to item by GetItemObject and passed on to the
 * item's methods. The two RefreshChildren methods fit existing nodes to a new list of items, and
 * MJTreeStateSaver carries expansion and selection across such a rebuild by means of cloned items.
 */
#include "edition/MJStructuredTreeControl.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/controls/MJTreeCtrlMessages.h"
#include "platform/gui/MJDropTarget.h"
#include "platform/gui/MJGuiMessages.h"
#include "platform/gui/MJMessageQueue.h"

namespace
{
// The saved node state a copy keeps in its node word.
constexpr unsigned ms_saved_states = MJTVIS::Expanded | MJTVIS::Selected;
} // namespace

// --- Items ---

MJString MJStructuredTreeControlItem::GetLabel()
{
    return "<Unknown>";
}

int MJStructuredTreeControlItem::GetImage()
{
    return 0;
}

int MJStructuredTreeControlItem::GetExpandedImage()
{
    return 1;
}

void MJStructuredTreeControlItem::UpdateChildren(bool) {}

// Leaves extend as the caller set it, so by default an item can join a multiple selection.
bool MJStructuredTreeControlItem::CanSelect(bool&)
{
    return true;
}

bool MJStructuredTreeControlItem::CanSelectWith(MJStructuredTreeControlItem*)
{
    return true;
}

void MJStructuredTreeControlItem::OnSelect(bool) {}

void MJStructuredTreeControlItem::OnClick(unsigned) {}

void MJStructuredTreeControlItem::OnDoubleClick(unsigned) {}

bool MJStructuredTreeControlItem::BeginDrag(MJMouseButton)
{
    return false;
}

unsigned MJStructuredTreeControlItem::CanDrop(MJMouseButton, unsigned)
{
    return MJMultiSelectTreeCtrl2::DropNone;
}

void MJStructuredTreeControlItem::DoDrop(MJMouseButton, unsigned, bool) {}

unsigned MJStructuredTreeControlItem::OnDragOver(MJDataObject&, unsigned, MJDrawPoint)
{
    return MJDropEffect::None;
}

unsigned MJStructuredTreeControlItem::OnDrop(MJDataObject&, unsigned, unsigned, unsigned,
                                             MJDrawPoint)
{
    return MJDropEffect::None;
}

bool MJStructuredTreeControlItem::CanRename()
{
    return false;
}

void MJStructuredTreeControlItem::Rename(MJString) {}

void MJStructuredTreeControlItem::ShowContextMenu(MJDrawPoint) {}

// Does nothing until the item has a node in a live window. InsertItem creates nodes with this flag
// at 0, so it has to be set once children are known.
void MJStructuredTreeControlItem::SetHasChildren(bool has)
{
    if (m_control == nullptr || m_node == 0 || !m_control->IsWindow())
        return;
    MJTVItem item;
    item.mask = MJTVIF::Children;
    item.item = m_node;
    item.children = has ? 1 : 0;
    m_control->SendMessage(MJTVM::SetItem, 0, reinterpret_cast<std::intptr_t>(&item));
}

void MJStructuredTreeControlItem::SetBold(bool bold)
{
    if (m_control == nullptr || m_node == 0 || !m_control->IsWindow())
        return;
    MJTVItem item;
    item.mask = MJTVIF::State;
    item.item = m_node;
    item.state = bold ? MJTVIS::Bold : 0;
    // The mask names Bold alone, so the node's expanded and selected states stay as they are.
    item.stateMask = MJTVIS::Bold;
    m_control->SendMessage(MJTVM::SetItem, 0, reinterpret_cast<std::intptr_t>(&item));
}

// Without a control the holder keeps its item; otherwise InsertItem empties it, whether the
// insertion works or not.
void MJStructuredTreeControlItem::AddChild(Holder& item, MJTreeItem after)
{
    if (m_control != nullptr)
        m_control->InsertItem(item, m_node, after);
}

MJStructuredTreeControlItem* MJStructuredTreeControlItem::GetItemObject(MJTreeItem node) const
{
    return m_control != nullptr ? m_control->GetItemObject(node) : nullptr;
}

// Pairs nodes and items strictly by position. With nodes A, B, C and items A, C, node A is kept,
// B's node is given the new item C, and the old C node is deleted. A replaced node keeps its
// place, expansion and selection, which then belong to the new item. The list is empty on return
// in every case.
void MJStructuredTreeControlItem::RefreshChildren(ItemList& items, bool updateLabels, bool deep)
{
    MJStructuredTreeControl* control = m_control;
    if (control == nullptr || m_node == 0 || !control->IsWindow())
    {
        // Clearing the holders frees the items, as there is no node to put them under.
        items.clear();
        return;
    }
    const bool any = !items.empty();
    MJTreeItem child = control->GetNextItem(m_node, MJTVGN::Child);
    std::size_t k = 0;
    for (; child != 0 && k < items.size(); ++k)
    {
        const MJTreeItem next = control->GetNextItem(child, MJTVGN::Next);
        MJStructuredTreeControlItem* existing = control->GetItemObject(child);
        if (existing != nullptr && items[k]->IsSameItem(existing))
        {
            // The existing item stays and the new duplicate is freed; the nodes below are visited
            // only for a deep refresh.
            items[k].Reset();
            if (updateLabels)
                control->UpdateItem(existing);
            if (deep)
                existing->UpdateChildren(true);
        }
        else
            control->ReplaceItem(items[k], child);
        child = next;
    }
    for (; k < items.size(); ++k)
        control->InsertItem(items[k], m_node, MJTVI::Last);
    while (child != 0)
    {
        // Read before the deletion, because a deleted node can no longer lead to its neighbour.
        const MJTreeItem next = control->GetNextItem(child, MJTVGN::Next);
        control->DeleteItem(child);
        child = next;
    }
    items.clear();
    SetHasChildren(any);
}

// --- The control ---

MJStructuredTreeControl::MJStructuredTreeControl() : MJMultiSelectTreeCtrl2(Multiple) {}

MJStructuredTreeControl::~MJStructuredTreeControl()
{
    // The window's deletion of its nodes deletes their items; a derived
    // class destroys the window in its own destructor, while it still hears.
    if (IsWindow())
        DestroyWindow();
    // OnDeleteItem takes an item off the list before deleting it, so what is left here has not
    // been freed yet.
    for (Item* item : m_items)
        delete item;
    m_items.clear();
}

// Only takes the item off the list; deleting it is up to the caller.
void MJStructuredTreeControl::ForgetItem(Item* item)
{
    m_items.erase(std::remove(m_items.begin(), m_items.end(), item), m_items.end());
}

// Takes the item out of the holder on every path: into the tree on success, freed on failure.
// Returns the new node, or 0.
MJTreeItem MJStructuredTreeControl::InsertItem(Item::Holder& holder, MJTreeItem parent,
                                               MJTreeItem after)
{
    if (!holder || !IsWindow())
    {
        holder.Reset();
        return 0;
    }
    // The structure below points at this string, so it must live until the message has been sent.
    std::string label = static_cast<const char*>(holder->GetLabel());
    const int image = holder->GetImage();
    MJTVInsertStruct insert;
    insert.parent = parent;
    insert.insertAfter = after;
    insert.item.mask = MJTVIF::Text | MJTVIF::Image | MJTVIF::SelectedImage | MJTVIF::State |
                       MJTVIF::Children | MJTVIF::Param;
    insert.item.text = &label;
    insert.item.image = image;
    insert.item.selectedImage = image;
    insert.item.state = 0;
    // With state 0 under this mask the node starts collapsed.
    insert.item.stateMask = MJTVIS::Expanded;
    insert.item.children = 0;
    // The holder still owns the item while the window stores its address, so a failed insertion
    // can free it with a plain Reset.
    insert.item.param = reinterpret_cast<std::intptr_t>(holder.Get());
    const auto node = static_cast<MJTreeItem>(
        SendMessage(MJTVM::InsertItem, 0, reinterpret_cast<std::intptr_t>(&insert)));
    if (node == 0)
    {
        holder.Reset();
        return 0;
    }
    Item* item = holder.Detach();
    // The node must be set before UpdateChildren, since an item's RefreshChildren drops its list
    // while the node is 0.
    item->SetNode(node);
    m_items.push_back(item);
    // Each child is inserted through this method too, so the whole subtree is built before the
    // node is returned.
    item->UpdateChildren(true);
    return node;
}

// Puts a new item into an existing node, so the node handle and its state survive. An empty holder
// or a node without an item leaves the tree unchanged.
void MJStructuredTreeControl::ReplaceItem(Item::Holder& holder, MJTreeItem node)
{
    Item* old = GetItemObject(node);
    if (!holder || old == nullptr)
    {
        holder.Reset();
        return;
    }
    Item* item = holder.Detach();
    ForgetItem(old);
    // Called while both items exist, so a derived class can move its references from the old to
    // the new one. The new item has no node of this tree yet.
    OnItemReplaced(old, item);
    delete old;
    item->SetNode(node);
    m_items.push_back(item);
    MJTVItem data;
    data.mask = MJTVIF::Param;
    data.item = node;
    // Until this message is sent the node still points at the deleted item, so nothing in between
    // may look the node up.
    data.param = reinterpret_cast<std::intptr_t>(item);
    SendMessage(MJTVM::SetItem, 0, reinterpret_cast<std::intptr_t>(&data));
    UpdateItem(item);
    // The old item's child nodes are still there; this fits them to the new item.
    item->UpdateChildren(true);
}

// Reads back what the node shows and writes only on a difference, so a refresh that changes
// nothing sends no SetItem.
void MJStructuredTreeControl::UpdateItem(Item* item)
{
    if (item == nullptr || item->GetNode() == 0 || !IsWindow())
        return;
    std::string text;
    MJTVItem current;
    current.mask = MJTVIF::Text | MJTVIF::Image | MJTVIF::SelectedImage;
    current.item = item->GetNode();
    current.text = &text;
    if (SendMessage(MJTVM::GetItem, 0, reinterpret_cast<std::intptr_t>(&current)) == 0)
        return;
    // Whole labels are compared, however long.
    std::string label = static_cast<const char*>(item->GetLabel());
    const int image = item->GetImage();
    if (text == label && current.image == image && current.selectedImage == image)
        return;
    MJTVItem data;
    data.mask = MJTVIF::Text | MJTVIF::Image | MJTVIF::SelectedImage;
    data.item = item->GetNode();
    data.text = &label;
    data.image = image;
    data.selectedImage = image;
    SendMessage(MJTVM::SetItem, 0, reinterpret_cast<std::intptr_t>(&data));
}

// Fits the children of parent, or the root nodes for 0 or Root, to the list by searching ahead for
// each node's item. With nodes A, B, C and items B, D, C, node A is deleted, B is kept, D is
// inserted after B and C is kept. Kept nodes hold on to their state, which the pairing by position
// in the item's own RefreshChildren does not ensure.
void MJStructuredTreeControl::RefreshChildren(MJTreeItem parent, ItemList& items, bool updateLabels,
                                              bool deep)
{
    if (!IsWindow())
    {
        items.clear();
        return;
    }
    const std::size_t total = items.size();
    std::size_t i = 0;
    // The last node known to be in its final place; new nodes go right behind it, or to the front
    // at the start.
    MJTreeItem after = MJTVI::First;
    const bool root = parent == 0 || parent == MJTVI::Root;
    MJTreeItem child = root ? GetNextItem(0, MJTVGN::Root) : GetNextItem(parent, MJTVGN::Child);
    while (child != 0)
    {
        const MJTreeItem next = GetNextItem(child, MJTVGN::Next);
        Item* existing = GetItemObject(child);
        // The search starts at i, past the items already placed, whose holders are empty. So a
        // node that would have to move up is deleted, its item having been inserted anew: nodes A,
        // B with items B, A give a new B before the old A.
        std::size_t j = i;
        while (j < total && (existing == nullptr || !items[j]->IsSameItem(existing)))
            ++j;
        if (j < total)
        {
            // Items skipped by the search have no node yet and belong before this child.
            for (; i < j; ++i)
            {
                // A failed insertion leaves after where it was, so the next item still lands in
                // order.
                const MJTreeItem inserted = InsertItem(items[i], parent, after);
                if (inserted != 0)
                    after = inserted;
            }
            items[j].Reset();
            // Everything up to the match is used up, which keeps the emptied holder out of later
            // searches.
            i = j + 1;
            after = child;
            if (updateLabels)
                UpdateItem(existing);
            if (deep)
                existing->UpdateChildren(true);
        }
        else
            DeleteItem(child);
        child = next;
    }
    for (; i < total; ++i)
    {
        const MJTreeItem inserted = InsertItem(items[i], parent, after);
        if (inserted != 0)
            after = inserted;
    }
    items.clear();
    // The root is no node of its own and has no children flag to set.
    if (!root)
    {
        MJTVItem data;
        data.mask = MJTVIF::Children;
        data.item = parent;
        data.children = total > 0 ? 1 : 0;
        SendMessage(MJTVM::SetItem, 0, reinterpret_cast<std::intptr_t>(&data));
    }
}

// A linear search over all items of the control. The key decides what counts as the same and need
// not be in the tree, so a temporary item will do; the first match is returned.
MJStructuredTreeControlItem* MJStructuredTreeControl::FindItem(const Item* key) const
{
    if (key == nullptr)
        return nullptr;
    for (Item* item : m_items)
        if (key->IsSameItem(item))
            return item;
    return nullptr;
}

MJStructuredTreeControlItem* MJStructuredTreeControl::GetItemObject(MJTreeItem node) const
{
    if (node == 0 || !IsWindow())
        return nullptr;
    MJTVItem data;
    data.mask = MJTVIF::Param;
    data.item = node;
    // SendMessage is not const, though this request only reads; hence the cast. A failed request
    // counts as no item.
    if (const_cast<MJStructuredTreeControl*>(this)->SendMessage(
            MJTVM::GetItem, 0, reinterpret_cast<std::intptr_t>(&data)) == 0)
        return nullptr;
    return reinterpret_cast<Item*>(data.param);
}

MJStructuredTreeControlItem* MJStructuredTreeControl::GetSelectedItemObject() const
{
    return GetItemObject(GetSelectedItem());
}

// Appends to items without clearing it, in the order of the sorted selection list; nodes without
// an item are left out.
void MJStructuredTreeControl::GetSelectedItemObjects(std::vector<Item*>& items) const
{
    std::vector<MJTreeItem> nodes;
    BuildSortedSelectionList(nodes);
    for (MJTreeItem node : nodes)
        if (Item* item = GetItemObject(node))
            items.push_back(item);
}

MJStructuredTreeControlItem* MJStructuredTreeControl::GetParentItemObject(const Item* item) const
{
    if (item == nullptr || item->GetNode() == 0)
        return nullptr;
    return GetItemObject(GetNextItem(item->GetNode(), MJTVGN::Parent));
}

void MJStructuredTreeControl::EditLabel(MJTreeItem node)
{
    if (node != 0 && IsWindow())
        SendMessage(MJTVM::EditLabel, 0, static_cast<std::intptr_t>(node));
}

void MJStructuredTreeControl::OnItemReplaced(Item*, Item*) {}

void MJStructuredTreeControl::OnItemDeleted(Item*) {}

void MJStructuredTreeControl::SetNodeImages(MJTreeItem node, int image)
{
    MJTVItem data;
    data.mask = MJTVIF::Image | MJTVIF::SelectedImage;
    data.item = node;
    data.image = image;
    data.selectedImage = image;
    SendMessage(MJTVM::SetItem, 0, reinterpret_cast<std::intptr_t>(&data));
}

// The single place where a node's removal frees its item, whether DeleteItem or the window's
// destruction caused it.
std::intptr_t MJStructuredTreeControl::OnDeleteItem(const MJNMTreeView& data)
{
    auto* item = reinterpret_cast<Item*>(data.itemOld.param);
    // Otherwise the hover timer could later try to expand a node that is gone.
    if (data.itemOld.item == m_hoverNode)
        KillHoverTimer();
    // The library takes the node out of its selection first; a node that
    // goes is no choice of the user's, so its item hears nothing of that.
    const MJTreeItem previous = m_deletingNode;
    m_deletingNode = data.itemOld.item;
    MJMultiSelectTreeCtrl2::OnDeleteItem(data);
    m_deletingNode = previous;
    // The pointer is looked up before it is used: an item that InsertItem or ReplaceItem has not
    // registered is not freed here.
    if (item != nullptr && std::find(m_items.begin(), m_items.end(), item) != m_items.end())
    {
        ForgetItem(item);
        // The item is off the list but still alive, so an override can read it while FindItem no
        // longer returns it.
        OnItemDeleted(item);
        delete item;
    }
    return 0;
}

bool MJStructuredTreeControl::OnChildNotify(MJMessage& msg, std::intptr_t& result)
{
    if (msg.message != MJMsg::Notify || msg.data == 0)
        return MJMultiSelectTreeCtrl2::OnChildNotify(msg, result);
    auto& header = *reinterpret_cast<MJNotifyHeader*>(msg.data);
    switch (header.code)
    {
    case MJTVN::ItemExpanding:
    {
        const auto& data = reinterpret_cast<MJNMTreeView&>(header);
        // The image is changed before the node opens or closes. The expanded image is used only
        // for a pure expand; with the collapse bit set as well, the normal one is taken.
        if (Item* item = GetItemObject(data.itemNew.item))
            SetNodeImages(data.itemNew.item,
                          (data.action & MJTVE::Expand) != 0 && (data.action & MJTVE::Collapse) == 0
                              ? item->GetExpandedImage()
                              : item->GetImage());
        result = 0;
        return true;
    }
    case MJTVN::BeginLabelEdit:
    {
        // The base class handles the message first; its result is then overwritten, since the item
        // alone decides.
        MJMultiSelectTreeCtrl2::OnChildNotify(msg, result);
        const auto& data = reinterpret_cast<MJNMTVDispInfo&>(header);
        Item* item = GetItemObject(data.item.item);
        // 0 lets the edit begin, 1 refuses it, so a node without an item cannot be edited.
        result = item != nullptr && item->CanRename() ? 0 : 1;
        return true;
    }
    case MJTVN::EndLabelEdit:
    {
        const auto& data = reinterpret_cast<MJNMTVDispInfo&>(header);
        result = 0;
        // No text means the edit was cancelled: the item is not renamed and the result stays 0.
        if (data.item.text == nullptr)
            return true;
        if (Item* item = GetItemObject(data.item.item))
            item->Rename(MJString(data.item.text->c_str()));
        result = 1;
        return true;
    }
    default:
        return MJMultiSelectTreeCtrl2::OnChildNotify(msg, result);
    }
}

std::intptr_t MJStructuredTreeControl::WindowProc(MJMessage& msg)
{
    if (msg.message == MJMsg::ContextMenu)
    {
        OnContextMenu(MJPointFromData(msg.data));
        return 0;
    }
    return MJMultiSelectTreeCtrl2::WindowProc(msg);
}

void MJStructuredTreeControl::OnContextMenu(MJDrawPoint point)
{
    // A menu called up by keyboard has no mouse position, so one is made from the selected node:
    // with its rectangle's left at 40 and bottom at 60, the menu opens at client point (50, 60),
    // turned into screen coordinates.
    if (point == MJContextMenuKeyboardPoint)
    {
        MJDrawPoint client(10, 10);
        if (const MJTreeItem selected = GetSelectedItem())
        {
            MJTVItemRect rect;
            rect.item = selected;
            SendMessage(MJTVM::GetItemRect, 1, reinterpret_cast<std::intptr_t>(&rect));
            client = MJDrawPoint(rect.rect.left + 10, rect.rect.bottom);
        }
        point = ClientToScreen(client);
    }
    // The menu comes from the selected item, not from whatever lies under the point; without a
    // selection no menu appears.
    if (Item* item = GetSelectedItemObject())
        item->ShowContextMenu(point);
}

void MJStructuredTreeControl::OnDestroy()
{
    // Has to happen while the window exists, as KillHoverTimer stops the timer only then.
    KillHoverTimer();
    MJMultiSelectTreeCtrl2::OnDestroy();
}

void MJStructuredTreeControl::KillHoverTimer()
{
    if (m_hoverTimer != -1 && IsWindow())
        MJMessageQueue::KillTimer(this, static_cast<unsigned>(m_hoverTimer));
    // -1 marks that no hover timer is running; the node is cleared with it, so the two always
    // agree.
    m_hoverTimer = -1;
    m_hoverNode = 0;
}

void MJStructuredTreeControl::OnTimer(unsigned id)
{
    // Only the hover timer's own tick opens the node; other timers go on.
    if (m_hoverTimer != -1 && id == static_cast<unsigned>(m_hoverTimer))
    {
        // Copied first, because KillHoverTimer clears m_hoverNode. Stopping the timer before
        // expanding makes it fire once per hover.
        const MJTreeItem node = m_hoverNode;
        KillHoverTimer();
        if (node != 0)
            Expand(node, MJTVE::Expand);
        return;
    }
    MJMultiSelectTreeCtrl2::OnTimer(id);
}

unsigned MJStructuredTreeControl::OnDragOver(MJWnd&, MJDataObject& data, unsigned keyState,
                                             MJDrawPoint point)
{
    // The nearest node is taken, so the highlighted node and the item asked below are the same
    // one.
    const MJTreeItem node = HitTestNearest(point, false);
    SetDropHighlight(node);
    // A movement of one pixel still counts as resting: from (100, 50) to (101, 51) the timer runs
    // on, at (102, 50) it is stopped and the wait starts over.
    if (m_hoverTimer != -1 &&
        (std::abs(point.x - m_hoverPoint.x) > 1 || std::abs(point.y - m_hoverPoint.y) > 1))
        KillHoverTimer();
    // Starts a wait only over a node that is not expanded and only if none is running, so the
    // repeated calls of a still mouse do not keep putting the expansion off.
    if (m_hoverTimer == -1 && node != 0 &&
        (GetItemState(node, MJTVIS::Expanded) & MJTVIS::Expanded) == 0)
    {
        m_hoverPoint = point;
        m_hoverNode = node;
        m_hoverTimer = static_cast<int>(ms_hover_timer);
        MJMessageQueue::SetTimer(this, ms_hover_timer, ms_hover_time_ms);
    }
    Item* item = GetItemObject(node);
    return item != nullptr ? item->OnDragOver(data, keyState, point) : MJDropEffect::None;
}

void MJStructuredTreeControl::OnDragLeave(MJWnd&)
{
    SetDropHighlight(0);
    KillHoverTimer();
}

unsigned MJStructuredTreeControl::OnDrop(MJWnd&, MJDataObject& data, unsigned dropEffect,
                                         unsigned allowedEffects, unsigned keyState,
                                         MJDrawPoint point)
{
    SetDropHighlight(0);
    Item* item = GetItemObject(HitTestNearest(point, false));
    return item != nullptr ? item->OnDrop(data, dropEffect, allowedEffects, keyState, point)
                           : MJDropEffect::None;
}

void MJStructuredTreeControl::OnItemSelectionChanged(MJTreeItem node, bool selected)
{
    // The item of a node being deleted is not told that it lost the selection; for a scene that
    // would unselect it in the document.
    if (node == m_deletingNode)
        return;
    if (Item* item = GetItemObject(node))
        item->OnSelect(selected);
}

void MJStructuredTreeControl::OnSelectionChanged()
{
    MJWnd* parent = IsWindow() ? GetParentWindow() : nullptr;
    if (parent == nullptr)
        return;
    // Tells the parent only that something changed: code 0 and no node, so the parent has to ask
    // the control for the selection.
    MJNotifyHeader header;
    header.from = GetHandle();
    header.id = GetDlgCtrlID();
    header.code = 0;
    parent->SendMessage(MJMsg::Notify, GetDlgCtrlID(), reinterpret_cast<std::intptr_t>(&header));
}

// The item may clear extend, which turns an extending click into a single selection. A node
// without an item cannot be selected.
bool MJStructuredTreeControl::CanSelectItem(MJTreeItem node, bool& extend)
{
    Item* item = GetItemObject(node);
    return item != nullptr && item->CanSelect(extend);
}

// The item at the far end is asked, with the first node's item as its anchor, which may be null.
// The items in between are not asked here.
bool MJStructuredTreeControl::CanSelectItemRange(MJTreeItem first, MJTreeItem last, bool& extend)
{
    extend = true;
    Item* item = GetItemObject(last);
    return item != nullptr && item->CanSelectWith(GetItemObject(first));
}

void MJStructuredTreeControl::OnItemClicked(MJTreeItem node, unsigned flags)
{
    if (Item* item = GetItemObject(node))
        item->OnClick(flags);
}

void MJStructuredTreeControl::OnItemDoubleClicked(MJTreeItem node, unsigned flags)
{
    if (Item* item = GetItemObject(node))
        item->OnDoubleClick(flags);
}

// BeginDrag may carry out a whole drag of its own and return false, in which case the tree's own
// drag does not start.
bool MJStructuredTreeControl::CanDrag(MJMouseButton button)
{
    Item* item = GetSelectedItemObject();
    return item != nullptr && item->BeginDrag(button);
}

unsigned MJStructuredTreeControl::CanDrop(MJTreeItem node, MJMouseButton button, unsigned flags)
{
    Item* item = GetItemObject(node);
    return item != nullptr ? item->CanDrop(button, flags) : DropNone;
}

void MJStructuredTreeControl::DoDrop(MJTreeItem node, MJMouseButton button, unsigned flags,
                                     bool after)
{
    if (Item* item = GetItemObject(node))
        item->DoDrop(button, flags, after);
}

// --- The state saver ---

MJTreeStateSaver::~MJTreeStateSaver()
{
    // The state comes back when the saver goes out of scope, unless Restore or Discard has run
    // before.
    Restore();
}

// Records the nodes below start, or the whole tree for null; start itself is not recorded. An
// earlier capture is dropped first.
void MJTreeStateSaver::Capture(MJStructuredTreeControl* control, MJStructuredTreeControlItem* start)
{
    Discard();
    if (control == nullptr || !control->IsWindow())
        return;
    m_control = control;
    m_start = start;
    CaptureBelow(start != nullptr ? start->GetNode() : 0);
}

// Walks depth first, so a parent's copy comes before those of its children.
void MJTreeStateSaver::CaptureBelow(MJTreeItem node)
{
    MJTreeItem child = node == 0 ? m_control->GetNextItem(0, MJTVGN::Root)
                                 : m_control->GetNextItem(node, MJTVGN::Child);
    for (; child != 0; child = m_control->GetNextItem(child, MJTVGN::Next))
    {
        if (MJStructuredTreeControlItem* item = m_control->GetItemObject(child))
        {
            MJStructuredTreeControlItem::Holder copy;
            item->Clone(copy);
            if (copy)
            {
                // A copy stands for no node, so its node word is free to hold the state flags. It
                // must therefore not be used as a tree node.
                copy->SetNode(static_cast<MJTreeItem>(
                    m_control->GetItemState(child, ms_saved_states) & ms_saved_states));
                m_copies.push_back(std::move(copy));
            }
        }
        CaptureBelow(child);
    }
}

// May be called early: afterwards there is no control and no copy left, so the destructor's call
// changes nothing.
void MJTreeStateSaver::Restore()
{
    // Starts from the roots even when only a part was captured; nodes without a matching copy keep
    // their state.
    if (m_control != nullptr && m_control->IsWindow())
        RestoreBelow(0);
    m_control = nullptr;
    m_start = nullptr;
    while (!m_copies.empty())
        m_copies.pop_back();
}

// Finds copies by IsSameItem and not by node handle, so the state also returns to nodes that were
// deleted and created again in the meantime.
void MJTreeStateSaver::RestoreBelow(MJTreeItem node)
{
    MJTreeItem child = node == 0 ? m_control->GetNextItem(0, MJTVGN::Root)
                                 : m_control->GetNextItem(node, MJTVGN::Child);
    for (; child != 0; child = m_control->GetNextItem(child, MJTVGN::Next))
    {
        MJStructuredTreeControlItem* item = m_control->GetItemObject(child);
        if (item != nullptr)
            for (const auto& copy : m_copies)
                if (copy->IsSameItem(item))
                {
                    // Reads back the flags that CaptureBelow put into the node word.
                    const auto state = static_cast<unsigned>(copy->GetNode());
                    if (m_restoreExpansion)
                        m_control->Expand(child, (state & MJTVIS::Expanded) != 0 ? MJTVE::Expand
                                                                                 : MJTVE::Collapse);
                    // Selected nodes are added to the current selection one by one; a node that
                    // was not selected at capture is not unselected here.
                    if (m_restoreSelection && (state & MJTVIS::Selected) != 0)
                        m_control->SelectItem(child, true);
                    // The first matching copy decides, so nodes with equal items all take the
                    // state captured first.
                    break;
                }
        RestoreBelow(child);
    }
}

// Drops the capture without touching the tree, for callers that want to keep its present state.
void MJTreeStateSaver::Discard()
{
    m_control = nullptr;
    m_start = nullptr;
    m_copies.clear();
}
