/*
 * Checks the lookups over the rule catalogues: cards, levels, maps, ranks, rewards, turn bonuses,
 * packs and backers. Apart from the backers, which are built straight from XML, the tests load a
 * small rule set, some with tables of their own given by name, and then ask the managers held by
 * InstanceMng. Those managers are shared, so each test loads its rules before it asks them.
 */
#include <gmock/gmock.h>

#include "game/InstanceMng.h"
#include "game/controller/TextManager.h"
#include "game/controller/rules/CardDefMng.h"
#include "game/controller/rules/KickstarterBackerDefMng.h"
#include "game/controller/rules/LevelDefMng.h"
#include "game/controller/rules/MapsDefMng.h"
#include "game/controller/rules/PacksDefMng.h"
#include "game/controller/rules/RanksDefMng.h"
#include "game/controller/rules/RewardsDefMng.h"
#include "game/controller/rules/TurnScoresDefMng.h"
#include "support/SmallRules.h"

namespace brackmoor {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

template <class Record>
std::vector<std::string> skusOf(const DefList<Record>& defs) {
    std::vector<std::string> skus;
    for (const auto def : defs) skus.push_back(def->getSku());
    return skus;
}

TEST(Catalogues, CardsAreListedByRarityTierFactionAndCategory) {
    // attach_04 gets tier 0 and is nevertheless expected in the list for tier 1.
    loadSmallRules({{"attachments", R"(<definition sku="attach_04" raritySku="rarity_01" tier="0"/>)"}});
    const auto cards = InstanceMng::getCardsDefMng();
    EXPECT_THAT(skusOf(cards->getAllCardsDefs("rarity_01", 1)),
                ElementsAre("unit_01", "unit_100", "attach_04", "action_11"));
    // Empty arguments and ANY leave a condition out, so here just faction and category count.
    EXPECT_THAT(skusOf(cards->getAllCardsDefs({}, CardDefMng::ANY, "faction_01", 0)),
                ElementsAre("unit_01", "unit_02"));
    EXPECT_THAT(cards->getAllCardsDefs({}, 1, {}, 5), IsEmpty());
}

TEST(Catalogues, LevelSkusCountUpAndDown) {
    // Each row reads previous, asked, next. Numbers are padded to two digits and grow to three
    // past 99; level_pvp leads to level_01, and a name of another form has no neighbours.
    const std::vector<std::array<std::string, 3>> runs{
        {"", "level_01", "level_02"},          {"level_08", "level_09", "level_10"},
        {"level_98", "level_99", "level_100"}, {"level_99", "level_100", "level_101"},
        {"", "level_pvp", "level_01"},         {"", "nonsense", ""}};
    for (const auto& [previous, sku, next] : runs) {
        EXPECT_EQ(LevelDefMng::getPreviousLevelSku(sku), previous);
        EXPECT_EQ(LevelDefMng::getNextLevelSku(sku), next);
    }

    loadSmallRules();
    const auto levels = InstanceMng::getLevelsDefMng();
    EXPECT_TRUE(levels->isLastPlayableLevel(levels->getLevelDefByLevelIndex(4)));
    EXPECT_FALSE(levels->isLastPlayableLevel(levels->getLevelDefByLevelIndex(3)));
    EXPECT_FALSE(levels->isLastPlayableLevel(levels->getLevelDefByLevelIndex(0)));
}

TEST(Catalogues, ALevelNumberGivesItsMapAndRank) {
    loadSmallRules();
    const auto maps = InstanceMng::getMapsDefMng();
    // The columns are level, map, whether the level opens a map, and rank. Levels 1 and 2 are on
    // map 1, 3 and 4 on map 2. Outside that range the map is 2 both times, but 5 counts as opening
    // a map and 0 does not.
    const std::vector<std::tuple<int, int, bool, int>> rows{{0, 2, false, 0}, {1, 1, true, 0},  {2, 1, false, 0},
                                                            {3, 2, true, 1},  {4, 2, false, 1}, {5, 2, true, 1}};
    for (const auto& [level, map, opensMap, rank] : rows) {
        EXPECT_EQ(maps->getMapIndexByLevelIndex(level), map) << level;
        EXPECT_EQ(maps->isFirstLevelOfMap(level), opensMap) << level;
        EXPECT_EQ(InstanceMng::getRanksDefMng()->getDefByCurrentLevel(level)->getIndex(), rank) << level;
    }
    EXPECT_EQ(maps->getPreviousLevelsAmountByIndex(1), 0);
    EXPECT_EQ(maps->getPreviousLevelsAmountByIndex(2), 2);
    EXPECT_EQ(maps->getPreviousLevelsAmountByIndex(9), 4);
}

TEST(Catalogues, TheRewardsOfARangeOfLevelsAddUp) {
    loadSmallRules();
    const auto rewards = InstanceMng::getRewardsDefMng();
    // Each text is a card sku and its copies summed over the levels.
    EXPECT_THAT(rewards->getRewardedCardsForLevelRanks("level_01", "level_04"),
                ElementsAre("unit_01:3", "unit_12:2", "attach_04:1", "action_11:1"));
    EXPECT_EQ(rewards->getRewardedGoldForLevelRanks("level_02", "level_03"), 35);

    // A reversed range, an unknown first level and an empty last one each give no rewards instead
    // of an error.
    for (const auto& [first, last] : {std::pair{"level_03", "level_02"}, {"null", "level_02"}, {"level_01", ""}}) {
        EXPECT_THAT(rewards->getRewardedCardsForLevelRanks(first, last), IsEmpty());
        EXPECT_EQ(rewards->getRewardedGoldForLevelRanks(first, last), 0);
    }
}

TEST(Catalogues, TheTopTurnBonusServesEveryNumberAboveIt) {
    // Row c has no turnsLeft, and its single point must not turn up for 0 turns.
    loadSmallRules({{"turnScores", R"(<definition sku="a" turnsLeft="4" pointsAmountGameMode1="40"/>
        <definition sku="b" turnsLeft="2" pointsAmountGameMode1="20"/><definition sku="c" pointsAmountGameMode1="1"/>)"}});
    const auto scores = InstanceMng::getTurnScoresDefMng();
    // 3 lies in a gap between rows and gets nothing, while 9 lies above the top row and gets its
    // 40.
    for (const auto& [turnsLeft, points] : std::map<int, int>{{0, 0}, {1, 0}, {2, 20}, {3, 0}, {4, 40}, {9, 40}}) {
        const auto row = scores->getDefByTurnsLeft(turnsLeft);
        EXPECT_EQ(row ? row->getPointsAmountByGameModeIndex(1) : 0, points) << turnsLeft;
    }
    EXPECT_EQ(scores->getDefByTurnsLeft(4)->getPointsAmountByGameModeIndex(4), 0);
}

TEST(Catalogues, APackListsItsCertainSlotsThenItsMixedOnes) {
    TextManager::loadLang("EN", Xml::parse(R"(<data-set>
        <record><TID>C</TID><EN>Common</EN></record><record><TID>R</TID><EN>Rare</EN></record>
        <record><TID>TID_GEN_OR</TID><EN>or</EN></record><record><TID>TID_GEN_RANDOM</TID><EN>Any</EN></record>
        </data-set>)"));
    // A slot is a list of weights, each with a rarity sku. Slots 1 and 2 are certain, since one
    // rarity holds all 100; slots 3 to 5 name several and are mixed.
    loadSmallRules(
        {{"rarities", R"(<definition sku="a" index="0" name="C" bgPack="common"/><definition sku="b" index="1"/>
        <definition sku="c" index="2" name="R"/><definition sku="d" index="3"/>)"},
         {"packs", R"(<definition sku="pack_01" chance1="100:a" chance2="100:a" chance3="4:c,96:a,0:b,5:unknown"
        chance4="70:a,25:b,4:c,1:d" chance5="50:a,50:b" chance6="100:d"/>)"}});
    const PackDef& pack = *InstanceMng::getPacksDefMng()->getDefBySku("pack_01");

    const PackRarities tables = PacksDefMng::getPackRaritiesCatalogs(pack);
    EXPECT_THAT(tables.rarities, ElementsAre(testing::Pair("a", 2)));
    EXPECT_EQ(tables.mixedRarities.size(), 3U);
    // Slot 3 drops b for its weight of 0 and the sku unknown for having no rarity row, which
    // leaves 96 for a and 4 for c.
    EXPECT_EQ(tables.mixedRarities.at(3), (RarityChances{{"a", 96}, {"c", 4}}));

    const auto rows = [&](bool compact) {
        std::vector<std::string> texts;
        for (const auto& row : PacksDefMng::getPackInfoRows(pack, compact)) texts.push_back(row.imageName + row.label);
        return texts;
    };
    // The picture of the two-rarity slot is numbered by index plus one: a has 0 and c has 2, which
    // gives 01_03. Names are looked up as text ids and upper-cased, so C becomes COMMON.
    EXPECT_THAT(rows(false),
                ElementsAre("common 2x COMMON", "pack_rarity_01_03 1x COMMON OR RARE", "pack_rarity_random 4x ANY"));
    EXPECT_THAT(rows(true), ElementsAre("common 2x ", "pack_rarity_01_03 1x", "pack_rarity_random 4x "));
}

TEST(Catalogues, BackersAreSortedByTheCharacterCodesOfTheirSurnames) {
    const auto backers = make<KickstarterBackerDefMng>(Xml::parse(R"(<Definitions>
        <definition sku="1" kicksurname="Åberg" kicktype="backer"/><definition sku="2" kicksurname="de Wit" kicktype="backer"/>
        <definition sku="3" kicksurname="Zorn" kicktype="backer"/><definition sku="4" kicksurname="Abel" kicktype="sponsor"/>
        </Definitions>)"));
    // By code, capital Z comes before small d and both come before Å, hence Zorn, de Wit, Åberg.
    // Abel is a sponsor and appears just when no type is given.
    EXPECT_THAT(skusOf(backers->getBackersListSortedBySurname("backer")), ElementsAre("3", "2", "1"));
    EXPECT_THAT(skusOf(backers->getBackersListSortedBySurname()), ElementsAre("4", "3", "2", "1"));
}

}  // namespace
}  // namespace brackmoor
