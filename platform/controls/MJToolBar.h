#pragma once
// The toolbar control ("ToolBar"): a row (or rows) of image buttons and
// separators.
//
// Buttons: plain buttons send Command (the button's command id, the bar's
// handle) to the bar's notification window (its parent unless
// MJTB::SetParent names another) when clicked: pressed, then released over
// the button. Check buttons change their checked state on the click, and a
// check button of a group (consecutive MJTBStyle::CheckGroup buttons) checks
// itself and unchecks the others of its group. A drop-down button sends
// MJTBN::DropDown when pressed; with MJTBStyleEx::DrawDDArrows only its
// arrow part does, and the rest is an ordinary button. Every left release
// over the bar sends NM_CLICK (MJTBMouse: the command id under the point, or
// -1) before the command.
//
// Layout: buttons are MJToolBar::ButtonSize wide and high for images of
// MJToolBar::ImageSize, separators MJToolBar::SeparatorWidth wide unless
// their bitmap field gives a width; a drop-down button with arrows is
// DropDownArrowWidth wider. Items go left to right from the top-left corner
// (two pixels lower under the divider line that bars without MJCCS::NoDivider
// draw). A wrapable bar starts a new row with the first item that would pass
// its right edge; an item with MJTBState::Wrap ends its row; a vertical bar
// (MJCCS::Vert) has one item a row, separators as horizontal gaps.
//
// Drawing: NM_CUSTOMDRAW (MJTBCustomDraw) goes to the notification window
// before painting and, when it asks (MJCDRF::NotifyItemDraw), before and
// after each button; an answer with MJCDRF::SkipDefault leaves that drawing
// to the parent. The classic look: flat bars raise the hot button with a thin
// edge; pressed and checked buttons are sunken, a checked one on the dithered
// face; disabled images are embossed.
//
// With MJTBStyle::ToolTips the bar makes a tooltip control, relays its own
// mouse messages (leaving the bar among them) to it and answers its
// MJTTM::OwnerHitTest with the button under the point (the tool's id is the
// command id, its text a callback); the tooltip's MJTTN::NeedText goes on to
// the notification window.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/controls/MJToolBarMessages.h"
#include "platform/draw/MJImageList.h"
#include "platform/gui/MJTypedWnd.h"

class MJDC;
class MJToolTip;

// The data of NM_CLICK from a toolbar.
struct MJTBMouse
{
    MJNotifyHeader header;
    std::intptr_t item = -1; // the command id under the point (-1: none)
    std::intptr_t data = 0;  // that button's data
    MJDrawPoint point;       // client coordinates
};

class MJToolBar : public MJTypedWnd
{
public:
    MJToolBar();
    ~MJToolBar() override;

    using MJWnd::Create;

    // A child of the class "ToolBar" (MJWS::Child is added to the style).
    bool Create(std::uint32_t style, const MJDrawRect& rect, MJWnd* parent, unsigned id);

    std::intptr_t WindowProc(MJMessage& msg) override;

    // The standard sizes (see docs/platform.md).
    static constexpr MJDrawSize ImageSize{16, 15};
    // Buttons are their image plus this much each way: the edges, the one
    // pixel a pressed image moves, and a margin.
    static constexpr int ButtonMargin = 7;
    static constexpr MJDrawSize ButtonSize{ImageSize.cx + ButtonMargin,
                                           ImageSize.cy + ButtonMargin};
    static constexpr int SeparatorWidth = 8;
    static constexpr int DropDownArrowWidth = 14;
    // The divider line's height above the first row.
    static constexpr int DividerHeight = 2;

protected:
    int OnCreate(MJCreateParams& params) override;
    void OnDestroy() override;
    void OnPaint() override;
    bool OnEraseBkgnd(MJDC& dc) override;
    void OnSize(MJSizeKind kind, MJDrawSize size) override;
    void OnMouseMove(unsigned keys, MJDrawPoint point) override;
    void OnLButtonDown(unsigned keys, MJDrawPoint point) override;
    void OnLButtonDblClk(unsigned keys, MJDrawPoint point) override;
    void OnLButtonUp(unsigned keys, MJDrawPoint point) override;
    void OnMouseLeave() override;
    void OnCaptureChanged(MJWindowHandle newCapture) override;
    void OnCancelMode() override;
    std::intptr_t OnNotify(unsigned id, MJNotifyHeader& header) override;

private:
    struct Item
    {
        MJTBButton button;
        int width = 0;   // set by MJTBIF::Size; 0: the standard width
        MJDrawRect rect; // placed by Layout; empty when hidden
    };
    struct BitmapBlock
    {
        const MJBitmap* source; // names the bitmap only; never read after AddBitmap
        int first;
        int count;
    };

    bool IsSeparator(int index) const;
    bool IsVertical() const { return (GetStyle() & MJCCS::Vert) != 0; }
    bool HasArrow(const Item& item) const;
    bool IsButtonIndex(int index) const;
    int IndexOfCommand(std::uintptr_t command) const;
    int ItemWidth(const Item& item) const;
    int ItemAt(MJDrawPoint point) const;
    int HitTest(MJDrawPoint point) const;
    MJDrawRect ArrowRect(const Item& item) const;
    // Places every item; answers the number of rows.
    int Layout();
    void Changed();
    void Redraw();

    bool Insert(int index, const MJTBButton& button);
    bool Delete(int index);
    int AddBitmap(int count, const MJTBAddBitmap* add);
    bool ReplaceBitmap(const MJTBReplaceBitmap* replace);
    bool SetItemState(int index, std::uint8_t state);
    // Changes the bits of mask to those of value; unchecks the group when a
    // group button gets checked.
    bool ChangeState(std::uintptr_t command, std::uint8_t mask, bool set);
    std::intptr_t GetInfo(std::uintptr_t param, MJTBButtonInfo* info) const;
    bool SetInfo(std::uintptr_t param, const MJTBButtonInfo* info);
    int SetHot(int index);
    void AutoSize();

    MJWnd* GetNotifyWindow() const;
    std::intptr_t SendNotify(MJNotifyHeader& header);
    void RelayToToolTip(const MJMessage& msg);
    std::intptr_t AnswerToolHitTest(void* info);
    void EndTracking(bool click, MJDrawPoint point);
    void Click(int index);
    void DropDown(int index);

    void DrawButton(MJDC& dc, int index, const MJTBCustomDraw& colours);
    void DrawSeparator(MJDC& dc, const Item& item);
    void DrawImage(MJDC& dc, int image, MJDrawPoint at, bool disabled, bool indeterminate);

    std::vector<Item> m_items;
    std::vector<BitmapBlock> m_blocks;
    MJImageList m_images;
    MJDrawSize m_imageSize = ImageSize;
    MJDrawSize m_buttonSize = ButtonSize;
    std::uint32_t m_exStyle = 0;
    int m_rows = 0;
    int m_hot = -1;
    int m_pressed = -1;           // the button held by the mouse
    bool m_pressedInside = false; // the pointer is over it
    int m_dropped = -1;           // the button whose arrow is down while its menu shows
    MJWindowHandle m_notify = 0;  // 0: the parent
    std::unique_ptr<MJToolTip> m_toolTip;
};
