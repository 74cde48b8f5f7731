#include "game/model/boosts/PostBoosts.h"

#include "game/InstanceMng.h"
#include "game/model/battle/BattleEngine.h"
#include "game/screens/battle/KDBattleScreen.h"
#include "game/userdata/UserBattleInfo.h"
#include "game/userdata/UserDataMng.h"
#include "game/view/battle/hud/KDAttackButton.h"
#include "game/view/battle/portrait/KDBattlefieldUserPortrait.h"
#include "platform/tween/Tweens.h"

namespace brackmoor {
namespace {

/// Long enough to read the message and to watch the hit points rise.
constexpr double RESUME_SECONDS = 2;
constexpr int TURNS_WITH_HIT_POINTS = 2;

void addTurns(int turns) {
    const auto engine = InstanceMng::getBattleEngine();
    engine->setExtraTurnsBought(turns);
    engine->getBattleScreen()->updateCurrentTurnsTextfield();
}

/// The engine goes on with the step that it was about to take when the battle was lost.
void resumeBattle() {
    InstanceMng::getUserDataMng()->getOwnerUserData()->setPostBoost(nullptr);
    const auto engine = InstanceMng::getBattleEngine();
    engine->setBattleStateId(BattleEngine::BATTLE_STATE_BATTLE_IDLE);
    engine->changePlayersState();
}

void patchBulletHoles() {
    InstanceMng::getBattleEngine()->getBattleScreen()->getOwnerPortrait()->forceCleanBulletsAnimations();
}

}  // namespace

void PostBoostHP::execute() {
    const auto engine = InstanceMng::getBattleEngine();
    if (engine->getBattleStateId() == BattleEngine::BATTLE_STATE_BATTLE_OVER) {
        delayedCall(RESUME_SECONDS, this, &PostBoostHP::onExecuted);
    } else {
        delayedCall(RESUME_SECONDS, this, &PostBoostHP::endMovesOfTurn, engine->getCurrentTurnId());
    }
    BoostHP::execute();
}

void PostBoostHP::onExecuted() {
    patchBulletHoles();
    resumeBattle();
}

// The player has had time to start the attack, or something else that holds the attack button; only one of them may
// move the turn on.
void PostBoostHP::endMovesOfTurn(int turnId) {
    patchBulletHoles();
    const auto engine = InstanceMng::getBattleEngine();
    const auto screen = engine->getBattleScreen();
    if (engine->getCurrentTurnId() == turnId && screen->isBoardFree()) {
        screen->getAttackButton()->performCommonOpsBeforeAttacking();
    }
}

void PostBoostExtraTurns::execute() {
    addTurns(getValue());
    announce("TID_BOOST_DEFENSE", getValue());
    delayedCall(RESUME_SECONDS, this, &PostBoostExtraTurns::onExecuted);
    Boost::execute();
}

void PostBoostExtraTurns::onExecuted() {
    resumeBattle();
}

void PostBoostExtraHPAndTurns::execute() {
    InstanceMng::getBattleEngine()->getOwnerBattleInfo()->modifyHP(getValue(), true);
    addTurns(TURNS_WITH_HIT_POINTS);
    announce("TID_BOOST_HP_TURNS_INCREASE");
    delayedCall(RESUME_SECONDS, this, &PostBoostExtraHPAndTurns::onExecuted);
    Boost::execute();
}

void PostBoostExtraHPAndTurns::onExecuted() {
    resumeBattle();
}

}  // namespace brackmoor
