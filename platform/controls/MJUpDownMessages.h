#pragma once
// The up-down control's messages, styles and notification, with the numbers
// of our window system.

#include <cstdint>

#include "platform/gui/MJGuiMessages.h"

namespace MJUDM
{
// data: the maximum in the low 16 bits, the minimum in the high 16 (signed).
constexpr unsigned SetRange = 0x0465;
// Answer the maximum in the low 16 bits, the minimum in the high 16.
constexpr unsigned GetRange = 0x0466;
// data: the position in the low 16 bits (signed). Answer the previous position.
constexpr unsigned SetPos = 0x0467;
// Answer the position in the low 16 bits; the high 16 are nonzero when the buddy's text
// (MJUDS::SetBuddyInt) is no whole number within the range.
constexpr unsigned GetPos = 0x0468;
// param: the buddy's handle (0: none). Answer the previous buddy's handle.
constexpr unsigned SetBuddy = 0x0469;
constexpr unsigned GetBuddy = 0x046A;
// param: the minimum; data: the maximum.
constexpr unsigned SetRange32 = 0x046F;
// param: int* for the minimum; data: int* for the maximum (either may be null).
constexpr unsigned GetRange32 = 0x0470;
// data: the position. Answer the previous position.
constexpr unsigned SetPos32 = 0x0471;
// data: bool* (may be null) set to whether the buddy's text was no number within the range.
constexpr unsigned GetPos32 = 0x0472;
} // namespace MJUDM

namespace MJUDS
{
// Past an end the position goes round to the other end.
constexpr std::uint32_t Wrap = 0x0001;
// The buddy shows the position as a whole number, and its text is read back.
constexpr std::uint32_t SetBuddyInt = 0x0002;
// Placed inside the buddy's right (left) edge, the buddy narrowed by the control's width.
constexpr std::uint32_t AlignRight = 0x0004;
constexpr std::uint32_t AlignLeft = 0x0008;
// The buddy is the sibling made just before the control.
constexpr std::uint32_t AutoBuddy = 0x0010;
// Up and Down in the buddy step the position.
constexpr std::uint32_t ArrowKeys = 0x0020;
// Left and right arrows (HScroll) instead of up and down ones (VScroll).
constexpr std::uint32_t Horz = 0x0040;
// No thousands separators in the buddy's number.
constexpr std::uint32_t NoThousands = 0x0080;
} // namespace MJUDS

// The limits of the 16-bit range.
constexpr int MJUDMaxVal = 0x7FFF;
constexpr int MJUDMinVal = -0x7FFF;

namespace MJUDN
{
// The position is about to change by iDelta (the parent may change iDelta); answer nonzero to
// refuse the change.
constexpr int DeltaPos = -722;
} // namespace MJUDN

struct MJNMUpDown
{
    MJNotifyHeader header;
    int iPos = 0;
    int iDelta = 0;
};
