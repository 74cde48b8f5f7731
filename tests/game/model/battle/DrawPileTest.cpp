/*
 * Checks which card a draw pile hands out, and what it keeps, for a level that allows a single
 * unit subcategory. The fixture loads a tiny rule set, and each test fills the pile and draws
 * until the result is "none", which stands for no card.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/InstanceMng.h"
#include "game/controller/rules/LevelDefMng.h"
#include "game/model/battle/DrawPile.h"
#include "support/SmallRules.h"

namespace brackmoor {
namespace {

using testing::ElementsAre;

class DrawPileTest : public testing::Test {
protected:
    DrawPileTest() {
        // unit_20 has the highest value, 99, but a subcategory the level does not allow. unit_07
        // and unit_10 tie at 5.
        loadSmallRules({
            {"levels", R"(<definition sku="level_01" restrictionSku="infantry"/>)"},
            {"restrictions", R"(<definition sku="infantry" subCategoryAllowedSku="scategory_01"/>)"},
            {"units", R"(
                <definition sku="unit_07" categorySku="category_01" subCategorySku="scategory_01" cardValue="5"/>
                <definition sku="unit_10" categorySku="category_01" subCategorySku="scategory_01" cardValue="5"/>
                <definition sku="unit_20" categorySku="category_01" subCategorySku="scategory_02" cardValue="99"/>)"},
            {"actions", R"(
                <definition sku="action_01" categorySku="category_03" cardValue="9"/>
                <definition sku="action_02" categorySku="category_03" cardValue="7"/>)"},
        });
    }

    void fill(std::initializer_list<const char*> skus) {
        for (const char* sku : skus) mPile.add(sku, 1);
    }

    std::string draw(bool best, bool unitRequired) {
        return mPile.draw(*InstanceMng::getLevelsDefMng()->getDefBySku("level_01"), best, unitRequired)
            .value_or("none");
    }

    DrawPile mPile;
};

TEST_F(DrawPileTest, TheBestAllowedCardComesFirstAndTheLowerNumberBreaksATie) {
    // unit_10 goes in before unit_07, so the order of adding cannot be what breaks the tie.
    fill({"unit_10", "unit_20", "unit_07", "action_02"});
    for (const char* expected : {"action_02", "unit_07", "unit_10", "none"}) EXPECT_EQ(draw(true, false), expected);
    EXPECT_THAT(mPile.getSkus(), ElementsAre("unit_20"));
}

TEST_F(DrawPileTest, ABestDrawThatRequiresAUnitPassesOverWhatLiesBeforeTheFirst) {
    // action_01 is worth most but lies before the first unit, so it is passed over. From unit_10
    // on, action_02 wins with 7 against 5. Then unit_10 is left, then no unit at all.
    fill({"action_01", "unit_10", "action_02"});
    for (const char* expected : {"action_02", "unit_10", "none"}) EXPECT_EQ(draw(true, true), expected);
}

TEST_F(DrawPileTest, RedrawsLoseNoCardAndRunOutForTheWholeBattle) {
    fill({"action_01", "action_01", "unit_07", "action_01"});
    EXPECT_EQ(draw(false, true), "unit_07");
    EXPECT_EQ(draw(false, true), "none");
    EXPECT_THAT(mPile.getSkus(), ElementsAre("action_01", "action_01", "action_01"));

    // Units are back, 5 among 1008 cards, yet the used-up redraws do not return.
    mPile.add("action_02", 1000);
    mPile.add("unit_07", 5);
    EXPECT_EQ(draw(false, true), "none");
    EXPECT_NE(draw(false, false), "none");
}

}  // namespace
}  // namespace brackmoor
