/*
 * Converts a turn between its in-memory form and the JSON that the two devices exchange, where
 * most numbers and flags are texts. Writing nests the hand under "card" keys and the moves under
 * "m" keys that each hold one "card" entry. Reading goes back through PeerJson and a filter on
 * those keys, so a malformed entry is dropped and the rest of the turn survives. Both directions
 * share the key constants and the counter table, which must stay in step with what the other
 * device reads.
 */
#include "game/model/pvp/TurnRecord.h"

#include <algorithm>
#include <array>
#include <utility>

#include <nlohmann/json.hpp>

#include "game/model/pvp/PeerJson.h"
#include "platform/core/Strings.h"

namespace brackmoor {
namespace {

using Json = nlohmann::json;
using std::to_string;

/// The writer's side is the receiver's opponent.
constexpr const char* SIDE = "opponentBattleInfo";
constexpr const char* HAND = "mPlayableCardsCatalog";
constexpr const char* MOVES = "mBFCards";
constexpr const char* COOLDOWN = "mSummonCooldownTurnsLeft";  // the one number that is not written as a text
constexpr std::string_view CARD_PREFIX = "card";

// Pairs each key with its member, so that write and readMove walk the same list and a counter
// added here travels both ways.
constexpr auto UNIT_COUNTERS = std::to_array<std::pair<const char*, int UnitCounters::*>>({
    {"mTurnsToBeAbleToAttack", &UnitCounters::turnsToBeAbleToAttack},
    {"mTurnsInvulnerable", &UnitCounters::turnsInvulnerable},
    {"mTurnsUnblockable", &UnitCounters::turnsUnblockable},
    {"mTurnsAmountWithoutMovingToAttackLane", &UnitCounters::turnsWithoutMovingToAttackLane},
    {"mPoisonTurns", &UnitCounters::poisonTurns},
    {"mPoisonDamage", &UnitCounters::poisonDamage},
});

const char* flagText(bool flag) {
    return flag ? "true" : "false";
}

std::string cardKey(int number) {
    return std::string(CARD_PREFIX) + to_string(number);
}

std::string moveKey(int number) {
    return TurnRecord::MOVE_ID_PREFIX + to_string(number);
}

// Writing

Json write(int slot, const HandEntry& entry) {
    // Only the sku and the cooldown are read back from a hand entry; its slot is taken from the
    // "card" key.
    return {{"sku", entry.sku},
            {COOLDOWN, entry.summonCooldownTurnsLeft},
            {"mIsOnBattlefield", "false"},
            {"mId", to_string(TurnMove::NONE)},
            {"mPlayableCardId", to_string(slot)}};
}

Json write(const TurnMove& move) {
    Json entry = {{"sku", move.sku},
                  {"mIsOnBattlefield", "true"},
                  {"mId", to_string(move.id)},
                  {"mPlayableCardId", to_string(move.playableCardId)},
                  {"mLastSocketAttached", move.lastSocketAttached}};
    // An empty text is still written, because empty and absent mean different things to the
    // reader.
    if (move.abilityLockTargetInfo) entry["mAbilityLockTargetInfo"] = *move.abilityLockTargetInfo;
    // An order ends here. The keys it lacks come back as defaults, such as NONE for the socket
    // index and 0 for damage.
    if (move.abilitySku) {
        entry["mAbilitySku"] = *move.abilitySku;
        return entry;
    }

    entry[COOLDOWN] = move.summonCooldownTurnsLeft;
    entry["mDamage"] = to_string(move.damage);
    entry["mDefense"] = to_string(move.defense);
    entry["mAttachedToSocketIndex"] = to_string(move.attachedToSocketIndex);
    entry["usedFast"] = flagText(move.usedFast);
    // "mPromote" is written for units alone, even when false, and its presence is what tells
    // readMove to fill the counters.
    if (move.unit) {
        entry["mPromote"] = flagText(move.promote);
        for (const auto& [key, counter] : UNIT_COUNTERS) entry[key] = to_string((*move.unit).*counter);
    }
    return entry;
}

// Reading

/// The entries under "card" and a number from `lowest` up, by that number. One without a sku is of no use.
std::map<int, const Json*> findCardEntries(const Json& table, int lowest) {
    // Holds pointers into `table`, which must outlive the map. "card3" is filed under 3, and
    // "card-1" under -1 if `lowest` allows it. An entry that is no object has no sku and is
    // skipped. Should two keys give the same number, emplace keeps the first.
    std::map<int, const Json*> entries;
    for (const auto& [key, entry] : table.items()) {
        const auto number = key.starts_with(CARD_PREFIX) ? parseInteger(key.substr(CARD_PREFIX.size())) : std::nullopt;
        if (number && *number >= lowest && std::in_range<int>(*number) && PeerJson::text(entry, "sku")) {
            entries.emplace(static_cast<int>(*number), &entry);
        }
    }
    return entries;
}

int readNumber(const Json& entry, const char* key, int otherwise = 0) {
    return PeerJson::integer(entry, key).value_or(otherwise);
}

TurnMove readMove(const Json& entry) {
    TurnMove move{
        .sku = PeerJson::text(entry, "sku").value_or(""),
        .id = readNumber(entry, "mId", TurnMove::NONE),
        .playableCardId = readNumber(entry, "mPlayableCardId"),
        .lastSocketAttached = PeerJson::text(entry, "mLastSocketAttached").value_or(""),
        .abilityLockTargetInfo = PeerJson::text(entry, "mAbilityLockTargetInfo"),
        .abilitySku = PeerJson::text(entry, "mAbilitySku"),
        .attachedToSocketIndex = readNumber(entry, "mAttachedToSocketIndex", TurnMove::NONE),
        .summonCooldownTurnsLeft = readNumber(entry, COOLDOWN),
        .damage = readNumber(entry, "mDamage"),
        .defense = readNumber(entry, "mDefense"),
        .promote = PeerJson::flag(entry, "mPromote"),
        .usedFast = PeerJson::flag(entry, "usedFast"),
    };
    // Tests for the key, not its value: a unit that was not promoted carries "false" and still has
    // counters.
    if (entry.contains("mPromote")) {
        UnitCounters& unit = move.unit.emplace();
        for (const auto& [key, counter] : UNIT_COUNTERS) unit.*counter = readNumber(entry, key);
    }
    return move;
}

}  // namespace

TurnRecord TurnRecord::fromJson(const Json& json) {
    // A missing flag reads as false and a missing level as an empty text, whatever the member
    // initialisers say.
    TurnRecord turn{
        .ownerMovesFirst = PeerJson::flag(json, "mOwnerMovesFirst"),
        .currentTurnId = readNumber(json, "mCurrentTurnId"),
        .currentLevelSku = PeerJson::text(json, "currentLevelSku").value_or(""),
        .userUsedFast = PeerJson::flag(json, "userUsedFast"),
    };
    const Json& side = PeerJson::object(json, SIDE);
    for (const auto& [slot, entry] : findCardEntries(PeerJson::object(side, HAND), 0)) {
        turn.hand[slot] = {PeerJson::text(*entry, "sku").value_or(""), readNumber(*entry, COOLDOWN)};
    }
    const Json& moves = PeerJson::object(side, MOVES);
    // Asks for "m1" to "m100" by name, so a peer cannot make the turn longer than MAX_MOVES. A
    // number with no usable entry leaves a gap.
    for (int number = 1; number <= MAX_MOVES; ++number) {
        // Starts at NONE because an order has no battle id and is filed under "card-1". If a move
        // holds several entries, the lowest number wins; the id itself comes from "mId", not from
        // the key.
        const auto entries = findCardEntries(PeerJson::object(moves, moveKey(number)), TurnMove::NONE);
        if (!entries.empty()) turn.moves[number] = readMove(*entries.begin()->second);
    }
    return turn;
}

Json TurnRecord::toJson() const {
    Json side = Json::object();
    // The inner objects come into being with their first entry. An empty hand or move list leaves
    // its key out, which fromJson reads as an empty object.
    for (const auto& [slot, entry] : hand) side[HAND][cardKey(slot)] = write(slot, entry);
    for (const auto& [number, move] : moves) side[MOVES][moveKey(number)][cardKey(move.id)] = write(move);

    Json json = {{"mOwnerMovesFirst", flagText(ownerMovesFirst)},
                 {"mCurrentTurnId", to_string(currentTurnId)},
                 {"currentLevelSku", currentLevelSku},
                 {SIDE, side}};
    // Written as a real boolean and only when set; PeerJson::flag takes either form, and a missing
    // key is false.
    if (userUsedFast) json["userUsedFast"] = true;
    return json;
}

std::optional<int> TurnRecord::getFirstMoveIdByCardId(int cardId) const {
    // The map is ordered by move number, so the first match is the earliest move.
    const auto first = std::ranges::find(moves, cardId, [](const auto& numbered) { return numbered.second.id; });
    if (first == moves.end()) return std::nullopt;
    return first->first;
}

std::optional<TurnMove> TurnRecord::getSavedObjectByMoveIdAndCardId(int moveId, int cardId) const {
    const auto found = moves.find(moveId);
    if (found == moves.end() || found->second.id != cardId) return std::nullopt;
    return found->second;
}

}  // namespace brackmoor
