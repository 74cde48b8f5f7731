#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "scenarios/runner/Script.h"

namespace brackmoor::scenario {

/// The level, cards and abilities that a scenario declares, as rule records.
class Rulebook {
public:
    static constexpr const char* LEVEL_SKU = "level_15";

    Rulebook();

    /// Answers false, and leaves the line alone, when it is no declaration.
    bool declare(Line& line);

    /// A unit without a name: its stats, then its abilities and attributes. These words are its sku.
    void declareUnit(Words words);

    /// Gives the running game these records, and those of `fixture`, in place of its own, and makes its managers.
    void install(const std::filesystem::path& fixture) const;

private:
    using Records = std::map<std::string, Attributes>;

    void declareTiers(Line& line, Records& records, Attributes attributes);
    void declareOrder(Line& line);
    void declareAbility(const std::string& name, Words words);
    Attributes describeTier(Words words, Attributes& carried);
    std::string getAbilitySku(const std::string& name);

    Attributes mLevel;
    Records mUnits;
    Records mAttachments;
    Records mOrders;
    Records mAbilities;
};

}  // namespace brackmoor::scenario
