// The Object, Function and Number objects.

#include "script/tests/MJScriptCaseTable.h"

using MJScriptTesting::RunCases;

namespace
{
// t(x): the text of Object.prototype.toString called on x.
const std::string kClassOf = "function t(x) { x.f = Object.prototype.toString; return x.f(); }\n";
} // namespace

// A primitive is wrapped in an object of its own class, null gives a fresh object, and an object
// is returned as it is. That is why setting same.p also changes o.p. Object.length ignores
// assignment.
TEST(MJScriptStandardObjectTest, ObjectConstructor)
{
    RunCases({
        {kClassOf + "var o = new Object(5); trace(o + 1); trace(typeof o); trace(t(o));",
         {"6", "object", "[object Number]"}},
        {"var o = Object(null); o.a = 1; trace(o.a); trace(o.toString());",
         {"1", "[object Object]"}},
        {"var o = new Object(); o.p = 3; var same = new Object(o); trace(same.p);"
         "same.p = 4; trace(o.p); trace(Object(o) == o);",
         {"3", "4", "true"}},
        {kClassOf + "trace(new Object(\"ab\").length); trace(t(new Object(true)));",
         {"2", "[object Boolean]"}},
        {"trace(Object.length); Object.length = 5; trace(Object.length);"
         "trace(Object.prototype.constructor == Object);",
         {"1", "1", "true"}},
    });
}

// The helper stores the method on its argument before calling it, so the argument becomes the this
// value whose class name is reported.
TEST(MJScriptStandardObjectTest, ClassNames)
{
    RunCases({
        {kClassOf + "trace(t(this)); trace(t(new Array())); trace(t(Math)); trace(t(Debug));"
                    "trace(t(new Date(0))); trace(t(new String(\"\"))); trace(t(Number));",
         {"[object Global]", "[object Array]", "[object Object]", "[object Extension]",
          "[object Date]", "[object String]", "[object Function]"}},
        // A plain call's this value is the global object.
        {"var f = Object.prototype.toString; trace(f());", {"[object Global]"}},
    });
}

// The last argument is the body and those before it are parameters. One string may list several,
// so "a, b" and "c" make three, and the call yields 2 * 3 * 4 = 24. A syntax error in the text
// surfaces as error 15 at the line of the Function call.
TEST(MJScriptStandardObjectTest, FunctionConstructor)
{
    RunCases({
        {"var add = Function(\"a\", \"b\", \"return a+b\"); trace(add(2, 3)); trace(add.length);",
         {"5", "2"}},
        {"var f = new Function(\"return 7\"); trace(f()); trace(f.length);", {"7", "0"}},
        {"var f = Function(\"a, b\", \"c\", \"return a*b*c\"); trace(f(2, 3, 4));", {"24"}},
        {"var f = Function(); trace(typeof f()); trace(f.toString() == Function().toString());",
         {"undefined", "true"}},
        {"Function(\"a\", \"return (a\");", {}, 15, 1},
        // A body that recovered from a syntax error is refused, not run.
        {"var f = Function(\"trace(1); (a b); trace(2);\");", {}, 15, 1},
    });
}

// The text is rebuilt from the compiled function, not kept from the source, so a+b comes back as
// a+(b) with new layout. Built-in constructors give a fixed text, and a this value that is not a
// function raises error 17.
TEST(MJScriptStandardObjectTest, FunctionSourceIsWrittenBack)
{
    RunCases({
        {"var f = Function(\"a\", \"b\", \"return a+b\"); trace(f.toString());",
         {"function anonymous(a, b) {\n\treturn a+(b);\n}\n"}},
        {"trace(Number.toString());", {"[Function constructor]"}},
        {"var f = Function.prototype.toString; var o = new Object(); o.f = f; o.f();", {}, 17, 1},
    });
}

// A body longer than the limit is refused whole, never compiled in part.
TEST(MJScriptStandardObjectTest, FunctionSourceOverTheLimitIsRefused)
{
    // Leading spaces count toward the limit. This body has 1208 characters and is refused, while
    // the 908 of the second case fit, so the two must stay on either side of the limit if it
    // changes.
    std::string body(1200, ' ');
    body += "return 1";
    RunCases({
        {"var f = Function(\"" + body + "\"); trace(f());", {}, 15, 1},
        {"var f = Function(\"" + std::string(900, ' ') + "return 1\"); trace(f());", {"1"}},
    });
}

// The prototype is one lasting object, so a property added after new F() is still found through o.
// When a constructor returns a primitive, new ignores it and yields the new object; a returned
// object takes its place.
TEST(MJScriptStandardObjectTest, FunctionPrototypeAndNew)
{
    RunCases({
        {"var F = Function(\"this.a = 1\"); var p = F.prototype; trace(p == F.prototype);"
         "trace(p.constructor == F); var o = new F(); trace(o.a); F.prototype.b = 2; trace(o.b);",
         {"true", "true", "1", "2"}},
        {"var F = Function(\"return 5\"); var o = new F(); trace(typeof o);"
         "var G = Function(\"var r = new Object(); r.x = 9; return r\"); trace(new G().x);",
         {"object", "9"}},
        {"var F = Function(\"\"); var n = 0; for (var k in F) if (k != \"constructor\") n++;"
         "trace(n);",
         {"0"}},
    });
}

// MIN_VALUE is the smallest normal double, about 2.22507e-308, not the smaller denormal one.
// Assigning to Number.NaN has no effect.
TEST(MJScriptStandardObjectTest, NumberConstants)
{
    RunCases({
        {"trace(Number.MAX_VALUE == 1.7976931348623157e308); trace(Number.MIN_VALUE);"
         "trace(Number.MIN_VALUE > 2.2250738585072e-308);"
         "Number.NaN = 1; trace(Number.NaN); trace(Number.length);"
         "trace(Number.NEGATIVE_INFINITY); trace(Number.POSITIVE_INFINITY);",
         {"true", "2.22507e-308", "true", "NaN", "1", "-Infinity", "Infinity"}},
        {"trace(Number(true)); trace(Number()); trace(new Number(\"12\") + 1);"
         "trace(new Number(\"12\").valueOf()); trace(typeof Number(\"3\"));",
         {"1", "0", "13", "12", "number"}},
    });
}

// Radix 10, given or implied, keeps the usual six-digit form. The other radixes write the whole
// part only, with capital letters as digits: 2.75 in binary is "10", and -0.5 is "-0" because the
// sign is kept. Radix 1 yields empty text. The prototype itself holds 0.
TEST(MJScriptStandardObjectTest, NumberToString)
{
    RunCases({
        {"trace((255).toString(16)); trace((255).toString(2)); trace((-255).toString(16));"
         "trace((0.5).toString(2)); trace((-0.5).toString(2)); trace((2.75).toString(2));"
         "trace(\"<\" + (255).toString(1) + \">\"); trace((1234567).toString());"
         "trace((1000).toString(\"10\")); trace((35).toString(36)); trace((36).toString(36));",
         {"FF", "11111111", "-FF", "0", "-0", "10", "<>", "1.23457e+006", "1000", "Z", "10"}},
        {"trace(Number.prototype.valueOf()); trace(Number.prototype.toString(2));", {"0", "0"}},
        {"var o = new Object(); o.f = Number.prototype.toString; o.f();", {}, 18, 1},
        {"var o = new Object(); o.f = Number.prototype.valueOf; o.f();", {}, 18, 1},
    });
}
