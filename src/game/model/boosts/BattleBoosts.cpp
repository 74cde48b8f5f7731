/*
 * Carries out the battle boosts, each of which acts on the battle engine, its screen or a player's
 * battle info and then calls Boost::execute. Some change points at once, while others leave a
 * setting with the engine for later turns or the next hand. Only the reshuffle has a second step,
 * onExecuted.
 */
#include "game/model/boosts/BattleBoosts.h"

#include "game/InstanceMng.h"
#include "game/model/battle/BattleEngine.h"
#include "game/screens/battle/KDBattleScreen.h"
#include "game/userdata/UserBattleInfo.h"

namespace brackmoor {

void BoostHP::execute() {
    InstanceMng::getBattleEngine()->getOwnerBattleInfo()->modifyHP(getValue(), true);
    announce("TID_BOOST_HP_INCREASE", getValue());
    Boost::execute();
}

void BoostDecreaseHP::execute() {
    InstanceMng::getBattleEngine()->getOpponentBattleInfo()->modifyHP(getValue(), true);
    announce("TID_BOOST_HP_DECREASE", getValue());
    Boost::execute();
}

void BoostFillAP::execute() {
    const auto engine = InstanceMng::getBattleEngine();
    engine->getOwnerBattleInfo()->resetActionPoints();
    // Comes after the reset, so that the screen shows the refilled points.
    engine->getBattleScreen()->updateActionPointsLeft();
    engine->addBoosterUsed(getBoostDef()->getSku());
    announce("TID_BOOST_ACTION_RESTORED");
    Boost::execute();
}

void BoostReshuffle::execute() {
    const auto screen = InstanceMng::getBattleEngine()->getBattleScreen();
    screen->enableBoostsPanel(false);
    // Input stays locked while the cards travel; onExecuted undoes both steps in reverse order.
    screen->lockUI(true);
    screen->returnOwnerCardsToDeck(this);
    Boost::execute();
}

void BoostReshuffle::onExecuted() {
    const auto screen = InstanceMng::getBattleEngine()->getBattleScreen();
    announce("TID_BOOST_RESHUFFLED");
    screen->lockUI(false);
    screen->enableBoostsPanel(true);
}

void BoostInvulnerable::execute() {
    const auto engine = InstanceMng::getBattleEngine();
    // Adds to the turns still left: 1 left and a value of 2 give 3.
    engine->setTurnsWithoutTakingDamage(engine->getTurnsWithoutTakingDamage() + getValue());
    Boost::execute();
}

void BoostBestHand::execute() {
    InstanceMng::getBattleEngine()->setNextHandDealTopCards(true);
    Boost::execute();
}

void BoostIncreaseRank::execute() {
    InstanceMng::getBattleEngine()->setNextHandIncreasesRank(getValue());
    Boost::execute();
}

}  // namespace brackmoor
