/*
 * Writes whole numbers without decimals: x 1.5 and y 2.0 give "(1.5,2)".
 */
#include "game/utils/KDCoordinate.h"

#include <fmt/format.h>

namespace brackmoor {

std::string KDCoordinate::toString(bool twoDimensional) const {
    return twoDimensional ? fmt::format("({},{})", mX, mY) : fmt::format("({},{},{})", mX, mY, mZ);
}

}  // namespace brackmoor
