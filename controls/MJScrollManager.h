#pragma once
// A horizontal and a vertical scroll position for a window that scrolls its
// contents, with the window's own scroll bars set from them.
//
// The derived class reports the size of its contents and its window; the
// manager keeps each position within [0, contents - client], sets both bars
// (kept shown, disabled while there is nothing to scroll, so that the client
// area never changes under the contents), turns the bars' requests into new
// positions with the layer's scroll steps (a line of GetScrollLine pixels, a
// page of the client size) and scrolls by a given amount. Contents points
// are client points plus the scroll position.

#include "platform/draw/MJDrawTypes.h"
#include "platform/gui/MJMessage.h"
#include "platform/gui/MJMouseWheel.h"

class MJWnd;

class MJScrollManager
{
public:
    // The bars' line step, in pixels, unless set.
    static constexpr int DefaultLine = 16;

    MJScrollManager() = default;
    MJScrollManager(const MJScrollManager&) = delete;
    MJScrollManager& operator=(const MJScrollManager&) = delete;
    virtual ~MJScrollManager() = default;

    virtual MJDrawSize GetScrollContentsSize() = 0;
    // The window whose bars and client area count (null: none yet).
    virtual MJWnd* GetWindow() = 0;

    MJDrawPoint GetScrollPosition() const { return m_scroll; }
    int GetHScrollPos() const { return m_scroll.x; }
    int GetVScrollPos() const { return m_scroll.y; }
    void SetScrollLine(int pixels);
    int GetScrollLine() const { return m_line; }

    // Moves the view by the amounts, kept within the contents, and sets the
    // bars; with redraw the window is drawn again.
    void Scroll(int dx, int dy, bool redraw);
    // Sets the bars from the contents and the client size, first bringing a
    // position that a smaller contents or a larger window left past the end
    // back within it.
    void SetScrollbarInformation();
    // The requests (MJSB) of the window's own bars.
    void HandleHScroll(unsigned request);
    void HandleVScroll(unsigned request);
    // A turn of the wheel (MJWheel::Delta a notch, positive away from the
    // user) scrolls up or down by lines, as the vertical bar's arrows do.
    void HandleMouseWheel(int delta);

protected:
    // After the position changed by moved (contents move the other way).
    virtual void ScrollPositionChanged(MJDrawPoint moved);

private:
    void HandleScroll(bool vertical, unsigned request);
    // The last position each way: contents minus client, at least 0.
    MJDrawPoint GetLastPosition();

    MJDrawPoint m_scroll;
    int m_line = DefaultLine;
    MJWheelLines m_wheel;
};
