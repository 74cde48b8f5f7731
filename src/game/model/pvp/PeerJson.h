#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

/// Reads the fields of a record that another player's device wrote. Nothing here throws, whatever the record is: a
/// field that is absent, of the wrong type or out of range is none.
namespace brackmoor::PeerJson {

/// An empty object where there is none.
const nlohmann::json& object(const nlohmann::json& record, const std::string& key);
bool hasObject(const nlohmann::json& record, const std::string& key);

std::optional<std::string> text(const nlohmann::json& record, const std::string& key);

/// A number, cut to a whole one, or its decimal text.
std::optional<std::int64_t> bigInteger(const nlohmann::json& record, const std::string& key);
std::optional<int> integer(const nlohmann::json& record, const std::string& key);

/// True as a boolean or as the text "true".
bool flag(const nlohmann::json& record, const std::string& key);

}  // namespace brackmoor::PeerJson
