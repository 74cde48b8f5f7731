/*
 * Sorts the slots of a pack into those that are sure of one rarity and those left to chance, and
 * words the result for the shop. `getPackRaritiesCatalogs` makes the two tables, and
 * `getPackInfoRows` turns them into rows, first the certain rarities and then the mixed slots by
 * number.
 */
#include "game/controller/rules/PacksDefMng.h"

#include <fmt/format.h>

#include "game/InstanceMng.h"
#include "game/controller/TextManager.h"
#include "game/controller/rules/RaritiesDefMng.h"

namespace brackmoor {
namespace {

constexpr int CERTAIN_PERCENT = 100;
/// A slot with more rarities than this is just called random.
constexpr std::size_t MOST_RARITIES_NAMED = 3;

DefRef<RarityDef> rarityOf(std::string_view sku) {
    return InstanceMng::getRaritiesDefMng()->getDefBySku(sku);
}

std::string countLabel(int count, std::string_view name, bool compact) {
    return fmt::format(" {}x {}", count, compact ? "" : name);
}

// Each rarity adds its index plus one, in two digits, to the image name: indexes 0 and 2 give
// `pack_rarity_01_03`. The row keeps the last rarity, which sets the font.
PackInfoRow mixedRow(const RarityChances& chances, bool compact) {
    PackInfoRow row{.imageName = "pack_rarity", .label = "", .rarity = {}};
    for (const auto& [sku, percent] : chances) {
        // Not empty here, since unknown rarities were dropped when the tables were made.
        row.rarity = rarityOf(sku);
        row.imageName += fmt::format("_{:02}", row.rarity->getIndex() + 1);
        // A slot with a single uncertain rarity has nothing to choose between, so it keeps `1x`.
        const bool closesList = chances.size() > 1 && sku == chances.rbegin()->first;
        row.label +=
            fmt::format(" {} {}", closesList ? TextManager::getText("TID_GEN_OR") : "1x", row.rarity->getName());
    }
    if (compact) row.label = " 1x";
    return row;
}

}  // namespace

PackRarities PacksDefMng::getPackRaritiesCatalogs(const PackDef& pack) {
    PackRarities tables;
    for (int slot = 1; slot <= pack.getSlotsAmount(); ++slot) {
        for (const auto& [sku, percent] : pack.getRarityChancesByIndex(slot)) {
            if (percent <= 0 || !rarityOf(sku)) continue;
            if (percent == CERTAIN_PERCENT) {
                ++tables.rarities[sku];
            } else {
                // The slot's entry is created only here, so a slot without a usable chance appears
                // in neither table.
                tables.mixedRarities[slot][sku] = percent;
            }
        }
    }
    return tables;
}

std::vector<PackInfoRow> PacksDefMng::getPackInfoRows(const PackDef& pack, bool compact) {
    const PackRarities tables = getPackRaritiesCatalogs(pack);
    std::vector<PackInfoRow> rows;
    for (const auto& [sku, count] : tables.rarities) {
        const auto rarity = rarityOf(sku);
        rows.push_back({rarity->getBGPack(), countLabel(count, rarity->getName(), compact), rarity});
    }
    for (const auto& [slot, chances] : tables.mixedRarities) {
        if (chances.size() > MOST_RARITIES_NAMED) {
            // One row stands for this slot and all that follow.
            const auto label =
                countLabel(static_cast<int>(chances.size()), TextManager::getText("TID_GEN_RANDOM"), compact);
            // The font is borrowed from the row above, if there is one.
            rows.push_back({"pack_rarity_random", label, rows.empty() ? DefRef<RarityDef>() : rows.back().rarity});
            break;
        }
        rows.push_back(mixedRow(chances, compact));
    }
    return rows;
}

}  // namespace brackmoor
