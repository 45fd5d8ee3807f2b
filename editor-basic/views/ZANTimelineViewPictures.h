#pragma once
// The timeline view's own pictures, registered as resources of the plug-in's
// module: the strip of row icons and the cursors of the instance rows'
// drags, the sound-track row and the placement grid.

#include "platform/os/MJOSModule.h"

// The instance rows' icons: 16 x 15 on magenta; 0 a closed padlock (locked),
// 1 an open padlock; 2 and 3 unused.
constexpr unsigned ZANTimelineBitmapRowIcons = 1007;
// Dragging instance rows: an arrow with a dotted box (move), and the same
// with a plus in a box (copy); both point at (1, 1).
constexpr unsigned ZANTimelineCursorMoveRows = 1010;
constexpr unsigned ZANTimelineCursorCopyRows = 1011;
// Over the timeline's end in the sound-track row: a bar with arrows left
// and right.
constexpr unsigned ZANTimelineCursorResizeEnd = 104;
// While the sound-track row plays a preview: an arrow with a note.
constexpr unsigned ZANTimelineCursorPlaying = 1013;
// Over a key placement in the placement grid: a bar with arrows left and
// right, to move it; the same with a plus box, to copy it.
constexpr unsigned ZANTimelineCursorMoveKey = 105;
constexpr unsigned ZANTimelineCursorCopyKey = 1014;

// Registers the strip and the cursors for the module.
void ZANAddTimelineViewPictures(const MJOSModule& module);
