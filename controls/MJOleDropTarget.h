#pragma once
// A drop target that a window class mixes in: OleRegister makes the window
// the target of drags of the window layer (see MJDropTarget.h), and the drag
// enter, over, scroll, leave and drop handlers come to the class itself.
//
// What the handlers answer unless a class fills them: entering asks
// OnDragOver; a drag over asks CanAcceptDrop, and a target that accepts the
// data takes it as the desktop does (Ctrl held copies, otherwise moves),
// one that refuses answers no effect; resting near an edge of the window
// that can scroll that way, a drag scrolls the window's own scroll bar a line
// at a time (on the program clock, after a short wait and then at a steady
// pace, at the drag's moves); a drop does nothing.

#include <cstdint>

#include "platform/draw/MJDrawTypes.h"
#include "platform/gui/MJDropTarget.h"

class MJDataObject;
class MJWnd;

class MJOleDropTarget : public MJDropTarget
{
public:
    // Pixels from the client edge in which a drag scrolls the window.
    static constexpr int ScrollInset = 11;
    // Milliseconds a drag rests in the edge band before the first line, and between lines.
    static constexpr std::uint32_t ScrollDelayMs = 50;
    static constexpr std::uint32_t ScrollIntervalMs = 50;

    MJOleDropTarget() = default;

    // Makes this the drop target of the window. False when the window does
    // not exist or has a target already, or this one serves another window.
    bool OleRegister(MJWnd* window);

    // The effect of a drop the target takes, by the key state: Ctrl copies,
    // otherwise the data moves.
    static unsigned DropEffectFromKeys(unsigned keyState);

    unsigned OnDragOver(MJWnd& window, MJDataObject& data, unsigned keyState,
                        MJDrawPoint point) override;
    unsigned OnDragScroll(MJWnd& window, unsigned keyState, MJDrawPoint point) override;
    void OnDragLeave(MJWnd& window) override;

protected:
    // Whether the data may be dropped at the point. Default: no.
    virtual bool CanAcceptDrop(MJWnd& window, MJDataObject& data, MJDrawPoint point);

private:
    // The drag has rested in the edge band since this time (valid while m_inBand).
    std::uint32_t m_bandSince = 0;
    std::uint32_t m_lastScroll = 0;
    bool m_inBand = false;
    bool m_scrolled = false;
};
