#include "script/MJScriptWriteScriptVisitor.h"
#include "script/MJScriptParser.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// The text the writer makes of the parsed statements (and, after them, the
// function declarations).
std::string Rewrite(const char* text)
{
    MJScriptParser parser;
    MJString errors;
    EXPECT_TRUE(parser.Parse(text, errors)) << text;
    EXPECT_STREQ("", errors) << text;
    MJScriptWriteScriptVisitor writer;
    if (parser.GetTree() != nullptr)
        parser.GetTree()->Accept(writer);
    for (MJScriptFunctionDefinition* definition : parser.GetFunctionList())
        definition->Accept(writer);
    return writer.GetOutput();
}
} // namespace

TEST(MJScriptWriteScriptVisitorTest, CanonicalForms)
{
    struct Case
    {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"a = b + 1;", "a=(b+(1));\n"},
        {"(a + b) * c;", "(a+(b))*(c);\n"},
        {"-x;", "-(x);\n"},
        {"x++;", "(x)++;\n"},
        {"typeof x;", "typeof(x);\n"},
        {"var x = 1, y;", "var x=(1), y;\n"},
        {"new F(a);", " (new F (a));\n"},
        {"a.b[c];", "a.b[c];\n"},
        {"if (x) { y(); } else { z(); }", "if (x) {\n\ty();\n} else {\n\tz();\n}\n"},
        {"if (x) y();", "if (x) {\ny()}\n"},
        {"for (var i = 0; i < 3; i++) {}", "for (var i=(0);i<(3);(i)++) {\n}\n"},
        {"for (var k in o) {}", "for (var k in o) {\n}\n"},
        {"function f(a, b) { return a + b; }", "function f(a, b) {\n\treturn a+(b);\n}\n"},
        {"s = 'say \"hi\"';", "s=(\"say \\\"hi\\\"\");\n"},
        {"while (a) { break; continue; ; return; }",
         "while (a) {\n\tbreak;\n\tcontinue;\n\t;\n\treturn;\n}\n"},
        {"with (o) { x = c ? 1 : 2 }", "with (o) {\n\tx=((c ? 1 : 2));\n}\n"},
        {"f(a, b)(c);", "f(a, b)(c);\n"},
        {"new F;", " (new F ());\n"},
        {"x = this;", "x=(this);\n"},
        {"for (;;) {}", "for (;;) {\n}\n"},
        {"for (i in o) x();", "for (i in o) {\nx()}\n"},
        {"x = 1e6 + 0.5;", "x=((1e+006)+(0.5));\n"},
        {"f = function (a) { return a }", "f = function (a) {\n\treturn a;\n}\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, Rewrite(c.text)) << c.text;
}

TEST(MJScriptWriteScriptVisitorTest, OperandsKeepTheirMeaning)
{
    // Written bare these would read back as different expressions.
    EXPECT_EQ("(a+(b)).c;\n", Rewrite("(a + b).c;"));
    EXPECT_EQ("(f||(g))(x);\n", Rewrite("(f || g)(x);"));
    EXPECT_EQ("f((a,(b)), c);\n", Rewrite("f((a, b), c);"));
    EXPECT_EQ("x=(((a=(b)) ? c : d));\n", Rewrite("x = (a = b) ? c : d;"));
    EXPECT_EQ("(1).toString();\n", Rewrite("(1).toString();"));
}

TEST(MJScriptWriteScriptVisitorTest, WritingTwiceGivesTheSameText)
{
    const char* scripts[] = {
        "x = 1\ny = 2\nif (x) y(); else if (z) { w = -x++ } else q()",
        "var a = 1, b = 'two\\n\\x01', c = null, d = true;\n"
        "for (var i = 0, j = 1; i < j; i++, j--) { a += i << 2 >>> 1; b %= !c; }\n"
        "for (k in o) with (o[k]) { delete p.q; void 0; typeof r != 'undefined' }\n"
        "while (x >= 2 && y <= 3 || !z) { x = x ^ y | z & ~w; continue }\n"
        "function f(p, q) { return p ? q : (p, q) }\n"
        "g = function () { return new F(1, 2).h[3](4) }\n"
        "(a + b).c; (f || g)(x); f((a, b), c); x = (a = b) ? c : d; (1).toString()",
    };
    for (const char* script : scripts)
    {
        std::string once = Rewrite(script);
        std::string twice = Rewrite(once.c_str());
        std::string thrice = Rewrite(twice.c_str());
        // The first rewrite may add braces around bodies; from then on the
        // text is its own canonical form.
        EXPECT_EQ(twice, thrice) << script;
    }
    // A script already in canonical form reads back as itself.
    const char* canonical =
        "if (x) {\n\ty();\n} else {\n\tz();\n}\nfor (var i=(0);i<(3);(i)++) {\n}\n";
    EXPECT_EQ(canonical, Rewrite(canonical));
}

TEST(MJScriptWriteScriptVisitorTest, LongOutputGrows)
{
    std::string script;
    for (int i = 0; i < 500; ++i)
        script += "variable_" + std::to_string(i) + " = " + std::to_string(i) + ";\n";
    std::string written = Rewrite(script.c_str());
    EXPECT_EQ(0u, written.find("variable_0=(0);\nvariable_1=(1);\n"));
    EXPECT_NE(std::string::npos, written.find("variable_499=(499);\n"));
}
