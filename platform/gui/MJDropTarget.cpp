/*
 * Runs a drag inside the program as a modal loop and keeps the table saying which window has which
 * drop target. DoDragDrop starts one DragLoop, which reads messages until a release, a cancel or a
 * quit, and turns mouse and modifier changes into enter, scroll, over, leave and drop calls on the
 * registered target. Those calls run program code that may destroy windows or revoke targets, so
 * the loop remembers a window handle and looks window and target up again around the calls. A
 * target's answer is masked with the effects the source allows, and the last one decides whether a
 * release drops or just leaves.
 */
#include "platform/gui/MJDropTarget.h"

#include <memory>
#include <unordered_map>

#include "platform/gui/MJDataObject.h"
#include "platform/gui/MJDataSource.h"
#include "platform/gui/MJInput.h"
#include "platform/gui/MJMessageQueue.h"
#include "platform/gui/MJVirtualKeys.h"
#include "platform/gui/MJWindowManager.h"
#include "platform/gui/MJWnd.h"

namespace
{
// Keyed by window handle, so a window has at most one target. The pointers are not owned: a target
// takes its own entry out through Revoke.
std::unordered_map<MJWindowHandle, MJDropTarget*>& Registry()
{
    static std::unordered_map<MJWindowHandle, MJDropTarget*> registry;
    return registry;
}

// True for as long as DoDragDrop runs; it refuses a second drag started from a handler or a
// dispatched message.
bool g_dragging = false;

constexpr const char* TrackerClass = "MJDragTracker";
constexpr unsigned MouseButtons = MJDropKeys::LButton | MJDropKeys::RButton | MJDropKeys::MButton;

// The live state of the mouse and keys. Alt is asked for separately and added to the mouse keys.
unsigned CurrentKeys()
{
    unsigned keys = MJInput::GetMouseKeys();
    if (MJInput::IsKeyDown(MJVK::Menu))
        keys |= MJDropKeys::Alt;
    return keys;
}

// One drag, from the press to the drop or the cancel.
class DragLoop
{
public:
    DragLoop(MJDataSource& source, unsigned allowed, unsigned keys)
        : m_data(source), m_allowed(allowed), m_keys(keys)
    {
        // Left wins over right, and right over middle. With left and right both held at the start
        // this is a left drag, and right is the button that cancels; a middle drag is cancelled by
        // either of the others.
        m_dropButton = (keys & MJDropKeys::LButton)   ? MJDropKeys::LButton
                       : (keys & MJDropKeys::RButton) ? MJDropKeys::RButton
                                                      : MJDropKeys::MButton;
        m_cancelButtons = (MJDropKeys::LButton | MJDropKeys::RButton) & ~m_dropButton;
    }

    unsigned Run()
    {
        MJWindowClass trackerClass;
        trackerClass.name = TrackerClass;
        MJWindowManager::RegisterClass(trackerClass);
        // The capture needs a window; a hidden one of our own keeps every
        // mouse message of the drag away from the program's windows.
        if (!m_tracker.CreateEx(0, TrackerClass, "", MJWS::Popup, MJDrawRect(0, 0, 1, 1), nullptr))
            return MJDropEffect::None;
        // Saved before the first Track, which sets a drag cursor; EndTracking puts this one back.
        m_oldCursor = MJWindowManager::GetCursor();
        MJWindowManager::SetCapture(&m_tracker);
        m_point = MJWindowManager::GetCursorPos();
        // The target already under the pointer gets its enter call now, without waiting for a
        // move.
        Track(m_point);

        unsigned result = MJDropEffect::None;
        for (;;)
        {
            // Checked before each message: if something else took the capture, the mouse no longer
            // reports here and the release could be missed, so the drag ends with no effect.
            if (MJWindowManager::GetCapture() != &m_tracker)
            {
                Cancel();
                break;
            }
            MJMessage msg;
            if (!MJMessageQueue::GetMessage(msg))
            {
                // The loops outside end too.
                MJMessageQueue::PostQuitMessage(static_cast<int>(msg.param));
                Cancel();
                break;
            }
            if (Handle(msg, result))
                break;
        }
        // The capture goes back before its window is destroyed. After a drop this does nothing, as
        // Drop has already ended the tracking.
        EndTracking();
        m_tracker.DestroyWindow();
        return result;
    }

private:
    // True when the drag ended (result set).
    bool Handle(MJMessage& msg, unsigned& result)
    {
        if (MJMsg::IsMouse(msg.message) || MJMsg::IsNcMouse(msg.message))
        {
            MJWnd* w = msg.GetWindow();
            MJDrawPoint screen = msg.point;
            // Non-client messages keep this live state and use their point as a screen point;
            // client messages replace both below.
            unsigned keys = CurrentKeys();
            if (MJMsg::IsMouse(msg.message))
            {
                if (!w)
                    return false;
                screen = w->ClientToScreen(msg.point);
                // The state when the message was made, not now.
                keys = (static_cast<unsigned>(msg.param) &
                        (MouseButtons | MJDropKeys::Shift | MJDropKeys::Control)) |
                       (m_keys & MJDropKeys::Alt);
            }
            bool press = msg.message == MJMsg::LButtonDown || msg.message == MJMsg::RButtonDown ||
                         msg.message == MJMsg::NcLButtonDown || msg.message == MJMsg::NcRButtonDown;
            // The press itself must come during the drag: in a left drag, a right press arrives
            // with both bits set and cancels, while a right button held since the start does not.
            if (press && (keys & m_cancelButtons))
            {
                Cancel();
                result = MJDropEffect::None;
                return true;
            }
            unsigned modifiers = MJDropKeys::Shift | MJDropKeys::Control | MJDropKeys::Alt;
            // Only a move or a change of Shift, Control or Alt asks the target again; a change of
            // buttons alone does not.
            bool changed = !(screen == m_point) || (keys & modifiers) != (m_keys & modifiers);
            // Any mouse message that shows the drag's button up ends the drag, not just its
            // button-up message.
            if (!(keys & m_dropButton))
            {
                if (changed)
                {
                    // Over the final place with the button still held, then the drop.
                    m_keys = keys | m_dropButton;
                    Track(screen);
                }
                // OnDrop sees the button already released, unlike the enter and over calls before
                // it.
                m_keys = keys;
                result = Drop();
                return true;
            }
            m_keys = keys;
            if (changed)
                Track(screen);
            return false;
        }
        if (MJMsg::IsKey(msg.message))
        {
            bool down = msg.message == MJMsg::KeyDown || msg.message == MJMsg::SysKeyDown;
            bool up = msg.message == MJMsg::KeyUp || msg.message == MJMsg::SysKeyUp;
            if (down && msg.param == MJVK::Escape)
            {
                Cancel();
                result = MJDropEffect::None;
                return true;
            }
            unsigned bit = msg.param == MJVK::Shift     ? MJDropKeys::Shift
                           : msg.param == MJVK::Control ? MJDropKeys::Control
                           : msg.param == MJVK::Menu    ? MJDropKeys::Alt
                                                        : 0;
            if (bit && (down || up))
            {
                unsigned keys = down ? (m_keys | bit) : (m_keys & ~bit);
                // A held key repeats its key-down message; only a real change reaches the target,
                // which may then answer with another effect though the mouse is still.
                if (keys != m_keys)
                {
                    m_keys = keys;
                    Track(m_point);
                }
            }
            // Other keys do nothing during a drag.
            return false;
        }
        // Everything else, such as painting and timers, goes on during the drag, so program code
        // can run between two calls of Track.
        MJMessageQueue::TranslateMessage(msg);
        MJMessageQueue::DispatchMessage(msg);
        return false;
    }

    // The window with a target under the point: the window there or its
    // nearest ancestor that has one.
    static MJWnd* TargetWindowAt(MJDrawPoint screen)
    {
        for (MJWnd* w = MJWindowManager::WindowFromPoint(screen); w; w = w->GetParentWindow())
        {
            if (MJDropTarget::FromWindow(w))
                return w;
        }
        return nullptr;
    }

    MJWnd* CurrentWindow() const { return MJWnd::FromHandle(m_window); }

    // The state is cleared before the call, so whatever the handler does, the loop no longer
    // counts the window as entered. A window that has gone, or has no target now, gets no call.
    void Leave()
    {
        MJWnd* w = CurrentWindow();
        MJDropTarget* t = MJDropTarget::FromWindow(w);
        m_window = 0;
        m_target = nullptr;
        m_effect = MJDropEffect::None;
        if (w && t)
            t->OnDragLeave(*w);
    }

    // Moves the drag to a screen point: a change of window or target gives a leave and then an
    // enter, the same pair gives a scroll or over call. With no target under the point the effect
    // falls back to none.
    void Track(MJDrawPoint screen)
    {
        m_point = screen;
        MJWnd* w = TargetWindowAt(screen);
        MJDropTarget* t = MJDropTarget::FromWindow(w);
        MJWnd* current = CurrentWindow();
        if (w != current || t != m_target || !MJDropTarget::FromWindow(current))
        {
            MJWindowHandle handle = w ? w->GetHandle() : 0;
            Leave();
            // The leave may have destroyed the window or revoked its target.
            w = MJWnd::FromHandle(handle);
            t = MJDropTarget::FromWindow(w);
            if (w && t)
            {
                m_window = handle;
                m_target = t;
                m_effect =
                    t->OnDragEnter(*w, m_data, m_keys, w->ScreenToClient(screen)) & m_allowed;
            }
        }
        else if (w && t)
        {
            MJDrawPoint client = w->ScreenToClient(screen);
            // Scrolling comes first, and an answer with the Scroll bit takes the place of the over
            // call. Otherwise the window and target are looked up again, since the scroll call may
            // have removed them.
            unsigned scroll = t->OnDragScroll(*w, m_keys, client);
            if (scroll & MJDropEffect::Scroll)
                m_effect = scroll & m_allowed;
            else if ((w = CurrentWindow()) != nullptr && MJDropTarget::FromWindow(w) == t)
                m_effect = t->OnDragOver(*w, m_data, m_keys, client) & m_allowed;
            else
                m_effect = MJDropEffect::None;
        }
        MJWindowManager::SetCursor(m_effect == MJDropEffect::None ? MJStandardCursor::No
                                                                  : MJStandardCursor::Arrow);
    }

    unsigned Drop()
    {
        MJWnd* w = CurrentWindow();
        MJDropTarget* t = MJDropTarget::FromWindow(w);
        if (!w || !t || t != m_target)
            return MJDropEffect::None;
        // A target that refused the data gets a leave in place of a drop.
        if (m_effect == MJDropEffect::None)
        {
            Leave();
            return MJDropEffect::None;
        }
        // Kept aside because the state is cleared before OnDrop, which may run for long and pump
        // messages of its own.
        unsigned effect = m_effect;
        m_window = 0;
        m_target = nullptr;
        m_effect = MJDropEffect::None;
        // The drop may ask the user (a menu of move or copy): the mouse and
        // the cursor are free again first.
        EndTracking();
        return t->OnDrop(*w, m_data, effect, m_allowed, m_keys, w->ScreenToClient(m_point)) &
               m_allowed;
    }

    void Cancel() { Leave(); }

    // Works once: a second call must not change a cursor or capture that the drop handler has set
    // since.
    void EndTracking()
    {
        if (!m_tracking)
            return;
        m_tracking = false;
        if (MJWindowManager::GetCapture() == &m_tracker)
            MJWindowManager::ReleaseCapture();
        MJWindowManager::SetCursor(m_oldCursor);
    }

    MJDataObject m_data;
    unsigned m_allowed;
    // The state last taken from the messages. Alt is kept up to date by key messages, as client
    // mouse messages don't carry it.
    unsigned m_keys;
    unsigned m_dropButton = MJDropKeys::LButton;
    unsigned m_cancelButtons = 0;
    MJWnd m_tracker;
    bool m_tracking = true;
    MJCursor m_oldCursor;
    MJDrawPoint m_point;
    MJWindowHandle m_window = 0;
    // Only compared with what the registry gives, never called through, so it may outlive its
    // target.
    MJDropTarget* m_target = nullptr;
    unsigned m_effect = MJDropEffect::None;
};
} // namespace

MJDropTarget::~MJDropTarget()
{
    // Without this the registry would keep a pointer to a destroyed target.
    Revoke();
}

bool MJDropTarget::Register(MJWnd* window)
{
    if (!window || !window->IsWindow())
        return false;
    auto& registry = Registry();
    // Registrations of windows that have gone end here.
    for (auto it = registry.begin(); it != registry.end();)
    {
        if (!MJWnd::FromHandle(it->first))
        {
            // A target whose window has gone becomes free again, so it can be registered anew
            // without a Revoke.
            if (it->second->m_window == it->first)
                it->second->m_window = 0;
            it = registry.erase(it);
        }
        else
            ++it;
    }
    // One window per target and one target per window: a second registration fails and leaves the
    // first in place.
    if (GetWindow() || registry.count(window->GetHandle()))
        return false;
    m_window = window->GetHandle();
    registry[m_window] = this;
    return true;
}

void MJDropTarget::Revoke()
{
    if (!m_window)
        return;
    auto& registry = Registry();
    auto found = registry.find(m_window);
    // Takes out only this target's own entry.
    if (found != registry.end() && found->second == this)
        registry.erase(found);
    m_window = 0;
}

MJWnd* MJDropTarget::GetWindow() const
{
    return MJWnd::FromHandle(m_window);
}

unsigned MJDropTarget::OnDragEnter(MJWnd& window, MJDataObject& data, unsigned keyState,
                                   MJDrawPoint point)
{
    // Entering is answered like a move, so one answer serves for both.
    return OnDragOver(window, data, keyState, point);
}

unsigned MJDropTarget::OnDragOver(MJWnd&, MJDataObject&, unsigned, MJDrawPoint)
{
    return MJDropEffect::None;
}

unsigned MJDropTarget::OnDragScroll(MJWnd&, unsigned, MJDrawPoint)
{
    // Without the Scroll bit, Track goes on to OnDragOver.
    return MJDropEffect::None;
}

void MJDropTarget::OnDragLeave(MJWnd&) {}

unsigned MJDropTarget::OnDrop(MJWnd&, MJDataObject&, unsigned, unsigned, unsigned, MJDrawPoint)
{
    return MJDropEffect::None;
}

// Accepts null and windows not created or already destroyed, so the drag loop can pass on the
// result of a lookup unchecked.
MJDropTarget* MJDropTarget::FromWindow(const MJWnd* window)
{
    if (!window || !window->IsWindow())
        return nullptr;
    auto& registry = Registry();
    auto found = registry.find(window->GetHandle());
    return found == registry.end() ? nullptr : found->second;
}

bool MJDropTarget::IsDragging()
{
    return g_dragging;
}

// Returns only when the drag is over, with the effect the target's OnDrop reported within the
// allowed ones, or none if it was cancelled or refused.
unsigned MJDataSource::DoDragDrop(unsigned allowedEffects)
{
    unsigned keys = CurrentKeys();
    // A drag follows a held button; one drag at a time. A source the clipboard
    // holds is not dragged: the clipboard may delete it while the drag runs.
    if (g_dragging || !(keys & MouseButtons) || GetClipboardOwner() == this)
        return MJDropEffect::None;
    // Clears the flag on every way out, an exception from a handler included. Declared before the
    // loop, it is destroyed after it, so the flag covers the loop's whole life.
    struct Running
    {
        Running() { g_dragging = true; }
        ~Running() { g_dragging = false; }
    } running;
    DragLoop loop(*this, allowedEffects, keys);
    return loop.Run();
}
