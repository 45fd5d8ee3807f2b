#pragma once
// The list box ("ListBox"): a column of items, each a text with a number of
// data, in single selection, multiple selection (MJLBS::MultipleSel: a click
// toggles) or extended selection (MJLBS::ExtendedSel: a click selects one,
// Shift extends from the anchor, Ctrl toggles). Sorted lists (MJLBS::Sort)
// keep the items in the order of their texts, ignoring case; owner-drawn
// lists without strings ask their parent (CompareItem).
//
// The caret item carries the focus rectangle. The keys move it (arrows, Home,
// End, Page Up and Down; a letter goes to the next item that begins with it;
// Space toggles in multiple selection) and the mouse selects, dragging with
// the capture. The wheel scrolls three items a notch. Only what the user does
// is told to the parent (MJLBN::SelChange, DblClk, with MJLBS::Notify);
// focus changes are always told.
//
// Owner-drawn lists (MJLBS::OwnerDrawFixed, OwnerDrawVariable) have their
// parent draw each item (DrawItem, with the Selected, HasFocus and Disabled
// states), measure the items (MeasureItem: once for fixed heights, for each
// item added for variable ones), and hear of every item that goes
// (DeleteItem: deleted, reset or destroyed with the list) so that it can free
// what the item data points to.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/controls/MJListBoxMessages.h"
#include "platform/gui/MJMouseWheel.h"
#include "platform/gui/MJTypedWnd.h"

class MJDC;

class MJListBox : public MJTypedWnd
{
public:
    MJListBox();
    // Destroys the window while the object can still tell the owner of its items.
    ~MJListBox() override;

    using MJWnd::Create;
    // A child of the class "ListBox" (MJWS::Child is added to the style).
    bool Create(std::uint32_t style, const MJDrawRect& rect, MJWnd* parent, unsigned id);

    // Through the MJLB messages.
    int AddString(const std::string& text);
    int InsertString(int index, const std::string& text);
    int DeleteString(int index);
    void ResetContent();
    int GetCount() const;
    int GetCurSel() const;
    int SetCurSel(int index);
    // The empty text for an index outside the list.
    std::string GetText(int index) const;
    std::uintptr_t GetItemData(int index) const;
    int SetItemData(int index, std::uintptr_t data);

    std::intptr_t WindowProc(MJMessage& msg) override;

    // Items a notch of the wheel scrolls.
    static constexpr int WheelLines = MJWheel::LinesPerNotch;

protected:
    // Where owner drawing and notifications go and how they name the control:
    // the parent, as a list box with this id. A combo box's list speaks for
    // its combo box.
    struct ItemOwner
    {
        MJWnd* window = nullptr;
        unsigned ctlType = 0;
        unsigned id = 0;
        MJWindowHandle control = 0;
    };
    virtual ItemOwner GetItemOwner() const;
    // Sends Command with the code to the item owner (the selection codes only
    // with MJLBS::Notify).
    virtual void Notify(unsigned code);
    // Whether a click gives the list the focus (a simple combo box's list
    // leaves it in the edit field).
    virtual bool TakesFocusOnClick() const { return true; }

    bool IsMultiple() const;
    bool IsExtended() const;
    bool IsOwnerDrawn() const;
    bool HasStrings() const;
    int GetCaret() const { return m_caret; }
    bool HasFocus() const { return m_focus; }
    // The item at a client point; -1 when the point is on none.
    int ItemAt(MJDrawPoint point) const;
    MJDrawRect ItemRect(int index) const;
    int GetTop() const { return m_top; }
    // Single selection as the user makes it: selects the item (-1: none),
    // moves the caret there, shows it, redraws, and tells the parent when
    // the selection changed and notify is true. Answers whether it changed.
    bool SelectByUser(int index, bool notify);
    // Shows the item, scrolling as little as possible.
    void EnsureVisible(int index);
    void SetTop(int top);
    void Redraw();
    // The text height of the list's font.
    int FontHeight() const;

    int OnCreate(MJCreateParams& params) override;
    void OnDestroy() override;
    void OnPaint() override;
    bool OnEraseBkgnd(MJDC& dc) override;
    void OnSize(MJSizeKind kind, MJDrawSize size) override;
    void OnLButtonDown(unsigned keys, MJDrawPoint point) override;
    void OnLButtonDblClk(unsigned keys, MJDrawPoint point) override;
    void OnMouseMove(unsigned keys, MJDrawPoint point) override;
    void OnLButtonUp(unsigned keys, MJDrawPoint point) override;
    void OnCaptureChanged(MJWindowHandle newCapture) override;
    void OnCancelMode() override;
    void OnKeyDown(unsigned key, std::uint32_t keyData) override;
    void OnChar(std::uint32_t character, std::uint32_t keyData) override;
    void OnSetFocus(MJWindowHandle previous) override;
    void OnKillFocus(MJWindowHandle next) override;
    void OnEnable(bool enabled) override;
    void OnSetFont(const MJFont* font, bool redraw) override;
    const MJFont* OnGetFont() override;
    unsigned OnGetDlgCode(unsigned key, const MJMessage* keyMessage) override;

private:
    struct Item
    {
        std::string text;
        std::uintptr_t data = 0;
        int height = 0; // variable heights only
        bool selected = false;
    };

    bool Valid(int index) const { return index >= 0 && index < GetCount(); }
    bool IsVariable() const;
    bool IsSelected(int index) const;
    int ItemHeight(int index) const;
    int MaxTop() const;
    // How many items from the top fit whole (at least one when there are any).
    int VisibleCount() const;
    int Insert(int index, std::string text, std::uintptr_t data);
    // The place a new item takes in a sorted list.
    int SortedPlace(const std::string& text, std::uintptr_t data);
    int Find(int start, const std::string& text, bool exact) const;
    void Delete(int index);
    void SendDeleteItem(int index);
    void MeasureFixed();
    void MeasureVariable(int index);
    void FitIntegralHeight();
    void UpdateScrollBar();
    void Scroll(unsigned request, int pos);
    // Multiple and extended selection.
    bool SetRange(int first, int last, bool select);
    bool ClearAll();
    void ExtendTo(int index, bool keepOthers);
    // A keyboard or mouse move of the caret to index, with the modifiers.
    void MoveCaretByUser(int index, bool shift, bool control);
    void PressAt(int index, unsigned keys);
    // Which items are selected, for telling afterwards whether the user changed that.
    std::vector<bool> SelectionState() const;
    // LBN_SELCHANGE when the selection differs from before.
    void NotifyIfSelectionChanged(const std::vector<bool>& before);
    void DrawOne(MJDC& dc, int index, const MJDrawRect& rect);
    void DrawOwner(MJDC& dc, int index, const MJDrawRect& rect, unsigned action);

    std::vector<Item> m_items;
    int m_selected = -1; // single selection
    int m_caret = -1;    // -1 only while the list is empty
    int m_anchor = -1;
    int m_top = 0;
    int m_itemHeight = 0; // fixed heights
    const MJFont* m_font = nullptr;
    bool m_focus = false;
    bool m_ownBar = false;   // made with MJWS::VScroll
    bool m_tracking = false; // the left button is held, with the capture
    bool m_fitting = false;  // changing its own height to whole items
    bool m_dragSelect = true;
    std::vector<bool> m_pressBaseline; // extended selection: what Ctrl+drag adds to
    MJWheelLines m_wheel;
};
