#pragma once
// The trackbar's messages, styles and request codes, with the numbers of our
// window system.

#include <cstdint>

namespace MJTBM
{
constexpr unsigned GetPos = 0x0400;
constexpr unsigned GetRangeMin = 0x0401;
constexpr unsigned GetRangeMax = 0x0402;
// param: the index of a tic between the ends. Answer its position, or -1.
constexpr unsigned GetTic = 0x0403;
// data: a position strictly inside the range. Answer 1, or 0 when it is not.
constexpr unsigned SetTic = 0x0404;
// param: nonzero redraws; data: the position (kept within the range).
constexpr unsigned SetPos = 0x0405;
// param: nonzero redraws; data: the minimum in the low 16 bits, the maximum in the high 16.
constexpr unsigned SetRange = 0x0406;
// param: nonzero redraws; data: the new minimum (maximum).
constexpr unsigned SetRangeMin = 0x0407;
constexpr unsigned SetRangeMax = 0x0408;
// Removes the tics between the ends. param: nonzero redraws.
constexpr unsigned ClearTics = 0x0409;
// param: the index of a tic between the ends. Answer its distance in pixels from the
// client area's edge along the bar, or -1.
constexpr unsigned GetTicPos = 0x040F;
// Answer how many tics are drawn: those between the ends and the two ends (0 without tics).
constexpr unsigned GetNumTics = 0x0410;
// param: the step between automatic tics (MJTBS::AutoTicks).
constexpr unsigned SetTicFreq = 0x0414;
// data: the step of a page. Answer the previous one.
constexpr unsigned SetPageSize = 0x0415;
constexpr unsigned GetPageSize = 0x0416;
// data: the step of a line. Answer the previous one.
constexpr unsigned SetLineSize = 0x0417;
constexpr unsigned GetLineSize = 0x0418;
// data: MJDrawRect* that receives the thumb's (the channel's) rectangle.
constexpr unsigned GetThumbRect = 0x0419;
constexpr unsigned GetChannelRect = 0x041A;
} // namespace MJTBM

namespace MJTBS
{
constexpr std::uint32_t Horz = 0x0000;
constexpr std::uint32_t AutoTicks = 0x0001;
constexpr std::uint32_t Vert = 0x0002;
// Tics above (left of) the channel instead of below (right of) it.
constexpr std::uint32_t Top = 0x0004;
constexpr std::uint32_t Left = 0x0004;
constexpr std::uint32_t Bottom = 0x0000;
constexpr std::uint32_t Right = 0x0000;
// Tics on both sides, a square thumb.
constexpr std::uint32_t Both = 0x0008;
constexpr std::uint32_t NoTicks = 0x0010;
} // namespace MJTBS

// Request codes in the low word of the HScroll (VScroll for MJTBS::Vert) a trackbar sends
// its parent; the position is in the high word for ThumbTrack and ThumbPosition.
namespace MJTBC
{
constexpr unsigned LineUp = 0;
constexpr unsigned LineDown = 1;
constexpr unsigned PageUp = 2;
constexpr unsigned PageDown = 3;
constexpr unsigned ThumbPosition = 4;
constexpr unsigned ThumbTrack = 5;
constexpr unsigned Top = 6;
constexpr unsigned Bottom = 7;
constexpr unsigned EndTrack = 8;
} // namespace MJTBC
