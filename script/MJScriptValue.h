#pragma once
// The one value type of the script engine: constants of the syntax tree,
// properties, arguments and temporaries. Conversions act on the value in place.
// Texts are byte strings (one byte per character, zero-terminated); a string
// value may hold no text at all, which is not the same as the empty text in
// equality.

#include "MJUTIL/MJString.h"

#include <atomic>
#include <cstddef>
#include <cstdint>

class MJScriptObject;
class MJScriptExecutionContext;
class MJScriptOperator;
class MJScriptExpression;
enum class MJScriptStatus;

class MJScriptValue
{
public:
    enum Type
    {
        Undefined = 0,
        Null = 1,
        Boolean = 2,
        Number = 3,
        String = 4,
        Object = 5,
        Reference = 6,
    };
    // Property attributes, kept while the value is stored as a property.
    enum Attributes
    {
        NoAttributes = 0,
        ReadOnly = 0x10,
        DontEnum = 0x20,
        DontDelete = 0x40,
    };
    // The operators; the syntax tree's operator types are these.
    enum ECMAOperatorType
    {
        UnaryPlus = 0,
        UnaryMinus = 1,
        Add = 2,
        Subtract = 3,
        Multiply = 4,
        Divide = 5,
        Modulo = 6,
        Equal = 7,
        NotEqual = 8,
        LessThan = 9,
        LessThanEqual = 10,
        GreaterThan = 11,
        GreaterThanEqual = 12,
        Or = 13,
        And = 14,
        Not = 15,
        BitNot = 16,
        BitAnd = 17,
        BitXor = 18,
        BitOr = 19,
        ShiftLeft = 20,
        ShiftRight = 21,
        ShiftRightUnsigned = 22,
        Assign = 23,
        PlusAssign = 24,
        MinusAssign = 25,
        MultiplyAssign = 26,
        DivideAssign = 27,
        BitAndAssign = 28,
        BitOrAssign = 29,
        BitXorAssign = 30,
        ModuloAssign = 31,
        LeftShiftAssign = 32,
        RightShiftAssign = 33,
        RightShiftUnsignedAssign = 34,
        Delete = 35,
        Void = 36,
        Typeof = 37,
        Comma = 38,
        PostIncrement = 39,
        PreIncrement = 40,
        PostDecrement = 41,
        PreDecrement = 42,
    };
    // The value routine of an operator: it evaluates the operands through the
    // node and leaves the result in this value.
    using ECMAOperation = MJScriptStatus (MJScriptValue::*)(MJScriptExecutionContext* context,
                                                            const MJScriptOperator* node,
                                                            ECMAOperatorType type);
    struct ECMAOperatorEntry
    {
        int m_type;
        ECMAOperation m_operation;
        ECMAOperatorType m_passedType;
    };
    // One row per operator type, in type order.
    static const ECMAOperatorEntry ms_operatorTable[43];

    MJScriptValue() = default;
    explicit MJScriptValue(Type type);
    explicit MJScriptValue(bool value);
    explicit MJScriptValue(long value);
    explicit MJScriptValue(double value);
    // The first length bytes of text, or all of it for -1; no text gives a
    // string without text.
    MJScriptValue(const char* text, long length);
    explicit MJScriptValue(unsigned long key);
    MJScriptValue(unsigned long baseKey, const char* name);
    // Undefined for no object; else the object's key (entering it in the
    // object table when it has none).
    explicit MJScriptValue(MJScriptObject* object);
    MJScriptValue(const MJScriptValue& other) { *this = other; }
    MJScriptValue& operator=(const MJScriptValue& other)
    {
        // Values without text, object or name are copied as they are.
        if (m_type < String && other.m_type < String)
        {
            m_type = other.m_type;
            m_attributes = other.m_attributes;
            m_payload = other.m_payload;
            return *this;
        }
        return AssignHeld(other);
    }
    // Exchanges the two values whole (a cheap move of long texts).
    void Swap(MJScriptValue& other) noexcept;
    // Not virtual: values are never deleted through a base.
    ~MJScriptValue()
    {
        if (m_type >= String)
            EmptyHeldValue();
    }

    Type GetType() const { return m_type; }
    unsigned GetAttributes() const { return m_attributes; }
    void SetAttributes(unsigned attributes) { m_attributes = attributes; }
    bool GetBool() const { return m_payload.m_bool; }
    double GetNumber() const { return m_payload.m_number; }
    // The text, or null when the string holds none.
    const char* GetString() const
    {
        if (m_type != String || m_payload.m_text.m_buffer == nullptr)
            return nullptr;
        if (m_payload.m_text.m_buffer->m_used != m_payload.m_text.m_length)
            const_cast<MJScriptValue*>(this)->UnshareText();
        return m_payload.m_text.m_buffer->Text();
    }
    // The bytes of the text (0 when there is none).
    std::size_t GetStringLength() const
    {
        return m_type == String && m_payload.m_text.m_buffer != nullptr ? m_payload.m_text.m_length
                                                                        : 0;
    }
    // The key of an object value, 0 for every other type.
    unsigned long ForceGetObjectKey() const;
    // The object of an object value, none for every other type.
    MJScriptObject* ForceGetObject() const;
    // The object that the key names; runtime error 20 when none does.
    MJScriptObject* GetObject() const;
    // A reference's base object (none when it is gone), key and name;
    // runtime errors 21 and 22 for other values.
    MJScriptObject* GetBaseObject() const;
    unsigned long GetBaseObjectKey() const;
    const char* GetPropertyName() const;

    void SetUndefined()
    {
        EmptyValue();
        m_type = Undefined;
    }
    // The same for a value that may hold the object given: that object is
    // let go by its pointer rather than found again by its key.
    void SetUndefinedFrom(MJScriptObject* object);
    void SetNull()
    {
        EmptyValue();
        m_type = Null;
    }
    void SetBool(bool value)
    {
        EmptyValue();
        m_type = Boolean;
        m_payload.m_bool = value;
    }
    void SetInt(int value);
    void SetNumber(double value)
    {
        EmptyValue();
        m_type = Number;
        m_payload.m_number = value;
    }
    void SetString(const char* text, long length = -1);
    void SetObject(unsigned long key);
    // The same for an object at hand: it is counted directly, without
    // looking its key up again. Undefined for none.
    void SetObjectOf(MJScriptObject* object);
    void SetReference(unsigned long baseKey, const char* name);
    // A reference whose name is not copied: the name must outlive the value
    // and its copies, as the names of a syntax tree outlive the contexts
    // that run it (references live only in temporaries and in positions).
    void SetTreeReference(unsigned long baseKey, const char* name);
    // The same with the base object at hand (none for no base).
    void SetTreeReferenceTo(MJScriptObject* base, const char* name);

    // Conversions in place.
    void ToPrimitive(Type hint)
    {
        if (m_type == Object)
            ObjectToPrimitive(hint);
    }
    void ToBoolean();
    void ToNumber()
    {
        if (m_type != Number)
            ConvertToNumber();
    }
    void ToString();
    void ToInteger();
    // Wraps a primitive in an object; runtime error 27 for undefined and null.
    void ToObject();
    // Reads through a reference (other values stay as they are).
    void GetValue()
    {
        if (m_type == Reference)
            ReadReference();
    }
    // Writes through the reference this value holds; with no base object, the
    // name goes on the session's global object.
    void PutValue(MJScriptExecutionContext* context, const MJScriptValue& value);
    // These leave a number in the value and answer the integer.
    int ToInt32();
    unsigned ToUint32();
    unsigned short ToUint16();

    // Reads that leave the value as it is.
    bool ForceGetBool() const;
    int ForceGetInteger() const;
    double ForceGetNumber() const;
    MJString ForceGetString() const;

    // The source form of the value as a constant in script text, which the
    // script scanner reads back as the same value: numbers with as many
    // digits as that takes (an infinity as 1e999), text with its bytes from
    // 0x80 on as they are.
    MJString GetContantString() const;
    // A value from text a person typed: a boolean, a whole number, a number,
    // else the text itself.
    void ConvertFromString(const char* text);

    // Equality in the script's loose sense; both values may be converted.
    bool ECMAAbstractEquality(MJScriptValue& other);
    // this := (left op right) for the four relational operators.
    void ECMACompare(const MJScriptValue& left, const MJScriptValue& right, ECMAOperatorType type);

    // this := (left op right), both expressions evaluated and dereferenced.
    MJScriptStatus ECMAComparison(MJScriptExecutionContext* context, MJScriptExpression* left,
                                  MJScriptExpression* right, ECMAOperatorType type);

    // The operators. Each is resumable: when an operand answers Waiting the
    // operation answers Waiting and is entered again later.
#define MJSCRIPT_OPERATION(name)                                                                   \
    MJScriptStatus name(MJScriptExecutionContext* context, const MJScriptOperator* node,           \
                        ECMAOperatorType type)
    MJSCRIPT_OPERATION(ECMAAsyncPlus);
    MJSCRIPT_OPERATION(ECMAAsyncMinus);
    MJSCRIPT_OPERATION(ECMAAsyncAdd);
    MJSCRIPT_OPERATION(ECMAAsyncSubtract);
    MJSCRIPT_OPERATION(ECMAAsyncMultiplyType);
    MJSCRIPT_OPERATION(ECMAAsyncMultiply);
    MJSCRIPT_OPERATION(ECMAAsyncDivide);
    MJSCRIPT_OPERATION(ECMAAsyncModulo);
    MJSCRIPT_OPERATION(ECMAAsyncEquality);
    MJSCRIPT_OPERATION(ECMAAsyncEqual);
    MJSCRIPT_OPERATION(ECMAAsyncNotEqual);
    MJSCRIPT_OPERATION(ECMAAsyncComparison);
    MJSCRIPT_OPERATION(ECMAAsyncLessThan);
    MJSCRIPT_OPERATION(ECMAAsyncLessThanEqual);
    MJSCRIPT_OPERATION(ECMAAsyncGreaterThan);
    MJSCRIPT_OPERATION(ECMAAsyncGreaterThanEqual);
    MJSCRIPT_OPERATION(ECMAAsyncOr);
    MJSCRIPT_OPERATION(ECMAAsyncAnd);
    MJSCRIPT_OPERATION(ECMAAsyncNot);
    MJSCRIPT_OPERATION(ECMAAsyncBitNot);
    MJSCRIPT_OPERATION(ECMAAsyncBitOperation);
    MJSCRIPT_OPERATION(ECMAAsyncBitAnd);
    MJSCRIPT_OPERATION(ECMAAsyncBitXor);
    MJSCRIPT_OPERATION(ECMAAsyncBitOr);
    MJSCRIPT_OPERATION(ECMAAsyncShift);
    MJSCRIPT_OPERATION(ECMAAsyncShiftLeft);
    MJSCRIPT_OPERATION(ECMAAsyncShiftRight);
    MJSCRIPT_OPERATION(ECMAAsyncShiftRightUnsigned);
    MJSCRIPT_OPERATION(ECMAAsyncAssign);
    MJSCRIPT_OPERATION(ECMAAsyncOperationAssign);
    MJSCRIPT_OPERATION(ECMAAsyncPlusAssign);
    MJSCRIPT_OPERATION(ECMAAsyncMinusAssign);
    MJSCRIPT_OPERATION(ECMAAsyncMultiplyAssign);
    MJSCRIPT_OPERATION(ECMAAsyncDivideAssign);
    MJSCRIPT_OPERATION(ECMAAsyncBitAndAssign);
    MJSCRIPT_OPERATION(ECMAAsyncBitOrAssign);
    MJSCRIPT_OPERATION(ECMAAsyncBitXorAssign);
    MJSCRIPT_OPERATION(ECMAAsyncModuloAssign);
    MJSCRIPT_OPERATION(ECMAAsyncLeftShiftAssign);
    MJSCRIPT_OPERATION(ECMAAsyncRightShiftAssign);
    MJSCRIPT_OPERATION(ECMAAsyncRightShiftUnsignedAssign);
    MJSCRIPT_OPERATION(ECMAAsyncDelete);
    MJSCRIPT_OPERATION(ECMAAsyncVoid);
    MJSCRIPT_OPERATION(ECMAAsyncTypeof);
    MJSCRIPT_OPERATION(ECMAAsyncComma);
    MJSCRIPT_OPERATION(ECMAAsyncPostIncrement);
    MJSCRIPT_OPERATION(ECMAAsyncPreIncrement);
    MJSCRIPT_OPERATION(ECMAAsyncPostDecrement);
    MJSCRIPT_OPERATION(ECMAAsyncPreDecrement);
#undef MJSCRIPT_OPERATION

    bool operator==(const MJScriptValue& other) const;
    bool operator!=(const MJScriptValue& other) const;
    bool operator<(const MJScriptValue& other) const;
    bool operator<=(const MJScriptValue& other) const;
    bool operator>(const MJScriptValue& other) const;
    bool operator>=(const MJScriptValue& other) const;

    // Rewrites a name into a legal script identifier: a leading digit gets an
    // underscore in front, every other byte outside letters, digits, "_" and
    // "$" becomes "_".
    static void ConvertToLegalIdentifier(MJString& name);
    // Whether identifier is the legal form of name (the underscore before a
    // leading digit being optional).
    static bool CompareAsLegalIdentifier(const char* identifier, const char* name);
    // A new[] copy of text, or null for null.
    static char* DuplicateString(const char* text);

    // The longest text, or heap copy of an array's elements, that the built-ins
    // make: past it they fail as an allocation that cannot be met, at once,
    // instead of filling the memory first.
    static constexpr std::size_t ms_maxStringLength = 0x7FFFFFFF;

    // printf's %g and %.10g with at least three exponent digits, the form
    // script texts have always shown ("1e+006").
    static MJString FormatNumber(double value, int precision);
    // A number as script text that reads back as the same number.
    static MJString NumberSourceForm(double value);

private:
    // The bytes of string values, shared by the values that copy them. A
    // value holds the first length bytes; an append to a value that holds
    // the whole of a buffer with room left writes in place, so that a text
    // built by appends is not copied whole each time. The other holders keep
    // their shorter text and take a copy of their own when they are read.
    struct TextBuffer
    {
        std::atomic<uint32_t> m_count;
        std::size_t m_used;     // bytes of the longest text, its terminator after them
        std::size_t m_capacity; // bytes after the header, the terminator's included
        char* Text() { return reinterpret_cast<char*>(this + 1); }
    };
    static TextBuffer* NewTextBuffer(std::size_t capacity);
    static void ReleaseTextBuffer(TextBuffer* buffer);
    // Gives this value a buffer of its own holding exactly its text.
    void UnshareText();
    // Appends count bytes to the text of a string value that has one.
    void AppendText(const char* text, std::size_t count);
    void EmptyValue()
    {
        if (m_type >= String)
            EmptyHeldValue();
        else
            m_payload = Payload{};
    }
    // GetValue of a reference.
    void ReadReference();
    // ToPrimitive of an object value.
    void ObjectToPrimitive(Type hint);
    // ToNumber of a value that is not a number yet.
    void ConvertToNumber();
    // Drops the text, object or name the value holds.
    void EmptyHeldValue();
    // operator= for a value that holds or takes a text, object or name.
    MJScriptValue& AssignHeld(const MJScriptValue& other);
    // The object table counts the holders of each object by key. Objects live
    // in the interpreter; the front end's values hold keys without counting.
    static void AddRefKey(unsigned long key);
    static void ReleaseRefKey(unsigned long key);
    // Whether the key names a live object.
    static bool IsLiveObject(unsigned long key);
    // left < right, or, when either side is NaN, undefined (answered as -1).
    static int IsLess(MJScriptValue left, MJScriptValue right);
    // An object value's DefaultValue into primitive; false when the object is
    // gone or gave no primitive.
    bool ForcePrimitive(MJScriptValue& primitive, Type hint) const;

    Type m_type = Undefined;
    unsigned m_attributes = 0;
    union Payload
    {
        bool m_bool;
        double m_number;
        struct
        {
            TextBuffer* m_buffer;
            std::size_t m_length;
        } m_text;
        unsigned long m_key;
        struct
        {
            uint32_t m_key;
            // Set when the name is a syntax tree's own text, not a copy.
            uint32_t m_borrowed;
            char* m_name;
        } m_reference;
    } m_payload{};
};
