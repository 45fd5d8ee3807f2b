// Time-zone rules read from POSIX TZ texts, and the test seams of local time.

#include "platform/os/MJOSLocalTime.h"

#include <gtest/gtest.h>

#include <cstdlib>

TEST(MJOSLocalTimeTest, ParsesRules)
{
    auto zone = MJOSLocalTime::ParseRule("CET-1CEST,M3.5.0,M10.5.0/3");
    ASSERT_TRUE(zone);
    EXPECT_EQ(zone->m_standardOffset, 3600);
    EXPECT_TRUE(zone->m_hasDaylight);
    EXPECT_EQ(zone->m_standardBias, 0);
    EXPECT_EQ(zone->m_daylightBias, -60);
    EXPECT_EQ(zone->m_toDaylight.m_month, 3);
    EXPECT_EQ(zone->m_toDaylight.m_day, 5);
    EXPECT_EQ(zone->m_toDaylight.m_dayOfWeek, 0);
    EXPECT_EQ(zone->m_toStandard.m_month, 10);
    EXPECT_EQ(zone->m_toStandard.m_year, 0);

    // West of Greenwich, an explicit daylight offset, names in brackets.
    zone = MJOSLocalTime::ParseRule("<-03>3<-02>2:30,M10.1.6/-1,M2.3.0");
    ASSERT_TRUE(zone);
    EXPECT_EQ(zone->m_standardOffset, -3 * 3600);
    EXPECT_EQ(zone->m_daylightBias, -30);
    EXPECT_EQ(zone->m_toDaylight.m_dayOfWeek, 6);

    zone = MJOSLocalTime::ParseRule("JST-9");
    ASSERT_TRUE(zone);
    EXPECT_EQ(zone->m_standardOffset, 9 * 3600);
    EXPECT_FALSE(zone->m_hasDaylight);

    // Julian-day changes have no month and week form: no daylight time.
    zone = MJOSLocalTime::ParseRule("XST5XDT,J60,J300");
    ASSERT_TRUE(zone);
    EXPECT_FALSE(zone->m_hasDaylight);
    EXPECT_EQ(zone->m_standardOffset, -5 * 3600);

    for (const char* bad : {"", "X5", "CET", "CET-1CEST,M13.1.0,M10.5.0", "CET-1CEST,M3.6.0,M1.1.1",
                            "CET-1CEST,M3.5.0", "<abc"})
    {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(MJOSLocalTime::ParseRule(bad));
    }
}

TEST(MJOSLocalTimeTest, TestRuleAndWallClock)
{
    MJOSLocalTime::SetTestRule("EST5EDT,M3.2.0,M11.1.0");
    EXPECT_EQ(MJOSLocalTime::GetTimeZone().m_standardOffset, -5 * 3600);
    MJOSLocalTime::SetTestRule("nonsense");
    EXPECT_EQ(MJOSLocalTime::GetTimeZone().m_standardOffset, 0);
    EXPECT_FALSE(MJOSLocalTime::GetTimeZone().m_hasDaylight);
    MJOSLocalTime::UseSystemRules();

    MJOSLocalTime::SetTestWallClock(1234.0);
    EXPECT_EQ(MJOSLocalTime::GetWallClockMilliseconds(), 1234.0);
    MJOSLocalTime::UseRealWallClock();
    EXPECT_GT(MJOSLocalTime::GetWallClockMilliseconds(), 1.5e12);
}

// The system's rules come from TZ when it holds a rule; a name is looked up
// in the zone folder, never outside it.
TEST(MJOSLocalTimeTest, SystemRulesFollowTZ)
{
    MJOSLocalTime::UseSystemRules();
    setenv("TZ", "JST-9", 1);
    EXPECT_EQ(MJOSLocalTime::GetTimeZone().m_standardOffset, 9 * 3600);
    setenv("TZ", ":EST5EDT,M3.2.0,M11.1.0", 1);
    EXPECT_EQ(MJOSLocalTime::GetTimeZone().m_standardOffset, -5 * 3600);
    EXPECT_TRUE(MJOSLocalTime::GetTimeZone().m_hasDaylight);
    setenv("TZ", "../../etc/passwd", 1);
    EXPECT_EQ(MJOSLocalTime::GetTimeZone().m_standardOffset, 0);
    unsetenv("TZ");
}
