/*
 * Finds what a level pays by going from its sku to its record, and from the reward sku there to
 * the reward. The getters for one level read a single field of that reward, or give an empty value
 * or 0. Those for a range walk the level numbers between two skus and gather or add up what they
 * find. The levels come from `InstanceMng` on each call, so their catalogue must be registered
 * first.
 */
#include "game/controller/rules/RewardsDefMng.h"

#include <iterator>

#include "game/InstanceMng.h"
#include "game/controller/rules/LevelDefMng.h"

namespace brackmoor {

DefRef<RewardDef> RewardsDefMng::getRewardDefByLevel(std::string_view levelSku) const {
    return getRewardOf(InstanceMng::getLevelsDefMng()->getDefBySku(levelSku));
}

CardCatalog RewardsDefMng::getCardRewardsForLevel(std::string_view levelSku) const {
    const auto reward = getRewardDefByLevel(levelSku);
    return reward ? reward->getCards() : CardCatalog();
}

int RewardsDefMng::getGoldRewardForLevel(std::string_view levelSku) const {
    const auto reward = getRewardDefByLevel(levelSku);
    return reward ? reward->getGold() : 0;
}

int RewardsDefMng::getExpRewardForLevel(std::string_view levelSku) const {
    const auto reward = getRewardDefByLevel(levelSku);
    return reward ? reward->getExp() : 0;
}

std::string RewardsDefMng::getPackRewardsForLevel(std::string_view levelSku) const {
    const auto reward = getRewardDefByLevel(levelSku);
    return reward ? reward->getPackSku() : std::string();
}

DefList<RewardDef> RewardsDefMng::getRewardDefsForLevelRanks(std::string_view firstSku,
                                                             std::string_view lastSku) const {
    const auto levels = InstanceMng::getLevelsDefMng();
    const auto first = levels->getDefBySku(firstSku);
    const auto last = levels->getDefBySku(lastSku);
    if (!first || !last) return {};

    DefList<RewardDef> rewards;
    // Runs over level numbers: from 3 to 5 it visits 3, 4 and 5, and a first level beyond the last
    // gives an empty list.
    for (int index = first->getLevelIndex(); index <= last->getLevelIndex(); ++index) {
        // A level without a reward is skipped, so a position in the list does not tell the level.
        if (const auto reward = getRewardOf(levels->getLevelDefByLevelIndex(index))) rewards.push_back(reward);
    }
    return rewards;
}

CardList RewardsDefMng::getRewardedCardsForLevelRanks(std::string_view firstSku, std::string_view lastSku) const {
    CardList cards;
    for (const auto reward : getRewardDefsForLevelRanks(firstSku, lastSku)) {
        // For each reward its own cards come first, then those of its pack, before the next
        // level's.
        std::ranges::copy(reward->getCardsArr(), std::back_inserter(cards));
        std::ranges::copy(reward->getPackCardsArr(), std::back_inserter(cards));
    }
    return cards;
}

int RewardsDefMng::getRewardedGoldForLevelRanks(std::string_view firstSku, std::string_view lastSku) const {
    int gold = 0;
    for (const auto reward : getRewardDefsForLevelRanks(firstSku, lastSku)) gold += reward->getGold();
    return gold;
}

// Every lookup by level ends here, so this one check covers unknown levels for all the getters.
DefRef<RewardDef> RewardsDefMng::getRewardOf(DefRef<LevelDef> level) const {
    return level ? getDefBySku(level->getRewardSku()) : DefRef<RewardDef>();
}

}  // namespace brackmoor
