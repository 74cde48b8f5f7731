// Whole matches between two games. For a soak, run `BothDevicesSeeTheSameBoard` with many --gtest_random_seed values.

#include <algorithm>
#include <array>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/TwoPlayers.h"

namespace brackmoor {
namespace {

using Json = nlohmann::json;
using testing::ElementsAre;

// Bounds the loop in `playToTheEnd`, so that a battle which never ends fails the test instead of
// running on.
constexpr int MOST_TURNS = 200;

Json battleOf(DrivenProcess& player) {
    return player.run("state")["battle"];
}

/// What both devices know of a side. Only its own player has its hand before the round, and its pile.
Json publicPart(Json side) {
    side.erase("hand");
    side.erase("pile");
    return side;
}

/// Rating, matches played and matches won.
std::vector<int> recordOf(DrivenProcess& player) {
    const Json profile = player.run("state")["profile"];
    return {profile["elo"], profile["matchesPlayed"], profile["matchesWon"]};
}

// The numbers fit a first match between two players rated 1000: the winner gains the 15 points
// that the loser drops, 1015 against 985. A test that plays a second match needs other figures.
void expectWin(DrivenProcess& player) {
    player.run("until PopupPvPMatchOver>TID_PVP_VICTORY 240");
    EXPECT_THAT(recordOf(player), ElementsAre(1015, 1, 1));
}

void expectLoss(DrivenProcess& player) {
    player.run("until PopupPvPMatchOver>TID_PVP_DEFEAT 240");
    EXPECT_THAT(recordOf(player), ElementsAre(985, 1, 0));
}

// A draw counts as played but moves no points, so the rating must be back at 1000 even if a loss
// was booked when the battle began.
void expectDraw(DrivenProcess& player) {
    player.run("until PopupPvPMatchDraw>TID_GEN_DRAW 240");
    EXPECT_THAT(recordOf(player), ElementsAre(1000, 1, 0));
}

/// Runs both games from the end of `mover`'s moves to the start of the next turn, and answers whether there is one.
bool handOver(DrivenProcess& mover, DrivenProcess& watcher) {
    // The mover runs first, because its round has to reach the server before the watcher can
    // replay it. Each device calls its own player the owner, so "opponent" here and "owner" there
    // name the same coming turn.
    mover.run("deal opponent");
    const Json played = battleOf(mover);
    if (played["over"]) mover.run("wait 0.2");  // the last round is still on its way
    watcher.run("deal owner");
    const Json replayed = battleOf(watcher);

    EXPECT_EQ(played["over"], replayed["over"]);
    if (played["over"]) {
        // The sides are crossed, as one device's owner is the other's opponent. After the last
        // round only who has fallen is compared: -3 on one device and 0 on the other still agree.
        for (const auto& [here, there] : {std::pair{"owner", "opponent"}, {"opponent", "owner"}})
            EXPECT_EQ(played[here]["hp"] <= 0, replayed[there]["hp"] <= 0);
        return false;
    }
    EXPECT_EQ(publicPart(played["owner"]), publicPart(replayed["opponent"])) << "after turn " << played["turn"];
    EXPECT_EQ(publicPart(played["opponent"]), publicPart(replayed["owner"])) << "after turn " << played["turn"];
    // A mismatch also answers false, which stops the turns at the first difference. Callers
    // therefore have to ask `HasFailure` before they take false for the end of the battle.
    return !testing::Test::HasFailure();
}

bool playTurn(DrivenProcess& mover, DrivenProcess& watcher) {
    mover.run("autoplay turn");
    return handOver(mover, watcher);
}

/// Plays turn after turn until the battle ends, then checks that each device booked its side of the ending and that
/// both go back to the hub.
void playToTheEnd(DrivenProcess& first, DrivenProcess& second) {
    // Pointers let the roles swap after each turn while the two processes stay where they are.
    auto* mover = &first;
    auto* watcher = &second;
    for (int turn = 0; playTurn(*mover, *watcher); ++turn) {
        ASSERT_LT(turn, MOST_TURNS);
        std::swap(mover, watcher);
    }
    // Boards that differ would make the checks of the ending meaningless, so they are left out.
    if (testing::Test::HasFailure()) return;

    // The last turn ended the loop before the swap, so `mover` is still the player who made it.
    const Json end = battleOf(*mover);
    if (end["owner"]["hp"] <= 0 && end["opponent"]["hp"] <= 0) {
        for (auto* player : {mover, watcher}) expectDraw(*player);
    } else {
        // A mover can fall in its own turn. After this swap `mover` is the winner, whoever moved
        // last.
        if (end["owner"]["hp"] <= 0) std::swap(mover, watcher);
        expectWin(*mover);
        expectLoss(*watcher);
    }
    for (auto* player : {mover, watcher}) {
        player->run("tap accept_button_up");
        player->run("until pvpScreen");
    }
}

class WholeMatch : public testing::TestWithParam<int> {};

TEST_P(WholeMatch, BothDevicesSeeTheSameBoard) {
    // Each flag value has ten seeds to itself, of which the parameters 0 to 3 use four: flag 7
    // with parameter 3 gives 73. Even parameters play with push, odd ones without.
    TwoPlayers players(GTEST_FLAG_GET(random_seed) * 10 + GetParam());
    players.startMatch(/*push=*/GetParam() % 2 == 0);
    playToTheEnd(players.first, players.second);
}

INSTANTIATE_TEST_SUITE_P(OnlineMatch, WholeMatch, testing::Range(0, 4));

class OnlineMatch : public testing::Test, protected TwoPlayers {
protected:
    // The back key comes before the tap, which looks for its button inside `PopupExit`.
    static void surrender(DrivenProcess& player) {
        for (const char* command : {"myturn", "key back", "tap PopupExit>accept_button_up"}) player.run(command);
    }
};

// With push off, the second player can learn of the surrender only by asking. The first is run to
// its defeat before that, so that the surrender has been sent when the second looks.
TEST_F(OnlineMatch, ASurrenderIsFoundByThePoll) {
    startMatch(/*push=*/false);
    second.run("deal opponent");
    surrender(first);
    expectLoss(first);
    expectWin(second);
    second.run("until TID_PVP_PLAYER2_SURRENDER");
}

// "autoplay moves" leaves the turn open, unlike "autoplay turn", so that the time limit is what
// ends it. The boards must then agree on the moves made so far.
TEST_F(OnlineMatch, ATurnThatRunsOutIsSentAsItStands) {
    startMatch();
    first.run("autoplay moves");
    first.run("until TID_PVP_AUTOATTACK 60");
    EXPECT_TRUE(handOver(first, second));
}

TEST_F(OnlineMatch, AnOpponentWhoseGameIsKilledLoses) {
    startMatch();
    ASSERT_TRUE(playTurn(first, second));
    second.kill();
    expectWin(first);
    // A killed game can't be asked for its record, so the loser's 985 is looked for in the
    // server's own list of accounts.
    EXPECT_THAT(server.operate({"list", "accounts"}), testing::HasSubstr("985"));
}

TEST_F(OnlineMatch, TheMatchOutlastsARestartOfTheServer) {
    startMatch();
    ASSERT_TRUE(playTurn(first, second));
    // SIGKILL leaves the server no chance to save on its way out, so the match goes on from what
    // was stored before. It is the second player's turn by then, hence the order below.
    server.stop(SIGKILL);
    server.start();
    playToTheEnd(second, first);
}

TEST_F(OnlineMatch, ALostRoundMakesOneWinnerAndOneLoser) {
    startMatch();
    first.run("autoplay moves");
    server.stop(SIGKILL);
    // This round is played while the server is down and the half second passes before it returns,
    // so the first player loses although it did move.
    first.run("autoplay turn");
    first.run("wait 0.5");
    server.start();
    expectWin(second);
    expectLoss(first);
}

// The chat has the bottom left corner, right under the owner's hit points, which must stay in sight while typing.
TEST_F(OnlineMatch, TheChatsIconsLeaveTheOwnersHitPointsInSight) {
    const auto boundsOf = [this](const std::string& name) {
        const Json answer = first.run("tree " + name);
        std::vector<std::array<double, 4>> found;
        for (const Json& object : answer["tree"]) found.push_back(object["bounds"]);
        return found;
    };
    // Bounds are left, top, width and height. The comparisons are strict, so boxes that merely
    // touch don't overlap: one from 0 to 10 and one starting at 10 are apart.
    const auto overlap = [](const std::array<double, 4>& a, const std::array<double, 4>& b) {
        return a[0] < b[0] + b[2] && b[0] < a[0] + a[2] && a[1] < b[1] + b[3] && b[1] < a[1] + a[3];
    };
    startMatch();
    first.run("myturn");
    first.run("tap chat_icon");
    first.run("until chat_icon_muted");

    const auto hitPoints = boundsOf("hp_panel");
    ASSERT_EQ(hitPoints.size(), 2);
    // The owner's panel is the lower of the two, the one with the greatest top edge. `max` returns
    // a copy here, which the reference keeps alive, and needs a range that isn't empty, hence the
    // size check before it.
    const auto& owners = std::ranges::max(hitPoints, {}, [](const auto& bounds) { return bounds[1]; });
    for (const char* icon : {"chat_icon", "chat_icon_muted"}) {
        const auto icons = boundsOf(icon);
        ASSERT_EQ(icons.size(), 1) << icon;
        EXPECT_FALSE(overlap(icons.front(), owners)) << icon;
    }
}

TEST_F(OnlineMatch, ChatLinesReachThePortraitsUnlessMuted) {
    startMatch();
    const auto say = [this](const std::string& line) {
        for (const auto& command : {std::string("tap chat_icon"), "type " + line, std::string("key enter")})
            first.run(command);
        first.run("until KDBattleScreenPvP>" + line.substr(0, 5) + "*");
        first.run("wait 1");
    };
    first.run("myturn");
    second.run("deal opponent");
    // The line typed has 5 + 70 = 75 characters, and the other portrait is expected to show 5 + 59
    // = 64 of them.
    say("hello" + std::string(70, '!'));
    second.run("until hello" + std::string(59, '!'));

    for (const char* command : {"tap chat_icon", "tap chat_icon_muted"}) second.run(command);
    say("again");
    // `attempt` hands back the answer of a command that is meant to fail, here after 20 seconds
    // without the muted line.
    EXPECT_EQ(second.attempt("until again 20")["ok"], false);
}

}  // namespace
}  // namespace brackmoor
