#include "editor-core/model/ZANNameNumbering.h"

#include <climits>
#include <cstring>
#include <string>

namespace
{
bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The decimal value of digits, held to the int range.
int DigitsValue(const char* digits, size_t count, bool negative)
{
    long long value = 0;
    for (size_t i = 0; i < count; ++i)
    {
        value = value * 10 + (digits[i] - '0');
        if (value > static_cast<long long>(INT_MAX) + 1)
            break;
    }
    if (negative)
        return value > static_cast<long long>(INT_MAX) + 1 ? INT_MIN : static_cast<int>(-value);
    return value > INT_MAX ? INT_MAX : static_cast<int>(value);
}

// Whether text reads wholly as a decimal integer, with leading blanks and one
// sign allowed, and its value.
bool ReadWholeInteger(const char* text, size_t length, int& value)
{
    size_t i = 0;
    while (i < length && IsBlank(text[i]))
        ++i;
    bool negative = false;
    if (i < length && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    const size_t first = i;
    while (i < length && IsDigit(text[i]))
        ++i;
    if (i == first || i != length)
        return false;
    value = DigitsValue(text + first, i - first, negative);
    return true;
}
} // namespace

ZANNameNumbering::ZANNameNumbering(const MJString& name)
{
    m_base = ExtractBaseName(name, m_number);
}

MJString ZANNameNumbering::ExtractBaseName(const MJString& name, int& number)
{
    const char* text = name;
    const size_t length = name.GetLength();
    // The run of trailing digits never takes in the first character.
    size_t start = length;
    while (start > 1 && IsDigit(text[start - 1]))
        --start;
    if (start < length && start >= 2 && text[start - 1] == ' ')
    {
        number = DigitsValue(text + start, length - start, false);
        return MJString(text, static_cast<int>(start - 1));
    }
    number = -1;
    return name;
}

void ZANNameNumbering::AddCandidate(const MJString& candidate)
{
    const size_t base_length = m_base.GetLength();
    const size_t length = candidate.GetLength();
    if (length <= base_length)
        return;
    const char* text = candidate;
    if (std::memcmp(text, static_cast<const char*>(m_base), base_length) != 0)
        return;
    int value = 0;
    if (ReadWholeInteger(text + base_length, length - base_length, value))
        m_used.insert(value);
}

MJString ZANNameNumbering::GetNewName() const
{
    int number = m_number;
    if (number == -1 || m_used.count(number) != 0)
    {
        number = 1;
        while (m_used.count(number) != 0)
            ++number;
    }
    // Built by joining, never through a format: the name is the user's text.
    MJString name = m_base;
    name += " ";
    name += std::to_string(number).c_str();
    return name;
}
