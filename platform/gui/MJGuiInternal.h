#pragma once
// Inside the window layer only: the state the layer's classes share.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "platform/draw/MJBitmap.h"
#include "platform/gui/MJGuiBackend.h"
#include "platform/gui/MJInput.h"
#include "platform/gui/MJMessageQueue.h"
#include "platform/gui/MJWindowManager.h"
#include "platform/gui/MJWnd.h"

struct MJGuiTimer
{
    MJWindowHandle window = 0;
    unsigned id = 0;
    std::uint32_t interval = 0;
    std::uint32_t due = 0;
    MJMessageQueue::TimerCallback callback;
};

// Input as it happened. The window it goes to, and the message it becomes,
// are found when it is taken from the queue, so that what the messages
// before it did (taking the capture, moving the focus) counts.
struct MJGuiInput
{
    enum class Kind
    {
        Message, // already for a known window (MouseLeave, MouseHover)
        Move,
        Button,
        Wheel,
        Key,
    };
    Kind kind = Kind::Message;
    std::uint64_t sequence = 0;
    MJMessage msg; // Kind::Message
    std::uint32_t time = 0;
    // When the desktop says a press happened, on the desktop's own clock
    // (milliseconds): a busy program takes its input late, and double clicks
    // are told by when the presses happened.
    bool stamped = false;
    std::uint32_t stamp = 0;
    MJDrawPoint cursor; // the mouse on the screen when it happened
    unsigned mouseKeys = 0;
    MJMouseButton button = MJMouseButton::Left;
    bool down = false;
    int wheel = 0;
    unsigned key = 0;
    std::uint32_t character = 0;
    std::uint32_t keyData = 0;
    // Alt or F10 make the SysKey forms; so does the lack of a focus window.
    bool sysKey = false;
    bool alt = false;
    // A key message made from key input: taking it from the queue moves the
    // key state (MJInput::GetKeyState) to key and down.
    bool keyState = false;
};

// One thread's queue. The posted and input lists are shared with other
// threads under the lock; the rest belongs to the thread.
struct MJGuiQueue
{
    std::uint32_t threadId = 0;
    std::mutex lock;
    std::condition_variable wake;
    std::deque<MJMessage> posted;
    std::deque<MJGuiInput> input;
    std::uint64_t nextInput = 1;
    bool waiting = false;

    std::deque<MJMessage> translated;
    bool quit = false;
    int quitCode = 0;
    int lastQuitCode = 0;
    std::vector<MJGuiTimer> timers;
    unsigned nextThreadTimer = 0;
    MJWindowHandle mainWindow = 0;
    MJMessageQueue::PreTranslateHook hook;
    bool haveLastMove = false;
    MJDrawPoint lastMovePoint;
    unsigned lastMoveMessage = 0;
};

struct MJGuiState
{
    // Guards handles and queues, which other threads read to post.
    std::mutex lock;
    std::unordered_map<MJWindowHandle, MJWnd*> handles;
    MJWindowHandle nextHandle = 1;
    std::unordered_map<std::uint32_t, std::shared_ptr<MJGuiQueue>> queues;

    // The rest belongs to the user-interface thread.
    std::vector<std::unique_ptr<MJWindowClass>> classes;
    std::vector<MJWnd*> topLevels; // topmost first
    std::unordered_map<MJWindowHandle, MJBitmap> surfaces;
    MJWnd* active = nullptr;
    MJWnd* focus = nullptr;
    MJWnd* capture = nullptr;
    // Modal dialogs being built, from their owner's disabling until they are
    // shown with the focus: keys typed meanwhile wait for them.
    int modalDialogsOpening = 0;
    MJCursor cursor;
    MJDrawPoint cursorPos;
    std::vector<MJMonitorInfo> monitors;
    std::unique_ptr<MJGuiBackend> backend;
};

MJGuiState& MJGui();
// The calling thread's queue, made on first use.
MJGuiQueue& MJGuiCurrentQueue();
std::shared_ptr<MJGuiQueue> MJGuiFindQueue(std::uint32_t threadId);
void MJGuiWakeQueue(MJGuiQueue& queue);
MJWindowHandle MJGuiHandleOf(const MJWnd* window);
// Queues input for the queue's thread: a message for a known window, or
// input whose window is found when it is taken.
void MJGuiPostInput(MJGuiQueue& queue, const MJMessage& msg);
void MJGuiPostInput(MJGuiQueue& queue, MJGuiInput input);
// A press or release as the desktop reports it, with the time it happened on
// the desktop's clock (MJInput::MouseDown and MouseUp otherwise).
void MJGuiButtonInput(MJMouseButton button, bool down, MJDrawPoint screen, std::uint32_t stamp);
// Finds where input goes and what it does on the way (hit testing, the
// cursor, activation by a click, double clicks): the message it becomes, or
// false when it goes nowhere (over a disabled window, eaten by activation).
// Runs when the input is taken, on the queue's thread (MJInput.cpp).
bool MJGuiResolveInput(const MJGuiInput& input, MJMessage& msg);
// Whether key input stays queued as it is, for the window that will have the
// focus: a modal dialog is being opened and nothing that can take keys has
// the focus yet (MJInput.cpp).
bool MJGuiKeyInputWaits();
// A key message made from key input left the queue (taken, or dropped with
// its window): the key state follows it (MJInput.cpp).
void MJGuiKeyStateTaken(unsigned key, bool down);
// SetActiveWindow with the state the newly active window is told.
MJWnd* MJGuiActivate(MJWnd* window, MJActivateState state);

// What the layer's classes do inside a window.
struct MJGuiAccess
{
    static std::intptr_t Dispatch(MJWnd& w, MJMessage& msg) { return w.Dispatch(msg); }
    static std::uint32_t ThreadOf(const MJWnd& w) { return w.m_threadId; }
    static MJRegion& Update(MJWnd& w) { return w.m_update; }
    static bool& Erase(MJWnd& w) { return w.m_erase; }
    static bool& NcPaint(MJWnd& w) { return w.m_ncPaint; }
    static bool IsDestroying(const MJWnd& w) { return w.m_destroying; }
    static const std::vector<MJWnd*>& Children(const MJWnd& w) { return w.m_children; }
    static void InvalidateChildrenUnder(MJWnd& w, const MJRegion& clientRegion)
    {
        w.InvalidateChildrenUnder(clientRegion);
    }
    static std::unique_ptr<MJWndScrollBars>& ScrollBars(MJWnd& w) { return w.m_scrollBars; }
};

// Takes a window out of the window system without a message (MJWnd.cpp).
void MJGuiUnlink(MJWnd& window);
// Ends a window and its descendants that are being destroyed: NcDestroy
// (children first), out of the window system, PostNcDestroy.
void MJGuiFinishTree(MJWindowHandle window);

// Where a window's (0, 0) lies in its top-level window's surface.
MJDrawPoint MJGuiWindowOrigin(const MJWnd& w);
// The pixels of the surface a window may draw on: its client area (or whole
// window), limited by its ancestors, its shape and those of its ancestors,
// siblings above it where clipSiblings asks for it, and its children when
// clipChildren. Surface coordinates.
MJRegion MJGuiVisibleRegion(const MJWnd& w, bool clientOnly, bool clipChildren);
// The surface of the top-level window that holds w; null when it has none.
MJBitmap* MJGuiSurface(const MJWnd& w);
// Pre-order: the first visible window of the thread that needs painting.
MJWnd* MJGuiFindPaintWindow(std::uint32_t threadId, const MJWnd* under);
// Whether a document window of a multiple-document area draws its caption as
// active: the last NcActivate it received said so (MJMDIClient.cpp).
bool MJGuiMDIChildCaptionActive(const MJWnd& child);
