#pragma once
// Where a view scrolls to. A window that scrolls its contents (a list by
// items, a text by lines or pixels) keeps its own position and bars; for each
// direction it says how far a line and a page go and which positions there
// are, and these turn the requests of its bar and the turns of the wheel into
// the new position, which it then sets itself. Nothing here is a window, so
// the controls and the views all scroll by the same rules.

#include <optional>

#include "platform/gui/MJMouseWheel.h"
#include "platform/gui/MJScrollInfo.h"

class MJWnd;

struct MJScrollSteps
{
    int line = 1; // what LineUp and LineDown move
    int page = 1; // what PageUp and PageDown move
    int min = 0;  // the first position: Top goes there
    int max = 0;  // the last position: Bottom goes there; below min counts as min

    // The last position a range from min to max leaves when a page of it
    // shows, as a scroll bar keeps it.
    static int LastPosition(int min, int max, int page);
    // The steps of a scroll bar by its own info: a line of 1, its page, and
    // positions from nMin to the last that leaves a page showing
    // (nMax - nPage + 1, kept within int).
    static MJScrollSteps OfBar(const MJScrollInfo& info);
};

// The position a scroll request (MJSB) moves pos to, within [min, max]: a
// line or a page either way, the thumb's position, the top or the bottom.
// Nothing for a request that moves nothing (EndScroll, an unknown code).
std::optional<int> MJScrollRequestTarget(unsigned request, int pos, int thumb,
                                         const MJScrollSteps& steps);

// The position a turn of the wheel moves pos to, within [min, max]: the whole
// lines the wheel has gathered (linesPerNotch a notch) times a line. pos as it
// is while less than a line has gathered.
int MJScrollWheelTarget(MJWheelLines& wheel, int delta, int pos, const MJScrollSteps& steps,
                        int linesPerNotch = MJWheel::LinesPerNotch);

// Where the thumb of the window's own bar (MJSBBar::Horz or MJSBBar::Vert) is
// while it is dragged, its position otherwise; `otherwise` when the window
// has no such bar.
int MJScrollTrackPosition(const MJWnd& window, int bar, int otherwise);

// The whole position a thumb request names. The request carries only 16 bits
// of it; the window's own bar, when it is the one that sent the request
// (its track position agrees in those bits), knows all of it.
int MJScrollThumbPosition(const MJWnd& window, int bar, int thumb);
