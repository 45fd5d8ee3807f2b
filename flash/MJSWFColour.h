#pragma once
// A colour with alpha as the movie writes it. The system's colour words hold
// red in the low byte (0x00BBGGRR); the top byte is ignored unless a caller
// asks for it as alpha.

#include <cstdint>

namespace MJFlash
{

class MJSWFColour
{
public:
    MJSWFColour() = default;
    MJSWFColour(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha)
        : m_red(red), m_green(green), m_blue(blue), m_alpha(alpha)
    {
    }
    // A colour word (red in the low byte) and a separate alpha.
    MJSWFColour(uint32_t colour, uint8_t alpha)
        : m_red(static_cast<uint8_t>(colour & 0xFF)),
          m_green(static_cast<uint8_t>((colour >> 8) & 0xFF)),
          m_blue(static_cast<uint8_t>((colour >> 16) & 0xFF)), m_alpha(alpha)
    {
    }

    // A colour word that carries its alpha in the top byte (0xAABBGGRR), as
    // the text styles keep it.
    static MJSWFColour FromWordWithAlpha(uint32_t colour)
    {
        return MJSWFColour(colour, static_cast<uint8_t>(colour >> 24));
    }

    uint8_t GetRed() const { return m_red; }
    uint8_t GetGreen() const { return m_green; }
    uint8_t GetBlue() const { return m_blue; }
    uint8_t GetAlpha() const { return m_alpha; }
    bool IsOpaque() const { return m_alpha == 255; }

    bool operator==(const MJSWFColour& other) const = default;

private:
    uint8_t m_red = 0;
    uint8_t m_green = 0;
    uint8_t m_blue = 0;
    uint8_t m_alpha = 255;
};

} // namespace MJFlash
