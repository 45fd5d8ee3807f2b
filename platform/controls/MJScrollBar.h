#pragma once
// The scroll bar control ("ScrollBar"), horizontal (MJSBS::Horz) or vertical
// (MJSBS::Vert), or a size grip (MJSBS::SizeGrip, MJSBS::SizeBox).
//
// The bar runs on MJScrollBarCore, as a window's own bars do: range, page
// and position with their clamping, the parts, the repeat timers, the thumb
// drag and the drawing. A press on an arrow or in the track, a thumb drag or
// a key sends its parent HScroll or VScroll with the request (and the
// control's handle), and the parent sets the new position. A disabled bar,
// or one with both arrows disabled, sends nothing.
//
// A size grip draws the grip and sizes the top-level window it lies in from
// its bottom-right corner when pressed (as that corner's border would),
// while that window is sizable and not maximised.

#include <cstdint>

#include "platform/controls/MJScrollBarMessages.h"
#include "platform/gui/MJScrollBarCore.h"
#include "platform/gui/MJTypedWnd.h"

class MJScrollBar : public MJTypedWnd, private MJScrollBarCore::Host
{
public:
    MJScrollBar();

    using MJWnd::Create;

    // A child of the class "ScrollBar" (MJWS::Child is added to the style).
    bool Create(std::uint32_t style, const MJDrawRect& rect, MJWnd* parent, unsigned id);

    std::intptr_t WindowProc(MJMessage& msg) override;

    // The delay before a held arrow or track press repeats, and the repeat interval.
    static constexpr std::uint32_t FirstRepeatMs = MJScrollBarCore::FirstRepeatMs;
    static constexpr std::uint32_t RepeatMs = MJScrollBarCore::RepeatMs;
    // The smallest thumb.
    static constexpr int MinThumb = MJScrollBarCore::MinThumb;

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
    bool IsVertical() const { return (GetStyle() & MJSBS::Vert) != 0; }
    bool IsSizeGrip() const { return (GetStyle() & (MJSBS::SizeBox | MJSBS::SizeGrip)) != 0; }
    // The top-level window a size grip sizes; null when it cannot be sized now.
    MJWnd* SizedWindow() const;
    void Request(unsigned code, int pos = 0);
    void Redraw();

    // MJScrollBarCore::Host
    MJScrollBarCore::Place GetBarPlace() const override;
    bool SendScrollRequest(unsigned code, int pos) override;
    bool RedrawBar() override;
    void CaptureMouse() override;
    bool ReleaseMouse() override;
    void SetRepeatTimer(std::uint32_t intervalMs) override;
    void KillRepeatTimer() override;

    MJScrollBarCore m_bar;
};
