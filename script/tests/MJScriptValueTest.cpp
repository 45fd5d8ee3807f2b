/*
 * Checks the script value type: conversions between number, text, boolean and integer,
 * comparisons, source form, copying and the operators. Two families of reads are kept apart: the
 * To... methods change the value in place, type included, while the ForceGet... methods leave it
 * alone and follow looser rules. Most tests need no running script and work on values made
 * directly. The last one runs a script in a host, since evaluating operators on a variable needs
 * an execution context.
 */
#include "script/MJScriptValue.h"
#include "script/MJScriptTree.h"
#include "script/testing/MJScriptTestHost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace
{
// A length of -1 takes the text up to its terminating zero. The conversion happens in place, so
// the type is checked before the number is read.
double NumberOfText(const char* text)
{
    MJScriptValue value(text, -1);
    value.ToNumber();
    EXPECT_EQ(MJScriptValue::Number, value.GetType());
    return value.GetNumber();
}

std::string TextOfNumber(double number)
{
    MJScriptValue value(number);
    value.ToString();
    // GetString can return null for a value of type String, and a std::string must not be built
    // from null.
    return value.GetString() ? value.GetString() : "(none)";
}
} // namespace

// Blank text and a bare "0x" count as 0, and surrounding white space is skipped. A number too
// large for a double becomes infinity, although the word "Infinity" itself is not understood.
TEST(MJScriptValueTest, TextToNumber)
{
    struct Case
    {
        const char* text;
        double expected;
    };
    const Case cases[] = {
        {"", 0},     {"   ", 0},         {" 12 ", 12},   {"0x1F", 31},  {"0X1f", 31},
        {"0x", 0},   {"-+5", 5},         {"--5", 5},     {"1e3", 1000}, {"1.", 1},
        {".5", 0.5}, {"-2.5e-1", -0.25}, {"\t7\r\n", 7}, {"+3", 3},     {"1e400", INFINITY},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, NumberOfText(c.text)) << c.text;
    // The whole text has to be a number: "12px" gives NaN here, whereas the forced reads accept
    // leading digits. NaN differs from itself, so these cases need isnan instead of a comparison.
    const char* nans[] = {"12px", "0x1G", "Infinity", "abc", ".", "1e", "0x 1", "1 2", "nan"};
    for (const char* text : nans)
        EXPECT_TRUE(std::isnan(NumberOfText(text))) << text;
}

TEST(MJScriptValueTest, OtherTypesToNumber)
{
    MJScriptValue undefinedValue;
    undefinedValue.ToNumber();
    EXPECT_TRUE(std::isnan(undefinedValue.GetNumber()));
    MJScriptValue nullValue(MJScriptValue::Null);
    nullValue.ToNumber();
    EXPECT_EQ(0, nullValue.GetNumber());
    MJScriptValue trueValue(true);
    trueValue.ToNumber();
    EXPECT_EQ(1, trueValue.GetNumber());
    // A text value holding a null pointer converts to 0 like an empty text, unlike undefined,
    // which gives NaN.
    MJScriptValue absent(nullptr, -1);
    absent.ToNumber();
    EXPECT_EQ(0, absent.GetNumber());
}

// Six significant digits are kept: 1234567 becomes 1.23457e+006. The exponent form starts at
// 1000000 and below 0.0001, with at least three exponent digits. Negative zero loses its sign.
TEST(MJScriptValueTest, NumberToTextUsesThreeExponentDigits)
{
    struct Case
    {
        double number;
        const char* expected;
    };
    const Case cases[] = {
        {1e21, "1e+021"},     {1234567, "1.23457e+006"}, {123456, "123456"},       {-0.0, "0"},
        {0.000001, "1e-006"}, {1000000, "1e+006"},       {0.00001, "1e-005"},      {0.1, "0.1"},
        {NAN, "NaN"},         {INFINITY, "Infinity"},    {-INFINITY, "-Infinity"}, {-1.5, "-1.5"},
        {1e-300, "1e-300"},   {0.0001, "0.0001"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, TextOfNumber(c.number)) << c.number;
}

// Whole numbers are written as their digits only while they have fewer
// digits than the precision; the sign, fractions and larger ones as before.
TEST(MJScriptValueTest, WholeNumbersAtTheEdgeOfThePrecision)
{
    struct Case
    {
        double number;
        int precision;
        const char* expected;
    };
    // Rounding comes before the choice of form: 999999.5 at precision 6 rounds up to seven digits
    // and so turns into 1e+006. 1e10 has eleven digits and no longer fits precision 10. Negative
    // zero keeps its sign here, while ToString writes "0".
    const Case cases[] = {
        {999999, 6, "999999"},
        {-999999, 6, "-999999"},
        {-1000000, 6, "-1e+006"},
        {999999.5, 6, "1e+006"},
        {-7, 6, "-7"},
        {9999999999, 10, "9999999999"},
        {1e10, 10, "1e+010"},
        {-0.0, 10, "-0"},
        {123456789012345, 15, "123456789012345"},
        {1e15, 15, "1e+015"},
        {4503599627370497, 17, "4503599627370497"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(c.expected, MJScriptValue::FormatNumber(c.number, c.precision))
            << c.number << " at " << c.precision;
}

TEST(MJScriptValueTest, ForcedReadsDoNotChangeTheValue)
{
    // Forced text has more digits than ToString, which would give 1.23457e+006 for the same
    // number.
    MJScriptValue big(1234567.0);
    EXPECT_STREQ("1234567", big.ForceGetString());
    EXPECT_EQ(MJScriptValue::Number, big.GetType());
    EXPECT_STREQ("0.1", MJScriptValue(0.1).ForceGetString());
    EXPECT_STREQ("1e+020", MJScriptValue(1e20).ForceGetString());
    EXPECT_EQ(0, MJScriptValue(NAN).ForceGetInteger());
    // The fraction is cut off towards zero, so -3.9 gives -3 and not -4.
    EXPECT_EQ(-3, MJScriptValue(-3.9).ForceGetInteger());
    // 4294967297 is 2^32 + 1, and its low 32 bits are 1. This wrapping ends with the signed 64-bit
    // range, about 9.22e18: 1e19 lies beyond it and gives 0.
    EXPECT_EQ(1, MJScriptValue(4294967297.0).ForceGetInteger());
    EXPECT_EQ(0, MJScriptValue(1e19).ForceGetInteger());
    EXPECT_EQ(42, MJScriptValue("42abc", -1).ForceGetInteger());
    // Text saturates at the largest int, where a number would wrap.
    EXPECT_EQ(2147483647, MJScriptValue("99999999999999", -1).ForceGetInteger());
    EXPECT_EQ(2.5, MJScriptValue("2.5x", -1).ForceGetNumber());
    EXPECT_FALSE(MJScriptValue("", -1).ForceGetBool());
    // Text is true as soon as it has a character, so "0" is true although it converts to the
    // number 0.
    EXPECT_TRUE(MJScriptValue("0", -1).ForceGetBool());
    // A forced read of undefined is empty, while ToString writes "undefined".
    EXPECT_STREQ("", MJScriptValue().ForceGetString());
    EXPECT_STREQ("true", MJScriptValue(true).ForceGetString());
}

TEST(MJScriptValueTest, ToBoolean)
{
    MJScriptValue falsy[] = {MJScriptValue(NAN),    MJScriptValue(0.0),
                             MJScriptValue("", -1), MJScriptValue(MJScriptValue::Null),
                             MJScriptValue(-0.0),   MJScriptValue(nullptr, -1)};
    // Taken by reference because ToBoolean rewrites the value itself, including its type.
    for (MJScriptValue& value : falsy)
    {
        value.ToBoolean();
        EXPECT_EQ(MJScriptValue::Boolean, value.GetType());
        EXPECT_FALSE(value.GetBool());
    }
    // An object value is true without being looked up: there is no host here in which object 7
    // could exist.
    MJScriptValue truthy[] = {MJScriptValue("0", -1), MJScriptValue("false", -1),
                              MJScriptValue(7ul), MJScriptValue(-2.0)};
    for (MJScriptValue& value : truthy)
    {
        value.ToBoolean();
        EXPECT_TRUE(value.GetBool());
    }
}

// Numbers are cut towards zero and then taken modulo 2^32 or 2^16: -1 becomes 4294967295 or 65535.
// NaN and infinity become 0.
TEST(MJScriptValueTest, IntegerConversions)
{
    EXPECT_EQ(0, MJScriptValue(4294967296.0).ToInt32());
    EXPECT_EQ(1, MJScriptValue(4294967297.0).ToInt32());
    EXPECT_EQ(-1, MJScriptValue(-1.9).ToInt32());
    // 2^31 wraps to the smallest int. It is written as a subtraction because the literal
    // 2147483648 does not fit an int, even with a minus before it.
    EXPECT_EQ(-2147483647 - 1, MJScriptValue(2147483648.0).ToInt32());
    EXPECT_EQ(4294967295u, MJScriptValue(-1.0).ToUint32());
    EXPECT_EQ(65535, MJScriptValue(-1.0).ToUint16());
    EXPECT_EQ(0, MJScriptValue(INFINITY).ToInt32());
    EXPECT_EQ(0, MJScriptValue(NAN).ToUint32());
    // A double of this size is a multiple of 2^32, so nothing is left after the modulo.
    EXPECT_EQ(0, MJScriptValue(1e300).ToInt32());
    MJScriptValue text("12", -1);
    EXPECT_EQ(12, text.ToInt32());
    // Asking for an integer also turns the text itself into a number, so a caller who still needs
    // the text must copy it first.
    EXPECT_EQ(MJScriptValue::Number, text.GetType());

    MJScriptValue fraction(-2.7);
    fraction.ToInteger();
    EXPECT_EQ(-2, fraction.GetNumber());
    MJScriptValue nan(NAN);
    nan.ToInteger();
    EXPECT_EQ(0, nan.GetNumber());
}

TEST(MJScriptValueTest, OtherTypesToString)
{
    struct Case
    {
        MJScriptValue value;
        const char* expected;
    };
    // An object value that cannot be found gets a placeholder text instead of failing.
    Case cases[] = {{MJScriptValue(), "undefined"},
                    {MJScriptValue(MJScriptValue::Null), "null"},
                    {MJScriptValue(false), "false"},
                    {MJScriptValue(3ul), "[Missing Object]"}};
    for (Case& c : cases)
    {
        c.value.ToString();
        EXPECT_STREQ(c.expected, c.value.GetString());
    }
    // A reference that cannot be resolved ends up as type String with a null pointer. Code that
    // reads the text after ToString has to allow for that.
    MJScriptValue reference(0ul, "x");
    reference.ToString();
    EXPECT_EQ(MJScriptValue::String, reference.GetType());
    EXPECT_EQ(nullptr, reference.GetString());
}

TEST(MJScriptValueTest, Equality)
{
    // Null and undefined equal each other, but null does not equal 0, although ToNumber turns it
    // into 0.
    EXPECT_TRUE(MJScriptValue(MJScriptValue::Null) == MJScriptValue());
    EXPECT_TRUE(MJScriptValue("1", -1) == MJScriptValue(1.0));
    EXPECT_TRUE(MJScriptValue(1.0) == MJScriptValue("1", -1));
    EXPECT_TRUE(MJScriptValue(true) == MJScriptValue(1.0));
    EXPECT_TRUE(MJScriptValue("", -1) == MJScriptValue(0.0));
    EXPECT_FALSE(MJScriptValue(NAN) == MJScriptValue(NAN));
    EXPECT_TRUE(MJScriptValue(0.0) == MJScriptValue(-0.0));
    EXPECT_FALSE(MJScriptValue(1ul) == MJScriptValue(2ul));
    EXPECT_TRUE(MJScriptValue(1ul) == MJScriptValue(1ul));
    // A null text and an empty text are different values here, even though both convert to 0 and
    // false.
    EXPECT_FALSE(MJScriptValue(nullptr, -1) == MJScriptValue("", -1));
    EXPECT_TRUE(MJScriptValue(nullptr, -1) == MJScriptValue(nullptr, -1));
    // References do not compare equal, not even with the same object number and name.
    EXPECT_FALSE(MJScriptValue(1ul, "a") == MJScriptValue(1ul, "a"));
    EXPECT_FALSE(MJScriptValue(MJScriptValue::Null) == MJScriptValue(0.0));
    // The operands are compared as copies.
    MJScriptValue text("5", -1);
    EXPECT_TRUE(text == MJScriptValue(5.0));
    EXPECT_EQ(MJScriptValue::String, text.GetType());
}

TEST(MJScriptValueTest, RelationalComparison)
{
    MJScriptValue a("a", -1), b("b", -1), abc("abc", -1), ten("10", -1), nine("9", -1);
    EXPECT_TRUE(a < b);
    EXPECT_FALSE(abc < abc);
    EXPECT_TRUE(abc <= abc);
    // Two texts compare character by character, and "1" sorts before "9". With a number on one
    // side both are compared as numbers, so 10 is greater than "9".
    EXPECT_TRUE(ten < nine);
    EXPECT_FALSE(MJScriptValue(10.0) < nine);
    EXPECT_TRUE(MJScriptValue(10.0) > nine);
    MJScriptValue nan(NAN), one(1.0);
    // With NaN all four comparisons are false, so <= must not be built as the opposite of >.
    EXPECT_FALSE(nan < one);
    EXPECT_FALSE(nan <= one);
    EXPECT_FALSE(nan > one);
    EXPECT_FALSE(nan >= one);
    EXPECT_FALSE(MJScriptValue(INFINITY) < MJScriptValue(INFINITY));
    EXPECT_TRUE(MJScriptValue(-INFINITY) < MJScriptValue(-1e308));
    // Bytes compare as unsigned: 0xE9 is 233 and lies above "z", 122. As a signed char it would be
    // negative and sort first.
    EXPECT_TRUE(MJScriptValue("\xE9", -1) > MJScriptValue("z", -1));
    EXPECT_TRUE(MJScriptValue("ab", -1) < abc);
}

TEST(MJScriptValueTest, ConstantSourceForm)
{
    // Bytes from 0x80 on are the text's own characters and stay as they are.
    MJScriptValue text("\"\\\t\xE9'\n\x01\x7F", -1);
    // Both kinds of quote are escaped, tab and newline get their letters, and other control bytes
    // get two lowercase hex digits.
    EXPECT_STREQ("\"\\\"\\\\\\t\xE9\\'\\n\\x01\\x7f\"", text.GetContantString());
    EXPECT_STREQ("\"\"", MJScriptValue(nullptr, -1).GetContantString());
    EXPECT_STREQ("1e+006", MJScriptValue(1e6).GetContantString());
    // Numbers keep every digit they need to read back the same; an infinity
    // reads back from a number too large to hold.
    EXPECT_STREQ("0.5", MJScriptValue(0.5).GetContantString());
    EXPECT_STREQ("123456789", MJScriptValue(123456789.0).GetContantString());
    EXPECT_STREQ("0.1", MJScriptValue(0.1).GetContantString());
    // The sum is not exactly 0.3; it needs 17 digits to read back as the same double.
    EXPECT_STREQ("0.30000000000000004", MJScriptValue(0.1 + 0.2).GetContantString());
    EXPECT_STREQ("1e999", MJScriptValue(HUGE_VAL).GetContantString());
    EXPECT_STREQ("undefined", MJScriptValue().GetContantString());
    EXPECT_STREQ("null", MJScriptValue(MJScriptValue::Null).GetContantString());
    // An object has no form as a constant and is written as null.
    EXPECT_STREQ("null", MJScriptValue(4ul).GetContantString());
    EXPECT_STREQ("true", MJScriptValue(true).GetContantString());
}

// The text picks the type: the word true in capitals gives a boolean, a complete number a number,
// and anything else stays text. An empty text becomes 0. Twenty digits exceed the integers and are
// kept as the double 1e20.
TEST(MJScriptValueTest, ConvertFromString)
{
    MJScriptValue value;
    value.ConvertFromString("TRUE");
    EXPECT_EQ(MJScriptValue::Boolean, value.GetType());
    EXPECT_TRUE(value.GetBool());
    value.ConvertFromString("");
    EXPECT_EQ(MJScriptValue::Number, value.GetType());
    EXPECT_EQ(0, value.GetNumber());
    value.ConvertFromString("-17");
    EXPECT_EQ(-17, value.GetNumber());
    value.ConvertFromString("2.5");
    EXPECT_EQ(2.5, value.GetNumber());
    value.ConvertFromString("99999999999999999999");
    EXPECT_EQ(1e20, value.GetNumber());
    value.ConvertFromString("12 apples");
    EXPECT_STREQ("12 apples", value.GetString());
}

// Bytes other than letters, digits, "$" and "_" become underscores, and a leading digit gets one
// in front. The two bytes of an accented letter give two underscores; an empty name stays empty.
TEST(MJScriptValueTest, LegalIdentifiers)
{
    struct Case
    {
        const char* name;
        const char* expected;
    };
    const Case cases[] = {{"3D view", "_3D_view"},
                          {"a$b_c", "a$b_c"},
                          {"2nd scene-A", "_2nd_scene_A"},
                          {"", ""},
                          {"caf\xC3\xA9", "caf__"}};
    for (const Case& c : cases)
    {
        MJString name(c.name);
        MJScriptValue::ConvertToLegalIdentifier(name);
        EXPECT_STREQ(c.expected, name) << c.name;
    }
    // The second name is compared in its legal form, with or without the underscore before a
    // leading digit. The first is taken as it stands, so "3D-view" does not match although
    // converting it would give the same name.
    EXPECT_TRUE(MJScriptValue::CompareAsLegalIdentifier("_3D_view", "3D view"));
    EXPECT_TRUE(MJScriptValue::CompareAsLegalIdentifier("3D_view", "3D view"));
    EXPECT_FALSE(MJScriptValue::CompareAsLegalIdentifier("3D-view", "3D view"));
    EXPECT_FALSE(MJScriptValue::CompareAsLegalIdentifier("_3D", "3D view"));
    EXPECT_TRUE(MJScriptValue::CompareAsLegalIdentifier("caf__", "caf\xC3\xA9"));
}

TEST(MJScriptValueTest, CopiesOwnTheirTexts)
{
    // The length 2 cuts the text to "ab". The copy must still read "ab" after the original
    // changes, which it could not if they shared a buffer.
    MJScriptValue original("abc", 2);
    MJScriptValue copy(original);
    original.SetString("zz");
    EXPECT_STREQ("ab", copy.GetString());
    // Assigning a value to itself must not release the text before it is copied.
    copy = copy;
    EXPECT_STREQ("ab", copy.GetString());
    MJScriptValue reference(5ul, "name");
    MJScriptValue other;
    other = reference;
    // Assignment copies the reference as a reference and does not replace it with the value it
    // refers to.
    EXPECT_EQ(MJScriptValue::Reference, other.GetType());
    // A string set from the value's own text survives the change of content.
    MJScriptValue self("self", -1);
    self.SetString(self.GetString());
    EXPECT_STREQ("self", self.GetString());
}

namespace
{
// What the script's "check()" runs, inside the running script's context.
std::function<void(MJScriptExecutionContext*)> g_check;

MJScriptStatus CallCheck(MJScriptExecutionContext* context, MJScriptValue*, int,
                         const MJScriptValue&)
{
    // An empty std::function throws when called, so g_check has to be set before the script runs.
    g_check(context);
    return MJScriptStatus::Normal;
}
} // namespace

// The single operators' own names do what the operation their kind shares
// does with their operator type; the compound assignments also store the
// result in their variable.
TEST(MJScriptValueTest, SingleOperatorNamesCarryOutTheirOperator)
{
    using Operation = MJScriptStatus (MJScriptValue::*)(
        MJScriptExecutionContext*, const MJScriptOperator*, MJScriptValue::ECMAOperatorType);
    // One operator with two operands and the expected result as text, so that numbers and booleans
    // can share a column.
    struct Row
    {
        MJScriptValue::ECMAOperatorType m_type;
        Operation m_operation;
        double m_left;
        double m_right;
        const char* m_result;
    };
    using V = MJScriptValue;
    // The shifts show the sign rules: -16 >> 2 keeps the sign and gives -4. Unsigned, -1 is
    // 4294967295, and shifting it by 28 leaves 15. -12 is 4294967284, and an eighth of that
    // without the fraction is 536870910.
    const Row rows[] = {
        {V::Multiply, &V::ECMAAsyncMultiply, 7, 3, "21"},
        {V::Divide, &V::ECMAAsyncDivide, 7, 2, "3.5"},
        {V::Modulo, &V::ECMAAsyncModulo, 7, 3, "1"},
        {V::Equal, &V::ECMAAsyncEqual, 3, 3, "true"},
        {V::NotEqual, &V::ECMAAsyncNotEqual, 3, 3, "false"},
        {V::LessThan, &V::ECMAAsyncLessThan, 2, 3, "true"},
        {V::LessThanEqual, &V::ECMAAsyncLessThanEqual, 4, 3, "false"},
        {V::GreaterThan, &V::ECMAAsyncGreaterThan, 2, 3, "false"},
        {V::GreaterThanEqual, &V::ECMAAsyncGreaterThanEqual, 3, 3, "true"},
        {V::BitAnd, &V::ECMAAsyncBitAnd, 6, 3, "2"},
        {V::BitXor, &V::ECMAAsyncBitXor, 6, 3, "5"},
        {V::BitOr, &V::ECMAAsyncBitOr, 6, 3, "7"},
        {V::ShiftLeft, &V::ECMAAsyncShiftLeft, 1, 4, "16"},
        {V::ShiftRight, &V::ECMAAsyncShiftRight, -16, 2, "-4"},
        {V::ShiftRightUnsigned, &V::ECMAAsyncShiftRightUnsigned, -1, 28, "15"},
        {V::PlusAssign, &V::ECMAAsyncPlusAssign, 12, 3, "15"},
        {V::MinusAssign, &V::ECMAAsyncMinusAssign, 12, 3, "9"},
        {V::MultiplyAssign, &V::ECMAAsyncMultiplyAssign, 12, 3, "36"},
        {V::DivideAssign, &V::ECMAAsyncDivideAssign, 12, 3, "4"},
        {V::BitAndAssign, &V::ECMAAsyncBitAndAssign, 12, 6, "4"},
        {V::BitOrAssign, &V::ECMAAsyncBitOrAssign, 12, 3, "15"},
        {V::BitXorAssign, &V::ECMAAsyncBitXorAssign, 12, 6, "10"},
        {V::ModuloAssign, &V::ECMAAsyncModuloAssign, 12, 5, "2"},
        {V::LeftShiftAssign, &V::ECMAAsyncLeftShiftAssign, 12, 3, "96"},
        {V::RightShiftAssign, &V::ECMAAsyncRightShiftAssign, -12, 3, "-2"},
        {V::RightShiftUnsignedAssign, &V::ECMAAsyncRightShiftUnsignedAssign, -12, 3, "536870910"},
    };
    MJScriptTesting::Host host;
    host.AddFunction("check", &CallCheck);
    // The script declares x, the variable the compound assignments work on, and then calls back
    // into the test.
    ASSERT_EQ(host.Load("var x = 0;\ncheck();"), "");
    int checked = 0;
    // The function captures this test's locals by reference and runs inside RunToEnd. A failing
    // ASSERT leaves just this function, not the test.
    g_check = [&](MJScriptExecutionContext* context)
    {
        for (const Row& row : rows)
        {
            SCOPED_TRACE(row.m_type);
            // Relies on the order of the enumeration: PlusAssign and the types after it count as
            // assignments. A plain operator added behind it would be handled wrongly here.
            const bool assigns = row.m_type >= V::PlusAssign;
            MJScriptValue result;
            if (assigns)
            {
                // Sets x afresh for each compound row, as the row before has left its own result
                // in it.
                MJScriptOperator set(V::Assign, new MJScriptIdentifier("x"),
                                     new MJScriptConstant(row.m_left));
                ASSERT_EQ(MJScriptStatus::Normal, result.ECMAAsyncAssign(context, &set, V::Assign));
            }
            // An assignment needs a variable on the left, the others take a constant. The cast
            // gives both branches one pointer type, without which the conditional would not
            // compile.
            MJScriptExpression* left =
                assigns ? static_cast<MJScriptExpression*>(new MJScriptIdentifier("x"))
                        : new MJScriptConstant(row.m_left);
            MJScriptOperator node(row.m_type, left, new MJScriptConstant(row.m_right));
            ASSERT_EQ(MJScriptStatus::Normal,
                      (result.*row.m_operation)(context, &node, row.m_type));
            EXPECT_STREQ(row.m_result, static_cast<const char*>(result.ForceGetString()));
            if (assigns)
            {
                // Evaluates x anew, so the check sees what was stored and not just what the
                // operator returned.
                MJScriptValue stored;
                MJScriptIdentifier name("x");
                ASSERT_EQ(MJScriptStatus::Normal, name.EvaluateValue(stored, context));
                EXPECT_STREQ(row.m_result, static_cast<const char*>(stored.ForceGetString()));
            }
            ++checked;
        }
    };
    host.RunToEnd();
    // Drops the references to the locals before they go out of scope.
    g_check = nullptr;
    EXPECT_TRUE(host.GetSession().m_errors.empty());
    // Catches a callback that did not run or stopped early; without this count a script that
    // skipped check() would pass.
    EXPECT_EQ(static_cast<int>(std::size(rows)), checked);
}
