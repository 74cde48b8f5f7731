#pragma once

#include <map>
#include <string>

namespace brackmoor {
class DailyRewardDef;
class Date;
}  // namespace brackmoor

/// Reports what players do, to our own backend and to the web analytics. The actions for our backend wait on the device
/// until it has them; the web analytics are best effort.
namespace brackmoor::KDTracker {

inline constexpr const char* CATEGORY_LEVELS = "LEVELS";
inline constexpr const char* CATEGORY_PVP = "PVP";
inline constexpr const char* CATEGORY_LIFES = "LIFES";
inline constexpr const char* CATEGORY_TUTORIAL = "TUTORIAL";
inline constexpr const char* CATEGORY_DAILY_REWARD = "DAILY_REWARD";
inline constexpr const char* CATEGORY_BATTLE = "BATTLE";
inline constexpr const char* CATEGORY_MISC = "MISC";
inline constexpr const char* CATEGORY_DECK_BUILDER = "DECK_BUILDER";
inline constexpr const char* CATEGORY_SHOP = "SHOP";
inline constexpr const char* CATEGORY_TEST = "TEST";
inline constexpr const char* CATEGORY_DOWNLOADER = "DOWNLOADER";
inline constexpr const char* CATEGORY_UNZIPPING = "UNZIPPING";

inline constexpr const char* ACTION_COMPLETED = "COMPLETED";
inline constexpr const char* ACTION_FAILED = "FAILED";
inline constexpr const char* ACTION_PVE_STARTED = "PVE_STARTED";
inline constexpr const char* ACTION_PVE_RETRY = "PVE_RETRY";
inline constexpr const char* ACTION_SURRENDER = "SURRENDER";
inline constexpr const char* ACTION_OUT_OF_LIFES = "OUT_OF_LIFES";
inline constexpr const char* ACTION_TURN = "TURN";
inline constexpr const char* ACTION_BOOST_USED = "BOOST_USED";
inline constexpr const char* ACTION_CLAIMED = "CLAIMED";
inline constexpr const char* ACTION_PVP_MATCH_CREATED = "MATCH_CREATED";
inline constexpr const char* ACTION_PVP_MATCH_DESYNCRONIZED = "MATCH_DESYNCRONIZED";
inline constexpr const char* ACTION_WON = "WON";
inline constexpr const char* ACTION_LOST = "LOST";
inline constexpr const char* ACTION_DRAW = "DRAW";
inline constexpr const char* ACTION_ENQUEUED = "ENQUEUED";
inline constexpr const char* ACTION_REQUESTED_FB_MATCH = "REQUESTED_FB_MATCH";
inline constexpr const char* ACTION_UPDATE_REQUIRED = "UPDATE_REQUIRED";
inline constexpr const char* ACTION_LOGGED_IN = "LOGGED_IN";
inline constexpr const char* ACTION_NICK_CHANGED = "NICK_CHANGED";
inline constexpr const char* ACTION_DECK_EDITED = "DECK_EDITED";
inline constexpr const char* ACTION_CARDS_DELETED = "CARDS_DELETED";
inline constexpr const char* ACTION_GOLD_PACK_PURCHASED = "PROD_GOLD_PACK_PURCHASED";
inline constexpr const char* ACTION_SENT_LIVES = "SENT_LIVES";
inline constexpr const char* ACTION_SENT_INVITES = "SENT_INVITES";
inline constexpr const char* ACTION_SENT_UNLOCKS = "SENT_UNLOCKS";
inline constexpr const char* ACTION_FB_LOGIN = "FB_LOGIN";
inline constexpr const char* ACTION_FB_LOGOUT = "FB_LOGOUT";
inline constexpr const char* ACTION_FB_READ_OK = "FB_READ_OK";
inline constexpr const char* ACTION_FB_READ_KO = "FB_READ_KO";
inline constexpr const char* ACTION_FB_WRITE_OK = "FB_WRITE_OK";
inline constexpr const char* ACTION_FB_WRITE_KO = "FB_WRITE_KO";
inline constexpr const char* ACTION_CARD_DEFEATED = "CARD_DEFEATED";
inline constexpr const char* ACTION_STARTED = "STARTED";
inline constexpr const char* ACTION_RESTARTED = "RESTARTED";
inline constexpr const char* ACTION_EXPIRED = "EXPIRED";
inline constexpr const char* ACTION_NOT_ENOUGH_FREE_SPACE = "NOT_ENOUGH_FREE_SPACE";

/// The extra values of a user action, by name.
using ActionData = std::map<std::string, std::string>;

/// Records a user action on the backend, stamped with the server's time, or the device's where the server cannot tell.
void trackMiscAction(const std::string& category, const std::string& action, const ActionData& data = {});

/// `time` is the server time that was fetched for the claim.
void trackDailyRewardClaimed(const DailyRewardDef& reward, const Date& time);

/// The data as a record stores it: "gold:50, index:3".
std::string formatActionData(const ActionData& data);

// Web analytics. These send only in production builds, and only once the tracker exists.
void trackEvent(const std::string& category, const std::string& action, const std::string& label = "");
void trackPageView(const std::string& page);

}  // namespace brackmoor::KDTracker
