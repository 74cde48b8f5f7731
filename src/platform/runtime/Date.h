#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace brackmoor {

/// A moment in time, read and written in the device's time zone.
class Date {
public:
    explicit Date(std::int64_t timeMs) : mTimeMs(timeMs) {}

    static Date now();

    /// January is month 1. A field beyond its range rolls over into the next larger one.
    static Date fromLocal(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

    /// Reads a date and time with a zone offset: the form of `toString`, the same with the year before the time, or
    /// ISO 8601 ("2026-06-01T14:00:00.250+02:00", "2026-06-01T12:00:00Z").
    static std::optional<Date> parse(std::string_view text);

    /// Milliseconds since the epoch.
    std::int64_t getTime() const { return mTimeMs; }

    int getYear() const;
    int getMonth() const;  ///< 1 to 12
    int getDay() const;    ///< of the month
    int getHours() const;

    /// The same day, minute and second at another hour; 24 and more fall on the following days.
    Date withHours(int hours) const;

    /// "Mon Jun 1 14:00:00 GMT+0200 2026"
    std::string toString() const;

    auto operator<=>(const Date&) const = default;

private:
    std::int64_t mTimeMs;
};

}  // namespace brackmoor
