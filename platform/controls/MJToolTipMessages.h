#pragma once
// The tooltip control's messages, styles, tool flags, notification codes and
// the structures they carry, with the numbers of our window system.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/controls/MJToolBarMessages.h"
#include "platform/draw/MJDrawTypes.h"
#include "platform/gui/MJGuiMessages.h"
#include "platform/gui/MJMessage.h"

namespace MJTTM
{
constexpr unsigned First = MJMsg::User;
// param: nonzero lets tips show, 0 hides the tip and shows none until activated again.
constexpr unsigned Activate = First + 1;
// param: an MJTTDT kind; data: milliseconds (-1: the standard delay).
constexpr unsigned SetDelayTime = First + 3;
// data: const MJToolInfo*. Answer true when added (false: no window, or a tool
// with the same window and id exists).
constexpr unsigned AddTool = First + 4;
// data: const MJToolInfo* naming the tool by window and id.
constexpr unsigned DelTool = First + 5;
// data: const MJToolInfo* naming the tool, with its new rectangle.
constexpr unsigned NewToolRect = First + 6;
// data: const MJMessage* of a mouse message for a window the tools lie on; MouseLeave
// from that window ends the tip of the tool the pointer was on.
constexpr unsigned RelayEvent = First + 7;
// data: MJToolInfo* naming the tool; the rest is filled in. Answer true when found.
constexpr unsigned GetToolInfo = First + 8;
// data: const MJToolInfo* naming the tool, with its new text (or the callback).
constexpr unsigned UpdateTipText = First + 12;
constexpr unsigned GetToolCount = First + 13;
// param: an MJTTDT kind. Answer the delay in milliseconds.
constexpr unsigned GetDelayTime = First + 21;
// Hides the tip now.
constexpr unsigned Pop = First + 28;
constexpr unsigned Last = First + 0x3F;

// Sent by the tooltip to the window that owns it (for a toolbar's tooltip,
// the toolbar) when a relayed point lies on none of its tools. data:
// MJTTHitTestInfo*, whose point is in the owner's client coordinates. The
// owner answers true with the tool filled in (window, id, rectangle, text or
// the callback), or false. The number lies outside every toolbar and tooltip
// message, so a toolbar can never take it for one of its own (the number the
// classic hit test uses is the toolbar's IsButtonChecked).
constexpr unsigned OwnerHitTest = MJMsg::User + 0x180;
} // namespace MJTTM

static_assert(MJTTM::OwnerHitTest != MJTB::IsButtonChecked);
static_assert(MJTTM::OwnerHitTest > MJTB::Last && MJTTM::OwnerHitTest > MJTTM::Last,
              "the tooltip's hit-test request must not be a toolbar or tooltip message");

// Styles of the tooltip window.
namespace MJTTS
{
// Tips show even while none of the program's windows is active.
constexpr std::uint32_t AlwaysTip = 0x01;
// "&" is shown as it is (otherwise a single "&" is dropped, "&&" shows one).
constexpr std::uint32_t NoPrefix = 0x02;
} // namespace MJTTS

// Tool flags.
namespace MJTTF
{
// The tool is a whole window: its id is the window's handle.
constexpr unsigned IdIsHwnd = 0x0001;
} // namespace MJTTF

// Which delay SetDelayTime and GetDelayTime mean.
namespace MJTTDT
{
// Sets all three from one value (initial; autopop ten times; reshow a fifth).
constexpr unsigned Automatic = 0;
// From one tool's tip to the next one's while a tip is showing.
constexpr unsigned Reshow = 1;
// How long a tip stays while the pointer rests on its tool.
constexpr unsigned AutoPop = 2;
// How long the pointer stays on a tool before its tip shows.
constexpr unsigned Initial = 3;
} // namespace MJTTDT

// Notification codes, sent to the tool's window.
namespace MJTTN
{
constexpr int First = -520;
// The tip of a tool with callback text is about to show. data: MJToolTipDispInfo*.
constexpr int GetDispInfo = First;
constexpr int NeedText = GetDispInfo;
// data: MJNotifyHeader* (id: the tool's id).
constexpr int Show = First - 1;
constexpr int Pop = First - 2;
} // namespace MJTTN

struct MJToolInfo
{
    unsigned flags = 0; // MJTTF
    // The window the tool lies on, which hears the tool's notifications.
    MJWindowHandle window = 0;
    // Tells tools of one window apart; with MJTTF::IdIsHwnd, the tool's own window.
    std::uintptr_t id = 0;
    MJDrawRect rect; // the window's client coordinates; not used with IdIsHwnd
    std::string text;
    // The text is asked for each time the tip shows (MJTTN::NeedText).
    bool textCallback = false;
    std::intptr_t param = 0;
};

// The data of MJTTM::OwnerHitTest.
struct MJTTHitTestInfo
{
    MJWindowHandle window = 0; // the owner
    MJDrawPoint point;         // its client coordinates
    MJToolInfo tool;           // filled in by the owner
};

// The data of MJTTN::NeedText. The receiver writes the tip into text, a
// buffer of a fixed size (the classic callback buffer), through SetText.
struct MJToolTipDispInfo
{
    static constexpr std::size_t TextSize = 80;

    MJNotifyHeader header; // id: the tool's id (cut to 32 bits)
    std::uintptr_t id = 0; // the tool's whole id
    unsigned flags = 0;    // the tool's MJTTF flags
    std::intptr_t param = 0;
    char text[TextSize] = {};

    // Copies as much of the text as the buffer holds with its terminator,
    // never cutting a character in two.
    void SetText(std::string_view value);
    // The text the buffer holds: up to the terminator, at most TextSize - 1
    // bytes, ending on a whole character.
    std::string GetText() const;
};
