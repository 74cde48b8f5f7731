#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "server/base/Json.h"
#include "server/base/Refusal.h"

namespace brackmoor::server {

/// Lets the handler of a request whose answer waits long, such as a held poll, hear that its client has gone, so that
/// it can let go of what it holds for it. Safe on any thread.
class HangUp {
public:
    HangUp() = default;
    HangUp(const HangUp&) = delete;
    HangUp& operator=(const HangUp&) = delete;
    virtual ~HangUp() = default;

    /// `then` runs once, when the client hangs up before its answer: on the server's thread, or here and now if it has
    /// already. Only the last one given is kept.
    void whenHungUp(std::function<void()> then);
    /// By the server, once the client has closed its side.
    void hangUp();

protected:
    /// How the server starts listening for the client's end. It runs once, when the first `then` is given, so that a
    /// request that nobody asks about costs the server no listening.
    virtual void watch() {}

private:
    std::mutex mMutex;
    bool mHungUp = false;
    bool mWatched = false;
    std::function<void()> mThen;
};

/// The parts of an HTTP request that the services look at.
struct Request {
    std::string method;
    std::string target;  ///< path and query, still escaped
    std::string body;
    std::string apiKey;
    std::string signature;
    std::string token;
    std::string peer;                     ///< the client's address
    std::string network;                  ///< who the limits by address count the client as: an IPv6 one's network
    std::shared_ptr<HangUp> hangUp = {};  ///< none where the request comes from no client's connection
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

    /// Whether the path is spelled as plainly as it can be: no segment empty, as by a slash at its end or two together,
    /// and none that is a dot or two. A proxy in front reads such a path as another, or as the plain one, and limits it
    /// so; the server routes only the plain spelling, which is the one that it limits. An escaped slash is part of its
    /// segment, such as an id that holds one.
    bool isPlain() const;
};

}  // namespace brackmoor::server
