// KDPopupMng: the popups that lead up to a PvP match.

#include "game/InstanceMng.h"
#include "game/controller/TextManager.h"
#include "game/controller/pvp/PvPConnectionMng.h"
#include "game/controller/server/ServerConnection.h"
#include "game/model/popups/KDPopupMng.h"
#include "game/model/pvp/MatchRecord.h"
#include "game/screens/pvp/KDPvPScreen.h"
#include "game/view/popups/profile/PopupEditProfile.h"
#include "game/view/popups/pvp/PopupConfirmLeavePvPQueue.h"
#include "game/view/popups/pvp/PopupOpponentFound.h"
#include "game/view/popups/pvp/PopupPlayPvPOnline.h"
#include "game/view/popups/pvp/PopupWaitingForOpponent.h"
#include "platform/core/Strings.h"

namespace brackmoor {
namespace {

// Builds the headline for a named opponent: the nick, cut to 24 characters and put in capitals,
// then a space and a phrase. The nick "Ana" with `invited` set gives "ANA " and the text of
// TID_PVP_WANT_PLAY.
std::string introduce(const MatchPlayer& opponent, bool invited) {
    constexpr std::size_t MAX_NICK_CHARS = 24;
    // `invited` is tested first, so it wins even while smPlayingAgainstFBFriend is set. That flag
    // is shared static state, read when the text is built, so a repeated call may choose another
    // phrase.
    const char* deed = invited                                      ? "TID_PVP_WANT_PLAY"
                       : PvPConnectionMng::smPlayingAgainstFBFriend ? "TID_PVP_FB_RECEIVED"
                                                                    : "TID_PVP_FB_ACCEPTED";
    return toUpperCase(firstCharacters(opponent.nick, MAX_NICK_CHARS)) + " " + TextManager::getText(deed);
}

}  // namespace

void KDPopupMng::openPlayPvPOnlinePopup(bool goToSync) {
    if (auto popup = getPopup<PopupPlayPvPOnline>(PLAY_PVP_ONLINE_POPUP_NAME,
                                                  {this, &KDPopupMng::openPlayPvPOnlinePopup, goToSync})) {
        popup->goToSyncPlayersOnAccept(goToSync);
        popup->openPopup();
    }
}

void KDPopupMng::openPlayPvPOfflinePopup() {
    if (auto popup =
            getPopup<PopupPlayPvPOffline>(PLAY_PVP_OFFLINE_POPUP_NAME, {this, &KDPopupMng::openPlayPvPOfflinePopup})) {
        popup->openPopup();
    }
}

void KDPopupMng::openOpponentFoundPopup(const std::string& matchId, const std::string& text, const MatchRecord& match,
                                        bool invited, bool friendMatch) {
    // All five arguments go into the callback, so a repeated call needs nothing more from its
    // caller. Its outcome may still differ, because the account id and the static friend flag are
    // read afresh.
    const auto popup = getPopup<PopupOpponentFound>(
        OPPONENT_FOUND_POPUP_NAME,
        {this, &KDPopupMng::openOpponentFoundPopup, matchId, text, match, invited, friendMatch});
    if (!popup) return;

    // A friend is named and shown; a ranked opponent stays unknown until the battle.
    const auto& opponent = match.getOpponentOf(ServerConnection::getAccountId());
    // Either sign of a friend match is enough. While the record holds no opponent, the plain text
    // is shown even in a friend match.
    if (opponent && (friendMatch || PvPConnectionMng::smPlayingAgainstFBFriend)) {
        // An empty nick, which is also what a record without one yields, falls back to the
        // caller's text. A missing social id is passed on as an empty string.
        popup->setup(matchId, opponent->nick.empty() ? text : introduce(*opponent, invited),
                     opponent->extId.value_or(""));
    } else {
        popup->setup(matchId, text);
    }
    popup->openPopup();
}

void KDPopupMng::openWaitingForOpponentPopup(const std::string& matchId, const std::string& text,
                                             bool ownerStartsFirst) {
    if (auto popup = getPopup<PopupWaitingForOpponent>(
            WAITING_FOR_OPPONENT_POPUP_NAME,
            {this, &KDPopupMng::openWaitingForOpponentPopup, matchId, text, ownerStartsFirst})) {
        // The popup needs the match and who starts before it opens; the callback binds the same
        // three values, so a repeated call sets up the same match.
        popup->setup(matchId, text, ownerStartsFirst);
        popup->openPopup();
    }
}

void KDPopupMng::openLeavePvPQueuePopup() {
    if (auto popup = getPopup<PopupConfirmLeavePvPQueue>(LEAVE_PVP_QUEUE_POPUP_NAME,
                                                         {this, &KDPopupMng::openLeavePvPQueuePopup})) {
        popup->setMainFieldText(TextManager::getText("TID_PVP_QUEUE_EXIT"));
        popup->openPopup();
    }
}

void KDPopupMng::openEditProfilePopup() {
    // This runs before getPopup, so a repeated call is checked too: if the player has left the PvP
    // screen by then, the request ends here.
    if (!as<KDPvPScreen>(InstanceMng::getCurrentScreen())) return;
    if (auto popup = getPopup<PopupEditProfile>(EDIT_PROFILE_POPUP_NAME, {this, &KDPopupMng::openEditProfilePopup})) {
        popup->openPopup();
    }
}

}  // namespace brackmoor
