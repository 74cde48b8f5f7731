/*
 * Fills in the hooks of the shared pack opening: which cards are shown, what is done with them,
 * and what follows the closing. The level reward reads a fixed list and grants nothing here, while
 * the daily reward grants and records its roll.
 */
#include "game/view/popups/shop/PopupUnfoldRewardPack.h"

#include <algorithm>

#include "game/InstanceMng.h"
#include "game/controller/rules/CardDefMng.h"
#include "game/screens/Screen.h"
#include "game/view/popups/level/PopupLevelCompleted.h"

namespace brackmoor {

// Each card once, whatever its amount.
PackRoll PopupUnfoldRewardPack::rollCardsPack() const {
    PackRoll cards;
    for (const auto& entry : mPackDef->getSpecialCardsArr()) {
        const std::string sku = splitPair(entry).first;
        // Unknown skus are dropped because requestCardResources uses each card's definition
        // without a check.
        if (InstanceMng::getCardsDefMng()->getDefBySku(sku) && std::ranges::count(cards, sku) == 0)
            cards.push_back(sku);
    }
    return cards;
}

void PopupUnfoldRewardPack::onAcceptPerformActions() {
    if (InstanceMng::getCurrentScreen()->isBattleScreen()) PopupLevelCompleted::returnToMap();
}

void PopupUnfoldDailyRewardPack::performOnUnfoldedOps(const PackRoll& cards) {
    constexpr int NOT_FOR_SALE = -1;
    grantCards(cards);
    std::string text;
    for (const auto& sku : cards) text += sku + ",";
    recordPackOpening(*mPackDef, NOT_FOR_SALE, text, /*isDailyPack=*/true);
}

}  // namespace brackmoor
