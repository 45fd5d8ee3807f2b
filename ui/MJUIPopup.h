#pragma once
// Everything that opens as a popup (menus, drop-downs, the menu bar's
// menus) is shown, tracked and closed through this interface. Points are in
// screen coordinates; the mouse and key operations answer true when the
// popup, or one opened from it, took the event.

#include "MJUTIL/MJString.h"
#include "platform/draw/MJDrawTypes.h"

class MJUIPopup
{
public:
    virtual ~MJUIPopup() = default;

    // Top-left corner at point; when that would have to move sideways to
    // stay on the screen, top-right corner at alternative instead, unless
    // that would have to move sideways too.
    virtual void ShowPopup(const MJDrawPoint& point, const MJDrawPoint& alternative) = 0;
    virtual void ShowPopup(const MJDrawPoint& point) = 0;
    // Hides the popup and everything opened from it.
    virtual void HidePopup() = 0;
    virtual bool ProcessMouseDown(const MJDrawPoint& screenPoint) = 0;
    virtual bool ProcessMouseUp(const MJDrawPoint& screenPoint) = 0;
    virtual bool ProcessMouseMove(const MJDrawPoint& screenPoint) = 0;
    virtual bool ProcessKeyDown(int virtualKey) = 0;
    // True once the user chose something or dismissed the popup.
    virtual bool IsTrackingDone() = 0;
    // Sends what the tracking produced, then forgets the window.
    virtual void DoTrackingNotification() = 0;
    // What the status bar shows while the popup is open.
    virtual MJString GetStatusMessage() = 0;
};
