/*
 * Sends one HTTP request for each call to the social network and hands the response back as a JSON
 * object. call() puts the token, if there is one, in a header and the parameters in the body or
 * the address; toAnswer() then brings whatever came back into one shape. sendRequest() is built on
 * call() and rewrites a successful answer as a query-like text.
 */
#include "platform/social/SocialClient.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/core/Strings.h"
#include "platform/net/Http.h"
#include "platform/runtime/Runtime.h"

namespace brackmoor {
namespace {

using Json = nlohmann::json;

// Null or empty parameters give an empty text, and {"fields": "apprequests"} gives
// "?fields=apprequests". A value that is not a text makes get() throw.
std::string toQuery(const Json& parameters) {
    std::string query;
    for (const auto& [name, value] : parameters.items()) {
        query += fmt::format("{}{}={}", query.empty() ? '?' : '&', percentEncode(name),
                             percentEncode(value.get<std::string>()));
    }
    return query;
}

// A body that is not JSON parses to a discarded value instead of throwing; that is no object, so
// the last line answers. With an error status, the network's own object is kept only if it has
// "error".
Json toAnswer(const HttpResponse& response) {
    Json answer = Json::parse(response.body, nullptr, /*allow_exceptions=*/false);
    if (answer.is_object() && (response.isSuccess() || answer.contains("error"))) return answer;
    return {{"error", response.error.empty() ? "The social network's answer is unreadable" : response.error}};
}

}  // namespace

std::string SocialClient::getAddress() {
    return Runtime::get().getSettings().get("api_address");
}

void SocialClient::call(const std::string& method, const std::string& path, const Json& parameters,
                        const Answer& onAnswer) const {
    HttpRequest request{.method = method, .url = getAddress() + path};
    if (!mToken.empty()) request.headers.emplace_back("Authorization", "Bearer " + mToken);
    if (method == "POST") {
        request.headers.emplace_back("Content-Type", "application/json");
        // Bytes that are not valid UTF-8 become replacement characters; by default dump() would
        // throw on them.
        if (!parameters.empty()) request.body = parameters.dump(-1, ' ', false, Json::error_handler_t::replace);
    } else {
        request.url += toQuery(parameters);
    }
    Http::send(std::move(request), [onAnswer = onAnswer.retained()](const HttpResponse& response) {
        onAnswer(response.status, toAnswer(response));
    });
}

void SocialClient::sendRequest(const std::vector<std::string>& recipients, const std::string& message,
                               const std::string& data, const Callback<const Json&>& onAnswer) const {
    const auto onSent = [onAnswer = onAnswer.retained()](int, const Json& sent) {
        // A failure has no "to" and is passed on unchanged.
        if (!sent.contains("to")) return onAnswer(sent);
        std::string params = "request=" + sent.value("request", "");
        for (int index = 0; const Json& id : sent.at("to")) {
            params += fmt::format("&to%5B{}%5D={}", index++, percentEncode(id.get<std::string>()));
        }
        onAnswer(Json{{"params", params}});
    };
    call("POST", "/graph/me/apprequests", {{"to", recipients}, {"message", message}, {"data", data}}, onSent);
}

}  // namespace brackmoor
