#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/InstanceMng.h"
#include "game/Main.h"
#include "game/controller/server/ServerConnection.h"
#include "game/userdata/UserDataMngOnline.h"
#include "game/utils/Utils.h"
#include "platform/core/Strings.h"
#include "support/GameTest.h"
#include "support/TestServer.h"

namespace brackmoor {

/// The real game against the real server. `game()` is on the title screen, logged in and playable, as a new player.
///
/// The server's clock stands still until the test moves it. Requests take no game time, but each answer takes a frame:
/// `settle()` after asking.
class OnlineGameTest : public GameTest {
protected:
    using Json = nlohmann::json;

    /// `serverOptions` are added to those of the server's `serve`.
    explicit OnlineGameTest(std::vector<std::string> serverOptions = {}) : mServer(std::move(serverOptions)) {}

    /// Points the game at the server, and waits for nothing.
    drive::Driver& launch(drive::DriverOptions options = {}) {
        options.game.server = mGameServerUrl.empty() ? mServer.getUrl() : mGameServerUrl;
        mLaunched = true;
        return GameTest::launch(options);
    }

    drive::Driver& game() {
        if (!mLaunched) {
            launch();
            untilLoggedIn();
        }
        return GameTest::game();
    }

    void untilLoggedIn() {
        const auto isReady = [] {
            return ServerConnection::isOnline() && as<UserDataMngOnline>(userData()) && Main::smGamePlayable;
        };
        game().until(isReady, "the login");
        settle();
    }

    /// Long enough for any chain of requests to be answered.
    void settle() { game().wait(0.25); }

    // Both wait until the game has noticed.
    void killServer() {
        mServer.stop(SIGKILL);
        game().until([] { return !Utils::smInternetAvailable; }, "the loss of the connection");
    }
    void restartServer() {
        mServer.start();
        untilLoggedIn();
    }

    static Ref<UserDataMng> userData() { return InstanceMng::getUserDataMng(); }
    /// Every login makes a new one.
    static Ref<UserData> owner() { return userData()->getOwnerUserData(); }
    static Ref<ServerConnection> gateway() { return InstanceMng::getServerConnection(); }

    /// What the server holds in a collection, oldest first, once the game's requests are through.
    std::vector<Json> stored(const std::string& collection) {
        settle();
        std::vector<Json> records;
        for (const auto& line : split(mServer.operate({"list", collection}), '\n')) {
            if (!line.empty()) records.push_back(Json::parse(line));
        }
        return records;
    }

    /// The owner's profile as the server holds it.
    Json storedProfile() {
        for (const Json& account : stored("accounts")) {
            if (account.at("_id") == owner()->getAccountId()) return account.at("profile");
        }
        return {};
    }

    TestServer mServer;
    /// Where the game finds the server, when something stands between them.
    std::string mGameServerUrl;

private:
    bool mLaunched = false;
};

}  // namespace brackmoor
