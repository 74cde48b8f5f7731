#pragma once

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "server/base/Json.h"
#include "server/base/Refusal.h"

namespace brackmoor::server {

/// {sku, type} of a card or a pack, as offers and gifts name it. Refuses what the shop could not hand over.
inline Json describeGoods(const std::string& sku) {
    constexpr int CARD = 0;
    constexpr int PACK = 1;
    // The first three roll no cards, and the last has no picture.
    constexpr std::array<std::string_view, 4> UNFIT_PACKS = {"pack_15", "pack_16", "pack_17", "pack_24"};

    const bool isCard = sku.starts_with("unit_") || sku.starts_with("attach_") || sku.starts_with("action_");
    require(isCard || sku.starts_with("pack_"), Status::BadRequest,
            "a sku starts with unit_, attach_, action_ or pack_");
    require(std::ranges::count(UNFIT_PACKS, sku) == 0, Status::BadRequest, "that pack cannot be offered or given");
    return {{"sku", sku}, {"type", isCard ? CARD : PACK}};
}

}  // namespace brackmoor::server
