#pragma once
// The window base of the library's custom controls: raw mouse and key
// messages become hooks, once per event.
//
// A press of a button takes the capture and calls <Button>MouseDown. The
// press then ends in exactly one of these ways:
//   - released before the pointer moved past the drag distance
//     (MJInput::IsPastDragDistance): <Button>MouseClick;
//   - moved past it: Begin<Button>Drag (with the press point), then
//     Update<Button>Drag at that move and every later one, and on release
//     End<Button>Drag;
//   - during a drag, Escape (wherever the focus is), the loss of the capture,
//     a cancel-mode message, hiding or destroying the window:
//     Cancel<Button>Drag. A press without a drag ends then with no hook.
// A double click calls <Button>MouseDClick; the release after it ends the
// press without a click. While one button is held the others are ignored.
// Every point is in client coordinates, with the MJMouseKeys flags of the
// message. MouseMove comes for moves while no button is held, MouseHover
// and MouseLeave as the pointer rests in or leaves the client area,
// MouseWheel with the wheel's rotation (answer false to pass it to the
// parent, as the layer's default does).
//
// The state is brought up to date before each hook is called, and nothing
// of the object is touched after a hook that destroyed the window (or the
// object), so a hook may close its own control.
//
// Keys come through the typed handlers OnKeyDown, OnKeyUp and OnChar; a
// derived class calls MJControlBase::OnKeyDown for the base's handling of
// Escape. Painting calls Draw with the window's paint context.
//
// The base holds the auto-scroll part: with auto-scroll on, every drag is
// followed by it, and each step that scrolls repeats the last drag move.

#include <cstdint>
#include <set>

#include "controls/MJAutoScrollManager.h"
#include "platform/gui/MJTypedWnd.h"

class MJControlBase : public MJTypedWnd, public MJAutoScrollManager
{
public:
    // Timer ids handed out start here, above the small fixed ids controls
    // use for timers of their own.
    static constexpr unsigned FirstTimerId = 0x1000;

    enum class Button
    {
        None,
        Left,
        Middle,
        Right,
    };

    MJControlBase();
    ~MJControlBase() override;

    // Registers the base's window class ("MJControlBase": double clicks, no
    // background) once; a derived control may create with it.
    static const char* GetControlClassName();
    bool CreateControl(std::uint32_t style, const MJDrawRect& rect, MJWnd* parent, unsigned id,
                       std::uint32_t exStyle = 0);

    // The button held in this control's press, None when none is.
    Button GetButtonDown() const { return m_button; }
    bool IsButtonDown() const { return m_button != Button::None; }
    bool IsDragging() const { return m_dragging; }
    // Where the press was, client coordinates.
    MJDrawPoint GetPressPoint() const { return m_pressPoint; }
    // Ends a press as Escape does: a drag is cancelled.
    void CancelPress();

    // What the control answers GetDlgCode with (MJDlgCode bits); 0 unless set.
    void SetDlgCode(unsigned code) { m_dlgCode = code; }
    unsigned GetDlgCode() const { return m_dlgCode; }

    // Timer ids unique among this control's: a released id is handed out again.
    unsigned GetTimerId();
    void ReleaseTimerId(unsigned id);

    // Sends Notify with the code to the parent, from this control's id;
    // answers the parent's answer (0 without a parent or window).
    std::intptr_t NotifyParent(int code);

protected:
    // True from the window's Destroy message on.
    bool IsDestroying() const { return m_destroying; }

    // Hooks; the defaults do nothing.
    virtual void LeftMouseDown(MJDrawPoint point, unsigned flags);
    virtual void LeftMouseClick(MJDrawPoint point, unsigned flags);
    virtual void LeftMouseDClick(MJDrawPoint point, unsigned flags);
    virtual void BeginLeftDrag(MJDrawPoint point, unsigned flags);
    virtual void UpdateLeftDrag(MJDrawPoint point, unsigned flags);
    virtual void EndLeftDrag(MJDrawPoint point, unsigned flags);
    virtual void CancelLeftDrag();
    virtual void MiddleMouseDown(MJDrawPoint point, unsigned flags);
    virtual void MiddleMouseClick(MJDrawPoint point, unsigned flags);
    virtual void MiddleMouseDClick(MJDrawPoint point, unsigned flags);
    virtual void BeginMiddleDrag(MJDrawPoint point, unsigned flags);
    virtual void UpdateMiddleDrag(MJDrawPoint point, unsigned flags);
    virtual void EndMiddleDrag(MJDrawPoint point, unsigned flags);
    virtual void CancelMiddleDrag();
    virtual void RightMouseDown(MJDrawPoint point, unsigned flags);
    virtual void RightMouseClick(MJDrawPoint point, unsigned flags);
    virtual void RightMouseDClick(MJDrawPoint point, unsigned flags);
    virtual void BeginRightDrag(MJDrawPoint point, unsigned flags);
    virtual void UpdateRightDrag(MJDrawPoint point, unsigned flags);
    virtual void EndRightDrag(MJDrawPoint point, unsigned flags);
    virtual void CancelRightDrag();
    virtual void MouseMove(MJDrawPoint point, unsigned flags);
    // delta: MJWheel::Delta a notch, positive away from the user. Answer true
    // when handled.
    virtual bool MouseWheel(int delta, MJDrawPoint point, unsigned flags);
    virtual void MouseHover(MJDrawPoint point, unsigned flags);
    virtual void MouseLeave();
    virtual void Draw(MJDC& dc);

    // Escape during a drag cancels it; other keys go to the default.
    void OnKeyDown(unsigned key, std::uint32_t keyData) override;

    std::intptr_t WindowProc(MJMessage& msg) override;
    void OnPaint() override;
    void OnDestroy() override;
    void OnShowWindow(bool show, std::intptr_t reason) override;
    void OnCaptureChanged(MJWindowHandle newCapture) override;
    void OnCancelMode() override;
    unsigned OnGetDlgCode(unsigned key, const MJMessage* keyMessage) override;
    void OnMouseMove(unsigned keys, MJDrawPoint point) override;
    void OnLButtonDown(unsigned keys, MJDrawPoint point) override;
    void OnLButtonUp(unsigned keys, MJDrawPoint point) override;
    void OnLButtonDblClk(unsigned keys, MJDrawPoint point) override;
    void OnRButtonDown(unsigned keys, MJDrawPoint point) override;
    void OnRButtonUp(unsigned keys, MJDrawPoint point) override;
    void OnMouseWheel(unsigned keys, int delta, MJDrawPoint point) override;
    void OnMouseLeave() override;

    // The auto-scroll part: a step that scrolled repeats the last drag move.
    void AutoScrolled() override;

private:
    void ButtonDown(Button button, unsigned keys, MJDrawPoint point);
    void ButtonUp(Button button, unsigned keys, MJDrawPoint point);
    void ButtonDoubleClick(Button button, unsigned keys, MJDrawPoint point);
    // Ends the press without a click or an end: a drag gets its cancel hook.
    void EndPress(bool cancel);
    // Leaves the press state (capture, Escape watch, auto-scroll); true when
    // the window is still there.
    bool LeavePress();
    void WatchEscape();
    void UnwatchEscape();

    void CallDown(Button button, MJDrawPoint point, unsigned flags);
    void CallClick(Button button, MJDrawPoint point, unsigned flags);
    void CallDClick(Button button, MJDrawPoint point, unsigned flags);
    void CallBegin(Button button, MJDrawPoint point, unsigned flags);
    void CallUpdate(Button button, MJDrawPoint point, unsigned flags);
    void CallEnd(Button button, MJDrawPoint point, unsigned flags);
    void CallCancel(Button button);

    Button m_button = Button::None;
    bool m_dragging = false;
    // The press came as a double click: its release clicks nothing.
    bool m_doubleClick = false;
    MJDrawPoint m_pressPoint;
    MJDrawPoint m_lastPoint;
    unsigned m_lastKeys = 0;
    // The window whose key messages are watched for Escape during a drag.
    MJWindowHandle m_escapeWatch = 0;
    bool m_trackingMouse = false;
    bool m_destroying = false;
    unsigned m_dlgCode = 0;

    unsigned m_nextTimerId = FirstTimerId;
    std::set<unsigned> m_freeTimerIds;
    std::set<unsigned> m_timerIdsInUse;
    unsigned m_autoScrollTimerId = 0;
};
