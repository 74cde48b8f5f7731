/*
 * Rolls the cards of a pack, grants them and reports the opening. These are separate steps:
 * rollPack changes no profile, so its result has to be passed to grantCards to reach the player.
 * The report takes its cards as one string and waits for a time from the server connection.
 */
#include "game/model/shop/PackRoll.h"

#include "game/InstanceMng.h"
#include "game/controller/rules/CardDefMng.h"
#include "game/controller/rules/PacksDefMng.h"
#include "game/controller/server/ServerConnection.h"
#include "game/model/rules/CardDef.h"
#include "game/userdata/UserData.h"
#include "game/userdata/UserDataMng.h"
#include "game/utils/Utils.h"
#include "platform/runtime/Date.h"

namespace brackmoor {

PackRoll rollPack(const PackDef& pack, std::string_view factionSku) {
    constexpr int FIRST_TIER = 1;
    PackRoll roll;
    const auto draw = [&](std::string_view raritySku) {
        const auto pool = InstanceMng::getCardsDefMng()->getAllCardsDefs(raritySku, FIRST_TIER, factionSku);
        if (const auto card = Utils::getRandomItemFromArr(pool)) roll.push_back((*card)->getSku());
    };

    const PackRarities tables = PacksDefMng::getPackRaritiesCatalogs(pack);
    for (const auto& [rarity, count] : tables.rarities) {
        for (int drawn = 0; drawn < count; ++drawn) draw(rarity);
    }
    for (const auto& [slot, chances] : tables.mixedRarities) {
        if (const auto rarity = getRandomRarityByChance(chances)) draw(*rarity);
    }
    return roll;
}

std::optional<std::string> getRandomRarityByChance(const RarityChances& chances) {
    // Each percent is taken off the draw until one is larger than what remains. With chances of
    // 70, 25 and 5, a draw of 80 leaves 10 after the first, which is below 25, so the second
    // rarity is chosen.
    int entry = Utils::randomInt(0, 99);
    for (const auto& [rarity, percent] : chances) {
        if (entry < percent) return rarity;
        entry -= percent;
    }
    return std::nullopt;
}

void grantCards(const std::vector<std::string>& skus) {
    const auto profiles = InstanceMng::getUserDataMng();
    for (const auto& sku : skus) {
        // Each entry adds one copy, so a sku that was rolled twice is added twice.
        profiles->getOwnerUserData()->addCardToCollection(sku + ":1");
        profiles->getOwnerUserData()->addCardToNewCardsCollection(sku + ":1");
    }
    profiles->persistenceSaveData();
}

// A pack bought offline, or while the server cannot tell its time, is told with the device's: the purchase reaches the
// operators either way.
void recordPackOpening(const PackDef& pack, int goldCost, const std::string& cards, bool isDailyPack) {
    if (cards.empty()) return;
    // The callback may run after this function has returned, so it holds copies of the sku and the
    // cards and does not touch the pack.
    InstanceMng::getServerConnection()->getRecordTime([=, sku = pack.getSku()](const Date& time) {
        InstanceMng::getServerConnection()->addPackPurchasedInstance(sku, goldCost, cards, time, isDailyPack);
    });
}

}  // namespace brackmoor
