#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

namespace brackmoor {

/// One blocking HTTP connection to a test server. It signs requests as the game does, but needs no runtime,
/// so a test can be any number of players on any number of threads.
class ServerClient {
public:
    using Json = nlohmann::json;

    struct Reply {
        int status = 0;  ///< 0 when the connection was closed
        Json body;       ///< a text when it was not JSON
    };

    std::string id;     ///< of the account or the social user, once logged in
    std::string token;  ///< sent with every request

    /// Connects from `from`, another address of this machine's loopback, as another player's machine would.
    explicit ServerClient(int port, const char* from = nullptr);
    ServerClient(ServerClient&& other) noexcept;
    ~ServerClient();

    Reply call(std::string_view method, const std::string& target, const Json& body = {});

    /// The body of a call that must succeed; throws otherwise.
    Json must(std::string_view method, const std::string& target, const Json& body = {});

    // The steps of a call, for tests that meddle between them.
    std::string compose(std::string_view method, const std::string& target, const std::string& body) const;
    void send(std::string_view bytes) const;
    void finishSending() const;
    Reply receive();
    /// The same, with the body as it came, for a bench that times the server alone and not the parsing of its answer.
    std::pair<int, std::string> receiveText();
    /// Whether an answer, or the end of the connection, has arrived or arrives within `wait`.
    bool isAnswered(std::chrono::milliseconds wait = {}) const;

private:
    bool receiveMore();

    int mSocket;
    std::string mReceived;
};

}  // namespace brackmoor
