#pragma once
// Small text helpers every layer needs: hexadecimal digits, ASCII case,
// UTF-8 and the Windows-1252 code page. Texts are UTF-8 bytes; only the ASCII letters have a case
// here, so that names compare the same on every machine whatever its locale.

#include <string>
#include <string_view>

class MJOSText
{
public:
    // 0 to 15 for '0'-'9', 'a'-'f' and 'A'-'F'; -1 for anything else.
    static int HexDigit(int c);
    // '0'-'9' only, whatever the locale.
    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

    // 'A'-'Z' become 'a'-'z'; every other byte stays as it is.
    static char AsciiLower(char c);
    static std::string AsciiLowerText(std::string_view text);
    // Byte order once the ASCII capitals are lowered: negative, 0 or positive
    // as a sorts before, with or after b; a text sorts before its longer forms.
    static int CompareNoCase(std::string_view a, std::string_view b);
    static bool EqualNoCase(std::string_view a, std::string_view b);
    // The empty prefix begins every text.
    static bool StartsWithNoCase(std::string_view text, std::string_view prefix);

    // The UTF-8 form of a code point (one to four bytes); nothing above U+10FFFF.
    static void AppendUtf8(std::string& out, char32_t c);
    static std::string EncodeUtf8(char32_t c);

    // Windows-1252, the code page of older documents and movies. The five
    // bytes it leaves undefined stand for the control characters of their
    // value, both ways, so that every byte reads back as itself.
    static char32_t Windows1252ToUnicode(unsigned char byte);
    // False when the code page has no byte for the character.
    static bool UnicodeToWindows1252(char32_t c, unsigned char& byte);
};
