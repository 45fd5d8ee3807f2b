#pragma once
// Turns mouse presses and clicks on the items of a list-like control into
// selection operations. Depending on the pressed item's state a press changes
// the selection at once, or only when it ends in a click (a press that becomes
// a drag leaves the selection as it was), and a click may start editing the
// item in place. The control supplies the selection operations.

class MJSelectionItem
{
public:
    // What the next left click does.
    enum MouseClickAction
    {
        MouseClickNothing = 0,
        MouseClickUnselect = 1,
        MouseClickSelectOnly = 2,
        MouseClickAdd = 3,
        MouseClickEditInPlace = 4
    };
    // The state of the pressed item, as the control sees it (0 to 5).
    enum SelectionState
    {
        SelectionState0 = 0,
        SelectionState1 = 1,
        SelectionState2 = 2,
        SelectionState3 = 3,
        SelectionState4 = 4,
        SelectionState5 = 5
    };
    // The kind of press: plain, extending (a key held that extends the
    // selection) or range.
    enum SelectionType
    {
        SelectionTypePlain = 0,
        SelectionTypeExtend = 1,
        SelectionTypeRange = 2
    };

    MJSelectionItem() = default;
    MJSelectionItem(const MJSelectionItem&) = default;
    MJSelectionItem& operator=(const MJSelectionItem&) = default;
    virtual ~MJSelectionItem();

    virtual void SelectionLeftMouseDown(SelectionState state, void* item, SelectionType type,
                                        bool no_in_place_edit);
    // The press ended without a drag.
    virtual void SelectionLeftMouseClick();
    virtual void SelectionRightMouseDown(SelectionState state, void* item);

    // Selects the item alone, or in addition to the selection.
    virtual void SelectItem(void* item, bool add) = 0;
    // Extends the selection as a range up to the item.
    virtual void SelectItemRange(void* item) = 0;
    virtual void UnselectItem(void* item) = 0;
    virtual void UnselectAllItems() = 0;
    virtual void EditItemInPlace(void* item) = 0;

protected:
    MouseClickAction GetMouseClickAction() const { return m_mouse_click_action; }
    void SetMouseClickAction(MouseClickAction action) { m_mouse_click_action = action; }
    void* GetItemData() const { return m_item_data; }
    void SetItemData(void* item) { m_item_data = item; }

private:
    MouseClickAction m_mouse_click_action = MouseClickNothing;
    void* m_item_data = nullptr;
};
