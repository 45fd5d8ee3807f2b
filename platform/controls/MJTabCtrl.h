#pragma once
// The tab control ("TabControl"): a row of tabs above a page.
//
// Each tab has a label, an image from the control's image list and an
// item's data. At most one tab is selected: it is drawn raised and joined to
// the page, with the focus frame round its label while the control has the
// focus. Selecting a tab by message sends nothing; a press on a tab or Left
// and Right with the focus first ask the parent (Notify MJTCN::SelChanging,
// refused by a nonzero answer), then select it and tell the parent
// (MJTCN::SelChange). A press takes the focus and holds the capture until the
// release, so that a class built on this one can follow a drag of a tab.
//
// With MJTCS::Vertical the row stands along the left edge instead: the tabs
// one below the other, their labels turned to read upwards, Up and Down
// moving as Left and Right do.
//
// When the row is longer than the control, the longest labels are shortened
// (ending in an ellipsis) until every tab fits, each keeping at least
// MinTabWidth; IsItemShortened tells which, so that the owner can show their
// whole labels as tips.
//
// The first tab inserted is selected; deleting the selected tab leaves none
// selected. Every message that names a tab checks its index and, for one
// outside the list, answers its error value and changes nothing.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/controls/MJTabCtrlMessages.h"
#include "platform/gui/MJTypedWnd.h"

class MJFont;
class MJImageList;

class MJTabCtrl : public MJTypedWnd
{
public:
    MJTabCtrl();

    using MJWnd::Create;

    // A child of the class "TabControl" (MJWS::Child is added to the style).
    bool Create(std::uint32_t style, const MJDrawRect& rect, MJWnd* parent, unsigned id);

    std::intptr_t WindowProc(MJMessage& msg) override;

    // Through the messages.
    int GetItemCount() const { return static_cast<int>(m_items.size()); }
    int GetCurSel() const { return m_selected; }
    // -1 when the point lies on no tab.
    int HitTest(MJDrawPoint point, unsigned* flags = nullptr) const;
    // False for an index outside the list.
    bool GetItemRect(int index, MJDrawRect& rect) const;
    // True when the tab is drawn narrower than its label needs.
    bool IsItemShortened(int index) const;

    // The room around a tab's label and image, and between the image and the label.
    static constexpr int PaddingX = 6;
    static constexpr int PaddingY = 3;
    static constexpr int ImageGap = 3;
    // How far the selected tab stands out above and beside its place.
    static constexpr int Raise = 2;
    // From the window's edges to the display area (the page's edge and a gap).
    static constexpr int Margin = 4;
    // The least a shortened tab is given along the row.
    static constexpr int MinTabWidth = 40;

protected:
    void OnPaint() override;
    void OnSize(MJSizeKind kind, MJDrawSize size) override;
    bool OnEraseBkgnd(MJDC& dc) override;
    void OnLButtonDown(unsigned keys, MJDrawPoint point) override;
    void OnLButtonUp(unsigned keys, MJDrawPoint point) override;
    void OnKeyDown(unsigned key, std::uint32_t keyData) override;
    void OnSetFocus(MJWindowHandle previous) override;
    void OnKillFocus(MJWindowHandle next) override;
    void OnEnable(bool enabled) override;
    void OnSetFont(const MJFont* font, bool redraw) override;
    const MJFont* OnGetFont() override;
    unsigned OnGetDlgCode(unsigned key, const MJMessage* keyMessage) override;

    // Asks the parent, selects and tells it, as a click on the tab does; false when the
    // parent refused or the index is outside the list.
    bool SelectByUser(int index);

private:
    struct Item
    {
        std::string text;
        int image = -1;
        std::intptr_t param = 0;
        MJDrawRect rect; // client coordinates
        bool shortened = false;
    };

    MJFont ControlFont() const;
    int RowHeight() const;
    bool IsVertical() const { return (GetStyle() & MJTCS::Vertical) != 0; }
    // The line under the tabs (right of them when vertical) where the page begins.
    int PageTop() const { return Raise + RowHeight(); }
    bool HasImage(int image) const;
    void Layout();
    void AdjustRect(bool larger, MJDrawRect& rect) const;
    int Notify(int code);
    void Redraw();
    void DrawTab(MJDC& dc, int index);
    void DrawVerticalTab(MJDC& dc, int index);
    // The tab's image and label in a tab lying along the row.
    void DrawContent(MJDC& dc, const Item& item, MJDrawRect content);

    std::vector<Item> m_items;
    int m_selected = -1;
    const MJImageList* m_images = nullptr;
    const MJFont* m_font = nullptr;
    bool m_focus = false;
    // Set by SetItemSize (0: none).
    int m_fixedWidth = 0;
    int m_fixedHeight = 0;
};
