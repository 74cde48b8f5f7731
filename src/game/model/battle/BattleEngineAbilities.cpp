// When poison bites and abilities fire. What they do is their own business.

#include "game/InstanceMng.h"
#include "game/config/Config.h"
#include "game/controller/battle/AbilitiesMng.h"
#include "game/model/battle/BattleEngine.h"
#include "game/model/battle/ai/AIBattleEngine.h"
#include "game/model/board/ability/Ability.h"
#include "game/model/board/ability/AbilityFX.h"
#include "game/model/board/card/KDUnit.h"
#include "game/model/rules/AbilityDef.h"
#include "game/userdata/UserBattleInfo.h"
#include "game/utils/SpecialFX.h"
#include "game/view/components/KDImage.h"
#include "game/view/components/LogPanel.h"

namespace brackmoor {
namespace {

constexpr Rgb FIRING_ICON_COLOR = 0x800080;
constexpr double ICON_TINT_SECONDS = 1;

// A slot lasts as long as one default ability animation, so slot 3 starts after three of those
// durations.
double secondsOfSlots(int slots) {
    return slots * Config::getConfig()->getDefaultAbilityAnimDuration();
}

/// The build can switch abilities off, or only those of the computer's side.
bool areAbilitiesOn(bool ownersSide) {
    return Config::smAbilitiesOn && (ownersSide || Config::smAIAbilitiesOn);
}

// Both tweens are scheduled up front, and the colour to go back to is read now, before the first
// one tints the icon. With a delay of 2 the icon turns at 2 seconds and begins to turn back at 3.
// A missing icon is skipped.
void flashIcon(const Ref<KDImage>& icon, double delay) {
    if (!icon) return;
    const auto tint = [icon](Rgb color) { SpecialFX::tweenToColor(icon, ICON_TINT_SECONDS, color, SpecialFX::ONCE); };
    delayedCall(delay, icon, tint, FIRING_ICON_COLOR);
    delayedCall(delay + ICON_TINT_SECONDS, icon, tint, icon->getColor());
}

}  // namespace

// Poison on units and poison on the side itself are dealt with in one go, so the wait afterwards
// is a single slot, however many were struck. If nobody was struck the wait is zero, but the
// follow-up checks still run.
void BattleEngine::triggerCurses() {
    const auto side = getSideToMove();
    if (side->getFightCards().empty() && !side->isPoisoned()) return changePlayersState();

    bool struck = side->isPoisoned();
    for (const auto& unit : side->getUnits()) {
        if (!UserBattleInfo::isRunning(unit->getPoisonTurns())) continue;
        unit->takeDOTDamage();
        struck = true;
    }
    if (side->isPoisoned()) side->takeDOTDamage();
    moveOnAfterAbilitySlots(struck ? 1 : 0);
}

void BattleEngine::triggerAbilities() {
    const auto units = getSideToMove()->getUnits();
    // With nothing to fire, the state has to be moved on here, as no follow-up check will be
    // scheduled.
    if (!areAbilitiesOn(mIsOwnerTurn) || units.empty()) return changePlayersState();

    int slots = 0;
    // The running total is handed in as the first slot, so that each unit's abilities start after
    // those of the units before it.
    for (const auto& unit : units) slots += triggerCardAbilities(unit, slots);
    moveOnAfterAbilitySlots(slots);
}

// Passing false lets units that are neither engaged nor raised keep their place while the others
// are brought down.
void BattleEngine::moveOnAfterAbilitySlots(int slots) {
    delayedCall(secondsOfSlots(slots), this, &BattleEngine::checkCardsKilledInCombat, false);
    delayedCall(secondsOfSlots(slots), this, &BattleEngine::checkIfBattleOver, true);
}

// Schedules the abilities instead of running them. With firstSlot 2 and two abilities ready, they
// start at slots 2 and 3, and the answer is 2.
int BattleEngine::triggerCardAbilities(const Ref<KDCard>& card, int firstSlot) {
    // An attachment may well have no defense of its own.
    if (card->isUnit() && !card->isAlive()) return 0;
    // The switch is chosen by whose card it is, not by whose turn it is, because a defender fires
    // during the other side's turn.
    if (!areAbilitiesOn(!card->isEnemyCard())) return -1;
    // Looked up for a defender alone: fortification in the attacker silences the unit it attacks,
    // but an attacker is not silenced by its target.
    const auto attacker = card->isAttacking() ? nullptr : card->getFightingWithCard();
    if (attacker && attacker->hasAbility(AbilitiesMng::SPECIAL_FORTIFICATION)) return -1;

    int fired = 0;
    for (const auto& ability : card->getCompositeAbilitiesVector()) {
        // An ability skipped here takes up no slot, so the next one moves forward and leaves no
        // gap.
        if (!ability->canBeExecutedAndHasTargets()) continue;
        const double delay = secondsOfSlots(firstSlot + fired++);
        delayedCall(delay, ability, &Ability::execute);
        if (ability->getAbilityDef()->getHighlightOnExecute()) flashIcon(card->getAbilityIconImage(ability), delay);
    }
    return fired;
}

// A null ability ends the waiting: the owner's highlight goes out, and the computer's engine is
// handed the null as well.
void BattleEngine::setAbilityWaitingForTarget(const Ref<Ability>& ability, const Sockets& sockets, const Sides& sides) {
    mAbilityWaitingForTarget = ability;
    if (mIsOwnerTurn) {
        // The message line sparkles while the player is to pick.
        const auto messageLine = InstanceMng::getLogPanel();
        ability
            ? messageLine->activateSpecialHighlightParticle(AbilityFX::TARGET_GLOW_START, AbilityFX::TARGET_GLOW_END)
            : messageLine->deactivateSpecialHighlightParticle();
    } else if (mAIEngine) {
        mAIEngine->setAbilityWaitingForTarget(ability, sockets, sides);
    }
}

}  // namespace brackmoor
