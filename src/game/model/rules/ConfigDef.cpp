/*
 * Fills the game's tunable values from one definition element and works out the two answers that
 * take more than a plain read. The constructor pulls each value through DefReader by its attribute
 * name and scales the animation durations by the general speed factor as it goes. No method here
 * changes a field afterwards. The promotion length and the daily reward interval are not stored
 * but computed on each call from fields that the constructor filled.
 */
#include "game/model/rules/ConfigDef.h"

#include "game/utils/TimerUtil.h"

namespace brackmoor {

// Members are initialised in the order in which the header declares them, not in the order of this
// list. A duration multiplied by mDefaultGeneralSpeedFactor is right only because the factor is
// declared, and so read, before it. The factor defaults to 1, which leaves durations as written.
// With a factor of 0.5 an attack duration of 0.8 is stored as 0.4, so a larger factor means slower
// animations. An absent duration is NaN and stays NaN when multiplied. A mistyped attribute name
// raises no error: the value silently becomes 0, false or NaN.
ConfigDef::ConfigDef(const DefReader& reader)
    : Def(reader),
      mDeckCardsAmount(reader.integer("deckCardsAmount")),
      mDeckDefaultRows(reader.integer("deckDefaultRows")),
      mDeckDefaultColumns(reader.integer("deckDefaultColumns")),
      mMaxDecksAmount(reader.integer("maxDecksAmount")),
      mDefaultAvailableDecksAmount(reader.integer("defaultAvailableDecksAmount")),
      mMaxDeckNameChars(reader.integer("maxDeckNameChars")),
      mMaxPlayerNameChars(reader.integer("maxPlayerNameChars")),
      mMaxBoostsOnScreen(reader.integer("maxBoostsOnScreen")),
      mShopMaxCardsPerPack(reader.integer("shopMaxCardsPerPack")),
      mMinCardsAmountForRecycling(reader.integer("minCardsAmountForRecycling")),
      mDefaultLives(reader.integer("defaultLives")),
      mLifeRegenTime(reader.real("lifeRegenTime")),
      mDaysBetweenDailyRewards(reader.real("dailyRewardTimeBetweenRewards")),
      mMaxAmountFriendsSocialPopups(reader.integer("maxAmountFriendsSocialPopups")),
      mExcludedExtIdsTime(reader.integer("excludedExtIdsTime")),
      mUnlockMapFriendsAmountNeeded(reader.integer("unlockMapFriendsAmountNeeded")),
      mModeOnline(reader.flag("modeOnline")),
      mTutorialON(reader.flag("tutorialON")),
      mDefaultTextsUpperCase(reader.flag("defaultTextsUpperCase")),
      mShowSpecialFX(reader.flag("showSpecialFX")),
      mShowShiningFX(reader.flag("showShinningFX")),
      mShowAbilitiesAnimations(reader.flag("showAbilitiesAnimations")),
      mAllowFilters(reader.flag("allowFilters")),
      mCardShadowsEnabled(reader.flag("cardShadowsEnabled")),
      mLevelItemNormEnabled(reader.flag("levelItemNormEnabled")),
      mLevelItemSpecEnabled(reader.flag("levelItemSpecEnabled")),
      mHideLevelItemsWhenScrolling(reader.flag("hideLevelItemsWhenScrolling")),
      mDefaultZoomOutTime(reader.real("defaultZoomOutTime")),
      mDefaultGeneralSpeedFactor(reader.real("defaultGeneralSpeedFactor", 1)),
      mDefaultAbilityAnimDuration(reader.real("defaultAbilityAnimDuration") * mDefaultGeneralSpeedFactor),
      mDefaultActionAnimDuration(reader.real("defaultActionAnimDuration") * mDefaultGeneralSpeedFactor),
      mDefaultAttackAnimDuration(reader.real("defaultAttackAnimDuration") * mDefaultGeneralSpeedFactor),
      mDefaultAttackPortraitAnimDuration(reader.real("defaultAttackPortraitAnimDuration") * mDefaultGeneralSpeedFactor),
      mDefaultHighlightDeactivationAnimDuration(reader.real("defaultHighlightDeactivationAnimDuration") *
                                                mDefaultGeneralSpeedFactor),
      mDefaultTriggerOnAttachedAbilitiesDuration(reader.real("defaultTriggerOnAttachedAbilitiesDuration") *
                                                 mDefaultGeneralSpeedFactor),
      mDefaultTriggerAttachmentFadeOffDuration(reader.real("defaultTriggerAttachmentFadeOffDuration") *
                                               mDefaultGeneralSpeedFactor),
      mDefaultDeathAnimationDuration(reader.real("defaultDeathAnimationDuration") * mDefaultGeneralSpeedFactor),
      mDefaultActionMoveToCenterAnimDuration(reader.real("defaultActionMoveToCenterAnimDuration") *
                                             mDefaultGeneralSpeedFactor),
      mDefaultDelayPromoteRemoveTierFrameAnimDuration(reader.real("defaultDelayPromoteRemoveTierFrameAnimDuration") *
                                                      mDefaultGeneralSpeedFactor),
      mDefaultDelayPromoteFadeTextfieldsAnimDuration(reader.real("defaultDelayPromoteFadeTextfieldsAnimDuration") *
                                                     mDefaultGeneralSpeedFactor),
      mDefaultDelayPromoteAttachNewFrameAnimDuration(reader.real("defaultDelayPromoteAttachNewFrameAnimDuration") *
                                                     mDefaultGeneralSpeedFactor),
      mPvPOpponentFoundTime(reader.integer("PvPOpponentFoundTime")),
      mPvPFBOpponentFoundTime(reader.integer("PvPFBOpponentFoundTime")),
      mPvPWaitingForOpponentTime(reader.integer("PvPWaitingForOpponentTime")),
      mELODefaultOffset(reader.integer("ELODefaultOffset")),
      mELOIncreasingOffset(reader.integer("ELOIncreasingOffset")),
      mELOIncreasingTimeRange(reader.integer("ELOIncreasingTimeRange")),
      mELOMaxOffset(reader.integer("ELOMaxOffset")),
      mGoldGainedPerPvPMatchWon(reader.integer("goldGainedPerPvPMatchWon")),
      mGoldGainedPerPvPMatchDraw(reader.integer("goldGainedPerPvPMatchDraw")) {}

// Both terms were scaled in the constructor, so the sum must not be multiplied by the speed factor
// again. Written as 0.3 and 0.5 with a factor of 2, they are stored as 0.6 and 1.0 and give 1.6.
// The remove-tier-frame delay is not part of the sum.
double ConfigDef::getDefaultPromoteAnimDuration() const {
    return mDefaultDelayPromoteFadeTextfieldsAnimDuration + mDefaultDelayPromoteAttachNewFrameAnimDuration;
}

// The field holds days, as the file gives them, and is converted only here. The 64-bit result
// matters: 25 days are 2,160,000,000 ms, more than the 2,147,483,647 that a 32-bit int can hold.
std::int64_t ConfigDef::getDailyRewardTimeBetweenRewards() const {
    return TimerUtil::daysToMs(mDaysBetweenDailyRewards);
}

}  // namespace brackmoor
