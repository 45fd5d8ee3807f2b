#pragma once
// Which of Qt's platforms the desktop back-end shows its windows through,
// found out before Qt is started: Qt ends the process when the platform it
// tries cannot open its display, so the back-end looks first and refuses
// with a reason of its own.
//
// Without QT_QPA_PLATFORM: the X server on DISPLAY when one answers (also
// the one a Wayland desktop runs beside itself), since our windows place
// their popups on the screen themselves, which X allows and Wayland does not;
// else the Wayland compositor on WAYLAND_DISPLAY, with Qt's Wayland plug-in.
// With QT_QPA_PLATFORM naming X ("xcb") or Wayland platforms, the first of
// them whose display answers; any other platform it names is Qt's to open.

#include <memory>
#include <string>

struct MJDesktopPlatform
{
    // The platform to give Qt ("xcb", "wayland"); empty: Qt's own choice
    // (QT_QPA_PLATFORM names a platform without a display to look at).
    std::string name;
    // Why no display can be opened; empty when one can.
    std::string refusal;
    // The connection the look at an X server made, kept open until Qt has
    // made its own: a server whose last client leaves resets itself (a
    // virtual one does unless told not to) and may refuse a client that comes
    // meanwhile. Let go once Qt is started. Empty for other platforms.
    std::shared_ptr<void> hold;
};

MJDesktopPlatform MJChooseDesktopPlatform();
