// The String object: byte strings, positions that wrap as 32-bit integers.

#include "script/tests/MJScriptCaseTable.h"

using MJScriptTesting::RunCases;

// Codes are cut to one byte: 321 is 256 + 65 and gives "A". A zero byte ends the text, so both 0
// and 256 as the middle code leave just "H".
TEST(MJScriptStandardStringTest, ConstructorAndFromCharCode)
{
    RunCases({
        {"trace(\"<\" + String() + \">\"); trace(String(12) + 1); trace(typeof String(1));",
         {"<>", "121", "string"}},
        {"var s = new String(\"ab\"); trace(s.length); s.length = 5; trace(s.length);"
         "trace(delete s.length); trace(s.length); trace(typeof s); trace(s + \"c\");",
         {"2", "2", "false", "2", "object", "abc"}},
        {"trace(String.fromCharCode(72, 105)); trace(String.fromCharCode(72, 0, 105));"
         "trace(\"<\" + String.fromCharCode() + \">\"); trace(String.fromCharCode(321));"
         "trace(String.fromCharCode(72, 256, 105));",
         {"Hi", "H", "<>", "A", "H"}},
        {"trace(\"abc\".toString()); trace(String.prototype.valueOf() == \"\");", {"abc", "true"}},
        {"var o = new Object(); o.f = String.prototype.toString; o.f();", {}, 19, 1},
    });
}

// Outside the text charAt gives an empty text, while charCodeAt gives NaN. An infinite or missing
// position counts as 0. 4294967297 is 2^32 + 1 and wraps to 1, hence "b"; 3e9 wraps to a negative
// position and finds nothing.
TEST(MJScriptStandardStringTest, CharAtAndCharCodeAt)
{
    RunCases({
        {"var s = \"abc\"; trace(\"<\" + s.charAt(-1) + s.charAt(3) + \">\");"
         "trace(s.charAt(1/0)); trace(s.charAt()); trace(s.charCodeAt(5)); trace(s.charCodeAt(1));"
         "trace(String.fromCharCode(233).charCodeAt(0));",
         {"<>", "a", "a", "NaN", "98", "233"}},
        // Positions wrap as signed 32-bit integers.
        {"var s = \"abc\"; trace(s.charAt(4294967297)); trace(\"<\" + s.charAt(3e9) + \">\");",
         {"b", "<>"}},
    });
}

// A start beyond the end is pulled back to the length, so the empty text is found at 3. A missing
// argument searches for the word "undefined". For lastIndexOf the position is the last place a
// match may begin; NaN counts as 0.
TEST(MJScriptStandardStringTest, IndexOfAndLastIndexOf)
{
    RunCases({
        {"var s = \"abc\"; trace(s.indexOf(\"\")); trace(s.indexOf(\"\", 10));"
         "trace(s.indexOf(\"c\", -5)); trace(s.indexOf(\"abcd\")); trace(s.indexOf());"
         "trace(\"an undefined\".indexOf()); trace(s.indexOf(\"b\", 2));",
         {"0", "3", "2", "-1", "-1", "3", "-1"}},
        {"var s = \"aXa\"; trace(s.lastIndexOf(\"a\")); trace(s.lastIndexOf(\"a\", 1));"
         "trace(s.lastIndexOf(\"a\", 0/0)); trace(s.lastIndexOf(\"\")); "
         "trace(s.lastIndexOf(\"aXaa\"));",
         {"2", "0", "0", "3", "-1"}},
    });
}

// No argument leaves the text whole in one entry, but an explicit undefined splits at the word
// "undefined". An empty separator cuts between characters, and gives no entries for an empty text.
// A second argument of 0 does not shorten the result.
TEST(MJScriptStandardStringTest, Split)
{
    RunCases({
        {"var a = \",a,,b,\".split(\",\"); trace(a.length); trace(a.join(\"|\"));",
         {"5", "|a||b|"}},
        {"var a = \"abc\".split(\"\"); trace(a.length); trace(a.join(\"|\"));"
         "trace(\"abc\".split().length); trace(\"abc\".split()[0]);",
         {"3", "a|b|c", "1", "abc"}},
        {"var a = \"\".split(\",\"); trace(a.length); trace(\"<\" + a[0] + \">\");"
         "trace(\"\".split(\"\").length);",
         {"1", "<>", "0"}},
        {"trace(\"aundefinedb\".split(void 0).join(\"|\")); trace(\"a--b\".split(\"--\", "
         "0).length);",
         {"a|b", "2"}},
    });
}

// The ends are clamped to the text and then swapped if reversed, so (3, 1) reads like (1, 3). Case
// conversion leaves the bytes 233 and 201 as they are.
TEST(MJScriptStandardStringTest, SubstringAndCase)
{
    RunCases({
        {"var s = \"hello\"; trace(s.substring(1, 3)); trace(s.substring(3, 1));"
         "trace(s.substring(2)); trace(s.substring(-3, 99)); trace(\"<\" + s.substring(2, 2) + "
         "\">\");"
         "trace(s.substring());",
         {"el", "el", "llo", "hello", "<>", "hello"}},
        {"var e = String.fromCharCode(233); var E = String.fromCharCode(201);"
         "trace((\"aB\" + e + \"z\").toUpperCase() == \"AB\" + e + \"Z\");"
         "trace((\"AbC\" + E).toLowerCase() == \"abc\" + E); trace(\"x1Y\".toUpperCase());",
         {"true", "true", "X1Y"}},
        // Generic: the this value is converted to text.
        {"var o = new Object(); o.f = String.prototype.toUpperCase; trace(o.f());",
         {"[OBJECT OBJECT]"}},
    });
}
