/*
 * Plays two battles through the game's own screens and compares what the battle engine holds with
 * the level's definition: the cards of the owner's side in one, the action points at the start of
 * a turn in the other. Both tests wait for the engine to reach the state they read, since entering
 * a battle and passing a turn take time.
 */
#include "drive/Battles.h"
#include "game/InstanceMng.h"
#include "game/controller/TextManager.h"
#include "game/controller/rules/LevelDefMng.h"
#include "game/model/battle/BattleEngine.h"
#include "game/model/board/card/KDCard.h"
#include "game/model/rules/CardDef.h"
#include "game/model/rules/LevelDef.h"
#include "game/userdata/UserBattleInfo.h"
#include "game/userdata/UserData.h"
#include "game/userdata/UserDataMng.h"
#include "game/view/components/LogPanel.h"
#include "support/GameTest.h"

namespace brackmoor {
namespace {

using BattleSides = GameTest;

/// Every card that the side holds, wherever it is: pile, hand or battlefield.
CardCatalog getAllCards(const UserBattleInfo& side) {
    // The pile counts copies by sku, while the hand and the battlefield hold single cards, so each
    // of those adds one to its sku. A pile of unit_01:2 with one unit_01 in hand gives unit_01:3,
    // and drawing or playing a card leaves the total as it was.
    CardCatalog cards = side.getDeck();
    for (const auto& catalog : {side.getPlayableCardsCatalog(), side.getFightCards()}) {
        for (const auto& [key, card] : catalog) ++cards[card->getCardDef()->getSku()];
    }
    return cards;
}

TEST_F(BattleSides, ALevelWithADeckOfItsOwnPlaysThatDeckAndNotTheChosenOne) {
    game();
    const auto level = InstanceMng::getLevelsDefMng()->getDefBySku("level_01");
    ASSERT_TRUE(level->areDefaultCardsDefined());
    const auto owner = InstanceMng::getUserDataMng()->getOwnerUserData();
    // The chosen slot gets a deck of its own, so that the last check can show that the level's
    // deck went to the tutorial slot and did not overwrite this one.
    owner->importDeck({{"unit_01", 3}}, 0);
    owner->setSelectedDeckIndex(0);

    drive::enterBattle(game(), "level_01");
    // The engine is asked for first, because there is no side to look up until it exists.
    game().until([] { return InstanceMng::getBattleEngine() && InstanceMng::getBattleEngine()->getOwnerBattleInfo(); });
    EXPECT_EQ(owner->getDeck(UserData::TUTORIAL_DECK_INDEX), level->getUnits());
    EXPECT_EQ(getAllCards(*InstanceMng::getBattleEngine()->getOwnerBattleInfo()), level->getUnits());
    EXPECT_EQ(owner->getDeck(0), (CardCatalog{{"unit_01", 3}}));
}

TEST_F(BattleSides, WhoeverOpensAMatchHasOnePointFewerForItsFirstTurnOnly) {
    drive::enterPvPHub(game());
    game().tap("TID_PVP_OFFLINE");
    game().tap("TID_GEN_BUTTON_OK");
    game().until("battleScreenPvP");
    const auto engine = InstanceMng::getBattleEngine();
    const auto level = engine->getLevelDef();
    // Asks whose turn it is at each call, since the two sides may have different points per turn.
    const auto basePoints = [&] {
        return engine->isOwnerTurn() ? level->getActionPointsPerTurn() : level->getAIActionPointsPerTurn();
    };
    const auto endTurn = [&] {
        // With its points at 0, a side can show its full count again only because a new turn
        // refilled it, not from leftovers.
        engine->getSideToMove()->setActionPointsLeft(0);
        game().tap("KDAttackButton>KDButton");
    };

    drive::awaitOwnerMoves(game());
    // Either side may open, so the opener is remembered and the later turns are told apart by it.
    // With 3 points per turn for both, the three checks expect 2, 3 and 3.
    const bool ownerOpens = engine->isOwnerTurn();
    EXPECT_EQ(engine->getSideToMove()->getActionPointsLeft(), basePoints() - 1);
    EXPECT_EQ(InstanceMng::getLogPanel()->getCurrentText(), TextManager::getText("TID_PVP_ACTIONPOINTS"));
    endTurn();

    // Without this wait the check could still read the turn that was just ended.
    game().until([&] { return engine->isOwnerTurn() != ownerOpens; });
    drive::awaitOwnerMoves(game());
    EXPECT_EQ(engine->getSideToMove()->getActionPointsLeft(), basePoints());
    endTurn();

    game().until([&] { return engine->isOwnerTurn() == ownerOpens; });
    drive::awaitOwnerMoves(game());
    EXPECT_EQ(engine->getSideToMove()->getActionPointsLeft(), basePoints());
}

}  // namespace
}  // namespace brackmoor
