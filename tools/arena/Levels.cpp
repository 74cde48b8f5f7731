/*
 * Measures how hard the levels are by playing each one many times with a deck that a player could
 * own on arriving there. The cards come from the rewards of the earlier levels and from packs
 * bought with their gold, and chooseDeck builds the deck from them. surveyLevels runs the battles
 * in processes of their own, prints a row for each level and can write a chart of them all.
 */
#include <numeric>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "arena/Chart.h"
#include "arena/Tally.h"
#include "arena/Trials.h"
#include "drive/player/DeckChoice.h"
#include "game/InstanceMng.h"
#include "game/controller/rules/CardDefMng.h"
#include "game/controller/rules/LevelDefMng.h"
#include "game/controller/rules/PacksDefMng.h"
#include "game/controller/rules/RewardsDefMng.h"
#include "game/model/rules/CardDef.h"
#include "game/utils/DictionaryUtils.h"
#include "platform/core/Strings.h"
#include "platform/storage/Files.h"

namespace brackmoor::arena {
namespace {

constexpr const char* GOLD_PACK_SKU = "pack_01";

// Takes the chances off the roll until it falls below zero. With chances of 70, 25 and 5, a roll
// of 80 leaves 10 and then -15, which picks the second.
std::string rollRarity(Bout& bout, const RarityChances& chances) {
    int percent = bout.roll(100);
    for (const auto& [rarity, chance] : chances) {
        if ((percent -= chance) < 0) return rarity;
    }
    // Reached only if the chances add up to less than 100 and the roll lies beyond them.
    return chances.begin()->first;
}

void openPack(Bout& bout, const PackDef& pack, CardCatalog& collection) {
    for (int slot = 1; slot <= pack.getSlotsAmount(); ++slot) {
        const auto rarity = rollRarity(bout, pack.getRarityChancesByIndex(slot));
        // Fetched again for each slot, because the next line strips the list down to one rarity.
        // At least one card must remain for pickFrom to choose from.
        auto cards = InstanceMng::getCardsDefMng()->getAllCardsDefs({}, 1);
        std::erase_if(cards, [&](const auto& card) { return card->getCardRarity() != rarity; });
        ++collection[bout.pickFrom(cards)->getSku()];
    }
}

/// The rewards of the levels before this one, and the packs that their gold buys.
CardCatalog collectOnTheWay(Bout& bout) {
    CardCatalog collection;
    int gold = 0;
    // Stops short of the level itself, so on level 1 the collection is empty.
    for (int level = 1; level < bout.getLevel()->getLevelIndex(); ++level) {
        const auto reward = InstanceMng::getRewardsDefMng()->getRewardDefByLevel(numberedSku("level_", level));
        DictionaryUtils::addCards(reward->getCardsArr(), collection, DictionaryUtils::UNCAPPED);
        DictionaryUtils::addCards(reward->getPackCardsArr(), collection, DictionaryUtils::UNCAPPED);
        gold += reward->getGold();
    }
    const auto pack = InstanceMng::getPacksDefMng()->getDefBySku(GOLD_PACK_SKU);
    // At a price of 100, 250 gold buys two packs and the last 50 go unused. The price must be
    // above zero for the loop to end.
    for (; gold >= pack->getGold(); gold -= pack->getGold()) openPack(bout, *pack, collection);
    return collection;
}

Json fight(int level, int seed, const LevelChanges& changes) {
    // No two levels share a seed, or one lucky set of packs would lift a whole stretch of the curve.
    constexpr int SEEDS_APART = 1000;
    // Seed 2 on level 7 becomes 2007. This keeps seeds distinct as long as level numbers stay
    // below 1000.
    Bout bout(numberedSku("level_", level), static_cast<std::uint64_t>(seed * SEEDS_APART + level));
    // Made before the deck is chosen, so that the choice answers to the changed level.
    if (!changes.empty()) bout.changeLevel(changes);
    bout.begin(drive::chooseDeck(collectOnTheWay(bout), *bout.getLevel()));
    return bout.playOut();
}

// The widths have to match the heading that surveyLevels prints. The last four columns are the
// lowest score and the quartiles.
void printRow(int level, const Tally& tally) {
    fmt::print("{:5} {:5.0f} {:5.0f} {:5.0f} {:5.0f} {:6.1f} {:7} {:7} {:7} {:7}\n", level, tally.getWinRate(),
               tally.getStarRate(1), tally.getStarRate(2), tally.getStarRate(3), tally.turns, tally.getScoreAt(0),
               tally.getScoreAt(0.25), tally.getScoreAt(0.5), tally.getScoreAt(0.75));
}

}  // namespace

bool surveyLevels(const Effort& effort, const Survey& survey) {
    auto levels = survey.levels;
    // No levels asked for means the whole campaign, taken to be numbered from 1 without gaps.
    if (levels.empty()) {
        levels.resize(static_cast<std::size_t>(countCampaignLevels()));
        std::iota(levels.begin(), levels.end(), 1);
    }

    fmt::print("level  won%    1*    2*    3*  turns  lowest     25%  median     75%\n");
    std::map<int, Tally> tallies;
    for (const int level : levels) {
        const auto play = [&](int each) { return fight(level, effort.firstSeed + each, survey.changes); };
        printRow(level, tallies.emplace(level, runApart(effort.battles, effort.jobs, play)).first->second);
    }
    if (!survey.chart.empty()) writeFile(survey.chart, drawChart(tallies));
    // A level with errors still gets its row and its place in the chart, but makes the whole
    // survey fail.
    return std::ranges::all_of(tallies, [](const auto& entry) { return entry.second.errors == 0; });
}

}  // namespace brackmoor::arena
