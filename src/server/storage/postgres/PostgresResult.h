#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <libpq-fe.h>

namespace brackmoor::server::postgres {

/// A statement's answer, which frees itself.
using Result = std::unique_ptr<PGresult, decltype(&PQclear)>;

/// libpq's messages run over several lines.
std::string oneLine(std::string message);

bool startsWith(const char* text, std::string_view prefix);

}  // namespace brackmoor::server::postgres
