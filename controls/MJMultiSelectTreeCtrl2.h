#pragma once
// A tree control with a selection of several items.
//
// A plain click selects the item alone; with the selection mode allowing
// it, Ctrl+click adds or removes one item and Shift+click selects the items
// from the anchor (the last item clicked alone or with Ctrl) to the clicked
// one, in the order they are shown (Ctrl+Shift adds that range). The arrow
// keys move the caret and select it alone; with Shift they extend the range
// from the anchor. The caret is the primary selected item (GetSelectedItem)
// while it is selected; otherwise the first item in selection order.
//
// The tree answers its own selection notifications: the parent hears of
// selection changes only through the hooks (OnSelectionChanged, which a
// derived class passes on). Items leave the selection, the anchor, the drop
// highlight and the drag when the tree deletes them, so no handle this class
// gives out names a deleted item.
//
// Dragging selected items within the tree: a press that moves past the drag
// distance asks CanDrag; during the drag the item nearest the mouse is
// asked CanDrop and shows the drop highlight while it accepts; releasing
// over it calls DoDrop once, with whether the point lies in the lower half
// of its row (after). Escape, losing the capture, or the tree being hidden
// or destroyed cancels the drag: it ends once either way. Near the top or
// bottom edge the drag scrolls the tree (an auto-scroll manager of its own,
// AutoScrollLinesPerSecond lines a second), and the item the drag points at
// follows the scrolled rows.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/controls/MJTreeCtrl.h"
#include "platform/gui/MJInput.h"

class MJMultiSelectTreeCtrl2 : public MJTreeCtrl
{
public:
    // Selection modes: Single keeps one item selected; SameParent lets
    // several items of one parent be selected (extending to an item under
    // another parent starts a new selection); any other value lets items
    // anywhere in the tree be selected together.
    static constexpr int Single = 0;
    static constexpr int Multiple = 1;
    static constexpr int SameParent = 2;

    // What CanDrop answers.
    static constexpr unsigned DropNone = 0;
    static constexpr unsigned DropMove = 1;
    static constexpr unsigned DropCopy = 2;

    // The timer of the drag's scrolling; a derived class's timers reach
    // OnTimer, this one never does.
    static constexpr unsigned AutoScrollTimer = 0x7A01;
    static constexpr double AutoScrollLinesPerSecond = 20.0;
    // Pixels from the top or bottom edge in which a drag scrolls.
    static constexpr int AutoScrollInset = 11;

    explicit MJMultiSelectTreeCtrl2(int selectionMode = Multiple);
    ~MJMultiSelectTreeCtrl2() override;

    // Selects the item, alone or (extend) added to the selection, and makes
    // it the caret and the anchor. False for an item the tree lacks, or
    // when CanSelectItem refuses.
    bool SelectItem(MJTreeItem item, bool extend = false);
    bool DeselectItem(MJTreeItem item);
    void DeselectAllItems();
    bool IsSelectedItem(MJTreeItem item) const;
    // The primary selected item; 0 when nothing is selected.
    MJTreeItem GetSelectedItem() const;
    int GetSelectionCount() const { return static_cast<int>(m_selection.size()); }

    // Walks the selection in the order items were selected: the position
    // of the first (0: none), then each item in turn, 0 after the last.
    using Position = std::size_t;
    Position GetHeadSelectedPosition() const;
    MJTreeItem GetNextSelectedItem(Position& position) const;
    // The selected items in tree order (each before its children, children in order).
    void BuildSortedSelectionList(std::vector<MJTreeItem>& items) const;

    // While one exists the selection hooks are held back; the last one to
    // go calls OnSelectionChanged once when the selection changed meanwhile.
    class SelectionNotificationDisabler
    {
    public:
        explicit SelectionNotificationDisabler(MJMultiSelectTreeCtrl2& tree);
        SelectionNotificationDisabler(const SelectionNotificationDisabler&) = delete;
        SelectionNotificationDisabler& operator=(const SelectionNotificationDisabler&) = delete;
        ~SelectionNotificationDisabler();

    private:
        MJMultiSelectTreeCtrl2& m_tree;
        MJWndAlive m_alive;
    };

    // The item under the point; with exact false a point between rows, above
    // the first or below the last gives the nearest shown item. 0 when the
    // tree shows none (or, exact, when no row lies under the point).
    MJTreeItem HitTestNearest(MJDrawPoint point, bool exact = false);
    // Shows the drop highlight on the item (0: none). False for an item the tree lacks.
    bool SetDropHighlight(MJTreeItem item);
    // The item the running internal drag began on, or the item whose drag
    // CanDrag is starting (a drag of its own, such as one of the window
    // layer, runs inside CanDrag); 0 when neither.
    MJTreeItem GetDragItem() const { return m_drag.active ? m_drag.item : m_startingDragItem; }
    bool IsDragging() const { return m_drag.active; }
    int GetSelectionMode() const { return m_mode; }

protected:
    // Hooks.
    // One item joined (selected) or left the selection.
    virtual void OnItemSelectionChanged(MJTreeItem item, bool selected);
    // The selection changed: once per change the user or a caller made.
    virtual void OnSelectionChanged();
    // Whether the item may be selected; extend may be cleared to make the
    // selection start afresh. Default: yes.
    virtual bool CanSelectItem(MJTreeItem item, bool& extend);
    // Whether the range from first (the anchor) to last may be selected.
    virtual bool CanSelectItemRange(MJTreeItem first, MJTreeItem last, bool& extend);
    // A click (no drag) or double click on an item; flags: MJMouseKeys.
    virtual void OnItemClicked(MJTreeItem item, unsigned flags);
    virtual void OnItemDoubleClicked(MJTreeItem item, unsigned flags);
    // Whether a drag of the selection may start with the button. Default: no.
    virtual bool CanDrag(MJMouseButton button);
    // What a drop on the item would do (DropNone, DropMove, DropCopy); flags: MJMouseKeys.
    virtual unsigned CanDrop(MJTreeItem item, MJMouseButton button, unsigned flags);
    // The drop on the item; after: below the middle of its row.
    virtual void DoDrop(MJTreeItem item, MJMouseButton button, unsigned flags, bool after);

    // The tree's deletion of an item (its TVN_DELETEITEM): takes the item
    // out of the selection and every other place that names it. A derived
    // class that frees the item's data calls this too. Answers 0.
    using MJTreeCtrl::OnDeleteItem;
    virtual std::intptr_t OnDeleteItem(const MJNMTreeView& data);

    bool OnChildNotify(MJMessage& msg, std::intptr_t& result) override;
    void OnDestroy() override;
    void OnShowWindow(bool show, std::intptr_t reason) override;
    void OnKeyDown(unsigned key, std::uint32_t keyData) override;
    void OnMouseMove(unsigned keys, MJDrawPoint point) override;
    void OnLButtonDown(unsigned keys, MJDrawPoint point) override;
    void OnLButtonUp(unsigned keys, MJDrawPoint point) override;
    void OnLButtonDblClk(unsigned keys, MJDrawPoint point) override;
    void OnRButtonDown(unsigned keys, MJDrawPoint point) override;
    void OnRButtonUp(unsigned keys, MJDrawPoint point) override;
    void OnCaptureChanged(MJWindowHandle newCapture) override;
    void OnCancelMode() override;

private:
    class DragScroller;

    bool IsItem(MJTreeItem item) const;
    // Every item in tree order.
    std::vector<MJTreeItem> AllItems() const;
    // The shown items (expanded parents' children under them), in order.
    std::vector<MJTreeItem> ShownItems() const;
    MJTreeItem ParentOf(MJTreeItem item) const;

    // Changes the selection to exactly these items (in this order), telling
    // the hooks what changed. Answers false when the tree went meanwhile.
    bool SetSelection(std::vector<MJTreeItem> items);
    void SetSelectedState(MJTreeItem item, bool selected);
    // Moves the caret without the tree's own selection rules.
    void MoveCaret(MJTreeItem item);
    // The selection a click (or a move of the caret) with the keys makes.
    void SelectByUser(MJTreeItem item, bool control, bool shift);
    void SelectionChanged();

    void BeginDrag(MJMouseButton button);
    void TrackDrag(MJDrawPoint point, unsigned keys);
    void EndDrag(bool drop, unsigned keys);

    int m_mode;
    std::vector<MJTreeItem> m_selection; // in the order selected
    MJTreeItem m_anchor = 0;
    int m_disablers = 0;
    bool m_changedWhileDisabled = false;
    // The tree's own caret moves, not the user's.
    bool m_movingCaret = false;

    // The press being tracked by the tree underneath.
    MJTreeItem m_pressItem = 0;
    // The item whose drag CanDrag is asked about, while it is asked.
    MJTreeItem m_startingDragItem = 0;
    unsigned m_pressKeys = 0;

    struct Drag
    {
        bool active = false;
        MJMouseButton button = MJMouseButton::Left;
        MJTreeItem item = 0;
        MJTreeItem target = 0;
        unsigned effect = DropNone;
        bool after = false;
        MJDrawPoint point;
        unsigned keys = 0;
        bool ending = false;
    };
    Drag m_drag;
    std::unique_ptr<DragScroller> m_scroller;
};
