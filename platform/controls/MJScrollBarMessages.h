#pragma once
// The scroll bar control's styles, with the numbers of our window system.
// Its messages (MJSBM), the request codes and MJScrollInfo, which a window's
// own scroll bars share, are in the window layer.

#include <cstdint>

#include "platform/gui/MJScrollInfo.h"

// Scroll bar styles.
namespace MJSBS
{
constexpr std::uint32_t Horz = 0x0;
constexpr std::uint32_t Vert = 0x1;
// A size box: a face-coloured square that sizes the top-level window it lies in.
constexpr std::uint32_t SizeBox = 0x08;
// As SizeBox, drawn with the diagonal grip lines.
constexpr std::uint32_t SizeGrip = 0x10;
} // namespace MJSBS
