#include <algorithm>
#include <cstdint>
#include <optional>
#include <set>
#include <string>

#include "drive/Battles.h"
#include "game/Constants.h"
#include "game/InstanceMng.h"
#include "game/Root.h"
#include "game/controller/SoundManager.h"
#include "game/controller/TextManager.h"
#include "game/controller/battle/KDCardsMng.h"
#include "game/controller/battle/TargetMng.h"
#include "game/controller/rules/CardDefMng.h"
#include "game/model/battle/BattleEngine.h"
#include "game/model/board/card/KDCard.h"
#include "game/model/rules/CardDef.h"
#include "game/screens/battle/KDBattleScreen.h"
#include "game/userdata/UserBattleInfo.h"
#include "game/userdata/UserData.h"
#include "game/userdata/UserDataMng.h"
#include "game/utils/SpecialFX.h"
#include "game/view/components/LogPanel.h"
#include "platform/runtime/Runtime.h"
#include "platform/tween/Tweens.h"
#include "support/GameTest.h"

namespace brackmoor {
namespace {

// The rules of a battle are tested by the scenarios. This is about an engine that outlives its battle.
using BattleEngineTest = GameTest;

TEST_F(BattleEngineTest, NothingOfABattleRunsOrCountsOnceItHasBeenLeft) {
    drive::enterBattle(game(), "level_15");
    const auto engine = InstanceMng::getBattleEngine();
    const auto screen = engine->getBattleScreen();
    const auto mainObjective = [] {
        return InstanceMng::getTargetMng()->getSubObjectiveCurrentAmount(TargetMng::MAIN_SUBOBJECTIVE, "MAIN");
    };

    // While something else loads, the hand's pictures must wait for a second try.
    screen->addResourceToLoad("cards/card_grenadiers_XL", Screen::TYPE_TEXTURE_JPG);
    screen->loadAssets({});
    ASSERT_TRUE(Root::assets()->isLoading());
    engine->loadNextCardsHandResources();
    game().until([] { return !Root::assets()->isLoading(); });
    engine->getOpponentBattleInfo()->setHP(0);
    EXPECT_EQ(mainObjective(), 1);

    screen->showMap();
    game().until("mapScreen");
    game().wait(2);
    engine->checkIfBattleOver();
    engine->changePlayersState();
    EXPECT_EQ(engine->getCurrentTurnId(), -1);  // as reset left it: no turn has begun since
    EXPECT_EQ(mainObjective(), 0);
}

// The boosts chosen before a battle go off one after another, each in its own time, and the first turn waits for them.
// Times are taken back from the hand-over. Hit points are counted over 1 s: the owner's gain shows whole at its end,
// the opponent's loss at once.
TEST_F(BattleEngineTest, TheChosenBoostsOpenTheBattleOneAfterAnother) {
    struct Opening {
        const char* second;       // after PRE_HP, whose sku sorts first
        double firstBeforeTurn;   // a boost waits 1 s after the last, PROMOTE none,
        double secondBeforeTurn;  // and the turn comes 1.5 s after the last
    };
    game().until("menuScreen");
    for (const Opening opening : {Opening{"boost_10", 3.5, 1.5}, Opening{"boost_11", 2.5, 1.5}}) {
        SCOPED_TRACE(opening.second);
        const auto profile = InstanceMng::getUserDataMng()->getOwnerUserData();
        profile->addPreBoost("boost_09");
        profile->addPreBoost(opening.second);
        drive::enterBattle(game(), "level_30");
        const auto engine = InstanceMng::getBattleEngine();
        const int ownerHP = engine->getOwnerBattleInfo()->getHP();
        const int opponentHP = engine->getOpponentBattleInfo()->getHP();
        EXPECT_TRUE(profile->getPreBoosts().empty()) << "each is taken from the profile as it is scheduled";

        std::optional<std::int64_t> firstSeen, secondSeen;
        while (!engine->getWaitingForBannerAnimToIncreaseState()) {
            game().step();
            if (!firstSeen && engine->getOwnerBattleInfo()->getHP() == ownerHP + 10) firstSeen = game().getFrame();
            if (!secondSeen && (engine->getOpponentBattleInfo()->getHP() < opponentHP ||
                                engine->getNextHandIncreasesRank() != BattleEngine::NONE))
                secondSeen = game().getFrame();
        }
        const auto before = [&](std::optional<std::int64_t> frame, bool counts) {
            return static_cast<double>(game().getFrame() - frame.value_or(0)) * Runtime::FRAME_SECONDS +
                   (counts ? 1 : 0);
        };
        EXPECT_NEAR(before(firstSeen, true), opening.firstBeforeTurn, 0.05);
        EXPECT_NEAR(before(secondSeen, false), opening.secondBeforeTurn, 0.05);
        EXPECT_EQ(engine->getPlayersStateId(), BattleEngine::STATE_OWNER_ADVANCE_TURN);
    }
}

// A card that leaves may free its picture only when no card on the board or in a hand shows it, and not while zoomed
// in.
TEST_F(BattleEngineTest, ACardPictureIsFreedOnlyWhenNoOtherCardShowsIt) {
    drive::enterBattle(game(), "level_30");
    drive::awaitOwnerMoves(game());
    const auto engine = InstanceMng::getBattleEngine();
    std::set<std::string> shown;
    for (const auto& side : engine->getUserBattleInfoCatalog()) {
        for (const auto& cards : {side->getFightCards(), side->getPlayableCardsCatalog()}) {
            for (const auto& [id, card] : cards) shown.insert(card->getCardDef()->getBGImageName());
        }
    }
    const auto inHand = engine->getOwnerBattleInfo()->getPlayableCardsCatalog().begin()->second;
    const auto twin = InstanceMng::getCardsMng()->createCard(inHand->getCardDef()->getSku());
    EXPECT_FALSE(engine->isBGImageUnloadable(twin));

    const auto cards = InstanceMng::getCardsDefMng()->getAllCardsDefs();
    const auto unseen =
        std::ranges::find_if(cards, [&](const auto& def) { return !shown.contains(def->getBGImageName()); });
    ASSERT_NE(unseen, cards.end());
    const auto stranger = InstanceMng::getCardsMng()->createCard((*unseen)->getSku());
    EXPECT_TRUE(engine->isBGImageUnloadable(stranger));
    stranger->setZoomedIn(true);
    EXPECT_FALSE(engine->isBGImageUnloadable(stranger));
}

// When a battle ends the music stops but the sounds play out, what is moving arrives at once, and what was due never
// comes.
TEST_F(BattleEngineTest, TheEndOfABattleStopsTheMusicAndFinishesWhatMoves) {
    drive::enterBattle(game(), "level_30");
    drive::awaitOwnerMoves(game());
    const auto engine = InstanceMng::getBattleEngine();
    auto& sounds = SoundManager::getInstance();
    sounds.playSound(Constants::SOUND_DEFEAT, SoundManager::TYPE_MUSIC);
    sounds.playSound(Constants::SOUND_HEART_BEAT, SoundManager::TYPE_SFX);
    ASSERT_TRUE(sounds.isSoundPlaying(Constants::SOUND_DEFEAT));
    ASSERT_TRUE(sounds.isSoundPlaying(Constants::SOUND_HEART_BEAT));

    const auto card = engine->getOwnerBattleInfo()->getPlayableCardsCatalog().begin()->second;
    bool arrived = false;
    bool called = false;
    SpecialFX::createTransition(card, {300, 200}, 5, 0, {card, [&arrived] { arrived = true; }});
    delayedCall(0.5, card, [&called] { called = true; });

    engine->onBattleOver(/*won=*/true);
    EXPECT_FALSE(sounds.isSoundPlaying(Constants::SOUND_DEFEAT));
    EXPECT_TRUE(sounds.isSoundPlaying(Constants::SOUND_HEART_BEAT));
    EXPECT_TRUE(arrived);
    EXPECT_EQ(card->getX(), 300);
    EXPECT_EQ(card->getY(), 200);
    game().wait(1);
    EXPECT_FALSE(called);
}

// In the first battle the player who has spent the last point is told to attack, and told so until the attack.
TEST_F(BattleEngineTest, TheFirstBattleTellsThePlayerWhoHasNoPointsLeftToAttack) {
    for (const auto& [level, hinted] : {std::pair{"level_01", true}, std::pair{"level_30", false}}) {
        SCOPED_TRACE(level);
        drive::enterBattle(game(), level);
        drive::awaitOwnerMoves(game());
        const std::string hint = TextManager::getText("TID_TUTORIAL_ATTACK_BUTTON");
        const auto engine = InstanceMng::getBattleEngine();
        const auto messages = InstanceMng::getLogPanel();
        engine->notifyActionDone(engine->getOwnerBattleInfo()->getActionPointsLeft() - 1);
        EXPECT_NE(messages->getCurrentText(), hint) << "a point is left";
        engine->notifyActionDone();
        game().wait(10);
        EXPECT_EQ(messages->getCurrentText() == hint, hinted);
    }
}

// The message line sparkles while the player is to pick a target for an ability, and stops when the pick is called off.
TEST_F(BattleEngineTest, TheMessageLineSparklesWhileThePlayerIsToPickATarget) {
    drive::enterBattle(game(), "level_30");
    drive::awaitOwnerMoves(game());
    const auto engine = InstanceMng::getBattleEngine();
    const auto cards = InstanceMng::getCardsDefMng()->getAllCardsDefs();
    const auto gifted = std::ranges::find_if(cards, [](const auto& def) { return !def->getAbilities().empty(); });
    ASSERT_NE(gifted, cards.end());
    const auto card = InstanceMng::getCardsMng()->createCard((*gifted)->getSku());
    ASSERT_FALSE(card->getCompositeAbilitiesVector().empty());
    const auto messages = InstanceMng::getLogPanel();

    engine->setAbilityWaitingForTarget(card->getCompositeAbilitiesVector().front());
    EXPECT_TRUE(messages->isSpecialHighlightingOn());
    engine->resetUILock();
    game().wait(1);  // it fades out
    EXPECT_FALSE(messages->isSpecialHighlightingOn());
    EXPECT_EQ(engine->getAbilityWaitingForTarget(), nullptr);
}

}  // namespace
}  // namespace brackmoor
