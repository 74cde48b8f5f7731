/*
 * Checks how a match between two players is stored as JSON and read back. Board codes are turned
 * to the other player's view, turns and matches are parsed and written, and MatchWrites builds the
 * JSON for each step of a match. The match test applies those writes to one stored value and reads
 * it again after each, so their order matters. The last test drives the countdown through static
 * fields of PvPConnectionMng.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/controller/pvp/PvPConnectionMng.h"
#include "game/model/pvp/BoardCodes.h"
#include "game/model/pvp/MatchWrites.h"
#include "game/utils/TimerUtil.h"
#include "platform/runtime/Date.h"
#include "support/RuntimeTest.h"

namespace brackmoor {
namespace {

using Json = nlohmann::json;
using PvPRecords = RuntimeTest;

// Numbers and flags are quoted strings here, except for mSummonCooldownTurnsLeft. The JSON library
// holds 1 and "1" unequal, so the round trip fails if a field changes its type.
const Json WRITTEN_TURN = Json::parse(R"({
    "mOwnerMovesFirst": "false", "mCurrentTurnId": "3", "currentLevelSku": "level_pvp",
    "opponentBattleInfo": {
        "mPlayableCardsCatalog": {
            "card2": {"sku": "unit_01", "mSummonCooldownTurnsLeft": 1, "mIsOnBattlefield": "false", "mId": "-1",
                      "mPlayableCardId": "2"}},
        "mBFCards": {
            "m1": {"card7": {"sku": "unit_01", "mSummonCooldownTurnsLeft": 1, "mIsOnBattlefield": "true", "mId": "7",
                             "mPlayableCardId": "2", "mDamage": "2", "mDefense": "5", "mLastSocketAttached": "side_2",
                             "mAttachedToSocketIndex": "0", "mTurnsToBeAbleToAttack": "0", "mTurnsInvulnerable": "1",
                             "mTurnsUnblockable": "-1", "mTurnsAmountWithoutMovingToAttackLane": "0",
                             "mPromote": "false", "mPoisonTurns": "2", "mPoisonDamage": "-3",
                             "mAbilityLockTargetInfo": "", "usedFast": "false"}},
            "m2": {"card-1": {"sku": "action_11", "mIsOnBattlefield": "true", "mId": "-1", "mPlayableCardId": "0",
                              "mLastSocketAttached": "side_0", "mAbilitySku": "ability_20",
                              "mAbilityLockTargetInfo": "owner_card_4"}}}}})");

TEST_F(PvPRecords, CodesAreTurnedToTheReceiversView) {
    // The six bf sockets turn by three places, so 4 becomes 1 and 0 becomes 3; side sockets keep
    // their number.
    for (const auto& [code, turned] : {std::pair("bf_4", "bf_1"), {"bf_0", "bf_3"}, {"side_3", "side_3"}}) {
        EXPECT_EQ(BoardCodes::socketForReceiver(code), turned);
    }
    // Targets also swap owner and opponent: owner card 2 becomes opponent card 5. An empty target
    // stays empty.
    for (const auto& [code, turned] : {std::pair("owner_card_2", "opponent_card_5"),
                                       {"opponent_card_3", "owner_card_0"},
                                       {"opponent_portrait", "owner_portrait"},
                                       {"", ""}}) {
        EXPECT_EQ(BoardCodes::targetForReceiver(code), turned);
    }
    // Both parsers refuse an index outside 0 to 5, a missing or oversized number and an unknown
    // prefix.
    for (const char* code : {"bf_6", "bf_-1", "side_", "side_99999999999", "owner_card_6", "owner_card", "x_1", "_"}) {
        EXPECT_FALSE(BoardCodes::parseSocket(code)) << code;
        EXPECT_FALSE(BoardCodes::parseTarget(code)) << code;
    }
}

TEST_F(PvPRecords, ATurnKeepsItsFormOnTheWire) {
    const auto turn = TurnRecord::fromJson(WRITTEN_TURN);
    EXPECT_EQ(turn.currentTurnId, 3);
    EXPECT_EQ(turn.hand.at(2), (HandEntry{"unit_01", 1}));
    EXPECT_EQ(turn.moves.at(1).unit->poisonDamage, -3);
    EXPECT_EQ(turn.moves.at(2).abilitySku, "ability_20");
    EXPECT_EQ(turn.toJson(), WRITTEN_TURN);

    EXPECT_FALSE(TurnRecord{}.toJson().at("opponentBattleInfo").contains("mBFCards"));
}

TEST_F(PvPRecords, NoDamageToAnyFieldMakesTheReaderThrow) {
    const MatchRecord match{.id = "m", .u1 = {{.uid = "ann", .elo = 5}}, .u2 = {{.uid = "bob"}}};
    const Json sound = MatchWrites::round(match, "ann", 0, TurnRecord::fromJson(WRITTEN_TURN), Date(0));
    // flatten() gives one entry per leaf, keyed by its JSON pointer. Walking up the parents
    // damages each enclosing object as well; the walk stops before the root, which the check after
    // the loops covers with a plain string.
    const Json leaves = sound.flatten();
    for (const auto& leaf : leaves.items()) {
        for (Json::json_pointer field(leaf.key()); !field.empty(); field = field.parent_pointer()) {
            for (const Json& junk : Json::parse(R"([null, true, 1e300, -7.5, "x", [1], {"sku": 1}])")) {
                Json damaged = sound;
                damaged[field] = junk;
                EXPECT_NO_THROW(MatchRecord::fromJson(damaged)) << field.to_string() << " = " << junk;
            }
        }
    }
    EXPECT_EQ(MatchRecord::fromJson("no record"), MatchRecord{});
}

TEST_F(PvPRecords, MovesWithoutACardOrBeyondTheLimitAreLeftOut) {
    Json written = WRITTEN_TURN;
    Json& moves = written["opponentBattleInfo"]["mBFCards"];
    moves["m100"] = moves["m101"] = moves["m2"];
    // Of the four moves now written, m1 loses its card's sku and m101 lies past the limit of 100,
    // so m2 and m100 remain.
    moves["m1"]["card7"].erase("sku");

    const auto turn = TurnRecord::fromJson(written);
    EXPECT_EQ(turn.moves.size(), 2U);
    EXPECT_EQ(turn.getHighestMoveIdForSavedTurn(), 100);
}

TEST_F(PvPRecords, AMatchGoesFromReadyToItsFirstRound) {
    // The 10 is the accepted elo distance: with ann at 1000, players at 990 and 1010 may join, one
    // at 1011 may not.
    Json stored = MatchWrites::createRandom({.uid = "ann", .nick = "Ann", .elo = 1000}, 10, Date(5000));
    stored["_id"] = "match";
    const auto read = [&] { return MatchRecord::fromJson(stored); };
    EXPECT_TRUE(read().canBeJoinedBy("bob", 990));
    EXPECT_TRUE(read().canBeJoinedBy("bob", 1010));
    EXPECT_FALSE(read().canBeJoinedBy("bob", 1011));
    EXPECT_FALSE(read().canBeJoinedBy("ann", 1000));

    // Join and round yield a whole record that replaces the stored one, while accept, start and
    // surrender bring top-level keys for update() to overwrite.
    stored = MatchWrites::join(read(), {.uid = "bob", .nick = "Bob", .elo = 990});
    EXPECT_FALSE(stored.contains("matchType"));
    EXPECT_FALSE(read().canBeJoinedBy("cat", 1000));

    stored.update(MatchWrites::accept(read(), "ann"));
    EXPECT_EQ(stored["u1"], Json::parse(R"({"uid": "ann", "nick": "Ann", "elo": 1000, "status": "OK"})"));
    EXPECT_FALSE(read().u2->accepted);
    EXPECT_EQ(stored["ua"], "bob");

    stored.update(MatchWrites::start(read(), "ann"));
    EXPECT_FALSE(read().isNewRoundFor("bob", -2));

    // Ann writes turn 0, which is new to bob while he is at -1 but not at 1, and is not new to ann
    // herself.
    stored = MatchWrites::round(read(), "ann", 0, {}, Date(9000));
    EXPECT_TRUE(read().isNewRoundFor("bob", -1));
    EXPECT_FALSE(read().isNewRoundFor("bob", 1));
    EXPECT_FALSE(read().isNewRoundFor("ann", -1));

    stored.update(MatchWrites::surrender("match", "bob"));
    EXPECT_TRUE(read().isSurrenderedTo("ann"));
    EXPECT_FALSE(read().isSurrenderedTo("bob"));
}

TEST_F(PvPRecords, TheCountdownShowsMinutesAndRoundedSeconds) {
    const auto textAt = [](std::int64_t msLeft, bool secondsOnly) {
        PvPConnectionMng::smExpirationTime = TimerUtil::currentTimeMillis() + msLeft;
        return PvPConnectionMng::getTimeTextLeft(secondsOnly);
    };
    // 65400 ms round to 65 s, and 59600 ms round up to 60 s and carry into the minute. With
    // seconds only, 125 s show the 5 left over after two minutes.
    EXPECT_EQ(textAt(65'400, false), "01:05");
    EXPECT_EQ(textAt(59'600, false), "01:00");
    EXPECT_EQ(textAt(125'000, true), "05");
    EXPECT_EQ(PvPConnectionMng::smExpirationTimeLeft, 125'000);
}

}  // namespace
}  // namespace brackmoor
