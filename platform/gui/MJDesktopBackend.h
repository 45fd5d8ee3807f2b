#pragma once
// The desktop back-end: each top-level window is shown in one window of the
// desktop (over Qt: a raster window with our pixels, frameless because the
// frame is ours, with a mask for a shaped window and flags for topmost and
// tool windows), and the desktop's mouse and keys are fed into MJInput. A
// press on a frame's caption or border lets the desktop move or size it; the
// file and folder dialogs are Qt's.
//
// Make it before anything is drawn, so that the program talks to the
// display rather than to the offscreen stand-in the drawing layer uses.

#include <memory>

#include "platform/gui/MJGuiBackend.h"

// Null when no display can be opened, with the reason in one line on
// standard error ("<program>: no display to show windows on: ..."); Qt is
// not started then (see MJDesktopDisplay.h).
std::unique_ptr<MJGuiBackend> MJCreateDesktopBackend();

// What a web view (the previews' movie player) needs of the process, set
// before the Qt application object exists: one renderer process, and no
// sandbox when running as root, where it cannot start. Does nothing once an
// application object exists.
void MJDesktopPrepareWebView();

// The virtual-key code of one of Qt's key codes (0: none).
unsigned MJDesktopVirtualKey(int qtKey);
