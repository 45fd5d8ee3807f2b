// The operators of the script language. Each one asks the operator node for
// its operands (the node keeps the left one across a wait), converts them and
// leaves the result in the value it is called on. When an operand waits the
// operator answers Waiting at once and is entered again on resumption.

#include "script/MJScriptExecutionContext.h"
#include "script/MJScriptGlobalObject.h"
#include "script/MJScriptObject.h"
#include "script/MJScriptSession.h"
#include "script/MJScriptStandardFunction.h"
#include "script/MJScriptTree.h"
#include "script/MJScriptValue.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

using Status = MJScriptStatus;

namespace
{
// fmod, without its long division for whole operands (loops take counters
// modulo a whole number all the time); a zero keeps the dividend's sign, as
// fmod gives it.
double Remainder(double a, double b)
{
    // Below this limit a double holds each whole number exactly, so the casts to long long lose
    // nothing.
    constexpr double ms_wholeLimit = 9007199254740992.0; // 2^53
    // The zero test comes first because an integer remainder by zero is undefined. NaN and
    // infinities fail the limit tests, so they too go to fmod.
    if (b != 0 && std::fabs(a) < ms_wholeLimit && std::fabs(b) < ms_wholeLimit &&
        std::trunc(a) == a && std::trunc(b) == b)
    {
        // The integer remainder truncates toward zero and takes the dividend's sign, just as fmod
        // does: -7 and 3 give -1, 7 and -3 give 1.
        double r = static_cast<double>(static_cast<long long>(a) % static_cast<long long>(b));
        // An integer zero has no sign, so it is put back from a: -6 modulo 3 is -0.0, not 0.0.
        return r == 0 ? std::copysign(0.0, a) : r;
    }
    // Takes fractions (5.5 and 2 give 1.5), very large operands and a zero divisor, for which the
    // result is NaN.
    return std::fmod(a, b);
}
} // namespace

// Must keep the same signature as MJSCRIPT_OPERATION in the header; ms_operatorTable can only
// point at routines of this one shape.
#define MJSCRIPT_OPERATION_DEFINITION(name)                                                        \
    Status MJScriptValue::name(MJScriptExecutionContext* context, const MJScriptOperator* node,    \
                               ECMAOperatorType type)

// A single operator's own name for the operation it shares with others of its kind.
#define MJSCRIPT_FORWARDED_OPERATION(name, shared)                                                 \
    MJSCRIPT_OPERATION_DEFINITION(name)                                                            \
    {                                                                                              \
        return shared(context, node, type);                                                        \
    }

// Leaves a reference as a reference, for operators that need the place and not just its value. The
// hidden return leaves the operator that uses the macro, so locals of that operator are lost on a
// wait.
#define LEFT(value)                                                                                \
    if (node->EvaluateLeftValue(value, context) == Status::Waiting)                                \
    return Status::Waiting
#define RIGHT(value)                                                                               \
    if (node->EvaluateRightValue(value, context) == Status::Waiting)                               \
    return Status::Waiting
// The right operand of an operator whose left value is in this value.
#define RIGHT_VALUE_AFTER_LEFT(value)                                                              \
    if (node->EvaluateRightOperandValue(value, context) == Status::Waiting)                        \
    return node->KeepLeftValueOnWait(*this, context)
// The same, dereferenced.
#define LEFT_VALUE(value)                                                                          \
    if (node->EvaluateLeftOperandValue(value, context) == Status::Waiting)                         \
    return Status::Waiting
// Hands nothing to the node on a wait, so it suits operators that no longer need a left value held
// in this value when the right one runs.
#define RIGHT_VALUE(value)                                                                         \
    if (node->EvaluateRightOperandValue(value, context) == Status::Waiting)                        \
    return Status::Waiting

MJSCRIPT_OPERATION_DEFINITION(ECMAAsyncPlus)
{
    (void)type;
    LEFT_VALUE(*this);
    ToNumber();
    return Status::Normal;
}

MJSCRIPT_OPERATION_DEFINITION(ECMAAsyncMinus)
{
    (void)type;
    LEFT_VALUE(*this);
    ToNumber();
    // Only the sign of a NaN would change, so it is left alone. A zero is negated too: -0 stays
    // apart from 0, as 1 / -0 shows.
    if (!std::isnan(m_payload.m_number))
        SetNumber(-m_payload.m_number);
    return Status::Normal;
}

// Adds numbers or joins texts. The choice is made after both operands are evaluated and reduced to
// primitives, so 1 + "2" gives "12" while 1 + true gives 2.
MJSCRIPT_OPERATION_DEFINITION(ECMAAsyncAdd)
{
    (void)type;
    LEFT_VALUE(*this);
    MJScriptValue right;
    RIGHT_VALUE_AFTER_LEFT(right);
    // Has to come before the type test, because an object may turn into a string here. Undefined
    // as the hint asks for neither a number nor a string.
    ToPrimitive(Undefined);
    right.ToPrimitive(Undefined);
    if (m_type != String && right.m_type != String)
    {
        ToNumber();
        right.ToNumber();
        // The sum is worked out before SetNumber empties the payload it is read from.
        SetNumber(m_payload.m_number + right.m_payload.m_number);
        return Status::Normal;
    }
    ToString();
    right.ToString();
    // Points into right's own buffer, so right must not be changed or emptied while b is in use.
    const char* b = right.GetString();
    // A string without text adds nothing, so the result is the right text, or again a string
    // without text when both have none. GetString also gives this value its own buffer if another
    // holder has appended to the shared one.
    if (GetString() == nullptr)
    {
        SetString(b);
        return Status::Normal;
    }
    if (b == nullptr)
        return Status::Normal;
    // With room left, the bytes go behind a text that other values may share. If a variable and
    // this value share "ab", appending "c" makes this value three bytes long, while the variable
    // still counts two and reads "ab".
    AppendText(b, right.GetStringLength());
    return Status::Normal;
}

// Unlike Add there is no text case: both sides become numbers, so "5" - 2 gives 3.
MJSCRIPT_OPERATION_DEFINITION(ECMAAsyncSubtract)
{
    (void)type;
    LEFT_VALUE(*this);
    MJScriptValue right;
    RIGHT_VALUE_AFTER_LEFT(right);
    ToNumber();
    right.ToNumber();
    SetNumber(m_payload.m_number - right.m_payload.m_number);
    return Status::Normal;
}

// Serves three operators and goes by type alone. A type other than Multiply and Divide ends up as
// the remainder, so a caller must pass the binary operator's type, not that of an assignment.
MJSCRIPT_OPERATION_DEFINITION(ECMAAsyncMultiplyType)
{
    LEFT_VALUE(*this);
    MJScriptValue right;
    RIGHT_VALUE_AFTER_LEFT(right);
    ToNumber();
    right.ToNumber();
    double a = m_payload.m_number;
    double b = right.m_payload.m_number;
    switch (type)
    {
    case Multiply:
        SetNumber(a * b);
        break;
    case Divide:
        // Floating-point division, so a zero divisor needs no test: 1 / 0 gives infinity and 0 / 0
        // gives NaN.
        SetNumber(a / b);
        break;
    default:
        SetNumber(Remainder(a, b));
        break;
    }
    return Status::Normal;
}

// The name does not choose the operation: the type passed in goes on unchanged, and the shared
// routine decides by it.
MJSCRIPT_FORWARDED_OPERATION(ECMAAsyncMultiply, ECMAAsyncMultiplyType)
MJSCRIPT_FORWARDED_OPERATION(ECMAAsyncDivide, ECMAAsyncMultiplyType)
MJSCRIPT_FORWARDED_OPERATION(ECMAAsyncModulo, ECMAAsyncMultiplyType)

MJSCRIPT_OPERATION_DEFINITION(ECMAAsyncEquality)
{
    LEFT_VALUE(*this);
    MJScriptValue right;
    RIGHT_VALUE_AFTER_LEFT(right);
    // The comparison may convert both sides in place. That is harmless to the script's variables,
    // since this value and right are temporaries of the expression.
    bool equal = ECMAAbstractEquality(right);
    SetBool(type == NotEqual ? !equal : equal);
    return Status::Normal;
}

MJSCRIPT_FORWARDED_OPERATION(ECMAAsyncEqual, ECMAAsyncEquality)
MJSCRIPT_FORWARDED_OPERATION(ECMAAsyncNotEqual, ECMAAsyncEquality)

MJSCRIPT_OPERATION_DEFINITION(ECMAAsyncComparison)
{
    LEFT_VALUE(*this);
    MJScriptValue right;
    RIGHT_VALUE_AFTER_LEFT(right);
    // Two numbers need no conversion, so this path spares the copy and the general comparison
    // below.
    if (m_type == Number && right.m_type == Number)
    {
        // What ECMACompare gives two numbers: false whenever either is NaN.
        double x = m_payload.m_number;
        double y = right.m_payload.m_number;
        // Stays false for a type that is not one of the four relational operators.
        bool result = false;
        switch (type)
        {
        case LessThan:
            result = x < y;
            break;
        case GreaterThan:
            result = x > y;
            break;
        case LessThanEqual:
            result = x <= y;
            break;
        case GreaterThanEqual:
            result = x >= y;
            break;
        default:
            break;
        }
        SetBool(result);
        return Status::Normal;
    }
    // ECMACompare writes its result into this value while it takes its operands by reference, so
    // the left operand has to be a separate copy.
    MJScriptValue left(*this);
    ECMACompare(left, right, type);
    return Status::Normal;
}

MJSCRIPT_FORWARDED_OPERATION(ECMAAsyncLessThan, ECMAAsyncComparison)
MJSCRIPT_FORWARDED_OPERATION(ECMAAsyncLessThanEqual, ECMAAsyncComparison)
MJSCRIPT_FORWARDED_OPERATION(ECMAAsyncGreaterThan, ECMAAsyncComparison)
MJSCRIPT_FORWARDED_OPERATION(ECMAAsyncGreaterThanEqual, ECMAAsyncComparison)

Status MJScriptValue::ECMAComparison(MJScriptExecutionContext* context, MJScriptExpression* left,
                                     MJScriptExpression* right, ECMAOperatorType type)
{
    // Works on bare expressions, with no operator node to keep the left value: an entry after a
    // wait calls Evaluate on left again.
    if (left->Evaluate(*this, context) == Status::Waiting)
        return Status::Waiting;
    // The left side is read before the right one runs, so a change made by the right expression
    // does not show in it.
    GetValue();
    MJScriptValue other;
    if (right->Evaluate(other, context) == Status::Waiting)
        return Status::Waiting;
    other.GetValue();
    MJScriptValue copy(*this);
    ECMACompare(copy, other, type);
    return Status::Normal;
}

// The result is the deciding operand itself, not a boolean: 0 || "a" gives "a", and 5 || x gives 5
// without evaluating x.
MJSCRIPT_OPERATION_DEFINITION(ECMAAsyncOr)
{
    (void)type;
    LEFT_VALUE(*this);
    // Tests the truth without converting; ToBoolean here would turn the 5 of 5 || x into true.
    if (!ForceGetBool())
    {
        RIGHT_VALUE(*this);
    }
    return Status::Normal;
}

// The mirror of Or: a false left value is the result and the right operand is not run, so 0 && x
// gives 0 and 5 && "a" gives "a".
MJSCRIPT_OPERATION_DEFINITION(ECMAAsyncAnd)
{
    (void)type;
    LEFT_VALUE(*this);
    if (ForceGetBool())
    {
        RIGHT_VALUE(*this);
    }
    return Status::Normal;
}

MJSCRIPT_OPERATION_DEFINITION(ECMAAsyncNot)
{
    (void)type;
    LEFT_VALUE(*this);
    // The payload is a union, so m_bool may be read only once the type is Boolean.
    if (m_type != Boolean)
        ToBoolean();
    SetBool(!m_payload.m_bool);
    return Status::Normal;
}

MJSCRIPT_OPERATION_DEFINITION(ECMAAsyncBitNot)
{
    (void)type;
    LEFT_VALUE(*this);
    // The operand is cut to a signed 32-bit integer first, so ~5 gives -6.
    SetNumber(static_cast<double>(~ToInt32()));
    return Status::Normal;
}

// Both operands become signed 32-bit integers, the left one first. With 5 and 3, and gives 1, xor
// gives 6 and or gives 7.
MJSCRIPT_OPERATION_DEFINITION(ECMAAsyncBitOperation)
{
    LEFT_VALUE(*this);
    MJScriptValue right;
    RIGHT_VALUE_AFTER_LEFT(right);
    int32_t a = ToInt32();
    int32_t b = right.ToInt32();
    // A type other than BitAnd and BitXor is taken as or.
    int32_t result = type == BitAnd ? (a & b) : type == BitXor ? (a ^ b) : (a | b);
    SetNumber(static_cast<double>(result));
    return Status::Normal;
}

MJSCRIPT_FORWARDED_OPERATION(ECMAAsyncBitAnd, ECMAAsyncBitOperation)
MJSCRIPT_FORWARDED_OPERATION(ECMAAsyncBitXor, ECMAAsyncBitOperation)
MJSCRIPT_FORWARDED_OPERATION(ECMAAsyncBitOr, ECMAAsyncBitOperation)

MJSCRIPT_OPERATION_DEFINITION(ECMAAsyncShift)
{
    LEFT_VALUE(*this);
    MJScriptValue right;
    RIGHT_VALUE_AFTER_LEFT(right);
    // The left operand is read as unsigned, so zeros come in from the top and the result is never
    // negative: -1 >>> 28 gives 15 and -1 >>> 0 gives 4294967295.
    if (type == ShiftRightUnsigned)
    {
        uint32_t a = ToUint32();
        uint32_t count = right.ToUint32() & 31;
        SetNumber(static_cast<double>(a >> count));
        return Status::Normal;
    }
    int32_t a = ToInt32();
    // Only the low five bits count, as a C++ shift of a 32-bit value by 32 or more is undefined: 1
    // << 33 shifts by 1 and gives 2.
    uint32_t count = right.ToUint32() & 31;
    // The left shift runs on unsigned bits, where overflow is defined, and is read back as signed:
    // 1 << 31 gives -2147483648. The right shift stays signed and keeps the sign: -8 >> 1 gives
    // -4.
    int32_t result =
        type == ShiftLeft ? static_cast<int32_t>(static_cast<uint32_t>(a) << count) : (a >> count);
    SetNumber(static_cast<double>(result));
    return Status::Normal;
}

MJSCRIPT_FORWARDED_OPERATION(ECMAAsyncShiftLeft, ECMAAsyncShift)
MJSCRIPT_FORWARDED_OPERATION(ECMAAsyncShiftRight, ECMAAsyncShift)
MJSCRIPT_FORWARDED_OPERATION(ECMAAsyncShiftRightUnsigned, ECMAAsyncShift)

MJSCRIPT_OPERATION_DEFINITION(ECMAAsyncAssign)
{
    (void)type;
    if (const MJScriptIdentifier* name = MJScriptIdentifier::Cast(node->GetLeftOperand()))
    {
        // A variable: the scope that has it, found before the right operand
        // runs, takes the value; with none, the global object does.
        MJScriptObject* scope = name->FindScope(context);
        // Assigning to a name that no scope has creates or sets it on the global object, whereas
        // the increment operators raise an error for such a name.
        if (scope == nullptr && context->GetSession() != nullptr)
            scope = context->GetSession()->GetGlobalObject();
        // With neither a scope nor a session there is nowhere to store, but the right operand
        // still runs and is the result.
        if (scope == nullptr)
        {
            RIGHT_VALUE(*this);
            return Status::Normal;
        }
        // The right operand can run script that drops the scope's other holders, so the scope is
        // held until Put is done. A wait ends the hold with the return, and the next entry looks
        // the scope up again.
        MJScriptObject::Hold hold(scope);
        RIGHT_VALUE(*this);
        scope->Put(name->GetName(), *this);
        return Status::Normal;
    }
    if (const MJScriptMemberSelection* member = node->GetMemberTarget())
    {
        // "variable.name = value": the variable's object is held by its
        // pointer while the value, which cannot wait, runs.
        if (MJScriptObject* base = member->FindVariableObject(context))
        {
            MJScriptObject::Hold hold(base);
            RIGHT_VALUE(*this);
            base->Put(member->GetMemberName(), *this);
            return Status::Normal;
        }
    }
    // The general case: the target stays a reference, found before the right operand runs, and the
    // write goes through it.
    MJScriptValue target;
    LEFT(target);
    RIGHT_VALUE(*this);
    target.PutValue(context, *this);
    return Status::Normal;
}

// Turns an assignment such as x += 2 into its binary operator and a write. With x at 5, target
// refers to x, the Add routine leaves 7 in this value, and PutValue stores it.
MJSCRIPT_OPERATION_DEFINITION(ECMAAsyncOperationAssign)
{
    MJScriptValue target;
    LEFT(target);
    ECMAOperatorType binary = Add;
    switch (type)
    {
    case PlusAssign:
        binary = Add;
        break;
    case MinusAssign:
        binary = Subtract;
        break;
    case MultiplyAssign:
        binary = Multiply;
        break;
    case DivideAssign:
        binary = Divide;
        break;
    case BitAndAssign:
        binary = BitAnd;
        break;
    case BitOrAssign:
        binary = BitOr;
        break;
    case BitXorAssign:
        binary = BitXor;
        break;
    case ModuloAssign:
        binary = Modulo;
        break;
    case LeftShiftAssign:
        binary = ShiftLeft;
        break;
    case RightShiftAssign:
        binary = ShiftRight;
        break;
    // RightShiftUnsignedAssign arrives here, as would a type outside the list above.
    default:
        binary = ShiftRightUnsigned;
        break;
    }
    // The operator number is used directly as the index, so this relies on the rows standing in
    // enum order.
    const ECMAOperatorEntry& row = ms_operatorTable[binary];
    // The routine fetches both operands from the node itself; target serves only as the place to
    // write. It gets the binary type from the row, because the shared routines decide by it:
    // DivideAssign passed on as it is would end in the remainder case.
    if ((this->*row.m_operation)(context, node, row.m_passedType) == Status::Waiting)
        return Status::Waiting;
    target.PutValue(context, *this);
    return Status::Normal;
}

MJSCRIPT_FORWARDED_OPERATION(ECMAAsyncPlusAssign, ECMAAsyncOperationAssign)
MJSCRIPT_FORWARDED_OPERATION(ECMAAsyncMinusAssign, ECMAAsyncOperationAssign)
MJSCRIPT_FORWARDED_OPERATION(ECMAAsyncMultiplyAssign, ECMAAsyncOperationAssign)
MJSCRIPT_FORWARDED_OPERATION(ECMAAsyncDivideAssign, ECMAAsyncOperationAssign)
MJSCRIPT_FORWARDED_OPERATION(ECMAAsyncBitAndAssign, ECMAAsyncOperationAssign)
MJSCRIPT_FORWARDED_OPERATION(ECMAAsyncBitOrAssign, ECMAAsyncOperationAssign)
MJSCRIPT_FORWARDED_OPERATION(ECMAAsyncBitXorAssign, ECMAAsyncOperationAssign)
MJSCRIPT_FORWARDED_OPERATION(ECMAAsyncModuloAssign, ECMAAsyncOperationAssign)
MJSCRIPT_FORWARDED_OPERATION(ECMAAsyncLeftShiftAssign, ECMAAsyncOperationAssign)
MJSCRIPT_FORWARDED_OPERATION(ECMAAsyncRightShiftAssign, ECMAAsyncOperationAssign)
MJSCRIPT_FORWARDED_OPERATION(ECMAAsyncRightShiftUnsignedAssign, ECMAAsyncOperationAssign)

namespace
{
// Shared by the four step operators: step is 1 or -1, and prefix chooses whether result is the
// number after the step or before it. The stored number is the same either way.
Status IncrementOrDecrement(MJScriptValue& result, MJScriptExecutionContext* context,
                            const MJScriptOperator* node, double step, bool prefix)
{
    if (const MJScriptIdentifier* name = MJScriptIdentifier::Cast(node->GetLeftOperand()))
    {
        // A variable: read and written in the scope that has it.
        const MJScriptValue* value = nullptr;
        MJScriptObject* scope = name->FindScope(context, value);
        // A step needs an old value, so a name without a scope raises an error before value is
        // used.
        if (scope == nullptr)
            MJScriptRuntimeException::Throw(MJScriptRuntimeException::Undeclared, name->GetName());
        MJScriptObject::Hold hold(scope);
        // Works on a copy, so converting it to a number does not touch the stored variable before
        // Put.
        result = *value;
        // Copying brings the property's attributes along; a temporary must not carry ReadOnly or
        // DontEnum on to wherever it is stored next.
        result.SetAttributes(0);
        // Done for the postfix form as well, so its result is a number even for a text: with x at
        // "5", x++ gives 5 and stores 6.
        result.ToNumber();
        double number = result.GetNumber();
        if (prefix)
        {
            result.SetNumber(number + step);
            scope->Put(name->GetName(), result);
        }
        else
            scope->Put(name->GetName(), MJScriptValue(number + step));
        return Status::Normal;
    }
    if (node->EvaluateLeftValue(result, context) == Status::Waiting)
        return Status::Waiting;
    // Keeps the reference, because GetValue on the next line replaces the one in result by the
    // value it refers to.
    MJScriptValue target(result);
    result.GetValue();
    result.ToNumber();
    double number = result.GetNumber();
    if (prefix)
    {
        result.SetNumber(number + step);
        target.PutValue(context, result);
    }
    else
        target.PutValue(context, MJScriptValue(number + step));
    return Status::Normal;
}
} // namespace

MJSCRIPT_OPERATION_DEFINITION(ECMAAsyncPostIncrement)
{
    (void)type;
    return IncrementOrDecrement(*this, context, node, 1, false);
}

MJSCRIPT_OPERATION_DEFINITION(ECMAAsyncPreIncrement)
{
    (void)type;
    return IncrementOrDecrement(*this, context, node, 1, true);
}

MJSCRIPT_OPERATION_DEFINITION(ECMAAsyncPostDecrement)
{
    (void)type;
    return IncrementOrDecrement(*this, context, node, -1, false);
}

MJSCRIPT_OPERATION_DEFINITION(ECMAAsyncPreDecrement)
{
    (void)type;
    return IncrementOrDecrement(*this, context, node, -1, true);
}

MJSCRIPT_OPERATION_DEFINITION(ECMAAsyncDelete)
{
    (void)type;
    // Not dereferenced, since the base object and the name are needed, not the property's value.
    LEFT(*this);
    if (m_type != Reference)
        MJScriptRuntimeException::Throw(MJScriptRuntimeException::NotAReferenceBase);
    MJScriptObject* base = GetBaseObject();
    // With no base object there is nothing to remove, and that counts as success.
    if (base == nullptr)
    {
        SetBool(true);
        return Status::Normal;
    }
    MJString name = m_payload.m_reference.m_name;
    // Keeps base alive through Delete, even if the property removed leads to its last other holder
    // being let go. Each way out, the exception included, must give this count back once.
    base->AddRef();
    bool deleted = false;
    try
    {
        deleted = base->Delete(name);
    }
    catch (...)
    {
        base->Release();
        throw;
    }
    base->Release();
    SetBool(deleted);
    return Status::Normal;
}

MJSCRIPT_OPERATION_DEFINITION(ECMAAsyncVoid)
{
    (void)type;
    // The operand is evaluated and read only for its effects; its value is thrown away.
    LEFT_VALUE(*this);
    SetUndefined();
    return Status::Normal;
}

MJSCRIPT_OPERATION_DEFINITION(ECMAAsyncTypeof)
{
    (void)type;
    LEFT(*this);
    // A reference with key 0 has no base object, so typeof answers "undefined" for it without
    // reading through it. This test has to come before GetValue.
    if (m_type == Reference && m_payload.m_reference.m_key == 0)
    {
        SetString("undefined");
        return Status::Normal;
    }
    GetValue();
    // Stands for undefined itself and for a type without a case below.
    const char* name = "undefined";
    switch (m_type)
    {
    // Null answers "object", as the language has it.
    case Null:
        name = "object";
        break;
    case Boolean:
        name = "boolean";
        break;
    case Number:
        name = "number";
        break;
    case String:
        name = "string";
        break;
    case Object:
    {
        // The value holds only a key, so the object may be gone, which answers "undefined". Of
        // live objects, script functions and built-in ones answer "function".
        MJScriptObject* object = ForceGetObject();
        if (object == nullptr)
            name = "undefined";
        else if (dynamic_cast<MJScriptStandardFunctionInstance*>(object) != nullptr ||
                 dynamic_cast<MJScriptBuiltInFunction*>(object) != nullptr)
            name = "function";
        else
            name = "object";
        break;
    }
    default:
        break;
    }
    SetString(name);
    return Status::Normal;
}

MJSCRIPT_OPERATION_DEFINITION(ECMAAsyncComma)
{
    (void)type;
    // The left operand gets a value of its own, so only the right one ends up as the result: (1,
    // 2) gives 2.
    MJScriptValue left;
    LEFT(left);
    // The left side is read through its reference although the value is dropped, so that the read
    // itself still takes place.
    left.GetValue();
    RIGHT_VALUE(*this);
    return Status::Normal;
}

// Uses one number for both the row's type and the type passed to the routine, so the two cannot
// drift apart.
#define ROW(number, routine)                                                                       \
    {                                                                                              \
        number, &MJScriptValue::routine, static_cast<ECMAOperatorType>(number)                     \
    }

// Indexed by operator type, so a new or moved enum value needs its row at the same position and
// the size changed here and in the header. Compound assignments look up only rows 2 to 6 and 17 to
// 22, so they never lead back to themselves.
const MJScriptValue::ECMAOperatorEntry MJScriptValue::ms_operatorTable[43] = {
    ROW(0, ECMAAsyncPlus),
    ROW(1, ECMAAsyncMinus),
    ROW(2, ECMAAsyncAdd),
    ROW(3, ECMAAsyncSubtract),
    ROW(4, ECMAAsyncMultiplyType),
    ROW(5, ECMAAsyncMultiplyType),
    ROW(6, ECMAAsyncMultiplyType),
    ROW(7, ECMAAsyncEquality),
    ROW(8, ECMAAsyncEquality),
    ROW(9, ECMAAsyncComparison),
    ROW(10, ECMAAsyncComparison),
    ROW(11, ECMAAsyncComparison),
    ROW(12, ECMAAsyncComparison),
    ROW(13, ECMAAsyncOr),
    ROW(14, ECMAAsyncAnd),
    ROW(15, ECMAAsyncNot),
    ROW(16, ECMAAsyncBitNot),
    ROW(17, ECMAAsyncBitOperation),
    ROW(18, ECMAAsyncBitOperation),
    ROW(19, ECMAAsyncBitOperation),
    ROW(20, ECMAAsyncShift),
    ROW(21, ECMAAsyncShift),
    ROW(22, ECMAAsyncShift),
    ROW(23, ECMAAsyncAssign),
    ROW(24, ECMAAsyncOperationAssign),
    ROW(25, ECMAAsyncOperationAssign),
    ROW(26, ECMAAsyncOperationAssign),
    ROW(27, ECMAAsyncOperationAssign),
    ROW(28, ECMAAsyncOperationAssign),
    ROW(29, ECMAAsyncOperationAssign),
    ROW(30, ECMAAsyncOperationAssign),
    ROW(31, ECMAAsyncOperationAssign),
    ROW(32, ECMAAsyncOperationAssign),
    ROW(33, ECMAAsyncOperationAssign),
    ROW(34, ECMAAsyncOperationAssign),
    ROW(35, ECMAAsyncDelete),
    ROW(36, ECMAAsyncVoid),
    ROW(37, ECMAAsyncTypeof),
    ROW(38, ECMAAsyncComma),
    ROW(39, ECMAAsyncPostIncrement),
    ROW(40, ECMAAsyncPreIncrement),
    ROW(41, ECMAAsyncPostDecrement),
    ROW(42, ECMAAsyncPreDecrement),
};
