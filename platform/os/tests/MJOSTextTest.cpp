#include "platform/os/MJOSText.h"

#include <gtest/gtest.h>

TEST(MJOSTextTest, HexDigitReadsBothCasesAndRefusesTheNeighbours)
{
    struct Case
    {
        int c;
        int value;
    } cases[] = {
        {'0', 0},  {'9', 9},  {'a', 10}, {'f', 15},  {'A', 10},
        {'F', 15}, {'7', 7},  {'c', 12}, {'/', -1},  {':', -1},
        {'`', -1}, {'g', -1}, {'@', -1}, {'G', -1},  {' ', -1},
        {0, -1},   {-1, -1},  {'x', -1}, {0xC3, -1}, {static_cast<char>(0xC3), -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MJOSText::HexDigit(c.c), c.value) << "character " << c.c;
}

// The rule the sorted list box and list view share: only ASCII letters have a
// case; other bytes, those of accented letters included, compare as they are.
TEST(MJOSTextTest, CompareNoCaseFoldsOnlyAsciiLetters)
{
    struct Case
    {
        const char* a;
        const char* b;
        int order;
    } cases[] = {
        {"", "", 0},
        {"", "a", -1},
        {"a", "", 1},
        {"apple", "APPLE", 0},
        {"Apple", "apricot", -1},
        {"Zebra", "apple", 1},     // case does not put capitals first
        {"item 10", "item 9", -1}, // digits are characters, not numbers
        {"item1", "ITEM1", 0},
        {"a1", "A2", -1},
        {"_", "A", -1}, // lowered first: "_" stands before the small letters
        {"\xC3\x89"
         "clair",
         "\xC3\xA9"
         "clair",
         -1},                 // É and é differ
        {"\xC3\xA9", "e", 1}, // é sorts after every ASCII letter
        {"\xC3\x84", "\xC3\x84", 0},
        {"abc", "ab", 1}, // a text sorts after its beginnings
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b);
        int order = MJOSText::CompareNoCase(c.a, c.b);
        EXPECT_EQ((order > 0) - (order < 0), c.order);
        int reverse = MJOSText::CompareNoCase(c.b, c.a);
        EXPECT_EQ((reverse > 0) - (reverse < 0), -c.order);
        EXPECT_EQ(MJOSText::EqualNoCase(c.a, c.b), c.order == 0);
    }
}

TEST(MJOSTextTest, StartsWithNoCase)
{
    struct Case
    {
        const char* text;
        const char* prefix;
        bool starts;
    } cases[] = {
        {"Apple", "ap", true},
        {"Apple", "APPLE", true},
        {"Apple", "apples", false},
        {"Apple", "", true},
        {"", "", true},
        {"", "a", false},
        {"Banana", "anana", false},
        {"Item 10", "item 1", true},
        {"\xC3\x84-umlaut", "\xC3\xA4", false},
        {"\xC3\x84-umlaut", "\xC3\x84", true},
        {"a\0b", "A", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MJOSText::StartsWithNoCase(c.text, c.prefix), c.starts)
            << c.text << " / " << c.prefix;
    // Bytes after a zero count.
    EXPECT_FALSE(
        MJOSText::StartsWithNoCase(std::string_view("a\0b", 3), std::string_view("A\0c", 3)));
    EXPECT_TRUE(
        MJOSText::StartsWithNoCase(std::string_view("a\0b", 3), std::string_view("A\0B", 3)));
}

TEST(MJOSTextTest, AsciiLowerLeavesEveryOtherByte)
{
    for (int c = 0; c < 256; ++c)
    {
        char expected = (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : static_cast<char>(c);
        EXPECT_EQ(MJOSText::AsciiLower(static_cast<char>(c)), expected) << c;
    }
    EXPECT_EQ(MJOSText::AsciiLowerText("Software\\Ondrel \xC3\x89Z9_[]"),
              "software\\ondrel \xC3\x89z9_[]");
    EXPECT_EQ(MJOSText::AsciiLowerText(""), "");
}

TEST(MJOSTextTest, EncodeUtf8AtEachLengthsEdges)
{
    struct Case
    {
        char32_t code;
        std::string bytes;
    } cases[] = {
        {0x00, std::string(1, '\0')},
        {0x41, "A"},
        {0x7F, "\x7F"},
        {0x80, "\xC2\x80"},
        {0xE9, "\xC3\xA9"},
        {0x7FF, "\xDF\xBF"},
        {0x800, "\xE0\xA0\x80"},
        {0x20AC, "\xE2\x82\xAC"},
        {0xD800, "\xED\xA0\x80"}, // a surrogate's code point is written as it is
        {0xFFFF, "\xEF\xBF\xBF"},
        {0x10000, "\xF0\x90\x80\x80"},
        {0x1F600, "\xF0\x9F\x98\x80"},
        {0x10FFFF, "\xF4\x8F\xBF\xBF"},
        {0x110000, ""}, // beyond Unicode: nothing
        {0xFFFFFFFF, ""},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(MJOSText::EncodeUtf8(c.code), c.bytes)
            << std::hex << static_cast<unsigned>(c.code);
        std::string appended = "x";
        MJOSText::AppendUtf8(appended, c.code);
        EXPECT_EQ(appended, "x" + c.bytes);
    }
}

// Every byte of the code page reads as a character that writes back as the
// same byte; characters the code page lacks have no byte.
TEST(MJOSTextTest, Windows1252BothWays)
{
    for (int byte = 0; byte < 256; ++byte)
    {
        unsigned char back = 0;
        EXPECT_TRUE(MJOSText::UnicodeToWindows1252(
            MJOSText::Windows1252ToUnicode(static_cast<unsigned char>(byte)), back))
            << byte;
        EXPECT_EQ(back, byte);
    }
    const struct
    {
        unsigned char byte;
        char32_t code;
    } bytes[] = {
        {0x41, 0x41}, {0x80, 0x20AC}, {0x81, 0x81},   {0x8A, 0x0160}, {0x8D, 0x8D},
        {0x8F, 0x8F}, {0x90, 0x90},   {0x96, 0x2013}, {0x9D, 0x9D},   {0x9F, 0x0178},
        {0xA0, 0xA0}, {0xE9, 0xE9},   {0xFF, 0xFF},
    };
    for (const auto& c : bytes)
        EXPECT_EQ(static_cast<unsigned>(MJOSText::Windows1252ToUnicode(c.byte)),
                  static_cast<unsigned>(c.code))
            << std::hex << int(c.byte);
    for (char32_t lacking :
         {char32_t(0x100), char32_t(0x2028), char32_t(0x3042), char32_t(0x1F600), char32_t(0xFFFD)})
    {
        unsigned char byte = 0x55;
        EXPECT_FALSE(MJOSText::UnicodeToWindows1252(lacking, byte))
            << std::hex << static_cast<unsigned>(lacking);
        EXPECT_EQ(byte, 0x55);
    }
}
