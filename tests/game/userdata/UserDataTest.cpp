/*
 * Checks the rules that act on a player's data: cards and decks, flags, rewards, ratings, and the
 * waits that depend on the clock. Both suite names stand for the same fixture, so each test starts
 * with a new player. Where restart() comes before the assertions, it shows that the rule saved its
 * result without being asked to. Time passes by setting the virtual clock or by handing a moment
 * to the manager, so no test really waits.
 */
#include "game/controller/SoundManager.h"
#include "game/controller/rules/LevelDefMng.h"
#include "game/controller/social/KDFacebookPlugin.h"
#include "game/model/popups/KDPopupMng.h"
#include "game/userdata/ProfileTest.h"
#include "game/utils/TimerUtil.h"
#include "platform/runtime/Clock.h"

namespace brackmoor {
namespace {

using TimerUtil::HOUR_TO_MS;
using TimerUtil::MIN_TO_MS;

using UserDataRules = ProfileTest;
using UserDataClocks = ProfileTest;

TEST_F(UserDataRules, TheCardThatMakesAWholeDeckPossibleSelectsTheFirstDeck) {
    owner().setSelectedDeckIndex(UserData::TUTORIAL_DECK_INDEX, true);
    // Within the caps these entries give 2 + 2 + 1 = 5 usable cards, one short of a deck of six.
    // The attach_04 added below is the sixth.
    for (const char* entry : {"unit_01:9", "unit_100:2", "unit_12:2"}) owner().addCardToCollection(entry);
    EXPECT_EQ(owner().getSelectedDeckIndex(), UserData::TUTORIAL_DECK_INDEX) << "copies beyond a cap do not count";
    owner().addCardToCollection("attach_04:1");
    restart();
    EXPECT_EQ(owner().getSelectedDeckIndex(), 0);
}

TEST_F(UserDataRules, NoDeckKeepsACardThatWasRecycled) {
    owner().setCardCollection({"unit_01:3", "unit_12:1"});
    owner().setDeck({"unit_01:2", "unit_12:1"}, 1);
    // The collection falls from three unit_01 to two, one and none. The deck holds two, so the
    // first removal leaves it alone and the next two each take a card out.
    for (const char* deck : {"unit_01:2,unit_12:1", "unit_01:1,unit_12:1", "unit_12:1"}) {
        owner().removeCardFromCollection("unit_01:1");
        EXPECT_EQ(owner().getOwnerDeckToString(1), deck);
    }
    EXPECT_EQ(owner().getOwnerCollectionToString(), "unit_12:1");
}

TEST_F(UserDataRules, FlagsDriveTheSoundManager) {
    // Covers a flag without a value, one with a part too many, and one with an unknown word. music
    // ends up as 1, the x is ignored, and yes reads as false but is written back unchanged.
    owner().flagsRead("sound:0,music,chat:1:x,fbPosting:yes,");
    EXPECT_FALSE(owner().flagsGetSound());
    EXPECT_FALSE(SoundManager::getInstance().isSfxOn());
    EXPECT_TRUE(owner().flagsGetMusic());
    EXPECT_TRUE(owner().flagsChatOn());
    EXPECT_FALSE(owner().flagsIsFBPostingOn());
    EXPECT_FALSE(owner().flagsGetRatePopupShown());
    EXPECT_EQ(owner().flagsToString(), "chat:1,fbPosting:yes,music:1,sound:0,");
}

TEST_F(UserDataRules, OnlyAFirstWinIsRewardedButEveryWinGivesTheLifeBack) {
    InstanceMng::registerFacebookPlugin(make<KDFacebookPlugin>());
    InstanceMng::registerPopupMng(make<KDPopupMng>());
    const auto win = [&](int level, int score) {
        // A life is lost before each win, so a count of 5 at the end means that all three wins
        // gave it back, the repeated one included.
        owner().playerLostLive();
        owner().onLevelCompleted(*InstanceMng::getLevelsDefMng()->getLevelDefByLevelIndex(level), 1, score);
    };
    win(1, 950);
    // Repeating level 1 adds no reward but raises its top score from 950 to 1200.
    win(1, 1200);
    win(2, 100);
    EXPECT_EQ(owner().getOwnerNewCardsCollectionToString(), "attach_04:1,unit_01:1,unit_12:1");

    restart();
    EXPECT_EQ(owner().getCurrentLevelSku(), "level_03");
    EXPECT_EQ(owner().getOwnerCollectionToString(), "attach_04:1,unit_01:3,unit_12:2");
    EXPECT_EQ(owner().getGold(), 25);
    EXPECT_EQ(owner().getExp(), 50);
    EXPECT_EQ(owner().getRankIndex(), 1);
    EXPECT_EQ(owner().getLives(), 5);
    EXPECT_TRUE(owner().isWaitingForMapToUnlock());
    EXPECT_EQ(manager().getTopScoreByLevelSku("level_01"), 1200);
    EXPECT_EQ(manager().getTopScoreByLevelSku("level_03"), 0);

    // The second win of level 4 leaves the current level at level_05.
    for (const int level : {3, 4, 4}) win(level, 1);
    EXPECT_EQ(owner().getCurrentLevelSku(), "level_05") << "the frontier stops one past the campaign";
}

TEST_F(UserDataRules, RatingsMoveLessWithExperience) {
    // Columns are matches played, own rating, opponent's rating, then the rating after a loss and
    // after a win. The gap between the last two is the size of the step: 30 up to 31 matches, 15
    // at 32, and 10 in the row rated 2400. Ratings of zero stay at zero.
    const std::vector<std::array<int, 5>> rows{{10, 1000, 1000, 985, 1015},
                                               {31, 1000, 1200, 986, 1016},
                                               {32, 1000, 1200, 993, 1008},
                                               {40, 2400, 2000, 2394, 2404},
                                               {0, 0, 0, 0, 0}};
    for (const auto& [played, elo, opponent, ifLost, ifWon] : rows) {
        owner().setMatchesPlayed(played);
        // Called before setElo, so the result must come from the rating passed in; the loss below
        // uses the owner's own.
        EXPECT_EQ(owner().getEloIfMatchWon(opponent, elo), ifWon) << played;
        owner().setElo(elo);
        EXPECT_EQ(owner().getEloIfMatchLost(opponent), ifLost) << played;
    }
}

TEST_F(UserDataRules, DeckSlotsAreGrantedUpToTheLast) {
    EXPECT_TRUE(manager().isDeckBought(1));
    EXPECT_FALSE(manager().isDeckBought(2));
    manager().userPurchasedDeck(3);
    EXPECT_EQ(owner().getDecksPurchasedAmount(), 2);
    manager().userPurchasedDeck();
    // The count is 2 after the first purchase, and two more would make 4, but it stops at 3.
    manager().userPurchasedDeck();
    restart();
    EXPECT_EQ(owner().getDecksPurchasedAmount(), 3);
}

TEST_F(UserDataRules, TheLocalOpponentIsACopyOfTheOwnerAsFirstAsked) {
    owner().setDeck({"unit_01:2"}, 1);
    // The copy is made at this first call, so emptying the owner's deck afterwards does not reach
    // it.
    const auto opponent = manager().getOpponentUserData();
    owner().setDeck({}, 1);
    EXPECT_EQ(manager().getOpponentUserData(), opponent);
    EXPECT_EQ(opponent->getOwnerDeckToString(1), "unit_01:2");
    EXPECT_EQ(opponent->getDeckName(1), "DECK 2");
    EXPECT_FALSE(opponent->getIsOwner());
}

TEST_F(UserDataClocks, LivesGrowBackByWholePeriods) {
    const auto wait = [](std::int64_t ms) {
        Clock::useVirtualTime(Clock::now() + ms);
        manager().onEnterFrame();
        return owner().getLives();
    };
    // Six losses from five lives stop at 0; a count of -1 would show in the sums below.
    for (int battle = 0; battle < 6; ++battle) owner().playerLostLive();
    EXPECT_EQ(wait(27 * MIN_TO_MS + 25'500), 0);
    // A life takes 40 minutes: 40:00 less 27:25.5 leaves 12:34.5, shown rounded up.
    EXPECT_EQ(manager().getTimeLeftToGainLifeText(), "12:35");
    // 87:25.5 have now passed, which holds two whole periods and 7:25.5 of a third.
    EXPECT_EQ(wait(HOUR_TO_MS), 2);

    restart();
    EXPECT_EQ(wait(40 * MIN_TO_MS), 2) << "the clock started again, and a period must be exceeded";
    EXPECT_EQ(wait(1), 3);
    EXPECT_EQ(wait(100 * HOUR_TO_MS), 5);
    // Two of this boost raise the ceiling from 5 to 7.
    manager().userPurchasedBoost("boost_07", 2);
    EXPECT_EQ(wait(100 * HOUR_TO_MS), 7);
}

TEST_F(UserDataClocks, AMapWonOfflineStillHasItsFullWait) {
    const std::int64_t now = Clock::now();
    owner().setCurrentLevelSku("level_03");
    owner().setComicsRead("map_01,map_02");
    // Without a finish time there is no wait to measure, which is told apart from 0, a wait that
    // is over.
    EXPECT_EQ(manager().getTimeLeftToUnlockMap(15, now), std::nullopt);

    owner().setFinishedLastcampaignTimestamp(now);
    EXPECT_EQ(manager().getTimeLeftToUnlockMap(15, now + 10 * MIN_TO_MS), 5 * MIN_TO_MS);

    manager().onMapUnlockedPerformOperations();
    EXPECT_EQ(manager().getTimeLeftToUnlockMap(15, now), 0) << "an unlock by friends or by a boost ends the wait";
    restart();
    EXPECT_FALSE(owner().isWaitingForMapToUnlock());
    // The unlock also takes map_02 off the comics read, and that is saved.
    EXPECT_EQ(owner().getComicsReadToString(), "map_01");
}

TEST_F(UserDataClocks, ADailyStreakGoesOnForADayAndThenLapses) {
    const std::int64_t start = Clock::now();
    EXPECT_TRUE(manager().hasToShowDailyRewards(start));
    EXPECT_EQ(manager().settleDailyRewardDay(start), 1);

    owner().setDailyRewardTimeMS(start);
    // Columns are the last day claimed, the hours since the start, and the day now due. After day
    // 1, 25 hours lead to day 2, but 49 hours have missed a day and begin again at 1. Day 7 is
    // followed by day 1.
    const std::vector<std::array<int, 3>> rows{{1, 25, 2}, {1, 49, 1}, {6, 145, 7}, {7, 169, 1}};
    for (const auto& [claimed, hours, day] : rows) {
        owner().setLastDailyRewardClaimedIndex(claimed);
        // Exactly claimed * 24 hours is still too early; the period must be exceeded.
        EXPECT_FALSE(manager().hasToShowDailyRewards(start + claimed * TimerUtil::DAY_TO_MS));
        EXPECT_TRUE(manager().hasToShowDailyRewards(start + hours * HOUR_TO_MS));
        EXPECT_EQ(manager().settleDailyRewardDay(start + hours * HOUR_TO_MS), day);
        // Settling names the day without claiming it, so the index ends one below: a lapse takes
        // it from 1 to 0.
        EXPECT_EQ(owner().getLastDailyRewardClaimedIndex(), day - 1);
    }
}

}  // namespace
}  // namespace brackmoor
