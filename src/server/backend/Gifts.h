#pragma once

#include <string>

#include "server/base/Json.h"
#include "server/storage/Storage.h"

/// A player's one gifts record: {uid, nick, gifts: [{type, sku, amount}]}.
namespace brackmoor::server::gifts {

/// Adds cards or packs to the account's gifts and answers the record.
Json give(Storage& storage, const Json& account, const std::string& sku, int amount);

/// The record with `remaining` as its list, which must be the stored list less exactly one unit. So two devices cannot
/// take the same unit, and a gift given meanwhile is not overwritten.
Json takeOneUnit(const Json& stored, const Json& remaining);

}  // namespace brackmoor::server::gifts
