// The grid's plain drawing: the frame cells from the view's scroll state, so
// that the rows and the sound track can be read against them.
#include <algorithm>

#include "editor-basic/views/ZANTimelineView.h"
#include "editor-basic/views/ZANTimelineViewPlacementWnd.h"
#include "editor-core/model/ZANTimeline.h"
#include "platform/draw/MJDC.h"
#include "platform/draw/MJSystemTables.h"

void ZANTimelineViewPlacementWnd::Draw(MJDC& dc)
{
    const MJDrawRect client = GetClientRect();
    dc.FillSolidRect(client, MJGetSysColour(MJSysColour::Window));
    const ZANTimeline* timeline = m_owner->GetTimeline();
    if (timeline == nullptr)
        return;
    const int w = m_owner->GetFrameWidth();
    const int h = m_owner->GetRowHeight();
    const int end = (timeline->GetTotalFrames() - m_owner->GetFirstVisibleFrame()) * w;
    if (end < client.right)
        dc.FillSolidRect(MJDrawRect(std::max(end, 0), client.top, client.right, client.bottom),
                         MJGetSysColour(MJSysColour::BtnFace));
    const int rows = timeline->GetTotalObjectInstances() - m_owner->GetFirstVisibleRow();
    const MJColour line = MJGetSysColour(MJSysColour::BtnShadow);
    for (int r = 0; r < rows && r * h < client.bottom; ++r)
        dc.FillSolidRect(MJDrawRect(client.left, (r + 1) * h - 1, client.right, (r + 1) * h), line);
}
