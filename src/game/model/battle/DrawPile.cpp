/*
 * Keeps a list of skus and takes cards out of it, either at random or by value, until one suits
 * the level. A draw repeats failed attempts on a budget that all draws of the pile share. A card
 * leaves the list only when it is handed out.
 */
#include "game/model/battle/DrawPile.h"

#include <algorithm>

#include "game/InstanceMng.h"
#include "game/config/KDDebug.h"
#include "game/controller/rules/CardDefMng.h"
#include "game/controller/rules/CategoriesDefMng.h"
#include "game/model/rules/LevelDef.h"
#include "game/utils/DictionaryUtils.h"
#include "game/utils/Utils.h"

namespace brackmoor {
namespace {

// A sku without a definition counts as not allowed.
bool isAllowed(const std::string& sku, const LevelDef& level, bool unitRequired) {
    const auto card = InstanceMng::getCardsDefMng()->getDefBySku(sku);
    if (!card || !level.isCardAllowedInThisLevel(card)) return false;
    return !unitRequired || card->getCategoryIndex() == CategoriesDefMng::CATEGORY_UNITS;
}

}  // namespace

void DrawPile::add(const std::string& sku, int copies) {
    if (copies > 0) mSkus.insert(mSkus.end(), static_cast<std::size_t>(copies), sku);
}

std::optional<std::string> DrawPile::draw(const LevelDef& level, bool best, bool unitRequired) {
    // The count outlives the call. A new pile gives up after 201 attempts, the first plus 200
    // redraws; from then on each draw has a single attempt.
    for (;; ++mRedraws) {
        if (auto sku = best ? drawBest(level, unitRequired) : drawAtRandom(level, unitRequired)) return sku;
        if (mRedraws == MAX_REDRAWS) break;
        KDDebug::debugTrace("Getting an extra random card");
    }
    KDDebug::debugTrace("[getRandomCardFromDeck] - Too many attempts of getting an allowed unit, exiting...");
    return std::nullopt;
}

// A required unit only opens the field: a better card of any kind that lies behind it still wins.
std::optional<std::string> DrawPile::drawBest(const LevelDef& level, bool unitRequired) {
    std::optional<std::string> best;
    for (const std::string& sku : mSkus) {
        if (!isAllowed(sku, level, unitRequired && !best)) continue;
        if (!best || DictionaryUtils::sortCardsByValue(sku, *best)) best = sku;
    }
    // Removal waits until the loop is over, because it changes the list being walked.
    if (best) remove(*best);
    return best;
}

std::optional<std::string> DrawPile::drawAtRandom(const LevelDef& level, bool unitRequired) {
    auto sku = Utils::getRandomItemFromArr(mSkus);
    if (!sku) return std::nullopt;

    remove(*sku);
    if (isAllowed(*sku, level, unitRequired)) return sku;
    // A rejected card goes to the bottom, so failed attempts alter the order but not the contents.
    add(*sku, 1);
    return std::nullopt;
}

// Takes out the first copy only. The sku must be in the pile.
void DrawPile::remove(const std::string& sku) {
    mSkus.erase(std::ranges::find(mSkus, sku));
}

}  // namespace brackmoor
