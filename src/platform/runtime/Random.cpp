#include "platform/runtime/Random.h"

#include <cmath>
#include <limits>
#include <random>

namespace brackmoor {
namespace {

std::mt19937_64 generator;

}  // namespace

void Random::seed(std::uint64_t seed) {
    generator.seed(seed);
}

// The standard distributions differ between libraries; the generator's bits do not.
double Random::next() {
    constexpr int PRECISION = std::numeric_limits<double>::digits;
    return std::ldexp(static_cast<double>(generator() >> (std::mt19937_64::word_size - PRECISION)), -PRECISION);
}

}  // namespace brackmoor
