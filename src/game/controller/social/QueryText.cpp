/*
 * Cuts link text into pairs first and undoes the escapes in each half afterwards, so an escaped
 * "&" or "=" never acts as a separator.
 */
#include "game/controller/social/QueryText.h"

#include <charconv>

#include "platform/core/Strings.h"

namespace brackmoor {
namespace {

/// A "%" without two hexadecimal digits after it stands for itself.
std::string unescape(std::string_view text) {
    constexpr int HEXADECIMAL = 16;
    std::string plain;
    while (!text.empty()) {
        unsigned char byte = 0;
        // Both digits must be read: "%41" becomes "A", while "%4x" stops after one digit and keeps
        // its "%".
        const bool isEscape = text.size() >= 3 && text.front() == '%' &&
                              std::from_chars(&text[1], &text[1] + 2, byte, HEXADECIMAL).ptr == &text[1] + 2;
        plain += isEscape ? static_cast<char>(byte) : text.front();
        text.remove_prefix(isEscape ? 3 : 1);
    }
    return plain;
}

}  // namespace

QueryPairs parseQueryText(std::string_view text) {
    QueryPairs pairs;
    for (const std::string_view pair : split(replaceAll(replaceAll(text, "?", "&"), "#", "&"), '&')) {
        const auto equals = pair.find('=');
        // Only the first "=" divides, so "a=b=c" gives "a" the value "b=c".
        if (equals != pair.npos) pairs.emplace(unescape(pair.substr(0, equals)), unescape(pair.substr(equals + 1)));
    }
    return pairs;
}

}  // namespace brackmoor
