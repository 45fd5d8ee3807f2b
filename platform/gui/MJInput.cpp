/*
 * Turns mouse and keyboard calls into queued input records, and later turns each record into a
 * window message. The input calls update the live key state and cursor position first, then Queue
 * stores a snapshot and posts it. MJGuiResolveInput picks the target window, the message code and
 * the coordinates for a record, and may call window handlers as it does so. One InputState holds
 * the keys, the last press for double clicks, the mouse tracking and the settings. It keeps two
 * key tables, because input may already have changed the live one while older records still wait.
 */
#include "platform/gui/MJInput.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "platform/draw/MJSystemTables.h"
#include "platform/gui/MJGuiInternal.h"
#include "platform/gui/MJVirtualKeys.h"
#include "platform/os/MJOSClock.h"
#include "platform/os/MJOSThread.h"

namespace
{
struct InputState
{
    // The live state, changed as soon as a press or release is reported and before its record is
    // queued.
    std::array<bool, 256> keys{};
    // As of the key messages taken from the queue (GetKeyState): a handler
    // sees the keys as they were when its message was made, even when later
    // input already waits in the queue.
    std::array<bool, 256> queuedKeys{};
    // Alt went down and another key was pressed before it came up.
    bool altCombined = false;
    // In milliseconds, the greatest gap between two presses that still make a double click.
    std::uint32_t doubleClickTime = 500;
    int keyboardDelay = 1;
    int keyboardSpeed = 31;
    // The last press, for double clicks.
    bool havePress = false;
    MJMouseButton pressButton = MJMouseButton::Left;
    // Kept as a handle rather than a pointer, so it can be compared after the window is gone.
    MJWindowHandle pressWindow = 0;
    bool pressClient = false;
    // On the desktop's clock when pressStamped, else on ours.
    bool pressStamped = false;
    std::uint32_t pressTime = 0;
    MJDrawPoint pressPoint;
    // Mouse tracking.
    MJWindowHandle tracked = 0;
    bool trackLeave = false;
    bool trackHover = false;
    std::uint32_t hoverTime = 400;
    // Zero when no hover wait is running.
    unsigned hoverTimer = 0;
    MJDrawPoint hoverOrigin;
};

// Reset assigns a new value to this same object, so references taken from here stay valid.
InputState& State()
{
    static InputState state;
    return state;
}

unsigned ButtonKey(MJMouseButton button)
{
    switch (button)
    {
    case MJMouseButton::Left:
        return MJVK::LButton;
    case MJMouseButton::Right:
        return MJVK::RButton;
    default:
        return MJVK::MButton;
    }
}

// Folds the left and right variants of Shift, Control and Alt into the general key, so the key
// tables have one entry for both sides. Other codes are cut to their low byte: 0x141 becomes 0x41.
unsigned NormaliseKey(unsigned vk)
{
    switch (vk)
    {
    case MJVK::LShift:
    case MJVK::RShift:
        return MJVK::Shift;
    case MJVK::LControl:
    case MJVK::RControl:
        return MJVK::Control;
    case MJVK::LMenu:
    case MJVK::RMenu:
        return MJVK::Menu;
    default:
        return vk & 0xFF;
    }
}

// Reads the live table without folding left and right keys, so callers pass the general codes such
// as MJVK::Shift.
bool Down(unsigned vk)
{
    return State().keys[vk & 0xFF];
}

// Calls the window's handler at once and returns its answer. A window of another thread is not
// called: a hit test on it counts as client area and other messages answer 0. The handler may
// destroy the window, so callers that go on using it hold an MJWndAlive.
std::intptr_t SendAt(MJWnd& w, unsigned message, std::uintptr_t param, std::intptr_t data,
                     MJDrawPoint point)
{
    if (MJGuiAccess::ThreadOf(w) != MJOSThread::GetCurrentThreadId())
        return message == MJMsg::NcHitTest ? MJHitClient : 0;
    MJMessage m;
    m.window = w.GetHandle();
    m.message = message;
    m.param = param;
    m.data = data;
    m.point = point;
    m.time = MJOSClock::GetMilliseconds();
    m.cursor = MJGui().cursorPos;
    return MJGuiAccess::Dispatch(w, m);
}

// Puts a finished message in the queue of the window's own thread, or drops it when that thread
// has no queue. The point is stored as given, so the caller converts it to the coordinates the
// message needs.
void Post(MJWnd& w, unsigned message, std::uintptr_t param, std::intptr_t data, MJDrawPoint point,
          std::uint32_t character = 0)
{
    std::shared_ptr<MJGuiQueue> q = MJGuiFindQueue(MJGuiAccess::ThreadOf(w));
    if (!q)
        return;
    MJMessage m;
    m.window = w.GetHandle();
    m.message = message;
    m.param = param;
    m.data = data;
    m.point = point;
    m.time = MJOSClock::GetMilliseconds();
    m.cursor = MJGui().cursorPos;
    m.character = character;
    MJGuiPostInput(*q, m);
}

// Whether the window or one of its ancestors is disabled: it takes no input.
bool InDisabled(const MJWnd& w)
{
    for (const MJWnd* p = &w; p; p = p->GetParentWindow())
        if (!p->IsWindowEnabled())
            return true;
    return false;
}

// The window the mouse is over, with the hit-test code; the capture wins. A
// disabled top-level window answers MJHitError without being asked.
MJWnd* MouseTarget(MJDrawPoint screen, int& hit)
{
    MJGuiState& s = MJGui();
    if (s.capture)
    {
        // No hit test is made under capture, so the answer is client area even when the pointer is
        // outside the window.
        hit = MJHitClient;
        return s.capture;
    }
    MJWnd* w = MJWindowManager::WindowFromPoint(screen);
    if (w && InDisabled(*w))
    {
        hit = MJHitError;
        return w->GetTopLevelWindow();
    }
    while (w)
    {
        // The hit-test handler can destroy the window, so this is checked before the hit code or
        // the parent is used.
        MJWndAlive alive(*w);
        hit = static_cast<int>(SendAt(*w, MJMsg::NcHitTest, 0, 0, screen));
        if (!alive)
            return nullptr;
        if (hit != MJHitTransparent)
            return w;
        // A transparent part passes the mouse on to the parent.
        w = w->GetParentWindow();
    }
    return nullptr;
}

// Ends the tracking once the pointer is no longer over the tracked window's client area. A child
// window on top of it, or its own frame, counts as outside. Both leave and hover tracking end
// here, so a window that wants them again must call TrackMouse again.
void CheckLeave(MJDrawPoint screen)
{
    InputState& st = State();
    if (!st.tracked)
        return;
    MJWnd* tracked = MJWnd::FromHandle(st.tracked);
    // The window is gone, so nobody is left to receive the leave. A hover timer still running
    // finds no tracked window in HoverDue and ends there.
    if (!tracked)
    {
        st.tracked = 0;
        return;
    }
    bool over = MJWindowManager::WindowFromPoint(screen) == tracked &&
                tracked->ClientToScreen(tracked->GetClientRect()).Contains(screen);
    if (over)
        return;
    if (st.trackLeave)
        Post(*tracked, MJMsg::MouseLeave, 0, 0, {});
    if (st.hoverTimer)
        MJMessageQueue::KillTimer(nullptr, st.hoverTimer);
    st.tracked = 0;
    st.trackLeave = false;
    st.trackHover = false;
    st.hoverTimer = 0;
}

void StartHoverTimer();

// Runs when the pointer has rested long enough. The timer is killed first because a hover is
// reported once for each request.
void HoverDue(MJWindowHandle, unsigned id, std::uint32_t)
{
    InputState& st = State();
    MJMessageQueue::KillTimer(nullptr, id);
    // A late call from a timer that has since been replaced must not end the current wait.
    if (id != st.hoverTimer)
        return;
    st.hoverTimer = 0;
    MJWnd* tracked = MJWnd::FromHandle(st.tracked);
    if (!tracked || !st.trackHover)
        return;
    st.trackHover = false;
    Post(*tracked, MJMsg::MouseHover, MJInput::GetMouseKeys(), 0,
         tracked->ScreenToClient(MJGui().cursorPos));
    // A pending leave request keeps the window tracked after its hover has been reported.
    if (!st.trackLeave)
        st.tracked = 0;
}

// Starts the wait afresh from the present cursor position, replacing a wait already running so
// that at most one timer is live.
void StartHoverTimer()
{
    InputState& st = State();
    if (st.hoverTimer)
        MJMessageQueue::KillTimer(nullptr, st.hoverTimer);
    st.hoverOrigin = MJGui().cursorPos;
    st.hoverTimer = MJMessageQueue::SetTimer(nullptr, 0, st.hoverTime, HoverDue);
}

// Records time, cursor and held keys at the moment of input, since the record may be resolved much
// later. Callers must update the key table and the cursor first: a left press then carries LButton
// among its mouse keys, and its release does not.
void Queue(MJGuiInput input)
{
    input.time = MJOSClock::GetMilliseconds();
    input.cursor = MJGui().cursorPos;
    input.mouseKeys = MJInput::GetMouseKeys();
    MJGuiPostInput(MJGuiCurrentQueue(), std::move(input));
}

void MoveTo(MJDrawPoint screen)
{
    MJGuiState& s = MJGui();
    // Set before the rest because StartHoverTimer and Queue read the position from here.
    s.cursorPos = screen;
    CheckLeave(screen);
    InputState& st = State();
    // Small movements around hoverOrigin let the wait run on; a larger one starts it again from
    // the new position.
    if (st.trackHover && st.hoverTimer)
    {
        int cx = MJGetSystemMetric(MJSysMetric::CxDoubleClk);
        if (std::abs(screen.x - st.hoverOrigin.x) > cx / 2 ||
            std::abs(screen.y - st.hoverOrigin.y) > cx / 2)
            StartHoverTimer();
    }
    MJGuiInput move;
    move.kind = MJGuiInput::Kind::Move;
    Queue(move);
}

// Relies on the order of the message codes: for each button, release is one above press and double
// click two above. A right release is RButtonDown + 1. Outside the client area the code is shifted
// by the distance from LButtonDown to NcLButtonDown, so the non-client codes must keep the same
// order.
unsigned ButtonMessage(MJMouseButton button, bool down, bool doubleClick, bool client)
{
    unsigned base = button == MJMouseButton::Left    ? MJMsg::LButtonDown
                    : button == MJMouseButton::Right ? MJMsg::RButtonDown
                                                     : MJMsg::MButtonDown;
    unsigned offset = down ? (doubleClick ? 2u : 0u) : 1u;
    unsigned message = base + offset;
    if (!client)
        message = message - MJMsg::LButtonDown + MJMsg::NcLButtonDown;
    return message;
}

// Whether the window lies in a document window of a multiple-document area
// that is not the area's active one: a click there activates it.
bool InInactiveDocument(const MJWnd& window)
{
    // The nearest document window decides, and its parent is asked which document is active. A
    // window outside any document area gives false.
    for (const MJWnd* w = &window; w; w = w->GetParentWindow())
        if ((w->GetExStyle() & MJWSEx::MdiChild) && w->GetParentWindow())
            return w->GetParentWindow()->SendMessage(MJMsg::MDIGetActive) !=
                   static_cast<std::intptr_t>(w->GetHandle());
    return false;
}

void Button(MJMouseButton button, bool down, MJDrawPoint screen, bool stamped = false,
            std::uint32_t stamp = 0)
{
    MJGuiState& s = MJGui();
    // A press at a new place is preceded by a move record, so leave and hover tracking also see
    // the new position.
    if (!(s.cursorPos == screen))
        MoveTo(screen);
    // Must come before Queue, which copies the held buttons into the record.
    State().keys[ButtonKey(button)] = down;
    MJGuiInput press;
    press.kind = MJGuiInput::Kind::Button;
    press.button = button;
    press.down = down;
    press.stamped = stamped;
    press.stamp = stamp;
    Queue(press);
}

// Takes time and cursor from the record, not from the present, so a message that waited still
// tells when and where the input happened.
MJMessage Made(const MJGuiInput& input, MJWnd& target, unsigned message, std::uintptr_t param,
               std::intptr_t data, MJDrawPoint point)
{
    MJMessage m;
    m.window = target.GetHandle();
    m.message = message;
    m.param = param;
    m.data = data;
    m.point = point;
    m.time = input.time;
    m.cursor = input.cursor;
    m.character = input.character;
    return m;
}

// The target is chosen when the record is taken, so it depends on the windows and the capture of
// that moment. False means that the move yields no message.
bool ResolveMove(const MJGuiInput& input, MJMessage& out)
{
    MJGuiState& s = MJGui();
    MJDrawPoint screen = input.cursor;
    int hit = MJHitNowhere;
    MJWnd* target = MouseTarget(screen, hit);
    if (!target)
        return false;
    MJWndAlive alive(*target);
    if (hit == MJHitError)
    {
        // Over a disabled window: only the cursor is set.
        SendAt(*target, MJMsg::SetCursor, static_cast<std::uintptr_t>(hit) & 0xFFFF,
               MJMsg::MouseMove, screen);
        return false;
    }
    // While the mouse is captured, no SetCursor message is sent.
    if (!s.capture)
        SendAt(*target, MJMsg::SetCursor, static_cast<std::uintptr_t>(hit), MJMsg::MouseMove,
               screen);
    if (!alive)
        return false;
    // A client message carries the held keys and client coordinates; a non-client one carries the
    // hit code and screen coordinates.
    if (hit == MJHitClient)
        out = Made(input, *target, MJMsg::MouseMove, input.mouseKeys, 0,
                   target->ScreenToClient(screen));
    else
        out = Made(input, *target, MJMsg::NcMouseMove, static_cast<std::uintptr_t>(hit), 0, screen);
    return true;
}

// A press goes through activation, then the cursor message, then the double-click test, and either
// of the first two can end it. A release skips all three and leaves the stored press as it is.
bool ResolveButton(const MJGuiInput& input, MJMessage& out)
{
    MJGuiState& s = MJGui();
    MJDrawPoint screen = input.cursor;
    MJMouseButton button = input.button;
    bool down = input.down;
    int hit = MJHitNowhere;
    MJWnd* target = MouseTarget(screen, hit);
    if (!target)
        return false;
    MJWndAlive alive(*target);
    if (hit == MJHitError)
    {
        // A disabled window takes no click: a press brings up the window it
        // waits for instead (see MJMsg::SetCursor).
        SendAt(*target, MJMsg::SetCursor, static_cast<std::uintptr_t>(hit) & 0xFFFF,
               down ? ButtonMessage(button, true, false, true)
                    : ButtonMessage(button, false, false, true),
               screen);
        // Forgotten so that the next press cannot pair with one made before this click was
        // refused.
        State().havePress = false;
        return false;
    }
    MJWindowHandle h = target->GetHandle();
    bool client = hit == MJHitClient;
    bool doubleClick = false;
    if (down)
    {
        // A captured press neither activates a window nor sends SetCursor.
        if (!s.capture)
        {
            MJWnd* top = target->GetTopLevelWindow();
            // The window is asked only if its top-level window or its document is not active yet.
            // A top-level window with NoActivate is never activated by this path.
            if ((top != s.active || InInactiveDocument(*target)) &&
                !(top->GetExStyle() & MJWSEx::NoActivate))
            {
                std::intptr_t answer =
                    SendAt(*target, MJMsg::MouseActivate, static_cast<std::uintptr_t>(hit),
                           top->GetHandle(), screen);
                // The MouseActivate handler may have destroyed the target, and so may the
                // activation below, hence a check after each.
                if (!alive)
                    return false;
                if (answer == MJMouseActivateActivate || answer == MJMouseActivateActivateAndEat)
                    MJGuiActivate(target->GetTopLevelWindow(), MJActivateClickActive);
                if (!alive)
                    return false;
                // An eating answer swallows the press: the window may have been activated, but it
                // gets no button message, and the press cannot begin a double click.
                if (answer == MJMouseActivateActivateAndEat ||
                    answer == MJMouseActivateNoActivateAndEat)
                {
                    State().havePress = false;
                    return false;
                }
            }
            SendAt(*target, MJMsg::SetCursor, static_cast<std::uintptr_t>(hit),
                   ButtonMessage(button, true, false, true), screen);
            if (!alive)
                return false;
        }
        InputState& st = State();
        // Two presses are compared on one clock: the desktop's when it told
        // when they happened.
        const std::uint32_t now = input.stamped ? input.stamp : input.time;
        int cx = MJGetSystemMetric(MJSysMetric::CxDoubleClk);
        int cy = MJGetSystemMetric(MJSysMetric::CyDoubleClk);
        const MJWindowClass* cls = target->GetClass();
        // Outside the client area double clicks are always recognised; inside, only when the
        // window class asks for them with DblClks.
        bool wantsDouble = !client || (cls && (cls->style & MJCS::DblClks));
        // The second press must match the first in button, window, area and clock. The unsigned
        // difference survives a wrap of the clock: 0x00000005 - 0xFFFFFFF0 is 21 ms. A width of 4
        // allows 2 pixels to either side. Three quick presses give a press, a double click and a
        // press.
        doubleClick = wantsDouble && st.havePress && st.pressButton == button &&
                      st.pressWindow == h && st.pressClient == client &&
                      st.pressStamped == input.stamped &&
                      now - st.pressTime <= st.doubleClickTime &&
                      std::abs(screen.x - st.pressPoint.x) <= cx / 2 &&
                      std::abs(screen.y - st.pressPoint.y) <= cy / 2;
        // A double click is not the first click of the next one.
        st.havePress = !doubleClick;
        st.pressButton = button;
        st.pressWindow = h;
        st.pressClient = client;
        st.pressStamped = input.stamped;
        st.pressTime = now;
        st.pressPoint = screen;
    }
    if (client)
        out = Made(input, *target, ButtonMessage(button, down, doubleClick, true), input.mouseKeys,
                   0, target->ScreenToClient(screen));
    else
        out = Made(input, *target, ButtonMessage(button, down, doubleClick, false),
                   static_cast<std::uintptr_t>(hit), 0, screen);
    return true;
}

// The wheel goes to the focused window, or else the active one, not to the window under the
// pointer. The point stays in screen coordinates.
bool ResolveWheel(const MJGuiInput& input, MJMessage& out)
{
    MJGuiState& s = MJGui();
    MJWnd* target = s.focus ? s.focus : s.active;
    if (!target || InDisabled(*target))
        return false;
    out = Made(input, *target, MJMsg::MouseWheel, input.mouseKeys, input.wheel, input.cursor);
    return true;
}

bool ResolveKey(const MJGuiInput& input, MJMessage& out)
{
    MJGuiState& s = MJGui();
    MJWnd* target = s.focus;
    bool noFocus = !target;
    if (!target)
        target = s.active;
    if (!target || InDisabled(*target))
    {
        // No message carries it: the key state follows at once.
        MJGuiKeyStateTaken(input.key, input.down);
        return false;
    }
    // Without a focused window the active one gets its keys as system keys, whether or not Alt is
    // held.
    bool sys = input.sysKey || noFocus;
    std::uint32_t data = input.keyData;
    // AltDown is added only when Alt takes part, so F10 alone, or a key sent for lack of focus, is
    // a system key without this flag.
    if (sys && input.alt)
        data |= MJKeyData::AltDown;
    unsigned message = input.down ? (sys ? MJMsg::SysKeyDown : MJMsg::KeyDown)
                                  : (sys ? MJMsg::SysKeyUp : MJMsg::KeyUp);
    out = Made(input, *target, message, input.key, static_cast<std::intptr_t>(data), {});
    return true;
}

} // namespace

bool MJGuiKeyInputWaits()
{
    MJGuiState& s = MJGui();
    // Only while a modal dialog is opening can a key be worth holding back; true then means that
    // ResolveKey would find no enabled window and drop it.
    if (s.modalDialogsOpening == 0)
        return false;
    MJWnd* target = s.focus ? s.focus : s.active;
    return !target || InDisabled(*target);
}

namespace
{
// The character a key makes on a United States layout.
std::uint32_t CharacterOf(unsigned vk)
{
    bool shift = Down(MJVK::Shift);
    bool ctrl = Down(MJVK::Control);
    bool alt = Down(MJVK::Menu);
    if (ctrl && alt)
        return 0;
    if (vk >= 'A' && vk <= 'Z')
    {
        // Control with a letter gives codes 1 to 26: Control+C is 'C' - 'A' + 1 = 3.
        if (ctrl)
            return vk - 'A' + 1;
        return shift ? vk : vk - 'A' + 'a';
    }
    if (ctrl)
        return 0;
    // The string is ordered by digit, so Shift+2 takes the entry at index 2, '@'.
    if (vk >= '0' && vk <= '9')
        return shift ? static_cast<std::uint32_t>(")!@#$%^&*("[vk - '0']) : vk;
    if (vk >= MJVK::Numpad0 && vk <= MJVK::Numpad0 + 9)
        return '0' + (vk - MJVK::Numpad0);
    switch (vk)
    {
    case MJVK::Space:
        return ' ';
    case MJVK::Return:
        return '\r';
    case MJVK::Escape:
        return 0x1B;
    case MJVK::Back:
        return 0x08;
    case MJVK::Tab:
        return '\t';
    case MJVK::OemSemicolon:
        return shift ? ':' : ';';
    case MJVK::OemPlus:
        return shift ? '+' : '=';
    case MJVK::OemComma:
        return shift ? '<' : ',';
    case MJVK::OemMinus:
        return shift ? '_' : '-';
    case MJVK::OemPeriod:
        return shift ? '>' : '.';
    case MJVK::OemSlash:
        return shift ? '?' : '/';
    case MJVK::OemTilde:
        return shift ? '~' : '`';
    case MJVK::OemOpenBracket:
        return shift ? '{' : '[';
    case MJVK::OemBackslash:
        return shift ? '|' : '\\';
    case MJVK::OemCloseBracket:
        return shift ? '}' : ']';
    case MJVK::OemQuote:
        return shift ? '"' : '\'';
    case MJVK::Multiply:
        return '*';
    case MJVK::Add:
        return '+';
    case MJVK::Subtract:
        return '-';
    case MJVK::Decimal:
        return '.';
    case MJVK::Divide:
        return '/';
    default:
        return 0;
    }
}

// Updates the live state, then queues a record that says whether the key counts as a system key.
// characterGiven keeps the caller's character, even 0, instead of deriving one from the layout.
void Key(unsigned virtualKey, bool down, bool characterGiven, std::uint32_t character)
{
    unsigned vk = NormaliseKey(virtualKey);
    InputState& st = State();
    bool wasDown = st.keys[vk];
    if (down && !characterGiven)
        character = CharacterOf(vk);
    st.keys[vk] = down;
    // Only the first press of Alt clears the mark; a repeat while it is held must not hide that
    // another key was used.
    if (vk == MJVK::Menu && down && !wasDown)
        st.altCombined = false;
    else if (vk != MJVK::Menu && down && Down(MJVK::Menu))
        st.altCombined = true;

    bool alt = Down(MJVK::Menu);
    bool ctrl = Down(MJVK::Control);
    MJGuiInput key;
    key.kind = MJGuiInput::Kind::Key;
    key.key = vk;
    key.down = down;
    key.character = down ? character : 0;
    // Releasing Alt is a system key only if Alt was used alone. After Alt down, F down, F up, Alt
    // up the mark is set, so a focused window gets a plain KeyUp for Alt. The table already shows
    // Alt as up here, which is why the general rule below cannot serve.
    if (vk == MJVK::Menu && !down)
        key.sysKey = !st.altCombined && !ctrl;
    else
        key.sysKey = (alt && !ctrl) || vk == MJVK::F10;
    // Alt counts for its own release too, although the table no longer shows it as down.
    key.alt = alt || vk == MJVK::Menu;
    std::uint32_t data = 1;
    // A press of a key that is already down is a repeat; a release always carries this flag.
    if (wasDown)
        data |= MJKeyData::PreviousState;
    if (!down)
        data |= MJKeyData::Transition | MJKeyData::PreviousState;
    key.keyData = data;
    Queue(key);
}

// The key and Shift state that type a character; false when no key does.
bool KeyForCharacter(std::uint32_t c, unsigned& vk, bool& shift)
{
    shift = false;
    if (c >= 'a' && c <= 'z')
    {
        vk = c - 'a' + 'A';
        return true;
    }
    if (c >= 'A' && c <= 'Z')
    {
        vk = c;
        shift = true;
        return true;
    }
    if (c >= '0' && c <= '9')
    {
        vk = c;
        return true;
    }
    static const char shifted[] = ")!@#$%^&*(";
    // The position in the string is the digit: '@' at index 2 gives key '2' with Shift.
    for (unsigned d = 0; d < 10; ++d)
        if (c == static_cast<unsigned char>(shifted[d]))
        {
            vk = '0' + d;
            shift = true;
            return true;
        }
    struct Pair
    {
        unsigned vk;
        char plain;
        char withShift;
    };
    static const Pair pairs[] = {
        {MJVK::Space, ' ', 0},
        {MJVK::OemSemicolon, ';', ':'},
        {MJVK::OemPlus, '=', '+'},
        {MJVK::OemComma, ',', '<'},
        {MJVK::OemMinus, '-', '_'},
        {MJVK::OemPeriod, '.', '>'},
        {MJVK::OemSlash, '/', '?'},
        {MJVK::OemTilde, '`', '~'},
        {MJVK::OemOpenBracket, '[', '{'},
        {MJVK::OemBackslash, '\\', '|'},
        {MJVK::OemCloseBracket, ']', '}'},
        {MJVK::OemQuote, '\'', '"'},
        {MJVK::Return, '\r', 0},
        {MJVK::Tab, '\t', 0},
    };
    for (const Pair& p : pairs)
    {
        if (c == static_cast<unsigned char>(p.plain))
        {
            vk = p.vk;
            return true;
        }
        // A zero withShift means that the key has no shifted character; without this test the code
        // 0 would match the Space entry.
        if (p.withShift && c == static_cast<unsigned char>(p.withShift))
        {
            vk = p.vk;
            shift = true;
            return true;
        }
    }
    // A line feed types Return as well, and the character derived from that key is a carriage
    // return.
    if (c == '\n')
    {
        vk = MJVK::Return;
        return true;
    }
    return false;
}

// One code point from UTF-8; a malformed byte reads as itself.
std::uint32_t NextCodePoint(std::string_view text, std::size_t& i)
{
    unsigned char b = static_cast<unsigned char>(text[i]);
    // The lead byte tells how many bytes follow. For C3 A9 one follows: C3 keeps its low five
    // bits, 3, and 3 << 6 | 0x29 is 0xE9. The index must be inside the text on entry.
    std::size_t extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
    // A plain byte, a stray continuation byte or a sequence cut off by the end of the text uses up
    // one byte.
    if (extra == 0 || i + extra >= text.size())
    {
        ++i;
        return b;
    }
    std::uint32_t c = b & (0x3Fu >> extra);
    for (std::size_t k = 1; k <= extra; ++k)
    {
        unsigned char n = static_cast<unsigned char>(text[i + k]);
        // Only the lead byte is used up, so the bytes after it are read again on their own.
        if ((n & 0xC0) != 0x80)
        {
            ++i;
            return b;
        }
        c = (c << 6) | (n & 0x3Fu);
    }
    i += extra + 1;
    return c;
}
} // namespace

// Moves the queued key state on when a key is taken. The live table has usually changed earlier,
// when the key was reported.
void MJGuiKeyStateTaken(unsigned key, bool down)
{
    State().queuedKeys[key & 0xFF] = down;
}

// True means that msg is filled in; false means that the input yields no message for a window.
// Mouse records can run window handlers during the call, so windows may change or vanish before it
// returns.
bool MJGuiResolveInput(const MJGuiInput& input, MJMessage& msg)
{
    switch (input.kind)
    {
    case MJGuiInput::Kind::Move:
        return ResolveMove(input, msg);
    case MJGuiInput::Kind::Button:
        return ResolveButton(input, msg);
    case MJGuiInput::Kind::Wheel:
        return ResolveWheel(input, msg);
    case MJGuiInput::Kind::Key:
        return ResolveKey(input, msg);
    default:
        msg = input.msg;
        return true;
    }
}

void MJInput::MouseMove(MJDrawPoint screen)
{
    MoveTo(screen);
}

void MJInput::MouseDown(MJMouseButton button, MJDrawPoint screen)
{
    Button(button, true, screen);
}

void MJInput::MouseUp(MJMouseButton button, MJDrawPoint screen)
{
    Button(button, false, screen);
}

// Gives the press the desktop's own time. A stamped press and an unstamped one never pair as a
// double click, because their clocks differ.
void MJGuiButtonInput(MJMouseButton button, bool down, MJDrawPoint screen, std::uint32_t stamp)
{
    Button(button, down, screen, true, stamp);
}

void MJInput::Click(MJMouseButton button, MJDrawPoint screen)
{
    MouseDown(button, screen);
    MouseUp(button, screen);
}

void MJInput::MouseWheel(int delta, MJDrawPoint screen)
{
    MJGuiState& s = MJGui();
    if (!(s.cursorPos == screen))
        MoveTo(screen);
    MJGuiInput wheel;
    wheel.kind = MJGuiInput::Kind::Wheel;
    wheel.wheel = delta;
    Queue(wheel);
}

void MJInput::KeyDown(unsigned virtualKey)
{
    Key(virtualKey, true, false, 0);
}

// The given character replaces the one from the built-in layout; 0 makes the key type nothing.
void MJInput::KeyDown(unsigned virtualKey, std::uint32_t character)
{
    Key(virtualKey, true, true, character);
}

void MJInput::KeyUp(unsigned virtualKey)
{
    Key(virtualKey, false, false, 0);
}

void MJInput::KeyPress(unsigned virtualKey)
{
    KeyDown(virtualKey);
    KeyUp(virtualKey);
}

void MJInput::TypeText(std::string_view text)
{
    for (std::size_t i = 0; i < text.size();)
    {
        std::uint32_t c = NextCodePoint(text, i);
        unsigned vk = 0;
        bool shift = false;
        // A character that no key types is sent as key 0 carrying the character itself.
        if (!KeyForCharacter(c, vk, shift))
        {
            Key(0, true, true, c);
            Key(0, false, false, 0);
            continue;
        }
        // A Shift that the caller already holds is neither pressed again nor released. Otherwise
        // 'A' becomes Shift down, A down, A up, Shift up.
        bool pressShift = shift && !IsKeyDown(MJVK::Shift);
        if (pressShift)
            KeyDown(MJVK::Shift);
        KeyDown(vk);
        KeyUp(vk);
        if (pressShift)
            KeyUp(MJVK::Shift);
    }
}

bool MJInput::IsKeyDown(unsigned virtualKey)
{
    unsigned vk = NormaliseKey(virtualKey);
    // With the buttons swapped, a question about the left button reads the entry of the right one,
    // and the other way round. GetMouseKeys and the queued messages do not swap.
    if (MJGetSystemMetric(MJSysMetric::SwapButton))
    {
        if (vk == MJVK::LButton)
            vk = MJVK::RButton;
        else if (vk == MJVK::RButton)
            vk = MJVK::LButton;
    }
    return Down(vk);
}

std::int16_t MJInput::GetAsyncKeyState(unsigned virtualKey)
{
    // Only the high bit is set, which makes the value negative; IsKeyStateDown tests the same form
    // by its sign.
    return IsKeyDown(virtualKey) ? static_cast<std::int16_t>(-0x8000) : 0;
}

unsigned MJInput::GetMouseKeys()
{
    unsigned keys = 0;
    if (Down(MJVK::LButton))
        keys |= MJMouseKeys::LButton;
    if (Down(MJVK::RButton))
        keys |= MJMouseKeys::RButton;
    if (Down(MJVK::MButton))
        keys |= MJMouseKeys::MButton;
    if (Down(MJVK::Shift))
        keys |= MJMouseKeys::Shift;
    if (Down(MJVK::Control))
        keys |= MJMouseKeys::Control;
    return keys;
}

// Answers from the queued table, so a key reported but not yet taken does not show here, while
// IsKeyDown already sees it.
std::int16_t MJInput::GetKeyState(unsigned virtualKey)
{
    return State().queuedKeys[NormaliseKey(virtualKey)] ? static_cast<std::int16_t>(-0x8000) : 0;
}

bool MJInput::IsKeyStateDown(unsigned virtualKey)
{
    return GetKeyState(virtualKey) < 0;
}

// Asks for one leave or hover message. False is returned only when there is no valid window; a
// cancel for a window that is not tracked changes nothing and still answers true.
bool MJInput::TrackMouse(MJWnd* window, unsigned flags, std::uint32_t hoverMs)
{
    InputState& st = State();
    if (!window || !window->IsWindow())
        return false;
    if (flags & MJTrackMouse::Cancel)
    {
        if (st.tracked == window->GetHandle())
        {
            if (flags & MJTrackMouse::Leave)
                st.trackLeave = false;
            if (flags & MJTrackMouse::Hover)
                st.trackHover = false;
            // A hover timer may still be running here; HoverDue sees that no hover is wanted and
            // ends without a message.
            if (!st.trackLeave && !st.trackHover)
                st.tracked = 0;
        }
        return true;
    }
    MJDrawPoint cursor = MJGui().cursorPos;
    // The same test as in CheckLeave, so a window accepted here is not dropped by the next move
    // unless the pointer really leaves.
    bool over = MJWindowManager::WindowFromPoint(cursor) == window &&
                window->ClientToScreen(window->GetClientRect()).Contains(cursor);
    if (!over)
    {
        // Already outside: the leave comes at once.
        if (flags & MJTrackMouse::Leave)
            Post(*window, MJMsg::MouseLeave, 0, 0, {});
        return true;
    }
    // Only one window is tracked at a time. A new one takes over, and the old one's requests are
    // dropped without a MouseLeave.
    if (st.tracked != window->GetHandle())
    {
        st.trackLeave = false;
        st.trackHover = false;
    }
    st.tracked = window->GetHandle();
    // A later request for hover alone keeps an earlier request for leave.
    st.trackLeave = st.trackLeave || (flags & MJTrackMouse::Leave);
    if (flags & MJTrackMouse::Hover)
    {
        st.trackHover = true;
        st.hoverTime = hoverMs;
        StartHoverTimer();
    }
    return true;
}

bool MJInput::IsPastDragDistance(MJDrawPoint press, MJDrawPoint now)
{
    // The distance must be exceeded on one axis: with a CxDrag of 4, moving 4 pixels is still a
    // click and 5 starts a drag.
    return std::abs(now.x - press.x) > MJGetSystemMetric(MJSysMetric::CxDrag) ||
           std::abs(now.y - press.y) > MJGetSystemMetric(MJSysMetric::CyDrag);
}

std::uint32_t MJInput::GetDoubleClickTime()
{
    return State().doubleClickTime;
}

void MJInput::SetDoubleClickTime(std::uint32_t milliseconds)
{
    State().doubleClickTime = milliseconds;
}

int MJInput::GetKeyboardDelay()
{
    return State().keyboardDelay;
}

void MJInput::SetKeyboardDelay(int delay)
{
    // Values outside 0 to 3 are brought to the nearer end, so 7 is stored as 3.
    State().keyboardDelay = std::clamp(delay, 0, 3);
}

int MJInput::GetKeyboardSpeed()
{
    return State().keyboardSpeed;
}

void MJInput::SetKeyboardSpeed(int speed)
{
    State().keyboardSpeed = std::clamp(speed, 0, 31);
}

void MJInput::Reset()
{
    InputState& st = State();
    // The timer must be killed before the state is overwritten, because its id is lost with it.
    if (st.hoverTimer)
        MJMessageQueue::KillTimer(nullptr, st.hoverTimer);
    // Settings go back to their defaults along with the keys and the tracking, for example 500 ms
    // for the double-click time. Input already queued is not removed.
    st = InputState();
    MJGui().cursorPos = MJDrawPoint();
}
