/*
 * Provides the Number constructor, its prototype and the objects that wrap a number. Construct
 * makes such an object, while Call only converts its argument to a plain number. The prototype's
 * methods reach the number through the virtual Value method after NumberObject has checked the
 * class, so they serve instances and the prototype itself alike. ToString leaves decimal text to
 * the value's own conversion and uses WriteInRadix for other bases.
 */
#include "MJScriptStandardNumber.h"

#include "script/MJScriptEnvironment.h"
#include "script/MJScriptExecutionContext.h"

#include <cfloat>
#include <cmath>
#include <limits>
#include <string>

MJScriptStatus MJScriptStandardNumberConstructor::Construct(MJScriptExecutionContext* context,
                                                            MJScriptValue* arguments, int count,
                                                            const MJScriptValue&)
{
    // Stays 0 when there is no argument, so new Number() wraps zero.
    double value = 0;
    if (count > 0)
    {
        arguments[0].ToNumber();
        value = arguments[0].GetNumber();
    }
    context->SetReturnValue(
        MJScriptValue(static_cast<MJScriptObject*>(new MJScriptStandardNumberInstance(value))));
    return MJScriptStatus::Return;
}

MJScriptStatus MJScriptStandardNumberConstructor::Call(MJScriptExecutionContext* context,
                                                       MJScriptValue* arguments, int count,
                                                       const MJScriptValue&)
{
    // Has to come first, since arguments[0] may not be read when the count is 0.
    if (count == 0)
    {
        context->SetReturnValue(MJScriptValue(0.0));
        return MJScriptStatus::Return;
    }
    // Converts in place and returns the plain value: Number("12") is the number 12, not an object.
    arguments[0].ToNumber();
    context->SetReturnValue(arguments[0]);
    return MJScriptStatus::Return;
}

void MJScriptStandardNumberConstructor::SetupObject()
{
    MJScriptValue prototype(
        static_cast<MJScriptObject*>(MJScriptEnvironment::Get()->GetStandardNumberPrototype()));
    prototype.SetAttributes(MJScriptFixedProperty);
    Put("prototype", prototype);
    // The length property goes in with the constants because it is stored the same way, as a fixed
    // number.
    const struct
    {
        const char* m_name;
        double m_value;
    } constants[] = {
        {"MAX_VALUE", DBL_MAX},
        {"MIN_VALUE", DBL_MIN},
        {"NaN", std::numeric_limits<double>::quiet_NaN()},
        {"NEGATIVE_INFINITY", -HUGE_VAL},
        {"POSITIVE_INFINITY", HUGE_VAL},
        {"length", 1},
    };
    for (const auto& constant : constants)
    {
        MJScriptValue value(constant.m_value);
        value.SetAttributes(MJScriptFixedProperty);
        Put(constant.m_name, value);
    }
    MJScriptStandardConstructor::SetupObject();
}

MJScriptStandardNumberPrototype::MJScriptStandardNumberPrototype()
{
    AddBuiltInFunction("toString", &ToString);
    AddBuiltInFunction("valueOf", &ValueOf);
}

int MJScriptStandardNumberPrototype::Class()
{
    return StandardNumber;
}

const MJScriptValue& MJScriptStandardNumberPrototype::Value()
{
    // Static because a reference is returned, which must stay valid after the call.
    static const MJScriptValue zero(0.0);
    return zero;
}

void MJScriptStandardNumberPrototype::SetupObject()
{
    SetupPrototype(MJScriptEnvironment::Get()->GetStandardNumberConstructor());
    MJScriptStandardPrototype::SetupObject();
}

namespace
{
// Tests the class and not the C++ type, so that the prototype, which is no instance, is accepted
// too. Any other class of object raises an error.
MJScriptObject* NumberObject(const MJScriptValue& thisValue)
{
    MJScriptObject* object = thisValue.GetObject();
    if (object->Class() != MJScriptObject::StandardNumber)
        MJScriptRuntimeException::Throw(MJScriptRuntimeException::NotANumber);
    return object;
}

// The whole part of the magnitude in the radix, digits 0-9 and A-Z.
std::string WriteInRadix(double number, int radix)
{
    static const char digits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    std::string text;
    if (std::isnan(number))
        return "NaN";
    if (number < 0)
    {
        text = "-";
        number = -number;
    }
    // Infinity has to leave here: the power below would itself grow to infinity, and dividing it
    // down again would never end.
    if (std::isinf(number))
        return text + "Infinity";
    if (number < 1)
        return text + "0";
    // The highest power of the radix not above the number, then one digit
    // per power going down.
    double power = 1;
    // For 255 in radix 16 the power rises from 1 to 16 and stops, because 255 / 16 is below 16.
    while (number / power >= radix)
        power *= radix;
    // Floor drops the fraction and fmod keeps the digit for this power. For 255 in radix 16, both
    // 16 and 1 give 15, so the text is "FF"; 10.75 in radix 2 gives "1010".
    for (; power >= 1; power /= radix)
        text += digits[static_cast<int>(std::fmod(std::floor(number / power), radix))];
    return text;
}
} // namespace

MJScriptStatus MJScriptStandardNumberPrototype::ToString(MJScriptExecutionContext* context,
                                                         MJScriptValue* arguments, int count,
                                                         const MJScriptValue& thisValue)
{
    MJScriptObject* object = NumberObject(thisValue);
    // The type is tested before the number is read. This path keeps a fraction, which WriteInRadix
    // would drop.
    if (count == 0 ||
        (arguments[0].GetType() == MJScriptValue::Number && arguments[0].GetNumber() == 10))
    {
        // A copy, because ToString converts in place and the object must keep its number.
        MJScriptValue text = object->Value();
        text.ToString();
        context->SetReturnValue(text);
        return MJScriptStatus::Return;
    }
    int radix = arguments[0].ToInt32();
    // An unusable radix gives an empty text and no error. The range also protects WriteInRadix:
    // the digit table ends at 36 entries, and with radix 1 the power would never grow.
    if (radix < 2 || radix > 36)
    {
        context->SetReturnValue(MJScriptValue("", -1));
        return MJScriptStatus::Return;
    }
    std::string text = WriteInRadix(object->Value().ForceGetNumber(), radix);
    context->SetReturnValue(MJScriptValue(text.c_str(), static_cast<long>(text.size())));
    return MJScriptStatus::Return;
}

MJScriptStatus MJScriptStandardNumberPrototype::ValueOf(MJScriptExecutionContext* context,
                                                        MJScriptValue*, int,
                                                        const MJScriptValue& thisValue)
{
    context->SetReturnValue(NumberObject(thisValue)->Value());
    return MJScriptStatus::Return;
}

// Null when there is no environment, as for function instances.
MJScriptObject* MJScriptStandardNumberInstance::Prototype()
{
    MJScriptEnvironment* environment = MJScriptEnvironment::Get();
    return environment != nullptr ? environment->GetStandardNumberPrototype() : nullptr;
}

// This class is what lets an instance pass the check in NumberObject.
int MJScriptStandardNumberInstance::Class()
{
    return StandardNumber;
}

const MJScriptValue& MJScriptStandardNumberInstance::Value()
{
    return m_value;
}
