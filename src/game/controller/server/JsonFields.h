#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

/// Reads the fields of the backend's records, which other players and the operators wrote: a field may be missing or of
/// any type, a number may come as a text, and the record may be no object at all. Nothing here throws.
namespace brackmoor::JsonFields {

/// Null when missing.
const nlohmann::json& fieldOf(const nlohmann::json& record, std::string_view key);

/// A number is spelled out; anything else that is no text is empty.
std::string textOf(const nlohmann::json& record, std::string_view key);

std::optional<double> numberOf(const nlohmann::json& record, std::string_view key);

// 0 for what is no number. Cut toward zero, and kept far enough from overflow for any sum.
int intOf(const nlohmann::json& record, std::string_view key);
std::int64_t timeOf(const nlohmann::json& record, std::string_view key);

/// True, a number other than 0, or a text that is not empty.
bool isSet(const nlohmann::json& record, std::string_view key);

}  // namespace brackmoor::JsonFields
