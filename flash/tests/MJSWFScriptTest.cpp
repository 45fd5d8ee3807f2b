/*
 * Compiles small scripts and checks the action records, the branch offsets and the error texts
 * that come out. Compile() takes a source to bytes and has ActionDecoder turn them back into one
 * line of text, which the tests compare with a table; Errors() does the same job for scripts that
 * must be refused. Other tests set the compiler against the syntax check, with include files and
 * nesting at its limit, and against a second decoder that runs under node. Tests that need files
 * write them to a temporary folder of their own.
 */
#include "flash/MJSWFScript.h"

#include "flash/MJFAction.h"
#include "flash/MJSWFBitWriter.h"
#include "flash/MJSWFFile.h"

#include "script/MJScriptOptions.h"
#include "script/MJScriptSyntaxCheck.h"
#include "script/MJYACCParser.h"
#include "tools/testing/OndrelTestFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// POSIX leaves this declaration to the program. The test that starts node passes it on, so the
// child gets the same environment.
extern char** environ;

using namespace MJFlash;

namespace
{
// Reads action records back from their bytes, independently of the records'
// classes: one line per record, nested blocks in braces, branches as the
// number of records they skip (a branch that does not land on the start of a
// record in its own block is a problem).
class ActionDecoder
{
public:
    // Keeps a reference and no copy, so the bytes must outlive the decoder.
    explicit ActionDecoder(const std::vector<uint8_t>& bytes) : m_bytes(bytes) {}

    std::string Decode() { return DecodeRange(0, m_bytes.size()); }
    // Filled while Decode() runs, so ask for it afterwards. Most problems don't stop the decoding,
    // and the text returned beside them may be incomplete.
    const std::vector<std::string>& GetProblems() const { return m_problems; }

private:
    // One decoded record. For a with or a function definition, end lies behind the nested block,
    // so the block counts as part of the record when branches are converted to numbers of records.
    struct Record
    {
        size_t start;
        size_t end;
        std::string text;
        // Set for jumps and conditional branches, whose text is completed in a second pass: a
        // forward target isn't known until the records after it have been read.
        bool branch = false;
        int offset = 0;
    };

    // The names of codes that carry no data. Codes with data are taken apart in DecodeRange()
    // before this is asked; a null result means the code is unknown and becomes a problem.
    static const char* Name(uint8_t code)
    {
        switch (code)
        {
        case 0x04:
            return "NextFrame";
        case 0x05:
            return "PreviousFrame";
        case 0x06:
            return "Play";
        case 0x07:
            return "Stop";
        case 0x0B:
            return "Subtract";
        case 0x0C:
            return "Multiply";
        case 0x0D:
            return "Divide";
        case 0x12:
            return "Not";
        case 0x17:
            return "Pop";
        case 0x1C:
            return "GetVariable";
        case 0x1D:
            return "SetVariable";
        case 0x26:
            return "Trace";
        case 0x3A:
            return "Delete";
        case 0x3B:
            return "Delete2";
        case 0x3C:
            return "DefineLocal";
        case 0x3D:
            return "CallFunction";
        case 0x3E:
            return "Return";
        case 0x3F:
            return "Modulo";
        case 0x40:
            return "NewObject";
        case 0x41:
            return "DefineLocal2";
        case 0x44:
            return "TypeOf";
        case 0x46:
            return "Enumerate";
        case 0x47:
            return "Add2";
        case 0x48:
            return "Less2";
        case 0x49:
            return "Equals2";
        case 0x4A:
            return "ToNumber";
        case 0x4C:
            return "PushDuplicate";
        case 0x4D:
            return "StackSwap";
        case 0x4E:
            return "GetMember";
        case 0x4F:
            return "SetMember";
        case 0x50:
            return "Increment";
        case 0x51:
            return "Decrement";
        case 0x52:
            return "CallMethod";
        case 0x53:
            return "NewMethod";
        case 0x55:
            return "Enumerate2";
        case 0x60:
            return "BitAnd";
        case 0x61:
            return "BitOr";
        case 0x62:
            return "BitXor";
        case 0x63:
            return "BitLShift";
        case 0x64:
            return "BitRShift";
        case 0x65:
            return "BitURShift";
        case 0x67:
            return "Greater";
        default:
            return nullptr;
        }
    }

    // Numbers are stored low byte first. The access is checked, so truncated data throws and
    // doesn't read beyond the vector.
    uint32_t UI16(size_t at) const { return m_bytes.at(at) | m_bytes.at(at + 1) << 8; }
    uint32_t UI32(size_t at) const { return UI16(at) | UI16(at + 2) << 16; }

    // Reads a zero-terminated text but doesn't look beyond end. Without a terminator the position
    // still moves one past end, which stops a caller looping while it is below end.
    std::string Text(size_t& at, size_t end)
    {
        std::string text;
        while (at < end && m_bytes[at] != 0)
            text += static_cast<char>(m_bytes[at++]);
        if (at >= end)
            m_problems.push_back("unterminated text");
        ++at;
        return text;
    }

    static std::string Number(double value)
    {
        char buffer[64];
        // Whole numbers print without a point, so a double 3 and an integer 3 look the same in the
        // decoded text. Floats get the prefix f: and can be told apart.
        std::snprintf(buffer, sizeof buffer, "%.15g", value);
        return buffer;
    }

    // Lists the values of one push record in the order they are pushed. Texts are quoted and
    // registers written as r:n, so the variable name 'x', the number 1 and register 1 can't be
    // confused in an expected line.
    std::string PushValues(size_t at, size_t end)
    {
        std::string text = "Push";
        while (at < end)
        {
            const uint8_t type = m_bytes[at++];
            text += ' ';
            switch (type)
            {
            case 0:
                text += "'" + Text(at, end) + "'";
                break;
            case 1:
            {
                uint32_t bits = UI32(at);
                float value;
                std::memcpy(&value, &bits, 4);
                text += "f:" + Number(value);
                at += 4;
                break;
            }
            case 2:
                text += "null";
                break;
            case 3:
                text += "undefined";
                break;
            case 4:
                text += "r:" + std::to_string(m_bytes.at(at++));
                break;
            case 5:
                text += m_bytes.at(at++) != 0 ? "true" : "false";
                break;
            case 6:
            {
                // The two 32-bit halves, high half first.
                uint64_t bits = static_cast<uint64_t>(UI32(at)) << 32 | UI32(at + 4);
                double value;
                std::memcpy(&value, &bits, 8);
                text += Number(value);
                at += 8;
                break;
            }
            case 7:
                // The cast restores the sign, so a stored 0xFFFFFFFF reads as -1.
                text += std::to_string(static_cast<int32_t>(UI32(at)));
                at += 4;
                break;
            default:
                // The size of an unknown value isn't known, so the rest of the record can't be
                // read in step and is given up.
                m_problems.push_back("push type " + std::to_string(type));
                return text;
            }
        }
        return text;
    }

    // Decodes one block in two passes: the first splits it into records, calling itself for nested
    // blocks, and the second turns branch offsets into record counts. The records belong to this
    // block alone, so a branch into or out of a nested block finds no target and is reported.
    std::string DecodeRange(size_t begin, size_t end)
    {
        std::vector<Record> records;
        size_t at = begin;
        while (at < end)
        {
            Record record;
            record.start = at;
            const uint8_t code = m_bytes[at++];
            size_t length = 0;
            // Codes from 0x80 on carry a 16-bit length and their data. Afterwards body is the
            // start of the data and at the start of what follows.
            if (code >= 0x80)
            {
                length = UI16(at);
                at += 2;
            }
            const size_t body = at;
            at += length;
            if (at > end)
            {
                // With a length that can't be right the start of the next record is unknown too,
                // so the block ends here.
                m_problems.push_back("record past the end of its block");
                break;
            }
            switch (code)
            {
            case 0x83:
            {
                size_t p = body;
                // The address is read in a statement of its own because both calls of Text() move
                // p, and the operands of + have no fixed order of evaluation.
                std::string url = Text(p, at);
                record.text = "GetURL '" + url + "' '" + Text(p, at) + "'";
                break;
            }
            case 0x87:
                record.text = "StoreRegister " + std::to_string(m_bytes.at(body));
                break;
            case 0x94:
            {
                // The record's own data is just the size of the block. The block follows the
                // record, so it is decoded from at, and at is then moved behind it.
                const size_t size = UI16(body);
                record.text = "With { " + DecodeRange(at, at + size) + " }";
                at += size;
                break;
            }
            case 0x96:
                record.text = PushValues(body, at);
                break;
            case 0x99:
            case 0x9D:
                record.branch = true;
                // Signed, and counted in bytes from the end of this record; the second pass makes
                // a record count of it.
                record.offset = static_cast<int16_t>(UI16(body));
                record.text = code == 0x99 ? "Jump" : "If";
                break;
            case 0x9A:
                record.text = "GetURL2";
                // The byte is shown when it isn't zero, so the common form reads plainly GetURL2.
                if (m_bytes.at(body) != 0)
                    record.text += " " + std::to_string(m_bytes.at(body));
                break;
            case 0x9B:
            {
                size_t p = body;
                // A function without a name shows as "DefineFunction (n)", with nothing before the
                // bracket. The fields follow one another in the data: name, number of parameters,
                // their names, size of the body. Text() moves p along, so the order of these
                // statements is the order of the fields.
                std::string text = "DefineFunction " + Text(p, at) + "(";
                const uint32_t count = UI16(p);
                p += 2;
                for (uint32_t i = 0; i < count; ++i)
                    text += (i > 0 ? "," : "") + Text(p, at);
                const size_t size = UI16(p);
                // As with a with block, the body lies behind the record, and at must pass over it
                // before the record's end is taken.
                text += ") { " + DecodeRange(at, at + size) + " }";
                at += size;
                record.text = text;
                break;
            }
            case 0x9F:
                // The lowest bit tells gotoAndPlay from gotoAndStop.
                record.text = m_bytes.at(body) & 1 ? "GotoFrame2 play" : "GotoFrame2";
                break;
            default:
                // An unknown code still becomes a record, with an empty text, so the counts of
                // branches across it stay right.
                if (const char* name = Name(code))
                    record.text = name;
                else
                    m_problems.push_back("unknown code " + std::to_string(code));
                break;
            }
            if (at > end)
                m_problems.push_back("block past the end of its parent");
            // Taken after the switch, since nested blocks have moved at by then.
            record.end = at;
            records.push_back(record);
        }
        std::string text;
        for (size_t i = 0; i < records.size(); ++i)
        {
            Record& record = records[i];
            if (record.branch)
            {
                // Computed in a signed type, because a wrong offset may lead to before the start.
                const long long target = static_cast<long long>(record.end) + record.offset;
                long long index = -1;
                for (size_t j = 0; j < records.size(); ++j)
                    if (static_cast<long long>(records[j].start) == target)
                        index = static_cast<long long>(j);
                // A branch to the very end of the block is legal, though no record starts there.
                // It gets the index after the last record, as for an if whose body closes the
                // script.
                if (target == static_cast<long long>(end))
                    index = static_cast<long long>(records.size());
                if (index < 0)
                    m_problems.push_back("branch between records: " + record.text);
                // Counted from the record after the branch, so +0 means the next one. For "for
                // (;;) { break; }" there are two jumps: the first goes to the end, index 2 - 1 =
                // +1, and the second to the start, 0 - 2 = -2.
                const long long skip = index - static_cast<long long>(i + 1);
                record.text += (skip >= 0 ? " +" : " ") + std::to_string(skip);
            }
            text += (i > 0 ? "; " : "") + record.text;
        }
        return text;
    }

    const std::vector<uint8_t>& m_bytes;
    std::vector<std::string> m_problems;
};

std::vector<uint8_t> ListBytes(const MJFActionList& list, int version)
{
    // The file stands for the movie version the records are written for, and it holds the error
    // text when writing fails.
    MJSWFFile file(version);
    MJSWFBitWriter out;
    EXPECT_TRUE(list.WriteTo(file, out, false)) << static_cast<const char*>(file.GetError());
    return out.GetBytes();
}

// The bytes of a script that must compile.
std::vector<uint8_t> CompileBytes(const char* source, int version = 6,
                                  const MJScriptOptions* options = nullptr)
{
    // Success must also be silent: a script that compiles but leaves a message fails the second
    // check.
    MJSWFScript script(version, source, "", options);
    MJFActionList list;
    MJString errors;
    EXPECT_TRUE(script.TransferActionRecords(&list, errors)) << source;
    EXPECT_STREQ("", errors) << source;
    return ListBytes(list, version);
}

// The decoded records of a script that must compile.
std::string Compile(const char* source, int version = 6, const MJScriptOptions* options = nullptr)
{
    // A named variable and not a temporary, because the decoder refers to these bytes until the
    // problems have been read.
    const std::vector<uint8_t> bytes = CompileBytes(source, version, options);
    ActionDecoder decoder(bytes);
    std::string text = decoder.Decode();
    for (const std::string& problem : decoder.GetProblems())
        ADD_FAILURE() << source << ": " << problem;
    return text;
}

// The error text of a script that must not compile; the list keeps what it had.
std::string Errors(const char* source, int version = 6)
{
    MJSWFScript script(version, source, "", nullptr);
    MJFActionList list;
    // Gives the list one action beforehand. The count of 1 after the failed compilation shows that
    // nothing was added, not even the records of statements before the error.
    list.Append(new MJFSimpleAction(MJFSimpleAction::kPlay));
    MJString errors;
    EXPECT_FALSE(script.TransferActionRecords(&list, errors)) << source;
    EXPECT_EQ(1u, list.GetCount()) << source;
    return static_cast<const char*>(errors);
}

struct Case
{
    const char* source;
    // In the notation of ActionDecoder: records separated by "; ", values pushed by one record on
    // one Push, and branches as the number of records they skip. A number that changes the length
    // of a loop body therefore changes the branches around it as well.
    const char* expected;
    // Entries without a third value are compiled for version 6. Some sources come twice or name
    // version 5, because the records differ: a > b is Greater in version 6 but StackSwap and Less2
    // in version 5, and a for-in loop uses Enumerate with a name where version 6 has Enumerate2
    // with an object.
    int version = 6;
};

// clang-format off
const Case ms_cases[] = {
    // Nothing to do: no records.
    {"", ""},
    {"// a comment\n;\n", ""},
    // Variables, constants and operators.
    {"x = 1;", "Push 'x' 1; SetVariable"},
    {"var x;", "Push 'x'; DefineLocal2"},
    {"var x = 1, y;", "Push 'x' 1; DefineLocal; Push 'y'; DefineLocal2"},
    {"x = y;", "Push 'x' 'y'; GetVariable; SetVariable"},
    {"x = 'a' + 1 + true;", "Push 'x' 'a' 1; Add2; Push true; Add2; SetVariable"},
    {"x = null; y = undefined;", "Push 'x' null; SetVariable; Push 'y' undefined; SetVariable"},
    {"x = 2.5 * -3;", "Push 'x' 2.5 -3; Multiply; SetVariable"},
    {"x = a % b - c / d;", "Push 'x' 'a'; GetVariable; Push 'b'; GetVariable; Modulo; Push 'c'; "
                           "GetVariable; Push 'd'; GetVariable; Divide; Subtract; SetVariable"},
    {"x = a > b; y = a <= b;", "Push 'x' 'a'; GetVariable; Push 'b'; GetVariable; Greater; "
                               "SetVariable; Push 'y' 'a'; GetVariable; Push 'b'; GetVariable; "
                               "Greater; Not; SetVariable"},
    {"x = a > b; y = a <= b;", "Push 'x' 'a'; GetVariable; Push 'b'; GetVariable; StackSwap; "
                               "Less2; SetVariable; Push 'y' 'a'; GetVariable; Push 'b'; "
                               "GetVariable; StackSwap; Less2; Not; SetVariable", 5},
    {"x = a >= b;", "Push 'x' 'a'; GetVariable; Push 'b'; GetVariable; Less2; Not; SetVariable"},
    {"x = a == b != c;", "Push 'x' 'a'; GetVariable; Push 'b'; GetVariable; Equals2; Push 'c'; "
                         "GetVariable; Equals2; Not; SetVariable"},
    {"x = ~a;", "Push 'x' 'a'; GetVariable; Push -1; BitXor; SetVariable"},
    {"x = a << 1 >>> 2 >> 3 & 4 | 5 ^ 6;",
     "Push 'x' 'a'; GetVariable; Push 1; BitLShift; Push 2; BitURShift; Push 3; BitRShift; "
     "Push 4; BitAnd; Push 5 6; BitXor; BitOr; SetVariable"},
    {"x = +y;", "Push 'x' 'y'; GetVariable; ToNumber; SetVariable"},
    {"x = -y;", "Push 'x' 0 'y'; GetVariable; Subtract; SetVariable"},
    {"x = !y;", "Push 'x' 'y'; GetVariable; Not; SetVariable"},
    {"x = a && b;", "Push 'x' 'a'; GetVariable; PushDuplicate; Not; If +3; Pop; Push 'b'; "
                    "GetVariable; SetVariable"},
    {"x = a || b;", "Push 'x' 'a'; GetVariable; PushDuplicate; If +3; Pop; Push 'b'; "
                    "GetVariable; SetVariable"},
    {"x = a ? 1 : 2;", "Push 'x' 'a'; GetVariable; Not; If +2; Push 1; Jump +1; Push 2; "
                       "SetVariable"},
    {"x = (a, b);", "Push 'x' 'a'; GetVariable; Pop; Push 'b'; GetVariable; SetVariable"},
    {"t = typeof x; d = delete o.p; e = delete v; u = void f();",
     "Push 't' 'x'; GetVariable; TypeOf; SetVariable; Push 'd' 'o'; GetVariable; Push 'p'; "
     "Delete; SetVariable; Push 'e' 'v'; Delete2; SetVariable; Push 'u' 0 'f'; CallFunction; "
     "Pop; Push undefined; SetVariable"},
    {"typeof x; delete v;", "Push 'x'; GetVariable; TypeOf; Pop; Push 'v'; Delete2; Pop"},
    // Assignments, compound assignments and increments.
    {"x += 2;", "Push 'x' 'x'; GetVariable; Push 2; Add2; SetVariable"},
    {"o.p *= 3;", "Push 'o'; GetVariable; StoreRegister 1; Push 'p' r:1 'p'; GetMember; Push 3; "
                  "Multiply; SetMember"},
    {"o[k] -= 1;", "Push 'o'; GetVariable; Push 'k'; GetVariable; StoreRegister 2; StackSwap; "
                   "StoreRegister 1; StackSwap; Push r:1 r:2; GetMember; Push 1; Subtract; "
                   "SetMember"},
    {"i++; --i;", "Push 'i' 'i'; GetVariable; Increment; SetVariable; Push 'i' 'i'; "
                  "GetVariable; Decrement; SetVariable"},
    {"x = i++;", "Push 'x' 'i'; GetVariable; PushDuplicate; Increment; Push 'i'; StackSwap; "
                 "SetVariable; SetVariable"},
    {"x = ++o.n;", "Push 'x' 'o'; GetVariable; StoreRegister 1; Push 'n' r:1 'n'; GetMember; "
                   "Increment; StoreRegister 0; SetMember; Push r:0; SetVariable"},
    {"x = y = 3;", "Push 'x' 3; PushDuplicate; Push 'y'; StackSwap; SetVariable; SetVariable"},
    {"x = o.p = 2;", "Push 'x' 'o'; GetVariable; Push 'p' 2; StoreRegister 0; SetMember; "
                     "Push r:0; SetVariable"},
    {"o.a.b = 1; this.x = 2;", "Push 'o'; GetVariable; Push 'a'; GetMember; Push 'b' 1; "
                               "SetMember; Push 'this'; GetVariable; Push 'x' 2; SetMember"},
    // Objects, calls, method calls and new.
    {"o = new Object(); o.a = 1; o['b'] = 2;",
     "Push 'o' 0 'Object'; NewObject; SetVariable; Push 'o'; GetVariable; Push 'a' 1; "
     "SetMember; Push 'o'; GetVariable; Push 'b' 2; SetMember"},
    {"d = new Date(); a = new Array(1, 2); s = new o.C;",
     "Push 'd' 0 'Date'; NewObject; SetVariable; Push 'a' 2 1 2 'Array'; NewObject; "
     "SetVariable; Push 's' 0 'o'; GetVariable; Push 'C'; NewMethod; SetVariable"},
    {"y = o.m(4); o['n']();", "Push 'y' 4 1 'o'; GetVariable; Push 'm'; CallMethod; "
                              "SetVariable; Push 0 'o'; GetVariable; Push 'n'; CallMethod; Pop"},
    {"f()(1);", "Push 1 1 0 'f'; CallFunction; Push undefined; CallMethod; Pop"},
    // The movie clip functions.
    {"play(); nextFrame(); prevFrame(); gotoAndStop(5); gotoAndPlay('intro');",
     "Play; NextFrame; PreviousFrame; Push 5; GotoFrame2; Push 'intro'; GotoFrame2 play"},
    {"getURL('http://x/', '_blank'); getURL(u);",
     "GetURL 'http://x/' '_blank'; Push 'u'; GetVariable; Push ''; GetURL2"},
    {"trace('a' + 1);", "Push 'a' 1; Add2; Trace"},
    // Statements.
    {"if (a) b(); else c();", "Push 'a'; GetVariable; Not; If +4; Push 0 'b'; CallFunction; "
                              "Pop; Jump +3; Push 0 'c'; CallFunction; Pop"},
    {"if (!done) stop();", "Push 'done'; GetVariable; If +1; Stop"},
    {"with (o) { x = 1; }", "Push 'o'; GetVariable; With { Push 'x' 1; SetVariable }"},
    // Loops with break and continue.
    {"i = 0; while (true) { i++; if (i < 3) continue; if (i > 5) break; }",
     "Push 'i' 0; SetVariable; Push true; Not; If +19; Push 'i' 'i'; GetVariable; Increment; "
     "SetVariable; Push 'i'; GetVariable; Push 3; Less2; Not; If +1; Jump -14; Push 'i'; "
     "GetVariable; Push 5; Greater; Not; If +1; Jump +1; Jump -22"},
    {"for (i = 0; i < 3; i++) trace(i);",
     "Push 'i' 0; SetVariable; Push 'i'; GetVariable; Push 3; Less2; Not; If +8; Push 'i'; "
     "GetVariable; Trace; Push 'i' 'i'; GetVariable; Increment; SetVariable; Jump -14"},
    {"for (var i = 0; i < 2; i++) { if (i == 0) continue; trace(i); }",
     "Push 'i' 0; DefineLocal; Push 'i'; GetVariable; Push 2; Less2; Not; If +15; Push 'i'; "
     "GetVariable; Push 0; Equals2; Not; If +1; Jump +3; Push 'i'; GetVariable; Trace; "
     "Push 'i' 'i'; GetVariable; Increment; SetVariable; Jump -21"},
    {"for (;;) { break; }", "Jump +1; Jump -2"},
    // break and continue belong to the innermost loop.
    {"for (i = 0; i < 2; i++) { for (j = 0; j < 2; j++) { if (j) break; } if (i) continue; }",
     "Push 'i' 0; SetVariable; Push 'i'; GetVariable; Push 2; Less2; Not; If +28; Push 'j' 0; "
     "SetVariable; Push 'j'; GetVariable; Push 2; Less2; Not; If +10; Push 'j'; GetVariable; "
     "Not; If +1; Jump +5; Push 'j' 'j'; GetVariable; Increment; SetVariable; Jump -16; "
     "Push 'i'; GetVariable; Not; If +1; Jump +0; Push 'i' 'i'; GetVariable; Increment; "
     "SetVariable; Jump -34"},
    {"function g(o) { with (o) { return x; } }",
     "DefineFunction g(o) { Push 'o'; GetVariable; With { Push 'x'; GetVariable; Return } }"},
    {"while (i < 3 && !stopped) i++;",
     "Push 'i'; GetVariable; Push 3; Less2; PushDuplicate; Not; If +4; Pop; Push 'stopped'; "
     "GetVariable; Not; Not; If +5; Push 'i' 'i'; GetVariable; Increment; SetVariable; "
     "Jump -18"},
    // for-in.
    {"for (k in o) trace(k);",
     "Push 'o'; GetVariable; Enumerate2; PushDuplicate; Push null; Equals2; If +7; Push 'k'; "
     "StackSwap; SetVariable; Push 'k'; GetVariable; Trace; Jump -11; Push null; Equals2; Not; "
     "If -4"},
    {"for (var k in a.b) trace(k);",
     "Push 'a.b'; Enumerate; PushDuplicate; Push null; Equals2; If +7; Push 'k'; StackSwap; "
     "DefineLocal; Push 'k'; GetVariable; Trace; Jump -11; Push null; Equals2; Not; If -4", 5},
    {"for (o.k in a) break;",
     "Push 'a'; GetVariable; Enumerate2; PushDuplicate; Push null; Equals2; If +8; Push 'o'; "
     "GetVariable; StackSwap; Push 'k'; StackSwap; SetMember; Jump +1; Jump -12; Push null; "
     "Equals2; Not; If -4"},
    // String building.
    {"s = ''; for (i = 0; i < 3; i++) s += i + ',';",
     "Push 's' ''; SetVariable; Push 'i' 0; SetVariable; Push 'i'; GetVariable; Push 3; Less2; "
     "Not; If +13; Push 's' 's'; GetVariable; Push 'i'; GetVariable; Push ','; Add2; Add2; "
     "SetVariable; Push 'i' 'i'; GetVariable; Increment; SetVariable; Jump -19"},
    // Functions: declarations (defined first), expressions, nesting.
    {"function f(a, b) { return a + b; }\nx = f(1, 2);",
     "DefineFunction f(a,b) { Push 'a'; GetVariable; Push 'b'; GetVariable; Add2; Return }; "
     "Push 'x' 2 1 2 'f'; CallFunction; SetVariable"},
    {"x = f();\nfunction f() { return; }",
     "DefineFunction f() { Push undefined; Return }; Push 'x' 0 'f'; CallFunction; SetVariable"},
    {"o.m = function (n) { return n * 2; };",
     "Push 'o'; GetVariable; Push 'm'; DefineFunction (n) { Push 'n'; GetVariable; Push 2; "
     "Multiply; Return }; SetMember"},
    {"function find(o, v) { for (var k in o) { if (o[k] == v) return k; } return null; }",
     "DefineFunction find(o,v) { Push 'o'; GetVariable; Enumerate2; PushDuplicate; Push null; "
     "Equals2; If +24; Push 'k'; StackSwap; DefineLocal; Push 'o'; GetVariable; Push 'k'; "
     "GetVariable; GetMember; Push 'v'; GetVariable; Equals2; Not; If +10; Push 'k'; "
     "GetVariable; StoreRegister 0; Pop; Push null; Equals2; Not; If -4; Push r:0; Return; "
     "Jump -28; Push null; Equals2; Not; If -4; Push null; Return }"},
    {"function outer() { var inner; inner = function (n) { var t = 0; "
     "while (n > 0) { t += n; n--; } return t; }; return inner(3); }",
     "DefineFunction outer() { Push 'inner'; DefineLocal2; Push 'inner'; DefineFunction (n) { "
     "Push 't' 0; DefineLocal; Push 'n'; GetVariable; Push 0; Greater; Not; If +11; "
     "Push 't' 't'; GetVariable; Push 'n'; GetVariable; Add2; SetVariable; Push 'n' 'n'; "
     "GetVariable; Decrement; SetVariable; Jump -17; Push 't'; GetVariable; Return }; "
     "SetVariable; Push 3 1 'inner'; CallFunction; Return }"},
    {"x = 'Ł';", "Push 'x' 'Ł'; SetVariable", 6},
    {"x = '€';", "Push 'x' '\x80'; SetVariable", 5},
};
// clang-format on
} // namespace

TEST(MJSWFScriptTest, TableOfScriptsDecodesToTheExpectedRecords)
{
    // EXPECT lets the table run on after a mismatch, and the source and version in the message
    // tell which entry it was.
    for (const Case& test : ms_cases)
        EXPECT_EQ(test.expected, Compile(test.source, test.version))
            << test.source << " (version " << test.version << ")";
}

TEST(MJSWFScriptTest, TheCoreScriptsCompile)
{
    EXPECT_EQ("Stop", Compile("stop();"));
    // The three versions give the same records here because >= is built from Less2 and Not,
    // without Greater. The if adds a Not of its own, hence two in a row, while in if (!x) the two
    // negations cancel and the If follows directly.
    for (int version : {5, 6, 7})
        EXPECT_EQ("Push '_MJ_repeat_count'; GetVariable; If +2; Push '_MJ_repeat_count' 0; "
                  "SetVariable; Push '_MJ_repeat_count' '_MJ_repeat_count'; GetVariable; "
                  "Increment; SetVariable; Push '_MJ_repeat_count'; GetVariable; Push 3; Less2; "
                  "Not; Not; If +1; Stop",
                  Compile("if (!_MJ_repeat_count) _MJ_repeat_count = 0;\n_MJ_repeat_count++;\n"
                          "if (_MJ_repeat_count >= 3) stop();\n",
                          version));
    // != before a branch needs no Not either: when the values are equal, If +7 skips the seven
    // records of the call, from Push 'f' to the Pop that drops its result.
    EXPECT_EQ("Push 'f' '_parent'; GetVariable; Push '_currentframe'; GetMember; Push 10; "
              "Subtract; DefineLocal; Push 'this'; GetVariable; Push '_currentframe'; "
              "GetMember; Push 'f'; GetVariable; Equals2; If +7; Push 'f'; GetVariable; "
              "Push 1 'this'; GetVariable; Push 'gotoAndPlay'; CallMethod; Pop",
              Compile("var f = _parent._currentframe - 10;\nif (this._currentframe != f) {\n"
                      "\tthis.gotoAndPlay(f);\n}\n"));
    // The sound of a Play Sound action.
    EXPECT_EQ("Push 'snd' 0 'Sound'; NewObject; DefineLocal; Push 'PlaySound1' 1 'snd'; "
              "GetVariable; Push 'attachSound'; CallMethod; Pop; Push 0 'snd'; GetVariable; "
              "Push 'start'; CallMethod; Pop",
              Compile("var snd = new Sound();\nsnd.attachSound('PlaySound1');\nsnd.start();\n"));
}

TEST(MJSWFScriptTest, BranchOffsetsAreBytesFromTheEndOfTheBranch)
{
    MJSWFScript script(6, "if (a) stop();", "", nullptr);
    MJFActionList list;
    MJString errors;
    ASSERT_TRUE(script.TransferActionRecords(&list, errors));
    // The push is 96, the length 3 and the data 00 'a' 00; then come GetVariable (1C) and Not
    // (12). The If is 9D with length 2 and offset 1, just enough to pass over the one-byte Stop
    // (07).
    const std::vector<uint8_t> expected = {0x96, 0x03, 0x00, 0x00, 'a',  0x00, 0x1C,
                                           0x12, 0x9D, 0x02, 0x00, 0x01, 0x00, 0x07};
    EXPECT_EQ(expected, ListBytes(list, 6));

    MJSWFScript loop(6, "while (a) {}", "", nullptr);
    MJFActionList loopList;
    ASSERT_TRUE(loop.TransferActionRecords(&loopList, errors));
    // Push 'a' (6), GetVariable, Not, If (5), Jump (5) back to the start: -18.
    const std::vector<uint8_t> bytes = ListBytes(loopList, 6);
    // The indexes below are only valid for this length, so a different one ends the test here.
    ASSERT_EQ(18u, bytes.size());
    EXPECT_EQ(0x05, bytes[11]); // the If skips the Jump
    // The jump fills bytes 13 to 17: code, two of length, two of offset. -18 is 0xFFEE, stored as
    // EE and then FF.
    EXPECT_EQ(static_cast<uint8_t>(-18 & 0xFF), bytes[16]);
    EXPECT_EQ(0xFF, bytes[17]);
}

TEST(MJSWFScriptTest, ErrorsComeOneALineAndNothingIsAppended)
{
    // Two errors from one script show that compiling goes on after the first, and that the
    // messages come in the order of the lines.
    EXPECT_EQ("(1) : 'break' is only allowed inside a loop.\n"
              "(2) : 'continue' is only allowed inside a loop.\n",
              Errors("break;\ncontinue;"));
    EXPECT_EQ("(1) : 'return' is only allowed inside a function.\n", Errors("return 1;"));
    EXPECT_EQ("(3) : 'break' cannot leave a with statement.\n",
              Errors("while (a) {\n with (o) {\n  break;\n }\n}"));
    EXPECT_EQ("(2) : The left side of an assignment must be a variable or a member.\n",
              Errors("x = 1;\nf() = 1;"));
    EXPECT_EQ("(1) : 'gotoAndPlay' takes 1 argument.\n", Errors("gotoAndPlay();"));
    EXPECT_EQ("(1) : 'getURL' takes 1 to 2 arguments.\n", Errors("getURL();"));
    // In version 5 the loop hands over the name of a variable, such as 'a.b' in the table, and the
    // result of a call has no name. Version 6 enumerates the value itself.
    EXPECT_EQ("(1) : A for-in loop over this expression needs SWF 6 or later.\n",
              Errors("for (k in f()) x;", 5));
    // A function body with an error spoils the whole script.
    EXPECT_EQ("(3) : 'continue' is only allowed inside a loop.\n",
              Errors("stop();\nfunction f() {\n continue;\n}\n"));
    // Syntax errors come from the parser in the same form.
    const std::string syntax = Errors("x = (1");
    // The wording is left open here; the test asks for the line in front and the newline at the
    // end, which the compiler's own errors have as well.
    EXPECT_EQ(0u, syntax.find("(1) : ")) << syntax;
    EXPECT_EQ('\n', syntax.back());
}

TEST(MJSWFScriptTest, ConstructsTheVersionLacksAreErrors)
{
    // 0x41 is the record for a var without a value. The error carries the line of the statement,
    // 2, and the stop() before it isn't published either.
    EXPECT_EQ("(2) : Action code 0x41 needs a movie of version 5 or later.\n",
              Errors("stop();\nvar x;", 4));
    EXPECT_EQ("Stop", Compile("stop();", 4));
    // Version 5 text is Windows-1252; a character outside it cannot be written.
    const std::string text = Errors("x = 1;\ny = 'Ł';", 5);
    // Just the start is compared: the line of the text that can't be written.
    EXPECT_EQ(0u, text.find("(2) : ")) << text;
}

TEST(MJSWFScriptTest, TooLongABranchOrFunctionIsAnError)
{
    // A statement takes 25 bytes: 3 for the head of the push, 3 for 'x', 18 for the sixteen
    // letters with their type and terminator, and 1 for SetVariable. 2000 of them make 50000
    // bytes, more than a signed 16-bit offset can span.
    std::string source = "while (a) {\n";
    for (int i = 0; i < 2000; ++i)
        source += "x = 'abcdefghijklmnop';\n";
    source += "}\n";
    // The loop's condition branches over the whole body.
    EXPECT_EQ("(1) : The code jumps further than 32767 bytes.\n", Errors(source.c_str()));

    // 4000 statements of 25 bytes are 100000 bytes, beyond the unsigned 16-bit size of a function
    // body. 2000 would still have fitted.
    std::string function = "function f() {\n";
    for (int i = 0; i < 4000; ++i)
        function += "x = 'abcdefghijklmnop';\n";
    function += "}\n";
    EXPECT_EQ("(4002) : The body of a function is longer than 65535 bytes.\n",
              Errors(function.c_str()));
}

// Compiling recurses once per level of the tree, so the parser refuses trees
// deeper than the compiler can take; the syntax check refuses them alike. Just
// within the bound a script compiles (under the sanitizers too, whose frames
// are larger); just beyond it both say so with the line.
TEST(MJSWFScriptTest, NestingIsBoundedAlikeForTheCheckAndTheCompiler)
{
    // Taken from the parser, so the counts below follow when its limit is changed.
    const int bound = MJYACCParser::ms_max_tree_depth;
    // The newline at the end is more than text: further down it marks the refusals that come as a
    // full line with a column.
    const std::string deep = "Statements or expressions nested too deeply\n";
    // The parser's state stack gives out first on nested statements.
    const std::string stack = "yacc stack overflow";
    struct Shape
    {
        const char* open;
        const char* middle;
        const char* close;
        int within; // the most opens the bound allows
        // A reference, because a later check compares its address to tell the two kinds of refusal
        // apart. The strings must therefore outlive the table.
        const std::string& refusal;
    };
    // The divisors are the levels one open adds to the tree: one for an assignment, three for a
    // nested call, four for a function expression. If the bound were 100, the counts would be 99,
    // 99, 98, 33 and 24. The last shape is limited by another constant, so its count has to be
    // adjusted separately. Changing the grammar or the shape of the tree may shift these numbers.
    const Shape shapes[] = {
        {"a = ", "1;", "", bound - 1, deep},
        {"a += ", "1;", "", bound - 1, deep},
        {"o.p -= ", "1;", "", bound - 2, deep},
        {"x = f(", "1", ")", (bound - 1) / 3, deep},
        {"f = function () {\n", "x = 1;\n", "}\n", (bound - 1) / 4, deep},
        {"with (o) ", "x;", "", MJYACCParser::ms_max_depth / 4 - 1, stack},
    };
    for (const Shape& shape : shapes)
    {
        // Both sides of the limit: the largest count that must pass, and one more, which must
        // fail.
        for (int count : {shape.within, shape.within + 1})
        {
            // The opens, one middle and as many closes. Assignments nest to the right and need no
            // close, so theirs is empty.
            std::string source;
            for (int i = 0; i < count; ++i)
                source += shape.open;
            source += shape.middle;
            for (int i = 0; i < count; ++i)
                source += shape.close;
            MJString checkErrors;
            // The check and the compiler get the same source, so any difference in the verdict
            // comes from them and not from the input.
            const bool checked =
                MJScriptCheckSyntax(source.c_str(), MJScriptOptions(), checkErrors);
            MJSWFScript script(6, source.c_str(), "", nullptr);
            MJFActionList list;
            MJString errors;
            const bool compiled = script.TransferActionRecords(&list, errors);
            if (count == shape.within)
            {
                EXPECT_TRUE(checked) << shape.open << " " << count << ": " << checkErrors;
                EXPECT_TRUE(compiled) << shape.open << " " << count << ": " << errors;
                // An accepted script has to yield records as well; success with an empty list
                // would mean the tree was lost.
                EXPECT_FALSE(list.IsEmpty());
                continue;
            }
            EXPECT_FALSE(checked) << shape.open << " " << count;
            EXPECT_FALSE(compiled) << shape.open << " " << count;
            EXPECT_TRUE(list.IsEmpty());
            const std::string text = static_cast<const char*>(errors);
            // The two texts must be identical, not merely both present: the editor and the publish
            // shall show the same message.
            EXPECT_EQ(text, static_cast<const char*>(checkErrors)) << shape.open;
            // The last line refuses; a parser's message names the column
            // where it gave up.
            const bool line = !shape.refusal.empty() && shape.refusal.back() == '\n';
            // In the message the column stands between the words and the newline, so the newline
            // has to go before the search.
            const std::string refusal =
                line ? shape.refusal.substr(0, shape.refusal.size() - 1) : shape.refusal;
            const std::size_t at = text.rfind(refusal);
            // The checks below compute positions from at, so they make sense only if the words
            // were found.
            ASSERT_NE(std::string::npos, at) << shape.open << " " << count << ": " << text;
            if (line)
            {
                // 11 is the length of " at column ". The number behind it isn't compared, since it
                // depends on the shape.
                EXPECT_EQ(0, text.compare(at + refusal.size(), 11, " at column ")) << text;
                EXPECT_EQ('\n', text.back()) << text;
            }
            else
                EXPECT_EQ(text.size(), at + refusal.size()) << text;
            // Compares addresses, not contents. The refusal of the tree depth has to start with
            // its line in brackets; the one of the state stack is not held to that.
            if (&shape.refusal == &deep)
            {
                EXPECT_EQ('(', text[0]) << text;
            }
        }
    }
}

TEST(MJSWFScriptTest, IncludedFilesAreFoundAlongTheIncludePaths)
{
    const OndrelTestFolder temporary("MJTscript");
    ASSERT_TRUE(temporary.IsCreated());
    const std::string& folder = temporary.GetPath();
    std::filesystem::create_directories(folder + "/lib");
    // The stream is a temporary, so the file is written and closed at the end of this statement,
    // before the compiler opens it.
    std::ofstream(folder + "/lib/util.as") << "function twice(n) { return n * 2; }\n";

    MJScriptOptions options;
    options.SetPreprocessorMode(MJScriptOptions::InsertIncludes);
    options.GetIncludePaths().emplace_back(folder.c_str());
    // The included function is compiled as if it stood in the script itself: its definition comes
    // first, and the call finds it by name.
    const char* expected = "DefineFunction twice(n) { Push 'n'; GetVariable; Push 2; Multiply; "
                           "Return }; Push 'x' 2 1 'twice'; CallFunction; SetVariable";
    // The doubled backslash is one in the script. Both spellings of the path must lead to the same
    // file and the same records.
    EXPECT_EQ(expected, Compile("#include \"lib\\util.as\"\nx = twice(2);\n", 6, &options));
    EXPECT_EQ(expected, Compile("#include \"lib/util.as\"\nx = twice(2);\n", 6, &options));

    // Without the path the file is not found: an error, no records.
    MJScriptOptions noPath;
    // The same mode as above with the path left out, so the result depends on the path alone.
    noPath.SetPreprocessorMode(MJScriptOptions::InsertIncludes);
    MJSWFScript missing(6, "#include \"lib/util.as\"\nx = twice(2);\n", "", &noPath);
    MJFActionList list;
    MJString errors;
    EXPECT_FALSE(missing.TransferActionRecords(&list, errors));
    // The second line is a valid script by itself, yet it must not be published without its
    // include.
    EXPECT_TRUE(list.IsEmpty());
    // The preprocessor's own message, as the editor's syntax check shows it.
    EXPECT_STREQ("Cannot open include file 'lib/util.as'\n", errors);
}

// The editor's syntax check and the publish accept and refuse the same
// scripts with the same options.
TEST(MJSWFScriptTest, TheCheckAndThePublishAgree)
{
    const OndrelTestFolder temporary("MJTscript");
    ASSERT_TRUE(temporary.IsCreated());
    const std::string& folder = temporary.GetPath();
    // Three kinds of include: one that compiles, one with a syntax error on its second line, and
    // one that parses but has a break outside a loop. The last passes the parser and is refused by
    // the compiler, so it is kept out of the table and tested at the end.
    std::ofstream(folder + "/good.as") << "function twice(n) {\n\treturn n * 2;\n}\n";
    std::ofstream(folder + "/broken.as") << "a = 1;\nthis is not a script;\n";
    std::ofstream(folder + "/loose.as") << "a = 1;\nbreak;\n";

    // Local to this test; it hides the Case of the record table above.
    struct Case
    {
        const char* source;
        MJScriptOptions::PreprocessorMode mode;
        bool accepted;
        const char* errors; // of the publish, when refused ("" for any)
    };
    const Case cases[] = {
        // Escapes of bytes from 0x80 on stand for Windows-1252 characters.
        {"s = '\\xe9';", MJScriptOptions::NoPreprocessing, true, ""},
        {"s = '\\u00e9\\x80\\x81\\351';", MJScriptOptions::NoPreprocessing, true, ""},
        // Without preprocessing a directive is no script.
        {"#include \"good.as\"\nx = 1;", MJScriptOptions::NoPreprocessing, false, ""},
        {"#include \"good.as\"\nx = 1;", MJScriptOptions::CheckDirectives, true, ""},
        {"#include \"broken.as\"\nx = 1;", MJScriptOptions::CheckDirectives, true, ""},
        {"#include \"good.as\"\nx = twice(1);", MJScriptOptions::InsertIncludes, true, ""},
        // An included file is read and checked, and named in its messages.
        {"#include \"broken.as\"\nx = 1;", MJScriptOptions::InsertIncludes, false,
         "broken.as(2) : Syntax Error at column 6\n"},
        {"x = 1;\n#include \"missing.as\"\n", MJScriptOptions::InsertIncludes, false,
         "Cannot open include file 'missing.as'\n"},
    };
    for (const Case& c : cases)
    {
        MJScriptOptions options;
        options.SetPreprocessorMode(c.mode);
        options.GetIncludePaths().emplace_back(folder.c_str());
        MJString checkErrors;
        EXPECT_EQ(c.accepted, MJScriptCheckSyntax(c.source, options, checkErrors))
            << c.source << " in mode " << c.mode << ": " << checkErrors;
        // Both versions have to agree with the check, which isn't told a version at all.
        for (int version : {5, 6})
        {
            MJSWFScript script(version, c.source, "", &options);
            MJFActionList list;
            MJString errors;
            EXPECT_EQ(c.accepted, script.TransferActionRecords(&list, errors))
                << c.source << " in mode " << c.mode << ", SWF " << version << ": " << errors;
            if (!c.accepted && *c.errors != '\0')
            {
                // Publish and check are both compared with one expected text, which also proves
                // them equal to each other.
                EXPECT_STREQ(c.errors, errors) << c.source;
                EXPECT_STREQ(c.errors, checkErrors) << c.source;
            }
        }
    }

    // What the escapes publish: the characters in the movie's encoding.
    auto has = [](const std::vector<uint8_t>& bytes, const std::string& text)
    {
        // The conversion to unsigned bytes makes a plain char such as '\xC3' compare as 0xC3, even
        // where char is signed.
        const std::vector<uint8_t> wanted(text.begin(), text.end());
        return std::search(bytes.begin(), bytes.end(), wanted.begin(), wanted.end()) != bytes.end();
    };
    // Five escapes, the last in octal: 351 is 3 * 64 + 5 * 8 + 1 = 233, the same é as e9. The bars
    // end each escape, so that no following digit is taken into it.
    const char* escapes = "s = '\\xe9|\\u00e9|\\x80|\\x81|\\351';";
    // Version 6 writes UTF-8, where 0x80 stands for the euro sign and takes three bytes and 0x81
    // takes two. Version 5 keeps one byte for each character.
    EXPECT_TRUE(has(CompileBytes(escapes, 6), "\xC3\xA9|\xC3\xA9|\xE2\x82\xAC|\xC2\x81|\xC3\xA9"));
    EXPECT_TRUE(has(CompileBytes(escapes, 5), "\xE9|\xE9|\x80|\x81|\xE9"));

    // A compile error in an included file is named with the file too.
    MJScriptOptions inserting;
    inserting.SetPreprocessorMode(MJScriptOptions::InsertIncludes);
    inserting.GetIncludePaths().emplace_back(folder.c_str());
    MJSWFScript loose(6, "x = 1;\n#include \"loose.as\"\ncontinue;\n", "", &inserting);
    MJFActionList list;
    MJString errors;
    EXPECT_FALSE(loose.TransferActionRecords(&list, errors));
    EXPECT_STREQ("loose.as(2) : 'break' is only allowed inside a loop.\n"
                 "(3) : 'continue' is only allowed inside a loop.\n",
                 errors);
}

TEST(MJSWFScriptTest, TheIndependentActionParserReadsTheSameRecords)
{
    // avm1-parser under node, as the movie checks use it.
    const std::filesystem::path root = ONDREL_SOURCE_DIR;
    const std::filesystem::path modules = root / "tools" / "swfcheck" / "node_modules";
    const std::filesystem::path decoder = root / "flash" / "tests" / "MJSWFScriptDecode.mjs";
    // Skipped and not failed, since the parser is an optional tool. Both the module and the script
    // that drives it are needed.
    if (!std::filesystem::exists(modules / "avm1-parser") || !std::filesystem::exists(decoder))
        GTEST_SKIP() << "avm1-parser is not installed (tools/install-deps.sh installs it)";
    std::string node;
    const char* path = std::getenv("PATH");
    // Walks through PATH by hand, because posix_spawn takes a full path. For "/usr/bin:/bin" it
    // tries /usr/bin/node and then /bin/node, and the loop ends at the first one that can be
    // executed.
    for (std::string rest = path != nullptr ? path : ""; node.empty() && !rest.empty();)
    {
        const size_t colon = rest.find(':');
        const std::string folder = rest.substr(0, colon);
        // Without another colon the rest becomes empty and ends the loop; npos + 1 would wrap to 0
        // and repeat the same folder for ever. Empty entries are passed over.
        rest = colon == std::string::npos ? std::string() : rest.substr(colon + 1);
        const std::string candidate = folder + "/node";
        if (!folder.empty() && access(candidate.c_str(), X_OK) == 0)
            node = candidate;
    }
    if (node.empty())
        GTEST_SKIP() << "node is not installed";

    // Every table script whose texts are plain ASCII, and the core's scripts.
    std::vector<std::pair<std::string, int>> sources;
    std::vector<std::string> expected;
    for (const Case& test : ms_cases)
    {
        bool ascii = true;
        // Cast to unsigned, because bytes from 0x80 on are negative where char is signed and would
        // pass the comparison.
        for (const char* c = test.expected; *c != '\0'; ++c)
            ascii = ascii && static_cast<unsigned char>(*c) < 0x80;
        if (!ascii)
            continue;
        // The two lists grow together: the index of a source is also the index of its expected
        // line and, later, of the line node prints.
        sources.emplace_back(test.source, test.version);
        expected.push_back(test.expected);
    }
    const char* repeat = "if (!_MJ_repeat_count) _MJ_repeat_count = 0;\n_MJ_repeat_count++;\n"
                         "if (_MJ_repeat_count >= 3) stop();\n";
    sources.emplace_back(repeat, 6);
    // This expectation comes from ActionDecoder and not from a written text, so here the two
    // decoders are compared with each other.
    expected.push_back(Compile(repeat));

    const OndrelTestFolder temporary("MJTscript");
    ASSERT_TRUE(temporary.IsCreated());
    const std::string& folder = temporary.GetPath();
    const std::string input = folder + "/records.bin";
    const std::string output = folder + "/decoded.txt";
    {
        // The inner block closes the file before node is started; otherwise part of it could still
        // sit in the buffer.
        std::ofstream file(input, std::ios::binary);
        for (const auto& [source, version] : sources)
        {
            const std::vector<uint8_t> bytes = CompileBytes(source.c_str(), version);
            const uint32_t size = static_cast<uint32_t>(bytes.size());
            // Each script is written as its size in four bytes, low byte first, followed by its
            // records: 18 bytes give 12 00 00 00. An empty script is a size of zero and nothing
            // more.
            const char length[4] = {
                static_cast<char>(size & 0xFF), static_cast<char>(size >> 8 & 0xFF),
                static_cast<char>(size >> 16 & 0xFF), static_cast<char>(size >> 24 & 0xFF)};
            file.write(length, 4);
            file.write(reinterpret_cast<const char*>(bytes.data()),
                       static_cast<std::streamsize>(bytes.size()));
        }
    }

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Sends the child's standard output, descriptor 1, into the file. Reading a file after the
    // child has ended avoids a pipe that could fill up and block it.
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    // Named strings, since the argument list keeps bare pointers into them until the child has
    // been started.
    const std::string modulesText = modules.string();
    const std::string decoderText = decoder.string();
    // By convention the first argument is the program itself, and a null pointer must close the
    // list. The casts are needed because posix_spawn takes pointers to non-const char; it doesn't
    // change the texts.
    std::vector<char*> arguments = {
        const_cast<char*>(node.c_str()), const_cast<char*>(decoderText.c_str()),
        const_cast<char*>(modulesText.c_str()), const_cast<char*>(input.c_str()), nullptr};
    pid_t child = 0;
    // The result is an error number and not -1 with errno. It is kept so that the file actions can
    // be destroyed before the check, which may leave the test.
    const int spawned =
        posix_spawn(&child, node.c_str(), &actions, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ASSERT_EQ(0, spawned);
    int status = 0;
    // Waits for the child, so the output is complete before it is read and no zombie is left
    // behind.
    ASSERT_EQ(child, waitpid(child, &status, 0));
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    std::ifstream decoded(output);
    std::string line;
    size_t index = 0;
    while (std::getline(decoded, line))
    {
        // Extra lines would index beyond the expected ones, so this check has to end the test.
        // Scripts without records come back as blank lines and keep the count in step.
        ASSERT_LT(index, expected.size());
        EXPECT_EQ(expected[index], line) << sources[index].first;
        ++index;
    }
    // Catches the opposite case: fewer lines than scripts, as when the decoder gives up half-way.
    EXPECT_EQ(expected.size(), index);
}

TEST(MJSWFScriptTest, EveryFailureSaysWhy)
{
    // The parser gives up on this one without a message of its own.
    const std::string aborted = Errors("x = 1 y = 2");
    // A refusal without a text would leave the user with nothing to go by, so at least the line
    // must be there.
    EXPECT_EQ(0u, aborted.find("(1) : ")) << aborted;

    // Every prefix of a long script either compiles without a word or fails
    // with "(line) : message" lines.
    std::string text;
    for (const Case& test : ms_cases)
        text += std::string(test.source) + "\n";
    // Grows by five bytes at a time, so the cuts fall in the middle of names, texts and blocks as
    // well as between statements.
    for (size_t length = 0; length <= text.size(); length += 5)
    {
        const std::string prefix = text.substr(0, length);
        for (int version : {5, 7})
        {
            MJSWFScript script(version, prefix.c_str(), "", nullptr);
            MJFActionList list;
            MJString errors;
            const bool compiled = script.TransferActionRecords(&list, errors);
            const std::string message = static_cast<const char*>(errors);
            if (compiled)
                EXPECT_EQ("", message) << prefix;
            else
            {
                // Here the list starts out empty, so it must be empty after a failure, however
                // many good statements come before the cut.
                EXPECT_TRUE(list.IsEmpty()) << prefix;
                // Fatal, because the two checks below read the first and the last character and
                // need a text that has them.
                ASSERT_FALSE(message.empty()) << prefix;
                EXPECT_EQ('(', message[0]) << prefix;
                EXPECT_EQ('\n', message.back()) << prefix;
            }
        }
    }
}
