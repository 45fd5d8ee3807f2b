#pragma once
// ZANTimelineViewFrameWnd: the frame ruler across the top of the timeline
// view. Until its own drawing is built it shows the button face with the
// frames' tick marks.

#include "editor-basic/views/ZANTimelineViewChildWnd.h"

class ZANTimelineViewFrameWnd : public ZANTimelineViewChildWnd
{
public:
    explicit ZANTimelineViewFrameWnd(ZANTimelineView* owner)
        : ZANTimelineViewChildWnd(owner, "ZANTimelineViewFrameWnd")
    {
    }

protected:
    void Draw(MJDC& dc) override;
};
