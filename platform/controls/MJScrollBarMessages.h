#pragma once
// The scroll bar control's messages and styles, with the numbers of our
// window system. The request codes and MJScrollInfo, which a window's own
// scroll bars share, are in the window layer.

#include <cstdint>

#include "platform/gui/MJScrollInfo.h"

// Messages to a scroll bar.
namespace MJSBM
{
// param: the position; data: nonzero redraws. Answers the previous position.
constexpr unsigned SetPos = 0x00E0;
constexpr unsigned GetPos = 0x00E1;
// param: the minimum, data: the maximum. Answers the previous position.
constexpr unsigned SetRange = 0x00E2;
// param: int* for the minimum, data: int* for the maximum (either may be null).
constexpr unsigned GetRange = 0x00E3;
// param: the MJESB arrows to disable. Answers nonzero when that changed them.
constexpr unsigned EnableArrows = 0x00E4;
// As SetRange, and redraws.
constexpr unsigned SetRangeRedraw = 0x00E6;
// param: nonzero redraws; data: MJScrollInfo*. Answers the new position.
constexpr unsigned SetScrollInfo = 0x00E9;
// data: MJScrollInfo*, filled where its fMask asks. Answers nonzero when it filled something.
constexpr unsigned GetScrollInfo = 0x00EA;
} // namespace MJSBM

// Scroll bar styles.
namespace MJSBS
{
constexpr std::uint32_t Horz = 0x0;
constexpr std::uint32_t Vert = 0x1;
} // namespace MJSBS
