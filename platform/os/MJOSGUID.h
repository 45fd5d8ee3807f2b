#pragma once
// A 128-bit globally unique identifier in its usual four fields.

#include <compare>
#include <cstdint>
#include <string>

struct MJOSGUID
{
    uint32_t m_data1 = 0;
    uint16_t m_data2 = 0;
    uint16_t m_data3 = 0;
    uint8_t m_data4[8] = {0, 0, 0, 0, 0, 0, 0, 0};

    // A new random identifier (version 4, from the system's random source).
    // Should the random source fail, the result is the null identifier.
    static MJOSGUID Create();
    bool IsNull() const;

    // "XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX" in upper-case hex, in braces when asked.
    std::string ToString(bool braces = false) const;
    // Reads that form, with or without braces, hex digits of either case. The
    // whole text must be used; false (and the identifier unchanged) otherwise.
    static bool Parse(const std::string& text, MJOSGUID& guid);

    friend bool operator==(const MJOSGUID& a, const MJOSGUID& b);
    // By the fields in order, then the bytes: a stable order for maps.
    friend std::strong_ordering operator<=>(const MJOSGUID& a, const MJOSGUID& b);
};
