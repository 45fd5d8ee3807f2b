/*
 * Implements the script value, a tagged union of undefined, null, boolean, number, text, object
 * key and property reference, with its conversions, comparisons and text forms. Objects are held
 * by key and found through the current environment's table, and a held object's count is raised on
 * taking and lowered on emptying. Texts live in counted buffers that several values may share.
 * Setters secure the new payload before the old one is dropped, because a release can destroy the
 * source. The To methods convert the value in place and can throw, while the ForceGet methods are
 * const and fall back to a default.
 */
#include "MJScriptValue.h"

#include "platform/os/MJOSText.h"
#include "script/MJScriptEnvironment.h"
#include "script/MJScriptExecutionContext.h"
#include "script/MJScriptGlobalObject.h"
#include "script/MJScriptObject.h"
#include "script/MJScriptSession.h"
#include "script/MJScriptStandardBoolean.h"
#include "script/MJScriptStandardFunction.h"
#include "script/MJScriptStandardNumber.h"
#include "script/MJScriptStandardString.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <string>
#include <utility>

namespace
{
bool IsSpaceByte(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigitByte(char c)
{
    return c >= '0' && c <= '9';
}

bool IsLetterByte(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// A key means something only through the environment that is current now. Without an environment
// or a table the answer is null, so callers see a vanished object and a missing table alike.
MJScriptObject* FindObjectByKey(unsigned long key)
{
    MJScriptEnvironment* environment = MJScriptEnvironment::Get();
    MJScriptObjectTable* table = environment != nullptr ? environment->GetObjectTable() : nullptr;
    return table != nullptr ? table->Find(key) : nullptr;
}

[[noreturn]] void ThrowRuntimeError(int code, const char* parameter = nullptr)
{
    MJScriptRuntimeException::Throw(code, parameter);
}

double QuietNaN()
{
    return std::numeric_limits<double>::quiet_NaN();
}

// Reads a decimal number as the runtime library's strtod would, without its
// hexadecimal, infinity and NaN forms: leading blanks, a sign, digits with an
// optional fraction and exponent. Answers the bytes read (0 when there is no
// number).
std::size_t ReadDecimal(const char* text, double& value)
{
    const char* p = text;
    while (IsSpaceByte(*p))
        ++p;
    // The start of the number is kept apart from text because the answer counts the blanks as
    // well: two blanks followed by "+1.5e3x" give the value 1500 and 8 bytes read.
    const char* start = p;
    if (*p == '+' || *p == '-')
        ++p;
    bool digits = false;
    while (IsDigitByte(*p))
    {
        ++p;
        digits = true;
    }
    if (*p == '.')
    {
        // A dot counts when a digit stands on at least one side of it, so "5." and ".5" are
        // numbers. For a lone "." the position goes back to the dot and the text holds no number.
        const char* dot = p++;
        bool fraction = false;
        while (IsDigitByte(*p))
        {
            ++p;
            fraction = true;
        }
        if (!digits && !fraction)
            p = dot;
        digits = digits || fraction;
    }
    if (!digits)
    {
        value = 0;
        return 0;
    }
    if (*p == 'e' || *p == 'E')
    {
        // The exponent is taken only if a digit follows it. For "2em" the position stays on the
        // "e", giving the value 2 and one byte read.
        const char* q = p + 1;
        if (*q == '+' || *q == '-')
            ++q;
        if (IsDigitByte(*q))
        {
            while (IsDigitByte(*q))
                ++q;
            p = q;
        }
    }
    // from_chars rejects a leading "+" and never looks at the locale.
    const char* first = start;
    bool negative = false;
    if (*first == '+' || *first == '-')
    {
        negative = *first == '-';
        ++first;
    }
    double magnitude = 0;
    auto result = std::from_chars(first, p, magnitude, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range)
    {
        // Too large gives infinity and too small zero, as strtod does.
        bool tiny = false;
        for (const char* e = first; e < p; ++e)
            if (*e == 'e' || *e == 'E')
                tiny = e[1] == '-';
        magnitude = tiny ? 0.0 : std::numeric_limits<double>::infinity();
    }
    // The sign is applied to the finished magnitude, so "-0" gives negative zero.
    value = negative ? -magnitude : magnitude;
    return static_cast<std::size_t>(p - text);
}
} // namespace

MJScriptValue::MJScriptValue(Type type) : m_type(type) {}

MJScriptValue::MJScriptValue(bool value) : m_type(Boolean)
{
    m_payload.m_bool = value;
}

MJScriptValue::MJScriptValue(long value) : m_type(Number)
{
    m_payload.m_number = static_cast<double>(value);
}

MJScriptValue::MJScriptValue(double value) : m_type(Number)
{
    m_payload.m_number = value;
}

MJScriptValue::MJScriptValue(const char* text, long length)
{
    SetString(text, length);
}

MJScriptValue::MJScriptValue(unsigned long key)
{
    SetObject(key);
}

MJScriptValue::MJScriptValue(unsigned long baseKey, const char* name)
{
    SetReference(baseKey, name);
}

// Takes a share of what other holds and then replaces the old payload. A text shares its buffer,
// and an object or the base of a reference gets one more count.
MJScriptValue& MJScriptValue::AssignHeld(const MJScriptValue& other)
{
    if (&other == this)
        return *this;
    // The new payload is taken before the old one goes: dropping the old
    // payload may destroy the object that holds other.
    Payload payload = other.m_payload;
    switch (other.m_type)
    {
    case String:
        // Relaxed order is enough for adding a holder: other already has a share, so the count
        // cannot reach zero meanwhile.
        if (payload.m_text.m_buffer != nullptr)
            payload.m_text.m_buffer->m_count.fetch_add(1, std::memory_order_relaxed);
        break;
    case Object:
        AddRefKey(payload.m_key);
        break;
    case Reference:
        // A borrowed name is copied as a pointer. An owned one must be duplicated, or both values
        // would delete the same array.
        if (!payload.m_reference.m_borrowed)
            payload.m_reference.m_name = DuplicateString(other.m_payload.m_reference.m_name);
        AddRefKey(payload.m_reference.m_key);
        break;
    default:
        break;
    }
    // Type and attributes are read before EmptyValue too, since other may no longer exist after
    // it.
    Type type = other.m_type;
    unsigned attributes = other.m_attributes;
    EmptyValue();
    m_type = type;
    m_attributes = attributes;
    m_payload = payload;
    return *this;
}

// Exchanges ownership without touching a count, because the number of holders stays the same.
void MJScriptValue::Swap(MJScriptValue& other) noexcept
{
    std::swap(m_type, other.m_type);
    std::swap(m_attributes, other.m_attributes);
    std::swap(m_payload, other.m_payload);
}

// Gives up the payload but leaves m_type and m_attributes as they were, now over a cleared
// payload, so whoever calls this has to settle the type afterwards.
void MJScriptValue::EmptyHeldValue()
{
    // The payload is cleared before the release, which may destroy objects
    // that read this value.
    Payload payload = m_payload;
    m_payload = Payload{};
    switch (m_type)
    {
    case String:
        ReleaseTextBuffer(payload.m_text.m_buffer);
        break;
    case Object:
        ReleaseRefKey(payload.m_key);
        break;
    case Reference:
        if (!payload.m_reference.m_borrowed)
            delete[] payload.m_reference.m_name;
        ReleaseRefKey(payload.m_reference.m_key);
        break;
    default:
        break;
    }
}

// No lookup is made, so the key returned may belong to an object that is gone.
unsigned long MJScriptValue::ForceGetObjectKey() const
{
    return m_type == Object ? m_payload.m_key : 0;
}

// A key that is not in the table is passed over without an error. A value can therefore hold a key
// with no object behind it, for which GetObject throws and ForceGetObject answers null.
void MJScriptValue::AddRefKey(unsigned long key)
{
    if (MJScriptObject* object = FindObjectByKey(key))
        object->AddRef();
}

void MJScriptValue::ReleaseRefKey(unsigned long key)
{
    if (MJScriptObject* object = FindObjectByKey(key))
        object->Release();
}

bool MJScriptValue::IsLiveObject(unsigned long key)
{
    return FindObjectByKey(key) != nullptr;
}

MJScriptValue::MJScriptValue(MJScriptObject* object)
{
    SetObjectOf(object);
}

MJScriptObject* MJScriptValue::ForceGetObject() const
{
    return m_type == Object ? FindObjectByKey(m_payload.m_key) : nullptr;
}

MJScriptObject* MJScriptValue::GetObject() const
{
    MJScriptObject* object = m_type == Object ? FindObjectByKey(m_payload.m_key) : nullptr;
    if (object == nullptr)
        ThrowRuntimeError(MJScriptRuntimeException::MissingObject);
    return object;
}

// Throws only when the value is not a reference. A base that cannot be found comes back as null,
// unlike in GetObject.
MJScriptObject* MJScriptValue::GetBaseObject() const
{
    if (m_type != Reference)
        ThrowRuntimeError(MJScriptRuntimeException::NotAReferenceBase);
    return FindObjectByKey(m_payload.m_reference.m_key);
}

unsigned long MJScriptValue::GetBaseObjectKey() const
{
    if (m_type != Reference)
        ThrowRuntimeError(MJScriptRuntimeException::NotAReferenceBase);
    return m_payload.m_reference.m_key;
}

const char* MJScriptValue::GetPropertyName() const
{
    if (m_type != Reference)
        ThrowRuntimeError(MJScriptRuntimeException::NotAReferenceName);
    return m_payload.m_reference.m_name;
}

void MJScriptValue::ToObject()
{
    switch (m_type)
    {
    case Undefined:
    case Null:
        ThrowRuntimeError(MJScriptRuntimeException::NoObject);
    case Boolean:
    case Number:
    case String:
    {
        // The wrapper has to be built before SetObject runs, because SetObject drops the primitive
        // it is built from.
        MJScriptObject* wrapper;
        if (m_type == Boolean)
            wrapper = new MJScriptStandardBooleanInstance(m_payload.m_bool);
        else if (m_type == Number)
            wrapper = new MJScriptStandardNumberInstance(m_payload.m_number);
        else
            wrapper = new MJScriptStandardStringInstance(GetString());
        // A wrapper that could not enter a table would never be freed.
        if (wrapper->GetKey() == 0)
        {
            delete wrapper;
            ThrowRuntimeError(MJScriptRuntimeException::NoObject);
        }
        SetObject(wrapper->GetKey());
        return;
    }
    default:
        return;
    }
}

// Replaces the reference with the value of the property it names. The type must already be
// Reference, since the payload is read without a check. A base that cannot be found is reported as
// an undeclared name when the key is 0, and as a missing base otherwise.
void MJScriptValue::ReadReference()
{
    unsigned long key = m_payload.m_reference.m_key;
    MJScriptObject* base = FindObjectByKey(key);
    if (base == nullptr)
        ThrowRuntimeError(key == 0 ? MJScriptRuntimeException::Undeclared
                                   : MJScriptRuntimeException::MissingBase,
                          m_payload.m_reference.m_name);
    // The reference holds the base while Get runs; the assignment copies
    // the property before it lets go of the reference.
    if (m_payload.m_reference.m_borrowed)
    {
        *this = base->Get(m_payload.m_reference.m_name);
        // Attributes that came along with the property are cleared, so the value read carries
        // none.
        m_attributes = 0;
        return;
    }
    // A name of its own is taken out first: the assignment drops the payload.
    std::unique_ptr<char[]> name(m_payload.m_reference.m_name);
    // From here the local pointer alone owns the name. Were the payload still to point to it,
    // emptying the reference would delete the array a second time. If Get throws, the local
    // pointer still frees it.
    m_payload.m_reference.m_name = nullptr;
    *this = base->Get(name.get());
    m_attributes = 0;
}

void MJScriptValue::PutValue(MJScriptExecutionContext* context, const MJScriptValue& value)
{
    if (m_type != Reference)
        ThrowRuntimeError(MJScriptRuntimeException::NotAssignable);
    MJScriptObject* base = FindObjectByKey(m_payload.m_reference.m_key);
    // A reference without a live base falls back to the session's global object, so assigning to
    // an undeclared name stores the property there. With no session or global object either, the
    // assignment is dropped silently.
    if (base == nullptr && context != nullptr && context->GetSession() != nullptr)
        base = context->GetSession()->GetGlobalObject();
    if (base == nullptr)
        return;
    // This reference holds the base (or the session the global object).
    base->Put(m_payload.m_reference.m_name, value);
}

void MJScriptValue::SetInt(int value)
{
    SetNumber(static_cast<double>(value));
}

// A negative length means the text runs to its zero byte. Otherwise at most length bytes are
// taken, cut at the first zero: the five bytes "ab", zero, "cd" store just "ab". A null text gives
// a String with no buffer and length 0, which is why readers test GetString() for null.
void MJScriptValue::SetString(const char* text, long length)
{
    // Copy first: the text may be this value's own.
    TextBuffer* copy = nullptr;
    std::size_t count = 0;
    if (text != nullptr)
    {
        // A zero byte ends a text.
        if (length < 0)
            count = std::strlen(text);
        else if (const void* zero = std::memchr(text, 0, static_cast<std::size_t>(length)))
            count = static_cast<std::size_t>(static_cast<const char*>(zero) - text);
        else
            count = static_cast<std::size_t>(length);
        // The capacity is exactly the text and its closing zero, so AppendText finds no room here:
        // a 3-byte text has capacity 4, and one more byte makes a total of 4, which is not below
        // it.
        copy = NewTextBuffer(count + 1);
        std::memcpy(copy->Text(), text, count);
        copy->Text()[count] = 0;
        copy->m_used = count;
    }
    EmptyValue();
    m_type = String;
    m_payload.m_text.m_buffer = copy;
    m_payload.m_text.m_length = count;
}

// One allocation holds the header and the text bytes, with the header built by placement new. The
// buffer starts with a count of 1, which belongs to the caller.
MJScriptValue::TextBuffer* MJScriptValue::NewTextBuffer(std::size_t capacity)
{
    void* memory = ::operator new(sizeof(TextBuffer) + capacity);
    TextBuffer* buffer = new (memory) TextBuffer;
    buffer->m_count.store(1, std::memory_order_relaxed);
    buffer->m_used = 0;
    buffer->m_capacity = capacity;
    return buffer;
}

void MJScriptValue::ReleaseTextBuffer(TextBuffer* buffer)
{
    // fetch_sub answers the count before the subtraction, so the holder that sees 1 is the last
    // and frees the buffer. The acquire-release order makes what other holders did visible before
    // that. Destructor and operator delete are called separately to match how NewTextBuffer built
    // it.
    if (buffer == nullptr || buffer->m_count.fetch_sub(1, std::memory_order_acq_rel) != 1)
        return;
    buffer->~TextBuffer();
    ::operator delete(buffer);
}

// Gives this value a buffer of its own with an exact, zero-ended copy of its text. The current
// buffer must not be null, and it is released last because the copy is made from it.
void MJScriptValue::UnshareText()
{
    TextBuffer* shared = m_payload.m_text.m_buffer;
    std::size_t length = m_payload.m_text.m_length;
    TextBuffer* own = NewTextBuffer(length + 1);
    std::memcpy(own->Text(), shared->Text(), length);
    own->Text()[length] = 0;
    own->m_used = length;
    m_payload.m_text.m_buffer = own;
    ReleaseTextBuffer(shared);
}

// The value must be a String with a buffer. The text may lie in that same buffer, which is why the
// bytes are moved with memmove and the old buffer is released only after copying.
void MJScriptValue::AppendText(const char* text, std::size_t count)
{
    if (count == 0)
        return;
    TextBuffer* buffer = m_payload.m_text.m_buffer;
    std::size_t length = m_payload.m_text.m_length;
    // The limit is checked by subtraction so that length + count cannot wrap, and min keeps the
    // difference from going below zero. With a limit of 100 and a length of 90, a count of 20
    // exceeds the remaining 10 and throws.
    if (count > ms_maxStringLength - std::min(length, ms_maxStringLength))
        throw std::bad_alloc();
    std::size_t total = length + count;
    // The end of the buffer is this value's when no holder has appended past
    // it; a buffer with exactly the room of its text (a constant) is never
    // written again.
    if (buffer->m_used == length && buffer->m_capacity > total)
    {
        // Other holders keep their own length, but the zero byte that ended their text is
        // overwritten here. A holder of a shorter text can therefore not count on finding a zero
        // at its end.
        std::memmove(buffer->Text() + length, text, count);
        buffer->Text()[total] = 0;
        buffer->m_used = total;
        m_payload.m_text.m_length = total;
        return;
    }
    // Room to grow: a text built by appends is copied a logarithmic number of
    // times.
    TextBuffer* grown = NewTextBuffer(total + std::max<std::size_t>(total, 16) + 1);
    std::memcpy(grown->Text(), buffer->Text(), length);
    std::memcpy(grown->Text() + length, text, count);
    grown->Text()[total] = 0;
    grown->m_used = total;
    m_payload.m_text.m_buffer = grown;
    m_payload.m_text.m_length = total;
    ReleaseTextBuffer(buffer);
}

// The new count is taken before the old payload goes, so setting the key already held cannot
// destroy its object in between.
void MJScriptValue::SetObject(unsigned long key)
{
    AddRefKey(key);
    EmptyValue();
    m_type = Object;
    m_payload.m_key = key;
}

// Holds an object given by pointer, which spares the table lookup. A null pointer makes the value
// undefined, not null.
void MJScriptValue::SetObjectOf(MJScriptObject* object)
{
    if (object == nullptr)
    {
        SetUndefined();
        return;
    }
    // An object with a key is in the table, so it is the one AddRefKey would
    // find; one without (no table is current) is not counted.
    unsigned long key = object->GetKey();
    if (key != 0)
        object->AddRef();
    EmptyValue();
    m_type = Object;
    m_payload.m_key = key;
}

// Lets go of an object the caller has at hand, again without a lookup. It applies only if this
// value holds that very object under a key other than 0; otherwise the value is emptied the usual
// way.
void MJScriptValue::SetUndefinedFrom(MJScriptObject* object)
{
    if (m_type != Object || object == nullptr || m_payload.m_key == 0 ||
        m_payload.m_key != object->GetKeyField())
    {
        SetUndefined();
        return;
    }
    // The type changes before the release, which may destroy objects that read this value. The old
    // key stays in the payload but has no meaning under Undefined.
    m_type = Undefined;
    object->Release();
}

void MJScriptValue::SetReference(unsigned long baseKey, const char* name)
{
    // The name is copied first because it may be the one this value owns and EmptyValue is about
    // to delete.
    char* copy = DuplicateString(name);
    AddRefKey(baseKey);
    EmptyValue();
    m_type = Reference;
    m_payload.m_reference.m_key = static_cast<uint32_t>(baseKey);
    m_payload.m_reference.m_borrowed = 0;
    m_payload.m_reference.m_name = copy;
}

// The name is borrowed, not copied: it has to outlive this value and its copies, which share the
// pointer. The flag keeps EmptyHeldValue from deleting it, and the const_cast is there only
// because owned names use the same field.
void MJScriptValue::SetTreeReference(unsigned long baseKey, const char* name)
{
    AddRefKey(baseKey);
    EmptyValue();
    m_type = Reference;
    m_payload.m_reference.m_key = static_cast<uint32_t>(baseKey);
    m_payload.m_reference.m_borrowed = 1;
    m_payload.m_reference.m_name = const_cast<char*>(name);
}

// Does the same with the base at hand. A null base, or one without a key, gives a reference with
// key 0, which ReadReference reports as undeclared and PutValue directs to the global object.
void MJScriptValue::SetTreeReferenceTo(MJScriptObject* base, const char* name)
{
    unsigned long key = base != nullptr ? base->GetKey() : 0;
    if (key != 0)
        base->AddRef();
    EmptyValue();
    m_type = Reference;
    m_payload.m_reference.m_key = static_cast<uint32_t>(key);
    m_payload.m_reference.m_borrowed = 1;
    m_payload.m_reference.m_name = const_cast<char*>(name);
}

void MJScriptValue::ObjectToPrimitive(Type hint)
{
    MJScriptObject* object = FindObjectByKey(m_payload.m_key);
    if (object == nullptr)
    {
        // A vanished object turns into a text instead of raising an error. A conversion to number
        // then goes on with that text and ends in NaN.
        SetString("[Missing Object]");
        return;
    }
    // DefaultValue writes its result into this value, which drops the value's own count on the
    // object, so the hold has to keep the object alive until the call returns.
    MJScriptObject::Hold hold(object);
    object->DefaultValue(*this, hint);
    // The result must be a primitive: ConvertToNumber and ToString call themselves again after
    // this step and could otherwise go round without end.
    if (m_type == Object || m_type == Reference)
        ThrowRuntimeError(26);
}

// A text is judged by its length and not its content, so "0" and "false" are both true. An object
// is true without being asked for its primitive, unlike in ForceGetBool.
void MJScriptValue::ToBoolean()
{
    bool result = false;
    switch (m_type)
    {
    case Boolean:
        return;
    case Number:
        result = !(m_payload.m_number == 0 || std::isnan(m_payload.m_number));
        break;
    case String:
        result = GetStringLength() != 0;
        break;
    case Object:
        result = true;
        break;
    default:
        break;
    }
    SetBool(result);
}

// Undefined gives NaN, while null and an unread reference fall to the default branch and give 0.
// An object is made primitive first and then converted in a second pass.
void MJScriptValue::ConvertToNumber()
{
    switch (m_type)
    {
    case Undefined:
        SetNumber(QuietNaN());
        return;
    case Boolean:
        SetNumber(m_payload.m_bool ? 1.0 : 0.0);
        return;
    case Number:
        return;
    case Object:
        ToPrimitive(Number);
        ToNumber();
        return;
    case String:
        break;
    default:
        SetNumber(0);
        return;
    }
    const char* text = GetString();
    if (text == nullptr || text[0] == 0)
    {
        SetNumber(0);
        return;
    }
    // "0x1F" is read as 1 and then 1 * 16 + 15 = 31, and a byte that is no hexadecimal digit makes
    // the result NaN. The prefix must open the text: "-0x10" takes the decimal path, stops at the
    // "x" and gives NaN.
    if (text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
    {
        double value = 0;
        for (const char* p = text + 2; *p; ++p)
        {
            int digit = MJOSText::HexDigit(*p);
            if (digit < 0)
            {
                value = QuietNaN();
                break;
            }
            value = value * 16 + digit;
        }
        SetNumber(value);
        return;
    }
    double sign = 1;
    const char* p = text;
    if (*p == '-')
    {
        sign = -1;
        ++p;
    }
    if (*p == '+')
    {
        sign = 1;
        ++p;
    }
    double value = 0;
    p += ReadDecimal(p, value);
    // Blanks may follow the number, but anything else makes it NaN: "12 " gives 12 and "12px"
    // gives NaN. A text of blanks alone holds no number and gives 0.
    while (IsSpaceByte(*p))
        ++p;
    SetNumber(*p ? QuietNaN() : sign * value);
}

void MJScriptValue::ToString()
{
    switch (m_type)
    {
    case Undefined:
        SetString("undefined");
        return;
    case Null:
        SetString("null");
        return;
    case Boolean:
        SetString(m_payload.m_bool ? "true" : "false");
        return;
    case String:
        return;
    case Object:
        ToPrimitive(String);
        ToString();
        return;
    case Reference:
        SetString(nullptr);
        return;
    case Number:
        break;
    }
    // NaN is tested first because it equals nothing. Zero has its own case so that negative zero
    // prints as "0", where %g would write "-0".
    double number = m_payload.m_number;
    if (std::isnan(number))
        SetString("NaN");
    else if (number == 0)
        SetString("0");
    else if (std::isinf(number))
        SetString(number > 0 ? "Infinity" : "-Infinity");
    else
        SetString(FormatNumber(number, 6));
}

// NaN becomes 0, infinities and zeros stay as they are, and the rest lose their fraction towards
// zero: -2.7 gives -2.
void MJScriptValue::ToInteger()
{
    if (m_type != Number)
        ToNumber();
    double number = m_payload.m_number;
    if (std::isnan(number))
        SetNumber(0);
    else if (number != 0 && !std::isinf(number))
        SetNumber(std::trunc(number));
}

namespace
{
// The number reduced modulo 2^32 (keeping its sign) as its low 32 bits.
uint32_t LowBits32(double number)
{
    // NaN and the infinities have no low bits, and converting them to an integer type would be
    // undefined.
    if (std::isnan(number) || std::isinf(number) || number == 0)
        return 0;
    double remainder = std::fmod(std::trunc(number), 4294967296.0);
    // The step through int64_t is needed because converting a negative double straight to an
    // unsigned type is undefined. This way -1 gives 0xFFFFFFFF, and 4294967297 is reduced to 1.
    return static_cast<uint32_t>(static_cast<int64_t>(remainder));
}
} // namespace

// Reads the low 32 bits as a signed number, so 4294967295 gives -1. The value itself is left as a
// number, but not reduced.
int MJScriptValue::ToInt32()
{
    if (m_type != Number)
        ToNumber();
    return static_cast<int32_t>(LowBits32(m_payload.m_number));
}

unsigned MJScriptValue::ToUint32()
{
    if (m_type != Number)
        ToNumber();
    return LowBits32(m_payload.m_number);
}

unsigned short MJScriptValue::ToUint16()
{
    if (m_type != Number)
        ToNumber();
    // Just the low 16 bits remain: 65537 gives 1 and -1 gives 65535.
    return static_cast<unsigned short>(LowBits32(m_payload.m_number) & 0xFFFF);
}

bool MJScriptValue::ForceGetBool() const
{
    switch (m_type)
    {
    case Boolean:
        return m_payload.m_bool;
    case Number:
        return !(m_payload.m_number == 0 || std::isnan(m_payload.m_number));
    case String:
        return GetStringLength() != 0;
    case Object:
    {
        MJScriptValue primitive;
        // When no primitive can be had, a key other than 0 counts as true even if its object is
        // gone.
        if (!ForcePrimitive(primitive, Number))
            return m_payload.m_key != 0;
        return primitive.ForceGetBool();
    }
    default:
        return false;
    }
}

int MJScriptValue::ForceGetInteger() const
{
    switch (m_type)
    {
    case Boolean:
        return m_payload.m_bool ? 1 : 0;
    case Number:
    {
        double number = std::trunc(m_payload.m_number);
        // From 2^63 on the cast to int64_t would be undefined, so such numbers give 0. Below that
        // the low 32 bits are kept: 4294967298 gives 2.
        if (std::isnan(number) || std::fabs(number) >= 9223372036854775808.0)
            return 0;
        return static_cast<int32_t>(static_cast<uint32_t>(static_cast<int64_t>(number)));
    }
    case String:
    {
        if (GetString() == nullptr)
            return 0;
        // atoi without its undefined overflow: out-of-range texts saturate.
        errno = 0;
        // Reading stops at the first byte that does not fit, so "12px" gives 12 and "abc" gives 0.
        long long value = std::strtoll(GetString(), nullptr, 10);
        if (value > INT_MAX)
            return INT_MAX;
        if (value < INT_MIN)
            return INT_MIN;
        return static_cast<int>(value);
    }
    case Object:
    {
        MJScriptValue primitive;
        if (!ForcePrimitive(primitive, Number))
            return m_payload.m_key != 0 ? 1 : 0;
        return primitive.ForceGetInteger();
    }
    default:
        return 0;
    }
}

double MJScriptValue::ForceGetNumber() const
{
    switch (m_type)
    {
    case Boolean:
        return m_payload.m_bool ? 1.0 : 0.0;
    case Number:
        return m_payload.m_number;
    case String:
        // strtod is more lenient than ToNumber: "12px" gives 12 here and NaN there.
        return GetString() != nullptr ? std::strtod(GetString(), nullptr) : 0.0;
    case Object:
    {
        MJScriptValue primitive;
        if (!ForcePrimitive(primitive, Number))
            return m_payload.m_key != 0 ? 1.0 : 0.0;
        return primitive.ForceGetNumber();
    }
    default:
        return 0;
    }
}

MJString MJScriptValue::ForceGetString() const
{
    switch (m_type)
    {
    case Boolean:
        return MJString(m_payload.m_bool ? "true" : "false");
    case Number:
        // Ten digits are used here and six in ToString, so one number can have two texts: 1234567
        // stays "1234567" here and becomes "1.23457e+006" there.
        return FormatNumber(m_payload.m_number, 10);
    case String:
        return MJString(GetString());
    case Object:
    {
        MJScriptValue primitive;
        if (!ForcePrimitive(primitive, String))
            return MJString("object");
        return primitive.ForceGetString();
    }
    default:
        return MJString();
    }
}

// The const counterpart of ObjectToPrimitive: the result goes into a separate value, and a missing
// object or a result that is not primitive is answered with false. The value must be an Object,
// because its payload is read as a key.
bool MJScriptValue::ForcePrimitive(MJScriptValue& primitive, Type hint) const
{
    MJScriptObject* object = FindObjectByKey(m_payload.m_key);
    if (object == nullptr)
        return false;
    MJScriptObject::Hold hold(object);
    object->DefaultValue(primitive, hint);
    return primitive.m_type != Object && primitive.m_type != Reference;
}

MJString MJScriptValue::FormatNumber(double value, int precision)
{
    char buffer[64];
    // A whole number with fewer digits than the precision is its digits in
    // %g, and loops turn counters into text all the time: no printf for it.
    static constexpr double ms_powers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                           1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    // With precision 6 this takes 999999 but not 1000000, which %g writes with an exponent. Zero
    // is left to printf so that negative zero keeps its sign. The bound on precision keeps the
    // index inside the table, and the bound on the value keeps the cast in range.
    if (precision > 0 && precision < 16 && value != 0 && std::fabs(value) < ms_powers[precision] &&
        std::trunc(value) == value)
    {
        // One byte of the buffer is held back because to_chars writes no closing zero.
        auto result =
            std::to_chars(buffer, buffer + sizeof buffer - 1, static_cast<long long>(value));
        *result.ptr = 0;
        return MJString(buffer);
    }
    std::snprintf(buffer, sizeof buffer, "%.*g", precision, value);
    std::string text = buffer;
    std::size_t e = text.find('e');
    if (e != std::string::npos && e + 2 <= text.size())
    {
        // Exponents are padded to at least three digits, counted after the "e" and its sign:
        // "1.23457e+06" has two and becomes "1.23457e+006".
        std::size_t digits = text.size() - (e + 2);
        if (digits < 3)
            text.insert(e + 2, 3 - digits, '0');
    }
    return MJString(text.c_str());
}

MJString MJScriptValue::NumberSourceForm(double value)
{
    // Infinity is written as a number too large for a double, which overflows to infinity when it
    // is read.
    if (std::isinf(value))
        return MJString(value > 0 ? "1e999" : "-1e999");
    // The usual six digits where they read back as the same number, more
    // where they do not.
    for (int precision = 6; precision < 17; ++precision)
    {
        MJString text = FormatNumber(value, precision);
        const char* begin = text;
        const char* end = begin + text.GetLength();
        double back = 0;
        auto result = std::from_chars(begin, end, back, std::chars_format::general);
        // The text must be consumed whole and give the same number. 0.1234567 becomes "0.123457"
        // with six digits and fails, then passes with seven.
        if (result.ec == std::errc() && result.ptr == end && back == value)
            return text;
    }
    // Seventeen significant digits identify every finite double, so this last form needs no check.
    return FormatNumber(value, 17);
}

// Writes the value as it would stand in script source, with texts quoted and escaped. An object or
// a reference has no such form and comes out as null.
MJString MJScriptValue::GetContantString() const
{
    switch (m_type)
    {
    case Undefined:
        return MJString("undefined");
    case Boolean:
        return MJString(m_payload.m_bool ? "true" : "false");
    case Number:
        return NumberSourceForm(m_payload.m_number);
    case String:
        break;
    default:
        return MJString("null");
    }
    static const char hex[] = "0123456789abcdef";
    std::string text = "\"";
    for (const char* p = GetString() ? GetString() : ""; *p; ++p)
    {
        unsigned char c = static_cast<unsigned char>(*p);
        // Bytes from 0x80 on are the text's own (UTF-8) characters and go
        // through as they are: an escape of one would read back as the
        // Windows-1252 character of that byte.
        if ((c >= 0x20 && c <= 0x7E && c != '"' && c != '\'' && c != '\\') || c >= 0x80)
        {
            text += static_cast<char>(c);
            continue;
        }
        // What arrives here needs a backslash, and the switch adds the rest: a short letter, the
        // quote or backslash itself, or "x" with two hexadecimal digits, so the byte 0x1F becomes
        // \x1f.
        text += '\\';
        switch (c)
        {
        case 0x08:
            text += 'b';
            break;
        case 0x09:
            text += 't';
            break;
        case 0x0A:
            text += 'n';
            break;
        case 0x0C:
            text += 'f';
            break;
        case 0x0D:
            text += 'r';
            break;
        case '"':
        case '\'':
        case '\\':
            text += static_cast<char>(c);
            break;
        default:
            text += 'x';
            text += hex[c >> 4];
            text += hex[c & 15];
            break;
        }
    }
    text += '"';
    return MJString(text.c_str());
}

// Picks the type from the text: true or false in any letter case, then a whole number, then a
// decimal one, and otherwise the text itself. A number must take up the whole text, so "12px"
// stays a text.
void MJScriptValue::ConvertFromString(const char* text)
{
    if (text == nullptr)
        text = "";
    MJString lower(text);
    lower.StrLower();
    if (lower == "true" || lower == "false")
    {
        SetBool(lower == "true");
        return;
    }
    char* end = nullptr;
    // strtol sets errno only on failure, so an ERANGE left by an earlier call would be mistaken
    // for an overflow here.
    errno = 0;
    long whole = std::strtol(text, &end, 10);
    // A whole number too large for a long is read as a double instead of
    // being clipped to the largest long.
    if (*end == 0 && errno != ERANGE)
    {
        SetNumber(static_cast<double>(whole));
        return;
    }
    double number = std::strtod(text, &end);
    if (*end == 0)
    {
        SetNumber(number);
        return;
    }
    SetString(text);
}

// Converts the operands in place until their types agree, so either may be changed; operator==
// passes copies for that reason. For true and "1", the first round turns true into 1, the second
// turns "1" into 1, and the numbers compare equal.
bool MJScriptValue::ECMAAbstractEquality(MJScriptValue& other)
{
    while (m_type != other.m_type)
    {
        Type a = m_type;
        Type b = other.m_type;
        if ((a == Null && b == Undefined) || (a == Undefined && b == Null))
            return true;
        if (a == Number && b == String)
            other.ToNumber();
        else if (a == String && b == Number)
            ToNumber();
        else if (a == Boolean)
            ToNumber();
        else if (b == Boolean)
            other.ToNumber();
        else if ((a == String || a == Number) && b == Object)
            other.ToPrimitive(Undefined);
        else if (a == Object && (b == String || b == Number))
            ToPrimitive(Undefined);
        else
            return false;
    }
    switch (m_type)
    {
    case Undefined:
    case Null:
        return true;
    case Number:
        // The plain comparison makes NaN unequal to itself and both zeros equal.
        return m_payload.m_number == other.m_payload.m_number;
    case String:
    {
        const char* x = GetString();
        const char* y = other.GetString();
        if (x == nullptr || y == nullptr)
            return x == y;
        return std::strcmp(x, y) == 0;
    }
    case Boolean:
        return m_payload.m_bool == other.m_payload.m_bool;
    case Object:
        // Two objects are equal only when they are the same object, whatever they contain.
        return m_payload.m_key == other.m_payload.m_key;
    default:
        return false;
    }
}

// Answers 1 for less, 0 for not less and -1 when a NaN leaves the two unordered. The operands are
// taken by value because the conversions change them.
int MJScriptValue::IsLess(MJScriptValue left, MJScriptValue right)
{
    left.ToPrimitive(Number);
    right.ToPrimitive(Number);
    if (left.m_type == String && right.m_type == String)
    {
        // A missing text compares as the empty one.
        const char* x = left.GetString() ? left.GetString() : "";
        const char* y = right.GetString() ? right.GetString() : "";
        // Two texts compare byte by byte, so "10" is less than "9". If just one side is a text,
        // both become numbers and the order is numeric.
        return std::strcmp(x, y) < 0 ? 1 : 0;
    }
    left.ToNumber();
    right.ToNumber();
    double x = left.m_payload.m_number;
    double y = right.m_payload.m_number;
    if (std::isnan(x) || std::isnan(y))
        return -1;
    return x < y ? 1 : 0;
}

void MJScriptValue::ECMACompare(const MJScriptValue& left, const MJScriptValue& right,
                                ECMAOperatorType type)
{
    int less = 0;
    bool invert = false;
    switch (type)
    {
    case LessThan:
        less = IsLess(left, right);
        break;
    case GreaterThan:
        less = IsLess(right, left);
        break;
    case LessThanEqual:
        // "Less or equal" is worked out as "right is not less than left". For 3 and 3 IsLess gives
        // 0, and the inversion makes that true.
        less = IsLess(right, left);
        invert = true;
        break;
    case GreaterThanEqual:
        less = IsLess(left, right);
        invert = true;
        break;
    default:
        break;
    }
    // The unordered answer has to be sorted out before the inversion, or a comparison with NaN
    // would come out true for <= and >=.
    SetBool(less >= 0 && ((less == 1) != invert));
}

bool MJScriptValue::operator==(const MJScriptValue& other) const
{
    MJScriptValue a(*this);
    MJScriptValue b(other);
    return a.ECMAAbstractEquality(b);
}

bool MJScriptValue::operator!=(const MJScriptValue& other) const
{
    return !(*this == other);
}

bool MJScriptValue::operator<(const MJScriptValue& other) const
{
    MJScriptValue result;
    result.ECMACompare(*this, other, LessThan);
    return result.ForceGetBool();
}

bool MJScriptValue::operator<=(const MJScriptValue& other) const
{
    MJScriptValue result;
    result.ECMACompare(*this, other, LessThanEqual);
    return result.ForceGetBool();
}

bool MJScriptValue::operator>(const MJScriptValue& other) const
{
    MJScriptValue result;
    result.ECMACompare(*this, other, GreaterThan);
    return result.ForceGetBool();
}

bool MJScriptValue::operator>=(const MJScriptValue& other) const
{
    MJScriptValue result;
    result.ECMACompare(*this, other, GreaterThanEqual);
    return result.ForceGetBool();
}

// A leading digit gets an underscore in front, and each byte other than a letter, digit, "_" or
// "$" becomes an underscore: "2nd-item" turns into "_2nd_item". The replacement works by bytes, so
// a two-byte UTF-8 character gives two underscores.
void MJScriptValue::ConvertToLegalIdentifier(MJString& name)
{
    std::string text = static_cast<const char*>(name);
    if (!text.empty() && IsDigitByte(text[0]))
        text.insert(text.begin(), '_');
    for (char& c : text)
        if (!IsLetterByte(c) && !IsDigitByte(c) && c != '_' && c != '$')
            c = '_';
    name = text.c_str();
}

// Tells whether identifier is what ConvertToLegalIdentifier would make of name, without building
// that text. The arguments are not interchangeable: the underscore stands for a replaced byte only
// in identifier.
bool MJScriptValue::CompareAsLegalIdentifier(const char* identifier, const char* name)
{
    if (identifier == nullptr)
        identifier = "";
    if (name == nullptr)
        name = "";
    // Steps over the underscore that was put before a leading digit, so "_2nd_item" and "2nd-item"
    // line up from the "2" on.
    if (identifier[0] != name[0] && IsDigitByte(name[0]) && identifier[0] == '_')
        ++identifier;
    for (;; ++identifier, ++name)
    {
        char i = *identifier;
        char n = *name;
        // Both must end at the same place; one being the start of the other is not a match.
        if (i == 0 || n == 0)
            return i == n;
        if (i == n)
            continue;
        if (i == '_' && !IsLetterByte(n) && !IsDigitByte(n) && n != '$')
            continue;
        return false;
    }
}

// The caller owns the copy and has to free it with delete[], as EmptyHeldValue does for owned
// names. Null stays null.
char* MJScriptValue::DuplicateString(const char* text)
{
    if (text == nullptr)
        return nullptr;
    std::size_t length = std::strlen(text);
    char* copy = new char[length + 1];
    std::memcpy(copy, text, length + 1);
    return copy;
}
