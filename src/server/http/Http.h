#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "server/base/Json.h"
#include "server/base/Refusal.h"

namespace brackmoor::server {

/// The parts of an HTTP request that the services look at.
struct Request {
    std::string method;
    std::string target;  ///< path and query, still escaped
    std::string body;
    std::string apiKey;
    std::string signature;
    std::string token;
    std::string peer;  ///< the client's address
};

struct Response {
    Status status = Status::Ok;
    std::string body;
    std::string_view contentType = "application/json";

    static Response of(const Json& value);
    static Response of(const Refusal& refusal);
};

/// Sends the answer to one request. Call it once, from any thread.
using Responder = std::function<void(Response)>;

/// A request's target, taken apart and unescaped.
struct Target {
    std::vector<std::string> segments;
    Json parameters = Json::object();

    static Target parse(std::string_view target);
};

}  // namespace brackmoor::server
