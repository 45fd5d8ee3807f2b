/*
 * Checks the text forms, the random creation and the ordering of MJOSGUID. The text and order
 * tests start from one constant value and change only local copies, so no test depends on another
 * having run.
 */
#include "platform/os/MJOSGUID.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
const MJOSGUID Standard = {
    0x2A32777B, 0x2B6A, 0x4CD4, {0x9B, 0xBC, 0x60, 0x3C, 0xDE, 0xF8, 0x32, 0x9D}};
}

TEST(MJOSGUIDTest, TextFormsRoundTrip)
{
    EXPECT_EQ(Standard.ToString(), "2A32777B-2B6A-4CD4-9BBC-603CDEF8329D");
    EXPECT_EQ(Standard.ToString(true), "{2A32777B-2B6A-4CD4-9BBC-603CDEF8329D}");
    MJOSGUID read;
    ASSERT_TRUE(MJOSGUID::Parse("{2a32777b-2b6a-4cd4-9bbc-603cdef8329d}", read));
    EXPECT_EQ(read, Standard);
    ASSERT_TRUE(MJOSGUID::Parse("2A32777B-2B6A-4CD4-9BBC-603CDEF8329D", read));
    EXPECT_EQ(read, Standard);
    EXPECT_EQ(MJOSGUID().ToString(), "00000000-0000-0000-0000-000000000000");
}

TEST(MJOSGUIDTest, ParseRefusesMalformedTextAndLeavesTheValue)
{
    // Each text breaks the form in one way: an unmatched brace, a missing dash, a digit too few or
    // too many, a letter beyond F, or blanks for dashes.
    const char* bad[] = {
        "",
        "{2A32777B-2B6A-4CD4-9BBC-603CDEF8329D",
        "2A32777B-2B6A-4CD4-9BBC-603CDEF8329D}",
        "2A32777B-2B6A-4CD4-9BBC603CDEF8329D",
        "2A32777B-2B6A-4CD4-9BBC-603CDEF8329",
        "2A32777B-2B6A-4CD4-9BBC-603CDEF8329D0",
        "2A32777G-2B6A-4CD4-9BBC-603CDEF8329D",
        "2A32777B 2B6A 4CD4 9BBC 603CDEF8329D",
    };
    for (const char* text : bad)
    {
        // Starting from a known value shows up a parser that writes fields before it has read the
        // whole text.
        MJOSGUID guid = Standard;
        EXPECT_FALSE(MJOSGUID::Parse(text, guid)) << text;
        EXPECT_EQ(guid, Standard) << text;
    }
}

TEST(MJOSGUIDTest, CreateGivesDistinctVersionFourIdentifiers)
{
    std::set<MJOSGUID> seen;
    for (int i = 0; i < 200; ++i)
    {
        MJOSGUID guid = MJOSGUID::Create();
        EXPECT_FALSE(guid.IsNull());
        // The top four bits of the third field hold the version: 0x4CD4 >> 12 is 4.
        EXPECT_EQ(guid.m_data3 >> 12, 4);
        // The top two bits hold the variant: 0x9B & 0xC0 is 0x80.
        EXPECT_EQ(guid.m_data4[0] & 0xC0, 0x80);
        EXPECT_TRUE(seen.insert(guid).second);
    }
}

TEST(MJOSGUIDTest, OrderFollowsTheFieldsThenTheBytes)
{
    MJOSGUID a = Standard, b = Standard;
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a < b);
    // Only the last byte differs, 0x9D against 0x9E, so the comparison has to reach the end of the
    // array.
    b.m_data4[7] = 0x9E;
    EXPECT_TRUE(a < b);
    EXPECT_TRUE(a != b);
    b = Standard;
    b.m_data1 = 0x10000000;
    EXPECT_TRUE(b < a); // the first field decides before the bytes
}
