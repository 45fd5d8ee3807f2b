/*
 * Implements script dates on top of a single number: milliseconds since the start of 1970 in UTC,
 * held as a double, with NaN for an invalid date. Calendar functions split such a number into
 * year, month, day and time, and MakeDay, MakeTime and MakeDate put one together again. Getters
 * shift the value to local time if needed and extract one component; setters extract the parts,
 * replace some, rebuild, shift back to UTC and clip. The constructor obtains its first value from
 * the clock, a number, separate components or parsed text.
 */
#include "MJScriptStandardDate.h"

#include "platform/os/MJOSLocalTime.h"
#include "script/MJScriptEnvironment.h"
#include "script/MJScriptExecutionContext.h"

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>

namespace
{
constexpr double msPerDay = 86400000;
// The month tables describe a year of 365 days. Code that uses them corrects for 29 February
// itself, by one day from March (index 2) on.
const int kFirstDayOfMonth[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
const int kDayAfterMonth[12] = {31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
const int kDaysInMonth[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
const char* const kDayNames[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
const char* const kMonthNames[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                     "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

double NaN()
{
    return std::numeric_limits<double>::quiet_NaN();
}

// The remainder with the sign of the divisor.
double Modulo(double x, double y)
{
    double r = std::fmod(x, y);
    return r < 0 ? r + y : r;
}

// A component as a whole number for printing: NaN and huge values give 0.
int Whole(double value)
{
    // A double outside the range of int64_t has no defined conversion, so it is caught first. What
    // remains is reduced to its low 32 bits: 4294967301 gives 5.
    if (!std::isfinite(value) || std::fabs(value) >= 9223372036854775808.0)
        return 0;
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<int64_t>(std::trunc(value))));
}

using Proto = MJScriptStandardDatePrototype;

MJScriptStatus SetNumber(MJScriptExecutionContext* context, double number)
{
    context->SetReturnValue(MJScriptValue(number));
    return MJScriptStatus::Return;
}

// "Thu Jan 15 2004 10:30:05", with the suffix after it.
MJScriptStatus SetDateText(MJScriptExecutionContext* context, double t, const char* suffix)
{
    // NaN cannot index the name tables, so an invalid date takes entry 0 of both. Its other fields
    // print as zeros through Whole, and the text starts with "Sun Jan 0".
    int weekDay = std::isnan(t) ? 0 : Whole(Proto::WeekDay(t));
    int month = std::isnan(t) ? 0 : Whole(Proto::MonthFromTime(t));
    char text[96];
    std::snprintf(text, sizeof text, "%s %s %-2d %-4d %02d:%02d:%02d%s", kDayNames[weekDay],
                  kMonthNames[month], Whole(Proto::DateFromTime(t)),
                  std::isnan(t) ? 0 : Whole(Proto::YearFromTime(t)), Whole(Proto::HourFromTime(t)),
                  Whole(Proto::MinFromTime(t)), Whole(Proto::SecFromTime(t)), suffix);
    context->SetReturnValue(MJScriptValue(text, -1));
    return MJScriptStatus::Return;
}

// Gives argument number index as a double, or missing when the caller passed too few. The argument
// is converted in place, so the array entry is a number afterwards.
double ArgumentNumber(MJScriptValue* arguments, int count, int index, double missing)
{
    if (index >= count)
        return missing;
    arguments[index].ToNumber();
    return arguments[index].GetNumber();
}
} // namespace

// Calendar arithmetic

double Proto::Day(double t)
{
    // Rounds down and not toward zero, so that one millisecond before 1970 belongs to day -1.
    // TimeWithinDay then gives 86399999 for it, and the two always fit together.
    return std::floor(t / msPerDay);
}

double Proto::TimeWithinDay(double t)
{
    return Modulo(t, msPerDay);
}

bool Proto::IsLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int Proto::DaysInYear(int year)
{
    return IsLeapYear(year) ? 366 : 365;
}

double Proto::DayFromYear(double y)
{
    // Counts 365 days a year and adds the leap days passed since 1970. The offsets make a leap day
    // count only from the following year on. For 2004: 12410 + 8 - 1 + 1 = 12418 days. std::floor
    // keeps the count right for years before 1970 too.
    return 365 * (y - 1970) + std::floor((y - 1969) / 4) - std::floor((y - 1901) / 100) +
           std::floor((y - 1601) / 400);
}

double Proto::TimeFromYear(double y)
{
    return msPerDay * DayFromYear(y);
}

double Proto::YearFromTime(double t)
{
    // NaN or infinity would never settle the search below, so both give year 0. Callers that must
    // tell an invalid date apart test for NaN themselves.
    if (!std::isfinite(t))
        return 0;
    double lower, upper;
    // Brackets the year by assuming that all years are long, then that all are short; for negative
    // times the two swap roles. The year sought is at least lower and less than upper.
    if (t >= 0)
    {
        lower = std::floor(t / (366 * msPerDay)) + 1970;
        upper = std::floor(t / (365 * msPerDay)) + 1971;
    }
    else
    {
        lower = std::floor(t / (365 * msPerDay)) + 1970;
        upper = std::floor(t / (366 * msPerDay)) + 1971;
    }
    // Halves the bracket, keeping TimeFromYear(lower) <= t. For 1 January 2004, day 12418, it
    // starts as 2003 to 2005; the middle, 2004, starts exactly at t and becomes lower, and the
    // loop ends.
    while (upper - lower > 1)
    {
        double middle = std::trunc((lower + upper) / 2);
        if (TimeFromYear(middle) <= t)
            lower = middle;
        else
            upper = middle;
    }
    return lower;
}

int Proto::InLeapYear(double t)
{
    double year = YearFromTime(t);
    // Leap years repeat every 400 years, so the remainder gives the same answer and fits an int
    // whatever the size of the year.
    return IsLeapYear(static_cast<int>(Modulo(year, 400))) ? 1 : 0;
}

double Proto::DayWithinYear(double t)
{
    return Day(t) - DayFromYear(YearFromTime(t));
}

// The zero-based day of the year for a zero-based month and a one-based date. 1 March of a leap
// year is 59 + 1 - 1 + 1 = 60.
int Proto::DayWithinYear(int month, int date, bool leap)
{
    return kFirstDayOfMonth[month] + date - 1 + (leap && month >= 2 ? 1 : 0);
}

double Proto::MonthFromTime(double t)
{
    if (std::isnan(t))
        return NaN();
    int d = static_cast<int>(DayWithinYear(t));
    bool leap = InLeapYear(t) != 0;
    for (int m = 0; m < 12; ++m)
    {
        // From 29 February on, the day of a leap year is moved back by one to fit the table. Day
        // 59 (29 February) becomes 58 and stays in February; day 60 becomes 59 and falls in March.
        // Day 31, which is 1 February, needs no shift.
        int day = leap && d > 31 ? d - 1 : d;
        if (day < kDayAfterMonth[m])
            return m;
    }
    return 0;
}

double Proto::DateFromTime(double t)
{
    if (std::isnan(t))
        return NaN();
    int m = static_cast<int>(MonthFromTime(t));
    // Undoes the table offset, and in a leap year the extra day from March on. 1 March 2004 is day
    // 60, so 60 - 59 + 1 - 1 = 1.
    return DayWithinYear(t) - kFirstDayOfMonth[m] + 1 - (m >= 2 && InLeapYear(t) ? 1 : 0);
}

double Proto::WeekDay(double t)
{
    // Day 0, 1 January 1970, was a Thursday, which is index 4 when Sunday is 0.
    return Modulo(Day(t) + 4, 7);
}

double Proto::HourFromTime(double t)
{
    return Modulo(std::floor(t / 3600000), 24);
}

double Proto::MinFromTime(double t)
{
    return Modulo(std::floor(t / 60000), 60);
}

double Proto::SecFromTime(double t)
{
    return Modulo(std::floor(t / 1000), 60);
}

double Proto::msFromTime(double t)
{
    return Modulo(t, 1000);
}

// Components may lie outside their usual range and simply carry over: 90 minutes count as an hour
// and a half, and negative parts subtract. Fractions are cut off each part before the sum.
double Proto::MakeTime(double hour, double minute, double second, double millisecond)
{
    if (!std::isfinite(hour) || !std::isfinite(minute) || !std::isfinite(second) ||
        !std::isfinite(millisecond))
        return NaN();
    return std::trunc(hour) * 3600000 + std::trunc(minute) * 60000 + std::trunc(second) * 1000 +
           std::trunc(millisecond);
}

double Proto::MakeDay(double year, double month, double date)
{
    if (!std::isfinite(year) || !std::isfinite(month) || !std::isfinite(date))
        return NaN();
    year = std::trunc(year);
    month = std::trunc(month);
    date = std::trunc(date);
    // Moves surplus months into the year. Month 14 of 2003 becomes month 2 (March) of 2004, and
    // month -1 becomes December of the year before.
    double y = year + std::floor(month / 12);
    int mn = static_cast<int>(Modulo(month, 12));
    // Years far out of range make no valid date anyway.
    if (std::fabs(y) > 1e9)
        return NaN();
    bool leap = IsLeapYear(static_cast<int>(Modulo(y, 400)));
    // The date is not checked against the length of the month, so day 0 is the last day of the
    // previous month and 31 February runs on into March. The setters depend on this.
    return DayFromYear(y) + kFirstDayOfMonth[mn] + date - 1 + (leap && mn >= 2 ? 1 : 0);
}

double Proto::MakeDate(double day, double time)
{
    if (!std::isfinite(day) || !std::isfinite(time))
        return NaN();
    // The time may exceed one day or be negative; it then moves the result into a neighbouring
    // day.
    return day * msPerDay + time;
}

double Proto::TimeClip(double t)
{
    // The limit is 100 million days on either side of 1970, the range ECMAScript allows for a time
    // value.
    if (!std::isfinite(t) || std::fabs(t) > 8.64e15)
        return NaN();
    // Adding 0.0 turns the negative zero that std::trunc gives for -0.5 into plain zero.
    return std::trunc(t) + 0.0;
}

// Local time

double Proto::LocalTZA()
{
    // The platform reports the offset in seconds, and time values are in milliseconds.
    return static_cast<double>(MJOSLocalTime::GetTimeZone().m_standardOffset) * 1000;
}

// Gives midnight at the start of the day on which the zone changes over in the given year, or NaN
// if the month is not from 1 to 12.
double Proto::TimeFromDaylightDay(double year, const MJOSTimeZoneChange& change)
{
    int month = change.m_month - 1;
    if (month < 0 || month > 11)
        return NaN();
    // A change that names a year is a fixed date. Without one it is a recurring rule, where m_day
    // tells which occurrence of the weekday in the month is meant and 5 stands for the last.
    if (change.m_year != 0)
        return MakeDay(year, month, change.m_day) * msPerDay;
    int first = static_cast<int>(WeekDay(MakeDay(year, month, 1) * msPerDay));
    int day;
    if (change.m_day >= 5)
    {
        // The last such weekday lies in the final seven days, which start at n - 6. For the last
        // Sunday of October 2004, n is 31 and the 1st is a Friday (5), so 25 + Modulo(-29, 7) = 25
        // + 6 = 31.
        int n = kDaysInMonth[month] +
                (month == 1 && IsLeapYear(static_cast<int>(Modulo(year, 400))) ? 1 : 0);
        day = (n - 6) + static_cast<int>(Modulo(change.m_dayOfWeek - (n - 6) - first + 1, 7));
    }
    else
    {
        // Finds the first such weekday, then moves on by whole weeks. For the first Sunday of
        // April 2004 the 1st is a Thursday (4), so Modulo(-4, 7) + 7 - 6 = 4.
        day = static_cast<int>(Modulo(change.m_dayOfWeek - first, 7)) + 7 * change.m_day - 6;
    }
    return MakeDay(year, month, day) * msPerDay;
}

// The shift in milliseconds to add to standard time at t. It is 0 for a zone without daylight time
// and for an invalid date.
double Proto::DaylightSavingTA(double t)
{
    MJOSTimeZone zone = MJOSLocalTime::GetTimeZone();
    if (!zone.m_hasDaylight || std::isnan(t))
        return 0;
    double year = YearFromTime(t);
    double toStandard = TimeFromDaylightDay(year, zone.m_toStandard);
    double toDaylight = TimeFromDaylightDay(year, zone.m_toDaylight);
    bool daylight;
    // When the return to standard time comes later in the year, daylight time is the stretch
    // between the two changes. Otherwise it spans the new year, as in the southern hemisphere, and
    // covers both ends of the year. If both changes are NaN, the comparisons fail and the standard
    // bias applies.
    if (toStandard >= toDaylight)
        daylight = toDaylight <= t && t <= toStandard;
    else
        daylight = t < toStandard || t > toDaylight;
    // The biases are minutes to subtract from local time, hence the sign: a daylight bias of -60
    // adds 3600000 ms.
    return -(daylight ? zone.m_daylightBias : zone.m_standardBias) * 60000.0;
}

double Proto::LocalTime(double t)
{
    return t + LocalTZA() + DaylightSavingTA(t);
}

double Proto::UTC(double t)
{
    // The daylight rule is asked about t with the standard offset already removed, because
    // LocalTime asks it about a UTC time as well. Passing the local t would shift the changeover
    // by the whole zone offset.
    double tza = LocalTZA();
    return (t - tza) - DaylightSavingTA(t - tza);
}

// Constructor

MJScriptStandardDateConstructor::MJScriptStandardDateConstructor()
{
    AddBuiltInFunction("parse", &Parse);
    AddBuiltInFunction("UTC", &UTC);
}

// Works out a time value from the arguments without clipping it. With two or more arguments the
// components are taken as they stand, in no particular zone: Construct goes on to treat them as
// local time, UTC as universal time.
double MJScriptStandardDateConstructor::GetDateFromParameters(MJScriptValue* arguments, int count)
{
    if (count == 0)
        return std::floor(MJOSLocalTime::GetWallClockMilliseconds());
    if (count == 1)
    {
        // The argument is reduced to a primitive first, because the choice between parsing text
        // and taking a number depends on the type that comes out.
        arguments[0].ToPrimitive(MJScriptValue::Undefined);
        if (arguments[0].GetType() == MJScriptValue::String)
            return ParseDate(arguments[0].GetString());
        arguments[0].ToNumber();
        return arguments[0].GetNumber();
    }
    double parts[7];
    for (int k = 0; k < 7; ++k)
        parts[k] = ArgumentNumber(arguments, count, k, k == 2 ? 1 : 0);
    // Two-digit years belong to the 1900s, so 99 means 1999. NaN fails the test and ends up as an
    // invalid date in MakeDay.
    if (!std::isnan(parts[0]) && parts[0] >= 0 && parts[0] <= 99)
        parts[0] += 1900;
    return Proto::MakeDate(Proto::MakeDay(parts[0], parts[1], parts[2]),
                           Proto::MakeTime(parts[3], parts[4], parts[5], parts[6]));
}

MJScriptStatus MJScriptStandardDateConstructor::Construct(MJScriptExecutionContext* context,
                                                          MJScriptValue* arguments, int count,
                                                          const MJScriptValue&)
{
    double t = GetDateFromParameters(arguments, count);
    // Only separate components are local time. The clock, a number and parsed text already give
    // UTC, and converting those again would shift them by the zone offset.
    if (count >= 2)
        t = Proto::UTC(t);
    context->SetReturnValue(MJScriptValue(
        static_cast<MJScriptObject*>(new MJScriptStandardDateInstance(Proto::TimeClip(t)))));
    return MJScriptStatus::Return;
}

MJScriptStatus MJScriptStandardDateConstructor::Call(MJScriptExecutionContext* context,
                                                     MJScriptValue*, int, const MJScriptValue&)
{
    // Called without new, Date ignores its arguments and returns the current time as text. The
    // text shows no fractions, so the time is cut to a whole second.
    double now = std::floor(MJOSLocalTime::GetWallClockMilliseconds() / 1000) * 1000;
    MJScriptValue date(static_cast<MJScriptObject*>(new MJScriptStandardDateInstance(now)));
    return Proto::ToString(context, nullptr, 0, date);
}

void MJScriptStandardDateConstructor::SetupObject()
{
    SetupConstructor(MJScriptEnvironment::Get()->GetStandardDatePrototype());
    MJScriptStandardConstructor::SetupObject();
}

MJScriptStatus MJScriptStandardDateConstructor::Parse(MJScriptExecutionContext* context,
                                                      MJScriptValue* arguments, int count,
                                                      const MJScriptValue&)
{
    if (count == 0)
        return SetNumber(context, 0);
    arguments[0].ToString();
    return SetNumber(
        context, ParseDate(arguments[0].GetString() != nullptr ? arguments[0].GetString() : ""));
}

MJScriptStatus MJScriptStandardDateConstructor::UTC(MJScriptExecutionContext* context,
                                                    MJScriptValue* arguments, int count,
                                                    const MJScriptValue&)
{
    return SetNumber(context, Proto::TimeClip(GetDateFromParameters(arguments, count)));
}

// Classifies a word by its first letters, ignoring case, so "Mar" and "March" both give month 2.
// The value is the zero-based index of the name, or for AM and PM 0 and 1. The length tests keep
// the comparisons within the word.
void MJScriptStandardDateConstructor::CheckStringType(const char* text, ParseDateInfo& info)
{
    const char* word = text + info.m_start;
    info.m_type = OtherWord;
    if (info.m_length >= 3)
    {
        for (int k = 0; k < 7; ++k)
        {
            if (strncasecmp(word, kDayNames[k], 3) == 0)
            {
                info.m_type = DayName;
                info.m_value = k;
                return;
            }
        }
        for (int k = 0; k < 12; ++k)
        {
            if (strncasecmp(word, kMonthNames[k], 3) == 0)
            {
                info.m_type = MonthName;
                info.m_value = k;
                return;
            }
        }
    }
    if (info.m_length >= 2)
    {
        if (strncasecmp(word, "AM", 2) == 0 || strncasecmp(word, "PM", 2) == 0)
        {
            info.m_type = AmPm;
            info.m_value = std::toupper(static_cast<unsigned char>(word[0])) == 'P' ? 1 : 0;
        }
    }
}

void MJScriptStandardDateConstructor::CheckSeparatorType(const char* text, ParseDateInfo& info)
{
    info.m_type = OtherPunctuation;
    // A run of several punctuation characters never counts as a separator. ParseDate drops it,
    // just as it drops a single comma.
    if (info.m_length != 1)
        return;
    switch (text[info.m_start])
    {
    case ':':
        info.m_type = Colon;
        break;
    case '/':
    case '\\':
        info.m_type = Slash;
        break;
    case '-':
        info.m_type = Minus;
        break;
    case '+':
        info.m_type = Plus;
        break;
    default:
        break;
    }
}

// Reads a date in two stages: it cuts the text into tokens, then looks for times, offsets and a
// month name among them. "Thu Jan 15 2004 10:30:05" gives day 15, year 2004 and the time, taken as
// local. The result is UTC and not yet clipped.
double MJScriptStandardDateConstructor::ParseDate(const char* text)
{
    auto isAlpha = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    std::vector<ParseDateInfo> tokens;
    int at = 0;
    while (text[at] != 0)
    {
        // Text that goes on after the twentieth token is given up, with 0 as the result.
        if (tokens.size() == 20)
            return 0;
        ParseDateInfo info;
        info.m_start = at;
        char c = text[at];
        if (isAlpha(c))
        {
            while (isAlpha(text[at]))
                ++at;
            info.m_length = at - info.m_start;
            CheckStringType(text, info);
        }
        else if (isDigit(c))
        {
            long value = 0;
            while (isDigit(text[at]))
            {
                // Saturates rather than overflowing on a long run of digits.
                if (value < 100000000)
                    value = value * 10 + (text[at] - '0');
                ++at;
            }
            info.m_type = NumberToken;
            info.m_length = at - info.m_start;
            info.m_value = static_cast<int>(value);
        }
        else if (c == ' ')
        {
            ++at;
            continue;
        }
        else
        {
            while (text[at] != 0 && !isAlpha(text[at]) && !isDigit(text[at]) && text[at] != ' ')
                ++at;
            info.m_length = at - info.m_start;
            CheckSeparatorType(text, info);
            if (info.m_type == OtherPunctuation)
                continue;
        }
        tokens.push_back(info);
    }

    int count = static_cast<int>(tokens.size());
    // Out-of-range positions simply do not match, so the passes below may look at neighbours
    // without checking bounds.
    auto is = [&](int i, int type) { return i >= 0 && i < count && tokens[i].m_type == type; };
    double year = 0, month = 0, day = 0, hours = 0, minutes = 0, seconds = 0;
    bool hasOffset = false;
    double offset = 0;
    for (int i = 0; i < count - 2;)
    {
        if (!(is(i, NumberToken) && is(i + 1, Colon) && is(i + 2, NumberToken)))
        {
            ++i;
            continue;
        }
        // A sign directly before the pair makes it a zone offset and not a time of day. "+5:30"
        // becomes (300 + 30) * 60000 = 19800000 ms.
        if (i > 0 && (is(i - 1, Plus) || is(i - 1, Minus)))
        {
            offset = (tokens[i].m_value * 60.0 + tokens[i + 2].m_value) * 60000;
            if (is(i - 1, Minus))
                offset = -offset;
            hasOffset = true;
            // Used tokens get a new type so that the month search below, which accepts only
            // NumberToken, cannot take them for a day or a year.
            tokens[i - 1].m_type = OffsetSign;
            tokens[i].m_type = OffsetHours;
            tokens[i + 2].m_type = OffsetMinutes;
            i += 3;
            continue;
        }
        hours = tokens[i].m_value;
        minutes = tokens[i + 2].m_value;
        tokens[i].m_type = Hours;
        tokens[i + 2].m_type = Minutes;
        i += 3;
        // Seconds are optional, and i now stands just past the minutes, where a second colon would
        // be.
        if (is(i, Colon) && is(i + 1, NumberToken))
        {
            seconds = tokens[i + 1].m_value;
            tokens[i + 1].m_type = Seconds;
            i += 2;
        }
        if (is(i, AmPm))
        {
            hours += 12 * tokens[i].m_value;
            ++i;
        }
    }
    // Only the first month name counts. The day is the number just before it or, failing that,
    // just after it, and the year is the number that follows: both "15 Jan 2004" and "Jan 15 2004"
    // are understood.
    for (int i = 0; i < count; ++i)
    {
        if (!is(i, MonthName))
            continue;
        month = tokens[i].m_value;
        // If the day stands before the month, the year comes right after the name; otherwise next
        // moves past the day.
        int next = i + 1;
        if (is(i - 1, NumberToken))
        {
            day = tokens[i - 1].m_value;
        }
        else if (is(i + 1, NumberToken))
        {
            day = tokens[i + 1].m_value;
            next = i + 2;
        }
        if (is(next, NumberToken))
            year = tokens[next].m_value;
        break;
    }
    if (year >= 0 && year <= 99)
        year += 1900;
    double t = Proto::MakeDate(Proto::MakeDay(year, month, day),
                               Proto::MakeTime(hours, minutes, seconds, 0));
    // An offset in the text says how far its clock is ahead of UTC, so it is subtracted and the
    // machine's own zone plays no part. Without one the text is local time.
    return hasOffset ? t - offset : Proto::UTC(t);
}

// Prototype

MJScriptStandardDatePrototype::MJScriptStandardDatePrototype()
{
    AddBuiltInFunction("toString", &ToString);
    AddBuiltInFunction("valueOf", &ValueOf);
    AddBuiltInFunction("getTime", &GetTime);
    AddBuiltInFunction("getFullYear", &GetFullYear);
    AddBuiltInFunction("getUTCFullYear", &GetUTCFullYear);
    AddBuiltInFunction("getMonth", &GetMonth);
    AddBuiltInFunction("getUTCMonth", &GetUTCMonth);
    AddBuiltInFunction("getDate", &GetDate);
    AddBuiltInFunction("getUTCDate", &GetUTCDate);
    AddBuiltInFunction("getDay", &GetDay);
    AddBuiltInFunction("getUTCDay", &GetUTCDay);
    AddBuiltInFunction("getHours", &GetHours);
    AddBuiltInFunction("getUTCHours", &GetUTCHours);
    AddBuiltInFunction("getMinutes", &GetMinutes);
    AddBuiltInFunction("getUTCMinutes", &GetUTCMinutes);
    AddBuiltInFunction("getSeconds", &GetSeconds);
    AddBuiltInFunction("getUTCSeconds", &GetUTCSeconds);
    AddBuiltInFunction("getMilliseconds", &GetMilliseconds);
    AddBuiltInFunction("getUTCMilliseconds", &GetUTCMilliseconds);
    AddBuiltInFunction("getTimezoneOffset", &GetTimezoneOffset);
    AddBuiltInFunction("setTime", &SetTime);
    AddBuiltInFunction("setMilliseconds", &SetMilliseconds);
    AddBuiltInFunction("setUTCMilliseconds", &SetUTCMilliseconds);
    AddBuiltInFunction("setSeconds", &SetSeconds);
    AddBuiltInFunction("setUTCSeconds", &SetUTCSeconds);
    AddBuiltInFunction("setMinutes", &SetMinutes);
    AddBuiltInFunction("setUTCMinutes", &SetUTCMinutes);
    AddBuiltInFunction("setHours", &SetHours);
    AddBuiltInFunction("setUTCHours", &SetUTCHours);
    AddBuiltInFunction("setDate", &SetDate);
    AddBuiltInFunction("setUTCDate", &SetUTCDate);
    AddBuiltInFunction("setMonth", &SetMonth);
    AddBuiltInFunction("setUTCMonth", &SetUTCMonth);
    AddBuiltInFunction("setFullYear", &SetFullYear);
    AddBuiltInFunction("setUTCFullYear", &SetUTCFullYear);
    AddBuiltInFunction("toLocaleString", &ToLocaleString);
    AddBuiltInFunction("toUTCString", &ToUTCString);
    // Both names lead to the same function, so their output cannot differ.
    AddBuiltInFunction("toGMTString", &ToUTCString);
}

int Proto::Class()
{
    return StandardDate;
}

const MJScriptValue& Proto::Value()
{
    // The prototype counts as a Date whose time value is NaN, so getters applied to it return NaN.
    static const MJScriptValue invalid(NaN());
    return invalid;
}

void Proto::SetupObject()
{
    SetupPrototype(MJScriptEnvironment::Get()->GetStandardDateConstructor());
    MJScriptStandardPrototype::SetupObject();
}

namespace
{
// Checks that a method has been applied to a Date and throws NotADate for an object of another
// class. The prototype passes too, because it reports the same class.
MJScriptObject* DateObject(const MJScriptValue& thisValue)
{
    MJScriptObject* object = thisValue.GetObject();
    if (object->Class() != MJScriptObject::StandardDate)
        MJScriptRuntimeException::Throw(MJScriptRuntimeException::NotADate);
    return object;
}

// A getter: NaN for an invalid date, else the component of local time or of
// the time value itself.
MJScriptStatus Component(MJScriptExecutionContext* context, const MJScriptValue& thisValue,
                         bool local, double (*component)(double))
{
    double t = Proto::GetThisTimeValue(thisValue);
    if (std::isnan(t))
        return SetNumber(context, NaN());
    return SetNumber(context, component(local ? Proto::LocalTime(t) : t));
}

// What a setter builds from x (local time or the time value) and its
// arguments, before the conversion to UTC and the clip.
using Builder = double (*)(double x, MJScriptValue* arguments, int count);

MJScriptStatus Setter(MJScriptExecutionContext* context, MJScriptValue* arguments, int count,
                      const MJScriptValue& thisValue, bool local, Builder build)
{
    // The object is checked and read before the builder converts any argument, so a call on
    // something other than a Date throws with the arguments untouched.
    double t = Proto::GetThisTimeValue(thisValue);
    double x = local ? Proto::LocalTime(t) : t;
    double value = build(x, arguments, count);
    // A builder that was given local time also returns local time, so the way back has to mirror
    // the way in.
    if (local)
        value = Proto::UTC(value);
    value = Proto::TimeClip(value);
    Proto::SetThisTimeValue(thisValue, value);
    return SetNumber(context, value);
}

// The builders share a pattern: parts not passed keep their value from x, but a missing first
// argument is NaN and makes the date invalid. Values out of range carry over, so 1500 milliseconds
// move on to the next second.
double BuildMilliseconds(double x, MJScriptValue* a, int n)
{
    return Proto::MakeDate(Proto::Day(x),
                           Proto::MakeTime(Proto::HourFromTime(x), Proto::MinFromTime(x),
                                           Proto::SecFromTime(x), ArgumentNumber(a, n, 0, NaN())));
}

double BuildSeconds(double x, MJScriptValue* a, int n)
{
    // Separate statements convert the arguments from left to right; C++ does not fix that order
    // for the arguments of a single call.
    double seconds = ArgumentNumber(a, n, 0, NaN());
    double ms = ArgumentNumber(a, n, 1, Proto::msFromTime(x));
    return Proto::MakeDate(
        Proto::Day(x), Proto::MakeTime(Proto::HourFromTime(x), Proto::MinFromTime(x), seconds, ms));
}

double BuildMinutes(double x, MJScriptValue* a, int n)
{
    double minutes = ArgumentNumber(a, n, 0, NaN());
    double seconds = ArgumentNumber(a, n, 1, Proto::SecFromTime(x));
    double ms = ArgumentNumber(a, n, 2, Proto::msFromTime(x));
    return Proto::MakeDate(Proto::Day(x),
                           Proto::MakeTime(Proto::HourFromTime(x), minutes, seconds, ms));
}

double BuildHours(double x, MJScriptValue* a, int n)
{
    double hours = ArgumentNumber(a, n, 0, NaN());
    double minutes = ArgumentNumber(a, n, 1, Proto::MinFromTime(x));
    double seconds = ArgumentNumber(a, n, 2, Proto::SecFromTime(x));
    double ms = ArgumentNumber(a, n, 3, Proto::msFromTime(x));
    return Proto::MakeDate(Proto::Day(x), Proto::MakeTime(hours, minutes, seconds, ms));
}

double BuildDate(double x, MJScriptValue* a, int n)
{
    double date = ArgumentNumber(a, n, 0, NaN());
    return Proto::MakeDate(Proto::MakeDay(Proto::YearFromTime(x), Proto::MonthFromTime(x), date),
                           Proto::TimeWithinDay(x));
}

// The current date is kept if none is passed, and may run past the end of a shorter month: 31
// January 2003 set to month 1 gives 3 March.
double BuildMonth(double x, MJScriptValue* a, int n)
{
    double month = ArgumentNumber(a, n, 0, NaN());
    double date = ArgumentNumber(a, n, 1, Proto::DateFromTime(x));
    return Proto::MakeDate(Proto::MakeDay(Proto::YearFromTime(x), month, date),
                           Proto::TimeWithinDay(x));
}

// The year is taken literally, without the 1900 that the constructor adds to 0 to 99. 29 February
// 2004 set to 2005 becomes 1 March.
double BuildFullYear(double x, MJScriptValue* a, int n)
{
    double year = ArgumentNumber(a, n, 0, NaN());
    double month = ArgumentNumber(a, n, 1, Proto::MonthFromTime(x));
    double date = ArgumentNumber(a, n, 2, Proto::DateFromTime(x));
    return Proto::MakeDate(Proto::MakeDay(year, month, date), Proto::TimeWithinDay(x));
}
} // namespace

double Proto::GetThisTimeValue(const MJScriptValue& thisValue)
{
    return DateObject(thisValue)->Value().ForceGetNumber();
}

void Proto::SetThisTimeValue(const MJScriptValue& thisValue, double time)
{
    // The prototype passes DateObject but is not an instance, so the cast gives null and its value
    // stays as it is.
    if (auto* date = dynamic_cast<MJScriptStandardDateInstance*>(DateObject(thisValue)))
        date->SetDate(time);
}

#define MJSCRIPT_DATE_DEFINITION(name)                                                             \
    MJScriptStatus Proto::name(MJScriptExecutionContext* context, MJScriptValue* arguments,        \
                               int count, const MJScriptValue& thisValue)
// Expands to a member function, so the component name is looked up in the class first and needs no
// qualifier. The flag selects local time (true) or UTC (false).
#define MJSCRIPT_DATE_GETTER(name, local, component)                                               \
    MJSCRIPT_DATE_DEFINITION(name)                                                                 \
    {                                                                                              \
        (void)arguments;                                                                           \
        (void)count;                                                                               \
        return Component(context, thisValue, local, &component);                                   \
    }
#define MJSCRIPT_DATE_SETTER(name, local, builder)                                                 \
    MJSCRIPT_DATE_DEFINITION(name)                                                                 \
    {                                                                                              \
        return Setter(context, arguments, count, thisValue, local, &builder);                      \
    }

MJSCRIPT_DATE_DEFINITION(ToString)
{
    (void)arguments;
    (void)count;
    // An invalid date needs no special case: NaN passes through LocalTime, and SetDateText prints
    // its placeholder.
    return SetDateText(context, LocalTime(GetThisTimeValue(thisValue)), "");
}

MJSCRIPT_DATE_DEFINITION(ToLocaleString)
{
    return ToString(context, arguments, count, thisValue);
}

MJSCRIPT_DATE_DEFINITION(ToUTCString)
{
    (void)arguments;
    (void)count;
    return SetDateText(context, GetThisTimeValue(thisValue), " +0:00");
}

MJSCRIPT_DATE_DEFINITION(ValueOf)
{
    (void)arguments;
    (void)count;
    context->SetReturnValue(DateObject(thisValue)->Value());
    return MJScriptStatus::Return;
}

MJSCRIPT_DATE_DEFINITION(GetTime)
{
    return ValueOf(context, arguments, count, thisValue);
}

MJSCRIPT_DATE_GETTER(GetFullYear, true, YearFromTime)
MJSCRIPT_DATE_GETTER(GetUTCFullYear, false, YearFromTime)
MJSCRIPT_DATE_GETTER(GetMonth, true, MonthFromTime)
MJSCRIPT_DATE_GETTER(GetUTCMonth, false, MonthFromTime)
MJSCRIPT_DATE_GETTER(GetDate, true, DateFromTime)
MJSCRIPT_DATE_GETTER(GetUTCDate, false, DateFromTime)
MJSCRIPT_DATE_GETTER(GetDay, true, WeekDay)
MJSCRIPT_DATE_GETTER(GetUTCDay, false, WeekDay)
MJSCRIPT_DATE_GETTER(GetHours, true, HourFromTime)
MJSCRIPT_DATE_GETTER(GetUTCHours, false, HourFromTime)
MJSCRIPT_DATE_GETTER(GetMinutes, true, MinFromTime)
MJSCRIPT_DATE_GETTER(GetUTCMinutes, false, MinFromTime)
MJSCRIPT_DATE_GETTER(GetSeconds, true, SecFromTime)
MJSCRIPT_DATE_GETTER(GetUTCSeconds, false, SecFromTime)
MJSCRIPT_DATE_GETTER(GetMilliseconds, true, msFromTime)
MJSCRIPT_DATE_GETTER(GetUTCMilliseconds, false, msFromTime)

MJSCRIPT_DATE_DEFINITION(GetTimezoneOffset)
{
    (void)arguments;
    (void)count;
    double t = GetThisTimeValue(thisValue);
    if (std::isnan(t))
        return SetNumber(context, NaN());
    // UTC minus local time in minutes, so zones east of Greenwich are negative: one hour ahead
    // gives -60.
    return SetNumber(context, (t - LocalTime(t)) / 60000);
}

MJSCRIPT_DATE_DEFINITION(SetTime)
{
    // The argument is a time value already, so nothing is converted from local time. A call
    // without an argument makes the date invalid.
    double value = TimeClip(ArgumentNumber(arguments, count, 0, NaN()));
    SetThisTimeValue(thisValue, value);
    return SetNumber(context, value);
}

MJSCRIPT_DATE_SETTER(SetMilliseconds, true, BuildMilliseconds)
MJSCRIPT_DATE_SETTER(SetUTCMilliseconds, false, BuildMilliseconds)
MJSCRIPT_DATE_SETTER(SetSeconds, true, BuildSeconds)
MJSCRIPT_DATE_SETTER(SetUTCSeconds, false, BuildSeconds)
MJSCRIPT_DATE_SETTER(SetMinutes, true, BuildMinutes)
MJSCRIPT_DATE_SETTER(SetUTCMinutes, false, BuildMinutes)
MJSCRIPT_DATE_SETTER(SetHours, true, BuildHours)
MJSCRIPT_DATE_SETTER(SetUTCHours, false, BuildHours)
MJSCRIPT_DATE_SETTER(SetDate, true, BuildDate)
MJSCRIPT_DATE_SETTER(SetUTCDate, false, BuildDate)
MJSCRIPT_DATE_SETTER(SetMonth, true, BuildMonth)
MJSCRIPT_DATE_SETTER(SetUTCMonth, false, BuildMonth)
MJSCRIPT_DATE_SETTER(SetFullYear, true, BuildFullYear)
MJSCRIPT_DATE_SETTER(SetUTCFullYear, false, BuildFullYear)

// Instances

MJScriptObject* MJScriptStandardDateInstance::Prototype()
{
    // Without an environment the instance has no prototype to offer.
    MJScriptEnvironment* environment = MJScriptEnvironment::Get();
    return environment != nullptr ? environment->GetStandardDatePrototype() : nullptr;
}

int MJScriptStandardDateInstance::Class()
{
    return StandardDate;
}

const MJScriptValue& MJScriptStandardDateInstance::Value()
{
    return m_value;
}

// When no type is asked for, a date prefers text where other objects follow the base class. An
// explicit hint is passed on unchanged.
void MJScriptStandardDateInstance::DefaultValue(MJScriptValue& out, MJScriptValue::Type hint)
{
    MJScriptStandardInstance::DefaultValue(
        out, hint == MJScriptValue::Undefined ? MJScriptValue::String : hint);
}
