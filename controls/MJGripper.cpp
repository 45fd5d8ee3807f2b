/*
 * Makes a scroll bar in size-grip style with an empty rectangle, then gives it its real place from
 * the parent's client area.
 */
#include "controls/MJGripper.h"

#include "platform/draw/MJSystemTables.h"

bool MJGripper::Create(MJWnd* parent, unsigned id)
{
    if (parent == nullptr)
        return false;
    if (!MJScrollBar::Create(MJWS::Visible | MJSBS::SizeGrip, MJDrawRect(), parent, id))
        return false;
    MoveToCorner();
    return true;
}

void MJGripper::MoveToCorner()
{
    MJWnd* parent = GetParentWindow();
    if (!IsWindow() || parent == nullptr)
        return;
    // With a 200 by 100 client area and metrics of 17 the grip covers 183, 83 to 200, 100.
    const MJDrawRect client = parent->GetClientRect();
    const int width = MJGetSystemMetric(MJSysMetric::CxVScroll);
    const int height = MJGetSystemMetric(MJSysMetric::CyHScroll);
    MoveWindow(
        MJDrawRect(client.right - width, client.bottom - height, client.right, client.bottom),
        true);
}
