/*
 * Checks the conversion of UTF-8 text into the bytes a movie of a given version stores: version 6
 * keeps the UTF-8, version 5 gets single code page bytes.
 */
#include "flash/MJSWFStringEncoding.h"

#include <gtest/gtest.h>

using MJFlash::MJSWFEncodeString;

TEST(MJSWFStringEncodingTest, Version6KeepsUTF8AndVersion5UsesTheCodePage)
{
    std::string out;
    ASSERT_TRUE(MJSWFEncodeString("a\xE2\x82\xAC\xC3\xA9", 6, out)); // a € é
    EXPECT_EQ(out, "a\xE2\x82\xAC\xC3\xA9");
    ASSERT_TRUE(MJSWFEncodeString("a\xE2\x82\xAC\xC3\xA9", 5, out));
    EXPECT_EQ(out, "a\x80\xE9");
    // A null text counts as empty, and the result replaces what out held before.
    ASSERT_TRUE(MJSWFEncodeString(nullptr, 5, out));
    EXPECT_EQ(out, "");
}

TEST(MJSWFStringEncodingTest, TextTheTargetCannotHoldIsRefused)
{
    std::string out = "kept";
    EXPECT_FALSE(MJSWFEncodeString("\xC4\x81", 5, out)); // ā is not in the code page
    EXPECT_TRUE(MJSWFEncodeString("\xC4\x81", 6, out));
    // The successful call above overwrote out, so it needs a known value again to show that
    // refusals leave it alone.
    out = "kept";
    // In order: a cut-off sequence, an overlong slash, a surrogate, a byte UTF-8 does not use and
    // a stray continuation byte.
    const char* malformed[] = {"\xC3", "\xC0\xAF", "\xED\xA0\x80", "\xFF", "a\x80"};
    for (const char* text : malformed)
    {
        EXPECT_FALSE(MJSWFEncodeString(text, 6, out)) << text;
        EXPECT_FALSE(MJSWFEncodeString(text, 5, out)) << text;
    }
    EXPECT_EQ(out, "kept");
}
