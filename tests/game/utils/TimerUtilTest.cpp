/*
 * Checks how durations are written and dates are read. The units passed in decide which parts
 * appear in a duration, and the virtual clock sets both the present and the local time zone for
 * the dates.
 */
#include <gtest/gtest.h>

#include "game/utils/TimerUtil.h"
#include "platform/core/Error.h"
#include "platform/runtime/Clock.h"

namespace brackmoor {
namespace {

using namespace TimerUtil;

TEST(TimerUtil, WritesDurations) {
    const TimeUnits clock{.hour = ":", .minute = ":", .second = ""};
    const TimeUnits minutes{.minute = ":", .second = ""};
    const TimeUnits letters{"d", "h", "m", "s"};

    EXPECT_EQ(getTimeTextFromMs(3'725'000, clock), "01:02:05");
    // The duration is 1 day, 2:03:04; with no unit for days, the day is left out, not added to the
    // hours.
    EXPECT_EQ(getTimeTextFromMs(93'784'000, clock), "02:03:04");
    EXPECT_EQ(getTimeTextFromMs(-4'000, minutes), "00:04");
    EXPECT_EQ(getTimeTextFromMs(7'500, {.second = ""}), "08");
    EXPECT_EQ(getTimeTextFromMs(HOUR_TO_MS, letters, false, true), "01h00m00s");
    EXPECT_EQ(getTimeTextFromMs(HOUR_TO_MS, letters, false, false), "01h");
    EXPECT_EQ(getTimeTextFromMs(0, letters, false), "0 s ");

    // Rounding carries as far as there is a part to take it.
    EXPECT_EQ(getTimeTextFromMs(59'600, minutes), "01:00");
    // 59:59.6 rounds up to an hour, and without an hour part the minutes show 60.
    EXPECT_EQ(getTimeTextFromMs(HOUR_TO_MS - 400, minutes), "60:00");
    EXPECT_EQ(getTimeTextFromMs(HOUR_TO_MS - 400, clock), "01:00:00");
    EXPECT_EQ(getTimeTextFromMs(DAY_TO_MS - 400, letters), "01d00h00m00s");
}

TEST(TimerUtil, ReadsLocalAndServerDates) {
    const std::int64_t noonUtc = Clock::VIRTUAL_START_MS;
    // The local zone is 120 minutes ahead, so noon UTC is 14:00 on the local clock.
    Clock::useVirtualTime(noonUtc, 120);
    EXPECT_EQ(getDateInMs("1:6:2026:14"), noonUtc);
    // Without an hour the date means local midnight, 14 hours earlier.
    EXPECT_EQ(getDateInMs("1:6:2026"), noonUtc - 14 * HOUR_TO_MS);
    EXPECT_EQ(convertServerUCTDateToDate("Mon Jun 01 2026 12:00:00 GMT+0000 (UTC)").getTime(), noonUtc);
    EXPECT_THROW(convertServerUCTDateToDate("<html>"), Error);
    EXPECT_EQ(getUnixTime(Date(1'500)), 2);
    EXPECT_EQ(getUnixTime(Date(1'499)), 1);
}

}  // namespace
}  // namespace brackmoor
