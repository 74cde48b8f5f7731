/*
 * Loads the settings of a battle and answers questions that need other rule records. Plain values
 * are copied from the reader once, while the level's index and its restriction are looked up
 * through the managers on each call. Card and upgrade checks both go through getRestrictionDef().
 */
#include "game/model/rules/LevelDef.h"

#include <algorithm>

#include <fmt/format.h>

#include "game/InstanceMng.h"
#include "game/config/KDDebug.h"
#include "game/controller/rules/LevelDefMng.h"
#include "game/controller/rules/PlainDefMngs.h"

namespace brackmoor {
namespace {

// True when the two lists share at least one entry. A unit of kinds A and B passes a list of B and
// C through B. If either list is empty, nothing matches and the answer is false.
bool allows(const RestrictionDef& restriction, const UnitDef& unit) {
    const auto& kinds = unit.getSubCategorySku();
    return std::ranges::find_first_of(kinds, restriction.getSubCategoryAllowedSku()) != kinds.end();
}

}  // namespace

// cardList() caps counts by the rules of each card, so the cards and rarities have to be loaded
// before any level is built.
LevelDef::LevelDef(const DefReader& reader)
    : Def(reader),
      mUnits(reader.cardList("unitsSku")),
      mIAUnits(reader.cardList("IAUnitsSku")),
      mIAActions(reader.cardList("IAActionsSku")),
      mIAAttachments(reader.cardList("IAAttachmentsSku")),
      mRowsAmount(reader.integer("rowsAmount")),
      mColumnsAmount(reader.integer("columnsAmount")),
      mDeckCards(reader.integer("deckCards")),
      mActionPointsPerTurn(reader.integer("actionPoints")),
      mIAActionPointsPerTurn(reader.integer("IAActionsPoints")),
      mHP(reader.integer("HP")),
      mIAHP(reader.integer("IAHP")),
      mGameModeSku(reader.text("gameModeSku")),
      mRewardSku(reader.text("rewardSku")),
      mRestrictionSku(reader.text("restrictionSku")),
      mBackgroundSku(reader.text("backgroundSku")),
      mHeroSku(reader.text("heroSku")),
      mPreBoostsArr(reader.list("preBoosts")),
      mBoostsArr(reader.list("boosts")),
      mMinScore(reader.integer("minScore")),
      mMedScore(reader.integer("medScore")),
      mMaxScore(reader.integer("maxScore")),
      mAverageTurns(reader.integer("averageTurns")),
      mTurns(reader.integer("turns")),
      mKillEnemyRequired(reader.flag("killEnemyRequired")),
      mObjectiveCompleteOnEnemyKilled(reader.flag("completeOnKill")),
      mIsSurvivalMode(reader.flag("isSurvival")),
      mKillSpecCardsCatalog(reader.cardList("killSpecCard")),
      mKillCategoryCatalog(reader.countList("killCategory")),
      mKillSubcategoryCatalog(reader.countList("killSubCategory")),
      mPlayCategoryCatalog(reader.cardList("playCategory")),
      mPlaySubcategoryCatalog(reader.countList("playSubCategory")) {}

int LevelDef::getLevelIndex() const {
    const int index = LevelDefMng::getLevelIndexByLevelSku(getSku());
    // The lookup signals an unknown sku with -1. Campaign places start at 1, so 0 stays free to
    // mean outside the campaign.
    return index == -1 ? 0 : index;
}

bool LevelDef::isCardAllowedInThisLevel(DefRef<CardDef> card) const {
    const auto unit = card.as<UnitDef>();
    // Cards of other kinds pass unchecked, and so does an empty reference, for which as() also
    // answers none.
    if (!unit) return true;
    if (const auto restriction = getRestrictionDef(); restriction && allows(*restriction, *unit)) return true;

    KDDebug::debugTrace(
        fmt::format("[isCardAllowedInThisLevel] - CardSku: {} not allowed in levelSku: {}", unit->getSku(), getSku()));
    return false;
}

bool LevelDef::isUpgradeAllowed() const {
    const auto restriction = getRestrictionDef();
    // Without a restriction record upgrades are allowed. The test must come first, since following
    // an empty reference throws.
    return !restriction || restriction->isUpgradeAllowed();
}

DefRef<RestrictionDef> LevelDef::getRestrictionDef() const {
    // Resolved when asked and not in the constructor, so levels can be read before the
    // restrictions are.
    return InstanceMng::getRestrictionsDefMng()->getDefBySku(mRestrictionSku);
}

}  // namespace brackmoor
