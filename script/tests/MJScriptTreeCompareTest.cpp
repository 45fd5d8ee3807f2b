/*
 * Checks when two parsed scripts count as the same program. Two texts are each parsed by their own
 * parser, which must succeed without messages, and the parsers are then compared as a whole. The
 * cases cover spellings that must not matter, differences that must, and trees close to the
 * parser's depth limit.
 */
#include "script/MJScriptTreeCompare.h"
#include "script/MJScriptParser.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
// Keeps the parser alive together with its tree for as long as a comparison needs them.
struct Parsed
{
    explicit Parsed(const std::string& text)
    {
        MJString errors;
        EXPECT_TRUE(parser.Parse(text.c_str(), errors)) << text;
        EXPECT_STREQ("", errors) << text;
    }
    MJScriptParser parser;
};

// A text that fails to parse is reported by Parsed, but the comparison still runs.
bool Same(const char* a, const char* b)
{
    Parsed first(a);
    Parsed second(b);
    return MJScriptParsesEqual(first.parser, second.parser);
}
} // namespace

TEST(MJScriptTreeCompareTest, SameMeaningIsEqual)
{
    // Where the nodes were written does not count, nor brackets, braces
    // around a single statement or the form of a number.
    EXPECT_TRUE(Same("x = a + b;", "\n\n  x = (a) + ((b))"));
    // A block around one statement equals the bare statement, also when nested twice as in the
    // next case.
    EXPECT_TRUE(Same("if (a) b();", "if (a) { b() }"));
    EXPECT_TRUE(Same("while (a) { { b; } }", "while (a) b;"));
    EXPECT_TRUE(Same("x = 10;", "x = 0xA;"));
    EXPECT_TRUE(Same("x = 'a';", "x = \"\\x61\";"));
    // The place of a function definition among the statements does not count.
    EXPECT_TRUE(Same("function f(a) { return a } x;", "x; function f(a) { return a; }"));
    EXPECT_TRUE(Same("", ""));
}

// Pairs differ in one point, some of them subtle: a.b and a['b'] name the same member but are
// different nodes.
TEST(MJScriptTreeCompareTest, EveryDifferenceCounts)
{
    const char* pairs[][2] = {
        {"x = a + b;", "x = a - b;"},
        {"x = a + b;", "x = a + c;"},
        {"x = 1;", "x = 2;"},
        {"x = 1;", "x = '1';"},
        {"x = true;", "x = false;"},
        {"x = null;", "x = 0;"},
        {"x = a.b;", "x = a['b'];"},
        {"x = a.b;", "x = a[b];"},
        {"x = c ? a : b;", "x = c ? b : a;"},
        {"x = f(a);", "x = f(a, b);"},
        {"x = f();", "x = f(undefined);"},
        {"x = new F(a);", "x = F(a);"},
        {"x = this;", "x = that;"},
        {"x++;", "++x;"},
        {"x = -a;", "x = +a;"},
        {"var a = 1, b;", "var a = 1;"},
        {"var a;", "a;"},
        {"if (a) b; else c;", "if (a) b;"},
        {"if (a) b;", "while (a) b;"},
        {"if (a) { b; c; }", "if (a) b; c;"},
        {"for (var i = 0; i; i++) x;", "for (i = 0; i; i++) x;"},
        {"for (;;) x;", "for (; a;) x;"},
        {"for (var k in o) x;", "for (k in o) x;"},
        {"with (o) x;", "with (p) x;"},
        {"return a;", "return;"},
        {"break;", "continue;"},
        {";", "{}"},
        {"f = function (a) { };", "f = function (b) { };"},
        {"f = function () { a; };", "f = function () { };"},
        {"function f() { }", "function g() { }"},
        {"function f() { }", ""},
        {"a; b;", "a;"},
    };
    // Both orders are tried, since a walk led by one tree could overlook extra nodes in the other,
    // as with "a; b;" and "a;".
    for (const auto& pair : pairs)
    {
        EXPECT_FALSE(Same(pair[0], pair[1])) << pair[0] << " | " << pair[1];
        EXPECT_FALSE(Same(pair[1], pair[0])) << pair[1] << " | " << pair[0];
    }
    // The temporary lives until the end of the full expression, so its tree is still there during
    // the call.
    EXPECT_FALSE(MJScriptTreesEqual(nullptr, Parsed("x;").parser.GetTree()));
}

TEST(MJScriptTreeCompareTest, DeepTreesCompareWithoutRecursion)
{
    std::string text = "x = 1";
    // Addition groups to the left, so every "+1" makes the tree one level deeper. Ten levels are
    // left free below the limit.
    for (int i = 0; i < MJYACCParser::ms_max_tree_depth - 10; ++i)
        text += "+1";
    Parsed first(text);
    Parsed second(text);
    EXPECT_TRUE(MJScriptParsesEqual(first.parser, second.parser));
    // Changes a single constant in the long sum; that alone must make the trees unequal.
    text.back() = '2';
    Parsed third(text);
    EXPECT_FALSE(MJScriptParsesEqual(first.parser, third.parser));
}
