#pragma once
// A window's own scroll bars (MJWS::HScroll, MJWS::VScroll), drawn in its
// frame right of and below the client area, and the box where they meet.
//
// Each bar is an MJScrollBarCore, as the scroll bar control is: the same
// clamping, parts, repeat timers, thumb drag and look. The style bits say
// which bars are shown; setting a range or page shows a bar when its range
// holds more than a page and hides it otherwise, unless
// MJSIF::DisableNoScroll keeps it shown with both arrows disabled. Showing
// or hiding a bar changes the client area (NcCalcSize, then Size).
//
// A press on a bar (NcLButtonDown with MJHitHScroll or MJHitVScroll) tracks
// it with the mouse captured: HScroll or VScroll go to the window itself
// with every request and data 0; while it lasts the window's mouse messages
// are the bar's. Keys are the window's own business. The corner box sizes
// the window from its bottom-right corner when the window is sizable, or the
// top-level window whose client area's bottom-right corner it fills.

#include <cstdint>

#include "platform/draw/MJDrawTypes.h"
#include "platform/gui/MJMessage.h"
#include "platform/gui/MJScrollBarCore.h"

class MJDC;
class MJWnd;

// The bars a window keeps once a scroll bar function was called on it.
struct MJWndScrollBars
{
    MJScrollBarCore bars[2]; // MJSBBar::Horz, MJSBBar::Vert
};

class MJWindowScrollBars
{
public:
    // Window coordinates; empty when the bar (or the box) is not shown.
    static MJDrawRect GetBarRect(const MJWnd& window, int bar);
    static MJDrawRect GetCornerRect(const MJWnd& window);
    // The window the corner box sizes; null when it sizes none.
    static MJWnd* GetCornerSizedWindow(const MJWnd& window);
    // MJHitHScroll, MJHitVScroll, MJHitBottomRight or MJHitGrowBox for a
    // point (window coordinates) on the bars or the box; 0 elsewhere.
    static int HitTest(const MJWnd& window, MJDrawPoint point);
    // Draws the bars and the box with a DC in window coordinates.
    static void Draw(const MJWnd& window, MJDC& dc);
    // A press of the non-client area (screen point): starts tracking a bar,
    // or sizes from the corner box. False when the press is not theirs.
    static bool Press(MJWnd& window, int hit, MJDrawPoint screen);
    // While a bar is tracked, its window's messages come here first: true
    // (with the result) when the bar took the message.
    static bool Intercept(MJWnd& window, MJMessage& msg, std::intptr_t& result);
    // Paints the frame again, bars included.
    static void RedrawFrame(MJWnd& window);
};
