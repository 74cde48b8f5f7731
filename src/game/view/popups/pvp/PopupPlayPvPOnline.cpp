/*
 * Replaces the offline start of a battle with the ways into an online match. After OK,
 * onAcceptPerformActions joins the queue, challenges a friend, or takes up a challenge whose match
 * id is already in ServerConnection::smCurrentMatchId. The last two need an open Facebook session.
 * Closing the popup leaves the queue instead.
 */
#include "game/view/popups/pvp/PopupPlayPvPOnline.h"

#include "game/InstanceMng.h"
#include "game/controller/TextManager.h"
#include "game/controller/pvp/PvPConnectionMng.h"
#include "game/controller/pvp/PvPQueue.h"
#include "game/controller/server/ServerConnection.h"
#include "game/controller/social/KDFacebookPlugin.h"
#include "game/model/popups/KDPopupMng.h"
#include "game/model/pvp/MatchRecord.h"
#include "game/screens/pvp/KDPvPScreen.h"
#include "game/userdata/UserDataMng.h"
#include "game/utils/KDTracker.h"
#include "game/view/components/LogPanel.h"
#include "game/view/popups/pvp/PopupWaitingForOpponent.h"

namespace brackmoor {
namespace {

// PvPQueue::leave takes a parameter with a default, which a function pointer would not carry, so
// this wrapper serves as the callback.
void leaveQueue() {
    PvPQueue::leave();
}

void searchForOpponent() {
    const auto screen = InstanceMng::getCurrentScreen();
    screen->enqueueInPvP();
    InstanceMng::getLogPanel()->setLogText(TextManager::getText("TID_PVP_SEARCHING") + "...", /*persistent=*/false,
                                           /*typed=*/true, /*withSound=*/false);
    screen->manageWaitingForPvPQueueMC(/*force=*/true);
    KDTracker::trackMiscAction(KDTracker::CATEGORY_PVP, KDTracker::ACTION_ENQUEUED);
}

void challengeFriend() {
    InstanceMng::getFacebookPlugin()->requestPvPMatch();
    KDTracker::trackMiscAction(KDTracker::CATEGORY_PVP, KDTracker::ACTION_REQUESTED_FB_MATCH);
}

void takeUpChallenge(const std::optional<MatchRecord>& match) {
    // The match may have changed while the deck was being chosen, so it has to pass canAccept
    // again. That check also comes before the match is dereferenced, as it may be empty.
    if (PopupWaitingForOpponent::canAccept(match)) return PopupWaitingForOpponent::accept(*match);
    leaveQueue();
    InstanceMng::getLogPanel()->setLogText(TextManager::getText("TID_PVP_CANCELLED"));
}

}  // namespace

void PopupPlayPvPOnline::onAcceptPerformActions() {
    // On a screen other than the hub the cast gives null, and there are no buttons to disable.
    if (const auto hub = as<KDPvPScreen>(InstanceMng::getCurrentScreen())) {
        hub->refreshPlayPvPButtons(/*forceDisabled=*/true);
    }
    // Saved ahead of the branches, so each way into a match finds the chosen deck.
    InstanceMng::getUserDataMng()->updateSelectedDeckIndexPvP();

    // The order matters: a search for a stranger needs no session, so it is settled before the
    // session is checked. A challenge to be taken up then goes before sending one, even if
    // smPlayingAgainstFBFriend is set as well.
    if (!PvPConnectionMng::smPlayingAgainstFBFriend && !mGoToMatchOnAccept) {
        searchForOpponent();
    } else if (!InstanceMng::getFacebookPlugin()->isSessionOpen()) {
        InstanceMng::getLogPanel()->setLogText(TextManager::getText("TID_CONNECTION_REQUIRED"));
        PvPQueue::leave(/*markMatchDead=*/true);
    } else if (mGoToMatchOnAccept) {
        InstanceMng::getServerConnection()->getMatchInfo(ServerConnection::smCurrentMatchId, &takeUpChallenge,
                                                         &leaveQueue);
    } else {
        challengeFriend();
    }
}

void PopupPlayPvPOnline::onClose(Event& event) {
    event.stopImmediatePropagation();
    closePopup(&leaveQueue);
}

const char* PopupPlayPvPOnline::getCatalogKey() const {
    return KDPopupMng::PLAY_PVP_ONLINE_POPUP_NAME;
}

}  // namespace brackmoor
