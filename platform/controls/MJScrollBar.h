#pragma once
// The scroll bar control ("ScrollBar"), horizontal (MJSBS::Horz) or vertical
// (MJSBS::Vert).
//
// It keeps a range, a page and a position: the position stays within
// [min, max - max(page - 1, 0)] and the page within [0, max - min + 1]. It
// never moves itself: a press on an arrow or in the track, a thumb drag or
// a key sends its parent HScroll or VScroll with the request (and the
// control's handle), and the parent sets the new position. Held arrows and
// track presses repeat on a timer; every tracking ends with
// MJSB::EndScroll. A disabled bar, or one with both arrows disabled, sends
// nothing.

#include <cstdint>

#include "platform/controls/MJScrollBarMessages.h"
#include "platform/gui/MJTypedWnd.h"

class MJScrollBar : public MJTypedWnd
{
public:
    MJScrollBar();

    using MJWnd::Create;

    // A child of the class "ScrollBar" (MJWS::Child is added to the style).
    bool Create(std::uint32_t style, const MJDrawRect& rect, MJWnd* parent, unsigned id);

    std::intptr_t WindowProc(MJMessage& msg) override;

    // The delay before a held arrow or track press repeats, and the repeat interval.
    static constexpr std::uint32_t FirstRepeatMs = 400;
    static constexpr std::uint32_t RepeatMs = 100;
    // The smallest thumb.
    static constexpr int MinThumb = 8;

protected:
    void OnPaint() override;
    bool OnEraseBkgnd(MJDC& dc) override;
    void OnLButtonDown(unsigned keys, MJDrawPoint point) override;
    void OnLButtonDblClk(unsigned keys, MJDrawPoint point) override;
    void OnMouseMove(unsigned keys, MJDrawPoint point) override;
    void OnLButtonUp(unsigned keys, MJDrawPoint point) override;
    void OnCaptureChanged(MJWindowHandle newCapture) override;
    void OnCancelMode() override;
    void OnTimer(unsigned id) override;
    void OnKeyDown(unsigned key, std::uint32_t keyData) override;
    void OnKeyUp(unsigned key, std::uint32_t keyData) override;
    void OnEnable(bool enabled) override;

private:
    // The parts of the bar along its length.
    enum class Part
    {
        None,
        UpArrow,
        PageUp,
        Thumb,
        PageDown,
        DownArrow
    };
    struct Layout
    {
        int length = 0;     // of the whole bar
        int arrow = 0;      // each arrow's length
        int thumbStart = 0; // 0 length: no thumb
        int thumbLength = 0;
    };

    bool IsVertical() const { return (GetStyle() & MJSBS::Vert) != 0; }
    int MaxPos() const;
    bool Usable() const;
    unsigned DisabledArrows() const;
    bool TakesInput() const;
    Layout GetLayout() const;
    Layout LayoutFor(int trackPos) const;
    int Along(MJDrawPoint point) const { return IsVertical() ? point.y : point.x; }
    int Across(MJDrawPoint point) const { return IsVertical() ? point.x : point.y; }
    Part HitTest(int along) const;
    MJDrawRect PartRect(int start, int end) const;
    int SetInfo(const MJScrollInfo& info, bool redraw);
    void Request(unsigned code, int pos = 0);
    // Sends the request of the pressed part if it still applies.
    void Repeat();
    void EndTracking(bool released);
    void Redraw();

    int m_min = 0;
    int m_max = 100;
    std::int64_t m_page = 0; // wide enough for a page over the whole int range
    int m_pos = 0;
    int m_trackPos = 0;
    unsigned m_arrows = MJESB::EnableBoth;
    bool m_noScroll = false; // disabled by MJSIF::DisableNoScroll

    Part m_pressed = Part::None;
    bool m_over = false;  // the pointer is over the pressed part
    int m_pointer = 0;    // where along the bar the pointer is while a part is held
    int m_dragOffset = 0; // from the thumb's start to the pointer at the press
    int m_dragStartPos = 0;
    bool m_firstRepeat = false;
};
