/*
 * Checks clock and date arithmetic against fixed numbers, the C library and the machine's own
 * time. A local time is the unix time plus an offset in seconds, and the date fields are split out
 * of that sum. FixedClock allows exact expectations; SystemClock is given tolerances.
 */
#include <gtest/gtest.h>

#include <ctime>

#include "engine/clock.hpp"

using namespace sortie;

TEST(Clock, LocalTimestampIsUnixPlusOffset) {
    FixedClock c(1700000000, 3 * 3600 + 1800);  // UTC+3:30
    EXPECT_EQ(c.local_timestamp(), 1700000000 + 12600);
    c.set_utc_offset(-5 * 3600);
    EXPECT_EQ(c.local_timestamp(), 1700000000 - 18000);
    c.advance(10);
    EXPECT_EQ(c.unix_time(), 1700000010);
}

TEST(Clock, LocalDateOfTheLocalTimestamp) {
    // 2023-11-14 22:13:20 UTC, a Tuesday; at UTC+3:30 it is already the 15th.
    FixedClock c(1700000000, 12600);
    LocalDate d = c.local_date();
    EXPECT_EQ(d.year, 2023);
    EXPECT_EQ(d.month, 11);
    EXPECT_EQ(d.day, 15);
    EXPECT_EQ(d.hour, 1);
    EXPECT_EQ(d.minute, 43);
    EXPECT_EQ(d.second, 20);
    // Weekdays count from Sunday as 0, and days of the year from 1: 304 days up to the end of
    // October plus 15 give 319.
    EXPECT_EQ(d.weekday, 3);
    EXPECT_EQ(d.day_of_year, 319);
}

TEST(Clock, DatesAgreeWithTheCLibrary) {
    // Takes in both edges of a day, leap days and times before 1970, where division rounding
    // towards zero would put -1 on the wrong day.
    for (std::int64_t t : {0LL, 86399LL, 951782400LL /* 2000-02-29 */, 1709251199LL, 4102444800LL,
                           -1LL, -86401LL}) {
        std::time_t tt = static_cast<std::time_t>(t);
        std::tm g{};
        gmtime_r(&tt, &g);
        LocalDate d = date_from_timestamp(t);
        EXPECT_EQ(d.year, g.tm_year + 1900) << t;
        EXPECT_EQ(d.month, g.tm_mon + 1) << t;
        EXPECT_EQ(d.day, g.tm_mday) << t;
        EXPECT_EQ(d.hour, g.tm_hour) << t;
        EXPECT_EQ(d.minute, g.tm_min) << t;
        EXPECT_EQ(d.second, g.tm_sec) << t;
        EXPECT_EQ(d.weekday, g.tm_wday) << t;
        EXPECT_EQ(d.day_of_year, g.tm_yday + 1) << t;
    }
}

TEST(Clock, SystemClockIsNow) {
    SystemClock c;
    const std::int64_t now = static_cast<std::int64_t>(std::time(nullptr));
    EXPECT_LE(std::llabs(c.unix_time() - now), 1);
    EXPECT_LE(std::llabs(c.utc_offset()), 14 * 3600);
    EXPECT_EQ(c.local_timestamp() - c.unix_time(), c.utc_offset());
}
