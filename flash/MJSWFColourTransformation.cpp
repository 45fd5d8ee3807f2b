/*
 * Builds colour transformations from a pair of colours and encodes them as the file's integers.
 */
#include "flash/MJSWFColourTransformation.h"

#include "flash/MJSWFRounding.h"

namespace MJFlash
{

void MJSWFColourTransformation::SetBlackWhiteMap(const MJSWFColour& black, const MJSWFColour& white)
{
    // Black at 51 and white at 255 give offset 51 and scale 0.8, so 0 becomes 51 and 255 becomes
    // 204 + 51 = 255.
    SetOffset(black.GetRed(), black.GetGreen(), black.GetBlue(), 0.0);
    SetScale(
        (white.GetRed() - black.GetRed()) / 255.0, (white.GetGreen() - black.GetGreen()) / 255.0,
        (white.GetBlue() - black.GetBlue()) / 255.0, (black.GetAlpha() + white.GetAlpha()) / 510.0);
}

MJSWFEncodedColourTransformation MJSWFColourTransformation::Encode() const
{
    MJSWFEncodedColourTransformation e;
    if (IsExactIdentity())
        return e;
    using Rounding = MJSWFRounding<-16384, 16383>;
    // Multipliers are 8.8 fixed point, hence the factor 256; offsets go in unscaled.
    Rounding::Pair(m_scale[0] * 256.0, m_scale[1] * 256.0, &e.mult[0]);
    Rounding::Pair(m_scale[2] * 256.0, m_scale[3] * 256.0, &e.mult[2]);
    Rounding::Pair(m_offset[0], m_offset[1], &e.add[0]);
    Rounding::Pair(m_offset[2], m_offset[3], &e.add[2]);
    return e;
}

} // namespace MJFlash
