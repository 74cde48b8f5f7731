/*
 * Checks how dates are built, written and parsed, under a virtual clock with a chosen offset and
 * under the system clock with a chosen zone. The clock is shared by the whole process, so a test
 * that changes it puts the virtual one back at its end.
 */
#include <gtest/gtest.h>

#include "platform/runtime/Clock.h"
#include "platform/runtime/Date.h"
#include "support/EnvironmentVariable.h"

namespace brackmoor {
namespace {

constexpr std::int64_t NOON_UTC = Clock::VIRTUAL_START_MS;
constexpr std::int64_t HOUR = 3'600'000;

TEST(Date, IsWrittenAndBuiltInLocalTime) {
    // The offset is in minutes east of UTC: -210 is three and a half hours behind, which makes
    // noon 08:30.
    Clock::useVirtualTime(NOON_UTC, -210);
    EXPECT_EQ(Date::now().toString(), "Mon Jun 1 08:30:00 GMT-0330 2026");
    EXPECT_EQ(Date::fromLocal(2026, 6, 1, 8, 30), Date::now());
    // Hours past 23 run on into the following days: hour 32 of May 31 is 08:00 on June 1.
    EXPECT_EQ(Date::fromLocal(2026, 5, 31, 32, 30), Date::now());
    EXPECT_EQ(Date::now().withHours(25).toString(), "Tue Jun 2 01:30:00 GMT-0330 2026");
    Clock::useVirtualTime();
}

TEST(Date, FollowsSummerTimeOnTheSystemClock) {
    {
        // The zone must be set before the clock is switched, and it ends with this block so that
        // the second switch finds the old one.
        const EnvironmentVariable zone("TZ", "CET-1CEST,M3.5.0,M10.5.0/3");
        Clock::useSystemTime();
        const auto eve = Date::fromLocal(2026, 3, 28, 12);
        // Hour 36 of March 28 is noon on the 29th. Clocks go forward that night, so only 23 hours
        // pass.
        EXPECT_EQ(eve.withHours(36).getTime() - eve.getTime(), 23 * HOUR);
        EXPECT_EQ(Date(NOON_UTC).getHours(), 14);
    }
    Clock::useSystemTime();  // takes the machine's zone back
    Clock::useVirtualTime();
}

TEST(Date, ParsesOnlyWholeTextsWithAZone) {
    for (const char* text : {"Mon Jun 1 14:00:00 GMT+0200 2026", "Mon Jun 01 2026 08:30:00 GMT-0330",
                             "2026-06-01T14:00:00+02:00", "2026-06-01T12:00:00Z"})
        EXPECT_EQ(Date::parse(text), Date(NOON_UTC)) << text;
    // The digits are a decimal fraction: .25 is 250 ms, not 25.
    EXPECT_EQ(Date::parse("2026-06-01T12:00:00.25Z"), Date(NOON_UTC + 250));

    for (const char* text : {"", ".", "soon", "2026-06-01T12:00:00", "2026-13-01T12:00:00Z", "2026-06-01T12:00:00Z!"})
        EXPECT_EQ(Date::parse(text), std::nullopt) << text;
}

}  // namespace
}  // namespace brackmoor
