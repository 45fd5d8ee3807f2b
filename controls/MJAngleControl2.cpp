/*
 * Turns mouse positions and arrow keys into a whole angle from 0 to 359 and draws it as a hand on
 * a dial. User input goes through Change, which stores the angle, repaints and tells the parent at
 * once; Changed then reports the final value when a click, drag or key step ends. SetAngle by
 * itself notifies nobody, so a program can set the dial silently. A parent's handler may destroy
 * the control during a notification, so callers go on to Changed only if Change returns true.
 */
#include "controls/MJAngleControl2.h"

#include <algorithm>
#include <cmath>

#include "platform/draw/MJDC.h"
#include "platform/draw/MJSystemTables.h"
#include "platform/gui/MJVirtualKeys.h"
#include "platform/gui/MJWindowManager.h"

MJAngleControl2::MJAngleControl2(int style, int mode) : m_style(style), m_mode(mode)
{
    // Arrow keys turn the dial inside a dialog.
    SetDlgCode(MJDlgCode::WantArrows);
}

bool MJAngleControl2::Create(const MJDrawRect& rect, MJWnd* parent, unsigned id)
{
    return CreateControl(MJWS::Child | MJWS::Visible | MJWS::TabStop, rect, parent, id);
}

// The remainder of a negative number is negative in C++, so a full turn is added before the second
// reduction: -90 becomes 270, 360 becomes 0 and 725 becomes 5.
int MJAngleControl2::ReduceAngle(long long degrees)
{
    return static_cast<int>(((degrees % 360) + 360) % 360);
}

// Since y grows downward, angles run clockwise from the right: a point straight below the centre
// gives 90, one straight above 270. The exact centre has no direction and gives 0.
int MJAngleControl2::AngleAt(const MJDrawRect& rect, MJDrawPoint point)
{
    // The centre pixel's own point, so that an odd-sized dial is symmetric.
    const double dx = point.x - (rect.left + rect.right - 1) / 2.0;
    const double dy = point.y - (rect.top + rect.bottom - 1) / 2.0;
    if (dx == 0.0 && dy == 0.0)
        return 0;
    return ReduceAngle(std::lround(std::atan2(dy, dx) * 180.0 / M_PI));
}

void MJAngleControl2::SetAngle(int degrees, bool redraw)
{
    m_angle = ReduceAngle(degrees);
    if (IsWindow())
    {
        Invalidate(false);
        if (redraw)
            UpdateWindow();
    }
}

// Returns false only if the window was destroyed by a handler. An unchanged angle sends nothing
// yet returns true, so a click whose press already set the angle still ends in Changed.
bool MJAngleControl2::Change(int degrees)
{
    if (ReduceAngle(degrees) == m_angle)
        return true;
    SetAngle(degrees, true);
    MJWndAlive alive(*this);
    if (MJWnd* parent = GetParentWindow())
        parent->SendMessage(MJMsg::Command, MJMakeCommandParam(GetDlgCtrlID(), 0), GetHandle());
    // The command handler may have destroyed this window, so no member may be touched before this
    // test.
    if (!alive)
        return false;
    NotifyParent(NotifyChanging);
    return static_cast<bool>(alive);
}

void MJAngleControl2::Changed()
{
    NotifyParent(NotifyChanged);
}

void MJAngleControl2::LeftMouseDown(MJDrawPoint point, unsigned)
{
    // Saved before the press moves the hand, so that a cancelled drag can go back to it.
    m_pressAngle = m_angle;
    MJWndAlive alive(*this);
    if (MJWindowManager::GetFocus() != this)
        SetFocus();
    if (alive)
        Change(AngleAt(GetClientRect(), point));
}

void MJAngleControl2::LeftMouseClick(MJDrawPoint point, unsigned)
{
    if (Change(AngleAt(GetClientRect(), point)))
        Changed();
}

void MJAngleControl2::UpdateLeftDrag(MJDrawPoint point, unsigned)
{
    Change(AngleAt(GetClientRect(), point));
}

void MJAngleControl2::EndLeftDrag(MJDrawPoint point, unsigned)
{
    if (Change(AngleAt(GetClientRect(), point)))
        Changed();
}

void MJAngleControl2::CancelLeftDrag()
{
    // A drag cancelled by the window's own destruction must not repaint or notify the parent.
    if (IsDestroying())
        return;
    if (Change(m_pressAngle))
        Changed();
}

void MJAngleControl2::OnKeyDown(unsigned key, std::uint32_t keyData)
{
    int step = 0;
    if (key == MJVK::Left || key == MJVK::Down)
        step = -1;
    else if (key == MJVK::Right || key == MJVK::Up)
        step = 1;
    // Arrows are left to the base class while a button is down, so they cannot turn the dial in
    // the middle of a drag.
    if (step == 0 || IsButtonDown())
    {
        MJControlBase::OnKeyDown(key, keyData);
        return;
    }
    // Stepping wraps round: Left at 0 gives -1, which is stored as 359.
    if (Change(m_angle + step))
        Changed();
}

void MJAngleControl2::OnSetFocus(MJWindowHandle previous)
{
    MJControlBase::OnSetFocus(previous);
    Invalidate(false);
}

void MJAngleControl2::OnKillFocus(MJWindowHandle next)
{
    MJControlBase::OnKillFocus(next);
    Invalidate(false);
}

void MJAngleControl2::Draw(MJDC& dc)
{
    const MJDrawRect client = GetClientRect();
    dc.FillSolidRect(client, MJGetSysColour(MJSysColour::BtnFace));
    // A one-pixel margin is kept on each side; a client area too small for a dial shows just the
    // background.
    const int size = std::min(client.Width(), client.Height()) - 2;
    if (size <= 2)
        return;
    const int cx = (client.left + client.right) / 2;
    const int cy = (client.top + client.bottom) / 2;
    const MJDrawRect dial(cx - size / 2, cy - size / 2, cx - size / 2 + size, cy - size / 2 + size);
    const MJPen oldPen = dc.SelectPen(MJPen::Solid(MJGetSysColour(MJSysColour::BtnShadow)));
    const MJBrush oldBrush = dc.SelectBrush(MJBrush::Solid(MJGetSysColour(MJSysColour::Window)));
    dc.Ellipse(dial);
    const double radians = m_angle * M_PI / 180.0;
    // The hand stops two pixels short of the rim: a 42-pixel square gives a dial of 40 and a reach
    // of 18, so at 90 degrees it ends 18 pixels below the centre.
    const double reach = size / 2.0 - 2.0;
    dc.SelectPen(MJPen::Solid(
        MJGetSysColour(IsWindowEnabled() ? MJSysColour::WindowText : MJSysColour::GrayText), 2));
    dc.MoveTo(cx, cy);
    dc.LineTo(cx + static_cast<int>(std::lround(reach * std::cos(radians))),
              cy + static_cast<int>(std::lround(reach * std::sin(radians))));
    dc.SelectBrush(oldBrush);
    dc.SelectPen(oldPen);
    if (MJWindowManager::GetFocus() == this)
        dc.DrawFocusRect(client);
}
