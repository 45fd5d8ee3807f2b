#pragma once
// Text comparisons the controls share: case is ignored as a user expects it,
// for the Latin, Greek and Cyrillic letters, not only for ASCII.

#include <string>
#include <string_view>

namespace MJControlText
{
// Negative, 0 or positive as a sorts before, with or after b, ignoring case.
int CompareNoCase(std::string_view a, std::string_view b);
// Whether text begins with prefix, ignoring case (the empty prefix begins every text).
bool StartsWithNoCase(std::string_view text, std::string_view prefix);
// One code point as UTF-8.
std::string EncodeUtf8(char32_t c);
} // namespace MJControlText
