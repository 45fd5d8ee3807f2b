#pragma once
// The list view control ("ListView"): items with a text, an image, a value
// of the caller's and a state, shown as a report (MJLVS::Report: rows under
// a header of columns, sub-item texts in the columns) or as icons
// (MJLVS::Icon, and the other styles: 32 x 32 images with their labels
// wrapped under them, laid out in index order in rows as wide as the
// window).
//
// Selection: a click selects an item alone; with Ctrl it toggles it and with
// Shift it selects the range from the anchor (not with MJLVS::SingleSel).
// The keys move the focus the same way (arrows, Home, End, Page Up and Down;
// Space selects, Ctrl+Space toggles; a letter goes to the next item that
// begins with it). Every change of an item's state asks the parent first
// (ItemChanging: a nonzero answer refuses it, and then nothing changes) and
// tells it after (ItemChanged). A press moved further than the drag distance
// (MJSysMetric::CxDrag, CyDrag) from where it began starts a drag
// (BeginDrag, BeginRDrag for the right button); otherwise its release sends
// NM_CLICK (NM_RCLICK), and a double click sends NM_DBLCLK.
//
// Painting goes through the custom-draw exchange (NM_CUSTOMDRAW with
// MJNMLVCustomDraw): PrePaint, then ItemPrePaint for each visible item when
// asked, where the parent may change the item's colours or draw it itself
// (SkipDefault), then the post-paint stages when asked.
//
// Scrolling: the report scrolls by rows (GetTopIndex) and by pixels across,
// the icon view by rows of icons (GetOrigin); the keys, the wheel,
// EnsureVisible and the window's own bars move it. The bars show while
// there is more than a page.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/controls/MJHeaderCtrl.h"
#include "platform/controls/MJListCtrlMessages.h"
#include "platform/gui/MJMouseWheel.h"
#include "platform/gui/MJTypedWnd.h"

class MJDC;
class MJFont;
class MJImageList;
struct MJNMLVCustomDraw;

class MJListCtrl : public MJTypedWnd
{
public:
    MJListCtrl();
    ~MJListCtrl() override;

    using MJWnd::Create;

    // A child of the class "ListView" (MJWS::Child is added to the style).
    bool Create(std::uint32_t style, const MJDrawRect& rect, MJWnd* parent, unsigned id);

    std::intptr_t WindowProc(MJMessage& msg) override;

    // The icon view's grid: each item has a cell of this size, the cells
    // laid out from the top-left corner in rows as wide as the window.
    static constexpr int IconCellWidth = 75;
    static constexpr int IconCellHeight = 75;
    // The icon lies centred across its cell, this far below the cell's top.
    static constexpr int IconTop = 4;
    // The size of the icons when no image list is given.
    static constexpr int IconSize = 32;
    // A label's text is at most this many lines; it is cut with "..." on the last.
    static constexpr int MaxLabelLines = 2;
    // Report view: room left of a first-column icon and between it and the
    // label; room left and right of a text within its column.
    static constexpr int SmallIconMargin = 2;
    static constexpr int TextMargin = 6;
    // The text and room for the focus frame; small icons taller than that set the row height.
    static constexpr int RowPadding = 3;
    // Report view: pixels a line of a horizontal scroll request moves.
    static constexpr int HorizontalLine = 8;
    // Rows of the report (icon rows in the icon view) a notch of the wheel moves.
    static constexpr int WheelRows = MJWheel::LinesPerNotch;

protected:
    int OnCreate(MJCreateParams& params) override;
    void OnDestroy() override;
    void OnPaint() override;
    bool OnEraseBkgnd(MJDC& dc) override;
    void OnSize(MJSizeKind kind, MJDrawSize size) override;
    void OnSetFocus(MJWindowHandle previous) override;
    void OnKillFocus(MJWindowHandle next) override;
    void OnSetFont(const MJFont* font, bool redraw) override;
    const MJFont* OnGetFont() override;
    void OnKeyDown(unsigned key, std::uint32_t keyData) override;
    void OnChar(std::uint32_t character, std::uint32_t keyData) override;
    void OnMouseMove(unsigned keys, MJDrawPoint point) override;
    void OnLButtonDown(unsigned keys, MJDrawPoint point) override;
    void OnLButtonUp(unsigned keys, MJDrawPoint point) override;
    void OnLButtonDblClk(unsigned keys, MJDrawPoint point) override;
    void OnRButtonDown(unsigned keys, MJDrawPoint point) override;
    void OnRButtonUp(unsigned keys, MJDrawPoint point) override;
    void OnCaptureChanged(MJWindowHandle newCapture) override;
    void OnCancelMode() override;
    unsigned OnGetDlgCode(unsigned key, const MJMessage* keyMessage) override;
    std::intptr_t OnNotify(unsigned id, MJNotifyHeader& header) override;

private:
    struct Item
    {
        std::vector<std::string> texts; // by sub-item; missing ones are empty
        int image = -1;
        std::intptr_t param = 0;
        unsigned state = 0;
    };
    struct Column
    {
        std::string text;
        int width = 0;
        int fmt = MJLVCFMT::Left;
        int subItem = 0;
    };
    // An icon label cut into the lines it is shown in.
    struct Label
    {
        std::vector<std::string> lines;
        int width = 0;
    };

    // Messages.
    std::intptr_t InsertItem(const MJLVItem* data);
    bool SetItem(const MJLVItem* data);
    bool GetItem(MJLVItem* data) const;
    bool DeleteItem(int index);
    bool DeleteAllItems();
    int GetNextItem(std::intptr_t start, unsigned flags) const;
    int FindItem(std::intptr_t start, const MJLVFindInfo* info) const;
    std::intptr_t InsertColumn(std::intptr_t index, const MJLVColumn* data);
    bool SetColumn(std::intptr_t index, const MJLVColumn* data);
    bool GetColumn(std::intptr_t index, MJLVColumn* data) const;
    bool DeleteColumn(std::intptr_t index);
    bool SetColumnWidth(std::intptr_t index, std::intptr_t width);
    bool SetItemText(std::intptr_t index, const MJLVItem* data);
    std::intptr_t GetItemText(std::intptr_t index, MJLVItem* data) const;
    bool SetItemStateMessage(std::intptr_t index, const MJLVItem* data);
    bool GetItemRectMessage(std::intptr_t index, MJDrawRect* rect) const;
    int HitTestMessage(MJLVHitTestInfo* info) const;
    bool EnsureVisible(int index, bool partialOk);
    void Scroll(bool vertical, unsigned request, int thumb);

    // State.
    bool ValidItem(std::intptr_t index) const
    {
        return index >= 0 && index < static_cast<std::intptr_t>(m_items.size());
    }
    int Count() const { return static_cast<int>(m_items.size()); }
    bool IsReport() const;
    bool IsSingleSel() const;
    bool ValidSubItem(int subItem) const;
    int FocusedItem() const;
    // Changes the item's state bits of mask to those of state, asking the
    // parent first. Keeps one focused item, and one selected in a
    // single-selection list. False when refused (or the list went).
    bool ChangeState(int index, unsigned state, unsigned mask);
    // Selects the item alone and gives it the focus; it becomes the anchor.
    bool SelectOnly(int index);
    // Selects the anchor's range to the item (others cleared unless keepOthers).
    void SelectRange(int from, int to, bool keepOthers);
    void DeselectAllBut(int keep);
    // A key or click moved to the item: selects as the modifiers say.
    void MoveTo(int index, bool shift, bool ctrl);
    std::intptr_t Notify(int code, MJNotifyHeader& header);
    std::intptr_t NotifyItem(int code, int item, MJDrawPoint point = {}, unsigned keys = 0);

    // Geometry.
    const MJFont& Font() const;
    int TextHeight() const;
    int RowHeight() const;
    int HeaderHeight() const;
    MJDrawRect ListArea() const;
    int TotalColumnWidth() const;
    int ColumnLeft(int column) const;
    int IconColumns() const;
    int IconRows() const;
    int VisibleIconRows() const;
    MJDrawSize IconImageSize() const;
    Label WrapLabel(const std::string& text) const;
    MJDrawRect ItemPart(int index, int part) const;
    int HitTestPoint(MJDrawPoint point, unsigned* flags) const;
    int CountPerPage() const;
    int MaxTop() const;
    int MaxOriginX() const;
    void SetTop(int top);
    void SetOriginX(int x);
    // Feeds the window's own bars with the view's range, page and position.
    void UpdateScrollBars();
    // Places and shows or hides the header for the style and scroll position.
    void Layout();
    // Notices a change of the view's style since the last message.
    void CheckStyle();
    void Redraw();

    // Painting.
    std::intptr_t SendCustomDraw(MJNMLVCustomDraw& draw);
    void PaintItem(MJDC& dc, int index, bool notify);
    void PaintReportItem(MJDC& dc, int index, const MJNMLVCustomDraw& draw, bool selectedLook,
                         bool focusedLook);
    void PaintIconItem(MJDC& dc, int index, const MJNMLVCustomDraw& draw, bool selectedLook,
                       bool focusedLook);
    void PaintGridLines(MJDC& dc);

    // Mouse.
    void Press(bool right, unsigned keys, MJDrawPoint point, bool track);
    void StopTracking();

    std::vector<Item> m_items;
    std::vector<Column> m_columns;
    MJHeaderCtrl m_header;
    const MJFont* m_font = nullptr;
    MJImageList* m_normalImages = nullptr;
    MJImageList* m_smallImages = nullptr;
    std::uint32_t m_exStyle = 0;
    std::uint32_t m_viewStyle = 0; // the style bits the layout was made for
    bool m_hasFocus = false;

    int m_anchor = -1;
    int m_top = 0;     // report: the first visible row; icons: the first visible row of icons
    int m_originX = 0; // report: pixels scrolled across
    MJWheelLines m_wheel;
    bool m_updatingBars = false;
    bool m_destroying = false;

    bool m_tracking = false;
    bool m_trackRight = false;
    int m_pressItem = -1;
    MJDrawPoint m_pressPoint;
    bool m_narrowOnRelease = false; // a plain press on a selected item of several
};
