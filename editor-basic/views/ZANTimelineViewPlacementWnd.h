#pragma once
// ZANTimelineViewPlacementWnd: the placement grid right of the instance
// names. Until its own drawing is built it shows the rows and frame columns
// of the timeline.

#include "editor-basic/views/ZANTimelineViewChildWnd.h"

class ZANTimelineViewPlacementWnd : public ZANTimelineViewChildWnd
{
public:
    explicit ZANTimelineViewPlacementWnd(ZANTimelineView* owner)
        : ZANTimelineViewChildWnd(owner, "ZANTimelineViewPlacementWnd")
    {
    }

protected:
    void Draw(MJDC& dc) override;
};
