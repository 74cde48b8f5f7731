/*
 * Turns chances, card values and lists of candidates into the computer's decisions, and keeps no
 * state between calls. A slot number is mapped to a kind of move, and a list of cards is narrowed
 * to one. Targets are filtered by tier and sorted by value before either cards or a side are
 * returned for the caller to act on.
 */
#include "game/model/battle/ai/AIChoices.h"

#include <algorithm>
#include <cmath>

#include "game/controller/battle/AbilitiesMng.h"
#include "game/model/board/ability/Ability.h"
#include "game/model/board/card/KDCard.h"
#include "game/model/board/socket/KDCardSocket.h"
#include "game/model/rules/AIMovementDef.h"
#include "game/model/rules/CardDef.h"
#include "game/utils/Utils.h"

namespace brackmoor::AIChoices {
namespace {

int valueOf(const Ref<KDCard>& card) {
    return card->getCardDef()->getCardValue();
}

/// The most valuable first.
Cards getCardsOfTargetTier(const Sockets& sockets, const AbilityDef& ability) {
    Cards cards;
    for (const auto& socket : sockets) {
        const auto card = socket->getParentCard();
        if (card && ability.targetsTier(card->getCardDef()->getTier())) cards.push_back(card);
    }
    // Cards of equal value keep the order of their sockets, so the front card is the first of the
    // best.
    std::ranges::stable_sort(cards, std::greater{}, valueOf);
    return cards;
}

}  // namespace

AIMove getMoveInSlot(const AIMovementDef& chances, int slot) {
    double filled = 0;
    // The shares are stacked in this order: chances of 20.5, 30 and 10 fill slots 0 to 20, 21 to
    // 50 and 51 to 60, and 61 falls through to a unit.
    for (const auto& [move, chance] : {std::pair(AIMove::Action, chances.getActionChance()),
                                       std::pair(AIMove::Attachment, chances.getAttachmentChance()),
                                       std::pair(AIMove::UpgradeUnit, chances.getUpgradeChance())}) {
        if (chance > 0) filled += std::ceil(chance);
        if (slot < filled) return move;
    }
    return AIMove::Unit;
}

Ref<KDCard> pickMostValuable(Cards cards) {
    if (cards.empty()) return nullptr;
    const int best = valueOf(std::ranges::max(cards, {}, valueOf));
    // The list is this function's own copy, so the caller's stays whole. Of the values 3, 5 and 5,
    // one of the two fives is drawn.
    std::erase_if(cards, [=](const auto& card) { return valueOf(card) < best; });
    return Utils::getRandomItemFromArr(cards).value_or(nullptr);
}

AbilityTargets pickTargets(const Ref<Ability>& ability, const Sockets& sockets,
                           const std::vector<Ref<UserBattleInfo>>& sides) {
    const Cards cards = getCardsOfTargetTier(sockets, *ability->getAbilityDef());
    // With cards alone there is no toss. With both, a 1 falls through to the sides, which then
    // cannot be empty.
    if (!cards.empty() && (sides.empty() || Utils::randomInt(0, 1) == 0)) {
        if (AbilitiesMng::abilityAffectsMultipleTargets(ability)) return {cards.begin(), cards.end()};
        return {AbilityTarget(cards.front())};
    }
    const auto side = Utils::getRandomItemFromArr(sides);
    return side ? AbilityTargets{{*side}} : AbilityTargets{};
}

}  // namespace brackmoor::AIChoices
