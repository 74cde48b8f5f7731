/*
 * Runs one battle from start to result. The constructor brings the game to the menu and loads the
 * rules, changeLevel and giveComputer rewrite the level's record, begin hands the owner a deck and
 * enters the battle, and playOut lets autoplay finish it and reads off the outcome. The level's
 * changes gather in mChanges and are applied to a fresh copy of levels.xml each time.
 */
#include "arena/Bout.h"

#include <algorithm>
#include <array>

#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include "drive/Autoplay.h"
#include "game/InstanceMng.h"
#include "game/Main.h"
#include "game/Root.h"
#include "game/controller/battle/ScoreMng.h"
#include "game/controller/rules/CardDefMng.h"
#include "game/controller/rules/LevelDefMng.h"
#include "game/model/battle/BattleEngine.h"
#include "game/model/rules/CardDef.h"
#include "game/screens/Screen.h"
#include "game/userdata/UserBattleInfo.h"
#include "game/userdata/UserData.h"
#include "game/userdata/UserDataMng.h"
#include "game/utils/DictionaryUtils.h"
#include "platform/core/Error.h"
#include "platform/core/Strings.h"
#include "platform/storage/Files.h"

namespace brackmoor::arena {
namespace {

const std::filesystem::path DATA_FOLDER = BRACKMOOR_DATA_FOLDER;

Xml readXml(const std::filesystem::path& file) {
    return Xml::parse(readFile(file), file.string());
}

Xml readLevels() {
    return readXml(DATA_FOLDER / "definitions/levels.xml");
}

}  // namespace

// Counts each definition but the PvP level, which stands in the same file without being part of
// the campaign.
int countCampaignLevels() {
    const auto isOnAMap = [](const Xml& level) { return level.getAttribute("sku") != BattleEngine::PVP_LEVEL_SKU; };
    return static_cast<int>(std::ranges::count_if(readLevels().getChildren("definition"), isOnAMap));
}

Bout::Bout(std::string levelSku, std::uint64_t seed)
    : mDriver({.seed = seed}), mDice(seed), mLevelSku(std::move(levelSku)) {
    mDriver.until("menuScreen");
    mDriver.until([] { return !Root::assets()->isLoading(); });
    // Even without changes this registers the levels from the data folder, and it fails at once if
    // the sku is unknown.
    changeLevel({});
    for (const auto& file : std::filesystem::directory_iterator(DATA_FOLDER / "definitions_on_demand"))
        Root::assets()->addXml(file.path().stem(), readXml(file));
    InstanceMng::getApplication()->initializeManagers();
}

// Looked up anew on each call, because changeLevel registers a new manager. A definition fetched
// before a change does not show it.
DefRef<LevelDef> Bout::getLevel() const {
    return InstanceMng::getLevelsDefMng()->getDefBySku(mLevelSku);
}

// Later values replace earlier ones of the same name and the others stay, so setting HP in one
// call and IAHP in the next leaves both changed.
void Bout::changeLevel(const LevelChanges& changes) {
    for (const auto& [name, value] : changes) mChanges[name] = value;

    const Xml levels = readLevels();
    auto record = levels.getNode().find_child_by_attribute("sku", mLevelSku.c_str());
    if (!record) fail("Unknown level: " + mLevelSku);
    for (const auto& [name, value] : mChanges) {
        // Appending does not replace an attribute of the same name, so the old one has to go
        // first. Removing one that is absent does nothing.
        record.remove_attribute(name.c_str());
        record.append_attribute(name.c_str()) = value.c_str();
    }
    InstanceMng::registerLevelsDefMng(make<LevelDefMng>(levels));
}

void Bout::giveComputer(const CardCatalog& deck) {
    // The position of each attribute is the index of its category, so the order matters. All three
    // are written even if the deck has no card of a category.
    constexpr std::array ATTRIBUTE_BY_CATEGORY = {"IAUnitsSku", "IAAttachmentsSku", "IAActionsSku"};
    LevelChanges changes;
    for (int category = 0; const auto* attribute : ATTRIBUTE_BY_CATEGORY)
        changes[attribute] =
            DictionaryUtils::catalogToString(DictionaryUtils::getCatalogFilteredByCategory(deck, category++));
    changeLevel(changes);
}

void Bout::begin(const CardCatalog& deck) {
    const auto owner = InstanceMng::getUserDataMng()->getOwnerUserData();
    owner->setCurrentLevelSku(mLevelSku);
    owner->importDeck(deck, owner->getSelectedDeckIndex());
    InstanceMng::getCurrentScreen()->startBattle(mLevelSku, false);
    // Returns only when the battle is on screen, so that callers can go on to use its engine.
    mDriver.until("battleScreen");
}

Json Bout::playOut() {
    const bool won = drive::autoplay(mDriver);
    // Comes before the result is read, so a battle with an error or a missed asset throws instead
    // of being counted.
    checkForProblems();

    const auto engine = InstanceMng::getBattleEngine();
    const int score = InstanceMng::getScoreMng()->calculateFinalScore(won);
    // Stars need a win as well as the score. With thresholds of 100, 200 and 300, a win at 250
    // gives two stars and a defeat at 250 gives none.
    const auto isReached = [&](int threshold) { return won && score >= threshold; };
    return {{"won", won},
            {"turns", engine->getCurrentTurnId()},
            {"hp", engine->getOwnerBattleInfo()->getHP()},
            {"score", score},
            {"stars", std::ranges::count_if(ScoreMng::getStarThresholds(getLevel()), isReached)}};
}

void Bout::checkForProblems() {
    if (const auto problems = mDriver.takeProblems(); !problems.empty()) fail(join(problems, "; "));
}

}  // namespace brackmoor::arena
