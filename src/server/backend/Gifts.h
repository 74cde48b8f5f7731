#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "server/base/Json.h"
#include "server/storage/Storage.h"

/// A player's one gifts record: {uid, nick, gifts: [{type, sku, amount}]}.
namespace brackmoor::server::gifts {

/// Adds cards or packs to the account's gifts and answers the record.
Json give(Storage& storage, const Json& account, const std::string& sku, int amount);

/// The claims carried out last are kept, by their keys, in the record's `claims`: so many.
constexpr std::size_t CLAIMS_KEPT = 64;

/// The record with `remaining` as its list, which must be the stored list less exactly one unit. So two devices cannot
/// take the same unit, and a gift given meanwhile is not overwritten.
///
/// A claim names a key that the game chose for it once. One that was carried out already, its answer lost, is answered
/// with the record as it is, and takes nothing more; the game reads the keys to learn that its claim was carried out.
Json takeOneUnit(const Json& stored, const Json& remaining, const std::optional<std::string>& claim = {});

}  // namespace brackmoor::server::gifts
