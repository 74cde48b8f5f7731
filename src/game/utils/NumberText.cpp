/*
 * Reads numbers in two steps: the sign is taken off first, then the rest is read as hexadecimal or
 * decimal, so "-0x10" is -16. Failures travel as NaN until readInteger turns them into 0.
 */
#include "game/utils/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/core/Strings.h"

namespace brackmoor {
namespace {

constexpr double NOT_A_NUMBER = std::numeric_limits<double>::quiet_NaN();

double readHexadecimal(std::string_view digits) {
    std::uint64_t number = 0;
    const auto [end, error] = std::from_chars(digits.begin(), digits.end(), number, 16);
    return error == std::errc() && end == digits.end() ? static_cast<double>(number) : NOT_A_NUMBER;
}

double readUnsigned(std::string_view text) {
    if (text.starts_with("0x") || text.starts_with("0X")) return readHexadecimal(text.substr(2));
    // Refuses a second sign, as in "+-5", and a sign with nothing after it.
    if (text.find_first_of("0123456789.") != 0) return NOT_A_NUMBER;
    return parseReal(text).value_or(NOT_A_NUMBER);
}

}  // namespace

double readReal(std::string_view text) {
    text = trim(text);
    if (text.empty()) return 0;
    if (text.starts_with('-')) return -readUnsigned(text.substr(1));
    return readUnsigned(text.substr(text.starts_with('+') ? 1 : 0));
}

int readInteger(std::string_view text) {
    constexpr double TWO_TO_THE_32 = 4'294'967'296.0;
    const double number = readReal(text);
    if (std::isnan(number)) return 0;
    // The remainder always fits 64 bits, and the last cast wraps it: 3000000000 becomes
    // -1294967296.
    return static_cast<int>(static_cast<std::int64_t>(std::fmod(number, TWO_TO_THE_32)));
}

}  // namespace brackmoor
