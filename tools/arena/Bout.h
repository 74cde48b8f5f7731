#pragma once

#include <map>
#include <random>
#include <string>

#include "arena/Pool.h"
#include "drive/Driver.h"
#include "game/model/rules/DefRef.h"
#include "game/utils/CardCatalog.h"

namespace brackmoor {
class CardDef;
class LevelDef;
}  // namespace brackmoor

namespace brackmoor::arena {

/// Attributes of a level's record, to be used in place of those in the file.
using LevelChanges = std::map<std::string, std::string>;

/// The levels are read from data/ as it stands, so a change to one can be measured without baking.
int countCampaignLevels();

/// One battle in a game of its own, which goes straight into it from the title screen.
class Bout {
public:
    /// Starts the game and loads its rules.
    Bout(std::string levelSku, std::uint64_t seed);

    DefRef<LevelDef> getLevel() const;
    void changeLevel(const LevelChanges& changes);
    void giveComputer(const CardCatalog& deck);

    /// Any one of the cards. This chance is apart from the game's.
    DefRef<CardDef> pickFrom(const DefList<CardDef>& cards) {
        return cards.at(static_cast<std::size_t>(roll(std::ssize(cards))));
    }
    /// From 0 up to but not including `sides`.
    int roll(std::int64_t sides) { return static_cast<int>(mDice() % static_cast<std::uint64_t>(sides)); }

    /// A level with a deck of its own ignores this one.
    void begin(const CardCatalog& deck);

    /// Has `autoplay` fight it out. Answers "won", "turns", "hp", "score" and "stars".
    Json playOut();

    drive::Driver& getDriver() { return mDriver; }
    /// Throws if the game has had an error or missed an asset.
    void checkForProblems();

private:
    drive::Driver mDriver;
    std::mt19937_64 mDice;
    std::string mLevelSku;
    LevelChanges mChanges;
};

}  // namespace brackmoor::arena
