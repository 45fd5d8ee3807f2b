#pragma once
// The tool tips the timeline's windows show over texts that do not fit the
// room they are drawn in: a window keeps one tool per such text and gives the
// whole set to its tool tip again whenever the texts or their places change.

#include <string>
#include <vector>

#include "platform/draw/MJDrawTypes.h"

class MJToolTip;
class MJWnd;

// One tool: its id (from 1), its rectangle in the window and the full text.
struct ZANTimelineTipTool
{
    int id = 0;
    MJDrawRect rect;
    std::string text;
};

// The window's tools taken off the tool tip, or put on it; nothing without a
// tool tip window.
void ZANRemoveTimelineTipTools(MJToolTip* tip, const MJWnd& window,
                               const std::vector<ZANTimelineTipTool>& tools);
void ZANAddTimelineTipTools(MJToolTip* tip, const MJWnd& window,
                            const std::vector<ZANTimelineTipTool>& tools);
