#include "content/ContentTest.h"
#include "game/InstanceMng.h"
#include "game/controller/rules/CardDefMng.h"
#include "game/controller/rules/DailyRewardsDefMng.h"
#include "game/controller/rules/PacksDefMng.h"
#include "game/controller/rules/RewardsDefMng.h"

namespace brackmoor {
namespace {

using ContentPacks = ContentTest;

TEST_F(ContentPacks, EverySlotCanBeRolled) {
    for (const PackDef& pack : InstanceMng::getPacksDefMng()->getAllDefs()) {
        bool pastGuaranteedSlots = false;
        for (int slot = 1; slot <= pack.getSlotsAmount(); ++slot) {
            const RarityChances chances = pack.getRarityChancesByIndex(slot);
            if (chances.empty()) continue;

            const std::string place = at("packs", pack.getSku(), "chance" + std::to_string(slot));
            int total = 0;
            for (const auto& [rarity, percent] : chances) {
                total += percent;
                EXPECT_FALSE(InstanceMng::getCardsDefMng()->getAllCardsDefs(rarity, 1, pack.getFactionSku()).empty())
                    << place << "no card of " << rarity;
            }
            EXPECT_EQ(total, 100) << place;
            EXPECT_FALSE(pastGuaranteedSlots && chances.size() == 1) << place << "follows a mixed slot";
            pastGuaranteedSlots |= chances.size() > 1;
        }
    }
}

TEST_F(ContentPacks, LevelsGiveFixedCardsOfTheFirstTier) {
    for (const RewardDef& reward : InstanceMng::getRewardsDefMng()->getAllDefs()) {
        if (const auto pack = InstanceMng::getPacksDefMng()->getDefBySku(reward.getPackSku())) {
            EXPECT_TRUE(pack->areCardsPredefined()) << at("rewards", reward.getSku(), "packSku");
        }
        for (const CardCatalog& cards : {reward.getCards(), reward.getPackCards()}) {
            for (const auto& [sku, amount] : cards) {
                EXPECT_EQ(findCard(sku)->getTier(), 1) << at("rewards", reward.getSku(), "cardsSku") << sku;
            }
        }
    }
}

TEST_F(ContentPacks, DailyRewardsRollOneCardOrAWholePack) {
    constexpr int GOLD = 0;
    constexpr int CARD = 1;
    for (const DailyRewardDef& reward : InstanceMng::getDailyRewardsDefMng()->getAllDefs()) {
        if (reward.getType() == GOLD) {
            EXPECT_GT(reward.getGold(), 0) << at("dailyRewards", reward.getSku(), "gold");
            continue;
        }
        const std::string place = at("dailyRewards", reward.getSku(), "packSku");
        const auto pack = InstanceMng::getPacksDefMng()->getDefBySku(reward.getPackSku());
        ASSERT_TRUE(pack) << place;
        EXPECT_FALSE(pack->getRarityChancesByIndex(1).empty()) << place;
        EXPECT_EQ(pack->getRarityChancesByIndex(2).empty(), reward.getType() == CARD) << place;
    }
}

}  // namespace
}  // namespace brackmoor
