#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <variant>

namespace brackmoor {

/// The backend keeps numbers as numbers; the device keeps everything as text.
using ProfileValue = std::variant<std::string, std::int64_t>;

/// A profile as it is stored, by key.
using ProfileRecord = std::map<std::string, ProfileValue, std::less<>>;

inline std::string toText(const ProfileValue& value) {
    if (std::holds_alternative<std::string>(value)) return std::get<std::string>(value);
    return std::to_string(std::get<std::int64_t>(value));
}

}  // namespace brackmoor
