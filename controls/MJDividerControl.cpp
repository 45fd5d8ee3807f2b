/*
 * Turns a left drag into moves of the control's own window inside its parent. The begin hook
 * records the window rectangle and the pointer's place, each update puts the bar at that start
 * plus the pointer's whole travel, clamped to the limit, and the end or cancel hook closes the
 * drag with a notice. The direction decides which axis moves, how the etched line runs and which
 * cursor appears; the mode matters to painting alone.
 */
#include "controls/MJDividerControl.h"

#include <algorithm>

#include "controls/MJCommonCursors.h"
#include "platform/draw/MJDC.h"
#include "platform/draw/MJSystemTables.h"
#include "platform/gui/MJWindowManager.h"
#include "platform/os/MJOSContract.h"

MJDividerControl::~MJDividerControl()
{
    // A drag still running ends with this class's notifications.
    DestroyWindow();
}

bool MJDividerControl::CreateDivider(MJWnd* parent, const MJDrawRect& rect, unsigned id)
{
    return CreateControl(MJWS::Child | MJWS::Visible, rect, parent, id);
}

void MJDividerControl::SetDirection(int direction)
{
    const bool known = direction == DirectionVertical || direction == DirectionHorizontal;
    MJ_CONTRACT(known, "SetDirection: no direction " + std::to_string(direction));
    if (!known)
        return;
    m_direction = direction;
    if (IsWindow())
        Invalidate(true);
}

void MJDividerControl::SetMode(int mode)
{
    // The range test relies on the modes being consecutive, 0 to 2.
    const bool known = mode >= ModeFlat && mode <= ModeRaised;
    MJ_CONTRACT(known, "SetMode: no mode " + std::to_string(mode));
    if (!known)
        return;
    m_mode = mode;
    if (IsWindow())
        Invalidate(true);
}

void MJDividerControl::SetDragLimit(const MJDrawRect& rect, bool limit)
{
    m_limit = rect;
    m_limited = limit;
}

void MJDividerControl::BeginLeftDrag(MJDrawPoint point, unsigned)
{
    m_startRect = GetPlacement();
    // Kept in screen coordinates because the client origin travels with the bar; client points
    // would lose the distance already moved.
    m_startScreen = ClientToScreen(point);
    NotifyParent(NotifyBegin);
}

void MJDividerControl::UpdateLeftDrag(MJDrawPoint point, unsigned)
{
    MJWnd* parent = GetParentWindow();
    if (parent == nullptr)
        return;
    const MJDrawPoint screen = ClientToScreen(point);
    // Read at each update, so a limit the parent sets while handling NotifyMove counts from the
    // next step.
    const MJDrawRect limit = m_limited ? m_limit : parent->GetClientRect();
    MJDrawRect to = m_startRect;
    if (IsUpright())
    {
        // For a bar 6 wide that began at 100, a limit from 0 to 300 and a pointer travel of 250,
        // the wanted 350 is clamped to 294, and the right edge stops at 300.
        const int width = to.Width();
        // A limit narrower than the bar holds it at the limit's start.
        const int left = std::clamp(m_startRect.left + screen.x - m_startScreen.x, limit.left,
                                    std::max(limit.left, limit.right - width));
        to = MJDrawRect(left, to.top, left + width, to.bottom);
    }
    else
    {
        const int height = to.Height();
        const int top = std::clamp(m_startRect.top + screen.y - m_startScreen.y, limit.top,
                                   std::max(limit.top, limit.bottom - height));
        to = MJDrawRect(to.left, top, to.right, top + height);
    }
    // While the pointer moves on beyond the limit the rectangle stays the same, and the parent
    // hears nothing.
    if (to == GetPlacement())
        return;
    MoveWindow(to, true);
    // No member is used after this notice, so no alive check is needed here, unlike in
    // CancelLeftDrag.
    NotifyParent(NotifyMove);
}

void MJDividerControl::EndLeftDrag(MJDrawPoint, unsigned)
{
    NotifyParent(NotifyEnd);
}

void MJDividerControl::CancelLeftDrag()
{
    // The move and the notice can both run code that destroys the bar, so this is tested after
    // each of them before a member is used again.
    MJWndAlive alive(*this);
    // A window on its way out is not moved back; its parent still hears the end.
    if (!IsDestroying() && GetPlacement() != m_startRect)
    {
        MoveWindow(m_startRect, true);
        if (!alive)
            return;
        NotifyParent(NotifyMove);
        if (!alive)
            return;
    }
    NotifyParent(NotifyEnd);
}

void MJDividerControl::Draw(MJDC& dc)
{
    const MJDrawRect client = GetClientRect();
    dc.FillSolidRect(client, MJGetSysColour(MJSysColour::Face3D));
    if (m_mode == ModeRaised)
    {
        MJDrawRect edge = client;
        dc.DrawEdge(edge, MJEdge::Raised, MJBorder::Rect);
    }
    else if (m_mode == ModeEtched)
    {
        MJDrawRect line = client;
        if (IsUpright())
        {
            // Two pixels about the middle: a client area 7 wide from 0 gives 3 - 1 = 2 for left
            // and 4 for right.
            line.left = client.left + client.Width() / 2 - 1;
            line.right = line.left + 2;
            dc.DrawEdge(line, MJEdge::Etched, MJBorder::Left | MJBorder::Right);
        }
        else
        {
            line.top = client.top + client.Height() / 2 - 1;
            line.bottom = line.top + 2;
            dc.DrawEdge(line, MJEdge::Etched, MJBorder::Top | MJBorder::Bottom);
        }
    }
}

std::intptr_t MJDividerControl::WindowProc(MJMessage& msg)
{
    // Hit codes other than the client area are left to the base class.
    if (msg.message == MJMsg::SetCursor && static_cast<int>(msg.param) == MJHitClient)
    {
        MJWindowManager::SetCursor(
            MJCommonCursors::Get(IsUpright() ? MJCommonCursors::CursorSplitVertical
                                             : MJCommonCursors::CursorSplitHorizontal));
        return 1;
    }
    return MJControlBase::WindowProc(msg);
}
