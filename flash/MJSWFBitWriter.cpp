#include "flash/MJSWFBitWriter.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace MJFlash
{

int32_t MJSWFBitWriter::RoundSaturate(double value, int32_t low, int32_t high)
{
    if (std::isnan(value))
        return std::clamp(int32_t{0}, low, high);
    const double rounded = std::round(value);
    if (rounded <= static_cast<double>(low))
        return low;
    if (rounded >= static_cast<double>(high))
        return high;
    return static_cast<int32_t>(rounded);
}

unsigned MJSWFBitWriter::SignedBits(int64_t value)
{
    unsigned bits = 1;
    while (value < -(int64_t{1} << (bits - 1)) || value >= (int64_t{1} << (bits - 1)))
        ++bits;
    return bits;
}

unsigned MJSWFBitWriter::UnsignedBits(uint64_t value)
{
    unsigned bits = 0;
    while (value != 0)
    {
        ++bits;
        value >>= 1;
    }
    return bits;
}

void MJSWFBitWriter::WriteUI8(uint32_t value)
{
    Align();
    m_bytes.push_back(static_cast<uint8_t>(value));
}

void MJSWFBitWriter::WriteUI16(uint32_t value)
{
    Align();
    m_bytes.push_back(static_cast<uint8_t>(value));
    m_bytes.push_back(static_cast<uint8_t>(value >> 8));
}

void MJSWFBitWriter::WriteSI16(int32_t value)
{
    WriteUI16(static_cast<uint32_t>(value) & 0xFFFF);
}

void MJSWFBitWriter::WriteUI32(uint32_t value)
{
    Align();
    for (int i = 0; i < 4; ++i)
        m_bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void MJSWFBitWriter::WriteFloat(float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    WriteUI32(bits);
}

void MJSWFBitWriter::WriteActionDouble(double value)
{
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    WriteUI32(static_cast<uint32_t>(bits >> 32));
    WriteUI32(static_cast<uint32_t>(bits));
}

void MJSWFBitWriter::WriteBytes(const void* data, size_t count)
{
    Align();
    const auto* bytes = static_cast<const uint8_t*>(data);
    m_bytes.insert(m_bytes.end(), bytes, bytes + count);
}

void MJSWFBitWriter::WriteTerminated(const std::string& bytes)
{
    WriteBytes(bytes.data(), bytes.size());
    m_bytes.push_back(0);
}

void MJSWFBitWriter::WriteUB(uint32_t value, unsigned bits)
{
    for (unsigned i = bits; i-- > 0;)
    {
        if (m_bit_count == 0)
            m_bytes.push_back(0);
        if ((value >> i) & 1)
            m_bytes.back() |= static_cast<uint8_t>(0x80 >> m_bit_count);
        m_bit_count = (m_bit_count + 1) & 7;
    }
}

void MJSWFBitWriter::WriteSB(int32_t value, unsigned bits)
{
    WriteUB(static_cast<uint32_t>(value) & (bits >= 32 ? 0xFFFFFFFFu : ((1u << bits) - 1)), bits);
}

void MJSWFBitWriter::Align()
{
    m_bit_count = 0;
}

void MJSWFBitWriter::WriteRect(int32_t x_min, int32_t x_max, int32_t y_min, int32_t y_max)
{
    Align();
    const int32_t values[4] = {std::clamp(x_min, kMin31, kMax31), std::clamp(x_max, kMin31, kMax31),
                               std::clamp(y_min, kMin31, kMax31),
                               std::clamp(y_max, kMin31, kMax31)};
    unsigned bits = 0;
    for (int32_t v : values)
        bits = std::max(bits, SignedBits(v));
    WriteUB(bits, 5);
    for (int32_t v : values)
        WriteSB(v, bits);
    Align();
}

void MJSWFBitWriter::WriteMatrix(const MJSWFEncodedMatrix& matrix)
{
    Align();
    const int32_t sx = std::clamp(matrix.scale_x, kMin31, kMax31);
    const int32_t sy = std::clamp(matrix.scale_y, kMin31, kMax31);
    const int32_t r0 = std::clamp(matrix.rotate_skew0, kMin31, kMax31);
    const int32_t r1 = std::clamp(matrix.rotate_skew1, kMin31, kMax31);
    const int32_t tx = std::clamp(matrix.translate_x, kMin31, kMax31);
    const int32_t ty = std::clamp(matrix.translate_y, kMin31, kMax31);
    const bool has_scale = sx != 65536 || sy != 65536;
    WriteUB(has_scale ? 1 : 0, 1);
    if (has_scale)
    {
        const unsigned bits = std::max(SignedBits(sx), SignedBits(sy));
        WriteUB(bits, 5);
        WriteSB(sx, bits);
        WriteSB(sy, bits);
    }
    const bool has_rotate = r0 != 0 || r1 != 0;
    WriteUB(has_rotate ? 1 : 0, 1);
    if (has_rotate)
    {
        const unsigned bits = std::max(SignedBits(r0), SignedBits(r1));
        WriteUB(bits, 5);
        WriteSB(r0, bits);
        WriteSB(r1, bits);
    }
    const unsigned bits = (tx == 0 && ty == 0) ? 0 : std::max(SignedBits(tx), SignedBits(ty));
    WriteUB(bits, 5);
    if (bits != 0)
    {
        WriteSB(tx, bits);
        WriteSB(ty, bits);
    }
    Align();
}

void MJSWFBitWriter::WriteColourTransformation(const MJSWFEncodedColourTransformation& cxform,
                                               bool with_alpha)
{
    Align();
    const int channels = with_alpha ? 4 : 3;
    bool has_mult = false;
    bool has_add = false;
    unsigned bits = 1;
    int32_t mult[4];
    int32_t add[4];
    for (int i = 0; i < channels; ++i)
    {
        // Four bits of width allow 15-bit fields.
        mult[i] = std::clamp(cxform.mult[i], -16384, 16383);
        add[i] = std::clamp(cxform.add[i], -16384, 16383);
        has_mult = has_mult || mult[i] != 256;
        has_add = has_add || add[i] != 0;
    }
    for (int i = 0; i < channels; ++i)
    {
        if (has_mult)
            bits = std::max(bits, SignedBits(mult[i]));
        if (has_add)
            bits = std::max(bits, SignedBits(add[i]));
    }
    WriteUB(has_add ? 1 : 0, 1);
    WriteUB(has_mult ? 1 : 0, 1);
    WriteUB(bits, 4);
    if (has_mult)
        for (int i = 0; i < channels; ++i)
            WriteSB(mult[i], bits);
    if (has_add)
        for (int i = 0; i < channels; ++i)
            WriteSB(add[i], bits);
    Align();
}

void MJSWFBitWriter::WriteRGB(const MJSWFColour& colour)
{
    WriteUI8(colour.GetRed());
    WriteUI8(colour.GetGreen());
    WriteUI8(colour.GetBlue());
}

void MJSWFBitWriter::WriteRGBA(const MJSWFColour& colour)
{
    WriteRGB(colour);
    WriteUI8(colour.GetAlpha());
}

void MJSWFBitWriter::PatchUI32(size_t offset, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        m_bytes.at(offset + i) = static_cast<uint8_t>(value >> (8 * i));
}

void MJSWFBitWriter::PatchUI16(size_t offset, uint32_t value)
{
    m_bytes.at(offset) = static_cast<uint8_t>(value);
    m_bytes.at(offset + 1) = static_cast<uint8_t>(value >> 8);
}

} // namespace MJFlash
