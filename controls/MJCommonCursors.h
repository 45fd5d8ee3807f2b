#pragma once
// The control library's shared cursors, by value.

#include "platform/gui/MJCursor.h"

class MJCommonCursors
{
public:
    enum CursorValue : int
    {
        CursorSplitHorizontal = 4, // a divider between panels side by side: drag left and right
        CursorSplitVertical = 5,   // a divider between panels one above the other: drag up and down
    };

    // The cursor of the value; the arrow for any other value.
    static MJCursor Get(int value);
};
