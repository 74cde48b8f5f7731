#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "game/controller/server/ActivityOutbox.h"
#include "game/controller/server/GiftClaims.h"
#include "game/controller/server/LevelScoreMirror.h"
#include "game/controller/server/ServerRecords.h"
#include "platform/core/Callback.h"
#include "platform/display/Geometry.h"
#include "platform/runtime/Date.h"

namespace brackmoor {

class UserData;
struct MatchRecord;
struct SocialNotification;

/// The game's one gateway to the backend: it builds the records and queries, and makes sense of the answers.
///
/// Answers come on a later frame, and a callback's owner is kept alive until then; bind whatever else it needs into the
/// callback. **A request that fails is traced and never answered**, so a caller that locks something needs a time-out.
/// The steps that all requests share are in BackendRequests.h.
class ServerConnection : public Object {
public:
    using Json = nlohmann::json;
    /// None where the backend has no such record.
    using OnMatch = Callback<const std::optional<MatchRecord>&>;
    using OnMatches = Callback<const std::vector<MatchRecord>&>;

    static constexpr std::size_t MIN_PASSWORD_LENGTH = 5;

    // Events that bubble from the current screen. The data is `OfferRecords`, or for gifts `std::vector<GiftRecord>`.
    static constexpr std::string_view WEEKLY_OFFERS_RECEIVED = "weekly";
    static constexpr std::string_view HOURLY_OFFERS_RECEIVED = "hourly";
    static constexpr std::string_view GIFTS_RECEIVED = "gifts";

    // The `type` of a push notice.
    static constexpr const char* TYPE_NEW_MATCH = "newMatch";
    static constexpr const char* TYPE_NEW_FB_MATCH = "newFBMatch";
    static constexpr const char* TYPE_FINISHED_MATCH = "finishedMatch";
    static constexpr const char* TYPE_NEW_ROUND_AVAILABLE = "newRoundAvailable";
    static constexpr const char* TYPE_NEW_CHAT_MESSAGE = "newChatMessage";
    static constexpr const char* TYPE_USER_READY = "userReady";

    // The current PvP match; there is one at a time.
    static inline std::string smCurrentMatchId;
    /// None until the owner has accepted the match and the backend has sent the profile.
    static inline Ref<UserData> smOpponentUserData;
    // As the match record has them, from the start of the battle on.
    static inline std::string smOpponentAccountId;
    static inline std::string smOpponentName;
    static inline int smEloBeforeStartingMatch = 0;
    static inline int smCurrentMatchEloLostIfMatchLost = 0;

    /// There is a backend session, which outlasts a loss of the connection.
    static bool isLoggedIn();
    /// The backend is reachable and there is a session: what most requests need.
    static bool isOnline();
    /// Of the logged-in account; empty until it has been fetched.
    static std::string getAccountId();
    /// "iOS", "Android" or empty.
    static std::string getPlatformId();

    static bool isEmailSyntaxOK(std::string_view text);
    static bool isPasswordSyntaxOK(std::string_view text);

    void dispose() override;

    /// The current screen's icon for waiting on the backend.
    void showSyncIcon(bool show, HAlign horizontal = HAlign::Left, VAlign vertical = VAlign::Top);

    /// Does nothing unless `isOnline`. `onFailure` runs where the server was asked and could not tell.
    void getServerTime(const Callback<const Date&>& onTime, const Callback<>& onFailure = {});
    /// The server's time, or the device's where the server cannot tell it (offline, or the request failed): for what
    /// is recorded for the operators, which must not be lost for want of a clock.
    void getRecordTime(const Callback<const Date&>& onTime);

    // Logging in. Every attempt ends in Main::onLogin.

    /// With the social session if one is open, else with the device's id.
    void loginUser();
    /// With the credentials that the social plugin holds.
    void loginUserViaFB();
    /// Fetches the account once there is a session.
    void getMe();
    /// For credentials that the backend does not know: makes an account, at most one an attempt, and logs in again.
    void createUser();
    void refreshSessionOnActivate();

    // Other players

    void getUserProfileByUID(const std::string& accountId, const Callback<const Ref<UserData>&>& onProfile);
    /// The best fifty by rating, and last the owner if not among them. Empty while nobody has played a match.
    void getRanking(const Callback<const std::vector<RankingRow>&>& onRanking);
    /// Answers whether no other account has the nick, and the nick.
    void checkIfNickAvailable(const std::string& nick, const Callback<bool, const std::string&>& onAnswer);
    /// Rewrites the nick in the player's gifts, scores, errors and recycled cards.
    void updateNick(const std::string& nick);
    /// For the debug console.
    void getAppUsersList(const Callback<>& onDone = {});

    // PvP matches. MatchWrites has what each step writes; `match` is the record as last read.

    void getMatchInfo(const std::string& matchId, const OnMatch& onMatch, const Callback<>& onFailure = {});
    /// Those that are young enough for their creators to be waiting still.
    void getReadyMatchInstances(const OnMatches& onMatches);
    /// Those that have been written to in the last three minutes. They come with nothing but their ids.
    void getActiveMatchInstancesAmount(const OnMatches& onMatches);
    /// Friend matches that wait for the owner, as young as the ready ones that a search takes up.
    void getFriendInvitations(const OnMatches& onMatches);
    /// No answer where the operators have set nothing.
    void getServerPvPConfig(const Callback<const PvPServerConfig&>& onConfig);

    /// A ranked match, or with an account id a friend match. It becomes the current one once it is stored.
    /// The rating and the window are for the debug console: -1 stands for the player's and the configuration's.
    void createMatchInstance(int elo = -1, int eloOffset = -1, const std::string& friendAccountId = {},
                             const std::string& friendName = {});
    void increaseOwnerMatchOffset(const MatchRecord& match, int eloOffset);
    /// Joins another player's ready match, which is then offered to the owner.
    void updateMatchOpponentFound(const MatchRecord& match);
    /// Also fetches `smOpponentUserData`.
    void updateOwnerAcceptedMatch(const MatchRecord& match);
    /// For the first mover, once both players have accepted.
    void startMatch(const MatchRecord& match);
    /// Closes the popup on show, and starts the battle a second later.
    void prepareUserDecksInfo(const MatchRecord& match);

    /// Writes the recorded turn, or ends the battle if the match has ended without it.
    void onTurnFinished();
    void onSurrenderPvPMatch();
    void setMatchAsFinished();
    void setMatchDead(const std::string& matchId);
    /// Reads the match, twice if need be, and has the win booked.
    void onPvPMatchWon();
    void createChatInstance(const std::string& message, const std::string& opponentAccountId,
                            const std::string& opponentNick, const Date& serverTime);
    /// The chat lines of the match that were sent to the owner, oldest first.
    void getChatLinesToOwner(const std::string& matchId, const Callback<const Json&>& onLines);

    // Level scores. A table is empty where there are no records; an empty list of accounts is never answered.

    /// `timestamp` is the date of the win as a text.
    void addLevelScore(const std::string& levelSku, int score, const std::string& timestamp);
    /// Sends the device's best scores that the backend lacks or holds lower: after a login always, when the connection
    /// comes back only if a score has failed to reach it since.
    void catchUpLevelScores(bool evenIfNoneFailed);
    /// Answers the better of the device's and the backend's best, and uploads the device's if that is it.
    void getOwnerScoreByLevelSku(const std::string& levelSku, int localBest, const Callback<int>& onScore);
    /// By level sku.
    void getOwnerTopsScores(const Callback<const ScoreTable&>& onScores);
    /// By account id.
    void getFriendsScoreByLevelSku(const std::string& levelSku, const Callback<const ScoreTable&>& onScores,
                                   std::vector<std::string> accountIds, bool includeOwner = false);
    void getFriendsLastLevelCompletedTimestamp(const Callback<const TimeTable&>& onTimes,
                                               const std::vector<std::string>& accountIds);

    // The inbox of friends' requests

    /// Stores a request of the social network, unless it is stored already. Answers its id once it has stored it.
    void addNotificationReceived(const std::string& requestId, int type, const std::string& senderFBId,
                                 const std::string& senderName, const std::string& extraData = {},
                                 const Callback<const std::string&>& onStored = {});
    /// Hands the stored requests to the social plugin, less the helps for a map that is open already.
    /// It takes the place of a pending delayed call to it.
    void getNotifications(const Callback<>& onDone = {});
    void removeRequestInstance(const std::string& notificationId, const Callback<>& onRemoved = {},
                               const Callback<>& onFailed = {});
    void removeMapUnlockHelpNotifications();

    // Friends' helps towards opening the next map

    /// Answers only if that friend has not helped yet.
    void checkIfMapHelpNotifExists(const std::string& senderFBId, const Callback<>& onNoHelp);
    /// Records the help that a notification brought.
    void addMapUnlockHelpInstanceToDB(const SocialNotification& notification);
    /// Offline, and after a failure, it hides the screen's loading icon instead of answering.
    void getMapUnlockHelps(const Callback<const std::vector<MapUnlockHelp>&>& onHelps);
    void removeMapUnlockHelps();

    // What the operators publish. Where there is nothing, there is no answer and no event.

    void getWeeklyOffersBackend(const Date& serverTime);
    /// In the order of their hours.
    void getHourlyOffersBackend(const Date& serverTime);
    void getGifts();
    /// Answers once a unit of the gift has been taken off the player's record, however long that takes: GiftClaims.
    void useGift(const std::string& sku, const Callback<>& onTaken);

    /// `onMissing` runs where the operators have said nothing of this platform.
    void getGameInfo(const Callback<const GameInfo&>& onInfo = {}, const Callback<>& onMissing = {});
    /// As the last game info said.
    bool socialPopupsAllowed() const { return mSocialPopusEnabled; }
    void getGameNews(const Callback<const Json&>& onNews);
    /// The id of the file that holds this device's asset pack.
    void getAssetsIdForCurrentVersion(const Callback<const std::string&>& onId);

    // What the operators read. `time` is the server's, fetched just before. Each record waits on the device until the
    // server has it: ActivityOutbox.

    void addUserAction(const std::string& category, const std::string& action,
                       const std::map<std::string, std::string>& data, const Date& time);
    void addCardsDeletedInstance(const std::string& cards, int goldReceived, int cardsAmount, const Date& time);
    void addPackPurchasedInstance(const std::string& packSku, int goldCost, const std::string& cards, const Date& time,
                                  bool isDailyPack = false);
    void createUncaughtErrInstance(const ErrorReport& report);
    /// Sends the records of what the player did, and the claims of gifts, that wait for the logged-in account.
    void sendWaitingActivity();

private:
    void onDeviceLogin(bool success);
    void onOwnAccount(bool success);
    void onUserCreated(bool success);
    void onUserCreationFailed();
    void finishLogin(bool online);
    void onNotifications(const Callback<>& onDone, const Json& records);

    ActivityOutbox& activity();
    GiftClaims& giftClaims();

    Ref<LevelScoreMirror> mLevelScores = make<LevelScoreMirror>();
    // Made at their first use, once the storage folder is known.
    Ref<ActivityOutbox> mActivity;
    Ref<GiftClaims> mGiftClaims;
    bool mSocialPopusEnabled = false;
    /// The login attempt that is under way has made its account.
    bool mUserCreated = false;
};

}  // namespace brackmoor
