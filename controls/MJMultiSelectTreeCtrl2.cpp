/*
 * Keeps a tree's selection as an ordered list of items beside the single caret of the tree
 * underneath, and runs drags inside the tree. Clicks and caret moves come back as the tree's
 * notifications to OnChildNotify, which turns them into SelectByUser; that and SelectItem both go
 * through SetSelection, which calls the hooks, and then MoveCaret, which repairs the marks. A drag
 * runs from BeginDrag through repeated TrackDrag calls to a single EndDrag, with its state in
 * m_drag. Hooks are derived code that may delete items or destroy the window, so handles and the
 * window are checked again after many of them.
 */
#include "controls/MJMultiSelectTreeCtrl2.h"

#include <algorithm>
#include <string>
#include <utility>

#include "controls/MJAutoScrollManager.h"
#include "platform/gui/MJMessageQueue.h"
#include "platform/gui/MJMouseWheel.h"
#include "platform/gui/MJVirtualKeys.h"
#include "platform/gui/MJWindowManager.h"
#include "platform/os/MJOSContract.h"

namespace
{
std::string ItemText(MJTreeItem item)
{
    return "tree item " + std::to_string(item);
}
} // namespace

// The drag's scrolling: the tree's vertical bar in lines, the edge zone
// AutoScrollInset deep, and each step that scrolled tracks the drag again.
// A member rather than a base, so that a derived tree may be an
// auto-scroll manager of its own.
class MJMultiSelectTreeCtrl2::DragScroller : public MJAutoScrollManager
{
public:
    explicit DragScroller(MJMultiSelectTreeCtrl2& tree) : m_tree(tree)
    {
        SetAutoScroll(true);
        SetAutoScrollRates(0.0, AutoScrollLinesPerSecond);
    }

    // Answering false for the horizontal bar leaves the vertical bar as the one with scroll
    // information.
    bool GetAutoScrollInfo(bool vertical, MJScrollInfo& info) override
    {
        info.fMask = MJSIF::Range | MJSIF::Page | MJSIF::Pos;
        return vertical && m_tree.GetScrollInfo(MJSBBar::Vert, info);
    }
    // nPos is an absolute position, so the difference from the bar's present position is the
    // number of lines to move: 12 asked for with the bar at 10 scrolls two lines.
    void SetAutoScrollInfo(bool vertical, MJScrollInfo& info) override
    {
        // The tree scrolls itself, line by line, as its bar's arrows would.
        if (vertical)
            MJScrollLines(m_tree, MJSBBar::Vert, info.nPos - m_tree.GetScrollPos(MJSBBar::Vert));
    }
    MJDrawRect GetAutoScrollRect() override
    {
        // Moving both edges by AutoScrollInset - EdgeZone makes a zone of EdgeZone, measured
        // inwards from this rectangle, end AutoScrollInset pixels inside the client area.
        MJDrawRect rect = m_tree.GetClientRect();
        rect.top += AutoScrollInset - EdgeZone;
        rect.bottom -= AutoScrollInset - EdgeZone;
        return rect;
    }

protected:
    void AutoScrolled() override
    {
        // After a scroll other rows lie under a mouse that has not moved, so the last point and
        // keys are tracked again to find the new target.
        if (m_tree.m_drag.active)
            m_tree.TrackDrag(m_tree.m_drag.point, m_tree.m_drag.keys);
    }

private:
    MJMultiSelectTreeCtrl2& m_tree;
};

MJMultiSelectTreeCtrl2::MJMultiSelectTreeCtrl2(int selectionMode)
    : m_mode(selectionMode), m_scroller(std::make_unique<DragScroller>(*this))
{
}

// The window must go while this class's members still exist, since OnDeleteItem uses them.
// Overrides in a further derived class are no longer reached from here, as that part of the object
// is already destroyed.
MJMultiSelectTreeCtrl2::~MJMultiSelectTreeCtrl2()
{
    // The deletions of the items still reach this class's handlers.
    DestroyWindow();
}

// --- The tree's items ---

bool MJMultiSelectTreeCtrl2::IsItem(MJTreeItem item) const
{
    // Asked of handles that may have gone, so without the tree's own contract checks.
    if (item == 0 || !IsWindow())
        return false;
    // A walk over the whole tree for each question, so the cost grows with the number of items;
    // the handle itself is only compared and never passed to the tree.
    const std::vector<MJTreeItem> items = AllItems();
    return std::find(items.begin(), items.end(), item) != items.end();
}

MJTreeItem MJMultiSelectTreeCtrl2::ParentOf(MJTreeItem item) const
{
    return GetNextItem(item, MJTVGN::Parent);
}

// Walks depth first with an explicit stack instead of recursion. With roots A and B, and C and D
// under A, the stack starts as B, A; taking A pushes D, C, and the result is A, C, D, B.
std::vector<MJTreeItem> MJMultiSelectTreeCtrl2::AllItems() const
{
    std::vector<MJTreeItem> items;
    std::vector<MJTreeItem> stack;
    for (MJTreeItem item = GetNextItem(0, MJTVGN::Root); item;
         item = GetNextItem(item, MJTVGN::Next))
        stack.push_back(item);
    std::reverse(stack.begin(), stack.end());
    while (!stack.empty())
    {
        MJTreeItem item = stack.back();
        stack.pop_back();
        items.push_back(item);
        std::vector<MJTreeItem> children;
        for (MJTreeItem child = GetNextItem(item, MJTVGN::Child); child;
             child = GetNextItem(child, MJTVGN::Next))
            children.push_back(child);
        // Pushed in reverse, so that the first child is on top and comes out next, ahead of its
        // siblings and of the items already waiting.
        stack.insert(stack.end(), children.rbegin(), children.rend());
    }
    return items;
}

std::vector<MJTreeItem> MJMultiSelectTreeCtrl2::ShownItems() const
{
    std::vector<MJTreeItem> items;
    for (MJTreeItem item = GetNextItem(0, MJTVGN::Root); item;
         item = GetNextItem(item, MJTVGN::NextVisible))
        items.push_back(item);
    return items;
}

// --- Selection ---

bool MJMultiSelectTreeCtrl2::SelectItem(MJTreeItem item, bool extend)
{
    // The test is repeated below the contract, so the method still answers false for a missing
    // item if execution goes on past it.
    MJ_CONTRACT(IsItem(item), "MJMultiSelectTreeCtrl2::SelectItem: no " + ItemText(item));
    if (!IsItem(item) || !CanSelectItem(item, extend))
        return false;
    // CanSelectItem may have deleted the item, so it is looked up again.
    if (!IsItem(item))
        return false;
    // Stays empty in Single mode or when extend is false or was cleared by CanSelectItem, which
    // makes the item the whole selection.
    std::vector<MJTreeItem> items;
    if (extend && m_mode != Single)
        items = m_selection;
    if (std::find(items.begin(), items.end(), item) == items.end())
        items.push_back(item);
    // Set before the hooks run: if one of them deletes the item, OnDeleteItem clears the anchor
    // again.
    m_anchor = item;
    MJWndAlive alive(*this);
    if (!SetSelection(std::move(items)) || !alive)
        return false;
    MoveCaret(item);
    return true;
}

// The caret and the anchor stay where they are. If the caret's item is the one deselected,
// GetSelectedItem then gives the first of those remaining. Answers false for an item that was not
// selected.
bool MJMultiSelectTreeCtrl2::DeselectItem(MJTreeItem item)
{
    MJ_CONTRACT(IsItem(item), "MJMultiSelectTreeCtrl2::DeselectItem: no " + ItemText(item));
    if (!IsSelectedItem(item))
        return false;
    std::vector<MJTreeItem> items = m_selection;
    items.erase(std::find(items.begin(), items.end(), item));
    return SetSelection(std::move(items));
}

// The anchor is kept, so a later Shift+click still ranges from it.
void MJMultiSelectTreeCtrl2::DeselectAllItems()
{
    SetSelection({});
}

bool MJMultiSelectTreeCtrl2::IsSelectedItem(MJTreeItem item) const
{
    return item && std::find(m_selection.begin(), m_selection.end(), item) != m_selection.end();
}

MJTreeItem MJMultiSelectTreeCtrl2::GetSelectedItem() const
{
    MJTreeItem caret = IsWindow() ? GetNextItem(0, MJTVGN::Caret) : 0;
    if (IsSelectedItem(caret))
        return caret;
    return m_selection.empty() ? 0 : m_selection.front();
}

// A position is the index plus one, which leaves 0 free to mean the end.
MJMultiSelectTreeCtrl2::Position MJMultiSelectTreeCtrl2::GetHeadSelectedPosition() const
{
    return m_selection.empty() ? 0 : 1;
}

// With three items selected the position runs 1, 2, 3, 0. It is tied to an index and not to an
// item, so a change of the selection during the walk shifts what the next call gives.
MJTreeItem MJMultiSelectTreeCtrl2::GetNextSelectedItem(Position& position) const
{
    MJ_CONTRACT(position >= 1 && position <= m_selection.size(),
                "GetNextSelectedItem: position " + std::to_string(position) + " of " +
                    std::to_string(m_selection.size()));
    if (position < 1 || position > m_selection.size())
    {
        position = 0;
        return 0;
    }
    MJTreeItem item = m_selection[position - 1];
    position = position < m_selection.size() ? position + 1 : 0;
    return item;
}

// Filters a walk of the whole tree, so the order comes from the tree and not from the order of
// selection.
void MJMultiSelectTreeCtrl2::BuildSortedSelectionList(std::vector<MJTreeItem>& items) const
{
    items.clear();
    for (MJTreeItem item : AllItems())
        if (IsSelectedItem(item))
            items.push_back(item);
}

void MJMultiSelectTreeCtrl2::SetSelectedState(MJTreeItem item, bool selected)
{
    MJTVItem info;
    info.mask = MJTVIF::State;
    info.item = item;
    info.state = selected ? MJTVIS::Selected : 0;
    // The mask limits the change to the selected bit; the item's other state bits are left alone.
    info.stateMask = MJTVIS::Selected;
    SendMessage(MJTVM::SetItem, 0, reinterpret_cast<std::intptr_t>(&info));
}

// Works by difference: going from A, B, C to B, D tells the hook that A and C left and D joined,
// then calls SelectionChanged once. The new list is stored before any hook runs, so hooks that ask
// about the selection see the new one.
bool MJMultiSelectTreeCtrl2::SetSelection(std::vector<MJTreeItem> items)
{
    std::vector<MJTreeItem> removed;
    for (MJTreeItem item : m_selection)
        if (std::find(items.begin(), items.end(), item) == items.end())
            removed.push_back(item);
    std::vector<MJTreeItem> added;
    for (MJTreeItem item : items)
        if (!IsSelectedItem(item))
            added.push_back(item);
    // Compared before the list is moved from below. The same items in another order, such as A, B
    // becoming B, A, are stored without calling any hook.
    const bool reordered = removed.empty() && added.empty() && items != m_selection;
    m_selection = std::move(items);
    // The caret's own mark follows the caret; put every mark where the selection is.
    for (MJTreeItem item : removed)
        SetSelectedState(item, false);
    for (MJTreeItem item : m_selection)
        SetSelectedState(item, true);
    if (removed.empty() && added.empty())
        return !reordered || IsWindow();
    MJWndAlive alive(*this);
    for (MJTreeItem item : removed)
    {
        OnItemSelectionChanged(item, false);
        if (!alive)
            return false;
    }
    for (MJTreeItem item : added)
    {
        // A hook called for an earlier item may have deselected or deleted this one, and then it
        // is not announced as joined.
        if (!IsSelectedItem(item))
            continue;
        OnItemSelectionChanged(item, true);
        if (!alive)
            return false;
    }
    SelectionChanged();
    return static_cast<bool>(alive);
}

// Only this summary hook waits for the disablers; SetSelection and OnDeleteItem call
// OnItemSelectionChanged at once. Any number of changes while disabled leave one flag, and so one
// call later.
void MJMultiSelectTreeCtrl2::SelectionChanged()
{
    if (m_disablers > 0)
    {
        m_changedWhileDisabled = true;
        return;
    }
    OnSelectionChanged();
}

void MJMultiSelectTreeCtrl2::MoveCaret(MJTreeItem item)
{
    MJWndAlive alive(*this);
    // While set, OnChildNotify swallows the tree's SelChanged, which would otherwise be taken for
    // a user's move and replace the selection with this item alone.
    m_movingCaret = true;
    MJTreeCtrl::SelectItem(item, MJTVGN::Caret);
    // The object may be gone with its window, so not even the flag is written.
    if (!alive)
        return;
    m_movingCaret = false;
    // The tree marks only its caret: mark the selection again.
    for (MJTreeItem selected : m_selection)
        SetSelectedState(selected, true);
    // Ctrl+click can put the caret on an item it has just deselected; the mark the tree gives its
    // caret is taken off again.
    if (item && !IsSelectedItem(item))
        SetSelectedState(item, false);
}

// Builds the new list from the keys, then applies it and moves the caret. With A to E shown and
// the anchor on D, Shift+click on B gives B, C, D; with Ctrl as well and E already selected it
// gives E, B, C, D. The anchor stays on D, so the next Shift+click ranges from the same place.
void MJMultiSelectTreeCtrl2::SelectByUser(MJTreeItem item, bool control, bool shift)
{
    if (m_mode == Single)
        control = shift = false;
    bool extend = control || shift;
    if (!CanSelectItem(item, extend) || !IsItem(item))
        return;
    // CanSelectItem cleared extend, so the click counts as a plain one and also moves the anchor.
    if (!extend)
        control = shift = false;
    std::vector<MJTreeItem> items;
    // Without a usable anchor, Shift alone falls through to a plain click, and Ctrl+Shift to the
    // toggle of one item.
    if (shift && m_anchor && IsItem(m_anchor))
    {
        bool rangeExtend = control;
        if (!CanSelectItemRange(m_anchor, item, rangeExtend) || !IsItem(item))
            return;
        if (rangeExtend)
            items = m_selection;
        std::vector<MJTreeItem> shown = ShownItems();
        auto from = std::find(shown.begin(), shown.end(), m_anchor);
        auto to = std::find(shown.begin(), shown.end(), item);
        // Both ends are missing from the shown items only when hidden, as under a collapsed
        // parent; if either is, the clicked item is taken by itself.
        if (from != shown.end() && to != shown.end())
        {
            // The anchor may lie below the clicked item; the range is always added from top to
            // bottom.
            if (from > to)
                std::swap(from, to);
            for (auto it = from; it != to + 1; ++it)
                if (std::find(items.begin(), items.end(), *it) == items.end())
                    items.push_back(*it);
        }
        else
            items.push_back(item);
    }
    else if (control)
    {
        items = m_selection;
        auto found = std::find(items.begin(), items.end(), item);
        if (found != items.end())
            items.erase(found);
        else
            items.push_back(item);
        // The toggled item becomes the anchor even when the click took it out of the selection.
        m_anchor = item;
    }
    else
    {
        items.push_back(item);
        m_anchor = item;
    }
    if (m_mode == SameParent)
    {
        // An item under another parent than the clicked one starts afresh.
        const MJTreeItem parent = ParentOf(item);
        // With A1 and A2 selected, Ctrl+click on B1 under another parent keeps just B1. A Shift
        // range that crosses levels likewise loses the items that are not siblings of the clicked
        // one.
        std::vector<MJTreeItem> kept;
        for (MJTreeItem selected : items)
            if (ParentOf(selected) == parent)
                kept.push_back(selected);
        items = std::move(kept);
    }
    MJWndAlive alive(*this);
    if (!SetSelection(std::move(items)) || !alive)
        return;
    MoveCaret(item);
}

MJMultiSelectTreeCtrl2::SelectionNotificationDisabler::SelectionNotificationDisabler(
    MJMultiSelectTreeCtrl2& tree)
    : m_tree(tree), m_alive(tree)
{
    // A count and not a flag, so that disablers can be nested; only the one that brings it back to
    // 0 reports.
    ++m_tree.m_disablers;
}

MJMultiSelectTreeCtrl2::SelectionNotificationDisabler::~SelectionNotificationDisabler()
{
    // The tree's window may have gone meanwhile; its object outlives this scope.
    if (--m_tree.m_disablers > 0 || !m_tree.m_changedWhileDisabled)
        return;
    // Cleared before the hook is called, so a disabler made inside the hook does not report this
    // same change again.
    m_tree.m_changedWhileDisabled = false;
    if (m_alive)
        m_tree.OnSelectionChanged();
}

// --- Hit testing and the drop highlight ---

MJTreeItem MJMultiSelectTreeCtrl2::HitTestNearest(MJDrawPoint point, bool exact)
{
    // Only the height of the point matters, so a point beside the label still hits its row. For a
    // row from 20 up to but not including 36, y = 19 and y = 36 are both at distance 1; on a tie
    // the row found first, the upper one, stays.
    MJTreeItem nearest = 0;
    int distance = 0;
    for (MJTreeItem item : ShownItems())
    {
        MJTVItemRect rect;
        rect.item = item;
        if (!SendMessage(MJTVM::GetItemRect, 0, reinterpret_cast<std::intptr_t>(&rect)))
            continue;
        if (point.y >= rect.rect.top && point.y < rect.rect.bottom)
            return item;
        if (exact)
            continue;
        const int d =
            point.y < rect.rect.top ? rect.rect.top - point.y : point.y - rect.rect.bottom + 1;
        if (!nearest || d < distance)
        {
            nearest = item;
            distance = d;
        }
    }
    return nearest;
}

bool MJMultiSelectTreeCtrl2::SetDropHighlight(MJTreeItem item)
{
    MJ_CONTRACT(item == 0 || IsItem(item),
                "MJMultiSelectTreeCtrl2::SetDropHighlight: no " + ItemText(item));
    // Item 0 passes on purpose: it takes the highlight away.
    if (item != 0 && !IsItem(item))
        return false;
    return MJTreeCtrl::SelectItem(item, MJTVGN::DropHilite);
}

// --- Hooks' defaults ---

void MJMultiSelectTreeCtrl2::OnItemSelectionChanged(MJTreeItem, bool) {}
void MJMultiSelectTreeCtrl2::OnSelectionChanged() {}
// The default leaves extend as it came, so the keys or the caller decide.
bool MJMultiSelectTreeCtrl2::CanSelectItem(MJTreeItem, bool&)
{
    return true;
}
bool MJMultiSelectTreeCtrl2::CanSelectItemRange(MJTreeItem, MJTreeItem, bool&)
{
    return true;
}
void MJMultiSelectTreeCtrl2::OnItemClicked(MJTreeItem, unsigned) {}
void MJMultiSelectTreeCtrl2::OnItemDoubleClicked(MJTreeItem, unsigned) {}
// Dragging is off until a derived class overrides this, and a drag ends in DoDrop only if CanDrop
// is overridden as well.
bool MJMultiSelectTreeCtrl2::CanDrag(MJMouseButton)
{
    return false;
}
unsigned MJMultiSelectTreeCtrl2::CanDrop(MJTreeItem, MJMouseButton, unsigned)
{
    return DropNone;
}
void MJMultiSelectTreeCtrl2::DoDrop(MJTreeItem, MJMouseButton, unsigned, bool) {}

// --- Notifications of the tree underneath ---

std::intptr_t MJMultiSelectTreeCtrl2::OnDeleteItem(const MJNMTreeView& data)
{
    // Every stored handle is cleared before the hooks run, so none of them can meet the dying item
    // through this class.
    const MJTreeItem item = data.itemOld.item;
    if (m_anchor == item)
        m_anchor = 0;
    if (m_pressItem == item)
        m_pressItem = 0;
    // The drag itself goes on; with no target and no effect a release now drops nothing, until
    // TrackDrag finds another item.
    if (m_drag.target == item)
    {
        m_drag.target = 0;
        m_drag.effect = DropNone;
    }
    if (m_drag.item == item)
        m_drag.item = 0;
    auto found = std::find(m_selection.begin(), m_selection.end(), item);
    if (found != m_selection.end())
    {
        // Erased first, so IsSelectedItem is already false inside the hook. Each selected item
        // that is deleted reports on its own; a SelectionNotificationDisabler around a larger
        // deletion joins the summary calls into one.
        m_selection.erase(found);
        MJWndAlive alive(*this);
        OnItemSelectionChanged(item, false);
        if (alive)
            SelectionChanged();
    }
    return 0;
}

// Answering true ends the notification here; false lets it go on to the parent, as DeleteItem
// shows.
bool MJMultiSelectTreeCtrl2::OnChildNotify(MJMessage& msg, std::intptr_t& result)
{
    if (msg.message != MJMsg::Notify || msg.data == 0)
        return MJTreeCtrl::OnChildNotify(msg, result);
    auto& header = *reinterpret_cast<MJNotifyHeader*>(msg.data);
    switch (header.code)
    {
    case MJTVN::SelChanging:
        // The tree answers its own selection rules.
        result = 0;
        return true;
    case MJTVN::SelChanged:
    {
        result = 0;
        if (m_movingCaret)
            return true;
        // The caret moved by the keys or by the tree's own click handling.
        const auto& data = reinterpret_cast<MJNMTreeView&>(header);
        const MJTreeItem item = data.itemNew.item;
        if (item)
        {
            // Shift counts only for moves by the keyboard. A click with Shift is handled under
            // Click, with the keys held at the press.
            const bool shift =
                data.action == MJTVC::ByKeyboard && MJInput::IsKeyStateDown(MJVK::Shift);
            SelectByUser(item, false, shift);
        }
        return true;
    }
    case MJTVN::DeleteItem:
        result = OnDeleteItem(reinterpret_cast<MJNMTreeView&>(header));
        return false; // the parent frees what it keeps too
    case MJNM::Click:
    {
        // The item and keys were recorded by OnLButtonDown, so the click uses the state at the
        // press. Clearing the item lets one press make at most one click.
        const MJTreeItem item = m_pressItem;
        const unsigned keys = m_pressKeys;
        m_pressItem = 0;
        if (!item || !IsItem(item))
            return false;
        MJWndAlive alive(*this);
        const bool control = (keys & MJMouseKeys::Control) != 0;
        const bool shift = (keys & MJMouseKeys::Shift) != 0;
        if (m_mode != Single && (control || shift))
        {
            SelectByUser(item, control, shift);
            // The selection hooks may have destroyed the tree or deleted the item, and then no
            // click is reported.
            if (alive && IsItem(item))
                OnItemClicked(item, keys);
            // The extended selection is this class's: the tree leaves its caret alone.
            result = 1;
            return true;
        }
        else
        {
            // Alone, also when the item was one of several selected.
            SelectByUser(item, false, false);
            result = 0;
        }
        if (alive && IsItem(item))
            OnItemClicked(item, keys);
        // With the window gone the notification stops here instead of going on to the parent.
        return alive ? false : true;
    }
    case MJTVN::BeginDrag:
    case MJTVN::BeginRDrag:
    {
        const auto& data = reinterpret_cast<MJNMTreeView&>(header);
        const MJTreeItem item = data.itemNew.item;
        // The press has become a drag and must not count as a click as well.
        m_pressItem = 0;
        if (!IsItem(item))
            return false;
        const MJMouseButton button =
            header.code == MJTVN::BeginDrag ? MJMouseButton::Left : MJMouseButton::Right;
        MJWndAlive alive(*this);
        // Dragging an item outside the selection drags it alone.
        if (!IsSelectedItem(item))
            SelectByUser(item, false, false);
        // The item can still be unselected here, when CanSelectItem refused it; then no drag
        // starts.
        if (!alive || !IsSelectedItem(item))
            return alive ? false : true;
        // Lets GetDragItem name the item while CanDrag runs, before m_drag is active.
        m_startingDragItem = item;
        const bool drags = CanDrag(button);
        if (!alive)
            return true;
        m_startingDragItem = 0;
        if (!drags)
            return false;
        // Starts from defaults, so no target or effect of an earlier drag remains.
        m_drag = Drag();
        m_drag.item = item;
        BeginDrag(button);
        result = 0;
        return true;
    }
    default:
        return MJTreeCtrl::OnChildNotify(msg, result);
    }
}

// --- Input ---

void MJMultiSelectTreeCtrl2::OnLButtonDown(unsigned keys, MJDrawPoint point)
{
    if (m_drag.active)
        return;
    // Recorded before the base call, because the tree's later click and drag notifications depend
    // on them.
    m_pressKeys = keys;
    m_pressItem = HitTestNearest(point, true);
    // The tree edits a label clicked again once it is the caret; the caret
    // left outside the selection (the selection changed without it) is not
    // shown as selected, so a click on it only selects it.
    if (m_pressItem && m_pressItem == GetNextItem(0, MJTVGN::Caret) && !IsSelectedItem(m_pressItem))
    {
        MJWndAlive alive(*this);
        MoveCaret(0);
        if (!alive)
            return;
    }
    MJTreeCtrl::OnLButtonDown(keys, point);
}

void MJMultiSelectTreeCtrl2::OnLButtonUp(unsigned keys, MJDrawPoint point)
{
    if (m_drag.active && m_drag.button == MJMouseButton::Left)
    {
        // Brings target, effect and half of the row up to the release point. CanDrop runs in there
        // and may end the drag, hence the second test.
        TrackDrag(point, keys);
        if (m_drag.active)
            EndDrag(true, keys);
        return;
    }
    MJTreeCtrl::OnLButtonUp(keys, point);
}

void MJMultiSelectTreeCtrl2::OnRButtonDown(unsigned keys, MJDrawPoint point)
{
    if (m_drag.active)
    {
        // The other button cancels a drag.
        EndDrag(false, keys);
        return;
    }
    // A right press on an item outside the selection selects it alone.
    MJTreeItem item = HitTestNearest(point, true);
    // Selecting runs hooks that may destroy the tree; the base handler is called only if it
    // survives.
    MJWndAlive alive(*this);
    if (item && !IsSelectedItem(item))
        SelectByUser(item, false, false);
    if (alive)
        MJTreeCtrl::OnRButtonDown(keys, point);
}

void MJMultiSelectTreeCtrl2::OnRButtonUp(unsigned keys, MJDrawPoint point)
{
    if (m_drag.active && m_drag.button == MJMouseButton::Right)
    {
        TrackDrag(point, keys);
        if (m_drag.active)
            EndDrag(true, keys);
        return;
    }
    MJTreeCtrl::OnRButtonUp(keys, point);
}

void MJMultiSelectTreeCtrl2::OnLButtonDblClk(unsigned keys, MJDrawPoint point)
{
    // Looked up before the base call, which may change the tree; the item is checked again
    // afterwards.
    MJTreeItem item = HitTestNearest(point, true);
    MJWndAlive alive(*this);
    MJTreeCtrl::OnLButtonDblClk(keys, point);
    if (alive && item && IsItem(item))
        OnItemDoubleClicked(item, keys);
}

void MJMultiSelectTreeCtrl2::OnMouseMove(unsigned keys, MJDrawPoint point)
{
    if (m_drag.active)
    {
        TrackDrag(point, keys);
        return;
    }
    MJTreeCtrl::OnMouseMove(keys, point);
}

void MJMultiSelectTreeCtrl2::OnKeyDown(unsigned key, std::uint32_t keyData)
{
    // All keys are held back during a drag, so the caret and the selection cannot move under it.
    if (m_drag.active)
    {
        if (key == MJVK::Escape)
            EndDrag(false, 0);
        return;
    }
    MJTreeCtrl::OnKeyDown(key, keyData);
}

void MJMultiSelectTreeCtrl2::OnCaptureChanged(MJWindowHandle newCapture)
{
    // A change that names this window as the new capture is the drag's own and does not cancel it.
    if (m_drag.active && newCapture != GetHandle())
        EndDrag(false, 0);
    MJTreeCtrl::OnCaptureChanged(newCapture);
}

void MJMultiSelectTreeCtrl2::OnCancelMode()
{
    if (m_drag.active)
        EndDrag(false, 0);
    MJTreeCtrl::OnCancelMode();
}

void MJMultiSelectTreeCtrl2::OnShowWindow(bool show, std::intptr_t reason)
{
    if (!show && m_drag.active)
        EndDrag(false, 0);
    MJTreeCtrl::OnShowWindow(show, reason);
}

void MJMultiSelectTreeCtrl2::OnDestroy()
{
    // Ended before the base handler, while the timer, highlight and capture can still be given up.
    if (m_drag.active)
        EndDrag(false, 0);
    MJTreeCtrl::OnDestroy();
}

// --- The drag within the tree ---

void MJMultiSelectTreeCtrl2::BeginDrag(MJMouseButton button)
{
    // Set before SetCapture, so that a handler run by the capture change can already cancel the
    // drag; the test below then finds it inactive or the capture elsewhere and starts no
    // scrolling.
    m_drag.active = true;
    m_drag.button = button;
    m_drag.point = ScreenToClient(MJWindowManager::GetCursorPos());
    m_drag.keys = MJInput::GetMouseKeys();
    SetCapture();
    if (m_drag.active && MJWindowManager::GetCapture() == this)
        m_scroller->StartAutoScroll(*this, AutoScrollTimer);
}

void MJMultiSelectTreeCtrl2::TrackDrag(MJDrawPoint point, unsigned keys)
{
    // Kept for AutoScrolled, which tracks again with the same point and keys.
    m_drag.point = point;
    m_drag.keys = keys;
    MJTreeItem target = HitTestNearest(point, false);
    unsigned effect = DropNone;
    bool after = false;
    MJWndAlive alive(*this);
    if (target)
    {
        effect = CanDrop(target, m_drag.button, keys);
        // CanDrop may destroy the tree or end the drag; writing a target after that would leave
        // stale state behind.
        if (!alive || !m_drag.active)
            return;
        if (!IsItem(target))
        {
            target = 0;
            effect = DropNone;
        }
        MJTVItemRect rect;
        rect.item = target;
        // Measured after CanDrop, which may have moved rows. For a row from 40 to 56 the middle is
        // 48, so y = 48 is after and y = 47 is not; a point below the last row counts as after it.
        if (target && SendMessage(MJTVM::GetItemRect, 0, reinterpret_cast<std::intptr_t>(&rect)))
            after = point.y >= (rect.rect.top + rect.rect.bottom) / 2;
    }
    m_drag.target = target;
    m_drag.effect = effect;
    m_drag.after = after;
    // An item that refuses the drop loses the highlight but is still stored as the target; the
    // effect is what stops the drop.
    SetDropHighlight(effect != DropNone ? target : 0);
    MJWindowManager::SetCursor(effect == DropNone ? MJStandardCursor::No : MJStandardCursor::Arrow);
    m_scroller->UpdateAutoScroll(point);
}

void MJMultiSelectTreeCtrl2::EndDrag(bool drop, unsigned keys)
{
    // Ends once: releasing the capture below comes back here.
    if (!m_drag.active || m_drag.ending)
        return;
    m_drag.ending = true;
    // A copy, because m_drag is reset before DoDrop. Inside DoDrop, IsDragging is already false
    // and the handler may change the tree freely.
    const Drag drag = m_drag;
    MJWndAlive alive(*this);
    m_scroller->StopAutoScroll();
    SetDropHighlight(0);
    if (MJWindowManager::GetCapture() == this)
        MJWindowManager::ReleaseCapture();
    // Releasing the capture runs other handlers; if the window went, m_drag is not touched again.
    if (!alive)
        return;
    MJWindowManager::SetCursor(MJStandardCursor::Arrow);
    m_drag = Drag();
    // The target is checked once more, as the copy is not cleared by OnDeleteItem if the item went
    // during the steps above.
    if (drop && drag.target && drag.effect != DropNone && IsItem(drag.target))
        DoDrop(drag.target, drag.button, keys, drag.after);
}
