#pragma once
// The header control ("Header"): a row of column titles above a report list.
//
// Each item has a title, a width, a text placement and a value of the
// caller's. Items lie side by side from the left edge, drawn as raised
// button faces; the rest of the row is an empty face. Dragging a divider
// (the right edge of an item, within DividerZone pixels) sizes the item to
// its left: BeginTrack first (a nonzero answer refuses), ItemChanged on each
// change of width, EndTrack on release; Escape or a lost capture puts the
// width back. With MJHDS::Buttons a press on an item shows it pushed while
// the mouse stays on it, and the release there sends ItemClick. Changes made
// by messages are not notified.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/controls/MJHeaderCtrlMessages.h"
#include "platform/gui/MJTypedWnd.h"

class MJFont;

class MJHeaderCtrl : public MJTypedWnd
{
public:
    MJHeaderCtrl();
    ~MJHeaderCtrl() override;

    using MJWnd::Create;

    // A child of the class "Header" (MJWS::Child is added to the style).
    bool Create(std::uint32_t style, const MJDrawRect& rect, MJWnd* parent, unsigned id);

    std::intptr_t WindowProc(MJMessage& msg) override;

    // The height the header needs for its font.
    int GetIdealHeight() const;

    // How far either side of a divider a press sizes the item.
    static constexpr int DividerZone = 4;
    // Room left and right of a title.
    static constexpr int TextMargin = 6;

protected:
    void OnPaint() override;
    bool OnEraseBkgnd(MJDC& dc) override;
    void OnLButtonDown(unsigned keys, MJDrawPoint point) override;
    void OnLButtonDblClk(unsigned keys, MJDrawPoint point) override;
    void OnMouseMove(unsigned keys, MJDrawPoint point) override;
    void OnLButtonUp(unsigned keys, MJDrawPoint point) override;
    void OnCaptureChanged(MJWindowHandle newCapture) override;
    void OnCancelMode() override;
    void OnKeyDown(unsigned key, std::uint32_t keyData) override;
    void OnSetFont(const MJFont* font, bool redraw) override;
    const MJFont* OnGetFont() override;

private:
    struct Item
    {
        std::string text;
        int width = 0;
        int fmt = MJHDF::Left;
        std::intptr_t param = 0;
    };

    bool Valid(std::intptr_t index) const
    {
        return index >= 0 && index < static_cast<std::intptr_t>(m_items.size());
    }
    MJDrawRect ItemRect(int index) const;
    int HitTest(MJDrawPoint point, unsigned* flags) const;
    // The item whose divider lies under the point, -1 for none.
    int DividerAt(MJDrawPoint point) const;
    std::intptr_t Notify(int code, int item, const MJHDItem* data);
    void SetTrackedWidth(int width);
    void EndTracking(bool keep);
    void Redraw();

    std::vector<Item> m_items;
    const MJFont* m_font = nullptr;

    int m_tracking = -1;   // the item whose divider is dragged
    int m_trackOffset = 0; // from the divider to the pointer at the press
    int m_trackStartWidth = 0;
    int m_pressed = -1; // the item held down as a button
    bool m_pressedOver = false;
};
