/*
 * Turns movie bytes into plain structures that tests can compare. ReadMovie takes the header and
 * hands the rest to ReadTags, which copies each tag's body into a vector of its own.
 * ReadTextRecords and ReadSpritePlacements then open a new BitReader on such a body. Bit and byte
 * reads share one position, and a read past the end throws std::runtime_error, so a truncated
 * movie fails the test instead of yielding made-up values.
 */
#pragma once
// A small reader of movie files for the tests, written from the file format
// and sharing nothing with the writer: header, tags, bit fields.

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace SWFTest
{

// Keeps a pointer to the bytes without owning them, so they must outlive the reader and stay
// unmoved.
class BitReader
{
public:
    BitReader(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}
    explicit BitReader(const std::vector<uint8_t>& bytes) : BitReader(bytes.data(), bytes.size()) {}

    // Takes the highest bit of each byte first: on the byte 0xA0, UB(3) returns 5. Zero bits
    // return 0 and move nothing; more than 32 would push the first ones out of the result.
    uint32_t UB(unsigned bits)
    {
        uint32_t value = 0;
        for (unsigned i = 0; i < bits; ++i)
        {
            if (m_pos >= m_size)
                throw std::runtime_error("bit field past the end");
            const unsigned bit = (m_data[m_pos] >> (7 - m_bit)) & 1;
            value = value << 1 | bit;
            if (++m_bit == 8)
            {
                m_bit = 0;
                ++m_pos;
            }
        }
        return value;
    }
    int32_t SB(unsigned bits)
    {
        const uint32_t raw = UB(bits);
        // A width of 0 is legal and means 0. It has to leave here, before the shift by bits - 1.
        if (bits == 0)
            return 0;
        // Copies the sign bit into all higher bits: four bits 1100 are 12, and 12 | ~15 is -4. A
        // 32-bit value has its sign in place already, and 1u << 32 would be undefined.
        if (bits < 32 && (raw >> (bits - 1)) != 0)
            return static_cast<int32_t>(raw | ~((1u << bits) - 1));
        return static_cast<int32_t>(raw);
    }
    // Drops the unread rest of a byte that has been started; on a byte boundary it does nothing.
    void Align()
    {
        if (m_bit != 0)
        {
            m_bit = 0;
            ++m_pos;
        }
    }
    uint32_t U8()
    {
        Align();
        if (m_pos >= m_size)
            throw std::runtime_error("byte past the end");
        return m_data[m_pos++];
    }
    uint32_t U16()
    {
        // Read in a statement of its own because the operands of | have no fixed order of
        // evaluation, and the low byte comes first in the file. U32 does the same with its halves.
        const uint32_t low = U8();
        return low | U8() << 8;
    }
    uint32_t U32()
    {
        const uint32_t low = U16();
        return low | U16() << 16;
    }
    // The closing zero byte is consumed but not returned.
    std::string String()
    {
        std::string s;
        for (uint32_t c = U8(); c != 0; c = U8())
            s += static_cast<char>(c);
        return s;
    }
    // While a byte is partly read this is still that byte's index, and AtEnd stays false until its
    // last bits are read or aligned away.
    size_t Position() const { return m_pos; }
    bool AtEnd() const { return m_pos >= m_size; }

    struct Matrix
    {
        // The defaults are the identity, 65536 being 1.0 in 16.16 fixed point; they stand when the
        // scale or skew part is absent.
        int32_t sx = 65536, sy = 65536, r0 = 0, r1 = 0, tx = 0, ty = 0;
    };
    Matrix ReadMatrix()
    {
        Align();
        Matrix m;
        if (UB(1))
        {
            const unsigned n = UB(5);
            m.sx = SB(n);
            m.sy = SB(n);
        }
        if (UB(1))
        {
            const unsigned n = UB(5);
            m.r0 = SB(n);
            m.r1 = SB(n);
        }
        // The translation has no presence bit. A width of 0 stands for no movement.
        const unsigned n = UB(5);
        m.tx = SB(n);
        m.ty = SB(n);
        Align();
        return m;
    }
    struct CXForm
    {
        int32_t mult[4] = {256, 256, 256, 256};
        int32_t add[4] = {0, 0, 0, 0};
    };
    CXForm ReadCXForm(bool alpha)
    {
        Align();
        CXForm c;
        // The bit for the offsets comes first, yet the multipliers precede the offsets in the
        // data. Both share the one width n.
        const bool has_add = UB(1);
        const bool has_mult = UB(1);
        const unsigned n = UB(4);
        // Without alpha the fourth channel keeps its defaults, 256 (1.0) and 0.
        const int channels = alpha ? 4 : 3;
        if (has_mult)
            for (int i = 0; i < channels; ++i)
                c.mult[i] = SB(n);
        if (has_add)
            for (int i = 0; i < channels; ++i)
                c.add[i] = SB(n);
        Align();
        return c;
    }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_pos = 0;
    unsigned m_bit = 0;
};

struct Tag
{
    unsigned code;
    std::vector<uint8_t> body;
};

struct Movie
{
    int version = 0;
    uint32_t length = 0;
    int32_t x_min = 0, x_max = 0, y_min = 0, y_max = 0;
    // Frames per second as the raw 8.8 fixed-point number: 25 reads as 6400.
    unsigned rate = 0;
    unsigned frames = 0;
    std::vector<Tag> tags;
};

// Ends after a tag of code 0, which is included in the result, or once the position reaches end.
// That end counts from the start of the reader's data, not from its current position.
inline std::vector<Tag> ReadTags(BitReader& r, size_t end)
{
    std::vector<Tag> tags;
    while (r.Position() < end)
    {
        // The low six bits hold the length and the upper ten the code: 0x02C5 is code 11 with 5
        // bytes. A length of 0x3F says that the real one follows in 32 bits.
        const uint32_t head = r.U16();
        Tag tag{head >> 6, {}};
        uint32_t length = head & 0x3F;
        if (length == 0x3F)
            length = r.U32();
        for (uint32_t i = 0; i < length; ++i)
            tag.body.push_back(static_cast<uint8_t>(r.U8()));
        tags.push_back(std::move(tag));
        if (tags.back().code == 0)
            break;
    }
    return tags;
}

// Reads an uncompressed movie.
inline Movie ReadMovie(const std::vector<uint8_t>& bytes)
{
    // The size is tested first, so that a shorter vector is refused before its bytes are indexed.
    if (bytes.size() < 8 || bytes[0] != 'F' || bytes[1] != 'W' || bytes[2] != 'S')
        throw std::runtime_error("not an uncompressed movie");
    BitReader r(bytes);
    Movie m;
    r.U8();
    r.U8();
    r.U8();
    m.version = static_cast<int>(r.U8());
    m.length = r.U32();
    const unsigned n = r.UB(5);
    m.x_min = r.SB(n);
    m.x_max = r.SB(n);
    m.y_min = r.SB(n);
    m.y_max = r.SB(n);
    m.rate = r.U16();
    m.frames = r.U16();
    m.tags = ReadTags(r, bytes.size());
    return m;
}

// One text record as the movie holds it.
struct TextRecord
{
    // Values the record leaves out keep these defaults; the font height or colour of an earlier
    // record is not carried over, so look at the has flags first.
    int tag = 0; // DefineText 11, DefineText2 33
    bool hasFont = false;
    bool hasColour = false;
    std::array<int, 4> colour = {0, 0, 0, 255}; // r, g, b, a
    int height = 0;
    bool hasX = false, hasY = false;
    int x = 0, y = 0;
    std::vector<int> advances;
};

// The records of the DefineText (or DefineText2) tags among the tags, in order.
inline std::vector<TextRecord> ReadTextRecords(const std::vector<Tag>& tags)
{
    std::vector<TextRecord> records;
    for (const Tag& tag : tags)
    {
        if (tag.code != 11 && tag.code != 33)
            continue;
        BitReader r(tag.body);
        r.U16();
        const unsigned n = r.UB(5);
        for (int i = 0; i < 4; ++i)
            r.SB(n);
        r.ReadMatrix();
        const unsigned glyphBits = r.U8();
        const unsigned advanceBits = r.U8();
        for (;;)
        {
            const unsigned flags = r.U8();
            if (flags == 0)
                break;
            TextRecord record;
            record.tag = tag.code;
            record.hasFont = (flags & 0x08) != 0;
            if (record.hasFont)
                r.U16();
            record.hasColour = (flags & 0x04) != 0;
            // Code 33 stores alpha as a fourth byte; for code 11 alpha stays 255.
            if (record.hasColour)
                for (int i = 0; i < (tag.code == 33 ? 4 : 3); ++i)
                    record.colour[i] = static_cast<int>(r.U8());
            record.hasX = (flags & 0x01) != 0;
            record.hasY = (flags & 0x02) != 0;
            // The offsets stand between the colour and the font height, so the height cannot be
            // read together with the font id. The cast restores the sign: 0xFFFC becomes -4.
            if (record.hasX)
                record.x = static_cast<int16_t>(r.U16());
            if (record.hasY)
                record.y = static_cast<int16_t>(r.U16());
            if (record.hasFont)
                record.height = static_cast<int>(r.U16());
            const unsigned count = r.U8();
            for (unsigned i = 0; i < count; ++i)
            {
                // The glyph index is dropped, but it has to be read to reach the advance packed
                // behind it.
                r.UB(glyphBits);
                record.advances.push_back(r.SB(advanceBits));
            }
            r.Align();
            records.push_back(record);
        }
    }
    return records;
}

// One placement (PlaceObject2) inside a sprite's frames.
struct SpritePlacement
{
    unsigned flags = 0;
    int depth = 0;
    int id = 0;               // when flags has 0x02
    BitReader::Matrix matrix; // identity unless flags has 0x04
};

// The placements of a DefineSprite tag, in the order its frames hold them.
inline std::vector<SpritePlacement> ReadSpritePlacements(const Tag& sprite)
{
    std::vector<SpritePlacement> placements;
    BitReader r(sprite.body);
    // Skips the sprite's id and frame count; its inner tags follow in the same form as those of a
    // movie.
    r.U16();
    r.U16();
    for (const Tag& inner : ReadTags(r, sprite.body.size()))
    {
        if (inner.code != 26)
            continue;
        BitReader p(inner.body);
        SpritePlacement placement;
        placement.flags = p.U8();
        placement.depth = static_cast<int>(p.U16());
        // The depth is present in each placement, the id and matrix only with their flags, in this
        // order. Whatever follows the matrix is left unread.
        if (placement.flags & 0x02)
            placement.id = static_cast<int>(p.U16());
        if (placement.flags & 0x04)
            placement.matrix = p.ReadMatrix();
        placements.push_back(placement);
    }
    return placements;
}

} // namespace SWFTest
