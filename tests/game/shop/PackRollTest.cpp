/*
 * Checks what a pack may contain and which offers the shop shows. The odds are tested by counting
 * many rolls and allowing for chance, while order, left-out slots and offer times are tested
 * exactly. The offer board is given its lists and their times directly, without a server.
 */
#include <cmath>

#include "game/InstanceMng.h"
#include "game/controller/rules/CardDefMng.h"
#include "game/controller/rules/PacksDefMng.h"
#include "game/model/rules/CardDef.h"
#include "game/model/rules/DefReader.h"
#include "game/model/shop/PackRoll.h"
#include "game/model/shop/ShopStock.h"
#include "platform/assets/Xml.h"
#include "platform/runtime/Date.h"
#include "support/GameTest.h"

namespace brackmoor {
namespace {

class PackRollTest : public GameTest {
protected:
    static constexpr int ROLLS = 1500;

    // Starting the game loads the definitions that the rolls and the offers look up.
    void SetUp() override { game(); }

    static DefRef<CardDef> card(const std::string& sku) { return InstanceMng::getCardsDefMng()->getDefBySku(sku); }

    /// Within four standard deviations, which for a certainty is exactly.
    static void expectShare(int count, int percent) {
        // For 60% the mean is 900 and the deviation about 19, so counts from 825 to 975 pass. For
        // 0% and 100% the margin is zero, and a single wrong card fails the test.
        const double chance = percent / 100.0;
        EXPECT_NEAR(count, ROLLS * chance, 4 * std::sqrt(ROLLS * chance * (1 - chance)));
    }
};

// The packs' guaranteed slots stand in the order of their rarities, so each card answers to the slot of its place.
TEST_F(PackRollTest, EveryPackKeepsItsStatedOdds) {
    for (const PackDef& pack : InstanceMng::getPacksDefMng()->getAllDefs()) {
        SCOPED_TRACE(pack.getSku());
        std::map<int, std::map<std::string, int>> drawn;
        for (int i = 0; i < ROLLS; ++i) {
            int slot = 1;
            for (const auto& sku : rollPack(pack, pack.getFactionSku())) {
                ASSERT_LE(card(sku)->getTier(), 1);
                ASSERT_TRUE(pack.getFactionSku().empty() || card(sku)->getFactionSku() == pack.getFactionSku());
                ++drawn[slot++][card(sku)->getCardRarity()];
            }
        }
        // Reading a rarity that was never drawn yields a count of zero, so a chance of 0% is
        // checked as well.
        for (int slot = 1; slot <= 5; ++slot) {
            for (const char* rarity : {"rarity_01", "rarity_02", "rarity_03", "rarity_04"}) {
                expectShare(drawn[slot][rarity], pack.getChanceByRaritySkuAndIndex(slot, rarity));
            }
        }
    }
}

TEST_F(PackRollTest, GuaranteedCardsComeFirstAndASlotThatFindsNothingIsLeftOut) {
    // The second entry holds two certain cards, listed with the rarer first, yet they must come
    // out by rising rarity. The first entry adds up to 60 + 30 = 90%, so a third card is there in
    // about 1350 of 1500 rolls. The last entry names a rarity without cards and adds nothing.
    const PackDef pack(DefReader(Xml::parse(R"(<definition sku="odd" chance1="60:rarity_01,30:rarity_02"
        chance2="100:rarity_04,100:rarity_03" chance3="100:rarity_09"/>)")));
    int whole = 0;
    for (int i = 0; i < ROLLS; ++i) {
        const PackRoll roll = rollPack(pack);
        ASSERT_EQ(card(roll.at(0))->getCardRarity(), "rarity_03");
        ASSERT_EQ(card(roll.at(1))->getCardRarity(), "rarity_04");
        whole += roll.size() == 3;
    }
    expectShare(whole, 90);
    EXPECT_THAT(rollPack(pack, "no_such_faction"), testing::IsEmpty());
}

using OfferBoardTest = PackRollTest;

TEST_F(OfferBoardTest, KeepsTheLatestCurrentOfferOfEachTypeAndSkipsWhatItCannotShow) {
    const auto at = [](int day, int hour, int minute = 0) {
        return Date::fromLocal(2026, 6, day, hour, minute).getTime();
    };
    // At 23:30 pack_02 (20 to 24 h) and pack_03 (22 to 2 h) are both running, and the later start
    // wins. pack_04 lasts no time, pack_05 has no start, and the card does not exist. The offer
    // left ends at 2:00 on the next day.
    const std::vector<OfferRecord> hourly{{"pack_02", SHOP_RECORD_PACK, 20, 4},
                                          {"pack_03", SHOP_RECORD_PACK, 22, 4},
                                          {"pack_04", SHOP_RECORD_PACK, 23, 0},
                                          {"pack_05", SHOP_RECORD_PACK, std::nullopt, 24},
                                          {"no_such_card", SHOP_RECORD_CARD, 23, 1}};
    OfferBoard board;
    board.addWeekly({{{"unit_294", 2, std::nullopt, 0}}, 0});
    // The same list dated 1:00 on day 2 does not make the board ready.
    board.addHourly({hourly, at(2, 1)});
    EXPECT_FALSE(board.isReady());

    board.addHourly({hourly, at(1, 23, 30)});
    EXPECT_TRUE(board.isReady());
    const auto offers = board.getOffers();
    ASSERT_EQ(offers.size(), 1U);
    EXPECT_EQ(offers[0].item->getSku(), "pack_03");
    EXPECT_EQ(offers[0].endTimeMs, at(2, 2));
}

}  // namespace
}  // namespace brackmoor
