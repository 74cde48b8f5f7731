/*
 * Builds game rules from XML text held in memory. `smallRules` gives the files, `sourceOf` turns
 * them into the lookup that `RulesMng` reads from, and `loadSmallRules` joins the two after
 * putting in a test's replacements. A replacement stands for the whole file of that name, so a
 * test that changes one unit must repeat the other units it relies on.
 */
#pragma once

#include <map>
#include <string>

#include <fmt/format.h>

#include "game/controller/rules/RulesMng.h"

namespace brackmoor {

/// Definitions files by base name, each given as its `definition` elements alone.
using RuleFiles = std::map<std::string, std::string, std::less<>>;

/// A tiny game: decks of six, and two maps of two levels of which the first level is the tutorial.
/// Deck caps are 2, except for the one epic card, unit_12.
inline RuleFiles smallRules() {
    // The definitions refer to each other by sku, so a change in one may reach others: level_02
    // gives reward_02, which gives pack_15, which holds unit_12 twice and attach_04 once. Some
    // entries differ from their neighbours on purpose of variety: level_04 and level_pvp name no
    // reward, action_11 lists several abilities, and map_02 stands before map_01, so that file
    // order and `index` disagree.
    return {
        {"config", R"(<definition sku="config_01" deckCardsAmount="6" maxDecksAmount="5" defaultAvailableDecksAmount="2"
            defaultLives="5" lifeRegenTime="40" shopMaxCardsPerPack="5" defaultTextsUpperCase="true"
            dailyRewardTimeBetweenRewards="1" excludedExtIdsTime="24"/>)"},
        {"rarities", R"(
            <definition sku="rarity_01" index="0" bg="frame_rarity_01" bgPack="pack_rarity_01" maxAmountPerDeck="2"/>
            <definition sku="rarity_04" index="3" bg="frame_rarity_04" bgPack="pack_rarity_04" maxAmountPerDeck="1"/>)"},
        {"units", R"(
            <definition sku="unit_01" raritySku="rarity_01" factionSku="faction_01" categorySku="category_01"
                        subCategorySku="scategory_01" upgradeSku="unit_02"/>
            <definition sku="unit_02" raritySku="rarity_01" factionSku="faction_01" categorySku="category_01"
                        subCategorySku="scategory_01" tier="2"/>
            <definition sku="unit_12" raritySku="rarity_04" factionSku="faction_02" categorySku="category_01"
                        subCategorySku="scategory_02,scategory_03" cardValue="9"/>
            <definition sku="unit_100" raritySku="rarity_01" factionSku="faction_02" categorySku="category_01"
                        subCategorySku="scategory_02"/>)"},
        {"attachments", R"(
            <definition sku="attach_04" raritySku="rarity_01" factionSku="faction_01" categorySku="category_02"/>)"},
        {"actions", R"(
            <definition sku="action_11" raritySku="rarity_01" factionSku="faction_01" categorySku="category_03"
                        abilitiesSku="ability_20,ability_21,ability_22" upgradeCosts="1,3"/>)"},
        {"categories", R"(<definition sku="category_01" index="0"/><definition sku="category_02" index="1"/>
            <definition sku="category_03" index="2"/>)"},
        {"levels", R"(
            <definition sku="level_01" rewardSku="reward_01" unitsSku="unit_01:2"/>
            <definition sku="level_02" rewardSku="reward_02"/>
            <definition sku="level_03" rewardSku="reward_03"/>
            <definition sku="level_04"/>
            <definition sku="level_pvp"/>)"},
        {"rewards", R"(
            <definition sku="reward_01" gold="10" exp="50" cardsSku="unit_01:3"/>
            <definition sku="reward_02" gold="15" packSku="pack_15"/>
            <definition sku="reward_03" gold="20" cardsSku="action_11:1" packSku="pack_99"/>)"},
        {"packs", R"(<definition sku="pack_15" cardsSku="unit_12:2,attach_04:1"/>)"},
        {"maps", R"(<definition sku="map_02" index="2" levelsAmount="2" unlockTime="15"/>
            <definition sku="map_01" index="1" levelsAmount="2"/>)"},
        {"ranks", R"(<definition sku="rank_01" index="0"/><definition sku="rank_02" index="1" gainedOnLevel="3"/>)"},
        {"boosts", R"(<definition sku="boost_07" keyName="PERMANENT_LIVES" value="2" isPermanent="1"/>)"},
        {"portraits", R"(<definition sku="portrait_01" index="0" bg="frame_plain"/>)"},
    };
}

inline RulesMng::Source sourceOf(RuleFiles files) {
    // The lookup owns the files, so it stays usable after the caller's map is gone.
    return [files = std::move(files)](std::string_view name) -> std::optional<Xml> {
        // The map's transparent comparison lets a `string_view` be looked up without making a
        // string of it.
        const auto file = files.find(name);
        // An unknown name answers nothing, which the caller can tell from a file without
        // definitions.
        if (file == files.end()) return std::nullopt;
        // The entries are bare elements, and an XML document needs a single root around them.
        return Xml::parse(fmt::format("<Definitions>{}</Definitions>", file->second), name);
    };
}

/// Registers every catalogue, from the small rules with these files in place of theirs.
inline void loadSmallRules(RuleFiles replacements = {}) {
    // `merge` takes over only the names that are not there yet, so the test's files win. With a
    // replacement for "ranks" alone, that one stays and the other files come from the small rules.
    replacements.merge(smallRules());
    make<RulesMng>(sourceOf(std::move(replacements)))->onOnDemandDefsRead();
}

}  // namespace brackmoor
