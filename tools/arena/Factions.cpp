/*
 * Pits each faction against each other one, in both seats, with the best deck that chooseDeck
 * finds for either side. A pairing is a series of battles run in processes of their own and summed
 * up in a Tally. Each series is printed as it ends and also goes into the average of both
 * factions, which is printed last.
 */
#include <array>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "arena/Tally.h"
#include "arena/Trials.h"
#include "drive/player/DeckChoice.h"
#include "game/InstanceMng.h"
#include "game/controller/rules/CardDefMng.h"
#include "game/model/rules/CardDef.h"
#include "game/model/rules/LevelDef.h"
#include "platform/core/Strings.h"

namespace brackmoor::arena {
namespace {

constexpr std::array FACTIONS = {"Germany", "USA", "Russia", "Japan"};

/// A plain fight on the terms of PvP. The computer is the weaker player and gets more action points for it: with these
/// it wins about half, so that the decks decide.
constexpr const char* DUEL_LEVEL_SKU = "level_12";
const LevelChanges DUEL = {{"HP", "30"}, {"IAHP", "30"}, {"actionPoints", "3"}, {"IAActionsPoints", "5"}};

// The index counts from 0 and the skus from 1, so faction 0 is faction_1. The collection holds as
// many copies of each card as a deck may have, so that only the deck limits the choice.
CardCatalog chooseBestDeck(std::size_t faction, const LevelDef& level) {
    const auto factionSku = numberedSku("faction_", static_cast<int>(faction) + 1);
    CardCatalog collection;
    for (const auto card : InstanceMng::getCardsDefMng()->getAllCardsDefs({}, 1)) {
        if (card->getFactionSku() == factionSku) collection[card->getSku()] = card->getMaxAmountOndeck();
    }
    return drive::chooseDeck(collection, level);
}

Json fight(std::size_t player, std::size_t computer, int seed, LevelChanges changes) {
    Bout bout(DUEL_LEVEL_SKU, static_cast<std::uint64_t>(seed));
    // Inserting keeps entries that are already there, so the caller's changes win over the duel's:
    // an HP of 40 stays 40.
    changes.insert(DUEL.begin(), DUEL.end());
    // Must come before the decks are chosen, because chooseDeck takes the level into account.
    bout.changeLevel(changes);
    bout.giveComputer(chooseBestDeck(computer, *bout.getLevel()));
    bout.begin(chooseBestDeck(player, *bout.getLevel()));
    return bout.playOut();
}

}  // namespace

bool compareFactions(const Effort& effort, const LevelChanges& changes) {
    // Each faction plays three series as the player and three as the computer, which makes 6.
    constexpr double SERIES_PER_FACTION = 2 * (FACTIONS.size() - 1);
    std::array<double, FACTIONS.size()> overall{};
    int errors = 0;
    for (std::size_t player = 0; player < FACTIONS.size(); ++player) {
        for (std::size_t computer = 0; computer < FACTIONS.size(); ++computer) {
            if (computer == player) continue;
            const Tally tally(runApart(effort.battles, effort.jobs, [&](int each) {
                // The pairings all use the same run of seeds.
                return fight(player, computer, effort.firstSeed + each, changes);
            }));
            fmt::print("{:8} wins {:3.0f}% against the computer's {}\n", FACTIONS[player], tally.getWinRate(),
                       FACTIONS[computer]);
            overall[player] += tally.getWinRate() / SERIES_PER_FACTION;
            // What the player does not win counts for the computer. A series won at 60% adds 10 to
            // the player's average and about 6.7 to the computer's.
            overall[computer] += (100 - tally.getWinRate()) / SERIES_PER_FACTION;
            errors += tally.errors;
        }
    }
    for (std::size_t faction = 0; faction < FACTIONS.size(); ++faction)
        fmt::print("{:8} wins {:3.0f}% against the rest, from both seats\n", FACTIONS[faction], overall[faction]);
    return errors == 0;
}

}  // namespace brackmoor::arena
