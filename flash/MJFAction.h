#pragma once
// The action records of frame scripts, button conditions and clip events, and
// the list that holds them. Each record writes its code and, for codes from
// 0x80 on, a 16-bit length and its body; a record the movie's version does not
// know is refused when the movie is written.

#include "MJUTIL/MJString.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace MJFlash
{

class MJSWFBitWriter;
class MJSWFFile;
class MJFActionList;

class MJFActionRecord
{
public:
    explicit MJFActionRecord(uint8_t code) : m_code(code) {}
    virtual ~MJFActionRecord() = default;

    uint8_t GetCode() const { return m_code; }
    // Writes the whole record; false (with the reason given to the file) when
    // it cannot be written in the file's version.
    bool WriteTo(MJSWFFile& file, MJSWFBitWriter& out) const;

    // The first version whose players know the code; 0 for an unknown code.
    static int GetMinimumVersion(uint8_t code);

    // Where the record comes from, in the words of whoever made it (the
    // action and its frame); a record too long to write names it.
    void SetOrigin(const MJString& origin) { m_origin = origin; }
    const MJString& GetOrigin() const { return m_origin; }

protected:
    // The body after the length field; trailer_size is the length of what
    // WriteTrailer wrote.
    virtual bool WriteBody(MJSWFFile& file, MJSWFBitWriter& body, size_t trailer_size) const
    {
        return true;
    }
    // Records that carry a block of actions after themselves (With,
    // DefineFunction) write it here; it follows the record in the file.
    virtual bool WriteTrailer(MJSWFFile& file, MJSWFBitWriter& trailer) const { return true; }

private:
    uint8_t m_code;
    MJString m_origin;
};

// A record of its code alone (NextFrame 0x04, PreviousFrame 0x05, Play 0x06,
// Stop 0x07, the stack operations, Call 0x9E, ...).
class MJFSimpleAction : public MJFActionRecord
{
public:
    explicit MJFSimpleAction(uint8_t code) : MJFActionRecord(code) {}

    // The codes this library knows.
    enum Code : uint8_t
    {
        kNextFrame = 0x04,
        kPreviousFrame = 0x05,
        kPlay = 0x06,
        kStop = 0x07,
        kToggleQuality = 0x08,
        kStopSounds = 0x09,
        kAdd = 0x0A,
        kSubtract = 0x0B,
        kMultiply = 0x0C,
        kDivide = 0x0D,
        kEquals = 0x0E,
        kLess = 0x0F,
        kAnd = 0x10,
        kOr = 0x11,
        kNot = 0x12,
        kStringEquals = 0x13,
        kStringLength = 0x14,
        kStringExtract = 0x15,
        kPop = 0x17,
        kToInteger = 0x18,
        kGetVariable = 0x1C,
        kSetVariable = 0x1D,
        kSetTarget2 = 0x20,
        kStringAdd = 0x21,
        kGetProperty = 0x22,
        kSetProperty = 0x23,
        kCloneSprite = 0x24,
        kRemoveSprite = 0x25,
        kTrace = 0x26,
        kStartDrag = 0x27,
        kEndDrag = 0x28,
        kStringLess = 0x29,
        kThrow = 0x2A,
        kCastOp = 0x2B,
        kImplementsOp = 0x2C,
        kRandomNumber = 0x30,
        kMBStringLength = 0x31,
        kCharToAscii = 0x32,
        kAsciiToChar = 0x33,
        kGetTime = 0x34,
        kMBStringExtract = 0x35,
        kMBCharToAscii = 0x36,
        kMBAsciiToChar = 0x37,
        kDelete = 0x3A,
        kDelete2 = 0x3B,
        kDefineLocal = 0x3C,
        kCallFunction = 0x3D,
        kReturn = 0x3E,
        kModulo = 0x3F,
        kNewObject = 0x40,
        kDefineLocal2 = 0x41,
        kInitArray = 0x42,
        kInitObject = 0x43,
        kTypeOf = 0x44,
        kTargetPath = 0x45,
        kEnumerate = 0x46,
        kAdd2 = 0x47,
        kLess2 = 0x48,
        kEquals2 = 0x49,
        kToNumber = 0x4A,
        kToString = 0x4B,
        kPushDuplicate = 0x4C,
        kStackSwap = 0x4D,
        kGetMember = 0x4E,
        kSetMember = 0x4F,
        kIncrement = 0x50,
        kDecrement = 0x51,
        kCallMethod = 0x52,
        kNewMethod = 0x53,
        kInstanceOf = 0x54,
        kEnumerate2 = 0x55,
        kBitAnd = 0x60,
        kBitOr = 0x61,
        kBitXor = 0x62,
        kBitLShift = 0x63,
        kBitRShift = 0x64,
        kBitURShift = 0x65,
        kStrictEquals = 0x66,
        kGreater = 0x67,
        kStringGreater = 0x68,
        kExtends = 0x69,
        kCall = 0x9E,
    };

protected:
    bool WriteBody(MJSWFFile& file, MJSWFBitWriter& body, size_t trailer_size) const override;
};

// Goes to a frame, counted from 0.
class MJFGotoFrameAction : public MJFActionRecord
{
public:
    explicit MJFGotoFrameAction(int frame) : MJFActionRecord(0x81), m_frame(frame) {}

protected:
    bool WriteBody(MJSWFFile& file, MJSWFBitWriter& body, size_t trailer_size) const override;

private:
    int m_frame;
};

class MJFGetURLAction : public MJFActionRecord
{
public:
    MJFGetURLAction(const char* url, const char* target)
        : MJFActionRecord(0x83), m_url(url), m_target(target)
    {
    }

protected:
    bool WriteBody(MJSWFFile& file, MJSWFBitWriter& body, size_t trailer_size) const override;

private:
    MJString m_url;
    MJString m_target;
};

class MJFStoreRegisterAction : public MJFActionRecord
{
public:
    explicit MJFStoreRegisterAction(int reg) : MJFActionRecord(0x87), m_register(reg) {}

protected:
    bool WriteBody(MJSWFFile& file, MJSWFBitWriter& body, size_t trailer_size) const override;

private:
    int m_register;
};

class MJFConstantPoolAction : public MJFActionRecord
{
public:
    MJFConstantPoolAction() : MJFActionRecord(0x88) {}
    void AddConstant(const char* text) { m_constants.emplace_back(text); }

protected:
    bool WriteBody(MJSWFFile& file, MJSWFBitWriter& body, size_t trailer_size) const override;

private:
    std::vector<MJString> m_constants;
};

class MJFWaitForFrameAction : public MJFActionRecord
{
public:
    MJFWaitForFrameAction(int frame, int skip_count)
        : MJFActionRecord(0x8A), m_frame(frame), m_skip_count(skip_count)
    {
    }

protected:
    bool WriteBody(MJSWFFile& file, MJSWFBitWriter& body, size_t trailer_size) const override;

private:
    int m_frame;
    int m_skip_count;
};

// A record whose body is one text: SetTarget's target, GoToLabel's label.
class MJFTextAction : public MJFActionRecord
{
protected:
    // what names the text in the reason given when it cannot be written.
    MJFTextAction(uint8_t code, const char* text, const char* what)
        : MJFActionRecord(code), m_text(text), m_what(what)
    {
    }
    bool WriteBody(MJSWFFile& file, MJSWFBitWriter& body, size_t trailer_size) const override;

private:
    MJString m_text;
    const char* m_what;
};

class MJFSetTargetAction : public MJFTextAction
{
public:
    explicit MJFSetTargetAction(const char* target) : MJFTextAction(0x8B, target, "A target") {}
};

class MJFGoToLabelAction : public MJFTextAction
{
public:
    explicit MJFGoToLabelAction(const char* label) : MJFTextAction(0x8C, label, "A frame label") {}
};

class MJFWaitForFrame2Action : public MJFActionRecord
{
public:
    explicit MJFWaitForFrame2Action(int skip_count)
        : MJFActionRecord(0x8D), m_skip_count(skip_count)
    {
    }

protected:
    bool WriteBody(MJSWFFile& file, MJSWFBitWriter& body, size_t trailer_size) const override;

private:
    int m_skip_count;
};

// Values pushed on the stack, in order.
class MJFPushAction : public MJFActionRecord
{
public:
    // The type argument that lets the writer choose the number's form: an
    // integer when the value is one (version 5 on), else a double (a float
    // before version 5).
    static constexpr int kAutomaticNumber = 100;

    MJFPushAction() : MJFActionRecord(0x96) {}
    explicit MJFPushAction(const char* text) : MJFPushAction() { AddString(text); }
    MJFPushAction(double number, int type) : MJFPushAction() { AddNumber(number, type); }

    void AddString(const char* text);
    // type: kAutomaticNumber, 1 float, 6 double or 7 integer.
    void AddNumber(double number, int type = kAutomaticNumber);
    void AddNull();
    void AddUndefined();
    void AddRegister(int reg);
    void AddBoolean(bool value);
    // An entry of the constant pool.
    void AddConstant(int index);

protected:
    bool WriteBody(MJSWFFile& file, MJSWFBitWriter& body, size_t trailer_size) const override;

private:
    struct Value
    {
        Value(int value_type, double value_number = 0.0, const char* value_text = "")
            : type(value_type), number(value_number), text(value_text)
        {
        }

        int type;
        double number = 0.0;
        MJString text;
    };
    std::vector<Value> m_values;
};

// Branches by a byte offset counted from the end of this record: Jump
// always, If when the value it takes from the stack is true.
class MJFBranchAction : public MJFActionRecord
{
protected:
    // what names the offset in the reason given when it does not fit.
    MJFBranchAction(uint8_t code, int offset, const char* what)
        : MJFActionRecord(code), m_offset(offset), m_what(what)
    {
    }
    bool WriteBody(MJSWFFile& file, MJSWFBitWriter& body, size_t trailer_size) const override;

private:
    int m_offset;
    const char* m_what;
};

class MJFJumpAction : public MJFBranchAction
{
public:
    explicit MJFJumpAction(int offset) : MJFBranchAction(0x99, offset, "A jump offset") {}
};

class MJFIfAction : public MJFBranchAction
{
public:
    explicit MJFIfAction(int offset) : MJFBranchAction(0x9D, offset, "A branch offset") {}
};

// Takes URL and target from the stack. Method: 0 none, 1 GET, 2 POST.
class MJFGetURL2Action : public MJFActionRecord
{
public:
    MJFGetURL2Action(int send_vars_method, bool load_target, bool load_variables)
        : MJFActionRecord(0x9A), m_method(send_vars_method), m_load_target(load_target),
          m_load_variables(load_variables)
    {
    }

protected:
    bool WriteBody(MJSWFFile& file, MJSWFBitWriter& body, size_t trailer_size) const override;

private:
    int m_method;
    bool m_load_target;
    bool m_load_variables;
};

// Goes to the frame on the stack (a number counts from 1, or a label).
class MJFGotoFrame2Action : public MJFActionRecord
{
public:
    explicit MJFGotoFrame2Action(bool play, int scene_bias = 0)
        : MJFActionRecord(0x9F), m_play(play), m_scene_bias(scene_bias)
    {
    }

protected:
    bool WriteBody(MJSWFFile& file, MJSWFBitWriter& body, size_t trailer_size) const override;

private:
    bool m_play;
    int m_scene_bias;
};

// The list of a frame, a button condition or a clip event; it owns what is
// appended and keeps the order.
class MJFActionList
{
public:
    MJFActionList() = default;
    MJFActionList(const MJFActionList&) = delete;
    MJFActionList& operator=(const MJFActionList&) = delete;

    // Takes ownership.
    void Append(MJFActionRecord* record) { m_records.emplace_back(record); }
    void Append(std::unique_ptr<MJFActionRecord> record) { m_records.push_back(std::move(record)); }
    // Moves the other list's records to the end of this one.
    void TakeRecords(MJFActionList& other);
    bool IsEmpty() const { return m_records.empty(); }
    size_t GetCount() const { return m_records.size(); }
    const MJFActionRecord* GetRecord(size_t index) const { return m_records.at(index).get(); }
    // Gives the records from index on an origin (see MJFActionRecord).
    void SetOrigin(size_t from, const MJString& origin);

    // The records, then the end flag when asked for.
    bool WriteTo(MJSWFFile& file, MJSWFBitWriter& out, bool with_end) const;

private:
    std::vector<std::unique_ptr<MJFActionRecord>> m_records;
};

// A block of actions run with an object as the scope.
class MJFWithAction : public MJFActionRecord
{
public:
    MJFWithAction() : MJFActionRecord(0x94) {}
    MJFActionList& GetBlock() { return m_block; }

protected:
    bool WriteBody(MJSWFFile& file, MJSWFBitWriter& body, size_t trailer_size) const override;
    bool WriteTrailer(MJSWFFile& file, MJSWFBitWriter& trailer) const override;

private:
    MJFActionList m_block;
};

class MJFDefineFunctionAction : public MJFActionRecord
{
public:
    // An empty name gives a function value left on the stack.
    explicit MJFDefineFunctionAction(const char* name) : MJFActionRecord(0x9B), m_name(name) {}
    void AddParameter(const char* name) { m_parameters.emplace_back(name); }
    MJFActionList& GetBody() { return m_body; }

protected:
    bool WriteBody(MJSWFFile& file, MJSWFBitWriter& body, size_t trailer_size) const override;
    bool WriteTrailer(MJSWFFile& file, MJSWFBitWriter& trailer) const override;

private:
    MJString m_name;
    std::vector<MJString> m_parameters;
    MJFActionList m_body;
};

// A function of version 7 that keeps its locals in registers. Registers run
// from 0 to register count - 1; a parameter given register 0 is kept in a
// variable of its name instead.
class MJFDefineFunction2Action : public MJFActionRecord
{
public:
    // The preload and suppress flags, as the record's 16-bit field holds them.
    enum Flag : uint32_t
    {
        kPreloadThis = 0x0001,
        kSuppressThis = 0x0002,
        kPreloadArguments = 0x0004,
        kSuppressArguments = 0x0008,
        kPreloadSuper = 0x0010,
        kSuppressSuper = 0x0020,
        kPreloadRoot = 0x0040,
        kPreloadParent = 0x0080,
        kPreloadGlobal = 0x0100,
    };

    // An empty name gives a function value left on the stack.
    MJFDefineFunction2Action(const char* name, int register_count, uint32_t flags)
        : MJFActionRecord(0x8E), m_name(name), m_register_count(register_count), m_flags(flags)
    {
    }
    void AddParameter(const char* name, int reg = 0) { m_parameters.push_back({reg, name}); }
    MJFActionList& GetBody() { return m_body; }

protected:
    bool WriteBody(MJSWFFile& file, MJSWFBitWriter& body, size_t trailer_size) const override;
    bool WriteTrailer(MJSWFFile& file, MJSWFBitWriter& trailer) const override;

private:
    struct Parameter
    {
        int reg;
        MJString name;
    };
    MJString m_name;
    int m_register_count;
    uint32_t m_flags;
    std::vector<Parameter> m_parameters;
    MJFActionList m_body;
};

// try / catch / finally of version 7: the three blocks follow the record one
// after another. A block is written only when it is asked for; a catch or
// finally block that holds records without being asked for fails the write
// rather than vanish.
class MJFTryAction : public MJFActionRecord
{
public:
    MJFTryAction() : MJFActionRecord(0x8F) {}

    // The thrown value goes to the variable of this name.
    void SetCatchVariable(const char* name)
    {
        m_has_catch = true;
        m_catch_in_register = false;
        m_catch_name = name;
    }
    // The thrown value goes to this register.
    void SetCatchRegister(int reg)
    {
        m_has_catch = true;
        m_catch_in_register = true;
        m_catch_register = reg;
    }
    void SetFinally() { m_has_finally = true; }

    MJFActionList& GetTryBlock() { return m_try; }
    MJFActionList& GetCatchBlock() { return m_catch; }
    MJFActionList& GetFinallyBlock() { return m_finally; }

protected:
    bool WriteBody(MJSWFFile& file, MJSWFBitWriter& body, size_t trailer_size) const override;
    bool WriteTrailer(MJSWFFile& file, MJSWFBitWriter& trailer) const override;

private:
    bool m_has_catch = false;
    bool m_catch_in_register = false;
    bool m_has_finally = false;
    int m_catch_register = 0;
    MJString m_catch_name;
    MJFActionList m_try;
    MJFActionList m_catch;
    MJFActionList m_finally;

    // The try, catch and finally blocks as written, each in its writer.
    bool WriteBlocks(MJSWFFile& file, MJSWFBitWriter blocks[3]) const;
};

} // namespace MJFlash
