#pragma once
// A colour transformation: each channel becomes channel × scale + offset, the
// offsets on the 0 to 255 scale (red, green, blue, alpha). A scale of 0 hides
// what is placed with it. Equality and the identity test look at the values
// as the file stores them.

#include "flash/MJSWFBitWriter.h"
#include "flash/MJSWFColour.h"

namespace MJFlash
{

class MJSWFColourTransformation
{
public:
    MJSWFColourTransformation() = default;

    void SetIdentity() { *this = MJSWFColourTransformation(); }
    // Inline: placements set their colours for every instance in every frame.
    void SetOffset(double red, double green, double blue, double alpha)
    {
        m_offset[0] = red;
        m_offset[1] = green;
        m_offset[2] = blue;
        m_offset[3] = alpha;
    }
    void SetScale(double red, double green, double blue, double alpha)
    {
        m_scale[0] = red;
        m_scale[1] = green;
        m_scale[2] = blue;
        m_scale[3] = alpha;
    }
    // Maps black to the first colour and white to the second, channel by
    // channel. Alpha is scaled by the mean of the two alphas, so that what is
    // transparent stays transparent.
    void SetBlackWhiteMap(const MJSWFColour& black, const MJSWFColour& white);

    double GetRedOffset() const { return m_offset[0]; }
    double GetGreenOffset() const { return m_offset[1]; }
    double GetBlueOffset() const { return m_offset[2]; }
    double GetAlphaOffset() const { return m_offset[3]; }
    double GetRedScale() const { return m_scale[0]; }
    double GetGreenScale() const { return m_scale[1]; }
    double GetBlueScale() const { return m_scale[2]; }
    double GetAlphaScale() const { return m_scale[3]; }

    MJSWFEncodedColourTransformation Encode() const;
    bool IsIdentity() const { return IsExactIdentity() || Encode().IsIdentity(); }
    // The same values encode alike: only differing ones are encoded.
    bool operator==(const MJSWFColourTransformation& other) const
    {
        return HasSameValues(other) || Encode() == other.Encode();
    }
    bool operator!=(const MJSWFColourTransformation& other) const { return !(*this == other); }

    // Equal values encode alike (zeros of either sign included); NaNs count
    // as different here.
    bool HasSameValues(const MJSWFColourTransformation& other) const
    {
        return m_scale[0] == other.m_scale[0] && m_scale[1] == other.m_scale[1] &&
               m_scale[2] == other.m_scale[2] && m_scale[3] == other.m_scale[3] &&
               m_offset[0] == other.m_offset[0] && m_offset[1] == other.m_offset[1] &&
               m_offset[2] == other.m_offset[2] && m_offset[3] == other.m_offset[3];
    }

private:
    // Most placements carry no colour change at all: those skip the encoding.
    bool IsExactIdentity() const
    {
        return m_scale[0] == 1.0 && m_scale[1] == 1.0 && m_scale[2] == 1.0 && m_scale[3] == 1.0 &&
               m_offset[0] == 0.0 && m_offset[1] == 0.0 && m_offset[2] == 0.0 && m_offset[3] == 0.0;
    }

    double m_offset[4] = {0.0, 0.0, 0.0, 0.0};
    double m_scale[4] = {1.0, 1.0, 1.0, 1.0};
};

} // namespace MJFlash
