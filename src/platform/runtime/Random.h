#pragma once

#include <cstdint>

namespace brackmoor {

/// The game's one source of chance. The same seed gives the same numbers on every machine. Not for secrets.
class Random {
public:
    static void seed(std::uint64_t seed);

    /// Uniform in [0, 1).
    static double next();
};

}  // namespace brackmoor
