/*
 * Keeps the configuration as one flat set of typed values that are read once by the constructor
 * and then handed out by const getters. Most getters return a field as it was read, while the
 * animation durations were scaled by a common factor on the way in. Two answers, the promotion
 * length and the reward interval, are derived from fields when asked for. The order of the private
 * fields matters, because the scaled durations depend on a factor that has to be initialised
 * before them.
 */
#pragma once

#include <cstdint>

#include "game/model/rules/Def.h"

namespace brackmoor {

/// The tunable values of the game, reached through Config::getConfig(). Durations are seconds unless said otherwise.
class ConfigDef : public Def {
public:
    // Missing attributes don't stop construction: whole numbers become 0, flags false and real
    // numbers NaN, except the general speed factor, which becomes 1.
    explicit ConfigDef(const DefReader& reader);

    /// Cards in a full deck.
    int getDeckCardsAmount() const { return mDeckCardsAmount; }
    int getDeckDefaultRows() const { return mDeckDefaultRows; }
    int getDeckDefaultColumns() const { return mDeckDefaultColumns; }
    int getMaxDecksAmount() const { return mMaxDecksAmount; }
    int getDefaultAvailableDecksAmount() const { return mDefaultAvailableDecksAmount; }
    int getMaxDeckNameChars() const { return mMaxDeckNameChars; }
    int getMaxPlayerNameChars() const { return mMaxPlayerNameChars; }
    int getMaxBoostsOnScreen() const { return mMaxBoostsOnScreen; }
    int getShopMaxCardsPerPack() const { return mShopMaxCardsPerPack; }
    /// Cards that must be left in the collection after recycling.
    int getMinCardsAmountForRecycling() const { return mMinCardsAmountForRecycling; }

    // An absent attribute gives 0 lives, which can't be told from a configured 0.
    int getDefaultLives() const { return mDefaultLives; }
    /// Minutes.
    double getLifeRegenTime() const { return mLifeRegenTime; }
    int getMaxAmountFriendsSocialPopups() const { return mMaxAmountFriendsSocialPopups; }
    /// Hours for which a friend who was sent a life, or asked for one, is not offered again.
    int getExcludedExtIdsTime() const { return mExcludedExtIdsTime; }
    int getUnlockMapFriendsAmountNeeded() const { return mUnlockMapFriendsAmountNeeded; }

    // This flag and those below it are true only when the file says so, so leaving an attribute
    // out switches its feature off.
    bool getModeOnline() const { return mModeOnline; }
    bool getTutorialON() const { return mTutorialON; }
    bool getDefaultTextsUpperCase() const { return mDefaultTextsUpperCase; }
    bool getShowSpecialFX() const { return mShowSpecialFX; }
    // The spelling matches the attribute showShinningFX, while the field behind it is spelled
    // differently. The attribute name in the constructor must match the file, or the flag reads as
    // false.
    bool getShowShinningFX() const { return mShowShiningFX; }
    bool getShowAbilitiesAnimations() const { return mShowAbilitiesAnimations; }
    bool getAllowFilters() const { return mAllowFilters; }
    bool getCardShadowsEnabled() const { return mCardShadowsEnabled; }
    bool getLevelItemNormEnabled() const { return mLevelItemNormEnabled; }
    bool getLevelItemSpecEnabled() const { return mLevelItemSpecEnabled; }
    bool getHideLevelItemsWhenScrolling() const { return mHideLevelItemsWhenScrolling; }

    // Not multiplied by the general speed factor, unlike the animation durations below.
    double getDefaultZoomOutTime() const { return mDefaultZoomOutTime; }
    /// The durations from here on are answered already multiplied by this factor.
    double getDefaultGeneralSpeedFactor() const { return mDefaultGeneralSpeedFactor; }
    // Use the value as it is. Multiplying by getDefaultGeneralSpeedFactor() again would apply the
    // factor twice: 0.5 with a factor of 2 is answered as 1.0, and would become 2.0.
    double getDefaultAbilityAnimDuration() const { return mDefaultAbilityAnimDuration; }
    double getDefaultActionAnimDuration() const { return mDefaultActionAnimDuration; }
    double getDefaultAttackAnimDuration() const { return mDefaultAttackAnimDuration; }
    double getDefaultAttackPortraitAnimDuration() const { return mDefaultAttackPortraitAnimDuration; }
    double getDefaultHighlightDeactivationAnimDuration() const { return mDefaultHighlightDeactivationAnimDuration; }
    double getDefaultTriggerOnAttachedAbilitiesDuration() const { return mDefaultTriggerOnAttachedAbilitiesDuration; }
    double getDefaultTriggerAttachmentFadeOffDuration() const { return mDefaultTriggerAttachmentFadeOffDuration; }
    double getDefaultDeathAnimDuration() const { return mDefaultDeathAnimationDuration; }
    double getDefaultActionMoveToCenterAnimDuration() const { return mDefaultActionMoveToCenterAnimDuration; }
    double getDefaultDelayPromoteRemoveTierFrameAnimDuration() const {
        return mDefaultDelayPromoteRemoveTierFrameAnimDuration;
    }
    // Also the first term of getDefaultPromoteAnimDuration(), so a change to it lengthens or
    // shortens the whole promotion.
    double getDefaultDelayPromoteFadeTextfieldsAnimDuration() const {
        return mDefaultDelayPromoteFadeTextfieldsAnimDuration;
    }
    // The second term of getDefaultPromoteAnimDuration().
    double getDefaultDelayPromoteAttachNewFrameAnimDuration() const {
        return mDefaultDelayPromoteAttachNewFrameAnimDuration;
    }

    // The PvP times are whole numbers and are not touched by the general speed factor, so changing
    // the animation speed leaves them alone.
    int getPvPOpponentFoundTime() const { return mPvPOpponentFoundTime; }
    int getPvPFBOpponentFoundTime() const { return mPvPFBOpponentFoundTime; }
    int getPvPWaitingForOpponentTime() const { return mPvPWaitingForOpponentTime; }
    /// Half the width of the rating window in which a search for an opponent starts.
    int getELODefaultOffset() const { return mELODefaultOffset; }
    int getELOIncreasingOffset() const { return mELOIncreasingOffset; }
    /// Seconds between two widenings of the window.
    int getELOIncreasingTimeRange() const { return mELOIncreasingTimeRange; }
    int getELOMaxOffset() const { return mELOMaxOffset; }
    int getGoldGainedPerPvPMatchWon() const { return mGoldGainedPerPvPMatchWon; }
    int getGoldGainedPerPvPMatchDraw() const { return mGoldGainedPerPvPMatchDraw; }

    /// The whole of a promotion: the numbers fading out, then the new frame coming in.
    double getDefaultPromoteAnimDuration() const;
    /// Milliseconds.
    std::int64_t getDailyRewardTimeBetweenRewards() const;

private:
    // No field has an initialiser here, so a new one needs an entry in the constructor's list, or
    // a number or flag would hold an indeterminate value.
    int mDeckCardsAmount;
    int mDeckDefaultRows;
    int mDeckDefaultColumns;
    int mMaxDecksAmount;
    int mDefaultAvailableDecksAmount;
    int mMaxDeckNameChars;
    int mMaxPlayerNameChars;
    int mMaxBoostsOnScreen;
    int mShopMaxCardsPerPack;
    int mMinCardsAmountForRecycling;
    int mDefaultLives;
    double mLifeRegenTime;
    // In days, whereas getDailyRewardTimeBetweenRewards() answers milliseconds.
    double mDaysBetweenDailyRewards;
    int mMaxAmountFriendsSocialPopups;
    int mExcludedExtIdsTime;
    int mUnlockMapFriendsAmountNeeded;
    bool mModeOnline;
    bool mTutorialON;
    bool mDefaultTextsUpperCase;
    bool mShowSpecialFX;
    bool mShowShiningFX;
    bool mShowAbilitiesAnimations;
    bool mAllowFilters;
    bool mCardShadowsEnabled;
    bool mLevelItemNormEnabled;
    bool mLevelItemSpecEnabled;
    bool mHideLevelItemsWhenScrolling;
    double mDefaultZoomOutTime;
    // Must stay declared above the durations that follow. Moved below one of them, it would still
    // be uninitialised when that duration is multiplied by it.
    double mDefaultGeneralSpeedFactor;
    // From here to the promotion delays, the fields hold scaled values. The number written in the
    // file is not kept.
    double mDefaultAbilityAnimDuration;
    double mDefaultActionAnimDuration;
    double mDefaultAttackAnimDuration;
    double mDefaultAttackPortraitAnimDuration;
    double mDefaultHighlightDeactivationAnimDuration;
    double mDefaultTriggerOnAttachedAbilitiesDuration;
    double mDefaultTriggerAttachmentFadeOffDuration;
    double mDefaultDeathAnimationDuration;
    double mDefaultActionMoveToCenterAnimDuration;
    double mDefaultDelayPromoteRemoveTierFrameAnimDuration;
    double mDefaultDelayPromoteFadeTextfieldsAnimDuration;
    double mDefaultDelayPromoteAttachNewFrameAnimDuration;
    int mPvPOpponentFoundTime;
    int mPvPFBOpponentFoundTime;
    int mPvPWaitingForOpponentTime;
    int mELODefaultOffset;
    int mELOIncreasingOffset;
    int mELOIncreasingTimeRange;
    int mELOMaxOffset;
    int mGoldGainedPerPvPMatchWon;
    int mGoldGainedPerPvPMatchDraw;
};

}  // namespace brackmoor
