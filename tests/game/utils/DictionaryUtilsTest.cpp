/*
 * Checks the functions that read card lists and then judge, filter and sort them. Lists are
 * written as text, sku:count with commas between, and read() turns them into catalogs through
 * addCards, so most tests also rely on the parsing that the first one covers. Caps and categories
 * come from the small rules, which each test loads if it needs them.
 */
#include <algorithm>
#include <set>

#include <gmock/gmock.h>

#include "game/utils/DictionaryUtils.h"
#include "platform/core/Error.h"
#include "platform/core/Strings.h"
#include "support/SmallRules.h"

namespace brackmoor {
namespace {

using namespace DictionaryUtils;

CardCatalog read(std::string_view text, bool capped = UNCAPPED, int limit = NO_LIMIT) {
    CardCatalog catalog;
    addCards(split(text, ','), catalog, capped, limit);
    return catalog;
}

TEST(DictionaryUtils, ReadsCardListsWithinCapsAndLimit) {
    loadSmallRules();
    // b gets 2 + 1, as extra parts and decimals are cut off. a gets 16 from the hexadecimal entry
    // alone, and the entry without a sku is dropped.
    EXPECT_EQ(catalogToString(read("b:2:9,,a,a:x,a:-1,:4,a:0x10,b:1.7")), "a:16,b:3");
    // The sum of 4,000,000,000 does not fit an int and stops at its largest value.
    EXPECT_EQ(catalogToString(read("a:2000000000,a:2000000000")), "a:2147483647");
    EXPECT_EQ(catalogToString(read("unit_01:5,unit_12:5,other:5", CAPPED)), "other:2,unit_01:2,unit_12:1");
    // unit_12:2 would make 4 cards and is passed over whole, though its cap of 1 would fit;
    // unit_100 then fills the last place.
    EXPECT_EQ(catalogToString(read("unit_01:2,unit_12:2,unit_100:1", CAPPED, 3)), "unit_01:2,unit_100:1");
    EXPECT_EQ(catalogToString(read("unit_12:5,unit_01:3", CAPPED, 3)), "unit_01:2") << "tried as written, then capped";
}

TEST(DictionaryUtils, ADeckIsFullOrHoldsAllThatItCan) {
    loadSmallRules();
    const auto rich = read("unit_01:9,unit_100:2,attach_04:2,unit_12:2");
    EXPECT_TRUE(checkIfDeckSizeCorrect(read("unit_01:2,unit_100:2,attach_04:2"), rich));
    // Six cards are enough for a deck, but four unit_01 exceed the cap of 2.
    EXPECT_FALSE(checkIfDeckSizeCorrect(read("unit_01:4,unit_100:2"), rich));
    EXPECT_FALSE(checkIfDeckSizeCorrect(rich, rich));

    const auto poor = read("unit_01:9,unit_12:2");
    // The caps leave only 2 + 1 = 3 cards to play, so a deck of three is accepted.
    EXPECT_TRUE(checkIfDeckSizeCorrect(read("unit_01:2,unit_12:1"), poor));
    EXPECT_FALSE(checkIfDeckSizeCorrect(read("unit_01:2"), poor));
    EXPECT_TRUE(checkIfDeckSizeCorrect({}, {}));
}

TEST(DictionaryUtils, FiltersHideOnlyWhatIsSwitchedOff) {
    loadSmallRules();
    const auto cards = read("attach_04:1,other:1,unit_01:2,unit_100:1,unit_12:1");
    EXPECT_EQ(getCatalogFilteredByCategory(cards, 1), read("attach_04:1"));
    EXPECT_EQ(filterCatalogByFaction(cards, {{"faction_02", false}}), read("attach_04:1,unit_01:2"));
    // An empty set of switches yields no cards at all, unlike one that merely leaves a faction
    // out.
    EXPECT_EQ(filterCatalogByFaction(cards, {}), CardCatalog());
    EXPECT_EQ(filterCatalogByFaction(cards, {{"faction_02", false}}, true).size(), 4U);
    EXPECT_EQ(filterCatalogBySubcategory(cards, {{"scategory_01", false}, {"scategory_02", false}}),
              read("attach_04:1,unit_12:1"));
    // Subtracts the second catalog from the first: a stops at 0 instead of -1 and stays listed,
    // and c is not added.
    EXPECT_EQ(filterCatalogByCardsAlreadyOnDeck(read("a:2,b:3"), read("a:3,b:1,c:1")),
              (CardCatalog{{"a", 0}, {"b", 2}}));

    loadSmallRules({{"units", R"(<definition sku="unit_01"/>)"}});
    EXPECT_THROW(filterCatalogBySubcategory(cards, {}, true), Error);
}

TEST(DictionaryUtils, SortsByValueThenByTheNumberInTheSku) {
    loadSmallRules();
    CardList cards{"other", "unit_100:1", "action_11", "unit_12:2", "unit_02:9"};
    std::ranges::sort(cards, sortCardsByValue);
    // 2, 11 and 100 are compared as numbers across prefixes, so action_11 stands between two
    // units; a sku without a number comes last.
    EXPECT_THAT(cards, testing::ElementsAre("unit_12:2", "unit_02:9", "action_11", "unit_100:1", "other"));
}

TEST(DictionaryUtils, FindsTheLargestFreeKey) {
    // The expected key is the highest gap below the largest key, so {0, 3} gives 2 and not 1. With
    // no gap it is the next number, and for an empty set 0.
    const std::map<std::set<int>, int> rows{{{}, 0}, {{0, 1, 2}, 3}, {{0, 2}, 1}, {{1, 2}, 0}, {{0, 3}, 2}};
    for (const auto& [keys, free] : rows) EXPECT_EQ(getLowestAvailableKeyOnDictionary(keys), free);
}

}  // namespace
}  // namespace brackmoor
