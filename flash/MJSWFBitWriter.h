#pragma once
// The byte and bit writer of the movie format: little-endian integers, bit
// fields packed from the high bit down, and the format's compound records
// (rectangles, matrices, colour transformations, colours). Every value that
// does not fit its field is a fault of the caller; the field writers clamp
// (never wrap) so that a slip cannot produce a different, valid-looking value.

#include "flash/MJSWFColour.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace MJFlash
{

// A matrix as the file stores it: scales and skews in 16.16 fixed point,
// translation in twips.
struct MJSWFEncodedMatrix
{
    int32_t scale_x = 65536;
    int32_t scale_y = 65536;
    int32_t rotate_skew0 = 0; // y from x
    int32_t rotate_skew1 = 0; // x from y
    int32_t translate_x = 0;
    int32_t translate_y = 0;

    bool operator==(const MJSWFEncodedMatrix& other) const = default;
};

// A colour transformation as the file stores it: multipliers in 8.8 fixed
// point, offsets in colour units; red, green, blue, alpha.
struct MJSWFEncodedColourTransformation
{
    int32_t mult[4] = {256, 256, 256, 256};
    int32_t add[4] = {0, 0, 0, 0};

    bool operator==(const MJSWFEncodedColourTransformation& other) const = default;
    bool IsIdentity() const { return *this == MJSWFEncodedColourTransformation(); }
};

class MJSWFBitWriter
{
public:
    // Rounds to the nearest integer (halves away from zero) and clamps into
    // [low, high]; NaN gives 0 (or the bound nearest to 0 when 0 is outside).
    // Inline: placements round every field of their matrices and colour
    // transformations.
    static int32_t RoundSaturate(double value, int32_t low, int32_t high)
    {
        if (std::isnan(value))
            return std::clamp(int32_t{0}, low, high);
        if (value <= static_cast<double>(low))
            return low;
        if (value >= static_cast<double>(high))
            return high;
        // Within the bounds the whole part is exact, and so is the fraction.
        // The step is worked out without a branch: the fractions of a movie's
        // matrices fall either side of a half at random.
        const int64_t whole = static_cast<int64_t>(value);
        const double fraction = value - static_cast<double>(whole);
        const int64_t step =
            static_cast<int64_t>(fraction >= 0.5) - static_cast<int64_t>(fraction <= -0.5);
        return static_cast<int32_t>(std::clamp<int64_t>(whole + step, low, high));
    }
    // Bits a signed field needs for the value (at least 1).
    static unsigned SignedBits(int64_t value);
    // Bits an unsigned field needs for the value (0 for 0).
    static unsigned UnsignedBits(uint64_t value);

    // The largest magnitudes the variable-width fields can hold.
    static constexpr int32_t kMax31 = 0x3FFFFFFF;
    static constexpr int32_t kMin31 = -0x40000000;

    void WriteUI8(uint32_t value);
    void WriteUI16(uint32_t value);
    void WriteSI16(int32_t value);
    void WriteUI32(uint32_t value);
    void WriteFloat(float value);
    // The action format's double: the two 32-bit halves, high half first.
    void WriteActionDouble(double value);
    void WriteBytes(const void* data, size_t count);
    void WriteBytes(const std::vector<uint8_t>& data) { WriteBytes(data.data(), data.size()); }
    // The bytes and a terminating zero.
    void WriteTerminated(const std::string& bytes);

    // Bit fields; Align pads the last byte with zero bits.
    void WriteUB(uint32_t value, unsigned bits);
    void WriteSB(int32_t value, unsigned bits);
    void Align();

    void WriteRect(int32_t x_min, int32_t x_max, int32_t y_min, int32_t y_max);
    void WriteMatrix(const MJSWFEncodedMatrix& matrix);
    void WriteColourTransformation(const MJSWFEncodedColourTransformation& cxform, bool with_alpha);
    void WriteRGB(const MJSWFColour& colour);
    void WriteRGBA(const MJSWFColour& colour);

    // Overwrites four bytes written earlier (a length known only later).
    void PatchUI32(size_t offset, uint32_t value);
    void PatchUI16(size_t offset, uint32_t value);

    // Drops what was written from size on (an abandoned record); aligned after.
    void Truncate(size_t size);
    // Makes room for count bytes at offset, moving what follows (aligned after).
    void InsertZeros(size_t offset, size_t count);

    size_t GetSize() const { return m_bytes.size(); }
    const std::vector<uint8_t>& GetBytes() const { return m_bytes; }
    std::vector<uint8_t>& GetBytes() { return m_bytes; }

private:
    std::vector<uint8_t> m_bytes;
    unsigned m_bit_count = 0; // bits used in the last byte, 0 when aligned
};

} // namespace MJFlash
