#pragma once

#include <cstdint>

namespace brackmoor {

/// The search for an opponent, as half-widths of the rating window: where it starts, its step, and where it gives up.
struct RatingWindow {
    int start = 0;
    int step = 0;
    int limit = 0;

    /// Where the operators have given no positive value, the configuration's holds.
    RatingWindow orConfigured() const;
};

/// What the operators last said about matchmaking. The PvP hub reads it from the backend, and it outlasts the hub.
class PvPServerDefaults {
public:
    PvPServerDefaults() = delete;

    static inline RatingWindow smWindow;
    static inline bool smServerDefaultShowMatchesStats = false;

    /// How long a player stays in the queue at most, and so the age beyond which a waiting match is abandoned.
    static std::int64_t getSearchSpanMs();
};

}  // namespace brackmoor
