// An online match against a rival who is only a connection to the server, and so can write anything at any time.

#include <random>

#include "drive/Autoplay.h"
#include "drive/BattleState.h"
#include "drive/Battles.h"
#include "drive/Matches.h"
#include "game/controller/pvp/PvPConnectionMng.h"
#include "game/controller/pvp/PvPMatchEvents.h"
#include "game/controller/rules/CardDefMng.h"
#include "game/model/battle/BattleEnginePvP.h"
#include "game/model/board/card/KDCard.h"
#include "game/model/board/socket/KDCardSocket.h"
#include "game/model/popups/KDPopupMng.h"
#include "game/model/pvp/BoardCodes.h"
#include "game/model/pvp/MatchWrites.h"
#include "game/model/rules/CardDef.h"
#include "game/screens/battle/KDBattleScreen.h"
#include "game/userdata/UserBattleInfo.h"
#include "game/view/battle/hud/ChatButton.h"
#include "platform/display/InputEvent.h"
#include "platform/display/Stage.h"
#include "platform/runtime/Date.h"
#include "platform/text/TextField.h"
#include "support/OnABadNetwork.h"
#include "support/OnlineGameTest.h"

namespace brackmoor {
namespace {

using testing::ElementsAre;

/// The rival has made the match, and moves first.
class OnlineMatchRival : public OnlineGameTest {
protected:
    // The rival's match is stored before the game searches, so that the search finds it. Set-up
    // ends while the rival's first round is awaited: a test has to send one before the owner can
    // move.
    void SetUp() override {
        drive::enterPvPHub(game());
        drive::giveRandomDeck();
        mGold = owner()->getGold();
        // The overlong nick goes through the popups and the battle screen in all tests of this
        // fixture.
        const MatchPlayer rival{.uid = mRival.id, .nick = std::string(5000, 'w'), .elo = UserData::DEFAULT_ELO};
        mMatchId = mRival.must("POST", "/v1/data/matches", MatchWrites::createRandom(rival, 10, Date::now()))["_id"];

        game().tap("pvp_online_button");
        game().tap("PopupPlayPvPOnline>accept_button_up");
        game().tap("PopupOpponentFound>accept_button_up");
        game().until("PopupWaitingForOpponent");
        write(MatchWrites::accept(match(), mRival.id));
        write(MatchWrites::start(match(), mRival.id));
        game().until("battleScreenPvP");
        drive::awaitDeal(game(), /*ofOwner=*/false);
    }

    std::string path() const { return "/v1/data/matches/" + mMatchId; }
    MatchRecord match() { return MatchRecord::fromJson(mRival.must("GET", path())); }
    void write(const Json& fields) { mRival.must("PATCH", path(), fields); }

    // Replaces the whole record with the rival's next round, numbered one above the turn just
    // read. The turn is put in as raw JSON after the round is built, so it need not be a valid
    // TurnRecord; a test can send a plain string.
    void sendRound(const Json& turn) {
        const MatchRecord read = match();
        Json round = MatchWrites::round(read, mRival.id, read.turnId.value() + 1, {}, Date::now());
        round["battleData"] = turn;
        mRival.must("PUT", path(), round);
    }

    /// Ends the owner's turn at once, and runs until the rival's round is awaited.
    void attack() {
        drive::awaitOwnerMoves(game());
        // Without action points the owner has nothing left to spend, so the button ends the turn.
        engine()->getOwnerBattleInfo()->setActionPointsLeft(0);
        game().tap("KDAttackButton>KDButton");
        drive::awaitDeal(game(), /*ofOwner=*/false);
    }

    /// Lets the rival pass, and answers the first card of an owner's hand that is flooded with that card.
    Ref<KDCard> dealOwner(const std::string& sku) {
        // The flood has to come before the rival's round, since the owner's hand is dealt after
        // it. A weight of 10,000 makes other cards unlikely, not impossible.
        engine()->getOwnerBattleInfo()->addCardSkuToCatalogs(sku, 10'000);
        sendRound(TurnRecord{}.toJson());
        drive::awaitOwnerMoves(game());
        return engine()->getOwnerBattleInfo()->getPlayableCardsCatalog().at(0);
    }

    // Takes the place of a drag: the unit is tested against one socket of the owner's support
    // lane, so no pointer position is involved.
    static void drop(KDCard& unit, int column) {
        unit.checkIntersection(drive::findSocket(*engine()->getBattleScreen(), true, /*inSupportLane=*/true, column));
    }

    // Hands the notice straight to the game, past the server, so a test can repeat it, or name a
    // match that the server never announced.
    void notify(const char* type, const std::string& matchId) {
        PvPMatchEvents::onRemoteNotification({{"type", type}, {"matchId", matchId}, {"opponentElo", 1000}});
    }

    /// Rating, played, won, lost and gold gained.
    std::vector<int> booked() const {
        return {owner()->getElo(), owner()->getMatchesPlayed(), owner()->getMatchesWon(), owner()->getMatchesLost(),
                owner()->getGold() - mGold};
    }

    static Ref<BattleEngine> engine() { return InstanceMng::getBattleEngine(); }

    static constexpr auto RIVAL_SOCIAL_ID = "4711";

    // The account is made on the fixture's own server, with the same default rating as the player,
    // which is why a result moves the rating by an even 15.
    ServerClient mRival = mServer.newPlayer("rival", {{"elo", UserData::DEFAULT_ELO}, {"extId", RIVAL_SOCIAL_ID}});
    std::string mMatchId;
    int mGold = 0;
};

TEST_F(OnlineMatchRival, ADrawGivesTheRatingBackAndPaysTen) {
    // The loss is booked when the battle starts, so leaving cannot avoid it: 1000 - 15 = 985, one
    // played, one lost. Later results correct this booking instead of adding a second one.
    EXPECT_THAT(booked(), ElementsAre(985, 1, 0, 1, 0));
    // Both sides must be at zero before the check, or it would find a winner.
    for (const auto& side : engine()->getUserBattleInfoCatalog()) side->setHP(0);
    engine()->checkIfBattleOver();

    game().until("PopupPvPMatchDraw>TID_GEN_DRAW");
    // The 15 points return and the loss is struck out, while the match still counts as played.
    EXPECT_THAT(booked(), ElementsAre(1000, 1, 0, 0, 10));
    EXPECT_EQ(match().status, MatchRecord::STATUS_FINISHED);
}

// The battle's portrait shows the opponent's picture, which nobody outside the match may look up by their account.
TEST_F(OnlineMatchRival, TheOpponentsProfileBringsTheirSocialId) {
    ASSERT_TRUE(ServerConnection::smOpponentUserData);
    EXPECT_EQ(ServerConnection::smOpponentUserData->getExtId(), RIVAL_SOCIAL_ID);
    const Json seen = mServer.newPlayer("stranger").must("GET", "/v1/accounts/" + mRival.id)["profile"];
    EXPECT_FALSE(seen.contains("extId"));
}

TEST_F(OnlineMatchRival, ADeadMatchIsTakenBackAndItsResultShowsThroughAnotherPopup) {
    // The exit popup is open when the match dies, so the result has to get past a popup that is
    // already shown.
    InstanceMng::getPopupMng()->openExitPopup();
    game().until("PopupExit");
    write(MatchWrites::dead(mMatchId));

    game().tap("PopupPvPMatchDesynchronized>accept_button_up");
    game().until("pvpScreen");
    // Unlike a draw, a dead match does not even count as played, and it pays nothing.
    EXPECT_THAT(booked(), ElementsAre(1000, 0, 0, 0, 0));
}

TEST_F(OnlineMatchRival, StrayAndRepeatedNoticesChangeNothing) {
    // None of these notices names the running match, so they must neither end it nor bring a
    // round.
    for (const char* type : {"finishedMatch", "newRoundAvailable", "newMatch", "newChatMessage"}) notify(type, "old");
    settle();
    EXPECT_FALSE(engine()->isBattleOver());

    sendRound(TurnRecord{}.toJson());
    // One round told three times must be played once, so the turn stays at 1.
    for (int repeat = 0; repeat < 3; ++repeat) notify("newRoundAvailable", mMatchId);
    drive::awaitOwnerMoves(game());
    EXPECT_EQ(engine()->getCurrentTurnId(), 1);
    EXPECT_EQ(PvPConnectionMng::smNotificationTurnId, 1);

    write(MatchWrites::surrender(mMatchId, mRival.id));
    for (int repeat = 0; repeat < 3; ++repeat) notify("finishedMatch", mMatchId);
    game().tap("PopupPvPMatchOver>accept_button_up");
    game().until("pvpScreen");
    // A late notice of the finished match must not offer it again; the wait gives a popup time to
    // appear.
    notify("newMatch", mMatchId);
    game().wait(3);
    EXPECT_FALSE(isVisible("PopupOpponentFound"));
    // The win first returns the 15 booked at the start and then adds 15: 985 + 15 + 15 = 1015. The
    // loss becomes a win, and only one match is counted.
    EXPECT_THAT(booked(), ElementsAre(1015, 1, 1, 0, 20));
}

TEST_F(OnlineMatchRival, ARoundThatComesAsTheWaitEndsIsPlayed) {
    sendRound(TurnRecord{}.toJson());
    notify("newRoundAvailable", mMatchId);
    // The round is already stored and announced but not yet played, so the end of the wait must
    // yield to it rather than decide the match.
    as<BattleEnginePvP>(engine())->onWaitExpired();
    drive::awaitOwnerMoves(game());
    EXPECT_FALSE(engine()->isBattleOver());
}

TEST_F(OnlineMatchRival, WithoutAServerTheWaitEndsInALossThatPaysForTheTurnsPlayed) {
    sendRound(TurnRecord{}.toJson());
    attack();
    // SIGKILL ends the server at once, without a last answer, so the game has to settle the result
    // alone.
    mServer.stop(SIGKILL);
    as<BattleEnginePvP>(engine())->onWaitExpired();

    game().until("PopupPvPMatchOver>TID_PVP_DEFEAT");
    // The rating stays at the 985 booked at the start; the single gold piece is for the turns
    // played.
    EXPECT_THAT(booked(), ElementsAre(985, 1, 0, 1, 1));
}

TEST_F(OnlineMatchRival, AWinThatCannotBeConfirmedLeavesTheLossAndTheBattlefield) {
    mServer.stop(SIGKILL);
    // The win needs the server's word. Without it the booked loss stands, but the player must
    // still get back to the hub.
    engine()->onBattleOver(/*won=*/true);
    game().until("pvpScreen");
    EXPECT_THAT(booked(), ElementsAre(985, 1, 0, 1, 0));
}

TEST_F(OnlineMatchRival, AUnitIsNotReseatedInTheRecordOnceItsNeighboursMayHaveMoved) {
    const auto unit = dealOwner("unit_01");
    // A reference to the live record, so later drops show in it. It is valid only while the same
    // save object is kept, so it is taken after the deal and used within this one turn.
    const auto& moves = PvPConnectionMng::smPvPBattleData.save->moves;

    drop(*unit, 0);
    // Still the same move: its column is rewritten from 0 to 1.
    drop(*unit, 1);
    EXPECT_EQ(moves.size(), 1U);
    // Once the lanes have advanced, changing the first move would alter what the replay finds on
    // the board, so the next drop has to be a move of its own.
    engine()->performSupportToAttackMovement(/*forced=*/true, Cards{});
    drop(*unit, 2);
    EXPECT_EQ(moves.size(), 2U);
}

TEST_F(OnlineMatchRival, AUnitStillWaitingForItsTargetWhenTimeRunsOutIsNotSent) {
    drop(*dealOwner("unit_102"), 0);
    // No target is picked on purpose; the test lets the turn run out with the ability pending.
    game().until([] { return engine()->getAbilityWaitingForTarget() != nullptr; }, "the pick");
    drive::awaitDeal(game(), /*ofOwner=*/false);

    EXPECT_THAT(engine()->getAllFightCards(), testing::IsEmpty());
    EXPECT_EQ(match().turnId, 1);
    EXPECT_THAT(match().battleData->moves, testing::IsEmpty());
}

// The replay would make the next move after the advance, where the owner had made it before.
TEST_F(OnlineMatchRival, NoMoveGetsInAheadOfAScoutsAdvance) {
    drop(*dealOwner("unit_96"), 0);
    const auto screen = engine()->getBattleScreen();
    // The board is held from the drop until the advance ends, which is what keeps another move
    // from being recorded in between.
    EXPECT_FALSE(screen->isBoardFree());
    game().until([&] { return screen->isBoardFree(); }, "the board", 1);
    // The unit was dropped in the support lane and has reached the front socket of the same
    // column.
    EXPECT_FALSE(drive::findSocket(*screen, true, /*inSupportLane=*/false, 0)->isEmpty());
}

TEST_F(OnlineMatchRival, AChallengeThatIsRefusedLeavesTheBattleAlone) {
    mServer.operate({"set-game-info", "ios", R"({"pvpAvailable": "0"})"});
    dealOwner("unit_01");
    notify("newFBMatch", "another");
    game().until("TID_PVP_FB_REQUIREMENTS");
    // These two are static and belong to the running battle; a challenge that is turned down must
    // not reset them.
    EXPECT_TRUE(PvPConnectionMng::smUserInPvPBattle);
    EXPECT_EQ(PvPConnectionMng::smNotificationTurnId, 1);
}

// The opponent is known from the match record alone, before their profile has come or if it never does.
TEST_F(OnlineMatchRival, ChatGoesToTheMatchsOpponentUntilTheBattleEnds) {
    // Stands for a profile that never came, so the addressee can only be the one in the match
    // record.
    ServerConnection::smOpponentUserData.reset();
    const auto say = [this](const std::string& line) {
        game().tap("chat_icon");
        game().type(line);
        Stage::current()->pressKey(EditKey::Enter);
    };
    say("first line");
    game().until("KDBattleScreenPvP>first line");

    // The server's time, which the line waits for, comes only after the end.
    say("too late");
    // No frames are run between typing the line and this call, so the line is still pending when
    // the battle ends and has to be dropped, neither stored nor shown.
    engine()->onBattleOver(/*won=*/false);
    const auto chats = stored("chats");
    ASSERT_EQ(chats.size(), 1u);
    EXPECT_EQ(chats[0]["msg"], "first line");
    EXPECT_EQ(chats[0]["destUid"], mRival.id);
    EXPECT_FALSE(isVisible("too late"));
}

TEST_F(OnlineMatchRival, AnOpponentsLineIsShownCutAndAsWritten) {
    // Holds a placeholder, a line break and a tag, which formatting or markup would change. At 108
    // characters it is also meant to exceed the limit, so the expected text is its beginning.
    const std::string line = "%U{}\n<b>" + std::string(100, 'w');
    PvPMatchEvents::onRemoteNotification({{"type", "newChatMessage"}, {"matchId", mMatchId}, {"msg", line}});
    // Searched by its first characters, because the end is cut off; a single match also shows that
    // the line is not added twice.
    const auto shown = drive::findAll("KDBattleScreenPvP>%U*");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(as<TextField>(shown[0])->getText(), line.substr(0, ChatButton::MAX_MESSAGE_LENGTH));
}

using OnlineMatchRivalOnABadNetwork = OnABadNetwork<OnlineMatchRival>;

// A chat line is told by its notice alone, which the registration afresh that follows a refused poll loses: the game
// reads the lines again, and shows the one that it missed.
TEST_F(OnlineMatchRivalOnABadNetwork, ALineSentWhileThePollsAreRefusedStillComes) {
    const auto say = [this](const std::string& line) {
        mRival.must("POST", "/v1/data/chats",
                    MatchWrites::chat(mMatchId, {.uid = mRival.id, .nick = "rival"},
                                      {.uid = owner()->getAccountId(), .nick = owner()->getName()}, line,
                                      Date(mServer.getTime())));
    };
    mProxy.refusePolls(true);
    say("heard");  // answers the poll that the server holds; the next is refused
    game().until("KDBattleScreenPvP>heard");
    // The second line may only be sent once a poll has been refused, or its notice could still
    // arrive in the usual way.
    game().until([&] { return !mProxy.getLog().empty(); }, "a poll refused");
    say("missed");
    game().wait(1);
    mProxy.refusePolls(false);
    game().until("KDBattleScreenPvP>missed", 10);
    EXPECT_FALSE(engine()->isBattleOver());
}

using OnlineMatchStart = OnlineGameTest;

TEST_F(OnlineMatchStart, APopupInTheWayDelaysTheBattleAndTheLossIsBookedOnce) {
    drive::enterPvPHub(game());
    InstanceMng::getPopupMng()->openEditProfilePopup();
    game().until([] { return InstanceMng::getPopupMng()->getPopupShown() != nullptr; }, "the popup");
    // Starts the match directly, with no rival account on the server; u1 is the opponent.
    gateway()->prepareUserDecksInfo({.u1 = MatchPlayer{.uid = "rival", .nick = "Kestrel", .elo = 1000}});

    game().until("battleScreenPvP");
    EXPECT_TRUE(isVisible("Kestrel"));
    // Booking the loss again after the delay would give 970 and two matches played.
    EXPECT_EQ(owner()->getElo(), 985);
    EXPECT_EQ(owner()->getMatchesPlayed(), 1);
}

TEST_F(OnlineMatchStart, AFriendMatchBooksNothingNotEvenTheGoldOfADraw) {
    drive::enterPvPHub(game());
    const int gold = owner()->getGold();
    const Json storedGold = storedProfile()["gold"];
    gateway()->prepareUserDecksInfo({.u1 = MatchPlayer{.uid = "friend"}, .matchType = MatchRecord::TYPE_FRIEND});
    game().until("battleScreenPvP");
    // In a rated match this call would pay 10 gold. Both the profile in memory and the stored one
    // are compared, so a payment written to just one of them is noticed.
    PvPMatchEvents::onPvPMatchDraw();

    EXPECT_EQ(owner()->getElo(), 1000);
    EXPECT_EQ(owner()->getMatchesPlayed(), 0);
    EXPECT_EQ(owner()->getMatchesLost(), 0);
    EXPECT_EQ(owner()->getGold(), gold);
    EXPECT_EQ(storedProfile()["gold"], storedGold);
}

/// Makes turns of real cards that pay no heed to the board or the rules, and then damages some of their fields.
class Forger {
public:
    // The turns depend on the seed and on the order of the draws, so adding or moving a draw
    // changes all that follow it.
    explicit Forger(int seed) : mRandom(static_cast<unsigned>(seed)) {}

    nlohmann::json forgeTurn() {
        TurnRecord turn;
        // The hand is filled first, because forgeMove takes its cards from it.
        for (int slot = 0; slot < 7; ++slot) turn.hand[slot].sku = anyCard()->getSku();
        for (int number = 1; number <= 8; ++number) turn.moves[number] = forgeMove(turn, number);

        // Flattening turns the nested record into one list of plain values, so a field at any
        // depth has the same chance of 1 in 25 of being replaced. Empty lists and objects become
        // null on the way and do not come back as they were.
        auto fields = turn.toJson().flatten();
        for (auto& field : fields) {
            if (below(25) == 0) field = anyOf(JUNK);
        }
        return fields.unflatten();
    }

private:
    // Wrong types, numbers at or beyond the limits of an int, and codes with an unusable index.
    // Entries must be plain values, since unflatten throws on a nested list or object.
    inline static const std::vector<nlohmann::json> JUNK = {
        nullptr, "", "-1", "99", "2147483647", "-2147483648", 1e300, true, "unit_0", "bf_9", "side_-1", "owner_card_7"};

    TurnMove forgeMove(const TurnRecord& turn, int id) {
        const int slot = below(7);
        const auto card = InstanceMng::getCardsDefMng()->getDefBySku(turn.hand.at(slot).sku);
        // Three moves in four come from the hand. The others claim to start from a battlefield
        // socket, whether or not the card ever stood there.
        const bool fromHand = below(4) > 0;
        const bool ownerSide = below(2) == 0;
        TurnMove move{.sku = card->getSku(), .id = id, .attachedToSocketIndex = below(6), .usedFast = below(2) == 0};
        move.lastSocketAttached = fromHand ? BoardCodes::handSocket(slot) : BoardCodes::battlefieldSocket(below(6));
        move.abilityLockTargetInfo = anyOf<std::string>(
            {"", BoardCodes::portraitTarget(ownerSide), BoardCodes::cardTarget(ownerSide, below(6))});
        // Promotion is forged only for moves from the battlefield, in half of them, so about one
        // move in eight.
        move.promote = !fromHand && below(2) == 0;
        move.unit.emplace();
        if (card->getCategoryIndex() == KDCard::TYPE_ACTION) move.abilitySku = anyOf(card->getAbilities());
        return move;
    }

    DefRef<CardDef> anyCard() { return anyOf(InstanceMng::getCardsDefMng()->getAllCardsDefs()); }
    // The distribution includes both ends, hence limit - 1: below(4) gives 0 to 3. The limit must
    // be at least 1.
    int below(int limit) { return std::uniform_int_distribution(0, limit - 1)(mRandom); }

    template <class T>
    T anyOf(const std::vector<T>& choices) {
        // The list must not be empty. The choice is returned as a copy, so a temporary list may be
        // passed.
        return choices[static_cast<std::size_t>(below(static_cast<int>(choices.size())))];
    }

    std::mt19937 mRandom;
};

TEST_F(OnlineMatchRival, NoForgedRoundBreaksOrStallsTheBattle) {
    // The seed comes from the --gtest_random_seed flag, so a failing run can be repeated with the
    // same value.
    Forger forger(GTEST_FLAG_GET(random_seed));
    for (int round = 0; round < 15; ++round) {
        // Hit points are restored before each round, so that fifteen rounds of damage do not end
        // the battle by ordinary play.
        for (const auto& side : engine()->getUserBattleInfoCatalog()) side->setHP(999);
        sendRound(round == 0 ? Json("no turn at all") : forger.forgeTurn());
        drive::autoplayTurn(game());
        // Reaching the rival's next wait shows that neither the forged round nor the owner's reply
        // has stalled the battle.
        drive::awaitDeal(game(), /*ofOwner=*/false);
        ASSERT_FALSE(engine()->isBattleOver());
    }
}

}  // namespace
}  // namespace brackmoor
