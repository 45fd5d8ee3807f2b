#pragma once
// The small frame a docking window floats in after a window drag. It is
// owned by the main frame (it stays above it and goes with it), which made
// it and deletes it. A press on its caption drags the docking window again
// through the main frame; sizing it by a side keeps the window's own height
// for the width dragged to; its close box hides it.

#include "platform/draw/MJDrawTypes.h"
#include "platform/gui/MJObjectAlive.h"
#include "platform/gui/MJTypedWnd.h"

class MJUIDockingWnd;
class MJUIFrameWnd;

class MJUIFloatingFrameWnd : public MJTypedWnd
{
public:
    explicit MJUIFloatingFrameWnd(MJUIFrameWnd* frame) : m_frame(frame) {}
    MJUIFloatingFrameWnd(const MJUIFloatingFrameWnd&) = delete;
    MJUIFloatingFrameWnd& operator=(const MJUIFloatingFrameWnd&) = delete;

    using MJWnd::Create;
    // A hidden tool window with a caption, a close box and a sizing border
    // at (0, 0)-(50, 50), owned by the main frame.
    bool Create();
    // Shows the docking window: it is told the client size and this frame,
    // moves in and lends the frame its name as the title.
    void SetDockingWindow(MJUIDockingWnd* window);
    // Null once the manager has deleted the window: the frame stays, empty.
    MJUIDockingWnd* GetDockingWindow() const { return m_windowAlive ? m_window : nullptr; }
    MJUIFrameWnd* GetFrame() const { return m_frame; }

    // The keyboard focus may sit here during a drag from the caption, out of
    // the main frame's sight: Escape is handed to it.
    bool PreTranslateMessage(MJMessage& msg) override;

protected:
    void OnSize(MJSizeKind kind, MJDrawSize size) override;
    bool OnSizing(unsigned edge, MJDrawRect& rect) override;
    // The caption drags the docking window, not this frame.
    void OnNcLButtonDown(unsigned hit, MJDrawPoint point) override;
    // The close box hides the frame with its window, which lives on: the
    // application can dock it again.
    void OnClose() override;

private:
    MJUIFrameWnd* m_frame;              // not owned
    MJUIDockingWnd* m_window = nullptr; // not owned
    // The manager owns the window and may delete it while it floats here.
    MJObjectAlive m_windowAlive;
};
