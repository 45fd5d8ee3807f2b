#pragma once
// The size grip in the bottom-right corner of a sizable window: the classic
// diagonal lines, and a press there sizes the top-level window from that
// corner. It is the layer's size-grip scroll bar, placed in its parent's
// corner.

#include "platform/controls/MJScrollBar.h"

class MJGripper : public MJScrollBar
{
public:
    // A visible child of parent, in its corner.
    bool Create(MJWnd* parent, unsigned id);
    // Into the parent's bottom-right client corner, a scroll bar's width
    // wide and a scroll bar's height high; after the parent changed size.
    void MoveToCorner();
};
