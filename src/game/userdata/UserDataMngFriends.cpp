// UserDataMng: the owner's friends, and the popups that suggest sending them lives or inviting them.

#include <algorithm>
#include <ranges>

#include "game/InstanceMng.h"
#include "game/Main.h"
#include "game/config/Config.h"
#include "game/controller/TextManager.h"
#include "game/controller/rules/LevelDefMng.h"
#include "game/controller/server/BackendRequests.h"
#include "game/controller/server/ServerConnection.h"
#include "game/controller/social/KDFacebookPlugin.h"
#include "game/model/battle/BattleEngine.h"
#include "game/model/popups/KDPopupMng.h"
#include "game/screens/map/KDMapScreen.h"
#include "game/screens/pvp/KDPvPScreen.h"
#include "game/userdata/UserDataMng.h"
#include "game/utils/TimerUtil.h"
#include "game/utils/Utils.h"
#include "game/view/popups/level/PopupLevel.h"

namespace brackmoor {
namespace {

using namespace JsonFields;
using Friends = UserDataMng::Friends;

/// A friend who has won no level for so long is stuck.
constexpr int STUCK_DAYS = 5;

// Takes a pointer to a getter such as getExtId or getAccountId, which std::invoke calls on each
// friend, so one search serves both kinds of id. The scan is linear, the first match wins, and no
// match gives null, which callers must check.
Ref<UserData> findFriend(const Friends& friends, auto property, std::string_view value) {
    const auto found =
        std::ranges::find_if(friends, [&](const auto& player) { return std::invoke(property, *player) == value; });
    return found == friends.end() ? nullptr : *found;
}

// Only what the social network tells is set here. Account id, level, rating and match counts keep
// the defaults of UserData until takeProgress copies them from an account.
Ref<UserData> makeFriend(const SocialFriend& person) {
    auto player = make<UserData>();
    player->setExtId(person.id);
    player->setName(person.firstName);
    player->setPhotoUrl(KDFacebookPlugin::getPictureUrl(person.id));
    return player;
}

// The account id sits at the top of the account as "_id", while the rest is read from its nested
// "profile".
void takeProgress(UserData& player, const nlohmann::json& account) {
    const auto& profile = fieldOf(account, "profile");
    player.setCurrentLevelSku(textOf(profile, "currentLevelSku"));
    player.setAccountId(textOf(account, "_id"));
    player.setElo(intOf(profile, "elo"));
    player.setMatchesPlayed(intOf(profile, "matchesPlayed"));
    player.setMatchesWon(intOf(profile, "matchesWon"));
    player.setMatchesLost(intOf(profile, "matchesLost"));
}

void showFriendsOnMap(KDMapScreen& map) {
    map.requestAllMapsProfilePictures();
    if (const auto popup = as<PopupLevel>(InstanceMng::getPopupMng()->getPopupShown())) popup->requestSocialBarInfo();
}

/// Six times in ten for a handful of friends, three in ten for more.
bool drawSocialPopup(const Friends& friends) {
    constexpr std::size_t HANDFUL = 5;
    return !friends.empty() && Utils::randomInt(0, 9) < (friends.size() <= HANDFUL ? 6 : 3);
}

// There may be no battle engine, and then the battle does not count. An engine holds the popup
// back only once its battle is over.
bool isGoodMomentForSocialPopup() {
    const auto engine = InstanceMng::getBattleEngine();
    return InstanceMng::getServerConnection()->socialPopupsAllowed() &&
           InstanceMng::getApplication()->isGamePlayable() && !InstanceMng::getCurrentScreen()->isShowingComic() &&
           !(engine && engine->isBattleOver());
}

}  // namespace

// The lists

void UserDataMng::fillFriendsList(const std::vector<SocialFriend>& friends) {
    std::vector<std::string> playingIds;
    for (const auto& person : friends) {
        Friends& list = person.installed ? mFriendsList : mFriendsListNotPlaying;
        // A person already in the list is kept rather than replaced, so a repeated call adds no
        // duplicate and loses no progress taken from the backend.
        if (!findFriend(list, &UserData::getExtId, person.id)) list.push_back(makeFriend(person));
        if (person.installed) playingIds.push_back(person.id);
    }
    // With no playing friends there is no answer to wait for, so the popups are considered at
    // once. Otherwise that comes at the end of a chain: updateFriendsInfo, onFriendsInfoACK, the
    // request for timestamps, then onFriendsTimestampsReceived.
    mFriendsList.empty() ? checkOpenSocialPopups() : updateFriendsInfo(playingIds);
}

// The catalogues are built from the friends lists, so all four are emptied together.
// mSocialPopupShown is left as it is: a popup already drawn still counts after a purge.
void UserDataMng::purgeFriendsData() {
    mFriendsList.clear();
    mFriendsListNotPlaying.clear();
    mFriendsListLevelsCatalog.clear();
    mPotentialFriendsToSendLivesCatalog.clear();
}

Ref<UserData> UserDataMng::getFriendUserDataByExtId(std::string_view extId, FriendKind kind) const {
    return findFriend(getFriends(kind), &UserData::getExtId, extId);
}

// Looks among the playing friends alone. A friend cannot be found this way before takeProgress has
// stored the account id.
Ref<UserData> UserDataMng::getFriendUserDataByAccId(std::string_view accountId) const {
    return findFriend(mFriendsList, &UserData::getAccountId, accountId);
}

// Uses find rather than the index operator, so asking for a level with no friends gives an empty
// list and adds no entry to the catalogue.
Friends UserDataMng::getAllFriendsUserDataByLevel(int levelIndex) const {
    const auto found = mFriendsListLevelsCatalog.find(levelIndex);
    return found == mFriendsListLevelsCatalog.end() ? Friends() : found->second;
}

ScoreTable UserDataMng::getFriendsELOCatalog() const {
    ScoreTable ratings;
    for (const auto& player : mFriendsList) ratings[player->getExtId()] = player->getElo();
    return ratings;
}

// What the backend knows of them

void UserDataMng::getFriendInfo(const std::vector<std::string>& extIds,
                                const Callback<const nlohmann::json&>& onAccounts, const Callback<>& onNobody) {
    // onNobody runs here, before the call returns. An empty answer from the backend ends in the
    // same callback, so callers handle both cases in one place.
    if (!ServerConnection::isLoggedIn() || extIds.empty()) return onNobody();
    // The callbacks are captured by value, so the lambda does not depend on the caller's
    // references outliving this call.
    const auto onFound = [onAccounts = onAccounts.retained(), onNobody](const nlohmann::json& accounts) {
        accounts.empty() ? onNobody() : onAccounts(accounts);
    };
    BackendRequests::searchAllAccounts(
        "getFriendInfo", {.query = {{"credentials.fb_uid", {{"$in", extIds}}}}, .limit = BackendRequests::PAGE_SIZE},
        onFound, onNobody);
}

// The ids are taken by value because an empty list is filled in here: it stands for every playing
// friend.
void UserDataMng::updateFriendsInfo(std::vector<std::string> extIds) {
    if (extIds.empty()) {
        for (const auto& player : mFriendsList) extIds.push_back(player->getExtId());
    }
    getFriendInfo(extIds, {this, &UserDataMng::onFriendsInfoACK});
}

void UserDataMng::onFriendsInfoACK(const nlohmann::json& accounts) {
    // The catalogue is rebuilt from this answer alone. It is cleared only now, so the old one
    // stays readable while the request is on its way.
    mFriendsListLevelsCatalog.clear();
    for (const auto& account : accounts) {
        const auto player = getFriendUserDataByExtId(textOf(fieldOf(account, "profile"), "extId"));
        // An account that matches no known friend is ignored.
        if (!player) continue;
        takeProgress(*player, account);
        Friends& level = mFriendsListLevelsCatalog[LevelDefMng::getLevelIndexByLevelSku(player->getCurrentLevelSku())];
        // Two accounts with the same extId and level would otherwise list the friend twice.
        if (!findFriend(level, &UserData::getExtId, player->getExtId())) level.push_back(player);
    }

    const auto screen = InstanceMng::getCurrentScreen();
    if (const auto map = as<KDMapScreen>(screen); map && !mFriendsListLevelsCatalog.empty()) showFriendsOnMap(*map);
    if (const auto hub = as<KDPvPScreen>(screen)) hub->requestRankingInfo();
    // The timestamps are wanted here just to choose whom a popup suggests, so they are not
    // requested once one has been drawn.
    if (!mSocialPopupShown) requestFriendsLastCompletedLevelTimestamp();
}

// The backend is asked by account id, so friends whose account has not been found are left out.
void UserDataMng::requestFriendsLastCompletedLevelTimestamp() {
    std::vector<std::string> accountIds;
    for (const auto& player : mFriendsList) {
        if (!player->getAccountId().empty()) accountIds.push_back(player->getAccountId());
    }
    getFriendsLastLevelCompletedTimestamp({this, &UserDataMng::onFriendsTimestampsReceived}, accountIds);
}

void UserDataMng::onFriendsTimestampsReceived(const TimeTable& lastWins) {
    // Copied into a vector because the entries of a table cannot be reordered.
    std::vector<std::pair<std::string, std::int64_t>> sample(lastWins.begin(), lastWins.end());
    Utils::shuffle(sample);
    // The limit applies before the test for being stuck, so fewer friends than the limit may be
    // kept. Someone who last won 5 days ago is kept, at 4 days not.
    for (const auto& [accountId, time] :
         sample | std::views::take(Config::getConfig()->getMaxAmountFriendsSocialPopups())) {
        const int days = TimerUtil::msToDays(TimerUtil::currentTimeMillis() - time);
        if (days >= STUCK_DAYS) mPotentialFriendsToSendLivesCatalog[accountId] = days;
    }
    checkOpenSocialPopups();
}

// The random social popups

void UserDataMng::checkOpenSocialPopups() {
    // At most one draw succeeds while the flag is set, whichever popup it picks. A call at a bad
    // moment leaves the flag alone, so a later call can still draw.
    if (mSocialPopupShown || !isGoodMomentForSocialPopup()) return;
    // The second draw happens only if the first fails. With 3 playing friends and 20 others, lives
    // are drawn 6 times in 10, invitations 0.4 x 0.3 = 12 in 100, and nothing in the remaining 28.
    if (drawSocialPopup(mFriendsList)) {
        // Set before the entries are built, so the draw is used up even when there is nobody to
        // suggest.
        mSocialPopupShown = true;
        const auto entries = createFriendsToSendLivesToVector();
        if (!entries.empty()) InstanceMng::getPopupMng()->openSendLivesPopup(entries);
    } else if (drawSocialPopup(mFriendsListNotPlaying)) {
        mSocialPopupShown = true;
        InstanceMng::getPopupMng()->openInviteFriendsPopup();
    }
}

std::vector<SocialNotification> UserDataMng::createFriendsToSendLivesToVector() {
    const auto served = getExtIdsThatReceivedLives();
    std::vector<SocialNotification> entries;
    // Both loops below add through this one check, which keeps the list within the limit and
    // passes over null players and friends who have already received lives.
    const auto suggest = [&](const Ref<UserData>& player, const std::string& extra) {
        const bool hasRoom = std::ssize(entries) < Config::getConfig()->getMaxAmountFriendsSocialPopups();
        if (!player || !hasRoom || served.contains(player->getExtId())) return;
        entries.push_back(
            SocialNotification::suggestion(NOTIFICATION_TYPE_SEND_LIFE, player->getExtId(), player->getName(), extra));
    };

    // Stuck friends go first and so have first claim on the places: with a limit of 10 and 3 of
    // them accepted, up to 7 others follow. An id that no longer belongs to a playing friend gives
    // null, which suggest drops.
    for (const auto& [accountId, days] : mPotentialFriendsToSendLivesCatalog) {
        suggest(getFriendUserDataByAccId(accountId),
                TextManager::replaceParameters(TextManager::getText("TID_GEN_STUCK_DAYS", TextManager::RAW), {days}));
    }
    // Shuffles a copy, so that mFriendsList keeps its order.
    Friends others = mFriendsList;
    Utils::shuffle(others);
    for (const auto& player : others) {
        // Friends in the catalogue had their turn above, and would appear twice without this test.
        if (!mPotentialFriendsToSendLivesCatalog.contains(player->getAccountId())) suggest(player, "");
    }
    return entries;
}

}  // namespace brackmoor
