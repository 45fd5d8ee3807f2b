/*
 * Supplies what scripts can use without naming an object, with a short route for looking up and
 * assigning global names. The constructor registers the built-in functions, and SetupObject adds
 * the standard constructors and objects taken from the environment. The built-in functions share
 * one signature: they read their arguments from an array, may convert them in place, and hand a
 * result back through the context with the status Return. Eval and Wait can also give Waiting;
 * their progress then stays in a position of the context, and the next call picks it up there.
 */
#include "MJScriptGlobalObject.h"

#include "platform/os/MJOSText.h"
#include "script/MJScriptCodeNameTable.h"
#include "script/MJScriptDebugObject.h"
#include "script/MJScriptEnvironment.h"
#include "script/MJScriptLexer.h"
#include "script/MJScriptParser.h"
#include "script/MJScriptSession.h"
#include "script/MJScriptStandardArray.h"
#include "script/MJScriptStandardBoolean.h"
#include "script/MJScriptStandardDate.h"
#include "script/MJScriptStandardFunction.h"
#include "script/MJScriptStandardMath.h"
#include "script/MJScriptStandardNumber.h"
#include "script/MJScriptStandardString.h"
#include "script/MJScriptTree.h"

#include <climits>
#include <cmath>
#include <new>
#include <string>
#include <typeinfo>

// The order matters: the context runs the tree that belongs to the parser, and the parser was
// built on the name table, so each goes before what it uses. All three are null when eval ended
// without parsing.
MJScriptGlobalObject::EvalStatementPosition::~EvalStatementPosition()
{
    delete m_context;
    delete m_parser;
    delete m_names;
}

MJScriptGlobalObject::MJScriptGlobalObject()
{
    AddBuiltInFunction("eval", &Eval);
    AddBuiltInFunction("parseInt", &ParseInt);
    AddBuiltInFunction("parseFloat", &ParseFloat);
    AddBuiltInFunction("escape", &Escape);
    AddBuiltInFunction("unescape", &Unescape);
    AddBuiltInFunction("isNan", &IsNan);
    AddBuiltInFunction("isFinite", &IsFinite);
    AddBuiltInFunction("wait", &MJScriptGlobalObject::Wait);
    ResetObject();
}

int MJScriptGlobalObject::Class()
{
    return GlobalObject;
}

// Adds nothing while the environment or its Object constructor is absent. Only that constructor is
// tested, so the others must exist by the time it does.
void MJScriptGlobalObject::SetupObject()
{
    MJScriptEnvironment* environment = MJScriptEnvironment::Get();
    if (environment == nullptr || environment->GetStandardObjectConstructor() == nullptr)
        return;
    const struct
    {
        const char* m_name;
        MJScriptObject* m_object;
    } properties[] = {
        {"Object", environment->GetStandardObjectConstructor()},
        {"Function", environment->GetStandardFunctionConstructor()},
        {"Array", environment->GetStandardArrayConstructor()},
        {"String", environment->GetStandardStringConstructor()},
        {"Boolean", environment->GetStandardBooleanConstructor()},
        {"Number", environment->GetStandardNumberConstructor()},
        {"Date", environment->GetStandardDateConstructor()},
        {"Math", environment->GetStandardMathObject()},
        {"Debug", environment->GetDebugObject()},
    };
    for (const auto& property : properties)
    {
        MJScriptValue value(property.m_object);
        // The attributes travel inside the value, so they are set before Put. DontEnum keeps these
        // names out of an enumeration of the global properties.
        value.SetAttributes(MJScriptValue::DontEnum);
        Put(property.m_name, value);
    }
}

void MJScriptGlobalObject::ResetObject()
{
    MJScriptBuiltInObject::ResetObject();
}

void MJScriptGlobalObject::DestroyObject() {}

// Answers HasProperty and Get in one pass: nullptr means that neither this object nor its
// prototypes have the name. The result points at the value in its place, so it is good only until
// that property changes.
const MJScriptValue* MJScriptGlobalObject::LookUpProperty(const char* name)
{
    // A class made from this one may answer HasProperty or Get its own way.
    if (typeid(*this) != typeid(MJScriptGlobalObject))
        return MJScriptBuiltInObject::LookUpProperty(name);
    // An own property is what Get gives, a method or not.
    if (MJScriptValue* own = FindOwnProperty(name))
        return own;
    // Own properties were tried first, so a script's own property hides a built-in function of the
    // same name.
    if (FindBuiltInFunction(name) != nullptr)
        return &Get(name);
    MJScriptObject* prototype = Prototype();
    return prototype != nullptr ? prototype->LookUpProperty(name) : nullptr;
}

void MJScriptGlobalObject::Put(const char* name, const MJScriptValue& value)
{
    // Scripts assign their variables here all the time: an own property is
    // written in one lookup, as CanPut and ForcePut would write it, unless a
    // class made from this one answers those its own way.
    if (typeid(*this) == typeid(MJScriptGlobalObject))
    {
        if (MJScriptValue* own = FindOwnProperty(name))
        {
            // A write to a read-only property is dropped without an error, and the script carries
            // on.
            if ((own->GetAttributes() & MJScriptValue::ReadOnly) == 0)
                *own = value;
            return;
        }
    }
    MJScriptBuiltInObject::Put(name, value);
}

// A built-in function has no tree node that could make its position, so Eval passes this function
// to the context instead.
MJScriptStatementPosition* MJScriptGlobalObject::CreateEvalStatementPosition()
{
    return new EvalStatementPosition;
}

namespace
{
// The calling expression takes its value from the context when the status is Return, so a built-in
// function sets the result here and then returns that status.
void SetResult(MJScriptExecutionContext* context, const MJScriptValue& value)
{
    context->SetReturnValue(value);
}

void SetText(MJScriptExecutionContext* context, const std::string& text)
{
    context->SetReturnValue(MJScriptValue(text.c_str(), static_cast<long>(text.size())));
}

// Spaces, tabs, vertical tabs and form feeds; not line ends.
bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\v' || c == '\f';
}

// Letters count on from 10 in either case, so z is 35. The 99 is above the largest radix, 36, so a
// loop that tests for a digit below the radix also stops at the final zero byte.
int DigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'Z')
        return c - 'A' + 10;
    return 99;
}

// Converts the argument in place, and the text belongs to it: the pointer must not be used once
// arguments[0] changes. A missing argument reads as the word undefined, and a null text as an
// empty one.
const char* ArgumentText(MJScriptValue* arguments, int count)
{
    if (count == 0)
        return "undefined";
    arguments[0].ToString();
    return arguments[0].GetString() != nullptr ? arguments[0].GetString() : "";
}
} // namespace

// The first call parses the text and makes a context for it; a call after a wait finds that
// context in the position and only runs it on. The text is therefore parsed once, however often
// the code waits.
MJScriptStatus MJScriptGlobalObject::Eval(MJScriptExecutionContext* context,
                                          MJScriptValue* arguments, int count, const MJScriptValue&)
{
    MJScriptStatementPosition* found = context->GetStatementPosition(&CreateEvalStatementPosition);
    if (found->GetKind() != MJScriptStatementPosition::EvalKind)
        MJScriptRuntimeException::Throw(MJScriptRuntimeException::EvalPosition);
    auto* position = static_cast<EvalStatementPosition*>(found);
    if (position->m_context == nullptr)
    {
        // Anything but a string is handed back as it is, without parsing.
        if (count == 0 || arguments[0].GetType() != MJScriptValue::String)
        {
            context->ClearStatementPosition(nullptr);
            SetResult(context, count == 0 ? MJScriptValue() : arguments[0]);
            return MJScriptStatus::Return;
        }
        position->m_names = new MJScriptCodeNameTable("Eval Code", 1000000);
        position->m_parser = new MJScriptParser(position->m_names);
        MJString errors;
        // A parse that recovered from errors leaves stand-ins in the tree:
        // only a clean parse runs.
        if (!position->m_parser->Parse(arguments[0].GetString(), errors) ||
            position->m_parser->GetErrorCount() > 0)
        {
            context->ClearStatementPosition(nullptr);
            MJScriptRuntimeException::Throw(MJScriptRuntimeException::EvalSyntax);
        }
        position->m_context = context->GetSession()->CreateEvalExecutionContext(
            context, position->m_parser->GetTree());
    }
    MJScriptStatus status = position->m_context->Run();
    if (status == MJScriptStatus::Waiting)
        return status;
    // A failure inside the evaluated code is raised again as an exception in the code that called
    // eval.
    if (status == MJScriptStatus::Error)
    {
        context->ClearStatementPosition(nullptr);
        MJScriptRuntimeException::Throw(MJScriptRuntimeException::CalledCodeFailed);
    }
    MJScriptValue result;
    // The value is copied out before the position, which owns the eval context, is cleared. Only a
    // Normal end passes a value on; otherwise the result stays as it was constructed.
    if (status == MJScriptStatus::Normal)
        result = position->m_context->GetReturnValue();
    context->ClearStatementPosition(nullptr);
    SetResult(context, result);
    return MJScriptStatus::Return;
}

// Reads blanks, a sign, a prefix and then digits up to the first character that is not one. With "
// -0x1F" and no radix, sign is -1, the prefix sets radix 16, the digits give 1 * 16 + 15 = 31 and
// the result is -31.
MJScriptStatus MJScriptGlobalObject::ParseInt(MJScriptExecutionContext* context,
                                              MJScriptValue* arguments, int count,
                                              const MJScriptValue&)
{
    const char* p = ArgumentText(arguments, count);
    while (IsBlank(*p))
        ++p;
    double sign = 1;
    if (*p == '-')
    {
        sign = -1;
        ++p;
    }
    else if (*p == '+')
    {
        ++p;
    }
    int radix = 0;
    if (count > 1)
    {
        radix = arguments[1].ToInt32();
        // A radix of 0 means the same as none: the text decides. Any other radix outside 2 to 36
        // gives NaN.
        if (radix != 0 && (radix < 2 || radix > 36))
        {
            SetResult(context, MJScriptValue(std::nan("")));
            return MJScriptStatus::Return;
        }
    }
    bool hexPrefix = p[0] == '0' && (p[1] == 'x' || p[1] == 'X');
    // The prefix is skipped only for radix 16 or an open one. With radix 10, "0x10" stops at the x
    // and gives 0.
    if (radix == 16 && hexPrefix)
    {
        p += 2;
    }
    else if (radix == 0)
    {
        if (hexPrefix)
        {
            radix = 16;
            p += 2;
        }
        else
        {
            // A leading zero selects octal: "017" gives 1 * 8 + 7 = 15, while "19" is read as
            // decimal.
            radix = p[0] == '0' ? 8 : 10;
        }
    }
    // A double, so a long row of digits loses precision instead of wrapping.
    double value = 0;
    for (; DigitValue(*p) < radix; ++p)
        value = value * radix + DigitValue(*p);
    SetResult(context, MJScriptValue(sign * value));
    return MJScriptStatus::Return;
}

// Leaves the reading of the number to the script lexer. The whole text is split into tokens but
// only the first one counts; unless it is a numeric constant, the result is NaN.
MJScriptStatus MJScriptGlobalObject::ParseFloat(MJScriptExecutionContext* context,
                                                MJScriptValue* arguments, int count,
                                                const MJScriptValue&)
{
    const char* p = ArgumentText(arguments, count);
    while (IsBlank(*p))
        ++p;
    MJScriptLexer lexer;
    MJArray<int> codes, ends;
    MJArray<MJScriptTreeElement*> values;
    bool inComment = false;
    lexer.Tokenise(p, codes, ends, values, inComment);
    double result = std::nan("");
    if (codes.GetCount() > 0 && codes[0] == 320)
    {
        if (auto* constant = dynamic_cast<MJScriptConstant*>(values[0]))
            if (constant->GetValue().GetType() == MJScriptValue::Number)
                result = constant->GetValue().GetNumber();
    }
    // The lexer leaves its token values to the caller, so all of them are destroyed here, after
    // the number has been copied out.
    for (int i = 0; i < values.GetCount(); ++i)
        MJScriptDestroyTreeElement(values[i]);
    SetResult(context, MJScriptValue(result));
    return MJScriptStatus::Return;
}

// Keeps letters, digits and a few signs, and turns each other byte into % and two lowercase hex
// digits: "a b" becomes "a%20b".
MJScriptStatus MJScriptGlobalObject::Escape(MJScriptExecutionContext* context,
                                            MJScriptValue* arguments, int count,
                                            const MJScriptValue&)
{
    static const char hex[] = "0123456789abcdef";
    std::string result;
    const char* text = ArgumentText(arguments, count);
    for (const char* p = text; *p != 0; ++p)
    {
        // True at offsets 0, 65536, 131072 and so on, so a long text can be aborted without paying
        // for a check on each byte. The result can be three times as long as the input, hence the
        // length test.
        if (((p - text) & 0xFFFF) == 0)
        {
            MJScriptSession::PollAbort(context);
            if (result.size() > MJScriptValue::ms_maxStringLength)
                throw std::bad_alloc();
        }
        // Unsigned, because a negative char would give a wrong index into hex after the shift.
        unsigned char byte = static_cast<unsigned char>(*p);
        bool plain = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
                     (byte >= '0' && byte <= '9') || byte == '@' || byte == '*' || byte == '_' ||
                     byte == '+' || byte == '-' || byte == '/';
        if (plain)
        {
            result += static_cast<char>(byte);
        }
        else
        {
            result += '%';
            result += hex[byte >> 4];
            result += hex[byte & 0xF];
        }
    }
    SetText(context, result);
    return MJScriptStatus::Return;
}

MJScriptStatus MJScriptGlobalObject::Unescape(MJScriptExecutionContext* context,
                                              MJScriptValue* arguments, int count,
                                              const MJScriptValue&)
{
    std::string text = ArgumentText(arguments, count);
    std::string result;
    size_t length = text.size();
    size_t rounds = 0;
    for (size_t i = 0; i < length;)
    {
        // Counts rounds and not i, which moves by 1, 3 or 6 and could step over the multiples of
        // 65536.
        if ((rounds++ & 0xFFFF) == 0)
            MJScriptSession::PollAbort(context);
        // The test on i + 5 makes sure that all six characters are there before they are read. A
        // broken sequence matches neither form, and its % is copied like any other character.
        if (text[i] == '%' && i + 5 < length && text[i + 1] == 'u' &&
            MJOSText::HexDigit(text[i + 2]) >= 0 && MJOSText::HexDigit(text[i + 3]) >= 0 &&
            MJOSText::HexDigit(text[i + 4]) >= 0 && MJOSText::HexDigit(text[i + 5]) >= 0)
        {
            // The text has one byte per character, so only codes up to 00FF fit: %u0041 becomes A,
            // while %u20AC becomes #.
            if (text[i + 2] == '0' && text[i + 3] == '0')
                result += static_cast<char>(MJOSText::HexDigit(text[i + 4]) * 16 +
                                            MJOSText::HexDigit(text[i + 5]));
            else
                result += '#';
            i += 6;
        }
        else if (text[i] == '%' && i + 2 < length && MJOSText::HexDigit(text[i + 1]) >= 0 &&
                 MJOSText::HexDigit(text[i + 2]) >= 0)
        {
            result += static_cast<char>(MJOSText::HexDigit(text[i + 1]) * 16 +
                                        MJOSText::HexDigit(text[i + 2]));
            i += 3;
        }
        else
        {
            result += text[i++];
        }
    }
    // A decoded zero byte ends the text.
    SetText(context, std::string(result.c_str()));
    return MJScriptStatus::Return;
}

MJScriptStatus MJScriptGlobalObject::IsNan(MJScriptExecutionContext* context,
                                           MJScriptValue* arguments, int count,
                                           const MJScriptValue&)
{
    bool result = false;
    if (count > 0)
    {
        arguments[0].ToNumber();
        result = std::isnan(arguments[0].GetNumber());
    }
    SetResult(context, MJScriptValue(result));
    return MJScriptStatus::Return;
}

// NaN and both infinities give false, and so does a call without an argument.
MJScriptStatus MJScriptGlobalObject::IsFinite(MJScriptExecutionContext* context,
                                              MJScriptValue* arguments, int count,
                                              const MJScriptValue&)
{
    bool result = false;
    if (count > 0)
    {
        arguments[0].ToNumber();
        result = std::isfinite(arguments[0].GetNumber());
    }
    SetResult(context, MJScriptValue(result));
    return MJScriptStatus::Return;
}

// Takes two calls. The first sets the delay and gives Waiting; the one after the wait finds
// progress 1, clears the position and ends with Normal, so the script gets undefined.
MJScriptStatus MJScriptGlobalObject::Wait(MJScriptExecutionContext* context,
                                          MJScriptValue* arguments, int count, const MJScriptValue&)
{
    MJScriptExecutionContext::IntegerStatementPosition* position =
        context->GetIntegerStatementPosition(nullptr);
    context->ClearReturnValue();
    if (position->m_progress == -1)
    {
        double seconds = count > 0 ? arguments[0].ForceGetNumber() : 0;
        // The argument is in seconds and parts of a millisecond are cut off: wait(1.5) gives 1500,
        // and wait(0.0005) gives 0.
        double milliseconds = std::trunc(seconds * 1000);
        // A negative or unreadable delay is no delay; a huge one is capped
        // rather than wrapped.
        int delay = 0;
        // NaN and infinity fail the first test and leave the delay at 0. The comparison with
        // INT_MAX comes before the cast, which is undefined for a double that does not fit an int.
        if (std::isfinite(milliseconds) && milliseconds > 0)
            delay = milliseconds >= INT_MAX ? INT_MAX : static_cast<int>(milliseconds);
        if (MJScriptSession* session = context->GetSession())
            session->SetWaitDelay(delay);
        // Even a delay of 0 gives Waiting once, so wait(0) still interrupts the script.
        position->m_progress = 1;
        return MJScriptStatus::Waiting;
    }
    context->ClearStatementPosition(nullptr);
    return MJScriptStatus::Normal;
}
