// How long a turn takes to reach the other device over loopback: from the start of the rival's write until the real
// game, running at 60 frames a second, has been notified, has read the record and has taken the round.

#include <algorithm>
#include <chrono>
#include <thread>

#include <fmt/format.h>

#include "drive/Battles.h"
#include "drive/Driver.h"
#include "drive/Matches.h"
#include "game/InstanceMng.h"
#include "game/controller/pvp/PvPConnectionMng.h"
#include "game/model/battle/BattleEngine.h"
#include "game/model/pvp/MatchWrites.h"
#include "game/userdata/UserBattleInfo.h"
#include "platform/runtime/Date.h"
#include "support/TestServer.h"

using namespace brackmoor;

namespace {

using RealClock = std::chrono::steady_clock;

constexpr std::size_t ROUNDS = 50;
constexpr std::chrono::microseconds FRAME(16'667);

class Match {
public:
    Match() {
        drive::enterPvPHub(mGame);
        drive::giveRandomDeck();
        const MatchPlayer rival{.uid = mRival.id, .nick = "rival", .elo = 1000};
        const auto created = mRival.must("POST", "/v1/data/matches", MatchWrites::createRandom(rival, 10, Date::now()));
        mPath += created.at("_id").get<std::string>();
        for (const char* button :
             {"pvp_online_button", "PopupPlayPvPOnline>accept_button_up", "PopupOpponentFound>accept_button_up"}) {
            mGame.tap(button);
        }
        mGame.until("PopupWaitingForOpponent");
        mRival.must("PATCH", mPath, MatchWrites::accept(read(), mRival.id));
        mRival.must("PATCH", mPath, MatchWrites::start(read(), mRival.id));
        mGame.until("battleScreenPvP");
    }

    double timeRound() {
        drive::awaitDeal(mGame, /*ofOwner=*/false);
        mGame.wait(1);  // the wait's first poll must not be the one to find the round
        const int turnId = PvPConnectionMng::smNotificationTurnId;
        const auto round = MatchWrites::round(read(), mRival.id, turnId + 1, {}, Date::now());

        const auto start = RealClock::now();
        mRival.must("PUT", mPath, round);
        for (auto frame = start; PvPConnectionMng::smNotificationTurnId == turnId; mGame.step())
            std::this_thread::sleep_until(frame += FRAME);
        return std::chrono::duration<double, std::milli>(RealClock::now() - start).count();
    }

    void passTurn() {
        drive::awaitOwnerMoves(mGame);
        InstanceMng::getBattleEngine()->getOwnerBattleInfo()->setActionPointsLeft(0);
        mGame.tap("KDAttackButton>KDButton");
    }

private:
    MatchRecord read() { return MatchRecord::fromJson(mRival.must("GET", mPath)); }

    drive::DriverOptions options() const {
        drive::DriverOptions options;
        options.game.server = mServer.getUrl();
        return options;
    }

    TestServer mServer{{}, TestServer::Log::Buffered};
    ServerClient mRival = mServer.newPlayer("rival", {{"elo", 1000}});  // the match takes its rating from here
    drive::Driver mGame{options()};
    std::string mPath = "/v1/data/matches/";
};

}  // namespace

int main() {
    Match match;
    std::vector<double> milliseconds;
    while (milliseconds.size() < ROUNDS) {
        milliseconds.push_back(match.timeRound());
        match.passTurn();
    }
    std::ranges::sort(milliseconds);
    fmt::print("{} rounds: median {:.0f} ms, worst {:.0f} ms\n", ROUNDS, milliseconds[ROUNDS / 2], milliseconds.back());
}
