#pragma once

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/runtime/Date.h"

/// Times and durations, both in milliseconds, and their texts.
namespace brackmoor::TimerUtil {

inline constexpr std::int64_t SECOND_TO_MS = 1000;
inline constexpr std::int64_t MIN_TO_MS = 60 * SECOND_TO_MS;
inline constexpr std::int64_t HOUR_TO_MS = 60 * MIN_TO_MS;
inline constexpr std::int64_t DAY_TO_MS = 24 * HOUR_TO_MS;

/// By the device's clock.
std::int64_t currentTimeMillis();

inline std::int64_t secondToMs(double seconds) {
    return std::llround(seconds * SECOND_TO_MS);
}
inline std::int64_t minToMs(double minutes) {
    return std::llround(minutes * MIN_TO_MS);
}
inline std::int64_t hourToMs(double hours) {
    return std::llround(hours * HOUR_TO_MS);
}
inline std::int64_t daysToMs(double days) {
    return std::llround(days * DAY_TO_MS);
}

inline double msToSec(std::int64_t ms) {
    return static_cast<double>(ms) / SECOND_TO_MS;
}
inline double msToMin(std::int64_t ms) {
    return static_cast<double>(ms) / MIN_TO_MS;
}
// Whole hours and days, cut toward zero.
inline int msToHour(std::int64_t ms) {
    return static_cast<int>(ms / HOUR_TO_MS);
}
inline int msToDays(std::int64_t ms) {
    return static_cast<int>(ms / DAY_TO_MS);
}

inline Date dateFromMs(std::int64_t ms) {
    return Date(ms);
}

/// Seconds since the epoch, rounded.
std::int64_t getUnixTime(Date date = Date::now());

/// The local time that "day:month:year" or "day:month:year:hour:minute" names. Throws on fewer pieces.
std::int64_t getDateInMs(std::string_view dateText);

/// Reads the answer of the backend's clock. Throws when it is no date.
Date convertServerUCTDateToDate(std::string_view serverText);

/// What follows each part of a duration. A part without a unit is left out, and is not added to a smaller one.
struct TimeUnits {
    std::optional<std::string> day{};
    std::optional<std::string> hour{};
    std::optional<std::string> minute{};
    std::optional<std::string> second{};
};

/// A duration without its sign, each part in two digits: {.minute = ":", .second = ""} gives "01:05".
/// Without `printZeros` a part that is zero is left out, unless `cascade` keeps it for following one that is not.
std::string getTimeTextFromMs(std::int64_t ms, const TimeUnits& units, bool printZeros = true, bool cascade = true);

}  // namespace brackmoor::TimerUtil
