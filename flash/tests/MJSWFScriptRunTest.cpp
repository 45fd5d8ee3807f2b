// Runs compiled scripts in a small stack machine of the test's own, to show
// that the records do what the script says: loop counts, early exits, calls
// and returns, and a stack that is balanced after every script and call.

#include "flash/MJSWFScript.h"

#include "flash/MJFAction.h"
#include "flash/MJSWFBitWriter.h"
#include "flash/MJSWFFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace MJFlash;

namespace
{
// Value and Object refer to each other: an Object's properties are Values, and a Value may point
// to an Object. The forward declaration is enough for the shared_ptr inside Value, which accepts
// an incomplete type.
struct Object;

// A tagged value of the machine. The type decides which of the other members counts: number for
// Number and Boolean (1 or 0), text for String, object for Reference. Undefined and Null use none
// of them. The static helpers below build values by aggregate initialisation, so the order of the
// members matters to them.
struct Value
{
    enum Type
    {
        Undefined,
        Null,
        Boolean,
        Number,
        String,
        // Wherever the machine creates a Reference it also supplies an Object, so code that has
        // tested the type follows the pointer without a null check. A copy of the Value shares the
        // same Object.
        Reference,
    };
    Type type = Undefined;
    double number = 0.0;
    std::string text;
    std::shared_ptr<Object> object;

    static Value Num(double n) { return Value{Number, n, {}, nullptr}; }
    static Value Bool(bool b) { return Value{Boolean, b ? 1.0 : 0.0, {}, nullptr}; }
    static Value Str(std::string s) { return Value{String, 0.0, std::move(s), nullptr}; }
};

// An object, or a function when it has code.
struct Object
{
    // Ordered by name, which makes the order of a for-in loop predictable; the test with three
    // properties depends on it.
    std::map<std::string, Value> properties;
    // Offsets into the machine's bytes, begin included and end excluded. The body is not copied
    // out, so a function means something only to the Machine that defined it.
    size_t code_begin = 0;
    size_t code_end = 0;
    std::vector<std::string> parameters;
    bool is_function = false;
};

// Interprets the bytes of one script. Run() executes the whole range at script level, and Call()
// re-enters Execute() for the body of a function. Both work on one operand stack, which is how an
// unbalanced script or call shows up. The first failure is kept in m_failure and ends the loops of
// Execute(), so read the results only after looking at it.
class Machine
{
public:
    explicit Machine(std::vector<uint8_t> bytes) : m_bytes(std::move(bytes)) {}

    // Runs the script once (one pass of its frame).
    void Run()
    {
        // An empty list means script level: Assign() then has no local scope to write to, and var
        // makes a global. Globals, registers and the trace outlive a call of Run(), so running
        // again acts as the next pass of the same movie frame.
        std::vector<std::map<std::string, Value>> scopes;
        Execute(0, m_bytes.size(), scopes);
        if (!m_stack.empty())
            Fail("the stack holds " + std::to_string(m_stack.size()) + " values after the script");
    }

    std::vector<std::string> m_trace;
    // Set by a stop action and not reset by the machine. It doesn't end the pass: the records
    // after the stop still run.
    bool m_stopped = false;
    std::string m_failure;

private:
    void Fail(const std::string& why)
    {
        // Later failures are mostly consequences of the first one, so the first text is the one
        // kept.
        if (m_failure.empty())
            m_failure = why;
    }

    Value Pop()
    {
        if (m_stack.empty())
        {
            // The caller gets undefined and finishes its current action, which may push again;
            // Execute() sees the failure before it starts another one.
            Fail("pop from an empty stack");
            return Value();
        }
        Value value = m_stack.back();
        m_stack.pop_back();
        return value;
    }

    static double ToNumber(const Value& v)
    {
        switch (v.type)
        {
        case Value::Number:
        case Value::Boolean:
            return v.number;
        case Value::String:
        {
            char* end = nullptr;
            const double n = std::strtod(v.text.c_str(), &end);
            // The whole text has to be a number. For "12" the end pointer reaches the terminator
            // and 12 comes back; "12a" stops early, and an empty text consumes nothing, so both
            // give NaN.
            return end != v.text.c_str() && *end == '\0' ? n : NAN;
        }
        default:
            return NAN;
        }
    }

    static bool ToBool(const Value& v)
    {
        switch (v.type)
        {
        case Value::Number:
        case Value::Boolean:
            // NaN compares unequal to 0, so it needs its own test to count as false.
            return v.number != 0.0 && !std::isnan(v.number);
        case Value::String:
            return !v.text.empty();
        case Value::Reference:
            return true;
        default:
            return false;
        }
    }

    static std::string ToString(const Value& v)
    {
        switch (v.type)
        {
        case Value::Undefined:
            return "undefined";
        case Value::Null:
            return "null";
        case Value::Boolean:
            return v.number != 0.0 ? "true" : "false";
        case Value::Number:
        {
            char buffer[64];
            // Fifteen significant digits without trailing zeros: 3.0 prints as 3, and a sum such
            // as 0.1 + 0.2 prints as 0.3.
            std::snprintf(buffer, sizeof buffer, "%.15g", v.number);
            return buffer;
        }
        case Value::String:
            return v.text;
        default:
            return "[object Object]";
        }
    }

    static bool Equals(const Value& a, const Value& b)
    {
        // Null and undefined equal each other and nothing else. This must come first: the last
        // step would turn both into NaN, which isn't equal to itself, and the test for the null
        // that ends a for-in loop would fail.
        const bool aNull = a.type == Value::Undefined || a.type == Value::Null;
        const bool bNull = b.type == Value::Undefined || b.type == Value::Null;
        if (aNull || bNull)
            return aNull && bNull;
        if (a.type == Value::String && b.type == Value::String)
            return a.text == b.text;
        // Objects are equal by identity. A Reference against a number or text compares its pointer
        // with an empty one, which gives false.
        if (a.type == Value::Reference || b.type == Value::Reference)
            return a.object == b.object;
        return ToNumber(a) == ToNumber(b);
    }

    // Low byte first; the shift binds tighter than the or. The bytes 2C 01 give 0x2C | 0x01 << 8 =
    // 300. Reading past the end throws through at().
    uint32_t UI16(size_t at) const { return m_bytes.at(at) | m_bytes.at(at + 1) << 8; }

    // Reads up to the zero byte and leaves the position just behind it, so texts in one record can
    // be read one after the other.
    std::string Text(size_t& at)
    {
        std::string text;
        while (m_bytes.at(at) != 0)
            text += static_cast<char>(m_bytes[at++]);
        ++at;
        return text;
    }

    Value& Lookup(std::vector<std::map<std::string, Value>>& scopes, const std::string& name,
                  bool& found)
    {
        // Two levels are searched: the scope of the running function, then the globals. The locals
        // of a calling function are not visible.
        if (!scopes.empty())
        {
            auto it = scopes.back().find(name);
            if (it != scopes.back().end())
            {
                found = true;
                return it->second;
            }
        }
        auto it = m_globals.find(name);
        found = it != m_globals.end();
        // The returned reference has to bind to something, so an unknown name gets the entry under
        // the empty name. A caller that reads or writes through it must look at found first.
        return found ? it->second : m_globals[""];
    }

    void Assign(std::vector<std::map<std::string, Value>>& scopes, const std::string& name,
                const Value& value, bool local)
    {
        // A local definition inside a function goes to the function's own scope even when a global
        // has the same name. At script level there is no scope, so it falls through and is treated
        // like a plain assignment: an existing variable is overwritten, otherwise a global is
        // created.
        if (local && !scopes.empty())
        {
            scopes.back()[name] = value;
            return;
        }
        bool found = false;
        Value& slot = Lookup(scopes, name, found);
        if (found)
            slot = value;
        else
            m_globals[name] = value;
    }

    // Runs a function to its end and returns its value. The caller has already taken the function
    // and the arguments off the stack and pushes the result itself, so the body must leave the
    // stack exactly as high as it found it.
    Value Call(const Value& function, const std::vector<Value>& arguments)
    {
        if (function.type != Value::Reference || !function.object->is_function)
        {
            Fail("call of something that is not a function");
            return Value();
        }
        // Bounds the recursion of the machine itself, since Call() and Execute() use the C++
        // stack. A script that recurses without end fails here; fact(5) in the table nests five
        // calls.
        if (++m_depth > 50)
        {
            Fail("calls nested too deep");
            return Value();
        }
        // A new scope for this call, so a recursive function keeps its own n at each level.
        // Parameters without an argument become undefined, and surplus arguments are dropped.
        std::vector<std::map<std::string, Value>> scopes(1);
        for (size_t i = 0; i < function.object->parameters.size(); ++i)
            scopes[0][function.object->parameters[i]] =
                i < arguments.size() ? arguments[i] : Value();
        // Compared with the height at entry and not with zero, because the caller may be in the
        // middle of an expression: in n * fact(n - 1) the left n waits on the stack during the
        // inner call.
        const size_t depth = m_stack.size();
        Value result;
        // Execute() is true only after a return, whose value is then on top. A body that runs off
        // its end has pushed no value, and the call yields undefined.
        if (Execute(function.object->code_begin, function.object->code_end, scopes))
            result = Pop();
        if (m_stack.size() != depth)
            Fail("a call left " +
                 std::to_string(static_cast<long>(m_stack.size()) - static_cast<long>(depth)) +
                 " values on the stack");
        --m_depth;
        return result;
    }

    std::vector<Value> PopArguments()
    {
        // The count lies on top and the first argument directly below it, since the compiler
        // pushes arguments last to first: f(1, 2) pushes 2, 1, 2, 'f'. Popping therefore gives
        // them back in the order of the parameters.
        const int count = static_cast<int>(ToNumber(Pop()));
        std::vector<Value> arguments;
        for (int i = 0; i < count; ++i)
            arguments.push_back(Pop());
        return arguments;
    }

    // True when the code returned (its value on the stack).
    bool Execute(size_t begin, size_t end, std::vector<std::map<std::string, Value>>& scopes)
    {
        size_t at = begin;
        // Counts the records of this one invocation; a called function starts its own count. A
        // loop whose branch goes wrong thus ends as a failure and doesn't hang the test.
        int steps = 0;
        while (at < end && m_failure.empty())
        {
            if (++steps > 100000)
            {
                Fail("too many steps");
                return false;
            }
            const uint8_t code = m_bytes.at(at++);
            size_t length = 0;
            // Codes from 0x80 on are followed by a 16-bit length and that many bytes; smaller
            // codes are a single byte.
            if (code >= 0x80)
            {
                length = UI16(at);
                at += 2;
            }
            // From here on body marks the data of the record and at the start of the next one.
            // Branches are measured from the end of their record, so they can add their offset to
            // at directly, and function definitions use at as the start of their body.
            const size_t body = at;
            at += length;
            switch (code)
            {
            case 0x07:
                m_stopped = true;
                break;
            case 0x96:
                // One push record may hold several values, so it is read until its data is used
                // up; the last value read ends on top.
                for (size_t p = body; p < at;)
                {
                    const uint8_t type = m_bytes[p++];
                    if (type == 0)
                        m_stack.push_back(Value::Str(Text(p)));
                    else if (type == 2)
                        m_stack.push_back(Value{Value::Null, 0.0, {}, nullptr});
                    else if (type == 3)
                        m_stack.push_back(Value());
                    else if (type == 4)
                        m_stack.push_back(m_registers.at(m_bytes[p++]));
                    else if (type == 5)
                        m_stack.push_back(Value::Bool(m_bytes[p++] != 0));
                    else if (type == 6)
                    {
                        // A double is stored as two 32-bit halves, high half first, each with its
                        // low byte first. Taking the bytes in the order 3 2 1 0 7 6 5 4 gives the
                        // most significant first: 2.5 is stored as 00 00 04 40 00 00 00 00 and
                        // becomes 0x4004000000000000.
                        uint64_t bits = 0;
                        for (int i : {3, 2, 1, 0, 7, 6, 5, 4})
                            bits = bits << 8 | m_bytes[p + static_cast<size_t>(i)];
                        double n;
                        std::memcpy(&n, &bits, 8);
                        m_stack.push_back(Value::Num(n));
                        p += 8;
                    }
                    else if (type == 7)
                    {
                        const uint32_t bits = UI16(p) | UI16(p + 2) << 16;
                        // The cast gives the sign back: FF FF FF FF is pushed as -1, the constant
                        // that ~a is compiled with.
                        m_stack.push_back(Value::Num(static_cast<int32_t>(bits)));
                        p += 4;
                    }
                    else
                        Fail("push type " + std::to_string(type));
                }
                break;
            case 0x17:
                Pop();
                break;
            case 0x4C:
            {
                Value v = Pop();
                m_stack.push_back(v);
                m_stack.push_back(v);
                break;
            }
            case 0x4D:
            {
                Value a = Pop();
                Value b = Pop();
                m_stack.push_back(a);
                m_stack.push_back(b);
                break;
            }
            case 0x87:
                // Copies the top of the stack and leaves it there. The compiled code relies on
                // this and pops the value itself where it isn't wanted.
                m_registers.at(m_bytes.at(body)) = m_stack.empty() ? Value() : m_stack.back();
                break;
            case 0x1C:
            {
                bool found = false;
                const std::string name = ToString(Pop());
                // Copied before the next push. An unknown variable reads as undefined, which lets
                // a script test a counter it hasn't set yet.
                const Value value = Lookup(scopes, name, found);
                m_stack.push_back(found ? value : Value());
                break;
            }
            case 0x1D:
            case 0x3C:
            {
                // The value lies above its name. The two codes share this path and differ in
                // whether the assignment is local.
                Value value = Pop();
                Assign(scopes, ToString(Pop()), value, code == 0x3C);
                break;
            }
            case 0x41:
                Assign(scopes, ToString(Pop()), Value(), true);
                break;
            case 0x47:
            {
                // The right operand was pushed last and comes off first; joining texts the other
                // way round would turn 0 + ',' into ",0". One String operand is enough to make the
                // sum a text.
                Value b = Pop();
                Value a = Pop();
                if (a.type == Value::String || b.type == Value::String)
                    m_stack.push_back(Value::Str(ToString(a) + ToString(b)));
                else
                    m_stack.push_back(Value::Num(ToNumber(a) + ToNumber(b)));
                break;
            }
            case 0x0B:
            case 0x0C:
            case 0x0D:
            case 0x48:
            case 0x67:
            {
                // Again the right operand comes off first, which matters for the subtraction, the
                // division and both comparisons.
                const double b = ToNumber(Pop());
                const double a = ToNumber(Pop());
                if (code == 0x0B)
                    m_stack.push_back(Value::Num(a - b));
                else if (code == 0x0C)
                    m_stack.push_back(Value::Num(a * b));
                else if (code == 0x0D)
                    m_stack.push_back(Value::Num(a / b));
                else
                    m_stack.push_back(Value::Bool(code == 0x48 ? a < b : a > b));
                break;
            }
            case 0x49:
            {
                Value b = Pop();
                Value a = Pop();
                m_stack.push_back(Value::Bool(Equals(a, b)));
                break;
            }
            case 0x12:
                m_stack.push_back(Value::Bool(!ToBool(Pop())));
                break;
            case 0x50:
            case 0x51:
                m_stack.push_back(Value::Num(ToNumber(Pop()) + (code == 0x50 ? 1 : -1)));
                break;
            case 0x99:
                // The offset is signed and counts from the end of this record. In an 18-byte loop
                // whose last record is a jump, at is 18 and the offset -18 leads back to 0.
                at = static_cast<size_t>(static_cast<long>(at) + static_cast<int16_t>(UI16(body)));
                break;
            case 0x9D:
                // The condition is popped whether or not the branch is taken, so both ways go on
                // with the same stack height.
                if (ToBool(Pop()))
                    at = static_cast<size_t>(static_cast<long>(at) +
                                             static_cast<int16_t>(UI16(body)));
                break;
            case 0x26:
                m_trace.push_back(ToString(Pop()));
                break;
            case 0x4E:
            {
                const std::string key = ToString(Pop());
                Value object = Pop();
                Value result;
                if (object.type == Value::Reference)
                {
                    auto it = object.object->properties.find(key);
                    if (it != object.object->properties.end())
                        result = it->second;
                }
                m_stack.push_back(result);
                break;
            }
            case 0x4F:
            {
                Value value = Pop();
                const std::string key = ToString(Pop());
                Value object = Pop();
                if (object.type == Value::Reference)
                    object.object->properties[key] = value;
                break;
            }
            case 0x55:
            {
                Value object = Pop();
                // The null goes in first as the end mark, with the names above it, so they come
                // off in reverse order. For a = 1, b = 2, c = 3 the loop sees c first; n is 3 at
                // once and the loop breaks. The code after a loop must then remove the names left
                // over, or the balance check fails.
                m_stack.push_back(Value{Value::Null, 0.0, {}, nullptr});
                if (object.type == Value::Reference)
                    for (const auto& property : object.object->properties)
                        m_stack.push_back(Value::Str(property.first));
                break;
            }
            case 0x9B:
            {
                size_t p = body;
                const std::string name = Text(p);
                auto function = std::make_shared<Object>();
                function->is_function = true;
                const uint32_t count = UI16(p);
                p += 2;
                for (uint32_t i = 0; i < count; ++i)
                    function->parameters.push_back(Text(p));
                // The size is the last field of the record. The body lies behind the record and
                // not inside it, so at has to be moved over it or it would run as part of the
                // script.
                const size_t size = UI16(p);
                function->code_begin = at;
                function->code_end = at + size;
                at += size;
                Value value{Value::Reference, 0.0, {}, function};
                // A function without a name is an expression and leaves its value on the stack. A
                // named one leaves nothing there and becomes a variable, local to a function that
                // is running.
                if (name.empty())
                    m_stack.push_back(value);
                else
                    Assign(scopes, name, value, true);
                break;
            }
            case 0x3D:
            {
                bool found = false;
                // A copy, which keeps the function alive even if its body assigns something else
                // to the name. The name is popped first, then the count and the arguments.
                Value function = Lookup(scopes, ToString(Pop()), found);
                std::vector<Value> arguments = PopArguments();
                m_stack.push_back(Call(function, arguments));
                break;
            }
            case 0x52:
            {
                // Popped in the order name, object, count, arguments. A name the object doesn't
                // have gives an undefined value, which Call() reports as a failure.
                const std::string name = ToString(Pop());
                Value object = Pop();
                std::vector<Value> arguments = PopArguments();
                Value function;
                if (object.type == Value::Reference)
                    function = object.object->properties[name];
                m_stack.push_back(Call(function, arguments));
                break;
            }
            case 0x40:
            {
                const std::string name = ToString(Pop());
                // Object takes no notice of arguments here, but they must leave the stack to keep
                // it balanced. Other constructors are not modelled and count as a failure.
                PopArguments();
                if (name != "Object")
                    Fail("new " + name);
                m_stack.push_back(Value{Value::Reference, 0.0, {}, std::make_shared<Object>()});
                break;
            }
            case 0x3E:
                // Leaves the returned value on the stack for Call() to pop.
                return true;
            default:
                Fail("action " + std::to_string(code));
                break;
            }
        }
        return false;
    }

    std::vector<uint8_t> m_bytes;
    // Shared by the script and all its calls; Call() and Run() compare heights and don't separate
    // the parts.
    std::vector<Value> m_stack;
    std::map<std::string, Value> m_globals;
    // Also shared by all calls, and not saved around them: a function that stores to a register
    // changes it for its caller.
    std::vector<Value> m_registers = std::vector<Value>(4);
    int m_depth = 0;
};

// Compiles a script to the bytes the machine runs. The checks are EXPECT because the fatal ASSERT
// forms can't be used in a function that returns a value.
std::vector<uint8_t> Compiled(const char* source, int version)
{
    MJSWFScript script(version, source, "", nullptr);
    MJFActionList list;
    MJString errors;
    EXPECT_TRUE(script.TransferActionRecords(&list, errors)) << static_cast<const char*>(errors);
    MJSWFFile file(version);
    MJSWFBitWriter out;
    EXPECT_TRUE(list.WriteTo(file, out, false));
    return out.GetBytes();
}

// Runs a script once and returns its trace, one line for each trace action. A machine failure is
// reported together with the source, and the trace up to that point is still returned.
std::string Trace(const char* source, int version = 6)
{
    Machine machine(Compiled(source, version));
    machine.Run();
    EXPECT_EQ("", machine.m_failure) << source;
    std::string text;
    for (const std::string& line : machine.m_trace)
        text += line + "\n";
    return text;
}
} // namespace

TEST(MJSWFScriptRunTest, LoopsCallsAndEarlyExitsDoWhatTheScriptSays)
{
    struct Run
    {
        const char* source;
        const char* trace;
    };
    // In the second script i = 3, 4 and 5 are added, giving 12, before 6 breaks. In the third each
    // pass of the outer loop adds 10 for j = 1, and two of the three passes reach n++, giving 32.
    // In i++ + ++i the sum is 1 + 3 = 4 and i ends as 3.
    const Run runs[] = {
        {"s = ''; for (i = 0; i < 3; i++) s += i + ','; trace(s);", "0,1,2,\n"},
        {"i = 0; n = 0; while (true) { i++; if (i < 3) continue; if (i > 5) break; n += i; }\n"
         "trace(n);",
         "12\n"},
        {"n = 0; for (i = 0; i < 3; i++) { for (j = 0; j < 3; j++) { if (j == 2) break;\n"
         "if (j == 0) continue; n += 10; } if (i == 1) continue; n++; } trace(n);",
         "32\n"},
        {"o = new Object(); o.a = 1; o.b = 2; o.c = 3; n = 0;\n"
         "for (k in o) { n += o[k]; if (n >= 3) break; } trace(n);",
         "3\n"},
        {"function find(o, v) { for (var k in o) { for (var j in o) { if (o[k] == v) return k; } "
         "}\n"
         "return null; }\no = new Object(); o.x = 5; o.y = 7;\ntrace(find(o, 7)); trace(find(o, "
         "9));",
         "y\nnull\n"},
        {"function outer() { var inner; inner = function (n) { var t = 0;\n"
         "while (n > 0) { t += n; n--; } return t; }; return inner(3); }\ntrace(outer());",
         "6\n"},
        {"o = new Object(); o.m = function (n) { return n * 2; }; trace(o.m(4));", "8\n"},
        {"a = 0; b = 0; function f() { b++; return true; }\n"
         "x = a && f(); y = 1 || f(); z = 1 && f(); trace(b); trace(z); trace(x); trace(y);",
         "1\ntrue\n0\n1\n"},
        {"o = new Object(); o.n = 1; o.n += 4; x = o.n++; y = ++o.n; k = 'n'; o[k] *= 2;\n"
         "trace(x + ',' + y + ',' + o.n); i = 1; j = i++ + ++i; trace(j + ',' + i);",
         "5,7,14\n4,3\n"},
        {"trace(3 > 2 ? 'a' : 'b'); trace(2 <= 1); trace(2 >= 2); x = y = 3; trace(x + y);",
         "a\nfalse\ntrue\n6\n"},
        {"function fact(n) { if (n <= 1) return 1; return n * fact(n - 1); } trace(fact(5));",
         "120\n"},
    };
    // The versions are not compiled alike: version 5 writes a > b as a swap and a less-than. The
    // trace has to be the same in spite of that.
    for (const Run& run : runs)
        for (int version : {5, 6, 7})
        {
            // Version 5 has no Enumerate2.
            if (version == 5 && std::strstr(run.source, " in ") != nullptr)
                continue;
            EXPECT_EQ(run.trace, Trace(run.source, version)) << run.source << " " << version;
        }
}

TEST(MJSWFScriptRunTest, TheRepeatCounterStopsAfterItsPasses)
{
    for (int repeat : {2, 3, 5})
    {
        const std::string source = "if (!_MJ_repeat_count) _MJ_repeat_count = 0;\n"
                                   "_MJ_repeat_count++;\nif (_MJ_repeat_count >= " +
                                   std::to_string(repeat) + ") stop();\n";
        // One machine for all passes, because the counter lives in its globals. With repeat 3 it
        // goes 1, 2, 3 and stop() runs in the third pass.
        Machine machine(Compiled(source.c_str(), 6));
        int passes = 0;
        // The limit of 20 ends the test when the stop never comes; the comparison of the passes
        // then fails.
        while (!machine.m_stopped && passes < 20)
        {
            machine.Run();
            ++passes;
        }
        EXPECT_EQ("", machine.m_failure);
        EXPECT_EQ(repeat, passes);
    }
    Machine once(Compiled("stop();", 6));
    once.Run();
    EXPECT_TRUE(once.m_stopped);
}
