/*
 * Turns moments into calendar fields and back by shifting them by the offset from `Clock` and then
 * using the C library's UTC functions, so a virtual zone works just like a real one. A `Date`
 * holds only its milliseconds, and each getter works out its field afresh. Parsing is the
 * exception: it takes the offset from the text and not from the device.
 */
#include "platform/runtime/Date.h"

#include <array>
#include <chrono>
#include <cstdlib>
#include <ctime>

#include <fmt/format.h>

#include "platform/runtime/Clock.h"

namespace brackmoor {
namespace {

constexpr std::int64_t MS_PER_SECOND = 1000;
constexpr std::int64_t MS_PER_MINUTE = 60 * MS_PER_SECOND;
constexpr std::int64_t MS_PER_HOUR = 60 * MS_PER_MINUTE;
constexpr int TM_FIRST_YEAR = 1900;

constexpr std::array READABLE_FORMS = {"%a %b %d %H:%M:%S GMT%z %Y", "%a %b %d %Y %H:%M:%S GMT%z",
                                       "%Y-%m-%dT%H:%M:%S%z", "%Y-%m-%d %H:%M:%S %z"};

std::int64_t zoneOffsetMs(std::int64_t timeMs) {
    return Clock::getZoneOffsetMinutes(timeMs) * MS_PER_MINUTE;
}

std::tm toLocalFields(std::int64_t timeMs) {
    const std::chrono::milliseconds wallClock(timeMs + zoneOffsetMs(timeMs));
    // Rounds down, also before 1970: -1 ms belongs to second -1, where plain division would give
    // second 0.
    const std::time_t seconds = std::chrono::floor<std::chrono::seconds>(wallClock).count();
    std::tm fields{};
    gmtime_r(&seconds, &fields);
    return fields;
}

// The offset depends on the moment sought, so a first guess finds the right side of a summer-time change.
Date fromWallClock(std::int64_t wallClockMs) {
    // Say the offset goes from +1 h to +2 h at 01:00 UTC and 01:30 local is sought. Reading that
    // as UTC gives +2 h, so the guess is 23:30 the day before; the offset there is +1 h, and the
    // answer is 00:30 UTC.
    return Date(wallClockMs - zoneOffsetMs(wallClockMs - zoneOffsetMs(wallClockMs)));
}

/// Cuts a fraction of a second out of the text and answers it in milliseconds.
std::int64_t takeFraction(std::string& text) {
    const auto point = text.find('.');
    if (point == std::string::npos) return 0;
    // When the digits run to the end of the text the search gives `npos` and the length is far too
    // large, but `substr` and `erase` both stop at the end.
    const auto length = text.find_first_not_of("0123456789", point + 1) - point;
    // Padding makes three digits certain: ".25" becomes "25000" and gives 250, ".1239" gives 123,
    // and a lone point gives 0.
    const auto digits = text.substr(point, length).substr(1) + "000";
    text.erase(point, length);
    return std::stoi(digits.substr(0, 3));
}

}  // namespace

Date Date::now() {
    return Date(Clock::now());
}

Date Date::fromLocal(int year, int month, int day, int hour, int minute, int second) {
    std::tm fields{};
    fields.tm_year = year - TM_FIRST_YEAR;
    fields.tm_mon = month - 1;
    fields.tm_mday = day;
    fields.tm_hour = hour;
    fields.tm_min = minute;
    fields.tm_sec = second;
    // `timegm` carries fields that are out of range, so 31 June becomes 1 July. Its result is
    // still local time read as if it were UTC.
    return fromWallClock(timegm(&fields) * MS_PER_SECOND);
}

std::optional<Date> Date::parse(std::string_view text) {
    std::string whole(text);
    // `strptime` has no field for fractions, so they must be gone before a form is tried.
    const auto fractionMs = takeFraction(whole);
    for (const char* form : READABLE_FORMS) {
        std::tm fields{};
        const char* rest = strptime(whole.c_str(), form, &fields);
        // A form counts only if it uses up the whole text.
        if (!rest || *rest != '\0') continue;
        const auto offsetSeconds = fields.tm_gmtoff;  // timegm resets it
        // 14:00 at +02:00 is first read as 14:00 UTC; taking off 7200 s leaves 12:00 UTC.
        return Date((timegm(&fields) - offsetSeconds) * MS_PER_SECOND + fractionMs);
    }
    return std::nullopt;
}

int Date::getYear() const {
    return toLocalFields(mTimeMs).tm_year + TM_FIRST_YEAR;
}
int Date::getMonth() const {
    return toLocalFields(mTimeMs).tm_mon + 1;
}
int Date::getDay() const {
    return toLocalFields(mTimeMs).tm_mday;
}
int Date::getHours() const {
    return toLocalFields(mTimeMs).tm_hour;
}

Date Date::withHours(int hours) const {
    // Shifts the local time, then looks the offset up again for the new hour. From 14:00, hour 26
    // adds 12 hours and lands on 02:00 the next day.
    return fromWallClock(mTimeMs + zoneOffsetMs(mTimeMs) + (hours - getHours()) * MS_PER_HOUR);
}

std::string Date::toString() const {
    static constexpr std::array WEEKDAYS = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static constexpr std::array MONTHS = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const auto local = toLocalFields(mTimeMs);
    const int offset = Clock::getZoneOffsetMinutes(mTimeMs);
    // The sign is printed apart from the digits: an offset of -210 minutes gives "-0330".
    return fmt::format("{} {} {} {:02}:{:02}:{:02} GMT{}{:02}{:02} {}", WEEKDAYS.at(local.tm_wday),
                       MONTHS.at(local.tm_mon), local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec,
                       offset < 0 ? '-' : '+', std::abs(offset) / 60, std::abs(offset) % 60,
                       local.tm_year + TM_FIRST_YEAR);
}

}  // namespace brackmoor
