/*
 * Applies a scale and an offset to each of the four bytes of a packed colour, and builds, compares
 * and chains such transformations. Transform takes the colour apart with Channel, passes each byte
 * through TransformChannel and packs the results again. The setters only store doubles, with no
 * range check; values are limited to 0..255 when a colour is transformed.
 */
#include "geometry/MJColourTransformation.h"

namespace MJGeometry
{

namespace
{

// Turns a difference between two channel values into a scale, so that an input of 255 covers the
// whole difference.
constexpr double kOneOver255 = 0.00392156862745098;

int Channel(std::uint32_t colour, int shift)
{
    // The mask drops the channels above the wanted one, which the shift leaves in place.
    return static_cast<int>((colour >> shift) & 0xFF);
}

// c * scale + offset truncated toward zero and clamped to 0..255. Clamping
// before the conversion gives the same answers and keeps huge or NaN values
// from overflowing the integer.
std::uint32_t TransformChannel(int channel, double scale, double offset)
{
    const double v = channel * scale + offset;
    // Written as a negation so that NaN, which fails every comparison, also gives 0. In range the
    // fraction is dropped: 200 * 0.5 + 20.7 = 120.7 gives 120.
    if (!(v > 0.0))
        return 0;
    if (v >= 255.0)
        return 255;
    return static_cast<std::uint32_t>(static_cast<int>(v));
}

} // namespace

bool MJColourTransformation::operator==(const MJColourTransformation& other) const
{
    return m_redOffset == other.m_redOffset && m_greenOffset == other.m_greenOffset &&
           m_blueOffset == other.m_blueOffset && m_alphaOffset == other.m_alphaOffset &&
           m_redScale == other.m_redScale && m_greenScale == other.m_greenScale &&
           m_blueScale == other.m_blueScale && m_alphaScale == other.m_alphaScale;
}

void MJColourTransformation::SetIdentity()
{
    SetScale(1.0);
    SetOffset(0.0);
}

void MJColourTransformation::SetScale(double scale)
{
    SetScale(scale, scale, scale, scale);
}

void MJColourTransformation::SetScale(double red, double green, double blue, double alpha)
{
    m_redScale = red;
    m_greenScale = green;
    m_blueScale = blue;
    m_alphaScale = alpha;
}

void MJColourTransformation::SetOffset(double offset)
{
    SetOffset(offset, offset, offset, offset);
}

void MJColourTransformation::SetOffset(double red, double green, double blue, double alpha)
{
    m_redOffset = red;
    m_greenOffset = green;
    m_blueOffset = blue;
    m_alphaOffset = alpha;
}

bool MJColourTransformation::HasScale() const
{
    return m_redScale != 1.0 || m_greenScale != 1.0 || m_blueScale != 1.0 || m_alphaScale != 1.0;
}

bool MJColourTransformation::HasOffset() const
{
    return m_redOffset != 0.0 || m_greenOffset != 0.0 || m_blueOffset != 0.0 ||
           m_alphaOffset != 0.0;
}

void MJColourTransformation::SetBlackWhiteMap(std::uint32_t black, std::uint32_t white)
{
    // The line through (0, b) and (255, w). Black 32 and white 224 give offset 32 and scale 192 /
    // 255, so 100 becomes 107. A white below black gives a negative scale, which inverts the
    // channel.
    const auto map = [&](int shift, double& offset, double& scale)
    {
        const int b = Channel(black, shift);
        const int w = Channel(white, shift);
        offset = b;
        scale = (w - b) * kOneOver255;
    };
    map(0, m_redOffset, m_redScale);
    map(8, m_greenOffset, m_greenScale);
    map(16, m_blueOffset, m_blueScale);
    map(24, m_alphaOffset, m_alphaScale);
}

std::uint32_t MJColourTransformation::Transform(std::uint32_t colour) const
{
    const std::uint32_t red = TransformChannel(Channel(colour, 0), m_redScale, m_redOffset);
    const std::uint32_t green = TransformChannel(Channel(colour, 8), m_greenScale, m_greenOffset);
    const std::uint32_t blue = TransformChannel(Channel(colour, 16), m_blueScale, m_blueOffset);
    const std::uint32_t alpha = TransformChannel(Channel(colour, 24), m_alphaScale, m_alphaOffset);
    // Each part is already within 0..255, so the shifted bytes cannot overlap.
    return red | (green << 8) | (blue << 16) | (alpha << 24);
}

// Nothing is truncated or clamped between the two steps, so the result can differ from two
// Transform calls: 200 with scale 2, then 0.5, stays 200, while separate calls give 255 and then
// 127.
void MJColourTransformation::AppendTransformation(const MJColourTransformation& other)
{
    const auto append = [](double& scale, double& offset, double otherScale, double otherOffset)
    {
        scale = scale * otherScale;
        // The earlier offset passes through the later scale. Scale 0.5, offset 10 followed by
        // scale 2, offset 5 gives scale 1, offset 25.
        offset = offset * otherScale + otherOffset;
    };
    append(m_redScale, m_redOffset, other.m_redScale, other.m_redOffset);
    append(m_greenScale, m_greenOffset, other.m_greenScale, other.m_greenOffset);
    append(m_blueScale, m_blueOffset, other.m_blueScale, other.m_blueOffset);
    append(m_alphaScale, m_alphaOffset, other.m_alphaScale, other.m_alphaOffset);
}

} // namespace MJGeometry
