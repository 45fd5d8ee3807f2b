#pragma once
// What scroll bars of both kinds share: the scroll bar control and a window's
// own bars (MJWS::HScroll, MJWS::VScroll). The request codes come in the low
// word of HScroll and VScroll; MJScrollInfo carries a bar's range, page and
// position.

#include <cstdint>

// Which bar: a window's own horizontal or vertical bar, the control itself, or both own bars.
namespace MJSBBar
{
constexpr int Horz = 0;
constexpr int Vert = 1;
constexpr int Ctl = 2;
constexpr int Both = 3;
} // namespace MJSBBar

// Request codes in the low word of HScroll and VScroll.
namespace MJSB
{
constexpr unsigned LineUp = 0;
constexpr unsigned LineLeft = 0;
constexpr unsigned LineDown = 1;
constexpr unsigned LineRight = 1;
constexpr unsigned PageUp = 2;
constexpr unsigned PageLeft = 2;
constexpr unsigned PageDown = 3;
constexpr unsigned PageRight = 3;
// The thumb was let go; the high word holds where.
constexpr unsigned ThumbPosition = 4;
// The thumb is being dragged; the high word holds where.
constexpr unsigned ThumbTrack = 5;
constexpr unsigned Top = 6;
constexpr unsigned Left = 6;
constexpr unsigned Bottom = 7;
constexpr unsigned Right = 7;
// Ends every tracking, by mouse or key.
constexpr unsigned EndScroll = 8;
} // namespace MJSB

// Which arrows are disabled.
namespace MJESB
{
constexpr unsigned EnableBoth = 0x0;
constexpr unsigned DisableLeft = 0x1;
constexpr unsigned DisableUp = 0x1;
constexpr unsigned DisableRight = 0x2;
constexpr unsigned DisableDown = 0x2;
constexpr unsigned DisableBoth = 0x3;
} // namespace MJESB

// What an MJScrollInfo carries.
namespace MJSIF
{
constexpr unsigned Range = 0x1;
constexpr unsigned Page = 0x2;
constexpr unsigned Pos = 0x4;
// An unusable range disables the bar's arrows instead of hiding anything.
constexpr unsigned DisableNoScroll = 0x8;
constexpr unsigned TrackPos = 0x10;
constexpr unsigned All = Range | Page | Pos | TrackPos;
} // namespace MJSIF

struct MJScrollInfo
{
    std::uint32_t cbSize = sizeof(MJScrollInfo);
    std::uint32_t fMask = 0;
    int nMin = 0;
    int nMax = 0;
    std::uint32_t nPage = 0;
    int nPos = 0;
    // Where the thumb is while it is dragged (the position otherwise).
    int nTrackPos = 0;
};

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
