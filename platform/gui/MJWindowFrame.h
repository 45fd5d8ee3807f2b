#pragma once
// What a window's frame does by default when the user works it with the
// mouse: the caption moves the window, the sizing borders size it, and the
// caption buttons minimise, maximise, restore and close it.
//
// Moving and sizing run a nested loop of our own with the mouse captured, on
// every back-end alike: EnterSizeMove, then for each mouse move the proposed
// window rectangle goes out in Moving (caption) or Sizing (border, with the
// edge) and the window is placed where the handler left it; releasing the
// button keeps the place, Escape or a lost capture puts the window back;
// ExitSizeMove ends it. Rectangles are where MoveWindow takes them: in the
// parent's client area for a child (which moves only inside that area), on
// the screen otherwise. A quit posted meanwhile ends the loop as a cancel and
// is posted again for the loops outside.
//
// A caption button is pressed while the mouse is held on it and acts when the
// button is released over it (SysCommand Minimize, Maximize, Restore, Close);
// the box of the state the window is in (minimise while minimised, maximise
// while maximised) restores it.

#include <vector>

#include "platform/draw/MJDrawTypes.h"

class MJWnd;

struct MJCaptionButton
{
    int hit = 0;     // MJHitClose, MJHitMaxButton or MJHitMinButton
    MJDrawRect rect; // in window coordinates
    bool enabled = true;
};

class MJWindowFrame
{
public:
    // Runs the move (edge 0) or size loop (edge: an MJSizingEdge) from a
    // press at the screen point. True when it ended with the window kept
    // where the user left it; false when it was cancelled, the window went,
    // or a loop was already running.
    static bool TrackSizeMove(MJWnd& window, unsigned edge, MJDrawPoint start);
    // Whether a move or size loop is running.
    static bool IsTrackingSizeMove();

    // Holds the caption button pressed until the mouse button is released;
    // sends its SysCommand when released over it. True when it did.
    static bool TrackCaptionButton(MJWnd& window, int hit);

    // The caption row in window coordinates, inside the frame's border (empty
    // without a caption). Found from the frame alone, so that it stands where
    // the client area has no height (a minimised child).
    static MJDrawRect GetCaptionRect(const MJWnd& window);
    // The caption buttons a frame shows, right to left: the close box (with
    // MJWS::SysMenu), then, 2 pixels apart, maximise and minimise (both
    // shown when the style has either box; the one it lacks is disabled).
    // Tool windows show only the close box. Window coordinates.
    static std::vector<MJCaptionButton> GetCaptionButtons(const MJWnd& window);
    // The caption button held down now on that window (0: none).
    static int GetPressedButton(const MJWnd& window);

    // The sizing edge a border's hit-test code drags (0 for other codes).
    static unsigned SizingEdgeFromHitTest(int hit);

    // What GetMinMaxInfo proposes for the window before it answers, and what
    // it answered. A top-level window is maximised over its monitor's work
    // area with its sizing or dialog border outside it (the caption stays in
    // view); a child is maximised over its parent's client area with its whole
    // frame outside it, so that its client area fills the parent's.
    static void GetMinMaxInfo(MJWnd& window, struct MJMinMaxInfo& info);
    static MJDrawRect GetMaximisedRect(MJWnd& window);
    // Where a minimised child lies: a caption-high strip MJSysMetric::CxMin
    // wide in the first free place of rows along the bottom of its parent's
    // client area, left to right, upward.
    static MJDrawRect GetIconicChildRect(const MJWnd& window);
};
