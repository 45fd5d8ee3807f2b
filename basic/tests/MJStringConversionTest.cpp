/*
 * Checks the conversions between byte text, UTF-8 and UTF-16 by comparing exact code units or
 * bytes. The cases cover the high byte option, round trips through the conversions, replacement of
 * malformed input, and empty or null input, which still has to yield a terminated buffer.
 */
#include "basic/MJStringConversion.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace MJStringConversion;

namespace
{
// The buffer carries no length, so the walk relies on a zero terminator and a non-null pointer.
std::vector<unsigned short> Units(const MJAutoArrayPtr2<unsigned short>& out)
{
    std::vector<unsigned short> units;
    for (const unsigned short* p = out.Get(); *p; ++p)
        units.push_back(*p);
    return units;
}

using U = std::vector<unsigned short>;
} // namespace

TEST(MJStringConversionTest, ByteTextToUTF16WithHighByte)
{
    MJAutoArrayPtr2<unsigned short> out;
    // "Aé" in UTF-8, and the same as single Latin-1 bytes: both give 0041 00E9.
    AsciiToUnicode("A\xC3\xA9", out, 0);
    EXPECT_EQ(Units(out), (U{0x0041, 0x00E9}));
    AsciiToUnicode("A\xE9", out, 0);
    EXPECT_EQ(Units(out), (U{0x0041, 0x00E9}));
    // The high byte is combined with characters below 256: 0041 becomes 0141 and 00E9 becomes
    // 01E9.
    AsciiToUnicode("A\xE9", out, 1);
    EXPECT_EQ(Units(out), (U{0x0141, 0x01E9}));
    // Characters outside the first 256 keep their place whatever the high byte.
    AsciiToUnicode("\xE4\xB8\xAD\xF0\x9F\x98\x80", out, static_cast<char>(0xF0));
    // The four-byte character does not fit one unit and comes out as the surrogate pair D83D DE00.
    EXPECT_EQ(Units(out), (U{0x4E2D, 0xD83D, 0xDE00}));
}

TEST(MJStringConversionTest, UTF8AndUTF16RoundTripNonASCII)
{
    const char* samples[] = {"",
                             "plain",
                             "caf\xC3\xA9",
                             "\xE4\xB8\xAD\xE6\x96\x87",
                             "\xF0\x9F\x98\x80 smile",
                             "\xC3\x9F\xE2\x82\xAC"};
    for (const char* sample : samples)
    {
        MJAutoArrayPtr2<unsigned short> units;
        UTF8ToUnicode(sample, units);
        MJAutoArrayPtr2<char> back;
        UnicodeToUTF8(units.Get(), back);
        EXPECT_STREQ(back.Get(), sample);
        // Byte text is UTF-8 too, so its conversions give the same text back.
        UnicodeToAscii(units.Get(), back);
        EXPECT_STREQ(back.Get(), sample);
        UTF8ToAscii(sample, back);
        EXPECT_STREQ(back.Get(), sample);
        AsciiToUTF8(sample, back, 0);
        EXPECT_STREQ(back.Get(), sample);
    }
    MJAutoArrayPtr2<unsigned short> units;
    UTF8ToUnicode("\xC3\xA9\xE4\xB8\xAD", units);
    EXPECT_EQ(Units(units), (U{0x00E9, 0x4E2D}));
}

TEST(MJStringConversionTest, InvalidInputBecomesReplacementOrLatin1)
{
    MJAutoArrayPtr2<unsigned short> units;
    // A truncated sequence, an overlong form, an encoded surrogate and a stray byte.
    UTF8ToUnicode("a\xC3", units);
    EXPECT_EQ(Units(units), (U{'a', 0xFFFD}));
    UTF8ToUnicode("\xC0\xAF\xED\xA0\x80\xFF", units);
    // One replacement for each rejected byte: two for the overlong form, three for the surrogate
    // and one for the stray byte.
    EXPECT_EQ(Units(units), (U{0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD}));
    MJAutoArrayPtr2<char> bytes;
    AsciiToUTF8("caf\xE9", bytes, 0); // old single-byte text comes out as UTF-8
    EXPECT_STREQ(bytes.Get(), "caf\xC3\xA9");
    // Neither surrogate has a partner. Each becomes U+FFFD, which is EF BF BD in UTF-8, and the y
    // after the first must not be swallowed.
    const unsigned short lone[] = {'x', 0xD800, 'y', 0xDC00, 0};
    UnicodeToUTF8(lone, bytes);
    EXPECT_STREQ(bytes.Get(), "x\xEF\xBF\xBDy\xEF\xBF\xBD");
}

TEST(MJStringConversionTest, EmptyAndNullGiveOnlyTheTerminatorAndReplaceTheOldBuffer)
{
    // Starts with old text, so a call that left the buffer alone would be noticed.
    MJAutoArrayPtr2<char> bytes(new char[4]{'o', 'l', 'd', 0});
    UnicodeToUTF8(nullptr, bytes);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(bytes[0], 0);
    MJAutoArrayPtr2<unsigned short> units;
    // The high byte must not be applied to the terminator.
    AsciiToUnicode("", units, 5);
    ASSERT_TRUE(units);
    EXPECT_EQ(units[0], 0);
    UTF8ToUnicode(nullptr, units);
    EXPECT_EQ(units[0], 0);
}
