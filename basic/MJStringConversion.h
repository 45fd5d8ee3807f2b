#pragma once
// Conversions between byte text, UTF-16 and UTF-8, each into a newly allocated,
// zero-terminated buffer that replaces (and frees) the one the output held.
//
// Byte text is UTF-8 in this system, so the byte-text forms convert whole
// characters: AsciiToUnicode gives the characters of the text as UTF-16 and
// UnicodeToAscii gives UTF-8 back, so that no character is lost. The high byte
// of AsciiToUnicode moves the characters U+0000 to U+00FF into another block of
// 256 (a symbol font's, say); 0 keeps them where they are. A byte that does not
// begin a valid UTF-8 sequence is taken as the character of that value, so that
// single-byte Latin-1 text still converts. The UTF-8 forms turn anything invalid
// (a broken sequence, a lone surrogate) into U+FFFD.

#include "MJUTIL/MJAutoPtr.h"

namespace MJStringConversion
{
void AsciiToUnicode(const char* text, MJAutoArrayPtr2<unsigned short>& out, char high_byte);
void UnicodeToAscii(const unsigned short* text, MJAutoArrayPtr2<char>& out);
void UTF8ToUnicode(const char* text, MJAutoArrayPtr2<unsigned short>& out);
void UnicodeToUTF8(const unsigned short* text, MJAutoArrayPtr2<char>& out);
void AsciiToUTF8(const char* text, MJAutoArrayPtr2<char>& out, char high_byte);
void UTF8ToAscii(const char* text, MJAutoArrayPtr2<char>& out);
} // namespace MJStringConversion
