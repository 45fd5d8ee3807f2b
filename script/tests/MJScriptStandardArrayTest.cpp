// The Array and Boolean objects.

#include "script/tests/MJScriptCaseTable.h"

using MJScriptTesting::RunCases;

TEST(MJScriptStandardArrayTest, Construction)
{
    RunCases({
        {"var a = new Array(3); trace(a.length); trace(a.join(\"-\")); trace(typeof a[0]);",
         {"3", "--", "undefined"}},
        {"var a = new Array(\"3\"); trace(a.length); trace(a[0] + 1);", {"1", "31"}},
        {"var a = new Array(1, 2); trace(a.length); trace(a); trace(Array(7, 8).length);",
         {"2", "1,2", "2"}},
        {"trace(new Array().length); trace(new Array(0).length);", {"0", "0"}},
        {"new Array(-1);", {}, 12, 1},
        {"new Array(2.5);", {}, 12, 1},
        {"new Array(4294967296);", {}, 12, 1},
        {"new Array(0/0);", {}, 12, 1},
    });
}

// Assigning a fractional length truncates it, so 2.5 keeps two elements, although the constructor
// refuses the same number. Only canonical index names move the length: "010" and "1.0" are
// ordinary properties, and so is "4294967295", since an index must stay below the largest length.
// Index 4294967294 does count and gives 4294967295, traced with six significant digits. The for-in
// counts skip "constructor" so that they see elements only.
TEST(MJScriptStandardArrayTest, LengthRules)
{
    RunCases({
        {"var a = new Array(\"x\", \"y\", \"z\"); a.length = 1; trace(a.length); trace(a[1]);"
         "trace(a[2]); trace(a[0]); a.length = 0; trace(a[0]); a.length = 5; trace(a);",
         {"1", "undefined", "undefined", "x", "undefined", ",,,,"}},
        {"var a = new Array(1, 2, 3); a.length = 2.5; trace(a.length); trace(a);", {"2", "1,2"}},
        {"var a = new Array(); a[10] = 1; trace(a.length);"
         "a[\"010\"] = 2; a[\"1.0\"] = 3; a[\"4294967295\"] = 4; trace(a.length);"
         "a[\"4294967294\"] = 5; trace(a.length);",
         {"11", "11", "4.29497e+009"}},
        // A refused length changes nothing.
        {"var a = new Array(1, 2);\na.length = -1;", {}, 12, 2},
        {"var a = new Array(1, 2); var n = 0; for (var k in a) if (k != \"constructor\") n++;"
         "trace(n);"
         "delete a.length; trace(a.length);",
         {"2", "2"}},
    });
}

// Null and undefined elements join as empty text. An omitted separator means a comma, but one
// passed as undefined is turned into the word "undefined".
TEST(MJScriptStandardArrayTest, Join)
{
    RunCases({
        {"var a = new Array(1, null, void 0, 4); trace(a.join()); trace(a.join(void 0));"
         "trace(a.toString()); trace(\"<\" + new Array().join() + \">\");",
         {"1,,,4", "1undefinedundefinedundefined4", "1,,,4", "<>"}},
        // Generic: any object with a length.
        {"var o = new Object(); o.length = 2; o[0] = \"a\"; o[1] = \"b\";"
         "o.join = Array.prototype.join; trace(o.join(\"+\"));",
         {"a+b"}},
    });
}

// The result is the same array object, reversed in place. With an odd count the middle element
// stays put. A gap moves as a gap and is not filled in, which is why the last case enumerates two
// keys for a length of 3.
TEST(MJScriptStandardArrayTest, Reverse)
{
    RunCases({
        {"var a = new Array(1, 2, 3, 4, 5); a.reverse(); trace(a); trace(a.reverse() == a);",
         {"5,4,3,2,1", "true"}},
        // Element 0 present, element 2 missing: they trade places.
        {"var a = new Array(3); a[0] = \"x\"; a[1] = \"m\"; a.reverse(); trace(a[2]);"
         "trace(typeof a[0]); trace(a[1]); var n = 0;"
         "for (var k in a) if (k != \"constructor\") n++; trace(n);",
         {"x", "undefined", "m", "2"}},
    });
}

// Without a comparison function, elements are ordered by their text, so 10 comes before 9.
// Undefined goes last and prints as nothing, hence the trailing comma. Null is compared as "null",
// between "m" and "nz", yet also prints as nothing.
TEST(MJScriptStandardArrayTest, Sort)
{
    RunCases({
        {"var a = new Array(10, 9, void 0, \"a\"); a.sort(); trace(a); trace(typeof a[3]);",
         {"10,9,a,", "undefined"}},
        {"var a = new Array(3, 10, 1, 2); a.sort(Function(\"a\", \"b\", \"return b - a\"));"
         "trace(a);",
         {"10,3,2,1"}},
        {"var a = new Array(null, \"m\", \"nz\"); a.sort(); trace(a[1]); trace(a);",
         {"null", "m,,nz"}},
        // A missing element comes back as undefined, and sorts last.
        {"var a = new Array(3); a[1] = \"b\"; a.sort(); trace(a[0]); var n = 0;"
         "for (var k in a) if (k != \"constructor\") n++; trace(n);",
         {"b", "3"}},
        // -0.5 counts as 0: not less.
        {"var a = new Array(2, 1); a.sort(Function(\"return -0.5\")); trace(a);", {"2,1"}},
        // The error is reported in the comparison function, then as the sort's.
        {"var a = new Array(2, 1);\na.sort(Function(\"return undeclared\"));", {}, 23},
    });
}

// The prototype itself holds false. Both methods refuse a this value that is not a Boolean with
// error 13, unlike the generic Array join.
TEST(MJScriptStandardArrayTest, Boolean)
{
    RunCases({
        {"trace(Boolean(\"\")); trace(Boolean(\"x\")); trace(Boolean()); trace(typeof Boolean(1));",
         {"false", "true", "false", "boolean"}},
        {"var b = new Boolean(0); trace(typeof b); trace(b.valueOf()); trace(b.toString());"
         "trace(new Boolean(\"x\").toString()); trace(Boolean.prototype.toString());",
         {"object", "false", "false", "true", "false"}},
        {"trace(true.toString()); trace((1 == 1).valueOf());", {"true", "true"}},
        {"var o = new Object(); o.f = Boolean.prototype.toString; o.f();", {}, 13, 1},
        {"var o = new Object(); o.f = Boolean.prototype.valueOf; o.f();", {}, 13, 1},
    });
}
