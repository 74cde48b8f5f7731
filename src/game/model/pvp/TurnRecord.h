#pragma once

#include <map>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace brackmoor {

/// A card of the hand as it was dealt.
struct HandEntry {
    std::string sku;
    int summonCooldownTurnsLeft = 0;

    bool operator==(const HandEntry&) const = default;
};

/// A unit's status counters at the time of its move.
struct UnitCounters {
    int turnsToBeAbleToAttack = 0;
    int turnsInvulnerable = 0;
    int turnsUnblockable = 0;
    int turnsWithoutMovingToAttackLane = 0;
    int poisonTurns = 0;
    int poisonDamage = 0;

    bool operator==(const UnitCounters&) const = default;
};

/// One card placed, moved or promoted, or one order used. Sockets and targets are BoardCodes in the receiver's view.
struct TurnMove {
    static constexpr int NONE = -1;

    std::string sku{};
    int id = NONE;  // the card's battle id; an order has none
    int playableCardId = 0;
    std::string lastSocketAttached{};
    /// Empty for every target of the ability; none when a received move does not say.
    std::optional<std::string> abilityLockTargetInfo = "";

    /// The level that an order was played at. Only orders have it, and they have nothing of what follows.
    std::optional<std::string> abilitySku{};

    int attachedToSocketIndex = NONE;
    int summonCooldownTurnsLeft = 0;
    int damage = 0;
    int defense = 0;
    bool promote = false;
    bool usedFast = false;
    std::optional<UnitCounters> unit{};

    bool operator==(const TurnMove&) const = default;
};

/// One player's turn as it travels to the other: the hand dealt and the moves made. It carries no hit points, action
/// points or deck: each device works those out by replaying the moves.
struct TurnRecord {
    static constexpr const char* MOVE_ID_PREFIX = "m";
    static constexpr int MAX_MOVES = 100;

    bool ownerMovesFirst = true;
    int currentTurnId = 0;
    std::string currentLevelSku = "level_pvp";
    bool userUsedFast = false;
    std::map<int, HandEntry> hand{};  // by hand slot
    std::map<int, TurnMove> moves{};  // by move number, from 1; a received record may have gaps

    /// Reads a peer's record and never throws: what is malformed is left out or takes its default. Skus and socket
    /// numbers are as the peer wrote them, and still have to be looked up.
    static TurnRecord fromJson(const nlohmann::json& json);
    nlohmann::json toJson() const;

    /// 0 when no move was made.
    int getHighestMoveIdForSavedTurn() const { return moves.empty() ? 0 : moves.rbegin()->first; }
    /// The number of the card's first move of the turn.
    std::optional<int> getFirstMoveIdByCardId(int cardId) const;
    /// None unless that move is the card's.
    std::optional<TurnMove> getSavedObjectByMoveIdAndCardId(int moveId, int cardId) const;

    bool operator==(const TurnRecord&) const = default;
};

}  // namespace brackmoor
