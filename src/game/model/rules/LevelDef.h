#pragma once

#include "game/model/rules/Def.h"

namespace brackmoor {

class CardDef;
class RestrictionDef;

/// Everything that one battle takes from the rules. "IA" marks what is the computer's.
class LevelDef : public Def {
public:
    explicit LevelDef(const DefReader& reader);

    /// The deck that the player is given in place of their own; empty in most levels.
    const CardCatalog& getUnits() const { return mUnits; }
    const CardCatalog& getIAUnits() const { return mIAUnits; }
    const CardCatalog& getIAActions() const { return mIAActions; }
    const CardCatalog& getIAAttachments() const { return mIAAttachments; }

    int getRowsAmount() const { return mRowsAmount; }
    int getColumnsAmount() const { return mColumnsAmount; }
    /// Cards in a hand.
    int getDeckCards() const { return mDeckCards; }
    int getActionPointsPerTurn() const { return mActionPointsPerTurn; }
    int getAIActionPointsPerTurn() const { return mIAActionPointsPerTurn; }
    int getHP() const { return mHP; }
    int getIAHP() const { return mIAHP; }

    const std::string& getGameModeSku() const { return mGameModeSku; }
    const std::string& getRewardSku() const { return mRewardSku; }
    const std::string& getRestrictionSku() const { return mRestrictionSku; }
    const std::string& getBackgroundSku() const { return mBackgroundSku; }
    const std::string& getHeroSku() const { return mHeroSku; }
    const std::vector<std::string>& getPreBoostsArr() const { return mPreBoostsArr; }
    const std::vector<std::string>& getBoostsArr() const { return mBoostsArr; }

    /// The scores that earn one, two and three stars.
    int getMinScore() const { return mMinScore; }
    int getMedScore() const { return mMedScore; }
    int getMaxScore() const { return mMaxScore; }
    int getAverageTurns() const { return mAverageTurns; }

    /// The turn limit; 0 for none.
    int getTurnsAmount() const { return mTurns; }
    bool isKillEnemyRequired() const { return mKillEnemyRequired; }
    bool getObjectiveCompleteOnEnemyKilled() const { return mObjectiveCompleteOnEnemyKilled; }
    bool isSurvivalMode() const { return mIsSurvivalMode; }
    const CardCatalog& getKillSpecCardsCatalog() const { return mKillSpecCardsCatalog; }
    const CardCatalog& getKillCategoryCatalog() const { return mKillCategoryCatalog; }
    const CardCatalog& getKillSubcategoryCatalog() const { return mKillSubcategoryCatalog; }
    const CardCatalog& getPlayCategoryCatalog() const { return mPlayCategoryCatalog; }
    const CardCatalog& getPlaySubcategoryCatalog() const { return mPlaySubcategoryCatalog; }

    /// The place in the whole campaign, from 1; 0 for the PvP level.
    int getLevelIndex() const;
    bool areDefaultCardsDefined() const { return !mUnits.empty(); }
    bool isTutorialLevel() const { return areDefaultCardsDefined(); }

    /// Only units are restricted: one of a unit's subcategories must be on the level's list.
    bool isCardAllowedInThisLevel(DefRef<CardDef> card) const;
    bool isUpgradeAllowed() const;

private:
    DefRef<RestrictionDef> getRestrictionDef() const;

    CardCatalog mUnits;
    CardCatalog mIAUnits;
    CardCatalog mIAActions;
    CardCatalog mIAAttachments;
    int mRowsAmount;
    int mColumnsAmount;
    int mDeckCards;
    int mActionPointsPerTurn;
    int mIAActionPointsPerTurn;
    int mHP;
    int mIAHP;
    std::string mGameModeSku;
    std::string mRewardSku;
    std::string mRestrictionSku;
    std::string mBackgroundSku;
    std::string mHeroSku;
    std::vector<std::string> mPreBoostsArr;
    std::vector<std::string> mBoostsArr;
    int mMinScore;
    int mMedScore;
    int mMaxScore;
    int mAverageTurns;
    int mTurns;
    bool mKillEnemyRequired;
    bool mObjectiveCompleteOnEnemyKilled;
    bool mIsSurvivalMode;
    CardCatalog mKillSpecCardsCatalog;
    CardCatalog mKillCategoryCatalog;
    CardCatalog mKillSubcategoryCatalog;
    CardCatalog mPlayCategoryCatalog;
    CardCatalog mPlaySubcategoryCatalog;
};

}  // namespace brackmoor
