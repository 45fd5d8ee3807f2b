/*
 * Runs a modal loop that picks a colour from the screen. DoDropper creates a one-pixel popup that
 * is not shown, gives it the mouse capture and reads the messages itself: mouse messages for that
 * window report or pick the colour, key messages are swallowed, and the rest are dispatched as
 * usual. A pick, Escape, a lost capture or a quit ends the loop, and each goes through the same
 * clean-up before OnDropperComplete hears the result.
 */
#include "controls/MJColourDropper.h"

#include "platform/gui/MJInput.h"
#include "platform/gui/MJMessageQueue.h"
#include "platform/gui/MJVirtualKeys.h"
#include "platform/gui/MJWindowManager.h"
#include "platform/gui/MJWnd.h"

namespace
{
constexpr const char* DropperClassName = "MJColourDropper";

bool IsKeyMessage(unsigned message)
{
    return message == MJMsg::KeyDown || message == MJMsg::KeyUp || message == MJMsg::Char ||
           message == MJMsg::SysKeyDown || message == MJMsg::SysKeyUp || message == MJMsg::SysChar;
}

bool IsMouseMessage(unsigned message)
{
    return (message >= MJMsg::FirstMouse && message <= MJMsg::LastMouse) ||
           message == MJMsg::MouseWheel;
}
} // namespace

// The hidden window that holds the mouse capture while the dropper runs, so
// that the mouse messages come to the dropper wherever the pointer is.
class MJColourDropper::CaptureWnd : public MJWnd
{
public:
    bool m_captureLost = false;

    std::intptr_t WindowProc(MJMessage& msg) override
    {
        // Only noted here: the loop in DoDropper tests the flag before it waits for another
        // message.
        if (msg.message == MJMsg::CaptureChanged)
            m_captureLost = true;
        return MJWnd::WindowProc(msg);
    }
};

MJColourDropper::MJColourDropper() = default;

MJColourDropper::~MJColourDropper() = default;

bool MJColourDropper::DoDropper(MJColour& colour)
{
    // Messages dispatched by the loop may lead back here while a run is on; the second run is
    // refused without a call to OnDropperComplete.
    if (m_running)
        return false;
    if (!MJWindowManager::FindClass(DropperClassName))
    {
        MJWindowClass windowClass;
        windowClass.name = DropperClassName;
        windowClass.cursor = MJCursor(MJStandardCursor::Cross);
        MJWindowManager::RegisterClass(windowClass);
    }
    CaptureWnd window;
    if (!window.CreateEx(MJWSEx::ToolWindow, DropperClassName, "", MJWS::Popup,
                         MJDrawRect(0, 0, 1, 1), nullptr))
        return false;
    m_running = true;
    MJCursor previousCursor = MJWindowManager::SetCursor(MJCursor(MJStandardCursor::Cross));
    window.SetCapture();

    bool picked = false;
    bool pressed = false;
    MJColour under = 0;
    while (!window.m_captureLost)
    {
        MJMessage msg;
        if (!MJMessageQueue::GetMessage(msg))
        {
            // The program is ending: the loops outside see the quit too.
            MJMessageQueue::PostQuitMessage(static_cast<int>(msg.param));
            break;
        }
        if (IsKeyMessage(msg.message))
        {
            // The keys belong to the dropper while it runs.
            if (msg.message == MJMsg::KeyDown && msg.param == MJVK::Escape)
                break;
            continue;
        }
        if (IsMouseMessage(msg.message) && msg.GetWindow() == &window)
        {
            under = MJWindowManager::GetScreenPixel(msg.cursor);
            if (msg.message == MJMsg::MouseMove)
            {
                OnDropperMouseMove(under);
            }
            else if (msg.message == MJMsg::LButtonDown)
            {
                // A release picks only after a press seen here, so letting go of a left button
                // that was already down when the dropper started picks nothing.
                pressed = true;
            }
            else if (msg.message == MJMsg::LButtonUp && pressed)
            {
                picked = true;
                break;
            }
            continue;
        }
        MJMessageQueue::TranslateMessage(msg);
        MJMessageQueue::DispatchMessage(msg);
    }

    // When the capture was lost, another window may hold it now and must keep it.
    if (MJWindowManager::GetCapture() == &window)
        MJWindowManager::ReleaseCapture();
    MJWindowManager::SetCursor(previousCursor);
    window.DestroyWindow();
    // Cleared, like the window, before OnDropperComplete, so a handler sees the dropper as ended
    // and may start it again.
    m_running = false;
    if (picked)
        colour = under;
    OnDropperComplete(picked);
    return picked;
}

void MJColourDropper::OnDropperMouseMove(MJColour) {}

void MJColourDropper::OnDropperComplete(bool) {}
