#pragma once

#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace brackmoor {

/// What a request of the backend needs its answer to be before anything is taken from it. An answer of another shape
/// is that request's failure, like a refusal, whatever its status: a proxy or a broken server may send anything.
enum class AnswerShape {
    Anything,
    Found,    ///< a record, or null where there is none
    Stored,   ///< a record, which is what a write answers
    List,     ///< records, or null where none matched
    Account,  ///< {"_id": text, "profile": {...}}, and a "revision" from 0 on where it tells one
    Login,    ///< {"token": text}
    Reply,    ///< what a script answers: an object
    Notices,  ///< {"cursor": whole number from 0 to 2^63-1, "notices": [objects]}, and "dropped": a Boolean, if any
};

bool fits(AnswerShape shape, const nlohmann::json& answer);

/// For the trace.
std::string_view describe(AnswerShape shape);

}  // namespace brackmoor
