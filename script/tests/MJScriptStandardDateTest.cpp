// The Date object: calendar arithmetic, local time under fixed zone rules,
// the string forms and the parser that reads them back.

#include "script/MJScriptStandardDate.h"
#include "platform/os/MJOSLocalTime.h"
#include "script/tests/MJScriptCaseTable.h"

#include <cmath>

using MJScriptTesting::RunCases;
using Date = MJScriptStandardDatePrototype;

namespace
{
constexpr double msPerDay = 86400000;

// Fixed zone rules (and a fixed wall clock) for the length of a test.
class Zone
{
public:
    // The wall clock is pinned to time value 0, so a date built from the current time is the start
    // of 1970 in UTC.
    explicit Zone(const char* rule)
    {
        MJOSLocalTime::SetTestRule(rule);
        MJOSLocalTime::SetTestWallClock(0);
    }
    // Both settings are process-wide, so they are put back here even when a failed assertion
    // leaves the test early. They return to the system's rules, not to those of an enclosing Zone,
    // so two Zone objects must not overlap.
    ~Zone()
    {
        MJOSLocalTime::UseSystemRules();
        MJOSLocalTime::UseRealWallClock();
    }
};

// These are POSIX zone rules. M3.5.0/1 means month 3, last week, Sunday, at 01:00, and a change
// without a time happens at 02:00. The offset counts westward, so CET-1 lies one hour east of UTC.
const char* const kBritain = "GMT0BST,M3.5.0/1,M10.5.0";
const char* const kCentralEurope = "CET-1CEST,M3.5.0,M10.5.0/3";
} // namespace

// Months count from 0 and weekdays from Sunday as 0. Negative times must round down, not toward
// zero: -1 is the last millisecond of 31 December 1969, a Wednesday. The rows also cover the leap
// day of 2000, a century year divisible by 400, and both ends of the range, 100 million days
// either side of 1970.
TEST(MJScriptStandardDateTest, CalendarOfTimeValues)
{
    struct Row
    {
        double m_time;
        double m_year, m_month, m_date, m_hour, m_minute, m_second, m_ms, m_weekDay;
    } rows[] = {
        {-1, 1969, 11, 31, 23, 59, 59, 999, 3},
        {-msPerDay * 366, 1968, 11, 31, 0, 0, 0, 0, 2},
        {0, 1970, 0, 1, 0, 0, 0, 0, 4},
        // 29 February 2004 12:34:56.789
        {1078058096789, 2004, 1, 29, 12, 34, 56, 789, 0},
        {951782400000, 2000, 1, 29, 0, 0, 0, 0, 2},
        {-2208988800001, 1899, 11, 31, 23, 59, 59, 999, 0},
        {8.64e15, 275760, 8, 13, 0, 0, 0, 0, 6},
        {-8.64e15, -271821, 3, 20, 0, 0, 0, 0, 2},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.m_time);
        EXPECT_EQ(Date::YearFromTime(row.m_time), row.m_year);
        EXPECT_EQ(Date::MonthFromTime(row.m_time), row.m_month);
        EXPECT_EQ(Date::DateFromTime(row.m_time), row.m_date);
        EXPECT_EQ(Date::HourFromTime(row.m_time), row.m_hour);
        EXPECT_EQ(Date::MinFromTime(row.m_time), row.m_minute);
        EXPECT_EQ(Date::SecFromTime(row.m_time), row.m_second);
        EXPECT_EQ(Date::msFromTime(row.m_time), row.m_ms);
        EXPECT_EQ(Date::WeekDay(row.m_time), row.m_weekDay);
    }
    // The year of NaN is 0, while the other fields stay NaN. A caller that wants NaN for the year
    // has to test the time value itself.
    double nan = std::nan("");
    EXPECT_EQ(Date::YearFromTime(nan), 0);
    for (double value : {Date::MonthFromTime(nan), Date::DateFromTime(nan), Date::WeekDay(nan),
                         Date::HourFromTime(nan), Date::msFromTime(nan), Date::Day(nan)})
        EXPECT_TRUE(std::isnan(value));
}

// MakeDay returns a day number, not milliseconds, so it is multiplied by msPerDay before a field
// is read from it. Months outside 0 to 11 carry into the year: month 14 of 2004 is month 2 of
// 2005, and month -1 is December 2003. Date 0 is the last day of the month before. Fractions are
// cut off before any of this.
TEST(MJScriptStandardDateTest, MakeDayMakeTimeAndTimeClip)
{
    const double march2004 = Date::MakeDay(2004, 2, 1);
    EXPECT_EQ(march2004, Date::MakeDay(2004, 1, 29) + 1);
    EXPECT_EQ(Date::DateFromTime(Date::MakeDay(2004, 1, 29) * msPerDay), 29);
    EXPECT_EQ(Date::MakeDay(2004, 14, 1), Date::MakeDay(2005, 2, 1));
    EXPECT_EQ(Date::MakeDay(2004, -1, 1), Date::MakeDay(2003, 11, 1));
    EXPECT_EQ(Date::MakeDay(1900, 0, 0), Date::MakeDay(1899, 11, 31));
    EXPECT_EQ(Date::MakeDay(1970, 0, 1), 0);
    EXPECT_EQ(Date::MakeDay(2004.9, 0.5, 1.7), Date::MakeDay(2004, 0, 1));
    EXPECT_TRUE(std::isnan(Date::MakeDay(INFINITY, 0, 1)));
    // 3600000 + 120000 + 3000 + 4, with the fraction of the milliseconds dropped.
    EXPECT_EQ(Date::MakeTime(1, 2, 3, 4.9), 3723004);
    EXPECT_TRUE(std::isnan(Date::MakeTime(1, NAN, 0, 0)));
    EXPECT_TRUE(std::isnan(Date::MakeDate(NAN, 0)));
    EXPECT_EQ(Date::TimeClip(8.64e15), 8.64e15);
    // 8.64e15 is still below 2 to the power 53, so adding 1 gives a distinct double just past the
    // limit.
    EXPECT_TRUE(std::isnan(Date::TimeClip(8.64e15 + 1)));
    EXPECT_EQ(Date::TimeClip(-1.5), -1);
    EXPECT_TRUE(std::isnan(Date::TimeClip(INFINITY)));
}

// Week 5 of a rule means the last such weekday, whether the month has four or five. March 2006 has
// only four Sundays, so the change falls on the 26th, while October 2006 has a fifth on the 29th.
TEST(MJScriptStandardDateTest, DaylightSavingChangesUnderFixedRules)
{
    auto dayOf = [](double t)
    {
        return std::to_string(static_cast<int>(Date::MonthFromTime(t)) + 1) + "/" +
               std::to_string(static_cast<int>(Date::DateFromTime(t)));
    };
    Zone zone(kBritain);
    // The rules are read after the Zone is set up, since they describe the zone in force at the
    // time of the call.
    MJOSTimeZone rules = MJOSLocalTime::GetTimeZone();
    EXPECT_EQ(dayOf(Date::TimeFromDaylightDay(2006, rules.m_toDaylight)), "3/26");
    EXPECT_EQ(dayOf(Date::TimeFromDaylightDay(2006, rules.m_toStandard)), "10/29");
    EXPECT_EQ(dayOf(Date::TimeFromDaylightDay(2004, rules.m_toStandard)), "10/31");
    // A first field of 0 makes the change recur each year, and the last field then picks which
    // such weekday of the month is meant.
    MJOSTimeZoneChange firstSundayOfApril{0, 4, 0, 1};
    EXPECT_EQ(dayOf(Date::TimeFromDaylightDay(2006, firstSundayOfApril)), "4/2");
    MJOSTimeZoneChange lastSundayOfFebruary2004{0, 2, 0, 5};
    EXPECT_EQ(dayOf(Date::TimeFromDaylightDay(2004, lastSundayOfFebruary2004)), "2/29");
    // With a year in the first field, the last field is a plain day of the month instead of a
    // week.
    MJOSTimeZoneChange fixedDay{2006, 7, 0, 14};
    EXPECT_EQ(dayOf(Date::TimeFromDaylightDay(2006, fixedDay)), "7/14");

    // Month index 6 is July and 0 is January. The names follow the northern seasons, and the
    // southern zone below reverses which of them has daylight time.
    double summer = Date::MakeDate(Date::MakeDay(2006, 6, 1), 0);
    double winter = Date::MakeDate(Date::MakeDay(2006, 0, 1), 0);
    EXPECT_EQ(Date::DaylightSavingTA(summer), 3600000);
    EXPECT_EQ(Date::DaylightSavingTA(winter), 0);
    EXPECT_EQ(Date::LocalTZA(), 0);
    EXPECT_EQ(Date::UTC(Date::LocalTime(summer)), summer);

    // A southern zone: daylight time around the turn of the year.
    MJOSLocalTime::SetTestRule("AEST-10AEDT,M10.1.0,M4.1.0/3");
    // Here daylight time starts in October and ends in April, so its span wraps around the new
    // year. A check that only looks between a start and a later end within one year would miss
    // January.
    EXPECT_EQ(Date::LocalTZA(), 10 * 3600000.0);
    EXPECT_EQ(Date::DaylightSavingTA(winter), 3600000);
    EXPECT_EQ(Date::DaylightSavingTA(summer), 0);

    // A rule without changes must give no daylight offset for any of these times, including one
    // before 1970 and the last valid one.
    MJOSLocalTime::SetTestRule("JST-9");
    for (double t : {summer, winter, -1.0, 8.64e15})
        EXPECT_EQ(Date::DaylightSavingTA(t), 0);
}

// Under UTC0 the local and UTC fields agree. A year of 99 is taken as 1999. Date called without
// new ignores its arguments and returns the text of the pinned clock. An invalid date has NaN for
// its getters but still prints, with zero fields. Calling setTime on the prototype returns 5 yet
// leaves the prototype's own value NaN.
TEST(MJScriptStandardDateTest, ConstructionAndGetters)
{
    Zone zone("UTC0");
    RunCases({
        {"var d = new Date(2004, 0); trace(d.getFullYear()); trace(d.getMonth()); "
         "trace(d.getDate()); trace(d.getHours()); trace(new Date(99, 11, 31).getFullYear());",
         {"2004", "0", "1", "0", "1999"}},
        {"var d = new Date(2004, 14, 1); trace(d.getFullYear() + \"/\" + d.getMonth() + \"/\" + "
         "d.getDate()); d = new Date(2004, -1, 1); trace(d.getFullYear() + \"/\" + d.getMonth());"
         "d = new Date(2004, 2, 1); trace(d.getMonth() + \"/\" + d.getDate());"
         "d = new Date(2004, 1, 29); trace(d.getMonth() + \"/\" + d.getDate());",
         {"2005/2/1", "2003/11", "2/1", "1/29"}},
        {"var d = new Date(-1); trace(d.getUTCFullYear()); trace(d.getUTCMonth());"
         "trace(d.getUTCDate()); trace(d.getUTCHours()); trace(d.getUTCMilliseconds());"
         "trace(d.getUTCDay());",
         {"1969", "11", "31", "23", "999", "3"}},
        {"var d = new Date(0/0); trace(d.getFullYear()); trace(d);"
         "trace(new Date(8.64e15 + 1).getTime()); trace(new Date(8.64e15).getTime());",
         {"NaN", "Sun Jan 0  0    00:00:00", "NaN", "8.64e+015"}},
        {"trace(new Date().getTime()); trace(Date(2004, 1)); trace(new Date(\"x\").getFullYear());",
         {"0", "Thu Jan 1  1970 00:00:00", "1899"}},
        {"var o = new Object(); o.f = Date.prototype.getTime; o.f();", {}, 14, 1},
        {"trace(Date.prototype.getTime()); trace(Date.prototype.setTime(5));"
         "trace(Date.prototype.valueOf());",
         {"NaN", "5", "NaN"}},
    });
}

// getTimezoneOffset is UTC minus local time in minutes, so zones east of Greenwich are negative:
// local noon in July is 10:00 UTC, giving -120. Date.UTC ignores the zone and therefore equals
// 01:00 local time in January.
TEST(MJScriptStandardDateTest, LocalTimeFollowsTheZone)
{
    Zone zone(kCentralEurope);
    RunCases({
        {"var d = new Date(2006, 6, 1, 12); trace(d.getUTCHours()); trace(d.getHours());"
         "trace(d.getTimezoneOffset()); var w = new Date(2006, 0, 1, 12); trace(w.getUTCHours());"
         "trace(w.getTimezoneOffset());",
         {"10", "12", "-120", "11", "-60"}},
        {"trace(Date.UTC(2004, 0, 15) == new Date(2004, 0, 15, 1).getTime());"
         "trace(Date.UTC(2004, 0, 15) / 86400000);",
         {"true", "12432"}},
    });
}

// Fields left out keep their values and overflow carries. 31 January moved to month 1 becomes 31
// February, which in leap year 2004 is 2 March, and date 0 then steps back to 29 February. An
// invalid date stays NaN through setFullYear and recovers with setTime. setUTCHours(25) gives
// 90000000, traced as 9e+007. A setter called with no argument makes the date NaN.
TEST(MJScriptStandardDateTest, Setters)
{
    Zone zone(kCentralEurope);
    RunCases({
        {"var d = new Date(2004, 0, 15, 10, 30); d.setMinutes(5, 6, 7); trace(d.getMinutes());"
         "trace(d.getSeconds()); trace(d.getMilliseconds()); trace(d.getHours());",
         {"5", "6", "7", "10"}},
        {"var d = new Date(0/0); trace(d.setFullYear(2004)); trace(d.getTime());"
         "trace(d.setTime(0)); trace(d.setUTCHours(25)); trace(d.getUTCDate());",
         {"NaN", "NaN", "0", "9e+007", "2"}},
        {"var d = new Date(2004, 0, 31); d.setMonth(1); trace(d.getMonth() + \"/\" + d.getDate());"
         "d.setDate(0); trace(d.getMonth() + \"/\" + d.getDate()); d.setHours(-1);"
         "trace(d.getDate() + \" \" + d.getHours()); trace(d.setSeconds());",
         {"2/2", "1/29", "28 23", "NaN"}},
        {"var d = new Date(2004, 5, 15); d.setUTCFullYear(2005, 0); trace(d.getUTCFullYear());"
         "trace(d.getUTCMonth()); d.setUTCMilliseconds(1500); trace(d.getUTCSeconds());",
         {"2005", "0", "1"}},
    });
}

// The local form carries no zone, and the UTC form ends in "+0:00". A one-digit day is padded on
// the right, hence two spaces after "Jan 1". Comparison with == uses the text, but subtraction
// uses the time value.
TEST(MJScriptStandardDateTest, StringForms)
{
    Zone zone(kCentralEurope);
    RunCases({
        {"var d = new Date(2004, 0, 15, 10, 30, 5); trace(d.toString()); trace(d.toLocaleString());"
         "trace(d.toUTCString()); trace(d.toGMTString()); trace(d + \"\");",
         {"Thu Jan 15 2004 10:30:05", "Thu Jan 15 2004 10:30:05", "Thu Jan 15 2004 09:30:05 +0:00",
          "Thu Jan 15 2004 09:30:05 +0:00", "Thu Jan 15 2004 10:30:05"}},
        {"trace(new Date(-3600000)); trace(new Date(-3600000).toUTCString());"
         "trace(new Date(12345, 11, 31, 23, 59, 59));",
         {"Thu Jan 1  1970 00:00:00", "Wed Dec 31 1969 23:00:00 +0:00",
          "Mon Dec 31 12345 23:59:59"}},
        // A date in a comparison or an addition becomes its text.
        {"var d = new Date(0); trace(d == \"Thu Jan 1  1970 01:00:00\"); trace(d - 0);",
         {"true", "0"}},
    });
}

// An offset in the text is subtracted to reach UTC: 10:30 at -05:00 is 15:30. Without one the text
// is local time. Year 04 means 1904, and text that yields no date gives 31 December 1899, not NaN.
// Twenty numbers are still processed, but the twenty-first makes the result 0, as does a missing
// argument.
TEST(MJScriptStandardDateTest, ParseDate)
{
    Zone zone(kCentralEurope);
    RunCases({
        {"trace(Date.parse(\"Jan 15 2004 10:30:00 -05:00\") == Date.UTC(2004, 0, 15, 15, 30));"
         "trace(Date.parse(\"15 Jan 04\") == new Date(1904, 0, 15).getTime());"
         "trace(Date.parse(\"1/15/2004\") == new Date(1899, 11, 31).getTime());"
         "trace(Date.parse(\"nothing\") == new Date(1899, 11, 31).getTime());",
         {"true", "true", "true", "true"}},
        {"trace(Date.parse(\"1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21\"));"
         "trace(Date.parse(\"1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20\") == 0);"
         "trace(Date.parse());",
         {"0", "false", "0"}},
        {"trace(Date.parse(\"Jan 1 2004 12:30 PM\") == Date.UTC(2004, 0, 1, 23, 30));"
         "trace(Date.parse(\"Jan 1 2004 12:30 am\") == Date.UTC(2004, 0, 1, 11, 30));"
         "trace(Date.parse(\"Friday, 2 July 2004 08:00:00 +01:30\") == "
         "Date.UTC(2004, 6, 2, 6, 30));",
         {"true", "true", "true"}},
    });
}

// Local text names no zone, so it reads back only under the rule that wrote it, which is why one
// Zone spans each run. Neither form holds milliseconds, so 678 is lost. The 1969 date tests
// negative times, and under EST5EDT its UTC text falls on the following day.
TEST(MJScriptStandardDateTest, StringFormsReadBack)
{
    for (const char* rule : {kCentralEurope, kBritain, "UTC0", "EST5EDT,M3.2.0,M11.1.0"})
    {
        SCOPED_TRACE(rule);
        Zone zone(rule);
        RunCases({
            {"var d = new Date(2004, 6, 15, 10, 30, 5, 678);"
             "trace(Date.parse(d.toUTCString()) == d.getTime() - 678);"
             "trace(Date.parse(d.toString()) == d.getTime() - 678);"
             "var w = new Date(1969, 0, 2, 23, 59, 59);"
             "trace(Date.parse(w.toUTCString()) == w.getTime());"
             "trace(Date.parse(w.toString()) == w.getTime());"
             // A copy goes through the text: milliseconds dropped.
             "trace(new Date(d).getTime() == d.getTime() - 678);",
             {"true", "true", "true", "true", "true"}},
        });
    }
}
