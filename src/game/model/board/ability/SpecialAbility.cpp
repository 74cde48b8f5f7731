/*
 * Plays an ability whose key has an entry in `SpecialEffect`, and hands other keys to the base
 * class. A target is either a player or a card, and only cards must pass an eligibility test and
 * get the stats.
 */
#include "game/model/board/ability/SpecialAbility.h"

#include "game/model/board/ability/AbilityFX.h"
#include "game/model/board/ability/SpecialEffect.h"
#include "game/model/board/card/KDCard.h"

namespace brackmoor {

void SpecialAbility::performAbilityOperations(const OptionalTargets& targets) {
    const AbilityDef& def = *getAbilityDef();
    const auto effect = SpecialEffect::find(def.getKeyName());
    if (!effect) return Ability::performAbilityOperations(targets);

    increaseTurnsAlive();
    if (!targets) return;

    const bool isMass = effect->reach == SpecialEffect::Reach::Mass;
    // Both arms yield a value, so the loop walks its own copy of the targets.
    for (const auto& [card, side] : isMass ? findTargets().value_or(*targets) : *targets) {
        if (side) {
            AbilityFX::animateOnPortrait(this, *side);
            if (effect->onPlayer) effect->onPlayer(this, *side);
        } else if (isCardEligibleForAbility(card)) {
            AbilityFX::activateEligibleCardFX(this, card);
            if (effect->onCard) effect->onCard(def, card);
            applyStats(*card);
        }
    }
    onAbilitiesPerformed();
}

}  // namespace brackmoor
