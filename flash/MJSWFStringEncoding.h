#pragma once
// Text in the movie: UTF-8 from version 6 on, the Windows-1252 code page
// before. The system's strings are UTF-8; text that is not valid UTF-8, or that
// the code page cannot hold, is refused rather than altered.

#include <string>

namespace MJFlash
{

// Answers false (and leaves out unchanged) when the text cannot be written.
bool MJSWFEncodeString(const char* utf8, int version, std::string& out);

} // namespace MJFlash
