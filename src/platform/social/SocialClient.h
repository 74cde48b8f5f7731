#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/Callback.h"

namespace brackmoor {

/// The social network's HTTP calls, made with one token or with none.
class SocialClient {
public:
    using Json = nlohmann::json;

    /// The HTTP status, 0 when no answer came, and an object, which has "error" exactly when the call failed.
    using Answer = Callback<int, const Json&>;

    static constexpr int BAD_REQUEST = 400;
    static constexpr int UNAUTHORIZED = 401;
    static constexpr int NOT_FOUND = 404;
    static constexpr int CONFLICT = 409;
    static constexpr int TOO_MANY_REQUESTS = 429;

    explicit SocialClient(std::string token = {}) : mToken(std::move(token)) {}

    static std::string getAddress();

    /// The parameters are the body of a POST; for other methods they must be texts, and go in the address.
    void call(const std::string& method, const std::string& path, const Json& parameters, const Answer& onAnswer) const;

    /// Answers as the request dialog does.
    void sendRequest(const std::vector<std::string>& recipients, const std::string& message, const std::string& data,
                     const Callback<const Json&>& onAnswer) const;

private:
    std::string mToken;
};

}  // namespace brackmoor
