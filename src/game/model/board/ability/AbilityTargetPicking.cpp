/*
 * Runs the part of an ability between lighting up its candidates and giving the board back. The
 * candidates are recorded on the parent card, the board is locked, and the ability is left with
 * the engine until a pick arrives. With nothing to pick it completes at once without a list. Both
 * ways end in onTargetSelected, which runs the effects, clears the highlights and the engine's
 * slot, and unlocks the board after a delay.
 */
#include <map>

#include "game/InstanceMng.h"
#include "game/config/Config.h"
#include "game/controller/TextManager.h"
#include "game/controller/battle/AbilitiesMng.h"
#include "game/controller/battle/KDSoundFXMng.h"
#include "game/controller/rules/AbilitiesDefMng.h"
#include "game/model/battle/BattleEngine.h"
#include "game/model/board/ability/Ability.h"
#include "game/model/board/ability/AbilityFX.h"
#include "game/model/board/card/KDAction.h"
#include "game/model/board/socket/KDCardSocket.h"
#include "game/screens/battle/KDBattleScreen.h"
#include "game/userdata/UserBattleInfo.h"
#include "game/view/anims/CardAnimation.h"
#include "game/view/components/LogPanel.h"
#include "platform/tween/Tweens.h"

namespace brackmoor {
namespace {

constexpr Rgb CANDIDATE_TINT = 0x00FF00;
// Without an animation the board is still given back through the delayed call, just almost at
// once.
constexpr double UNANIMATED_SECONDS = 0.01;

// An ability that prompts must have one of these target indices, since the lookup with at throws
// on any other.
const std::map<int, const char*> PROMPTS = {
    {AbilitiesMng::TARGET_FRIENDLY, "TID_LOG_TARGET_FRIENDLY"},
    {AbilitiesMng::TARGET_ENEMY, "TID_LOG_TARGET_ENEMY"},
    {AbilitiesMng::TARGET_FRIENDLY_CARD, "TID_LOG_TARGET_FRIENDLYCARD"},
    {AbilitiesMng::TARGET_ENEMY_CARD, "TID_LOG_TARGET_ENEMYCARD"},
};

/// A unit can leave the board while the player ponders over the levels of an order.
OptionalTargets withoutTheFallen(OptionalTargets targets) {
    const auto hasFallen = [](const AbilityTarget& each) {
        // Only units are dropped; attachments and sides stay. If every target has fallen the list
        // is empty but still a list, so an order is used up all the same.
        return each.card && each.card->isUnit() && !each.card->isOnBF();
    };
    if (targets) std::erase_if(*targets, hasFallen);
    return targets;
}

void closeSelection(BattleEngine& engine) {
    engine.resetUILock();
    // Cards killed by the ability are dealt with before the battle is tested for its end.
    engine.checkCardsKilledInCombat();
    engine.checkIfBattleOver(false);
    engine.getBattleScreen()->setEnemyActionBeingTriggered(nullptr);
}

}  // namespace

bool Ability::highlightPossibleTargetsForAbility(bool dryRun) {
    const Sides players = mParentCard->fillUserBattleInfosPlayableByAbilitiesOnCard();
    const Sockets sockets = mParentCard->fillSocketsPlayableByAbilitiesOnCard();
    const bool found = !players.empty() || !sockets.empty();
    if (dryRun || !found) return found;

    // The sockets are recorded on the card whoever has the turn, because
    // onPlayableItemsHighlighted reads them from there. The glow alone is kept to the local turn.
    for (const auto& socket : sockets) mParentCard->addCardSocketToPlayableSocketsVector(socket);
    if (InstanceMng::getBattleEngine()->isLocalTurn()) {
        for (const auto& socket : mParentCard->getPlayableSockets()) {
            socket->activateHighlightTween(CANDIDATE_TINT, AbilityFX::TARGET_GLOW_START, AbilityFX::TARGET_GLOW_END);
        }
    }
    mParentCard->highlightPlayablePortraitsVector(players);
    return true;
}

bool Ability::areAnyItemsHighlighted() const {
    return !mParentCard->getPlayableSockets().empty() || !mParentCard->getPlayablePortraits().empty();
}

void Ability::onPlayableItemsHighlighted() {
    const auto engine = InstanceMng::getBattleEngine();
    // The sockets come from what the highlighting recorded, so it has to run first. The players
    // are worked out afresh.
    const Sockets sockets = mParentCard->getPlayableSockets();
    const Sides players = mParentCard->fillUserBattleInfosPlayableByAbilitiesOnCard();

    if (!sockets.empty() || !players.empty()) {
        engine->enableBFCards(false, sockets);
        engine->enableSideDeck(false);
        engine->enableAttackButton(false);
        // The computer picks as soon as it is handed an ability, so the pick may be over when this
        // returns. Nothing after it should count on the ability still waiting.
        engine->setAbilityWaitingForTarget(this, sockets, players);
    } else if (engine->isOnlineMatch() && !engine->isOwnerTurn()) {
        engine->setAbilityWaitingForTarget(this);  // the received turn has the last word
    } else {
        // Completing without a list still counts as a run, and a unit still pays for its
        // placement.
        onTargetSelected(std::nullopt);
    }
}

void Ability::giveUpIfNothingToPick() {
    // The card is tested first because the dry run reaches through it, and it may be gone by now.
    if (!getCardInPlay() || !highlightPossibleTargetsForAbility(/*dryRun=*/true)) onTargetSelected(std::nullopt);
}

void Ability::onTargetSelected(const OptionalTargets& targets) {
    const auto engine = InstanceMng::getBattleEngine();
    InstanceMng::getLogPanel()->removeLog();
    engine->getBattleScreen()->closeAbilitiesChooserPanel();

    performAbilityOperations(withoutTheFallen(targets));

    // The card is fetched only after the effects, which may have taken it away.
    if (const auto card = getParentCard()) {
        InstanceMng::getSoundFXMng()->playCardSound(card, KDSoundFXMng::CARD_MOVED_TO_BF);
        card->unHighlightPlayableSocketsVector();
        card->unHighlightPlayablePortraitsVector();
    }
    // This is where a unit that asks for a target pays for its placement. An order has paid for its level.
    if (!isOrderLevel()) engine->notifyActionDone();

    // The slot is free from here on, but the board stays locked until the delayed call.
    engine->setAbilityWaitingForTarget(nullptr);
    delayedCall(getSecondsUntilUnlock(), engine, [&engine = *engine] { closeSelection(engine); });
}

void Ability::promptForTarget() const {
    // No prompt is shown while the computer or an online opponent picks. On a shared device both
    // sides pick here.
    const bool pickedHere = mParentCard->getParentUserBattleInfo()->isOwnerBattleInfo() ||
                            InstanceMng::getBattleEngine()->isSharedDeviceMatch();
    if (!pickedHere) return;

    const std::string prompt = TextManager::getText(PROMPTS.at(mAbilityDef->getTargetIndex()));
    InstanceMng::getLogPanel()->setLogText(prompt + " - " + mAbilityDef->getDesc(), true);
}

double Ability::getSecondsUntilUnlock() const {
    // An animated ability holds the board for the longest animation, whatever its own length. With
    // an extra delay of 1.5 seconds, one without animation waits 1.51.
    const bool animated = hasAnimation() && Config::getConfig()->getShowAbilitiesAnimations();
    return (animated ? CardAnimation::MAX_DURATION : UNANIMATED_SECONDS) +
           AbilitiesDefMng::getOnTargetSelectedExtraDelay(mAbilityDef->getKeyName());
}

}  // namespace brackmoor
