#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "drive/Driver.h"
#include "scenarios/runner/Rulebook.h"
#include "scenarios/runner/Script.h"

namespace brackmoor {
class KDCard;
}

namespace brackmoor::scenario {

class Subject;

/// Plays one scenario in the real game. A line that cannot be carried out ends it; an unmet `expect` does not.
class Runner {
public:
    /// Answers what went wrong, with the lines.
    std::vector<std::string> run(const Script& script, const std::filesystem::path& fixture, bool verbose);

private:
    void read(Line line);
    void startBattle(const std::filesystem::path& fixture);
    void perform(Line line);
    void report(const std::string& problem);

    void put(Line& line);
    void play(Line& line);
    void pick(Line& line);
    void move(Line& line);
    void promote(Line& line);
    void boost(Line& line);
    void postBoost(Line& line);
    void attack(Line& line);
    void nextTurn(Line& line);
    void wait(Line& line);
    void until(Line& line);
    void set(Line& line);
    void expect(Line& line);
    void shot(Line& line);
    void state(Line& line);

    Ref<KDCard> createCard(const std::string& sku, const Subject& place);
    void drag(const Ref<KDCard>& card, const Subject& target);
    void endMoves();
    void awaitEffects();
    /// Or until the battle has ended and shown its outcome.
    void playUntil(bool (*condition)(), std::string_view what);

    drive::DriverOptions mOptions;
    std::optional<drive::Driver> mGame;
    Rulebook mRulebook;
    std::vector<Line> mDecks;
    Words mPreBoosts;
    std::vector<Line> mSteps;

    std::string mCurrentLine;
    bool mWaits = true;
    std::vector<std::string> mProblems;
};

}  // namespace brackmoor::scenario
