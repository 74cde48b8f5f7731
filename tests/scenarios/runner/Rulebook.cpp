/*
 * Turns declaration lines into string records keyed by sku, kept apart for units, attachments,
 * orders and abilities, and later hands them to the game's definition managers. declare picks the
 * kind by the first word. Cards and orders pass their ability names through getAbilitySku, so an
 * ability they name has a record by the time the maps are written out. Records are built with
 * overlay, which fills the gaps in what a scenario says with defaults. install renders the maps as
 * XML, so it has to come after the last declaration; records added later would not reach the game.
 */
#include "scenarios/runner/Rulebook.h"

#include <fmt/format.h>

#include "game/InstanceMng.h"
#include "game/Main.h"
#include "game/Root.h"
#include "game/controller/battle/AbilitiesMng.h"
#include "game/controller/rules/AbilitiesDefMng.h"
#include "game/controller/rules/LevelDefMng.h"
#include "game/controller/rules/PlainDefMngs.h"
#include "game/controller/rules/TutorialDefMng.h"
#include "platform/core/Error.h"
#include "platform/core/Strings.h"
#include "platform/storage/Files.h"

namespace brackmoor::scenario {
namespace {

// Words are matched exactly, capitals included. No word stands in both this table and TARGETS, so
// declareAbility can tell a trigger from a target by lookup alone.
const std::map<std::string, int> TRIGGERS = {
    {"ON_START", AbilitiesMng::TRIGGERS_ON_START},   {"ON_COMBAT", AbilitiesMng::TRIGGERS_ON_COMBAT},
    {"ON_ATTACK", AbilitiesMng::TRIGGERS_ON_ATTACK}, {"ON_DEFENSE", AbilitiesMng::TRIGGERS_ON_DEFENSE},
    {"ON_END", AbilitiesMng::TRIGGERS_ON_END},       {"ON_PLAY", AbilitiesMng::TRIGGERS_ON_PLAY},
};

const std::map<std::string, int> TARGETS = {
    {"ALL", AbilitiesMng::TARGET_ALL},
    {"ALL_FRIENDLY", AbilitiesMng::TARGET_ALL_FRIENDLY},
    {"ALL_ENEMY", AbilitiesMng::TARGET_ALL_ENEMY},
    {"ALL_PLAYERS", AbilitiesMng::TARGET_ALL_PLAYERS},
    {"ALL_CARDS", AbilitiesMng::TARGET_ALL_CARDS},
    {"ALL_FRIENDLY_CARDS", AbilitiesMng::TARGET_ALL_FRIENDLY_CARDS},
    {"ALL_ENEMY_CARDS", AbilitiesMng::TARGET_ALL_ENEMY_CARDS},
    {"FRIENDLY_PLAYER", AbilitiesMng::TARGET_FRIENDLY_PLAYER},
    {"ENEMY_PLAYER", AbilitiesMng::TARGET_ENEMY_PLAYER},
    {"FRIENDLY", AbilitiesMng::TARGET_FRIENDLY},
    {"ENEMY", AbilitiesMng::TARGET_ENEMY},
    {"FRIENDLY_CARD", AbilitiesMng::TARGET_FRIENDLY_CARD},
    {"ENEMY_CARD", AbilitiesMng::TARGET_ENEMY_CARD},
    {"SELF_CARD", AbilitiesMng::TARGET_SELF_CARD},
    {"FRIENDLY_ADJACENT_CARD", AbilitiesMng::TARGET_FRIENDLY_ADJACENT_CARD},
    {"FRIENDLY_ATTACK_CARD", AbilitiesMng::TARGET_FRIENDLY_ATTACK_CARD},
    {"ENEMY_OPPOSITE_CARD", AbilitiesMng::TARGET_ENEMY_OPPOSITE_CARD},
    {"ENEMY_RANDOM_CARD", AbilitiesMng::TARGET_ENEMY_RANDOM_CARD},
    {"FRIENDLY_RANDOM_CARD", AbilitiesMng::TARGET_FRIENDLY_RANDOM_CARD},
    {"RANDOM_CARD", AbilitiesMng::TARGET_RANDOM_CARD},
    {"CARD", AbilitiesMng::TARGET_CARD},
};

// Every card and ability borrows its name and pictures from one of the game's.
const Attributes ANY_CARD = {{"name", "TID_UNIT_NAME_1"},
                             {"bg", "card_grenadiers"},
                             {"bgXL", "card_grenadiers_XL"},
                             {"factionSku", "faction_01"},
                             {"raritySku", "rarity_01"}};
// Both indices stay at -1 unless a trigger or target word, or an attribute on the line, replaces
// them.
const Attributes ANY_ABILITY = {{"name", "TID_ABILITY_NAME_1"},
                                {"desc", "TID_ABILITY_DESC_1"},
                                {"bg", "ability_artillery"},
                                {"bgXL", "ability_artillery_XL"},
                                {"visible", "1"},
                                {"duration", "-1"},
                                {"triggerIndex", "-1"},
                                {"targetIndex", "-1"}};

// Keys in top win, because map::insert skips keys that are already there. With base HP=20
// deckCards=6 and top HP=5, the result is HP=5 deckCards=6. Defaults therefore go in base, and
// values that must not be overridden go in top.
Attributes overlay(const Attributes& base, Attributes top) {
    top.insert(base.begin(), base.end());
    return top;
}

Attributes anyUnit() {
    return overlay(ANY_CARD, {{"categorySku", "category_01"},
                              {"subCategorySku", "scategory_01"},
                              {"summonCooldown", "1"},
                              {"upgradeCost", "1"},
                              {"dealDamageAnimSku", "infantry_bullet_german"}});
}

// The outer key becomes the sku, so an entry Tank with damage=2 gives one definition element with
// sku Tank and damage 2. Keys and values are written as they stand and must already be valid
// inside a quoted XML attribute.
Xml toXml(const std::map<std::string, Attributes>& records) {
    std::string text;
    for (const auto& [sku, attributes] : records) {
        text += fmt::format(R"(<definition sku="{}")", sku);
        for (const auto& [key, value] : attributes) text += fmt::format(R"( {}="{}")", key, value);
        text += "/>";
    }
    return Xml::parse("<Definitions>" + text + "</Definitions>");
}

// The file name without its extension is the name under which the records are added. The iterator
// does not enter subfolders, gives no fixed order within a folder, and throws when the folder is
// missing.
void addDefinitionFiles(const std::filesystem::path& folder) {
    for (const auto& file : std::filesystem::directory_iterator(folder))
        Root::assets()->addXml(file.path().stem(), Xml::parse(readFile(file), file.path().string()));
}

}  // namespace

// A complete level, so that a scenario writes only what differs. The numbers are strings because
// they end up as XML attributes.
Rulebook::Rulebook()
    : mLevel{{"name", "TID_LEVEL_NAME_1"},
             {"heroSku", "hero_08"},
             {"backgroundSku", "background_01"},
             {"restrictionSku", "restriction_01"},
             {"gameModeSku", "mode_01"},
             {"killEnemyRequired", "1"},
             {"completeOnKill", "1"},
             {"HP", "20"},
             {"IAHP", "20"},
             {"actionPoints", "3"},
             {"IAActionsPoints", "3"},
             {"rowsAmount", "2"},
             {"columnsAmount", "3"},
             {"deckCards", "6"},
             {"averageTurns", "5"},
             {"minScore", "200"},
             {"medScore", "1500"},
             {"maxScore", "3000"}} {}

// takeIf consumes the keyword only on a match, so a line that matches none is still whole and the
// caller can try it as something else.
bool Rulebook::declare(Line& line) {
    if (line.takeIf("level")) {
        Words words = line.takeRest();
        // Level lines add up: after HP=5 on one line and deckCards=4 on the next, both hold and
        // the other values stay as they were.
        mLevel = overlay(mLevel, extractAttributes(words));
    } else if (line.takeIf("unit")) {
        declareTiers(line, mUnits, anyUnit());
    } else if (line.takeIf("attachment")) {
        declareTiers(line, mAttachments, overlay(ANY_CARD, {{"categorySku", "category_02"}}));
    } else if (line.takeIf("order")) {
        declareOrder(line);
    } else if (line.takeIf("ability")) {
        const std::string name = line.take();
        declareAbility(name, line.takeRest());
    } else {
        return false;
    }
    return true;
}

// The sku is joined before describeTier gets the words, so it holds all of them, attributes and
// abilities included. Runner::put joins the same words with single spaces to find the record
// again, so both must build the string alike.
void Rulebook::declareUnit(Words words) {
    const std::string sku = join(words, " ");
    Attributes attributes = anyUnit();
    mUnits[sku] = describeTier(std::move(words), attributes);
}

// Reads a chain of upgrades. Tank 2/3 > 3/4 armour > 5/5 makes the records Tank, Tank2 and Tank3,
// each linked to its neighbours by sku. A name with nothing after it makes no record.
void Rulebook::declareTiers(Line& line, Records& records, Attributes attributes) {
    const std::string name = line.take();
    const auto skuOf = [&](int tier) { return tier == 1 ? name : name + std::to_string(tier); };
    for (int tier = 1; !line.isEmpty(); ++tier) {
        // The call also changes attributes, so that what one tier sets holds for the tiers after
        // it.
        Attributes record = describeTier(line.takeUntil(">"), attributes);
        // A tier written on the line wins over the count, whereas the links below are assigned
        // outright.
        record.try_emplace("tier", std::to_string(tier));
        if (tier > 1) record["previousUpgradeSku"] = skuOf(tier - 1);
        // The separator has been consumed by now, so words that are left mean that another tier
        // follows.
        if (!line.isEmpty()) record["upgradeSku"] = skuOf(tier + 1);
        records[skuOf(tier)] = record;
    }
}

// Only the key=value words go into carried. Damage, defense and abilities go into the returned
// copy alone, so each tier has to state its own: 2/3 guard gives damage 2, defense 3 and
// abilitiesSku guard.
Attributes Rulebook::describeTier(Words words, Attributes& carried) {
    // Attributes come out first, which lets them stand anywhere in the tier, even before the
    // stats.
    carried = overlay(carried, extractAttributes(words));
    if (words.empty() || !isStats(words.front())) fail("A card begins with its damage and defense: 2/3");

    const auto stats = split(words.front(), '/');
    words.erase(words.begin());
    for (auto& ability : words) ability = getAbilitySku(ability);
    return overlay(carried, {{"damage", stats[0]}, {"defense", stats[1]}, {"abilitiesSku", join(words, ",")}});
}

// Each word that is not an attribute pairs a cost with an ability. Both lists are filled in the
// same pass, so the first cost belongs to the first ability and so on; they must stay equally long
// and in the same order.
void Rulebook::declareOrder(Line& line) {
    const std::string name = line.take();
    Words levels = line.takeRest();
    Attributes record = overlay(ANY_CARD, extractAttributes(levels));
    Words costs;
    for (auto& level : levels) {
        const auto [cost, ability] = splitPair(level);
        costs.push_back(cost);
        level = getAbilitySku(ability);
    }
    // The computed keys go on top, so an attribute on the line can replace the borrowed name and
    // pictures but not the category, the abilities or the costs.
    mOrders[name] = overlay(
        record,
        {{"categorySku", "category_03"}, {"abilitiesSku", join(levels, ",")}, {"upgradeCosts", join(costs, ",")}});
}

// Words may come in any order, and of two words of the same kind the later wins. A word in neither
// table becomes the key name and marks the ability as special.
void Rulebook::declareAbility(const std::string& name, Words words) {
    Attributes record = overlay(ANY_ABILITY, extractAttributes(words));
    for (const std::string& word : words) {
        if (TRIGGERS.contains(word)) {
            record["triggerIndex"] = std::to_string(TRIGGERS.at(word));
        } else if (TARGETS.contains(word)) {
            record["targetIndex"] = std::to_string(TARGETS.at(word));
        } else {
            record["special"] = "1";
            record["keyName"] = word;
        }
    }
    mAbilities[name] = record;
}

// A declaration further down replaces the passive key that is assumed here.
std::string Rulebook::getAbilitySku(const std::string& name) {
    // The name is passed as the ability's only word, so it becomes the key name unless it is a
    // trigger or target word. The check keeps a fuller declaration from further up from being
    // overwritten.
    if (!mAbilities.contains(name)) declareAbility(name, {name});
    return name;
}

void Rulebook::install(const std::filesystem::path& fixture) const {
    InstanceMng::registerAbilitiesDefMng(make<AbilitiesDefMng>(toXml(mAbilities)));
    InstanceMng::registerUnitsDefMng(make<UnitsDefMng>(toXml(mUnits)));
    InstanceMng::registerAttachmentsDefMng(make<AttachmentsDefMng>(toXml(mAttachments)));
    InstanceMng::registerActionsDefMng(make<ActionsDefMng>(toXml(mOrders)));
    InstanceMng::registerLevelsDefMng(make<LevelDefMng>(toXml({{LEVEL_SKU, mLevel}})));
    InstanceMng::registerTutorialDefMng(make<TutorialDefMng>(std::nullopt));
    // The texture name contains the sku, so each declared unit needs an entry of its own; they all
    // share the default photo.
    for (const auto& [sku, record] : mUnits)
        Root::assets()->addTexture("objective_kill_" + sku, Root::assets()->getTexture("default_photo"));

    // The conversations are removed only after both folders have been added, so that neither can
    // bring them back. The managers are made last, when the records and files are in place.
    addDefinitionFiles(BRACKMOOR_DATA_FOLDER "/definitions_on_demand");
    addDefinitionFiles(fixture);
    Root::assets()->removeXml("conversations");
    InstanceMng::getApplication()->initializeManagers();
}

}  // namespace brackmoor::scenario
