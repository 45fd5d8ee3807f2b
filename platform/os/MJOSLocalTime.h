#pragma once
// Local time as the system's time-zone rules define it, read without touching
// the C library's global time-zone state, and the wall clock. The rules come
// from a POSIX TZ rule text: the TZ variable's own, or the one at the end of
// the zone file it names (/etc/localtime when TZ is not set). Tests set a rule
// and a wall-clock time of their own.

#include <cstdint>
#include <optional>
#include <string>

// A change between standard and daylight time: in a given year (a day of
// month), or recurring every year (year 0: the week day of week 1 to 5 of the
// month, 5 being the last).
struct MJOSTimeZoneChange
{
    int m_year = 0;
    int m_month = 0;     // 1 to 12
    int m_dayOfWeek = 0; // 0 = Sunday
    int m_day = 0;       // a week number 1 to 5 for recurring changes
};

struct MJOSTimeZone
{
    // Seconds east of UTC of standard time.
    long m_standardOffset = 0;
    // Whether the zone changes to daylight time at all.
    bool m_hasDaylight = false;
    // Minutes added to local time to get UTC on top of the standard offset,
    // in standard and in daylight time (usually 0 and -60).
    int m_standardBias = 0;
    int m_daylightBias = 0;
    MJOSTimeZoneChange m_toStandard;
    MJOSTimeZoneChange m_toDaylight;
};

class MJOSLocalTime
{
public:
    // The zone in force: the test rule while one is set, else the system's.
    // A zone that cannot be read is UTC without daylight time.
    static MJOSTimeZone GetTimeZone();
    // Reads a POSIX TZ rule ("CET-1CEST,M3.5.0,M10.5.0/3"). Changes given as
    // Julian days have no recurring month/week form: such a zone reads as
    // having no daylight time. None for a text that is not a rule.
    static std::optional<MJOSTimeZone> ParseRule(const std::string& rule);

    // Tests: use this rule from now on (an unreadable rule counts as UTC).
    static void SetTestRule(const std::string& rule);
    static void UseSystemRules();

    // Milliseconds since 1 January 1970 UTC: the test value while one is set.
    static double GetWallClockMilliseconds();
    static void SetTestWallClock(double milliseconds);
    static void UseRealWallClock();
};
