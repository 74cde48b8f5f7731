/*
 * Counts the cards killed and played in a battle and compares the counts with what the level
 * requires, to decide whether the player has won. It also supplies views with the objectives'
 * texts and progress. levelStart has to come before cards are counted, since it sets the engine
 * and clears the old counts. Battle logic and views share one level field, which both levelStart
 * and getObjectivesCatalog set.
 */
#include "game/controller/battle/TargetMng.h"

#include <optional>

#include <fmt/format.h>

#include "game/InstanceMng.h"
#include "game/controller/TextManager.h"
#include "game/controller/rules/CardDefMng.h"
#include "game/controller/rules/CategoriesDefMng.h"
#include "game/controller/rules/GameModesDefMng.h"
#include "game/controller/rules/PlainDefMngs.h"
#include "game/model/battle/BattleEngine.h"
#include "game/model/board/card/KDAttachment.h"
#include "game/model/board/card/KDUnit.h"
#include "game/model/rules/LevelDef.h"
#include "game/screens/battle/KDBattleScreen.h"
#include "game/userdata/UserBattleInfo.h"
#include "game/utils/DictionaryUtils.h"
#include "platform/core/Strings.h"

namespace brackmoor {
namespace {

// Uses the same keys as mProgress, kind and then sku, so that requirements and progress can be
// compared entry by entry. The main objective is not among them; it is worked out from the state
// of the battle.
TargetMng::ObjectivesCatalog getRequirements(const LevelDef& level) {
    return {{TargetMng::KILL_CATEGORY_SUBOBJECTIVE, level.getKillCategoryCatalog()},
            {TargetMng::KILL_SUBCATEGORY_SUBOBJECTIVE, level.getKillSubcategoryCatalog()},
            {TargetMng::KILL_CARD_SUBOBJECTIVE, level.getKillSpecCardsCatalog()},
            {TargetMng::PLAY_CATEGORY_SUBOBJECTIVE, level.getPlayCategoryCatalog()},
            {TargetMng::PLAY_SUBCATEGORY_SUBOBJECTIVE, level.getPlaySubcategoryCatalog()}};
}

/// A card of several subcategories counts under its first only.
std::string getFirstSubcategory(const CardDef& card) {
    return card.getSubCategorySku().empty() ? "" : card.getSubCategorySku().front();
}

/// What an objective of this kind calls the things of that sku.
std::optional<std::string> findShownName(int kind, const std::string& sku) {
    const auto nameOf = [](DefRef<Def> def) { return def ? std::optional(def->getName()) : std::nullopt; };
    switch (kind) {
        case TargetMng::KILL_CATEGORY_SUBOBJECTIVE:
        case TargetMng::PLAY_CATEGORY_SUBOBJECTIVE: return nameOf(InstanceMng::getCategoriesDefMng()->getDefBySku(sku));
        case TargetMng::KILL_CARD_SUBOBJECTIVE: return nameOf(InstanceMng::getCardsDefMng()->getDefBySku(sku));
        // Both subcategory kinds end here. Their record holds a text id that still has to be
        // translated, whereas the other kinds use the record's name directly.
        default:
            const auto subcategory = InstanceMng::getSubCategoriesDefMng()->getDefBySku(sku);
            return subcategory ? std::optional(TextManager::getText(subcategory->getGameModeName())) : std::nullopt;
    }
}

}  // namespace

void TargetMng::levelStart() {
    mProgress.clear();
    mBattleEngine = InstanceMng::getBattleEngine();
    mLevelDef = mBattleEngine->getLevelDef();
}

// One kill can count under several kinds. A unit destroyed with two attachments adds 1 each for
// its own sku, its category and its first subcategory, and 2 for the category of the attachments.
void TargetMng::addCardKilled(const Ref<KDCard>& card) {
    const auto def = card->getCardDef();
    count(KILL_CARD_SUBOBJECTIVE, def->getSku());
    count(KILL_CATEGORY_SUBOBJECTIVE, def->getCategorySku());
    count(KILL_SUBCATEGORY_SUBOBJECTIVE, getFirstSubcategory(*def));
    if (const auto unit = as<KDUnit>(card); unit && unit->hasAttachments()) {
        const auto& attachments = unit->getAttachments();
        // The first attachment's category stands for all of them. Attachments do not count towards
        // objectives that name a specific card.
        count(KILL_CATEGORY_SUBOBJECTIVE, attachments.front()->getCardDef()->getCategorySku(),
              static_cast<int>(attachments.size()));
    }
    refreshPanel();
}

void TargetMng::addCardPlayed(const Ref<KDCard>& card) {
    const auto def = card->getCardDef();
    count(PLAY_CATEGORY_SUBOBJECTIVE, def->getCategorySku());
    count(PLAY_SUBCATEGORY_SUBOBJECTIVE, getFirstSubcategory(*def));
    refreshPanel();
}

void TargetMng::count(int kind, const std::string& sku, int amount) {
    // A card without a subcategory arrives here with an empty sku and is not counted.
    if (!sku.empty()) mProgress[kind][sku] += amount;
}

void TargetMng::refreshPanel() const {
    mBattleEngine->getBattleScreen()->updateObjectivesProgress();
}

bool TargetMng::canPlayerKeepPlaying() const {
    const int limit = getCurrentLevelRequiredTurns();
    // The limit itself is still playable: with a limit of 5, turn 5 passes and turn 6 does not.
    return limit == 0 || mBattleEngine->getCurrentTurnId() <= limit;
}

bool TargetMng::allObjectivesCompleted() const {
    // A level with no sub-objectives is complete from the start.
    for (const auto& [kind, required] : getRequirements(*mLevelDef)) {
        for (const auto& [sku, amount] : required) {
            if (getSubObjectiveCurrentAmount(kind, sku) < amount) return false;
        }
    }
    return true;
}

bool TargetMng::playerWon() const {
    const bool enemyDead = !mBattleEngine->getOpponentBattleInfo()->isAlive();
    // Outlasting the turn limit wins as well as killing the enemy. With a limit of 0 the turns
    // never run out, so only the kill counts.
    if (isSurvivalMode()) return enemyDead || !canPlayerKeepPlaying();
    // Neither half is enough here: the enemy must be dead and the sub-objectives complete.
    if (mLevelDef->isKillEnemyRequired()) return enemyDead && allObjectivesCompleted();
    // When the kill is not required, a dead enemy leaves the decision to the level's flag alone,
    // and a living one leaves it to the sub-objectives.
    return enemyDead ? mLevelDef->getObjectiveCompleteOnEnemyKilled() : allObjectivesCompleted();
}

TargetMng::ObjectivesCatalog TargetMng::getObjectivesCatalog(DefRef<LevelDef> level) {
    // Passing none keeps the current level and returns its requirements. playerWon reads the same
    // field, so the level set here also decides what counts as a win.
    if (level) mLevelDef = level;
    return mLevelDef ? getRequirements(*mLevelDef) : ObjectivesCatalog();
}

bool TargetMng::isSurvivalMode() const {
    return mLevelDef && mLevelDef->isSurvivalMode();
}

int TargetMng::getCurrentLevelRequiredTurns() const {
    return mLevelDef ? mLevelDef->getTurnsAmount() : 0;
}

std::string TargetMng::getMainObjectiveText() const {
    using namespace TextManager;
    // The mode's record is only checked for existence; the text itself depends on the level's
    // settings.
    if (!mLevelDef || !InstanceMng::getGameModesDefMng()->getDefBySku(mLevelDef->getGameModeSku())) return "";

    const int limit = getCurrentLevelRequiredTurns();
    if (isSurvivalMode()) return replaceParameters("TID_GAMEMODE_OBJ_SURVIVE", {limit});
    if (mLevelDef->isKillEnemyRequired()) {
        const std::string text = getText("TID_GAMEMODE_OBJ_ENEMY");
        return limit > 0 ? fmt::format("{} ({})", text, getText("TID_GEN_LEVEL_TURNS")) : text;
    }
    return getText(mLevelDef->getObjectiveCompleteOnEnemyKilled() ? "TID_GAMEMODE_OBJ_KILLOPTIONAL"
                                                                  : "TID_GAMEMODE_OBJ_NOTKILL");
}

std::vector<TargetMng::ObjectiveRow> TargetMng::getObjectiveText(const CardCatalog& required, int kind,
                                                                 bool withCount) {
    const char* textId = isKillObjective(kind) ? "TID_GAMEMODE_OBJ_KILL" : "TID_GAMEMODE_OBJ_PLAY";
    std::vector<ObjectiveRow> rows;
    for (const auto& [sku, amount] : required) {
        const auto name = findShownName(kind, sku);
        if (!name) continue;
        const std::string text = toUpperCase(TextManager::replaceParameters(textId, {*name}));
        // A requirement of 3 ends in "(x3)", with the x in lower case because only the text before
        // it was converted.
        rows.push_back({sku, amount, withCount ? fmt::format("{} (x{})", text, amount) : text + " "});
    }
    return rows;
}

int TargetMng::getSubObjectiveCurrentAmount(int kind, std::string_view sku) const {
    // The main objective has no entry in mProgress and is worked out afresh on each call.
    if (kind == MAIN_SUBOBJECTIVE) return isMainObjectiveMet() ? 1 : 0;
    const auto progress = mProgress.find(kind);
    return progress == mProgress.end() ? 0 : DictionaryUtils::getCardAmount(progress->second, sku);
}

bool TargetMng::isMainObjectiveMet() const {
    // An engine outlives its battle, and the popups ask between battles.
    if (!mBattleEngine || !mBattleEngine->getOwnerBattleInfo() || !mBattleEngine->getOpponentBattleInfo()) return false;
    // Survival is met for as long as the owner lives, whatever the turn, so this can hold well
    // before playerWon does.
    return isSurvivalMode() ? mBattleEngine->getOwnerBattleInfo()->isAlive()
                            : !mBattleEngine->getOpponentBattleInfo()->isAlive();
}

bool TargetMng::isKillObjective(int kind) {
    // Anything but the two play kinds counts as a kill, the main objective included.
    return kind != PLAY_CATEGORY_SUBOBJECTIVE && kind != PLAY_SUBCATEGORY_SUBOBJECTIVE;
}

}  // namespace brackmoor
