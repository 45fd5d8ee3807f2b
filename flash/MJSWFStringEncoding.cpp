#include "flash/MJSWFStringEncoding.h"

#include <cstdint>

namespace MJFlash
{

namespace
{
// The code page's bytes 0x80 to 0x9F; 0 marks the five it leaves undefined,
// which pass through as the control characters of the same value.
const uint16_t ms_cp1252_high[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Decodes one code point; false on a malformed, overlong or surrogate sequence.
bool NextCodePoint(const unsigned char*& p, uint32_t& code)
{
    const unsigned char lead = *p;
    int extra;
    if (lead < 0x80)
    {
        code = lead;
        ++p;
        return true;
    }
    if (lead >= 0xC2 && lead <= 0xDF)
    {
        code = lead & 0x1F;
        extra = 1;
    }
    else if (lead >= 0xE0 && lead <= 0xEF)
    {
        code = lead & 0x0F;
        extra = 2;
    }
    else if (lead >= 0xF0 && lead <= 0xF4)
    {
        code = lead & 0x07;
        extra = 3;
    }
    else
        return false;
    for (int i = 1; i <= extra; ++i)
    {
        if ((p[i] & 0xC0) != 0x80)
            return false;
        code = code << 6 | (p[i] & 0x3F);
    }
    if ((extra == 2 && code < 0x800) || (extra == 3 && (code < 0x10000 || code > 0x10FFFF)) ||
        (code >= 0xD800 && code <= 0xDFFF))
        return false;
    p += extra + 1;
    return true;
}

bool ToCodePage(uint32_t code, char& byte)
{
    if (code < 0x80 || (code >= 0xA0 && code <= 0xFF))
    {
        byte = static_cast<char>(code);
        return true;
    }
    for (int i = 0; i < 32; ++i)
    {
        if (ms_cp1252_high[i] == code || (ms_cp1252_high[i] == 0 && code == 0x80u + i))
        {
            byte = static_cast<char>(0x80 + i);
            return true;
        }
    }
    return false;
}
} // namespace

bool MJSWFDecodeUTF8(const char* utf8, std::vector<uint32_t>& code_points)
{
    std::vector<uint32_t> result;
    const auto* p = reinterpret_cast<const unsigned char*>(utf8 != nullptr ? utf8 : "");
    while (*p != 0)
    {
        uint32_t code;
        if (!NextCodePoint(p, code))
            return false;
        result.push_back(code);
    }
    code_points = std::move(result);
    return true;
}

bool MJSWFCodePageByte(uint32_t code_point, uint8_t& byte)
{
    char c;
    if (!ToCodePage(code_point, c))
        return false;
    byte = static_cast<uint8_t>(c);
    return true;
}

uint32_t MJSWFCodePageToUnicode(uint8_t byte)
{
    if (byte >= 0x80 && byte <= 0x9F && ms_cp1252_high[byte - 0x80] != 0)
        return ms_cp1252_high[byte - 0x80];
    return byte;
}

bool MJSWFEncodeString(const char* utf8, int version, std::string& out)
{
    std::string result;
    const auto* p = reinterpret_cast<const unsigned char*>(utf8 != nullptr ? utf8 : "");
    while (*p != 0)
    {
        const unsigned char* start = p;
        uint32_t code;
        if (!NextCodePoint(p, code))
            return false;
        if (version >= 6)
        {
            result.append(reinterpret_cast<const char*>(start), p - start);
            continue;
        }
        char byte;
        if (!ToCodePage(code, byte))
            return false;
        result += byte;
    }
    out = std::move(result);
    return true;
}

} // namespace MJFlash
