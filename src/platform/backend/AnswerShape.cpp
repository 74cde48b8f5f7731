/*
 * Tests whether a parsed JSON answer has the form that its request relies on, and words that form
 * for the trace. Required fields must be there with the right type, optional ones may be absent
 * but must be right if present, and further fields are ignored.
 */
#include "platform/backend/AnswerShape.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

namespace brackmoor {
namespace {

using Json = nlohmann::json;

bool hasText(const Json& object, const char* key) {
    const auto found = object.find(key);
    return found != object.end() && found->is_string() && !found->get_ref<const std::string&>().empty();
}

/// As the server hands cursors and revisions out: from 0 up, within a signed 64-bit integer.
bool isCursor(const Json& cursor) {
    // Compared while still unsigned, so 2^63-1 passes and 2^63 does not. A number written with a
    // fraction, such as 5.0, is neither kind of integer and is refused.
    if (cursor.is_number_unsigned()) return cursor.get<std::uint64_t>() <= std::numeric_limits<std::int64_t>::max();
    return cursor.is_number_integer() && cursor.get<std::int64_t>() >= 0;
}

// An empty list passes, while a single element that is not an object, such as a null among
// records, fails the whole list.
bool isListOfRecords(const Json& list) {
    return list.is_array() && std::ranges::all_of(list, &Json::is_object);
}

}  // namespace

bool fits(AnswerShape shape, const Json& answer) {
    switch (shape) {
        case AnswerShape::Anything: return true;
        case AnswerShape::Found: return answer.is_null() || answer.is_object();
        case AnswerShape::Stored:
        case AnswerShape::Reply: return answer.is_object();
        case AnswerShape::List: return answer.is_null() || isListOfRecords(answer);
        case AnswerShape::Account:
            // The order of the tests matters: a const JSON object must not be indexed by a key it
            // lacks, so contains comes before each lookup, and is_object before both.
            return answer.is_object() && hasText(answer, "_id") && answer.contains("profile") &&
                   answer["profile"].is_object() && (!answer.contains("revision") || isCursor(answer["revision"]));
        case AnswerShape::Login: return answer.is_object() && hasText(answer, "token");
        case AnswerShape::Notices:
            return answer.is_object() && answer.contains("cursor") && isCursor(answer["cursor"]) &&
                   answer.contains("notices") && isListOfRecords(answer["notices"]) &&
                   (!answer.contains("dropped") || answer["dropped"].is_boolean());
    }
    // Each case above returns, so this is reached only by a value outside the enumeration, which
    // no answer fits.
    return false;
}

// Worded to complete the backend's message "the answer is not ...".
std::string_view describe(AnswerShape shape) {
    switch (shape) {
        case AnswerShape::Anything: return "anything";
        case AnswerShape::Found: return "a record or null";
        case AnswerShape::Stored: return "a record";
        case AnswerShape::List: return "a list of records or null";
        case AnswerShape::Account: return "an account";
        case AnswerShape::Login: return "a token";
        case AnswerShape::Reply: return "an object";
        case AnswerShape::Notices: return "a cursor and notices";
    }
    return "";
}

}  // namespace brackmoor
