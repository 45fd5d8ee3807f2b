#pragma once
// The control library's shared cursors, by value.

#include "platform/gui/MJCursor.h"

class MJCommonCursors
{
public:
    enum CursorValue : int
    {
        // A horizontal divider between panels one above the other: it moves
        // up and down.
        CursorSplitHorizontal = 4,
        // A vertical divider between panels side by side: it moves left and
        // right.
        CursorSplitVertical = 5,
    };

    // The cursor of the value; the arrow for any other value.
    static MJCursor Get(int value);
};
