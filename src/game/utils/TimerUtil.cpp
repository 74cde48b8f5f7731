/*
 * Turns milliseconds into seconds and duration texts, and date texts into times. A duration is
 * split into four parts, rounded at the seconds, and joined again from the parts that have a unit.
 */
#include "game/utils/TimerUtil.h"

#include <array>

#include <fmt/format.h>

#include "game/utils/NumberText.h"
#include "platform/core/Error.h"
#include "platform/core/Strings.h"
#include "platform/runtime/Clock.h"

namespace brackmoor::TimerUtil {
namespace {

// The unit is a reference into the caller's TimeUnits, so a part must not outlive them.
struct TimePart {
    std::int64_t value;
    const std::optional<std::string>& unit;
};

// Halves go up for negative times too: -1500 gives -1, where llround alone would give -2.
std::int64_t roundToSeconds(std::int64_t ms) {
    return std::llround(std::floor(msToSec(ms) + 0.5));
}

void carry(TimePart& from, std::int64_t limit, TimePart& to) {
    to.value += from.value / limit;
    from.value %= limit;
}

/// Days first. Rounding the seconds up carries into hours and days only where those are shown.
std::array<TimePart, 4> splitDuration(std::int64_t ms, const TimeUnits& units) {
    TimePart days{ms / DAY_TO_MS, units.day};
    TimePart hours{ms % DAY_TO_MS / HOUR_TO_MS, units.hour};
    TimePart minutes{ms % HOUR_TO_MS / MIN_TO_MS, units.minute};
    TimePart seconds{roundToSeconds(ms % MIN_TO_MS), units.second};
    // 59,600 ms rounds to 60 seconds, which becomes 1 minute and 0 seconds.
    carry(seconds, MIN_TO_MS / SECOND_TO_MS, minutes);
    // With no hour unit, 3,599,600 ms stays at 60 minutes; carried into a hidden hour, they would
    // vanish from the text.
    if (units.hour) carry(minutes, HOUR_TO_MS / MIN_TO_MS, hours);
    if (units.day) carry(hours, DAY_TO_MS / HOUR_TO_MS, days);
    return {days, hours, minutes, seconds};
}

}  // namespace

std::int64_t currentTimeMillis() {
    return Clock::now();
}

std::int64_t getUnixTime(Date date) {
    return roundToSeconds(date.getTime());
}

std::int64_t getDateInMs(std::string_view dateText) {
    const auto pieces = split(dateText, ':');
    if (pieces.size() < 3) fail(fmt::format("[TimerUtil::getDateInMs] Not a date: {}", dateText));
    // Hour and minute may be missing and then count as 0.
    const auto piece = [&](std::size_t index) { return index < pieces.size() ? readInteger(pieces[index]) : 0; };
    return Date::fromLocal(piece(2), piece(1), piece(0), piece(3), piece(4)).getTime();
}

Date convertServerUCTDateToDate(std::string_view serverText) {
    // Without the suffix, find returns npos and substr keeps the whole text.
    const auto date = Date::parse(serverText.substr(0, serverText.find(" (UTC)")));
    if (!date) fail(fmt::format("[TimerUtil::convertServerUCTDateToDate] Not a date: {}", serverText));
    return *date;
}

std::string getTimeTextFromMs(std::int64_t ms, const TimeUnits& units, bool printZeros, bool cascade) {
    std::string text;
    std::string zeroText;
    for (const auto& [value, unit] : splitDuration(std::abs(ms), units)) {
        if (!unit) continue;
        // With `cascade`, 1 hour and 5 seconds keeps its zero minutes, because the text already
        // holds the hour.
        if (printZeros || value != 0 || (cascade && !text.empty())) text += fmt::format("{:02}{}", value, *unit);
        // Overwritten by each shown part, so the smallest shown unit remains for a duration whose
        // parts were all left out.
        zeroText = fmt::format("0 {} ", *unit);
    }
    return text.empty() ? zeroText : text;
}

}  // namespace brackmoor::TimerUtil
