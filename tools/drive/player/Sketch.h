#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/model/rules/DefRef.h"

namespace brackmoor {
class AbilityDef;
class BattleEngine;
class CardDef;
class LevelDef;
}  // namespace brackmoor

namespace brackmoor::drive {

/// A socket or a commander, as seen by the player who is to move.
struct Spot {
    static constexpr int COMMANDER = -1;

    bool mine = true;
    int column = COMMANDER;
    bool inSupport = true;

    bool isCommander() const { return column == COMMANDER; }
    bool operator==(const Spot&) const = default;
};

/// A unit, with its attachments counted in.
struct Piece {
    Spot spot;
    DefRef<CardDef> def;
    DefList<CardDef> attachments;
    DefList<AbilityDef> abilities;
    int damage = 0;
    int defense = 0;
    int turnsAlive = 0;
    int cooldown = 0;
    int turnsPinned = 0;
    int turnsKeptBack = 0;
    bool invulnerable = false;
    int turnsUnblockable = 0;

    DefRef<AbilityDef> find(std::string_view keyName) const;
    bool has(std::string_view keyName) const { return find(keyName) != nullptr; }
    int getFullDefense() const;
};

struct Commander {
    int hp = 0;
    bool invulnerable = false;
    int pointsStolen = 0;
};

/// What is still missing of one of the level's objectives.
struct Objective {
    int kind = 0;  ///< one of TargetMng's
    std::string sku;
    int missing = 0;

    bool counts(const CardDef& card) const;
};

/// The battle as a player holds it in their head: what the screen shows, as plain values that can be copied and tried
/// out. It knows neither the enemy's hand nor the order of a pile.
struct Sketch {
    DefRef<LevelDef> level;
    int turn = 0;
    int actionPoints = 0;
    Commander me;
    Commander enemy;
    std::vector<Piece> pieces;
    std::vector<Objective> objectives;

    /// From the seat of the side to move.
    static Sketch of(const BattleEngine& engine);

    Commander& getCommander(bool mine) { return mine ? me : enemy; }
    /// Null for an empty socket. Good until a piece comes or goes.
    Piece* find(Spot spot);
    const Piece* find(Spot spot) const;
    int countMissingObjectives() const;
};

DefList<AbilityDef> getAbilitiesOf(const CardDef& card);

}  // namespace brackmoor::drive
