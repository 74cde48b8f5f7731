/*
 * Applies the amounts in an ability's record to cards and players, together with the feedback for
 * each. A listed attachment is first resolved to the unit that carries it, and the unit is then
 * tested against the filters. Destroying replaces the other effects; otherwise damage, defense and
 * heal follow in that order. The card's stats are refreshed last, once its numbers are final.
 */
#include <algorithm>

#include "game/InstanceMng.h"
#include "game/config/Config.h"
#include "game/model/battle/BattleEngine.h"
#include "game/model/board/ability/Ability.h"
#include "game/model/board/ability/AbilityFX.h"
#include "game/model/board/ability/TargetCondition.h"
#include "game/particles/TextParticlesMng.h"
#include "game/userdata/UserBattleInfo.h"
#include "game/utils/SpecialFX.h"
#include "game/view/battle/portrait/KDBattlefieldUserPortrait.h"

namespace brackmoor {
namespace {

using namespace AbilityFX;

Rgb colorOf(int change, Rgb lossColor = TextParticlesMng::COLOR_DAMAGE_RECEIVED_ABILITY) {
    return change < 0 ? lossColor : TextParticlesMng::COLOR_HEAL_RECEIVED;
}

/// Invulnerability does not protect a card's damage.
void changeDamage(const Ref<KDCard>& card, int change) {
    // Damage stops at 0: a card with 2 that loses 3 ends at 0, not -1. The number shown is still
    // the full change, "-3".
    if (card->getDamage() + change < 0) {
        card->setDamage(0);
    } else {
        card->addDamage(change);
    }
    if (card->getDamage() == 0 && card->getShadow()) SpecialFX::zoomOut(card);

    showChange(card, signedText(change), colorOf(change), HAlign::Left);
    if (change < 0) showDebuff(card);
}

void changeDefense(const Ref<KDCard>& card, int change, bool wardedOff, Rgb color) {
    if (!wardedOff) card->addDefense(change);

    showChange(card, change < 0 && wardedOff ? lossText(0) : signedText(change), color);
    change < 0 ? showDebuff(card) : showHeal(card);
}

// The count of turns without damage shields the owner's side only, while invulnerable turns
// protect either side.
bool isProtected(const UserBattleInfo& side) {
    const bool shielded = side.isOwnerBattleInfo() && InstanceMng::getBattleEngine()->getTurnsWithoutTakingDamage() > 0;
    return shielded || side.getInvulnerableTurns() > 0;
}

}  // namespace

void Ability::affectCard(const Ref<KDCard>& listed) {
    const auto card = getUnitFromAttachment(listed);
    if (!isCardEligibleForAbility(card)) return;

    const bool destroy = mAbilityDef->getDestroy();
    const int damage = mAbilityDef->getDamage();
    const int defense = mAbilityDef->getDefense();
    const int heal = mAbilityDef->getHeal();
    // Tested once, before any number changes. A lowered damage is not among the conditions, so it
    // goes through.
    const bool wardedOff = (destroy || defense < 0 || heal < 0) && TargetCondition::isInvulnerable(card);

    activateEligibleCardFX(this, card);
    // The unit does not make this movement when the ability lowers its own defense.
    if (defense < 0 && !wardedOff && card != mParentCard) card->performAttackMovement(false);

    if (destroy) {
        // The loss is read before the defense is set to 0: a card with 4 shows "-4", and one that
        // wards it off shows "-0".
        showLoss(card, wardedOff ? 0 : card->getDefense());
        if (!wardedOff) card->setDefense(0);
        showDebuff(listed);
    } else {
        if (damage != 0) changeDamage(card, damage);
        if (defense != 0) changeDefense(card, defense, wardedOff, colorOf(defense));
        if (heal != 0) {
            // A heal is cut to the wounds: 5 on a card with 2 gives 2. A negative heal is the
            // smaller number and passes uncut. The wounds are read after the defense change above.
            changeDefense(card, std::min(heal, TargetCondition::getWounds(card)), wardedOff,
                          colorOf(heal, TextParticlesMng::COLOR_DAMAGE_RECEIVED_STD));
        }
    }
    applyStats(*card);
}

// Only the heal, which may be negative, reaches a player.
void Ability::affectPlayer(UserBattleInfo& side) {
    const auto portrait = side.getUserBattlePortrait();
    portrait->showAbilityBeingAppliedIcon(*this);
    animateOnPortrait(this, side);

    const int heal = mAbilityDef->getHeal();
    // The hit points stay as they are, and only the portrait reacts. The check for the battle's
    // end waits for the length of an ability animation.
    if (heal < 0 && isProtected(side)) {
        portrait->performInvulnerableAnim();
        delayedCall(Config::getConfig()->getDefaultAbilityAnimDuration(), InstanceMng::getBattleEngine(),
                    &BattleEngine::checkIfBattleOver, false);
    } else if (heal != 0) {
        side.modifyHP(heal, true);
        showPlayerChange(side, heal);
    }
}

void Ability::restoreDiscipline(const Ref<KDCard>& listed) {
    const auto card = getUnitFromAttachment(listed);
    if (!isCardEligibleForAbility(card)) return;

    // The amount comes from the wounds, not from the record: a card with 3 wounds gains 3, and an
    // unhurt one shows "+0".
    const int wounds = TargetCondition::getWounds(card);
    card->addDefense(wounds);
    showGain(card, wounds);
    showHeal(listed);
    applyStats(*card);
}

}  // namespace brackmoor
