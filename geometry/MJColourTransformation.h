#pragma once
// A colour transformation: for each of red, green, blue and alpha a scale and
// an offset, so that a channel value c becomes c * scale + offset, truncated
// and clamped to 0..255. Colours are 0xAABBGGRR values.

#include <cstdint>

namespace MJGeometry
{

class MJColourTransformation
{
public:
    MJColourTransformation() = default;

    bool operator==(const MJColourTransformation& other) const;
    bool operator!=(const MJColourTransformation& other) const { return !(*this == other); }

    void SetIdentity();
    void SetScale(double scale);
    void SetScale(double red, double green, double blue, double alpha);
    void SetOffset(double offset);
    void SetOffset(double red, double green, double blue, double alpha);

    double GetRedOffset() const { return m_redOffset; }
    double GetGreenOffset() const { return m_greenOffset; }
    double GetBlueOffset() const { return m_blueOffset; }
    double GetAlphaOffset() const { return m_alphaOffset; }
    double GetRedScale() const { return m_redScale; }
    double GetGreenScale() const { return m_greenScale; }
    double GetBlueScale() const { return m_blueScale; }
    double GetAlphaScale() const { return m_alphaScale; }

    // Any scale other than exactly 1.0.
    bool HasScale() const;
    // Any offset other than 0 (a negative zero counts as 0).
    bool HasOffset() const;
    bool IsIdentity() const { return !HasScale() && !HasOffset(); }

    // Maps 0 to black and 255 to white in every channel.
    void SetBlackWhiteMap(std::uint32_t black, std::uint32_t white);
    std::uint32_t Transform(std::uint32_t colour) const;
    // This becomes this transformation followed by other.
    void AppendTransformation(const MJColourTransformation& other);

private:
    double m_redOffset = 0.0;
    double m_greenOffset = 0.0;
    double m_blueOffset = 0.0;
    double m_alphaOffset = 0.0;
    double m_redScale = 1.0;
    double m_greenScale = 1.0;
    double m_blueScale = 1.0;
    double m_alphaScale = 1.0;
};

} // namespace MJGeometry
