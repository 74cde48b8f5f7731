/*
 * Gives a card its abilities and answers what they can aim at now. addAbilities() builds one
 * object per sku of the record, and the queries walk that list. Possible targets come from the
 * abilities manager, by the target index in the ability's record; cards are then narrowed by
 * isCandidate() and turned into sockets, while sides are passed on as they come.
 */
#include <algorithm>

#include "game/InstanceMng.h"
#include "game/config/Config.h"
#include "game/controller/battle/AbilitiesMng.h"
#include "game/controller/rules/AbilitiesDefMng.h"
#include "game/model/board/ability/SpecialAbility.h"
#include "game/model/board/card/KDCard.h"
#include "game/model/rules/CardDef.h"
#include "game/utils/Utils.h"
#include "game/view/anims/CardAnimation.h"

namespace brackmoor {
namespace {

// No answer from the manager becomes an empty list, so callers can loop over it without a check.
AbilityTargets getTargets(const Ability& ability, const Ref<KDCard>& card) {
    const int index = ability.getAbilityDef()->getTargetIndex();
    return InstanceMng::getAbilitiesMng()->getEligibleTargetsByTargetIndex(index, card).value_or(AbilityTargets());
}

/// A dying unit is no candidate: it would be gone before the player had picked it.
bool isCandidate(const Ability& ability, const Ref<KDCard>& card) {
    return !card->getDieOnEndTurn() && ability.getAbilityDef()->targetsTier(card->getCardDef()->getTier()) &&
           ability.isCardEligibleForAbility(card);
}

}  // namespace

// A tier that lists no abilities keeps those of the tier before.
void KDCard::addAbilities() {
    if (mCardDef->getAbilities().empty()) return;

    // A tier with a list of its own replaces the old one whole. An ability listed in both tiers is
    // still a new object, so nothing kept in the old one carries over.
    mAbilities.clear();
    for (const auto& sku : mCardDef->getAbilities()) {
        const auto def = InstanceMng::getAbilitiesDefMng()->getDefBySku(sku);
        mAbilities.push_back(def->isSpecial() ? Ref<Ability>(make<SpecialAbility>(def, this))
                                              : make<Ability>(def, this));
    }
}

// Looks at special abilities only; a plain one is passed over whatever its key name.
DefRef<AbilityDef> KDCard::getAbilityDefByKeyName(std::string_view keyName) const {
    for (const auto& ability : mAbilities) {
        const auto def = ability->getAbilityDef();
        if (def->isSpecial() && def->getKeyName() == keyName) return def;
    }
    return nullptr;
}

// The first match wins. The flag changes nothing here, since this list holds only the card's own
// abilities.
Ref<Ability> KDCard::getAbilityByAbSku(std::string_view sku, bool /*withAttachments*/) const {
    for (const auto& ability : mAbilities) {
        if (ability->getAbilityDef()->getSku() == sku) return ability;
    }
    return nullptr;
}

bool KDCard::hasTargetSelectionAbilities() {
    return std::ranges::any_of(mAbilities, [this](const auto& ability) {
        return AbilitiesMng::isTargetSelectionAbility(ability) && !getTargets(*ability, this).empty();
    });
}

// The times add up, as if the abilities ran one after another. Two that have targets, one of them
// animated, take two default durations plus one MAX_DURATION when animations are switched on.
double KDCard::calculateTimeEllapsedForTriggeringAbilities() const {
    const auto config = Config::getConfig();
    double seconds = 0;
    for (const auto& ability : mAbilities) {
        if (!ability->canBeExecutedAndHasTargets()) continue;
        seconds += config->getDefaultAbilityAnimDuration();
        if (ability->hasAnimation() && config->getShowAbilitiesAnimations()) seconds += CardAnimation::MAX_DURATION;
    }
    return seconds;
}

// Reinforcement helps against every attacker, evasion only against the subcategories that it
// lists. They add up: 2 and 1 take 3 off a listed attacker, but 2 off another.
int KDCard::getExtraDefenseGainedByAbilities(const Ref<KDCard>& attacker) const {
    int extra = 0;
    if (const auto reinforced = getAbilityDefByKeyName(AbilitiesMng::SPECIAL_REINFORCED)) {
        extra += reinforced->getDefense();
    }
    const auto evasion = getAbilityDefByKeyName(AbilitiesMng::SPECIAL_EVASION);
    if (evasion &&
        Utils::isAnySubcategorySkuAllowed(attacker->getCardDef()->getSubCategorySku(), evasion->getSubCategorySku())) {
        extra += evasion->getDefense();
    }
    return extra;
}

Sockets KDCard::getPlayableSocketsByAbilityOnCard(const Ref<Ability>& ability) {
    Sockets sockets;
    if (!ability->canBeExecuted()) return sockets;
    for (const auto& [card, side] : getTargets(*ability, this)) {
        if (card && isCandidate(*ability, card)) {
            if (const auto socket = card->getAttachedToSocket()) sockets.push_back(socket);
        }
    }
    return sockets;
}

// The lists are simply joined, so a socket that two abilities can aim at appears twice.
Sockets KDCard::fillSocketsPlayableByAbilitiesOnCard() {
    Sockets sockets;
    for (const auto& ability : mAbilities) {
        std::ranges::copy(getPlayableSocketsByAbilityOnCard(ability), std::back_inserter(sockets));
    }
    return sockets;
}

// Only the last ability that can run has its say.
Sides KDCard::fillUserBattleInfosPlayableByAbilitiesOnCard() {
    AbilityTargets targets;
    for (const auto& ability : mAbilities) {
        // Each runnable ability overwrites the targets of the one before, even with an empty list.
        if (ability->canBeExecuted()) targets = getTargets(*ability, this);
    }

    Sides sides;
    for (const auto& target : targets) {
        if (target.side) sides.push_back(target.side);
    }
    return sides;
}

}  // namespace brackmoor
