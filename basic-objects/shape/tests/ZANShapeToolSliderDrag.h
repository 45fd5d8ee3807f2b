#pragma once
// The thumb of a slider dragged through the input devices: pressed where it
// is, moved to the left end, through the middle and to the right end, and
// released there, each step dispatched.

#include "platform/controls/MJTrackBarMessages.h"
#include "platform/gui/MJInput.h"
#include "platform/gui/MJWnd.h"
#include "platform/gui/testing/MJGuiTestTools.h"

inline void DragThumbEndToEnd(MJWnd& slider)
{
    MJDrawRect thumb;
    slider.SendMessage(MJTBM::GetThumbRect, 0, reinterpret_cast<std::intptr_t>(&thumb));
    const MJDrawPoint grab{(thumb.left + thumb.right) / 2, (thumb.top + thumb.bottom) / 2};
    const MJDrawRect client = slider.GetClientRect();
    MJInput::MouseDown(MJMouseButton::Left, slider.ClientToScreen(grab));
    MJGuiPump();
    for (int x : {client.left, client.left + client.Width() / 2, client.right - 1})
    {
        MJInput::MouseMove(slider.ClientToScreen(MJDrawPoint(x, grab.y)));
        MJGuiPump();
    }
    MJInput::MouseUp(MJMouseButton::Left,
                     slider.ClientToScreen(MJDrawPoint(client.right - 1, grab.y)));
    MJGuiPump();
}
