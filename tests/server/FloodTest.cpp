#include <algorithm>

#include "ServerTest.h"

namespace brackmoor {
namespace {

using namespace std::chrono_literals;
using testing::HasSubstr;

TEST(ServerFlood, HeldPollsLeaveDescriptorsForEveryoneElse) {
    constexpr int OPEN_FILES = 160;
    constexpr int POLLS_A_PLAYER = 4;  // the most that the server holds for one player
    constexpr int POLLS = OPEN_FILES;  // without a cap, these alone would take every descriptor
    constexpr int HELD = OPEN_FILES * 3 / 4;
    const TestServer server({"--open-files", std::to_string(OPEN_FILES), "--new-accounts", "1000"});
    ServerClient ann = server.newPlayer("ann");

    std::vector<ServerClient> polls;
    for (int player = 0; player < POLLS / POLLS_A_PLAYER; ++player) {
        ServerClient throwaway = server.newPlayer("throwaway" + std::to_string(player));
        const std::string cursor = Json{{"cursor", throwaway.must("POST", "/v1/push/register")["cursor"]}}.dump();
        for (int poll = 0; poll < POLLS_A_PLAYER; ++poll) {
            ServerClient& client = polls.emplace_back(server.connect());
            client.token = throwaway.token;
            client.send(client.compose("POST", "/v1/push/poll", cursor));
        }
    }

    const auto answersSoon = [&](const std::string& token, const char* target) {
        ServerClient client = server.connect();
        client.token = token;
        client.send(client.compose("GET", target, ""));
        return client.isAnswered(5s) && client.receive().status == 200;
    };
    EXPECT_TRUE(answersSoon("", "/v1/ping"));
    EXPECT_TRUE(answersSoon(ann.token, "/v1/me"));

    const auto deadline = std::chrono::steady_clock::now() + 10s;
    const auto countAnswered = [&] {
        return std::ranges::count_if(polls, [](auto& poll) { return poll.isAnswered(); });
    };
    while (countAnswered() < POLLS - HELD && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(10ms);
    ASSERT_EQ(countAnswered(), POLLS - HELD) << "the polls beyond the cap are answered at once, the rest held";
    for (ServerClient& poll : polls) {
        if (!poll.isAnswered()) continue;
        const auto refusal = poll.receive();
        EXPECT_EQ(refusal.status, 503);
        EXPECT_TRUE(refusal.body.contains("error"));
    }
    EXPECT_THAT(server.readLog(), HasSubstr(fmt::format("{} open files", OPEN_FILES)));
}

}  // namespace
}  // namespace brackmoor
