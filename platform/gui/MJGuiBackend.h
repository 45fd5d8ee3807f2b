#pragma once
// What shows the top-level windows and brings input in. The headless
// back-end keeps every top-level window as an image on a virtual screen;
// the desktop back-end shows each one in a window of the desktop. The
// window system tells the back-end what changed; the back-end feeds input
// in through MJInput.

#include <cstdint>
#include <vector>

#include "platform/draw/MJDrawTypes.h"
#include "platform/gui/MJCursor.h"
#include "platform/gui/MJMessage.h"

class MJWnd;
struct MJMonitorInfo;
struct MJFileDialogRequest;
struct MJFileDialogAnswer;
struct MJFolderDialogRequest;
struct MJFolderDialogAnswer;
struct MJClipboardText;

class MJGuiBackend
{
public:
    virtual ~MJGuiBackend() = default;

    virtual const char* GetName() const = 0;
    // A top-level window appeared, was shown or hidden, moved, changed its
    // size, shape, z-order, text or style.
    virtual void WindowChanged(MJWnd& topLevel) {}
    // A top-level window has gone (or became a child).
    virtual void WindowRemoved(MJWindowHandle topLevel) {}
    // Pixels of a top-level window's surface changed (window coordinates).
    virtual void SurfaceChanged(MJWnd& topLevel, const MJDrawRect& rect) {}
    virtual void CursorChanged(const MJCursor& cursor) {}
    // The window system activated this top-level window (null: none).
    virtual void ActiveWindowChanged(MJWnd* active) {}
    // Waits for the desktop's events at most timeoutMs and handles them.
    // False when the back-end has no events of its own (the queue then
    // waits by itself).
    virtual bool WaitForEvents(std::uint32_t timeoutMs) { return false; }
    // Handles the desktop's events that are waiting, without waiting.
    virtual void ProcessEvents() {}
    // Any thread: ends a WaitForEvents early.
    virtual void Wake() {}
    // Monitors of the desktop; empty: the window system's own list.
    virtual std::vector<MJMonitorInfo> GetMonitors() const;
    // The desktop's file and folder dialogs; false when it has none.
    virtual bool RunFileDialog(const MJFileDialogRequest& request, MJFileDialogAnswer& answer)
    {
        return false;
    }
    virtual bool RunFolderDialog(const MJFolderDialogRequest& request, MJFolderDialogAnswer& answer)
    {
        return false;
    }

    // Whether the desktop shows translucent top-level windows (pictures
    // with their own alpha, window opacity) rather than opaque ones.
    virtual bool CanShowTranslucency() const { return false; }

    // Sounds the beep (an MJBeepSound); the headless back-end is silent.
    virtual void Beep(unsigned sound) {}

    // The desktop's clipboard (text and rich text only; private formats stay
    // in the program). Whether the back-end shares the clipboard with it.
    virtual bool SharesClipboard() const { return false; }
    // Our clipboard has new content: its text forms go to the desktop's
    // clipboard (none: the desktop's clipboard is emptied).
    virtual void PublishClipboard(const MJClipboardText& content) {}
    // The text forms of what another program put on the desktop's clipboard
    // since we last published or took; false when nothing new.
    virtual bool TakeForeignClipboard(MJClipboardText& content) { return false; }
};

// The headless back-end (the default).
class MJHeadlessBackend : public MJGuiBackend
{
public:
    // Tests make a desktop without translucency with false.
    explicit MJHeadlessBackend(bool translucency = true) : m_translucency(translucency) {}
    const char* GetName() const override { return "headless"; }
    bool CanShowTranslucency() const override { return m_translucency; }

private:
    bool m_translucency;
};
