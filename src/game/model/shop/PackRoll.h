#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/model/rules/PackDef.h"

namespace brackmoor {

/// The skus of the cards that came out of a pack, in the order in which they are shown. One may come more than once.
using PackRoll = std::vector<std::string>;

/// The guaranteed cards, commonest first, and then one for each mixed slot. Only first tiers are drawn, and with a
/// faction only its cards. A slot that finds no rarity or no card gives nothing.
PackRoll rollPack(const PackDef& pack, std::string_view factionSku = {});

/// None when the draw falls beyond chances that sum to less than 100.
std::optional<std::string> getRandomRarityByChance(const RarityChances& chances);

/// Adds the cards to the owner's collection, marked as new, and saves the profile.
void grantCards(const std::vector<std::string>& skus);

/// Tells the backend of an opened pack, now or once it can be reached.
void recordPackOpening(const PackDef& pack, int goldCost, const std::string& cards, bool isDailyPack);

}  // namespace brackmoor
