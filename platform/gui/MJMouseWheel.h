#pragma once
// What turning the mouse wheel scrolls by.
//
// The wheel goes to the focus window; a window that does not take it passes
// it to its parent (DefWindowProc), so a window scrolls on the wheel only if
// it says so. A window or control that scrolls by lines (an edit, a list box)
// turns the rotation into lines with MJWheelLines and scrolls them as its own
// arrows would, with MJScrollLines: LinesPerNotch lines a notch, towards the
// start when the wheel turns away from the user. A wheel that reports less
// than a notch at a time adds up until a whole line is due.

#include <cstdint>

class MJWnd;

namespace MJWheel
{
// The rotation of one notch.
constexpr int Delta = 120;
// Lines scrolled by one notch.
constexpr int LinesPerNotch = 3;
} // namespace MJWheel

class MJWheelLines
{
public:
    // Answers the whole lines the rotation scrolls: negative towards the
    // start (delta positive, away from the user). What is left of a line is
    // kept for the next turn in the same direction; turning the other way
    // starts afresh.
    int Take(int delta, int linesPerNotch = MJWheel::LinesPerNotch);
    void Reset() { m_rest = 0; }

private:
    std::int64_t m_rest = 0; // in notches times lines (Delta is one line)
};

// Sends the window a LineUp (lines < 0) or LineDown request per line on its
// own bar (MJSBBar::Horz or MJSBBar::Vert), as HScroll or VScroll with data
// 0, then EndScroll. Nothing for 0 lines. False when the window went meanwhile.
bool MJScrollLines(MJWnd& window, int bar, int lines);
