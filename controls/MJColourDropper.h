#pragma once
// A colour picker for the whole screen: while it runs, the pointer is a
// cross, every move reports the colour under it (OnDropperMouseMove), a
// click picks that colour and Escape, or losing the mouse to another window,
// cancels. It runs its own modal loop; a quit that arrives meanwhile cancels
// it and is posted again for the loops outside.

#include <memory>

#include "platform/draw/MJDrawTypes.h"

class MJColourDropper
{
public:
    MJColourDropper();
    MJColourDropper(const MJColourDropper&) = delete;
    MJColourDropper& operator=(const MJColourDropper&) = delete;
    virtual ~MJColourDropper();

    // True, with the colour picked in colour, when a colour was picked;
    // false (colour untouched) when cancelled.
    bool DoDropper(MJColour& colour);
    bool IsDropperRunning() const { return m_running; }

protected:
    // The colour under the pointer at each move.
    virtual void OnDropperMouseMove(MJColour colour);
    // Once, when the dropper ends.
    virtual void OnDropperComplete(bool picked);

private:
    class CaptureWnd;
    bool m_running = false;
};
