/*
 * Plays battles between random decks and checks the Invariants on every turn, to find errors,
 * endless battles and broken rules. The seed settles the level and both decks. Every tenth seed is
 * played a second time, and the two answers must be equal, which shows whether a battle depends on
 * anything but its seed.
 */
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "arena/Invariants.h"
#include "arena/Trials.h"
#include "drive/Autoplay.h"
#include "drive/BattleState.h"
#include "game/InstanceMng.h"
#include "game/config/Config.h"
#include "game/controller/rules/CardDefMng.h"
#include "game/model/battle/BattleEngine.h"
#include "game/model/popups/KDPopupMng.h"
#include "game/model/rules/CardDef.h"
#include "game/model/rules/LevelDef.h"
#include "game/utils/DictionaryUtils.h"
#include "platform/core/Error.h"
#include "platform/core/Strings.h"

namespace brackmoor::arena {
namespace {

constexpr int FIRST_LEVEL_WITH_OWN_DECK = 5;
constexpr int REPEAT_EVERY = 10;
constexpr int MOST_TURNS = 150;

// Keeps the cards it is given and adds random ones up to the size of a deck. A card at its limit
// is passed over and another is rolled, so the cards must allow enough copies between them to fill
// the deck.
CardCatalog fillAtRandom(Bout& bout, CardCatalog deck) {
    const auto cards = InstanceMng::getCardsDefMng()->getAllCardsDefs({}, 1);
    while (DictionaryUtils::getCardsAmountPerCatalog(deck) < Config::getConfig()->getDeckCardsAmount()) {
        const auto card = bout.pickFrom(cards);
        if (deck[card->getSku()] < card->getMaxAmountOndeck()) ++deck[card->getSku()];
    }
    return deck;
}

/// Answers every position that the owner has faced or left.
std::string fightUnderWatch(Bout& bout) {
    drive::Driver& driver = bout.getDriver();
    const auto engine = InstanceMng::getBattleEngine();
    // Has to be made before the first move, as it takes the present cards for the full count.
    Invariants invariants;
    std::string history;
    while (!engine->isBattleOver()) {
        if (engine->getCurrentTurnId() > MOST_TURNS) fail("The battle does not end");
        drive::awaitBoardAtRest(driver);
        // The battle can end while the board settles or during the moves, so this is asked again
        // before each check. The stricter check belongs here, where the board has just come to
        // rest.
        if (!engine->isBattleOver()) invariants.checkAtStartOfMoves();
        drive::autoplayMoves(driver);
        if (!engine->isBattleOver()) invariants.check();
        history += drive::describeBattle().dump();
        drive::autoplayTurn(driver);
        bout.checkForProblems();
    }
    // The battle is over before its outcome is shown. Waiting for the popup lets the check below
    // catch problems on the way there too.
    driver.until([] { return InstanceMng::getPopupMng()->getPopupShown() != nullptr; }, "the outcome");
    bout.checkForProblems();
    return history;
}

Json fight(int seed) {
    // Neighbouring seeds take neighbouring levels and start over after the last. With 60 levels
    // there are 56 to choose from, so seed 60 gives level 9.
    const int level = FIRST_LEVEL_WITH_OWN_DECK + seed % (countCampaignLevels() - FIRST_LEVEL_WITH_OWN_DECK + 1);
    Bout bout(numberedSku("level_", level), static_cast<std::uint64_t>(seed));
    // The computer keeps one of each of the level's units, which its objectives may ask for.
    CardCatalog core = bout.getLevel()->getIAUnits();
    for (auto& [sku, copies] : core) copies = 1;
    // Both decks draw on the same dice, so filling them in another order would give each seed a
    // different battle.
    bout.giveComputer(fillAtRandom(bout, core));
    bout.begin(fillAtRandom(bout, {}));

    try {
        const auto history = fightUnderWatch(bout);
        return {{"turns", InstanceMng::getBattleEngine()->getCurrentTurnId()},
                {"history", std::hash<std::string>()(history)}};
    } catch (const std::exception& error) {
        // Caught here while the battle still exists, so that its position and the driver's
        // problems can go into the message.
        const auto problems = join(bout.getDriver().takeProblems(), "; ");
        return {{"error", fmt::format("{} {}\n  {}", error.what(), problems, drive::describeBattle().dump())}};
    }
}

}  // namespace

bool soak(const Effort& effort) {
    const auto battles =
        runApart(effort.battles, effort.jobs, [&](int each) { return fight(effort.firstSeed + each); });
    // Rounded up, so 25 battles have 3 repeats, of numbers 0, 10 and 20.
    const auto repeats = runApart((effort.battles + REPEAT_EVERY - 1) / REPEAT_EVERY, effort.jobs,
                                  [&](int each) { return fight(effort.firstSeed + each * REPEAT_EVERY); });
    int failures = 0;
    int turns = 0;
    for (std::size_t each = 0; each < battles.size(); ++each) {
        const bool differs = each % REPEAT_EVERY == 0 && repeats[each / REPEAT_EVERY] != battles[each];
        // The battle's own error comes first, and the difference is reported only if there is
        // none.
        const std::string error = battles[each].value("error", differs ? "The same seed gave another battle" : "");
        turns += battles[each].value("turns", 0);
        if (error.empty()) continue;
        ++failures;
        fmt::print("seed {}: {}\n", effort.firstSeed + static_cast<int>(each), error);
    }
    fmt::print("{} battles, {} turns, {} failed\n", battles.size(), turns, failures);
    return failures == 0;
}

}  // namespace brackmoor::arena
