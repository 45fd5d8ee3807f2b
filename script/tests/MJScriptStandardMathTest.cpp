// The Math object and the Debug object.

#include "script/MJScriptStandardMath.h"
#include "script/tests/MJScriptCaseTable.h"

using MJScriptTesting::Host;
using MJScriptTesting::RunCases;

// A missing argument counts as NaN. For max and min the order matters: the result is the second
// argument unless the first compares as greater or smaller, so max(1, NaN) is NaN but max(NaN, 1)
// is 1, and min(0, -0) is -0. Arguments after the second are ignored.
TEST(MJScriptStandardMathTest, MissingArgumentsAndNaN)
{
    RunCases({
        {"trace(Math.abs()); trace(Math.atan2(1)); trace(Math.max(1)); trace(Math.min(1));"
         "trace(Math.pow(2)); trace(Math.floor());",
         {"NaN", "NaN", "NaN", "NaN", "NaN", "NaN"}},
        {"trace(Math.max(1, 0/0)); trace(Math.max(0/0, 1)); trace(Math.min(1, 0/0));"
         "trace(Math.min(0/0, 1)); trace(Math.max(1, 5, 9)); trace(1 / Math.min(0, -0));",
         {"NaN", "1", "NaN", "1", "5", "-Infinity"}},
        {"trace(Math.sqrt(-1)); trace(Math.log(0)); trace(Math.log(-1)); trace(Math.acos(2));"
         "trace(Math.abs(\"-3\")); trace(Math.pow(2, 10)); trace(Math.atan2(1, 0) == Math.PI / 2);",
         {"NaN", "-Infinity", "NaN", "NaN", "3", "1024", "true"}},
    });
}

// The results are those of floor(x + 0.5). So -2.5 goes up to -2, and -0.4 gives positive zero.
// 0.49999999999999994 gives 1 because the sum itself rounds to 1.0.
TEST(MJScriptStandardMathTest, Round)
{
    RunCases({
        {"trace(Math.round(-2.5)); trace(Math.round(2.5)); trace(1 / Math.round(-0.4));"
         "trace(Math.round(0.49999999999999994)); trace(Math.ceil(-0.5)); trace(Math.floor(-0.5));",
         {"-2", "3", "Infinity", "1", "0", "-1"}},
    });
}

// The products are traced with six significant digits, which hides their last-bit errors, while PI
// and E are compared exactly. Assigning to a constant is ignored without an error.
TEST(MJScriptStandardMathTest, Constants)
{
    RunCases({
        {"trace(Math.LOG10E * Math.LN10); trace(Math.PI == 3.141592653589793);"
         "trace(Math.E == 2.718281828459045); trace(Math.SQRT1_2 * Math.SQRT2);"
         "trace(Math.LOG2E * Math.LN2);",
         {"1", "true", "true", "1", "1"}},
        {"Math.PI = 3; trace(Math.PI == 3); trace(delete Math.PI); var n = 0;"
         "for (var k in Math) n++; trace(n);",
         {"false", "false", "0"}},
    });
}

// The generator is never seeded: every run of the program draws the same
// values, k / 32768 for k from 0 to 32767.
TEST(MJScriptStandardMathTest, RandomSequenceIsFixed)
{
    // The generator's state outlives a script, so draws made by earlier tests would shift these
    // values.
    MJScriptStandardMathObject::RestartRandomSequence();
    RunCases({
        {"var i; for (i = 0; i < 5; i++) trace(Math.random() * 32768);",
         {"41", "18467", "6334", "26500", "19169"}},
    });
    // Starting over makes the 40000 draws repeatable. That many draws would not by itself
    // guarantee meeting both 0 and 32767; the fixed sequence does.
    MJScriptStandardMathObject::RestartRandomSequence();
    Host host;
    ASSERT_EQ(host.Load("var lo = 1; var hi = 0; var i;\nfor (i = 0; i < 40000; i++) { var r = "
                        "Math.random(); if (r < lo) lo = r; if (r > hi) hi = r; }\n"
                        "trace(lo); trace(hi * 32768);"),
              "");
    host.RunToEnd();
    EXPECT_EQ(host.Lines(), (std::vector<std::string>{"0", "32767"}));
}

// Lines and panes correspond by index. Debug.trace() and Debug.tracePane() without arguments write
// nothing, whereas tracePane("Log") writes an empty line to Log, the fourth entry. The "1"
// precedes "undefined" because the inner call runs before the outer trace.
TEST(MJScriptStandardMathTest, DebugTrace)
{
    Host host;
    ASSERT_EQ(host.Load("Debug.trace(42); Debug.trace(0.1); Debug.trace(true); Debug.trace();"
                        "Debug.tracePane(\"Log\"); Debug.tracePane(\"Log\", \"x\"); "
                        "Debug.tracePane(); trace(typeof Debug.trace(1));"
                        "var n = 0; for (var k in Debug) n++; trace(n);"),
              "");
    host.RunToEnd();
    EXPECT_TRUE(host.GetSession().m_errors.empty());
    EXPECT_EQ(host.Lines(),
              (std::vector<std::string>{"42", "0.1", "true", "", "x", "1", "undefined", "0"}));
    EXPECT_EQ(host.Panes(),
              (std::vector<std::string>{"(default)", "(default)", "(default)", "Log", "Log",
                                        "(default)", "(default)", "(default)"}));
}
