/*
 * Both builders collect records in a byte string, and Bytes() puts the header in front and, unless
 * told otherwise, an end record behind. The record calls return the builder, so a drawing can be
 * written as one chain, and Bytes() changes nothing and may be called again. Record sizes are
 * worked out from the parameters given, but counts among those parameters are written as they
 * stand, which lets a test make a record that lies about its contents. Totals and the checksum in
 * the headers stay zero, so the files suit a reader that does not insist on them.
 */
#pragma once
// Small enhanced and placeable Windows metafiles made record by record, for
// the reader's tests.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

class MJTestEnhancedMetaFile
{
public:
    // The frame in hundredths of a millimetre on a reference device of
    // 960 x 960 pixels that measures 254 x 254 mm (96 dots per inch).
    MJTestEnhancedMetaFile(int32_t left, int32_t top, int32_t right, int32_t bottom,
                           uint16_t handles = 8)
        : m_frame{left, top, right, bottom}, m_handles(handles)
    {
    }

    // The size counts bytes and includes the 8 of type and size: a rectangle with four words has
    // 24. The words are int64_t so that negative values and 0x80000000 fit the same list; Put
    // stores the low 32 bits, so -50 becomes 0xFFFFFFCE.
    MJTestEnhancedMetaFile& Record(uint32_t type, std::initializer_list<int64_t> words)
    {
        Put(m_records, type);
        Put(m_records, static_cast<uint32_t>(8 + 4 * words.size()));
        for (int64_t word : words)
            Put(m_records, static_cast<uint32_t>(word));
        return *this;
    }
    // A poly record (32-bit points) with its bounds left zero.
    MJTestEnhancedMetaFile& Poly(uint32_t type, const std::vector<std::pair<int, int>>& points)
    {
        // Four words of bounds come first, then the number of points, then x and y of each.
        std::vector<int64_t> words = {0, 0, 0, 0, static_cast<int64_t>(points.size())};
        for (const auto& [x, y] : points)
        {
            words.push_back(x);
            words.push_back(y);
        }
        return Words(type, words);
    }
    // The same with 16-bit points.
    MJTestEnhancedMetaFile& Poly16(uint32_t type, const std::vector<std::pair<int, int>>& points)
    {
        std::vector<int64_t> words = {0, 0, 0, 0, static_cast<int64_t>(points.size())};
        // x goes into the low half and y into the high half: (-1, 2) becomes 0x0002FFFF. The casts
        // to uint16_t keep the sign of a negative x from spreading into y.
        for (const auto& [x, y] : points)
            words.push_back(static_cast<uint16_t>(x) |
                            (static_cast<uint32_t>(static_cast<uint16_t>(y)) << 16));
        return Words(type, words);
    }
    // The same layout as Record for a list built at run time. A point count inside the words is
    // not compared with their number.
    MJTestEnhancedMetaFile& Words(uint32_t type, const std::vector<int64_t>& words)
    {
        Put(m_records, type);
        Put(m_records, static_cast<uint32_t>(8 + 4 * words.size()));
        for (int64_t word : words)
            Put(m_records, static_cast<uint32_t>(word));
        return *this;
    }
    // Bytes as they are, for damaged records.
    MJTestEnhancedMetaFile& Raw(const std::string& bytes)
    {
        m_records += bytes;
        return *this;
    }

    std::string Bytes(bool withEnd = true) const
    {
        std::string out;
        // The header is itself a record, of type 1 and 88 bytes, so the first collected record
        // starts at offset 88.
        Put(out, 1u);
        Put(out, 88u);
        for (int i = 0; i < 4; ++i)
            Put(out, 0u); // the bounds
        for (int32_t value : m_frame)
            Put(out, static_cast<uint32_t>(value));
        Put(out, 0x464D4520u);
        Put(out, 0x10000u);
        Put(out, 0u); // bytes
        Put(out, 0u); // records
        // The handle count has 16 bits, low byte first; the two zero bytes after it bring the
        // header back to whole words.
        out.push_back(static_cast<char>(m_handles & 0xFF));
        out.push_back(static_cast<char>(m_handles >> 8));
        out.append(2, '\0');
        Put(out, 0u);
        Put(out, 0u);
        Put(out, 0u);
        Put(out, 960u);
        Put(out, 960u);
        Put(out, 254u);
        Put(out, 254u);
        out += m_records;
        if (withEnd)
        {
            // The end record has 20 bytes: type, size, no palette entries, their offset, and the
            // size once more as its last word.
            Put(out, 14u);
            Put(out, 20u);
            Put(out, 0u);
            Put(out, 16u);
            Put(out, 20u);
        }
        return out;
    }

    // Writes the low byte first whatever the host's byte order: 88 becomes 58 00 00 00. It is
    // public so that a test can append a record too large for a word list.
    static void Put(std::string& out, uint32_t value)
    {
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    }

private:
    int32_t m_frame[4];
    uint16_t m_handles;
    std::string m_records;
};

class MJTestPlaceableMetaFile
{
public:
    MJTestPlaceableMetaFile(int16_t left, int16_t top, int16_t right, int16_t bottom, uint16_t inch,
                            uint16_t objects = 4)
        : m_box{left, top, right, bottom}, m_inch(inch), m_objects(objects)
    {
    }

    // A record of 16-bit parameters.
    MJTestPlaceableMetaFile& Record(uint16_t function, std::initializer_list<int> parameters)
    {
        // Here the size counts 16-bit words, not bytes, and includes three for the size and the
        // function: four parameters give 7.
        Put32(m_records, static_cast<uint32_t>(3 + parameters.size()));
        Put16(m_records, function);
        for (int parameter : parameters)
            Put16(m_records, static_cast<uint16_t>(parameter));
        return *this;
    }
    MJTestPlaceableMetaFile& Raw(const std::string& bytes)
    {
        m_records += bytes;
        return *this;
    }

    std::string Bytes(bool withEnd = true) const
    {
        std::string out;
        // The placeable header takes 22 bytes and the ordinary one 18, so the first collected
        // record starts at offset 40.
        Put32(out, 0x9AC6CDD7u);
        Put16(out, 0);
        for (int16_t value : m_box)
            Put16(out, static_cast<uint16_t>(value));
        Put16(out, m_inch);
        Put32(out, 0);
        Put16(out, 0); // checksum
        Put16(out, 1);
        // The ordinary header's own size in 16-bit words: 9 * 2 = 18 bytes.
        Put16(out, 9);
        Put16(out, 0x300);
        Put32(out, 0);
        Put16(out, m_objects);
        Put32(out, 0);
        Put16(out, 0);
        out += m_records;
        if (withEnd)
        {
            // The end record is the smallest possible: three words, function 0 and no parameters.
            Put32(out, 3);
            Put16(out, 0);
        }
        return out;
    }

    static void Put16(std::string& out, uint16_t value)
    {
        out.push_back(static_cast<char>(value & 0xFF));
        out.push_back(static_cast<char>(value >> 8));
    }
    static void Put32(std::string& out, uint32_t value)
    {
        Put16(out, static_cast<uint16_t>(value & 0xFFFF));
        Put16(out, static_cast<uint16_t>(value >> 16));
    }

private:
    int16_t m_box[4];
    uint16_t m_inch;
    uint16_t m_objects;
    std::string m_records;
};
