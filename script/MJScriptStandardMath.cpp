/*
 * Gives scripts the Math object: the constructor registers the functions and SetupObject adds the
 * constants. The numeric functions check the argument count, convert what they need through
 * Argument and answer through Result; those with one argument share this path in Unary. Random
 * instead draws from a generator state shared by the whole program, which RestartRandomSequence
 * puts back to its start.
 */
#include "MJScriptStandardMath.h"

#include "script/MJScriptExecutionContext.h"

#include <cmath>
#include <cstdint>

namespace
{
// The classic 15-bit linear congruential generator, never seeded, so that
// every run of the program draws the same sequence.
uint32_t g_randomState = 1;

// Unsigned arithmetic wraps at 32 bits, which the generator relies on. Bits 16 to 30 form the
// result, from 0 to 32767: the first draw turns state 1 into 2745024, and shifting that right by
// 16 gives 41.
int NextRandom()
{
    g_randomState = g_randomState * 214013u + 2531011u;
    return static_cast<int>((g_randomState >> 16) & 0x7FFF);
}

MJScriptStatus Result(MJScriptExecutionContext* context, double value)
{
    context->SetReturnValue(MJScriptValue(value));
    return MJScriptStatus::Return;
}

// Converts the argument in place, so the caller's array changes. The index is not checked here;
// callers must compare it with the count first.
double Argument(MJScriptValue* arguments, int index)
{
    arguments[index].ToNumber();
    return arguments[index].GetNumber();
}

// One argument through a function of the runtime library.
MJScriptStatus Unary(MJScriptExecutionContext* context, MJScriptValue* arguments, int count,
                     double (*function)(double))
{
    if (count < 1)
        return Result(context, std::nan(""));
    return Result(context, function(Argument(arguments, 0)));
}
} // namespace

// The this value is left unnamed because no function here reads it: each works from its arguments
// or the generator state alone.
#define MJSCRIPT_MATH_DEFINITION(name)                                                             \
    MJScriptStatus MJScriptStandardMathObject::name(MJScriptExecutionContext* context,             \
                                                    MJScriptValue* arguments, int count,           \
                                                    const MJScriptValue&)

// The text is the name scripts use. A function declared in the class but not added here would not
// become a property.
MJScriptStandardMathObject::MJScriptStandardMathObject() : MJScriptBuiltInObject(true)
{
    AddBuiltInFunction("abs", &Abs);
    AddBuiltInFunction("acos", &ACos);
    AddBuiltInFunction("asin", &ASin);
    AddBuiltInFunction("atan", &ATan);
    AddBuiltInFunction("atan2", &ATan2);
    AddBuiltInFunction("ceil", &Ceil);
    AddBuiltInFunction("cos", &Cos);
    AddBuiltInFunction("exp", &Exp);
    AddBuiltInFunction("floor", &Floor);
    AddBuiltInFunction("log", &Log);
    AddBuiltInFunction("max", &Max);
    AddBuiltInFunction("min", &Min);
    AddBuiltInFunction("pow", &Pow);
    AddBuiltInFunction("random", &Random);
    AddBuiltInFunction("round", &Round);
    AddBuiltInFunction("sin", &Sin);
    AddBuiltInFunction("sqrt", &Sqrt);
    AddBuiltInFunction("tan", &Tan);
}

// Math has no class of its own and reports itself as a plain object.
int MJScriptStandardMathObject::Class()
{
    return StandardObject;
}

void MJScriptStandardMathObject::SetupObject()
{
    // The values are computed by the runtime library. The logarithms of e follow from log2(e) =
    // ln(e) / ln(2) = 1 / ln(2), about 1.4427, and PI is the angle of the point (-1, 0), half a
    // turn.
    const struct
    {
        const char* m_name;
        double m_value;
    } constants[] = {
        {"E", std::exp(1.0)},         {"LN10", std::log(10.0)},       {"LN2", std::log(2.0)},
        {"LOG2E", 1 / std::log(2.0)}, {"LOG10E", 1 / std::log(10.0)}, {"PI", std::atan2(0.0, -1.0)},
        {"SQRT1_2", std::sqrt(0.5)},  {"SQRT2", std::sqrt(2.0)},
    };
    for (const auto& constant : constants)
    {
        MJScriptValue value(constant.m_value);
        // Set before Put so that the property is stored with them already in place.
        value.SetAttributes(MJScriptValue::ReadOnly | MJScriptValue::DontEnum |
                            MJScriptValue::DontDelete);
        Put(constant.m_name, value);
    }
    MJScriptBuiltInObject::SetupObject();
}

void MJScriptStandardMathObject::DestroyObject() {}

// The state is not kept per object, so this affects every user of Math.random; the next draw is 41
// / 32768 again.
void MJScriptStandardMathObject::RestartRandomSequence()
{
    g_randomState = 1;
}

MJSCRIPT_MATH_DEFINITION(Abs)
{
    // A lambda without captures converts to the plain function pointer Unary takes, and its
    // parameter type selects the double overload. The other one-argument functions do the same.
    return Unary(context, arguments, count, [](double x) { return std::fabs(x); });
}

// Outside the range -1 to 1 the result is NaN, as it is for asin.
MJSCRIPT_MATH_DEFINITION(ACos)
{
    return Unary(context, arguments, count, [](double x) { return std::acos(x); });
}

MJSCRIPT_MATH_DEFINITION(ASin)
{
    return Unary(context, arguments, count, [](double x) { return std::asin(x); });
}

MJSCRIPT_MATH_DEFINITION(ATan)
{
    return Unary(context, arguments, count, [](double x) { return std::atan(x); });
}

MJSCRIPT_MATH_DEFINITION(ATan2)
{
    if (count < 2)
        return Result(context, std::nan(""));
    // Despite its name, x is the vertical coordinate, the first parameter of std::atan2: atan2(1,
    // 0) gives half of PI.
    double x = Argument(arguments, 0);
    double y = Argument(arguments, 1);
    return Result(context, std::atan2(x, y));
}

MJSCRIPT_MATH_DEFINITION(Ceil)
{
    return Unary(context, arguments, count, [](double x) { return std::ceil(x); });
}

MJSCRIPT_MATH_DEFINITION(Cos)
{
    return Unary(context, arguments, count, [](double x) { return std::cos(x); });
}

MJSCRIPT_MATH_DEFINITION(Exp)
{
    return Unary(context, arguments, count, [](double x) { return std::exp(x); });
}

MJSCRIPT_MATH_DEFINITION(Floor)
{
    return Unary(context, arguments, count, [](double x) { return std::floor(x); });
}

// The natural logarithm: 0 gives negative infinity and a negative number NaN.
MJSCRIPT_MATH_DEFINITION(Log)
{
    return Unary(context, arguments, count, [](double x) { return std::log(x); });
}

// Only the first two arguments count; the comparison is false with a NaN, so
// a NaN first gives the second argument.
MJSCRIPT_MATH_DEFINITION(Max)
{
    if (count < 2)
        return Result(context, std::nan(""));
    double x = Argument(arguments, 0);
    double y = Argument(arguments, 1);
    return Result(context, x > y ? x : y);
}

MJSCRIPT_MATH_DEFINITION(Min)
{
    if (count < 2)
        return Result(context, std::nan(""));
    double x = Argument(arguments, 0);
    double y = Argument(arguments, 1);
    // As in Max, a NaN makes the comparison false and the second argument wins: (NaN, 3) gives 3,
    // while (3, NaN) gives NaN.
    return Result(context, x < y ? x : y);
}

MJSCRIPT_MATH_DEFINITION(Pow)
{
    if (count < 2)
        return Result(context, std::nan(""));
    double x = Argument(arguments, 0);
    double y = Argument(arguments, 1);
    return Result(context, std::pow(x, y));
}

MJSCRIPT_MATH_DEFINITION(Random)
{
    (void)arguments;
    (void)count;
    // Dividing 0 to 32767 by 32768 keeps the result at 0 or above and below 1, in steps of
    // 1/32768.
    return Result(context, NextRandom() * (1.0 / 32768));
}

MJSCRIPT_MATH_DEFINITION(Round)
{
    // Halves go up, towards positive infinity, not away from zero: 2.5 becomes 3 and -2.5 becomes
    // -2.
    return Unary(context, arguments, count, [](double x) { return std::floor(x + 0.5); });
}

MJSCRIPT_MATH_DEFINITION(Sin)
{
    return Unary(context, arguments, count, [](double x) { return std::sin(x); });
}

MJSCRIPT_MATH_DEFINITION(Sqrt)
{
    return Unary(context, arguments, count, [](double x) { return std::sqrt(x); });
}

// The angle is in radians, as for sin and cos.
MJSCRIPT_MATH_DEFINITION(Tan)
{
    return Unary(context, arguments, count, [](double x) { return std::tan(x); });
}
