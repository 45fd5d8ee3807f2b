#pragma once
// The Date constructor (with parse and UTC), prototype and instances. A date
// is a time value: milliseconds since 1 January 1970 UTC, or NaN. The
// calendar arithmetic and the conversion to and from local time are static
// functions of the prototype.

#include "script/MJScriptStandardObject.h"

struct MJOSTimeZoneChange;

class MJScriptStandardDateConstructor : public MJScriptStandardConstructor
{
public:
    // The token record of ParseDate.
    struct ParseDateInfo
    {
        int m_type = 0;
        int m_start = 0;
        int m_length = 0;
        int m_value = 0;
    };
    enum TokenType
    {
        DayName = 0,
        Seconds = 1,
        Minutes = 2,
        Hours = 3,
        AmPm = 4,
        DayOfMonth = 5,
        MonthName = 6,
        Year = 7,
        NumberToken = 8,
        Colon = 9,
        Slash = 10,
        Minus = 11,
        Plus = 12,
        OffsetHours = 13,
        OffsetMinutes = 14,
        OffsetSign = 15,
        OtherPunctuation = 16,
        OtherWord = 17,
    };

    MJScriptStandardDateConstructor();

    MJScriptStatus Construct(MJScriptExecutionContext* context, MJScriptValue* arguments, int count,
                             const MJScriptValue& thisValue) override;
    // Date called as a function: the current time as text.
    MJScriptStatus Call(MJScriptExecutionContext* context, MJScriptValue* arguments, int count,
                        const MJScriptValue& thisValue) override;
    void SetupObject() override;

    static MJScriptStatus Parse(MJScriptExecutionContext* context, MJScriptValue* arguments,
                                int count, const MJScriptValue& thisValue);
    static MJScriptStatus UTC(MJScriptExecutionContext* context, MJScriptValue* arguments,
                              int count, const MJScriptValue& thisValue);

    // No argument: now; one: a time value or a text; more: local components.
    static double GetDateFromParameters(MJScriptValue* arguments, int count);
    // Reads the forms toString and toUTCString write, and many like them.
    static double ParseDate(const char* text);
    static void CheckStringType(const char* text, ParseDateInfo& info);
    static void CheckSeparatorType(const char* text, ParseDateInfo& info);
};

class MJScriptStandardDatePrototype : public MJScriptStandardPrototype
{
public:
    MJScriptStandardDatePrototype();

    int Class() override;
    // The prototype is itself a Date object, an invalid one.
    const MJScriptValue& Value() override;
    void SetupObject() override;

    static double GetThisTimeValue(const MJScriptValue& thisValue);
    // Stores the time value when the this value is a Date instance.
    static void SetThisTimeValue(const MJScriptValue& thisValue, double time);

    // Calendar arithmetic.
    static double Day(double t);
    static double TimeWithinDay(double t);
    static int DaysInYear(int year);
    static bool IsLeapYear(int year);
    static double DayFromYear(double year);
    static double TimeFromYear(double year);
    static double YearFromTime(double t);
    static int InLeapYear(double t);
    static double DayWithinYear(double t);
    static int DayWithinYear(int month, int date, bool leap);
    static double MonthFromTime(double t);
    static double DateFromTime(double t);
    static double WeekDay(double t);
    static double HourFromTime(double t);
    static double MinFromTime(double t);
    static double SecFromTime(double t);
    static double msFromTime(double t);
    static double MakeTime(double hour, double minute, double second, double millisecond);
    static double MakeDay(double year, double month, double date);
    static double MakeDate(double day, double time);
    static double TimeClip(double t);
    // Local time from the system's time-zone rules.
    static double LocalTZA();
    static double DaylightSavingTA(double t);
    static double TimeFromDaylightDay(double year, const MJOSTimeZoneChange& change);
    static double LocalTime(double t);
    static double UTC(double t);

#define MJSCRIPT_DATE_METHOD(name)                                                                 \
    static MJScriptStatus name(MJScriptExecutionContext* context, MJScriptValue* arguments,        \
                               int count, const MJScriptValue& thisValue)
    MJSCRIPT_DATE_METHOD(ToString);
    MJSCRIPT_DATE_METHOD(ValueOf);
    MJSCRIPT_DATE_METHOD(GetTime);
    MJSCRIPT_DATE_METHOD(GetFullYear);
    MJSCRIPT_DATE_METHOD(GetUTCFullYear);
    MJSCRIPT_DATE_METHOD(GetMonth);
    MJSCRIPT_DATE_METHOD(GetUTCMonth);
    MJSCRIPT_DATE_METHOD(GetDate);
    MJSCRIPT_DATE_METHOD(GetUTCDate);
    MJSCRIPT_DATE_METHOD(GetDay);
    MJSCRIPT_DATE_METHOD(GetUTCDay);
    MJSCRIPT_DATE_METHOD(GetHours);
    MJSCRIPT_DATE_METHOD(GetUTCHours);
    MJSCRIPT_DATE_METHOD(GetMinutes);
    MJSCRIPT_DATE_METHOD(GetUTCMinutes);
    MJSCRIPT_DATE_METHOD(GetSeconds);
    MJSCRIPT_DATE_METHOD(GetUTCSeconds);
    MJSCRIPT_DATE_METHOD(GetMilliseconds);
    MJSCRIPT_DATE_METHOD(GetUTCMilliseconds);
    MJSCRIPT_DATE_METHOD(GetTimezoneOffset);
    MJSCRIPT_DATE_METHOD(SetTime);
    MJSCRIPT_DATE_METHOD(SetMilliseconds);
    MJSCRIPT_DATE_METHOD(SetUTCMilliseconds);
    MJSCRIPT_DATE_METHOD(SetSeconds);
    MJSCRIPT_DATE_METHOD(SetUTCSeconds);
    MJSCRIPT_DATE_METHOD(SetMinutes);
    MJSCRIPT_DATE_METHOD(SetUTCMinutes);
    MJSCRIPT_DATE_METHOD(SetHours);
    MJSCRIPT_DATE_METHOD(SetUTCHours);
    MJSCRIPT_DATE_METHOD(SetDate);
    MJSCRIPT_DATE_METHOD(SetUTCDate);
    MJSCRIPT_DATE_METHOD(SetMonth);
    MJSCRIPT_DATE_METHOD(SetUTCMonth);
    MJSCRIPT_DATE_METHOD(SetFullYear);
    MJSCRIPT_DATE_METHOD(SetUTCFullYear);
    MJSCRIPT_DATE_METHOD(ToLocaleString);
    MJSCRIPT_DATE_METHOD(ToUTCString);
#undef MJSCRIPT_DATE_METHOD
};

class MJScriptStandardDateInstance : public MJScriptStandardInstance
{
public:
    explicit MJScriptStandardDateInstance(double time) : m_value(time) {}

    MJScriptObject* Prototype() override;
    int Class() override;
    const MJScriptValue& Value() override;
    // With no preferred type a date becomes its text.
    void DefaultValue(MJScriptValue& out, MJScriptValue::Type hint) override;
    void SetDate(double time) { m_value.SetNumber(time); }

private:
    MJScriptValue m_value;
};
