#pragma once
// A grid of items of one size, laid out row by row as many to a row as the
// width holds, scrolling up and down with the window's own bar.
//
// Each item has a text and a number of the caller's (item data). A derived
// class draws the items (DrawItem), starts a drag of them (BeginLeftDrag
// with the item), hears selection and layout changes and lets go of an
// item's data when the item goes (DeleteItemData).
//
// The press, click and drag rules are the control base's: a press that
// moves past the drag distance is a drag, released (EndLeftDrag) or
// cancelled (CancelLeftDrag: Escape, the loss of the capture, the grid
// hidden or destroyed). While a drag is held near the top or bottom edge the
// grid scrolls (AutoScrollRate pixels a second), and each step repeats the
// drag's last move (UpdateLeftDrag).
//
// Selection, by the left button (and the keys in the one-selection mode):
//   - a press on an item that is not selected selects it at once: alone, or
//     added to the selection with Ctrl (several-selection mode);
//   - a press on a selected item changes nothing until it ends in a click:
//     then the item is selected alone, or unselected with Ctrl, so that a
//     selection can be dragged whole;
//   - Shift with a press selects the items from the focus item to the
//     pressed one (several-selection mode);
//   - a press outside every item unselects everything;
//   - a press that moves past the drag distance before its release is a
//     drag: BeginLeftDrag is called once, with the pressed item, and the
//     press is over (IsPressed). A press outside every item starts no drag:
//     it is cancelled there. Escape or the loss of the capture ends a press
//     without a click;
//   - a double click is a second press like the first.
//   - arrows, Home and End move the focus item and select it alone.
// What the user changes is told once per change: SelectionChanged, then the
// parent hears a list box selection change (MJLBN::SelChange as a Command
// with the grid's id). Changes the program makes are not told.
//
// Every item index given is checked: an index of no item is a contract
// failure and changes nothing.

#include <cstdint>
#include <string>
#include <vector>

#include "controls/MJControlBase.h"
#include "platform/draw/MJDrawTypes.h"
#include "platform/gui/MJMouseWheel.h"

class MJDC;

// The state DrawItem is given, in bits.
namespace MJGridItemState
{
constexpr unsigned Selected = 0x1;
constexpr unsigned Focus = 0x2;         // the focus item, while the grid has the focus
constexpr unsigned DropHighlight = 0x4; // a drag is over it
} // namespace MJGridItemState

class MJGridControl : public MJControlBase
{
public:
    // The text and background colours an item is drawn in.
    enum class ColourPair
    {
        Normal,
        Selected,        // selected while the grid has the focus
        SelectedNoFocus, // selected while it has not
        DropTarget,      // the drop highlight
    };
    struct Colours
    {
        MJColour text;
        MJColour background;
    };

    static constexpr MJDrawSize DefaultItemSize{64, 64};
    // How fast a drag near the top or bottom edge scrolls, pixels a second.
    static constexpr double AutoScrollRate = 200.0;

    MJGridControl();
    ~MJGridControl() override;

    using MJWnd::Create;
    // A child window; the vertical bar is added to the style.
    bool Create(std::uint32_t style, const MJDrawRect& rect, MJWnd* parent, unsigned id);
    // Made in the place of the parent's child with that id, taking its id,
    // rectangle, visibility and place in the z-order; the child is then
    // destroyed (destroyPlaceholder) or hidden. False when the parent has no
    // such child or the window could not be made.
    bool CreateOver(MJWnd* parent, unsigned id, bool destroyPlaceholder);

    // Layout. A width of 0 or below makes each item as wide as the grid (one
    // to a row). UpdateLayout lays the items out again after either changes.
    void SetItemSize(MJDrawSize size) { m_itemSize = size; }
    MJDrawSize GetItemSize() const { return m_itemSize; }
    void SetItemSpacing(MJDrawSize spacing) { m_spacing = spacing; }
    MJDrawSize GetItemSpacing() const { return m_spacing; }
    void UpdateLayout();
    int GetColumnCount() const;

    // Several items may be selected (false: one at most, the default).
    void SetMultipleSelection(bool multiple);
    bool IsMultipleSelection() const { return m_multiple; }

    // Items. Insert answers the index, -1 for an index past the end.
    int AddItem(const std::string& text, std::intptr_t data = 0);
    int InsertItem(int index, const std::string& text, std::intptr_t data = 0);
    bool DeleteItem(int index);
    void DeleteAllItems();
    int GetItemCount() const { return static_cast<int>(m_items.size()); }
    // The empty text and 0 for an index of no item.
    std::string GetItemText(int index) const;
    bool SetItemText(int index, const std::string& text);
    std::intptr_t GetItemData(int index) const;
    bool SetItemData(int index, std::intptr_t data);
    // Client coordinates as scrolled now; empty for an index of no item.
    MJDrawRect GetItemRect(int index) const;
    // The item under a client point; -1 for none.
    int HitTest(MJDrawPoint point) const;
    // Scrolls so that the whole item shows (as much as fits).
    void EnsureVisible(int index);

    // Selection as the program sets it (nobody is told).
    bool IsItemSelected(int index) const;
    // Selects the item alone, or added to the selection (several-selection mode).
    bool SelectItem(int index, bool add);
    // Selects the items from the focus item to this one, and only those.
    bool SelectItemRange(int index);
    bool UnselectItem(int index);
    void UnselectAllItems();
    // The first selected item; -1 when none.
    int GetSelectedItem() const;
    std::vector<int> GetSelectedItems() const;
    int GetFocusItem() const { return m_focus; }
    // The item a drag is over (-1: none).
    bool SetDropHighlight(int index);
    int GetDropHighlight() const { return m_dropHighlight; }

    Colours GetColours(ColourPair pair) const;
    void SetColours(ColourPair pair, Colours colours);

    // True from a press on the grid until it ends (click, drag, cancel).
    bool IsPressed() const { return GetButtonDown() == Button::Left && !IsDragging(); }

    // The auto-scroll part: the vertical bar, in pixels.
    bool GetAutoScrollInfo(bool vertical, MJScrollInfo& info) override;
    void SetAutoScrollInfo(bool vertical, MJScrollInfo& info) override;

protected:
    // Hooks.
    // Draws one item in its rectangle. The default fills it with the
    // background of its colour pair and writes its text, abbreviated, in the
    // text colour, with a focus rectangle round the focus item.
    virtual void DrawItem(MJDC& dc, const MJDrawRect& rect, int index, unsigned state);
    // A press on an item became a drag (point: the press, client
    // coordinates). The control base's BeginLeftDrag calls it; the drag's
    // moves and its end or cancel come through the base's hooks.
    virtual void BeginLeftDrag(int index, MJDrawPoint point);
    void BeginLeftDrag(MJDrawPoint point, unsigned flags) override;
    virtual void SelectionChanged();
    // The items were laid out again (size, item size, spacing).
    virtual void LayoutChanged();
    // An item goes with this data (deleted, all deleted, or the window went).
    virtual void DeleteItemData(int index, std::intptr_t data);

    Colours GetItemColours(unsigned state) const;

    int OnCreate(MJCreateParams& params) override;
    void OnDestroy() override;
    void OnPaint() override;
    bool OnEraseBkgnd(MJDC& dc) override;
    void OnSize(MJSizeKind kind, MJDrawSize size) override;
    void OnSetFocus(MJWindowHandle previous) override;
    void OnKillFocus(MJWindowHandle next) override;
    void LeftMouseDown(MJDrawPoint point, unsigned flags) override;
    void OnLButtonDblClk(unsigned keys, MJDrawPoint point) override;
    void LeftMouseClick(MJDrawPoint point, unsigned flags) override;
    bool MouseWheel(int delta, MJDrawPoint point, unsigned flags) override;
    void OnRButtonUp(unsigned keys, MJDrawPoint point) override;
    void OnKeyDown(unsigned key, std::uint32_t keyData) override;
    void OnVScroll(unsigned request, int position, MJWindowHandle scrollBar) override;
    unsigned OnGetDlgCode(unsigned key, const MJMessage* keyMessage) override;

private:
    struct Item
    {
        std::string text;
        std::intptr_t data = 0;
        bool selected = false;
    };
    // What a press on a selected item does when it ends in a click.
    enum class ClickAction
    {
        None,
        SelectOnly,
        Unselect,
    };

    bool Valid(int index) const { return index >= 0 && index < GetItemCount(); }
    bool Check(int index, const char* operation) const;
    MJDrawSize CellSize() const;
    int RowHeight() const { return CellSize().cy + m_spacing.cy; }
    int ContentHeight() const;
    int MaxTop() const;
    void SetTop(int top);
    void UpdateScrollBar();
    void Redraw();
    // Tells the user's selection change (hook, then parent). False when the grid went.
    bool TellSelectionChanged();
    // A selection change as the user makes it: told when it changed anything.
    bool SelectByUser(int index);
    std::vector<bool> SelectionState() const;

    std::vector<Item> m_items;
    MJDrawSize m_itemSize = DefaultItemSize;
    MJDrawSize m_spacing{0, 0};
    bool m_multiple = false;
    int m_focus = -1;
    int m_dropHighlight = -1;
    int m_top = 0; // pixels scrolled
    bool m_hasFocus = false;
    Colours m_colours[4];
    bool m_customColours[4] = {false, false, false, false};
    MJWheelLines m_wheel;

    int m_pressItem = -1;
    ClickAction m_clickAction = ClickAction::None;
};
