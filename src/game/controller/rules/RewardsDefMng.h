#pragma once

#include "game/controller/rules/DefMng.h"
#include "game/model/rules/RewardDef.h"

namespace brackmoor {

class LevelDef;

/// The rewards of the levels. An unknown level has none, and a range with an unknown end is empty.
class RewardsDefMng : public DefMng<RewardDef> {
public:
    using DefMng::DefMng;

    DefRef<RewardDef> getRewardDefByLevel(std::string_view levelSku) const;
    CardCatalog getCardRewardsForLevel(std::string_view levelSku) const;
    int getGoldRewardForLevel(std::string_view levelSku) const;
    int getExpRewardForLevel(std::string_view levelSku) const;
    std::string getPackRewardsForLevel(std::string_view levelSku) const;

    // "Ranks" here means a range of levels, both ends included.
    DefList<RewardDef> getRewardDefsForLevelRanks(std::string_view firstSku, std::string_view lastSku) const;
    /// The fixed cards of the rewards' packs are included.
    CardList getRewardedCardsForLevelRanks(std::string_view firstSku, std::string_view lastSku) const;
    int getRewardedGoldForLevelRanks(std::string_view firstSku, std::string_view lastSku) const;

private:
    DefRef<RewardDef> getRewardOf(DefRef<LevelDef> level) const;
};

}  // namespace brackmoor
