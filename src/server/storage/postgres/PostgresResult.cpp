/*
 * Helpers for libpq's C strings: one folds a message onto a single line, the other tests a prefix
 * and takes null as no match.
 */
#include "server/storage/postgres/PostgresResult.h"

namespace brackmoor::server::postgres {

std::string oneLine(std::string message) {
    std::string line;
    for (const char c : message) {
        const bool space = c == '\n' || c == '\t' || c == ' ';
        if (!space)
            line += c;
        else if (!line.empty() && line.back() != ' ')
            line += ' ';
    }
    // Runs were folded to one space, so at most one is left to drop.
    if (line.ends_with(' ')) line.pop_back();
    return line;
}

bool startsWith(const char* text, std::string_view prefix) {
    return text && std::string_view(text).starts_with(prefix);
}

}  // namespace brackmoor::server::postgres
