/*
 * Checks rules that span the catalogues of packs, rewards, daily rewards and shop boosts. The
 * tests take their catalogues from InstanceMng, walk the records and follow the skus in them into
 * another catalogue. Expectations carry the file, record and attribute in their message, so that a
 * failure points at the data. ASSERT is kept for lookups whose result is dereferenced next.
 */
#include <map>

#include "content/ContentTest.h"
#include "game/InstanceMng.h"
#include "game/controller/rules/BoostsDefMng.h"
#include "game/controller/rules/CardDefMng.h"
#include "game/controller/rules/DailyRewardsDefMng.h"
#include "game/controller/rules/PacksDefMng.h"
#include "game/controller/rules/RewardsDefMng.h"
#include "game/controller/rules/ShopBoostDefMng.h"

namespace brackmoor {
namespace {

using ContentPacks = ContentTest;

TEST_F(ContentPacks, EverySlotCanBeRolled) {
    for (const PackDef& pack : InstanceMng::getPacksDefMng()->getAllDefs()) {
        bool pastGuaranteedSlots = false;
        // Slots are numbered from 1, so the last one is getSlotsAmount() itself.
        for (int slot = 1; slot <= pack.getSlotsAmount(); ++slot) {
            const RarityChances chances = pack.getRarityChancesByIndex(slot);
            // A slot without chances is passed over and leaves pastGuaranteedSlots as it was, so a
            // gap does not restart the order check.
            if (chances.empty()) continue;

            const std::string place = at("packs", pack.getSku(), "chance" + std::to_string(slot));
            int total = 0;
            for (const auto& [rarity, percent] : chances) {
                total += percent;
                EXPECT_FALSE(InstanceMng::getCardsDefMng()->getAllCardsDefs(rarity, 1, pack.getFactionSku()).empty())
                    << place << "no card of " << rarity;
            }
            EXPECT_EQ(total, 100) << place;
            // Slots of one rarity must come before mixed ones. A slot of 80 and 20 percent
            // followed by one of a single rarity at 100 fails here, while the reverse order
            // passes.
            EXPECT_FALSE(pastGuaranteedSlots && chances.size() == 1) << place << "follows a mixed slot";
            pastGuaranteedSlots |= chances.size() > 1;
        }
    }
}

TEST_F(ContentPacks, LevelsGiveFixedCardsOfTheFirstTier) {
    for (const RewardDef& reward : InstanceMng::getRewardsDefMng()->getAllDefs()) {
        // A reward whose packSku finds no pack is passed over here; the reference test looks up
        // packSku values by itself.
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
    constexpr int PACK = 2;
    constexpr int DAYS = 7;
    const auto daily = InstanceMng::getDailyRewardsDefMng();
    for (int day = 1; day <= DAYS; ++day) {
        // Counting to exactly 1 catches a day given twice as well as a missing one.
        EXPECT_EQ(std::ranges::count(daily->getAllDefs(), day, &DailyRewardDef::getDay), 1)
            << "dailyRewards.xml: day " << day << " needs one record";
    }
    for (const DailyRewardDef& reward : daily->getAllDefs()) {
        EXPECT_TRUE(GOLD <= reward.getType() && reward.getType() <= PACK)
            << at("dailyRewards", reward.getSku(), "type");
        if (reward.getType() == GOLD) {
            EXPECT_GT(reward.getGold(), 0) << at("dailyRewards", reward.getSku(), "gold");
            continue;
        }
        const std::string place = at("dailyRewards", reward.getSku(), "packSku");
        const auto pack = InstanceMng::getPacksDefMng()->getDefBySku(reward.getPackSku());
        // The pack is dereferenced below, so a missing one ends the whole test and later records
        // go unchecked.
        ASSERT_TRUE(pack) << place;
        EXPECT_FALSE(pack->getRarityChancesByIndex(1).empty()) << place;
        // The second slot tells the two kinds apart: type 1 needs it empty, so that one card is
        // rolled, and type 2 needs it filled.
        EXPECT_EQ(pack->getRarityChancesByIndex(2).empty(), reward.getType() == CARD) << place;
    }
}

// The shop has room for four offers, and only an effect that needs no battle can run as it is bought.
TEST_F(ContentPacks, TheShopSellsBoostsThatWorkWhereTheyAreBought) {
    constexpr std::size_t SHOP_PLACES = 4;
    const std::map<std::string, std::string> boughtAndDone = {
        {"FILL_LIVES", "boost_14"}, {"PERMANENT_LIVES", "boost_07"}, {"UNLOCK_MAP", "boost_15"}};

    const auto offers = InstanceMng::getShopBoostsDefMng();
    EXPECT_LE(offers->getBoostsToShowInShop().size(), SHOP_PLACES) << "shopBoosts.xml: too many with showInShop";
    for (const ShopBoostDef& offer : offers->getAllDefs()) {
        const auto place = [&offer](std::string_view name) { return at("shopBoosts", offer.getSku(), name); };
        const auto boost = InstanceMng::getBoostsDefMng()->getDefBySku(offer.getBoostSku());
        ASSERT_TRUE(boost) << place("boostSku");
        EXPECT_EQ(boost->getKeyName(), offer.getKeyName()) << place("keyName");
        // The equality works both ways: a listed key name must execute on purchase, and an
        // unlisted one must not.
        EXPECT_EQ(offer.getExecuteOnBuy(), boughtAndDone.contains(offer.getKeyName())) << place("executeOnBuy");
    }
    // The loop above would pass if one of these offers were absent altogether, so they are also
    // looked up from the list's side.
    for (const auto& [keyName, boostSku] : boughtAndDone) {
        const auto offer = offers->getShopBoostDefByKeyname(keyName);
        ASSERT_TRUE(offer) << "shopBoosts.xml: no offer of " << keyName;
        EXPECT_EQ(offer->getBoostSku(), boostSku) << at("shopBoosts", offer->getSku(), "boostSku");
    }
}

}  // namespace
}  // namespace brackmoor
