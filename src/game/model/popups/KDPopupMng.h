#pragma once

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "game/model/rules/DefRef.h"
#include "platform/core/Callback.h"
#include "platform/runtime/Timers.h"

namespace brackmoor {

class BattleEngine;
class BoostDef;
class BoostItem;
class DailyRewardDef;
class KDShopItem;
class LevelDef;
class PackDef;
class Popup;
class TutorialDef;
class UserBattleInfo;
struct MatchRecord;
struct SocialNotification;

/// Makes and caches the popups and shows one at a time. An opening is refused while another popup is shown or on its
/// way, or while assets load; it then waits in a queue, which is replayed most recent first.
class KDPopupMng : public Object {
public:
    // Catalogue keys. The simple confirmations share the first.
    static constexpr const char* STANDARD_POPUP_NAME = "standardPopup";
    static constexpr const char* LEVEL_COMPLETED_POPUP_NAME = "levelCompletedPopup";
    static constexpr const char* LEVEL_FAILED_POPUP_NAME = "levelFailedPopup";
    static constexpr const char* PLAY_LEVEL_POPUP_NAME = "playLevelPopup";
    static constexpr const char* RANK_PROMOTE_POPUP_NAME = "rankPromotePopup";
    static constexpr const char* POST_BOOST_POPUP_NAME = "postBoostPopup";
    static constexpr const char* LIVES_POPUP_NAME = "livesPopup";
    static constexpr const char* SHOP_PACK_POPUP_NAME = "shopPackPopup";
    static constexpr const char* UNFOLD_SHOP_PACK_POPUP_NAME = "unfoldShopPackPopup";
    static constexpr const char* UNFOLD_REWARD_PACK_POPUP_NAME = "unfoldRewardPackPopup";
    static constexpr const char* UNFOLD_DAILY_REWARD_PACK_POPUP_NAME = "unfoldDailyRewardPackPopup";
    static constexpr const char* TUTORIAL_POPUP_NAME = "tutorialPopup";
    static constexpr const char* PVP_MATCH_OVER_POPUP_NAME = "pvpMatchOverPopup";
    static constexpr const char* PVP_MATCH_DESYNCHRONIZED_POPUP_NAME = "pvpMatchDesynchronizedPopup";
    static constexpr const char* PVP_MATCH_DRAW_POPUP_NAME = "pvpMatchDrawPopup";
    static constexpr const char* OPPONENT_FOUND_POPUP_NAME = "opponentFoundPopup";
    static constexpr const char* WAITING_FOR_OPPONENT_POPUP_NAME = "waitingForOpponentPopup";
    static constexpr const char* SETTINGS_POPUP_NAME = "settingsPopup";
    static constexpr const char* HOW_TO_PLAY_POPUP_NAME = "howToPlayPopup";
    static constexpr const char* PLAY_PVP_OFFLINE_POPUP_NAME = "playPvPOfflinePopup";
    static constexpr const char* PLAY_PVP_ONLINE_POPUP_NAME = "playPvPOnlinePopup";
    static constexpr const char* EDIT_PROFILE_POPUP_NAME = "editProfilePopup";
    static constexpr const char* NOTIFICATIONS_POPUP_NAME = "notificationsPopup";
    static constexpr const char* UNLOCK_MAP_POPUP_NAME = "unlockMapPopup";
    static constexpr const char* MIN_CARDS_ACHIEVED_POPUP_NAME = "30CardsAchievedPopup";
    static constexpr const char* GOLD_250_ACHIEVED_POPUP_NAME = "250GoldAchievedPopup";
    static constexpr const char* RANDOM_LIVES_NOTIFICATIONS_POPUP_NAME = "randomLivesnotificationsPopup";
    static constexpr const char* INVITE_FRIENDS_POPUP_NAME = "inviteFriendsPopup";
    static constexpr const char* COMICS_VIEWER_POPUP_NAME = "comicsViewerPopup";
    static constexpr const char* DOWNLOADER_POPUP_NAME = "downloaderPopup";
    static constexpr const char* DAILY_REWARDS_POPUP_NAME = "dailyRewardsPopup";
    static constexpr const char* RESTART_DOWNLOAD_POPUP_NAME = "restartDownloadPopup";
    static constexpr const char* LEAVE_PVP_QUEUE_POPUP_NAME = "leavePvPQueuePopup";
    static constexpr const char* LOGIN_POPUP_NAME = "loginPopup";
    static constexpr const char* REGISTER_POPUP_NAME = "registerPopup";
    static constexpr const char* UPDATE_REQUIRED_POPUP_NAME = "updateRequiredPopup";
    static constexpr const char* SHOP_BOOST_POPUP_NAME = "shopBoostPopup";
    static constexpr const char* BUY_BOOST_POPUP_NAME = "buyBoostPopup";
    static constexpr const char* BUY_POST_BOOST_POPUP_NAME = "buyPostBoostPopup";

    void dispose() override;

    // In battle
    void openActionPointsLeftPopup(const std::string& text, const Ref<BattleEngine>& engine);
    void openExitPopup();
    void openTutorialPopup(DefRef<TutorialDef> tutorial);

    // The road of a level
    void openPlayLevelPopup(const std::string& levelSku);
    void openLevelCompletedPopup(DefRef<LevelDef> level = {}, int turn = 0, bool isNewLevel = true);
    void openLevelFailedPopup(DefRef<LevelDef> level = {}, int turn = 0);
    void openRankPromotePopup(DefRef<LevelDef> level);
    void openPostBoostPopup();
    void openComicsViewerPopup();

    // Deck builder
    void openUnsavedDataPopup();
    void openDeleteCardsPopup(const std::string& text);

    // Shop and packs
    void openShopPackPopup(const Ref<KDShopItem>& item);
    void openShopBoostPopup(const Ref<KDShopItem>& item);
    void openBuyBoostPopup(const Ref<BoostItem>& item, DefRef<BoostDef> boost = {});
    void openBuyPostBoostPopup(DefRef<BoostDef> boost);
    void openUnfoldShopPackPopup(const Ref<KDShopItem>& item);
    void openUnfoldRewardPackPopup(DefRef<PackDef> pack);
    void openUnfoldDailyRewardPackPopup(DefRef<PackDef> pack);

    // PvP
    void openPlayPvPOnlinePopup(bool goToSync = false);
    void openPlayPvPOfflinePopup();
    void openOpponentFoundPopup(const std::string& matchId, const std::string& text, const MatchRecord& match,
                                bool invited = false, bool friendMatch = false);
    void openWaitingForOpponentPopup(const std::string& matchId, const std::string& text, bool ownerStartsFirst);
    void openLeavePvPQueuePopup();
    void openPvPMatchOverPopup(const Ref<UserBattleInfo>& winner, int ratingChange = 0,
                               const std::string& extraText = "", bool friendMatch = false);
    void openPvPMatchDesyncrhonizedPopup();
    void openPvPMatchDrawPopup();
    void openEditProfilePopup();

    // Lives and friends
    void openLivesPopup();
    void openUnlockMapPopup();
    void openNotificationsPopup();
    void openSendLivesPopup(const std::vector<SocialNotification>& entries);
    void openInviteFriendsPopup();

    // Settings, rewards and milestones
    void openSettingsPopup();
    void openLogoutFromFBPopup();
    void openHowToPlayPopup();
    void openDailyRewardsPopup(DefRef<DailyRewardDef> reward);
    void openMinCardsAchievedPopup();
    void open250GoldAchievedPopup();

    // E-mail accounts
    void openLoginPopup();
    void openRegisterPopup(const std::string& email, const std::string& password);

    // Updates and downloads
    void openUpdateRequiredPopup();
    void openDownloaderPopup(const std::string& text = "");
    void openRestartDownloadPopup();

    // The popup on show, and the one that has stepped aside for it. The popups keep these up to date themselves.
    const Ref<Popup>& getPopupShown() const { return mPopupShown; }
    void setPopupShown(const Ref<Popup>& popup) { mPopupShown = popup; }
    void closePopupShown();

    const Ref<Popup>& getPopupInBackground() const { return mPopupOnBackground; }
    void setPopupInBackground(const Ref<Popup>& popup) { mPopupOnBackground = popup; }
    void updatePopupInBackground() { mPopupOnBackground = mPopupShown; }
    void resumePopupInBackground();
    void cleanPopupInBackground();

    /// True from the moment a popup is made until it has opened.
    bool isPopupLoading() const { return mPopupLoading; }
    void setPopupIsLoading(bool loading) { mPopupLoading = loading; }

    /// Replays the most recent refused opening on the next frame, if the game is clear for it.
    void showFirstQueuedPopup();

    void removePopup(const std::string& key);

    /// Forgets a popup whose opening was cancelled, so that it holds up no other.
    void abandonPopup(const Ref<Popup>& popup);

    /// For a screen that unloads. Refused openings go on waiting, except those that belonged to a battle.
    void purgeAllPopups();

protected:
    /// Nothing queued is replayed during a battle, except what the battle itself is waiting for.
    enum class Replay { OutsideBattles, AlsoInBattle };

    /// The popup cached under `key`, made if need be. None when the opening is refused or another class holds the key:
    /// `retry`, if given, is then queued.
    template <class T>
    Ref<T> getPopup(const char* key, const Callback<>& retry, Replay replay = Replay::OutsideBattles) {
        Ref<T> popup;
        if (admitOpening()) {
            if (!mPopupsCatalog.contains(key)) mPopupsCatalog.emplace(key, make<T>());
            popup = as<T>(mPopupsCatalog.at(key));
        }
        if (!popup && retry) addPopupToQueue(retry, replay);
        return popup;
    }

    static bool isOnBattleScreen();
    static bool isOnPvPBattleScreen();

private:
    struct QueuedOpening {
        Callback<> open;
        Replay replay;
    };

    bool admitOpening();
    void addPopupToQueue(const Callback<>& open, Replay replay);
    bool isClearForQueuedPopup() const;
    void startRetryTimer();
    void stopRetryTimer();

    std::map<std::string, Ref<Popup>> mPopupsCatalog;
    Ref<Popup> mPopupShown;
    Ref<Popup> mPopupOnBackground;
    bool mPopupLoading = false;
    std::vector<QueuedOpening> mPopupsQueue;
    Timers::Id mQueuedPopupTimerId = 0;
};

}  // namespace brackmoor
