/*
 * Decides whether an ability may run, finds its targets and hands them one by one to the effects.
 * An ability that needs no pick goes straight from execute to performAbilityOperations. One that
 * asks for a target lights up its candidates first, and reaches the same operations only when the
 * pick comes back. The run counter rises there, and canBeExecuted reads it against the limit in
 * the record.
 */
#include "game/model/board/ability/Ability.h"

#include <algorithm>

#include "game/InstanceMng.h"
#include "game/controller/SoundManager.h"
#include "game/controller/battle/AbilitiesMng.h"
#include "game/model/board/card/KDCard.h"
#include "game/model/board/socket/KDCardSocket.h"
#include "game/model/rules/CardDef.h"
#include "game/utils/Utils.h"

namespace brackmoor {
namespace {

constexpr int UNLIMITED_RUNS = -1;

// An empty filter lets any card through.
bool passes(const std::string& filterSku, const std::string& cardSku) {
    return filterSku.empty() || filterSku == cardSku;
}

}  // namespace

Ref<KDCard> Ability::getUnitFromAttachment(const Ref<KDCard>& card) {
    // An attachment without a socket, or whose socket holds no unit, is returned as it came, so
    // the result is the given card at worst.
    const auto socket = card->getType() == KDCard::TYPE_ATTACHMENT ? card->getAttachedToSocket() : nullptr;
    const auto carrier = socket ? socket->getParentCard() : nullptr;
    return carrier && carrier->isUnit() ? carrier : card;
}

bool Ability::canBeExecuted(const Ref<KDCard>& card) {
    const int runs = mAbilityDef->getDuration();
    // With a duration of 2 the ability runs at counts 0 and 1 and is refused at 2. A duration of 0
    // never runs.
    return (runs == UNLIMITED_RUNS || mTurnsAlive < runs) &&
           InstanceMng::getAbilitiesMng()->isAbilityTriggereable(this) && (!card || isCardEligibleForAbility(card));
}

bool Ability::canBeExecutedAndHasTargets() {
    if (!canBeExecuted()) return false;
    return std::ranges::any_of(findTargets().value_or(AbilityTargets{}), [this](const AbilityTarget& target) {
        // A side counts as a target by itself; the card filters have nothing to test on a player.
        return target.side || isCardEligibleForAbility(target.card);
    });
}

bool Ability::isCardEligibleForAbility(const Ref<KDCard>& card) const {
    if (!card || !card->getCardDef()) return false;
    const AbilityDef& filter = *mAbilityDef;
    const CardDef& def = *card->getCardDef();

    // For a special ability its own rule takes the place of the category test. The subcategory,
    // tier and faction below still apply to both kinds.
    const bool kindFits = filter.isSpecial() ? AbilitiesMng::isCardEligibleForSpecialAbility(card, filter)
                                             : passes(filter.getCategorySku(), def.getCategorySku());
    return kindFits && Utils::isAnySubcategorySkuAllowed(def.getSubCategorySku(), filter.getSubCategorySku()) &&
           filter.reachesTier(def.getTier()) && passes(filter.getFactionSku(), def.getFactionSku());
}

void Ability::execute() {
    if (!AbilitiesMng::isTargetSelectionAbility(this)) return performAbilityOperations(findTargets());
    if (!getCardInPlay()) return;

    highlightPossibleTargetsForAbility();
    onPlayableItemsHighlighted();
    // The call above may already have completed the ability and cleared the highlights, and a
    // prompt would then ask for a pick that is over.
    if (areAnyItemsHighlighted()) promptForTarget();
}

void Ability::performAbilityOperations(const OptionalTargets& targets) {
    if (const std::string& sound = mAbilityDef->getSoundName(); !sound.empty()) {
        SoundManager::getInstance().playSound(sound, SoundManager::TYPE_SFX);
    }
    // The run is counted before the targets are looked at, so a run without a list uses up one of
    // the duration too. Such a run also skips onAbilitiesPerformed, which leaves an order in its
    // socket.
    increaseTurnsAlive();
    if (!targets) return;

    const bool isDiscipline = mAbilityDef->getKeyName() == AbilitiesMng::SPECIAL_DISCIPLINE;
    for (const auto& [card, side] : *targets) {
        if (card) {
            isDiscipline ? restoreDiscipline(card) : affectCard(card);
        } else if (!isDiscipline) {
            affectPlayer(*side);
        }
    }
    onAbilitiesPerformed();
}

Ref<KDCard> Ability::getCardInPlay() const {
    return mParentCard && mParentCard->getParentUserBattleInfo() ? getParentCard() : nullptr;
}

OptionalTargets Ability::findTargets() const {
    return InstanceMng::getAbilitiesMng()->getEligibleTargetsByTargetIndex(mAbilityDef->getTargetIndex(),
                                                                           getCardInPlay());
}

void Ability::applyStats(KDCard& card) {
    // The defense passed is the card's current one, so this must come after the effects have
    // changed it.
    card.updateStatsAfterAttack(card.getDefense());
    card.showAbilityBeingAppliedIcon(this);
}

void Ability::onAbilitiesPerformed() {
    if (isOrderLevel()) mParentCard->setAttachedToSocket(nullptr);
}

bool Ability::isOrderLevel() const {
    return mParentCard && mParentCard->getType() == KDCard::TYPE_ACTION;
}

}  // namespace brackmoor
