#pragma once
// The one value type of the script engine: constants of the syntax tree,
// properties, arguments and temporaries. Conversions act on the value in place.
// Texts are byte strings (one byte per character, zero-terminated); a string
// value may hold no text at all, which is not the same as the empty text in
// equality.

#include "MJUTIL/MJString.h"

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
    // Operator numbers of the relational comparisons.
    enum ECMAOperatorType
    {
        LessThan = 9,
        LessThanEqual = 10,
        GreaterThan = 11,
        GreaterThanEqual = 12,
    };

    MJScriptValue();
    explicit MJScriptValue(Type type);
    explicit MJScriptValue(bool value);
    explicit MJScriptValue(long value);
    explicit MJScriptValue(double value);
    // The first length bytes of text, or all of it for -1; no text gives a
    // string without text.
    MJScriptValue(const char* text, long length);
    explicit MJScriptValue(unsigned long key);
    MJScriptValue(unsigned long baseKey, const char* name);
    MJScriptValue(const MJScriptValue& other);
    MJScriptValue& operator=(const MJScriptValue& other);
    // Not virtual: values are never deleted through a base.
    ~MJScriptValue();

    Type GetType() const { return m_type; }
    unsigned GetAttributes() const { return m_attributes; }
    void SetAttributes(unsigned attributes) { m_attributes = attributes; }
    bool GetBool() const { return m_payload.m_bool; }
    double GetNumber() const { return m_payload.m_number; }
    // The text, or null when the string holds none.
    const char* GetString() const { return m_type == String ? m_payload.m_string : nullptr; }
    // The key of an object value, 0 for every other type.
    unsigned long ForceGetObjectKey() const;

    void SetUndefined();
    void SetNull();
    void SetBool(bool value);
    void SetInt(int value);
    void SetNumber(double value);
    void SetString(const char* text, long length = -1);
    void SetObject(unsigned long key);
    void SetReference(unsigned long baseKey, const char* name);

    // Conversions in place.
    void ToPrimitive(Type hint);
    void ToBoolean();
    void ToNumber();
    void ToString();
    void ToInteger();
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

    // printf's %g and %.10g with at least three exponent digits, the form
    // script texts have always shown ("1e+006").
    static MJString FormatNumber(double value, int precision);
    // A number as script text that reads back as the same number.
    static MJString NumberSourceForm(double value);

private:
    void EmptyValue();
    // The object table counts the holders of each object by key. Objects live
    // in the interpreter; the front end's values hold keys without counting.
    static void AddRefKey(unsigned long key);
    static void ReleaseRefKey(unsigned long key);
    // Whether the key names a live object.
    static bool IsLiveObject(unsigned long key);
    // left < right, or, when either side is NaN, undefined (answered as -1).
    static int IsLess(MJScriptValue left, MJScriptValue right);

    Type m_type = Undefined;
    unsigned m_attributes = 0;
    union Payload
    {
        bool m_bool;
        double m_number;
        char* m_string;
        unsigned long m_key;
        struct
        {
            unsigned long m_key;
            char* m_name;
        } m_reference;
    } m_payload{};
};
