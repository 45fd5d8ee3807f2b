// The global functions, the environment's standard objects and the global
// object's view of them.

#include "script/MJScriptDebugObject.h"
#include "script/MJScriptStandardFunction.h"
#include "script/MJScriptStandardMath.h"
#include "script/MJScriptStandardNumber.h"
#include "script/tests/MJScriptCaseTable.h"

using MJScriptTesting::Host;
using MJScriptTesting::RunCases;

// A value that is not a string comes back unchanged, no argument gives undefined, and code gives
// the value of its last statement. A text that does not parse is reported as code 6 at the line of
// the eval call, and the script stops there: "1" is traced but "2" is not. RunCases compares only
// the first error, so the later code 7 is not checked.
TEST(MJScriptGlobalObjectTest, Eval)
{
    RunCases({
        {"trace(eval(5)); trace(eval(\"1+2\")); trace(eval());", {"5", "3", "undefined"}},
        // The code runs in the caller's scope.
        {"var x = 4; eval(\"x = x * 2\"); trace(x);", {"8"}},
        {"trace(eval(\"var y = 1; y + 1\"));", {"2"}},
        // A wait inside suspends the caller and resumes inside the code.
        {"trace(eval(\"trace(1); wait(1); trace(2); 7\"));", {"1", "2", "7"}},
        {"trace(1);\neval(\"x = (1\");\ntrace(2);", {"1"}, 6, 2},
        // A runtime error inside the code is reported where it happened (and
        // then as the eval's, code 7).
        {"eval(\"undeclared + 1\"); trace(1);", {}, 23, 1},
    });
}

// The parser recovers from some errors and answers true with stand-ins in
// the tree: such a text must not run.
TEST(MJScriptGlobalObjectTest, EvalRefusesATextThatParsedWithErrors)
{
    // The empty trace is the point: trace(1) stands before the faulty part and would have written
    // a line if the text had been run up to the error.
    RunCases({
        {"eval(\"trace(1); (a b); trace(2);\"); trace(3);", {}, 6, 1},
        {"eval(\"x = (a, ); trace(2);\");", {}, 6, 1},
    });
}

// Without a radix, 0x means hexadecimal and a leading 0 octal, so "017" is 15. Radix 0 counts as
// none given, while 1 and 37 give NaN. Leading blanks and tabs are skipped but a line feed is not,
// so "\n5" gives 0. A lone "-" gives negative zero, which shows only when 1 is divided by it.
TEST(MJScriptGlobalObjectTest, ParseIntAndParseFloat)
{
    RunCases({
        {"trace(parseInt(\"42px\")); trace(parseInt(\"0x1A\")); trace(parseInt(\"017\"));"
         "trace(parseInt(\"12\", 36)); trace(parseInt(\"10\", 1)); trace(parseInt(\"10\", 0));"
         "trace(parseInt(\"ff\", 16)); trace(parseInt(\"\")); trace(parseInt(\"\\n5\"));",
         {"42", "26", "15", "38", "NaN", "10", "255", "0", "0"}},
        {"trace(parseInt(\"  -12\")); trace(parseInt(\"+7\")); trace(1 / parseInt(\"-\"));"
         "trace(parseInt(\"0x1f\", 16)); trace(parseInt(\"z\", 37)); trace(parseInt(\"\\t 9\"));",
         {"-12", "7", "-Infinity", "31", "NaN", "9"}},
        {"trace(parseFloat(\"3.25abc\")); trace(parseFloat(\"1e3\")); trace(parseFloat(\"-2\"));"
         "trace(parseFloat(\"abc\")); trace(parseFloat(\"0x10\")); trace(parseFloat(\"017\"));"
         "trace(parseFloat(\"true\")); trace(parseFloat(\" 2.5\")); trace(parseFloat());",
         {"3.25", "1000", "NaN", "NaN", "16", "15", "NaN", "2.5", "NaN"}},
    });
}

// Escapes are written with lower-case digits but read in either case. An incomplete or malformed
// one stays in the text as it is, as in "100%" and "%zz%u12". A decoded zero ends the string, so
// "ab%00cd" leaves "ab".
TEST(MJScriptGlobalObjectTest, EscapeAndUnescape)
{
    RunCases({
        {"trace(escape(\"a b&c\")); trace(escape(\"@*_+-/.~\"));"
         "trace(escape(String.fromCharCode(233)));",
         {"a%20b%26c", "@*_+-/%2e%7e", "%e9"}},
        {"trace(unescape(\"a%20b\")); trace(unescape(\"%u0041\")); trace(unescape(\"%u263A\"));"
         "trace(unescape(\"100%\")); trace(unescape(\"%4a%4A\")); trace(unescape(\"%zz%u12\"));"
         "trace(unescape(\"ab%00cd\"));",
         {"a b", "A", "#", "100%", "JJ", "%zz%u12", "ab"}},
    });
}

// With no argument both functions answer false, so one cannot be replaced by the negation of the
// other. Strings are converted to numbers first.
TEST(MJScriptGlobalObjectTest, IsNanAndIsFinite)
{
    RunCases({
        {"trace(isNan()); trace(isNan(\"abc\")); trace(isNan(\"12\")); trace(isNan(0/0));",
         {"false", "true", "false", "true"}},
        {"trace(isFinite()); trace(isFinite(1/0)); trace(isFinite(\"3\")); trace(isFinite(0/0));",
         {"false", "false", "true", "false"}},
    });
}

TEST(MJScriptGlobalObjectTest, StandardObjectsAreGlobalsThatForInDoesNotList)
{
    // The loop leaves out its own two variables, so n counts any other global that for-in lists
    // and has to stay 0.
    RunCases({
        {"var n = 0; for (var k in this) if (k != \"n\" && k != \"k\") n++; trace(n);"
         "trace(typeof Object); trace(typeof Math); trace(typeof Debug);",
         {"0", "object", "object", "object"}},
    });
    Host host;
    MJScriptEnvironment* environment = MJScriptEnvironment::Get();
    MJScriptGlobalObject* global = host.GetGlobal();
    const char* names[] = {"Object", "Function", "Array", "String", "Boolean",
                           "Number", "Date",     "Math",  "Debug"};
    for (const char* name : names)
    {
        SCOPED_TRACE(name);
        // The attributes must equal DontEnum exactly; one more flag on any of these globals fails
        // the test.
        EXPECT_EQ(global->Get(name).GetAttributes(), unsigned(MJScriptValue::DontEnum));
    }
    EXPECT_EQ(global->Get("Math").ForceGetObject(),
              static_cast<MJScriptObject*>(environment->GetStandardMathObject()));
    EXPECT_EQ(global->Get("Debug").ForceGetObject(),
              static_cast<MJScriptObject*>(environment->GetDebugObject()));
}

// Takes the environment through Init, Restart and Close by hand instead of through a Host. The
// environment is shared by all tests, so the null prototype expected before Init also depends on
// earlier tests having closed it.
TEST(MJScriptGlobalObjectTest, EnvironmentOwnsTheStandardObjects)
{
    MJScriptTesting::App app;
    MJApp* previous = GetMJApp();
    SetMJApp(&app);
    MJScriptEnvironment* environment = MJScriptEnvironment::Get();
    EXPECT_EQ(environment->GetStandardObjectPrototype(), nullptr);
    environment->Init();
    ASSERT_NE(environment->GetStandardArrayConstructor(), nullptr);
    // An exact count: it has to be changed along with the set of objects that Init puts in the
    // table.
    EXPECT_EQ(environment->GetObjectTable()->GetCount(), 16);
    environment->Restart();
    // A second Restart keeps the read-only properties.
    environment->Restart();
    MJScriptObject* constructor = environment->GetStandardNumberConstructor();
    // NaN is the only number that differs from itself, so two unequal reads show that the property
    // still holds it after both restarts.
    EXPECT_TRUE(constructor->Get("NaN").GetNumber() != constructor->Get("NaN").GetNumber());
    // Constructors and prototypes outlive a count of zero.
    constructor->AddRef();
    constructor->Release();
    EXPECT_EQ(static_cast<MJScriptObject*>(environment->GetStandardNumberConstructor()),
              constructor);
    environment->Close();
    EXPECT_EQ(environment->GetStandardDatePrototype(), nullptr);
    EXPECT_EQ(environment->GetObjectTable(), nullptr);
    // The application object is a local of this test, so the pointer to it must be replaced before
    // the test returns.
    SetMJApp(previous);
}
