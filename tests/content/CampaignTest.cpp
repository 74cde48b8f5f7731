/*
 * Asks the definition managers for levels, ranks, rewards, packs and tutorial steps and compares
 * the answers with numbers written out here. The managers come from static getters of InstanceMng
 * and the tests load nothing themselves, so the content must be in place before a test body runs.
 * Many cases probe both sides of a limit, such as the last level of a map and the first of the
 * next, because lookups by index answer out-of-range values in different ways.
 */
#include <array>
#include <map>

#include <gmock/gmock.h>

#include "content/ContentTest.h"
#include "game/InstanceMng.h"
#include "game/controller/rules/BoostsDefMng.h"
#include "game/controller/rules/LevelDefMng.h"
#include "game/controller/rules/MapsDefMng.h"
#include "game/controller/rules/PacksDefMng.h"
#include "game/controller/rules/RanksDefMng.h"
#include "game/controller/rules/RewardsDefMng.h"
#include "game/controller/rules/TutorialDefMng.h"

// The campaign's fixed numbers: how its levels lie on the maps, when ranks come, what the first battles are like.
// Other screens and the stored profiles count on them, so a change to the files must not move them.

namespace brackmoor {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

using ContentCampaign = ContentTest;

// Keeps the order of the list, so ElementsAre checks the sequence as well as the members.
template <class Record>
std::vector<std::string> skusOf(const DefList<Record>& defs) {
    std::vector<std::string> skus;
    for (const auto def : defs) skus.push_back(def->getSku());
    return skus;
}

TEST_F(ContentCampaign, TwelveMapsOfTenLevels) {
    const auto maps = InstanceMng::getMapsDefMng();
    EXPECT_EQ(maps->getLastMapIndex(), 12);
    // Maps count from 1, and the answer is 10 * (map - 1): map 12 has 110 levels before it. Index
    // 0 gives 0 rather than -10, and 13, one past the last, gives the campaign's total of 120.
    for (const auto& [map, levelsBefore] : std::map<int, int>{{0, 0}, {1, 0}, {2, 10}, {12, 110}, {13, 120}}) {
        EXPECT_EQ(maps->getPreviousLevelsAmountByIndex(map), levelsBefore) << map;
    }
    // An index past the last map answers an empty result, not the last map.
    EXPECT_FALSE(maps->getMapDefByIndex(13));

    // Level 10 is the last of map 1 and level 11 opens map 2. Levels outside 1 to 120 fall to map
    // 12, those below 1 included. Level 121 still counts as the first of a map, although no
    // thirteenth map exists, so a caller cannot take that answer as proof of a new map.
    const std::vector<std::tuple<int, int, bool>> levels = {{-1, 12, false}, {0, 12, false},   {1, 1, true},
                                                            {2, 1, false},   {10, 1, false},   {11, 2, true},
                                                            {111, 12, true}, {120, 12, false}, {121, 12, true}};
    for (const auto& [level, map, opensMap] : levels) {
        EXPECT_EQ(maps->getMapIndexByLevelIndex(level), map) << level;
        EXPECT_EQ(maps->isFirstLevelOfMap(level), opensMap) << level;
    }

    // Being last goes with level_120 alone among these: level_pvp is no part of the numbered
    // campaign and must not end it.
    const auto all = InstanceMng::getLevelsDefMng();
    EXPECT_TRUE(all->isLastPlayableLevel(all->getDefBySku("level_120")));
    for (const char* sku : {"level_119", "level_pvp"}) EXPECT_FALSE(all->isLastPlayableLevel(all->getDefBySku(sku)));
}

TEST_F(ContentCampaign, RanksComeWithTheLevels) {
    const auto ranks = InstanceMng::getRanksDefMng();
    // The pairs 4 and 5, and 10 and 11, stand on either side of a promotion. Ranks go on past the
    // campaign's 120 levels, and a level beyond the last threshold, such as 999, keeps the highest
    // rank.
    const std::map<int, std::string> rankAtLevel = {{0, "rank_01"},   {4, "rank_01"},  {5, "rank_02"},
                                                    {10, "rank_02"},  {11, "rank_03"}, {121, "rank_10"},
                                                    {241, "rank_16"}, {999, "rank_16"}};
    for (const auto& [level, rank] : rankAtLevel) EXPECT_EQ(ranks->getDefByCurrentLevel(level)->getSku(), rank);
    // Below level 0 there is no rank at all, so the result has to be checked before use.
    EXPECT_FALSE(ranks->getDefByCurrentLevel(-1));
    // Indexes count from 0 while the skus count from 1, so index 15 is rank_16 and 16 is past the
    // end.
    EXPECT_EQ(ranks->getDefByIndex(15)->getSku(), "rank_16");
    EXPECT_FALSE(ranks->getDefByIndex(16));
}

TEST_F(ContentCampaign, AProfileThatFellBehindIsOwedTheRewardsOfTheLevelsBetween) {
    const auto rewards = InstanceMng::getRewardsDefMng();
    // Both ends belong to the range: from level 3 to level 5 is three rewards, not two.
    EXPECT_THAT(skusOf(rewards->getRewardDefsForLevelRanks("level_03", "level_05")),
                ElementsAre("reward_03", "reward_04", "reward_05"));
    EXPECT_THAT(
        rewards->getRewardedCardsForLevelRanks("level_03", "level_05"),
        ElementsAre("attach_22:1", "unit_216:1", "unit_01:1", "unit_237:1", "unit_13:1", "attach_04:1", "unit_21:1"));
    // One sum for the whole range, not an amount for each level.
    EXPECT_EQ(rewards->getRewardedGoldForLevelRanks("level_03", "level_05"), 50);

    // A range may hold gold and no cards, so an empty card list does not mean that nothing is
    // owed.
    EXPECT_THAT(rewards->getRewardedCardsForLevelRanks("level_13", "level_14"), IsEmpty());
    EXPECT_EQ(rewards->getRewardedGoldForLevelRanks("level_13", "level_14"), 40);
    // A range given backwards owes nothing; the ends are not swapped.
    EXPECT_THAT(rewards->getRewardDefsForLevelRanks("level_05", "level_03"), IsEmpty());
}

TEST_F(ContentCampaign, TheFirstSevenBattlesTeachTheGame) {
    // rows, HP, IAHP, actionPoints, IAActionsPoints, turns, averageTurns, minScore, medScore, maxScore
    using Numbers = std::array<int, 10>;
    const std::map<std::string, std::pair<std::string, Numbers>> battles = {
        {"level_01", {"mode_01", {1, 6, 4, 1, 1, 0, 5, 200, 485, 680}}},
        {"level_02", {"mode_01", {2, 8, 8, 2, 1, 0, 5, 200, 600, 900}}},
        {"level_03", {"mode_01", {2, 12, 14, 2, 1, 0, 5, 250, 1000, 1820}}},
        {"level_04", {"mode_01", {2, 16, 16, 3, 2, 0, 6, 300, 1200, 1850}}},
        {"level_05", {"mode_02", {2, 18, 16, 3, 2, 8, 8, 204, 1088, 2448}}},
        {"level_06", {"mode_02", {2, 18, 20, 3, 2, 8, 8, 204, 1088, 2448}}},
        {"level_07", {"mode_02", {2, 22, 34, 3, 2, 8, 8, 234, 1248, 2808}}},
    };
    for (const auto& [sku, battle] : battles) {
        const LevelDef& level = *InstanceMng::getLevelsDefMng()->getDefBySku(sku);
        // The order has to follow the names listed above the table. All ten are ints, so two
        // getters swapped here would still compile and show up only as wrong numbers.
        const Numbers read = {level.getRowsAmount(),
                              level.getHP(),
                              level.getIAHP(),
                              level.getActionPointsPerTurn(),
                              level.getAIActionPointsPerTurn(),
                              level.getTurnsAmount(),
                              level.getAverageTurns(),
                              level.getMinScore(),
                              level.getMedScore(),
                              level.getMaxScore()};
        EXPECT_EQ(read, battle.second) << at("levels", sku, "the numbers");
        EXPECT_EQ(level.getGameModeSku(), battle.first) << at("levels", sku, "gameModeSku");
        // The change comes after the third level: level_03 still has restriction_02 and level_04
        // has restriction_01.
        EXPECT_EQ(level.getRestrictionSku(), level.getLevelIndex() <= 3 ? "restriction_02" : "restriction_01")
            << at("levels", sku, "restrictionSku");
        EXPECT_TRUE(level.isKillEnemyRequired() && level.getObjectiveCompleteOnEnemyKilled())
            << at("levels", sku, "completeOnKill");
        EXPECT_EQ(level.getDeckCards(), 6) << at("levels", sku, "deckCards");
    }
    const LevelDef& kasserine = *InstanceMng::getLevelsDefMng()->getDefBySku("level_07");
    // Compares the whole catalogue, amounts included: 2 + 2 + 4 + 2 makes ten cards for the other
    // side.
    EXPECT_EQ(kasserine.getIAUnits(), (CardCatalog{{"unit_01", 2}, {"unit_07", 2}, {"unit_10", 4}, {"unit_228", 2}}))
        << at("levels", "level_07", "IAUnitsSku");
    EXPECT_THAT(kasserine.getBoostsArr(), ElementsAre("boost_01", "boost_02", "boost_03", "boost_13"));
    EXPECT_THAT(InstanceMng::getLevelsDefMng()->getDefBySku("level_05")->getPreBoostsArr(),
                ElementsAre("boost_09", "boost_10", "boost_11"));
}

TEST_F(ContentCampaign, TheShopOpensWithFourPacksOfWhichOneCostsGold) {
    const auto packs = InstanceMng::getPacksDefMng();
    EXPECT_THAT(skusOf(packs->getPacksToShowInShop()), ElementsAre("pack_01", "pack_02", "pack_03", "pack_04"));
    // Goes through all packs, not just the four on show, so a second pack priced in gold fails
    // even if the shop does not display it.
    for (const PackDef& pack : packs->getAllDefs()) {
        EXPECT_EQ(pack.costsGold(), pack.getSku() == "pack_01") << at("packs", pack.getSku(), "costsGold");
    }
    EXPECT_EQ(packs->getDefBySku("pack_01")->getGold(), 250);

    // Two cards each of two rarities are certain, which makes four. The entry under 5 is left to
    // chance, and its 96 and 4 add up to 100.
    const PackRarities officers = PacksDefMng::getPackRaritiesCatalogs(*packs->getDefBySku("pack_02"));
    EXPECT_EQ(officers.rarities, (std::map<std::string, int, std::less<>>{{"rarity_01", 2}, {"rarity_02", 2}}));
    EXPECT_THAT(officers.mixedRarities,
                ElementsAre(testing::Pair(5, RarityChances{{"rarity_03", 96}, {"rarity_04", 4}})));

    const PackDef& oneCard = *packs->getDefBySku("pack_24");
    // Positions count from 1 here. Asking for one without such a chance, as the second of this
    // pack, gives 0 and is no error.
    EXPECT_EQ(oneCard.getChanceByRaritySkuAndIndex(1, "rarity_02"), 92);
    EXPECT_EQ(oneCard.getChanceByRaritySkuAndIndex(2, "rarity_02"), 0);
    EXPECT_EQ(InstanceMng::getBoostsDefMng()->getBoostDefByKeyname("UNLOCK_MAP")->getSku(), "boost_15");
}

TEST_F(ContentCampaign, TheTutorialTeachesInTheFirstFourBattles) {
    const auto steps = InstanceMng::getTutorialDefMng();
    EXPECT_THAT(skusOf(steps->getTutorialDefsByLevelSku("level_01")), ElementsAre("tutorial_01", "tutorial_02"));
    // A level without steps gives an empty list, so callers may loop over it without a check.
    EXPECT_THAT(steps->getTutorialDefsByLevelSku("level_05"), IsEmpty());
    // Step indexes count from 0: index 5 is the sixth and last step, and it belongs to level_04.
    // Index 6 finds nothing, which is how the end of the tutorial shows.
    EXPECT_EQ(steps->getTutorialDefByIndex(5)->getLevelSku(), "level_04");
    EXPECT_FALSE(steps->getTutorialDefByIndex(6));
}

}  // namespace
}  // namespace brackmoor
