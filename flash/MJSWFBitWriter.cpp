/*
 * Appends integers, bit fields and compound records to one growing byte vector. m_bit_count tells
 * how many bits of the last byte are taken: WriteUB continues from there, while the byte writers
 * go through Align first and start on a fresh byte. Rectangles, matrices and colour
 * transformations are packed in a BitPacker and appended whole, which leaves the writer aligned. A
 * length known only later is written as a placeholder and patched at its offset.
 */
#include "flash/MJSWFBitWriter.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace MJFlash
{

namespace
{
// Packs the fields of one record that starts on a byte boundary, so that the
// record reaches the output in one piece. Fields are at most 32 bits wide and
// records at most a few dozen bytes.
class BitPacker
{
public:
    // Relies on fewer than 8 bits waiting from the field before, so that at most 7 + 32 bits are
    // live in m_pending. Bits already written stay above m_count and are cut off by the cast to a
    // byte.
    void Put(uint32_t value, unsigned bits)
    {
        if (bits == 0)
            return;
        // A 32-bit shift of a 32-bit value is undefined, so the full width gets its own mask. The
        // mask also strips the sign extension of negative values.
        m_pending = (m_pending << bits) | (value & (bits >= 32 ? 0xFFFFFFFFu : (1u << bits) - 1));
        m_count += bits;
        while (m_count >= 8)
        {
            // Put(5, 5) leaves 00101 waiting; Put(3, 4) makes it 001010011, writes 0x29 and keeps
            // the last 1.
            m_count -= 8;
            m_bytes[m_size++] = static_cast<uint8_t>(m_pending >> m_count);
        }
    }
    void PutSigned(int32_t value, unsigned bits) { Put(static_cast<uint32_t>(value), bits); }
    // Pads the last byte with zero bits and writes the record.
    void WriteTo(std::vector<uint8_t>& out)
    {
        if (m_count != 0)
            m_bytes[m_size++] = static_cast<uint8_t>(m_pending << (8 - m_count));
        m_count = 0;
        out.insert(out.end(), m_bytes, m_bytes + m_size);
    }

private:
    uint64_t m_pending = 0; // fewer than 8 bits wait here between fields
    unsigned m_count = 0;
    size_t m_size = 0;
    // Put does not check this bound. The longest record here is a matrix with all its parts: 203
    // bits, or 26 bytes.
    uint8_t m_bytes[32];
};
} // namespace

unsigned MJSWFBitWriter::SignedBits(int64_t value)
{
    // A negative value needs the bits of its complement and the sign bit.
    const uint64_t magnitude = static_cast<uint64_t>(value < 0 ? ~value : value);
    // 255 and -256 both have the magnitude 255, 8 bits wide, and need 9; 0 and -1 need 1.
    return static_cast<unsigned>(std::bit_width(magnitude)) + 1;
}

unsigned MJSWFBitWriter::UnsignedBits(uint64_t value)
{
    return static_cast<unsigned>(std::bit_width(value));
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
    // Each half is little-endian in itself: 1.0 becomes 00 00 F0 3F 00 00 00 00.
    WriteUI32(static_cast<uint32_t>(bits >> 32));
    WriteUI32(static_cast<uint32_t>(bits));
}

void MJSWFBitWriter::WriteBytes(const void* data, size_t count)
{
    Align();
    const auto* bytes = static_cast<const uint8_t*>(data);
    // The data must not lie in m_bytes itself, since the insertion may move the storage.
    m_bytes.insert(m_bytes.end(), bytes, bytes + count);
}

void MJSWFBitWriter::WriteTerminated(const std::string& bytes)
{
    WriteBytes(bytes.data(), bytes.size());
    m_bytes.push_back(0);
}

// With 101 in the last byte (0xA0, m_bit_count 3), writing 3 in 6 bits gives the nine bits
// 101000011. That byte becomes 0xA1, a new one holds 0x80, and m_bit_count ends as 1.
void MJSWFBitWriter::WriteUB(uint32_t value, unsigned bits)
{
    if (bits == 0)
        return;
    if (bits > 32)
    {
        // Wider than the value: zeros first.
        WriteUB(0, bits - 32);
        bits = 32;
    }
    // The bits of the unfinished last byte and the new ones, as one number
    // (at most 7 + 32 bits), then written out a byte at a time from the top.
    uint64_t pending = value & (bits == 32 ? 0xFFFFFFFFu : (1u << bits) - 1);
    unsigned count = bits;
    size_t at = m_bytes.size();
    if (m_bit_count != 0)
    {
        // The unfinished byte is taken back and written again with the new bits.
        --at;
        pending |= static_cast<uint64_t>(m_bytes[at] >> (8 - m_bit_count)) << bits;
        count += m_bit_count;
    }
    const unsigned whole = count / 8;
    const unsigned rest = count % 8;
    m_bytes.resize(at + whole + (rest != 0 ? 1 : 0));
    // Taken only after the resize, which may move the storage.
    uint8_t* out = m_bytes.data() + at;
    for (unsigned i = whole; i-- > 0;)
        *out++ = static_cast<uint8_t>(pending >> (8 * i + rest));
    if (rest != 0)
        *out = static_cast<uint8_t>(pending << (8 - rest));
    m_bit_count = rest;
}

void MJSWFBitWriter::WriteSB(int32_t value, unsigned bits)
{
    WriteUB(static_cast<uint32_t>(value) & (bits >= 32 ? 0xFFFFFFFFu : ((1u << bits) - 1)), bits);
}

void MJSWFBitWriter::Align()
{
    // Clearing the count is enough: WriteUB shifts its last bits to the top of the byte, so the
    // unused ones are already zero.
    m_bit_count = 0;
}

void MJSWFBitWriter::WriteRect(int32_t x_min, int32_t x_max, int32_t y_min, int32_t y_max)
{
    Align();
    const int32_t values[4] = {std::clamp(x_min, kMin31, kMax31), std::clamp(x_max, kMin31, kMax31),
                               std::clamp(y_min, kMin31, kMax31),
                               std::clamp(y_max, kMin31, kMax31)};
    // The four fields share one width, that of the widest value. For 0, 11000, 0 and 8000 it is 15
    // bits, so the record takes 5 + 60 bits, padded to 9 bytes.
    unsigned bits = 0;
    for (int32_t v : values)
        bits = std::max(bits, SignedBits(v));
    BitPacker record;
    record.Put(bits, 5);
    for (int32_t v : values)
        record.PutSigned(v, bits);
    record.WriteTo(m_bytes);
}

void MJSWFBitWriter::WriteMatrix(const MJSWFEncodedMatrix& matrix)
{
    Align();
    // Clamping to 31 bits keeps each width within the 5-bit width field.
    const int32_t sx = std::clamp(matrix.scale_x, kMin31, kMax31);
    const int32_t sy = std::clamp(matrix.scale_y, kMin31, kMax31);
    const int32_t r0 = std::clamp(matrix.rotate_skew0, kMin31, kMax31);
    const int32_t r1 = std::clamp(matrix.rotate_skew1, kMin31, kMax31);
    const int32_t tx = std::clamp(matrix.translate_x, kMin31, kMax31);
    const int32_t ty = std::clamp(matrix.translate_y, kMin31, kMax31);
    // 65536 is 1.0 in 16.16. One scale that differs brings both into the record, and 1.0 then
    // needs 18 bits.
    const bool has_scale = sx != 65536 || sy != 65536;
    BitPacker record;
    record.Put(has_scale ? 1 : 0, 1);
    if (has_scale)
    {
        const unsigned bits = std::max(SignedBits(sx), SignedBits(sy));
        record.Put(bits, 5);
        record.PutSigned(sx, bits);
        record.PutSigned(sy, bits);
    }
    const bool has_rotate = r0 != 0 || r1 != 0;
    record.Put(has_rotate ? 1 : 0, 1);
    if (has_rotate)
    {
        const unsigned bits = std::max(SignedBits(r0), SignedBits(r1));
        record.Put(bits, 5);
        record.PutSigned(r0, bits);
        record.PutSigned(r1, bits);
    }
    // Translation has no presence flag; a width of 0 stands for none. SignedBits gives 1 for 0,
    // hence the separate case. An identity matrix so takes 7 bits, one byte.
    const unsigned bits = (tx == 0 && ty == 0) ? 0 : std::max(SignedBits(tx), SignedBits(ty));
    record.Put(bits, 5);
    if (bits != 0)
    {
        record.PutSigned(tx, bits);
        record.PutSigned(ty, bits);
    }
    record.WriteTo(m_bytes);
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
    // A second pass, because the flags are settled only after all channels. A group left out must
    // not widen the other: with every multiplier at 256 and an offset of 1, the width is 2 bits,
    // not 10.
    for (int i = 0; i < channels; ++i)
    {
        if (has_mult)
            bits = std::max(bits, SignedBits(mult[i]));
        if (has_add)
            bits = std::max(bits, SignedBits(add[i]));
    }
    BitPacker record;
    // The flag for the offsets comes first, yet the multipliers precede the offsets in the data.
    record.Put(has_add ? 1 : 0, 1);
    record.Put(has_mult ? 1 : 0, 1);
    record.Put(bits, 4);
    if (has_mult)
        for (int i = 0; i < channels; ++i)
            record.PutSigned(mult[i], bits);
    if (has_add)
        for (int i = 0; i < channels; ++i)
            record.PutSigned(add[i], bits);
    record.WriteTo(m_bytes);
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

void MJSWFBitWriter::Truncate(size_t size)
{
    // A size at or past the end leaves the bytes alone; it never grows the output.
    if (size < m_bytes.size())
        m_bytes.resize(size);
    m_bit_count = 0;
}

void MJSWFBitWriter::InsertZeros(size_t offset, size_t count)
{
    Align();
    // The offset must not exceed the current size. Offsets noted earlier for later patching move
    // up by count if they lie at or after it.
    m_bytes.insert(m_bytes.begin() + static_cast<std::ptrdiff_t>(offset), count, uint8_t{0});
}

void MJSWFBitWriter::PatchUI32(size_t offset, uint32_t value)
{
    // Patching does not extend the output: at() throws std::out_of_range when the offset runs past
    // the end.
    for (int i = 0; i < 4; ++i)
        m_bytes.at(offset + i) = static_cast<uint8_t>(value >> (8 * i));
}

void MJSWFBitWriter::PatchUI16(size_t offset, uint32_t value)
{
    m_bytes.at(offset) = static_cast<uint8_t>(value);
    m_bytes.at(offset + 1) = static_cast<uint8_t>(value >> 8);
}

} // namespace MJFlash
