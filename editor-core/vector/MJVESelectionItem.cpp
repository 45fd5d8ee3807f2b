#include "editor-core/vector/MJVESelectionItem.h"

#include "platform/gui/MJGuiMessages.h"

MJVESelectionItem::~MJVESelectionItem() = default;

void MJVESelectionItem::SelectionLeftMouseDown(SelectionState state, unsigned flags, void* item,
                                               bool noEditInPlace)
{
    m_mouse_click_action = ClickNone;
    m_item_data = item;
    const bool modifier = (flags & (MJMouseKeys::Shift | MJMouseKeys::Control)) != 0;
    switch (state)
    {
    case SelectionNone:
        SelectItem(item, modifier);
        break;
    case SelectionSingle:
        if (modifier)
            m_mouse_click_action = ClickUnselect;
        else if (!noEditInPlace)
            m_mouse_click_action = ClickEditInPlace;
        break;
    case SelectionMaster:
        m_mouse_click_action = modifier ? ClickUnselect : ClickSelect;
        break;
    case SelectionSlave:
        m_mouse_click_action = modifier ? ClickSelectExtend : ClickSelect;
        break;
    case SelectionInactive:
        break;
    case SelectionBackground:
        if (!modifier)
            UnselectAllItems();
        break;
    }
}

void MJVESelectionItem::SelectionLeftMouseClick()
{
    switch (m_mouse_click_action)
    {
    case ClickNone:
        break;
    case ClickUnselect:
        UnselectItem(m_item_data);
        break;
    case ClickSelect:
        SelectItem(m_item_data, false);
        break;
    case ClickSelectExtend:
        SelectItem(m_item_data, true);
        break;
    case ClickEditInPlace:
        EditItemInPlace(m_item_data);
        break;
    }
}

void MJVESelectionItem::SelectionRightMouseDown(SelectionState state, unsigned, void* item)
{
    if (state == SelectionNone)
        SelectItem(item, false);
}
