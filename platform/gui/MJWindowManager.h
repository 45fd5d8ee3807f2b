#pragma once
// The window system as a whole: window classes, the z-order of top-level
// windows, the active window, the keyboard focus, the mouse capture, the
// cursor, the monitors, and the back-end that shows top-level windows.
//
// Activation: one top-level window is active. Activating another sends, in
// this order, NcActivate(0) and Activate(inactive) to the one that loses,
// NcActivate(1) and Activate(active) to the one that gains; Activate's
// default moves the focus into the window. The focus moves with KillFocus
// to the old focus window, then SetFocus to the new one, so the old focus
// window hears KillFocus after the new window's activation; when the new
// window's Activate takes the focus nowhere in it, no window keeps the focus.
//
// Focus in a popup: setting the focus into a popup top-level window (MJWS::
// Popup) that is not active leaves the active window alone, so that a menu
// pane shown without activation can take the keys. Setting it anywhere else
// activates the window's top-level window first.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/draw/MJBitmap.h"
#include "platform/draw/MJDrawTypes.h"
#include "platform/gui/MJCursor.h"
#include "platform/gui/MJWnd.h"

class MJGuiBackend;

struct MJMonitorInfo
{
    MJDrawRect monitor; // on the virtual screen
    MJDrawRect work;    // the part windows are placed in (without panels and task bars)
    bool primary = false;
};

class MJWindowManager
{
public:
    // Classes are found by name without regard to ASCII case. Registering a
    // name again answers false and keeps the first.
    static bool RegisterClass(const MJWindowClass& windowClass);
    static const MJWindowClass* FindClass(const std::string& name);

    // Top-level windows, topmost first.
    static std::vector<MJWnd*> GetTopLevelWindows();

    static MJWnd* GetActiveWindow();
    // The owner a modal window given none takes: the active window when it is
    // shown and enabled (the window the user was working in, which then waits
    // and gets the keyboard back), else null.
    static MJWnd* GetModalOwner();
    // Activates a top-level window (null deactivates); answers the previous one.
    static MJWnd* SetActiveWindow(MJWnd* window);
    static MJWnd* GetFocus();
    // Answers the previous focus window. Null takes the focus away.
    static MJWnd* SetFocus(MJWnd* window);
    static MJWnd* GetCapture();
    // Every mouse message goes to the capturing window, wherever the mouse
    // is. The window losing the capture receives CaptureChanged.
    static MJWnd* SetCapture(MJWnd* window);
    static void ReleaseCapture();

    // The window under a screen point: the topmost visible top-level window
    // whose shape holds it, then its deepest visible child there. A disabled
    // child is not entered: its parent answers, since a disabled control's
    // mouse input goes to its parent.
    static MJWnd* WindowFromPoint(MJDrawPoint screen);

    // The cursor shown now; SetCursor answers the previous one.
    static MJCursor SetCursor(const MJCursor& cursor);
    static MJCursor GetCursor();
    static MJDrawPoint GetCursorPos();

    // How long the caret stays on and off; 530 ms unless set.
    static std::uint32_t GetCaretBlinkTime();
    static void SetCaretBlinkTime(std::uint32_t milliseconds);

    // Monitors. Headless: one 1024 x 768 monitor unless a test sets others.
    static std::vector<MJMonitorInfo> GetMonitors();
    static void SetMonitors(const std::vector<MJMonitorInfo>& monitors);
    // The monitor holding the point, else the nearest one.
    static MJMonitorInfo MonitorFromPoint(MJDrawPoint screen);
    // The bounding rectangle of all monitors.
    static MJDrawRect GetVirtualScreen();

    // The pixels of the virtual screen as they are shown: the desktop
    // colour, then every visible top-level window from the bottom up, each
    // through its shape.
    static MJBitmap CaptureScreen();
    // One pixel of that picture (a screen colour picker asks at each move).
    static MJColour GetScreenPixel(MJDrawPoint screen);
    // The pixels of one window (its window rectangle), as its top-level
    // surface holds them.
    static MJBitmap CaptureWindow(const MJWnd& window);

    // The program starts the window system once, before its first window,
    // with the back-end that shows its windows (null: headless). The start
    // listeners run then: libraries below the window system that show
    // messages (the utility library's message box) hand them over to it there.
    static void Start(std::unique_ptr<MJGuiBackend> backend = nullptr);
    static bool IsStarted();
    // Whether the calling thread is the one that started the window system.
    static bool IsUserInterfaceThread();
    // Runs at Start, or at once when the window system has started.
    static void AddStartListener(std::function<void()> listener);

    // The back-end that shows the windows; headless until another is set.
    static MJGuiBackend& GetBackend();
    static void SetBackend(std::unique_ptr<MJGuiBackend> backend);
};
