#pragma once

#include <cstdint>

namespace brackmoor {

/// The device's calendar clock and time zone. Nothing else reads the machine's.
///
/// It is virtual until told otherwise: it stands at `VIRTUAL_START_MS` in UTC and moves only with the game's frames,
/// which is what tests and the driver want.
class Clock {
public:
    static constexpr std::int64_t VIRTUAL_START_MS = 1'780'315'200'000;  // 1 June 2026, noon UTC

    /// Milliseconds since the epoch.
    static std::int64_t now();

    /// How far local time is ahead of UTC at that moment.
    static int getZoneOffsetMinutes(std::int64_t timeMs);

    static void useSystemTime();
    static void useVirtualTime(std::int64_t nowMs = VIRTUAL_START_MS, int zoneOffsetMinutes = 0);

    /// Moves the virtual clock; the system's takes no notice.
    static void advance(double seconds);
};

}  // namespace brackmoor
