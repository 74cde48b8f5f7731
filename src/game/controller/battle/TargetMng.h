#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "game/model/rules/DefRef.h"
#include "game/utils/CardCatalog.h"
#include "platform/core/Object.h"

namespace brackmoor {

class BattleEngine;
class KDCard;
class LevelDef;

/// The objectives of the level being played or shown: their texts, the player's progress, and whether that is a win.
/// Progress stays readable after a battle, until the next one starts.
class TargetMng : public Object {
public:
    // The kinds of objective.
    static constexpr int MAIN_SUBOBJECTIVE = 0;
    static constexpr int KILL_CATEGORY_SUBOBJECTIVE = 1;
    static constexpr int KILL_SUBCATEGORY_SUBOBJECTIVE = 2;
    static constexpr int KILL_CARD_SUBOBJECTIVE = 3;
    static constexpr int PLAY_CATEGORY_SUBOBJECTIVE = 4;
    static constexpr int PLAY_SUBCATEGORY_SUBOBJECTIVE = 5;

    /// What views call the row of the main objective.
    static constexpr const char* MAIN_SKU = "MAIN";

    /// For each kind of sub-objective, a count by sku.
    using ObjectivesCatalog = std::map<int, CardCatalog>;

    struct ObjectiveRow {
        std::string sku;
        int amountRequired = 0;
        std::string text;
    };

    // In battle

    /// Takes the level of the current engine and forgets all progress.
    void levelStart();
    void addCardKilled(const Ref<KDCard>& card);
    void addCardPlayed(const Ref<KDCard>& card);

    /// False once the turn limit is passed.
    bool canPlayerKeepPlaying() const;
    bool allObjectivesCompleted() const;
    /// Whether the owner is alive is for the engine to test.
    bool playerWon() const;

    // For views

    /// What the level requires. It also becomes the level that the operations below speak of.
    ObjectivesCatalog getObjectivesCatalog(DefRef<LevelDef> level);

    bool isSurvivalMode() const;
    /// 0 for no limit.
    int getCurrentLevelRequiredTurns() const;
    std::string getMainObjectiveText() const;
    /// A row for each required sku that has a record.
    static std::vector<ObjectiveRow> getObjectiveText(const CardCatalog& required, int kind, bool withCount = true);
    /// For the main objective, 1 while it is met.
    int getSubObjectiveCurrentAmount(int kind, std::string_view sku) const;
    static bool isKillObjective(int kind);

private:
    void count(int kind, const std::string& sku, int amount = 1);
    bool isMainObjectiveMet() const;
    void refreshPanel() const;

    Weak<BattleEngine> mBattleEngine;
    DefRef<LevelDef> mLevelDef;
    ObjectivesCatalog mProgress;
};

}  // namespace brackmoor
