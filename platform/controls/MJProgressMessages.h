#pragma once
// The progress bar's messages and styles, with the numbers of our window
// system.

#include <cstdint>

namespace MJPBM
{
// data: the minimum in the low 16 bits, the maximum in the high 16 (unsigned). Answer the
// previous range packed the same way.
constexpr unsigned SetRange = 0x0401;
// param: the position. Answer the previous one.
constexpr unsigned SetPos = 0x0402;
// param: the change (signed). Answer the previous position.
constexpr unsigned DeltaPos = 0x0403;
// param: the step (signed). Answer the previous step.
constexpr unsigned SetStep = 0x0404;
// Moves the position on by the step, round to the other end past one. Answer the previous one.
constexpr unsigned StepIt = 0x0405;
// param: the minimum; data: the maximum. Answer the previous range as SetRange does.
constexpr unsigned SetRange32 = 0x0406;
// param: nonzero answers the minimum, 0 the maximum; data: MJPBRange* filled (may be null).
constexpr unsigned GetRange = 0x0407;
constexpr unsigned GetPos = 0x0408;
} // namespace MJPBM

struct MJPBRange
{
    int iLow = 0;
    int iHigh = 0;
};

namespace MJPBS
{
// One smooth bar instead of blocks.
constexpr std::uint32_t Smooth = 0x01;
} // namespace MJPBS
