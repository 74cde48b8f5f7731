/*
 * Converts a player's profile to the record and the texts that are stored, and reads the list
 * texts back. Changes stay in memory unless a method hands them to UserDataMng. Some getters also
 * write: asking for the picture, the sound and music flags or the current portrait may fill in a
 * missing value. Lists travel as comma-joined text, and the readers add to what is held instead of
 * replacing it.
 */
#include "game/userdata/UserData.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "game/InstanceMng.h"
#include "game/Root.h"
#include "game/config/Config.h"
#include "game/config/KDDebug.h"
#include "game/controller/SoundManager.h"
#include "game/controller/TextManager.h"
#include "game/controller/rules/PortraitsDefMng.h"
#include "game/controller/social/KDFacebookPlugin.h"
#include "game/resources/KDResourceMng.h"
#include "game/screens/Screen.h"
#include "game/userdata/UserDataMng.h"
#include "game/utils/DictionaryUtils.h"
#include "game/utils/NumberText.h"
#include "game/utils/TimerUtil.h"
#include "game/view/components/KDImage.h"
#include "platform/core/Strings.h"

namespace brackmoor {
namespace {

constexpr const char* PVP_OPPONENT_PHOTO_NAME = "player_2_photo";

// Empty items come from blank lists or stray commas and must not become skus. The set absorbs
// duplicates.
void addSkus(std::span<const std::string> skus, UserData::SkuSet& set) {
    for (const auto& sku : skus) {
        if (!sku.empty()) set.insert(sku);
    }
}

std::string joinSkus(const UserData::SkuSet& skus) {
    return fmt::to_string(fmt::join(skus, ","));
}

}  // namespace

UserData::UserData() : mName(TextManager::getText("TID_GEN_PLAYER")), mLives(Config::getConfig()->getDefaultLives()) {}

ProfileRecord UserData::persistenceBuildData() const {
    const auto manager = InstanceMng::getUserDataMng();
    // Without a manager the profile's own level sku is used. The name is lowered only in the
    // record; mName keeps its case.
    ProfileRecord record{
        {"currentLevelSku", manager ? manager->getUpdatedCurrentLevelSku() : mCurrentLevelSku},
        {"accountId", mAccountId},
        {"extId", mExtId},
        {"playerName", toLowerCase(mName)},
        {"currentDateMS", std::to_string(TimerUtil::currentTimeMillis())},
        {"flags", flagsToString()},
        {"gold", mGold},
        {"exp", mExp},
        {"collection", getOwnerCollectionToString()},
        {"newCardsCollection", getOwnerNewCardsCollectionToString()},
        {"boosts", getBoostsToString()},
        {"deckNames", getDeckNamesToString()},
        {"selectedDeckIndex", mSelectedDeckIndex},
        {"selectedDeckIndexPvP", mSelectedDeckIndexPvP},
        {"lives", mLives},
        {"lostLiveTimeMS", mLostLiveTimeMS},
        {"decksPurchasedAmount", mDecksPurchasedAmount},
        {"availablePortraits", getAvailablePortraitsToString()},
        {"currentPortraitSku", mCurrentPortraitSku},
        {"elo", mElo},
        {"matchesLost", mMatchesLost},
        {"matchesWon", mMatchesWon},
        {"matchesPlayed", mMatchesPlayed},
        {"comicsRead", getComicsReadToString()},
        {"highestMapUnlockedIndex", mHighestMapsUnlockedIndex},
        {"finishedLastCampaignTimeMs", mFinishedLastCampaignTimeMs},
        {"dailyRewardTimeMS", mDailyRewardsTimeMS},
        {"lastDailyRewardClaimedIndex", mDailyRewardsClaimedIndex},
    };
    // The bound is inclusive, so decks 0 to 5 are written, the tutorial deck among them.
    for (int index = 0; index <= TUTORIAL_DECK_INDEX; ++index) record[getDeckKey(index)] = getOwnerDeckToString(index);
    return record;
}

void UserData::printUserData() const {
    KDDebug::debugTrace(fmt::format("{}: at {}, rank {}, {} exp, {} gold, deck {} chosen, boosts {}", mName,
                                    mCurrentLevelSku, mRankIndex, mExp, mGold, mSelectedDeckIndex,
                                    getBoostsToString()));
    for (int index = 0; index <= TUTORIAL_DECK_INDEX; ++index) {
        KDDebug::debugTrace(fmt::format("{}: {}", getDeckKey(index), getOwnerDeckToString(index)));
    }
}

std::string UserData::getPhotoUrl() {
    if (mIsOwner) {
        if (mExtId.empty()) mExtId = SAMPLE_EXT_ID;
        mPhotoUrl = KDFacebookPlugin::getPictureUrl(mExtId);
    } else if (InstanceMng::getBattleEngine() && InstanceMng::getCurrentScreen()->isPvPBattleScreen()) {
        // The fixed texture name applies only during a PvP battle, and mPhotoUrl is left as it
        // was, so it is returned again afterwards. The engine is tested first, so the screen is
        // not asked when there is no battle.
        return PVP_OPPONENT_PHOTO_NAME;
    }
    return mPhotoUrl;
}

Ref<KDImage> UserData::getPhoto() {
    // The address doubles as the texture's name, so a picture that is not loaded under it falls
    // through to the default.
    auto texture = Root::assets()->findTexture(getPhotoUrl());
    if (!texture) {
        texture = Root::assets()->findTexture(mIsOwner ? KDResourceMng::DEFAULT_PHOTO_NAME
                                                       : KDResourceMng::DEFAULT_PHOTO_AI_NAME);
    }
    return texture ? make<KDImage>(texture) : nullptr;
}

int UserData::getBoostAmount(std::string_view sku) const {
    return DictionaryUtils::getCardAmount(mBoostsCatalog, sku);
}

std::string UserData::getBoostsToString() const {
    return DictionaryUtils::catalogToString(mBoostsCatalog);
}

void UserData::setBoostsCatalog(std::span<const std::string> items) {
    // Boosts are taken in without the limit on copies.
    DictionaryUtils::addCards({items.begin(), items.end()}, mBoostsCatalog, DictionaryUtils::UNCAPPED);
}

void UserData::addBoostToCatalog(std::string_view sku, int count) {
    DictionaryUtils::addCardSkuToCatalogs(sku, count, mBoostsCatalog);
}

void UserData::removeBoostFromCatalog(std::string_view sku, int count) {
    DictionaryUtils::removeCardSkuFromCatalogs(sku, count, mBoostsCatalog);
    // Spending is saved at once, whereas addBoostToCatalog leaves the saving to its caller.
    InstanceMng::getUserDataMng()->updateBoosts();
}

void UserData::flagsRead(std::string_view text) {
    for (const auto& item : split(text, ',')) {
        // flagsToString ends its text with a comma, which leaves an empty last item.
        if (item.empty()) continue;
        const auto [key, value] = splitPair(item);
        // The colon is tested, not the value: "sound:0,chat" stores 0 for sound and 1 for chat,
        // while "chat:" stores an empty value. A key that is already held is overwritten.
        mFlags[key] = contains(item, ":") ? value : "1";
    }
}

// Writes each stored pair as it is, so keys that this class does not know survive loading and
// saving.
std::string UserData::flagsToString() const {
    std::string text;
    for (const auto& [key, value] : mFlags) text += fmt::format("{}:{},", key, value);
    return text;
}

bool UserData::getFlag(std::string_view key, bool whenAbsent) const {
    const auto flag = mFlags.find(key);
    // Only the number 1 counts as on; the default applies to a missing key, not to an odd value.
    return flag == mFlags.end() ? whenAbsent : readInteger(flag->second) == 1;
}

bool UserData::flagsGetSound() {
    const bool on = getFlag(FLAGS_SOUND, true);
    // Sets the sound only if the flag was never stored or the manager disagrees. A first call
    // therefore stores the default, on, in memory.
    if (!mFlags.contains(FLAGS_SOUND) || on != SoundManager::getInstance().isSfxOn()) setSound(on);
    return on;
}

void UserData::setSound(bool on) {
    setFlag(FLAGS_SOUND, on);
    SoundManager::getInstance().setSfxOn(on);
}

bool UserData::flagsGetMusic() {
    const bool on = getFlag(FLAGS_MUSIC, true);
    // The same rule as for sound: store a missing flag, or bring a manager that disagrees back to
    // the flag.
    if (!mFlags.contains(FLAGS_MUSIC) || on != SoundManager::getInstance().isMusicOn()) setMusic(on);
    return on;
}

void UserData::setMusic(bool on) {
    setFlag(FLAGS_MUSIC, on);
    SoundManager::getInstance().setMusicOn(on);
}

DefRef<PortraitDef> UserData::getCurrentPortraitDef(bool save) {
    const auto portraits = InstanceMng::getPortraitsDefMng();
    if (const auto current = portraits->getDefBySku(mCurrentPortraitSku)) return current;

    // The first portrait is dereferenced unchecked, so the definitions must hold at least one.
    const auto fallback = portraits->getDefByIndex(0);
    mCurrentPortraitSku = fallback->getSku();
    // The sku is replaced before saving so that the record holds the new one. Later calls find it
    // and return early, without another save.
    if (save) InstanceMng::getUserDataMng()->persistenceSaveData();
    return fallback;
}

// Goes through getCurrentPortraitDef, so even asking for an image name can replace the sku and
// save the profile.
std::string UserData::getCurrentPortraitBGImageName(bool save) {
    return getCurrentPortraitDef(save)->getBGImageName();
}

std::string UserData::getCurrentRankFrameBGImageName(bool save) {
    return getCurrentPortraitDef(save)->getRankFrameBG();
}

std::string UserData::getAvailablePortraitsToString() const {
    return joinSkus(mAvailablePortraits);
}

void UserData::setAvailablePortraits(std::span<const std::string> skus) {
    // Since this only adds, the default portrait that a new profile starts with remains available.
    addSkus(skus, mAvailablePortraits);
}

void UserData::addComicRead(const std::string& mapSku, bool persist) {
    mComicsRead.insert(mapSku);
    // The set is changed first so that the update sees it. The update runs even if the comic was
    // already marked.
    if (persist) InstanceMng::getUserDataMng()->updateComicsRead();
}

void UserData::removeComicRead(const std::string& mapSku, bool persist) {
    mComicsRead.erase(mapSku);
    if (persist) InstanceMng::getUserDataMng()->updateComicsRead();
}

std::string UserData::getComicsReadToString() const {
    return joinSkus(mComicsRead);
}

void UserData::setComicsRead(std::string_view mapSkus) {
    // The list made by split lives until the end of this statement, long enough for the span that
    // addSkus reads.
    addSkus(split(mapSkus, ','), mComicsRead);
}

}  // namespace brackmoor
