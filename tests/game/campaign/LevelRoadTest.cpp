/*
 * Follows the road from the map through a battle to its results and back, in the running game.
 * Battles are not played out: the tests take away a side's hit points or tell the engine that the
 * battle is over, then tap through the popups that follow. Progress is often read back through a
 * second user data manager on the same database, so it is compared with what was stored and not
 * with the live owner. The last test needs no running game and checks only how the cause of a
 * defeat is chosen.
 */
#include "drive/Battles.h"
#include "game/campaign/CampaignTest.h"
#include "game/controller/rules/CardDefMng.h"
#include "game/controller/rules/LevelDefMng.h"
#include "game/controller/rules/RewardsDefMng.h"
#include "game/model/battle/BattleEngine.h"
#include "game/model/rules/CardDef.h"
#include "game/model/rules/LevelDef.h"
#include "game/screens/Screen.h"
#include "game/userdata/ProfileDatabase.h"
#include "game/userdata/UserBattleInfo.h"
#include "game/userdata/UserDataMngOffline.h"
#include "game/utils/DictionaryUtils.h"
#include "game/view/components/Look.h"
#include "game/view/popups/level/PopupPostBoost.h"

namespace brackmoor {
namespace {

class LevelRoadTest : public CampaignTest {
protected:
    static Ref<BattleEngine> engine() { return InstanceMng::getBattleEngine(); }

    /// The profile as the next run of the game would find it.
    static Ref<UserData> readSavedProfile() {
        return make<UserDataMngOffline>(InstanceMng::getUserDataMng()->getDatabase())->getOwnerUserData();
    }

    // Waits until the owner can move, then takes off exactly the hit points the side has left, so
    // it ends at zero whatever it started with.
    void kill(const Ref<UserBattleInfo>& side) {
        drive::awaitOwnerMoves(game());
        side->modifyHP(-side->getHP(), /*fromAbility=*/true);
    }

    void win() { kill(engine()->getOpponentBattleInfo()); }
    void lose() { kill(engine()->getOwnerBattleInfo()); }

    /// The battle ends while the player is asked whether to leave it; what follows the battle waits for the answer.
    void endBehindTheExitPopup(const std::string& levelSku, bool won, const std::string& expected) {
        showMapAt(levelSku);
        collect(5, 2);
        startBattle(levelSku);
        drive::awaitOwnerMoves(game());
        game().pressBackKey();
        game().until("PopupExit");

        // Takes the hit points directly instead of through kill(), because the wait for the
        // owner's moves was already done before the exit popup opened.
        const auto loser = won ? engine()->getOpponentBattleInfo() : engine()->getOwnerBattleInfo();
        loser->modifyHP(-loser->getHP(), /*fromAbility=*/true);
        // Long enough for the next popup to turn up if it did not wait for the answer.
        game().wait(10);
        EXPECT_TRUE(isVisible("PopupExit"));
        game().tap("PopupExit>close_button_up");
        game().until(expected);
    }
};

TEST_F(LevelRoadTest, AWinIsSavedBeforeItsPopupShowsAndPaysOnce) {
    showMapAt("level_06");
    // Worked out before the battle, while the balance does not yet include the reward.
    const int goldAfterReward = owner()->getGold() + InstanceMng::getRewardsDefMng()->getGoldRewardForLevel("level_06");
    collect(5, 2);
    startBattle("level_06");
    win();

    // Stops between the win and its popup: the checks below read the database while the popup is
    // still loading, so the save cannot depend on the player closing it.
    game().until([] { return InstanceMng::getPopupMng()->isPopupLoading(); });
    EXPECT_EQ(readSavedProfile()->getCurrentLevelSku(), "level_07");
    EXPECT_EQ(readSavedProfile()->getGold(), goldAfterReward);
    const auto collection = readSavedProfile()->getCardCollection();
    const int score = InstanceMng::getUserDataMng()->getTopScoreByLevelSkuFromOfflineDB("level_06");

    game().until("PopupLevelCompleted>" + std::to_string(score));
    game().tap("RewardsPanel>InfoCard");
    game().until("KDInfoCardXL");
    // A tap near the left edge of the stage dismisses the enlarged card, which leaves the results
    // popup free for the next tap.
    game().tap(Point{5, stageHeight() / 2});
    game().tap("PopupLevelCompleted>TID_GEN_BUTTON_OK");
    game().until("mapScreen");

    openLevel("level_06");
    EXPECT_TRUE(isVisible(std::to_string(score)));
    game().tap("TID_GEN_BUTTON_OK");
    game().until("battleScreen");
    // Wins the same level a second time. The level, gold and cards stored after it must equal
    // those stored after the first win.
    win();
    game().until("PopupLevelCompleted");
    game().wait(1.5);
    EXPECT_FALSE(isVisible("RewardsPanel"));
    game().tap("TID_GEN_BUTTON_OK");  // in the middle of the count
    game().until("mapScreen");

    EXPECT_EQ(readSavedProfile()->getCurrentLevelSku(), "level_07");
    EXPECT_EQ(readSavedProfile()->getGold(), goldAfterReward);
    EXPECT_EQ(readSavedProfile()->getCardCollection(), collection);
}

TEST_F(LevelRoadTest, AResultWaitsForTheExitPopupAndAheadOfOtherPopups) {
    showMapAt("level_06");
    collect(5, 2);
    startBattle("level_06");
    drive::awaitOwnerMoves(game());
    game().pressBackKey();
    game().until("PopupExit");

    engine()->onBattleOver(/*won=*/true);
    game().wait(10);
    // Asked for after the battle is over but while the exit popup is still up. The results must
    // come first all the same, and the viewer only once the map is back.
    InstanceMng::getPopupMng()->openComicsViewerPopup();
    game().tap("PopupExit>TID_GEN_BUTTON_OK");  // too late to surrender
    game().tap("PopupLevelCompleted>TID_GEN_BUTTON_OK");

    game().until("mapScreen");
    game().until("PopupComicsViewer");
}

TEST_F(LevelRoadTest, APromotionWaitsForTheExitPopup) {
    endBehindTheExitPopup("level_10", /*won=*/true, "PopupRankPromote");
}

TEST_F(LevelRoadTest, TheOfferToPlayOnWaitsForTheExitPopup) {
    endBehindTheExitPopup("level_06", /*won=*/false, "PopupPostBoost");
}

TEST_F(LevelRoadTest, TheLivesPopupIsReplayedOnTheBattleScreen) {
    showMapAt("level_06");
    collect(5, 2);
    startBattle("level_06");
    const auto screen = InstanceMng::getCurrentScreen();
    screen->addResourceToLoad("popups/popup_social", Screen::TYPE_TEXTURE_PNG);
    screen->loadAssets([] {});

    // Opened straight after the load above was started, with no wait in between.
    InstanceMng::getPopupMng()->openLivesPopup();
    game().until("PopupLives");
}

TEST_F(LevelRoadTest, APromotionIsCelebratedInFullBeforeTheResults) {
    showMapAt("level_10");
    collect(5, 2);
    startBattle("level_10");
    engine()->onBattleOver(/*won=*/true);

    // The first tap must not close the promotion: three seconds later its ribbon is still there.
    // Only the second tap leads on to the results.
    game().tap("bg_promotion");
    game().wait(3);
    EXPECT_TRUE(isVisible("ribbon_plate"));

    game().tap("bg_promotion");
    game().until("PopupLevelCompleted>RewardsPanel");
}

// Three defeats cost two lives, because playing on continues the same battle. A player with 5
// lives has 4 after the first defeat and still 4 when playing on, then 3 after losing the retried
// battle.
TEST_F(LevelRoadTest, ADefeatCanBePlayedOnThenRetriedThenLeft) {
    showMapAt("level_06");
    collect(5, 2);
    const int lives = owner()->getLives();
    startBattle("level_06");
    // Kept to tell the two ways on apart: playing on keeps this engine, while a retry brings a
    // different one.
    const auto firstBattle = engine();

    lose();
    game().tap("keep_playing_button");
    game().until([] { return engine()->getOwnerBattleInfo()->getHP() == 10 && !engine()->isBattleOver(); });
    EXPECT_EQ(engine(), firstBattle);
    EXPECT_EQ(owner()->getLives(), lives - 1);

    lose();
    game().tap("TID_GEN_LEVEL_END");
    game().tap("TID_GEN_BUTTON_RETRY");
    game().tap("KDPopupPlayLevel>TID_GEN_BUTTON_OK");
    // The engine is checked for null first, since there may be none between the two battles.
    game().until([&] { return engine() && engine() != firstBattle; });

    lose();
    EXPECT_EQ(owner()->getLives(), lives - 2);
    game().tap("TID_GEN_LEVEL_END");
    game().tap("PopupLevelFailed>close_button_up");
    game().until("mapScreen");
    EXPECT_EQ(readSavedProfile()->getCurrentLevelSku(), "level_06");
}

TEST_F(LevelRoadTest, TheBackKeyDuringTheLastSweepDoesNotStrandThePlayer) {
    showMapAt("level_01");
    startBattle("level_01");
    lose();
    game().tap("TID_GEN_LEVEL_END");
    game().tap("PopupLevelFailed>close_button_up");
    game().until([] { return !InstanceMng::getPopupMng()->getPopupShown(); });
    // Presses the back key a moment after the last popup has gone, while the game is still on its
    // way to the map. Closing the exit popup that this opens must let that way continue.
    game().wait(0.3);

    game().pressBackKey();
    game().wait(5);
    game().tap("PopupExit>close_button_up");

    game().until("mapScreen");
}

TEST_F(LevelRoadTest, TheRoadLeavesNothingBehind) {
    showMapAt("level_07");
    collect(15, 2);
    owner()->setDeck(owner()->getCardCollectionArr(), 0);
    // One round covers a defeat, a retry, a win and the return to the map. The player is already
    // past level_06, so the win adds no progress or reward that would change the count of objects.
    const auto loseThenWin = [this] {
        startBattle("level_06");
        const auto lost = engine();
        lose();
        for (const char* button : {"TID_GEN_LEVEL_END", "TID_GEN_BUTTON_RETRY", "TID_GEN_BUTTON_OK"})
            game().tap(button);
        game().until([&] { return engine() && engine() != lost; });
        win();
        game().tap("TID_GEN_BUTTON_OK");
        game().until("mapScreen");
    };
    // The ten seconds give whatever the screen change still holds time to go before the objects
    // are counted.
    const auto countObjectsAfterRoad = [&] {
        loseThenWin();
        game().wait(10);
        return Object::getLiveCount();
    };

    // The first round is only the baseline, as it may load things that rightly stay. The second
    // may not end with more objects, though it may end with fewer.
    const auto afterOne = countObjectsAfterRoad();
    EXPECT_LE(countObjectsAfterRoad(), afterOne);
}

// The 14 cards with 5 copies each make 70 copies, but a deck takes at most two of each, so the
// expected deck has 14 * 2 = 28 cards.
TEST_F(LevelRoadTest, ASmallCollectionWithSpareCopiesStillMakesADeck) {
    showMapAt("level_06");
    collect(14, 5);

    startBattle("level_06");

    EXPECT_EQ(DictionaryUtils::getCardsAmountPerCatalog(owner()->getSelectedDeck()), 28);
}

TEST_F(LevelRoadTest, OnlyACompleteDeckCanBeChosenAndPlayed) {
    showMapAt("level_06");
    collect(20, 2);
    // Empties the selected deck, at index 0, and fills the one at index 2 with 20 * 2 = 40 cards.
    // The first tap on OK therefore leads to the choice of a deck and not into battle.
    owner()->setDeck({}, 0);
    owner()->setDeck(owner()->getCardCollectionArr(), 2);
    openLevel("level_06");

    game().tap("TID_GEN_BUTTON_OK");
    game().until("TID_GEN_DECK_AVAILABLE");
    // The numbers in these names count from one: #2 is the deck at index 1, which was never
    // filled, so the selection stays at 0. #3 is the full deck at index 2.
    game().tap("DeckTitleDeckSelector#2");
    EXPECT_TRUE(isVisible("TID_GEN_GO_DB"));
    EXPECT_EQ(owner()->getSelectedDeckIndex(), 0);

    game().tap("DeckTitleDeckSelector#3");
    EXPECT_EQ(readSavedProfile()->getSelectedDeckIndex(), 2);
    EXPECT_EQ(drive::findAll("active_deck").size(), 1U);
    game().until("LevelBriefing>TID_LEVEL_LORE_6");  // the messages have not cut the typing short

    game().tap("TID_GEN_BUTTON_OK");
    game().until("battleScreen");
}

// The best scores grow, as a player's do: the record keeps only the highest.
TEST_F(LevelRoadTest, AReplayShowsTheBestScoreAndAStarForEachThresholdItReaches) {
    showMapAt("level_08");
    const auto level = InstanceMng::getLevelsDefMng()->getDefBySku("level_06");
    // Each threshold is inclusive: a best score equal to the minimum earns the first star, one
    // point below the medium score still gives one, and one point below the maximum gives two.
    const struct {
        int best;
        std::size_t stars;
    } replays[]{
        {0, 0},
        {level->getMinScore(), 1},
        {level->getMedScore() - 1, 1},
        {level->getMaxScore() - 1, 2},
        {level->getMaxScore() + 500, 3},
    };

    for (const auto& [best, stars] : replays) {
        // A best score of 0 is not recorded, so the first row covers a level that has never been
        // scored.
        if (best > 0) InstanceMng::getUserDataMng()->getDatabase()->addLevelScore("level_06", best, "0");
        openLevel("level_06");
        game().wait(3);
        EXPECT_TRUE(isVisible("KDPopupPlayLevel>" + std::to_string(best))) << best;
        EXPECT_EQ(drive::findAll("KDPopupPlayLevel>star_XL_on").size(), stars) << best;
        game().tap("KDPopupPlayLevel>close_button_up");
        game().until([] { return !InstanceMng::getPopupMng()->getPopupShown(); });
    }
}

TEST_F(LevelRoadTest, NoBattleStartsWithoutALevelOrWithoutALife) {
    showMapAt("level_01");
    // An unknown level is refused with an error before a popup can open for it.
    EXPECT_THROW(InstanceMng::getPopupMng()->openPlayLevelPopup("level_999"), Error);

    while (owner()->getLives() > 0) owner()->playerLostLive();
    // Without lives the popup still opens; it is its OK button that must not lead to a battle.
    openLevel("level_01");
    game().tap("TID_GEN_BUTTON_OK");
    game().wait(3);

    EXPECT_FALSE(InstanceMng::getCurrentScreen()->isBattleScreen());
}

// The first number is the turn limit and the second the turn reached. A limit of 0 means none, so
// 20 turns are not too many. With a limit of 8, turn 5 leaves turns to play while 8 and 9 do not.
// A living player with turns left has no cause at all.
TEST(PopupPostBoostTest, OffersWhatRanOut) {
    using enum PostBoostButton::Defeat;
    constexpr bool ALIVE = true;
    constexpr bool DEAD = false;
    EXPECT_EQ(PopupPostBoost::findCause(0, 20, DEAD), OUT_OF_LIFES);
    EXPECT_EQ(PopupPostBoost::findCause(8, 5, DEAD), OUT_OF_LIFES);
    EXPECT_EQ(PopupPostBoost::findCause(8, 8, DEAD), OUT_OF_LIFES_AND_TURNS);
    EXPECT_EQ(PopupPostBoost::findCause(8, 9, ALIVE), OUT_OF_TURNS);
    EXPECT_EQ(PopupPostBoost::findCause(8, 5, ALIVE), std::nullopt);
}

}  // namespace
}  // namespace brackmoor
