#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "server/base/Json.h"

namespace brackmoor::server {

/// A stored record that is no JSON, as when its text was damaged on disk. The request that meets it fails as the
/// server's own failure, not the client's; the rest of its collection can still be read and searched.
class DamagedRecord : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The record's stored text as JSON. Throws `DamagedRecord` where it is none, naming the record in the log the first
/// time this process meets it, so that a damaged record that is asked for often does not flood the log.
Json parseStored(std::string_view collection, std::string_view id, std::string_view text);

/// Throws `DamagedRecord` for the record, naming it in the log the first time, as `parseStored` does.
[[noreturn]] void failDamaged(std::string_view collection, std::string_view id);

/// Whether the library would parse the text, as one JSON value in UTF-8 with nothing after it (the library stops at
/// a NUL byte; here that is refused): for a stored text that is handed on without being parsed. It builds nothing, so
/// it costs a small part of a parse.
bool isJsonText(std::string_view text);

/// The same as `parseStored`, for a search, which leaves a damaged record out and answers the rest: nothing where the
/// record is damaged.
std::optional<Json> parseFound(std::string_view collection, std::string_view id, std::string_view text);

}  // namespace brackmoor::server
