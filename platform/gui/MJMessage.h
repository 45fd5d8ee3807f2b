#pragma once
// One message: what a queue holds and what a window procedure receives.

#include <cstdint>

#include "platform/draw/MJDrawTypes.h"
#include "platform/gui/MJGuiMessages.h"

class MJWnd;

// A window's handle: a number that names one window for its whole life and
// is never given to another. Posted messages hold handles, so a message for
// a window that has gone is dropped instead of reaching a dead object.
using MJWindowHandle = std::uint32_t;

struct MJMessage
{
    MJWindowHandle window = 0; // 0: a message for the thread
    unsigned message = MJMsg::Null;
    std::uintptr_t param = 0;
    std::intptr_t data = 0;
    MJDrawPoint point;      // see MJGuiMessages.h
    std::uint32_t time = 0; // the clock when it was posted or made
    MJDrawPoint cursor;     // the cursor on the screen when it was posted or made
    // Key-down input only: the character the key makes (0: none), which
    // TranslateMessage turns into a Char message.
    std::uint32_t character = 0;

    // The window, or null when it has gone (or for a thread message).
    MJWnd* GetWindow() const;
};
