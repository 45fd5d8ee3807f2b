/*
 * Lays out, draws and scrolls a grid of equal cells and turns mouse and key input into selection
 * changes. Cell positions are not stored: GetItemRect and HitTest derive them from the index, the
 * column count and m_top, so the two must keep the same arithmetic. Adding or removing items and
 * resizing end in UpdateLayout, which brings m_top back into range. A press passes from
 * LeftMouseDown to LeftMouseClick or BeginLeftDrag through m_pressItem and m_clickAction. Input
 * handlers compare SelectionState before and after and call TellSelectionChanged only on a
 * difference; its listeners may destroy the grid, so members are not touched afterwards without a
 * check.
 */
#include "controls/MJGridControl.h"

#include <algorithm>
#include <string_view>

#include "controls/MJControlDraw.h"
#include "platform/controls/MJListBoxMessages.h"
#include "platform/controls/MJScrollSteps.h"
#include "platform/draw/MJDC.h"
#include "platform/draw/MJFont.h"
#include "platform/draw/MJSystemTables.h"
#include "platform/gui/MJInput.h"
#include "platform/gui/MJPaintDC.h"
#include "platform/gui/MJVirtualKeys.h"
#include "platform/gui/MJWindowManager.h"
#include "platform/os/MJOSContract.h"

namespace
{
constexpr const char* ms_className = "MJGridControl";

void RegisterGridClass()
{
    // Create comes here for each grid, so a class that is already registered is left as it is.
    if (MJWindowManager::FindClass(ms_className))
        return;
    MJWindowClass gridClass;
    gridClass.name = ms_className;
    // Without this style the window would get no double click messages, and OnLButtonDblClk would
    // not run.
    gridClass.style = MJCS::DblClks;
    MJWindowManager::RegisterClass(gridClass);
}

// The classic look of each pair, read when drawn so that a colour change shows.
MJGridControl::Colours SystemColours(MJGridControl::ColourPair pair)
{
    switch (pair)
    {
    case MJGridControl::ColourPair::Selected:
    case MJGridControl::ColourPair::DropTarget:
        return {MJGetSysColour(MJSysColour::HighlightText), MJGetSysColour(MJSysColour::Highlight)};
    case MJGridControl::ColourPair::SelectedNoFocus:
        return {MJGetSysColour(MJSysColour::BtnText), MJGetSysColour(MJSysColour::BtnFace)};
    case MJGridControl::ColourPair::Normal:
    default:
        return {MJGetSysColour(MJSysColour::WindowText), MJGetSysColour(MJSysColour::Window)};
    }
}
} // namespace

MJGridControl::MJGridControl()
{
    SetAutoScroll(true);
    // The horizontal rate is zero because the grid scrolls only up and down; GetAutoScrollInfo
    // refuses the horizontal direction as well.
    SetAutoScrollRates(0.0, AutoScrollRate);
}

// By the time this runs a derived part is already gone, and virtual calls land on this class's
// versions. A derived class whose DeleteItemData frees something must therefore have its window
// destroyed earlier, for example in its own destructor.
MJGridControl::~MJGridControl()
{
    // DeleteItemData is this class's: the window goes while it is still whole.
    DestroyWindow();
}

bool MJGridControl::Create(std::uint32_t style, const MJDrawRect& rect, MJWnd* parent, unsigned id)
{
    RegisterGridClass();
    return CreateEx(0, ms_className, "", style | MJWS::Child | MJWS::VScroll, rect, parent, id);
}

bool MJGridControl::CreateOver(MJWnd* parent, unsigned id, bool destroyPlaceholder)
{
    MJWnd* placeholder = parent ? parent->GetDlgItem(id) : nullptr;
    if (!placeholder)
        return false;
    // Only visibility and the tab stop carry over from the placeholder; its other style bits are
    // dropped.
    const std::uint32_t visible = placeholder->GetStyle() & MJWS::Visible;
    const std::uint32_t tabStop = placeholder->GetStyle() & MJWS::TabStop;
    const MJDrawRect rect = placeholder->GetPlacement();
    // The placeholder gives up its id before the grid takes it.
    placeholder->SetDlgCtrlID(0);
    if (!Create(visible | tabStop, rect, parent, id))
    {
        // A failed creation gives the id back, so the parent can still find its child as before.
        placeholder->SetDlgCtrlID(id);
        return false;
    }
    // The grid takes the place just behind the placeholder, which in a dialog also sets its turn
    // in the tab order. This has to come before the placeholder is destroyed, as it is the
    // reference point.
    SetWindowPos(MJZPlace::After, placeholder, rect, MJSWP::NoMove | MJSWP::NoSize);
    if (destroyPlaceholder)
        placeholder->DestroyWindow();
    else
        placeholder->ShowWindow(MJShow::Hide);
    return true;
}

// Reports a bad index and also answers false, so that if the contract macro returns, the caller
// leaves before it indexes m_items.
bool MJGridControl::Check(int index, const char* operation) const
{
    MJ_CONTRACT(Valid(index), std::string(operation) + ": item " + std::to_string(index) + " of " +
                                  std::to_string(GetItemCount()));
    return Valid(index);
}

// Layout.

MJDrawSize MJGridControl::CellSize() const
{
    // Both sides end up at least 1, even in a window with no client area, so that the layout
    // arithmetic has a positive cell to divide by.
    MJDrawSize size = m_itemSize;
    if (size.cx <= 0)
        size.cx = std::max(GetClientRect().Width(), 1);
    size.cy = std::max(size.cy, 1);
    return size;
}

int MJGridControl::GetColumnCount() const
{
    const MJDrawSize cell = CellSize();
    const int step = cell.cx + std::max(m_spacing.cx, 0);
    // The last column needs no spacing after it, so one spacing is added to the width before
    // dividing. With a width of 200, cells of 64 and a spacing of 4 this is 204 / 68 = 3 columns,
    // where 200 / 68 would give only 2. A window narrower than one cell still has one column.
    return std::max(1, (GetClientRect().Width() + std::max(m_spacing.cx, 0)) / std::max(step, 1));
}

int MJGridControl::ContentHeight() const
{
    const int columns = GetColumnCount();
    // Rounds up so that a part-filled last row counts: 10 items in 3 columns make (10 + 2) / 3 = 4
    // rows. With a row height of 68 and a spacing of 4 the content is 4 * 68 - 4 = 268 pixels, as
    // no spacing follows the last row.
    const int rows = (GetItemCount() + columns - 1) / columns;
    return rows == 0 ? 0 : rows * RowHeight() - m_spacing.cy;
}

int MJGridControl::MaxTop() const
{
    // The largest m_top, at which the content's end meets the bottom edge: 268 pixels of content
    // in a 200 pixel window give 68. Content that fits gives 0, so it cannot be scrolled.
    return std::max(ContentHeight() - GetClientRect().Height(), 0);
}

void MJGridControl::UpdateLayout()
{
    // Fewer items or a larger window can leave the old position past the end, so it is clamped
    // before the bar is given it.
    m_top = std::clamp(m_top, 0, MaxTop());
    UpdateScrollBar();
    if (IsWindow())
        Invalidate(false);
    MJWndAlive alive(*this);
    LayoutChanged();
}

void MJGridControl::UpdateScrollBar()
{
    if (!IsWindow())
        return;
    MJScrollInfo info;
    info.fMask = MJSIF::Range | MJSIF::Page | MJSIF::Pos;
    info.nMin = 0;
    // The range includes its last value, hence the minus 1. Content of 268 with a page of 200 lets
    // the thumb go to 267 - 200 + 1 = 68, the same limit as MaxTop.
    info.nMax = std::max(ContentHeight() - 1, 0);
    info.nPage = static_cast<std::uint32_t>(std::max(GetClientRect().Height(), 1));
    info.nPos = m_top;
    SetScrollInfo(MJSBBar::Vert, info, true);
}

void MJGridControl::SetTop(int top)
{
    // The wheel, the bar, auto-scroll and EnsureVisible all come through here and may ask for a
    // position out of range; the clamp is what keeps m_top between 0 and MaxTop.
    top = std::clamp(top, 0, MaxTop());
    if (top == m_top)
        return;
    m_top = top;
    UpdateScrollBar();
    Redraw();
}

MJDrawRect MJGridControl::GetItemRect(int index) const
{
    if (!Check(index, "GetItemRect"))
        return {};
    const MJDrawSize cell = CellSize();
    const int columns = GetColumnCount();
    // Item 7 in 3 columns is in column 1, row 2. With 64 by 64 cells, a spacing of 4 and m_top at
    // 50 its left is 1 * 68 = 68 and its top 2 * 68 - 50 = 86. Rows scrolled off above get a
    // negative top.
    const int x = index % columns * (cell.cx + m_spacing.cx);
    const int y = index / columns * RowHeight() - m_top;
    return {x, y, x + cell.cx, y + cell.cy};
}

int MJGridControl::HitTest(MJDrawPoint point) const
{
    if (point.x < 0 || point.y < 0 || GetItemCount() == 0)
        return -1;
    const MJDrawSize cell = CellSize();
    const int columns = GetColumnCount();
    // The column and row are found by whole steps of cell plus spacing, then the remainder is
    // tested against the cell. With cells of 64 and a spacing of 4, x = 66 falls in column 0 but
    // at offset 66, past the cell, so it hits nothing.
    const int column = point.x / (cell.cx + m_spacing.cx);
    const int y = point.y + m_top;
    const int row = y / RowHeight();
    // The spacing between items belongs to none.
    if (column >= columns || point.x - column * (cell.cx + m_spacing.cx) >= cell.cx ||
        y - row * RowHeight() >= cell.cy)
        return -1;
    const int index = row * columns + column;
    // The last row may be part empty, so a cell position there need not have an item.
    return Valid(index) ? index : -1;
}

void MJGridControl::EnsureVisible(int index)
{
    if (!Check(index, "EnsureVisible"))
        return;
    // The rectangle is relative to the client area, so its top and bottom are directly the
    // distances to scroll by. In a 100 pixel window an item from 80 to 144 scrolls by 44. One
    // taller than the window, from 20 to 170, scrolls by 20 rather than 70, so that its top shows
    // instead of its end.
    const MJDrawRect rect = GetItemRect(index);
    const int height = GetClientRect().Height();
    if (rect.top < 0)
        SetTop(m_top + rect.top);
    else if (rect.bottom > height)
        SetTop(m_top + std::min(rect.bottom - height, rect.top));
}

void MJGridControl::SetMultipleSelection(bool multiple)
{
    m_multiple = multiple;
    if (!multiple && GetSelectedItems().size() > 1)
    {
        // One item has to remain of several: the focus item if it is selected, otherwise the first
        // selected one. SelectItem then moves the focus to it.
        const int keep = m_focus >= 0 && m_items[m_focus].selected ? m_focus : GetSelectedItem();
        SelectItem(keep, false);
    }
}

// Items.

int MJGridControl::AddItem(const std::string& text, std::intptr_t data)
{
    return InsertItem(GetItemCount(), text, data);
}

int MJGridControl::InsertItem(int index, const std::string& text, std::intptr_t data)
{
    // An index equal to the count is allowed and appends, which is how AddItem uses it.
    MJ_CONTRACT(index >= 0 && index <= GetItemCount(), "InsertItem: item " + std::to_string(index) +
                                                           " of " + std::to_string(GetItemCount()));
    if (index < 0 || index > GetItemCount())
        return -1;
    m_items.insert(m_items.begin() + index, Item{text, data, false});
    // The focus and the drop highlight follow their items, not their positions: inserting at 2
    // with the focus on 2 moves the focus to 3.
    if (m_focus >= index)
        ++m_focus;
    if (m_dropHighlight >= index)
        ++m_dropHighlight;
    UpdateLayout();
    return index;
}

bool MJGridControl::DeleteItem(int index)
{
    if (!Check(index, "DeleteItem"))
        return false;
    // The data is copied out first because the hook runs after the item has gone. The hook gets
    // the index the item used to have, which may now belong to the next item.
    const std::intptr_t data = m_items[index].data;
    m_items.erase(m_items.begin() + index);
    // The focus passes to the item that moved into the gap, or to the new last one if the end was
    // deleted. Deleting the only item gives min(0, -1) = -1, no focus. The new focus item is not
    // selected by this.
    if (m_focus == index)
        m_focus = std::min(index, GetItemCount() - 1);
    else if (m_focus > index)
        --m_focus;
    if (m_dropHighlight == index)
        m_dropHighlight = -1;
    else if (m_dropHighlight > index)
        --m_dropHighlight;
    if (m_pressItem == index)
        m_pressItem = -1;
    else if (m_pressItem > index)
        --m_pressItem;
    // DeleteItemData may be overridden and may bring the grid down, so the layout is touched only
    // if the grid is still there.
    MJWndAlive alive(*this);
    DeleteItemData(index, data);
    if (alive)
        UpdateLayout();
    return true;
}

void MJGridControl::DeleteAllItems()
{
    std::vector<Item> items;
    // The items are moved out before the hooks run, so a hook sees an empty grid and the loop is
    // not disturbed by what it does to m_items.
    items.swap(m_items);
    m_focus = m_dropHighlight = m_pressItem = -1;
    m_top = 0;
    for (std::size_t i = 0; i < items.size(); ++i)
        DeleteItemData(static_cast<int>(i), items[i].data);
    UpdateLayout();
}

std::string MJGridControl::GetItemText(int index) const
{
    return Check(index, "GetItemText") ? m_items[index].text : std::string();
}

bool MJGridControl::SetItemText(int index, const std::string& text)
{
    if (!Check(index, "SetItemText"))
        return false;
    m_items[index].text = text;
    if (IsWindow())
    {
        // The text has no effect on the layout, so only this item's rectangle is repainted.
        MJDrawRect rect = GetItemRect(index);
        InvalidateRect(&rect, false);
    }
    return true;
}

std::intptr_t MJGridControl::GetItemData(int index) const
{
    return Check(index, "GetItemData") ? m_items[index].data : 0;
}

bool MJGridControl::SetItemData(int index, std::intptr_t data)
{
    if (!Check(index, "SetItemData"))
        return false;
    m_items[index].data = data;
    return true;
}

// Selection.

bool MJGridControl::IsItemSelected(int index) const
{
    return Check(index, "IsItemSelected") && m_items[index].selected;
}

// Clears the others unless the item is being added in several-selection mode; add has no effect
// otherwise. The focus moves along, so this item becomes the anchor for SelectItemRange.
bool MJGridControl::SelectItem(int index, bool add)
{
    if (!Check(index, "SelectItem"))
        return false;
    if (!add || !m_multiple)
        for (Item& item : m_items)
            item.selected = false;
    m_items[index].selected = true;
    m_focus = index;
    Redraw();
    return true;
}

bool MJGridControl::SelectItemRange(int index)
{
    if (!Check(index, "SelectItemRange"))
        return false;
    if (!m_multiple || m_focus < 0)
        return SelectItem(index, false);
    // The range may run either way. With the focus on 2, a range to 5 selects 2 to 5, and a
    // following range to 0 selects 0 to 2, since the anchor has not moved.
    const int from = std::min(m_focus, index);
    const int to = std::max(m_focus, index);
    for (int i = 0; i < GetItemCount(); ++i)
        m_items[i].selected = i >= from && i <= to;
    // The focus item stays the anchor of the next range.
    Redraw();
    return true;
}

bool MJGridControl::UnselectItem(int index)
{
    if (!Check(index, "UnselectItem"))
        return false;
    m_items[index].selected = false;
    Redraw();
    return true;
}

// The focus item stays where it is, so the keys and the next range still start from it.
void MJGridControl::UnselectAllItems()
{
    for (Item& item : m_items)
        item.selected = false;
    Redraw();
}

int MJGridControl::GetSelectedItem() const
{
    for (int i = 0; i < GetItemCount(); ++i)
        if (m_items[i].selected)
            return i;
    return -1;
}

std::vector<int> MJGridControl::GetSelectedItems() const
{
    std::vector<int> selected;
    for (int i = 0; i < GetItemCount(); ++i)
        if (m_items[i].selected)
            selected.push_back(i);
    return selected;
}

// A snapshot of the selected flags alone, which callers compare with a later one. A move of the
// focus with the same selection thus does not count as a change.
std::vector<bool> MJGridControl::SelectionState() const
{
    std::vector<bool> state;
    state.reserve(m_items.size());
    for (const Item& item : m_items)
        state.push_back(item.selected);
    return state;
}

bool MJGridControl::SetDropHighlight(int index)
{
    // -1 clears the highlight, so it is let through before the index check.
    if (index != -1 && !Check(index, "SetDropHighlight"))
        return false;
    if (index != m_dropHighlight)
    {
        m_dropHighlight = index;
        Redraw();
    }
    return true;
}

MJGridControl::Colours MJGridControl::GetColours(ColourPair pair) const
{
    // The pair's value indexes both arrays, so ColourPair must start at 0 and have no more values
    // than the arrays have places.
    const auto at = static_cast<std::size_t>(pair);
    return m_customColours[at] ? m_colours[at] : SystemColours(pair);
}

void MJGridControl::SetColours(ColourPair pair, Colours colours)
{
    const auto at = static_cast<std::size_t>(pair);
    m_colours[at] = colours;
    m_customColours[at] = true;
    Redraw();
}

MJGridControl::Colours MJGridControl::GetItemColours(unsigned state) const
{
    // The drop highlight is tested first, so a selected item under a drag shows as the drop
    // target.
    if (state & MJGridItemState::DropHighlight)
        return GetColours(ColourPair::DropTarget);
    if (state & MJGridItemState::Selected)
        return GetColours(m_hasFocus ? ColourPair::Selected : ColourPair::SelectedNoFocus);
    return GetColours(ColourPair::Normal);
}

// Hooks.

void MJGridControl::DrawItem(MJDC& dc, const MJDrawRect& rect, int index, unsigned state)
{
    const Colours colours = GetItemColours(state);
    dc.SetTextColour(colours.text);
    dc.SetBkColour(colours.background);
    // Measuring a fixed sample with a capital and a descender gives the same height for each text,
    // so the items' texts line up whatever letters they hold.
    const int height = dc.GetTextExtent(std::string_view("Ag")).cy;
    // The 6 is the 3 pixel margin on both sides: an item 64 wide leaves 58 for its text.
    const MJString text = MJControlDraw2::AbbreviateText(m_items[index].text.c_str(), dc,
                                                         std::max(rect.Width() - 6, 0));
    dc.ExtTextOut(rect.left + 3, rect.top + (rect.Height() - height) / 2,
                  MJTextOut::Opaque | MJTextOut::Clipped, &rect,
                  std::string_view(text, text.GetLength()));
    if (state & MJGridItemState::Focus)
        dc.DrawFocusRect(rect);
}

void MJGridControl::BeginLeftDrag(int, MJDrawPoint) {}

void MJGridControl::SelectionChanged() {}

void MJGridControl::LayoutChanged() {}

void MJGridControl::DeleteItemData(int, std::intptr_t) {}

// The hook runs first and may destroy the grid; then the parent is not told, since its id and
// handle can no longer be read. The parent's handler may destroy it too, so the answer is taken
// after that.
bool MJGridControl::TellSelectionChanged()
{
    MJWndAlive alive(*this);
    SelectionChanged();
    if (!alive)
        return false;
    if (MJWnd* parent = GetParentWindow())
        parent->SendMessage(MJMsg::Command, MJMakeCommandParam(GetDlgCtrlID(), MJLBN::SelChange),
                            GetHandle());
    return static_cast<bool>(alive);
}

bool MJGridControl::SelectByUser(int index)
{
    const std::vector<bool> before = SelectionState();
    SelectItem(index, false);
    EnsureVisible(index);
    // False only when the grid went while telling. An unchanged selection answers true without
    // telling anyone, as when an arrow key is pressed at the last item.
    return SelectionState() == before || TellSelectionChanged();
}

// Messages.

int MJGridControl::OnCreate(MJCreateParams& params)
{
    if (MJControlBase::OnCreate(params) == -1)
        return -1;
    m_top = 0;
    // Items may have been added before there was a window, when UpdateScrollBar does nothing, so
    // the bar gets its range here.
    UpdateScrollBar();
    return 0;
}

void MJGridControl::OnDestroy()
{
    // A press ends with the window, without a click; a drag is cancelled
    // while the items are still there.
    MJControlBase::OnDestroy();
    m_clickAction = ClickAction::None;
    std::vector<Item> items;
    // As in DeleteAllItems, the hooks find the grid already empty, and each item's data is let go
    // once.
    items.swap(m_items);
    m_focus = m_dropHighlight = m_pressItem = -1;
    for (std::size_t i = 0; i < items.size(); ++i)
        DeleteItemData(static_cast<int>(i), items[i].data);
}

bool MJGridControl::OnEraseBkgnd(MJDC&)
{
    return true; // painted whole
}

void MJGridControl::OnPaint()
{
    MJPaintDC dc(*this);
    const MJDrawRect client = GetClientRect();
    // The whole client area is filled here because OnEraseBkgnd paints nothing; gaps and the space
    // after the last item depend on it.
    dc.FillSolidRect(client, GetColours(ColourPair::Normal).background);
    for (int i = 0; i < GetItemCount(); ++i)
    {
        const MJDrawRect rect = GetItemRect(i);
        if (rect.bottom <= 0 || rect.top >= client.bottom)
            continue;
        unsigned state = 0;
        if (m_items[i].selected)
            state |= MJGridItemState::Selected;
        if (i == m_focus && m_hasFocus)
            state |= MJGridItemState::Focus;
        if (i == m_dropHighlight)
            state |= MJGridItemState::DropHighlight;
        // Saved before the clip is narrowed, so that restoring undoes both the clip and whatever
        // DrawItem set on the device context, and neither reaches the next item.
        const int saved = dc.SaveDC();
        dc.IntersectClipRect(rect);
        DrawItem(dc, rect, i, state);
        dc.RestoreDC(saved);
    }
}

void MJGridControl::OnSize(MJSizeKind kind, MJDrawSize size)
{
    MJControlBase::OnSize(kind, size);
    UpdateLayout();
}

void MJGridControl::OnSetFocus(MJWindowHandle previous)
{
    m_hasFocus = true;
    Redraw();
    MJControlBase::OnSetFocus(previous);
}

void MJGridControl::OnKillFocus(MJWindowHandle next)
{
    m_hasFocus = false;
    Redraw();
    MJControlBase::OnKillFocus(next);
}

void MJGridControl::LeftMouseDown(MJDrawPoint point, unsigned flags)
{
    MJWndAlive alive(*this);
    // Taking the focus runs focus handlers, which may destroy the grid, so this is checked before
    // the items are read.
    SetFocus();
    if (!alive)
        return;
    const int index = HitTest(point);
    const bool extend = m_multiple && (flags & MJMouseKeys::Control);
    const bool range = m_multiple && (flags & MJMouseKeys::Shift);
    const std::vector<bool> before = SelectionState();
    m_clickAction = ClickAction::None;
    if (index < 0)
    {
        // With Ctrl or Shift held in several-selection mode, a press that misses the items keeps
        // the selection.
        if (!extend && !range)
            UnselectAllItems();
    }
    else if (range)
        SelectItemRange(index);
    else if (!m_items[index].selected)
        SelectItem(index, extend);
    else
    {
        // Decided by the release: a drag keeps the selection whole.
        m_clickAction = extend ? ClickAction::Unselect : ClickAction::SelectOnly;
        m_focus = index;
        Redraw();
    }
    // Set before the change is told, because the grid may be gone afterwards. A press in a gap
    // stores -1, which makes BeginLeftDrag cancel it.
    m_pressItem = index;
    if (SelectionState() != before)
        TellSelectionChanged();
}

void MJGridControl::OnLButtonDblClk(unsigned keys, MJDrawPoint point)
{
    // A second press like the first, clicking or dragging as it goes on; the
    // parent sees double clicks as its own.
    MJControlBase::OnLButtonDown(keys, point);
}

void MJGridControl::LeftMouseClick(MJDrawPoint, unsigned)
{
    // The press is copied and cleared before anything is told, so a listener finds no press
    // pending.
    const ClickAction action = m_clickAction;
    const int index = m_pressItem;
    m_clickAction = ClickAction::None;
    m_pressItem = -1;
    // The items may have changed between press and release, so the index is checked again. An
    // action of None means the press itself already did the selecting.
    if (index < 0 || !Valid(index) || action == ClickAction::None)
        return;
    const std::vector<bool> before = SelectionState();
    if (action == ClickAction::Unselect)
        UnselectItem(index);
    else
        SelectItem(index, false);
    if (SelectionState() != before)
        TellSelectionChanged();
}

void MJGridControl::BeginLeftDrag(MJDrawPoint point, unsigned)
{
    const int index = m_pressItem;
    // Dropping the click action here keeps the selection whole when a drag starts on a selected
    // item.
    m_clickAction = ClickAction::None;
    m_pressItem = -1;
    if (index < 0 || !Valid(index))
        return CancelPress(); // nothing to drag
    BeginLeftDrag(index, point);
}

void MJGridControl::OnRButtonUp(unsigned keys, MJDrawPoint point)
{
    // The release still asks the parent for the context menu.
    MJWndAlive alive(*this);
    MJControlBase::OnRButtonUp(keys, point);
    if (alive)
        MJTypedWnd::OnRButtonUp(keys, point);
}

bool MJGridControl::GetAutoScrollInfo(bool vertical, MJScrollInfo& info)
{
    if (!vertical || !IsWindow())
        return false;
    // The same figures as UpdateScrollBar, taken from the layout and not read back from the bar;
    // the two should be changed together.
    info.nMin = 0;
    info.nMax = std::max(ContentHeight() - 1, 0);
    info.nPage = static_cast<std::uint32_t>(std::max(GetClientRect().Height(), 1));
    info.nPos = m_top;
    return true;
}

void MJGridControl::SetAutoScrollInfo(bool vertical, MJScrollInfo& info)
{
    if (vertical)
        SetTop(info.nPos);
}

void MJGridControl::OnKeyDown(unsigned key, std::uint32_t keyData)
{
    // Escape ends a press that is not a drag yet too, without its click.
    if (key == MJVK::Escape && IsButtonDown())
        return CancelPress();
    const int count = GetItemCount();
    if (count == 0)
        return MJControlBase::OnKeyDown(key, keyData);
    const int columns = GetColumnCount();
    const int focus = m_focus < 0 ? 0 : m_focus;
    int target = -1;
    switch (key)
    {
    case MJVK::Left:
        target = focus - 1;
        break;
    case MJVK::Right:
        target = focus + 1;
        break;
    case MJVK::Up:
        target = focus - columns;
        break;
    case MJVK::Down:
        target = focus + columns;
        break;
    case MJVK::Home:
        target = 0;
        break;
    case MJVK::End:
        target = count - 1;
        break;
    default:
        return MJControlBase::OnKeyDown(key, keyData);
    }
    // With no focus item yet, even End or Down goes to item 0.
    if (m_focus < 0)
        target = 0; // the first key only brings the focus in
    // The clamp turns steps off the grid into its ends. With 10 items in 3 columns, Up from 1
    // gives -2 and selects 0, and Down from 8 gives 11 and selects 9.
    SelectByUser(std::clamp(target, 0, count - 1));
}

unsigned MJGridControl::OnGetDlgCode(unsigned, const MJMessage*)
{
    // Without this a dialog would keep the arrow keys for moving between its controls.
    return MJDlgCode::WantArrows;
}

bool MJGridControl::MouseWheel(int delta, MJDrawPoint, unsigned)
{
    MJScrollSteps steps;
    // One line is a whole row of items with its spacing, not a line of text; OnVScroll uses the
    // same steps, so wheel and bar move alike.
    steps.line = RowHeight();
    steps.page = std::max(GetClientRect().Height(), 1);
    steps.max = MaxTop();
    SetTop(MJScrollWheelTarget(m_wheel, delta, m_top, steps));
    return true;
}

void MJGridControl::OnVScroll(unsigned request, int position, MJWindowHandle)
{
    MJScrollSteps steps;
    steps.line = RowHeight();
    steps.page = std::max(GetClientRect().Height(), 1);
    steps.max = MaxTop();
    const int thumb = MJScrollThumbPosition(*this, MJSBBar::Vert, position);
    // A request that gives no target leaves the position alone.
    if (std::optional<int> top = MJScrollRequestTarget(request, m_top, thumb, steps))
        SetTop(*top);
}

void MJGridControl::Redraw()
{
    if (IsWindow())
        Invalidate(false);
}
