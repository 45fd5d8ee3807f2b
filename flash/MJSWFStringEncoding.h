#pragma once
// Text in the movie: UTF-8 from version 6 on, the Windows-1252 code page
// before. The system's strings are UTF-8; text that is not valid UTF-8, or that
// the code page cannot hold, is refused rather than altered.

#include <cstdint>
#include <string>
#include <vector>

namespace MJFlash
{

// Answers false (and leaves out unchanged) when the text cannot be written.
bool MJSWFEncodeString(const char* utf8, int version, std::string& out);
// The code points of UTF-8 text; false when it is not valid UTF-8.
bool MJSWFDecodeUTF8(const char* utf8, std::vector<uint32_t>& code_points);
// The code page's byte for a code point; false when it has none.
bool MJSWFCodePageByte(uint32_t code_point, uint8_t& byte);
// The code point of a code page byte (an undefined byte stands for itself).
uint32_t MJSWFCodePageToUnicode(uint8_t byte);

} // namespace MJFlash
