/*
 * Turns raw mouse, key and window messages into one press at a time, and that press into click,
 * double-click and drag hooks. A button message records the press in m_button and its companions
 * and takes the capture; a move may turn it into a drag. Release, Escape, capture loss, cancel
 * mode, hiding and destruction all go through LeavePress, which clears the state before a closing
 * hook runs. The Call functions pick the left, middle or right hook. Since hooks and sent messages
 * can destroy the window, an MJWndAlive is tested wherever the object is used again afterwards.
 */
#include "controls/MJControlBase.h"

#include "platform/gui/MJInput.h"
#include "platform/gui/MJPaintDC.h"
#include "platform/gui/MJVirtualKeys.h"
#include "platform/gui/MJWindowManager.h"
#include "platform/os/MJOSContract.h"

namespace
{
constexpr const char* ControlClassName = "MJControlBase";
} // namespace

MJControlBase::MJControlBase()
{
    // Taken before any derived constructor runs, so the auto-scroll timer has id 0x1000 and the
    // first id a derived control gets is 0x1001.
    m_autoScrollTimerId = GetTimerId();
}

MJControlBase::~MJControlBase()
{
    // A derived class's window is gone by now; a control made without one
    // still ends its press here, with the base's hooks.
    DestroyWindow();
    // The hook set by WatchEscape captures this object and may sit on another window, so it must
    // be gone before the object is. If the press has already ended, m_escapeWatch is 0 and the
    // call does nothing.
    UnwatchEscape();
}

const char* MJControlBase::GetControlClassName()
{
    if (MJWindowManager::FindClass(ControlClassName) == nullptr)
    {
        MJWindowClass windowClass;
        windowClass.name = ControlClassName;
        windowClass.style = MJCS::DblClks;
        MJWindowManager::RegisterClass(windowClass);
    }
    return ControlClassName;
}

bool MJControlBase::CreateControl(std::uint32_t style, const MJDrawRect& rect, MJWnd* parent,
                                  unsigned id, std::uint32_t exStyle)
{
    return CreateEx(exStyle, GetControlClassName(), "", style, rect, parent, id);
}

// Timers and notifications.

unsigned MJControlBase::GetTimerId()
{
    // The set is ordered, so the smallest released id is reused before a new one is made: with
    // 0x1000 to 0x1002 in use and 0x1001 released, the next calls give 0x1001 and then 0x1003.
    unsigned id;
    if (!m_freeTimerIds.empty())
    {
        id = *m_freeTimerIds.begin();
        m_freeTimerIds.erase(m_freeTimerIds.begin());
    }
    else
    {
        id = m_nextTimerId++;
    }
    m_timerIdsInUse.insert(id);
    return id;
}

void MJControlBase::ReleaseTimerId(unsigned id)
{
    const bool inUse = m_timerIdsInUse.count(id) != 0;
    MJ_CONTRACT(inUse, "ReleaseTimerId: " + std::to_string(id) + " was not handed out");
    // An id that is not in use must stay out of the free set, or GetTimerId could hand out a
    // number this control never issued.
    if (!inUse)
        return;
    m_timerIdsInUse.erase(id);
    m_freeTimerIds.insert(id);
}

std::intptr_t MJControlBase::NotifyParent(int code)
{
    MJWnd* parent = IsWindow() ? GetParentWindow() : nullptr;
    if (parent == nullptr)
        return 0;
    // The header lives in this stack frame, so the parent may read it only while it handles the
    // message and must copy what it wants to keep.
    MJNotifyHeader header;
    header.from = GetHandle();
    header.id = GetDlgCtrlID();
    header.code = code;
    return parent->SendMessage(MJMsg::Notify, GetDlgCtrlID(),
                               reinterpret_cast<std::intptr_t>(&header));
}

// The press.

void MJControlBase::ButtonDown(Button button, unsigned keys, MJDrawPoint point)
{
    if (m_button != Button::None)
        return;
    m_button = button;
    m_dragging = false;
    m_doubleClick = false;
    m_pressPoint = point;
    m_lastPoint = point;
    m_lastKeys = keys;
    MJWndAlive alive(*this);
    SetCapture();
    // Taking the capture can send messages that end this press or destroy the window, so the down
    // hook runs only if the same press still stands.
    if (!alive || m_button != button)
        return;
    CallDown(button, point, keys);
}

// A double click arrives as down, up, double click, up. The hooks therefore run as down, click,
// double click, and the second press calls no down hook.
void MJControlBase::ButtonDoubleClick(Button button, unsigned keys, MJDrawPoint point)
{
    if (m_button != Button::None)
        return;
    m_button = button;
    m_dragging = false;
    m_doubleClick = true;
    m_pressPoint = point;
    m_lastPoint = point;
    m_lastKeys = keys;
    MJWndAlive alive(*this);
    SetCapture();
    if (!alive || m_button != button)
        return;
    CallDClick(button, point, keys);
}

void MJControlBase::OnMouseMove(unsigned keys, MJDrawPoint point)
{
    // The flag drops on a hover or a leave, so the next move asks for tracking again. A pointer
    // that rests, moves and rests again gives two hovers.
    if (!m_trackingMouse)
        m_trackingMouse = MJInput::TrackMouse(this, MJTrackMouse::Hover | MJTrackMouse::Leave);
    if (m_button == Button::None)
        return MouseMove(point, keys);
    // A press that began as a double click never becomes a drag, however far the pointer moves.
    if (m_doubleClick)
        return;
    const Button button = m_button;
    m_lastPoint = point;
    m_lastKeys = keys;
    MJWndAlive alive(*this);
    if (!m_dragging)
    {
        if (!MJInput::IsPastDragDistance(ClientToScreen(m_pressPoint), ClientToScreen(point)))
            return;
        // The drag flag, the Escape watch and auto-scroll are all in place before the begin hook,
        // so a begin hook that calls CancelPress has them all undone and gets its cancel hook.
        m_dragging = true;
        WatchEscape();
        StartAutoScroll(*this, m_autoScrollTimerId);
        CallBegin(button, m_pressPoint, keys);
        // The begin hook may have cancelled the drag or closed the window, and then no update may
        // follow it.
        if (!alive || !m_dragging || m_button != button)
            return;
    }
    UpdateAutoScroll(point);
    CallUpdate(button, point, keys);
}

void MJControlBase::ButtonUp(Button button, unsigned keys, MJDrawPoint point)
{
    // Ignores a release that belongs to no current press: that of a second button pressed while
    // the first was held, or of a button whose press Escape has already ended.
    if (m_button != button)
        return;
    // LeavePress clears both flags, so they are copied first. They choose the closing hook: a drag
    // gets its end, a plain press its click, a double click neither.
    const bool dragged = m_dragging;
    const bool doubleClick = m_doubleClick;
    if (!LeavePress())
        return;
    if (dragged)
        CallEnd(button, point, keys);
    else if (!doubleClick)
        CallClick(button, point, keys);
}

bool MJControlBase::LeavePress()
{
    // The state first: whatever releasing the capture sends finds no press.
    m_button = Button::None;
    m_dragging = false;
    m_doubleClick = false;
    UnwatchEscape();
    StopAutoScroll();
    MJWndAlive alive(*this);
    // Only a capture still held here is released. When the press ends because another window took
    // the capture, releasing it would take it from that window.
    if (IsWindow() && MJWindowManager::GetCapture() == this)
        MJWindowManager::ReleaseCapture();
    return static_cast<bool>(alive);
}

void MJControlBase::EndPress(bool cancel)
{
    // Makes repeated and nested calls harmless: if hiding the window ended the press, destroying
    // it later finds none and the cancel hook does not run twice.
    if (m_button == Button::None)
        return;
    const Button button = m_button;
    const bool dragged = m_dragging;
    if (!LeavePress())
        return;
    if (cancel && dragged)
        CallCancel(button);
}

void MJControlBase::CancelPress()
{
    EndPress(true);
}

void MJControlBase::WatchEscape()
{
    // Keys go to the focus window, which need not be this one.
    MJWnd* focus = MJWindowManager::GetFocus();
    if (focus == nullptr)
        focus = this;
    // The handle is kept rather than the pointer because the focus window may be destroyed during
    // the drag; UnwatchEscape then finds no window for it and only clears the field.
    m_escapeWatch = focus->GetHandle();
    const MJWindowHandle self = GetHandle();
    // The address of m_escapeWatch serves as the hook's key. It differs for each control, and
    // UnwatchEscape must pass the same one to take this hook off.
    focus->SetMessageHook(&m_escapeWatch,
                          [this, self](MJMessage& msg, std::intptr_t& result)
                          {
                              if (msg.message != MJMsg::KeyDown || msg.param != MJVK::Escape)
                                  return false;
                              // The handle is looked up first, so m_dragging is read only while
                              // this object still owns the window that started the drag.
                              if (MJWnd::FromHandle(self) != this || !m_dragging)
                                  return false;
                              result = 0;
                              CancelPress();
                              return true;
                          });
}

void MJControlBase::UnwatchEscape()
{
    if (m_escapeWatch == 0)
        return;
    if (MJWnd* watched = MJWnd::FromHandle(m_escapeWatch))
        watched->SetMessageHook(&m_escapeWatch, {});
    m_escapeWatch = 0;
}

void MJControlBase::AutoScrolled()
{
    // A scroll step moves the content under a pointer that may be resting, so no mouse move would
    // come. Repeating the last point and keys lets the drag follow the content.
    if (!m_dragging || m_button == Button::None)
        return;
    CallUpdate(m_button, m_lastPoint, m_lastKeys);
}

// Messages.

std::intptr_t MJControlBase::WindowProc(MJMessage& msg)
{
    const unsigned keys = static_cast<unsigned>(msg.param);
    switch (msg.message)
    {
    case MJMsg::NcCreate:
        // A control may be made again after its window went.
        m_destroying = false;
        return MJTypedWnd::WindowProc(msg);
    case MJMsg::MButtonDown:
        ButtonDown(Button::Middle, keys, msg.point);
        return 0;
    case MJMsg::MButtonUp:
        ButtonUp(Button::Middle, keys, msg.point);
        return 0;
    case MJMsg::MButtonDblClk:
        ButtonDoubleClick(Button::Middle, keys, msg.point);
        return 0;
    case MJMsg::RButtonDblClk:
        ButtonDoubleClick(Button::Right, keys, msg.point);
        return 0;
    case MJMsg::MouseHover:
        m_trackingMouse = false;
        MouseHover(msg.point, keys);
        return 0;
    default:
        // Left and right presses and releases, moves, the wheel and the remaining messages reach
        // their typed handlers below through this call.
        return MJTypedWnd::WindowProc(msg);
    }
}

void MJControlBase::OnLButtonDown(unsigned keys, MJDrawPoint point)
{
    ButtonDown(Button::Left, keys, point);
}

void MJControlBase::OnLButtonUp(unsigned keys, MJDrawPoint point)
{
    ButtonUp(Button::Left, keys, point);
}

void MJControlBase::OnLButtonDblClk(unsigned keys, MJDrawPoint point)
{
    ButtonDoubleClick(Button::Left, keys, point);
}

void MJControlBase::OnRButtonDown(unsigned keys, MJDrawPoint point)
{
    ButtonDown(Button::Right, keys, point);
}

void MJControlBase::OnRButtonUp(unsigned keys, MJDrawPoint point)
{
    ButtonUp(Button::Right, keys, point);
}

void MJControlBase::OnMouseWheel(unsigned keys, int delta, MJDrawPoint point)
{
    // The wheel's point comes in screen coordinates, unlike that of the other mouse messages. The
    // hook gets it converted, while the base handler gets it as it came.
    if (!MouseWheel(delta, ScreenToClient(point), keys))
        MJTypedWnd::OnMouseWheel(keys, delta, point);
}

void MJControlBase::OnMouseLeave()
{
    m_trackingMouse = false;
    MouseLeave();
}

void MJControlBase::OnKeyDown(unsigned key, std::uint32_t keyData)
{
    // Covers a focus that moved to this window after the drag began, when the Escape hook still
    // sits on the window that had it before.
    if (key == MJVK::Escape && m_dragging)
        return CancelPress();
    MJTypedWnd::OnKeyDown(key, keyData);
}

void MJControlBase::OnCaptureChanged(MJWindowHandle newCapture)
{
    MJWndAlive alive(*this);
    MJTypedWnd::OnCaptureChanged(newCapture);
    // A change that names this window is not a loss: ButtonDown sets m_button before it takes the
    // capture. The release made by LeavePress ends nothing either, as m_button is already None by
    // then.
    if (alive && m_button != Button::None && newCapture != GetHandle())
        EndPress(true);
}

void MJControlBase::OnCancelMode()
{
    MJWndAlive alive(*this);
    MJTypedWnd::OnCancelMode();
    if (alive)
        EndPress(true);
}

void MJControlBase::OnShowWindow(bool show, std::intptr_t reason)
{
    MJWndAlive alive(*this);
    MJTypedWnd::OnShowWindow(show, reason);
    if (alive && !show)
        EndPress(true);
}

void MJControlBase::OnDestroy()
{
    // Set before the press ends, so a cancel hook can ask IsDestroying and avoid work on a window
    // that is going.
    m_destroying = true;
    EndPress(true);
    // EndPress does nothing without a press, so auto-scroll is stopped here in that case too.
    StopAutoScroll();
    m_trackingMouse = false;
    MJTypedWnd::OnDestroy();
}

unsigned MJControlBase::OnGetDlgCode(unsigned, const MJMessage*)
{
    return m_dlgCode;
}

void MJControlBase::OnPaint()
{
    MJPaintDC dc(*this);
    // The window class has no background, so whatever Draw leaves unpainted keeps its old pixels.
    Draw(dc);
}

// Dispatch by button.

namespace
{

// Calls the hook of the button's kind: one member each for the left, middle
// and right buttons.
template <typename... Args>
void CallForButton(MJControlBase& control, MJControlBase::Button button,
                   void (MJControlBase::*left)(Args...), void (MJControlBase::*middle)(Args...),
                   void (MJControlBase::*right)(Args...), Args... args)
{
    // The member pointers name virtual functions, so each call reaches the derived class's
    // override. Nothing touches the control after the call, since the hook may have deleted it.
    switch (button)
    {
    case MJControlBase::Button::Left:
        return (control.*left)(args...);
    case MJControlBase::Button::Middle:
        return (control.*middle)(args...);
    case MJControlBase::Button::Right:
        return (control.*right)(args...);
    case MJControlBase::Button::None:
        return;
    }
}

} // namespace

void MJControlBase::CallDown(Button button, MJDrawPoint point, unsigned flags)
{
    // The hooks are protected, so their pointers are formed here in a member and handed to the
    // free function, which could not name them itself.
    CallForButton(*this, button, &MJControlBase::LeftMouseDown, &MJControlBase::MiddleMouseDown,
                  &MJControlBase::RightMouseDown, point, flags);
}

void MJControlBase::CallClick(Button button, MJDrawPoint point, unsigned flags)
{
    CallForButton(*this, button, &MJControlBase::LeftMouseClick, &MJControlBase::MiddleMouseClick,
                  &MJControlBase::RightMouseClick, point, flags);
}

void MJControlBase::CallDClick(Button button, MJDrawPoint point, unsigned flags)
{
    CallForButton(*this, button, &MJControlBase::LeftMouseDClick, &MJControlBase::MiddleMouseDClick,
                  &MJControlBase::RightMouseDClick, point, flags);
}

void MJControlBase::CallBegin(Button button, MJDrawPoint point, unsigned flags)
{
    CallForButton(*this, button, &MJControlBase::BeginLeftDrag, &MJControlBase::BeginMiddleDrag,
                  &MJControlBase::BeginRightDrag, point, flags);
}

void MJControlBase::CallUpdate(Button button, MJDrawPoint point, unsigned flags)
{
    CallForButton(*this, button, &MJControlBase::UpdateLeftDrag, &MJControlBase::UpdateMiddleDrag,
                  &MJControlBase::UpdateRightDrag, point, flags);
}

void MJControlBase::CallEnd(Button button, MJDrawPoint point, unsigned flags)
{
    CallForButton(*this, button, &MJControlBase::EndLeftDrag, &MJControlBase::EndMiddleDrag,
                  &MJControlBase::EndRightDrag, point, flags);
}

void MJControlBase::CallCancel(Button button)
{
    // The cancel hooks take no arguments, so the template's argument list is empty here.
    CallForButton(*this, button, &MJControlBase::CancelLeftDrag, &MJControlBase::CancelMiddleDrag,
                  &MJControlBase::CancelRightDrag);
}

// The hooks' defaults.

void MJControlBase::LeftMouseDown(MJDrawPoint, unsigned) {}
// The defaults have empty bodies rather than being pure virtual, so a control overrides only the
// hooks it needs.
void MJControlBase::LeftMouseClick(MJDrawPoint, unsigned) {}
void MJControlBase::LeftMouseDClick(MJDrawPoint, unsigned) {}
void MJControlBase::BeginLeftDrag(MJDrawPoint, unsigned) {}
void MJControlBase::UpdateLeftDrag(MJDrawPoint, unsigned) {}
void MJControlBase::EndLeftDrag(MJDrawPoint, unsigned) {}
void MJControlBase::CancelLeftDrag() {}
void MJControlBase::MiddleMouseDown(MJDrawPoint, unsigned) {}
void MJControlBase::MiddleMouseClick(MJDrawPoint, unsigned) {}
void MJControlBase::MiddleMouseDClick(MJDrawPoint, unsigned) {}
void MJControlBase::BeginMiddleDrag(MJDrawPoint, unsigned) {}
void MJControlBase::UpdateMiddleDrag(MJDrawPoint, unsigned) {}
void MJControlBase::EndMiddleDrag(MJDrawPoint, unsigned) {}
void MJControlBase::CancelMiddleDrag() {}
void MJControlBase::RightMouseDown(MJDrawPoint, unsigned) {}
void MJControlBase::RightMouseClick(MJDrawPoint, unsigned) {}
void MJControlBase::RightMouseDClick(MJDrawPoint, unsigned) {}
void MJControlBase::BeginRightDrag(MJDrawPoint, unsigned) {}
void MJControlBase::UpdateRightDrag(MJDrawPoint, unsigned) {}
void MJControlBase::EndRightDrag(MJDrawPoint, unsigned) {}
void MJControlBase::CancelRightDrag() {}
void MJControlBase::MouseMove(MJDrawPoint, unsigned) {}
bool MJControlBase::MouseWheel(int, MJDrawPoint, unsigned)
{
    // False makes OnMouseWheel pass the message on to the typed base handler.
    return false;
}
void MJControlBase::MouseHover(MJDrawPoint, unsigned) {}
void MJControlBase::MouseLeave() {}
void MJControlBase::Draw(MJDC&) {}
