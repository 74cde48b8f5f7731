/*
 * Answers time and zone offset from one of two sources, picked by whether the file-wide
 * `virtualTime` holds a value. While it does, time is a start plus the seconds that `advance` has
 * added; once it is emptied, both answers come from the machine.
 */
#include "platform/runtime/Clock.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <optional>

namespace brackmoor {
namespace {

struct VirtualTime {
    std::int64_t startMs = Clock::VIRTUAL_START_MS;
    int zoneOffsetMinutes = 0;
    double elapsedSeconds = 0;  // kept apart: a frame is no whole number of milliseconds
};

std::optional<VirtualTime> virtualTime = VirtualTime{};

}  // namespace

std::int64_t Clock::now() {
    // Rounding happens only on reading: frames of 1/60 s read as 17, 33 and 50 ms, without drift.
    if (virtualTime) return virtualTime->startMs + std::llround(virtualTime->elapsedSeconds * 1000);
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

int Clock::getZoneOffsetMinutes(std::int64_t timeMs) {
    if (virtualTime) return virtualTime->zoneOffsetMinutes;
    const std::time_t seconds = timeMs / 1000;
    std::tm local{};
    return localtime_r(&seconds, &local) ? static_cast<int>(local.tm_gmtoff / 60) : 0;
}

void Clock::useSystemTime() {
    // `localtime_r` need not load the TZ setting itself.
    tzset();
    virtualTime.reset();
}

void Clock::useVirtualTime(std::int64_t nowMs, int zoneOffsetMinutes) {
    virtualTime = VirtualTime{.startMs = nowMs, .zoneOffsetMinutes = zoneOffsetMinutes};
}

void Clock::advance(double seconds) {
    if (virtualTime) virtualTime->elapsedSeconds += seconds;
}

}  // namespace brackmoor
