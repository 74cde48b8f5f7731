#pragma once

#include <latch>
#include <map>
#include <thread>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/TestServer.h"

namespace brackmoor {

using Json = nlohmann::json;

/// A running server with three players.
class ServerTest : public testing::Test {
protected:
    static std::string pathOf(const std::string& collection, const Json& record) {
        return "/v1/data/" + collection + "/" + record.at("_id").get<std::string>();
    }

    static Json search(ServerClient& player, const std::string& collection, const Json& query = Json::object()) {
        return player.must("POST", "/v1/data/" + collection + "/search", {{"query", query}});
    }

    /// Makes `count` calls at the same moment, each on a connection of its own, and answers how many succeeded.
    int race(int count, const std::function<int(ServerClient&, int)>& call) {
        std::atomic<int> winners = 0;
        std::latch start(count);
        std::vector<std::jthread> threads;
        threads.reserve(static_cast<std::size_t>(count));
        for (int index = 0; index < count; ++index) {
            threads.emplace_back([&, index, client = mServer.connect()]() mutable {
                start.arrive_and_wait();
                const int status = call(client, index);
                EXPECT_THAT(status, testing::AnyOf(200, 409));
                if (status == 200) ++winners;
            });
        }
        threads.clear();
        return winners;
    }

    /// Links both players' accounts to users of the social network, and makes those users friends there.
    void befriend(ServerClient& player, ServerClient& other) {
        mServer.operate({"befriend", linkSocially(player), linkSocially(other)});
    }

    /// Answers the name of the social user that the player's account is linked to, linking it to a new one at first.
    std::string linkSocially(ServerClient& player) {
        auto [named, isNew] = mSocialNames.try_emplace(player.id, "user" + std::to_string(mSocialNames.size()));
        if (isNew) {
            const ServerClient user = mServer.newSocialUser(named->second);
            player.must("POST", "/v1/me/link", {{"fb_uid", user.id}, {"fb_access_token", user.token}});
        }
        return named->second;
    }

    TestServer mServer;
    std::map<std::string, std::string> mSocialNames;  ///< of the social users, by account id
    ServerClient mAnn = mServer.newPlayer("ann", {{"elo", 1100}, {"gold", 70}});
    ServerClient mBob = mServer.newPlayer("bob");
    ServerClient mEve = mServer.newPlayer("eve");
};

}  // namespace brackmoor
