// Scripts run end to end: text in, trace lines (or the first runtime error's
// code and line) out.

#include "script/testing/MJScriptTestHost.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using MJScriptTesting::Host;
using Lines = std::vector<std::string>;

namespace
{
struct Case
{
    const char* m_script;
    Lines m_trace;
    // The first runtime error reported, when one is expected.
    int m_errorCode = -1;
    int m_errorLine = -1;
};

void RunCases(const std::vector<Case>& cases)
{
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.m_script);
        Host host;
        ASSERT_EQ(host.Load(c.m_script), "");
        host.RunToEnd();
        EXPECT_EQ(host.Lines(), c.m_trace);
        const auto& errors = host.GetSession().m_errors;
        if (c.m_errorCode < 0)
        {
            EXPECT_TRUE(errors.empty())
                << "error " << errors.front().m_code << " at line " << errors.front().m_line;
        }
        else
        {
            ASSERT_FALSE(errors.empty());
            EXPECT_EQ(errors.front().m_code, c.m_errorCode);
            EXPECT_EQ(errors.front().m_line, c.m_errorLine);
        }
        EXPECT_EQ(host.GetSession().m_finished, 1);
    }
}

// w(v): waits a second, then gives v.
const char* const kWaitHelper = "function w(v) { wait(1); return v; }\n";

std::string WithHelper(const char* script)
{
    return std::string(kWaitHelper) + script;
}
} // namespace

TEST(MJScriptRunTest, ArithmeticAndStringOperators)
{
    RunCases({
        {"trace(1 + \"2\"); trace(\"3\" * \"4\"); trace(\"3\" - 1);", {"12", "12", "2"}},
        {"trace(true + 1); trace(null + 1); trace(void 0 + 1);", {"2", "1", "NaN"}},
        {"trace(5 % -3); trace(-5 % 3); trace(5.5 % 2);", {"2", "-2", "1.5"}},
        {"trace(1 / 0); trace(-1 / 0); trace(0 / 0); trace(1 / -(0));",
         {"Infinity", "-Infinity", "NaN", "-Infinity"}},
        {"trace(-(\"x\")); trace(+\"0x1F\"); trace(+\" 12 \");", {"NaN", "31", "12"}},
        {"trace(\"a\" + null); trace(1 + 2 + \"3\"); trace(\"1\" + 2 + 3);",
         {"anull", "33", "123"}},
        {"trace(1000000 + \"\"); trace(0.1 + 0.2);", {"1e+006", "0.3"}},
    });
}

// The remainder of whole numbers, of fractions and of the edge values; a zero
// remainder has the dividend's sign (1 / -0 is -Infinity).
TEST(MJScriptRunTest, RemainderKeepsTheDividendsSign)
{
    RunCases({
        {"trace(7 % 3); trace(-7 % 3); trace(7 % -3); trace(-7 % -3);", {"1", "-1", "1", "-1"}},
        {"trace(1 / (-6 % 3)); trace(1 / (6 % -3)); trace(1 / (-0 % 5)); trace(0 % 5);",
         {"-Infinity", "Infinity", "-Infinity", "0"}},
        {"trace(7 % 0); trace(-7 % 0); trace(0 % 0); trace(7 % (1 / 0)); trace((1 / 0) % 7);",
         {"NaN", "NaN", "NaN", "7", "NaN"}},
        {"trace(-7.5 % 2); trace(7 % 2.5); trace(9007199254740993 % 10); "
         "trace(4503599627370495 % 4503599627370494);",
         {"-1.5", "2", "2", "1"}},
    });
}

TEST(MJScriptRunTest, AppendsLeaveEveryOtherHolderOfTheTextAsItWas)
{
    RunCases({
        {"var a = \"abc\"; var b = a + \"d\"; var c = a + \"e\"; trace(a); trace(b); trace(c);",
         {"abc", "abcd", "abce"}},
        {"var s = \"\"; for (var i = 0; i < 1000; i++) s += \"x\"; var t = s; s += \"y\"; "
         "t += \"z\"; trace(s.length); trace(t.length); trace(s.substring(997)); "
         "trace(t.substring(997));",
         {"1001", "1001", "xxxy", "xxxz"}},
        {"var s = \"ab\"; s = s + s; s += s; trace(s); var t = s; s = s + 1; t = t + 2; trace(s); "
         "trace(t);",
         {"abababab", "abababab1", "abababab2"}},
        {"var k = \"k\"; var o = new Object(); var p = k + 1; o[p] = 5; var q = k + 2; trace(p); "
         "trace(q); trace(o.k1); trace(p == \"k1\");",
         {"k1", "k2", "5", "true"}},
    });
}

TEST(MJScriptRunTest, BitAndShiftOperators)
{
    RunCases({
        {"trace(-1 >>> 0 == 4294967295); trace(-1 >>> 0);", {"true", "4.29497e+009"}},
        {"trace(-1 >> 28); trace(1 << 33); trace(1 << 31); trace(~5);",
         {"-1", "2", "-2.14748e+009", "-6"}},
        {"trace(5 & 3); trace(5 ^ 3); trace(5 | 3); trace(4294967297 | 0);", {"1", "6", "7", "1"}},
        {"trace(-8 >>> 28); trace(\"16\" >> \"2\"); trace(1.9 | 0); trace(-1.9 | 0);",
         {"15", "4", "1", "-1"}},
    });
}

TEST(MJScriptRunTest, ComparisonAndEqualityOperators)
{
    RunCases({
        {"trace(\"a\" < \"b\"); trace(\"abc\" < \"abc\"); trace(\"abc\" <= \"abc\");",
         {"true", "false", "true"}},
        {"trace(\"10\" < \"9\"); trace(10 < \"9\"); trace(0/0 < 1); trace(0/0 >= 1);",
         {"true", "false", "false", "false"}},
        {"trace(1 > 0/0); trace(1 <= 0/0); trace(2 <= 2); trace(2 >= 3); trace(-0 < 0); "
         "trace(3 > 2);",
         {"false", "false", "true", "false", "false", "true"}},
        {"trace(null == void 0); trace(\"1\" == 1); trace(true == 1); trace(\"\" == 0);",
         {"true", "true", "true", "true"}},
        {"trace(0/0 == 0/0); trace(0/0 != 0/0); trace(null == 0);", {"false", "true", "false"}},
        {"function F() {}\nvar a = new F(); var b = new F();\ntrace(a == b); trace(a == a);",
         {"false", "true"}},
    });
}

TEST(MJScriptRunTest, LogicalOperatorsGiveTheirOperands)
{
    RunCases({
        {"var s = \"x\"; trace(0 || s); trace(1 && 0); trace(\"\" && 1); trace(!\"\");",
         {"x", "0", "", "true"}},
        // The right operand runs only when it decides.
        {"var n = 0; function inc() { n++; return 1; }\ntrue || inc(); false && inc(); "
         "trace(n); false || inc(); trace(n);",
         {"0", "1"}},
        {"trace(1 ? \"yes\" : \"no\"); trace(0 ? \"yes\" : \"no\");", {"yes", "no"}},
        // || and && ask an object for its value but give the object itself (traced
        // by its toString); ! counts every object as true.
        {"function zero() { return 0; }\nfunction O() { this.valueOf = zero; }\n"
         "var o = new O(); trace(o || \"right\"); trace(o && \"right\"); trace(!o);",
         {"right", "[object Object]", "false"}},
    });
}

TEST(MJScriptRunTest, TypeofNamesTheType)
{
    RunCases({
        {"trace(typeof nothing); trace(typeof null); trace(typeof 1); trace(typeof \"s\");",
         {"undefined", "object", "number", "string"}},
        {"function f() {}\ntrace(typeof true); trace(typeof f); trace(typeof wait); "
         "trace(typeof new f()); trace(typeof void 0);",
         {"boolean", "function", "function", "object", "undefined"}},
    });
}

TEST(MJScriptRunTest, TypeofOfABuiltInMethodIsFunctionOnEveryRun)
{
    // Once seen to answer "Function" in a few runs out of a hundred: every
    // run, in fresh hosts and again within one, must answer the same.
    const char* const script =
        "for (var i = 0; i < 50; i++) { trace(typeof String.prototype.toString); "
        "trace(typeof \"s\".charAt); trace(typeof Math.max); trace(typeof new Object().toString); "
        "}";
    const Lines expected = []
    {
        Lines lines;
        for (int i = 0; i < 200; ++i)
            lines.push_back("function");
        return lines;
    }();
    for (int run = 0; run < 100; ++run)
    {
        SCOPED_TRACE(run);
        Host host;
        ASSERT_EQ(host.Load(script), "");
        host.RunToEnd();
        ASSERT_EQ(host.Lines(), expected);
        EXPECT_TRUE(host.GetSession().m_errors.empty());
    }
}

TEST(MJScriptRunTest, AssignmentIncrementAndDelete)
{
    RunCases({
        {"var x; x++; trace(x); var y = 5; trace(y++); trace(y); trace(++y); trace(--y);",
         {"NaN", "5", "6", "7", "6"}},
        {"var a = 10; a += 5; a -= 1; a *= 2; a /= 4; trace(a); a %= 4; trace(a);", {"7", "3"}},
        {"var b = 6; b &= 3; trace(b); b |= 8; trace(b); b ^= 1; trace(b); b <<= 2; trace(b); "
         "b >>= 1; trace(b); b = -1; b >>>= 28; trace(b);",
         {"2", "10", "11", "44", "22", "15"}},
        {"var s = \"a\"; s += 1; trace(s); z = 3; trace(z); trace(delete z); trace(typeof z);",
         {"a1", "3", "true", "undefined"}},
        {"trace(delete nothing);", {"true"}},
        {"var q = 1;\n5++;", {}, 25, 2},
        {"var q = 1;\n\ndelete 5;", {}, 21, 3},
        {"var q = 1;\n3 = 4;", {}, 25, 2},
    });
}

TEST(MJScriptRunTest, NamesAndCallsKeepTheirOrderAndScope)
{
    RunCases({
        // The callee is read after its arguments have run.
        {"function one() { return 1; }\nfunction two() { return 2; }\nvar h = one; "
         "trace(h(h = two));",
         {"2"}},
        // A parameter named twice takes the later argument; one named
        // arguments takes its argument.
        {"function f(a, a) { return a; }\nfunction g(arguments) { return arguments; }\n"
         "trace(f(1, 2)); trace(g(5));",
         {"2", "5"}},
        // The scope of the assigned name is found before the right side runs.
        {"var t = 1;\nfunction f() { t = (eval(\"var t = 5\"), 2); return t; }\n"
         "trace(f()); trace(t);",
         {"5", "2"}},
        // A compound assignment evaluates its left side once.
        {"var a = new Array(1, 2); var i = 0; a[i++] += 10; trace(i); trace(a[0]);", {"1", "11"}},
        {"var q = 1;\nnothing++;", {}, 23, 2},
        {"var q = 1;\nif (nothing) q = 2;", {}, 23, 2},
        {"var o = new Object();\ntrace(o.p.q);", {}, 27, 2},
    });
}

TEST(MJScriptRunTest, CompletionValues)
{
    struct Completion
    {
        const char* m_script;
        const char* m_value;
    };
    const Completion cases[] = {
        {"1; var x;", "1"},
        {"2; if (false) 3;", "2"},
        {"var i = 0; while (i < 3) { i++; }", "2"},
        {"for (var j = 0; j < 2; j++) { j * 10; }", "10"},
        {"var k = 0; while (true) { k = 7; break; }", "7"},
        {"{ 4; { 5; } ; }", "5"},
        {"for (var m = 0; m < 4; m++) { m * 10; if (m == 2) break; }", "20"},
        {"for (var c = 0; c < 3; c++) { if (c == 2) continue; c + 100; }", "101"},
        // A block that waits keeps the value it had and the statement it was at.
        {"6; wait(1); var y;", "6"},
        {"{ 7; wait(1); } ;", "7"},
        {"{ 8; wait(1); 9; wait(1); } var z;", "9"},
        {"var w = 0; while (w < 2) { w + 30; wait(1); w++; }", "1"},
    };
    for (const Completion& c : cases)
    {
        SCOPED_TRACE(c.m_script);
        Host host;
        ASSERT_EQ(host.Load(c.m_script), "");
        host.RunToEnd();
        EXPECT_EQ(host.CompletionValue(), c.m_value);
        EXPECT_TRUE(host.GetSession().m_errors.empty());
    }
}

TEST(MJScriptRunTest, VariablesAreDeclaredBeforeTheCodeRuns)
{
    RunCases({
        {"trace(x); var x = 1; trace(x);", {"undefined", "1"}},
        {"x = 5; var x; trace(x);", {"5"}},
        {"function f() { trace(y); var y = 2; trace(y); }\nf(); trace(typeof y);",
         {"undefined", "2", "undefined"}},
        // A var naming a parameter leaves the argument alone.
        {"function g(a) { var a; trace(a); }\ng(7);", {"7"}},
        {"if (false) { var inIf; } while (false) { var inWhile; } for (var inFor; false;) {}\n"
         "for (var inForIn in nothingHere) {}",
         {},
         23,
         2},
        {"if (false) { var inIf; }\ntrace(typeof inIf); trace(inIf);", {"undefined", "undefined"}},
        {"trace(undeclared);", {}, 23, 1},
    });
}

TEST(MJScriptRunTest, FunctionsCallsAndTheArgumentsObject)
{
    RunCases({
        {"function h(a, b) { trace(arguments.length); trace(b); trace(arguments[2]); }\n"
         "h(1); h(1, 2, 3);",
         {"1", "undefined", "undefined", "3", "2", "3"}},
        // Index properties of the parameters stand for the parameters.
        {"function p(a) { arguments[0] = 9; trace(a); trace(delete arguments[0]); trace(a); "
         "a = 4; trace(arguments[0]); }\np(1);",
         {"9", "false", "9", "4"}},
        {"function c() { trace(arguments.callee == c); for (var k in arguments) trace(k); }\n"
         "c(1, 2);",
         {"true"}},
        {"function f() { 1; return; }\ntrace(f());", {"undefined"}},
        {"function fib(n) { if (n < 2) return n; return fib(n - 1) + fib(n - 2); }\n"
         "trace(fib(15));",
         {"610"}},
        // A method called through a member selection gets the object as this;
        // a plain call gets the global object.
        {"function getX() { return this.x; }\nfunction O() { this.x = 3; this.m = getX; }\n"
         "x = \"global\"; var o = new O(); trace(o.m()); trace(getX());",
         {"3", "global"}},
        {"function R() { this.v = 1; return 5; }\nfunction S() { this.v = 1; return new R(); }\n"
         "trace(new R().v); trace(typeof new S().v); trace(new S().v);",
         {"1", "number", "1"}},
        {"function P() {}\nP.prototype.shared = \"from prototype\";\nvar i = new P();\n"
         "trace(i.shared); trace(P.prototype.constructor == P); trace(P.prototype == "
         "P.prototype);",
         {"from prototype", "true", "true"}},
        {"var n = 5;\nn();", {}, 4, 2},
        {"var n = 5;\nnew n();", {}, 9, 2},
        {"function k() { return 3; }\nvar v = 1;\nv = k.nothing();", {}, 4, 3},
    });
}

TEST(MJScriptRunTest, ErrorInsideAFunctionIsReportedThereAndAtTheCall)
{
    Host host;
    ASSERT_EQ(host.Load("function f() {\n  var a = 1;\n  missing.x = a;\n}\nf();\ntrace(\"not "
                        "reached\");\n"),
              "");
    host.RunToEnd();
    const auto& errors = host.GetSession().m_errors;
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0].m_code, 23);
    EXPECT_EQ(errors[0].m_line, 3);
    EXPECT_EQ(errors[0].m_parameter, "missing");
    EXPECT_EQ(errors[1].m_code, 7);
    EXPECT_EQ(errors[1].m_line, 5);
    EXPECT_TRUE(host.Lines().empty());
}

TEST(MJScriptRunTest, ErrorPositions)
{
    RunCases({
        // The expression statement that holds the failing expression.
        {"var a = 1;\nvar b = (a + (c * 2));", {}, 23, 2},
        {"var a = 1;\n\nif (a.b.c) trace(1);", {}, 27, 3},
        // Loop headers and with objects carry their statement's line.
        {"var i = 0;\nwhile (i < nope) i++;", {}, 23, 2},
        {"var i;\nfor (i = 0; i < nope; i++) {}", {}, 23, 2},
        {"trace(1);\nfor (var k in null) {}", {"1"}, 27, 2},
        {"trace(1);\nwith (void 0) {}", {"1"}, 27, 2},
        {"function f() {\n  return nope;\n}\nf();", {}, 23, 2},
    });
}

TEST(MJScriptRunTest, ForInListsNamesInMapOrderThenThePrototypes)
{
    RunCases({
        // "a" hashes to bucket 9, "b" to 10, "c" to 0.
        {"function O() { this.a = 1; this.b = 2; this.c = 3; }\nvar o = new O();\n"
         "for (var k in o) trace(k);",
         {"c", "a", "b"}},
        {"function O() { this.own = 1; }\nO.prototype.inherited = 2;\nvar o = new O();\n"
         "for (var k in o) trace(k + \"=\" + o[k]);",
         {"own=1", "inherited=2"}},
        // A name deleted before its turn is not listed.
        {"function O() { this.a = 1; this.b = 2; this.c = 3; }\nvar o = new O();\n"
         "for (k in o) { delete o.b; trace(k); }",
         {"c", "a"}},
        {"var n = 0; for (var k in this) n++; trace(n);", {"2"}},
        {"function O() { this.a = 1; }\nvar o = new O();\nfor (var k = \"init\" in o) {}\n"
         "trace(k);",
         {"a"}},
    });
}

TEST(MJScriptRunTest, StatementsResumeAfterAWait)
{
    RunCases({
        {"trace(\"before\"); wait(2); trace(\"after\");", {"before", "after"}},
        {WithHelper("var c = 0; function cond() { c++; return w(true); }\n"
                    "if (cond()) { trace(\"then\"); wait(1); trace(\"still\"); } else "
                    "trace(\"else\");\ntrace(c);")
             .c_str(),
         {"then", "still", "1"}},
        {"var i = 0; while (i < 3) { wait(0.1); trace(i); i++; }", {"0", "1", "2"}},
        {WithHelper("var i = 0; while (w(i < 2)) { trace(i); i = w(i + 1); }").c_str(), {"0", "1"}},
        {"for (var i = 0; i < 3; i++) { wait(1); trace(i); }", {"0", "1", "2"}},
        {WithHelper("for (i = w(0); w(i < 2); i = w(i + 1)) trace(i);").c_str(), {"0", "1"}},
        {WithHelper("for (var d = w(5), e = w(6); d < 6; d++) trace(d + e);").c_str(), {"11"}},
        {"function O() { this.a = 1; this.b = 2; this.c = 3; }\nvar o = new O();\n"
         "for (var k in o) { wait(1); trace(k); }",
         {"c", "a", "b"}},
        {WithHelper("function O() { this.a = 1; }\nvar o = new O();\n"
                    "for (var k in w(o)) trace(k);")
             .c_str(),
         {"a"}},
        {"function O() { this.p = \"on o\"; }\nvar o = new O();\n"
         "with (o) { wait(1); trace(p); }\ntrace(typeof p);",
         {"on o", "undefined"}},
        {WithHelper("function O() { this.p = 1; }\nwith (w(new O())) trace(p);").c_str(), {"1"}},
        {WithHelper("trace(w(1) ? w(\"a\") : \"b\");").c_str(), {"a"}},
        {WithHelper("function O() { this.k = \"v\"; }\nvar o = new O();\ntrace(o[w(\"k\")]);")
             .c_str(),
         {"v"}},
        {WithHelper("function F(a, b) { this.s = a + b; }\ntrace(new F(w(1), w(2)).s);").c_str(),
         {"3"}},
        {WithHelper("var v = w(4), u = w(5); trace(v + u);").c_str(), {"9"}},
        {WithHelper("function r() { return w(8); }\ntrace(r());").c_str(), {"8"}},
    });
}

TEST(MJScriptRunTest, LeftOperandsAndArgumentsRunOnceAcrossAWait)
{
    RunCases({
        {WithHelper("var c = 0; function side() { c++; return 10; }\n"
                    "trace(side() + w(1)); trace(c);")
             .c_str(),
         {"11", "1"}},
        {WithHelper("var c = 0; function side() { c++; return 10; }\n"
                    "function g(a, b) { return a + b; }\ntrace(g(side(), w(5))); trace(c);")
             .c_str(),
         {"15", "1"}},
        // A compound assignment stores once, with the combined value.
        {WithHelper("function O() { this.n = 1; }\nvar o = new O(); var c = 0;\n"
                    "function get() { c++; return o; }\nget().n += w(2); trace(o.n); trace(c);")
             .c_str(),
         {"3", "1"}},
        // The same operator in a recursive call keeps its own left value.
        {WithHelper("function s(n) { if (n == 0) return 0; return s(n - 1) + w(n); }\n"
                    "trace(s(3));")
             .c_str(),
         {"6"}},
    });
}

// A called name is looked for before the arguments run and read after them,
// where it was found; its scope gives the call its this object.
TEST(MJScriptRunTest, ACalledNameIsReadAfterItsArguments)
{
    RunCases({
        {"function a() { return \"a\"; }\nfunction b() { return \"b\"; }\n"
         "var f = a; trace(f(f = b)); trace(f());",
         {"b", "b"}},
        {"function a() { return \"a\"; }\nfunction b() { return \"b\"; }\n"
         "function outer() { var h = a; return h(h = b); }\ntrace(outer());",
         {"b"}},
        // Not there when looked for: undeclared, even once an argument has
        // made it.
        {"function a() { return 1; }\ntrace(\"before\");\ng(g = a);", {"before"}, 23, 3},
        {"function O() { this.n = \"on o\"; this.m = M; }\nfunction M() { return this.n; }\n"
         "var n = \"global\"; var o = new O();\nwith (o) { trace(m()); }\ntrace(o.m());",
         {"on o", "on o"}},
        {WithHelper("function a(x) { return x + 1; }\nvar f = a; trace(f(w(1)));").c_str(), {"2"}},
        {"var v = 3;\nv();", {}, 4, 2},
    });
}

// "variable.name" read and written where the variable is: the object it held
// when the member was named is the one read or written, whatever the value
// does to the variable; primitives and missing variables answer as before.
TEST(MJScriptRunTest, AMemberOfAVariablesObjectIsTheObjectsWhenNamed)
{
    RunCases({
        {"function O(v) { this.a = v; }\nvar o = new O(1); var first = o;\n"
         "o.a = (o = new O(2), 5); trace(first.a); trace(o.a);",
         {"5", "2"}},
        {"function O(v) { this.a = v; }\nfunction f() { var l = new O(3); l.a = l.a + 1; "
         "return l.a; }\ntrace(f()); trace(f());",
         {"4", "4"}},
        {"var s = \"abc\"; trace(s.length); s.x = 1; trace(typeof s.x);", {"3", "undefined"}},
        {"function f(a, b) { return arguments.length; }\ntrace(f(1, 2, 3));", {"3"}},
        {"function O() { this.q = 7; this.p = this; }\nvar p = new O();\nwith (p) { trace(p.q); }",
         {"7"}},
        {"var u;\ntrace(\"x\");\nu.a = 1;", {"x"}, 27, 3},
        {"trace(\"y\");\nmissing.a = 1;", {"y"}, 23, 2},
        {"trace(missing.a);", {}, 23, 1},
    });
}

TEST(MJScriptRunTest, WithScopeGoesWhenItsStatementEnds)
{
    RunCases({
        {"function O() { this.p = 1; }\nvar o = new O();\n"
         "while (true) { with (o) { break; } }\ntrace(typeof p);",
         {"undefined"}},
        {"function O() { this.p = 1; }\nvar o = new O();\n"
         "for (var i = 0; i < 3; i++) { with (o) { if (i == 1) continue; trace(p + i); } }\n"
         "trace(typeof p);",
         {"1", "3", "undefined"}},
        {"function O() { this.p = \"inner\"; }\nfunction f() { with (new O()) { return p; } }\n"
         "trace(f()); trace(typeof p);",
         {"inner", "undefined"}},
        // Assigning to a name of the with object changes the object.
        {"function O() { this.p = 1; }\nvar o = new O();\nwith (o) { p = 2; q = 3; }\n"
         "trace(o.p); trace(typeof o.q); trace(q);",
         {"2", "undefined", "3"}},
    });
}

TEST(MJScriptRunTest, ConversionToPrimitiveUsesTheObjectsMethods)
{
    RunCases({
        {"function self() { return this; }\nfunction text() { return \"str\"; }\n"
         "function O() { this.valueOf = self; this.toString = text; }\n"
         "trace(new O() + 1); trace(new O() * 1);",
         {"str1", "NaN"}},
        {"function num() { return 42; }\nfunction O() { this.valueOf = num; }\n"
         "var o = new O(); trace(o + 1); trace(o == 42); trace(o < 50); trace(o || 0);",
         {"43", "true", "true", "[object Object]"}},
        {"function self() { return this; }\nfunction O() { this.valueOf = self; this.toString "
         "= self; }\nvar o = new O();\ntrace(o + 1);",
         {},
         11,
         4},
    });
}

// Each call starts from nothing: the room a call leaves is used again, but
// no argument, parameter or object of one call shows in the next.
TEST(MJScriptRunTest, EachCallStartsAfresh)
{
    RunCases({
        // An arguments object kept after its call no longer stands for the
        // call's parameters, whatever call comes next.
        {"function f(a) { return arguments; }\nvar x = f(1, 5); var y = f(2, 6);\n"
         "trace(x[0]); trace(x[1]); trace(y[1]); trace(x.length); trace(x.callee == f);",
         {"undefined", "5", "6", "2", "true"}},
        // Fewer arguments than the last call passed leave the rest undefined;
        // more than a few, and calls among the arguments, keep their places.
        {"function h(a, b) { return typeof b; }\ntrace(h(1, new Object())); trace(h(1));",
         {"object", "undefined"}},
        {"function g(a, b, c, d, e, f) { return a + b + c + d + e + f; }\n"
         "trace(g(1, g(1, 1, 1, 1, 1, 1), 3, 4, 5, g(0, 0, 0, 0, 0, 6)));",
         {"25"}},
        // A variable of one call is not there at the start of the next.
        {"function v(first) { var w; if (first) w = 3; return w; }\n"
         "trace(v(true)); trace(v(false));",
         {"3", "undefined"}},
        {"function r(n) { var t = n; if (n > 0) r(n - 1); trace(t); }\nr(2); r(1);",
         {"0", "1", "2", "0", "1"}},
        // Parameters of one call, whatever they were given or made into,
        // are the next call's arguments; another function's are not there.
        {"function s(a) { return typeof a; }\ntrace(s(\"x\")); trace(s()); trace(s(1));",
         {"string", "undefined", "number"}},
        {"function o(p) { if (p == 1) p = new Object(); return typeof p; }\n"
         "trace(o(1)); trace(o(2));",
         {"object", "number"}},
        {"function a1(x) { return x; }\nfunction a2(y) { return typeof x + y; }\n"
         "trace(a1(5)); trace(a2(1)); trace(a1(6));",
         {"5", "undefined1", "6"}},
        {"function dup(a, a) { return a; }\ntrace(dup(1, 2)); trace(dup(3)); trace(dup(4, 5));",
         {"2", "undefined", "5"}},
        {"function d(p, del) { if (del) delete p; return typeof p; }\n"
         "trace(d(1, true)); trace(d(2, false));",
         {"undefined", "number"}},
        {"function e(p, add) { if (add) eval(\"var z = 1\"); return typeof z + p; }\n"
         "trace(e(1, true)); trace(e(2, false)); trace(e(3, false));",
         {"number1", "undefined2", "undefined3"}},
        {"function n(p) { return p; }\nfunction m() { return n(3) + n(4) + n(5); }\n"
         "trace(m() + n(1));",
         {"13"}},
    });
}

namespace
{
// The key of the activation object of each call of probe's caller, and a
// value that keeps one of them counted after its call.
std::vector<unsigned long> g_activationKeys;
MJScriptValue g_keptActivation;

MJScriptStatus Probe(MJScriptExecutionContext* context, MJScriptValue*, int count,
                     const MJScriptValue&)
{
    MJScriptObject* activation = context->GetActivationObject();
    g_activationKeys.push_back(activation->GetKey());
    if (count > 0)
        g_keptActivation = MJScriptValue(activation);
    return MJScriptStatus::Normal;
}
} // namespace

TEST(MJScriptRunTest, ACallsActivationObjectTakesANewKeyAndGoesFromTheTable)
{
    Host host;
    host.AddFunction("probe", &Probe);
    ASSERT_EQ(host.Load("function f(keep) { if (keep) probe(1); else probe(); }\n"
                        "for (var i = 0; i < 50; i++) f(i == 3);"),
              "");
    g_activationKeys.clear();
    host.RunToEnd();
    const int count = host.Table()->GetCount();
    EXPECT_TRUE(host.GetSession().m_errors.empty());
    ASSERT_EQ(g_activationKeys.size(), 50u);
    for (std::size_t i = 0; i < g_activationKeys.size(); ++i)
    {
        SCOPED_TRACE(i);
        // A key is never given twice, and once its call has ended it names
        // nothing, also for the object a value still counts.
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_NE(g_activationKeys[i], g_activationKeys[j]);
        EXPECT_EQ(host.Table()->Find(g_activationKeys[i]), nullptr);
    }
    EXPECT_EQ(g_keptActivation.ForceGetObjectKey(), g_activationKeys[3]);
    EXPECT_EQ(g_keptActivation.ForceGetObject(), nullptr);

    // Running the script again leaves no more objects in the table.
    host.NewSession();
    host.RunToEnd();
    EXPECT_EQ(host.Table()->GetCount(), count);
    g_keptActivation.SetUndefined();
}
