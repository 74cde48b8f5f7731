#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "game/model/rules/DefRef.h"
#include "game/userdata/ProfileRecord.h"
#include "game/utils/CardCatalog.h"
#include "platform/core/Object.h"

namespace brackmoor {

class Boost;
class Date;
class KDImage;
class LevelDef;
class PortraitDef;
class RankDef;
class RewardDef;
class Texture;

/// The profile of one player: the owner of the device, an opponent or a friend. Only the owner's is ever saved.
/// A change is saved only where that is said, or where `persist` is set; otherwise ask UserDataMng to save it.
/// An "entry" is one "sku:count" item of a card list.
class UserData : public Object {
public:
    using SkuSet = std::set<std::string, std::less<>>;
    using TextTable = std::map<std::string, std::string, std::less<>>;

    /// Holds the fixed deck of a tutorial level, and the whole collection while that cannot fill a deck.
    static constexpr int TUTORIAL_DECK_INDEX = 5;
    /// Stands for the social id of an owner who has none.
    static constexpr const char* SAMPLE_EXT_ID = "sample";
    static constexpr const char* FIRST_LEVEL_SKU = "level_01";
    static constexpr const char* DEFAULT_PORTRAIT_SKU = "portrait_01";
    static constexpr int DEFAULT_ELO = 1000;

    /// The configuration must have been read.
    UserData();

    ProfileRecord persistenceBuildData() const;
    void printUserData() const;

    // Identity and picture

    const std::string& getAccountId() const { return mAccountId; }
    void setAccountId(std::string id) { mAccountId = std::move(id); }
    /// The id on the social network.
    const std::string& getExtId() const { return mExtId; }
    void setExtId(std::string id) { mExtId = std::move(id); }
    const std::string& getName() const { return mName; }
    void setName(std::string name) { mName = std::move(name); }
    bool getIsOwner() const { return mIsOwner; }
    void setIsOwner(bool isOwner) { mIsOwner = isOwner; }

    /// An address or a texture name. An owner without a social id takes SAMPLE_EXT_ID here.
    std::string getPhotoUrl();
    void setPhotoUrl(std::string url) { mPhotoUrl = std::move(url); }
    /// A new image of the picture if that is loaded, else of the default one, else none.
    Ref<KDImage> getPhoto();
    // Kept here by the views that download the picture.
    Ref<Texture> getPhotoTexture() const { return mPhoto; }
    void setPhotoTexture(Ref<Texture> texture) { mPhoto = std::move(texture); }
    Ref<Texture> getPhoto3D() const { return mPhoto3D; }
    void setPhoto3D(Ref<Texture> texture) { mPhoto3D = std::move(texture); }

    // The collection

    const CardCatalog& getCardCollection() const { return mCardCollection; }
    CardList getCardCollectionArr() const;
    std::string getOwnerCollectionToString() const;
    /// Adds to what is there.
    void setCardCollection(const CardList& cards);
    /// In place of what is there.
    void replaceCardCollection(CardCatalog cards) { mCardCollection = std::move(cards); }
    /// The card that first makes a whole deck possible selects deck 0, and that choice is saved.
    void addCardToCollection(std::string_view entry);
    /// No deck keeps more copies than are left.
    void removeCardFromCollection(std::string_view entry);

    CardCatalog getCollectionFilteredByCategory(int categoryIndex) const;
    // Different cards, not copies.
    int getUnitsAmount() const;
    int getAttachmentsAmount() const;
    int getActionsAmount() const;

    /// The cards not yet looked at in the deck builder.
    const CardCatalog& getNewCardsCollection() const { return mNewCardsCollection; }
    std::string getOwnerNewCardsCollectionToString() const;
    /// Adds to what is there.
    void setNewCardsCollection(const CardList& cards);
    /// Adds one, whatever the entry's count.
    void addCardToNewCardsCollection(std::string_view entry);
    void removeCardFromNewCardsCollection(std::string_view entry);

    // Decks

    /// "deck_03": the key of a deck, and of its name, in storage.
    static std::string getDeckKey(int index);

    /// Empty for a deck that was never filled.
    const CardCatalog& getDeck(int index) const;
    CardList getDeckArr(int index) const;
    std::string getOwnerDeckToString(int index) const;
    CardCatalog getDeckFilteredByCategory(int index, int categoryIndex) const;
    /// Replaces the deck with what the caps and the deck size allow of these cards.
    void setDeck(const CardList& cards, int index);
    /// Replaces the deck with exactly these cards.
    void importDeck(const CardCatalog& cards, int index) { mDecks[index] = cards; }

    int getSelectedDeckIndex() const { return mSelectedDeckIndex; }
    void setSelectedDeckIndex(int index, bool persist = false);
    int getSelectedDeckIndexPvP() const { return mSelectedDeckIndexPvP; }
    void setSelectedDeckIndexPvP(int index) { mSelectedDeckIndexPvP = index; }
    const CardCatalog& getSelectedDeck() const { return getDeck(mSelectedDeckIndex); }
    /// Whether the deck that the owner has chosen may be played.
    bool isSelectedDeckSizeCorrect(DefRef<LevelDef> level = {}, bool pvp = false) const;

    /// By deck key.
    const TextTable& getDeckNames() const { return mDeckNames; }
    /// Empty for a deck without a name.
    std::string getDeckName(int index) const;
    std::string getDeckNamesToString() const;
    /// Takes "key:name" items.
    void setDeckNames(std::span<const std::string> items);
    void setDefaultDeckNames();
    void setDeckNameToCatalog(const std::string& key, std::string name) { mDeckNames[key] = std::move(name); }

    int getDecksPurchasedAmount() const { return mDecksPurchasedAmount; }
    void setDecksPurchasedAmount(int amount) { mDecksPurchasedAmount = amount; }

    // Gold, experience and boosts

    int getGold() const { return mGold; }
    void setGold(int gold) { mGold = gold; }
    /// A negative amount spends: check first that the player can pay.
    void addGold(int amount) { mGold += amount; }
    int getExp() const { return mExp; }
    void setExp(int exp) { mExp = exp; }
    void addExp(int amount) { mExp += amount; }

    int getBoostAmount(std::string_view sku) const;
    std::string getBoostsToString() const;
    /// Adds "sku:count" items to what is there.
    void setBoostsCatalog(std::span<const std::string> items);
    void addBoostToCatalog(std::string_view sku, int count);
    /// Saves the boosts.
    void removeBoostFromCatalog(std::string_view sku, int count);

    /// The boosts chosen for the next battle.
    const SkuSet& getPreBoosts() const { return mPreBoosts; }
    void addPreBoost(const std::string& sku) { mPreBoosts.insert(sku); }
    void removePreBoost(const std::string& sku) { mPreBoosts.erase(sku); }
    /// The boost taken after a defeat, until it has run.
    Ref<Boost> getPostBoost() const { return mPostBoost; }
    void setPostBoost(Ref<Boost> boost) { mPostBoost = std::move(boost); }

    // Flags: settings, and popups that are shown only once

    /// Takes in "key:value,key:value,"; a key without a value is on.
    void flagsRead(std::string_view text);
    std::string flagsToString() const;

    // These four also bring the sound manager in line.
    bool flagsGetSound();
    void setSound(bool on);
    bool flagsGetMusic();
    void setMusic(bool on);

    bool flagsChatOn() const { return getFlag(FLAGS_CHAT, true); }
    void setChat(bool on) { setFlag(FLAGS_CHAT, on); }
    bool flagsIsFBPostingOn() const { return getFlag(FLAGS_POSTING_ON_FB, true); }
    void setFBPostingOn(bool on) { setFlag(FLAGS_POSTING_ON_FB, on); }
    bool flagsGet30CardsPopupShown() const { return getFlag(FLAGS_30_CARDS_POPUP_SHOWN, false); }
    void set30CardsPopupShown(bool shown) { setFlag(FLAGS_30_CARDS_POPUP_SHOWN, shown); }
    bool flagsGet250GoldPopupShown() const { return getFlag(FLAGS_250_GOLD_POPUP_SHOWN, false); }
    void set250GoldPopupShown(bool shown) { setFlag(FLAGS_250_GOLD_POPUP_SHOWN, shown); }
    bool flagsGetRatePopupShown() const { return getFlag(FLAGS_RATE_POPUP_SHOWN, false); }
    void setRatePopupShown(bool shown) { setFlag(FLAGS_RATE_POPUP_SHOWN, shown); }

    // Portraits and comics

    const std::string& getCurrentPortraitSku() const { return mCurrentPortraitSku; }
    void setCurrentPortraitSku(std::string sku) { mCurrentPortraitSku = std::move(sku); }
    /// A sku that names no portrait is first replaced by the default one's; `save` then saves the profile.
    DefRef<PortraitDef> getCurrentPortraitDef(bool save = true);
    std::string getCurrentPortraitBGImageName(bool save = true);
    std::string getCurrentRankFrameBGImageName(bool save = true);

    const SkuSet& getAvailablePortraits() const { return mAvailablePortraits; }
    bool isPortraitAvailable(std::string_view sku) const { return mAvailablePortraits.contains(sku); }
    std::string getAvailablePortraitsToString() const;
    /// Adds to what is there.
    void setAvailablePortraits(std::span<const std::string> skus);

    bool isComicRead(std::string_view mapSku) const { return mComicsRead.contains(mapSku); }
    void addComicRead(const std::string& mapSku, bool persist = true);
    void removeComicRead(const std::string& mapSku, bool persist = true);
    std::string getComicsReadToString() const;
    /// Marks the comics of these map skus, joined by commas, as read.
    void setComicsRead(std::string_view mapSkus);

    // The campaign

    /// The frontier: the next level to win. Once all are won it names no record.
    const std::string& getCurrentLevelSku() const { return mCurrentLevelSku; }
    /// The rank follows.
    void setCurrentLevelSku(std::string sku);
    int getRankIndex() const { return mRankIndex; }
    DefRef<RankDef> getRankDef() const;
    /// True for a level that is *not yet* won, so that winning it would move the frontier on.
    bool isLevelCompleted(DefRef<LevelDef> level) const;

    /// The level last started in this run; empty before the first.
    const std::string& getLastLevelPlayedSku() const { return mLastLevelPlayed; }
    void setLastLevelPlayed(std::string sku) { mLastLevelPlayed = std::move(sku); }

    /// Gives the life back, grants a first win's reward, moves the frontier, saves with the score, and opens the
    /// results.
    void onLevelCompleted(const LevelDef& level, int turn, int finalScore);
    /// Only moves the frontier and opens the results, for the debug console: no reward and no save.
    void increaseCurrentLevelSku(const LevelDef& level, int turn = 0);
    /// Offers the boosts that would let the battle go on.
    void onLevelFailed(const LevelDef& level);

    int getCurrentMapIndex() const;
    /// -1 before the first level of this run.
    int getLastLevelPlayedMapIndex() const;
    int getHighestMapUnlockedIndex() const { return mHighestMapsUnlockedIndex; }
    void setHighestMapUnlockedIndex(int mapIndex, bool persist = true);
    bool isMapUnlocked(int mapIndex) const { return mHighestMapsUnlockedIndex >= mapIndex; }
    bool isWaitingForMapToUnlock() const { return !isMapUnlocked(getCurrentMapIndex()); }

    /// When the wait for the next map began, by the server's clock; 0 for none.
    std::int64_t getFinishedLastCampaignTimestamp() const { return mFinishedLastCampaignTimeMs; }
    void setFinishedLastcampaignTimestamp(std::int64_t serverMs, bool persist = true);
    /// Starts that wait as soon as the server has told the time. Does nothing offline.
    void updateFinishedLastCampaignTimestamp();

    // Lives

    int getLives() const { return mLives; }
    void setLives(int lives) { mLives = lives; }
    /// When lives began to grow back, by the device's clock.
    std::int64_t getLostLifeTimeMS() const { return mLostLiveTimeMS; }
    void setLostLifeTimeMS(std::int64_t ms) { mLostLiveTimeMS = ms; }
    int getMaxLives() const;
    int getExtraLifesGainedByBoost() const;
    /// Saves the profile.
    void playerLostLive();
    /// Never beyond the maximum.
    void playerGainLife(int count, bool persist = true);

    // PvP

    int getElo() const { return mElo; }
    void setElo(int elo, bool persist = false);
    // A base of -1 stands for the player's own rating.
    int getEloIfMatchWon(int opponentElo, int baseElo = -1) const;
    int getEloIfMatchLost(int opponentElo, int baseElo = -1) const;

    int getMatchesPlayed() const { return mMatchesPlayed; }
    void setMatchesPlayed(int matches) { mMatchesPlayed = matches; }
    void increaseMatchesPlayed(bool persist = false);
    int getMatchesWon() const { return mMatchesWon; }
    void setMatchesWon(int matches) { mMatchesWon = matches; }
    /// Saves the count.
    void increaseMatchesWon();
    int getMatchesLost() const { return mMatchesLost; }
    void setMatchesLost(int matches) { mMatchesLost = matches; }
    void increaseMatchesLost(bool persist = false);
    void decreaseMatchesLost(bool persist = false);

    // Daily rewards and downloads

    /// When day 1 of the streak was claimed, by the server's clock; 0 for none.
    std::int64_t getDailyRewardTimeMS() const { return mDailyRewardsTimeMS; }
    void setDailyRewardTimeMS(std::int64_t serverMs) { mDailyRewardsTimeMS = serverMs; }
    /// From 1 to 7; 0 for none.
    int getLastDailyRewardClaimedIndex() const { return mDailyRewardsClaimedIndex; }
    void setLastDailyRewardClaimedIndex(int day) { mDailyRewardsClaimedIndex = day; }

    const std::string& getAssetsVersion() const { return mAssetsVersion; }
    void setAssetsVersion(std::string version) { mAssetsVersion = std::move(version); }

private:
    static constexpr const char* FLAGS_SOUND = "sound";
    static constexpr const char* FLAGS_MUSIC = "music";
    static constexpr const char* FLAGS_CHAT = "chat";
    static constexpr const char* FLAGS_POSTING_ON_FB = "fbPosting";
    static constexpr const char* FLAGS_30_CARDS_POPUP_SHOWN = "30CardsPopupShown";
    static constexpr const char* FLAGS_250_GOLD_POPUP_SHOWN = "250GoldPopupShown";
    static constexpr const char* FLAGS_RATE_POPUP_SHOWN = "RatePopupShown";

    bool getFlag(std::string_view key, bool whenAbsent) const;
    void setFlag(const std::string& key, bool on) { mFlags[key] = on ? "1" : "0"; }

    void grantReward(const RewardDef& reward);
    void advanceFrontier();
    void onWaitStartKnown(const Date& serverTime);
    int getEloAfterMatch(bool won, int opponentElo, int baseElo) const;
    int getKFactor(int elo) const;

    std::string mAccountId;
    std::string mExtId;
    std::string mName;
    bool mIsOwner = false;
    std::string mPhotoUrl;
    Ref<Texture> mPhoto;
    Ref<Texture> mPhoto3D;

    CardCatalog mCardCollection;
    CardCatalog mNewCardsCollection;
    std::map<int, CardCatalog> mDecks;
    TextTable mDeckNames;
    int mSelectedDeckIndex = 0;
    int mSelectedDeckIndexPvP = 0;
    int mDecksPurchasedAmount = 0;

    int mGold = 0;
    int mExp = 0;
    CardCatalog mBoostsCatalog;
    SkuSet mPreBoosts;
    Ref<Boost> mPostBoost;

    TextTable mFlags;
    std::string mCurrentPortraitSku = DEFAULT_PORTRAIT_SKU;
    SkuSet mAvailablePortraits{DEFAULT_PORTRAIT_SKU};
    SkuSet mComicsRead;

    std::string mCurrentLevelSku = FIRST_LEVEL_SKU;
    int mRankIndex = 0;
    std::string mLastLevelPlayed;
    int mHighestMapsUnlockedIndex = 1;
    std::int64_t mFinishedLastCampaignTimeMs = 0;

    int mLives;
    std::int64_t mLostLiveTimeMS = 0;

    int mElo = DEFAULT_ELO;
    int mMatchesPlayed = 0;
    int mMatchesWon = 0;
    int mMatchesLost = 0;

    std::int64_t mDailyRewardsTimeMS = 0;
    int mDailyRewardsClaimedIndex = 0;
    std::string mAssetsVersion;
};

}  // namespace brackmoor
