/*
 * Checks UTF-8 text strictly and turns it into code points or into the bytes a movie of a given
 * version stores. Both text conversions step through the input with one decoder and build their
 * result aside, so a failure leaves the caller's output as it was; null counts as empty text.
 */
#include "flash/MJSWFStringEncoding.h"

#include <cstdint>

#include "platform/os/MJOSText.h"

namespace MJFlash
{

namespace
{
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
    // 0xC0 and 0xC1 could only begin overlong forms, so two-byte leads start at 0xC2; 0xF5 and up
    // would pass 0x10FFFF.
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
        // The closing zero byte fails this test too, so text that ends inside a sequence is not
        // read past its end.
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
    return MJOSText::UnicodeToWindows1252(code_point, byte);
}

uint32_t MJSWFCodePageToUnicode(uint8_t byte)
{
    return MJOSText::Windows1252ToUnicode(byte);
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
        // From version 6 the checked bytes are copied as they are; before that, U+00E9 (0xC3 0xA9)
        // becomes the single byte 0xE9.
        if (version >= 6)
        {
            result.append(reinterpret_cast<const char*>(start), p - start);
            continue;
        }
        unsigned char byte;
        if (!MJOSText::UnicodeToWindows1252(code, byte))
            return false;
        result += static_cast<char>(byte);
    }
    out = std::move(result);
    return true;
}

} // namespace MJFlash
